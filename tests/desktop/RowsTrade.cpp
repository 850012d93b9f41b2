// The desktop rows of trading: the trade login from the main frame's menus, the tray's menu
// where the desktop has no notification area, and the log viewer that menu opens.
//
// The suite's desktop (openbox on Xvfb) has no notification area, so the program makes no tray
// icon there: these rows reach the tray's menu as a person on such a desktop does, through
// 系統 > 系統匣選單.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The main toolbar's 交易 drop-down (at 380, 16 of the main frame, measured on a picture of a
// run; 系統 is at 210) and the popups of the menus: a popup's window is titled by its caption.
constexpr int kTradeMenuX = 380;
constexpr int kToolbarY = 16;
const CTarget kPopup = WindowOfClass("CXTPPopupBar");
const CTarget kServiceMenu = Window("Ruvo Securities");

// The trade login dialog (its caption is the broker's name, as the service menu's is) and its
// controls: the personal id's edit (the first login method), the trade password, 登入, 取消.
const CTarget kTradeLogin = WindowOfClass("CLoginTrade2Dlg");
constexpr int kTradeLoginId = 6523;

// The trade menu's last item (client y 70 of its popup, below 交易設定, 帳務查詢 and a
// separator) is the service's popup; its first item 登入 (y 12), its second 登出 (y 36).
constexpr int kServiceItemY = 70;
constexpr int kLoginItemY = 12;
std::vector<CStep> OpenServiceMenuFromTrade() {
  return {ClickAt(MainFrame(), kTradeMenuX, kToolbarY), WaitWindow(kPopup),
          ClickAt(kPopup, 60, kServiceItemY), WaitWindow(kServiceMenu)};
}

// The trade login dialog opened from the trade menu, ready to be typed into.
std::vector<CStep> OpenTradeLogin() {
  return Steps({OpenServiceMenuFromTrade(),
                {ClickAt(kServiceMenu, 30, kLoginItemY), WaitWindow(kTradeLogin),
                 ExpectUsable(kTradeLogin.Id(kTradeLoginId))}});
}

}  // namespace

void AddTradeRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "TradeLoginDialogTypedAndClosed";
    r.sight =
        "交易 > Ruvo Securities > 登入 opens the trade login dialog with its controls enabled; "
        "typed text shows in its id field; 取消 closes it, and so does Escape";
    r.steps = Steps({OpenTradeLogin(),
                     {Click(kTradeLogin.Id(kTradeLoginId)), Type("A1"),
                      ExpectText(kTradeLogin.Id(kTradeLoginId), "A1"),
                      ExpectUsable(kTradeLogin.Text("取消")), Click(kTradeLogin.Text("取消")),
                      ExpectGone(kTradeLogin)},
                     OpenTradeLogin(),
                     {Press("Escape"), ExpectGone(kTradeLogin)}});
    rows.push_back(r);
  }
}
