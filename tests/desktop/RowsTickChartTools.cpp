// The desktop rows of the intraday chart as a host of the drawing tools: the tooltip naming the
// line under the mouse (the crosshair's rows are in RowsInspect.cpp).

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The default page's intraday chart.
const CTarget kToolsChart = MainFrame().Kind("CTickChartWnd");
// The thread's tip window of the line tooltip, and its text (the symbol's name, black on the
// tip's pale yellow).
const CTarget kToolsTip = WindowOfClass("tooltips_class32");
const CColour kToolsTipText{0x000000, 40};
// Where the day's line leaves the reference price: 10 pixels inside the price area's frame (at
// x 64), on the reference row, which the limit scale (座標一) keeps in place all day (measured on
// a picture of a run).
constexpr int kToolsLeadInX = 74;
constexpr int kToolsLeadInY = 114;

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
}
