#pragma once
// The rules of editing a user list in the quote list pane over its display order: the rows a
// move swaps, and how the focus grid follows the focus row after an insert.

#include <vector>

#include "qo/quotelist/QuoteRowRef.h"

namespace quoteedit {

// The data row at or above (up) / below the focus (a), and the next row beyond it that is not a
// sub-title row (d); FALSE unless both exist, differ and hold different rows of a list of
// listCount rows.
bool FindMoveRows(const std::vector<CQuoteRowRef>& rows, int focus, bool up, int listCount, int& a,
                  int& d);

// The first and last data row of the display order (-1 when none).
void DataRowEdges(const std::vector<CQuoteRowRef>& rows, int listCount, int& first, int& last);

// What follows an insert at the focus row.
enum class InsertFollow {
  kNothing,     // the focus row is still in its grid
  kSelectGrid,  // no grid showed the focus: place it in its grid
  kMoveStart,   // the grids start one row further down
  kPassFocus,   // the grid that now shows the focus row takes the cursor
};
enum class InsertKind { kAdd, kBelow, kAbove };
// focusGrid -1 for none; n the rows of one grid; rows x columns the grid matrix.
InsertFollow FollowInsert(InsertKind kind, int focusRow, int screenStart, int n, int focusGrid,
                          int gridRows, int gridColumns);

}  // namespace quoteedit
