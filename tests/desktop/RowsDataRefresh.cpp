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
constexpr int kCheckAllButton = 6674;
// The tab strip and its third tab, 群組資料 (measured on a picture of a run).
constexpr int kTabs = 6639;
constexpr int kGroupTabX = 149, kRefreshTabsY = 10;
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
    r.name = "DataRefreshAsksForAPartWhenNoneIsChecked";
    r.sight =
        "on the dialog's 群組資料 tab, with its one part unchecked, 開始更新 says "
        "請至少選擇一個項目。 and starts nothing; 全選 checks it again and 開始更新 refreshes the "
        "group data";
    // Only the shown page's controls count: the hidden pages hold the same ids.
    const CTarget groupList = kRefresh.Id(kItemList);
    const CTarget checkAll = kRefresh.Id(kCheckAllButton);
    const CTarget nothing = kProgramMessage.Text("請至少選擇一個項目。");
    r.steps = Steps({OpenRefresh(),
                     {ClickAt(kRefresh.Id(kTabs), kGroupTabX, kRefreshTabsY), ExpectUsable(groupList),
                      ExpectUsable(checkAll),
                      // The check box of the list's first row.
                      ClickAt(groupList, 8, 9), Picture("group unchecked"),
                      Click(kRefresh.Id(kStartButton)), WaitWindow(kProgramMessage),
                      ExpectText(nothing, "請至少選擇一個項目。"), Press("Return"),
                      ExpectGone(kProgramMessage), Click(checkAll), Picture("group checked"),
                      Click(kRefresh.Id(kStartButton)), WaitWindow(kProgress),
                      ExpectText(kProgress.Id(kProgressResult), "群組資料\r\n"),
                      Click(kProgress.Id(kProgressClose)), ExpectGone(kProgress),
                      Click(kRefresh.Id(kCloseButton)), ExpectGone(kRefresh)}});
    rows.push_back(r);
  }
}

void AddDataRefreshFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "RecentPagesOfferASavedPage";
    r.start = CStart::Fresh;
    r.sight =
        "功能 shows 最近開啟的頁面 disabled while no page was saved; once the page is saved "
        "under a name of its own (另存頁面, 是, the name, Enter), 功能 lists it as entry 1, and "
        "its key 1 opens it";
    const CTarget favourite = Window("加入我的最愛");
    constexpr int kNameEdit = 1121;
    r.steps = Steps(
        {LoginSteps(),
         {ClickAt(MainFrame(), kFunctionX, kFunctionY), WaitWindow(kPopup), Picture("no recent"),
          // 另存頁面 (its key A): the default page is a system page, saved under a new name.
          Press("a"), ExpectGone(kPopup), WaitWindow(kProgramMessage), Press("alt+y"),
          WaitWindow(favourite), Click(favourite.Id(kNameEdit)), Press("ctrl+a"), Type("Morning"),
          ExpectText(favourite.Id(kNameEdit), "Morning"), Press("Return"), ExpectGone(favourite),
          ClickAt(MainFrame(), kFunctionX, kFunctionY), WaitWindow(kPopup),
          Picture("recent page"),
          // Only an entry answers the key 1: the drop-down closes and the page opens.
          Press("1"), ExpectGone(kPopup), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
