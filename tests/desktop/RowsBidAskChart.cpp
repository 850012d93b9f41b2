// The desktop row of the bid/ask pane's chart crosshair: once the chart of the default page's
// bid/ask pane has its first minute, a double click on it switches the crosshair on, and a
// click puts it there with its two popups of the time and the value.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kBasChart = MainFrame().Kind("CBidAskChart");
// The chart's two popups, in the order the chart makes them: the value left of the plot, the
// time under the frame.
const CTarget kBasValue = kBasChart.Kind("CToolYValueWnd").Nth(0);
const CTarget kBasTime = kBasChart.Kind("CToolYValueWnd").Nth(1);
constexpr int kBasX = 160;
constexpr int kBasY = 50;
// The plot, without the value labels left of it and the hour labels and tab strip under it, and
// the default colour of its first line. The statistics rows are by the minute: at the session's
// start the chart has none, nothing to put the crosshair on, until the first minute closes.
const CSpot kBasPlot = Spot(kBasChart, 20, 10, -10, -40);
const CColour kBasLine{0x00E800, 8};

}  // namespace

void AddBidAskChartRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "BidAskChartCrosshairShowsTimeAndValue";
  r.sight =
      "once the bid/ask pane's chart draws its lines (the first minute of statistics), a double "
      "click on it switches the crosshair on: a click on the plot puts it there, and a popup "
      "left of the plot shows the value there and one under the frame the time of the row "
      "there; a double click switches it off and both popups go";
  r.steps = Steps(
      {FirstPage(),
       {WaitWindow(kBasChart), Within(ExpectHolds(kBasPlot, kBasLine, 3), 90000),
        ClickAt(kBasChart, kBasX, kBasY), ClickAt(kBasChart, kBasX, kBasY),
        PointAt(kBasChart, kBasX + 80, kBasY + 20), ClickAt(kBasChart, kBasX + 40, kBasY + 10),
        ExpectUsable(kBasValue), ExpectUsable(kBasTime), Picture("bid ask crosshair"),
        ClickAt(kBasChart, kBasX, kBasY), ClickAt(kBasChart, kBasX, kBasY), ExpectGone(kBasValue),
        ExpectGone(kBasTime)}});
  rows.push_back(r);
}
