// The desktop rows of the main frame's data services: the data refresh dialog from the easy
// toolbar's 功能 drop-down with its progress window, and the recent pages in that drop-down.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// 功能 on the easy toolbar (measured on a picture of a run).
constexpr int kFunctionX = 158, kFunctionY = 16;

const CTarget kRefresh = Window("資料更新");
const CTarget kProgress = Window("資料更新中");
constexpr int kStartButton = 6677;
constexpr int kCloseButton = 1;
constexpr int kItemList = 6675;
constexpr int kProgressClose = 6678;
constexpr int kProgressLabel = 6680;
constexpr int kProgressResult = 6681;

// 功能 > 資料更新 (its key D).
std::vector<CStep> OpenRefresh() {
  return {ClickAt(MainFrame(), kFunctionX, kFunctionY), WaitWindow(kPopup), Press("d"),
          ExpectGone(kPopup), WaitWindow(kRefresh), ExpectUsable(kRefresh.Id(kStartButton))};
}

}  // namespace

void AddDataRefreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "DataRefreshRunsThePartsOfThePage";
    r.sight =
        "功能 > 資料更新 opens the data refresh dialog on its setting page with every part "
        "checked; 開始更新 runs the refresh under the progress window, which says 資料更新完成。 "
        "and lists the parts refreshed; 確定 closes it, 關閉 closes the dialog";
    r.steps = Steps({OpenRefresh(),
                     {Picture("refresh dialog"), Click(kRefresh.Id(kStartButton)),
                      WaitWindow(kProgress),
                      ExpectText(kProgress.Id(kProgressLabel), "資料更新完成。"),
                      ExpectUsable(kProgress.Id(kProgressClose)),
                      ExpectText(kProgress.Id(kProgressResult),
                                 "系統設定資料\r\n交易所\r\n市場設定資料\r\n"),
                      Picture("refresh done"), Click(kProgress.Id(kProgressClose)),
                      ExpectGone(kProgress), ExpectUsable(kRefresh.Id(kItemList)),
                      Click(kRefresh.Id(kCloseButton)), ExpectGone(kRefresh),
                      ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "RecentPagesShowInTheFunctionMenu";
    r.sight =
        "功能 lists the recent pages after 自動播放, numbered from 1; a page opened from the "
        "K-line tab is among them";
    r.steps = Steps({ShowKLine(), LeaveKLine(),
                     {ClickAt(MainFrame(), kFunctionX, kFunctionY), WaitWindow(kPopup),
                      Picture("function menu"), Press("Escape"), ExpectGone(kPopup)}});
    rows.push_back(r);
  }
}
