// The desktop row of the option board's spread view: the settings sheet's 顯示 價差 replaces the
// call and put grids by the spread grid, whose rows pair each strike with the one a chosen gap
// further and show the spread's loss, profit, break-even and its legs' quotes as they trade.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// 窗格 > 設定(&S) opens the board's settings sheet; 顯示's 價差 (1187) chooses the spread view.
constexpr int kSpPaneMenuX = 380, kSpMenuBarY = 10;
const CTarget kSpSheet = WindowWith("選擇權設定");
constexpr int kSpShowSpreads = 1187;
// The spread grid (12), its series combo in the header (1296), the strip's price-gap combo (1295)
// and its radio buttons: 買權 / 賣權 (1106, 1107), 買進價差 / 賣出價差 (1108, 1109).
const CTarget kSpGrid = MainFrame().Kind("CColumnGridWnd").Id(12);
const CTarget kSpSeries = MainFrame().Kind("ComboBox").Id(1296);
const CTarget kSpGap = MainFrame().Kind("ComboBox").Id(1295);
const CTarget kSpCalls = MainFrame().Kind("Button").Id(1106);
const CTarget kSpPuts = MainFrame().Kind("Button").Id(1107);
const CTarget kSpSell = MainFrame().Kind("Button").Id(1109);
const CTarget kSpCallGrid = MainFrame().Kind("CColumnGridWnd").Id(10);
// The series combo's month, written in black on the platform's white box (which month is the
// near one depends on the suite's day: the row does not name it).
const CSpot kSpSeriesText = Spot(kSpSeries, 2, 2, -20, -2);
const CColour kSpComboInk{0x000000, 40};
// The rows below the two header lines; the figure columns (loss to the net prices) at the left
// and the legs' strikes in the middle (measured on a run: columns 0-5 end near x 400, the
// strikes stand under the series combo).
const CSpot kSpRows = Spot(kSpGrid, 0, 60, -1, -1);
const CSpot kSpFigures = Spot(kSpGrid, 0, 60, 400, -1);
// In the default (dark) scheme a negative figure is green (slot 29), and a figure that just
// changed is framed in white (slot 60), which nothing else in the rows is drawn in.
const CColour kSpNegativeInk{0x00E800, 8};
const CColour kSpChangeMark{0xFFFFFF, 8};
// The legs' strikes (columns 8 and 9) stand under the series combo, which keeps them 160 pixels
// wide from x 644 (measured on a run); the market never changes them.
const CSpot kSpStrikes = Spot(kSpGrid, 648, 60, 800, -1);
// The menu bar's 交易, its service item and that popup's 登入 (as the option trade row measured
// them), and the docked trade pane's order bar (the main frame's second bar).
constexpr int kSpTradeMenuX = 290, kSpServiceItemY = 75, kSpLoginItemY = 12;
inline CTarget SpBar(int id) { return MainFrame().Id(id).Nth(1); }
const CTarget kSpBarMarket = SpBar(6801);
const CTarget kSpBarSymbol = SpBar(6805);
const CTarget kSpBarStatus = SpBar(6813);
// The first row's 價差買價 (column 5), whose double click hands the spread to the trade pane.
constexpr int kSpBuyPriceX = 480, kSpFirstRowY = 73;

// 窗格 > 設定 and the sheet's 顯示 價差: the spread grid in place of the chain's.
std::vector<CStep> ShowSpreadsSteps() {
  return {ClickAt(MainFrame(), kSpPaneMenuX, kSpMenuBarY), WaitWindow(WindowWith("窗格")),
          Press("s"), ExpectGone(kPopup), WaitWindow(kSpSheet), Click(kSpSheet.Id(kSpShowSpreads)),
          Click(kSpSheet.Id(1)), ExpectGone(kSpSheet), ExpectUsable(kSpGrid)};
}

}  // namespace

void AddOptionBoardSpreadRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "OptionBoardSpreadDoubleClickReachesTheTradePane";
    r.start = CStart::Fresh;
    r.market.date = kOptionBoardDay;
    r.sight =
        "after the trade login, a double click on a spread's 價差買價 in the option board's spread "
        "view turns the docked trade pane's order bar to the options market, which takes single "
        "orders only: its status line says so, and no leg of the spread stands in the bar to be "
        "sent alone at the pair's price";
    r.steps = Steps(
        {OpenOptionBoardSteps(), ShowSpreadsSteps(),
         {ClickAt(MainFrame(), kSpTradeMenuX, kSpMenuBarY), WaitWindow(kPopup),
          ClickAt(kPopup, 60, kSpServiceItemY), WaitWindow(kServiceMenu),
          ClickAt(kServiceMenu, 30, kSpLoginItemY), WaitWindow(kTradeLogin)},
         TypeTradeLogin(),
         {ExpectUsable(kSpBarSymbol), ExpectText(kSpBarMarket, "證券"), Picture("stock bar"),
          DoubleClickAt(kSpGrid, kSpBuyPriceX, kSpFirstRowY),
          Within(ExpectText(kSpBarMarket, "選擇權"), 10000),
          ExpectText(kSpBarStatus, "此下單列只下單式單，複式單請另行委託"),
          ExpectText(kSpBarSymbol, "")}});
    rows.push_back(r);
  }
  CRow r;
  r.name = "OptionBoardSpreadViewTradesAndFollowsTheChoices";
  r.start = CStart::Fresh;
  r.market.date = kOptionBoardDay;
  r.sight =
      "on the option board, 窗格 > 設定 and the sheet's 顯示 價差 replace the call and put grids "
      "by the spread grid: the board's series in its header, the price gap 1 and the strip's "
      "buttons above; its rows' figures change as the options trade, and choosing a gap of 2, "
      "the puts or the selling spread shows other figures, and the header's series combo takes "
      "the next month";
  r.steps = Steps(
      {OpenOptionBoardSteps(),
       ShowSpreadsSteps(),
       {ExpectGone(kSpCallGrid), ExpectUsable(kSpSeries),
        ExpectHolds(kSpSeriesText, kSpComboInk, 30), ExpectUsable(kSpGap), ExpectText(kSpGap, "1"),
        ExpectUsable(kSpCalls), ExpectUsable(kSpSell),
        // A bought call spread's loss is its debit: negative.
        ExpectHolds(kSpFigures, kSpNegativeInk, 100), Picture("spreads"),
        // Live: the legs' quotes move the figures, each change framed for a moment.
        Within(ExpectChanges(kSpFigures, "spreads", "spreads later"), 120000),
        Within(ExpectHolds(kSpRows, kSpChangeMark, 20), 120000),
        // A gap of 2: other pairs, other figures.
        Click(kSpGap), WaitWindow(kComboList), Press("Down"), Press("Return"), ExpectGone(kComboList),
        ExpectText(kSpGap, "2"), ExpectChanges(kSpStrikes, "spreads later", "gap 2"),
        // The puts: the same strikes, other figures.
        Click(kSpPuts), ExpectChanges(kSpFigures, "gap 2", "puts"),
        ExpectSame(kSpStrikes, "gap 2", "puts"),
        // The selling spread buys the higher strike: the strikes' columns change places.
        Click(kSpSell), ExpectChanges(kSpStrikes, "puts", "selling puts"),
        // The header's series combo takes the next month: its text and the figures change.
        Click(kSpSeries), WaitWindow(kComboList), Press("Down"), Press("Return"),
        ExpectGone(kComboList), ExpectChanges(kSpSeriesText, "selling puts", "next month"),
        ExpectChanges(kSpFigures, "selling puts", "next month's figures")}});
  rows.push_back(r);
}
