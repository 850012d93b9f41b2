// The floating inspect window's arithmetic: its column layouts, whether new rows are wider, the
// marks, and where it goes beside the chart.
#include <gtest/gtest.h>

#include <vector>

#include "qo/chart/InspectLayout.h"

namespace {

std::vector<InspectRowWidth> Rows(int n, int caption = 30, int value = 40) {
  return std::vector<InspectRowWidth>(static_cast<size_t>(n), InspectRowWidth{caption, value});
}

const InspectMetrics kMetrics{12, 12, 2};

}  // namespace

TEST(InspectLayoutTest, TwelveRowsGiveOneTwoThreeFourSixAndTwelveColumns) {
  std::vector<InspectColumns> out;
  ASSERT_TRUE(inspect::LayoutAuto(Rows(12), kMetrics, CSize(4000, 2000), &out));
  std::vector<int> cols, rows;
  for (const InspectColumns& l : out) {
    cols.push_back(l.cols);
    rows.push_back(l.rows);
  }
  EXPECT_EQ(cols, (std::vector<int>{1, 2, 3, 4, 6, 12}));
  EXPECT_EQ(rows, (std::vector<int>{12, 6, 4, 3, 2, 1}));
  // One column: 12 rows of 12 pixels with 16 spacings; 5 spacings, caption, gap, value + spacing.
  EXPECT_EQ(out[0].height, 12 * 12 + 16 * 2);
  EXPECT_EQ(out[0].width, 5 * 2 + 30 + 12 + 42);
  EXPECT_EQ(out[1].width, 7 * 2 + 2 * (30 + 12 + 42));
}

TEST(InspectLayoutTest, OnlyLayoutsThatFitTheScreenAreKept) {
  std::vector<InspectColumns> out;
  // 40 rows of 12 pixels are 576 high: one column does not fit a screen of 500 less 50.
  ASSERT_TRUE(inspect::LayoutAuto(Rows(40), kMetrics, CSize(4000, 500), &out));
  EXPECT_EQ(out.front().cols, 2);
  // Too narrow for even one column.
  EXPECT_FALSE(inspect::LayoutAuto(Rows(3, 300, 300), kMetrics, CSize(500, 2000), &out));
  EXPECT_TRUE(out.empty());
}

TEST(InspectLayoutTest, AFixedColumnCountGivesUpColumnsUntilTheScreenHoldsThem) {
  InspectColumns l;
  ASSERT_TRUE(inspect::LayoutFixed(Rows(10), kMetrics, CSize(4000, 2000), 3, &l));
  EXPECT_EQ(l.cols, 3);
  EXPECT_EQ(l.rows, 4);
  EXPECT_EQ(l.height, 4 * 12 + 7 * 2);
  // 4 columns of 5 rows would leave one empty: 10 rows in 3 columns of 4 give 3 used columns.
  ASSERT_TRUE(inspect::LayoutFixed(Rows(10), kMetrics, CSize(4000, 2000), 4, &l));
  EXPECT_EQ(l.rows, 3);
  EXPECT_EQ(l.cols, 4);
  // A column is 84 wide: 3 columns (9 spacings) are 270, over 300 - 50; two are 182.
  ASSERT_TRUE(inspect::LayoutFixed(Rows(10), kMetrics, CSize(300, 2000), 3, &l));
  EXPECT_EQ(l.cols, 2);
  EXPECT_EQ(l.width, 7 * 2 + 2 * 84);
  EXPECT_FALSE(inspect::LayoutFixed(Rows(10), kMetrics, CSize(100, 2000), 3, &l));
}

TEST(InspectLayoutTest, NewRowsAreWiderWhenACaptionOrAValueIs) {
  struct Case {
    const char* name;
    InspectRowWidth now;
    bool wider;
  };
  const Case cases[] = {{"same", {30, 40}, false},
                        {"shorter", {10, 20}, false},
                        {"longer caption", {31, 40}, true},
                        {"longer value", {30, 41}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(inspect::RowsWider(Rows(3), {c.now}), c.wider) << c.name;
}

TEST(InspectLayoutTest, MarksReadInEitherCase) {
  EXPECT_EQ(inspect::ParseMark("U"), inspect::Mark::Rise);
  EXPECT_EQ(inspect::ParseMark("u"), inspect::Mark::Rise);
  EXPECT_EQ(inspect::ParseMark("d"), inspect::Mark::Fall);
  EXPECT_EQ(inspect::ParseMark("N"), inspect::Mark::Equal);
  EXPECT_EQ(inspect::ParseMark("X"), inspect::Mark::None);
  EXPECT_EQ(inspect::ParseMark(""), inspect::Mark::None);
}

TEST(InspectLayoutTest, TheWindowGoesBesideTheChartAwayFromTheCursor) {
  const CRect monitor(0, 0, 1600, 1000);
  const CRect frame(0, 0, 1600, 1000);
  struct Case {
    const char* name;
    CSize size;
    CRect source;
    CPoint cursor;
    CPoint at;
    CRect desktop;  // empty: this monitor alone
  };
  // The width is taken 16 wider than the frame: 100 + 16.
  const Case cases[] = {
      {"tall: left of the chart, at its top", {100, 300}, {400, 100, 1200, 700}, {600, 300},
       {284, 100}},
      {"tall, no room on the left: right of the chart", {100, 300}, {50, 100, 1200, 700},
       {600, 300}, {1200, 100}},
      {"tall, no room beside: below the chart at its left", {100, 300}, {10, 100, 1590, 600},
       {600, 300}, {10, 600}},
      {"wide: above the chart, at its left", {300, 100}, {400, 300, 1200, 700}, {600, 400},
       {400, 200}},
      {"wide, no room above: below it", {300, 100}, {400, 50, 1200, 700}, {600, 400}, {400, 700}},
      {"nothing beside within the monitor: inside the chart, away from the cursor", {100, 300},
       {50, 50, 1550, 950}, {100, 300}, {1434, 50}},
      {"the cursor at the right: the chart's top-left corner", {100, 300}, {50, 50, 1550, 950},
       {1500, 300}, {50, 50}},
      {"wholly on a second monitor counts as beside it", {100, 300}, {0, 0, 1600, 1000},
       {50, 300}, {1600, 0}, {0, 0, 3200, 1000}},
      {"off every monitor is no place: inside the chart, away from the cursor", {100, 300},
       {0, 0, 1600, 1000}, {50, 300}, {1484, 0}},
  };
  for (const Case& c : cases) {
    inspect::PlaceInput in;
    in.frame = c.size;
    in.monitor = monitor;
    in.mainFrame = frame;
    in.source = c.source;
    in.current = CRect(CPoint(3000, 3000), c.size);
    in.cursor = c.cursor;
    in.desktop = c.desktop;
    EXPECT_EQ(inspect::Place(in), c.at) << c.name;
  }
}

// Sizing the floating frame by hand: a height picks the tallest layout that fits it, a width the
// one with the most columns that fits it; too small a size takes the nearest end of the list.
TEST(InspectLayoutTest, SizingTheFramePicksTheLayoutThatFits) {
  std::vector<InspectColumns> out;
  ASSERT_TRUE(inspect::LayoutAuto(Rows(12), kMetrics, CSize(4000, 2000), &out));
  // Heights: 12 rows 176, 6 rows 92, 4 rows 64, 3 rows 50, 2 rows 36, 1 row 22.
  struct Case {
    const char* name;
    bool byHeight;
    int length;
    int cols;
  } cases[] = {
      {"a height that holds every row", true, 500, 1},
      {"exactly the two-column height", true, 92, 2},
      {"just under it", true, 91, 3},
      {"shorter than the one-row layout", true, 10, 12},
      {"a width for two columns", false, out[1].width, 2},
      {"a width just under three columns", false, out[2].width - 1, 2},
      {"narrower than one column", false, 5, 1},
      {"wider than all", false, 100000, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int pick = c.byHeight ? inspect::PickByHeight(out, c.length)
                                : inspect::PickByWidth(out, c.length);
    ASSERT_GE(pick, 0);
    EXPECT_EQ(out[static_cast<size_t>(pick)].cols, c.cols);
  }
  EXPECT_EQ(inspect::PickByHeight({}, 100), -1);
  EXPECT_EQ(inspect::PickByWidth({}, 100), -1);
}
