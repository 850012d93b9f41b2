// The desktop row of the option board's arbitrage basket: after the trade login, with the put
// grid's computed columns shown, a double click on a 轉換套利 cell gives the basket's notice once
// and then the trade page's 期貨選擇權 group shows its 期權下單暫存匣 with the three legs as rows:
// the call bought, the put and the future sold.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The menu bar's 交易, its service item and that popup's 登入 (as the option trade row measured
// them), 窗格 > 設定 and the sheet's 顯示套利 check box.
constexpr int kOkTradeMenuX = 290, kOkPaneMenuX = 380, kOkMenuBarY = 10;
constexpr int kOkServiceItemY = 75, kOkLoginItemY = 12;
const CTarget kOkSheet = WindowWith("選擇權設定");
constexpr int kOkShowArbitrage = 1209;
const CTarget kOkPuts = MainFrame().Kind("CColumnGridWnd").Id(11);
const CSpot kOkPutHeader = Spot(kOkPuts, 0, 0, -1, 22);
// The put grid's computed cells, and the second row's 轉換套利 (the second computed column, its
// title from x 392 of the grid on the rows' market day: RowsOptionBoardColumns.cpp).
const CSpot kOkFigures = Spot(kOkPuts, 330, 32, 598, -1);
const CColour kOkWhite{0xFFFFFF, 8};
constexpr int kOkConversionX = 430, kOkSecondRowY = 70;
// The basket's notice (string 61086) before the first basket of the frame.
const CTarget kOkNotice = WindowOfClass(kMessageBoxClass);
// The futures and options group's basket and its grid (the shown one of id 6947).
const CTarget kOkBasket = MainFrame().Kind("CViewRuvoTradeMFutOpt");
const CTarget kOkBasketGrid = MainFrame().Kind("CQotReportCtrl").Id(6947);
// Its rows, the last order on top: the future, the put, the call (the 21600 strike of the near
// month, January 2027, on the rows' market day), each with its contract in 商品, its side
// chosen in 買賣 (the cell blue for a sale, pink for a purchase) and its lots in 口數 (the
// options four each, a future of 200 against options of 50); measured on a picture of a run.
struct CBasketRow {
  int top;
  CDrawnText symbol;
  CColour side;
  const char* lots;
};
const CColour kOkSold{0x0080FF, 16};
const CColour kOkBought{0xF8ABAD, 16};
const CColour kOkInk{0x000000, 60};
constexpr int kOkRowHeight = 33;
CDrawnText OkText(const char* text) { return {text, "新細明體", -16}; }
const CBasketRow kOkRows[] = {{30, OkText("FITX00"), kOkSold, "1"},
                              {63, OkText("TXO21600M7"), kOkSold, "4"},
                              {96, OkText("TXO21600A7"), kOkBought, "4"}};
std::vector<CStep> OkExpectRow(const CBasketRow& row) {
  const int bottom = row.top + kOkRowHeight;
  return {
      ExpectDrawnText(Spot(kOkBasketGrid, 200, row.top, 330, bottom), kOkInk, row.symbol),
      ExpectHolds(Spot(kOkBasketGrid, 150, row.top + 4, 205, bottom - 4), row.side, 300),
      ExpectDrawnText(Spot(kOkBasketGrid, 366, row.top, 418, bottom), kOkInk, OkText(row.lots))};
}

}  // namespace

void AddOptionBasketRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "OptionBoardArbitrageBasketReachesTheTradePage";
  r.start = CStart::Fresh;
  r.market.date = kOptionBoardDay;
  r.sight =
      "after the trade login, with the option board's 顯示套利 columns shown, a double click on a "
      "put row's 轉換套利 shows the basket's notice once; then the trade page's 期貨選擇權 group "
      "shows its 期權下單暫存匣 with three rows: the call bought and the put sold, four lots each, "
      "and one future sold";
  r.steps = Steps(
      {OpenOptionBoardSteps(),
       {Picture("board"), ClickAt(MainFrame(), kOkPaneMenuX, kOkMenuBarY),
        WaitWindow(WindowWith("窗格")), Press("s"), ExpectGone(kPopup), WaitWindow(kOkSheet),
        ClickAt(kOkSheet.Id(kOkShowArbitrage), 6, 6), Click(kOkSheet.Id(1)), ExpectGone(kOkSheet),
        Within(ExpectChanges(kOkPutHeader, "board", "arbitrage"), 20000),
        ClickAt(MainFrame(), kOkTradeMenuX, kOkMenuBarY), WaitWindow(kPopup),
        ClickAt(kPopup, 60, kOkServiceItemY), WaitWindow(kServiceMenu),
        ClickAt(kServiceMenu, 30, kOkLoginItemY), WaitWindow(kTradeLogin)},
       TypeTradeLogin(),
       {ExpectHolds(kOkFigures, kOkWhite, 400), Picture("arbitrage shown"),
        DoubleClickAt(kOkPuts, kOkConversionX, kOkSecondRowY), WaitWindow(kOkNotice),
        Picture("notice"), Press("Return"), ExpectGone(kOkNotice),
        Within(ExpectUsable(kOkBasket), 10000),
        Within(ExpectDrawnText(
                   Spot(kOkBasketGrid, 200, kOkRows[2].top, 330, kOkRows[2].top + kOkRowHeight),
                   kOkInk, kOkRows[2].symbol),
               10000),
        Picture("basket")},
       OkExpectRow(kOkRows[0]),
       OkExpectRow(kOkRows[1]),
       OkExpectRow(kOkRows[2])});
  rows.push_back(r);
}
