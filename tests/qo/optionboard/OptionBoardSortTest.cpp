// The board's sort order, sort values and scroll arithmetic.

#include <gtest/gtest.h>

#include <vector>

#include "qo/optionboard/OptionBoardSort.h"
#include "win/Messages.h"

namespace {

using namespace optionsort;

TEST(OptionBoardSortTest, AHeaderClickCyclesDescendingAscendingNone) {
  EXPECT_EQ(NextSortState(false, kStateNone), kStateDescending);
  EXPECT_EQ(NextSortState(true, kStateNone), kStateDescending);
  EXPECT_EQ(NextSortState(true, kStateDescending), kStateAscending);
  EXPECT_EQ(NextSortState(true, kStateAscending), kStateNone);
  // Another column or side starts again, whatever the state.
  EXPECT_EQ(NextSortState(false, kStateAscending), kStateDescending);
  EXPECT_EQ(NextSortState(false, kStateDescending), kStateDescending);
}

std::vector<int> Order(std::vector<RowSortItem> items, int state) {
  SortItems(items, state);
  std::vector<int> rows;
  for (const RowSortItem& i : items) rows.push_back(i.row);
  return rows;
}

TEST(OptionBoardSortTest, MissingValuesGoLastBothWays) {
  const std::vector<RowSortItem> items = {
      {0, 30}, {1, kMissing}, {2, 10}, {3, 20}, {4, kMissing}, {5, -5}};
  const std::vector<int> down = Order(items, kStateDescending);
  ASSERT_EQ(down.size(), 6u);
  EXPECT_EQ(std::vector<int>(down.begin(), down.begin() + 4), (std::vector<int>{0, 3, 2, 5}));
  const std::vector<int> up = Order(items, kStateAscending);
  EXPECT_EQ(std::vector<int>(up.begin(), up.begin() + 4), (std::vector<int>{5, 2, 3, 0}));
  for (const auto& order : {down, up})
    for (size_t i = 4; i < 6; ++i) EXPECT_TRUE(order[i] == 1 || order[i] == 4) << i;
}

TEST(OptionBoardSortTest, ValuesCompareAsWholeNumbers) {
  // 1.2 and 1.9 are equal once truncated, so 2.5 alone sorts above them.
  const std::vector<int> down = Order({{0, 1.2}, {1, 2.5}, {2, 1.9}}, kStateDescending);
  EXPECT_EQ(down.front(), 1);
  // No state leaves the order alone.
  EXPECT_EQ(Order({{0, 1}, {1, 3}, {2, 2}}, kStateNone), (std::vector<int>{0, 1, 2}));
}

TEST(OptionBoardSortTest, SortValuesOfMissingFields) {
  struct Case {
    int field;
    int32_t value;
    int symbolType, subType;
    int32_t tradeTime;
    int32_t expected;
  } const cases[] = {
      {48, 0, 3, 0, 0, INT32_MIN},     // a price of zero is none yet
      {148, 0, 3, 0, 0, INT32_MIN},    // vega as well
      {48, 125, 3, 0, 0, 125},
      {6, 0, 3, 0, 0, 0},              // other fields keep their zero
      {80, 7, 3, 0, 5, 7},
      {80, 7, 3, 0, 0, INT32_MIN},     // no trade yet
      {80, 7, 3, 0, INT32_MIN, INT32_MIN},
      {80, 7, 15, 2, 5, INT32_MIN},    // kind 15 only with sub type 1
      {80, 7, 15, 1, 5, 7},
      {80, 7, 18, 1, 5, INT32_MIN},
  };
  for (const Case& c : cases) {
    SortFieldInput in;
    in.field = c.field;
    in.value = c.value;
    in.symbolType = c.symbolType;
    in.subType = c.subType;
    in.tradeTime = c.tradeTime;
    EXPECT_EQ(SortValue(in), c.expected) << c.field << " " << c.value << " " << c.symbolType;
  }
}

TEST(OptionBoardSortTest, ScrollCodesMoveTheFirstRowInsideTheRows) {
  struct Case {
    UINT code;
    int thumb, position, expected;
  } const cases[] = {
      {SB_LINEUP, 0, 0, 0},     {SB_LINEUP, 0, 5, 4},       {SB_LINEDOWN, 0, 5, 6},
      {SB_LINEDOWN, 0, 13, 13},  // 13 + 8 rows shown reach the 21st
      {SB_PAGEUP, 0, 5, 0},     {SB_PAGEUP, 0, 12, 4},      {SB_PAGEDOWN, 0, 0, 8},
      {SB_PAGEDOWN, 0, 10, 13}, {SB_THUMBPOSITION, 9, 0, 9}, {SB_THUMBTRACK, 40, 0, 13},
      {SB_TOP, 0, 5, 5},  // not a code the board takes
  };
  for (const Case& c : cases) {
    ScrollInput in;
    in.code = static_cast<int>(c.code);
    in.thumb = c.thumb;
    in.position = c.position;
    in.rows = 21;
    in.visible = 8;
    EXPECT_EQ(ScrollTarget(in), c.expected) << c.code << " at " << c.position;
  }
  // More room than rows: a page down stays at the top.
  EXPECT_EQ(ScrollTarget({static_cast<int>(SB_PAGEDOWN), 0, 0, 5, 8}), 0);
}

TEST(OptionBoardSortTest, AWheelMessageScrollsOnePageWhateverItsTurn) {
  EXPECT_EQ(WheelScrollCode(120), static_cast<int>(SB_PAGEUP));
  EXPECT_EQ(WheelScrollCode(240), static_cast<int>(SB_PAGEUP));
  EXPECT_EQ(WheelScrollCode(-360), static_cast<int>(SB_PAGEDOWN));
  EXPECT_EQ(WheelScrollCode(60), -1);
  EXPECT_EQ(WheelScrollCode(0), -1);
  EXPECT_EQ(WheelScrollCode(-130), -1);
}

}  // namespace
