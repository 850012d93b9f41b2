#pragma once
// The message-service manager: the message channels of the trading services and of the message
// service. Built so far: the windows that receive the channel's notices (message 1144) and the
// per-service connect call. The channels themselves (connections, subscriptions, the
// dynamic-data worker) are not built yet; the phases keep the base behaviour until then.

#include <vector>

#include "qo/session/MgrBase.h"

class CMgrMsg : public CMgrBase {
 public:
  CMgrMsg();

  // nIndex >= 0: connects (nOn) or disconnects the message servers of that trading service, only
  // while "ConnMsg" of [App] in the settings file is not 0 (else 1 at once); 0 for an unknown
  // service. nIndex -1: the message-service servers. Other indexes: 0.
  BOOL Connect(int nOn, int nIndex) override;

  // Only message 1144 is taken; a window is registered once.
  void AddNotifyWnd(UINT nMsg, HWND hWnd);
  void RemoveNotifyWnd(UINT nMsg, HWND hWnd);
  // Message 1144: sent to every registered window that still exists, in registration order; 0.
  LRESULT Notify(UINT nMsg, WPARAM wParam, LPARAM lParam);

 private:
  std::vector<HWND> m_arrNotifyWnds;
};
