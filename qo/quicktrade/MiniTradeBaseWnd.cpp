#include "qo/quicktrade/MiniTradeBaseWnd.h"

CMiniTradeBaseWnd::CMiniTradeBaseWnd() = default;

CMiniTradeBaseWnd::~CMiniTradeBaseWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CMiniTradeQuoteWnd::CreateWindowOf(CWnd* pOwner) {
  return CreateEx(WS_EX_TOOLWINDOW, nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  CRect(0, 0, 320, 240), pOwner, 0);
}
