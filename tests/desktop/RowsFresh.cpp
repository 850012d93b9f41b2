// The desktop rows of rows that start a client of their own after the shared one closed.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

constexpr int kFreshButtonOk = 1;

// The login dialog's network settings (連线 choice: automatic or a chosen way, its options).
const CTarget kNetwork = Window("連線設定");
constexpr int kNetworkAuto = 1180;
constexpr int kNetworkChosen = 1181;
constexpr int kNetworkOptions = 740;
const CTarget kNetworkWays = Window("即時連線選項");
constexpr int kWayPolling = 1178;

std::vector<CStep> OpenNetwork() {
  return {Click(kLogin.Id(kLoginNetwork)), WaitWindow(kNetwork),
          ExpectFocused(kNetwork.Id(kNetworkAuto))};
}

// The end of the program as a person ends it: the window manager's close, Yes to the question.
std::vector<CStep> EndProgram() {
  std::vector<CStep> steps = CloseAndConfirm();
  steps.push_back(ExpectCleanExit());
  return steps;
}

// The 新聞 drop-down of the main toolbar (measured on a picture of a run), its 新聞 item's
// submenu and that submenu's first item, 全部 (every provider's news).
const CTarget kNewsMenu = Window("新聞");

std::vector<CStep> OpenAllNews() {
  return {ClickAt(MainFrame(), 335, 16), WaitWindow(kPopup), ClickAt(kPopup, 40, 16),
          WaitWindow(kNewsMenu), ClickAt(kNewsMenu, 40, 15), ExpectGone(kNewsMenu)};
}

// The intraday chart of the default page's tick pane, and the middle of its plot where the
// market's state shows in large letters (收盤 once the day's sessions closed). The letters are
// the only light grey (#E0E0E0, some 860 pixels) there: the price line is #C0C0C0, the grid
// #606060, the volume bars orange (measured on a picture of a run).
const CTarget kIntraday = MainFrame().Kind("CTickChartWnd");
const CSpot kIntradayMiddle = Spot(kIntraday, 60, 120, -60, -120);
const CColour kClosedMark{0xE0E0E0, 8};

// Where the desktop has a notification area: the program's icon there, a plain square in the
// colour of its state (this red once logged in: hue 9, measured on a picture of a run), and its
// menu, a menu of the toolkit's own (登入, 登出, a separator, the trade service's popup, ...).
const CColour kTrayLoggedIn{0xC85D4A, 16};
const CTarget kTrayQMenu = WindowOfClass("QMenu");
constexpr int kTrayIconMiddle = 11;
const CTarget kQuestion = WindowOfClass(kMessageBoxClass);
// The tray's balloons, a window of the toolkit's own whose text is the program's title and the
// connection's state.
const CTarget kBalloon = WindowOfClass("QBalloonTip");
const CTarget kReconnectingBalloon = kBalloon.Text("qozRuvo - 重新連線中");

// A right click on the icon opens its menu; the keys then reach the trade service's popup (the
// first enabled item is 登出, the data login being in use; then the service) and its first
// enabled item: 登入 while trading is logged out, 登出 once it is logged in.
std::vector<CStep> ChooseTradeServiceItemFromTray() {
  return {WaitWindow(TrayIcon()), ClickAt(TrayIcon(), kTrayIconMiddle, kTrayIconMiddle, 3),
          WaitWindow(kTrayQMenu), ExpectHolds(Spot(kTrayQMenu), EnabledText(), 200),
          Press("Down"), Press("Down"), Press("Right"), Press("Return"), ExpectGone(kTrayQMenu)};
}

}  // namespace

void AddFreshClientRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "LoginNetworkSettingsTakeAChoiceAndClose";
    r.sight =
        "the login dialog's 網路設定 opens the network settings with the focus on their first "
        "choice; a click on the second choice and 選項... open the ways of the connection, which "
        "Escape closes; 取消, Escape and 確定 close the settings, and the login dialog takes "
        "input again";
    r.start = CStart::Fresh;
    CStep wait = Within(WaitWindow(kLogin), 60000);
    r.steps = Steps({{wait},
                     OpenNetwork(),
                     {Click(kNetwork.Id(kNetworkChosen)), Click(kNetwork.Id(kNetworkOptions)),
                      WaitWindow(kNetworkWays), ExpectFocused(kNetworkWays.Id(kWayPolling)),
                      Press("Escape"), ExpectGone(kNetworkWays),
                      Click(kNetwork.Text("取消")), ExpectGone(kNetwork)},
                     OpenNetwork(),
                     {Press("Escape"), ExpectGone(kNetwork)},
                     OpenNetwork(),
                     {Click(kNetwork.Id(kFreshButtonOk)), ExpectGone(kNetwork),
                      ExpectUsable(kLogin.Id(kLoginUser)), ExpectFocused(kLogin.Id(kLoginUser))}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "ExitRightAfterTheFirstLogin";
    r.sight =
        "a client started anew, logged in by typing and closed at once (Alt+F4, Yes) ends with "
        "exit code 0 and no sanitizer report";
    r.start = CStart::Fresh;
    r.steps = Steps({LoginSteps(), EndProgram()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "ClosedMarketAndTheNewsTab";
    r.sight =
        "with the simulated market ten seconds before the Taiwan close, the intraday chart "
        "shows 收盤 in large letters behind its lines once the session closed; 新聞 > 新聞 > 全部 "
        "names its page 全部新聞 (once); the program then ends cleanly";
    r.start = CStart::Fresh;
    r.market.startTime = "132950";
    r.market.speed = "1";
    CStep closed = Within(ExpectHolds(kIntradayMiddle, kClosedMark, 400), 60000);
    r.steps = Steps({LoginSteps(), {closed}, OpenAllNews(),
                     {ExpectText(kActivePage, "全部新聞")}, EndProgram()});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TrayIconLogsTradingIn";
    r.sight =
        "on a desktop with a notification area the program shows its icon there (red once "
        "logged in); the fresh login never shows the tray's 重新連線中 balloon (the feed's first "
        "connection belongs to the login), and its 連線中 balloon is gone as soon as the login is "
        "done, not seconds later; a right click on the icon opens the tray's menu, whose trade service's 登入 opens "
        "the trade login dialog; a typed id and trade password connect trading (the title says "
        "交易連線 : 已連線 and 回報 : 已連線); 系統 then carries no copy of the tray's menu (its "
        "last item is 警示); the service's 登出 of the tray's menu asks and logs trading out; the "
        "program then ends cleanly";
    r.start = CStart::Fresh;
    r.tray = true;
    r.neverShown = {kReconnectingBalloon};
    // The icon turns red when the login is done. The balloon's own time is 10 s from the
    // login's start: gone within 1 s (scaled) of the red icon, it went with the login.
    CStep loggedIn = Within(ExpectHolds(Spot(TrayIcon()), kTrayLoggedIn, 200), 60000);
    CStep balloonGone = Within(ExpectGone(kBalloon), 1000);
    CStep tradeOut = Within(ExpectTitle(MainFrame(), "[交易連線 : 未連線]"), 30000);
    // The login's own message service stays connected after the trade logout.
    CStep reportsOut = Within(ExpectTitle(MainFrame(), "[回報 : 已連線]"), 30000);
    r.steps = Steps(
        {LoginSteps(),
         {WaitWindow(TrayIcon()), loggedIn, balloonGone,
          ExpectTitle(MainFrame(), "[交易連線 : 未連線]")},
         ChooseTradeServiceItemFromTray(),
         {WaitWindow(kTradeLogin), ExpectUsable(kTradeLogin.Id(kTradeLoginId))},
         TypeTradeLogin(),
         // Without a tray, End and Right on 系統 open 系統匣選單; with one, 警示 is the last item.
         {ClickAt(MainFrame(), 210, 16), WaitWindow(kSystemMenu), Press("End"), Press("Right"),
          WaitWindow(kAlertMenu), ExpectGone(Window("系統匣選單")),
          // Escape closes 警示 and a second one, pressed at once, 系統.
          Press("Escape"), Press("Escape"), ExpectGone(kAlertMenu), ExpectGone(kSystemMenu)},
         ChooseTradeServiceItemFromTray(),
         {WaitWindow(kQuestion), Picture("log out question"), Press("alt+y"),
          ExpectGone(kQuestion), tradeOut, reportsOut},
         EndProgram()});
    rows.push_back(r);
  }
}
