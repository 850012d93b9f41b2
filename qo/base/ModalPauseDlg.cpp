#include "qo/base/ModalPauseDlg.h"

CModalPauseDlg::CModalPauseDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  // Nothing to read: a small window without a caption.
  SetTemplate(WS_POPUP | DS_MODALFRAME | DS_CENTER, 20, 10, std::string());
}

BOOL CModalPauseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nTimerId = SetTimer(kCloseTimer, 1, nullptr);
  return TRUE;
}

void CModalPauseDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCloseTimer) return;
  KillTimer(kCloseTimer);
  SendMessage(WM_CLOSE, 0, 0);
}
