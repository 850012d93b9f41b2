// The desktop rows of the tick pane's price-volume table and chart and its RS information
// window: each put into the pane's selectable slot through the tick settings' rotation page,
// showing the symbol's rows, and used through its own buttons.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kPvhChart = MainFrame().Kind("CTickChartWnd");
const CTarget kPvhMenu = WindowOfClass("QMenu");
const CTarget kPvhSettings = Window("走勢設定");
const CTarget kPvhSheetTabs = kPvhSettings.Kind("CTabCtrl");
// The sheet's third tab (輪播), as the bid/ask rows click it.
constexpr int kPvhRotationTabX = 116;
constexpr int kPvhRotationTabY = 10;
constexpr int kPvhOfferedKinds = 1240;
constexpr int kPvhChosenKinds = 1241;
// The kinds on offer, from the top: 1, 2, 3, 4 分價表, 21 分價表(量), 5 分價圖, 30, 6 即時資訊.
constexpr int kPvhTableRow = 3;
constexpr int kPvhChartRow = 5;
constexpr int kPvhRSRow = 7;

const CTarget kPvhTable = MainFrame().Kind("CTickPVHTableWnd");
const CTarget kPvhChartWnd = MainFrame().Kind("CTickPVHChartWnd");
const CTarget kPvhRS = MainFrame().Kind("CTickRSInfoWnd");
// The button column at the right edge, from the bottom: 7605 (history and today), 7604 (today),
// 7603, 7602, 7601 (fewer rows), 16 pixels each above the bottom row of the client.
constexpr int kPvhButtonX = -10;
constexpr int kPvhHistoryY = -9;
constexpr int kPvhTodayY = -25;
constexpr int kPvhFewerY = -73;
// Titles, volumes, labels and bars in the light grey of the default colours; the level names
// in white; the chart's frame.
const CColour kPvhGrey{0xC0C0C0, 8};
const CColour kPvhWhite{0xFFFFFF, 8};
const CColour kPvhFrame{0x606060, 8};
// The page's split bar between the quote list above and the tick pane below, in the split
// window's client area; dragged up, the tick pane's lower places grow tall enough for the
// chart's scales, and dragged back down afterwards.
const CTarget kPvhPageSplit = MainFrame().Kind("CPageSplitWnd");
constexpr int kPvhSplitX = 400;
constexpr int kPvhSplitY = 463;
constexpr int kPvhRaisedSplitY = 200;

std::vector<CStep> PvhRotationPage() {
  return {ClickAt(kPvhChart, 120, 120, 3),
          WaitWindow(kPvhMenu),
          Press("s"),
          ExpectGone(kPvhMenu),
          WaitWindow(kPvhSettings),
          ExpectUsable(kPvhSettings.Text("確定")),
          ClickAt(kPvhSheetTabs, kPvhRotationTabX, kPvhRotationTabY),
          ExpectUsable(kPvhSettings.Id(kPvhOfferedKinds))};
}

std::vector<CStep> PvhChooseKind(int nRow) {
  std::vector<CStep> steps = PvhRotationPage();
  steps.push_back(Click(kPvhSettings.Id(kPvhOfferedKinds)));
  steps.push_back(Press("Home"));
  for (int i = 0; i < nRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kPvhSettings.Text("->")));
  steps.push_back(Click(kPvhSettings.Text("確定")));
  steps.push_back(ExpectGone(kPvhSettings));
  return steps;
}

// The tick pane's chart, whose menu takes the kind away.
const CTarget kPvhTickChart = MainFrame().Kind("CTickChartWnd");

std::vector<CStep> PvhTakeKindAway() {
  std::vector<CStep> steps = PvhRotationPage();
  steps.push_back(ClickAt(kPvhSettings.Id(kPvhChosenKinds), 40, 8));
  steps.push_back(Click(kPvhSettings.Text("<-")));
  steps.push_back(Click(kPvhSettings.Text("確定")));
  steps.push_back(ExpectGone(kPvhSettings));
  return steps;
}

}  // namespace

void AddPriceVolumeRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneShowsThePriceVolumeTable";
    r.sight =
        "with 分價表 chosen on the tick settings' rotation page the tick pane shows the price-volume "
        "table in place of the trade list: its titles and the day's prices with their volumes; "
        "the fewer-rows button merges the rows, the history button adds the past days' rows and "
        "the today button takes them away again; taking the kind away shows the trade list again";
    r.steps = Steps({FirstPage(),
                     PvhChooseKind(kPvhTableRow),
                     {WaitWindow(kPvhTable), ExpectHolds(Spot(kPvhTable), kPvhGrey, 60),
                      Picture("table"), ClickAt(kPvhTable, kPvhButtonX, kPvhHistoryY),
                      ExpectChanges(Spot(kPvhTable, 0, 0, -20, -1), "table", "with history"),
                      ClickAt(kPvhTable, kPvhButtonX, kPvhTodayY),
                      ClickAt(kPvhTable, kPvhButtonX, kPvhFewerY),
                      ExpectChanges(Spot(kPvhTable, 0, 0, -20, -1), "with history", "fewer")},
                     PvhTakeKindAway(),
                     {ExpectGone(kPvhTable), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsThePriceVolumeChart";
    r.sight =
        "with 分價圖 chosen on the rotation page and the page's split bar dragged up, the tick pane "
        "shows the price-volume chart: a framed plot with the price labels at its left, the volume labels under it and a bar per "
        "price; the history button redraws it with the past days' volumes; the bar dragged back "
        "and the kind taken away, the trade list shows again";
    // The split bar's place and the chart's room are those of the pages' whole height.
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     PvhChooseKind(kPvhChartRow),
                     {WaitWindow(kPvhChartWnd), MarkPlace(kPvhTickChart, "split bar down"),
                      Drag(kPvhPageSplit, kPvhSplitX, kPvhSplitY, kPvhSplitX, kPvhRaisedSplitY),
                      ExpectHolds(Spot(kPvhChartWnd), kPvhFrame, 60),
                      ExpectHolds(Spot(kPvhChartWnd), kPvhGrey, 60), Picture("chart"),
                      ClickAt(kPvhChartWnd, kPvhButtonX, kPvhHistoryY),
                      ExpectChanges(Spot(kPvhChartWnd, 0, 0, -20, -1), "chart", "with history"),
                      ClickAt(kPvhChartWnd, kPvhButtonX, kPvhTodayY),
                      Drag(kPvhPageSplit, kPvhSplitX, kPvhRaisedSplitY, kPvhSplitX, kPvhSplitY),
                      // The pane is laid out again after the bar is let go: the chart's menu is
                      // asked for once the chart stands where it stood.
                      ExpectPlace(kPvhTickChart, "split bar down", 0, 0, 0, 0)},
                     PvhTakeKindAway(),
                     {ExpectGone(kPvhChartWnd), WaitWindow(kTickTrades)},
                     ShowTradePane()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheRSInformation";
    r.sight =
        "with 即時資訊 chosen on the rotation page the tick pane shows the symbol's price levels, "
        "highest first, with the current price among them and the name of each level beside it; "
        "taking the kind away shows the trade list again";
    r.steps = Steps({FirstPage(),
                     PvhChooseKind(kPvhRSRow),
                     {WaitWindow(kPvhRS), ExpectHolds(Spot(kPvhRS), kPvhWhite, 60),
                      ExpectHolds(Spot(kPvhRS), kPvhGrey, 30),
                      ExpectUsable(MainFrame().Id(7608))},
                     PvhTakeKindAway(),
                     {ExpectGone(kPvhRS), WaitWindow(kTickTrades)}});
    rows.push_back(r);
  }
}
