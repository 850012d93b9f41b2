// The sector bar chart's value range: rounded outwards to whole numbers, made symmetric for the
// signed measures, and the grid lines a plot's height has room for.

#include <gtest/gtest.h>

#include "qo/sector/SectorBarChartWnd.h"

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
