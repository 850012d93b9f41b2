#pragma once
// The odd-lot quote window's rules without a window: the fields of its upper table, the label
// of each field, the value kinds and colour slots of its cells, the price rule against a
// reference and the limits, the share texts of the middle row and the column fitting of the
// best-five table below.

#include <cstdint>
#include <string>

namespace oddquote {

inline constexpr int kUpperFieldCount = 20;
inline constexpr int kUpperRows = kUpperFieldCount / 2;
// The upper table's fields, row by row: the first ten the left column, the last ten the right
// (0 is an empty cell; 6002 a heading without a value).
extern const int kUpperFields[kUpperFieldCount];

inline constexpr int kMarketPriceValue = 999999999;
inline constexpr int kBestLevels = 5;
inline constexpr int kMinBarWidth = 20;
// The colour slot of the window's background.
inline constexpr int kBackSlot = 20;

// The resource string of a field's label; 0 for a field without one (the symbol's cell, field
// 2, builds its label from the symbol).
unsigned LabelStringId(int nField);

// How a value cell is written.
enum class ValueKind {
  None,         // nothing (2, 826, 6002, 0 and every field not listed)
  Plain,        // as read, in the cell's slot
  Signed,       // "+" before a positive value (861)
  BySign,       // 864: rise slot from 1, fall slot below 0, else the plain slot
  BySideCode,   // 229 and 849: by the side code of field 865 or 871
  Parenthesed,  // 858 and 859: "(text)"
  Triangle,     // 863: a triangle of the sign before the text
  OddPrice,     // an odd-lot price: the price rule against field 850
  OddPriceArrow,   // 848: an arrow of the board mark, then the price rule
  OddPriceMarker,  // 228: a state mark or the direction against field 867, then the price rule
  LastPrice,       // 48: the board's last price with its state mark
};
struct ValueStyle {
  ValueKind kind = ValueKind::None;
  int nSlot = 22;      // the text slot of the plain kinds
  int nSideField = 0;  // the side-code field of BySideCode
};
ValueStyle GetValueStyle(int nField);

// Colour slots of a side code: '1' (49) the fall slot, '2' (50) the rise slot, else 27.
int SideCodeSlot(int32_t nCode);
// The text slot of a value by its sign (864, 863): 28 from 1, 29 below 0, else nNeutral.
int SignSlot(int32_t nValue, int nNeutral);

// The price rule of an odd-lot price cell (and of field 48 against its own reference): the text
// slot, the back slot (20 unless at a limit) and whether the text becomes "--".
struct PriceInput {
  int nField = 0;
  int32_t nValue = INT32_MIN;
  int32_t nReference = INT32_MIN;
  int32_t nLimitUp = INT32_MIN;
  int32_t nLimitDown = INT32_MIN;
  int nSymbolType = 1;
  int nSubType = 0;
};
struct PriceColours {
  int nText = 27;
  int nBack = 20;
  bool bDashes = false;
};
PriceColours ApplyPriceRule(const PriceInput& in);

// The direction mark of a price against the one before it (fields 82 and 867).
enum class Direction { None, Up, Even, Down };
Direction DirectionAgainst(int32_t nBefore, int32_t nValue);

// The two share texts of the middle row: q1 and q2 over their sum with "%.2f%%"; "0.00%" for a
// quantity that is missing or 0.
void ShareTexts(int32_t q1, int32_t q2, std::string& first, std::string& second);

// (The plain best-five table's four columns fit as the quote table's: FitQuoteColumns4 of
// TickQuoteDraw.h.)
// Column fitting of the table with bars (eight columns, bars at 1 and 6): both bars shrink until
// the row fits; both become 0 once either is used up. The spacing takes what is left.
void FitBarColumns(int widths[8], int& nSpacing, int nWidth);

}  // namespace oddquote
