#pragma once
// The mini trade windows' rules apart from their windows: which trade types get a tab, in
// which order, and with which creation values; the caption string of each tab; how the floating
// window answers a hit test at its borders; and the deal types the market check looks at.

#include <functional>
#include <string>
#include <vector>

#include "win/Types.h"

// Messages of the mini trade windows (beside the model's order message QOT_ORDER_EVENT).
constexpr UINT QOM_MINI_TRADE_RESIZE = 1404;      // the floating window: toggle resizable mode
constexpr UINT QOM_MINI_TRADE_FORWARD = 1504;     // the page: wParam its forward window
constexpr UINT QOM_MINI_TRADE_TAB = 1505;         // wParam previous, lParam new tab index
constexpr UINT QOM_MINI_TRADE_DEAL_TYPE = 1506;   // the page to its pane: wParam trade type
constexpr UINT QOM_MINI_TRADE_ENABLE = 1802;      // wParam 1 enables, other disables

// Codes of the order message (wParam).
constexpr WPARAM QOT_ORDER_FREE = static_cast<WPARAM>(-18);
constexpr WPARAM QOT_ORDER_REQUERY = static_cast<WPARAM>(-15);
constexpr WPARAM QOT_ORDER_CLOSE = static_cast<WPARAM>(-12);
constexpr WPARAM QOT_ORDER_APPLY = static_cast<WPARAM>(-11);
constexpr WPARAM QOT_ORDER_FORWARD = static_cast<WPARAM>(-1);
// The extra value a forwarded order carries from the floating window.
constexpr int kMiniTradeForwardMark = 1002;

enum MiniTradeVariant : int { MINI_TRADE_FULL = 0, MINI_TRADE_RESTRICTED = 1 };

// The tab order when the trading model gives none.
std::vector<unsigned> DefaultMiniTradeOrder();

// One panel to create: its trade type and the two creation values.
struct MiniTradePanelSpec {
  int nTradeType;
  int nArg3;
  int nArg4;
  bool operator==(const MiniTradePanelSpec&) const = default;
};
// The floating window (bPage false, its variant) or the embedded page (bPage true): the panels
// of the order whose support bit the service mask holds; trade type 6 also needs the account's
// bit 0x10; the restricted variant keeps bits 0x4e of the low byte and never types 2 and 4.
std::vector<MiniTradePanelSpec> MiniTradePanels(const std::vector<unsigned>& order,
                                                unsigned serviceMask, unsigned accountMask,
                                                bool bPage, int variant);

// The tab caption string of a trade type; 0 for none.
UINT MiniTradeCaptionId(int tradeType);

// The floating window's answer to a non-client hit test of the default answer: no top, bottom
// or corner sizing; left and right borders size only in resizable mode (a plain border then
// sizes from the left).
int MiniTradeHitTest(int hit, BOOL bResizable);

// Whether the market check applies to a deal type (1, 2, 3 and 6).
bool IsMarketCheckedDealType(int dealType);

// The two legs of a combined futures id, only when it splits and each leg has a trading id
// (hasTradeId); a leg without one cannot be ordered.
BOOL SplitTradableSpread(const std::string& id,
                         const std::function<BOOL(const std::string&)>& hasTradeId,
                         std::string& leg1, std::string& leg2);
