#include "win/ScrollBar.h"

#include "win/Messages.h"

namespace {
// The style bits every window shares; the low word is the control's own.
constexpr DWORD kSharedStyleBits = 0xFFFF0000u;
}  // namespace

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  m_nBar = (dwStyle & SBS_VERT) ? SB_VERT : SB_HORZ;
  // The control's own style bits mean nothing to a plain window: only the bar's bit stays.
  const DWORD style = (dwStyle & kSharedStyleBits & ~(WS_VSCROLL | WS_HSCROLL)) |
                      (m_nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL);
  if (!CWnd::Create(nullptr, "", style, rect, pParentWnd, nID)) return FALSE;
  // An empty range: a disabled bar, still shown.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
  ::SetScrollInfo(m_hWnd, m_nBar, &si, FALSE);
  return TRUE;
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (!lpScrollInfo || !::IsWindow(m_hWnd)) return FALSE;
  SCROLLINFO si = *lpScrollInfo;
  si.cbSize = sizeof(SCROLLINFO);
  // A window's bar goes when nothing scrolls; the control's bar is all there is of it.
  if (si.fMask & (SIF_RANGE | SIF_PAGE)) si.fMask |= SIF_DISABLENOSCROLL;
  ::SetScrollInfo(m_hWnd, m_nBar, &si, bRedraw);
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  return CWnd::GetScrollInfo(m_nBar, lpScrollInfo, nMask);
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
  return ::SetScrollPos(m_hWnd, m_nBar, nPos, bRedraw);
}

int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, m_nBar); }

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(&si, bRedraw);
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
  ::GetScrollRange(m_hWnd, m_nBar, lpMinPos, lpMaxPos);
}

int CScrollBar::GetScrollLimit() const { return CWnd::GetScrollLimit(m_nBar); }

void CScrollBar::ShowScrollBar(BOOL bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, static_cast<UINT>(m_nBar), nArrowFlags);
}

void CScrollBar::Forward(UINT message, UINT nSBCode, UINT nPos) {
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  ::SendMessage(parent, message, MAKEWPARAM(static_cast<WORD>(nSBCode), static_cast<WORD>(nPos)),
                reinterpret_cast<LPARAM>(m_hWnd));
}

// The bar sends its codes to its own window (lParam 0); the parent hears them from the control.
void CScrollBar::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!pScrollBar) Forward(WM_VSCROLL, nSBCode, nPos);
}

void CScrollBar::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!pScrollBar) Forward(WM_HSCROLL, nSBCode, nPos);
}
