#include "qo/pane/DlgAnchors.h"

void CDlgAnchors::Add(int nID, int l, int t, int r, int b) {
  m_entries.push_back(CEntry{nID, l, t, r, b, CRect()});
}

void CDlgAnchors::Attach(CWnd* pDlg) {
  m_pDlg = pDlg;
  if (!pDlg || !pDlg->m_hWnd) return;
  CRect client;
  pDlg->GetClientRect(&client);
  m_base = CSize(client.Width(), client.Height());
  for (CEntry& e : m_entries) {
    CWnd* ctrl = pDlg->GetDlgItem(e.nID);
    if (!ctrl) continue;
    ctrl->GetWindowRect(&e.rc);
    pDlg->ScreenToClient(&e.rc);
  }
}

void CDlgAnchors::Apply(int cx, int cy) {
  if (!m_pDlg || !m_pDlg->m_hWnd || m_base.cx <= 0 || m_base.cy <= 0) return;
  const int dx = cx - m_base.cx;
  const int dy = cy - m_base.cy;
  for (const CEntry& e : m_entries) {
    CWnd* ctrl = m_pDlg->GetDlgItem(e.nID);
    if (!ctrl) continue;
    CRect rc(e.rc.left + dx * e.l, e.rc.top + dy * e.t, e.rc.right + dx * e.r,
             e.rc.bottom + dy * e.b);
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    ctrl->MoveWindow(&rc, FALSE);
  }
}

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
