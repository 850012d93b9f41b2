// The desktop rows of the tick pane's symbol lists: the derivatives list and the comparison list,
// put into the pane's selectable slot through the tick settings' rotation page in the trade
// list's place. The first page's stock (2330) has one warrant and a handful of listed stocks to
// compare with.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kDerivChart = MainFrame().Kind("CTickChartWnd");
const CTarget kDerivList = MainFrame().Kind("CTickDerivedWnd");
const CTarget kDerivCompare = MainFrame().Kind("CTickCompareWnd");
const CTarget kDerivMenu = WindowOfClass("QMenu");
const CTarget kDerivSettings = Window("走勢設定");
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab.
const CTarget kDerivSheetTabs = kDerivSettings.Kind("CTabCtrl");
constexpr int kDerivRotationTabX = 116;
constexpr int kDerivRotationTabY = 10;
// The rotation page: the kinds on offer and the chosen kinds (the buttons -> and <- between).
constexpr int kDerivOfferedKinds = 1240;
constexpr int kDerivChosenKinds = 1241;
// 衍生性商品 (kind 18) and 同類比較 (kind 19) are the 30th and 31st kinds on offer: the kinds in
// the settings' order (21 before 5, 30 before 6, 31 before 7, 22 before 8, 20 before 14, 35 to
// 32 before 23, 23 to 25 before 17), none of the later ones before them.
constexpr int kDerivCompareRow = 30;
// The default scheme: the grid's header cells (slot 50), its odd rows (59; the even ones have
// the pane's black) and the current row's mark (57).
const CColour kDerivHeader{0x303030, 8};
const CColour kDerivRowOdd{0x14141C, 6};
const CColour kDerivCursor{0xFF8000, 8};
// The header strip of the list's grid, and a point in its first cell (商品).
const CSpot kDerivHeaderSpot = Spot(kDerivList, 0, 0, -1, 14);
constexpr int kDerivFirstHeaderX = 12;
constexpr int kDerivFirstHeaderY = 7;
// A point in the last header cell (總量), from the right edge. Two clicks on one cell in a row
// would make a double click, which does not sort.
constexpr int kDerivLastHeaderX = -12;

std::vector<CStep> DerivOpenRotationPage() {
  return {ClickAt(kDerivChart, 120, 120, 3),
          WaitWindow(kDerivMenu),
          Press("s"),
          ExpectGone(kDerivMenu),
          WaitWindow(kDerivSettings),
          ExpectUsable(kDerivSettings.Text("確定")),
          ClickAt(kDerivSheetTabs, kDerivRotationTabX, kDerivRotationTabY),
          ExpectUsable(kDerivSettings.Id(kDerivOfferedKinds))};
}

}  // namespace

namespace desk {

std::vector<CStep> DerivChooseKind(int nRow) {
  std::vector<CStep> steps = DerivOpenRotationPage();
  steps.push_back(Click(kDerivSettings.Id(kDerivOfferedKinds)));
  steps.push_back(Press("Home"));
  for (int i = 0; i < nRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kDerivSettings.Text("->")));
  steps.push_back(Click(kDerivSettings.Text("確定")));
  steps.push_back(ExpectGone(kDerivSettings));
  return steps;
}

std::vector<CStep> DerivTakeKindAway() {
  std::vector<CStep> steps = DerivOpenRotationPage();
  steps.push_back(ClickAt(kDerivSettings.Id(kDerivChosenKinds), 40, 8));
  steps.push_back(Click(kDerivSettings.Text("<-")));
  steps.push_back(Click(kDerivSettings.Text("確定")));
  steps.push_back(ExpectGone(kDerivSettings));
  return steps;
}

}  // namespace desk

void AddTickDerivativeRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneShowsTheDerivativesListAndSortsIt";
    r.sight =
        "with 衍生性商品 chosen on the tick settings' rotation page the tick pane shows the "
        "derivatives list in place of the trade list: its header and the row of 2330's "
        "warrant, marked current; a click on the 商品 header marks that column sorted, a click "
        "on 總量 moves the mark there; taking the kind away shows the trade list again";
    r.steps = Steps({FirstPage(),
                     DerivChooseKind(kDerivListRow),
                     {WaitWindow(kDerivList), ExpectGone(kTickTrades),
                      ExpectHolds(kDerivHeaderSpot, kDerivHeader, 200),
                      ExpectHolds(Spot(kDerivList), kDerivCursor, 12), Picture("unsorted"),
                      ClickAt(kDerivList, kDerivFirstHeaderX, kDerivFirstHeaderY),
                      ExpectChanges(kDerivHeaderSpot, "unsorted", "by name"),
                      ClickAt(kDerivList, kDerivLastHeaderX, kDerivFirstHeaderY),
                      ExpectChanges(kDerivHeaderSpot, "by name", "by volume")},
                     DerivTakeKindAway(),
                     {ExpectGone(kDerivList), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TickPaneShowsTheComparisonList";
    r.sight =
        "with 同類比較 chosen on the rotation page the tick pane shows the comparison list: its "
        "header over rows of listed stocks, the odd rows on their own shade, the first row marked current; taking the "
        "kind away shows the trade list again";
    // The odd rows show below the current one with the pages' whole height.
    r.steps = Steps({FirstPage(),
                     HideTradePane(),
                     DerivChooseKind(kDerivCompareRow),
                     {WaitWindow(kDerivCompare), ExpectGone(kTickTrades),
                      ExpectHolds(Spot(kDerivCompare, 0, 0, -1, 14), kDerivHeader, 200),
                      ExpectHolds(Spot(kDerivCompare), kDerivCursor, 12),
                      ExpectHolds(Spot(kDerivCompare), kDerivRowOdd, 200)},
                     DerivTakeKindAway(),
                     {ExpectGone(kDerivCompare), WaitWindow(kTickTrades),
                      ExpectUsable(kSymbolBox)},
                     ShowTradePane()});
    rows.push_back(r);
  }
}
