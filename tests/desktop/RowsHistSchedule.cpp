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
constexpr int kHistDefaults = 6671;
constexpr int kHistNone = 6673;
constexpr int kHistSettingsStart = 6674;
constexpr int kHistSettingsEnd = 6675;

const CTarget kHistScheduler = WindowOfClass("CHistScheduleDlg");
const CTarget kHistSettings = WindowOfClass("CHistSettingsDlg");
const CTarget kHistTime = WindowOfClass("CHistTimeDlg");
const CTarget kHistNotice = WindowOfClass("QMessageBox");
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

// A time typed into a picker: its hour first, then its minute.
std::vector<CStep> TypeTime(const CTarget& picker, const std::string& hhmm) {
  return {ClickAt(picker, 8, 8), Press("ctrl+a"), Type(hhmm.substr(0, 2)), Press("Right"),
          Type(hhmm.substr(2, 2))};
}

}  // namespace

void AddHistScheduleRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "HistSettingsTickGroupsAndTheirWindow";
    r.sight =
        "系統 > 系統匣選單 > 歷史資料排程 opens the scheduler with the listed exchange's groups "
        "and their windows; its 設定 opens the group list with ticks; 全不選 and 確定 empty the "
        "groups' window cells (no group runs); 設定 again, 預設, 15:00 to 22:00 typed into the "
        "pickers and 確定 bring the windows back, now 15:00 - 22:00, so the groups run then";
    r.steps =
        Steps({OpenScheduler(),
               {ExpectHolds(kHistWindowCells, EnabledText(), 30), Picture("scheduled"),
                Click(kHistScheduler.Id(kHistSettingsButton)), WaitWindow(kHistSettings),
                ExpectUsable(kHistSettings.Id(kHistGroupList)), Click(kHistSettings.Id(kHistNone)),
                Click(kHistSettings.Id(kHistOk)), ExpectGone(kHistSettings),
                ExpectChanges(kHistWindowCells, "scheduled", "none"),
                Click(kHistScheduler.Id(kHistSettingsButton)), WaitWindow(kHistSettings),
                Click(kHistSettings.Id(kHistDefaults))},
               TypeTime(kHistSettings.Id(kHistSettingsStart), "1500"),
               TypeTime(kHistSettings.Id(kHistSettingsEnd), "2200"),
               {Click(kHistSettings.Id(kHistOk)), ExpectGone(kHistSettings),
                ExpectHolds(kHistWindowCells, EnabledText(), 30),
                ExpectChanges(kHistWindowCells, "scheduled", "moved"), Press("Escape"),
                ExpectGone(kHistScheduler)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "HistTimeWindowFromTheGroupMenu";
    r.sight =
        "a right click on the scheduler's first group offers its menu; 變更時段 opens the window "
        "dialog; 08:00 to 09:00 lies outside the group's allowed window and 確定 shows the "
        "window error, the dialog staying open; 15:00 to 16:00 and 確定 close it and change the "
        "row's window";
    r.steps = Steps({OpenScheduler(),
                     {ExpectHolds(kHistWindowCells, EnabledText(), 30), Picture("listed"),
                      ClickAt(kHistScheduler.Id(kHistList), 30, 28, 3), WaitWindow(kHistGroupMenu),
                      Press("End"), Press("Return"), WaitWindow(kHistTime),
                      ExpectUsable(kHistTime.Id(kHistStartPicker))},
                     TypeTime(kHistTime.Id(kHistStartPicker), "0800"),
                     TypeTime(kHistTime.Id(kHistEndPicker), "0900"),
                     {Click(kHistTime.Id(kHistOk)), WaitWindow(kHistNotice), Press("Return"),
                      ExpectGone(kHistNotice), ExpectUsable(kHistTime.Id(kHistStartPicker))},
                     TypeTime(kHistTime.Id(kHistStartPicker), "1500"),
                     TypeTime(kHistTime.Id(kHistEndPicker), "1600"),
                     {Click(kHistTime.Id(kHistOk)), ExpectGone(kHistTime),
                      ExpectChanges(kHistWindowCells, "listed", "changed"), Press("Escape"),
                      ExpectGone(kHistScheduler)}});
    rows.push_back(r);
  }
}
