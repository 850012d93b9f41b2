// The desktop rows of the 複委託 group's match pages and its histories: a Hong Kong order another
// desk places at the broker, filled there as the exchange would, shows on 當日成交回報,
// 當日成交匯總 and 歷史成交回報 (with its fee and net amount); 歷史委託回報 lists the broker's
// earlier orders with the filled one, the refused one's state in red and its link opening the
// order's steps; 非交易庫存異動 lists the broker's position adjustments.

#include <string>
#include <vector>

#include "desktop/HKAccountRoad.h"

using namespace desk;

namespace {

const CTarget kHKOrdMatchView = MainFrame().Kind("CViewRuvoHKQueryMatch");
const CTarget kHKOrdSummaryView = MainFrame().Kind("CViewRuvoHKSummary");
const CTarget kHKOrdHisMatchView = MainFrame().Kind("CViewRuvoHKHisMatch");
const CTarget kHKOrdAdjustView = MainFrame().Kind("CViewRuvoHKPositionAdjustment");
const CTarget kHKOrdHisOrderView = MainFrame().Kind("CViewRuvoHKHisOrder");

// The group's 成交回報 tab (after 委託回報, 74 pixels wide) and the tab strips' pages at 98
// pixels a six-character tab from x 9: 成交回報's 當日成交回報, 當日成交匯總, 歷史成交回報 and
// 非交易庫存異動 (seven characters), 委託回報's 歷史委託回報 after 當日委託回報.
constexpr int kHKOrdMatchesTabX = 117;
constexpr int kHKOrdTodayMatchTabX = 58;
constexpr int kHKOrdSummaryTabX = 156;
constexpr int kHKOrdHisMatchTabX = 254;
constexpr int kHKOrdAdjustTabX = 358;
constexpr int kHKOrdHisOrderTabX = 156;

// The from-date picker: the year at its left, one year back with Down. The history pages are
// asked from a year back: the fill carries the simulated market's trading day, which need not be
// the calendar's today the pickers start on.
const CTarget kHKOrdFrom = MainFrame().Id(1320);

// The grids' text (the shared paint manager's font) in black; a refused order's state in red.
const CColour kHKOrdRed{0xFF0000, 60};
CDrawnText HKOrdText(const char* words) { return {words, "新細明體", -16}; }

// Rows 33 pixels apart; the first row's text stands 74 to 90 pixels down the views (their client
// points measured on pictures of a run).
constexpr int kHKOrdRowTop = 68;
constexpr int kHKOrdRowPitch = 33;
constexpr int kHKOrdRowHeight = 28;
CSpot HKOrdCell(const CTarget& view, int row, int left, int right) {
  const int top = kHKOrdRowTop + row * kHKOrdRowPitch;
  return Spot(view, left, top, right, top + kHKOrdRowHeight);
}

// A sight of one cell: its row, its column's left and right and its words.
struct CHKOrdCell {
  int row, left, right;
  const char* words;
};

std::vector<CStep> HKOrdExpectCells(const CTarget& view, std::initializer_list<CHKOrdCell> cells) {
  std::vector<CStep> steps;
  for (const CHKOrdCell& c : cells) {
    const CStep step =
        ExpectDrawnText(HKOrdCell(view, c.row, c.left, c.right), kHKAcctInk, HKOrdText(c.words));
    steps.push_back(steps.empty() ? Within(step, 30000) : step);
  }
  return steps;
}

// 當日成交回報: the symbol (and its name), the quantity and the price of the fill.
const std::initializer_list<CHKOrdCell> kHKOrdMatchCells = {
    {0, 340, 490, "00700 00700"}, {0, 560, 640, "500"}, {0, 660, 760, "350.000"}};
// 當日成交匯總: one row for the order: symbol, quantity, average price and amount.
const std::initializer_list<CHKOrdCell> kHKOrdSummaryCells = {{0, 600, 720, "00700 00700"},
                                                              {0, 830, 910, "500"},
                                                              {0, 1020, 1120, "350.0000"},
                                                              {0, 1280, 1410, "175000.0000"}};
// 歷史成交回報: the same fill, with the broker's fee and the net amount in the settlement currency.
const std::initializer_list<CHKOrdCell> kHKOrdHisMatchCells = {{0, 480, 560, "500"},
                                                               {0, 572, 664, "350.0000"},
                                                               {0, 970, 1075, "0.000 HKD"},
                                                               {0, 1082, 1236, "175000.000 HKD"}};
// 非交易庫存異動: the broker's three adjustments, latest first: symbol, kind and quantity.
const std::initializer_list<CHKOrdCell> kHKOrdAdjustCells = {
    {0, 240, 310, "00700"}, {0, 690, 840, "Bonus shares"},  {0, 910, 1015, "100.0000"},
    {1, 240, 310, "00005"}, {1, 690, 840, "Consolidation"}, {1, 910, 1015, "-200.0000"},
    {2, 240, 310, "02800"}, {2, 690, 840, "Transfer in"},   {2, 910, 1015, "1500.0000"}};
// 歷史委託回報: the five orders, sorted by their numbers with a click on that column's header
// (their days follow the calendar and the simulated market's trading day), and the states of
// the cancelled and the filled ones; the answer is in once the fifth row shows.
constexpr int kHKOrdOrderNoX = 295;
constexpr int kHKOrdHeaderY = 50;
const CSpot kHKOrdFifthOrderNo = HKOrdCell(kHKOrdHisOrderView, 4, 250, 340);
const std::initializer_list<CHKOrdCell> kHKOrdHisOrderCells = {
    {0, 250, 340, "H90001"},   {1, 250, 340, "H90002"}, {2, 250, 340, "H90003"},
    {3, 250, 340, "H90004"},   {4, 250, 340, "L0001"},  {3, 1290, 1450, "Cancelled"},
    {4, 1290, 1450, "Matched"}};
// The refused order's state (the third row), in red, and its link's start.
const CSpot kHKOrdRefusedState = Spot(kHKOrdHisOrderView, 1290, 134, 1450, 162);
constexpr int kHKOrdRefusedX = 1320;
constexpr int kHKOrdRefusedY = 149;
// The order's steps (委託明細), asked of the broker for its number: the broker keeps no steps of
// its earlier days' orders, so the grid says it has none.
const CTarget kHKOrdDetailDlg = Window("委託明細");
const CSpot kHKOrdDetailNone = Spot(kHKOrdDetailDlg.Id(1152), 330, 34, 430, 62);

}  // namespace

void AddHKAccountOrderRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "HongKongMatchAndHistoryPagesShowTheFill";
  r.sight =
      "after the trade login, a buy of 500 shares of 00700 at 350 that another desk places for "
      "the Hong Kong account and the exchange fills shows on the 複委託 group's 成交回報 tab: on "
      "當日成交回報 with its symbol, quantity and price, on 當日成交匯總 as one row with its "
      "average price and amount, and on 歷史成交回報 asked with 查詢 from a year back with its "
      "fee and net amount; 非交易庫存異動 asked from a year back lists the broker's three "
      "position adjustments; on the 委託回報 tab 歷史委託回報 asked from a year back lists the "
      "broker's four earlier orders and the filled one, sorted by their numbers with a click on "
      "that column's header, the refused one's state in red, "
      "whose link opens its 委託明細, which says the broker has no steps of it (查無資料), closed "
      "with Escape";
  // A broker and client of their own: the order is the Hong Kong book's first (L0001).
  r.start = CStart::Fresh;
  r.steps = Steps(
      {HKAcctLoggedInWithAFill(),
       {ClickAt(kHKAcctViewTabs, kHKOrdMatchesTabX, kHKAcctTabY), ExpectUsable(kHKAcctInnerTabs),
        ClickAt(kHKAcctInnerTabs, kHKOrdTodayMatchTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKOrdMatchView), ExpectUsable(kHKAcctQuery), Click(kHKAcctQuery)},
       HKOrdExpectCells(kHKOrdMatchView, kHKOrdMatchCells),
       {Picture("matches"), ClickAt(kHKAcctInnerTabs, kHKOrdSummaryTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKOrdSummaryView), ExpectUsable(kHKAcctQuery), Click(kHKAcctQuery)},
       HKOrdExpectCells(kHKOrdSummaryView, kHKOrdSummaryCells),
       {Picture("summary"), ClickAt(kHKAcctInnerTabs, kHKOrdHisMatchTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKOrdHisMatchView), ExpectUsable(kHKAcctQuery), ExpectUsable(kHKOrdFrom),
        ClickAt(kHKOrdFrom, 20, 10), Press("Down"), Click(kHKAcctQuery)},
       HKOrdExpectCells(kHKOrdHisMatchView, kHKOrdHisMatchCells),
       {Picture("match history"), ClickAt(kHKAcctInnerTabs, kHKOrdAdjustTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKOrdAdjustView), ExpectUsable(kHKAcctQuery), ExpectUsable(kHKOrdFrom),
        ClickAt(kHKOrdFrom, 20, 10), Press("Down"), Click(kHKAcctQuery)},
       HKOrdExpectCells(kHKOrdAdjustView, kHKOrdAdjustCells),
       {Picture("adjustments"), ClickAt(kHKAcctViewTabs, kHKAcctOrdersTabX, kHKAcctTabY),
        ExpectUsable(kHKAcctInnerTabs),
        ClickAt(kHKAcctInnerTabs, kHKOrdHisOrderTabX, kHKAcctInnerTabY),
        ExpectUsable(kHKOrdHisOrderView), ExpectUsable(kHKAcctQuery), ExpectUsable(kHKOrdFrom),
        ClickAt(kHKOrdFrom, 20, 10), Press("Down"), Click(kHKAcctQuery),
        Within(ExpectHolds(kHKOrdFifthOrderNo, kHKAcctInk, 40), 30000),
        ClickAt(kHKOrdHisOrderView, kHKOrdOrderNoX, kHKOrdHeaderY)},
       HKOrdExpectCells(kHKOrdHisOrderView, kHKOrdHisOrderCells),
       {ExpectDrawnText(kHKOrdRefusedState, kHKOrdRed, HKOrdText("Price out of range")),
        Picture("order history"), ClickAt(kHKOrdHisOrderView, kHKOrdRefusedX, kHKOrdRefusedY),
        WaitWindow(kHKOrdDetailDlg),
        Within(ExpectDrawnText(kHKOrdDetailNone, kHKAcctInk, HKOrdText("查無資料")), 30000),
        Picture("steps"), Press("Escape"), ExpectGone(kHKOrdDetailDlg),
        ClickAt(kHKAcctInnerTabs, kHKAcctTodayTabX, kHKAcctInnerTabY)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
