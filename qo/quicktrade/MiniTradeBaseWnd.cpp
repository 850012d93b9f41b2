#include "qo/quicktrade/MiniTradeBaseWnd.h"

#include "qo/base/MainFrameHost.h"

IMPLEMENT_DYNCREATE(CMiniTradeBaseWnd, CWnd)

CMiniTradeBaseWnd::CMiniTradeBaseWnd() = default;

CMiniTradeBaseWnd::~CMiniTradeBaseWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

CColorScheme* CMiniTradeBaseWnd::GetColorTable() {
  // The main frame's table follows the user's colour style; the window's own one stands in only
  // while no main frame is open.
  if (auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(nullptr)))
    if (CColorScheme* table = frame->GetColorTable()) return table;
  return &m_colors;
}
