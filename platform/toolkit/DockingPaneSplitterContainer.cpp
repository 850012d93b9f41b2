#include "toolkit/DockingPaneSplitterContainer.h"

#include <algorithm>
#include <climits>

#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneManager.h"
#include "toolkit/DockingPaneTabbedContainer.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CXTPDockingPaneSplitterContainer, CControlBar)

CXTPDockingPaneSplitterContainer::CXTPDockingPaneSplitterContainer()
    : CXTPDockingPaneBase(xtpPaneTypeSplitterContainer) {}

CXTPDockingPaneSplitterContainer::~CXTPDockingPaneSplitterContainer() {
  if (m_hWnd) DestroyWindow();
}

int CXTPDockingPaneSplitterContainer::CalcThickness() const {
  const bool horz = IsHorizontalRow();
  int thickness = 0;
  for (const CXTPDockingPaneTabbedContainer* c : m_containers) {
    int t = horz ? c->m_szDocking.cy : c->m_szDocking.cx;
    if (const CXTPDockingPane* sel = c->GetSelected()) {
      int lo = horz ? sel->GetMinTrackSize().cy : sel->GetMinTrackSize().cx;
      int hi = horz ? sel->GetMaxTrackSize().cy : sel->GetMaxTrackSize().cx;
      if (lo > 0) t = std::max(t, lo);
      if (hi > 0) t = std::min(t, hi);
    }
    thickness = std::max(thickness, t);
  }
  return thickness;
}

CSize CXTPDockingPaneSplitterContainer::CalcFixedLayout(BOOL, BOOL bHorz) {
  int t = CalcThickness();
  return bHorz ? CSize(SHRT_MAX, t) : CSize(t, SHRT_MAX);
}

void CXTPDockingPaneSplitterContainer::RepositionContainers() {
  if (!m_hWnd || m_containers.empty()) return;
  CRect rc;
  GetClientRect(&rc);
  const bool horz = IsHorizontalRow();
  long long total = 0;
  for (const CXTPDockingPaneTabbedContainer* c : m_containers)
    total += std::max(0, static_cast<int>(horz ? c->m_szDocking.cx : c->m_szDocking.cy));
  const int length = horz ? rc.Width() : rc.Height();
  const int n = static_cast<int>(m_containers.size());
  int pos = 0;
  for (int i = 0; i < n; ++i) {
    CXTPDockingPaneTabbedContainer* c = m_containers[i];
    int len;
    if (i == n - 1) {
      len = length - pos;
    } else if (total > 0) {
      int w = std::max(0, static_cast<int>(horz ? c->m_szDocking.cx : c->m_szDocking.cy));
      len = static_cast<int>(length * w / total);
    } else {
      len = length / n;
    }
    len = std::max(0, len);
    CRect r = horz ? CRect(rc.left + pos, rc.top, rc.left + pos + len, rc.bottom)
                   : CRect(rc.left, rc.top + pos, rc.right, rc.top + pos + len);
    c->OnSizeParent(r);
    pos += len;
  }
}

void CXTPDockingPaneSplitterContainer::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  RepositionContainers();
}

BOOL CXTPDockingPaneSplitterContainer::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPDockingPaneSplitterContainer::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  COLORREF face = GetPaneFaceColor(m_pManager);
  dc.FillSolidRect(&rc, face);
}
