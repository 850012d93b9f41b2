// The caption and value box: its groups, texts and colours, and where each cell is drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/quote/LabelValueBox.h"
#include "win/UiThread.h"
#include "win/Dc.h"

namespace {

// Each case lists the exact cells per group, so the uneven split of 8 into 3, 2 and 3 is fixed as
// well as the even one of 6 into 2, 2 and 2.
TEST(LabelValueBoxTest, EightCellsGoInGroupsOfThreeTwoAndThreeOthersEvenly) {
  CLabelValueBox box;
  struct Case {
    int groups, cells;
    std::vector<int> want;
  } cases[] = {{3, 8, {3, 2, 3}}, {2, 5, {3, 2}}, {3, 6, {2, 2, 2}}, {1, 4, {4}}};
  // One box serves all the cases, so each SetShape has to replace the groups left by the one
  // before.
  for (const Case& c : cases) {
    EXPECT_TRUE(box.SetShape(c.groups, c.cells, 1));
    EXPECT_EQ(box.GroupSizes(), c.want) << c.groups << "x" << c.cells;
  }
}

TEST(LabelValueBoxTest, TextsFitTheCellCountAndDrawInTheirGroupsColumns) {
  win::EnsureUiApp();
  CLabelValueBox box;
  box.SetShape(3, 8, 1);
  const std::vector<COLORREF> colors = {RGB(1, 0, 0), RGB(2, 0, 0)};
  ASSERT_TRUE(box.SetTexts({"a", "b", "c", "d", "e", "f", "g", "h", "extra"}, &colors));
  EXPECT_EQ(box.GetTexts().size(), 8u);
  EXPECT_EQ(box.GetColors()[1], RGB(2, 0, 0));
  EXPECT_EQ(box.GetColors()[7], RGB(0, 0, 0)) << "missing colours are the default";
  // Cell 5 held "f" until now, so a shorter list has to blank the cells it doesn't reach.
  ASSERT_TRUE(box.SetTexts({"only"}, nullptr));
  EXPECT_EQ(box.GetTexts()[5], "");

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 300, 60);
  CBitmap* old = dc.SelectObject(&bmp);
  // Three groups over a width of 300 give columns of 100, three rows over 60 give heights of 20.
  // Cell 7 has 3 + 2 cells before its group, so it is the third in the last column.
  box.Draw(CRect(0, 0, 300, 60), &dc, nullptr, nullptr, 0, TRUE);
  EXPECT_EQ(box.GetCellRect(0), CRect(0, 0, 100, 20));
  EXPECT_EQ(box.GetCellRect(4), CRect(100, 20, 200, 40)) << "cell 5: the second of group 2";
  EXPECT_EQ(box.GetCellRect(7), CRect(200, 40, 300, 60));
  box.Draw(CRect(0, 0, 300, 60), nullptr, nullptr, nullptr, 0, TRUE);  // no DC: nothing
  EXPECT_TRUE(box.GetCellRect(0).IsRectEmpty());
  // bmp is destroyed before dc, so it has to be deselected first.
  dc.SelectObject(old);
}

}  // namespace
