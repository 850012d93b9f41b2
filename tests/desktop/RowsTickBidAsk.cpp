// The desktop rows of the tick pane's bid/ask detail table: put into the pane's selectable slot
// through the tick settings' rotation page, it shows the symbol's five levels and the day's
// price-volume lists, follows the market and scrolls its list with the page keys.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kBidAskPane = MainFrame().Kind("CTickPaneWnd");
const CTarget kBATable = MainFrame().Kind("CTickBATableWnd");
const CTarget kBidAskMenu = WindowOfClass("QMenu");
const CTarget kBidAskSettings = Window("走勢設定");
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab.
const CTarget kBidAskSheetTabs = kBidAskSettings.Kind("CTabCtrl");
constexpr int kRotationTabX = 116;
constexpr int kRotationTabY = 10;
// The rotation page: the kinds on offer, the add and remove buttons, the chosen kinds.
constexpr int kOfferedKinds = 1240;
constexpr int kAddKind = 1101;
constexpr int kRemoveKind = 1102;
constexpr int kChosenKinds = 1241;
// 委買委賣表 is the tenth kind on offer (after 1, 2, 3, 4, 21, 5, 30, 6 and 31).
constexpr int kBidAskKindRow = 9;

// The table's five levels under its header: the prices above the reference in the rise colour
// (the limit up on its red background when reached), and the list below them.
const CSpot kBATableLevels = Spot(kBATable, 0, 0, -1, 110);
const CSpot kBATableList = Spot(kBATable, 0, 110, -1, -1);
const CColour kBidAskRise{0xFF3030, 8};
// The volumes and flat prices.
const CColour kBidAskFlat{0xFFFFFF, 8};

std::vector<CStep> OpenBidAskRotationPage() {
  return {ClickAt(kBidAskPane, 200, 120, 3),
          WaitWindow(kBidAskMenu),
          Press("s"),
          ExpectGone(kBidAskMenu),
          WaitWindow(kBidAskSettings),
          ExpectUsable(kBidAskSettings.Text("確定")),
          ClickAt(kBidAskSheetTabs, kRotationTabX, kRotationTabY),
          ExpectUsable(kBidAskSettings.Id(kOfferedKinds))};
}

std::vector<CStep> ChooseBidAskTable() {
  std::vector<CStep> steps = OpenBidAskRotationPage();
  steps.push_back(Click(kBidAskSettings.Id(kOfferedKinds)));
  steps.push_back(Press("Home"));
  for (int i = 0; i < kBidAskKindRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kBidAskSettings.Id(kAddKind)));
  steps.push_back(Click(kBidAskSettings.Text("確定")));
  steps.push_back(ExpectGone(kBidAskSettings));
  return steps;
}

std::vector<CStep> TakeBidAskTableAway() {
  std::vector<CStep> steps = OpenBidAskRotationPage();
  steps.push_back(Click(kBidAskSettings.Id(kChosenKinds)));
  steps.push_back(Press("Home"));
  steps.push_back(Click(kBidAskSettings.Id(kRemoveKind)));
  steps.push_back(Click(kBidAskSettings.Text("確定")));
  steps.push_back(ExpectGone(kBidAskSettings));
  return steps;
}

}  // namespace

void AddTickBidAskRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TickPaneShowsTheBidAskDetailTable";
    r.sight =
        "with 委買委賣表 chosen on the tick settings' rotation page the tick pane shows the bid/ask "
        "detail table: the symbol's five levels with their prices and volumes, the rises in the "
        "rise colour, and the day's price-volume lists under them; the levels follow the market; "
        "Page Down scrolls the list and Page Up brings its top back; taking the kind away shows "
        "the trade list again";
    r.steps = Steps({FirstPage(), ChooseBidAskTable(),
                     {WaitWindow(kBATable), ExpectHolds(kBATableLevels, kBidAskRise, 40),
                      ExpectHolds(kBATableLevels, kBidAskFlat, 40), Picture("levels"),
                      ExpectChanges(kBATableLevels, "levels", "levels later"),
                      ClickAt(kBATable, 40, -20), Picture("list top"), Press("Next"),
                      ExpectChanges(kBATableList, "list top", "list scrolled"), Press("Prior")},
                     TakeBidAskTableAway(),
                     {ExpectGone(kBATable), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
