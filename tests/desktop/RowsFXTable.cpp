// The desktop rows of the foreign-exchange cross-rate table (報價 > 外匯交叉匯率 opens the module
// page of the table's currencies) and of the toolbars' symbol-list picker (工具列三: a family and
// a list chosen with the mouse and the keys, applied to the page's quote list).

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kFxMenuPopup = WindowOfClass("CXTPPopupBar");
const CTarget kFxTable = MainFrame().Kind("CFXTableWnd");
// The dark scheme's diagonal (slot 345), header (slot 340) and changed-cell (slot 346) colours.
const CColour kFxDiagonal{0x000080, 8};
const CColour kFxHeader{0x00E0E0, 8};
const CColour kFxChanged{0xFF8000, 8};

// 工具列三 holds the list picker; at the top of the bars while it shows (y 16 of the frame): the
// family drop-down, the list drop-down and 開啟族群.
constexpr int kFxBarY = 16;
constexpr int kFxFamilyX = 520;
constexpr int kFxListX = 635;
constexpr int kFxApplyX = 725;
const CTarget kFxDropDown = WindowOfClass("QMenu");
// The quote list's own list selector, which names the list it shows.
const CTarget kFxPaneList = MainFrame().Id(1291);
// The bars' top row: the picker's part of 工具列三 when it shows.
const CSpot kFxPickerSpot = Spot(MainFrame(), 440, 4, 760, 28);
// The quote list's codes (the dark scheme's yellow).
const CColour kFxCodeInk{0xFFFF00, 8};

// The bars' context menu: 工具列一 to 三.
std::vector<CStep> FxToggleToolbarThree() {
  return {ClickAt(MainFrame(), 1200, kFxBarY, 3),
          WaitWindow(kFxMenuPopup),
          Press("Down"),
          Press("Down"),
          Press("Down"),
          Press("Return"),
          ExpectGone(kFxMenuPopup)};
}

// The nth item of a drop-down of the picker (the first Down reaches the first item).
std::vector<CStep> FxChoose(int x, int nth) {
  std::vector<CStep> steps = {ClickAt(MainFrame(), x, kFxBarY), WaitWindow(kFxDropDown)};
  for (int i = 0; i < nth; ++i) steps.push_back(Press("Down"));
  steps.push_back(Press("Return"));
  steps.push_back(ExpectGone(kFxDropDown));
  return steps;
}

}  // namespace

void AddFXTableRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "FXCrossRateTableOpensFromTheQuoteMenu";
  r.sight =
      "報價 > 外匯交叉匯率 opens the cross-rate table of the five currencies against 新台幣: the "
      "title, the header row and column of 新台幣 美元 日圓 歐元 港幣 人民幣, the diagonal cells "
      "in navy showing 1 and the rates between; a rate that moves shows in orange for a moment; "
      "報價 > 台股報價 brings the quote page back";
  r.steps =
      Steps({FirstPage(),
             ChooseMenuItem(kQuoteMenuX, kQuoteItemFXTable),
             {WaitWindow(kFxTable),
              // Six diagonal cells of about 65 by 30 in navy, the header cells in cyan.
              ExpectHolds(Spot(kFxTable, 0, 0, 600, 400), kFxDiagonal, 6 * 1500),
              ExpectHolds(Spot(kFxTable, 0, 0, 600, 400), kFxHeader, 12 * 1500), Picture("table"),
              Within(ExpectHolds(Spot(kFxTable, 0, 0, 600, 400), kFxChanged, 500), 60000),
              Picture("a rate moved")},
             ChooseMenuItem(kQuoteMenuX, 1),
             {ExpectGone(kFxTable), WaitWindow(kTickTrades)}});
  rows.push_back(r);
}

void AddSymbolListPickerRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "ToolbarListPickerAppliesAListToTheQuoteList";
  r.sight =
      "the toolbar menu's 工具列三 shows the toolbar with the list picker (族群, two drop-downs, "
      "開啟族群), which follows the quote list: 自選清單 and 台股. Its family drop-down offers "
      "自選清單, the groups (上市 ... 港股) and the rankings; 上櫃 chosen with the keys fills the "
      "second drop-down with 上櫃股票, and 開啟族群 puts that list into the quote list. 自選清單 "
      "and 台股 chosen the same way bring the quote list back, and the toolbar menu hides the "
      "toolbar again";
  r.steps = Steps(
      {FirstPage(),
       {Picture("bars")},
       FxToggleToolbarThree(),
       {ExpectChanges(kFxPickerSpot, "bars", "toolbar three"), ExpectText(kFxPaneList, "台股")},
       FxChoose(kFxFamilyX, 3),
       {ExpectChanges(kFxPickerSpot, "toolbar three", "otc family")},
       FxChoose(kFxListX, 1),
       {ClickAt(MainFrame(), kFxApplyX, kFxBarY), ExpectText(kFxPaneList, "上櫃股票"),
        ExpectChanges(kQuoteSymbols, "toolbar three", "otc")},
       FxChoose(kFxFamilyX, 1),
       FxChoose(kFxListX, 1),
       {ClickAt(MainFrame(), kFxApplyX, kFxBarY), ExpectText(kFxPaneList, "台股"),
        // The codes' shapes: the current-row mark and the changed-cell frames come and go.
        ExpectInkAsIn(kQuoteSymbols, kFxCodeInk, "toolbar three")},
       FxToggleToolbarThree(),
       {ExpectAsIn(kFxPickerSpot, "bars"), Picture("end")}});
  rows.push_back(r);
}
