// The desktop rows of the ranking windows of the tick pane. The total order ranking chosen on
// the tick settings' rotation page lists the Shanghai stocks of the simulated market ranked by
// their buy and sell volume, and its lists re-sort as the market moves; the selector's second
// button changes the market. The industry ranking opens an industry in place when it is
// clicked. The order and cancel rankings list the largest single orders and each side's volume. The
// market runs twenty times real time from 13:00 (the Shanghai afternoon session), so a ranking is
// made again every three seconds.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kRkChart = MainFrame().Kind("CTickChartWnd");
const CTarget kRkMenu = WindowOfClass("QMenu");
const CTarget kRkSettings = Window("走勢設定");
const CTarget kRkSheetTabs = kRkSettings.Kind("CTabCtrl");
const CTarget kRkWindow = MainFrame().Kind("CTotalOrderRank");
constexpr int kRkRotationTabX = 116;
constexpr int kRkRotationTabY = 10;
constexpr int kRkOffered = 1240;
// From the end of the kinds on offer (39 to 47 last, then 59 down to 48): 委託總量排行 (56)
// twelve above the last.
constexpr int kRkTotalOrderFromEnd = 12;
constexpr char kRkMarketStart[] = "130000";
// The rankings are offered for a symbol of a ranked exchange: the pane shows this one first.
constexpr char kRkShanghaiStock[] = "601318.SH";
constexpr char kRkMarketSpeed[] = "20";
// The tick pane frame's zoom button (the second pane frame of the default page): the rotation
// slot at the pane's foot is too low for the lists' rows until the pane has the whole page.
const CTarget kRkTickZoom = MainFrame().Kind("CQOTwoStateBtn").Id(6129).Nth(1);
// The lists below the selector strip. Names of ranked symbols are drawn in the rankings' name
// colour (slot 430, pink), as their colour is only their kind's; a row without data shows "--"
// in white.
const CSpot kRkRows = Spot(kRkWindow, 0, 30, -1, -1);
const CColour kRkNames{0xFF80C0, 40};
constexpr long kRkNameInk = 200;
// The second market's button, right of the first in the strip.
constexpr int kRkSecondMarketX = 66;
constexpr int kRkSecondMarketY = 15;
constexpr int kRkReRankMs = 20000;
// The first row's name in the first list (under the strip, the title and the header rows).
constexpr int kRkFirstNameX = 100;
constexpr int kRkFirstNameY = 96;
const CSpot kRkSymbolBox = Spot(kSymbolBox);

// 產業成交排行 (57) eleven above the last.
constexpr int kRkIndustryFromEnd = 11;
const CTarget kRkIndustryWindow = MainFrame().Kind("CTransIndustryRank");
const CSpot kRkIndustryRows = Spot(kRkIndustryWindow, 0, 30, -1, -1);
// The data-time caption at the right end of the selector strip (slot 27, white).
const CSpot kRkIndustryCaption = Spot(kRkIndustryWindow, -150, 0, -1, 30);
const CColour kRkCaption{0xFFFFFF, 40};
constexpr long kRkCaptionInk = 40;
// The first industry's name: under the header row, in the wide name column of the three.
constexpr int kRkFirstIndustryX = 330;
constexpr int kRkFirstIndustryY = 69;
// The second click lands further along the name, so the two are no double click.
constexpr int kRkFirstIndustryAgainX = 430;

// 單筆委託撤單排行 (58) ten above the last, 累計委託撤單排行 (59) nine.
constexpr int kRkSingleFromEnd = 10;
constexpr int kRkAccFromEnd = 9;
const CTarget kRkSingleWindow = MainFrame().Kind("CSingleOrderCancelRank");
const CTarget kRkAccWindow = MainFrame().Kind("CAccOrderCancelRank");
const CSpot kRkSingleRows = Spot(kRkSingleWindow, 0, 30, -1, -1);
const CSpot kRkAccRows = Spot(kRkAccWindow, 0, 30, -1, -1);

std::vector<CStep> RkChooseKind(int nFromEnd) {
  std::vector<CStep> steps = {ClickAt(kRkChart, 120, 120, 3),
                              WaitWindow(kRkMenu),
                              Press("s"),
                              ExpectGone(kRkMenu),
                              WaitWindow(kRkSettings),
                              ExpectUsable(kRkSettings.Text("確定")),
                              ClickAt(kRkSheetTabs, kRkRotationTabX, kRkRotationTabY),
                              ExpectUsable(kRkSettings.Id(kRkOffered)),
                              Click(kRkSettings.Id(kRkOffered)),
                              Press("End")};
  for (int i = 0; i < nFromEnd; ++i) steps.push_back(Press("Up"));
  steps.push_back(Click(kRkSettings.Text("->")));
  steps.push_back(Click(kRkSettings.Text("確定")));
  steps.push_back(ExpectGone(kRkSettings));
  return steps;
}

}  // namespace

void AddRankingRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TotalOrderRankingReSortsAsTheMarketMoves";
  r.sight =
      "with 委託總量排行 chosen on the rotation page for a Shanghai stock, the tick pane shows the "
      "total order ranking: "
      "two lists of Shanghai stocks with their orders, volume and amount; a minute later of the "
      "market the lists show other figures and order, the B股 button shows the other market, and a "
      "double click on a name puts the symbol in the symbol box";
  r.start = CStart::Fresh;
  r.market.startTime = kRkMarketStart;
  r.market.speed = kRkMarketSpeed;
  r.steps = Steps(
      {LoginSteps(),
       FirstPage(),
       EnterSymbol(kRkShanghaiStock),
       RkChooseKind(kRkTotalOrderFromEnd),
       {WaitWindow(kRkWindow), Click(kRkTickZoom),
        Within(ExpectHolds(kRkRows, kRkNames, kRkNameInk), kRkReRankMs), Picture("shown"),
        Within(ExpectChanges(kRkRows, "shown", "moved"), kRkReRankMs),
        ClickAt(kRkWindow, kRkSecondMarketX, kRkSecondMarketY),
        Within(ExpectChanges(kRkRows, "moved", "second"), kRkReRankMs), Picture("second market"),
        // A double click on a name opens the symbol: its id goes to the symbol box.
        Picture("before link"), DoubleClickAt(kRkWindow, kRkFirstNameX, kRkFirstNameY),
        Within(ExpectChanges(kRkSymbolBox, "before link", "linked"), kRkReRankMs),
        WaitWindow(kRkWindow), Picture("after link")},
       CloseAndConfirm(),
       {ExpectCleanExit()}});
  rows.push_back(r);

  CRow i;
  i.name = "IndustryRankingOpensAnIndustryInPlace";
  i.sight =
      "with 產業成交排行 chosen on the rotation page for a Shanghai stock, the tick pane lists the "
      "Shanghai industries "
      "by "
      "turnover; a click on an industry opens its member stocks below it, named in the rankings' "
      "colour, and a second click closes it";
  i.start = CStart::Fresh;
  i.market.startTime = kRkMarketStart;
  i.market.speed = kRkMarketSpeed;
  i.steps = Steps(
      {LoginSteps(),
       FirstPage(),
       EnterSymbol(kRkShanghaiStock),
       RkChooseKind(kRkIndustryFromEnd),
       {WaitWindow(kRkIndustryWindow), Click(kRkTickZoom),
        Within(ExpectHolds(kRkIndustryCaption, kRkCaption, kRkCaptionInk), kRkReRankMs),
        ExpectLacks(kRkIndustryRows, kRkNames), Picture("industries"),
        ClickAt(kRkIndustryWindow, kRkFirstIndustryX, kRkFirstIndustryY),
        Within(ExpectHolds(kRkIndustryRows, kRkNames, kRkNameInk), kRkReRankMs), Picture("open"),
        ClickAt(kRkIndustryWindow, kRkFirstIndustryAgainX, kRkFirstIndustryY),
        Within(ExpectLacks(kRkIndustryRows, kRkNames), kRkReRankMs), Picture("closed")},
       CloseAndConfirm(),
       {ExpectCleanExit()}});
  rows.push_back(i);

  CRow o;
  o.name = "OrderRankingsListTheLargestOrdersOfEachMarket";
  o.sight =
      "with 單筆委託撤單排行 chosen on the rotation page for a Shanghai stock, the tick pane lists "
      "the Shanghai stocks "
      "of "
      "the largest single orders with their time, volume and price; the lists follow the market, "
      "and the B股 button shows the other market";
  o.start = CStart::Fresh;
  o.market.startTime = kRkMarketStart;
  o.market.speed = kRkMarketSpeed;
  o.steps = Steps({LoginSteps(),
                   FirstPage(),
                   EnterSymbol(kRkShanghaiStock),
                   RkChooseKind(kRkSingleFromEnd),
                   {WaitWindow(kRkSingleWindow), Click(kRkTickZoom),
                    Within(ExpectHolds(kRkSingleRows, kRkNames, kRkNameInk), kRkReRankMs),
                    Picture("single"), ClickAt(kRkSingleWindow, kRkSecondMarketX, kRkSecondMarketY),
                    Within(ExpectChanges(kRkSingleRows, "single", "second market"), kRkReRankMs),
                    Within(ExpectHolds(kRkSingleRows, kRkNames, kRkNameInk), kRkReRankMs)},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(o);

  CRow a;
  a.name = "AccumulatedOrderRankingListsEachSidesVolume";
  a.sight =
      "with 累計委託撤單排行 chosen on the rotation page for a Shanghai stock, the tick pane lists "
      "the Shanghai stocks "
      "by "
      "the day's volume of each side in two lists of ten";
  a.start = CStart::Fresh;
  a.market.startTime = kRkMarketStart;
  a.market.speed = kRkMarketSpeed;
  a.steps = Steps(
      {LoginSteps(),
       FirstPage(),
       EnterSymbol(kRkShanghaiStock),
       RkChooseKind(kRkAccFromEnd),
       {WaitWindow(kRkAccWindow), Click(kRkTickZoom),
        Within(ExpectHolds(kRkAccRows, kRkNames, kRkNameInk), kRkReRankMs), Picture("accumulated")},
       CloseAndConfirm(),
       {ExpectCleanExit()}});
  rows.push_back(a);
}
