// The desktop row of an option quote handed to the trade pane: after the trade login, a double
// click on a call's price on the option board loads the contract into the docked trade pane's
// order bar (the options market, the contract, the price and the side the price's field gives),
// and the order sent from there is the broker's to accept.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The menu bar's 交易, its service item and that popup's 登入 (measured on a run's pictures).
constexpr int kOtTradeMenuX = 290, kOtBarY = 10;
constexpr int kOtServiceItemY = 75, kOtLoginItemY = 12;
// The call grid's 買進 (the bid: a buy at it) of the second row, strike 21600 of the near
// month, January 2027, on the suite's day.
constexpr int kOtBidX = 448, kOtSecondRowY = 70;
constexpr char kOtContract[] = "TXO21600A7.TF";
const CTarget kOtCalls = MainFrame().Kind("CColumnGridWnd").Id(10);
// The docked trade pane's order bar: the second bar of the main frame, after the trade page's.
inline CTarget OtBar(int id) { return MainFrame().Id(id).Nth(1); }
const CTarget kOtMarket = OtBar(6801);
const CTarget kOtAccount = OtBar(6802);
// The login's futures and options account.
constexpr char kOtFutAccount[] = "A12345-07-F";
const CTarget kOtSymbol = OtBar(6805);
const CTarget kOtPrice = OtBar(6806);
const CTarget kOtVolume = OtBar(6808);
const CTarget kOtSend = OtBar(6812);
const CTarget kOtStatus = OtBar(6813);
const CTarget kOtQuestion = WindowOfClass(kMessageBoxClass);
const CSpot kOtPriceBox = Spot(kOtPrice);

}  // namespace

void AddOptionTradeFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "OptionBoardPriceLoadsTheTradePaneAndSends";
  r.start = CStart::Fresh;
  r.sight =
      "after the trade login, a double click on a call's price on the option board fills the "
      "docked trade pane's order bar with the options market, the futures account, the contract "
      "and its bid on the buy side; one "
      "contract sent with 下單 and 是 is accepted by the broker, as the bar's status line says";
  r.steps = Steps(
      {OpenOptionBoardSteps(),
       // The board's steps put the menu bar in the toolbar's place: 交易 > the service > 登入.
       {ClickAt(MainFrame(), kOtTradeMenuX, kOtBarY), WaitWindow(kPopup),
        ClickAt(kPopup, 60, kOtServiceItemY), WaitWindow(kServiceMenu),
        ClickAt(kServiceMenu, 30, kOtLoginItemY), WaitWindow(kTradeLogin)},
       TypeTradeLogin(),
       {ExpectUsable(kOtSymbol), ExpectText(kOtMarket, "證券"), Picture("stock bar"),
        DoubleClickAt(kOtCalls, kOtBidX, kOtSecondRowY),
        Within(ExpectText(kOtMarket, "選擇權"), 10000), ExpectText(kOtSymbol, kOtContract),
        ExpectText(kOtAccount, kOtFutAccount),
        ExpectChanges(kOtPriceBox, "stock bar", "loaded"), Picture("loaded"),
        Click(kOtVolume), Press("ctrl+a"), Type("1"), ExpectText(kOtVolume, "1"),
        Click(kOtSend), WaitWindow(kOtQuestion), Picture("question"), Press("alt+y"),
        ExpectGone(kOtQuestion), Within(ExpectTitle(kOtStatus, "委託成功"), 30000),
        Picture("accepted")}});
  rows.push_back(r);
}
