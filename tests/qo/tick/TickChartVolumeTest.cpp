// The intraday chart's volume scale as tables: volume-to-row mapping, the grid step and decades,
// the scale top and grid of flat, huge-bar and empty days, the difference-bar rows and where the
// scale labels go.
#include <gtest/gtest.h>

#include <string>

#include "qo/tick/TickChartVolume.h"
#include "qoStock/StockKey.h"

namespace {

// Rows 0..100 of a volume area: the bottom row is 100, 100 rows above it.
const RECT kVolumeArea{10, 0, 300, 101};

TEST(TickChartVolumeTest, VolumeToRowAndBack) {
  struct Case {
    const char* what;
    int volume;
    BOOL linear;
    int top;
    int y;
  } cases[] = {
      {"top 0: every volume on the bottom row", 500, TRUE, 0, 100},
      {"linear half", 50, TRUE, 100, 50},
      {"linear truncates", 1, TRUE, 3, 67},  // 100 - trunc(100 / 3)
      {"linear top", 100, TRUE, 100, 0},
      {"above the top stays at the top", 250, TRUE, 100, 0},
      {"log 0", 0, FALSE, 1000, 100},
      {"log 1 is the bottom row", 1, FALSE, 1000, 100},
      {"log one decade of three", 10, FALSE, 1000, 67},
      {"log top", 1000, FALSE, 1000, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TickYOfVolume(c.volume, kVolumeArea, c.linear, c.top), c.y) << c.what;

  EXPECT_DOUBLE_EQ(TickVolumeOfY(50, kVolumeArea, TRUE, 100), 50);
  EXPECT_DOUBLE_EQ(TickVolumeOfY(50, kVolumeArea, TRUE, 0), 0);
  EXPECT_NEAR(TickVolumeOfY(0, kVolumeArea, FALSE, 1000), 1000, 1e-6);
  EXPECT_DOUBLE_EQ(TickVolumeOfY(100, kVolumeArea, FALSE, 1000), 0);          // 10^0 = 1 reads as 0
  EXPECT_DOUBLE_EQ(TickVolumeOfY(0, RECT{0, 5, 10, 6}, TRUE, 100), 0);  // one row
}

TEST(TickChartVolumeTest, GridStepAndDecades) {
  struct Step {
    int value, step;
  } steps[] = {
      {5000, 2000},  // a 6000, c 60, first above 15 is 20
      {0, 2},        // c 6
      {3, 2},        // c 4
      {100, 50},     // a 120, c 12 -> 5 x 10
      {7500, 2500},  // a 9000, c 90 -> 25 x 100
      {1000000000, 500000000},
      {2147483647, 1000000000},  // a beyond the int range still steps
  };
  for (const Step& s : steps) {
    int step = -1;
    EXPECT_EQ(TickNiceVolumeStep(&s.value, &step), s.step) << s.value;
    EXPECT_EQ(step, s.step) << s.value;
  }
  struct Decades {
    int value;
    BOOL overlay;
    int decades, top;
  } decades[] = {
      {7, FALSE, 1, 10},
      {7, TRUE, 2, 100},
      {1000, FALSE, 3, 1000},
      {1000, TRUE, 4, 10000},
      {1001, FALSE, 4, 10000},
      {0, FALSE, 1, 10},
      {2000000000, FALSE, 10, 2147483647},  // 10^10 stops at the int range
  };
  for (const Decades& d : decades) {
    int v = d.value;
    EXPECT_EQ(TickLogDecades(&v, d.overlay), d.decades) << d.value << " " << d.overlay;
    EXPECT_EQ(v, d.top) << d.value << " " << d.overlay;
  }
}

TEST(TickChartVolumeTest, ScaleTopKeepsALineFreeAboveTheDecades) {
  struct Case {
    const char* what;
    int volumeMax, mode;
    BOOL linear;
    int top, aux;
  } cases[] = {
      {"linear: the largest volume and its step", 5000, 1, TRUE, 5000, 2000},
      {"own area, 7: one decade, h 1.16", 7, 1, FALSE, 10, 1},
      {"own area, 9999: h 4.66 rounds up a decade", 9999, 1, FALSE, 100000, 5},
      {"own area, 100: h 2.33 keeps 10^2", 100, 1, FALSE, 100, 2},
      {"overlay: a decade above the largest", 9999, 2, FALSE, 10000, 4},
  };
  for (const Case& c : cases) {
    TickVolumeScaleInput in;
    in.volumeMax = c.volumeMax;
    in.volumeMode = c.mode;
    in.linear = c.linear;
    in.area = kVolumeArea;
    in.lineHeight = 14;
    int top = -1, aux = -1;
    ASSERT_TRUE(TickVolumeScaleTop(in, &top, &aux)) << c.what;
    EXPECT_EQ(top, c.top) << c.what;
    EXPECT_EQ(aux, c.aux) << c.what;
  }
  TickVolumeScaleInput negative;
  negative.volumeMax = -1;
  int top = 0, aux = 0;
  EXPECT_FALSE(TickVolumeScaleTop(negative, &top, &aux));
}

// The grid of a day depends on its largest volume: a flat day is its one volume, a day with one
// huge bar is that bar, a day without volume is 0.
TEST(TickChartVolumeTest, GridOfFlatHugeAndEmptyDays) {
  struct Case {
    const char* what;
    int volumeMax, mode;
    BOOL linear;
    int bottom;  // of an area from row 0
    int grid[4];
  } cases[] = {
      {"flat day 5000, linear", 5000, 1, TRUE, 101, {0, 2000, 4000, 0}},
      {"flat day 7500, linear: steps of 2500 to the top",
       7500,
       1,
       TRUE,
       101,
       {0, 2500, 5000, 7500}},
      {"flat day 7500, low area: one line, the step grows to the top",
       7500,
       1,
       TRUE,
       30,
       {0, 7500, 0, 0}},
      {"low area: a line too near the bottom is left out", 5000, 1, TRUE, 30, {0, 4000, 0, 0}},
      {"huge bar, linear", 1000000, 1, TRUE, 101, {0, 500000, 1000000, 0}},
      {"huge bar, log: every third decade and the top",
       1000000,
       1,
       FALSE,
       101,
       {1, 1000, 1000000, 10000000}},
      {"flat day 100, log: two decades", 100, 1, FALSE, 101, {1, 10, 100, 0}},
      {"no volume, linear: no line", 0, 1, TRUE, 101, {0, 0, 0, 0}},
      {"no volume, log: 0 and 10", 0, 1, FALSE, 101, {0, 10, 0, 0}},
      {"7, log: raised to 10", 7, 1, FALSE, 101, {0, 10, 0, 0}},
      {"overlay, linear", 5000, 2, TRUE, 101, {0, 5000, 0, 0}},
      {"overlay, log", 5000, 2, FALSE, 101, {1, 10000, 0, 0}},
      {"no volume shown", 5000, 0, TRUE, 101, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TickVolumeScaleInput in;
    in.volumeMax = c.volumeMax;
    in.volumeMode = c.mode;
    in.linear = c.linear;
    in.area = RECT{0, 0, 200, c.bottom};
    in.lineHeight = 14;
    int grid[4] = {-1, -1, -1, -1};
    TickVolumeGrid(in, grid);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid[i], c.grid[i]) << c.what << " [" << i << "]";
  }
}

TEST(TickChartVolumeTest, DifferenceRows) {
  // Rows 0..100 around the middle row 50; the largest value reaches an edge.
  struct Case {
    double value, largest;
    int y;
  } cases[] = {
      {0, 10, 50},  {10, 10, 0}, {-10, 10, 100}, {5, 10, 25},
      {-5, 10, 75}, {30, 10, 0}, {-30, 10, 100}, {0.4, 0.5, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TickPriceDiffToY(c.value, 0, 101, c.largest), c.y) << c.value;
}

TEST(TickChartVolumeTest, ChangeRatioTexts) {
  // The key's ratio with a percent sign: halves round away from zero as the quote's own ratio
  // field, and a fall too small to show is no fall.
  struct Case {
    const char* name;
    int price, ref;
    const char* text;
  } cases[] = {
      {"rise", 10100, 10000, "1.00%"},
      {"fall", 9875, 10000, "-1.25%"},
      {"flat", 10000, 10000, "0.00%"},
      {"half a hundredth up", 801, 800, "0.13%"},
      {"half a hundredth down", 799, 800, "-0.13%"},
      {"tiny fall", 99999, 100000, "0.00%"},
      {"no reference", 10000, 0, ""},
      {"missing reference", 10000, INT32_MIN, ""},
      {"missing price", INT32_MIN, 10000, ""},
  };
  CStockAttr key("2330.TW", 1, 0);
  for (const Case& c : cases) EXPECT_EQ(TickChangeRatioText(key, c.price, c.ref), c.text) << c.name;
}

TEST(TickChartVolumeTest, VolumeLabelPlacement) {
  const int linearGrid[4] = {0, 2000, 4000, 0};
  TickVolumeLabelInput in;
  in.grid = linearGrid;
  in.area = kVolumeArea;
  in.linear = TRUE;
  in.topValue = 5000;
  in.rowHeight = 14;
  in.text = [](int v) { return std::to_string(v); };
  auto left = TickPlaceVolumeLabels(in);
  // 0 on the bottom row without a line, 2000 and 4000 with lines, the trailing 0 left out.
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].y, 100);
  EXPECT_TRUE(left[0].text);
  EXPECT_FALSE(left[0].gridLine);
  EXPECT_EQ(left[1].y, 60);
  EXPECT_TRUE(left[1].gridLine);
  EXPECT_EQ(left[2].y, 20);

  // Over the price area: to the right, no grid lines, and nothing stops at the top.
  const int overlayGrid[4] = {0, 5000, 0, 0};
  in.grid = overlayGrid;
  in.leftSide = FALSE;
  auto right = TickPlaceVolumeLabels(in);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[1].y, 0);
  EXPECT_TRUE(right[1].text);
  EXPECT_FALSE(right[1].gridLine);
  // On the left the same top row is too near the area's top: the labels stop there.
  in.leftSide = TRUE;
  EXPECT_EQ(TickPlaceVolumeLabels(in).size(), 1u);

  // Logarithmic: a label showing the text of 1 is left out, its grid line stays.
  const int logGrid[4] = {1, 1, 100, 10000};
  in.grid = logGrid;
  in.linear = FALSE;
  in.topValue = 100000;
  in.text = [](int v) { return v < 10 ? std::string("1") : std::to_string(v); };
  auto log = TickPlaceVolumeLabels(in);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_TRUE(log[0].text);
  EXPECT_FALSE(log[1].text);
  EXPECT_TRUE(log[1].gridLine);
  EXPECT_EQ(log[2].y, 60);  // 100 - trunc(100 x 2 / 5)
  EXPECT_TRUE(log[3].text);
}

TEST(TickChartVolumeTest, IndicatorLabelPlacement) {
  // Values 0..100 over rows 100..0; labels need 15 rows below the top.
  const double grid[5] = {0, 50, 40, 90, 150};
  auto yOf = [](double v) { return 100 - static_cast<int>(v); };
  auto labels = TickPlaceIndicatorLabels(grid, 100, 0, kVolumeArea, 15, yOf);
  // 40 lies below 50 and 150 is out of range: both are left out.
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].y, 100);
  EXPECT_TRUE(labels[0].text);
  EXPECT_TRUE(labels[0].gridLine);
  EXPECT_EQ(labels[1].value, 50);
  // 90 is 10 rows from the top: no text, but its grid line.
  EXPECT_EQ(labels[2].y, 10);
  EXPECT_FALSE(labels[2].text);
  EXPECT_TRUE(labels[2].gridLine);
  const double top[5] = {100, 0, 0, 0, 0};
  auto atTop = TickPlaceIndicatorLabels(top, 100, 0, kVolumeArea, 15, yOf);
  ASSERT_EQ(atTop.size(), 1u);
  EXPECT_FALSE(atTop[0].gridLine);  // on the area's top row
}

}  // namespace
