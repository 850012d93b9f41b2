// The desktop rows of trading: the trade login from the main frame's menus, the tray's menu
// where the desktop has no notification area, and the log viewer that menu opens.
//
// The suite's desktop (openbox on Xvfb) has no notification area, so the program makes no tray
// icon there: these rows reach the tray's menu as a person on such a desktop does, through
// 系統 > 系統匣選單. Each row starts and ends with trading logged out.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The main toolbar's 交易 drop-down (at 380, 16 of the main frame, measured on a picture of a
// run; 系統 is at 210) and the popups of the menus: a popup's window is titled by its caption.
constexpr int kTradeBarMenuX = 380;
constexpr int kSystemMenuX = 210;
constexpr int kToolbarY = 16;
// The menus' items are 27 pixels apart and their text is drawn in this dark grey (client y of
// the items' middles, measured on pictures of a run).
const CColour kMenuText{0x4C535C, 40};
constexpr int kFirstItemY = 15;
// 交易: 交易設定, 帳務查詢, a separator, the service's popup; logged in to trading, 下單交易
// heads them.
constexpr int kServiceItemY = 75;
constexpr int kLoggedInServiceItemY = 102;
// The service's popup: 登入, 登出.
constexpr int kLoginItemY = 12;
constexpr int kLogoutItemY = 36;
// The tray's menu: 登入, 登出, a separator, the service's popup, a separator, the dialogs.
constexpr int kTrayServiceItemY = 76;
constexpr int kLogViewerItemY = 245;

// The program's message boxes (a question, a notice).
const CTarget kTradeNotice = WindowOfClass(kMessageBoxClass);

// The log viewer's filter box and list.
constexpr int kLogFilter = 6694;
constexpr int kLogList = 6692;

std::vector<CStep> OpenServiceMenuFromTrade(int serviceItemY = kServiceItemY) {
  return {ClickAt(MainFrame(), kTradeBarMenuX, kToolbarY), WaitWindow(kPopup),
          ExpectHolds(Spot(kPopup), kMenuText, 100), ClickAt(kPopup, 60, serviceItemY),
          WaitWindow(kServiceMenu)};
}

// 系統's last item is the tray's menu.
std::vector<CStep> OpenTrayMenu() {
  return {ClickAt(MainFrame(), kSystemMenuX, kToolbarY), WaitWindow(kSystemMenu),
          Press("End"),
          Press("Right"),
          WaitWindow(kTrayMenu),
          ExpectHolds(Spot(kTrayMenu), kMenuText, 200)};
}
std::vector<CStep> OpenServiceMenuFromTray() {
  return Steps({OpenTrayMenu(),
                {ClickAt(kTrayMenu, 60, kTrayServiceItemY), WaitWindow(kServiceMenu)}});
}

// 登入 of the open service menu: the trade login dialog, ready to be typed into.
std::vector<CStep> ChooseLogin(const std::vector<CStep>& openServiceMenu) {
  return Steps({openServiceMenu,
                {ClickAt(kServiceMenu, 30, kLoginItemY), WaitWindow(kTradeLogin),
                 ExpectUsable(kTradeLogin.Id(kTradeLoginId))}});
}

// 登出 of the service menu asks first; yes logs trading out and the title says so. The login's
// own message service (the report server the login names) stays connected: 回報 still reads
// 已連線.
std::vector<CStep> LogOutTrading(const std::vector<CStep>& openServiceMenu) {
  CStep trade = Within(ExpectTitle(MainFrame(), "[交易連線 : 未連線]"), 30000);
  CStep reports = Within(ExpectTitle(MainFrame(), "[回報 : 已連線]"), 30000);
  return Steps({openServiceMenu,
                {ClickAt(kServiceMenu, 30, kLogoutItemY), WaitWindow(kTradeNotice),
                 Picture("log out question"), Press("alt+y"), ExpectGone(kTradeNotice), trade,
                 reports}});
}

}  // namespace

void AddTradeRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TradeLoginDialogTypedAndClosed";
    r.sight =
        "交易 > Ruvo Securities > 登入 opens the trade login dialog with its controls enabled; "
        "typed text shows in its id field; 取消 closes it, and so does Escape";
    r.steps = Steps({ChooseLogin(OpenServiceMenuFromTrade()),
                     {Click(kTradeLogin.Id(kTradeLoginId)), Type("A1"),
                      ExpectText(kTradeLogin.Id(kTradeLoginId), "A1"),
                      ExpectUsable(kTradeLogin.Text("取消")), Click(kTradeLogin.Text("取消")),
                      ExpectGone(kTradeLogin)},
                     ChooseLogin(OpenServiceMenuFromTrade()),
                     {Press("Escape"), ExpectGone(kTradeLogin)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TradeLoginFromTheTradeMenu";
    r.sight =
        "before the trade login the title reads 交易連線 : 未連線 and 回報 : 已連線 (the login's "
        "message service); the trade "
        "login from 交易 with a typed id and trade password closes the dialog, and the title "
        "then reads 交易連線 : 已連線 and 回報 : 已連線; 交易 then starts with 下單交易, which "
        "brings up the trade page's order bar; 登出 of 交易 asks and logs out";
    r.steps = Steps({{ExpectTitle(MainFrame(), "[交易連線 : 未連線]"),
                      Within(ExpectTitle(MainFrame(), "[回報 : 已連線]"), 30000)},
                     ChooseLogin(OpenServiceMenuFromTrade()),
                     TypeTradeLogin(),
                     {ClickAt(MainFrame(), kTradeBarMenuX, kToolbarY), WaitWindow(kPopup),
                      ExpectHolds(Spot(kPopup), kMenuText, 100), Picture("trade menu"),
                      ClickAt(kPopup, 60, kFirstItemY), ExpectGone(kPopup),
                      ExpectUsable(MainFrame().Id(6805)), Picture("order bar")},
                     // The trade page's group bar stands above the toolbar: 交易 is where the
                     // menus measured it on the first page.
                     FirstPage(),
                     LogOutTrading(OpenServiceMenuFromTrade(kLoggedInServiceItemY))});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TrayMenuFromTheSystemMenuLogsTradingInAndOut";
    r.sight =
        "without a notification area 系統 ends with 系統匣選單, the tray's menu; its trade "
        "service's 登入 opens the trade login dialog, and a typed login connects trading (the "
        "title says 交易連線 : 已連線); its 登出 asks and logs trading out again";
    r.steps = Steps({ChooseLogin(OpenServiceMenuFromTray()), TypeTradeLogin(),
                     LogOutTrading(OpenServiceMenuFromTray())});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "LogViewerFilterFindsTheMessageText";
    r.sight =
        "系統 > 系統匣選單 > 記錄檢視 opens the log viewer; a filter no line holds empties its "
        "list, a word of the messages in any case (initinstance) lists the line that holds it "
        "(QO App InitInstance); 確定 closes "
        "the viewer, and so does Escape";
    const CTarget viewer = WindowWith("記錄檔檢視");
    const CTarget filter = viewer.Id(kLogFilter);
    const CSpot list = Spot(viewer.Id(kLogList), 2, 24, -2, -2);
    const std::vector<CStep> open =
        Steps({OpenTrayMenu(), {ClickAt(kTrayMenu, 60, kLogViewerItemY), WaitWindow(viewer)}});
    r.steps = Steps({open,
                     {ExpectUsable(filter), Click(filter), Type("zzqqzz"), Press("Return"),
                      Picture("nothing"), Click(filter), Press("ctrl+a"), Type("initinstance"),
                      ExpectText(filter, "initinstance"), Press("Return"),
                      ExpectChanges(list, "nothing", "found"), ExpectHolds(list, EnabledText(), 100),
                      Click(viewer.Text("確定")),
                      ExpectGone(viewer)},
                     open,
                     {Press("Escape"), ExpectGone(viewer)}});
    rows.push_back(r);
  }
}
