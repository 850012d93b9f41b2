#include "qo/services/LinkLabel.h"

#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"

BOOL CLinkLabel::Create(const std::string& text, DWORD dwStyle, const RECT& rect, CWnd* pParent,
                        UINT nID) {
  m_strText = text;
  return CWnd::Create(nullptr, text.c_str(), dwStyle, rect, pParent, nID);
}

int CLinkLabel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  ModifyStyle(0, SS_NOTIFY);
  return 0;
}

BOOL CLinkLabel::OnEraseBkgnd(CDC*) { return TRUE; }

void CLinkLabel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  dc.FillSolidRect(&client, m_crBack);
  CFont* font = GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const COLORREF color = m_bClickable ? m_crLink : m_crText;
  const COLORREF oldColor = dc.SetTextColor(color);
  const CSize extent = dc.GetTextExtent(m_strText);
  const int left = (client.Width() - extent.cx) / 2;
  const int top = (client.Height() - extent.cy) / 2;
  CRect text(left, top, left + extent.cx, top + extent.cy);
  if (!m_strText.empty()) {
    dc.DrawText(m_strText.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The underline shows while the mouse is over a link, in the text's colour.
    const CRect line(text.left, text.bottom + 1, text.right, text.bottom + 2);
    dc.FillSolidRect(&line, m_bHovered && m_bClickable ? color : m_crBack);
  }
  dc.SetTextColor(oldColor);
  if (oldFont) dc.SelectObject(oldFont);
}

void CLinkLabel::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd::OnMouseMove(nFlags, point);
  if (!m_bClickable) return;
  if (!m_bHovered) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = GetSafeHwnd();
    track.dwHoverTime = kHoverTimeMs;
    if (::TrackMouseEvent(&track)) m_bHovered = true;
  }
  ::SetCursor(LoadCursor(nullptr, IDC_HAND));
  Invalidate(TRUE);
}

void CLinkLabel::OnMouseLeave() {
  CWnd::OnMouseLeave();
  if (!m_bClickable) return;
  m_bHovered = false;
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  Invalidate(TRUE);
}

void CLinkLabel::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  CWnd* parent = GetParent();
  if (!parent) return;
  if (m_bClickable)
    parent->PostMessage(kClickMessage, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(this));
  else
    parent->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}
