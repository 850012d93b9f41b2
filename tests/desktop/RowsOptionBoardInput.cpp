// The desktop row of the option board's scrolling and sorting: the row scroll bar and the keys
// page through the strikes, and a click on a column header sorts the rows by that column.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kOiBoard = MainFrame().Kind("COptionPaneWnd");
const CTarget kOiPuts = MainFrame().Kind("CColumnGridWnd").Id(11);
// The middle column's strikes (board coordinates, measured on a run: the board 1594 x 402, its
// middle column 733 to 845, the grids' rows from y 80).
const CSpot kOiStrikes = Spot(kOiBoard, 750, 84, 828, 300);
// The scroll bar's track below its thumb, at the board's right edge.
constexpr int kOiTrackX = -8, kOiTrackY = -60;
// The put grid's header cell of its third column, 成交 (the last price; measured on a run: the
// cells about 55 pixels wide from the grid's left edge), and a place off the grids and the
// strips (the call side's title band).
constexpr int kOiPriceHeaderX = 140, kOiHeaderY = 10;
const CSpot kOiPriceHeader = Spot(kOiPuts, 112, 0, 168, 22);
constexpr int kOiAsideX = 600, kOiAsideY = 35;
// The cycle switch in the board's bottom right corner: Scroll Lock turns the automatic paging
// off, so the rows stay where the person puts them.
const CSpot kOiCycleSwitch = Spot(kOiBoard, -17, -17, -1, -1);
// The intraday pane below the board: the start of its title strip, which writes an option
// contract's name in this colour (the stocks' names are yellow).
const CSpot kOiTickName = Spot(MainFrame().Kind("CTickPaneWnd"), 0, 0, 200, 18);
const CColour kOiContractInk{0xFF80FF, 8};
// The first strike's cell between its squares with the frame round it (measured on a run: the
// row from y 89 to 115, the squares 14 pixels wide), and the band under the index's name at its
// strip's start, where its underline shows one pixel below the text (at y 27, beside the product
// selector's box). Not the text itself: a repaint of the strip after the index's next trade can
// draw the same name with a pixel or two of its strokes otherwise.
constexpr int kOiFirstStrikeX = 789, kOiFirstStrikeY = 102;
const CSpot kOiFirstStrike = Spot(kOiBoard, 744, 86, 834, 118);
constexpr int kOiIndexNameX = 190, kOiIndexNameY = 14;
const CSpot kOiIndexUnderline = Spot(kOiBoard, 165, 25, 235, 31);
// The put square of the first strike (the right end of its middle cell).
constexpr int kOiSquareX = 838, kOiSquareY = 102;

}  // namespace

void AddOptionBoardInputFreshRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "OptionBoardScrollsAndSortsByAHeaderClick";
  r.start = CStart::Fresh;
  r.market.date = kOptionBoardDay;
  r.sight =
      "on the option board, Scroll Lock turns the automatic paging off (the cycle switch "
      "changes); the strike under the pointer is framed and the index's name "
      "underlined; a click on the scroll bar's track below the thumb shows the next "
      "strikes, Page Up and Page Down page back and forth, and a click on the put grid's price "
      "header puts the dearest puts first with a sort mark in the header; a second click turns "
      "the order round and a third brings the strikes' order back; a click on a strike's put "
      "square shows that put in the intraday pane below, a double click opens its own page";
  r.steps = Steps(
      {OpenOptionBoardSteps(),
       {PointAt(kOiBoard, kOiAsideX, kOiAsideY), Picture("paging"), Press("Scroll_Lock"),
        ExpectChanges(kOiCycleSwitch, "paging", "still"), Picture("strikes"),
        // The strike under the pointer is framed, and so is the index's name underlined.
        PointAt(kOiBoard, kOiFirstStrikeX, kOiFirstStrikeY),
        ExpectChanges(kOiFirstStrike, "strikes", "strike framed"),
        PointAt(kOiBoard, kOiIndexNameX, kOiIndexNameY),
        ExpectChanges(kOiIndexUnderline, "strikes", "name underlined"),
        ExpectAsIn(kOiFirstStrike, "strikes"), PointAt(kOiBoard, kOiAsideX, kOiAsideY),
        ExpectAsIn(kOiIndexUnderline, "strikes"),
        ClickAt(kOiBoard, kOiTrackX, kOiTrackY), ExpectChanges(kOiStrikes, "strikes", "paged"),
        Press("Prior"), ExpectAsIn(kOiStrikes, "strikes"),
        Press("Next"), ExpectAsIn(kOiStrikes, "paged"),
        Press("Prior"), ExpectAsIn(kOiStrikes, "strikes"),
        ClickAt(kOiPuts, kOiPriceHeaderX, kOiHeaderY), PointAt(kOiBoard, kOiAsideX, kOiAsideY),
        ExpectChanges(kOiPriceHeader, "strikes", "marked"),
        ExpectChanges(kOiStrikes, "strikes", "dearest first"),
        ClickAt(kOiPuts, kOiPriceHeaderX, kOiHeaderY), PointAt(kOiBoard, kOiAsideX, kOiAsideY),
        ExpectChanges(kOiPriceHeader, "marked", "marked up"),
        ExpectChanges(kOiStrikes, "dearest first", "cheapest first"),
        ClickAt(kOiPuts, kOiPriceHeaderX, kOiHeaderY), PointAt(kOiBoard, kOiAsideX, kOiAsideY),
        ExpectAsIn(kOiPriceHeader, "strikes"), ExpectAsIn(kOiStrikes, "strikes"),
        // A click on a put square hands the put to the page: the intraday pane below names it.
        ExpectLacks(kOiTickName, kOiContractInk), ClickAt(kOiBoard, kOiSquareX, kOiSquareY),
        ExpectHolds(kOiTickName, kOiContractInk, 200),
        // A double click opens the contract's own page, 個股頁面, with the put in its panes.
        DoubleClickAt(kOiBoard, kOiSquareX, kOiSquareY), ExpectGone(kOiBoard),
        ExpectHolds(kOiTickName, kOiContractInk, 200), Picture("detail")}});
  rows.push_back(r);
}
