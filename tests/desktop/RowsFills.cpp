// The desktop rows of fills: an order another desk places at the broker through the connector
// fills when the market trades, and the client shows the fill.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// A personal id with its login serial; the loopback broker lists the login id, serial and all, as
// the login's one account, whose reports the client subscribes.
constexpr char kTradeAccount[] = "A12345-07";
// The broker of the suite takes any trade password; the connector sends this one.
constexpr char kTradePassword[] = "desk-pass";
constexpr char kSymbol[] = "2330";

// The notices of reports are off until the user turns them on: 系統 > 設定 > 回報通知設定 (the
// popup's last item, client y 188 of the popup, measured on a picture of a run) opens their
// settings; 成交回報 (deal reports) turns the notices on, the
// popup style (彈出視窗, the default) shows each as a card.
const CTarget kNoticeSettings = Window("回報通知設定");
constexpr int kDealReportsCheck = 1211;
std::vector<CStep> TurnDealNoticesOn() {
  return {ClickAt(MainFrame(), 210, 16),
          WaitWindow(kSystemMenu),
          ClickAt(kSystemMenu, 40, 47),
          WaitWindow(kSettingsMenu),
          ClickAt(kSettingsMenu, 40, 188),
          WaitWindow(kNoticeSettings),
          // On the box, at the left of its caption.
          ClickAt(kNoticeSettings.Id(kDealReportsCheck), 6, 7),
          Click(kNoticeSettings.Id(1)),
          ExpectGone(kNoticeSettings)};
}

// An account-notice card opens at the screen's lower right, over the main frame's corner (282 x
// 168 pixels); its frame is a pale colour the dark default scheme shows nowhere there.
const CSpot kCardSpot = Spot(MainFrame(), -282, -150, -1, -1);
const CColour kCardFrame{0xECE9D9, 6};

// The trade report pane's order grid, and the status bar's toggle that shows the pane (a button
// of the toggles' pane at the bar's right end, labelled with what a click does).
const CTarget kOrderGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
const CTarget kReportToggle = MainFrame().Kind("Button").Id(5074);
constexpr char kShowReports[] = "顯示交易回報";
constexpr char kHideReports[] = "隱藏交易回報";
// The left edge of the pane's place above the status bar: the pane's vertical caption while it
// shows, the page's plain margin while it is hidden (the grid keeps its window when hidden, so
// only the picture tells).
const CSpot kReportPaneEdge = Spot(MainFrame(), 2, -130, 16, -40);

// A market buy of one lot through the connector library, with the client's own connector
// settings (they name this run's broker): a market order fills at once while the symbol trades.
bool PlaceMarketBuy(CClientRun& client, std::string* why) {
  // The desk trades stocks (market 1). The fields as the trading proxy sends a new stock order:
  // "0", trade type 0 (board lots), order type 0 (cash), side 1 (buy), symbol, lots, price type 4
  // (market), price, -, the caller's mark, -, -, lots not shares, ROD.
  return PlaceConnectorOrder(
      client,
      {1, kTradeAccount, kTradeAccount, kTradePassword, 2,
       {"0", "0", "0", "1", kSymbol, "1", "4", "", "", "DESK", "", "", "0", "0"}, "order"},
      why);
}

}  // namespace

void AddFillRows(std::vector<CRow>& rows) {
  // Within 2 s of the crossing: a market order crosses the market's trade when the broker takes
  // it, so the sight must come within 2 s of the order (stretched as every limit in slow builds).
  const auto withinTwoSeconds = [](CStep step) { return Within(std::move(step), 2000); };
  const CStep order = Beside("a market buy of one lot of 2330 for the trade account, placed at the "
                             "broker through the connector",
                             PlaceMarketBuy);
  // Before the card row: its card would lie over the status bar's toggles.
  {
    CRow r;
    r.name = "TheReportToggleShowsAndHidesTheTradeReportPane";
    r.sight =
        "the status bar's 顯示交易回報 shows the trade report pane with its order grid and reads "
        "隱藏交易回報; a second click hides the pane and reads 顯示交易回報 again";
    // A client of its own: the rows before may have left the pane shown (a trade login shows it).
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(),
                     {ExpectText(kReportToggle, kShowReports), Picture("hidden"),
                      Click(kReportToggle), ExpectUsable(kOrderGrid),
                      ExpectText(kReportToggle, kHideReports),
                      ExpectChanges(kReportPaneEdge, "hidden", "shown"), Click(kReportToggle),
                      ExpectText(kReportToggle, kShowReports),
                      ExpectAsIn(kReportPaneEdge, "hidden")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "AFillShowsOnItsAccountNoticeCard";
    r.sight =
        "after the trade login from 交易, a market buy that another desk places for the trade "
        "account through the connector fills at the market's price, and its deal shows as an "
        "account-notice card within 2 s";
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(), ToolbarTradeLogin(), TurnDealNoticesOn(),
                     {order, withinTwoSeconds(ExpectHolds(kCardSpot, kCardFrame, 3000)),
                      Picture("card")}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "AFillShowsInTheTradeReportPane";
    r.sight =
        "the status bar's report toggle shows the trade report pane; after the trade login a "
        "market buy placed through the connector fills, and the pane's order grid shows it "
        "within 2 s";
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(),
                     {Click(kReportToggle), ExpectUsable(kOrderGrid)},
                     ToolbarTradeLogin(),
                     // The grid as the login's own query left it, then the order.
                     {ExpectUsable(kOrderGrid), Picture("before"), order,
                      withinTwoSeconds(ExpectChanges(Spot(kOrderGrid), "before", "filled"))}});
    rows.push_back(r);
  }
}
