// The desktop rows of the ranking and information windows' gaps: a ranking window is offered
// only for a symbol of the ranked exchanges (the tick pane shows its default child for any other
// and the ranking again once such a symbol comes back).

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
}
