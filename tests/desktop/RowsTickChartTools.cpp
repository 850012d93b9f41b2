// The desktop rows of the intraday chart as a host of the drawing tools: the tooltip naming the
// line under the mouse, and the crosshair's floating value window listing the trade under it
// (the crosshair's switch rows are in RowsInspect.cpp).

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget& kToolsChart = kTickChart;
// The thread's tip window of the line tooltip, and its text (the symbol's name, black on the
// tip's pale yellow).
const CTarget kToolsTip = WindowOfClass("tooltips_class32");
const CColour kToolsTipText{0x000000, 40};
// Where the day's line leaves the reference price: 10 pixels inside the price area's frame (at
// x 64), on the reference row, which the limit scale (座標一) keeps in place all day (measured on
// a picture of a run).
constexpr int kToolsLeadInX = 74;
constexpr int kToolsLeadInY = 114;
// The main frame's floating window of the crosshair's values, and its rows' colours: the
// captions and the symbol and time (grey-white), the price (rise, fall or flat).
const CTarget kToolsInspect = WindowOfClass("CInspectFrame");
const CColour kToolsRowText{0xc0c0c0, 60};
// Two places inside the first minutes of trades on the price area (09:06 and 09:11).
constexpr int kToolsMorningX = 80;
constexpr int kToolsLaterX = 85;
constexpr int kToolsPriceY = 100;

}  // namespace

void AddTickChartToolRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickChartLineTooltipNamesTheSymbol";
    r.sight =
        "resting the mouse on the intraday chart's price line, where it leaves the reference "
        "price at the day's start, shows a tooltip with the symbol's name (台積); moving away "
        "takes it down";
    r.steps = Steps({FirstPage(),
                     {WaitWindow(kToolsChart), Picture("chart"),
                      PointAt(kToolsChart, kToolsLeadInX, kToolsLeadInY), WaitWindow(kToolsTip),
                      ExpectHolds(Spot(kToolsTip), kToolsTipText, 20), Picture("tooltip"), PointAt(kToolsChart, 5, 5), ExpectGone(kToolsTip)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickChartCrosshairShowsTheTradesValues";
    r.sight =
        "a double click on the intraday chart switches the crosshair on; a click on the price "
        "area puts it on the trade there and a small window beside the chart lists the symbol, "
        "the trade's time, price and volume; a click further right changes the values; a double "
        "click switches the crosshair off and the window goes";
    r.steps = Steps({FirstPage(),
                     {WaitWindow(kToolsChart), TickChartTradedTo(kToolsLaterX + 1),
                      DoubleClick(kToolsChart), ExpectGone(kProgramMessage),
                      PointAt(kToolsChart, kToolsLaterX, kToolsPriceY + 20),
                      ClickAt(kToolsChart, kToolsMorningX, kToolsPriceY), WaitWindow(kToolsInspect),
                      ExpectHolds(Spot(kToolsInspect), kToolsRowText, 40), Picture("morning"),
                      ClickAt(kToolsChart, kToolsLaterX, kToolsPriceY),
                      ExpectChanges(Spot(kToolsInspect), "morning", "later"),
                      DoubleClick(kToolsChart), ExpectGone(kToolsInspect)}});
    rows.push_back(r);
  }
}
