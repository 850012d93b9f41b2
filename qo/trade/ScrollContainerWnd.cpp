#include "qo/trade/ScrollContainerWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CScrollContainerWnd, CWnd)

namespace {
constexpr int kSlotBack = 20;
}  // namespace

int CScrollContainerWnd::RequestedPos(UINT nCode, int nThumbPos, int p, int nPage, int nMax) {
  switch (nCode) {
    case SB_PAGELEFT:
      return p - nPage < 0 ? 0 : p - nPage;
    case SB_PAGERIGHT:
      return p + 2 * nPage - 1 < nMax ? p + nPage : nMax - nPage + 1;
    case SB_THUMBPOSITION:
      return nThumbPos;
    case SB_LEFT:
      return p - 1;
    case SB_RIGHT:
      return p + nPage < nMax ? p + 1 : nMax - nPage + 1;
    default:
      return p;
  }
}

void CScrollContainerWnd::SetScrollRange(int nMin, int nMax, int nPos, int nPage) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_DISABLENOSCROLL;
  if (nMin != -1 && nMax != -1) {
    si.fMask |= SIF_RANGE;
    si.nMin = nMin;
    si.nMax = nMax;
    m_nMax = nMax;
  }
  if (nPos != -1) {
    si.fMask |= SIF_POS;
    si.nPos = nPos;
  }
  if (nPage != 0 && nPage != -1) {
    si.fMask |= SIF_PAGE;
    si.nPage = static_cast<UINT>(nPage);
    m_nPage = nPage;
  }
  if (!m_bar.GetSafeHwnd()) return;
  m_bar.ShowWindow(SW_SHOW);
  m_bar.SetScrollInfo(&si, TRUE);
}

void CScrollContainerWnd::HideScrollBar() {
  if (m_bar.GetSafeHwnd()) m_bar.ShowWindow(SW_HIDE);
}

void CScrollContainerWnd::PrintScrollBar(CDC* pDC) {
  if (pDC && m_bar.GetSafeHwnd()) m_bar.Printing(pDC);
}

int CScrollContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* scheme = GetFrameColorTable(this);
  if (!scheme) return -1;
  if (!m_bar.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kScrollBarId, 0, scheme->GetStyle()))
    return -1;
  return 0;
}

void CScrollContainerWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_bar.GetSafeHwnd()) m_bar.MoveWindow(0, 0, cx, cy);
}

void CScrollContainerWnd::OnPaint() {
  CPaintDC dc(this);
  CRect clip;
  dc.GetClipBox(&clip);
  dc.FillSolidRect(&clip, GetSchemeColor(GetFrameColorTable(this), kSlotBack));
}

void CScrollContainerWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  const int next =
      RequestedPos(nSBCode, static_cast<int>(nPos), m_bar.GetScrollPos(), m_nPage, m_nMax);
  if (next < 0) {
    m_nPos = 0;
  } else if (next <= m_nMax) {
    m_nPos = next;
    m_bar.SetScrollPos(next, TRUE);
  }
  if (CWnd* parent = GetParent()) parent->Invalidate();
}
