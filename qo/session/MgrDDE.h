#pragma once
// The DDE server manager: starts and ends the DDE server library (qoDDE, over the platform's
// messages between processes) and hands it every data notice the quote-engine manager accepts.
// It creates no window of its own.

#include "qo/session/MgrBase.h"

class CMgrDDE : public CMgrBase {
 public:
  // The server's name and its client limit.
  static constexpr UINT kServiceText = 47300;
  static constexpr int kMaxClients = 9;

  CMgrDDE();

  // Starts the DDE server under the application id; FALSE when it cannot.
  BOOL InitPos(CWnd* pParent) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  // A data notice of the quote engine (type, record); 0.
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam) override;
};
