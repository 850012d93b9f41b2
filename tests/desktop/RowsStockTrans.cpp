// The desktop row of the stock group's 即時應收付 page (帳務 tab): after the trade login a filled
// buy shows as a transaction row with its currency's total, valued live as the market trades.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The trade page's tab, the order bar and the stock group's view tabs (measured as in
// RowsStockQueries.cpp).
constexpr int kSTranTradeTabX = 198;
constexpr int kSTranAccountTabX = 685;
constexpr int kSTranViewTabY = 14;
constexpr int kSTranInnerTabY = 18;
// The 帳務 tab's own strip: 即時應收付 lies between 庫存明細查詢 (431) and 應交割金額 (611).
constexpr int kSTranTabX = 521;
constexpr char kSTranStockAccount[] = "A12345-07";

const CTarget kSTranViewTabs = MainFrame().Kind("CTabCtrl");
const CTarget kSTranAccountTabs = MainFrame().Id(6946);
// The 帳務 tab opens on its first page, the order history.
const CTarget kSTranStandIn = MainFrame().Kind("CViewRuvoStockHisOrder");
const CTarget kSTranOrderView = MainFrame().Kind("CViewRuvoStockQueryOrder");
const CTarget kSTranView = MainFrame().Kind("CRuvoViewStockBusinessTran");
// The stock group's 成交回報 tab (the second view tab) and its page.
constexpr int kSTranMatchTabX = 109;
const CTarget kSTranMatchView = MainFrame().Kind("CViewRuvoStockQueryMatch");
const CTarget kSTranQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CTarget kSTranBarAccount = MainFrame().Id(6802);
const CTarget kSTranBarBuy = MainFrame().Id(6803);
const CTarget kSTranBarSymbol = MainFrame().Id(6805);
const CTarget kSTranBarPrice = MainFrame().Id(6806);
const CTarget kSTranBarVolume = MainFrame().Id(6808);
const CTarget kSTranBarSend = MainFrame().Id(6812);
const CTarget kSTranBarStatus = MainFrame().Id(6813);
const CTarget kSTranQuestion = WindowOfClass(kMessageBoxClass);
const CColour kSTranInk{0x000000, 60};

std::vector<CStep> STranType(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

}  // namespace

void AddStockTransRows(std::vector<CRow>& rows) {
  // The grid's first rows lie under the title row and the grid's header: the buy, then the
  // TWD total.
  const CSpot firstRow = Spot(kSTranView, 0, 68, -1, 92);
  const CSpot totalRow = Spot(kSTranView, 0, 92, -1, 116);
  // The left columns of the first rows: an empty page draws 查無資料 in the middle of the first
  // line, so only a row inks this part.
  const CSpot firstRowStart = Spot(kSTranView, 0, 68, 300, 92);
  const CSpot fillRowStart = Spot(kSTranMatchView, 0, 68, 300, 92);
  CRow r;
  r.name = "StockTransactionsAreValuedLiveAsTheMarketMoves";
  r.sight =
      "after the trade login, a buy of one lot of 2330 at 1150 (above the market) sent from the "
      "order bar fills (成交回報 shows it); the 帳務 tab's 即時應收付 page, asked with 查詢, shows "
      "the fill as a row and the TWD total under it, and the row changes as the simulated market "
      "trades 2330, without asking again; 登出 logs trading out again";
  r.start = CStart::Fresh;
  // A brisker market than the suite's: 2330's price moves within seconds, not half a minute.
  r.market.speed = "30";
  r.broker.certifiedAccount = kSTranStockAccount;
  r.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(75),
       {ClickAt(kPageTabs, kSTranTradeTabX, kTabY), ExpectUsable(kSTranBarSymbol),
        ExpectUsable(kSTranBarSend), ExpectText(kSTranBarAccount, kSTranStockAccount),
        Click(kSTranBarBuy)},
       STranType(kSTranBarSymbol, "2330"),
       STranType(kSTranBarPrice, "1150"),
       STranType(kSTranBarVolume, "1"),
       {Picture("before"), Click(kSTranBarSend), WaitWindow(kSTranQuestion), Press("alt+y"),
        ExpectGone(kSTranQuestion),
        Within(ExpectChanges(Spot(kSTranBarStatus), "before", "accepted"), 30000),
        ExpectUsable(kSTranOrderView),
        // The buy fills from the market's next trade at or under its price, which may come
        // seconds later, and 即時應收付 does not add fills the broker reports: a person looks on
        // 成交回報 (which does) until the fill comes.
        ClickAt(kSTranViewTabs, kSTranMatchTabX, kSTranViewTabY), ExpectUsable(kSTranMatchView),
        Within(ExpectHolds(fillRowStart, kSTranInk, 50), 30000),
        ClickAt(kSTranViewTabs, kSTranAccountTabX, kSTranViewTabY), ExpectUsable(kSTranStandIn),
        ClickAt(kSTranAccountTabs, kSTranTabX, kSTranInnerTabY), ExpectUsable(kSTranView),
        ExpectUsable(kSTranQuery), Click(kSTranQuery), ExpectUsable(kSTranQuery),
        Within(ExpectHolds(firstRowStart, kSTranInk, 50), 30000),
        ExpectHolds(totalRow, kSTranInk, 30), Picture("valued"),
        Within(ExpectChanges(firstRow, "valued", "moved"), 120000),
        ClickAt(kSTranViewTabs, 30, kSTranViewTabY), ExpectUsable(kSTranOrderView)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
