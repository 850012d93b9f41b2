#include "qo/pane/DlgAnchors.h"

namespace {

// The part of the window rectangle outside the client area, as the window has it now.
CSize FrameOf(CWnd* pDlg) {
  CRect window, client;
  pDlg->GetWindowRect(&window);
  pDlg->GetClientRect(&client);
  return CSize(window.Width() - client.Width(), window.Height() - client.Height());
}

}  // namespace

// The client size is what is kept: a dialog not shown yet does not know the desktop's frame
// around it, so a kept window size would grow by that frame at every reopening.
void CDlgAnchors::Restore(CWnd* pDlg, const CLastSize& size) {
  if (!pDlg || !pDlg->m_hWnd || size.cx == 0 || size.cy == 0) return;
  const CSize frame = FrameOf(pDlg);
  pDlg->SetWindowPos(nullptr, 0, 0, size.cx + frame.cx, size.cy + frame.cy,
                     SWP_NOMOVE | SWP_NOZORDER);
  pDlg->CenterWindow();
}

void CDlgAnchors::Remember(CWnd* pDlg, CLastSize& size) {
  if (!pDlg || !pDlg->m_hWnd) return;
  CRect rc;
  pDlg->GetClientRect(&rc);
  size.cx = rc.Width();
  size.cy = rc.Height();
}
