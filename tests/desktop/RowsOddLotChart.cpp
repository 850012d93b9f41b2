// The desktop rows of the tick pane's odd-lot chart: the pane's first layout chosen on the tick
// settings' general page and the chart's kind on their rotation page, it draws the symbol's odd-lot line, its volume
// bars and its scales under a title strip whose option button opens the chart's menu; the menu's
// first item switches the board-lot line over the odd-lot one.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kOddChart = MainFrame().Kind("COddTickChart");
const CTarget kOddMenu = WindowOfClass("QMenu");
const CTarget kOddSettings = Window("走勢設定");
// The general page: the first of the five layout pictures (the slot's child alone) and the
// fourth (the default page's).
constexpr int kOddFirstLayout = 1103;
constexpr int kOddFourthLayout = 1106;
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab, and the
// rotation page's kinds on offer and chosen.
const CTarget kOddSheetTabs = kOddSettings.Kind("CTabCtrl");
constexpr int kOddRotationTabX = 116;
constexpr int kOddRotationTabY = 10;
constexpr int kOddOfferedKinds = 1240;
constexpr int kOddChosenKinds = 1241;
// The chart's option button in its title strip.
const CTarget kOddOptionButton = MainFrame().Kind("CQOIconButton").Id(8988);

// The default scheme's colours: the odd-lot line and the volume labels (light grey), the volume
// bars (orange), the title's symbol (cyan).
const CColour kOddLine{0xC0C0C0, 8};
const CColour kOddVolume{0xFF8000, 24};
const CColour kOddSymbol{0x00E0E0, 8};
// The chart below its title strip; the scale column along its left side; the title strip.
const CSpot kOddPlot = Spot(kOddChart, 0, 30, -1, -1);
const CSpot kOddScale = Spot(kOddChart, 0, 30, 60, -1);
const CSpot kOddTitle = Spot(kOddChart, 20, 0, -1, 22);

// The tick settings from the pane's menu over one of its children.
std::vector<CStep> OddOpenSettings(const CTarget& child) {
  return {ClickAt(child, 120, 120, 3), WaitWindow(kOddMenu),       Press("s"),
          ExpectGone(kOddMenu),        WaitWindow(kOddSettings), ExpectUsable(kOddSettings.Text("確定"))};
}

// On the general page a layout picture, then on the rotation page the chart's kind put in or
// taken out of the kinds the pane's slot shows, then OK.
std::vector<CStep> OddChooseLayout(int layoutId, bool putIn) {
  std::vector<CStep> steps = {Click(kOddSettings.Id(layoutId)),
                              ClickAt(kOddSheetTabs, kOddRotationTabX, kOddRotationTabY),
                              ExpectUsable(kOddSettings.Id(kOddOfferedKinds))};
  if (putIn) {
    // 零股走勢 is the last kind but one on offer.
    for (CStep step : {Click(kOddSettings.Id(kOddOfferedKinds)), Press("End"), Press("Up"),
                       Click(kOddSettings.Text("->"))})
      steps.push_back(step);
  } else {
    // The chosen list's first (only) row.
    steps.push_back(ClickAt(kOddSettings.Id(kOddChosenKinds), 40, 8));
    steps.push_back(Click(kOddSettings.Text("<-")));
  }
  steps.push_back(Click(kOddSettings.Text("確定")));
  steps.push_back(ExpectGone(kOddSettings));
  return steps;
}

}  // namespace

void AddOddLotChartRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheOddLotChart";
  r.sight =
      "with the first layout on the tick settings' general page and 零股走勢 chosen on their "
      "rotation page the tick pane shows the odd-lot chart alone: the odd-lot line over the day's sessions with "
      "its volume bars and their labels, and the symbol with the odd-lot quote in the title "
      "strip; its option button opens the chart's menu, whose first item switches the board-lot "
      "line over the odd-lot one; the fourth layout without the kind brings the page back";
  r.steps = Steps({FirstPage(),
                   OddOpenSettings(MainFrame().Kind("CTickChartWnd")),
                   OddChooseLayout(kOddFirstLayout, true),
                   {WaitWindow(kOddChart), ExpectHolds(kOddPlot, kOddLine, 40),
                    ExpectHolds(kOddPlot, kOddVolume, 20), ExpectHolds(kOddScale, kOddLine, 10),
                    ExpectHolds(kOddTitle, kOddSymbol, 20), ExpectUsable(kOddOptionButton),
                    Picture("odd lot"), Click(kOddOptionButton), WaitWindow(kOddMenu),
                    Press("Down"), Press("Return"), ExpectGone(kOddMenu),
                    ExpectChanges(kOddPlot, "odd lot", "board lot switched")},
                   OddOpenSettings(kOddChart),
                   OddChooseLayout(kOddFourthLayout, false),
                   {ExpectGone(kOddChart), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
  rows.push_back(r);
}
