// The desktop row of the tick pane's bid/ask chart: put into the pane's selectable slot through
// the tick settings' rotation page, it draws the stock's two running sides of the day as lines
// over the hour axis, with the difference bars along their foot.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kBacChart = MainFrame().Kind("CTickChartWnd");
const CTarget kBacMenu = WindowOfClass("QMenu");
const CTarget kBacSettings = Window("走勢設定");
const CTarget kBacSheetTabs = kBacSettings.Kind("CTabCtrl");
// The sheet's third tab (輪播).
constexpr int kBacRotationTabX = 116;
constexpr int kBacRotationTabY = 10;
constexpr int kBacOfferedKinds = 1240;
constexpr int kBacChosenKinds = 1241;
// The kinds on offer, from the top: 1, 2, 3, 4, 21, 5, 30, 6, 31, 7, 22, 8, 9, 10, 11, 12 委買委賣圖.
constexpr int kBacChartRow = 15;

const CTarget kBacWnd = MainFrame().Kind("CTickBAChartWnd");
// The default colours: the bid side's line (red), the ask side's (green), the hour labels
// (cyan), the plot's frame (grey).
const CColour kBacBid{0xFF3030, 8};
const CColour kBacAsk{0x00E800, 8};
const CColour kBacHours{0x00E0E0, 8};
const CColour kBacFrame{0x606060, 8};
// The plot and its value labels (grey), without the legend row above them (its texts take the
// lines' colours) and the hour labels under them.
const CSpot kBacPlot = Spot(kBacWnd, 0, 40, -1, -20);
// The legend row at the top: the sides' names in their lines' colours.
const CSpot kBacLegend = Spot(kBacWnd, 0, 0, -1, 30);
// The page's split bar between the quote list and the tick pane, dragged up so that the pane's
// lower places are tall enough for the plot, and back down afterwards.
const CTarget kBacPageSplit = MainFrame().Kind("CPageSplitWnd");
constexpr int kBacSplitX = 400;
constexpr int kBacSplitY = 463;
constexpr int kBacRaisedSplitY = 200;
// Where the settings are asked for on the intraday chart: drawn there in the chart's black once
// the split bar's move back has laid the pane out again.
const CSpot kBacMenuSpot = Spot(kBacChart, 110, 110, 130, 130);
const CColour kBacChartGround{0x000000, 24};

// The chart's sub-market buttons and the third line (the trades, grey) of a futures contract.
const CTarget kBacSubMarket1 = MainFrame().Kind("CQOTwoStateBtn").Id(1101);
const CTarget kBacSubMarket2 = MainFrame().Kind("CQOTwoStateBtn").Id(1102);
const CColour kBacTrades{0xC0C0C0, 8};

// The crosshair's time label under the chart's plot (its value label beside it has an id other
// windows share).
const CTarget kBacTimeLabel = MainFrame().Kind("CToolYValueWnd").Id(8999);
// The main frame's floating window of the crosshair's values.
const CTarget kBacCrosshairValues = WindowOfClass("CInspectFrame");
// A point of the plot near its left end: an early minute of the session.
constexpr int kBacEarlyX = 90;
constexpr int kBacEarlyY = 90;

std::vector<CStep> BacRotationPage() {
  return {ClickAt(kBacChart, 120, 120, 3),
          WaitWindow(kBacMenu),
          Press("s"),
          ExpectGone(kBacMenu),
          WaitWindow(kBacSettings),
          ExpectUsable(kBacSettings.Text("確定")),
          ClickAt(kBacSheetTabs, kBacRotationTabX, kBacRotationTabY),
          ExpectUsable(kBacSettings.Id(kBacOfferedKinds))};
}

// The futures page's tick pane: the contract's order statistics with the sub-market buttons.
void AddTickBAChartFuturesRow(std::vector<CRow>& rows);
// The crosshair's labels on the chart, gone with a symbol it does not draw.
void AddTickBAChartCursorRow(std::vector<CRow>& rows);

}  // namespace

// The kind put into the pane's selectable slot, or taken out again.
std::vector<CStep> BacChooseKind(bool putIn) {
  std::vector<CStep> steps = BacRotationPage();
  if (putIn) {
    steps.push_back(Click(kBacSettings.Id(kBacOfferedKinds)));
    steps.push_back(Press("Home"));
    for (int i = 0; i < kBacChartRow; ++i) steps.push_back(Press("Down"));
    steps.push_back(Click(kBacSettings.Text("->")));
  } else {
    steps.push_back(ClickAt(kBacSettings.Id(kBacChosenKinds), 40, 8));
    steps.push_back(Click(kBacSettings.Text("<-")));
  }
  steps.push_back(Click(kBacSettings.Text("確定")));
  steps.push_back(ExpectGone(kBacSettings));
  return steps;
}

void AddTickBAChartRows(std::vector<CRow>& rows) {
  AddTickBAChartFuturesRow(rows);
  AddTickBAChartCursorRow(rows);
  CRow r;
  r.name = "TickPaneShowsTheBidAskChart";
  r.sight =
      "with 委買委賣圖 chosen on the tick settings' rotation page (keyboard: Home and Down in the "
      "kinds on offer, then ->) and the page's split bar dragged up, the tick pane shows the "
      "bid/ask chart of the stock: the legend names the running bid side in red and the ask "
      "side in green, a framed plot draws their lines (the ask side's on top) over the hours of "
      "the session, labelled in cyan under it; as the day goes on the lines grow; the bar "
      "dragged back and the kind taken away, the trade list shows again";
  std::vector<CStep> choose = BacRotationPage();
  choose.push_back(Click(kBacSettings.Id(kBacOfferedKinds)));
  choose.push_back(Press("Home"));
  for (int i = 0; i < kBacChartRow; ++i) choose.push_back(Press("Down"));
  choose.push_back(Click(kBacSettings.Text("->")));
  choose.push_back(Click(kBacSettings.Text("確定")));
  choose.push_back(ExpectGone(kBacSettings));
  std::vector<CStep> takeAway = BacRotationPage();
  takeAway.push_back(ClickAt(kBacSettings.Id(kBacChosenKinds), 40, 8));
  takeAway.push_back(Click(kBacSettings.Text("<-")));
  takeAway.push_back(Click(kBacSettings.Text("確定")));
  takeAway.push_back(ExpectGone(kBacSettings));
  // The split bar's place and the plot's room are those of the pages' whole height.
  r.steps = Steps({FirstPage(),
                   HideTradePane(),
                   choose,
                   {WaitWindow(kBacWnd),
                    Drag(kBacPageSplit, kBacSplitX, kBacSplitY, kBacSplitX, kBacRaisedSplitY),
                    ExpectHolds(Spot(kBacWnd), kBacFrame, 60),
                    ExpectHolds(Spot(kBacWnd), kBacHours, 20),
                    ExpectHolds(kBacLegend, kBacBid, 10), ExpectHolds(kBacLegend, kBacAsk, 10),
                    ExpectHolds(kBacPlot, kBacAsk, 10), Picture("bid ask chart"),
                    Within(ExpectChanges(kBacPlot, "bid ask chart", "later"), 90000),
                    Drag(kBacPageSplit, kBacSplitX, kBacRaisedSplitY, kBacSplitX, kBacSplitY),
                    ExpectHolds(kBacMenuSpot, kBacChartGround, 100)},
                   takeAway,
                   {ExpectGone(kBacWnd), WaitWindow(kTickTrades)},
                   ShowTradePane()});
  rows.push_back(r);
}

namespace {

void AddTickBAChartFuturesRow(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsAFuturesBidAskChart";
  r.sight =
      "on the futures page (the second page tab) with 委買委賣圖 chosen on the tick settings' "
      "rotation page, the tick pane shows the contract's bid/ask chart: its two sub-market "
      "buttons above the legend, the bid and ask orders and the trades (grey) as lines over the "
      "session, growing as the day goes on (the simulated market has one sub-market: the "
      "second button's source holds the same figures); the kind taken away, back on the first "
      "page";
  // The split bar's place and the plot's room are those of the pages' whole height.
  r.steps = Steps({HideTradePane(),
                   {ClickAt(kPageTabs, kSecondTabX, kTabY)},
                   BacChooseKind(true),
                   {WaitWindow(kBacWnd), ExpectUsable(kBacSubMarket1),
                    ExpectUsable(kBacSubMarket2),
                    Drag(kBacPageSplit, kBacSplitX, kBacSplitY, kBacSplitX, kBacRaisedSplitY),
                    ExpectHolds(kBacPlot, kBacTrades, 10), ExpectHolds(kBacPlot, kBacAsk, 10),
                    Picture("futures"),
                    // The chart counts by the minute: the next minute may be a minute away.
                    Within(ExpectChanges(kBacPlot, "futures", "later"), 90000),
                    Drag(kBacPageSplit, kBacSplitX, kBacRaisedSplitY, kBacSplitX, kBacSplitY),
                    ExpectHolds(kBacMenuSpot, kBacChartGround, 100)},
                   BacChooseKind(false),
                   {ExpectGone(kBacWnd)},
                   FirstPage(),
                   ShowTradePane()});
  rows.push_back(r);
}

void AddTickBAChartCursorRow(std::vector<CRow>& rows) {
  CRow r;
  r.name = "BidAskChartCursorLabelsGoWithTheChart";
  r.sight =
      "with 委買委賣圖 chosen on the tick settings' rotation page and the crosshair switched on "
      "(a double click on the intraday chart), a click on the bid/ask chart puts the crosshair "
      "there with its time label under the plot; typing TSE.TW, an index the chart does not "
      "draw, shows the chart's notice and the label goes with the lines; a click on the quote "
      "list's 2330 draws them again; the crosshair switched off and the kind taken away, the "
      "trade list shows again";
  // The split bar's place and the plot's room are those of the pages' whole height.
  r.steps = Steps({FirstPage(),
                   HideTradePane(),
                   BacChooseKind(true),
                   {WaitWindow(kBacWnd), DoubleClick(kBacChart), ExpectGone(kProgramMessage),
                    Drag(kBacPageSplit, kBacSplitX, kBacSplitY, kBacSplitX, kBacRaisedSplitY),
                    ExpectHolds(kBacPlot, kBacAsk, 10), ClickAt(kBacWnd, kBacEarlyX, kBacEarlyY),
                    ExpectUsable(kBacTimeLabel), Picture("crosshair")},
                   EnterSymbol("TSE.TW"),
                   {ExpectChanges(Spot(kBacWnd), "crosshair", "notice"), ExpectGone(kBacTimeLabel)},
                   // The quote list's first row gives the pane 2330 again.
                   {ClickAt(kQuoteGrid, 40, 28), ExpectHolds(kBacPlot, kBacAsk, 10),
                    Drag(kBacPageSplit, kBacSplitX, kBacRaisedSplitY, kBacSplitX, kBacSplitY),
                    ExpectHolds(kBacMenuSpot, kBacChartGround, 100), DoubleClick(kBacChart),
                    ExpectGone(kProgramMessage), ExpectGone(kBacCrosshairValues)},
                   BacChooseKind(false),
                   {ExpectGone(kBacWnd), WaitWindow(kTickTrades)},
                   ShowTradePane()});
  rows.push_back(r);
}

}  // namespace
