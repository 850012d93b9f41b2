#include "qo/base/ColorLabel.h"

CColorLabel::CColorLabel(COLORREF clrText, COLORREF clrBackground)
    : m_clrText(clrText), m_clrBackground(clrBackground) {}

void CColorLabel::SetColors(COLORREF clrText, COLORREF clrBackground) {
  m_clrText = clrText;
  m_clrBackground = clrBackground;
  // The background is never painted: the text alone takes the colour.
  if (GetSafeHwnd()) SetControlColors(m_clrText, CLR_INVALID);
}

void CColorLabel::SetTextNow(const std::string& text) {
  SetWindowText(text.c_str());
  if (CWnd* parent = GetParent()) {
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    parent->InvalidateRect(&rect, TRUE);
    parent->UpdateWindow();
  }
  Invalidate();
  UpdateWindow();
}

int CColorLabel::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  const int result = CStatic::OnCreate(lpCreateStruct);
  SetControlColors(m_clrText, CLR_INVALID);
  return result;
}
