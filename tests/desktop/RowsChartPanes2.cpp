// The desktop rows of the chart panes' names and windows: the dual-symbol chart's names handed
// to the page.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kCp2DuelChart = MainFrame().Kind("CDuelChartWnd");
const CTarget kCp2CompareButton = MainFrame().Kind("CQOIconButton").Id(5015);
const CTarget kCp2SymbolSearch = Window("商品搜尋");
constexpr int kCp2SymbolSearchList = 1002;
// The dual chart's two title lines: the pane's symbol above, the compare symbol below, each
// name starting at the line's left end.
constexpr int kCp2NameX = 12;
constexpr int kCp2PrimaryNameY = 10;
constexpr int kCp2CompareNameY = 30;

// The chart menu's 圖形種類 (its letter T) on its nth entry: K線, 收盤線, 美國線, 點數圖,
// 雙商品比較, ...
std::vector<CStep> Cp2ChartType(const CTarget& chart, int nth) {
  std::vector<CStep> steps = {ClickAt(chart, 300, 120, 3), Press("t")};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  return steps;
}

}  // namespace

void AddChartPanes2Rows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineDualSymbolNamesReachThePage";
    r.sight =
        "with 2317 as the dual-symbol chart's compare symbol, a click on its name in the second "
        "title line shows 2317 in the page's tick pane (another reference price), and a click on "
        "the pane's own symbol's name in the first line brings the tick pane back to it";
    const CSpot list = Spot(kCp2SymbolSearch.Id(kCp2SymbolSearchList));
    r.steps = Steps({ShowKLine(),
                     {TickReferenceDrawn(), Picture("own symbol")},
                     Cp2ChartType(kKLineChart, 4),
                     {ExpectUsable(kCp2DuelChart),
                      Click(kCp2CompareButton),
                      WaitWindow(kCp2SymbolSearch),
                      Picture("nothing typed"),
                      Type("2317"),
                      ExpectChanges(list, "nothing typed", "listed"),
                      Press("Return"),
                      ExpectGone(kCp2SymbolSearch),
                      ClickAt(kCp2DuelChart, kCp2NameX, kCp2CompareNameY),
                      ExpectChanges(kTickReference, "own symbol", "compare symbol"),
                      ClickAt(kCp2DuelChart, kCp2NameX, kCp2PrimaryNameY),
                      TickReferenceAsIn("own symbol")},
                     Cp2ChartType(kCp2DuelChart, 0),
                     {ExpectUsable(kKLineChart)},
                     LeaveKLine()});
    rows.push_back(r);
  }
}
