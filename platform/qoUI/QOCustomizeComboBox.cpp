/*
 * Adds range-checked selection to the combo box and paints its closed state into a caller's DC
 * from the stored colours and alignment.
 */
#include "qoUI/QOCustomizeComboBox.h"

#include <string>

#include "win/Dc.h"

int CQOCustomizeComboBox::SetCurSelString(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return CB_ERR;
  return SetCurSel(nIndex);
}

void CQOCustomizeComboBox::Printing(CDC* pDC, int /*nFlags*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  pDC->FillSolidRect(&rc, m_crBack);
  pDC->Draw3dRect(&rc, m_crBorder, m_crBorder);
  std::string text;
  const int sel = GetCurSel();
  // With no selection the text stays empty and only the frame and background show.
  if (sel >= 0) GetLBText(sel, text);
  CRect inner = rc;
  inner.DeflateRect(3, 1);
  CFont* font = GetFont();
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const COLORREF oldColor = pDC->SetTextColor(m_crText);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const UINT align = m_nAlign == 1 ? DT_CENTER : m_nAlign == 2 ? DT_RIGHT : DT_LEFT;
  pDC->DrawText(text, &inner, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // Mode, colour and font are put back because the DC belongs to the caller.
  pDC->SetBkMode(mode);
  pDC->SetTextColor(oldColor);
  if (old) pDC->SelectObject(old);
}
