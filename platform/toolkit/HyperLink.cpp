/*
 * Paints a window's text as a link and turns a mouse click into a command for the parent. The
 * hover and visited flags choose the colour, and each change of them invalidates the window so
 * that OnPaint shows it.
 */
#include "toolkit/HyperLink.h"

#include "win/Controls.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CXTHyperLink, CWnd)

CXTHyperLink::CXTHyperLink() = default;
CXTHyperLink::~CXTHyperLink() = default;

BOOL CXTHyperLink::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID) {
  return CWnd::Create(nullptr, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CXTHyperLink::SetColors(COLORREF clrLink, COLORREF clrVisited, COLORREF clrHover) {
  m_clrLink = clrLink;
  m_clrVisited = clrVisited;
  m_clrHover = clrHover;
  if (GetSafeHwnd()) Invalidate();
}

COLORREF CXTHyperLink::GetTextColor() const {
  // Hover wins over visited, so a followed link still reacts to the mouse.
  if (m_bHover) return m_clrHover;
  return m_bVisited ? m_clrVisited : m_clrLink;
}

// OnPaint fills the whole client area itself; erasing here as well would only add flicker.
BOOL CXTHyperLink::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTHyperLink::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  CFont* base = GetParent() ? GetParent()->GetFont() : nullptr;
  LOGFONT lf{};
  if (base && base->GetLogFont(&lf)) {
    lf.lfUnderline = m_nUnderline ? 1 : 0;
    // The font is rebuilt at each paint to follow the parent's font and the underline setting. The
    // old one must go first, as a CFont holds one handle.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
  }
  CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetTextColor());
  std::string text;
  GetWindowText(text);
  dc.DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Deselecting m_font lets the next paint delete it.
  if (old) dc.SelectObject(old);
}

void CXTHyperLink::OnLButtonUp(UINT, CPoint) {
  m_bVisited = TRUE;
  Invalidate();
  // Sent last: SendMessage returns only after the parent's handler has run, and that handler sees
  // IsVisited() as TRUE.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void CXTHyperLink::OnMouseMove(UINT, CPoint) {
  if (m_bHover) return;
  m_bHover = TRUE;
  // TME_LEAVE reports one leave and then ends, so it is requested again at each entry.
  TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  ::TrackMouseEvent(&tme);
  Invalidate();
}

void CXTHyperLink::OnMouseLeave() {
  m_bHover = FALSE;
  Invalidate();
}

BOOL CXTHyperLink::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  // TRUE stops further processing that could set another cursor.
  return TRUE;
}
