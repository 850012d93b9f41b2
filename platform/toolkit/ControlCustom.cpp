#include "toolkit/ControlCustom.h"

#include "toolkit/CommandBar.h"
#include "toolkit/PaintManager.h"

IMPLEMENT_DYNCREATE(CXTPControlCustom, CXTPControl)

CXTPControlCustom::CXTPControlCustom() { m_controlType = xtpControlCustom; }

CXTPControlCustom::~CXTPControlCustom() {
  // The window is the caller's; it must not stay hidden inside a bar that goes away.
  if (m_pWndChild && m_pWndChild->GetSafeHwnd()) m_pWndChild->ShowWindow(SW_HIDE);
}

CXTPControlCustom* CXTPControlCustom::CreateControlCustom(CWnd* pWndChild) {
  auto* pControl = new CXTPControlCustom;
  pControl->SetControl(pWndChild);
  return pControl;
}

void CXTPControlCustom::SetControl(CWnd* pWndChild) {
  m_pWndChild = pWndChild;
  m_szChild = CSize();
  if (pWndChild && pWndChild->GetSafeHwnd()) {
    CRect rc;
    pWndChild->GetWindowRect(&rc);
    m_szChild = rc.Size();
  }
  if (m_pParent) m_pParent->OnControlsChanged();
  PlaceWindow();
}

void CXTPControlCustom::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_rcBorders = CRect(cxLeft, cyTop, cxRight, cyBottom);
  if (m_pParent) m_pParent->OnControlsChanged();
}

CSize CXTPControlCustom::GetSize(CXTPPaintManager*, BOOL) {
  return CSize(m_szChild.cx + m_rcBorders.left + m_rcBorders.right,
               m_szChild.cy + m_rcBorders.top + m_rcBorders.bottom);
}

void CXTPControlCustom::SetParent(CXTPCommandBar* pParent) {
  CXTPControl::SetParent(pParent);
  PlaceWindow();
}

void CXTPControlCustom::SetRect(const CRect& rcControl) {
  CXTPControl::SetRect(rcControl);
  PlaceWindow();
}

void CXTPControlCustom::PlaceWindow() {
  if (!m_pWndChild || !m_pWndChild->GetSafeHwnd()) return;
  if (!m_pParent || !m_pParent->GetSafeHwnd() || m_rcControl.IsRectEmpty() || !IsVisible()) {
    m_pWndChild->ShowWindow(SW_HIDE);
    return;
  }
  if (m_pWndChild->GetParent() != m_pParent) m_pWndChild->SetParent(m_pParent);
  CRect rc = m_rcControl;
  rc.left += m_rcBorders.left;
  rc.right -= m_rcBorders.right;
  // Centred across the bar in the child's own height.
  const int cy = m_szChild.cy;
  rc.top = m_rcControl.top + m_rcBorders.top +
           (m_rcControl.Height() - m_rcBorders.top - m_rcBorders.bottom - cy) / 2;
  rc.bottom = rc.top + cy;
  m_pWndChild->MoveWindow(&rc);
  m_pWndChild->ShowWindow(SW_SHOWNA);
}
