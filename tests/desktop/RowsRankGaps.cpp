// The desktop rows of the ranking and information windows' gaps: a ranking window is offered
// only for a symbol of the ranked exchanges (the tick pane shows its default child for any other
// and the ranking again once such a symbol comes back); the benchmark window shows the market
// statistics table of the market index; the sector pane's index information window lists the
// components of the member chosen in the member window on its 報價 and 委託 tabs.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kRgChart = MainFrame().Kind("CTickChartWnd");
const CTarget kRgMenu = WindowOfClass("QMenu");
const CTarget kRgSettings = Window("走勢設定");
const CTarget kRgSheetTabs = kRgSettings.Kind("CTabCtrl");
constexpr int kRgRotationTabX = 116;
constexpr int kRgRotationTabY = 10;
constexpr int kRgOffered = 1240;
// 委託總量排行 (56), twelve above the last of the kinds on offer.
constexpr int kRgTotalOrderFromEnd = 12;
const CTarget kRgRanking = MainFrame().Kind("CTotalOrderRank");
// The trades list, the default child of the slot the ranking takes.
const CTarget kRgTrades = MainFrame().Kind("CTickTSWnd");
// The Shanghai stock of the ten-level exchange (8, granted by the demo login) and a Taiwan one.
constexpr char kRgShanghai[] = "601318.SH";
constexpr char kRgTaiwan[] = "2330.TW";
constexpr char kRgMarketStart[] = "130000";

// The tick settings' rotation page with the kind chosen, then OK.
std::vector<CStep> RgChooseKind(int nFromEnd) {
  std::vector<CStep> steps = {ClickAt(kRgChart, 120, 120, 3),
                              WaitWindow(kRgMenu),
                              Press("s"),
                              ExpectGone(kRgMenu),
                              WaitWindow(kRgSettings),
                              ExpectUsable(kRgSettings.Text("確定")),
                              ClickAt(kRgSheetTabs, kRgRotationTabX, kRgRotationTabY),
                              ExpectUsable(kRgSettings.Id(kRgOffered)),
                              Click(kRgSettings.Id(kRgOffered)),
                              Press("End")};
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kRgSettings.Text("->")));
  steps.push_back(Click(kRgSettings.Text("確定")));
  steps.push_back(ExpectGone(kRgSettings));
  return steps;
}

// The benchmark window alone in the tick pane (the first layout, 參考指標 on the rotation page):
// for 2317.TW, whose benchmark lists are empty, it shows the market index TSE.TW.
const CTarget kRgBenchmark = MainFrame().Kind("CBenchMarkWnd");
constexpr int kRgFirstLayout = 1103;
constexpr int kRgFourthLayout = 1106;
constexpr int kRgChosenKinds = 1241;
// 參考指標 (26) is the thirty-second kind on offer.
constexpr int kRgBenchRow = 31;
// The market runs from 10:00, so the index's statistics hold the morning's figures. Under the
// title and the quote table the statistics rows: bids (colour 28, red), asks (29, green) and
// trades (27, white), right of their row titles; dashes alone hold under 40 pixels of ink.
constexpr char kRgStatsMarketStart[] = "100000";
const CSpot kRgBidRow = Spot(kRgBenchmark, 100, 76, -1, 94);
const CSpot kRgAskRow = Spot(kRgBenchmark, 100, 94, -1, 112);
const CSpot kRgTradeRow = Spot(kRgBenchmark, 100, 112, -1, 130);
const CColour kRgBidInk{0xFF3030, 40};
const CColour kRgAskInk{0x00E800, 40};
const CColour kRgTradeInk{0xFFFFFF, 24};
constexpr long kRgFiguresInk = 80;

std::vector<CStep> RgRotationPage(const CTarget& child, int layoutId) {
  return {ClickAt(child, 120, 60, 3),
          WaitWindow(kRgMenu),
          Press("s"),
          ExpectGone(kRgMenu),
          WaitWindow(kRgSettings),
          ExpectUsable(kRgSettings.Text("確定")),
          Click(kRgSettings.Id(layoutId)),
          ClickAt(kRgSheetTabs, kRgRotationTabX, kRgRotationTabY),
          ExpectUsable(kRgSettings.Id(kRgOffered))};
}

// The sector pane's windows: the sector grid, the member window and the index information
// window with its tab strip (報價, 委託, 漲跌幅 from the left) along its foot.
const CTarget kRgSectorGrid = MainFrame().Kind("CSectorGridWnd");
const CTarget kRgMembers = MainFrame().Kind("CSectorIdxInfoFI");
const CTarget kRgInfo = MainFrame().Kind("CSectorIdxInfo");
const CSpot kRgInfoRows = Spot(kRgInfo, 0, 20, -1, -20);
const CColour kRgNameInk{0xFFFF00, 8};
constexpr int kRgQuotesTabX = 20;
constexpr int kRgOrdersTabX = 52;
constexpr int kRgTabY = -9;

}  // namespace

void AddRankGapRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "RankingWindowShowsOnlyForARankedExchangesSymbol";
  r.sight =
      "with 委託總量排行 chosen on the rotation page for a Shanghai stock the tick pane shows the "
      "total order ranking; 2330.TW typed into the symbol box gives the trades list back in "
      "its place, and the Shanghai stock typed again brings the ranking back";
  r.start = CStart::Fresh;
  r.market.startTime = kRgMarketStart;
  r.steps = Steps({LoginSteps(),
                   FirstPage(),
                   EnterSymbol(kRgShanghai),
                   RgChooseKind(kRgTotalOrderFromEnd),
                   {WaitWindow(kRgRanking), Picture("ranking")},
                   EnterSymbol(kRgTaiwan),
                   {ExpectGone(kRgRanking), WaitWindow(kRgTrades), Picture("taiwan")},
                   EnterSymbol(kRgShanghai),
                   {WaitWindow(kRgRanking), ExpectGone(kRgTrades), Picture("ranking again")},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(r);

  CRow b;
  b.name = "BenchmarkWindowShowsTheMarketIndexStatistics";
  b.sight =
      "with 2317 in the symbol box, the first layout and 參考指標 chosen in the tick settings the "
      "benchmark window shows the market index 加權指數 (TSE.TW) with, under its quote table, "
      "the market statistics table: the bid orders' counts and volumes in red, the ask orders' in "
      "green and the trades in white, with figures rather than dashes";
  b.start = CStart::Fresh;
  b.market.startTime = kRgStatsMarketStart;
  std::vector<CStep> choose = RgRotationPage(kRgChart, kRgFirstLayout);
  choose.push_back(Click(kRgSettings.Id(kRgOffered)));
  choose.push_back(Press("Home"));
  for (int i = 0; i < kRgBenchRow; ++i) choose.push_back(Press("Down"));
  choose.push_back(Click(kRgSettings.Text("->")));
  choose.push_back(Click(kRgSettings.Text("確定")));
  choose.push_back(ExpectGone(kRgSettings));
  b.steps = Steps(
      {LoginSteps(),
       FirstPage(),
       EnterSymbol("2317"),
       choose,
       {WaitWindow(kRgBenchmark), Within(ExpectHolds(kRgBidRow, kRgBidInk, kRgFiguresInk), 30000),
        ExpectHolds(kRgAskRow, kRgAskInk, kRgFiguresInk),
        ExpectHolds(kRgTradeRow, kRgTradeInk, kRgFiguresInk), Picture("statistics")},
       CloseAndConfirm(),
       {ExpectCleanExit()}});
  rows.push_back(b);

  CRow c;
  c.name = "SectorIndexInformationTabsListAMembersComponents";
  c.sight =
      "on 類股報價 the index information window's 委託 tab lists the components of the member "
      "selected in the member window (台積電: the semiconductor stocks) with their order columns, "
      "and its 報價 tab lists them with their quote columns; named in yellow in both";
  c.steps = Steps(
      {ChooseMenuItem(kQuoteMenuX, kQuoteItemSector),
       {WaitWindow(kRgMembers), WaitWindow(kRgInfo), ExpectHolds(kRgInfoRows, kRgNameInk, 40),
        Picture("members"), ClickAt(kRgInfo, kRgOrdersTabX, kRgTabY),
        ExpectChanges(kRgInfoRows, "members", "orders"), ExpectHolds(kRgInfoRows, kRgNameInk, 40),
        ClickAt(kRgInfo, kRgQuotesTabX, kRgTabY), ExpectChanges(kRgInfoRows, "orders", "quotes"),
        ExpectHolds(kRgInfoRows, kRgNameInk, 40)},
       FirstPage(),
       ChooseMenuItem(kQuoteMenuX, 1)});
  rows.push_back(c);
}
