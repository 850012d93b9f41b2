// The desktop rows of the history-data scheduler's two editing dialogs: the groups ticked or
// cleared with the mouse and a daily window typed into the time pickers (設定), and one group's
// window changed from its row's menu (變更時段), a window outside its allowed one refused.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

constexpr int kHistOk = 1;
constexpr int kHistList = 6663;
constexpr int kHistSettingsButton = 6664;
constexpr int kHistStartPicker = 6668;
constexpr int kHistEndPicker = 6669;
constexpr int kHistGroupList = 6670;
constexpr int kHistAll = 6672;
constexpr int kHistNone = 6673;
constexpr int kHistSettingsStart = 6668;
constexpr int kHistSettingsEnd = 6669;

const CTarget kHistScheduler = WindowOfClass("CHistScheduleDlg");
const CTarget kHistSettings = WindowOfClass("CHistTaskSelectDlg");
const CTarget kHistTime = WindowOfClass("CHistTimeDlg");
const CTarget kHistNotice = WindowOfClass(kMessageBoxClass);
const CTarget kHistGroupMenu = WindowOfClass("QMenu");
// The rows' window column (the second; its cells read "14:00 - 23:30" or stay empty).
const CSpot kHistWindowCells = Spot(kHistScheduler.Id(kHistList), 70, 20, 150, 70);

// 系統's last item, the tray's menu; 歷史資料排程 stands below 變更密碼 (items 27 pixels apart,
// measured on pictures of a run).
const CColour kHistTrayMenuText{0x4C535C, 40};
constexpr int kHistScheduleItemY = 299;

std::vector<CStep> OpenScheduler() {
  return {ClickAt(MainFrame(), 210, 16),
          WaitWindow(kSystemMenu),
          Press("End"),
          Press("Right"),
          WaitWindow(kTrayMenu),
          ExpectHolds(Spot(kTrayMenu), kHistTrayMenuText, 200),
          ClickAt(kTrayMenu, 60, kHistScheduleItemY),
          WaitWindow(kHistScheduler),
          ExpectUsable(kHistScheduler.Id(kHistSettingsButton))};
}

// A picker's hour moved by n hours with the arrow keys, after a click on its hour.
std::vector<CStep> StepHour(const CTarget& picker, int n) {
  std::vector<CStep> steps{ClickAt(picker, 6, 8)};
  for (int i = 0; i < (n < 0 ? -n : n); ++i) steps.push_back(Press(n < 0 ? "Down" : "Up"));
  return steps;
}

// A picker's hour set with the arrow keys: down to 00 (the hour stops there), then up.
std::vector<CStep> SetHour(const CTarget& picker, int hour) {
  return Steps({StepHour(picker, -24), StepHour(picker, hour)});
}

}  // namespace

void AddHistScheduleRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "HistSettingsTickGroupsAndTheirWindow";
    r.sight =
        "系統 > 系統匣選單 > 歷史資料排程 opens the scheduler on the first exchange's groups; its "
        "設定 opens the group list with the window 23:00 - 06:00 in its pickers; 全選, the window "
        "moved to 15:00 - 22:00 in the pickers with "
        "the arrow keys and 確定 give "
        "the groups their window (the window cells fill: they run then); 設定 again, 全不選 and "
        "確定 empty the cells (no group runs)";
    r.steps =
        Steps({OpenScheduler(),
               {Click(kHistScheduler.Id(kHistSettingsButton)), WaitWindow(kHistSettings),
                ExpectUsable(kHistSettings.Id(kHistGroupList)), Click(kHistSettings.Id(kHistAll))},
               {Picture("opened")},
               SetHour(kHistSettings.Id(kHistSettingsStart), 15),
               SetHour(kHistSettings.Id(kHistSettingsEnd), 22),
               {Picture("typed"), Click(kHistSettings.Id(kHistOk)), ExpectGone(kHistSettings),
                ExpectHolds(kHistWindowCells, EnabledText(), 30), Picture("scheduled"),
                Click(kHistScheduler.Id(kHistSettingsButton)), WaitWindow(kHistSettings),
                Click(kHistSettings.Id(kHistNone)), Click(kHistSettings.Id(kHistOk)),
                ExpectGone(kHistSettings), ExpectChanges(kHistWindowCells, "scheduled", "none"),
                Press("Escape"), ExpectGone(kHistScheduler)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "HistTimeWindowFromTheGroupMenu";
    r.sight =
        "a right click on the scheduler's first group (switched off by the row before) offers "
        "its menu; 啟用並設定時段 opens the window dialog with the group's window and the allowed "
        "one (14:00 - 23:30); the start's hour moved to 00 with the arrow keys lies outside it and "
        "確定 shows the window error, the dialog staying open; hours 15 to 16 and 確定 close "
        "it, and the row shows its window";
    r.steps = Steps({OpenScheduler(),
                     {Picture("listed"), ClickAt(kHistScheduler.Id(kHistList), 30, 28, 3),
                      WaitWindow(kHistGroupMenu), Press("Down"), Press("Down"), Press("Return"),
                      WaitWindow(kHistTime), ExpectUsable(kHistTime.Id(kHistStartPicker))},
                     SetHour(kHistTime.Id(kHistStartPicker), 0),
                     {Click(kHistTime.Id(kHistOk)), WaitWindow(kHistNotice), Press("Return"),
                      ExpectGone(kHistNotice), ExpectUsable(kHistTime.Id(kHistStartPicker))},
                     SetHour(kHistTime.Id(kHistStartPicker), 15),
                     SetHour(kHistTime.Id(kHistEndPicker), 16),
                     {Click(kHistTime.Id(kHistOk)), ExpectGone(kHistTime),
                      ExpectChanges(kHistWindowCells, "listed", "changed"), Press("Escape"),
                      ExpectGone(kHistScheduler)}});
    rows.push_back(r);
  }
}
