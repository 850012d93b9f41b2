// The desktop row of the option board's computed columns: the settings sheet's 顯示套利 adds the
// synthetic futures and the conversion and reversal columns to the put grid of the T board.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

constexpr int kOcPaneMenuX = 380, kOcMenuBarY = 10;
const CTarget kOcBoard = MainFrame().Kind("COptionPaneWnd");
const CTarget kOcSheet = WindowWith("選擇權設定");
// The sheet's 顯示套利 check box.
constexpr int kOcShowArbitrage = 1209;
const CTarget kOcPuts = MainFrame().Kind("CColumnGridWnd").Id(11);
// The put grid's header row: its titles change only with its columns.
const CSpot kOcPutHeader = Spot(kOcPuts, 0, 0, -1, 22);
// The first computed column's title cell and the four computed columns' cells below the header
// (grid coordinates, measured on a run: the put grid 977 wide, six quote columns of 330 pixels
// before them, each computed column 66 wide).
const CSpot kOcFirstTitle = Spot(kOcPuts, 330, 2, 396, 28);
const CSpot kOcFigures = Spot(kOcPuts, 330, 32, 598, -1);
const CColour kOcWhite{0xFFFFFF, 8};
const CDrawnText kOcSyntheticBuy{"合成買價", "新細明體", -14};

}  // namespace

void AddOptionBoardColumnRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "OptionBoardArbitrageColumnsShowTheRowsFigures";
  r.start = CStart::Fresh;
  r.sight =
      "on the option board, 窗格 > 設定 and the sheet's 顯示套利 add four columns to the put grid "
      "after its quote fields, titled 合成買價, 轉換套利, 合成賣價 and 逆轉套利, whose cells show each "
      "strike's synthetic futures and the conversion and reversal against the near-month "
      "future, which follow the market";
  r.steps = Steps(
      {OpenOptionBoardSteps(),
       {Picture("board"), ClickAt(MainFrame(), kOcPaneMenuX, kOcMenuBarY),
        WaitWindow(WindowWith("窗格")), Press("s"), ExpectGone(kPopup), WaitWindow(kOcSheet),
        // On the box itself: a click at the middle of the control's wide rectangle leaves it
        // unticked.
        ClickAt(kOcSheet.Id(kOcShowArbitrage), 6, 6), Click(kOcSheet.Id(1)), ExpectGone(kOcSheet),
        Within(ExpectChanges(kOcPutHeader, "board", "arbitrage"), 20000),
        ExpectDrawnText(kOcFirstTitle, kOcWhite, kOcSyntheticBuy),
        ExpectHolds(kOcFigures, kOcWhite, 400), Picture("arbitrage shown"),
        // Live: the figures and their change frames follow the market.
        Within(ExpectChanges(kOcFigures, "arbitrage shown", "arbitrage later"), 120000)}});
  rows.push_back(r);
}
