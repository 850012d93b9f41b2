// The desktop rows of the tick pane's order-queue and book windows: chosen on the tick settings'
// rotation page they take the trade list's place; the order queue shows the first page's
// stock's orders at its best bid and ask and follows the market; the extended quote detail
// table shows its titles.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kBookChart = MainFrame().Kind("CTickChartWnd");
const CTarget kBookQueue = MainFrame().Kind("CTickBAOrderQueueWnd");
const CTarget kBookQuoteEx = MainFrame().Kind("CTickQuoteExWnd");
const CTarget kBookTenLevel = MainFrame().Kind("CTickBestBuySellExWnd");
// The ten-level window's layout toggle and scroll bar, shown with the ten levels only; the
// simulated market's Shanghai stock has them (exchange 8, the login grants its depth).
const CTarget kBookTenToggle = kBookTenLevel.Kind("CQOTwoStateBtn").Id(8987);
const CTarget kBookTenScroll = kBookTenLevel.Kind("CFlatScrollbar").Id(7600);
const std::string kBookTenLevelSymbol = "601318.SH";
const std::string kBookFirstSymbol = "2330.TW";
const CTarget kBookMenu = WindowOfClass("QMenu");
const CTarget kBookSettings = Window("走勢設定");
// The sheet's tab strip (一般, 走勢圖, 輪播 from the left): the middle of the third tab.
const CTarget kBookSheetTabs = kBookSettings.Kind("CTabCtrl");
constexpr int kBookRotationTabX = 116;
constexpr int kBookRotationTabY = 10;
// The rotation page: the kinds on offer and the chosen kinds (the buttons -> and <- between).
constexpr int kBookOfferedKinds = 1240;
constexpr int kBookChosenKinds = 1241;
// From the end of the kinds on offer (kinds 39 to 47 last, 零股明細 47 the very last, the kinds
// 51 to 59 above them): 詳細報價二 (50) eighteen above it, 最佳十檔 (49) nineteen, 委買委賣佇列
// (48) twenty.
constexpr int kBookQueueFromEnd = 20;
constexpr int kBookQuoteExFromEnd = 18;
constexpr int kBookTenLevelFromEnd = 19;
// The quote tables' titles (成交, 漲跌, ...) in the default scheme's label colour.
const CColour kBookTitles{0x00E0E0, 40};
// The queue below the sides' titles: the headers' prices and volumes and the cell grids.
const CSpot kBookQueueCells = Spot(kBookQueue, 0, 22, -1, -1);

// The general page's five layout pictures (1103 the first): the first layout shows the chosen
// child alone over the whole pane; the first page's pane has the fourth.
constexpr int kBookLayoutAlone = 1103;
constexpr int kBookLayoutOfPage = 1106;

std::vector<CStep> BookOpenSettings(const CTarget& at) {
  return {ClickAt(at, 120, 120, 3),
          WaitWindow(kBookMenu),
          Press("s"),
          ExpectGone(kBookMenu),
          WaitWindow(kBookSettings),
          ExpectUsable(kBookSettings.Text("確定"))};
}

std::vector<CStep> BookOpenRotationPage(const CTarget& at = kBookChart) {
  std::vector<CStep> steps = BookOpenSettings(at);
  steps.push_back(ClickAt(kBookSheetTabs, kBookRotationTabX, kBookRotationTabY));
  steps.push_back(ExpectUsable(kBookSettings.Id(kBookOfferedKinds)));
  return steps;
}

std::vector<CStep> BookSetLayout(const CTarget& at, int nLayoutId) {
  std::vector<CStep> steps = BookOpenSettings(at);
  steps.push_back(Click(kBookSettings.Id(nLayoutId)));
  steps.push_back(Click(kBookSettings.Text("確定")));
  steps.push_back(ExpectGone(kBookSettings));
  return steps;
}

std::vector<CStep> BookChooseKindFromEnd(int nFromEnd) {
  std::vector<CStep> steps = BookOpenRotationPage();
  steps.push_back(Click(kBookSettings.Id(kBookOfferedKinds)));
  steps.push_back(Press("End"));
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kBookSettings.Text("->")));
  steps.push_back(Click(kBookSettings.Text("確定")));
  steps.push_back(ExpectGone(kBookSettings));
  return steps;
}

std::vector<CStep> BookTakeKindAway(const CTarget& at) {
  std::vector<CStep> steps = BookOpenRotationPage(at);
  // The chosen list's first (only) row.
  steps.push_back(ClickAt(kBookSettings.Id(kBookChosenKinds), 40, 8));
  steps.push_back(Click(kBookSettings.Text("<-")));
  steps.push_back(Click(kBookSettings.Text("確定")));
  steps.push_back(ExpectGone(kBookSettings));
  return steps;
}

}  // namespace

void AddTickBookRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheOrderQueue";
  r.sight =
      "with 委買委賣佇列 chosen on the tick settings' rotation page the tick pane shows the "
      "order-queue window in place of the trade list: the bid and ask sides' titles and headers "
      "and the volumes of the orders waiting at the best prices; the queue follows the market; "
      "taking the kind away shows the trade list again";
  // The grids need room: the pages' whole height, the pane's first layout (the chosen child
  // alone), and back to the page's own layout at the end.
  r.steps = Steps({FirstPage(),
                   HideTradePane(),
                   BookChooseKindFromEnd(kBookQueueFromEnd),
                   {WaitWindow(kBookQueue), ExpectGone(kTickTrades)},
                   BookSetLayout(kBookChart, kBookLayoutAlone),
                   {WaitWindow(kBookQueue), ExpectGone(kBookChart), Picture("queue"),
                    ExpectChanges(kBookQueueCells, "queue", "queue later")},
                   BookTakeKindAway(kBookQueue),
                   BookSetLayout(kBookChart, kBookLayoutOfPage),
                   {ExpectGone(kBookQueue), WaitWindow(kBookChart), WaitWindow(kTickTrades),
                    ExpectUsable(kSymbolBox)},
                   ShowTradePane()});
  rows.push_back(r);
}

void AddTickBookQuoteRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheExtendedQuoteTable";
  r.sight =
      "with 詳細報價二 chosen on the tick settings' rotation page the tick pane shows the "
      "extended quote detail table in place of the trade list: the stock's fields under their "
      "titles; taking the kind away shows the trade list again";
  r.steps = Steps({FirstPage(),
                   BookChooseKindFromEnd(kBookQuoteExFromEnd),
                   {WaitWindow(kBookQuoteEx), ExpectGone(kTickTrades),
                    ExpectHolds(Spot(kBookQuoteEx), kBookTitles, 40), Picture("quote table")},
                   BookTakeKindAway(kBookChart),
                   {ExpectGone(kBookQuoteEx), WaitWindow(kTickTrades), ExpectUsable(kSymbolBox)}});
  rows.push_back(r);
}

void AddTickBookTenLevelRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TickPaneShowsTheTenLevelWindowsFiveLevels";
  r.sight =
      "with 最佳十檔 chosen on the tick settings' rotation page and the pane's first layout the "
      "tick pane shows the ten-level best bid/ask window alone; the first page's Taiwan stock "
      "has five levels, which follow the market, without the layout toggle; the Shanghai stock "
      "601318.SH typed in the symbol box shows its ten levels a side in the ladder with the "
      "header rows, a scroll bar and the toggle, which switches to the two columns side by side "
      "and back; the Taiwan stock again, the kind taken away and the page's layout back, the "
      "pane is as before";
  r.steps = Steps({FirstPage(),
                   HideTradePane(),
                   BookChooseKindFromEnd(kBookTenLevelFromEnd),
                   {WaitWindow(kBookTenLevel), ExpectGone(kTickTrades)},
                   BookSetLayout(kBookChart, kBookLayoutAlone),
                   {WaitWindow(kBookTenLevel), ExpectGone(kBookChart), Picture("levels"),
                    ExpectChanges(Spot(kBookTenLevel), "levels", "levels later"),
                    ExpectGone(kBookTenToggle)},
                   EnterSymbol(kBookTenLevelSymbol),
                   {ExpectUsable(kBookTenToggle), ExpectUsable(kBookTenScroll),
                    Picture("ladder"), Click(kBookTenToggle),
                    ExpectChanges(Spot(kBookTenLevel), "ladder", "side by side"),
                    Click(kBookTenToggle),
                    ExpectChanges(Spot(kBookTenLevel), "side by side", "ladder again")},
                   EnterSymbol(kBookFirstSymbol),
                   {ExpectGone(kBookTenToggle)},
                   BookTakeKindAway(kBookTenLevel),
                   BookSetLayout(kBookChart, kBookLayoutOfPage),
                   {ExpectGone(kBookTenLevel), WaitWindow(kBookChart), WaitWindow(kTickTrades),
                    ExpectUsable(kSymbolBox)},
                   ShowTradePane()});
  rows.push_back(r);
}
