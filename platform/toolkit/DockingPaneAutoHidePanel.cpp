/*
 * Draws the strip of tabs for the panes hidden to one side of the site and turns a click on a tab
 * into sliding its pane out or back in. Each tab's item data is the pane's pointer, stored there
 * by the manager, so the tabs double as the list of hidden panes. The sliding itself is the
 * manager's work; a resize here lays out the tabs and then has the manager move the slid-out
 * window.
 */
#include "toolkit/DockingPaneAutoHidePanel.h"

#include <climits>

#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneManager.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CXTPDockingPaneAutoHidePanel, CControlBar)

CXTPDockingPaneAutoHidePanel::CXTPDockingPaneAutoHidePanel()
    : CXTPDockingPaneBase(xtpPaneTypeAutoHidePanel) {}

CXTPDockingPaneAutoHidePanel::~CXTPDockingPaneAutoHidePanel() {
  if (m_hWnd) DestroyWindow();
}

std::vector<CXTPDockingPane*> CXTPDockingPaneAutoHidePanel::GetPanes() const {
  std::vector<CXTPDockingPane*> panes;
  for (int i = 0; i < GetItemCount(); ++i)
    panes.push_back(reinterpret_cast<CXTPDockingPane*>(GetItem(i)->GetData()));
  return panes;
}

CSize CXTPDockingPaneAutoHidePanel::CalcFixedLayout(BOOL, BOOL bHorz) {
  // With a header 25 thick, a horizontal panel asks for SHRT_MAX by 25 and a vertical one for 25
  // by SHRT_MAX.
  int t = GetItemCount() > 0 ? GetPaintManager()->GetHeaderThickness() : 0;
  return bHorz ? CSize(SHRT_MAX, t) : CSize(t, SHRT_MAX);
}

void CXTPDockingPaneAutoHidePanel::OnItemClick(CXTPTabManagerItem* pItem) {
  auto* pane = pItem ? reinterpret_cast<CXTPDockingPane*>(pItem->GetData()) : nullptr;
  if (!pane || !m_pManager) return;
  if (m_pSlidOut == pane)
    m_pManager->SlideIn(this);
  else
    m_pManager->ShowPane(pane, TRUE);
}

void CXTPDockingPaneAutoHidePanel::RedrawControl() {
  if (m_hWnd) Invalidate(FALSE);
}

void CXTPDockingPaneAutoHidePanel::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  COLORREF face = GetPaneFaceColor(m_pManager);
  dc.FillSolidRect(&rc, face);
  DrawTabs(&dc);
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CXTPDockingPaneAutoHidePanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPDockingPaneAutoHidePanel::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  Reposition(CRect(0, 0, cx, cy));
  Invalidate(FALSE);
  if (m_pManager && m_pSlidOut) m_pManager->PositionSlider(this);
}

void CXTPDockingPaneAutoHidePanel::OnLButtonDown(UINT, CPoint point) { PerformClick(point); }
