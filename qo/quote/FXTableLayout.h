#pragma once
// The geometry of the foreign-exchange table: where its title row, header row and column and
// data cells lie for a client size, a row height, a column width, the currency count N and the
// scroll positions; whether each direction must scroll and its page; and the scroll moves. Pure
// arithmetic, so the window and the tests share it.

#include <ctime>
#include <string>

#include "win/Types.h"

namespace fxtable {

// Width of each scroll bar strip and the margin around the table.
inline constexpr int kScrollStrip = 16;
inline constexpr int kMargin = 8;

struct Metrics {
  int cx = 0;  // client size
  int cy = 0;
  int rowHeight = 1;
  int colWidth = 1;
  int count = 0;     // N: the configured currencies (the matrix has N + 1 rows and columns)
  int firstRow = 0;  // matrix row of the first data row
  int firstCol = 0;  // matrix column of the first data column
};

struct Layout {
  CRect area;   // the client less the margin and the scroll-bar strips
  CRect table;  // title row, header row and visible data rows; header and visible data columns
  int visibleCols = 0;  // header column included
  int visibleRows = 0;  // title and header rows included
};

Layout ComputeLayout(const Metrics& m);

// The rectangles of the title row, a header-row cell (screen column j, 0 the corner), a
// header-column cell (screen row i from 1) and a data cell (screen data row i, column j from 0).
CRect TitleRect(const Layout& l, const Metrics& m);
CRect HeaderRowCell(const Layout& l, const Metrics& m, int j);
CRect HeaderColCell(const Layout& l, const Metrics& m, int i);
CRect DataCell(const Layout& l, const Metrics& m, int i, int j);
// Where a matrix cell is drawn under the current scroll positions (empty when scrolled off).
CRect MatrixCellRect(const Layout& l, const Metrics& m, int row, int col);
// The strip of matrix row r from the header column to the right edge, and of matrix column c
// from the header row to the bottom (empty when scrolled off).
CRect MatrixRowStrip(const Layout& l, const Metrics& m, int row);
CRect MatrixColStrip(const Layout& l, const Metrics& m, int col);

struct ScrollNeed {
  BOOL needed = FALSE;
  int page = 0;  // whole data rows (columns) that fit, at least 1; 0 when not needed
};
ScrollNeed VerticalNeed(const Metrics& m);
ScrollNeed HorizontalNeed(const Metrics& m);

// The new first row (column) after a scroll code, or the old one when the code does not move.
// Vertical: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb. Horizontal: 2 page left,
// 3 page right, 4 thumb, 6 one column left, 7 one column right (0 and 1 do not move).
int VerticalScroll(int first, int code, int thumb, int page, int count);
int HorizontalScroll(int first, int code, int thumb, int page, int count);

// The printed page's time: year/month/day and the hour on a twelve-hour clock, without a mark of
// the half day ("2026/12/31 01:05:09" at 13:05:09).
std::string PrintStamp(const std::tm& local);

}  // namespace fxtable
