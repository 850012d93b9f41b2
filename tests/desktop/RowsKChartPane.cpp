// The desktop rows of the K-line pane itself: its settings sheet taking a new symbol.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The settings sheet that the chart menu's K線設定 opens (titled after the pane type), with the
// general page's symbol edit.
const CTarget kKpSheet = WindowWith("K線");
constexpr int kKpSymbolEdit = 1121;
// The first tab of the K-line area: its title.
const CSpot kKpFirstTab = Spot(kKLineTabs, 16, 0, 130, -1);

}  // namespace

void AddKChartPaneFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineSettingsSymbolRetitlesTheTab";
    r.start = CStart::Fresh;
    r.sight =
        "the K-line chart menu's K線設定 opens the pane's settings sheet; on its general page 2317 "
        "typed as the symbol and 確定 chart 鴻海 instead, and the area's K-line tab takes the new "
        "symbol's name into its title";
    r.steps =
        Steps({LoginSteps(),
               ShowKLine(),
               {Picture("before")},
               ChartMenu(300, 100, -1, {"s"}),
               {WaitWindow(kKpSheet), Click(kKpSheet.Id(kKpSymbolEdit)), Press("ctrl+a"),
                Type("2317"), Press("Return"), ExpectText(kKpSheet.Id(kKpSymbolEdit), "2317 鴻海"),
                Click(kKpSheet.Text("確定")), ExpectGone(kKpSheet),
                ExpectChanges(kKLineAverageTitle, "before", "charted"),
                ExpectChanges(kKpFirstTab, "before", "retitled")}});
    rows.push_back(r);
  }
}
