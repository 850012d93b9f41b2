// The sector pane's splitter bars and the stored splitter rates.

#include "qo/sector/SectorSplitters.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SectorSplitters, BarsByTheRightHandPartsShown) {
  const SectorSplitRatios r;
  const SectorSplitters none = CalcSectorSplitters(800, 600, 20, false, false, r);
  EXPECT_TRUE(none.m_vSplit.IsRectEmpty());
  EXPECT_TRUE(none.m_hSplit1.IsRectEmpty());
  // The dynamic chart alone: only the vertical bar, from the top over the title row.
  const SectorSplitters scatter = CalcSectorSplitters(800, 600, 20, false, true, r);
  EXPECT_EQ(scatter.m_vSplit, CRect(399, 0, 401, 600));
  EXPECT_TRUE(scatter.m_hSplit1.IsRectEmpty());
  EXPECT_TRUE(scatter.m_hSplit2.IsRectEmpty());
  const SectorSplitters both = CalcSectorSplitters(800, 600, 20, true, true, r);
  EXPECT_EQ(both.m_vSplit, CRect(399, 20, 401, 600));
  EXPECT_EQ(both.m_hSplit1, CRect(400, 309, 800, 311));  // 20 + 580 * 0.5
  EXPECT_EQ(both.m_hSplit2, CRect(400, 401, 800, 403));  // 20 + trunc(580 * 0.66)
}

TEST(SectorSplitters, StoredRatesThatDoNotFitAreEmptied) {
  struct Case {
    std::vector<unsigned> rates;
    bool idxInfo, scatter;
    double x, y1, y2;
    size_t kept;
  };
  const Case cases[] = {
      {{300, 600}, true, true, 0.5, 0.33, 0.66, 0},             // both shown need four numbers
      {{300, 600, 100, 400}, true, true, 0.5, 0.165, 0.66, 4},  // S3/S4 of the windows' 0.66
      {{200, 800, 100, 400}, true, false, 0.25, 0.25, 0.66, 4},
      {{200, 800}, true, false, 0.25, 0.5, 0.66, 0},
      {{200, 0, 100, 0}, true, false, 0.5, 0.33, 0.66, 4},  // a zero denominator
      {{}, false, true, 0.5, 0.5, 0.66, 0},
  };
  for (const Case& c : cases) {
    std::vector<unsigned> rates = c.rates;
    SectorSplitRatios r;
    ApplySectorSeparateRate(rates, c.idxInfo, c.scatter, r);
    EXPECT_DOUBLE_EQ(r.m_xRatio, c.x) << c.rates.size();
    EXPECT_DOUBLE_EQ(r.m_yRatio1, c.y1) << c.rates.size();
    EXPECT_DOUBLE_EQ(r.m_yRatio2, c.y2) << c.rates.size();
    EXPECT_EQ(rates.size(), c.kept);
  }
}
