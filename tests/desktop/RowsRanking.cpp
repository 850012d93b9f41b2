// The desktop rows of the ranking windows of the tick pane: the total order ranking chosen on
// the tick settings' rotation page lists the Shanghai stocks of the simulated market ranked by
// their buy and sell volume, and its lists re-sort as the market moves; the selector's second
// button changes the market. The market runs twenty times real time from 13:00 (the Shanghai
// afternoon session), so a ranking is made again every three seconds.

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
constexpr char kRkMarketSpeed[] = "20";
// The tick pane frame's zoom button (the second pane frame of the default page): the rotation
// slot at the pane's foot is too low for the lists' rows until the pane has the whole page.
const CTarget kRkTickZoom = MainFrame().Kind("CQOTwoStateBtn").Id(6129).Nth(1);
// The lists below the selector strip. Names of ranked symbols are drawn in the symbol colour
// (the Shanghai market's colour, light green); a row without data shows "--" in white.
const CSpot kRkRows = Spot(kRkWindow, 0, 30, -1, -1);
const CColour kRkNames{0x80FF80, 40};
constexpr long kRkNameInk = 200;
// The second market's button, right of the first in the strip.
constexpr int kRkSecondMarketX = 66;
constexpr int kRkSecondMarketY = 15;
constexpr int kRkReRankMs = 20000;
// The first row's name in the first list (under the strip, the title and the header rows).
constexpr int kRkFirstNameX = 100;
constexpr int kRkFirstNameY = 96;
const CSpot kRkSymbolBox = Spot(kSymbolBox);

std::vector<CStep> RkChooseTotalOrder() {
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
  for (int i = 0; i < kRkTotalOrderFromEnd; ++i) steps.push_back(Press("Up"));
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
      "with 委託總量排行 chosen on the rotation page, the tick pane shows the total order ranking: "
      "two lists of Shanghai stocks with their orders, volume and amount; a minute later of the "
      "market the lists show other figures and order, the B股 button shows the other market, and a "
      "double click on a name puts the symbol in the symbol box";
  r.start = CStart::Fresh;
  r.market.startTime = kRkMarketStart;
  r.market.speed = kRkMarketSpeed;
  r.steps = Steps({LoginSteps(),
                   FirstPage(),
                   RkChooseTotalOrder(),
                   {WaitWindow(kRkWindow), Click(kRkTickZoom),
                    Within(ExpectHolds(kRkRows, kRkNames, kRkNameInk), kRkReRankMs),
                    Picture("shown"),
                    Within(ExpectChanges(kRkRows, "shown", "moved"), kRkReRankMs),
                    ClickAt(kRkWindow, kRkSecondMarketX, kRkSecondMarketY),
                    Within(ExpectChanges(kRkRows, "moved", "second"), kRkReRankMs),
                    Picture("second market"),
                    // A double click on a name opens the symbol: its id goes to the symbol box.
                    Picture("before link"),
                    DoubleClickAt(kRkWindow, kRkFirstNameX, kRkFirstNameY),
                    Within(ExpectChanges(kRkSymbolBox, "before link", "linked"), kRkReRankMs),
                    WaitWindow(kRkWindow), Picture("after link")},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(r);
}
