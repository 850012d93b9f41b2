// The desktop rows of rows that start a client of their own after the shared one closed.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

constexpr int kButtonOk = 1;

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
  return {CloseClient(), WaitWindow(Window("qozRuvo")), Press("Return"), ExpectCleanExit()};
}

// The 新聞 drop-down of the main toolbar (measured on a picture of a run), its 新聞 item's
// submenu and that submenu's first item, 全部 (every provider's news).
const CTarget kPopup = WindowOfClass("CXTPPopupBar");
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
    CStep wait = WaitWindow(kLogin);
    wait.waitMs = 60000;
    r.steps = Steps({{wait},
                     OpenNetwork(),
                     {Click(kNetwork.Id(kNetworkChosen)), Click(kNetwork.Id(kNetworkOptions)),
                      WaitWindow(kNetworkWays), ExpectFocused(kNetworkWays.Id(kWayPolling)),
                      Press("Escape"), ExpectGone(kNetworkWays),
                      Click(kNetwork.Text("取消")), ExpectGone(kNetwork)},
                     OpenNetwork(),
                     {Press("Escape"), ExpectGone(kNetwork)},
                     OpenNetwork(),
                     {Click(kNetwork.Id(kButtonOk)), ExpectGone(kNetwork),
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
    CStep closed = ExpectHolds(kIntradayMiddle, kClosedMark, 400);
    closed.waitMs = 60000;
    r.steps = Steps({LoginSteps(), {closed}, OpenAllNews(),
                     {ExpectText(kActivePage, "全部新聞")}, EndProgram()});
    rows.push_back(r);
  }
}
