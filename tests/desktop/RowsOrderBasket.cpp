// The desktop rows of the edition's order basket: the trade page's 證券下單暫存匣 tab takes
// orders from its bar as rows, a row's price is edited in place, and the checked rows go to
// the suite's broker, the accepted ones leaving the basket.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The page tabs: 交易 is the fourth (its middle at 198, 11 of the tab control).
constexpr int kBasketTradeTabX = 198;
// The trade page's view tabs of 證券 (委託查詢, 成交回報, 證券下單暫存匣, ...): the third tab's
// middle, from the tab control's item widths (caption width + 12 from x 2; the captions of four
// and seven characters of the page font).
const CTarget kViewTabs = MainFrame().Kind("CTabCtrl");
// The page's first view (委託查詢), shown once the page is: its tabs take a click from then on.
const CTarget kBasketPageFirstView = MainFrame().Kind("CViewRuvoStockQueryOrder");
constexpr int kBasketTabX = 175;
constexpr int kBasketTabY = 14;

// The basket and its bar's controls (the order bar's ids), its buttons by caption.
const CTarget kBasket = MainFrame().Kind("CViewRuvoTradeM");
const CTarget kBasketBarSymbol = MainFrame().Id(6805);
const CTarget kBasketBarPrice = MainFrame().Id(6806);
const CTarget kBasketBarVolume = MainFrame().Id(6808);
const CTarget kBasketBarBuy = MainFrame().Id(6803);
const CTarget kBasketBarSend = MainFrame().Id(6812);
const CTarget kSendChecked = MainFrame().Text("送出勾選");
const CTarget kConfirm = WindowOfClass(kMessageBoxClass);
// The grid below the buttons (30; the order bar is the trade page's, over the tabs): its header
// (24) and five rows, in the view's client points; the first row's 漲停 (limit-up) button of its price cell, the
// second of the cell's price types (measured on a picture of a run: the cell starts at 685 and
// shows 限價, 漲停, 跌停, 平盤, 市價 side by side).
const CSpot kBasketRows = Spot(kBasket, 0, 54, -1, 240);
constexpr int kFirstRowY = 76;
constexpr int kFirstRowUpLimitX = 754;

// One buy order of 2330.TW (the symbol the quote engine knows) through the bar: symbol, price, one lot, buy, 下單 (which makes a row).
std::vector<CStep> AddBuy(const char* price, const char* before, const char* after) {
  return {Click(kBasketBarSymbol), Press("ctrl+a"),       Type("2330.TW"),
          Click(kBasketBarPrice),  Press("ctrl+a"),       Type(price),
          Click(kBasketBarVolume), Press("ctrl+a"),       Type("1"),
          Click(kBasketBarBuy),    Click(kBasketBarSend),       ExpectChanges(kBasketRows, before, after)};
}

}  // namespace

void AddOrderBasketRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "OrderBasketSendsItsCheckedRows";
  r.sight =
      "after the trade login the trade page's 證券下單暫存匣 tab shows the stock basket with its "
      "order bar; five buys of 2330 made in the bar become five rows, a row's price changed in its "
      "cell (its 漲停 button: the limit-up price) shows in the row, and 送出勾選 sends the checked rows to the broker: the accepted rows "
      "leave the basket, which is empty again";
  r.steps = Steps({ToolbarTradeLogin(),
                   {ClickAt(kPageTabs, kBasketTradeTabX, kTabY), ExpectUsable(kBasketPageFirstView),
                    ClickAt(kViewTabs, kBasketTabX, kBasketTabY), ExpectUsable(kBasket),
                    ExpectUsable(kBasketBarSymbol), ExpectUsable(kSendChecked), Picture("empty")},
                   AddBuy("600", "empty", "one"),
                   AddBuy("599", "one", "two"),
                   AddBuy("598", "two", "three"),
                   AddBuy("597", "three", "four"),
                   AddBuy("596", "four", "five"),
                   {ClickAt(kBasket, kFirstRowUpLimitX, kFirstRowY),
                    ExpectChanges(kBasketRows, "five", "edited"),
                    Click(kSendChecked),
                    // The trading model asks to confirm the five orders.
                    WaitWindow(kConfirm), Picture("confirm"), Press("alt+y"),
                    ExpectGone(kConfirm),
                    // The send brings up the order list (the after-order view): back to the
                    // basket's tab once it has.
                    ExpectGone(kBasket), ClickAt(kViewTabs, kBasketTabX, kBasketTabY),
                    Within(ExpectAsIn(kBasketRows, "empty"), 30000)},
                   // The trade page's toolbar is a row lower: log out from the first page.
                   FirstPage(),
                   ToolbarTradeLogout()});
  rows.push_back(r);
}
