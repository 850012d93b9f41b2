#pragma once
// The report-service manager: starts and ends the report service's libraries (KELObj, and the
// client KELProxy whose notices reach this window as message 1154), connects the report service
// to the address the login service names after a login, and hands the service's notices on to
// the market-data hub.

#include <string>

#include "feed/Messages.h"
#include "qo/session/MgrBase.h"

class CMgrKEL : public CMgrBase {
 public:

  CMgrKEL();

  // The report library's start, command line, data and class factory; FALSE without the
  // application or the texts 10019 and 10020, or when the library refuses.
  BOOL InitPre(int* pGoOn) override;
  // The window, then the report client with it.
  BOOL InitPos(CWnd* pParent) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  // On: the report service's address from the login service, the fee and tax tables of
  // the login for the trading model, then the connect. Off: the disconnect. Always TRUE.
  BOOL Connect(int nOn, int nWhat) override;
  // Message 1154: sent on to the hub's window when there is one; 0.
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam) override;

  // The report service's address "host\path" (or "host/path"): the first backslash splits it, a
  // slash only when there is none. Without a separator, or with one at the start, the whole text
  // is the host and the path is "TDS".
  static void SplitAddress(const std::string& address, std::string& host, std::string& path);

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
