// The desktop rows of the comparison pane and of the sub-chart indicator dialog of the K-line
// chart.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The weekly frequency button of the K-line chart (13005 days, 13006 weeks).
constexpr int kCmpWeeksButton = 13006;
constexpr int kCmpDaysButton = 13005;
// The indicator dialog, titled 副圖指標設定 for a sub-chart that is shown.
const CTarget kCmpIndicatorDialog = Window("副圖指標設定");
constexpr int kCmpIndicatorList = 1240;

// The menu bar's 窗格 menu (shown from the toolbar's context menu, as RowsMenus.cpp does) and
// the comparison chart of the effect pane.
constexpr int kCmpBarEmptyX = 1200;
constexpr int kCmpBarY = 16;
constexpr int kCmpMenuBarY = 10;
constexpr int kCmpPaneMenuX = 380;
const CTarget kCmpPopup = WindowOfClass("CXTPPopupBar");
const CTarget kCmpCompareChart = MainFrame().Kind("CEffectCompareWnd");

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

// Rows with a client of their own, played with the other fresh rows.
void AddCompareFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "ComparisonPaneFromThePaneMenu";
    r.sight =
        "窗格 > 效果 turns the active area into the comparison pane, whose chart draws the "
        "return lines of its symbols under their names";
    r.expectedFailure =
        "the installation's pages are system pages, whose areas take no other pane type, and a "
        "person cannot make a page of their own yet (新增頁面 is not available, 另存頁面 keeps "
        "the page a system page)";
    // A client of its own: the row shows the menu bar in the toolbar's place.
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(), FirstPage(),
                     {ClickAt(MainFrame(), kCmpBarEmptyX, kCmpBarY, 3), WaitWindow(kCmpPopup),
                      // 工具列一 to 四, then 功能表列.
                      Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Down"),
                      Press("Return"), ExpectGone(kCmpPopup), ClickAt(kWatchGrid, 40, -20),
                      ClickAt(MainFrame(), kCmpPaneMenuX, kCmpMenuBarY), WaitWindow(WindowWith("窗格")),
                      // Up from the top: 設定, then the pane types from the last, 效果.
                      Press("Up"), Press("Up"), Press("Return"),
                      Within(ExpectUsable(kCmpCompareChart), 5000)}});
    rows.push_back(r);
  }
}
