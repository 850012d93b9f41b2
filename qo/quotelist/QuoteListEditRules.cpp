/*
 * Works out, from the display order alone, which two rows a move swaps and how the grids follow
 * the focus after an insert. The scans ask each row whether it is a row of the list or a
 * sub-title, and report what they do not find as -1. Nothing is stored between calls, so the
 * caller applies the result.
 */
#include "qo/quotelist/QuoteListEditRules.h"

namespace quoteedit {

bool FindMoveRows(const std::vector<CQuoteRowRef>& rows, int focus, bool up, int listCount, int& a,
                  int& d) {
  a = d = -1;
  const int count = static_cast<int>(rows.size());
  if (focus < 0 || focus >= count) return false;
  const int step = up ? -1 : 1;
  for (int i = focus; i >= 0 && i < count; i += step)
    if (rows[static_cast<size_t>(i)].IsListRow(listCount)) {
      a = i;
      break;
    }
  if (a < 0) return false;
  // Sub-titles are skipped, but another row outside the list ends the scan and makes the last test
  // refuse the move.
  for (int i = a + step; i >= 0 && i < count; i += step)
    if (!rows[static_cast<size_t>(i)].IsSubTitle()) {
      d = i;
      break;
    }
  if (d < 0 || d == a) return false;
  const CQuoteRowRef& ra = rows[static_cast<size_t>(a)];
  const CQuoteRowRef& rd = rows[static_cast<size_t>(d)];
  return rd.IsListRow(listCount) && ra.listRow != rd.listRow;
}

void DataRowEdges(const std::vector<CQuoteRowRef>& rows, int listCount, int& first, int& last) {
  first = last = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[static_cast<size_t>(i)].IsListRow(listCount)) {
      if (first < 0) first = i;
      last = i;
    }
}

InsertFollow FollowInsert(InsertKind kind, int focusRow, int screenStart, int n, int focusGrid,
                          int gridRows, int gridColumns) {
  if (focusGrid == -1) return InsertFollow::kSelectGrid;
  // With n 10, screenStart 0 and focusGrid 1 the bound is 18, so focus row 17 still fits.
  if (focusRow < screenStart + (n - 1) * (focusGrid + 1)) return InsertFollow::kNothing;
  const bool lastColumn = focusGrid + 1 == gridColumns;
  const bool lastGrid = focusGrid + 1 == gridRows * gridColumns;
  if (kind == InsertKind::kAbove)
    return lastGrid ? InsertFollow::kMoveStart : InsertFollow::kPassFocus;
  return lastColumn ? InsertFollow::kMoveStart : InsertFollow::kPassFocus;
}

}  // namespace quoteedit
