// The foreign-exchange table's geometry: the visible rows and columns, where cells lie under
// the scroll positions, when each direction scrolls and how the scroll codes move it.

#include "qo/quote/FXTableLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace fxtable;

// Row height 20, column width 80; the area is the client less 8 all round and the 16-pixel strips.
Metrics Table(int cx, int cy, int count, int firstRow = 0, int firstCol = 0) {
  Metrics m;
  m.cx = cx;
  m.cy = cy;
  m.rowHeight = 20;
  m.colWidth = 80;
  m.count = count;
  m.firstRow = firstRow;
  m.firstCol = firstCol;
  return m;
}

TEST(FXTableLayoutTest, VisibleRowsAndColumnsCountTheOneTheEdgeCuts) {
  struct Case {
    const char* what;
    Metrics m;
    int cols, rows;
    CRect table;
  };
  const Case cases[] = {
      // The area is 468 wide: five whole columns and the one its edge cuts.
      {"five currencies in a narrow window", Table(500, 300, 5), 6, 8, CRect(8, 8, 476, 168)},
      {"everything fits", Table(1000, 400, 5), 7, 8, CRect(8, 8, 568, 168)},
      {"no currencies: the base only", Table(1000, 400, 0), 2, 3, CRect(8, 8, 168, 68)},
      {"scrolled: fewer left to show", Table(1000, 400, 5, 3, 4), 3, 5, CRect(8, 8, 248, 108)},
      {"a cut row counts", Table(1000, 90, 5), 7, 3, CRect(8, 8, 568, 66)},
  };
  for (const Case& c : cases) {
    const Layout l = ComputeLayout(c.m);
    EXPECT_EQ(l.visibleCols, c.cols) << c.what;
    EXPECT_EQ(l.visibleRows, c.rows) << c.what;
    EXPECT_EQ(l.table, c.table) << c.what;
  }
}

TEST(FXTableLayoutTest, CellsLieUnderTheirHeadersAtTheScrollPositions) {
  const Metrics m = Table(1000, 400, 5, 2, 1);
  const Layout l = ComputeLayout(m);
  EXPECT_EQ(TitleRect(l, m), CRect(8, 8, l.table.right, 28));
  EXPECT_EQ(HeaderRowCell(l, m, 0), CRect(8, 28, 88, 48));
  EXPECT_EQ(HeaderColCell(l, m, 1), CRect(8, 48, 88, 68));
  EXPECT_EQ(DataCell(l, m, 0, 0), CRect(88, 48, 168, 68));
  // Matrix row 2 is the first data row, matrix column 1 the first data column.
  EXPECT_EQ(MatrixCellRect(l, m, 2, 1), DataCell(l, m, 0, 0));
  EXPECT_EQ(MatrixCellRect(l, m, 4, 3), DataCell(l, m, 2, 2));
  EXPECT_TRUE(MatrixCellRect(l, m, 1, 1).IsRectEmpty()) << "scrolled off above";
  EXPECT_TRUE(MatrixCellRect(l, m, 2, 0).IsRectEmpty()) << "scrolled off to the left";
  // A symbol's row runs from the header column to the right strip, its column from the header
  // row to the bottom strip.
  EXPECT_EQ(MatrixRowStrip(l, m, 3), CRect(8, 68, 984, 88));
  EXPECT_EQ(MatrixColStrip(l, m, 3), CRect(248, 28, 328, 384));
  EXPECT_TRUE(MatrixRowStrip(l, m, 1).IsRectEmpty());
}

TEST(FXTableLayoutTest, ScrollingIsNeededOnlyWhenTheGridDoesNotFit) {
  // Fits: 8 rows of 20 in 400 - 24 - 8 and 7 columns of 80 in 1000 - 24 - 8.
  EXPECT_FALSE(VerticalNeed(Table(1000, 400, 5)).needed);
  EXPECT_FALSE(HorizontalNeed(Table(1000, 400, 5)).needed);
  // Area 300 - 32 = 268 high: 13 rows of 20 fit (260), 14 do not.
  EXPECT_FALSE(VerticalNeed(Table(1000, 300, 10)).needed);
  const ScrollNeed v = VerticalNeed(Table(1000, 300, 11));
  EXPECT_TRUE(v.needed);
  EXPECT_EQ(v.page, (268 - 40) / 20);
  // Too small for even one data column: the page is still 1.
  const ScrollNeed h = HorizontalNeed(Table(120, 300, 5));
  EXPECT_TRUE(h.needed);
  EXPECT_EQ(h.page, 1);
}

TEST(FXTableLayoutTest, ScrollCodesMoveByLinesPagesAndTheThumb) {
  // N = 9: ten matrix rows, a page of 3.
  struct Case {
    const char* what;
    int first, code, thumb, expected;
  };
  const Case vertical[] = {
      {"line up", 2, 0, 0, 1},
      {"line up at the top", 0, 0, 0, 0},
      {"line down", 2, 1, 0, 3},
      {"line down at the end", 7, 1, 0, 7},
      {"page up", 2, 2, 0, 0},
      {"page down", 2, 3, 0, 5},
      {"page down near the end", 5, 3, 0, 7},
      {"thumb", 0, 4, 6, 6},
      {"thumb past the end", 0, 4, 9, 7},
      {"end scroll does nothing", 3, 8, 0, 3},
  };
  for (const Case& c : vertical)
    EXPECT_EQ(VerticalScroll(c.first, c.code, c.thumb, 3, 9), c.expected) << c.what;
  const Case horizontal[] = {
      {"code 0 does not move", 2, 0, 0, 2},
      {"code 1 does not move", 2, 1, 0, 2},
      {"6: one column left", 2, 6, 0, 1},
      {"7: one column right", 2, 7, 0, 3},
      {"page left", 4, 2, 0, 1},
      {"page right", 2, 3, 0, 5},
      {"thumb", 0, 4, 5, 5},
  };
  for (const Case& c : horizontal)
    EXPECT_EQ(HorizontalScroll(c.first, c.code, c.thumb, 3, 9), c.expected) << c.what;
}

TEST(FXTableLayoutTest, ThePrintedTimeIsOnATwelveHourClock) {
  std::tm afternoon{};
  afternoon.tm_year = 126;
  afternoon.tm_mon = 11;
  afternoon.tm_mday = 31;
  afternoon.tm_hour = 13;
  afternoon.tm_min = 5;
  afternoon.tm_sec = 9;
  EXPECT_EQ(PrintStamp(afternoon), "2026/12/31 01:05:09");
  afternoon.tm_hour = 0;
  EXPECT_EQ(PrintStamp(afternoon), "2026/12/31 00:05:09");
}

}  // namespace
