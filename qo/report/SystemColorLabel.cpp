/*
 * Answers the reflected WM_CTLCOLORSTATIC with the current system colours, looked up at each call,
 * and passes other messages to CTitleLabel.
 */
#include "qo/report/SystemColorLabel.h"

#include "win/Dc.h"

COLORREF CSystemColorLabel::GetTextColorOf(BOOL bEnabled) const {
  return GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

COLORREF CSystemColorLabel::GetBackColor() const { return GetSysColor(COLOR_BTNFACE); }

BOOL CSystemColorLabel::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  if (message != WM_CTLCOLORSTATIC)
    return CTitleLabel::OnChildNotify(message, wParam, lParam, pResult);
  CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (!pDC) return FALSE;
  // m_hWnd is tested first, so a label without a window takes the grey text and IsWindowEnabled is
  // not asked.
  pDC->SetTextColor(GetTextColorOf(m_hWnd && IsWindowEnabled()));
  pDC->SetBkColor(GetBackColor());
  pDC->SetBkMode(TRANSPARENT);
  if (pResult) *pResult = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  return TRUE;
}
