#include "qo/pane/DlgAnchors.h"

void CDlgAnchors::Restore(CWnd* pDlg, const CLastSize& size) {
  if (!pDlg || !pDlg->m_hWnd || size.cx == 0 || size.cy == 0) return;
  pDlg->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  pDlg->CenterWindow();
}

void CDlgAnchors::Remember(CWnd* pDlg, CLastSize& size) {
  if (!pDlg || !pDlg->m_hWnd) return;
  CRect rc;
  pDlg->GetWindowRect(&rc);
  size.cx = rc.Width();
  size.cy = rc.Height();
}
