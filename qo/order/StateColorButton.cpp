#include "qo/order/StateColorButton.h"

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"

CStateColorButton::CStateColorButton()
    : m_clrText(GetSysColor(COLOR_BTNTEXT)),
      m_clrBack(GetSysColor(COLOR_BTNFACE)),
      m_clrTextDisabled(GetSysColor(COLOR_GRAYTEXT)),
      m_clrBackDisabled(GetSysColor(COLOR_BTNFACE)) {}

BOOL CStateColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Its own colour question (a check box asks as a static); the parent's goes its default way.
  if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN)
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
  CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (!dc) return FALSE;
  dc->SetTextColor(m_clrText);
  dc->SetBkColor(m_clrBack);
  dc->SetBkMode(TRANSPARENT);
  *pResult = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  return TRUE;
}

