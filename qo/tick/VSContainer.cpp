/*
 * Wraps a vertical flat scroll bar in a window and leaves the scroll position in the bar itself.
 * OnCreate builds the bar with the control id set beforehand, OnSize stretches it over the client
 * area, and OnVScroll turns scroll codes into a clamped position and has the parent repaint at
 * once. GetScrollInfo and SetScrollInfo read and write the same state from outside.
 */
#include "qo/tick/VSContainer.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CVSContainer, CWnd)

CVSContainer::CVSContainer() = default;

CVSContainer::~CVSContainer() {
  if (m_pBar && m_pBar->GetSafeHwnd()) m_pBar->DestroyWindow();
}

int CVSContainer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* scheme = GetFrameColorTable(this);
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, m_nBarId, 1,
                   scheme ? scheme->GetStyle() : 0))
    return -1;
  m_pBar = std::move(bar);
  return 0;
}

void CVSContainer::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_pBar || !m_pBar->GetSafeHwnd()) return;
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) {
    m_pBar->MoveWindow(0, 0, cx, cy);
    m_pBar->ShowWindow(SW_SHOW);
    return;
  }
  // Without a usable size the bar's range, page and position go back to zero before it is hidden.
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  m_pBar->SetScrollInfo(&si, TRUE);
  m_pBar->ShowWindow(SW_HIDE);
}

void CVSContainer::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (!m_pBar || !m_pBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  if (!m_pBar->GetScrollInfo(&si, SIF_ALL)) return;
  const int page = static_cast<int>(si.nPage);
  int pos = si.nPos;
  switch (nSBCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    // A page step leaves one unit of overlap: with a page of 20 it moves 19.
    case SB_PAGEUP: pos -= page - 1; break;
    case SB_PAGEDOWN: pos += page - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = si.nTrackPos ? si.nTrackPos : static_cast<int>(nPos); break;
    default: break;
  }
  // With nMax 99 and a page of 20 the last position is 80. The lower bound comes second, so a
  // range shorter than a page ends at nMin.
  pos = std::min(pos, si.nMax - page + 1);
  pos = std::max(pos, si.nMin);
  if (pos == si.nPos) return;
  m_pBar->SetScrollPos(pos);
  if (CWnd* parent = GetParent()) {
    parent->Invalidate(FALSE);
    parent->UpdateWindow();
  }
}

void CVSContainer::PrintScrollBar(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !m_pBar || !m_pBar->GetSafeHwnd() || !GetSafeHwnd() || !IsWindowVisible()) return;
  CRect rc;
  GetWindowRect(&rc);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
  const CPoint origin = pDC->GetViewportOrg();
  // The container's offset in the parent, times the factor, is added to the origin already set.
  pDC->SetViewportOrg(origin.x + nOffsetFactor * rc.left, origin.y + nOffsetFactor * rc.top);
  m_pBar->Printing(pDC);
  pDC->SetViewportOrg(origin);
}

void CVSContainer::UpdateColorSet() {
  CColorScheme* scheme = GetFrameColorTable(this);
  if (scheme && m_pBar && m_pBar->GetSafeHwnd()) m_pBar->ColorSetChange(scheme->GetStyle());
}

BOOL CVSContainer::GetScrollInfo(SCROLLINFO* pInfo) const {
  if (!pInfo || !m_pBar || !m_pBar->GetSafeHwnd()) return FALSE;
  pInfo->cbSize = sizeof *pInfo;
  return m_pBar->GetScrollInfo(pInfo, SIF_ALL);
}

void CVSContainer::SetScrollInfo(const SCROLLINFO& info) {
  if (m_pBar && m_pBar->GetSafeHwnd()) m_pBar->SetScrollInfo(&info, TRUE);
}
