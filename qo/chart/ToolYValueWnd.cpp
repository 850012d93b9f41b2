/*
 * Measures and paints a one-line text popup. The font is kept as a bare pointer, so it must
 * outlive its use here, and the last one passed to SetFontAndFit or to the two-argument
 * CalcTextRect is what OnPaint draws with.
 */
#include "qo/chart/ToolYValueWnd.h"

#include <string>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CToolYValueWnd, CWnd)

namespace {
constexpr int kValueMargin = 2;
constexpr int kValueBackSlot = 20;
constexpr int kValueTextSlot = 272;
}  // namespace

CRect CToolYValueWnd::CalcTextRect(CFont* pFont) const {
  std::string text;
  if (GetSafeHwnd()) GetWindowText(text);
  // The screen's DC allows measuring before the popup has a window.
  CClientDC dc(nullptr);
  CFont* font = pFont ? pFont : m_pFont;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  // Empty text is measured as one space, so the box keeps the height of a line.
  CSize size = dc.GetTextExtent(text.empty() ? std::string(" ") : text);
  if (old) dc.SelectObject(old);
  // The margin counts on both sides: text of 40 by 13 gives 44 by 17.
  return CRect(0, 0, size.cx + 2 * kValueMargin, size.cy + 2 * kValueMargin);
}

void CToolYValueWnd::CalcTextRect(CFont* pFont, RECT* pOut) {
  if (!pOut) return;
  *pOut = RECT{0, 0, 0, 0};
  // Stored before the null test: a null font also drops the earlier one, and the result stays
  // empty.
  m_pFont = pFont;
  if (!pFont) return;
  std::string text;
  if (GetSafeHwnd()) GetWindowText(text);
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CFont* old = dc.SelectObject(pFont);
  const CSize size = dc.GetTextExtent(text);
  dc.SelectObject(old);
  pOut->right = size.cx;
  pOut->bottom = size.cy;
}

void CToolYValueWnd::SetFontAndFit(CFont* pFont) {
  m_pFont = pFont;
  if (!GetSafeHwnd()) return;
  CRect rc = CalcTextRect(pFont);
  SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
  UpdateWindow();
}

// OnEraseBkgnd erases nothing, so the fill done here is what covers the old text.
void CToolYValueWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  std::string text;
  GetWindowText(text);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  if (m_bOwnColours) {
    dc.FillSolidRect(&rc, m_clrBack);
    dc.Draw3dRect(&rc, m_clrText, m_clrText);
    dc.SetTextColor(m_clrText);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else if (CColorScheme* colours = GetFrameColorTable(this)) {
    dc.FillSolidRect(&rc, colours->GetColor(kValueBackSlot));
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(colours->GetColor(kValueBackSlot));
    dc.SetTextColor(colours->GetColor(kValueTextSlot));
    dc.DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (old) dc.SelectObject(old);
}
