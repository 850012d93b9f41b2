// The desktop rows of the sub-chart indicator dialog of the K-line chart. The comparison pane has
// no row: no page a person can open takes that pane type yet.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The weekly frequency button of the K-line chart (13005 days, 13006 weeks).
constexpr int kCmpWeeksButton = 13006;
constexpr int kCmpDaysButton = 13005;
// The indicator dialog, titled 副圖指標設定 for a sub-chart that is shown.
const CTarget kCmpIndicatorDialog = Window("副圖指標設定");
constexpr int kCmpIndicatorList = 1240;

}  // namespace

void AddCompareRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "KLineSubChartIndicatorDialogPicksAnIndicator";
    r.sight =
        "on the weekly K-line chart the context menu over the volume sub-chart offers "
        "副圖指標設定, which opens the indicator dialog on the sub-chart's indicator; typing 1 "
        "picks the list's first entry and Enter closes the dialog: the sub-chart shows that "
        "indicator's name in place of the volume's";
    r.steps = Steps({ShowKLine(),
                     {Picture("daily"), Click(FreqButton(kCmpWeeksButton)),
                      ExpectChanges(Spot(FreqButton(kCmpWeeksButton)), "daily", "weekly")},
                     // 副圖指標設定's key, I, over the volume sub-chart.
                     ChartMenu(300, 230, -1, {"i"}),
                     {WaitWindow(kCmpIndicatorDialog), ExpectFocused(kCmpIndicatorDialog.Id(kCmpIndicatorList)),
                      Type("1"), Press("Return"), ExpectGone(kCmpIndicatorDialog),
                      ExpectChanges(kKLineFirstSubName, "daily", "picked"),
                      // Back to days for the rows after.
                      Click(FreqButton(kCmpDaysButton))},
                     LeaveKLine()});
    rows.push_back(r);
  }
}
