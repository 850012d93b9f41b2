// The desktop rows of the bid/ask detail table's broker queue: with the table chosen on the tick
// settings' rotation page, a Hong Kong stock typed into the symbol box shows its broker queue,
// level by level in framed boxes, and the queue follows the market.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kDealerChart = MainFrame().Kind("CTickChartWnd");
const CTarget kDealerMenu = WindowOfClass("QMenu");
const CTarget kDealerSettings = Window("走勢設定");
const CTarget kDealerSheetTabs = kDealerSettings.Kind("CTabCtrl");
const CTarget kDealerTable = MainFrame().Kind("CTickBATableWnd");
// The table's scroll bar, which the queue keeps shown (disabled while the queue fits).
const CTarget kDealerBar = MainFrame().Kind("CFlatScrollbar").Id(7609);
constexpr int kDealerRotationTabX = 116;
constexpr int kDealerRotationTabY = 10;
constexpr int kDealerOfferedKinds = 1240;
// 委買委賣表 is the tenth kind on offer.
constexpr int kDealerKindRow = 9;
const CSpot kDealerBody = Spot(kDealerTable, 0, 0, -1, -1);
// The boxes of the queue's levels (colour slots 124 and 125 of the dark scheme); the stock's
// five-level table has none.
const CColour kDealerQueueBox{0x000060, 8};

std::vector<CStep> DealerChooseTable() {
  std::vector<CStep> steps = {ClickAt(kDealerChart, 120, 120, 3),
                              WaitWindow(kDealerMenu),
                              Press("s"),
                              ExpectGone(kDealerMenu),
                              WaitWindow(kDealerSettings),
                              ExpectUsable(kDealerSettings.Text("確定")),
                              ClickAt(kDealerSheetTabs, kDealerRotationTabX, kDealerRotationTabY),
                              ExpectUsable(kDealerSettings.Id(kDealerOfferedKinds)),
                              Click(kDealerSettings.Id(kDealerOfferedKinds)),
                              Press("Home")};
  for (int i = 0; i < kDealerKindRow; ++i) steps.push_back(Press("Down"));
  steps.push_back(Click(kDealerSettings.Text("->")));
  steps.push_back(Click(kDealerSettings.Text("確定")));
  steps.push_back(ExpectGone(kDealerSettings));
  return steps;
}

}  // namespace

void AddTickDealerFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "BidAskTableShowsTheHongKongBrokerQueue";
  r.sight =
      "in the Hong Kong morning session (a market of its own from 10:30) the bid/ask detail "
      "table, chosen on the tick settings' rotation page, shows the page's stock; 0700.HK "
      "typed into the symbol box shows its broker queue instead: the framed boxes of its "
      "levels with the broker numbers and names, the table's scroll bar beside them; the queue "
      "changes as the stock trades; the program then ends cleanly";
  r.start = CStart::Fresh;
  r.market.startTime = "103000";
  r.market.speed = "10";
  r.steps = Steps({LoginSteps(),
                   FirstPage(),
                   DealerChooseTable(),
                   {WaitWindow(kDealerTable), Picture("stock table")},
                   EnterSymbol("0700.HK"),
                   {WaitWindow(kDealerTable), WaitWindow(kDealerBar),
                    ExpectHolds(kDealerBody, kDealerQueueBox, 400),
                    ExpectChanges(kDealerBody, "stock table", "queue"),
                    ExpectChanges(kDealerBody, "queue", "queue later")},
                   CloseAndConfirm(),
                   {ExpectCleanExit()}});
  rows.push_back(r);
}
