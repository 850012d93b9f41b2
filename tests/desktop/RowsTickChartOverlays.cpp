// The desktop rows of the intraday chart's benchmarks and overlays: a benchmark line chosen in
// the tick pane's benchmark dialog (參考指標) is drawn in the chart, and the day's high and low
// labels and the CDP levels switched on in the tick settings' chart page show over the lines.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kTcoChart = MainFrame().Kind("CTickChartWnd");
const CTarget kTcoMenu = WindowOfClass("QMenu");
// The chart's price area: right of the price labels, above the volume area; the benchmark's
// lead-in at the price area's foot, right of the labels (measured on a picture of a run of the
// default page with the trade pane docked below the pages, the chart 396 by 377 pixels: the
// lead-in on rows 198 and 199; the price area's foot follows the chart's height).
const CSpot kTcoPriceArea = Spot(kTcoChart, 60, 2, 340, 215);
const CSpot kTcoBenchLead = Spot(kTcoChart, 56, 186, 96, 212);
// The default scheme's colours: the first benchmark's line (yellow), the CDP levels (orange).
const CColour kTcoBenchYellow{0xFFFF00, 8};
const CColour kTcoCdpOrange{0xFF8000, 8};

// The benchmark dialog: its show switch and the symbols to tick (for 2330.TW list 1 alone,
// its related warrant, ticked).
const CTarget kTcoBenchDlg = Window("參考指標");
constexpr int kTcoBenchShow = 1208;
constexpr int kTcoBenchSymbols = 1240;
constexpr int kTcoOk = 1;

// The tick settings sheet and its chart page (the second tab, 走勢圖); a check box takes a click
// on its box, at its left.
const CTarget kTcoSettings = Window("走勢設定");
const CTarget kTcoSheetTabs = kTcoSettings.Kind("CTabCtrl");
constexpr int kTcoChartTabX = 68;
constexpr int kTcoChartTabY = 10;

std::vector<CStep> TcoOpenBenchDialog() {
  return {ClickAt(kTcoChart, 120, 120, 3),
          WaitWindow(kTcoMenu),
          Press("b"),
          ExpectGone(kTcoMenu),
          WaitWindow(kTcoBenchDlg),
          ExpectUsable(kTcoBenchDlg.Id(kTcoOk))};
}

std::vector<CStep> TcoOpenChartPage() {
  return {ClickAt(kTcoChart, 120, 120, 3),
          WaitWindow(kTcoMenu),
          Press("s"),
          ExpectGone(kTcoMenu),
          WaitWindow(kTcoSettings),
          ExpectUsable(kTcoSettings.Text("確定")),
          ClickAt(kTcoSheetTabs, kTcoChartTabX, kTcoChartTabY),
          ExpectUsable(kTcoSettings.Text("最高最低價"))};
}

}  // namespace

void AddTickChartOverlayRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickChartDrawsTheBenchmarkChosenInItsDialog";
    r.sight =
        "the default page's intraday chart draws its ticked benchmark (the symbol's related "
        "warrant, in the chart's own units of list 1: at the foot of the price area) in yellow; "
        "in the benchmark dialog the show switch unticked with the mouse and 確定 by Return "
        "takes the line away, ticked again brings it back";
    r.steps =
        Steps({FirstPage(),
               {ExpectHolds(kTcoBenchLead, kTcoBenchYellow, 15), Picture("benchmark")},
               TcoOpenBenchDialog(),
               {ExpectUsable(kTcoBenchDlg.Id(kTcoBenchSymbols)),
                Click(kTcoBenchDlg.Id(kTcoBenchShow)), Press("Return"), ExpectGone(kTcoBenchDlg),
                ExpectChanges(kTcoBenchLead, "benchmark", "no benchmark")},
               TcoOpenBenchDialog(),
               {Click(kTcoBenchDlg.Id(kTcoBenchShow)), Press("Return"), ExpectGone(kTcoBenchDlg),
                ExpectHolds(kTcoBenchLead, kTcoBenchYellow, 15), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickChartShowsTheHighLowAndCdpLevels";
    r.sight =
        "with 最高最低價 and CDP ticked on the tick settings' chart page the intraday chart draws "
        "the CDP levels (the previous day's) as orange lines across its price area with their "
        "marks at the right edge and the day's high and low prices as labels beside their "
        "points; unticked, both go";
    r.steps = Steps(
        {FirstPage(),
         {Picture("plain")},
         TcoOpenChartPage(),
         {ClickAt(kTcoSettings.Text("最高最低價"), 6, 6), ClickAt(kTcoSettings.Text("CDP"), 6, 6),
          Click(kTcoSettings.Text("確定")), ExpectGone(kTcoSettings),
          ExpectHolds(kTcoPriceArea, kTcoCdpOrange, 300),
          ExpectChanges(kTcoPriceArea, "plain", "marks")},
         TcoOpenChartPage(),
         {ClickAt(kTcoSettings.Text("最高最低價"), 6, 6), ClickAt(kTcoSettings.Text("CDP"), 6, 6),
          Click(kTcoSettings.Text("確定")), ExpectGone(kTcoSettings), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
