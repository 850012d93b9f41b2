// The desktop rows of the tick pane's time-and-sales lists of the calls and the odd lots: put
// into the pane's selectable slot through the tick settings' rotation page, the simulated-match
// list shows a stock's trial matches under its own column titles, and the odd-lot list shows
// the odd-lot trades and, by its radio button, their trial matches.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kTsSalesChart = MainFrame().Kind("CTickChartWnd");
const CTarget kTsSalesMenu = WindowOfClass("QMenu");
const CTarget kTsSalesSettings = Window("走勢設定");
const CTarget kTsSalesSheetTabs = kTsSalesSettings.Kind("CTabCtrl");
constexpr int kTsSalesRotationTabX = 116;
constexpr int kTsSalesRotationTabY = 10;
constexpr int kTsSalesOffered = 1240;
constexpr int kTsSalesChosen = 1241;
// From the end of the kinds on offer: 零股明細 (47) is the last, 模擬成交 (43) four above it.
constexpr int kTsSalesOddKindFromEnd = 0;
constexpr int kTsSalesSimKindFromEnd = 4;

const CTarget kTsSalesSimList = MainFrame().Kind("CTickStockSimulate");
const CTarget kTsSalesOddList = MainFrame().Kind("CTickTSOddWnd");
const CTarget kTsSalesOddTrades = MainFrame().Id(1101).Text("零股成交");
const CTarget kTsSalesOddMatches = MainFrame().Id(1102).Text("零股試撮");

// The simulated-match list's last column title, 試撮量, at the right end of its title row
// (left of the scroll bar), in the title colour; its rows under it.
const CSpot kTsSalesSimLastTitle = Spot(kTsSalesSimList, -76, 0, -17, 20);
const CDrawnText kTsSalesSimVolumeTitle{"試撮量", "新細明體", -14};
const CSpot kTsSalesSimRows = Spot(kTsSalesSimList, 0, 20, -17, -1);
const CColour kTsSalesWhite{0xFFFFFF, 8};
// The odd-lot list's title row under its band of the symbol's name and the radio buttons, and
// its rows (the newest at the bottom): times and prices in white, the volume in the rise colour
// when bought at the ask.
const CSpot kTsSalesOddHeader = Spot(kTsSalesOddList, 0, 20, -17, 42);
const CSpot kTsSalesOddRows = Spot(kTsSalesOddList, 0, 44, -17, -1);

std::vector<CStep> TsSalesRotationPage() {
  return {ClickAt(kTsSalesChart, 120, 120, 3),
          WaitWindow(kTsSalesMenu),
          Press("s"),
          ExpectGone(kTsSalesMenu),
          WaitWindow(kTsSalesSettings),
          ExpectUsable(kTsSalesSettings.Text("確定")),
          ClickAt(kTsSalesSheetTabs, kTsSalesRotationTabX, kTsSalesRotationTabY),
          ExpectUsable(kTsSalesSettings.Id(kTsSalesOffered))};
}

std::vector<CStep> TsSalesChooseKind(int nFromEnd) {
  std::vector<CStep> steps = TsSalesRotationPage();
  steps.push_back(Click(kTsSalesSettings.Id(kTsSalesOffered)));
  steps.push_back(Press("End"));
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kTsSalesSettings.Text("->")));
  steps.push_back(Click(kTsSalesSettings.Text("確定")));
  steps.push_back(ExpectGone(kTsSalesSettings));
  return steps;
}

std::vector<CStep> TsSalesTakeKindAway() {
  std::vector<CStep> steps = TsSalesRotationPage();
  steps.push_back(ClickAt(kTsSalesSettings.Id(kTsSalesChosen), 40, 8));
  steps.push_back(Click(kTsSalesSettings.Text("<-")));
  steps.push_back(Click(kTsSalesSettings.Text("確定")));
  steps.push_back(ExpectGone(kTsSalesSettings));
  return steps;
}

}  // namespace

void AddTimeAndSalesRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheSimulatedMatchList";
  r.sight =
      "with 模擬成交 chosen on the tick settings' rotation page the tick pane shows the "
      "simulated-match list in place of the trade list: the stock's trial matches of its opening "
      "call under the list's own titles, the last one 試撮量; taking the kind away shows the "
      "trade list again";
  r.steps = Steps({FirstPage(),
                   TsSalesChooseKind(kTsSalesSimKindFromEnd),
                   {WaitWindow(kTsSalesSimList),
                    ExpectDrawnText(kTsSalesSimLastTitle, kTradeTitles, kTsSalesSimVolumeTitle),
                    ExpectHolds(kTsSalesSimRows, kTsSalesWhite, 200)},
                   TsSalesTakeKindAway(),
                   {ExpectGone(kTsSalesSimList), WaitWindow(kTickTrades)}});
  rows.push_back(r);
}

void AddTimeAndSalesFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "OddLotListSwitchesToItsTrialMatches";
  r.sight =
      "mid-morning (a market of its own from 10:30) with 零股明細 chosen on the rotation page the "
      "tick pane shows the odd-lot list: its radio buttons 零股成交 and 零股試撮 over the title "
      "row and the morning's odd-lot trades; "
      "clicking 零股試撮 shows the trial matches under other titles, clicking 零股成交 the "
      "trades again; the program then ends cleanly";
  r.start = CStart::Fresh;
  r.market.startTime = "103000";
  r.market.speed = "1";
  // The list's rows are those of the pages' whole height.
  r.steps = Steps({LoginSteps(),
                   FirstPage(),
                   HideTradePane(),
                   TsSalesChooseKind(kTsSalesOddKindFromEnd),
                   {WaitWindow(kTsSalesOddList), ExpectUsable(kTsSalesOddTrades),
                    ExpectUsable(kTsSalesOddMatches), ExpectHolds(kTsSalesOddRows, kTsSalesWhite, 100), Picture("trades"),
                    Click(kTsSalesOddMatches),
                    ExpectChanges(kTsSalesOddHeader, "trades", "matches"),
                    Click(kTsSalesOddTrades), ExpectAsIn(kTsSalesOddHeader, "trades")},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(r);
}
