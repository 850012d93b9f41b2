// The desktop rows of the stock group's holdings pages: a stock buy the broker fills for the
// login's stock account shows on the 即時庫存 tab, asked with 查詢, as its holding row.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The 交易 page tab (the fourth) and the stock group's view tabs (委託查詢, 成交回報,
// 證券下單暫存匣, 即時庫存, ...): the fourth tab's middle.
constexpr int kStockHoldTradeTabX = 198;
// The trade page's group buttons (證券, 期貨選擇權, ...): a row before may have left another group
// shown, so the row picks 證券, the first, in the middle of its button.
const CTarget kStockHoldGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
constexpr int kStockHoldGroupX = 52;
constexpr int kStockHoldGroupY = 12;
const CTarget kStockHoldViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kStockHoldTabX = 300;
constexpr int kStockHoldTabY = 14;

const CTarget kStockHoldView = MainFrame().Kind("CViewRuvoStockHolding");
// The 持股賣出 tab (the fifth), its view, its first row's check cell (column 0, 36 pixels wide)
// and its send button 754; the trading model asks before it sends.
constexpr int kStockSellTabX = 371;
const CTarget kStockSellView = MainFrame().Kind("CViewRuvoStockHoldingSell");
const CTarget kStockSellSend = MainFrame().Kind("Button").Id(754).Text("送出勾選");
constexpr int kStockSellCheckX = 18;
constexpr int kStockSellCheckY = 47;
const CTarget kStockSellQuestion = WindowOfClass(kMessageBoxClass);
// The shown page's 查詢 (the views' buttons share id 743; only the shown one counts).
const CTarget kStockHoldQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CTarget kStockHoldGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
// The holdings grid's first row (grid points measured on a picture of a run: the header is three
// lines of 33 pixels, a row 30): the sellable lots of column 8 (可用), drawn in black while the
// account holds the stock; the cell is blank without a holding. The view queries by itself when
// its tab shows, so the row is seen drawn, not seen changing.
const CSpot kStockHoldSellable = Spot(kStockHoldGrid, 440, 100, 481, 126);
const CColour kStockHoldInk{0x000000, 60};

// The login's stock account: the personal id with its serial.
constexpr char kStockHoldLogin[] = "A12345-07";
constexpr char kStockHoldPassword[] = "desk-pass";

// A market buy of one lot of 2330 for the stock account through the connector library, with the
// client's own connector settings: a market order fills at once while the stock trades.
bool StockHoldPlaceStockBuy(CClientRun& client, std::string* why) {
  // The fields as the trading proxy sends a new stock order: -, trade type 0, cash, side 1
  // (buy), 2330, one lot, price type 4 (market), no price, -, the caller's mark, -, -, lots,
  // ROD.
  return PlaceConnectorOrder(
      client,
      {1, kStockHoldLogin, kStockHoldLogin, kStockHoldPassword, 2,
       {"0", "0", "0", "1", "2330", "1", "4", "", "", "DESK", "", "", "", "0"}, "stock order"},
      why);
}

}  // namespace

void AddStockHoldingRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AFilledStockBuyShowsOnTheHoldingsTabAndIsSoldFromTheSellTab";
  r.sight =
      "after the trade login, a market buy of one lot of 2330 that another desk places for the "
      "stock account fills; the trade page's 證券 group's 即時庫存 tab, asked with 查詢, shows "
      "its holding row (2330 in the symbol column) in the holdings grid, with the amounts above "
      "under a three-line header of grouped captions and the currency totals below (the currency on light yellow); the 持股賣出 tab, asked with 查詢, lists the sell of the "
      "holding, which checked and sent with 送出勾選 is asked about (是 sends it) and then "
      "shows beside the buy in the group's 委託查詢";
  r.steps = Steps(
      {ToolbarTradeLogin(),
       {Beside("a market buy of one lot of 2330 for the stock account, placed at the broker "
               "through the connector",
               StockHoldPlaceStockBuy),
        ClickAt(kPageTabs, kStockHoldTradeTabX, kTabY), ExpectUsable(kStockHoldGroups),
        ClickAt(kStockHoldGroups, kStockHoldGroupX, kStockHoldGroupY),
        ExpectUsable(kStockHoldViewTabs),
        Picture("trade page"), ClickAt(kStockHoldViewTabs, kStockHoldTabX, kStockHoldTabY),
        ExpectUsable(kStockHoldView), ExpectUsable(kStockHoldQuery), Picture("before"),
        Click(kStockHoldQuery), ExpectUsable(kStockHoldQuery),
        Within(ExpectHolds(kStockHoldSellable, kStockHoldInk, 4), 30000),
        Picture("holdings"),
        // The totals list's currency cell on its light yellow (trading colour 18).
        ExpectHolds(Spot(MainFrame().Id(1241), 0, 0, 80, -1), CColour{0xFFFCD5, 6}, 200),
        ClickAt(kStockHoldViewTabs, kStockSellTabX, kStockHoldTabY),
        ExpectUsable(kStockSellView), ExpectUsable(kStockSellSend), ExpectUsable(kStockHoldQuery),
        Click(kStockHoldQuery), ExpectUsable(kStockHoldQuery),
        Within(ExpectHolds(Spot(kStockHoldGrid, 190, 34, 400, 62), kStockHoldInk, 4), 30000),
        Picture("sell rows"), ClickAt(kStockHoldGrid, kStockSellCheckX, kStockSellCheckY),
        Picture("checked"), Click(kStockSellSend), WaitWindow(kStockSellQuestion),
        Picture("question"), Press("alt+y"), ExpectGone(kStockSellQuestion),
        // The trade page brings up the group's order query, where the sell joins the buy (the
        // newest first), so a second row fills (its symbol column, measured on a picture).
        Within(ExpectHolds(Spot(kStockHoldGrid, 545, 64, 615, 92), kStockHoldInk, 4), 30000),
        Picture("sent")},
       // The trade page's toolbar is a row lower: log out from the first page.
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
