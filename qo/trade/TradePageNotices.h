#pragma once
// What the trading windows send a main frame about its trade page: the codes of the order-event
// message (QOT_ORDER_EVENT, 1335: wParam a code, lParam its data) and the records they hand over
// by message, which the frame frees.

#include <string>
#include <vector>

#include "qo/report/ViewMessages.h"
#include "win/Types.h"

class COrder;

namespace trade_page {

// Codes of message 1335 to a main frame.
enum : int {
  kOrderToPane = -22,     // lParam a COrder*: to the page's trade pane, else the frame manager
  kTradeSettings = -19,   // runs the trade settings (6423)
  kSymbolToBox = -18,     // lParam a CTradeSymbolNotice*
  kTradeLoginNone = -15,  // command 11069
  kPendingGroup1 = -14,   // the pending group and view of the trade page
  kOrderToBar = -11,      // lParam a COrder*: to the trade bar (also to a trade pane)
  kSelectKindSide = -10,  // lParam a CTradeKindSide*
  kQuickTradeView = -9,   // the quick-trade plug-in's view
  kPendingGroup2 = -2,
};

// Messages of the trade page to and through the main frame (1375, an order, 1376, strategy legs,
// and 1474, a group, are the views' QOM_OPEN_ORDER, QOM_OPEN_STRATEGY and QOM_PAGE_MODE of
// qo/report/ViewMessages.h).
// 1377 (QOM_TRADE_ORDERS, wParam group | view << 16, lParam a CTradeOrderList*) is the views'
// own, in qo/report/ViewMessages.h.
constexpr UINT QOM_GROUP_SELECTED = 1475;  // to the page view after 1474, its parameters
constexpr UINT QOM_VIEW_ACTIVATED = 1523;  // to the current view after a group switch

// The kind and side of -10 (allocated with new by the sender).
struct CTradeKindSide {
  int nKind = 0;
  int nSide = 0;
};

// The symbol of -18: its text and whether the symbol box takes it in mode 1 (else 2).
struct CTradeSymbolNotice {
  std::string strSymbol;
  BOOL bMode1 = FALSE;
};

}  // namespace trade_page
