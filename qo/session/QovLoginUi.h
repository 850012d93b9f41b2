#pragma once
// The windows the data-service manager opens: the login dialog, the logout popup and the
// data-service password dialog. The manager itself owns no dialog; the frame side installs one
// implementation at start-up. Without one the interactive roads report "not available" and the
// silent login works alone.

#include <string>

#include "win/Types.h"

class CWnd;

class IQovLoginUi {
 public:
  virtual ~IQovLoginUi() = default;

  // Runs the login dialog as the frame manager's modal dialog for pOwner with the user name, the password (empty unless the
  // user keeps it) and the quote-engine key. IDOK once logged in; otherwise *pResultCode is the
  // login result the dialog ended on (17: the program version is too old), 0 when none.
  virtual int RunLoginDialog(CWnd* pOwner, const std::string& name, const std::string& password,
                             const std::string& key, int* pResultCode) = 0;
  // The popup that tells the user the session ended, with the reason's text.
  virtual void ShowPopupLogout(const std::string& text) = 0;
  // The data-service password dialog for the user; IDOK with the new password in password.
  virtual int RunPasswordDialog(const std::string& name, std::string& password) = 0;
};

// The installed implementation (null: none). The caller keeps it alive while installed.
IQovLoginUi* GetQovLoginUi();
void SetQovLoginUi(IQovLoginUi* pUi);

// TRUE when the frame manager's current modal dialog is a login dialog (of the data service or
// of the trading service); bToFront brings it to the front.
BOOL IsLoginDialogOpen(BOOL bToFront);
// TRUE when pDlg is one of the login dialogs (not the busy mark); whether its window exists is
// the caller's question.
BOOL IsLoginDialog(CWnd* pDlg);
