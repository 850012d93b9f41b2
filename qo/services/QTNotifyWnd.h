#pragma once
// CQTNotifyWnd: a hidden child that receives the trading model's data notices (1124) and hands
// them, converted as the quick-trade helper converts its own, to one listener.
// ConvertQTDataNotice is that conversion, shared with the helper.

#include <string>

#include "win/Wnd.h"

class IVexaQTClient;

struct QTDataNotice {
  std::string text;
  int kind = -1;
  int value = 0;
  int flag = 0;
};

// FALSE for a notice type the clients are not told about.
BOOL ConvertQTDataNotice(WPARAM nType, LPARAM lParam, QTDataNotice* pOut);

class CQTNotifyWnd : public CWnd {
 public:
  // The id the quick-trade helper gives it under the frame manager window.
  static constexpr UINT kDefaultId = 9995;

  CQTNotifyWnd() = default;
  ~CQTNotifyWnd() override;

  // An invisible child of pParent, registered with the trading model's notify windows.
  BOOL Create(CWnd* pParent, UINT nID);
  void Destroy();
  void SetListener(IVexaQTClient* pListener) { m_pListener = pListener; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  IVexaQTClient* m_pListener = nullptr;  // not owned
};
