#include "qo/tick/TickQuoteDraw.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(TickQuoteFitTest, FourColumnsByAvailableWidth) {
  struct Case {
    std::array<int, 4> in;
    int width;
    std::array<int, 4> out;
    int gap;
  } cases[] = {
      {{40, 10, 40, 10}, 115, {40, 10, 40, 10}, 5},  // 100 + 15 is not below 115: unchanged
      {{40, 10, 40, 10}, 100, {40, 10, 40, 10}, 5},  // too narrow: drawn clipped
      {{40, 10, 40, 10}, 135, {40, 20, 40, 20}, 5},  // the narrow ones share the rest
      {{20, 20, 20, 20}, 200, {20, 20, 20, 20}, 40},  // room for all: gaps take the rest
      {{30, 10, 50, 20}, 230, {50, 50, 50, 50}, 10},
      // Share (160 - 15) / 4 = 36: 50 and 40 keep theirs; the others share (145 - 90) / 2.
      {{50, 40, 10, 20}, 160, {50, 40, 27, 27}, 5},
  };
  for (const Case& c : cases) {
    std::array<int, 4> w = c.in;
    int gap = 5;
    FitQuoteColumns4(w.data(), gap, c.width);
    EXPECT_EQ(w, c.out) << c.width;
    EXPECT_EQ(gap, c.gap) << c.width;
  }
}

TEST(TickQuoteFitTest, SixColumnsShrinkTheBarsFirst) {
  // Sum 40 + 50 + 30 + 30 + 50 + 40 = 240; with 3 x 5 + 30 it needs 285 and more.
  std::array<int, 6> w = {40, 50, 30, 30, 50, 40};
  int gap = 5;
  FitQuoteColumns6(w.data(), gap, 300);
  EXPECT_EQ(w, (std::array<int, 6>{40, 50, 30, 30, 50, 40}));
  EXPECT_EQ(gap, (300 - 240 - 30) / 3);
  w = {40, 50, 30, 30, 50, 40};
  gap = 5;
  FitQuoteColumns6(w.data(), gap, 275);  // 10 too much: each bar gives up 6
  EXPECT_EQ(w, (std::array<int, 6>{40, 44, 30, 30, 44, 40}));
  EXPECT_EQ(gap, (275 - 228 - 30) / 3);
  w = {40, 50, 30, 30, 50, 40};
  gap = 5;
  FitQuoteColumns6(w.data(), gap, 150);  // bars used up: both 0, gap left alone
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[4], 0);
  EXPECT_EQ(gap, 5);
}

TEST(TickQuoteFitTest, TwoPairRowsPlaceTitlesAndValues) {
  const int ids[] = {48, 78, 79, 8};  // rows: 48 beside 79, 78 beside 8
  TickQuoteCell cells[4];
  auto width = [](int id) { return id == 48 ? 20 : 30; };
  LayoutTwoPairRows(CRect(1, 1, 201, 100), 15, 12, ids, 4, width, cells);
  const int mid = 1 + (200 - 12) / 2;  // 95
  EXPECT_EQ(cells[0].rcTitle, CRect(1, 1, 26, 16));
  EXPECT_EQ(cells[0].rcValue, CRect(31, 1, mid, 16));
  EXPECT_EQ(cells[2].rcTitle, CRect(mid + 12, 1, mid + 42, 16));
  EXPECT_EQ(cells[2].rcValue, CRect(mid + 47, 1, 201, 16));
  EXPECT_EQ(cells[1].rcTitle, CRect(1, 16, 36, 31));
  EXPECT_EQ(cells[3].rcTitle.top, 16);
  // A part too narrow for the value: the value cell is empty, never reversed.
  LayoutTwoPairRows(CRect(0, 0, 40, 20), 15, 12, ids, 4, width, cells);
  EXPECT_TRUE(cells[0].rcValue.IsRectEmpty());
  EXPECT_GE(cells[0].rcValue.right, cells[0].rcValue.left);
  EXPECT_GE(cells[2].rcValue.right, cells[2].rcValue.left);
}

}  // namespace
