// The desktop rows of the chart crosshair and the windows that list the bar under it: the main
// frame's floating window beside the K-line chart (moved by the mouse and the arrow keys), the
// K-line pane's fixed column at its left edge, and the intraday chart's switch on the tick pane.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The main frame's floating window of the crosshair's values.
const CTarget kInspFloat = WindowOfClass("CInspectFrame");
// The K-line pane's column of values left of its chart.
const CTarget kInspColumn = MainFrame().Kind("CInspectWnd");
// The default page's intraday chart.
const CTarget kInspTickChart = MainFrame().Kind("CTickChartWnd");
// The K-line pane frame's zoom button (the third pane frame of the default page).
const CTarget kInspZoom = MainFrame().Kind("CQOTwoStateBtn").Id(6129).Nth(2);
// The same button while its pane has the page: the only frame shown.
const CTarget kInspZoomed = MainFrame().Kind("CQOTwoStateBtn").Id(6129);
// The crosshair's colour on the black chart ground (colour slot 272 of the default set).
const CColour kInspCross{0x8080ff, 40};
// The values' text: the default set's grey-white of the rows.
const CColour kInspRowText{0xc0c0c0, 60};
// The crosshair's vertical line on the main chart, where the click put it.
const CSpot kInspCrossColumn = Spot(kKLineChart, 180, 80, 220, 160);
// The floating window's own frame: a point of its left edge strip (4 pixels) clear of the
// corners, a point of its caption band (15 pixels under the strip), and its close box at the
// band's right end.
constexpr int kInspEdgeX = 1;
constexpr int kInspEdgeY = 40;
constexpr int kInspCaptionX = 30;
constexpr int kInspCaptionY = 10;
constexpr int kInspCloseX = -12;
constexpr int kInspCloseY = 11;
// A height the rows do not fit in one column.
constexpr int kInspShortHeight = 150;

}  // namespace

void AddInspectRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineCrosshairWindowFollowsMouseAndKeys";
    r.sight =
        "a double click on the K-line main chart switches the crosshair on; a click there puts its "
        "two lines on the bar there and a small window beside the chart lists that bar's date, "
        "name and prices; the Right key steps the crosshair to newer bars and the window's "
        "values change; a click further right moves it again; a double click switches it off "
        "and the window goes";
    r.steps = Steps({ShowKLine(),
                     {DoubleClickAt(kKLineChart, 170, 110),
                      PointAt(kKLineChart, 260, 140), ClickAt(kKLineChart, 200, 90),
                      WaitWindow(kInspFloat), ExpectHolds(kInspCrossColumn, kInspCross, 30),
                      ExpectHolds(Spot(kInspFloat), kInspRowText, 40), Picture("first bar"),
                      Press("Right"), Press("Right"), Press("Right"),
                      ExpectChanges(Spot(kInspFloat), "first bar", "stepped"),
                      ClickAt(kKLineChart, 320, 90),
                      ExpectChanges(Spot(kInspFloat), "stepped", "clicked"),
                      DoubleClickAt(kKLineChart, 170, 110),
                      ExpectGone(kInspFloat)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineCrosshairWindowDraggedByItsEdge";
    r.sight =
        "with the crosshair on the K-line main chart and its small window beside the chart, the "
        "window dragged by its left edge moves with the pointer (the edge does not size it), "
        "and dragged by its caption band it moves again; dragged by its bottom-right corner to "
        "a lower height it lays its rows out again, lower and wider; its close box switches the "
        "crosshair off and the window goes";
    r.steps = Steps(
        {ShowKLine(),
         {DoubleClickAt(kKLineChart, 170, 110), PointAt(kKLineChart, 260, 140),
          ClickAt(kKLineChart, 200, 90), WaitWindow(kInspFloat),
          MarkPlace(kInspFloat, "beside the chart"),
          Drag(kInspFloat, kInspEdgeX, kInspEdgeY, kInspEdgeX + 60, kInspEdgeY - 30),
          ExpectPlace(kInspFloat, "beside the chart", 60, -30, 60, -30),
          MarkPlace(kInspFloat, "dragged by the edge"),
          // Further from the crosshair: a window over it would step aside.
          Drag(kInspFloat, kInspCaptionX, kInspCaptionY, kInspCaptionX + 40, kInspCaptionY + 30),
          ExpectPlace(kInspFloat, "dragged by the edge", 40, 30, 40, 30),
          // Sized by its bottom-right corner to a lower height: the rows are laid out again in
          // more columns, and the wider window steps aside from the crosshair it now covers.
          MarkPlace(kInspFloat, "dragged by the caption"),
          Drag(kInspFloat, -1, -1, -1, kInspShortHeight),
          ExpectResized(kInspFloat, "dragged by the caption", 1, -1),
          // The window may still be laying its rows out, or stepping aside, when it is seen
          // wider: a click that met the box's old place misses it, and a person clicks again.
          ClickUntil(kInspFloat, kInspCloseX, kInspCloseY, ExpectGone(kInspFloat)),
          ExpectLacks(kInspCrossColumn, kInspCross)},
         LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineInspectColumnListsTheBar";
    r.sight =
        "the zoom button of the K-line pane's frame gives it the whole page: it shows at its left edge a column with "
        "the bar's values (the symbol's title on top, the bar's prices beside the main chart, "
        "each sub-chart's title on its band); with the crosshair on (a double click), a click on another bar "
        "changes them and no floating window shows; the zoom button again gives the page back";
    r.steps = Steps({ShowKLine(),
                     {ClickAt(kKLineChart, 200, 90), Click(kInspZoom), ExpectUsable(kInspColumn),
                      ExpectHolds(Spot(kInspColumn), kInspRowText, 60), Picture("newest"),
                      DoubleClickAt(kKLineChart, 170, 110),
                      PointAt(kKLineChart, 260, 140), ClickAt(kKLineChart, 120, 90),
                      ExpectChanges(Spot(kInspColumn), "newest", "clicked"),
                      DoubleClickAt(kKLineChart, 170, 110),
                      Click(kInspZoomed), ExpectGone(kInspColumn)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineInspectColumnTakesTheFloatingWindowsPlace";
    r.sight =
        "with the crosshair on the K-line chart and its floating window beside it, the zoom "
        "button of the pane's frame brings the column of values, and the floating window goes; "
        "the zoom button again takes the column away, and the next click on a bar brings the "
        "floating window back; a double click switches the crosshair off";
    r.steps = Steps({ShowKLine(),
                     {DoubleClickAt(kKLineChart, 170, 110), PointAt(kKLineChart, 260, 140),
                      ClickAt(kKLineChart, 200, 90), WaitWindow(kInspFloat), Click(kInspZoom),
                      ExpectUsable(kInspColumn), ExpectGone(kInspFloat), Click(kInspZoomed),
                      ExpectGone(kInspColumn), ClickAt(kKLineChart, 200, 90),
                      WaitWindow(kInspFloat), DoubleClickAt(kKLineChart, 170, 110),
                      ExpectGone(kInspFloat)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickChartDoubleClickSwitchesTheCrosshair";
    r.sight =
        "on the tick pane a double click inside the intraday chart switches the crosshair on, "
        "with no message (the program used to say it was not available), and a second one "
        "switches it off; the symbol box stays usable";
    r.steps = Steps({FirstPage(),
                     {WaitWindow(kInspTickChart), DoubleClick(kInspTickChart),
                      ExpectGone(kProgramMessage), DoubleClick(kInspTickChart),
                      ExpectGone(kProgramMessage), ExpectGone(kInspFloat),
                      ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
