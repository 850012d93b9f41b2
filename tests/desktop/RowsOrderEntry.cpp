// The desktop rows of the single-order entry view: 交易 > 下單交易 opens the trade page on the
// stock order entry view, an order typed into its bar and sent is asked about, accepted by the
// broker, and shows in the trade report pane's order grid.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The main toolbar's 交易 drop-down (at 380, 16 of the main frame; points as RowsTrade.cpp
// measured them): logged in to trading its first item (client y 15) is 下單交易 and its last
// (y 102) the trading service's popup, whose first item (y 12) is 登入 and second (y 36) 登出.
constexpr int kEntryTradeMenuX = 380;
constexpr int kEntryToolbarY = 16;
constexpr int kEntryItemY = 15;
constexpr int kEntryLoggedOutServiceY = 75;
constexpr int kEntryLoggedInServiceY = 102;
constexpr int kEntryLoginY = 12;
constexpr int kEntryLogoutY = 36;

// The order bar's controls (qo/order/TradeBar.h), inside the main frame's trade page.
inline CTarget BarControl(int id) { return MainFrame().Id(id); }
const CTarget kBarAccount = BarControl(6802);
const CTarget kBarBuy = BarControl(6803);
const CTarget kBarSymbol = BarControl(6805);
const CTarget kBarPrice = BarControl(6806);
const CTarget kBarVolume = BarControl(6808);
const CTarget kBarSend = BarControl(6812);
// The question the trading model asks before it sends; the trade report pane's order grid and
// the status bar's toggle that shows the pane (as RowsFills.cpp finds them).
const CTarget kEntryQuestion = WindowOfClass("QMessageBox");
const CTarget kEntryOrderGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
const CTarget kEntryReportToggle = MainFrame().Kind("Button").Id(5074);
// The login's one account: the loopback broker lists the personal id with its serial.
constexpr char kEntryAccount[] = "A12345-07";

std::vector<CStep> EntryTradeMenu() {
  return {ClickAt(MainFrame(), kEntryTradeMenuX, kEntryToolbarY), WaitWindow(kPopup)};
}

std::vector<CStep> EntryTradeLogin() {
  return Steps({EntryTradeMenu(),
                {ClickAt(kPopup, 60, kEntryLoggedOutServiceY), WaitWindow(kServiceMenu),
                 ClickAt(kServiceMenu, 30, kEntryLoginY), WaitWindow(kTradeLogin)},
                TypeTradeLogin()});
}

std::vector<CStep> EntryTradeLogout() {
  return Steps({EntryTradeMenu(),
                {ClickAt(kPopup, 60, kEntryLoggedInServiceY), WaitWindow(kServiceMenu),
                 ClickAt(kServiceMenu, 30, kEntryLogoutY), WaitWindow(kEntryQuestion), Press("alt+y"),
                 ExpectGone(kEntryQuestion),
                 Within(ExpectTitle(MainFrame(), "[交易連線 : 未連線]"), 30000)}});
}

// 交易 > 下單交易: the order entry view with its bar, the login's account chosen.
std::vector<CStep> OpenEntryView() {
  return Steps({EntryTradeMenu(),
                {ClickAt(kPopup, 60, kEntryItemY), ExpectUsable(kBarSymbol),
                 ExpectUsable(kBarSend), ExpectText(kBarAccount, kEntryAccount)}});
}

// Types into a field of the bar, replacing what it held.
std::vector<CStep> TypeIntoBar(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

// The tick pane's first bid price of its best five (client point of the quote window, measured
// on a picture of a run: the 買進 column's first row under the statistics).
constexpr int kBestBidX = 171;
constexpr int kBestBidY = 246;

}  // namespace

void AddOrderEntryRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AStockOrderFromTheTradeMenuIsAcceptedAndShowsInTheOrderGrid";
  r.sight =
      "after the trade login, 交易 > 下單交易 shows the trade page's stock order entry view with "
      "the login's account chosen; a buy of one lot of 2330 at 600 typed into its bar and sent "
      "with 下單 is asked about (是 sends it), the broker accepts it and the trade report pane's "
      "order grid shows it; 登出 logs trading out again";
  // A client of its own: the rows before may have left the trade report pane shown, and the
  // toggle would hide it.
  r.start = CStart::Fresh;
  r.steps = Steps({LoginSteps(),
                   EntryTradeLogin(),
                   {ExpectText(kEntryReportToggle, "顯示交易回報"), Click(kEntryReportToggle),
                    ExpectUsable(kEntryOrderGrid)},
                   OpenEntryView(),
                   {Picture("order entry"), Click(kBarBuy)},
                   TypeIntoBar(kBarSymbol, "2330"),
                   TypeIntoBar(kBarPrice, "600"),
                   TypeIntoBar(kBarVolume, "1"),
                   {Picture("before"), Click(kBarSend), WaitWindow(kEntryQuestion),
                    Picture("question"), Press("alt+y"), ExpectGone(kEntryQuestion),
                    Within(ExpectChanges(Spot(kEntryOrderGrid), "before", "accepted"), 30000),
                    Click(kEntryReportToggle)},
                   // The trade page's group bar stands above the toolbar: back to the first page
                   // tab, where 交易 is where the menus measured it.
                   FirstPage(),
                   EntryTradeLogout()});
  rows.push_back(r);

  CRow q;
  q.name = "AQuoteWindowsBidPriceOpensTheOrderEntryWithItsOrder";
  q.sight =
      "after the trade login, a double click on the tick pane's first bid price shows the trade "
      "page's stock order entry view with that symbol (2330.TW), a buy and that price in its "
      "bar; 登出 logs trading out again";
  q.steps = Steps({EntryTradeLogin(),
                   FirstPage(),
                   // Two clicks in quick succession: the toolkit's double click.
                   {ClickAt(kTickQuote, kBestBidX, kBestBidY),
                    ClickAt(kTickQuote, kBestBidX, kBestBidY), ExpectUsable(kBarSymbol),
                    ExpectText(kBarSymbol, "2330.TW"), Picture("order of the price")},
                   FirstPage(),
                   EntryTradeLogout()});
  rows.push_back(q);
}
