// The desktop row of the strategy lookup: the gallery's 查詢 of a tile opens the lookup dialog
// by mouse, which lists the tile's candidate spreads with their statistics; a row clicked and
// 確定 take that strategy, which goes on to the page's strategy order view.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The page tab of the trade page and its group bar's 選擇權策略 button, as RowsStrategy.cpp
// measured them.
constexpr int kLookupTradeTabX = 198;
constexpr int kLookupGroupX = 230;
constexpr int kLookupGroupY = 12;

const CTarget kLookupGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
const CTarget kLookupGallery = MainFrame().Kind("CViewStrategy");
// The third tile's second button (741 + 2n): 查詢 of the bull call spread (買權多頭價差).
const CTarget kLookupBullCall = MainFrame().Id(745).Text("查詢");
const CTarget kLookupDialog = WindowWith("策略查詢");
const CTarget kLookupList = kLookupDialog.Id(1240);
const CTarget kLookupConfirm = kLookupDialog.Id(741).Text("確定");
// The list's header is 20 pixels high and its rows 16: the first row's middle, the first row,
// and the statistics of the first rows (the legs' texts end left of x 300).
constexpr int kLookupFirstRowY = 28;
const CSpot kLookupFirstRow = Spot(kLookupList, 0, 21, -20, 35);
const CSpot kLookupFigures = Spot(kLookupList, 300, 21, -20, 70);
const CColour kLookupListText{0x000000, 90};
const CTarget kLookupOrderView = MainFrame().Kind("CViewStrategyDeal");

}  // namespace

void AddStrategyLookupRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "StrategyLookupListsAndTakesACandidate";
    r.sight =
        "查詢 of the 買權多頭價差 tile opens 策略查詢 買權多頭價差: the candidate spreads with "
        "their figures; a click on the first one and 確定 close it and hand the spread on to the "
        "strategy order view, which comes up";
    r.steps = Steps({FirstPage(),
                     {ClickAt(kPageTabs, kLookupTradeTabX, kTabY),
                      ExpectUsable(kLookupGroups),
                      ClickAt(kLookupGroups, kLookupGroupX, kLookupGroupY),
                      ExpectUsable(kLookupGallery),
                      ExpectUsable(kLookupBullCall),
                      Click(kLookupBullCall),
                      WaitWindow(kLookupDialog),
                      ExpectTitle(kLookupDialog, "策略查詢 買權多頭價差"),
                      ExpectUsable(kLookupList),
                      ExpectUsable(kLookupConfirm),
                      ExpectHolds(kLookupFigures, kLookupListText, 60),
                      Picture("listed"),
                      ClickAt(kLookupList, 60, kLookupFirstRowY),
                      ExpectChanges(kLookupFirstRow, "listed", "chosen"),
                      Click(kLookupConfirm),
                      ExpectGone(kLookupDialog),
                      ExpectUsable(kLookupOrderView),
                      Picture("handed on")},
                     FirstPage()});
    rows.push_back(r);
  }
}
