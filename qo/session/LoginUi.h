#pragma once
// The login windows of the data-service manager as the program shows them: the login dialog,
// the logout notice as a message box. Start-up installs the one instance (SetQovLoginUi).

#include "qo/session/QovLoginUi.h"

class CLoginDlg;

class CLoginUi : public IQovLoginUi {
 public:
  static CLoginUi& Instance();

  int RunLoginDialog(CWnd* pOwner, const std::string& name, const std::string& password,
                     const std::string& key, int* pResultCode) override;
  void ShowPopupLogout(const std::string& text) override;
  // The data-service change-password dialog; IDOK with the changed password.
  int RunPasswordDialog(const std::string& name, std::string& password) override;
};
