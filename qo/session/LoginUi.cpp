#include "qo/session/LoginUi.h"

#include <cstring>

#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/session/ChangePwdDlg.h"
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
  // Without a frame manager (a dialog of its own, as in tools) it runs by itself.
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  const INT_PTR result = frameMgr ? frameMgr->DoModalDialog(&dlg) : dlg.DoModal();
  if (pResultCode) *pResultCode = dlg.GetLastResult();
  return static_cast<int>(result);
}

void CLoginUi::ShowPopupLogout(const std::string& text) {
  // The frame manager's logout notice; a box where there is none.
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  if (frameMgr && frameMgr->ShowPopupLogout(text.c_str())) return;
  ShowMessageBox(GetOwnerMainFrame(nullptr), text.c_str(), MB_OK | MB_ICONINFORMATION);
}

int CLoginUi::RunPasswordDialog(const std::string& name, std::string& password) {
  CChangePwdDlg dlg(GetOwnerMainFrame(nullptr));
  dlg.SetServiceIndex(-1);
  dlg.SetCallerTexts(name, password);
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  const INT_PTR result = frameMgr ? frameMgr->DoModalDialog(&dlg) : dlg.DoModal();
  if (result == IDOK) password = dlg.GetNewPassword();
  return static_cast<int>(result);
}

BOOL IsLoginDialog(CWnd* pDlg) {
  if (!pDlg || CFrameMgrHost::IsBusyMark(pDlg)) return FALSE;
  if (dynamic_cast<CLoginDlg*>(pDlg)) return TRUE;
  // The trade login dialog is known by its run-time class.
  for (const CRuntimeClass* c = pDlg->GetRuntimeClass(); c; c = c->m_pBaseClass)
    if (std::strcmp(c->m_lpszClassName, "CLoginTrade2Dlg") == 0) return TRUE;
  return FALSE;
}

BOOL IsLoginDialogOpen(BOOL bToFront) {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  CWnd* dlg = frameMgr ? frameMgr->GetModalDialog() : nullptr;
  if (!IsLoginDialog(dlg) || !::IsWindow(dlg->GetSafeHwnd())) return FALSE;
  if (bToFront) {
    dlg->SetForegroundWindow();
    dlg->BringWindowToTop();
  }
  return TRUE;
}
