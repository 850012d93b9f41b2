#include "qo/trade/TradeMenuButton.h"

#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CTradeMenuButton, CWnd)

CTradeMenuButton::CTradeMenuButton() = default;

BOOL CTradeMenuButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    if (target && target->GetSafeHwnd()) target->PostMessage(WM_COMMAND, kOpenTradeMenu, 0);
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CXTButton::OnChildNotify(message, wParam, lParam, pResult);
}
