// The desktop row of the option board's selectors and menus: a person picks the month, turns the
// board to one side through its menu and back through the side switch, picks another product
// and changes the settings sheet, and sees each change.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kObsBoard = MainFrame().Kind("COptionPaneWnd");
const CTarget kObsSeries = MainFrame().Kind("ComboBox").Id(1290);
const CTarget kObsCallSwitch = MainFrame().Kind("ComboBox").Id(1291);
const CTarget kObsPutSwitch = MainFrame().Kind("ComboBox").Id(1292);
const CTarget kObsProduct = MainFrame().Kind("ComboBox").Id(1293);
const CTarget kObsCalls = MainFrame().Kind("CColumnGridWnd").Id(10);
const CTarget kObsPuts = MainFrame().Kind("CColumnGridWnd").Id(11);
// The board's menus are the platform's popup menus.
const CTarget kObsMenu = WindowOfClass("QMenu");
const CSpot kObsCallRows = Spot(kObsCalls, 0, 24, -1, -1);
const CSpot kObsPutRows = Spot(kObsPuts, 0, 24, -1, -1);
// The middle of the second strike's cell, between its two squares (board coordinates of the
// T board, measured on a run: its middle column 733 to 845).
constexpr int kObsMiddleX = 789, kObsRowY = 129;
// A one-sided board keeps its middle column at the left.
constexpr int kObsSideMiddleX = 40;
// 窗格 on the menu bar, and the board's settings sheet with its 顯示標的報價.
constexpr int kObsPaneMenuX = 380, kObsMenuBarY = 10;
const CTarget kObsSheet = WindowWith("選擇權設定");
constexpr int kObsShowQuote = 1208;
constexpr int kObsShowArbitrage = 1209;
const CTarget kObsArbitrageFuture = MainFrame().Kind("ComboBox").Id(1294);
const CTarget kObsCallPane = MainFrame().Kind("CCallQuotePaneWnd");
const CTarget kObsPutPane = MainFrame().Kind("CPutQuotePaneWnd");
const CTarget kObsContract = MainFrame().Kind("COptCallPutContractWnd");

// The nth entry below the current one of a drop-down list.
std::vector<CStep> ObsChoose(const CTarget& combo, int downs) {
  std::vector<CStep> steps = {Click(combo), WaitWindow(kComboList)};
  for (int i = 0; i < downs; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kComboList));
  return steps;
}

}  // namespace

void AddOptionBoardSelectorRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "OptionBoardSelectorsAndMenusChangeWhatItShows";
  r.start = CStart::Fresh;
  r.sight =
      "on the option board, the series selector's 2027/01 shows January's rows; the board's own "
      "menu 顯示方式 > 只顯示買權 leaves the call grid alone with its side switch 買權(Call), "
      "whose 賣權(Put) turns the board to the put grid; the product selector's 電子選擇權 shows "
      "that product's puts; the settings sheet's 顯示標的報價 brings the put quote pane and the "
      "contract window (no call quote pane on a put board); a right click on a row gives its "
      "contract's menu, whose 加入自選清單 opens the add-to-list dialog";
  r.steps = Steps(
      {OpenOptionBoardSteps(),
       {Picture("december")},
       ObsChoose(kObsSeries, 1),
       {ExpectText(kObsSeries, "2027/01"), ExpectChanges(kObsCallRows, "december", "january"),
        // The board's own menu: 顯示方式 (V) > 只顯示買權 (C).
        ClickAt(kObsBoard, kObsMiddleX, kObsRowY, 3), WaitWindow(kObsMenu), Press("v"),
        Press("c"), ExpectGone(kObsMenu), ExpectGone(kObsPuts), ExpectUsable(kObsCalls),
        ExpectUsable(kObsCallSwitch), ExpectText(kObsCallSwitch, "買權(Call)")},
       ObsChoose(kObsCallSwitch, 1),
       {ExpectGone(kObsCalls), ExpectUsable(kObsPuts), ExpectUsable(kObsPutSwitch),
        ExpectText(kObsPutSwitch, "賣權(Put)"), ExpectText(kObsSeries, "2027/01"),
        Picture("index puts")},
       ObsChoose(kObsProduct, 1),
       {ExpectText(kObsProduct, "電子選擇權"), ExpectText(kObsSeries, "2026/12"),
        ExpectChanges(kObsPutRows, "index puts", "electronics puts"),
        // The sheet's change alone: the quotes of the put side come, the board stays one-sided.
        ClickAt(MainFrame(), kObsPaneMenuX, kObsMenuBarY), WaitWindow(WindowWith("窗格")),
        Press("s"), ExpectGone(kPopup), WaitWindow(kObsSheet), Click(kObsSheet.Id(kObsShowQuote)),
        Click(kObsSheet.Id(1)), ExpectGone(kObsSheet), ExpectUsable(kObsPutPane),
        ExpectUsable(kObsContract), ExpectGone(kObsCallPane), ExpectGone(kObsCalls),
        ExpectText(kObsProduct, "電子選擇權"),
        // A row's menu: its contract's symbol menu, whose last item takes it to a list.
        ClickAt(kObsBoard, kObsSideMiddleX, kObsRowY, 3), WaitWindow(kObsMenu), Press("Up"),
        Press("Return"), ExpectGone(kObsMenu), WaitWindow(kAddToList),
        ExpectUsable(kAddToList.Id(kAddToListLists)), Press("Escape"), ExpectGone(kAddToList)}});
  rows.push_back(r);

  CRow a;
  a.name = "OptionBoardArbitrageFutureSelectorOffersTheProductsFutures";
  a.start = CStart::Fresh;
  a.sight =
      "on the option board, the settings sheet's 顯示套利 brings the arbitrage future's selector "
      "right of the middle column, showing 台指期; its 小型台指 becomes the board's future";
  a.steps = Steps(
      {OpenOptionBoardSteps(),
       {ExpectGone(kObsArbitrageFuture), ClickAt(MainFrame(), kObsPaneMenuX, kObsMenuBarY),
        WaitWindow(WindowWith("窗格")), Press("s"), ExpectGone(kPopup), WaitWindow(kObsSheet),
        // On its box: the box's text is shorter than its window.
        ClickAt(kObsSheet.Id(kObsShowArbitrage), 8, 8), Click(kObsSheet.Id(1)),
        ExpectGone(kObsSheet),
        ExpectUsable(kObsArbitrageFuture), ExpectText(kObsArbitrageFuture, "台指期"),
        Picture("index future")},
       ObsChoose(kObsArbitrageFuture, 1),
       {ExpectText(kObsArbitrageFuture, "小型台指"), ExpectUsable(kObsCalls),
        ExpectUsable(kObsPuts)}});
  rows.push_back(a);
}
