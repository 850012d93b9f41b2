// The desktop rows of the quick report pane: the page of 報價 > 委託回報 shows the trading
// account's orders, with their fills, in the pane's order grid, and a working order is cancelled
// from its row's 刪 button, another through the pane's selection menu and its 刪單 button.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// 報價's items: 委託回報 after 港股電傳報價 and a separator.
constexpr int kQuoteItemQuickReport = kQuoteItemTelePage + 1;

// The trade account of the suite's broker and the password the connector sends (as RowsFills.cpp).
constexpr char kQRAccount[] = "A12345-07";
constexpr char kQRPassword[] = "desk-pass";

// The quick report dialog's grid and buttons: the first of their ids in window order (the
// trade report pane's, hidden below the pages, come after them).
const CTarget kQROrderGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
const CTarget kQRQuery = MainFrame().Kind("Button").Id(6677);
const CTarget kQRSelect = MainFrame().Kind("Button").Id(742);
const CTarget kQRCancel = MainFrame().Kind("Button").Id(740);
const CTarget kQRMenu = WindowOfClass("QMenu");
// The stock group's 委託查詢 view of the trade page.
const CTarget kQRTradeOrders = MainFrame().Kind("CViewRuvoStockQueryOrder");
const CTarget kQRQuestion = WindowOfClass(kMessageBoxClass);
// The order grid's first three rows under its header (client points measured on a picture of a
// run), drawn in black in the grid's font.
const CSpot kQRFirstRow = Spot(kQROrderGrid, 0, 31, -1, 62);
const CSpot kQRSecondRow = Spot(kQROrderGrid, 0, 64, -1, 95);
const CSpot kQRThirdRow = Spot(kQROrderGrid, 0, 98, -1, 128);
// The first row's 刪 button, the first of the action column's three.
constexpr int kQRRowCancelX = 28;
constexpr int kQRFirstRowY = 46;
// The first row's 刪 inside its button's edges: black while the row allows it, grey before.
const CSpot kQRFirstRowCancel = Spot(kQROrderGrid, 21, 38, 36, 57);
const CColour kQRInk{0x000000, 60};

// A stock order of one lot of 2330 through the connector for the trade account: a limit buy at
// 1000 stays working below the market (inside the day's limit), a market buy fills at once
// (RowsFills.cpp).
bool PlaceQRBuy(CClientRun& client, bool market, std::string* why) {
  return PlaceConnectorOrder(client,
                             {1,
                              kQRAccount,
                              kQRAccount,
                              kQRPassword,
                              2,
                              {"0", "0", "0", "1", "2330", "1", market ? "4" : "0",
                               market ? "" : "1000", "", "DESK", "", "", "0", "0"},
                              "order"},
                             why);
}

}  // namespace

void AddQuickReportRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "QuickReportPaneListsOrdersAndMatchesAndCancelsFromItsRows";
  r.sight =
      "after the trade login, 報價 > 委託回報 opens a page with the quick report pane; two "
      "working buys of 2330 at 1000 and a filled market buy placed for the trade account "
      "through the connector show as three rows after its 查詢 (the fill in its row); 勾選 > "
      "只顯示未完成委託 leaves the two working orders; the first row's 刪 cancels its order "
      "(asked, 是), the main frame shows the account's trade page, and back on 委託回報 the "
      "pane asked again with 查詢 lists one order; 勾選 > 勾選未完成委託 checks it and 刪單 "
      "cancels it the same way: the pane lists no order any more";
  r.start = CStart::Fresh;
  const CStep working = Beside(
      "a limit buy of one lot of 2330 at 1000 for the trade account, "
      "placed at the broker through the connector",
      [](CClientRun& c, std::string* why) { return PlaceQRBuy(c, false, why); });
  const CStep filled = Beside(
      "a market buy of one lot of 2330 for the trade account, placed "
      "at the broker through the connector",
      [](CClientRun& c, std::string* why) { return PlaceQRBuy(c, true, why); });
  // The question before a cancel, answered 是; the accepted cancel takes the main frame to the
  // trade page of its account; back on the pane, asked again. The trade page's view stays
  // shown under the pages once made, so the trip is over when the view has the focus.
  const std::vector<CStep> confirmAndReturn =
      Steps({{WaitWindow(kQRQuestion), Press("alt+y"), ExpectGone(kQRQuestion),
              ExpectUsable(kQRTradeOrders), ExpectFocused(kQRTradeOrders)},
             FirstPage(),
             {ExpectUsable(kQROrderGrid), ExpectUsable(kQRQuery), Click(kQRQuery),
              ExpectUsable(kQRQuery)}});
  r.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(),
       ChooseMenuItem(kQuoteMenuX, kQuoteItemQuickReport),
       // The pane's first query, of no orders yet, answered.
       {ExpectText(kActivePage, "委託回報"), ExpectUsable(kQROrderGrid), ExpectUsable(kQRQuery),
        Picture("empty"), working, working, filled, Click(kQRQuery),
        Within(ExpectHolds(kQRThirdRow, kQRInk, 30), 30000), ExpectHolds(kQRSecondRow, kQRInk, 30),
        ExpectHolds(kQRFirstRow, kQRInk, 30), Picture("three orders"),
        // The trade login's and the fill's notices reached the page by now: they leave it
        // unchanged, with no "*".
        ExpectText(kActivePage, "委託回報"),
        // 只顯示未完成委託: the second item.
        Click(kQRSelect), WaitWindow(kQRMenu), Press("Down"), Press("Down"), Press("Return"),
        // The market buy fills on the broker's next look at the market, which may come after
        // the answer: the pane asks again on the broker's fill report.
        ExpectGone(kQRMenu), Within(ExpectAsIn(kQRThirdRow, "empty"), 30000),
        ExpectHolds(kQRSecondRow, kQRInk, 30), Picture("working only"),
        // The first row's 刪.
        Within(ExpectHolds(kQRFirstRowCancel, kQRInk, 20), 10000),
        ClickAt(kQROrderGrid, kQRRowCancelX, kQRFirstRowY)},
       confirmAndReturn,
       {Within(ExpectAsIn(kQRSecondRow, "empty"), 30000), ExpectHolds(kQRFirstRow, kQRInk, 30),
        Picture("one left"),
        // 勾選未完成委託: the last of the seven items; then 刪單.
        Click(kQRSelect), WaitWindow(kQRMenu), Press("Down"), Press("Down"), Press("Down"),
        Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Return"),
        ExpectGone(kQRMenu), Click(kQRCancel)},
       confirmAndReturn,
       {Within(ExpectAsIn(kQRFirstRow, "empty"), 30000), Picture("none left"),
        ExpectText(kActivePage, "委託回報")}});
  rows.push_back(r);
}
