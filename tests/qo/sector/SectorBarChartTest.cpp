// The sector bar chart: its value range rounded outwards to whole numbers and made symmetric for
// the signed measures, the grid lines and axis, the bars between value and zero line, and the
// labels in one row, two staggered rows, cut, or none.

#include <gtest/gtest.h>

#include "qo/sector/SectorBarChartWnd.h"

#include <algorithm>
#include <string>
#include <vector>

TEST(SectorBarChartRange, RoundsOutwardsAndMirrorsTheSignedMeasures) {
  struct Case {
    double min, max;
    int type, texts;
    double wantMin, wantMax;
    int lines;
  };
  const Case cases[] = {
      {0, 2.3, 1, 24, -3, 3, 11},       // all positive: mirrored below the zero line
      {-0.48, 0.7, 1, 12, -1, 1, 5},    // both sides round out to whole numbers
      {-4.2, 1.5, 3, 8, -5, 5, 3},      // the larger magnitude on both sides
      {0, 0, 1, 6, 0, 0, 3},            // nothing to show
      {0, 37.5, 2, 24, 0, 38, 11},      // the share is not mirrored (the chart draws 0..100)
      {-1, 1, 1, 5, -1, 1, 0},          // too low for grid lines
  };
  for (const Case& c : cases) {
    const SectorChartRange r = RoundSectorChartRange(c.min, c.max, c.type, c.texts);
    EXPECT_EQ(r.min, c.wantMin) << c.min << ".." << c.max;
    EXPECT_EQ(r.max, c.wantMax) << c.min << ".." << c.max;
    EXPECT_EQ(r.lines, c.lines) << c.texts;
  }
}

TEST(SectorBarChartRange, TheAxisSpansTheRangeOrSpreadsOneValue) {
  struct Case {
    SectorChartRange range;
    int type;
    double lo, hi, step;
    int lines;
  };
  const Case cases[] = {
      {{-3, 3, 5}, 1, -3, 3, 1.5, 5},
      {{0, 0, 11}, 1, -5, 5, 1, 11},   // one value: step 1 about 0
      {{0, 0, 3}, 3, -1, 1, 1, 3},
      {{0, 38, 11}, 2, 0, 100, 10, 11},  // the share always 0..100
      {{0, 38, 0}, 2, 0, 100, 1, 1},     // too low: no axis
  };
  for (const Case& c : cases) {
    const SectorChartAxis a = SectorChartAxisOf(c.range, c.type);
    EXPECT_EQ(a.lo, c.lo) << c.range.min << ".." << c.range.max << " type " << c.type;
    EXPECT_EQ(a.hi, c.hi) << c.range.min << ".." << c.range.max << " type " << c.type;
    EXPECT_EQ(a.lines, c.lines) << c.range.min << ".." << c.range.max << " type " << c.type;
    if (a.lines > 1) EXPECT_EQ(a.step, c.step) << c.range.min << ".." << c.range.max;
  }
}

TEST(SectorBarChartBars, ABarStandsBetweenItsValueAndTheZeroLine) {
  const CRect column(100, 10, 140, 110);  // narrowed to 110..130
  struct Case {
    const char* what;
    double value;
    int yValue, yZero, plotTop;
    CRect bar;
  };
  const Case cases[] = {
      {"zero: no bar", 0, 60, 60, 10, CRect()},
      {"up", 1.5, 30, 60, 10, CRect(110, 30, 130, 60)},
      {"up, at the zero line: one pixel", 0.01, 60, 60, 10, CRect(110, 59, 130, 60)},
      {"up, beyond the top", 9, 5, 60, 10, CRect(110, 11, 130, 60)},
      {"down", -1.5, 90, 60, 10, CRect(110, 61, 130, 91)},
      {"down, at the zero line", -0.01, 60, 60, 10, CRect(110, 61, 130, 62)},
      {"down from a zero line at the top", -2, 90, 11, 10, CRect(110, 11, 130, 90)},
      {"down from the top, at the zero line", -0.01, 11, 11, 10, CRect(110, 11, 130, 12)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SectorBarRect(column, c.value, c.yValue, c.yZero, c.plotTop), c.bar) << c.what;
}

TEST(SectorBarChartLabels, NamesStandInOneRowThenTwoThenCutThenNone) {
  // Ten names of four double-byte characters; a byte is 6 pixels, as the measure draws them.
  constexpr int kW = 6;
  const std::vector<std::string> names(10, "半導體業");
  ASSERT_EQ(SectorNameBytes(names[0]), 8);
  EXPECT_EQ(SectorNameBytes("TW電子"), 6);
  const SectorTextWidth measure = [](const std::string& t) { return SectorNameBytes(t) * kW; };
  struct Case {
    int width;
    SectorLabelFit fit;
  };
  const Case cases[] = {
      {600, {1, 0}},  // 10 x 48 + 20 < 600, 60 pixels apart
      {400, {2, 0}},  // overflows one row; each row 5 x 54 - 6 = 264
      {250, {2, 2}},  // full rows too wide: two characters, 5 x 30 - 6
      {130, {2, 1}},  // one character, 5 x 18 - 6 = 84
      {80, {0, 0}},   // not even one character
  };
  for (const Case& c : cases) {
    SectorLabelPlace place;
    place.left = 10;
    place.width = c.width;
    place.columnWidth = std::max((c.width - 6 * 10) / 10, 1);
    place.charWidth = kW;
    const SectorLabelFit fit = FitSectorLabels(names, place, measure);
    EXPECT_EQ(fit.rows, c.fit.rows) << c.width;
    EXPECT_EQ(fit.cut, c.fit.cut) << c.width;
  }
  // Short names whose sum fits, yet a long one spills over its neighbour: two rows.
  const std::vector<std::string> uneven = {"電子", "電子工業類股指數指數", "電子"};
  SectorLabelPlace place;
  place.width = 200;
  place.columnWidth = (200 - 18) / 3;
  place.charWidth = kW;
  ASSERT_LT(measure(uneven[0] + uneven[1] + uneven[2]) + 6, 200);
  EXPECT_TRUE(SectorLabelsOverflow(uneven, place, measure));
  EXPECT_EQ(FitSectorLabels(uneven, place, measure).rows, 2);
}
