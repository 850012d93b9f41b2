// The desktop row of the futures group's order page: a futures order the broker still works
// shows on 委託查詢 of the 期貨選擇權 group and is cancelled from there.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The 交易 page tab (the fourth), the trade page's group bar (期貨選擇權 the second button) and
// the group's first view tab (委託查詢).
constexpr int kFutQueryTradeTabX = 198;
const CTarget kFutQueryGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
constexpr int kFutQueryGroupX = 138;
constexpr int kFutQueryGroupY = 12;
const CSpot kFutQueryGroupButton =
    Spot(kFutQueryGroups, kFutQueryGroupX - 30, 3, kFutQueryGroupX + 30, 22);
const CColour kFutQueryGroupOn{0xFB8C3C, 16};
const CTarget kFutQueryViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kFutQueryOrderTabX = 40;
constexpr int kFutQueryTabY = 14;

// The page, its 查詢, its 勾選 menu button and the button that cancels the checked orders; the
// first row of its grid under the title row, drawn in black.
const CTarget kFutQueryView = MainFrame().Kind("CViewRuvoTFXQueryOrder");
const CTarget kFutQueryQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CTarget kFutQuerySelect = MainFrame().Kind("Button").Id(750).Text("勾選");
const CTarget kFutQuerySelectMenu = WindowOfClass("QMenu");
const CTarget kFutQueryCancelChecked = MainFrame().Kind("Button").Id(754);
const CSpot kFutQueryRow = Spot(kFutQueryView, 40, 68, -1, 92);
const CColour kFutQueryInk{0x000000, 60};

// The login's futures and options account.
constexpr char kFutQueryLogin[] = "A12345-07";
constexpr char kFutQueryAccount[] = "A12345-07-F";
constexpr char kFutQueryPassword[] = "desk-pass";

// A limit buy of one FITX00 contract at 100, far below the market, so that the broker keeps it
// working: -, product type F, contract, side 1, price type 0 (the price), the price, one
// contract, open, ROD, no second leg, -, the caller's mark.
bool FutQueryPlaceWorkingBuy(CClientRun& client, std::string* why) {
  return PlaceConnectorOrder(
      client,
      {2, kFutQueryAccount, kFutQueryLogin, kFutQueryPassword, 4,
       {"", "F", "FITX00", "1", "0", "100", "1", "0", "0", "", "", "", "DESK"}, "futures order"},
      why);
}

}  // namespace

void AddFutQueryRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AWorkingFuturesOrderShowsOnTheOrderQueryAndIsCancelledThere";
  r.sight =
      "after the trade login, a limit buy of one FITX00 contract at 100 that another desk "
      "places for the futures account stays working; the trade page's 期貨選擇權 group's "
      "委託查詢 tab, asked with 查詢, shows it as a row; 全部勾選 of the 勾選 menu button checks "
      "it and 刪除勾選 cancels it at the broker: asked again with 查詢 the row shows the order "
      "cancelled";
  // The broker must hold the customer's certificate: the cancel goes signed.
  r.start = CStart::Fresh;
  r.broker.certifiedAccount = kFutQueryLogin;
  r.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(75),
       {Beside("a limit buy of one FITX00 contract at 100 for the futures account, placed at the "
               "broker through the connector",
               FutQueryPlaceWorkingBuy),
        ClickAt(kPageTabs, kFutQueryTradeTabX, kTabY), ExpectUsable(kFutQueryGroups),
        ClickAt(kFutQueryGroups, kFutQueryGroupX, kFutQueryGroupY),
        ExpectHolds(kFutQueryGroupButton, kFutQueryGroupOn, 300),
        ClickAt(kFutQueryViewTabs, kFutQueryOrderTabX, kFutQueryTabY), ExpectUsable(kFutQueryView),
        ExpectUsable(kFutQueryQuery), Click(kFutQueryQuery), ExpectUsable(kFutQueryQuery),
        Within(ExpectHolds(kFutQueryRow, kFutQueryInk, 50), 30000), Picture("the order"),
        Click(kFutQuerySelect), WaitWindow(kFutQuerySelectMenu), Press("Down"), Press("Down"),
        Press("Down"), Press("Return"), ExpectGone(kFutQuerySelectMenu),
        Click(kFutQueryCancelChecked), ExpectUsable(kFutQueryQuery), Click(kFutQueryQuery),
        Within(ExpectChanges(kFutQueryRow, "the order", "cancelled"), 30000),
        Picture("cancelled")},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
}
