// The desktop row of the docked trade pane (下單匣): it stands docked at the bottom of the main
// frame from the start, and after the trade login its order bar is the trading service's (the
// login's stock account chosen); the watch list's buy command of a symbol fills
// the bar with that symbol and side; a market order of one lot sent with 下單 (and 是) reaches
// the broker, and the trade report pane's order grid shows it. The status bar's toggle hides the
// pane and shows it again.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The trade login from the main toolbar's 交易 drop-down (points as RowsTrade.cpp measured
// them: the drop-down at 380, 16, its service popup at y 70, 登入 at y 12; logged in, the
// service popup moves down to y 102 and 登出 at y 36 asks first).
std::vector<CStep> TbpTradeLogin() {
  return Steps({{ClickAt(MainFrame(), 380, 16), WaitWindow(kPopup), ClickAt(kPopup, 60, 70),
                 WaitWindow(kServiceMenu), ClickAt(kServiceMenu, 30, 12), WaitWindow(kTradeLogin)},
                TypeTradeLogin()});
}
std::vector<CStep> TbpTradeLogout() {
  const CTarget question = WindowOfClass(kMessageBoxClass);
  return {ClickAt(MainFrame(), 380, 16), WaitWindow(kPopup), ClickAt(kPopup, 60, 102),
          WaitWindow(kServiceMenu), ClickAt(kServiceMenu, 30, 36), WaitWindow(question),
          Press("alt+y"), ExpectGone(question),
          Within(ExpectTitle(MainFrame(), "[交易連線 : 未連線]"), 30000)};
}

// The status bar's toggles of the trade pane (下單匣) and of the trade report pane.
const CTarget kTbpPaneToggle = kTradePaneToggle;
const CTarget kTbpReportToggle = MainFrame().Kind("Button").Id(5074);
// The docked pane's order bar (qo/order/TradeBar.h): the second bar of the main frame, after the
// trade page's own, which the view lists as shown while its page is behind the first tab.
inline CTarget TbpBarControl(int id) { return MainFrame().Id(id).Nth(1); }
const CTarget kTbpBar = TbpBarControl(6800);
const CTarget kTbpAccount = TbpBarControl(6802);
const CTarget kTbpSymbol = TbpBarControl(6805);
const CTarget kTbpPriceType = TbpBarControl(6807);
const CTarget kTbpVolume = TbpBarControl(6808);
const CTarget kTbpSend = TbpBarControl(6812);
const CTarget kTbpQuestion = WindowOfClass(kMessageBoxClass);
const CTarget kTbpOrderGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
const CTarget kTbpMenu = WindowOfClass("QMenu");
constexpr char kTbpStockAccount[] = "A12345-07";
// The watch list's first row (client point of the grid below its 18-pixel header).
constexpr int kTbpRowX = 40;
constexpr int kTbpRowY = 28;
constexpr char kTbpRowSymbol[] = "2330.TW";

}  // namespace

void AddTradeBarPaneRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TheDockedTradePaneTakesABuyFromTheWatchListAndSendsIt";
  r.sight =
      "the trade pane stands docked with its order bar (the status bar's toggle reads 隱藏下單匣), "
      "after the trade login with the login's stock account chosen; 買進 in the watch list's menu "
      "of its first symbol fills the bar with that symbol and the buy side; one lot at the market "
      "sent with 下單 and 是 goes to the broker and the trade report pane's order grid shows it; "
      "the toggles hide both panes, the 下單匣 toggle shows its pane again, and 登出 logs trading "
      "out";
  r.steps = Steps({FirstPage(),
                   TbpTradeLogin(),
                   {ExpectText(kTbpReportToggle, "顯示交易回報"), Click(kTbpReportToggle),
                    ExpectUsable(kTbpOrderGrid), ExpectUsable(kTbpPaneToggle),
                    ExpectText(kTbpPaneToggle, "隱藏下單匣"), ExpectUsable(kTbpBar),
                    ExpectUsable(kTbpSymbol),
                    ExpectText(kTbpAccount, kTbpStockAccount), Picture("docked"),
                    // The symbol menu ends with 買進, 賣出 and the list's own 加入自選清單: Up
                    // from the menu's end reaches 買進 on the third press.
                    ClickAt(kQuoteGrid, kTbpRowX, kTbpRowY, 3), WaitWindow(kTbpMenu),
                    Picture("menu"), Press("Up"), Press("Up"), Press("Up"), Press("Return"),
                    ExpectGone(kTbpMenu), ExpectText(kTbpSymbol, kTbpRowSymbol),
                    Picture("filled"),
                    Click(kTbpPriceType), Press("Down"), Press("Return"),
                    Click(kTbpVolume), Press("ctrl+a"), Type("1"), ExpectText(kTbpVolume, "1"),
                    Picture("before"), Click(kTbpSend), WaitWindow(kTbpQuestion),
                    Picture("question"), Press("alt+y"), ExpectGone(kTbpQuestion),
                    Within(ExpectChanges(Spot(kTbpOrderGrid), "before", "listed"), 30000),
                    Picture("listed")},
                   // The send brings the trade page's order query up: back to the first page,
                   // where the toggles hide the panes; the trade pane, docked at rest, comes back.
                   FirstPage(),
                   {Click(kTbpReportToggle), ExpectText(kTbpReportToggle, "顯示交易回報"),
                    Click(kTbpPaneToggle),
                    ExpectGone(kTbpBar), ExpectText(kTbpPaneToggle, "顯示下單匣"),
                    Click(kTbpPaneToggle), ExpectUsable(kTbpBar),
                    ExpectText(kTbpPaneToggle, "隱藏下單匣")},
                   TbpTradeLogout()});
  rows.push_back(r);
}
