// The desktop rows of the tools a person picks on the tick pane: the drawing tools' kind masks
// leave the crosshair alone to the tick pane's charts, and the pane's typed codes switch it.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget& kLtChart = kTickChart;
const CTarget kLtInspect = WindowOfClass("CInspectFrame");
// A place inside the first minutes of trades on the price area (09:08).
constexpr int kLtMorningX = 82;
constexpr int kLtPriceY = 100;
// The grey-white of the window's captions, symbol and time.
const CColour kLtRowText{0xc0c0c0, 60};

}  // namespace

void AddTickLineToolRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneTypedCodesSwitchTheCrosshair";
    r.sight =
        "with the tick pane active, *79 typed into the symbol box switches the intraday chart's "
        "crosshair on: a click on the price area opens the small window of the trade's values; "
        "*71 switches it off again and the window goes";
    r.steps = Steps({FirstPage(),
                     // With the arrow a click opens nothing. (Two clicks in one place would be
                     // taken for a double click, which switches the crosshair.)
                     {WaitWindow(kLtChart), TickChartTradedTo(kLtMorningX + 1),
                      ClickAt(kLtChart, 200, 60), ExpectGone(kLtInspect)},
                     EnterSymbol("*79"),
                     {ClickAt(kLtChart, kLtMorningX, kLtPriceY), WaitWindow(kLtInspect),
                      ExpectHolds(Spot(kLtInspect), kLtRowText, 40)},
                     EnterSymbol("*71"),
                     {ExpectGone(kLtInspect)}});
    rows.push_back(r);
  }
}
