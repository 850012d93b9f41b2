// The desktop rows of the tick pane's opening bid/ask chart: put into the pane's selectable slot
// through the tick settings' rotation page, it draws the stock's opening bid and ask totals of
// the last days as two lines over the month labels, their difference as bars below the middle,
// and a double click inside it switches the crosshair on, whose floating window lists the day
// clicked; a futures contract's chart switches its
// market with the buttons above the legend.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kObaChart = MainFrame().Kind("CTickChartWnd");
const CTarget kObaMenu = WindowOfClass("QMenu");
const CTarget kObaSettings = Window("走勢設定");
const CTarget kObaSheetTabs = kObaSettings.Kind("CTabCtrl");
// The sheet's third tab (輪播).
constexpr int kObaRotationTabX = 116;
constexpr int kObaRotationTabY = 10;
constexpr int kObaOfferedKinds = 1240;
constexpr int kObaChosenKinds = 1241;
// The kinds on offer, from the top: 1, 2, 3, 4, 21, 5, 30, 6, 31, 7, 22, 8, 9, 10, 11, 12,
// 13 開盤委買賣.
constexpr int kObaKindRow = 16;

const CTarget kObaWnd = MainFrame().Kind("CTickOpenBAWnd");
// The main frame's floating window of the crosshair's values.
const CTarget kObaInspect = WindowOfClass("CInspectFrame");
// Its rows' captions and texts (the default set's grey-white).
const CColour kObaRowText{0xc0c0c0, 60};
// Two days' bars on the upper area of the chart, which by the crosshair's double click is back
// in its low place under the split bar.
constexpr int kObaDayX = 200;
constexpr int kObaOtherDayX = 120;
constexpr int kObaDayY = 25;
// The default colours: the bid line and the bars above zero (red), the ask line and the bars
// below it (green), the month labels (cyan), the frame (grey).
const CColour kObaBid{0xFF3030, 8};
const CColour kObaAsk{0x00E800, 8};
const CColour kObaMonths{0x00E0E0, 8};
const CColour kObaFrame{0x606060, 8};
// The chart under the legend row, without the value strip at the right and the date strip.
const CSpot kObaPlot = Spot(kObaWnd, 0, 30, -70, -20);
const CSpot kObaDates = Spot(kObaWnd, 0, -22, -1, -1);
// The page's split bar between the quote list and the tick pane, dragged up so that the pane's
// lower places are tall enough for the chart, and back down afterwards.
const CTarget kObaPageSplit = MainFrame().Kind("CPageSplitWnd");
constexpr int kObaSplitX = 400;
constexpr int kObaSplitY = 463;
constexpr int kObaRaisedSplitY = 200;
// Where the settings are asked for on the intraday chart once the pane is laid out again.
const CSpot kObaMenuSpot = Spot(kObaChart, 110, 110, 130, 130);
const CColour kObaChartGround{0x000000, 24};

// The market buttons of a futures contract above the legend.
const CTarget kObaMarket1 = MainFrame().Kind("CQOTwoStateBtn").Id(1103);
const CTarget kObaMarket2 = MainFrame().Kind("CQOTwoStateBtn").Id(1104);

std::vector<CStep> ObaRotationPage() {
  return {ClickAt(kObaChart, 120, 120, 3),
          WaitWindow(kObaMenu),
          Press("s"),
          ExpectGone(kObaMenu),
          WaitWindow(kObaSettings),
          ExpectUsable(kObaSettings.Text("確定")),
          ClickAt(kObaSheetTabs, kObaRotationTabX, kObaRotationTabY),
          ExpectUsable(kObaSettings.Id(kObaOfferedKinds))};
}

std::vector<CStep> ObaChooseKind(bool putIn) {
  std::vector<CStep> steps = ObaRotationPage();
  if (putIn) {
    steps.push_back(Click(kObaSettings.Id(kObaOfferedKinds)));
    steps.push_back(Press("Home"));
    for (int i = 0; i < kObaKindRow; ++i) steps.push_back(Press("Down"));
    steps.push_back(Click(kObaSettings.Text("->")));
  } else {
    steps.push_back(ClickAt(kObaSettings.Id(kObaChosenKinds), 40, 8));
    steps.push_back(Click(kObaSettings.Text("<-")));
  }
  steps.push_back(Click(kObaSettings.Text("確定")));
  steps.push_back(ExpectGone(kObaSettings));
  return steps;
}

}  // namespace

void AddTickOpenBARows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneShowsAFuturesOpeningBidAskChart";
    r.sight =
        "on the futures page (the second page tab) with 開盤委買賣 chosen on the tick settings' "
        "rotation page, the tick pane shows the contract's opening bid/ask chart with its two "
        "market buttons above the legend, the first pushed; a click pushes the second "
        "instead and the chart stays drawn (the simulated market has one market: the second "
        "button's source holds the same figures); the kind taken away, back on the first page";
    r.steps = Steps({{ClickAt(kPageTabs, kSecondTabX, kTabY)},
                     ObaChooseKind(true),
                     {WaitWindow(kObaWnd), ExpectUsable(kObaMarket1), ExpectUsable(kObaMarket2),
                      Drag(kObaPageSplit, kObaSplitX, kObaSplitY, kObaSplitX, kObaRaisedSplitY),
                      ExpectHolds(kObaPlot, kObaBid, 20), ExpectHolds(kObaPlot, kObaAsk, 20),
                      Picture("market one"), Click(kObaMarket2), PointAt(kObaWnd, 200, 150),
                      ExpectChanges(Spot(kObaMarket2), "market one", "market two"),
                      ExpectHolds(kObaPlot, kObaBid, 20), ExpectHolds(kObaPlot, kObaAsk, 20),
                      Drag(kObaPageSplit, kObaSplitX, kObaRaisedSplitY, kObaSplitX, kObaSplitY),
                      ExpectHolds(kObaMenuSpot, kObaChartGround, 100)},
                     ObaChooseKind(false),
                     {ExpectGone(kObaWnd)},
                     FirstPage()});
    rows.push_back(r);
  }
  CRow r;
  r.name = "TickPaneShowsTheOpeningBidAskChart";
  r.sight =
      "with 開盤委買賣 chosen on the tick settings' rotation page (keyboard: Home and Down in "
      "the kinds on offer, then ->) and the page's split bar dragged up, the tick pane shows the "
      "stock's opening bid/ask chart: a grey frame, the opening bid totals of the last days as a "
      "red line and the ask totals as a green line above the middle, their difference as red "
      "and green bars below it, the months labelled in cyan under it; a double click inside the "
      "chart switches the crosshair on without a message and a second one switches it off; the "
      "bar dragged back and the kind taken away, the trade list shows again";
  r.steps = Steps({FirstPage(),
                   ObaChooseKind(true),
                   {WaitWindow(kObaWnd),
                    Drag(kObaPageSplit, kObaSplitX, kObaSplitY, kObaSplitX, kObaRaisedSplitY),
                    ExpectHolds(Spot(kObaWnd), kObaFrame, 60), ExpectHolds(kObaPlot, kObaBid, 20),
                    ExpectHolds(kObaPlot, kObaAsk, 20), ExpectHolds(kObaDates, kObaMonths, 10),
                    Picture("opening bid ask"), DoubleClick(kObaWnd), ExpectGone(kProgramMessage),
                    Picture("crosshair on"),
                    ClickAt(kObaWnd, kObaDayX, kObaDayY), WaitWindow(kObaInspect),
                    ExpectHolds(Spot(kObaInspect), kObaRowText, 40), Picture("a day"),
                    ClickAt(kObaWnd, kObaOtherDayX, kObaDayY),
                    ExpectChanges(Spot(kObaInspect), "a day", "another day"),
                    DoubleClick(kObaWnd), ExpectGone(kProgramMessage), ExpectGone(kObaInspect),
                    Drag(kObaPageSplit, kObaSplitX, kObaRaisedSplitY, kObaSplitX, kObaSplitY),
                    ExpectHolds(kObaMenuSpot, kObaChartGround, 100)},
                   ObaChooseKind(false),
                   {ExpectGone(kObaWnd), WaitWindow(kTickTrades)}});
  rows.push_back(r);
}
