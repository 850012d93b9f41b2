// The desktop row of the stock group's history pages (帳務 tab): after the trade login and a
// filled market buy, 證券歷史委託 and 證券歷史成交, each asked with 查詢, list the broker's order
// and its fill.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The trade page's tab and the stock group's view tabs (measured as in RowsStockQueries.cpp).
constexpr int kSHisTradeTabX = 198;
constexpr int kSHisAccountTabX = 685;
constexpr int kSHisViewTabY = 14;
constexpr int kSHisInnerTabY = 18;
// 證券歷史成交, the second tab of the 帳務 strip: its tabs are 26 pixels plus 12 a character
// wide (RowsFutHistory.cpp), so it stands right of 證券歷史委託's 98 pixels.
constexpr int kSHisMatchTabX = 150;
constexpr char kSHisAccount[] = "A12345-07";
constexpr char kSHisPassword[] = "desk-pass";

const CTarget kSHisViewTabs = MainFrame().Kind("CTabCtrl");
const CTarget kSHisAccountTabs = MainFrame().Id(6946);
const CTarget kSHisOrderPage = MainFrame().Kind("CViewRuvoStockQueryOrder");
const CTarget kSHisOrderView = MainFrame().Kind("CViewRuvoStockHisOrder");
const CTarget kSHisMatchView = MainFrame().Kind("CViewRuvoStockHisMatch");
const CTarget kSHisBarSymbol = MainFrame().Id(6805);
const CTarget kSHisQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CColour kSHisInk{0x000000, 60};

// A market buy of one lot of 2330 for the trade account through the connector: it fills at once
// while the symbol trades (RowsFills.cpp).
bool SHisPlaceBuy(CClientRun& client, std::string* why) {
  return PlaceConnectorOrder(
      client,
      {1,
       kSHisAccount,
       kSHisAccount,
       kSHisPassword,
       2,
       {"0", "0", "0", "1", "2330", "1", "4", "", "", "DESK", "", "", "0", "0"},
       "order"},
      why);
}

}  // namespace

void AddStockHistoryRows(std::vector<CRow>& rows) {
  // The first grid row of each page lies under its title row and the grid's header.
  const CSpot orderRow = Spot(kSHisOrderView, 0, 68, -1, 92);
  const CSpot matchRow = Spot(kSHisMatchView, 0, 68, -1, 92);
  CRow r;
  r.name = "StockHistoryPagesListTheDaysOrderAndFill";
  r.sight =
      "after the trade login and a filled market buy of 2330, the 帳務 tab's 證券歷史委託 page "
      "asked with 查詢 lists the order, and its 證券歷史成交 page asked with 查詢 lists the fill; "
      "登出 logs trading out again";
  r.start = CStart::Fresh;
  r.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(),
       {Beside("a market buy of one lot of 2330 for the trade account, placed at the broker "
               "through the connector",
               SHisPlaceBuy),
        ClickAt(kPageTabs, kSHisTradeTabX, kTabY), ExpectUsable(kSHisBarSymbol),
        ExpectUsable(kSHisOrderPage), ClickAt(kSHisViewTabs, kSHisAccountTabX, kSHisViewTabY),
        ExpectUsable(kSHisOrderView), Picture("no orders"), Click(kSHisQuery),
        Within(ExpectChanges(orderRow, "no orders", "orders"), 30000),
        ExpectHolds(orderRow, kSHisInk, 40),
        ClickAt(kSHisAccountTabs, kSHisMatchTabX, kSHisInnerTabY), ExpectUsable(kSHisMatchView),
        Picture("no fills"), Click(kSHisQuery),
        Within(ExpectChanges(matchRow, "no fills", "fills"), 30000),
        ExpectHolds(matchRow, kSHisInk, 40), ClickAt(kSHisViewTabs, 30, kSHisViewTabY),
        ExpectUsable(kSHisOrderPage)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
