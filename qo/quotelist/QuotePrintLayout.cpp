/*
 * Turns list sizes into printer pages. The rows per page give the number of row pages,
 * PaginateColumns cuts the columns, and GetPageRange combines both into one page's cells. The
 * starts list ends with the column count, so a column page runs from one entry up to the next.
 */
#include "qo/quotelist/QuotePrintLayout.h"

#include <algorithm>
#include <climits>

namespace quoteprint {

int RowsPerPage(int top, int bottom, int scale, int fontHeight) {
  const int row = scale * (fontHeight + 20);
  return row > 0 ? (bottom - top) / row : 0;
}

int RowPages(int rows, int rowsPerPage) {
  // A printable area lower than one row would divide by zero: one page then.
  if (rowsPerPage <= 0) return 1;
  return rows / rowsPerPage + (rows % rowsPerPage ? 1 : 0);
}

int PaginateColumns(const std::vector<unsigned>& widths, int pageWidth, int scale,
                    std::vector<unsigned>& starts) {
  // Widths 40, 40, 40 at scale 1 on a page of 100 take x to 41, 81, 121: column 2 opens a page and
  // starts ends as 0, 2, 3.
  starts.assign(1, 0);
  int pages = 1;
  int x = 1;
  for (size_t i = 0; i < widths.size(); ++i) {
    const int w = scale * static_cast<int>(widths[i]);
    x += w;
    // A first column wider than the page stays on the first page instead of leaving it empty.
    if (x >= pageWidth && i > starts.back()) {
      starts.push_back(static_cast<unsigned>(i));
      ++pages;
      x = w;
    }
  }
  starts.push_back(static_cast<unsigned>(widths.size()));
  return pages;
}

PageRange GetPageRange(int page, int rowPages, int rowsPerPage, int printRows,
                       const std::vector<unsigned>& starts) {
  PageRange r;
  if (page < 1 || rowPages < 1 || starts.size() < 2) return r;
  const int columnPage = (page - 1) / rowPages;
  if (columnPage + 1 >= static_cast<int>(starts.size())) return r;
  r.firstColumn = static_cast<int>(starts[static_cast<size_t>(columnPage)]);
  r.endColumn = static_cast<int>(starts[static_cast<size_t>(columnPage) + 1]);
  // With 2 row pages, page 3 is column page 1 and begins at row 0 again.
  r.firstRow = ((page - 1) % rowPages) * rowsPerPage;
  r.endRow = std::min(printRows, r.firstRow + rowsPerPage);
  return r;
}

ChangeKind ClassifyChange(int value) {
  if (value == INT_MIN || value < -100000) return ChangeKind::kNone;
  if (value >= 1) return ChangeKind::kRising;
  if (value == 0) return ChangeKind::kZero;
  if (value >= -9999) return ChangeKind::kFalling;
  // Left here are -100000 to -10000.
  return ChangeKind::kPlain;
}

}  // namespace quoteprint
