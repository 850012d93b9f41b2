// The captions-over-values box: its cells, missing texts and colours, and its grid of rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/alert/TextGridBox.h"
#include "win/UiThread.h"
#include "win/Dc.h"

namespace {

TEST(TextGridBoxTest, TextsTakeTheShapesColumnsAndTheGridSplitsTheBox) {
  win::EnsureUiApp();
  CTextGridBox box;
  EXPECT_TRUE(box.SetShape(3, 6, 2));
  const std::vector<std::string> sell = {"s1", "s2"};
  const std::vector<COLORREF> colors = {RGB(0, 0, 9)};
  // Seven texts go into six columns, so the last is dropped; the second texts and colours may be
  // shorter than the columns.
  ASSERT_TRUE(box.SetTexts({"1", "2", "3", "4", "5", "6", "7"}, &sell, &colors));
  EXPECT_EQ(box.GetTexts().size(), 6u);
  EXPECT_EQ(box.GetSecondTexts()[1], "s2");
  EXPECT_EQ(box.GetSecondTexts()[5], "") << "a missing entry is empty";
  EXPECT_EQ(box.GetColors()[0], RGB(0, 0, 9));

  box.SetShape(1, 1, 1);
  ASSERT_TRUE(box.SetTexts({"a"}, nullptr, nullptr));
  EXPECT_EQ(box.GetTexts().size(), 3u) << "at least three cells";

  box.SetShape(3, 6, 2);
  box.SetTexts({"1", "2", "3", "4", "5", "6"}, &sell, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 300, 60);
  CBitmap* old = dc.SelectObject(&bmp);
  // Three rows and six columns split 300 by 60 into cells of 50 by 20, so row 2, column 5 starts
  // at 250, 40. Row 3 is past the end and gives an empty rectangle.
  box.Draw(0, 0, 300, 60, &dc, nullptr, nullptr, 0);
  EXPECT_EQ(box.GetCellRect(0, 0), CRect(0, 0, 50, 20));
  EXPECT_EQ(box.GetCellRect(2, 5), CRect(250, 40, 300, 60));
  EXPECT_TRUE(box.GetCellRect(3, 0).IsRectEmpty());
  // The bitmap is declared after the DC and so destroyed first; GDI cannot delete it while it is
  // still selected.
  dc.SelectObject(old);
}

// Flag 1: cells of caption and value side by side, the shape's rows of them to a line.
TEST(TextGridBoxTest, FlagOneLaysItsCellsOutInLinesOfTheShapesRows) {
  win::EnsureUiApp();
  struct Case {
    int rows, columns, height;
    CRect first, last;
  } cases[] = {
      {3, 3, 20, CRect(0, 0, 100, 20), CRect(200, 0, 300, 20)},   // one line of three
      {3, 6, 40, CRect(0, 0, 100, 20), CRect(200, 20, 300, 40)},  // two lines of three
      {1, 1, 20, CRect(0, 0, 300, 20), CRect(0, 0, 300, 20)},     // one cell
  };
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 300, 40);
  CBitmap* old = dc.SelectObject(&bmp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    CTextGridBox box;
    box.SetShape(c.rows, c.columns, 1);
    box.SetTexts({"1", "2", "3", "4", "5", "6"}, nullptr, nullptr);
    box.Draw(0, 0, 300, c.height, &dc, nullptr, nullptr, 0);
    EXPECT_EQ(box.GetCellRect(0, 0), c.first);
    // Cells are addressed by column alone here: the row stays 0 even for a cell on the second
    // line.
    EXPECT_EQ(box.GetCellRect(0, c.columns - 1), c.last);
    EXPECT_TRUE(box.GetCellRect(0, c.columns).IsRectEmpty());
  }
  dc.SelectObject(old);
}

}  // namespace
