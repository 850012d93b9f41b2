// The dual-symbol chart's common date axis and its two scales of equal ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "qo/chart/DuelChartData.h"

namespace {

QOHistData DuelBar(int32_t date, int32_t low, int32_t high, int32_t close) {
  QOHistData b{};
  b.nDate = date;
  b.nOpen = close;
  b.nHigh = high;
  b.nLow = low;
  b.nClose = close;
  return b;
}

TEST(DuelChartData, CompareBarsMeetThePrimaryDatesOnly) {
  CDuelChartData data;
  data.SetFreq(8);
  // The compare has no bar on the 2nd; the primary none on the 4th.
  data.SetBars(CDuelChartData::kPrimary,
               {DuelBar(20260101, 100, 110, 105), DuelBar(20260102, 100, 110, 106),
                DuelBar(20260103, 100, 110, 107), DuelBar(20260105, 100, 110, 108),
                DuelBar(20260106, 100, 110, 109)});
  data.SetBars(CDuelChartData::kCompare,
               {DuelBar(20260101, 40, 60, 50), DuelBar(20260103, 40, 60, 51),
                DuelBar(20260104, 40, 60, 52), DuelBar(20260105, 40, 60, 53),
                DuelBar(20260106, 40, 60, 54)});
  ASSERT_TRUE(data.BuildDateAxis(5, true));
  EXPECT_EQ(data.GetFirstSlot(), 0);
  EXPECT_EQ(data.GetLastSlot(), 4);
  EXPECT_EQ(data.FindDateSlot(DuelBar(20260104, 1, 1, 1)), -1);
  EXPECT_EQ(data.FindDateSlot(DuelBar(20260105, 1, 1, 1)), 3);
  const CRect plot(0, 0, 100, 100);
  ASSERT_TRUE(data.CalcScales());
  const std::vector<CPoint> primary = data.LinePoints(CDuelChartData::kPrimary, plot, false);
  const std::vector<CPoint> compare = data.LinePoints(CDuelChartData::kCompare, plot, false);
  ASSERT_EQ(primary.size(), 5u);
  ASSERT_EQ(compare.size(), 4u);
  // The compare's points stand over the primary's of the same dates: 1st, 3rd, 5th, 6th.
  EXPECT_EQ(compare[0].x, primary[0].x);
  EXPECT_EQ(compare[1].x, primary[2].x);
  EXPECT_EQ(compare[2].x, primary[3].x);
  EXPECT_EQ(compare[3].x, primary[4].x);
  // Both scales span the larger ratio (60/40) around their geometric means.
  for (int s : {0, 1})
    EXPECT_NEAR(data.GetTop(s) / data.GetBottom(s), 1.5, 1e-9) << s;
  EXPECT_NEAR(data.GetTop(0) * data.GetBottom(0), 110.0 * 100.0, 1e-6);
  EXPECT_NEAR(data.GetTop(1) * data.GetBottom(1), 60.0 * 40.0, 1e-6);
  EXPECT_NEAR(data.GetRangeRatio(0), 1.1, 1e-9);
}

TEST(DuelChartData, ShortSeriesPadTheAxisAndTheViewScrolls) {
  CDuelChartData data;
  data.SetFreq(8);
  data.SetBars(CDuelChartData::kPrimary,
               {DuelBar(20260101, 10, 20, 15), DuelBar(20260102, 10, 20, 15)});
  ASSERT_TRUE(data.BuildDateAxis(4, true));
  ASSERT_EQ(data.GetDateAxis().size(), 4u);
  EXPECT_EQ(data.GetDateAxis()[3].first, 20260102);
  // The padded slots hold no bar of their own: the last bar is at its first slot.
  EXPECT_EQ(data.FindDateSlot(DuelBar(20260102, 1, 1, 1)), 1);
  EXPECT_EQ(data.ScrollSlots(-3), 0);
  // A longer axis scrolls within its ends.
  std::vector<QOHistData> bars;
  for (int i = 0; i < 10; ++i) bars.push_back(DuelBar(20260101 + i, 10, 20, 15));
  data.SetBars(CDuelChartData::kPrimary, bars);
  ASSERT_TRUE(data.BuildDateAxis(4, true));
  EXPECT_EQ(data.GetFirstSlot(), 6);
  EXPECT_EQ(data.ScrollSlots(-10), -6);
  EXPECT_EQ(data.GetFirstSlot(), 0);
  EXPECT_EQ(data.ScrollSlots(2), 2);
  EXPECT_EQ(data.GetLastSlot(), 5);
  // Without primary bars there is no axis.
  data.SetBars(CDuelChartData::kPrimary, {});
  EXPECT_FALSE(data.BuildDateAxis(4, true));
}

TEST(DuelChartData, ValuesToPixelsLinearAndLogarithmic) {
  const CRect rc(0, 10, 50, 110);
  EXPECT_EQ(CDuelChartData::ValueToY(200, rc, 200, 100, false), 10);
  EXPECT_EQ(CDuelChartData::ValueToY(150, rc, 200, 100, false), 60);
  EXPECT_EQ(CDuelChartData::ValueToY(100, rc, 200, 100, false), 110);
  // On the logarithmic scale the geometric middle is the middle row.
  EXPECT_EQ(CDuelChartData::ValueToY(std::sqrt(200.0 * 50.0), rc, 200, 50, true), 60);
  EXPECT_EQ(CDuelChartData::ValueToY(5, rc, 7, 7, false), 110);
}

}  // namespace
