// The desktop rows of the sub-chart indicator dialog of the K-line chart, and of the comparison
// pane: the menu bar's 窗格 > 效果 turns the active area of a page of the user's own into it.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The weekly frequency button of the K-line chart (13005 days, 13006 weeks).
constexpr int kCmpWeeksButton = 13006;
constexpr int kCmpDaysButton = 13005;
// The indicator dialog, titled 副圖指標設定 for a sub-chart that is shown.
const CTarget kCmpIndicatorDialog = Window("副圖指標設定");
constexpr int kCmpIndicatorList = 1240;

// The easy toolbar's 功能 drop-down, and an empty stretch of the toolbar right of its controls.
constexpr int kCmpFunctionX = 158, kCmpBarY = 16;
constexpr int kCmpBarEmptyX = 1200;
// The menu bar once it shows: 窗格 after 檢視 (measured on a picture of a run, client row 10).
constexpr int kCmpPaneMenuX = 380, kCmpMenuBarY = 10;
const CTarget kCmpFavourite = Window("加入我的最愛");
constexpr int kCmpNameEdit = 1121;
// The comparison chart, its settings sheet and the sheet's first comparison symbol edit.
const CTarget kCmpChart = MainFrame().Kind("CEffectCompareWnd");
const CSpot kCmpPlot = Spot(kCmpChart, 4, 40, -60, -24);
// The return lines in the dark style: the pane's symbol yellow (slot 371), the first comparison
// symbol white (slot 372).
const CColour kCmpMainLine{0xffff00, 24};
const CColour kCmpFirstOtherLine{0xffffff, 8};
// The title line right of the pane symbol's name, price and change: the comparison symbols'.
const CSpot kCmpTitleRest = Spot(kCmpChart, 200, 0, 700, 18);
const CTarget kCmpSheet = Window("效果設定");
constexpr int kCmpFirstOther = 1123;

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

void AddCompareFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "ComparisonPaneDrawsTheReturnLines";
    r.start = CStart::Fresh;
    r.sight =
        "on the page saved under a name of the user's own, the menu bar's 窗格 > 效果 turns the "
        "watch list's area into the comparison pane, which draws the return line of the list's "
        "symbol 2330 in yellow; 窗格 > 設定 (效果設定) with 2317 typed as the first comparison "
        "symbol adds 鴻海 to the title line and its return line in white";
    r.steps = Steps(
        {LoginSteps(),
         // 另存頁面 (its key A): the default page is a system page, saved under a new name, and
         // opened again as the first recent page.
         {ClickAt(MainFrame(), kCmpFunctionX, kCmpBarY), WaitWindow(kPopup), Press("a"),
          ExpectGone(kPopup), WaitWindow(kProgramMessage), Press("alt+y"), WaitWindow(kCmpFavourite),
          Click(kCmpFavourite.Id(kCmpNameEdit)), Press("ctrl+a"), Type("Compare"),
          Press("Return"), ExpectGone(kCmpFavourite),
          ClickAt(MainFrame(), kCmpFunctionX, kCmpBarY), WaitWindow(kPopup), Press("1"),
          ExpectGone(kPopup), ExpectUsable(kSymbolBox),
          // The toolbar's context menu: 工具列一 to 四, 功能表列.
          ClickAt(MainFrame(), kCmpBarEmptyX, kCmpBarY, 3), WaitWindow(kPopup), Press("Down"),
          Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Return"),
          ExpectGone(kPopup),
          // The watch list's area is the active one.
          ClickAt(kWatchGrid, 40, 40), Picture("list"),
          ClickAt(MainFrame(), kCmpPaneMenuX, kCmpMenuBarY), WaitWindow(WindowWith("窗格")),
          // Up wraps to 設定, once more to 效果.
          Press("Up"), Press("Up"), Press("Return"), ExpectGone(kPopup), ExpectUsable(kCmpChart),
          // The list's symbol carries over: its return line.
          ExpectHolds(kCmpPlot, kCmpMainLine, 300), Picture("effect"),
          ClickAt(MainFrame(), kCmpPaneMenuX, kCmpMenuBarY), WaitWindow(WindowWith("窗格")),
          Press("Up"), Press("Return"), ExpectGone(kPopup), WaitWindow(kCmpSheet),
          // Enter looks the typed code up: the edit shows the symbol with its name.
          Click(kCmpSheet.Id(kCmpFirstOther)), Type("2317"), Press("Return"),
          ExpectText(kCmpSheet.Id(kCmpFirstOther), "2317 鴻海"), Click(kCmpSheet.Text("確定")),
          ExpectGone(kCmpSheet), ExpectChanges(kCmpTitleRest, "effect", "two"),
          ExpectHolds(kCmpPlot, kCmpFirstOtherLine, 300)}});
    rows.push_back(r);
  }
}
