// The desktop rows of the futures group's query pages: a futures order sent from the trade
// page's order bar, which the broker still works, shows on 委託查詢 of the 期貨選擇權 group and
// is cancelled there with its row's 刪單; a filled futures buy shows on 成交回報, merged with
// 彙總.

#include <string>
#include <vector>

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

// The order bar's controls (qo/order/TradeBar.h) once the futures group is chosen: its market is
// 期貨 and its account the login's futures account; the question the model asks before it sends.
inline CTarget FutQueryBar(int id) { return MainFrame().Id(id); }
const CTarget kFutQueryBarAccount = FutQueryBar(6802);
const CTarget kFutQueryBarBuy = FutQueryBar(6803);
const CTarget kFutQueryBarSymbol = FutQueryBar(6805);
const CTarget kFutQueryBarPrice = FutQueryBar(6806);
const CTarget kFutQueryBarVolume = FutQueryBar(6808);
const CTarget kFutQueryBarSend = FutQueryBar(6812);
const CTarget kFutQueryBarStatus = FutQueryBar(6813);
const CTarget kFutQueryQuestion = WindowOfClass(kMessageBoxClass);
constexpr char kFutQueryAccount[] = "A12345-07-F";
constexpr char kFutQueryLogin[] = "A12345-07";

// The page and its 查詢; the first row of its grid under the title row, drawn in black, and
// that row's 刪單 button (the first of the action cell after the check column; client points of
// the page measured on a picture of a run).
const CTarget kFutQueryView = MainFrame().Kind("CViewRuvoTFXQueryOrder");
const CTarget kFutQueryQuery = MainFrame().Kind("Button").Id(743).Text("查詢");
const CSpot kFutQueryRow = Spot(kFutQueryView, 40, 68, -1, 92);
// The middle of the query button, where its caption is drawn.
const CSpot kFutQueryCaption = Spot(kFutQueryQuery, 12, 5, 52, 17);
const CColour kFutQueryInk{0x000000, 60};
constexpr int kFutQueryCancelX = 56;
constexpr int kFutQueryCancelY = 80;
// The 刪單 caption: black while the order can be cancelled, grayed once it is cancelled.
const CSpot kFutQueryCancelCaption = Spot(kFutQueryView, 44, 75, 68, 86);

// The match page (the second view tab), its mode combo (逐筆, 彙總) and the first row of its
// grid.
constexpr int kFutQueryMatchTabX = 109;
const CTarget kFutQueryMatchView = MainFrame().Kind("CViewRuvoTFXMatchOrder");
const CTarget kFutQueryMode = MainFrame().Id(672);
const CSpot kFutQueryMatchRow = Spot(kFutQueryMatchView, 0, 68, -1, 92);
// The first row's left columns: an empty page draws 查無資料 in the middle of the same line, so
// only a fill inks this part (as kFutQueryHisFillRow on the history page).
const CSpot kFutQueryFillRow = Spot(kFutQueryMatchView, 0, 68, 300, 92);
constexpr char kFutQueryPassword[] = "desk-pass";

// The group's 期權帳務 tab (the seventh), whose first page is the history match page, and the
// first row of that page's grid.
constexpr int kFutQueryAccountsTabX = 561;
const CTarget kFutQueryHisView = MainFrame().Kind("CViewRuvoTFXHisMatch");
const CSpot kFutQueryHisFillRow = Spot(kFutQueryHisView, 0, 68, 300, 92);

// A market buy of one FITX00 contract for the futures account through the connector library,
// with the client's own connector settings: it fills at once while the contract trades. The
// fields as the trading proxy sends a new futures order: -, product type F, contract, side 1,
// price type 4 (market), no price, one contract, open, ROD, no second leg, -, the caller's mark.
bool FutQueryPlaceFilledBuy(CClientRun& client, std::string* why) {
  return PlaceConnectorOrder(
      client,
      {2, kFutQueryAccount, kFutQueryLogin, kFutQueryPassword, 4,
       {"", "F", "FITX00", "1", "4", "", "1", "0", "0", "", "", "", "DESK"}, "futures order"},
      why);
}

// The group's 成交回報 tab, asked with 查詢 (its caption drawn), until it shows the fill. The
// broker fills the other desk's market buy on its next look at the market, which may come after
// the answer: the page adds a fill the broker reports, so a person looks until the row comes.
std::vector<CStep> FutQueryWaitForFill() {
  return {ClickAt(kFutQueryViewTabs, kFutQueryMatchTabX, kFutQueryTabY),
          ExpectUsable(kFutQueryMatchView),
          ExpectUsable(kFutQueryQuery),
          ExpectHolds(kFutQueryCaption, kButtonText, 12),
          Click(kFutQueryQuery),
          ExpectUsable(kFutQueryQuery),
          Within(ExpectHolds(kFutQueryFillRow, kFutQueryInk, 50), 30000)};
}

// The other desk's filled market buy, the trade page's 期貨選擇權 group, and its 成交回報 until
// the fill shows.
std::vector<CStep> FutQueryFilledBuyShown() {
  std::vector<CStep> steps = {
      Beside("a market buy of one FITX00 contract for the futures account, placed at the broker "
             "through the connector",
             FutQueryPlaceFilledBuy),
      ClickAt(kPageTabs, kFutQueryTradeTabX, kTabY), ExpectUsable(kFutQueryGroups),
      ClickAt(kFutQueryGroups, kFutQueryGroupX, kFutQueryGroupY),
      ExpectHolds(kFutQueryGroupButton, kFutQueryGroupOn, 300)};
  for (CStep& step : FutQueryWaitForFill()) steps.push_back(std::move(step));
  return steps;
}

std::vector<CStep> FutQueryTypeIntoBar(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

}  // namespace

void AddFutQueryRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AFuturesOrderFromTheBarShowsOnTheOrderQueryAndItsRowCancelsIt";
  r.sight =
      "after the trade login, the trade page's 期貨選擇權 group's order bar (market 期貨, the "
      "futures account) sends a buy of one FITX00 contract at 100, far below the market, with "
      "下單 and 是; the broker keeps it working; the group's 委託查詢 tab, asked with 查詢, shows "
      "it as a row, and the row's 刪單 cancels it at the broker (the model does not ask before a "
      "cancel): the page asks again by itself and the row shows the order cancelled, and so it "
      "stays when asked again with 查詢";
  // The broker must hold the customer's certificate: the cancel goes signed.
  r.start = CStart::Fresh;
  r.broker.certifiedAccount = kFutQueryLogin;
  r.steps = Steps(
      {LoginSteps(),
       ToolbarTradeLogin(75),
       {ClickAt(kPageTabs, kFutQueryTradeTabX, kTabY), ExpectUsable(kFutQueryGroups),
        ClickAt(kFutQueryGroups, kFutQueryGroupX, kFutQueryGroupY),
        ExpectHolds(kFutQueryGroupButton, kFutQueryGroupOn, 300),
        ExpectText(kFutQueryBarAccount, kFutQueryAccount), Click(kFutQueryBarBuy)},
       FutQueryTypeIntoBar(kFutQueryBarSymbol, "FITX00"),
       FutQueryTypeIntoBar(kFutQueryBarPrice, "100"),
       FutQueryTypeIntoBar(kFutQueryBarVolume, "1"),
       {Picture("before"), Click(kFutQueryBarSend), WaitWindow(kFutQueryQuestion),
        Press("alt+y"), ExpectGone(kFutQueryQuestion),
        Within(ExpectChanges(Spot(kFutQueryBarStatus), "before", "accepted"), 30000),
        ClickAt(kFutQueryViewTabs, kFutQueryOrderTabX, kFutQueryTabY), ExpectUsable(kFutQueryView),
        ExpectUsable(kFutQueryQuery), Click(kFutQueryQuery), ExpectUsable(kFutQueryQuery),
        Within(ExpectHolds(kFutQueryRow, kFutQueryInk, 50), 30000), Picture("the order"),
        // The page answers the cancel by asking again: the row shows it cancelled. Another
        // page's answer can make the rows anew between the press and the release; a person
        // whose click did nothing clicks again.
        ExpectHolds(kFutQueryCancelCaption, kFutQueryInk, 20),
        Within(ClickUntil(kFutQueryView, kFutQueryCancelX, kFutQueryCancelY,
                          ExpectLacks(kFutQueryCancelCaption, kFutQueryInk)),
               30000),
        ExpectChanges(kFutQueryRow, "the order", "cancelled"), Picture("cancelled"),
        ExpectUsable(kFutQueryQuery), Click(kFutQueryQuery), ExpectUsable(kFutQueryQuery),
        ExpectHolds(kFutQueryRow, kFutQueryInk, 50),
        Within(ExpectLacks(kFutQueryCancelCaption, kFutQueryInk), 30000)},
       FirstPage(),
       ToolbarTradeLogout()});
  rows.push_back(r);
  {
    CRow m;
    m.name = "AFilledFuturesBuyShowsOnTheMatchQueryAndMerged";
    m.sight =
        "after the trade login, a market buy of one FITX00 contract that another desk places "
        "for the futures account fills; the trade page's 期貨選擇權 group's 成交回報 tab, asked "
        "with 查詢 (its caption drawn), shows the fill as a row with the bought and sold lots below the grid; 彙總 "
        "in its mode combo shows the fills merged per symbol and side (without the time, market "
        "price, date and order number columns)";
    m.start = CStart::Fresh;
    m.steps =
        Steps({LoginSteps(),
               ToolbarTradeLogin(75),
               FutQueryFilledBuyShown(),
               {Picture("the fill"), Click(kFutQueryMode), WaitWindow(kComboList), Press("End"),
                Press("Return"), ExpectGone(kComboList), ExpectText(kFutQueryMode, "彙總"),
                ExpectChanges(kFutQueryMatchRow, "the fill", "merged"),
                ExpectHolds(kFutQueryMatchRow, kFutQueryInk, 50), Picture("merged")},
               FirstPage(),
               ToolbarTradeLogout()});
    rows.push_back(m);
  }
  {
    CRow h;
    h.name = "AFilledFuturesBuyShowsOnTheHistoryMatchPage";
    h.sight =
        "after the trade login, a market buy of one FITX00 contract that another desk places "
        "for the futures account fills; the trade page's 期貨選擇權 group's 期權帳務 tab opens on "
        "期權歷史成交, whose 查詢 (its caption drawn) over today's dates shows the fill as a row, "
        "once the group's 成交回報 shows it";
    h.start = CStart::Fresh;
    h.steps = Steps(
        {LoginSteps(),
         ToolbarTradeLogin(75),
         // The history page does not add reported fills and answers an early 查詢 with 查無資料:
         // the fill is looked for on 成交回報 first.
         FutQueryFilledBuyShown(),
         {ClickAt(kFutQueryViewTabs, kFutQueryAccountsTabX, kFutQueryTabY),
          ExpectUsable(kFutQueryHisView), ExpectUsable(kFutQueryQuery),
          ExpectHolds(kFutQueryCaption, kButtonText, 12), Picture("before"), Click(kFutQueryQuery),
          ExpectUsable(kFutQueryQuery),
          Within(ExpectHolds(kFutQueryHisFillRow, kFutQueryInk, 50), 30000), Picture("the fill")},
         FirstPage(),
         ToolbarTradeLogout()});
    rows.push_back(h);
  }
}
