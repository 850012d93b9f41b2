/*
 * Derives all positions from one Metrics value: ComputeLayout finds the usable area and how many
 * cells reach into it, and the rectangle functions step from that area's corner in whole rows and
 * columns. Pass them the same Metrics the Layout came from, or the cells won't match the table.
 * The scroll functions work on matrix indexes instead of pixels and take the page found by
 * VerticalNeed or HorizontalNeed.
 */
#include "qo/quote/FXTableLayout.h"

#include <algorithm>
#include <cstdio>

namespace fxtable {

namespace {

// Cells from the start up to and including the one the edge cuts.
int CellsReached(int extent, int cell) {
  if (extent <= 0 || cell <= 0) return 0;
  // Rounds up: an extent of 100 with cells of 30 reaches 4 cells, the last one cut, while 90
  // reaches exactly 3.
  return (extent + cell - 1) / cell;
}

}  // namespace

Layout ComputeLayout(const Metrics& m) {
  Layout l;
  l.area = CRect(0, 0, m.cx, m.cy);
  l.area.DeflateRect(kMargin, kMargin);
  l.area.right -= kScrollStrip;
  l.area.bottom -= kScrollStrip;
  // One header column plus the matrix columns from the first shown to N. With N = 5 and a first
  // column of 2 that is 1 + 4 = 5. Rows have one more because of the title.
  const int cols = std::max(0, m.count + 2 - m.firstCol);
  const int rows = std::max(0, m.count + 3 - m.firstRow);
  l.visibleCols = std::min(cols, CellsReached(l.area.Width(), m.colWidth));
  l.visibleRows = std::min(rows, CellsReached(l.area.Height(), m.rowHeight));
  l.table = CRect(l.area.left, l.area.top,
                  std::min(l.area.right, l.area.left + l.visibleCols * m.colWidth),
                  std::min(l.area.bottom, l.area.top + l.visibleRows * m.rowHeight));
  return l;
}

CRect TitleRect(const Layout& l, const Metrics& m) {
  return CRect(l.table.left, l.table.top, l.table.right, l.table.top + m.rowHeight);
}

CRect HeaderRowCell(const Layout& l, const Metrics& m, int j) {
  const int x = l.area.left + j * m.colWidth;
  const int y = l.area.top + m.rowHeight;
  return CRect(x, y, x + m.colWidth, y + m.rowHeight);
}

CRect HeaderColCell(const Layout& l, const Metrics& m, int i) {
  // Screen row 1 lies below the title and header rows, level with data row 0 of DataCell.
  const int y = l.area.top + (1 + i) * m.rowHeight;
  return CRect(l.area.left, y, l.area.left + m.colWidth, y + m.rowHeight);
}

CRect DataCell(const Layout& l, const Metrics& m, int i, int j) {
  const int x = l.area.left + (1 + j) * m.colWidth;
  const int y = l.area.top + (2 + i) * m.rowHeight;
  return CRect(x, y, x + m.colWidth, y + m.rowHeight);
}

CRect MatrixCellRect(const Layout& l, const Metrics& m, int row, int col) {
  const int i = row - m.firstRow;
  const int j = col - m.firstCol;
  // Only cells scrolled off above or to the left are empty; one past the right or bottom edge
  // still gets a rectangle, outside the area.
  if (i < 0 || j < 0) return CRect();
  return DataCell(l, m, i, j);
}

CRect MatrixRowStrip(const Layout& l, const Metrics& m, int row) {
  const int i = row - m.firstRow;
  if (i < 0) return CRect();
  const CRect cell = DataCell(l, m, i, 0);
  // Measured from the client, not the area, so the strip also covers the right margin.
  return CRect(l.area.left, cell.top, m.cx - kScrollStrip, cell.bottom);
}

CRect MatrixColStrip(const Layout& l, const Metrics& m, int col) {
  const int j = col - m.firstCol;
  if (j < 0) return CRect();
  const CRect cell = DataCell(l, m, 0, j);
  return CRect(cell.left, l.area.top + m.rowHeight, cell.right, m.cy - kScrollStrip);
}

ScrollNeed VerticalNeed(const Metrics& m) {
  const Layout l = ComputeLayout(m);
  ScrollNeed need;
  if ((m.count + 3) * m.rowHeight <= l.area.Height()) return need;
  need.needed = TRUE;
  // The title and header rows don't scroll, so they don't count towards the page. A height of 200
  // with rows of 20 and N = 10 needs 260, and the page is (200 - 40) / 20 = 8.
  need.page = std::max(1, (l.area.Height() - 2 * m.rowHeight) / std::max(1, m.rowHeight));
  return need;
}

ScrollNeed HorizontalNeed(const Metrics& m) {
  const Layout l = ComputeLayout(m);
  ScrollNeed need;
  if ((m.count + 2) * m.colWidth <= l.area.Width()) return need;
  need.needed = TRUE;
  need.page = std::max(1, (l.area.Width() - m.colWidth) / std::max(1, m.colWidth));
  return need;
}

namespace {

int Move(int first, int code, int thumb, int page, int count, int lineBack, int lineOn) {
  const int length = count + 1;
  // The furthest start that still fills a page: N = 10 gives 11 matrix rows, and with a page of 8
  // the last start is 3.
  const int last = std::max(0, length - page);
  if (code == lineBack) return std::max(0, first - 1);
  if (code == lineOn) return first + page < length ? first + 1 : first;
  switch (code) {
    case 2:
      return std::max(0, first - page);
    case 3:
      // Stops at the last start when a full step would pass it. With 11 rows and a page of 4, a
      // start of 2 moves to 6, and 3 moves to 7.
      return first + 2 * page < length ? first + page : last;
    case 4:
      return std::clamp(thumb, 0, last);
    default:
      return first;
  }
}

}  // namespace

int VerticalScroll(int first, int code, int thumb, int page, int count) {
  return Move(first, code, thumb, page, count, 0, 1);
}

int HorizontalScroll(int first, int code, int thumb, int page, int count) {
  return Move(first, code, thumb, page, count, 6, 7);
}

std::string PrintStamp(const std::tm& local) {
  char stamp[64];
  // std::tm counts years from 1900 and months from 0.
  std::snprintf(stamp, sizeof stamp, "%d/%d/%d %.2d:%.2d:%.2d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour % 12, local.tm_min, local.tm_sec);
  return stamp;
}

}  // namespace fxtable
