// The desktop rows of the tick pane's bid/ask detail table: put into the pane's selectable slot
// through the tick settings' rotation page, it shows the symbol's five levels and the day's
// price-volume lists, follows the market, and scrolls its list with the wheel.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kBidAskChart = MainFrame().Kind("CTickChartWnd");
const CTarget kBATable = MainFrame().Kind("CTickBATableWnd");
const CTarget kBidAskMenu = WindowOfClass("QMenu");
const CTarget kBidAskSettings = Window("走勢設定");
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab.
const CTarget kBidAskSheetTabs = kBidAskSettings.Kind("CTabCtrl");
constexpr int kRotationTabX = 116;
constexpr int kRotationTabY = 10;
// The rotation page: the kinds on offer and the chosen kinds (the buttons -> and <- between).
constexpr int kOfferedKinds = 1240;
constexpr int kChosenKinds = 1241;
// 委買委賣表 is the tenth kind on offer (after 1, 2, 3, 4, 21, 5, 30, 6 and 31).
constexpr int kBidAskKindRow = 9;

// The table's five levels under its header: the prices above the reference in the rise colour
// (the limit up on its red background when reached), and the list below them.
const CSpot kBATableLevels = Spot(kBATable, 0, 0, -1, 110);
const CSpot kBATableList = Spot(kBATable, 0, 110, -1, -1);
const CColour kBidAskRise{0xFF3030, 8};
// The list's scroll bar: its thumb moves when the list scrolls (a wheel notch over the pane pages
// every shown child).
const CTarget kBATableBar = MainFrame().Kind("CFlatScrollbar").Id(7609);
// The volumes and flat prices.
const CColour kBidAskFlat{0xFFFFFF, 8};

std::vector<CStep> OpenBidAskRotationPage() {
  return {ClickAt(kBidAskChart, 120, 120, 3),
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
  steps.push_back(Click(kBidAskSettings.Text("->")));
  steps.push_back(Click(kBidAskSettings.Text("確定")));
  steps.push_back(ExpectGone(kBidAskSettings));
  return steps;
}

std::vector<CStep> TakeBidAskTableAway() {
  std::vector<CStep> steps = OpenBidAskRotationPage();
  // The chosen list's first (only) row.
  steps.push_back(ClickAt(kBidAskSettings.Id(kChosenKinds), 40, 8));
  steps.push_back(Click(kBidAskSettings.Text("<-")));
  steps.push_back(Click(kBidAskSettings.Text("確定")));
  steps.push_back(ExpectGone(kBidAskSettings));
  return steps;
}

}  // namespace

void AddTickBidAskRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheBidAskDetailTable";
  r.sight =
      "with 委買委賣表 chosen on the tick settings' rotation page the tick pane shows the bid/ask "
      "detail table in place of the trade list: the symbol's five levels with their prices and "
      "volumes, the rises in the rise colour, and the day's price-volume lists under them; the "
      "levels follow the market; taking the kind away shows the trade list again";
  r.steps = Steps({FirstPage(),
                   ChooseBidAskTable(),
                   {WaitWindow(kBATable), ExpectHolds(kBATableLevels, kBidAskRise, 40),
                    ExpectHolds(kBATableLevels, kBidAskFlat, 40), Picture("levels"),
                    ExpectChanges(kBATableLevels, "levels", "levels later")},
                   TakeBidAskTableAway(),
                   {ExpectGone(kBATable), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
  rows.push_back(r);
}

void AddTickBidAskFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "BidAskDetailListScrolls";
  r.sight =
      "late in the day (a market of its own ten seconds before the Taiwan close) the bid/ask "
      "detail table's price-volume lists hold more prices than fit, so its scroll bar shows; a "
      "wheel notch over the pane pages the list down and one the other way back up; the "
      "program then ends cleanly";
  r.start = CStart::Fresh;
  r.market.startTime = "132950";
  r.market.speed = "1";
  r.steps = Steps(
      // The lists' room and the wheel's point are those of the pages' whole height.
      {LoginSteps(),
       FirstPage(),
       HideTradePane(),
       ChooseBidAskTable(),
       {WaitWindow(kBATable), WaitWindow(kBATableBar), Picture("list top"),
        ClickAt(kBATable, 40, -20, 5), ExpectChanges(Spot(kBATableBar), "list top", "list paged"),
        ClickAt(kBATable, 40, -20, 4), ExpectAsIn(Spot(kBATableBar), "list top")},
       CloseAndConfirm(),
       {ExpectCleanExit()}});
  rows.push_back(r);
}
