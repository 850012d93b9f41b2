#pragma once
// The board's vertical spreads (show type 4) as plain data and pure functions: the spread types
// and their radio buttons, the rows of a series for a strike gap, the twelve figures of a row
// from its two legs' quotes, the change marks and their expiry, the column and header-group
// definitions, the column widths and the spread strip's places. The board reads the legs'
// quotes from its pool and hands them in, so a test feeds a table.
//
// A quote from the engine is outside input: a missing price ("--" or empty), a missing or zero
// strike leaves every figure that needs it at "--"; nothing divides by zero.

#include <array>
#include <string>
#include <vector>

#include "qo/optionboard/OptionSpreadGridWnd.h"
#include "win/Geometry.h"

struct OptionSeries;

namespace optspread {

inline constexpr int kCellCount = 12;
inline constexpr int kMinGap = 1;
inline constexpr int kMaxGap = 5;
inline constexpr char kMissingText[] = "--";

// Colour slots of the cells (the board's colour table).
inline constexpr int kSlotPlain = 21;
inline constexpr int kSlotNegative = 29;
inline constexpr int kSlotLimitUpBack = 31;
inline constexpr int kSlotLimitDownBack = 33;

// The price cells: the bought leg's ask and the sold leg's bid.
inline constexpr int kBoughtAskColumn = 6;
inline constexpr int kSoldBidColumn = 10;

// A spread type (1-4) by its two radio choices: calls or puts, and which leg is bought.
struct SpreadType {
  int type;
  bool calls;       // legs from the call rows (radio 1106), else the puts (1107)
  bool buyFirst;    // the first leg bought (radio 1108), else the second (1109)
};
inline constexpr SpreadType kSpreadTypes[] = {
    {1, true, true}, {2, true, false}, {3, false, true}, {4, false, false}};
// The type of two radio choices; the choices of a type (type 1 for one outside 1-4).
int TypeOfChoices(bool calls, bool buyFirst);
const SpreadType& ChoicesOfType(int type);

// The rows of a series: row i pairs row i and row i + gap of the call list (types 1, 2) or the
// put list (3, 4); none for a gap below 1 or at or beyond the row count. A placeholder leg
// keeps its place with an empty id (its figures stay missing).
std::vector<SpreadRow> BuildRows(const OptionSeries& series, int type, int gap);

// One leg's quote as the board read it from the leg's key.
struct LegQuote {
  std::string strike;  // the strike text of the row
  std::string bid;     // field 49
  std::string ask;     // field 50
  std::string bidVolume;  // field 101
  std::string askVolume;  // field 102
};

// The twelve cell texts of a row of the type: figures with "%.2f", "--" where an input is
// missing. Column 2 (profit over loss) is "--" when either is missing or the loss is 0.
std::array<std::string, kCellCount> CellTexts(int type, const LegQuote& first,
                                              const LegQuote& second);
// The text slot of a figure cell (columns other than 6 and 10): 29 for a negative figure of
// columns 0, 1, 2, 4, 5, else 21.
int FigureTextSlot(int column, const std::string& text);

// Which leg's quote stands in a price cell: the first leg's ask in column 6 of types 1 and 3, the
// second's of 2 and 4; the second leg's bid in column 10 of types 1 and 3, the first's of 2, 4.
bool PriceCellOfFirstLeg(int type, int column);

// The background of a price cell at a limit: 31 at the limit up, 33 at the limit down (the two
// exchanged when the user's colour setting of the cell's field is "follow, swapped"), 0 when
// the price is at neither or is not above 0.
int LimitBackSlot(int price, int limitUp, int limitDown, bool swapped);

// The change marks of a recalculated row: a cell whose text differs (any case) from the old one
// is marked with the time now + 1; an unchanged one keeps its old mark. Without marking every
// cell comes fresh.
void MarkChanges(const std::vector<SpreadCell>& old, std::vector<SpreadCell>& fresh, bool mark,
                 int now);
// Whether a cell's mark has lasted its time (a second past its change time).
bool MarkExpired(const SpreadCell& cell, int now);

// The twelve column definitions (title and width factor) and the three header groups over them,
// the second hosting the spreads' series combo.
std::vector<SpreadColumnDef> ColumnDefs();
std::vector<SpreadColumnDef> HeaderGroups(CWnd* pCombo, int comboHeight);
inline constexpr int kComboGroupMinWidth = 160;

// A column's fitted width: the larger of factor × the wide character's width and the title's
// width plus 0.8 of that character (rounded down).
int FittedWidth(int widthFactor, int wideChar, int titleWidth);

// The selection of the price-gap combo (items 1 to 5) for the stored text; the first item when
// the text names none.
int GapIndexOfStored(const std::string& stored);

// The spread strip at the right of the selector band: the four radio buttons (four characters
// and the button's box each, a unit apart), the title (four units, a unit on) and the price-gap
// combo (2 pixels on, 50 wide), ending at the band's right edge.
struct StripLayout {
  int start = 0;  // the band's new right edge
  CRect radios[4];
  CRect title;
  CRect combo;
};
StripLayout LayoutStrip(const CRect& band, int unit);

}  // namespace optspread
