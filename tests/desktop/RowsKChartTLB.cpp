// The desktop rows of the K-line pane's three-line-break chart (chart type 6): reached from the
// chart's context menu, its boxes drawn, its view moved by the pane's keys, the box under the
// crosshair listed, the crosshair's price on the axis, and the tool cursor's price and date popups.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kTLBChart = MainFrame().Kind("CTLBChartWnd");
// The chart area below the title row and the button strip (some 46 pixels), left of the price
// axis and above the time axis (measured on a picture of a run).
const CSpot kTLBBoxes = Spot(kTLBChart, 4, 60, -70, -30);
// The border of a rising box in the dark style (colour slot 28); its body is a darker red.
const CColour kUpBox{0xFF3030, 24};
// Where the row's trend line runs across the boxes.
const CSpot kTLBTrendRow = Spot(kTLBChart, 120, 140, 280, 160);

// The price axis right of the boxes, where the crosshair's price shows.
const CSpot kTLBPriceAxis = Spot(kTLBChart, -68, 60, -2, -30);

// Placed parallel lines (dark style: green) fill the chart; above the older boxes at its left
// only they and the grid are drawn (measured on a picture of a run).
const CColour kTLBParallelLines{0x00ff00, 24};
const CSpot kTLBUpperLeft = Spot(kTLBChart, 10, 80, 150, 140);

// The tool cursor's two popups: the price beside the price axis, the box's date below the chart.
const CTarget kTLBPricePopup = MainFrame().Kind("CToolYValueWnd");
const CTarget kTLBDatePopup = MainFrame().Kind("CToolYValueWnd").Nth(1);

// The main frame's floating window of the crosshair's values, and the grey-white of its rows.
const CTarget kTLBInspect = WindowOfClass("CInspectFrame");
const CColour kTLBInspectText{0xc0c0c0, 60};

// The chart-type popup is the second entry of the chart's menu; it opens on its first entry,
// K線. Up from there wraps to the last entry, 只顯示副圖, and once more to 新價線, whether or not
// the entries of the other chart kinds are enabled.
std::vector<CStep> ChooseThreeLineBreak() {
  return Steps({ChartMenu(300, 120, 1, {"Right", "Up", "Up", "Return"}), {ExpectUsable(kTLBChart)}});
}
std::vector<CStep> BackToCandles() {
  return {ClickAt(kTLBChart, 300, 120, 3), WaitWindow(kMenuWindow), Press("Down"), Press("Down"),
          Press("Right"), WaitWindow(kSubmenuWindow), Press("Return"), ExpectUsable(kKLineChart)};
}

}  // namespace

void AddKChartTLBRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineThreeLineBreakBoxes";
    r.sight =
        "圖形種類 > 新價線 in the K-line chart's menu shows the three-line-break chart with its "
        "rising boxes in red; Page Up pages back to older boxes, Home (the pane's zoom reset) "
        "shows the newest ones again, and 圖形種類 > K線 brings the candles back";
    r.steps = Steps({ShowKLine(),
                     ChooseThreeLineBreak(),
                     {ExpectHolds(kTLBBoxes, kUpBox, 30),
                      // A click gives the pane the keys.
                      ClickAt(kTLBChart, 300, 120), ExpectFocused(MainFrame().Kind("CKChartPaneWnd")), Picture("tlb-latest"), Press("Prior"),
                      ExpectChanges(kTLBBoxes, "tlb-latest", "tlb-older"), Press("Home"),
                      ExpectChanges(kTLBBoxes, "tlb-older", "tlb-newest"),
                      ExpectHolds(kTLBBoxes, kUpBox, 30)},
                     BackToCandles(),
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineTrendLineOnThreeLineBreak";
    r.sight =
        "on the three-line-break chart the trend line's code *83 and a drag across the boxes "
        "place a magenta trend line that stays drawn over the boxes, also after Page Up and Home "
        "move the view away and back; the eraser (*72) removes it";
    r.steps = Steps({ShowKLine(),
                     ChooseThreeLineBreak(),
                     {ClickAt(kTLBChart, 300, 120), ExpectFocused(MainFrame().Kind("CKChartPaneWnd")), Picture("tlb-before")},
                     EnterSymbol("*83"),
                     {Drag(kTLBChart, 100, 150, 300, 150),
                      ExpectHolds(kTLBTrendRow, kTrendLine, 100), Press("Prior"), Press("Home"),
                      ExpectHolds(kTLBTrendRow, kTrendLine, 100)},
                     EnterSymbol("*72"),
                     {ClickAt(kTLBChart, 200, 150)},
                     EnterSymbol("*84"),
                     BackToCandles(),
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "ThreeLineBreakCrosshairListsTheBox";
    r.sight =
        "on the three-line-break chart a double click switches the crosshair on; a click on a box "
        "opens the small window beside the chart with that box's date, name, prices, its state "
        "under the caption 新價線3, where it starts and ends and its top and bottom; the Left key "
        "steps to an older box and the values change; a double click switches it off and the "
        "window goes";
    r.steps = Steps({ShowKLine(),
                     ChooseThreeLineBreak(),
                     {ExpectHolds(kTLBBoxes, kUpBox, 30), DoubleClickAt(kTLBChart, 300, 120),
                      PointAt(kTLBChart, 260, 140),
                      ClickAt(kTLBChart, 300, 150), WaitWindow(kTLBInspect),
                      ExpectHolds(Spot(kTLBInspect), kTLBInspectText, 40), Picture("box"),
                      Press("Left"), Press("Left"), Press("Left"),
                      ExpectChanges(Spot(kTLBInspect), "box", "older"),
                      DoubleClickAt(kTLBChart, 300, 120),
                      ExpectGone(kTLBInspect)},
                     BackToCandles(),
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "ThreeLineBreakCursorShowsItsPrice";
    r.sight =
        "on the three-line-break chart the crosshair, switched on with a double click and put on "
        "a box with a click, shows its price in a small box on the price axis and the box's date "
        "below the chart; the Left key steps it to older boxes and the price on the axis follows; "
        "switched off with a double click, both boxes go";
    r.steps = Steps({ShowKLine(),
                     ChooseThreeLineBreak(),
                     {ExpectHolds(kTLBBoxes, kUpBox, 30), ClickAt(kTLBChart, 300, 120),
                      Picture("axis-plain"), ClickAt(kTLBChart, 300, 120),
                      PointAt(kTLBChart, 260, 140), ClickAt(kTLBChart, 300, 150),
                      WaitWindow(kTLBInspect),
                      ExpectChanges(kTLBPriceAxis, "axis-plain", "axis-cursor"), Press("Left"),
                      Press("Left"), Press("Left"),
                      ExpectChanges(kTLBPriceAxis, "axis-cursor", "axis-moved"),
                      DoubleClickAt(kTLBChart, 300, 120),
                      ExpectGone(kTLBInspect),
                      ExpectChanges(kTLBPriceAxis, "axis-moved", "axis-off")},
                     BackToCandles(),
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "ThreeLineBreakToolCursorShowsPriceAndDate";
    r.sight =
        "on the three-line-break chart, while the parallel lines (*80) wait for their spacing "
        "after the base line's drag, the pointer over the boxes shows the price under it in a "
        "popup beside the price axis and the box's date in a popup below the chart; the click "
        "that places the lines takes both away, and the eraser (*72) removes the lines";
    r.steps = Steps({ShowKLine(),
                     ChooseThreeLineBreak(),
                     {ExpectHolds(kTLBBoxes, kUpBox, 30), ClickAt(kTLBChart, 300, 120),
                      Picture("before")},
                     EnterSymbol("*80"),
                     {Drag(kTLBChart, 120, 150, 280, 150), PointAt(kTLBChart, 200, 136),
                      PointUntil(kTLBChart, 200, 135, ExpectUsable(kTLBPricePopup)),
                      ExpectUsable(kTLBDatePopup), ClickAt(kTLBChart, 200, 135),
                      ExpectGone(kTLBPricePopup), ExpectGone(kTLBDatePopup),
                      ExpectHolds(kTLBUpperLeft, kTLBParallelLines, 50)},
                     EnterSymbol("*72"),
                     {ClickAt(kTLBChart, 200, 150)},
                     EnterSymbol("*84"),
                     {ExpectAsIn(kTLBUpperLeft, "before")},
                     BackToCandles(),
                     LeaveKLine()});
    rows.push_back(r);
  }
}
