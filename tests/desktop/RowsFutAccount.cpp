// The desktop rows of the futures group's account pages: a futures buy the broker fills for the
// login's futures account shows on the 期權未平倉 tab as its position row, and 帳戶權益 shows the
// account's statement with its equity and margin.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The 交易 page tab (the fourth), the trade page's group bar (buttons 92 pixels wide: 證券,
// 期貨選擇權, ...) and the group's view tabs (委託查詢, 成交回報, 期權下單暫存匣, 期權未平倉,
// 帳戶權益, ...): the fourth and fifth tabs' middles, measured on a picture of a run.
constexpr int kFutAcctTradeTabX = 198;
const CTarget kFutAcctGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
constexpr int kFutAcctGroupX = 138;
constexpr int kFutAcctGroupY = 12;
// The group's button under the mouse once the group is the current one (checked and hot): its
// tabs are the futures group's from then on.
const CSpot kFutAcctGroupButton =
    Spot(kFutAcctGroups, kFutAcctGroupX - 30, 3, kFutAcctGroupX + 30, 22);
const CColour kFutAcctGroupOn{0xFB8C3C, 16};
const CTarget kFutAcctViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kFutAcctOITabX = 307;
constexpr int kFutAcctEquityTabX = 386;
constexpr int kFutAcctTabY = 14;

// The pages and their controls: the query button 743, the open-interest grid, the equity
// page's HTML window.
const CTarget kFutAcctOIView = MainFrame().Kind("CViewRuvoFutOptTFXQueryOI");
// The shown page's 查詢 (the views' buttons share id 743; only the shown one counts).
const CTarget kFutAcctQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CTarget kFutAcctOIGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
const CTarget kFutAcctEquityView = MainFrame().Kind("CRuvoViewFutOptTFXQueryPrivilege");
const CTarget kFutAcctEquityPage = MainFrame().Id(6934);
// The grid's first row (client points measured on a picture of a run): its side (買) in
// column 2, its contract in column 3 and its closable lots in column 4, drawn in black in the
// grid's font (the shared paint manager's: 新細明體, 16 pixels).
const CSpot kFutAcctSide = Spot(kFutAcctOIGrid, 72, 30, 234, 58);
const CSpot kFutAcctSymbol = Spot(kFutAcctOIGrid, 234, 30, 402, 58);
// The lots of the position row: earlier rows' fills of the account join the row, so they are
// seen drawn, not counted.
const CSpot kFutAcctLots = Spot(kFutAcctOIGrid, 402, 30, 595, 58);
const CColour kFutAcctInk{0x000000, 60};
const CDrawnText kFutAcctBuyText{"買", "新細明體", -16};
const CDrawnText kFutAcctSymbolText{"FITX00", "新細明體", -16};

// The position row's profit-and-loss cell (column 7), beside the current price (column 6) that
// moves with it: only the valuation's digits are in the spot.
const CSpot kFutAcctPnl = Spot(kFutAcctOIGrid, 975, 30, 1100, 58);

// The position row's close button (column 1) and the trade page's order bar's contract box.
constexpr int kFutAcctCloseX = 52;
constexpr int kFutAcctCloseY = 44;
const CTarget kFutAcctBarSymbol = MainFrame().Id(6805);
// The row's check box (column 0), the page's 平倉 (close the checked positions) and the group's
// futures and options basket (期權下單暫存匣) that takes their closing orders: its grid (the
// shown one of id 6947) lists the closing order's contract in its fourth column.
constexpr int kFutAcctCheckX = 17;
const CTarget kFutAcctCloseChecked = MainFrame().Kind("Button").Id(754).Text("平倉");
const CTarget kFutAcctBasket = MainFrame().Kind("CViewRuvoTradeMFutOpt");
const CSpot kFutAcctBasketSymbol = Spot(kFutAcctOIGrid, 205, 30, 285, 62);
// The basket row's 刪除 (its action column) and its question: the rows after this one find the
// basket empty.
constexpr int kFutAcctBasketDeleteX = 57;
const CTarget kFutAcctQuestion = WindowOfClass(kMessageBoxClass);

// The login's futures and options account: the personal id with its serial and "-F".
constexpr char kFutAcctLogin[] = "A12345-07";
constexpr char kFutAcctAccount[] = "A12345-07-F";
constexpr char kFutAcctPassword[] = "desk-pass";

// A market buy of one FITX00 contract for the futures account through the connector library,
// with the client's own connector settings: a market order fills at once while the contract
// trades (the suite's market trades from 09:00, the futures from 08:45).
bool FutAcctPlaceFuturesBuy(CClientRun& client, std::string* why) {
  // The desk trades futures (market 2). The fields as the trading proxy sends a new futures
  // order: -, product type F, contract, side 1 (buy), price type 4 (market), no price, one
  // contract, open, ROD, no second leg, -, the caller's mark.
  return PlaceConnectorOrder(
      client,
      {2, kFutAcctAccount, kFutAcctLogin, kFutAcctPassword, 4,
       {"", "F", "FITX00", "1", "4", "", "1", "0", "0", "", "", "", "DESK"}, "futures order"},
      why);
}

}  // namespace

void AddFutAccountRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AFilledFuturesBuyShowsOnTheOpenInterestAndEquityTabs";
  r.sight =
      "after the trade login, a market buy of one FITX00 contract that another desk places for "
      "the futures account fills; the trade page's 期貨選擇權 group's 期權未平倉 tab, asked with "
      "查詢, shows its position row in the grid, and the 帳戶權益 tab, asked with 查詢, shows "
      "the account's statement with its equity and margin";
  r.steps = Steps(
      {ToolbarTradeLogin(),
       {Beside("a market buy of one FITX00 contract for the futures account, placed at the "
               "broker through the connector",
               FutAcctPlaceFuturesBuy),
        ClickAt(kPageTabs, kFutAcctTradeTabX, kTabY), ExpectUsable(kFutAcctGroups),
        ClickAt(kFutAcctGroups, kFutAcctGroupX, kFutAcctGroupY),
        ExpectHolds(kFutAcctGroupButton, kFutAcctGroupOn, 300),
        ClickAt(kFutAcctViewTabs, kFutAcctOITabX, kFutAcctTabY), ExpectUsable(kFutAcctOIView),
        ExpectUsable(kFutAcctQuery), Click(kFutAcctQuery), ExpectUsable(kFutAcctQuery),
        Within(ExpectDrawnText(kFutAcctSymbol, kFutAcctInk, kFutAcctSymbolText), 30000),
        ExpectDrawnText(kFutAcctSide, kFutAcctInk, kFutAcctBuyText),
        ExpectHolds(kFutAcctLots, kFutAcctInk, 10), Picture("position"),
        ClickAt(kFutAcctViewTabs, kFutAcctEquityTabX, kFutAcctTabY),
        ExpectUsable(kFutAcctEquityView), ExpectUsable(kFutAcctQuery), Picture("equity"),
        Click(kFutAcctQuery),
        Within(ExpectChanges(Spot(kFutAcctEquityPage), "equity", "statement"), 30000)},
       // The trade page's toolbar is a row lower: log out from the first page.
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);

  CRow v;
  v.name = "FuturesPositionsAreValuedLiveAsTheMarketMoves";
  v.sight =
      "after a market buy of one FITX00 contract fills for the futures account, the 期權未平倉 "
      "tab, asked with 查詢, shows the position row with its profit or loss, and that cell "
      "changes twice as the simulated market trades the contract, without asking again; the "
      "row's 下單 button puts the closing order of FITX00 into the page's order bar, and the "
      "checked row's 平倉 puts it into the group's 期權下單暫存匣 basket";
  v.steps = Steps(
      {ToolbarTradeLogin(),
       {Beside("a market buy of one FITX00 contract for the futures account, placed at the "
               "broker through the connector",
               FutAcctPlaceFuturesBuy),
        ClickAt(kPageTabs, kFutAcctTradeTabX, kTabY), ExpectUsable(kFutAcctGroups),
        ClickAt(kFutAcctGroups, kFutAcctGroupX, kFutAcctGroupY),
        ExpectHolds(kFutAcctGroupButton, kFutAcctGroupOn, 300),
        ClickAt(kFutAcctViewTabs, kFutAcctOITabX, kFutAcctTabY), ExpectUsable(kFutAcctOIView),
        ExpectUsable(kFutAcctQuery), Click(kFutAcctQuery), ExpectUsable(kFutAcctQuery),
        Within(ExpectDrawnText(kFutAcctSymbol, kFutAcctInk, kFutAcctSymbolText), 30000),
        Picture("valued"),
        Within(ExpectChanges(kFutAcctPnl, "valued", "moved"), 120000),
        Within(ExpectChanges(kFutAcctPnl, "moved", "moved again"), 120000),
        ClickAt(kFutAcctOIGrid, kFutAcctCloseX, kFutAcctCloseY),
        Within(ExpectText(kFutAcctBarSymbol, "FITX00"), 10000), Picture("closing order"),
        ClickAt(kFutAcctOIGrid, kFutAcctCheckX, kFutAcctCloseY), Click(kFutAcctCloseChecked),
        Within(ExpectUsable(kFutAcctBasket), 10000),
        Within(ExpectDrawnText(kFutAcctBasketSymbol, kFutAcctInk, kFutAcctSymbolText), 10000),
        Picture("basket"), ClickAt(kFutAcctOIGrid, kFutAcctBasketDeleteX, kFutAcctCloseY),
        WaitWindow(kFutAcctQuestion), Press("alt+y"), ExpectGone(kFutAcctQuestion),
        Within(ExpectChanges(kFutAcctBasketSymbol, "basket", "emptied"), 10000)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(v);
}
