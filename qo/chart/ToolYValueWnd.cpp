#include "qo/chart/ToolYValueWnd.h"

#include <string>

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CToolYValueWnd, CWnd)

namespace {
constexpr int kValueMargin = 2;
}

CRect CToolYValueWnd::CalcTextRect(CFont* pFont) const {
  std::string text;
  if (GetSafeHwnd()) GetWindowText(text);
  CClientDC dc(nullptr);
  CFont* font = pFont ? pFont : m_pFont;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  CSize size = dc.GetTextExtent(text.empty() ? std::string(" ") : text);
  if (old) dc.SelectObject(old);
  return CRect(0, 0, size.cx + 2 * kValueMargin, size.cy + 2 * kValueMargin);
}

void CToolYValueWnd::SetFontAndFit(CFont* pFont) {
  m_pFont = pFont;
  if (!GetSafeHwnd()) return;
  CRect rc = CalcTextRect(pFont);
  SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void CToolYValueWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, m_clrBack);
  dc.Draw3dRect(&rc, m_clrText, m_clrText);
  std::string text;
  GetWindowText(text);
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  dc.SetTextColor(m_clrText);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
}
