// The desktop row of a quote's price into the docked trade pane (下單匣): after the trade login
// a double click on the tick pane's first bid price docks the pane, its order bar holding that
// symbol on the stock market with the login's stock account; the status bar's toggle hides the
// pane again.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The trade login and logout from the main toolbar's 交易 drop-down (points as RowsTrade.cpp
// measured them: the drop-down at 380, 16, its service popup at y 75 logged out and y 102
// logged in, 登入 at y 12 and 登出 at y 36, which asks first).
std::vector<CStep> LoopsTradeLogin() {
  return Steps({{ClickAt(MainFrame(), 380, 16), WaitWindow(kPopup), ClickAt(kPopup, 60, 75),
                 WaitWindow(kServiceMenu), ClickAt(kServiceMenu, 30, 12), WaitWindow(kTradeLogin)},
                TypeTradeLogin()});
}
std::vector<CStep> LoopsTradeLogout() {
  const CTarget question = WindowOfClass(kMessageBoxClass);
  return {ClickAt(MainFrame(), 380, 16), WaitWindow(kPopup), ClickAt(kPopup, 60, 102),
          WaitWindow(kServiceMenu), ClickAt(kServiceMenu, 30, 36), WaitWindow(question),
          Press("alt+y"), ExpectGone(question),
          Within(ExpectTitle(MainFrame(), "[交易連線 : 未連線]"), 30000)};
}

// The status bar's toggle of the trade pane; the docked pane's order bar, the second bar of the
// main frame after the trade page's own (RowsTradeBarPane.cpp).
const CTarget kLoopsPaneToggle = MainFrame().Kind("Button").Id(5069);
inline CTarget LoopsBarControl(int id) { return MainFrame().Id(id).Nth(1); }
const CTarget kLoopsBar = LoopsBarControl(6800);
const CTarget kLoopsMarket = LoopsBarControl(6801);
const CTarget kLoopsAccount = LoopsBarControl(6802);
const CTarget kLoopsSymbol = LoopsBarControl(6805);
constexpr char kLoopsStockAccount[] = "A12345-07";
// The tick pane's first bid price of its best five (client point of the quote window, measured
// on a picture of a run: the 買進 column's first row under the statistics).
constexpr int kLoopsBestBidX = 171;
constexpr int kLoopsBestBidY = 246;

}  // namespace

void AddTradeLoopRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "AQuoteWindowsBidPriceFillsTheDockedTradePanesBar";
  r.sight =
      "after the trade login and with the trade pane (下單匣) hidden by its status bar toggle, a "
      "double click on the tick pane's first bid price docks the pane with its order bar holding "
      "that symbol (2330.TW) on the stock market with the login's stock account; the toggle "
      "hides the pane again and shows it, and 登出 logs trading out";
  r.steps = Steps({LoopsTradeLogin(),
                   FirstPage(),
                   // The price's place was measured on the pages' whole height.
                   HideTradePane(),
                   // Two clicks in quick succession: the toolkit's double click.
                   {ClickAt(kTickQuote, kLoopsBestBidX, kLoopsBestBidY),
                    ClickAt(kTickQuote, kLoopsBestBidX, kLoopsBestBidY), ExpectUsable(kLoopsBar),
                    ExpectText(kLoopsSymbol, "2330.TW"), ExpectText(kLoopsMarket, "證券"),
                    ExpectText(kLoopsAccount, kLoopsStockAccount), Picture("docked with the price"),
                    Click(kLoopsPaneToggle), ExpectGone(kLoopsBar)},
                   ShowTradePane(),
                   LoopsTradeLogout()});
  rows.push_back(r);
}
