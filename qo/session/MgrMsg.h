#pragma once
// The message-service manager: the message channels of the trading services and of the message
// service. Built so far: the windows that receive the channel's notices (message 1144) and the
// per-service connect call. The channels themselves (connections, subscriptions, the
// dynamic-data worker) are not built yet; the phases keep the base behaviour until then.

#include <string>
#include <vector>

#include "qo/session/MgrBase.h"

class CMgrMsg : public CMgrBase {
 public:
  CMgrMsg();

  // nIndex >= 0: connects (nOn) or disconnects the message servers of that trading service, only
  // while "ConnMsg" of [App] in the settings file is not 0 (else 1 at once); 0 for an unknown
  // service. nIndex -1: the message-service servers. Other indexes: 0.
  BOOL Connect(int nOn, int nIndex) override;
  // Around a change of a trading service's working UID: bOff 1 disconnects the service's message
  // servers (Connect (0, index)), 0 connects them again. 0 when no trading service has the id.
  BOOL SwitchTradeService(const std::string& id, int bOff);
  // After a re-login of the service: its message servers connected again. 0 when none has the id.
  BOOL ConnectTradeService(const std::string& id);

  // Only message 1144 is taken; a window is registered once.
  void AddNotifyWnd(UINT nMsg, HWND hWnd);
  void RemoveNotifyWnd(UINT nMsg, HWND hWnd);
  // Message 1144: sent to every registered window that still exists, in registration order; 0.
  LRESULT Notify(UINT nMsg, WPARAM wParam, LPARAM lParam);

 private:
  std::vector<HWND> m_arrNotifyWnds;
};
