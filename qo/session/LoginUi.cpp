#include "qo/session/LoginUi.h"

#include "qo/base/AppLog.h"
#include "qo/app/AppWnd.h"
#include "qo/session/LoginDlg.h"

CLoginUi& CLoginUi::Instance() {
  static CLoginUi ui;
  return ui;
}

int CLoginUi::RunLoginDialog(CWnd* pOwner, const std::string& name, const std::string& password,
                             const std::string& key, int* pResultCode) {
  CLoginDlg dlg(pOwner);
  dlg.SetUserName(name);
  dlg.SetPassword(password);
  dlg.SetKey(key);
  m_pOpenDialog = &dlg;
  const INT_PTR result = dlg.DoModal();
  m_pOpenDialog = nullptr;
  if (pResultCode) *pResultCode = dlg.GetLastResult();
  return static_cast<int>(result);
}

BOOL CLoginUi::ActivateLoginDialog() {
  if (!m_pOpenDialog || !m_pOpenDialog->GetSafeHwnd()) return FALSE;
  m_pOpenDialog->SetForegroundWindow();
  m_pOpenDialog->BringWindowToTop();
  return TRUE;
}

void CLoginUi::ShowPopupLogout(const std::string& text) {
  ShowMessageBox(GetOwnerMainFrame(nullptr), text.c_str(), MB_OK | MB_ICONINFORMATION);
}

int CLoginUi::RunPasswordDialog(const std::string&, std::string&) {
  QoLog().Write(QOLOG_INFO, "LoginUi: the data-service password dialog is not available");
  return IDCANCEL;
}
