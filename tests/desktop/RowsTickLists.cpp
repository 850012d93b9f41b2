// The desktop rows of the tick pane's derived-orders window: put into the pane's selectable slot
// through the tick settings' rotation page, it takes the trade list's place; the first page's
// stock has no derived orders, so its table is empty on the pane's background.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kListsChart = MainFrame().Kind("CTickChartWnd");
const CTarget kListsDerivedOrders = MainFrame().Kind("CTickDerivedOrdersWnd");
const CTarget kListsMenu = WindowOfClass("QMenu");
const CTarget kListsSettings = Window("走勢設定");
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab.
const CTarget kListsSheetTabs = kListsSettings.Kind("CTabCtrl");
constexpr int kListsRotationTabX = 116;
constexpr int kListsRotationTabY = 10;
// The rotation page: the kinds on offer and the chosen kinds (the buttons -> and <- between).
constexpr int kListsOfferedKinds = 1240;
constexpr int kListsChosenKinds = 1241;
// 衍生委託 (kind 28) is the 34th kind on offer: the kinds in the settings' order (21 before 5,
// 30 before 6, 31 before 7, 22 before 8, 20 before 14, 35 to 32 before 23, 23 to 25 before 17),
// none of the later ones before it.
constexpr int kListsDerivedOrdersRow = 33;
// The pane's background in the default scheme: the empty table shows nothing else.
const CColour kListsBackground{0x000000, 8};

std::vector<CStep> ListsOpenRotationPage() {
  return {ClickAt(kListsChart, 120, 120, 3),
          WaitWindow(kListsMenu),
          Press("s"),
          ExpectGone(kListsMenu),
          WaitWindow(kListsSettings),
          ExpectUsable(kListsSettings.Text("確定")),
          ClickAt(kListsSheetTabs, kListsRotationTabX, kListsRotationTabY),
          ExpectUsable(kListsSettings.Id(kListsOfferedKinds))};
}

std::vector<CStep> ListsChooseKind(int nRow) {
  std::vector<CStep> steps = ListsOpenRotationPage();
  steps.push_back(Click(kListsSettings.Id(kListsOfferedKinds)));
  steps.push_back(Press("Home"));
  for (int i = 0; i < nRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kListsSettings.Text("->")));
  steps.push_back(Click(kListsSettings.Text("確定")));
  steps.push_back(ExpectGone(kListsSettings));
  return steps;
}

std::vector<CStep> ListsTakeKindAway() {
  std::vector<CStep> steps = ListsOpenRotationPage();
  steps.push_back(ClickAt(kListsSettings.Id(kListsChosenKinds), 40, 8));
  steps.push_back(Click(kListsSettings.Text("<-")));
  steps.push_back(Click(kListsSettings.Text("確定")));
  steps.push_back(ExpectGone(kListsSettings));
  return steps;
}

}  // namespace

void AddTickListRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheDerivedOrdersWindow";
  r.sight =
      "with 衍生委託 chosen on the tick settings' rotation page the tick pane shows the derived-"
      "orders window in place of the trade list; the first page's stock has no derived orders, "
      "so its table is empty on the pane's background; "
      "taking the kind away shows the trade list again";
  r.steps = Steps({FirstPage(),
                   ListsChooseKind(kListsDerivedOrdersRow),
                   {WaitWindow(kListsDerivedOrders), ExpectGone(kTickTrades),
                    ExpectHolds(Spot(kListsDerivedOrders), kListsBackground, 4000)},
                   ListsTakeKindAway(),
                   {ExpectGone(kListsDerivedOrders), WaitWindow(kTickTrades),
                    ExpectUsable(kSymbolBox)}});
  rows.push_back(r);
}
