#include "qoUI/FlatScrollbar.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MulDiv.h"

IMPLEMENT_DYNAMIC(CFlatScrollbar, CWnd)

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 50;
constexpr int kMinThumb = 8;

struct BarColours {
  COLORREF track, face, edge, glyph, glyphOff;
};

BarColours BarColoursFor(int style) {
  switch (style) {
    case 1:
      return {RGB(16, 32, 72), RGB(56, 84, 140), RGB(120, 150, 200), RGB(230, 236, 248),
              RGB(90, 110, 150)};
    case 2:
      return {RGB(0, 0, 0), RGB(56, 56, 56), RGB(110, 110, 110), RGB(220, 220, 220),
              RGB(80, 80, 80)};
    default:
      return {RGB(240, 240, 240), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW),
              RGB(0, 0, 0), GetSysColor(COLOR_GRAYTEXT)};
  }
}

}  // namespace

CFlatScrollbar::CFlatScrollbar() {
  m_info.cbSize = sizeof(SCROLLINFO);
  m_info.nMax = 100;
}

CFlatScrollbar::~CFlatScrollbar() = default;

BOOL CFlatScrollbar::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                            CWnd* pParentWnd, UINT nID, int nVert, int nColorStyle) {
  m_bVert = nVert != 0 || (dwStyle & SBS_VERT) != 0;
  m_nColorStyle = nColorStyle < 0 ? 0 : nColorStyle;
  return CWnd::Create(nullptr, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CFlatScrollbar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nVert,
                            int nColorStyle) {
  return Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID, nVert, nColorStyle);
}

// ---- Range and position ----

int CFlatScrollbar::GetMaxScrollPos() const {
  const int page = static_cast<int>(std::min<UINT>(m_info.nPage, 0x7fffffff));
  return page > 0 ? std::max(m_info.nMin, m_info.nMax - (page - 1)) : m_info.nMax;
}

BOOL CFlatScrollbar::CanScroll() const {
  return GetMaxScrollPos() > m_info.nMin && IsWindowEnabled();
}

int CFlatScrollbar::SetScrollInfo(LPCSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (!lpScrollInfo) return m_info.nPos;
  const UINT mask = lpScrollInfo->fMask;
  if (mask & SIF_RANGE) {
    m_info.nMin = lpScrollInfo->nMin;
    m_info.nMax = std::max(lpScrollInfo->nMin, lpScrollInfo->nMax);
  }
  if (mask & SIF_PAGE) {
    const long long range = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
    m_info.nPage = static_cast<UINT>(std::min<long long>(lpScrollInfo->nPage, range));
  }
  if (mask & SIF_POS) m_info.nPos = lpScrollInfo->nPos;
  m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, GetMaxScrollPos());
  if (!m_bThumbDrag) m_info.nTrackPos = m_info.nPos;
  if (bRedraw && m_hWnd) Invalidate();
  return m_info.nPos;
}

BOOL CFlatScrollbar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  if (!lpScrollInfo) return FALSE;
  const UINT use = nMask;
  lpScrollInfo->fMask = nMask;
  if (use & SIF_RANGE) {
    lpScrollInfo->nMin = m_info.nMin;
    lpScrollInfo->nMax = m_info.nMax;
  }
  if (use & SIF_PAGE) lpScrollInfo->nPage = m_info.nPage;
  if (use & SIF_POS) lpScrollInfo->nPos = m_info.nPos;
  if (use & SIF_TRACKPOS) lpScrollInfo->nTrackPos = m_bThumbDrag ? m_info.nTrackPos : m_info.nPos;
  return (use & SIF_ALL) != 0;
}

int CFlatScrollbar::SetScrollPos(int nPos, BOOL bRedraw) {
  const int old = m_info.nPos;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  si.nPos = nPos;
  SetScrollInfo(&si, bRedraw);
  return old;
}

void CFlatScrollbar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE;
  si.nMin = nMinPos;
  si.nMax = nMaxPos;
  SetScrollInfo(&si, bRedraw);
}

void CFlatScrollbar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
  if (lpMinPos) *lpMinPos = m_info.nMin;
  if (lpMaxPos) *lpMaxPos = m_info.nMax;
}

void CFlatScrollbar::ColorSetChange(int nColorStyle) {
  if (nColorStyle < 0) return;
  m_nColorStyle = nColorStyle;
  if (m_hWnd) Invalidate();
}

// ---- Geometry ----

int CFlatScrollbar::Length() const {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  return m_bVert ? rc.Height() : rc.Width();
}

int CFlatScrollbar::Thickness() const {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  return m_bVert ? rc.Width() : rc.Height();
}

void CFlatScrollbar::ThumbSpan(int nPos, int* pStart, int* pLength) const {
  const int len = Length();
  const int arrow = std::min(Thickness(), len / 2);
  const int track = len - 2 * arrow;
  const long long range = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
  int thumb = Thickness();
  if (m_info.nPage > 0 && range > 0)
    thumb = static_cast<int>(static_cast<long long>(track) * m_info.nPage / range);
  thumb = std::clamp(thumb, std::min(kMinThumb, track), std::max(track, 0));
  const int span = GetMaxScrollPos() - m_info.nMin;
  int start = arrow;
  if (span > 0)
    start +=
        MulDiv(std::clamp(nPos, m_info.nMin, GetMaxScrollPos()) - m_info.nMin, track - thumb, span);
  *pStart = start;
  *pLength = thumb;
}

CRect CFlatScrollbar::GetPartRect(int nPart) const {
  const int len = Length();
  const int thick = Thickness();
  const int arrow = std::min(thick, len / 2);
  int lo = 0, hi = 0;
  int thumbStart = 0, thumbLen = 0;
  ThumbSpan(m_bThumbDrag ? m_info.nTrackPos : m_info.nPos, &thumbStart, &thumbLen);
  const bool thumb = CanScroll() && len - 2 * arrow > 0;
  switch (nPart) {
    case kArrowUp:
      lo = 0;
      hi = arrow;
      break;
    case kArrowDown:
      lo = len - arrow;
      hi = len;
      break;
    case kThumb:
      if (!thumb) return CRect();
      lo = thumbStart;
      hi = thumbStart + thumbLen;
      break;
    case kPageUp:
      lo = arrow;
      hi = thumb ? thumbStart : arrow;
      break;
    case kPageDown:
      lo = thumb ? thumbStart + thumbLen : len - arrow;
      hi = len - arrow;
      break;
    default:
      return CRect();
  }
  if (hi <= lo) return CRect();
  return m_bVert ? CRect(0, lo, thick, hi) : CRect(lo, 0, hi, thick);
}

int CFlatScrollbar::HitTest(CPoint pt) const {
  for (int part : {kArrowUp, kArrowDown, kThumb, kPageUp, kPageDown})
    if (GetPartRect(part).PtInRect(pt)) return part;
  return kNone;
}

// ---- Drawing ----

void CFlatScrollbar::Draw(CDC* pDC, const CRect& rcClient) {
  if (!pDC || rcClient.IsRectEmpty()) return;
  const BarColours c = BarColoursFor(m_nColorStyle);
  const bool enabled = CanScroll();
  pDC->FillSolidRect(&rcClient, c.track);
  const COLORREF pressedFace = c.edge;
  for (int part : {kArrowUp, kArrowDown}) {
    CRect rc = GetPartRect(part);
    if (rc.IsRectEmpty()) continue;
    pDC->FillSolidRect(&rc, m_nPressed == part && enabled ? pressedFace : c.face);
    pDC->Draw3dRect(&rc, c.edge, c.edge);
    // A small triangle pointing away from the track.
    const CPoint mid = rc.CenterPoint();
    const int s = std::max(1, std::min(rc.Width(), rc.Height()) / 4);
    POINT tri[3];
    const bool first = part == kArrowUp;
    if (m_bVert) {
      const int tip = first ? mid.y - s / 2 - 1 : mid.y + s / 2 + 1;
      const int base = first ? tip + s : tip - s;
      tri[0] = {mid.x, tip};
      tri[1] = {mid.x - s, base};
      tri[2] = {mid.x + s, base};
    } else {
      const int tip = first ? mid.x - s / 2 - 1 : mid.x + s / 2 + 1;
      const int base = first ? tip + s : tip - s;
      tri[0] = {tip, mid.y};
      tri[1] = {base, mid.y - s};
      tri[2] = {base, mid.y + s};
    }
    const COLORREF glyph = enabled ? c.glyph : c.glyphOff;
    CPen pen(PS_SOLID, 1, glyph);
    CBrush brush(glyph);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(tri, 3);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }
  const CRect thumb = GetPartRect(kThumb);
  if (!thumb.IsRectEmpty()) {
    pDC->FillSolidRect(&thumb, m_bThumbDrag ? pressedFace : c.face);
    pDC->Draw3dRect(&thumb, c.edge, c.edge);
  }
}

void CFlatScrollbar::Printing(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  Draw(pDC, rc);
}

void CFlatScrollbar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

BOOL CFlatScrollbar::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- Mouse ----

void CFlatScrollbar::Notify(UINT nCode, int nPos) {
  CWnd* parent = GetParent();
  if (!parent) return;
  ::SendMessage(parent->m_hWnd, m_bVert ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)),
                reinterpret_cast<LPARAM>(m_hWnd));
}

static UINT CodeOf(int part) {
  switch (part) {
    case CFlatScrollbar::kArrowUp:
      return SB_LINEUP;
    case CFlatScrollbar::kArrowDown:
      return SB_LINEDOWN;
    case CFlatScrollbar::kPageUp:
      return SB_PAGEUP;
    case CFlatScrollbar::kPageDown:
      return SB_PAGEDOWN;
    default:
      return SB_ENDSCROLL;
  }
}

void CFlatScrollbar::OnLButtonDown(UINT, CPoint point) {
  if (!CanScroll()) return;
  const int part = HitTest(point);
  if (part == kNone) return;
  m_nPressed = part;
  SetCapture();
  if (part == kThumb) {
    m_bThumbDrag = TRUE;
    m_info.nTrackPos = m_info.nPos;
    const CRect thumb = GetThumbRect();
    m_nDragOffset = m_bVert ? point.y - thumb.top : point.x - thumb.left;
    Invalidate();
    return;
  }
  Notify(CodeOf(part), 0);
  if (m_hWnd) {
    SetTimer(kRepeatTimer, kFirstDelay, nullptr);
    Invalidate();
  }
}

void CFlatScrollbar::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CFlatScrollbar::OnMouseMove(UINT, CPoint point) {
  if (!m_bThumbDrag) return;
  const int len = Length();
  const int arrow = std::min(Thickness(), len / 2);
  const int track = len - 2 * arrow;
  int start = 0, thumb = 0;
  ThumbSpan(m_info.nPos, &start, &thumb);
  const int span = GetMaxScrollPos() - m_info.nMin;
  const int free = track - thumb;
  const int at =
      std::clamp((m_bVert ? point.y : point.x) - m_nDragOffset - arrow, 0, std::max(free, 0));
  const int pos = free > 0 ? m_info.nMin + MulDiv(at, span, free) : m_info.nMin;
  if (pos == m_info.nTrackPos) return;
  m_info.nTrackPos = pos;
  Invalidate();
  Notify(SB_THUMBTRACK, pos);
}

void CFlatScrollbar::OnLButtonUp(UINT, CPoint) { EndTracking(TRUE); }

void CFlatScrollbar::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this && m_nPressed != kNone) EndTracking(TRUE);
  CWnd::OnCaptureChanged(pWnd);
}

void CFlatScrollbar::EndTracking(BOOL bNotify) {
  if (m_nPressed == kNone) return;
  const bool drag = m_bThumbDrag;
  const int track = m_info.nTrackPos;
  m_nPressed = kNone;
  m_bThumbDrag = FALSE;
  KillTimer(kRepeatTimer);
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  Invalidate();
  if (!bNotify) return;
  if (drag) Notify(SB_THUMBPOSITION, track);
  Notify(SB_ENDSCROLL, 0);
}

void CFlatScrollbar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kRepeatTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  if (m_nPressed == kNone || m_bThumbDrag) {
    KillTimer(kRepeatTimer);
    return;
  }
  SetTimer(kRepeatTimer, kRepeatDelay, nullptr);
  // Paging stops once the thumb has come under the mouse.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (HitTest(pt) == m_nPressed) Notify(CodeOf(m_nPressed), 0);
}

void CFlatScrollbar::OnEnable(BOOL bEnable) {
  if (!bEnable) EndTracking(FALSE);
  Invalidate();
  CWnd::OnEnable(bEnable);
}

int ThumbMessagePos(const CFlatScrollbar* bar, UINT nMessagePos) {
  SCROLLINFO track{};
  track.cbSize = sizeof track;
  return bar && bar->GetSafeHwnd() && bar->GetScrollInfo(&track, SIF_TRACKPOS)
             ? track.nTrackPos
             : static_cast<int>(nMessagePos);
}
