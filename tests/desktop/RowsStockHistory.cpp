// The desktop rows of the stock group's history pages (帳務 tab): after the trade login and a
// filled market buy, 證券歷史委託 and 證券歷史成交, each asked with 查詢, list the broker's order
// and its fill; and of its 申購 page: an offering applied for through the signed confirmation;
// and a refused order of an earlier day, whose state opens its reason.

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
const CTarget kSHisSymbolBox = MainFrame().Id(1121);
// 申購, the eighth of the stock group's view tabs (26 pixels plus 12 a character each, after
// 委託查詢 ... 當日沖銷).
constexpr int kSHisAskBuyTabX = 575;
const CTarget kSHisAskBuyView = MainFrame().Kind("CViewRuvoStockAskBuy");
const CTarget kSHisConfirm = Window("申購確認");
const CTarget kSHisConfirmOk = kSHisConfirm.Kind("Button").Text("確定申購");
const CTarget kSHisNotice = WindowOfClass(kMessageBoxClass);
// The refused order's reason box, its code and reason in one text; the order page's from date.
const CTarget kSHisReasonBox = WindowOfClass("CViewErrMsgBox");
const CTarget kSHisReasonText = kSHisReasonBox.Id(1121);
const CTarget kSHisFromDate = MainFrame().Id(1320);
const CColour kSHisRed{0xFF0000, 60};
// The state column, the last of the order page's grid, fitted to its right edge: its middle.
constexpr int kSHisStateX = -80;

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
      "asked with 查詢 lists the order, and with 2330 typed into its box asked again shows the box as "
      "2330 台積電 and the order still; its 證券歷史成交 page asked with 查詢 lists the fill; "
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
        // 2330 typed and asked alone: the box shows the symbol found, its order stays.
        Click(kSHisSymbolBox), Type("2330"), ExpectText(kSHisSymbolBox, "2330"), Click(kSHisQuery),
        ExpectText(kSHisSymbolBox, "2330 台積電"), ExpectHolds(orderRow, kSHisInk, 40),
        ClickAt(kSHisAccountTabs, kSHisMatchTabX, kSHisInnerTabY), ExpectUsable(kSHisMatchView),
        Picture("no fills"), Click(kSHisQuery),
        Within(ExpectChanges(matchRow, "no fills", "fills"), 30000),
        ExpectHolds(matchRow, kSHisInk, 40), ClickAt(kSHisViewTabs, 30, kSHisViewTabY),
        ExpectUsable(kSHisOrderPage)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);

  // The first offering's row: its apply button in the first column, under the title row and the
  // grid's header.
  const CSpot offerRow = Spot(kSHisAskBuyView, 40, 68, -1, 92);
  const CSpot applyCell = Spot(kSHisAskBuyView, 0, 68, 38, 92);
  CRow a;
  a.name = "APublicOfferingSubscribed";
  a.sight =
      "after the trade login, the stock group's 申購 page asked with 查詢 lists the broker's "
      "offerings; the first row's 申購 button opens 申購確認, 確定申購 sends the signed "
      "application, the page says 申購已送出。 and the row shows no 申購 button any more";
  a.start = CStart::Fresh;
  a.broker.certifiedAccount = kSHisAccount;
  a.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(75),
       {ClickAt(kPageTabs, kSHisTradeTabX, kTabY), ExpectUsable(kSHisBarSymbol),
        ExpectUsable(kSHisOrderPage), ClickAt(kSHisViewTabs, kSHisAskBuyTabX, kSHisViewTabY),
        ExpectUsable(kSHisAskBuyView), Picture("no offerings"), Click(kSHisQuery),
        Within(ExpectChanges(offerRow, "no offerings", "offerings"), 30000),
        ExpectHolds(offerRow, kSHisInk, 40), Picture("offerings"),
        ClickAt(kSHisAskBuyView, 19, 80), WaitWindow(kSHisConfirm), Picture("confirm"),
        Click(kSHisConfirmOk), Within(WaitWindow(kSHisNotice), 30000), Picture("applied notice"),
        Press("Return"), ExpectGone(kSHisNotice), ExpectGone(kSHisConfirm),
        ExpectChanges(applyCell, "offerings", "applied"), ClickAt(kSHisViewTabs, 30, kSHisViewTabY),
        ExpectUsable(kSHisOrderPage)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(a);

  // The state cell of the first order row, where its text stands.
  const CSpot stateCell = Spot(kSHisOrderView, -160, 68, -1, 92);
  CRow f;
  f.name = "ARefusedStockOrdersStateOpensItsReason";
  f.sight =
      "after the trade login, 證券歷史委託 asked from a year back lists the order the exchange "
      "refused two days ago, its state in red; a click on the state opens the box of the "
      "broker's code E201 and its reason, and OK closes it";
  f.start = CStart::Fresh;
  f.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(),
       {ClickAt(kPageTabs, kSHisTradeTabX, kTabY), ExpectUsable(kSHisBarSymbol),
        ExpectUsable(kSHisOrderPage), ClickAt(kSHisViewTabs, kSHisAccountTabX, kSHisViewTabY),
        ExpectUsable(kSHisOrderView), Picture("no orders"), ExpectUsable(kSHisFromDate),
        ClickAt(kSHisFromDate, 20, 10), Press("Down"), Picture("a year back"), Click(kSHisQuery),
        Within(ExpectChanges(orderRow, "no orders", "orders"), 30000),
        ExpectHolds(stateCell, kSHisRed, 20), Picture("refused order"),
        ClickAt(kSHisOrderView, kSHisStateX, 80), WaitWindow(kSHisReasonBox),
        ExpectText(kSHisReasonText, "錯誤代碼:E201\r\n錯誤說明:price out of range"),
        Picture("reason"), Press("Return"), ExpectGone(kSHisReasonBox),
        ClickAt(kSHisViewTabs, 30, kSHisViewTabY), ExpectUsable(kSHisOrderPage)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(f);
}
