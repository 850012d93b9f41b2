// The desktop row of the option board: the menu bar's 窗格 > 選擇權 turns the active area of a
// page of the user's own into the board, which shows the index options' near series with the
// index's quote strip above and the live calls and puts of the strikes round the money.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The easy toolbar's 功能 drop-down and an empty stretch of the toolbar (as the comparison
// pane's row measured them), and the menu bar's 窗格 once the bar shows.
constexpr int kObFunctionX = 158, kObBarY = 16;
constexpr int kObBarEmptyX = 1200;
constexpr int kObPaneMenuX = 380, kObMenuBarY = 10;
const CTarget kObFavourite = Window("加入我的最愛");
constexpr int kObNameEdit = 1121;
// 窗格's entries down to 選擇權: the page entries the keyboard stops at, then the pane types 走勢
// to 選擇權 (nine presses reach 委買委賣, measured on a run).
constexpr int kObOptionItemDowns = 8;

// The near month on the suite's day, 2026-12-31: December's contracts expired on the 16th.
constexpr char kObNearMonth[] = "2027/01";
// The board, its series selector (1290) and its call and put grids (10, 11).
const CTarget kObBoard = MainFrame().Kind("COptionPaneWnd");
const CTarget kObSeries = MainFrame().Kind("ComboBox").Id(1290);
const CTarget kObCalls = MainFrame().Kind("CColumnGridWnd").Id(10);
const CTarget kObPuts = MainFrame().Kind("CColumnGridWnd").Id(11);
// The quote strip of the index right of the product selector, and the grids' rows below their
// header rows.
const CSpot kObStrip = Spot(kObBoard, 170, 1, 600, 20);
const CSpot kObCallRows = Spot(kObCalls, 0, 24, -1, -1);
const CSpot kObPutRows = Spot(kObPuts, 0, 24, -1, -1);

// 窗格 > 設定(&S) opens the board's settings sheet, whose 顯示標的報價 (1208) shows the quote
// band: the call quote pane, the contract window and the put quote pane below the grids.
const CTarget kObSheet = WindowWith("選擇權設定");
constexpr int kObShowQuote = 1208;
const CTarget kObCallPane = MainFrame().Kind("CCallQuotePaneWnd");
const CTarget kObPutPane = MainFrame().Kind("CPutQuotePaneWnd");
const CTarget kObContract = MainFrame().Kind("COptCallPutContractWnd");
// The start of a quote pane's title row: the contract's name and id alone (its price follows).
const CSpot kObCallPaneName = Spot(kObCallPane, 0, 0, 180, 18);
const CSpot kObPutPaneName = Spot(kObPutPane, 0, 0, 180, 18);
// The panes write the contract's name in this colour.
const CColour kObNameInk{0xFF80FF, 8};
// The put square (the right end of the middle cell) of the second strike, 21600, which takes the
// strike's call and put, and the separator at its first place, just below the board's middle
// (board coordinates, measured on a run: the board 1594 x 402, its middle column 733 to 845).
constexpr int kObSquareX = 838, kObSquareY = 129;
constexpr int kObSeparatorX = 200, kObSeparatorY = 203;
constexpr int kObDragBy = 60;

// From the login to the board in the watch list's area of a page of the user's own.
std::vector<CStep> OpenBoardSteps() {
  std::vector<CStep> downs;
  for (int i = 0; i < kObOptionItemDowns; ++i) downs.push_back(Press("Down"));
  return Steps(
      {LoginSteps(),
       // 另存頁面 (its key A): the default page is a system page, saved under a new name, and
       // opened again as the first recent page.
       {ClickAt(MainFrame(), kObFunctionX, kObBarY), WaitWindow(kPopup), Press("a"),
        ExpectGone(kPopup), WaitWindow(kProgramMessage), Press("alt+y"), WaitWindow(kObFavourite),
        Click(kObFavourite.Id(kObNameEdit)), Press("ctrl+a"), Type("Options"), Press("Return"),
        ExpectGone(kObFavourite), ClickAt(MainFrame(), kObFunctionX, kObBarY),
        WaitWindow(kPopup), Press("1"), ExpectGone(kPopup), ExpectUsable(kSymbolBox),
        // The toolbar's context menu: 工具列一 to 四, 功能表列.
        ClickAt(MainFrame(), kObBarEmptyX, kObBarY, 3), WaitWindow(kPopup), Press("Down"),
        Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Return"),
        ExpectGone(kPopup),
        // The watch list's area is the active one.
        ClickAt(kWatchGrid, 40, 40), Picture("list"),
        ClickAt(MainFrame(), kObPaneMenuX, kObMenuBarY), WaitWindow(WindowWith("窗格"))},
       downs,
       {Press("Return"), ExpectGone(kPopup), ExpectUsable(kObBoard), ExpectUsable(kObSeries),
        ExpectText(kObSeries, kObNearMonth), ExpectUsable(kObCalls), ExpectUsable(kObPuts)}});
}

}  // namespace

std::vector<CStep> OpenOptionBoardSteps() { return OpenBoardSteps(); }

void AddOptionBoardFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "OptionBoardQuotePanesShowTheChosenStrike";
    r.start = CStart::Fresh;
    r.sight =
        "on the option board, 窗格 > 設定 and the sheet's 顯示標的報價 show the call quote pane, "
        "the contract window and the put quote pane below the grids; a click on a strike's put "
        "square shows that strike's call and put in the quote panes, and the separator dragged up "
        "moves the three windows up with it";
    r.steps = Steps(
        {OpenBoardSteps(),
         {ClickAt(MainFrame(), kObPaneMenuX, kObMenuBarY),
          WaitWindow(WindowWith("窗格")), Press("s"), ExpectGone(kPopup), WaitWindow(kObSheet),
          Click(kObSheet.Id(kObShowQuote)), Click(kObSheet.Id(1)), ExpectGone(kObSheet),
          ExpectUsable(kObCallPane), ExpectUsable(kObContract), ExpectUsable(kObPutPane),
          // The series' first call and put come first.
          ExpectHolds(kObCallPaneName, kObNameInk, 200), ExpectHolds(kObPutPaneName, kObNameInk, 200),
          Picture("first pair"),
          ClickAt(kObBoard, kObSquareX, kObSquareY),
          ExpectChanges(kObCallPaneName, "first pair", "chosen call"),
          ExpectChanges(kObPutPaneName, "first pair", "chosen put"),
          MarkPlace(kObContract, "band"), MarkPlace(kObCallPane, "call band"),
          Drag(kObBoard, kObSeparatorX, kObSeparatorY, kObSeparatorX, kObSeparatorY - kObDragBy),
          ExpectPlace(kObContract, "band", 0, -kObDragBy, 0, 0),
          ExpectPlace(kObCallPane, "call band", 0, -kObDragBy, 0, 0)}});
    rows.push_back(r);
  }

  CRow r;
  r.name = "OptionBoardShowsTheSeriesRoundTheMoney";
  r.start = CStart::Fresh;
  r.sight =
      "on the page saved under a name of the user's own, the menu bar's 窗格 > 選擇權 turns the "
      "watch list's area into the option board: its series selector shows the near month "
      "2027/01 (the suite's day is past December's expiry), the band "
      "above the grids draws the index's quote strip, and the call and put grids fill with the "
      "quotes of the strikes round the money, which change as the market trades";
  r.steps = Steps(
      {OpenBoardSteps(),
       {ExpectChanges(kObStrip, "list", "board"), Picture("option board"),
        // Live: the rows' quotes change as the options trade.
        Within(ExpectChanges(kObCallRows, "option board", "calls later"), 120000),
        Within(ExpectChanges(kObPutRows, "option board", "puts later"), 120000)}});
  rows.push_back(r);
}
