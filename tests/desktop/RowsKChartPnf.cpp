// The desktop rows of the K-line pane's point-and-figure and dual-symbol charts: the dual chart's
// compare line, crosshair labels, high and low labels and a placed segment.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The chart windows the pane makes for chart types 3 and 4.
const CTarget kOXChart = MainFrame().Kind("COXChartWnd");
const CTarget kDuelChart = MainFrame().Kind("CDuelChartWnd");
// The grid of boxes below the title and the frequency strip, left of the price column.
const CSpot kOXGrid = Spot(kOXChart, 4, 50, -80, -4);
// Dark style: X boxes red (slot 28), O boxes green (slot 29).
const CColour kXBoxes{0xff3030, 8};
const CColour kOBoxes{0x00e800, 8};
// The dual chart's plot: the pane's symbol in pink (slot 222), the compare symbol in blue (221).
const CSpot kDuelPlot = Spot(kDuelChart, 70, 80, -70, -30);
const CColour kPrimaryLine{0xff80c0, 8};
const CColour kPlacedSegment{0x00ff00, 8};  // a placed segment's own colour, after the drag
const CColour kCompareLine{0x8080ff, 8};
const CTarget kCompareButton = MainFrame().Kind("CQOIconButton").Id(5015);
// Where the dual chart's crosshair labels show: its value over the right price axis, its date
// over the time axis below the plot.
const CSpot kDuelRightAxis = Spot(kDuelChart, -64, 80, -4, -40);
const CSpot kDuelTimeAxis = Spot(kDuelChart, 70, -24, -70, -4);
// The plot from below the button strip, left of its newest bars, which trades move: the high and
// low labels of older bars show there.
const CSpot kDuelOlderPlot = Spot(kDuelChart, 70, 42, -150, -30);
// Where the row's segment runs (client row 280, from x 150 to 350): below both lines of the
// older bars, so the press is on no line.
const CSpot kDuelTrendRow = Spot(kDuelChart, 180, 272, 320, 288);
// The last slots of the plot, left of the right price axis: the empty slots kept right of the
// newest bar, which no line reaches.
const CSpot kDuelMarginSlots = Spot(kDuelChart, -86, 80, -69, -40);
// The same columns from the title lines down: scrolled back, the line runs through them.
const CSpot kDuelMarginColumns = Spot(kDuelChart, -86, 40, -69, -30);
// The pane's symbol's name at the start of the title line, as the title shows it with its code.
const CSpot kDuelPrimaryName = Spot(kDuelChart, 2, 2, 123, 25);
const CDrawnText kDuelPrimaryNameText{"台積電(2330.TW)", "新細明體", -15};
// The second price label of the right axis: the scale stands on whole steps of the price.
const CSpot kDuelSecondLabel = Spot(kDuelChart, -64, 98, -30, 114);
const CDrawnText kDuelSecondLabelText{"1400", "新細明體", -13, 700};
// A band of the plot between two price labels' grid lines: the grid's vertical lines cross it.
const CSpot kDuelGridBand = Spot(kDuelChart, 70, 112, -70, 122);
const CColour kDuelGrid{0x606060, 8};
// The compare symbol's name at the start of the second title line.
const CSpot kDuelCompareName = Spot(kDuelChart, 2, 26, 110, 50);
const CDrawnText kDuelCompareNameText{"鴻海(2317.TW)", "新細明體", -15};
// The second title line after 2454 became the compare symbol: its longer name.
const CSpot kDuelCompareWideName = Spot(kDuelChart, 2, 26, 124, 50);
const CDrawnText kDuelMediaTekText{"聯發科(2454.TW)", "新細明體", -15};
const CTarget kPnfSearch = Window("商品搜尋");
// The first entries of a symbol's menu.
const CSpot kSymbolMenuTop = Spot(kMenuWindow, 4, 2, -4, 60);
constexpr int kPnfSearchList = 1002;

// The chart menu's 圖形種類 (its letter T) on its nth entry: K線, 收盤線, 美國線, 點數圖,
// 雙商品比較, ...
std::vector<CStep> ChooseChartType(const CTarget& chart, int nth) {
  std::vector<CStep> steps = {ClickAt(chart, 300, 120, 3), WaitWindow(kMenuWindow), Press("t"),
                              WaitWindow(kSubmenuWindow)};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  return steps;
}

}  // namespace

void AddKChartPnfRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLinePointAndFigure";
    r.sight =
        "圖形種類 > 點數圖 in the K-line chart's menu shows the point-and-figure chart: columns "
        "of red X boxes and green O boxes in its grid; 圖形種類 > K線 brings the candles back";
    r.steps = Steps({ShowKLine(),
                     ChooseChartType(kKLineChart, 3),
                     {ExpectUsable(kOXChart), ExpectHolds(kOXGrid, kXBoxes, 40),
                      ExpectHolds(kOXGrid, kOBoxes, 40)},
                     ChooseChartType(kOXChart, 0),
                     {ExpectUsable(kKLineChart), ExpectHolds(kKLineAverageTitle, kAverageTitle, 100)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineDualSymbolComparesTwoLines";
    r.sight =
        "圖形種類 > 雙商品比較 shows the dual-symbol chart with the pane's symbol as a pink line; "
        "its compare button opens the symbol search, and 2317 taken there adds its blue line "
        "over the same dates; a double click on the plot switches the crosshair on and a click "
        "puts it there with its value label at the right axis and its date label below the "
        "plot; another double click switches it off; 圖形種類 > K線 brings the candles back";
    const CSpot list = Spot(kPnfSearch.Id(kPnfSearchList));
    r.steps = Steps({ShowKLine(),
                     ChooseChartType(kKLineChart, 4),
                     {ExpectUsable(kDuelChart),
                      ExpectHolds(kDuelPlot, kPrimaryLine, 30),
                      Click(kCompareButton),
                      WaitWindow(kPnfSearch),
                      Picture("nothing typed"),
                      Type("2317"),
                      ExpectChanges(list, "nothing typed", "listed"),
                      Press("Return"),
                      ExpectGone(kPnfSearch),
                      ExpectHolds(kDuelPlot, kCompareLine, 30),
                      ExpectHolds(kDuelPlot, kPrimaryLine, 30),
                      Picture("no crosshair"),
                      DoubleClickAt(kDuelChart, 200, 150),
                      PointAt(kDuelChart, 260, 170),
                      ClickAt(kDuelChart, 240, 160),
                      ExpectChanges(kDuelRightAxis, "no crosshair", "value label"),
                      ExpectChanges(kDuelTimeAxis, "no crosshair", "date label"),
                      DoubleClickAt(kDuelChart, 200, 150)},
                     ChooseChartType(kDuelChart, 0),
                     {ExpectUsable(kKLineChart)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineDualSymbolKeepsEmptySlots";
    const CSpot list = Spot(kPnfSearch.Id(kPnfSearchList));
    r.sight =
        "the dual-symbol chart's title names the pane's symbol with its code, 台積電(2330.TW), "
        "and its line stops three bar slots short of the right price axis: the plot keeps "
        "empty slots right of the newest bar; 2317 taken with the compare button is named "
        "鴻海(2317.TW) on the second title line and its blue line stops as short; the right "
        "axis's labels stand on whole steps of the price (1435, 1400, ...) and the grid's "
        "vertical lines cross the plot at the time axis's labels";
    r.steps = Steps({ShowKLine(),
                     ChooseChartType(kKLineChart, 4),
                     {ExpectUsable(kDuelChart), ExpectHolds(kDuelPlot, kPrimaryLine, 30),
                      ExpectLacks(kDuelMarginSlots, kPrimaryLine),
                      // The compare symbol taken here whatever an earlier row left.
                      Click(kCompareButton),
                      WaitWindow(kPnfSearch), Picture("nothing typed"), Type("2317"),
                      ExpectChanges(list, "nothing typed", "listed"), Press("Return"),
                      ExpectGone(kPnfSearch), ExpectHolds(kDuelPlot, kCompareLine, 30),
                      ExpectDrawnText(kDuelPrimaryName, kPrimaryLine, kDuelPrimaryNameText),
                      ExpectDrawnText(kDuelCompareName, kCompareLine, kDuelCompareNameText),
                      ExpectLacks(kDuelMarginSlots, kCompareLine),
                      ExpectLacks(kDuelMarginSlots, kPrimaryLine),
                      ExpectDrawnText(kDuelSecondLabel, kPrimaryLine, kDuelSecondLabelText),
                      ExpectHolds(kDuelGridBand, kDuelGrid, 20)},
                     ChooseChartType(kDuelChart, 0),
                     {ExpectUsable(kKLineChart)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineDualSymbolCompareTitleMenuChoosesTheCompareSymbol";
    const CSpot list = Spot(kPnfSearch.Id(kPnfSearchList));
    r.sight =
        "a right click on the dual-symbol chart's second title line, 鴻海(2317.TW), opens that "
        "symbol's menu: its entries (個股頁面, 技術分析, ...) offered, then 比較商品 and "
        "加入自選清單 at its end; 比較商品 opens the "
        "symbol search, and 2454 taken there becomes the compare symbol: the second title line "
        "then names 聯發科(2454.TW); a click on the own symbol's name gives the page's tick "
        "pane its symbol back";
    r.steps = Steps({ShowKLine(),
                     {TickReferenceDrawn(), Picture("own symbol")},
                     ChooseChartType(kKLineChart, 4),
                     {ExpectUsable(kDuelChart), ExpectHolds(kDuelPlot, kPrimaryLine, 30),
                      // The compare symbol taken here whatever an earlier row left.
                      Click(kCompareButton), WaitWindow(kPnfSearch), Picture("nothing typed"),
                      Type("2317"), ExpectChanges(list, "nothing typed", "listed"),
                      Press("Return"), ExpectGone(kPnfSearch),
                      ExpectDrawnText(kDuelCompareName, kCompareLine, kDuelCompareNameText),
                      // The symbol's own entries at the menu's top are offered; Up from the
                      // menu's end passes the grayed send-price item: 加入自選清單, then 比較商品.
                      ClickAt(kDuelChart, 40, 38, 3), WaitWindow(kMenuWindow),
                      ExpectHolds(kSymbolMenuTop, EnabledText(), 100), Picture("compare menu"),
                      Press("Up"), Press("Up"), Press("Return"),
                      ExpectGone(kMenuWindow),
                      WaitWindow(kPnfSearch), Picture("search again"), Type("2454"),
                      ExpectChanges(list, "search again", "2454 listed"), Press("Return"),
                      ExpectGone(kPnfSearch), ExpectHolds(kDuelPlot, kCompareLine, 30),
                      // The mouse off the name, which it would show hovered.
                      PointAt(kDuelChart, 300, 200),
                      ExpectDrawnText(kDuelCompareWideName, kCompareLine, kDuelMediaTekText),
                      // The menu handed the compare symbol to the page; a click on the own
                      // symbol's name gives the page its symbol back.
                      ClickAt(kDuelChart, 12, 10), TickReferenceAsIn("own symbol")},
                     ChooseChartType(kDuelChart, 0),
                     {ExpectUsable(kKLineChart)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineDualSymbolZoomKeepsItsPlace";
    r.sight =
        "Page Up on the dual-symbol chart shows older bars up to the plot's right end; Ctrl+Left "
        "zooms in and the chart stays at those bars instead of jumping back to the newest; Home "
        "resets the zoom and shows the newest bar again, with the empty slots after it";
    r.steps = Steps({ShowKLine(),
                     ChooseChartType(kKLineChart, 4),
                     {ExpectUsable(kDuelChart), ExpectHolds(kDuelPlot, kPrimaryLine, 30),
                      ClickAt(kDuelChart, 300, 120), ExpectLacks(kDuelMarginColumns, kPrimaryLine),
                      Press("Prior"), ExpectHolds(kDuelMarginColumns, kPrimaryLine, 1),
                      Picture("paged back"), Press("ctrl+Left"),
                      ExpectChanges(kDuelPlot, "paged back", "zoomed in"),
                      ExpectHolds(kDuelMarginColumns, kPrimaryLine, 1), Press("Home"),
                      ExpectLacks(kDuelMarginColumns, kPrimaryLine)},
                     ChooseChartType(kDuelChart, 0),
                     {ExpectUsable(kKLineChart)},
                     LeaveKLine()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "KLineDualSymbolHighLowAndSegment";
    // A still market: a new high of the day would move the price scale and every line with it
    // between two pictures the row compares.
    r.market.speed = "0.001";
    r.sight =
        "on the dual-symbol chart the chart menu's 顯示最高最低價 writes the high and low prices "
        "beside the line's highest and lowest points, and the same item takes them away; the "
        "menu's 畫線工具 > 線段 and a drag across the plot place a segment that is still there "
        "when Page Up and Home move the view away and back; the eraser (*72) removes it";
    r.steps = Steps({ShowKLine(),
                     ChooseChartType(kKLineChart, 4),
                     {ExpectUsable(kDuelChart), ExpectHolds(kDuelPlot, kPrimaryLine, 30),
                      ClickAt(kDuelChart, 300, 120), Picture("plain"),
                      // 顯示最高最低價 (its letter H), on and off again.
                      ClickAt(kDuelChart, 300, 120, 3), WaitWindow(kMenuWindow), Press("h"),
                      ExpectGone(kMenuWindow), ExpectChanges(kDuelOlderPlot, "plain", "high low"),
                      ClickAt(kDuelChart, 300, 120, 3), WaitWindow(kMenuWindow), Press("h"),
                      ExpectGone(kMenuWindow), ExpectAsIn(kDuelOlderPlot, "plain")},
                     // 畫線工具 (its letter D) opens on 選取; two entries down is 線段.
                     {ClickAt(kDuelChart, 330, 140, 3), WaitWindow(kMenuWindow), Press("d"),
                      WaitWindow(kSubmenuWindow), Press("Down"), Press("Down"), Press("Return"),
                      ExpectGone(kMenuWindow),
                      PointAt(kDuelChart, 150, 280), Drag(kDuelChart, 150, 280, 350, 280),
                      // The picture once the segment is placed, not of the drag's rubber band.
                      ExpectHolds(kDuelTrendRow, kPlacedSegment, 100),
                      ExpectChanges(kDuelTrendRow, "plain", "segment")},
                     // With the arrow again the view moves away and back: the segment is there.
                     EnterSymbol("*84"),
                     {ClickAt(kDuelChart, 300, 120), Press("Prior"), Press("Home"),
                      ExpectAsIn(kDuelTrendRow, "segment")},
                     EnterSymbol("*72"),
                     {ClickAt(kDuelChart, 250, 280)},
                     EnterSymbol("*84"),
                     {ExpectAsIn(kDuelTrendRow, "plain")},
                     ChooseChartType(kDuelChart, 0),
                     {ExpectUsable(kKLineChart)},
                     LeaveKLine()});
    rows.push_back(r);
  }
}
