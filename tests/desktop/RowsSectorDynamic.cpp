// The desktop row of the sector pane's dynamic chart: 設定 of the pane's menu turns on 散佈圖, and
// the chart stands below the member windows with a bubble per member of the selected sector,
// moving as the market trades; hovering a bubble tips its name and figures, a click on it draws
// its path through the day, the tabs switch the chart's measure, and the vertical splitter
// dragged to the left widens every right-hand window, a place the page keeps over a restart.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kDynPane = MainFrame().Kind("CSectorPaneWnd");
const CTarget kDynGrid = MainFrame().Kind("CSectorGridWnd");
const CTarget kDynChart = MainFrame().Kind("CSectorDynamicWnd");
const CTarget kDynMembers = MainFrame().Kind("CSectorIdxInfoFI");
const CTarget kDynInfo = MainFrame().Kind("CSectorIdxInfo");
// The pane's settings sheet (類股設定) and its 散佈圖 switch.
const CTarget kDynSheet = WindowWith("類股設定");
constexpr int kDynScatterSwitch = 1225;
// The chart's plot, above its tab strip, and the strip's second tab (比重變化).
const CSpot kDynPlot = Spot(kDynChart, 0, 0, -1, -22);
const CTarget kDynTabs = MainFrame().Kind("COwnerDrawTabCtrl").Id(8526);
constexpr int kDynFirstTabX = 20;
constexpr int kDynSecondTabX = 76;
// The group list's tabs (產業成交比重, 產業比重變化).
constexpr int kDynThirdTabX = 178;
constexpr int kDynFourthTabX = 268;
constexpr int kDynTabY = 9;
// The largest bubble takes the first colour (0xBC751B); the track is red.
const CColour kDynFirstBubble{0xBC751B, 8};
// The largest industry index's bubble, drawn at its own size (not doubled as the members' are).
constexpr int kDynGroupInk = 30;
const CColour kDynTrack{0xFF0000, 8};
const CTarget kDynTip = WindowOfClass("tooltips_class32");
// The vertical splitter bar between the left side and the right-hand windows, in pane client
// points (the pane is 1594 wide: the bar at half of it), and how far it is dragged.
constexpr int kDynSplitX = 797;
constexpr int kDynSplitY = 400;
constexpr int kDynDragBy = 100;

// 設定 of the pane's menu (its key S), and the sheet's 散佈圖 switched, then OK.
std::vector<CStep> SwitchScatter() {
  const CTarget menu = WindowOfClass("QMenu");
  return {ClickAt(kDynPane, 300, 6, 3), WaitWindow(menu), Press("s"), ExpectGone(menu),
          WaitWindow(kDynSheet), Click(kDynSheet.Id(kDynScatterSwitch)), Click(kDynSheet.Id(1)),
          ExpectGone(kDynSheet)};
}

}  // namespace

void AddSectorDynamicRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "SectorDynamicChartShowsTheMembersAsBubbles";
  // A day and moment of its own: an industry index gets a bubble only while its volume is
  // under the national indices' (which the simulated market counts apart from their members),
  // and which ones are depends on the moment.
  r.market.date = kOptionBoardDay;
  r.market.startTime = "090000";
  r.sight =
      "on 類股報價, 設定 of the pane's menu and the sheet's 散佈圖 show the dynamic chart below the "
      "member windows: a bubble per traded member of the selected sector, moving as the market "
      "trades; pointing at the largest bubble tips it, pointing between bubbles takes the tip "
      "away; a click on the bubble draws its path through the day in red; the chart's second "
      "tab (比重變化) redraws it by the change of the shares without the path; the third and "
      "fourth tabs (產業成交比重, 產業比重變化) show a bubble per Taiwan industry index; the vertical "
      "splitter dragged 100 pixels to the left moves the chart's and the member window's left "
      "edges with it and narrows the grid; dragged back and 散佈圖 switched off, the page is as "
      "it was";
  r.steps = Steps(
      {ChooseMenuItem(kQuoteMenuX, kQuoteItemSector),
       {WaitWindow(kDynGrid)},
       SwitchScatter(),
       {ExpectUsable(kDynChart), ExpectHolds(kDynPlot, kDynFirstBubble, 100), Picture("dyn-first"),
        Within(ExpectChanges(kDynPlot, "dyn-first", "dyn-later"), 60000),
        AtInk(kDynPlot, kDynFirstBubble, 0), WaitWindow(kDynTip), PointAt(kDynChart, 3, 3),
        ExpectGone(kDynTip), AtInk(kDynPlot, kDynFirstBubble, 1),
        ExpectHolds(kDynPlot, kDynTrack, 20), Picture("dyn-track"),
        ClickAt(kDynTabs, kDynSecondTabX, kDynTabY),
        ExpectChanges(kDynPlot, "dyn-track", "dyn-change"), ExpectLacks(kDynPlot, kDynTrack),
        ClickAt(kDynTabs, kDynThirdTabX, kDynTabY),
        ExpectChanges(kDynPlot, "dyn-change", "dyn-group"),
        ExpectHolds(kDynPlot, kDynFirstBubble, kDynGroupInk), Picture("dyn-group"),
        ClickAt(kDynTabs, kDynFourthTabX, kDynTabY),
        ExpectChanges(kDynPlot, "dyn-group", "dyn-group-change"),
        ExpectHolds(kDynPlot, kDynFirstBubble, kDynGroupInk),
        ClickAt(kDynTabs, kDynFirstTabX, kDynTabY), ExpectHolds(kDynPlot, kDynFirstBubble, 100),
        MarkPlace(kDynChart, "chart"), MarkPlace(kDynMembers, "members"),
        MarkPlace(kDynGrid, "grid"),
        Drag(kDynPane, kDynSplitX, kDynSplitY, kDynSplitX - kDynDragBy, kDynSplitY),
        ExpectPlace(kDynChart, "chart", -kDynDragBy, 0, 0, 0),
        ExpectPlace(kDynMembers, "members", -kDynDragBy, 0, 0, 0),
        ExpectPlace(kDynGrid, "grid", 0, 0, -kDynDragBy, 0),
        Drag(kDynPane, kDynSplitX - kDynDragBy, kDynSplitY, kDynSplitX, kDynSplitY),
        ExpectPlace(kDynChart, "chart", 0, 0, 0, 0)},
       SwitchScatter(),
       {ExpectGone(kDynChart)},
       FirstPage(), ChooseMenuItem(kQuoteMenuX, 1)});
  rows.push_back(r);

  CRow kept;
  kept.name = "SectorSplitterPlaceKeptOverARestart";
  kept.start = CStart::Fresh;
  kept.sight =
      "on 類股報價 with 散佈圖 on, the vertical splitter dragged 100 pixels to the left; with the "
      "program closed and started again, 報價 > 類股報價 shows the dynamic chart and the member "
      "window where the drag left them; dragged back and 散佈圖 switched off, the page is as it "
      "was";
  kept.steps = Steps(
      {LoginSteps(), ChooseMenuItem(kQuoteMenuX, kQuoteItemSector), {WaitWindow(kDynGrid)},
       SwitchScatter(),
       {ExpectUsable(kDynChart), MarkPlace(kDynChart, "chart"),
        Drag(kDynPane, kDynSplitX, kDynSplitY, kDynSplitX - kDynDragBy, kDynSplitY),
        ExpectPlace(kDynChart, "chart", -kDynDragBy, 0, 0, 0)},
       CloseAndConfirm(),
       {ExpectCleanExit(), StartAgain()},
       LoginAgainSteps(),
       ChooseMenuItem(kQuoteMenuX, kQuoteItemSector),
       {ExpectUsable(kDynChart), ExpectPlace(kDynChart, "chart", -kDynDragBy, 0, 0, 0),
        ExpectUsable(kDynMembers),
        // Left as found for the rows that use this client next.
        Drag(kDynPane, kDynSplitX - kDynDragBy, kDynSplitY, kDynSplitX, kDynSplitY),
        ExpectPlace(kDynChart, "chart", 0, 0, 0, 0)},
       SwitchScatter(),
       {ExpectGone(kDynChart)},
       FirstPage(), ChooseMenuItem(kQuoteMenuX, 1)});
  rows.push_back(kept);
}
