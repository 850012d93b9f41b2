// The desktop rows of the futures group's history pages: the 期權帳務 tab's own tabs show the
// closed positions (歷史沖銷查詢), the buy and sell report (買賣報告書) and the withdrawal history
// (出入金查詢) pages; after a filled futures buy the buy and sell report, asked with 查詢, shows
// the broker's report page; the withdrawal application page (出金申請), asked with 查詢, lists the
// bank account the futures account may withdraw to, and the deposit page (線上入金) the broker's
// bank account to pay into.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The 交易 page tab, the trade page's group bar and the futures group's view tabs
// (RowsFutAccount.cpp measured them); 期權帳務 is the seventh view tab, and its own tab strip
// holds 期權歷史成交, 歷史沖銷查詢, 買賣報告書, 線上出金 and 出入金查詢 (measured on a picture of a
// run).
constexpr int kFutHisTradeTabX = 198;
const CTarget kFutHisGroups = MainFrame().Kind("CXTPToolBar").Text("GroupView");
constexpr int kFutHisGroupX = 138;
constexpr int kFutHisGroupY = 12;
const CSpot kFutHisGroupButton = Spot(kFutHisGroups, kFutHisGroupX - 30, 3, kFutHisGroupX + 30, 22);
const CColour kFutHisGroupOn{0xFB8C3C, 16};
const CTarget kFutHisViewTabs = MainFrame().Kind("CTabCtrl");
constexpr int kFutHisAccountTabX = 551;
constexpr int kFutHisTabY = 14;
const CTarget kFutHisInnerTabs = MainFrame().Id(6946);
constexpr int kFutHisInnerTabY = 18;
constexpr int kFutHisClosedTabX = 156;
constexpr int kFutHisReportTabX = 248;
constexpr int kFutHisWithdrawTabX = 408;
// 出金申請, the sixth of the strip: its tabs are 26 pixels plus 12 a character wide (from the
// measured middles), so it stands right of 出入金查詢's 86 pixels.
constexpr int kFutHisApplyTabX = 488;
// 線上入金, the seventh, right after it.
constexpr int kFutHisDepositTabX = 562;

const CTarget kFutHisClosedView = MainFrame().Kind("CViewRuvoFutOptTFXHisOpen");
const CTarget kFutHisReportView = MainFrame().Kind("CRuvoViewFutOptTFXBuySellReport");
const CTarget kFutHisWithdrawView = MainFrame().Kind("CViewRuvoFutOptTFXQueryWithdraw");
const CTarget kFutHisReportPage = MainFrame().Id(6937);
// The withdrawal application page and its grid of application rows (one per bank account the
// account may withdraw to); the page tells in a box that no application was made yet.
const CTarget kFutHisApplyView = MainFrame().Kind("CViewRuvoFutOptPanApply");
const CTarget kFutHisApplyRows = MainFrame().Id(6948);
const CTarget kFutHisNotice = WindowOfClass(kMessageBoxClass);
// The deposit page's lower grid lists the broker's bank accounts, the first row's text drawn in
// black under the grid's header (empty, the grid says 查無資料 lower down).
const CTarget kFutHisDepositView = MainFrame().Kind("CViewRuvoFutOptOnLineIncome");
const CSpot kFutHisDepositFirstRow = Spot(MainFrame().Id(6949), 0, 30, 400, 58);
const CColour kFutHisInk{0x000000, 60};
// The shown page's 查詢 (the views' buttons share id 743; only the shown one counts).
const CTarget kFutHisQuery = MainFrame().Kind("Button").Id(743).Text("查詢");

// The login's futures and options account (as RowsFutAccount.cpp has it).
constexpr char kFutHisLogin[] = "A12345-07";
constexpr char kFutHisAccount[] = "A12345-07-F";
constexpr char kFutHisPassword[] = "desk-pass";

// A market buy of one FITX00 contract for the futures account through the connector library:
// it fills at once while the contract trades, and the day's statement then has a line.
bool FutHisPlaceFuturesBuy(CClientRun& client, std::string* why) {
  return PlaceConnectorOrder(client,
                             {2,
                              kFutHisAccount,
                              kFutHisLogin,
                              kFutHisPassword,
                              4,
                              {"", "F", "FITX00", "1", "4", "", "1", "0", "0", "", "", "", "DESK"},
                              "futures order"},
                             why);
}

}  // namespace

void AddFutHistoryRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "FutAccountTabShowsTheHistoryPages";
  r.sight =
      "after the trade login and a filled futures buy, the futures group's 期權帳務 tab shows its "
      "own tabs; 歷史沖銷查詢, 買賣報告書 and 出入金查詢 each show their page, and 買賣報告書 "
      "asked "
      "with 查詢 shows the broker's report of the day in its page";
  r.steps =
      Steps({ToolbarTradeLogin(),
             {Beside("a market buy of one FITX00 contract for the futures account, placed at the "
                     "broker through the connector",
                     FutHisPlaceFuturesBuy),
              ClickAt(kPageTabs, kFutHisTradeTabX, kTabY),
              ExpectUsable(kFutHisGroups),
              ClickAt(kFutHisGroups, kFutHisGroupX, kFutHisGroupY),
              ExpectHolds(kFutHisGroupButton, kFutHisGroupOn, 300),
              ClickAt(kFutHisViewTabs, kFutHisAccountTabX, kFutHisTabY),
              ExpectUsable(kFutHisInnerTabs),
              ClickAt(kFutHisInnerTabs, kFutHisClosedTabX, kFutHisInnerTabY),
              ExpectUsable(kFutHisClosedView),
              ExpectUsable(kFutHisQuery),
              Picture("closed"),
              ClickAt(kFutHisInnerTabs, kFutHisWithdrawTabX, kFutHisInnerTabY),
              ExpectUsable(kFutHisWithdrawView),
              ExpectGone(kFutHisClosedView),
              Picture("withdrawals"),
              ClickAt(kFutHisInnerTabs, kFutHisReportTabX, kFutHisInnerTabY),
              ExpectUsable(kFutHisReportView),
              ExpectUsable(kFutHisQuery),
              Picture("report"),
              Click(kFutHisQuery),
              Within(ExpectChanges(Spot(kFutHisReportPage), "report", "asked"), 30000),
              ClickAt(kFutHisViewTabs, 30, kFutHisTabY)},
             FirstPage(),
             ToolbarTradeLogout()});
  rows.push_back(r);

  r = CRow();
  r.name = "FutWithdrawApplicationListsTheBankAccounts";
  r.sight =
      "after the trade login, the 期權帳務 tab's 出金申請 page asked with 查詢 lists the bank "
      "account the futures account may withdraw to, and says in a box that no application was "
      "made today";
  r.steps = Steps({ToolbarTradeLogin(),
                   {ClickAt(kPageTabs, kFutHisTradeTabX, kTabY),
                    ExpectUsable(kFutHisGroups),
                    ClickAt(kFutHisGroups, kFutHisGroupX, kFutHisGroupY),
                    ExpectHolds(kFutHisGroupButton, kFutHisGroupOn, 300),
                    ClickAt(kFutHisViewTabs, kFutHisAccountTabX, kFutHisTabY),
                    ExpectUsable(kFutHisInnerTabs),
                    ClickAt(kFutHisInnerTabs, kFutHisApplyTabX, kFutHisInnerTabY),
                    ExpectUsable(kFutHisApplyView),
                    ExpectUsable(kFutHisQuery),
                    Picture("apply"),
                    Click(kFutHisQuery),
                    Within(WaitWindow(kFutHisNotice), 30000),
                    Press("Return"),
                    ExpectGone(kFutHisNotice),
                    Within(ExpectChanges(Spot(kFutHisApplyRows), "apply", "asked"), 10000),
                    ExpectUsable(kFutHisQuery),
                    ClickAt(kFutHisViewTabs, 30, kFutHisTabY)},
                   FirstPage(),
                   ToolbarTradeLogout()});
  rows.push_back(r);

  r = CRow();
  r.name = "FutDepositPageListsTheBrokersBankAccounts";
  r.sight =
      "after the trade login, the 期權帳務 tab's 線上入金 page asked with 查詢 lists the broker's "
      "bank account the futures account pays into";
  r.steps = Steps({ToolbarTradeLogin(),
                   {ClickAt(kPageTabs, kFutHisTradeTabX, kTabY),
                    ExpectUsable(kFutHisGroups),
                    ClickAt(kFutHisGroups, kFutHisGroupX, kFutHisGroupY),
                    ExpectHolds(kFutHisGroupButton, kFutHisGroupOn, 300),
                    ClickAt(kFutHisViewTabs, kFutHisAccountTabX, kFutHisTabY),
                    ExpectUsable(kFutHisInnerTabs),
                    ClickAt(kFutHisInnerTabs, kFutHisDepositTabX, kFutHisInnerTabY),
                    ExpectUsable(kFutHisDepositView),
                    ExpectUsable(kFutHisQuery),
                    Click(kFutHisQuery),
                    Within(ExpectHolds(kFutHisDepositFirstRow, kFutHisInk, 40), 30000),
                    ExpectUsable(kFutHisQuery),
                    ClickAt(kFutHisViewTabs, 30, kFutHisTabY)},
                   FirstPage(),
                   ToolbarTradeLogout()});
  rows.push_back(r);
}
