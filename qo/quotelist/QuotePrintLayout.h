#pragma once
// How the quote list pane lays its list out on printer pages, as functions over plain inputs:
// rows per page, the column pages, the rows and columns of one page, and the kind of a change
// cell.

#include <vector>

namespace quoteprint {

// One row of the print table is the font height + 20 high, at the print scale.
int RowsPerPage(int top, int bottom, int scale, int fontHeight);
// Pages needed for the rows; a page that holds no row still counts one page.
int RowPages(int rows, int rowsPerPage);

// Splits columns of the given widths into pages pageWidth wide at the scale: starts gets the
// first column of every page and then the column count. The number of pages (at least 1).
int PaginateColumns(const std::vector<unsigned>& widths, int pageWidth, int scale,
                    std::vector<unsigned>& starts);

// The rows and columns one page (1-based) prints: column pages follow the row pages.
struct PageRange {
  int firstColumn = 0;
  int endColumn = 0;  // exclusive
  int firstRow = 0;
  int endRow = 0;  // exclusive
};
PageRange GetPageRange(int page, int rowPages, int rowsPerPage, int printRows,
                       const std::vector<unsigned>& starts);

// How a change cell prints its value.
enum class ChangeKind {
  kNone,     // "--"
  kRising,   // colour 28, an up mark
  kFalling,  // colour 29, a down mark
  kZero,     // "0.00"
  kPlain,    // its text, neither colour nor mark
};
ChangeKind ClassifyChange(int value);

}  // namespace quoteprint
