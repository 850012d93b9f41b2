#pragma once
// The option board's row sorting and scrolling as plain arithmetic: the order a header click
// gives, the sort of the rows by one side's field, the value a key gives a field for sorting,
// and where a scroll code or a wheel turn moves the first visible row.

#include <cstdint>
#include <vector>

#include "qo/optionboard/OptionSeries.h"

namespace optionsort {

// A missing sort value; such rows always sort after the others.
using optionseries::kMissing;

// Sort states: none, ascending, descending.
inline constexpr int kStateNone = 0;
inline constexpr int kStateAscending = 1;
inline constexpr int kStateDescending = 2;

struct RowSortItem {
  int row = 0;  // the row's index in the series' natural order
  double value = kMissing;
};

// The state after a header click: a new column or side (or no sort yet) starts descending, then
// ascending, then none.
int NextSortState(bool sameColumnAndSide, int state);

// Sorts by the values truncated to whole numbers (state 1 ascending, 2 descending); missing
// values go last in both directions. Equal values keep no particular order.
void SortItems(std::vector<RowSortItem>& items, int state);

// What a key tells about a field for sorting.
struct SortFieldInput {
  int field = 0;
  int32_t value = INT32_MIN;  // the field's value (the side's table, else the key's own)
  int symbolType = 0;
  int subType = 0;
  int32_t tradeTime = INT32_MIN;  // the last trade's time: the buy ratio counts only after one
};

// The field's sort value, INT32_MIN when missing: zero counts as missing for prices and
// volumes; the buy ratio (80) only for a key whose kind carries it and that has traded.
int32_t SortValue(const SortFieldInput& in);

// Scroll codes of the board (the values of the window system's SB_ codes).
struct ScrollInput {
  int code = 0;
  int thumb = 0;      // the thumb's position for SB_THUMBPOSITION and SB_THUMBTRACK
  int position = 0;   // the first visible row now
  int rows = 0;       // N
  int visible = 0;    // V
};
// The new first row, or the current one for a code the board does not take.
int ScrollTarget(const ScrollInput& in);

// The scroll code of one wheel message: SB_PAGEUP forward, SB_PAGEDOWN backward, -1 for a delta
// that is not a non-zero multiple of 120.
int WheelScrollCode(int delta);

}  // namespace optionsort
