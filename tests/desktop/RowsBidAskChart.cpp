// The desktop row of the bid/ask pane's chart crosshair: a double click on the chart of the
// default page's bid/ask pane switches the crosshair on, and its two popups show the time and
// the value under the pointer.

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

}  // namespace

void AddBidAskChartRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "BidAskChartCrosshairShowsTimeAndValue";
  r.sight =
      "a double click on the bid/ask pane's chart switches the crosshair on: a click on the plot "
      "puts it there, and a popup left of the plot shows the value there and one under the "
      "frame the time of the row there; a double click switches it off and both popups go";
  r.steps = Steps({FirstPage(),
                   {WaitWindow(kBasChart), ClickAt(kBasChart, kBasX, kBasY),
                    ClickAt(kBasChart, kBasX, kBasY), PointAt(kBasChart, kBasX + 80, kBasY + 20),
                    ClickAt(kBasChart, kBasX + 40, kBasY + 10), ExpectUsable(kBasValue),
                    ExpectUsable(kBasTime), Picture("bid ask crosshair"),
                    ClickAt(kBasChart, kBasX, kBasY), ClickAt(kBasChart, kBasX, kBasY),
                    ExpectGone(kBasValue), ExpectGone(kBasTime)}});
  rows.push_back(r);
}
