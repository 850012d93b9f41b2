// The desktop row of the strategy order view: after the trade login, the 下單 button of the
// trade page's bull call spread tile (選擇權策略 group) brings up the strategy order view with the
// two legs as rows, the analysis pane draws their profit and loss (the total's red curve), and
// 送出 sends both legs as one batch to the suite's broker, whose reports the trade report pane's
// futures and options order grid then lists. The view's strategy files go through the file
// dialog (匯出 saves the legs, 匯入 adds them again); +選擇權 picks an option contract as a leg;
// a strategy button of the view opens its gallery's strategies and the lookup, whose choice
// becomes legs; the view's K-line chart draws the index's bars.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The trade page's tab and its group bar's buttons (92 pixels wide, in the layout's order:
// 證券, 期貨選擇權, 選擇權策略, ...), as RowsStrategy.cpp measured them.
constexpr int kSOrderTradeTabX = 198;
constexpr int kSOrderStrategyGroupX = 230;
constexpr int kSOrderGroupY = 12;
const CTarget kSOrderGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");

// The trade report pane (its toggle on the status bar), its futures and options tab and its
// order grid, which lists the orders the broker reports (as RowsOrderEntry.cpp finds them).
const CTarget kSOrderReportToggle = MainFrame().Kind("Button").Id(5074);
const CTarget kSOrderReportGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
const CTarget kSOrderReportFutures = MainFrame().Id(1179);
// The gallery's third tile (買權多頭價差): its 下單 button is 740 + 2 x 2.
const CTarget kSOrderBullCall = MainFrame().Id(744).Text("下單");
// The strategy order view, its send button and its analysis pane's chart tab (below the
// pane's row of combos).
const CTarget kSOrderView = MainFrame().Kind("CViewStrategyDeal");
const CTarget kSOrderSend = MainFrame().Id(752).Text("送出");
const CTarget kSOrderAnalysis = MainFrame().Kind("CStrategyAnalysisDlg");
const CSpot kSOrderChart = Spot(kSOrderAnalysis, 0, 30, -1, -1);
// The total curve of the chart is pure red, two pixels wide.
const CColour kSOrderTotalCurve{0xff0000, 0};

// The view's grid rows below its button row and the grid's header, up to the end of the symbol
// column (the quote columns move with the market), its file buttons, the
// file dialog, the contract picker and the view's first strategy button (看多策略, the page's
// first gallery tab).
const CSpot kSViewRows = Spot(kSOrderView, 0, 118, 354, 340);
const CTarget kSViewSave = MainFrame().Id(759).Text("匯出");
const CTarget kSViewLoad = MainFrame().Id(758).Text("匯入");
const CTarget kSViewFileDialog = WindowOfClass("QFileDialog");
const CTarget kSViewAddOption = MainFrame().Id(740).Text("+選擇權");
const CTarget kSViewPicker = WindowWith("選擇權商品");
const CTarget kSViewPickerOk = kSViewPicker.Text("確定");
const CTarget kSViewBullishButton = MainFrame().Id(760).Text("看多策略 ▼");
const CTarget kSViewMenu = WindowOfClass("QMenu");
const CTarget kSViewLookup = WindowWith("策略查詢");
const CTarget kSViewLookupConfirm = kSViewLookup.Id(741).Text("確定");
// The analysis pane's tab control: its second tab (數值表) shows the value table.
const CTarget kSViewAnalysisTabs = MainFrame().Kind("CXTPTabControl").Id(6946);
constexpr int kSViewTableTabX = 75;
constexpr int kSViewTabY = 12;
// The gallery's 查詢 of the bull call spread and its lookup, which bring the order view up.
const CTarget kSViewBullCallLookup = MainFrame().Id(745).Text("查詢");
// The view's K-line chart of the index (below the statistics pane): its frequency button and
// the time axis labels under its bars (the colour scheme's axis text).
const CTarget kSViewKChart = MainFrame().Kind("CStrategyKChart");
const CTarget kSViewKChartButton = MainFrame().Kind("CQOIconButton").Id(8998);
const CSpot kSViewKChartAxis = Spot(kSViewKChart, 0, -20, -1, -1);
const CColour kSViewKChartAxisText{0x00E0E0, 24};

}  // namespace

void AddStrategyOrderRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "StrategyOrderSendsTheBullCallSpreadAsOneBatch";
  r.sight =
      "after the trade login, 下單 of the 買權多頭價差 tile shows the strategy order view with the "
      "spread's two legs, its analysis pane draws the strategy's profit and loss (the total's "
      "red curve), and 送出 sends both legs at once: the trade report pane's futures and "
      "options order grid lists them as the broker reports them; 登出 logs trading out again";
  // The chain's strikes (21500 to 23500) hold the index on this day; on the suite's own day the
  // index may stand outside them and the rule builds no spread.
  r.start = CStart::Fresh;
  r.market.date = "20261231";
  r.steps = Steps({LoginSteps(), ToolbarTradeLogin(),
                   {ExpectText(kSOrderReportToggle, "顯示交易回報"), Click(kSOrderReportToggle),
                    ExpectUsable(kSOrderReportGrid), ExpectUsable(kSOrderReportFutures),
                    Click(kSOrderReportFutures), Picture("orders before"),
                    ClickAt(kPageTabs, kSOrderTradeTabX, kTabY), ExpectUsable(kSOrderGroups),
                    ClickAt(kSOrderGroups, kSOrderStrategyGroupX, kSOrderGroupY),
                    ExpectUsable(kSOrderBullCall), Click(kSOrderBullCall),
                    ExpectUsable(kSOrderView), ExpectUsable(kSOrderSend),
                    ExpectUsable(kSOrderAnalysis),
                    Within(ExpectHolds(kSOrderChart, kSOrderTotalCurve, 200), 30000),
                    Picture("two legs"), Click(kSOrderSend),
                    Within(ExpectChanges(Spot(kSOrderReportGrid), "orders before", "listed"),
                           30000),
                    Picture("listed"), Click(kSOrderReportToggle)},
                   FirstPage(),
                   ToolbarTradeLogout()});
  rows.push_back(r);
  {
    CRow r;
    r.name = "StrategyOrderSavesAndLoadsItsLegsThroughTheFileDialog";
    r.sight =
        "logged in to trading, the strategy order view with the bull call spread's two legs saves "
        "them with 匯出 into a file named in the file dialog, and 匯入 of the same file adds the "
        "two legs again below them";
    r.start = CStart::Fresh;
    r.market.date = "20261231";
    r.steps = Steps({LoginSteps(), ToolbarTradeLogin(),
                     {ClickAt(kPageTabs, kSOrderTradeTabX, kTabY), ExpectUsable(kSOrderGroups),
                      ClickAt(kSOrderGroups, kSOrderStrategyGroupX, kSOrderGroupY),
                      ExpectUsable(kSOrderBullCall), Click(kSOrderBullCall),
                      ExpectUsable(kSOrderView), ExpectUsable(kSViewSave), ExpectUsable(kSViewLoad),
                      Within(ExpectHolds(kSOrderChart, kSOrderTotalCurve, 200), 30000),
                      Picture("two legs"), Click(kSViewSave), WaitWindow(kSViewFileDialog),
                      ExpectFocused(kSViewFileDialog), Picture("save dialog"),
                      Type("sviewspread.xml"), Press("Return"), ExpectGone(kSViewFileDialog),
                      ExpectAsIn(kSViewRows, "two legs"), Click(kSViewLoad),
                      WaitWindow(kSViewFileDialog), ExpectFocused(kSViewFileDialog),
                      Picture("open dialog"), Type("sviewspread.xml"), Press("Return"),
                      ExpectGone(kSViewFileDialog),
                      ExpectChanges(kSViewRows, "two legs", "four legs")},
                     FirstPage(),
                     ToolbarTradeLogout()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "StrategyOrderPicksAContractAndOpensAStrategyFromItsButton";
    r.sight =
        "in the strategy order view, the K-line chart below the statistics draws the index's "
        "bars over their time axis with its frequency button; +選擇權 opens the 選擇權商品 picker, whose first contract "
        "with 確定 becomes a new row; the view's 看多策略 ▼ button lists the bullish strategies, "
        "the first of them opens 策略查詢 and its 確定 adds that strategy's legs as rows; the analysis "
        "pane's 數值表 shows the value table under its two-band header";
    r.steps = Steps({FirstPage(),
                     {ClickAt(kPageTabs, kSOrderTradeTabX, kTabY), ExpectUsable(kSOrderGroups),
                      ClickAt(kSOrderGroups, kSOrderStrategyGroupX, kSOrderGroupY),
                      ExpectUsable(kSViewBullCallLookup), Click(kSViewBullCallLookup),
                      WaitWindow(kSViewLookup), ExpectUsable(kSViewLookupConfirm),
                      Click(kSViewLookupConfirm), ExpectGone(kSViewLookup),
                      ExpectUsable(kSOrderView), ExpectUsable(kSViewAddOption),
                      ExpectUsable(kSViewKChart), ExpectUsable(kSViewKChartButton),
                      Within(ExpectHolds(kSViewKChartAxis, kSViewKChartAxisText, 20), 30000),
                      Picture("spread"), Click(kSViewAddOption), WaitWindow(kSViewPicker),
                      ExpectUsable(kSViewPickerOk), Picture("picker"), Click(kSViewPickerOk),
                      ExpectGone(kSViewPicker), ExpectChanges(kSViewRows, "spread", "picked"),
                      ExpectUsable(kSViewBullishButton), Click(kSViewBullishButton),
                      WaitWindow(kSViewMenu), Picture("strategies"), Press("Down"),
                      Press("Return"), ExpectGone(kSViewMenu), WaitWindow(kSViewLookup),
                      ExpectUsable(kSViewLookupConfirm), Click(kSViewLookupConfirm),
                      ExpectGone(kSViewLookup), ExpectChanges(kSViewRows, "picked", "looked up"),
                      ClickAt(kSViewAnalysisTabs, kSViewTableTabX, kSViewTabY),
                      ExpectChanges(kSOrderChart, "looked up", "value table")},
                     FirstPage()});
    rows.push_back(r);
  }
}
