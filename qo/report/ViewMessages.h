#pragma once
// Window messages of the trade and account views (the trading model's own, 1174 trade notice and
// 1379 requery, are in qoTrade/TradeTypes.h; the proxy's completion 1337 in NXProxy2/NXProxy2.h).

#include <vector>

#include "win/Types.h"
#include "qo/base/Messages.h"

class COrder;

// To a view: another view's account selection; wParam QOM_ACCOUNT_SYNC_KIND, lParam a
// VIEW_ACCOUNT_SYNC record (valid during the call).
constexpr UINT QOM_ACCOUNT_SYNC = 1335;
constexpr WPARAM QOM_ACCOUNT_SYNC_KIND = static_cast<WPARAM>(-16);
// To the main frame that owns a view: an order to open in the page's order window; wParam low
// word the page mode, high word the tab index; lParam a COrder the frame takes over.
constexpr UINT QOM_OPEN_ORDER = 1375;
// To the main frame that owns a view: strategy legs for the page's order view; wParam as 1375,
// lParam a CStrategyPackVector the frame takes over.
constexpr UINT QOM_OPEN_STRATEGY = 1376;
namespace trade_page {
// To the main frame that owns a view: orders for the page's order basket; wParam low word the
// page mode, high word the basket's tab; lParam a CTradeOrderList the frame takes over.
constexpr UINT QOM_TRADE_ORDERS = 1377;
// The orders of 1377 (allocated with new by the sender, each order too).
struct CTradeOrderList {
  std::vector<COrder*> orders;
};
}  // namespace trade_page
// To the main frame that owns a view: show a trade-bar page mode; wParam the mode + 500,
// lParam the tab index.
constexpr UINT QOM_PAGE_MODE = 1474;
// The page modes of QOM_PAGE_MODE's wParam start here.
constexpr int QOM_PAGE_MODE_BASE = 500;

// Controls of the trading views' forms.
constexpr UINT IDC_VIEW_ACCOUNT_COMBO = 670;
constexpr UINT IDC_VIEW_FROM_DATE = 1320;
constexpr UINT IDC_VIEW_TO_DATE = 1321;
constexpr UINT IDC_VIEW_REPORT = 6947;
constexpr UINT IDC_VIEW_FOOTER = 6932;
constexpr UINT IDC_VIEW_GRID_PLACE = 665;
constexpr UINT IDC_VIEW_LIST = 1240;
constexpr UINT IDC_VIEW_BROWSER = 6944;

#pragma pack(push, 1)
// The record of an account sync: the account's kind and id.
struct VIEW_ACCOUNT_SYNC {
  int32_t nAccKind;
  char szAccount[32];
};
#pragma pack(pop)
