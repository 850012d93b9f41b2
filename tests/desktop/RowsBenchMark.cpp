// The desktop row of the tick pane's benchmark window: put alone into the pane through the tick
// settings' rotation page, it shows the first symbol of the pane's current benchmark list (for
// 2330.TW the simulated market's first related symbol, the warrant 030001.TW) with its title,
// quote table and the day's line; a double click on the title hands that symbol to the main
// frame's symbol box.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kBmChart = MainFrame().Kind("CTickChartWnd");
const CTarget kBmMenu = WindowOfClass("QMenu");
const CTarget kBmSettings = Window("走勢設定");
const CTarget kBmSheetTabs = kBmSettings.Kind("CTabCtrl");
constexpr int kBmRotationTabX = 116;
constexpr int kBmRotationTabY = 10;
constexpr int kBmOfferedKinds = 1240;
constexpr int kBmChosenKinds = 1241;
constexpr int kBmFirstLayout = 1103;
constexpr int kBmFourthLayout = 1106;
// 參考指標 (26) is the thirty-second kind on offer.
constexpr int kBmBenchRow = 31;

const CTarget kBmWnd = MainFrame().Kind("CBenchMarkWnd");
// The dark scheme: the title in the symbol colour (yellow), captions in grey, the chart's frame
// and grid lines in dark grey, the hours under it in cyan.
const CColour kBmTitleInk{0xFFFF00, 24};
const CColour kBmCaptionInk{0xC0C0C0, 24};
const CColour kBmGridInk{0x606060, 8};
const CColour kBmHourInk{0x00E0E0, 24};
const CSpot kBmTitle = Spot(kBmWnd, 0, 0, 240, 22);
const CSpot kBmTables = Spot(kBmWnd, 0, 22, -1, 120);
const CSpot kBmChartArea = Spot(kBmWnd, 0, 120, -1, -1);
const CSpot kBmHours = Spot(kBmWnd, 0, -24, -1, -1);

std::vector<CStep> BmOpenRotationPage(const CTarget& child, int layoutId) {
  return {ClickAt(child, 120, 60, 3),
          WaitWindow(kBmMenu),
          Press("s"),
          ExpectGone(kBmMenu),
          WaitWindow(kBmSettings),
          ExpectUsable(kBmSettings.Text("確定")),
          Click(kBmSettings.Id(layoutId)),
          ClickAt(kBmSheetTabs, kBmRotationTabX, kBmRotationTabY),
          ExpectUsable(kBmSettings.Id(kBmOfferedKinds))};
}

std::vector<CStep> BmChooseBenchmark() {
  std::vector<CStep> steps = BmOpenRotationPage(kBmChart, kBmFirstLayout);
  steps.push_back(Click(kBmSettings.Id(kBmOfferedKinds)));
  steps.push_back(Press("Home"));
  for (int i = 0; i < kBmBenchRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kBmSettings.Text("->")));
  steps.push_back(Click(kBmSettings.Text("確定")));
  steps.push_back(ExpectGone(kBmSettings));
  return steps;
}

std::vector<CStep> BmTakeAway() {
  return Steps({BmOpenRotationPage(kBmWnd, kBmFourthLayout),
                {ClickAt(kBmSettings.Id(kBmChosenKinds), 40, 8), Click(kBmSettings.Text("<-")),
                 Click(kBmSettings.Text("確定")), ExpectGone(kBmSettings)}});
}

}  // namespace

void AddBenchMarkRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickBenchmarkWindowShowsTheBenchmarkAndHandsItOn";
  r.sight =
      "with 2330 in the symbol box, the first layout and 參考指標 chosen in the tick settings the "
      "tick pane shows the benchmark window of the first symbol of its current benchmark list "
      "(030001.TW, a warrant "
      "of 2330.TW): its name in yellow at the top, the quote table in grey below it, the day's "
      "chart with its frame, grid lines and price labels and the hours under it in cyan; a "
      "double click on the name puts 030001.TW into the symbol box; the fourth layout without "
      "the kind brings the trade list back";
  // The benchmark list is the page symbol's: 2330.TW's, whatever an earlier row left there.
  r.steps = Steps(
      {FirstPage(),
       EnterSymbol("2330"),
       BmChooseBenchmark(),
       {WaitWindow(kBmWnd), Within(ExpectHolds(kBmTitle, kBmTitleInk, 30), 30000),
        ExpectHolds(kBmTables, kBmCaptionInk, 200), ExpectHolds(kBmChartArea, kBmGridInk, 300),
        ExpectHolds(kBmHours, kBmHourInk, 20), Picture("benchmark"), DoubleClickAt(kBmWnd, 8, 8),
        ExpectText(kSymbolBox, "030001.TW")},
       BmTakeAway(),
       {ExpectGone(kBmWnd), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)},
       EnterSymbol("2330")});
  rows.push_back(r);
}
