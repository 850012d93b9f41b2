// The desktop rows of the stock group's query pages: a stock order sent from the trade page's
// order bar shows on 委託查詢 and is cancelled from there; an order that crosses the market
// fills and its fill shows on 成交回報.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The order bar's controls (qo/order/TradeBar.h) on the 交易 page tab (the fourth).
constexpr int kStockQueryTradeTabX = 198;
inline CTarget StockQueryBar(int id) { return MainFrame().Id(id); }
const CTarget kSQBarAccount = StockQueryBar(6802);
const CTarget kSQBarBuy = StockQueryBar(6803);
const CTarget kSQBarSymbol = StockQueryBar(6805);
const CTarget kSQBarPrice = StockQueryBar(6806);
const CTarget kSQBarVolume = StockQueryBar(6808);
const CTarget kSQBarSend = StockQueryBar(6812);
const CTarget kSQBarStatus = StockQueryBar(6813);
const CTarget kSQQuestion = WindowOfClass(kMessageBoxClass);
constexpr char kSQStockAccount[] = "A12345-07";

// The stock group's view tabs (委託查詢, 成交回報, ...) and the two pages. The pages' grids lie
// under their title row: the spot of the first rows is a part of the page.
const CTarget kSQViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kSQMatchTabX = 109;
constexpr int kSQTabY = 14;
const CTarget kSQOrderView = MainFrame().Kind("CViewRuvoStockQueryOrder");
const CTarget kSQMatchView = MainFrame().Kind("CViewRuvoStockQueryMatch");
// The first row of each page's grid (client points measured on a picture of a run: the grid's
// header lies above it), drawn in black in the grid's font.
const CSpot kSQOrderRow = Spot(kSQOrderView, 40, 68, -1, 92);
const CSpot kSQMatchRow = Spot(kSQMatchView, 0, 68, -1, 92);
// The first row's account and time columns: an empty page draws 查無資料 in the middle of the
// same line, so only a fill inks this part.
const CSpot kSQFillRow = Spot(kSQMatchView, 0, 68, 300, 92);
const CColour kSQInk{0x000000, 60};
// The order page's selection menu button (勾選: 勾選買單, 勾選賣單, 全部勾選, 全部取消) and its
// button that cancels the checked orders; the pages' 查詢 (only the shown page's counts).
const CTarget kSQSelect = MainFrame().Kind("Button").Id(750).Text("勾選");
const CTarget kSQSelectMenu = WindowOfClass("QMenu");
const CTarget kSQCancelChecked = MainFrame().Kind("Button").Id(754);
const CTarget kSQQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
// The match page's mode combo (明細顯示, 合併顯示 above it) and its list.
const CTarget kSQMode = MainFrame().Id(672);
// The first row's order number (its link, drawn centred in column 7 after the check, action,
// account, trade kind, trade caption, condition and symbol columns; measured on a picture of a
// run) and the order detail dialog it opens, closed with its 1102.
constexpr int kSQOrderNoX = 677;
constexpr int kSQOrderNoY = 80;
const CTarget kSQDetail = WindowOfClass("CViewOrderDetailDlg");

std::vector<CStep> SQOpenTradePage() {
  return {ClickAt(kPageTabs, kStockQueryTradeTabX, kTabY), ExpectUsable(kSQBarSymbol),
          ExpectUsable(kSQBarSend), ExpectText(kSQBarAccount, kSQStockAccount)};
}

// The 成交回報 tab until it shows the fill. A limit buy fills from the market's next trade at or
// under its price, which may come some seconds of the market after the broker accepted it: the
// page asks when it shows and again when the broker reports the fill, so a person looks until
// the row comes (a 查詢 before it would only answer 查無資料).
std::vector<CStep> SQWaitForFill() {
  return {ClickAt(kSQViewTabs, kSQMatchTabX, kSQTabY), ExpectUsable(kSQMatchView),
          Within(ExpectHolds(kSQFillRow, kSQInk, 50), 30000), ExpectUsable(kSQQuery)};
}

std::vector<CStep> SQTypeIntoBar(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

// A buy of one lot of 2330 at the price, sent with 下單 and 是; the bar's status line tells the
// answer.
std::vector<CStep> SQSendBuy(const std::string& price) {
  return Steps({{Click(kSQBarBuy)},
                SQTypeIntoBar(kSQBarSymbol, "2330"),
                SQTypeIntoBar(kSQBarPrice, price),
                SQTypeIntoBar(kSQBarVolume, "1"),
                {Picture("before"), Click(kSQBarSend), WaitWindow(kSQQuestion), Press("alt+y"),
                 ExpectGone(kSQQuestion),
                 Within(ExpectChanges(Spot(kSQBarStatus), "before", "accepted"), 30000)}});
}

}  // namespace

void AddStockQueryRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "AStockOrderShowsOnTheOrderQueryAndIsCancelledThere";
    r.sight =
        "after the trade login, a buy of one lot of 2330 at 600 (below the market) sent from the "
        "trade page's order bar shows as a row of the stock group's 委託查詢 page; its order number opens the order's detail dialog (closed again); 全部勾選 of the 勾選 menu button checks it "
        "and 刪除勾選 cancels it at the broker (the model does not ask before a cancel): asked again with "
        "查詢 the row shows the order cancelled; 登出 logs trading out again";
    // The broker must hold the account's certificate: orders go signed.
    r.start = CStart::Fresh;
    r.broker.certifiedAccount = kSQStockAccount;
    r.steps = Steps({LoginSteps(),
                     ToolbarTradeLogin(75),
                     SQOpenTradePage(),
                     SQSendBuy("600"),
                     {ExpectUsable(kSQOrderView), ExpectUsable(kSQQuery), Click(kSQQuery),
                      ExpectUsable(kSQQuery), Within(ExpectHolds(kSQOrderRow, kSQInk, 50), 30000),
                      Picture("the order"), ClickAt(kSQOrderView, kSQOrderNoX, kSQOrderNoY),
                      WaitWindow(kSQDetail),
                      // While its query runs the dialog's 關閉 reads 取消 and only stops it.
                      Within(ExpectText(kSQDetail.Id(1102), "關閉"), 30000), Picture("detail"),
                      Click(kSQDetail.Id(1102)),
                      ExpectGone(kSQDetail), Click(kSQSelect), WaitWindow(kSQSelectMenu),
                      Press("Down"), Press("Down"), Press("Down"), Press("Return"),
                      ExpectGone(kSQSelectMenu), Click(kSQCancelChecked),
                      ExpectUsable(kSQQuery), Click(kSQQuery),
                      Within(ExpectChanges(kSQOrderRow, "the order", "cancelled"), 30000),
                      Picture("cancelled")},
                     FirstPage(),
                     ToolbarTradeLogout()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "AFilledStockOrderShowsOnTheMatchQuery";
    r.sight =
        "after the trade login, a buy of one lot of 2330 at 1150 (above the market, inside the "
        "day's limit) sent from the order bar fills from the market's next trade; the stock "
        "group's 成交回報 tab, asked with 查詢, shows the fill as a row; 合併顯示 in its mode combo shows it summed per order kind and symbol (without the time and message columns); 登出 logs trading out "
        "again";
    r.start = CStart::Fresh;
    r.broker.certifiedAccount = kSQStockAccount;
    r.steps = Steps({LoginSteps(),
                     ToolbarTradeLogin(75),
                     SQOpenTradePage(),
                     SQSendBuy("1150"),
                     SQWaitForFill(),
                     {Click(kSQQuery), ExpectUsable(kSQQuery),
                      Within(ExpectHolds(kSQFillRow, kSQInk, 50), 30000),
                      Picture("the fill"), Click(kSQMode), WaitWindow(kComboList), Press("Home"),
                      Press("Return"), ExpectGone(kComboList), ExpectText(kSQMode, "合併顯示"),
                      ExpectChanges(kSQMatchRow, "the fill", "summed"),
                      ExpectHolds(kSQMatchRow, kSQInk, 50), Picture("summed")},
                     FirstPage(),
                     ToolbarTradeLogout()});
    rows.push_back(r);
  }
}

void AddAccountTabRows(std::vector<CRow>& rows) {
  // The stock group's 帳務 tab (measured on a picture of a run) and, in its own tab strip, the
  // tabs of 證券對帳單, 庫存明細查詢 and 應交割金額; its first tab is the order history page.
  constexpr int kAccountTabX = 685;
  const CTarget accountTabs = MainFrame().Id(6946);
  constexpr int kInnerTabY = 18;
  constexpr int kTransTabX = 246;
  constexpr int kDetailTabX = 431;
  constexpr int kPayTabX = 611;
  const CTarget standIn = MainFrame().Kind("CViewRuvoStockHisOrder");
  CRow r;
  r.name = "StockAccountTabShowsItsPages";
  r.sight =
      "the stock group's 帳務 tab on the trade page shows its own tabs (證券歷史委託 ... 自訂): the "
      "first, 證券歷史委託, shows its page; a click on 證券對帳單, "
      "庫存明細查詢 and 應交割金額 shows each page; 委託查詢 brings the order page back";
  r.steps = {ClickAt(kPageTabs, kStockQueryTradeTabX, kTabY),
             ExpectUsable(kSQOrderView),
             ExpectHolds(Spot(kSQViewTabs), kSQInk, 50),
             ClickAt(kSQViewTabs, kAccountTabX, kSQTabY),
             ExpectUsable(standIn),
             ExpectHolds(Spot(accountTabs, 0, 0, -1, 30), kSQInk, 50),
             ExpectHolds(Spot(standIn), kSQInk, 30),
             ClickAt(accountTabs, kTransTabX, kInnerTabY),
             ExpectUsable(MainFrame().Kind("CRuvoViewStockQueryTrans")),
             ExpectGone(standIn),
             ClickAt(accountTabs, kDetailTabX, kInnerTabY),
             ExpectUsable(MainFrame().Kind("CViewRuvoStockHoldingDetail")),
             ClickAt(accountTabs, kPayTabX, kInnerTabY),
             ExpectUsable(MainFrame().Kind("CViewRuvoStockPayMoney")),
             Picture("settlement"),
             ClickAt(kSQViewTabs, 30, kSQTabY),
             ExpectUsable(kSQOrderView),
             ClickAt(kPageTabs, kFirstTabX, kTabY)};
  rows.push_back(r);

  // The 證券對帳單 page's symbol box and query button.
  const CTarget transView = MainFrame().Kind("CRuvoViewStockQueryTrans");
  const CTarget transSymbol = MainFrame().Id(1121);
  CRow typed;
  typed.name = "TheStatementQueryTakesTheTypedSymbolByItsName";
  typed.sight =
      "after the trade login, 2330 typed into the symbol box of the stock group's 證券對帳單 page "
      "(帳務 tab) and asked with 查詢 shows as 2330 台積電 in that box; the broker has no bookings "
      "of the account and says so; 登出 logs trading out again";
  typed.start = CStart::Fresh;
  typed.broker.certifiedAccount = kSQStockAccount;
  typed.steps = Steps({LoginSteps(),
                       ToolbarTradeLogin(75),
                       SQOpenTradePage(),
                       {ClickAt(kSQViewTabs, kAccountTabX, kSQTabY), ExpectUsable(standIn),
                        ClickAt(accountTabs, kTransTabX, kInnerTabY), ExpectUsable(transView),
                        Click(transSymbol), Type("2330"), ExpectText(transSymbol, "2330"),
                        Click(kSQQuery), WaitWindow(kSQQuestion), Picture("no bookings"),
                        Press("Return"), ExpectGone(kSQQuestion),
                        ExpectText(transSymbol, "2330 台積電"), Picture("resolved"),
                        ClickAt(kSQViewTabs, 30, kSQTabY), ExpectUsable(kSQOrderView)},
                       FirstPage(),
                       ToolbarTradeLogout()});
  rows.push_back(typed);

  // The trade page's group bar (buttons 92 pixels wide: 證券, 期貨選擇權, ...; RowsFutAccount.cpp
  // measured them): another group closes the stock group's views, 證券 makes them anew.
  const CTarget groups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
  constexpr int kStockGroupX = 46, kFutGroupX = 138, kGroupY = 12;
  const CColour groupOn{0xFB8C3C, 16};
  const CTarget detailView = MainFrame().Kind("CViewRuvoStockHoldingDetail");
  // The product cell of the page's first position row (under the ratio list and the grid's
  // header), drawn in black; an empty grid draws its no-data text centred, not there.
  const CSpot detailRow = Spot(MainFrame().Kind("CQotReportCtrl").Id(6947), 0, 30, 120, 56);
  CRow c;
  c.name = "TheHoldingDetailPageShowsItsLastAnswerWhenMadeAgain";
  c.sight =
      "after the trade login and a filled buy of one lot of 2330, the 帳務 tab's 庫存明細查詢 "
      "page, asked with 查詢, shows the position row; after the group bar's 期貨選擇權 and back to "
      "證券 (the stock group's pages made anew) the page shows the same row again at once, "
      "without 查詢";
  c.start = CStart::Fresh;
  c.broker.certifiedAccount = kSQStockAccount;
  c.steps = Steps({LoginSteps(),
                   ToolbarTradeLogin(75),
                   SQOpenTradePage(),
                   SQSendBuy("1150"),
                   // The fill first: the position list counts matched shares only.
                   SQWaitForFill(),
                   {ClickAt(kSQViewTabs, kAccountTabX, kSQTabY),
                    ClickAt(accountTabs, kDetailTabX, kInnerTabY), ExpectUsable(detailView),
                    ExpectUsable(kSQQuery), Click(kSQQuery), ExpectUsable(kSQQuery),
                    Within(ExpectHolds(detailRow, kSQInk, 50), 30000), Picture("queried"),
                    ClickAt(groups, kFutGroupX, kGroupY),
                    Within(ExpectHolds(Spot(groups, kFutGroupX - 30, 3, kFutGroupX + 30, 22),
                                       groupOn, 16),
                           30000),
                    ExpectGone(detailView), ClickAt(groups, kStockGroupX, kGroupY),
                    ExpectUsable(kSQViewTabs), ClickAt(kSQViewTabs, kAccountTabX, kSQTabY),
                    ClickAt(accountTabs, kDetailTabX, kInnerTabY), ExpectUsable(detailView),
                    Within(ExpectHolds(detailRow, kSQInk, 50), 30000), Picture("made again")},
                   FirstPage(),
                   ToolbarTradeLogout()});
  rows.push_back(c);
}
