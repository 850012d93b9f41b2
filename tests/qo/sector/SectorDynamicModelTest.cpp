// The dynamic chart's computing against a straight computation: change ratios, volume shares
// and their changes, the ranges, the sort, the second index and the track from minute records.

#include "qo/sector/SectorDynamicWndModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace sector_dynamic_test {

using namespace sectordyn;

namespace {

ItemQuote DynItem(const std::string& id, int type, int32_t ratio, int32_t volume,
                  const char* refShare = nullptr) {
  ItemQuote q;
  q.bHasKey = q.bValid = true;
  q.id = q.name = id;
  q.nSymbolType = type;
  q.nChangeRatio = ratio;
  q.nVolume = volume;
  if (refShare) {
    q.bRefShare = true;
    q.refShareText = refShare;
  }
  return q;
}

IndexQuote DynIndex(int32_t volume, int32_t unit = 1000) {
  IndexQuote q;
  q.bExists = q.bValid = true;
  q.nVolume = volume;
  q.nUnit = unit;
  return q;
}

}  // namespace

TEST(SectorDynamicModel, SharesRatiosAndRangesAgainstAStraightComputation) {
  // Index totals in their own unit; sectors of type 3 count directly, others per ten thousand.
  const IndexQuote index0 = DynIndex(600000);
  const IndexQuote second = DynIndex(400000);
  const std::vector<ItemQuote> items = {DynItem("A", 3, 250, 150000), DynItem("B", 3, -420, 300000),
                                        DynItem("C", 1, 0, 2000000000),
                                        DynItem("D", 3, 100, 150000)};
  std::vector<SectorPoint> points;
  Ranges r;
  ComputeRanges(0, points, items, index0, second, r);
  const double total = 600000.0 + 400000.0;
  EXPECT_DOUBLE_EQ(r.m_dTotalVolume, total);
  // C is larger than the market: not counted.
  EXPECT_DOUBLE_EQ(r.m_dTotalVolume2, 150000.0 + 300000.0 + 150000.0);
  ASSERT_EQ(points.size(), 4u);
  // Sorted by volume, largest first; A and D (equal volume) keep their order; C counts 0.
  EXPECT_EQ(points[0].id, "B");
  EXPECT_EQ(points[1].id, "A");
  EXPECT_EQ(points[2].id, "D");
  EXPECT_EQ(points[3].id, "C");
  EXPECT_DOUBLE_EQ(points[0].x, 300000 * 100 / total);
  EXPECT_DOUBLE_EQ(points[0].y, -4.20);
  EXPECT_DOUBLE_EQ(points[1].x, 150000 * 100 / total);
  EXPECT_EQ(points[3].volume, 0);
  EXPECT_DOUBLE_EQ(points[3].x, 0);
  // Vertical: -4.2 .. 2.5 widened by 1; horizontal: 0 .. the largest share, times 1.5.
  EXPECT_DOUBLE_EQ(r.m_yMax, 2.5 + 1);
  EXPECT_DOUBLE_EQ(r.m_yMin, -4.2 - 1);
  EXPECT_DOUBLE_EQ(r.m_xMax, 30.0 * 1.5);
  EXPECT_DOUBLE_EQ(r.m_xMin, 0);
}

TEST(SectorDynamicModel, TheShareRuleOfEachSymbolType) {
  const IndexQuote index0 = DynIndex(500000, 1000);
  double share = 0;
  struct Case {
    int type;
    double want;
  } cases[] = {{3, 1000 * 100 / 500000.0},
               {4, 1000 * 100 / 500000.0},
               {16, 1000 * 100 / (1000 * 500000.0)},
               {1, 1000 * 100 / (500000.0 * 10000)}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Share(1000, c.type, index0, 500000, &share)) << c.type;
    EXPECT_DOUBLE_EQ(share, c.want) << c.type;
  }
  // A unit of 0 counts as 1; no unit stops the item loop.
  ASSERT_TRUE(Share(1000, 16, DynIndex(500000, 0), 500000, &share));
  EXPECT_DOUBLE_EQ(share, 1000 * 100 / 500000.0);
  EXPECT_FALSE(Share(1000, 16, DynIndex(500000, FIELD_NO_VALUE), 500000, &share));
  std::vector<SectorPoint> points;
  Ranges r;
  const std::vector<ItemQuote> items = {DynItem("A", 3, 0, 1000), DynItem("T", 16, 0, 1000),
                                        DynItem("B", 3, 0, 1000)};
  ComputeRanges(0, points, items, DynIndex(500000, FIELD_NO_VALUE), IndexQuote{}, r);
  // A counted; T counted but without a share, and the loop stopped before B.
  EXPECT_DOUBLE_EQ(points[0].x, 1000 * 100 / 500000.0);
  EXPECT_DOUBLE_EQ(points[1].x, 0);
  EXPECT_EQ(points[2].id, "B");
  EXPECT_EQ(points[2].volume, 0);
}

TEST(SectorDynamicModel, TheShareChangeAgainstTheReferenceShare) {
  const IndexQuote index0 = DynIndex(1000000);
  const std::vector<ItemQuote> items = {DynItem("A", 3, 0, 200000, "0.15"),  // 20 % against 15 %
                                        DynItem("B", 3, 0, 50000, "0.08"),   // 5 % against 8 %
                                        DynItem("C", 3, 0, 100000)};         // no reference
  std::vector<SectorPoint> points;
  Ranges r;
  ComputeRanges(1, points, items, index0, IndexQuote{}, r);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].id, "A");
  EXPECT_NEAR(points[0].x, 20 - 15, 1e-9);
  EXPECT_EQ(points[1].id, "C");
  EXPECT_DOUBLE_EQ(points[1].x, 0) << "no reference share: on the axis";
  EXPECT_NEAR(points[2].x, 5 - 8, 1e-9);
  EXPECT_NEAR(r.m_xMin, -3 * 1.5, 1e-9);
  EXPECT_NEAR(r.m_xMax, 5 * 1.5, 1e-9);
  EXPECT_DOUBLE_EQ(r.m_dTotalVolume2, 0) << "not counted in this mode";
}

TEST(SectorDynamicModel, WithoutAMarketTotalNothingIsComputed) {
  const std::vector<ItemQuote> items = {DynItem("A", 3, 120, 1000)};
  std::vector<SectorPoint> points;
  Ranges r;
  // An invalid index key 0: no change ratios, the vertical range stays -1 .. 1.
  IndexQuote invalid = DynIndex(1000000);
  invalid.bValid = false;
  ComputeRanges(0, points, items, invalid, IndexQuote{}, r);
  EXPECT_DOUBLE_EQ(points[0].y, 0);
  EXPECT_DOUBLE_EQ(r.m_yMax, 1);
  EXPECT_DOUBLE_EQ(r.m_yMin, -1);
  EXPECT_DOUBLE_EQ(r.m_xMax, 1.5);
  // A second index that exists without volume: no shares at this repaint.
  points.clear();
  ComputeRanges(0, points, items, DynIndex(1000000), DynIndex(0), r);
  EXPECT_DOUBLE_EQ(points[0].x, 0);
  EXPECT_EQ(points[0].volume, 0);
  EXPECT_DOUBLE_EQ(points[0].y, 1.2) << "the change ratio is still read";
}

TEST(SectorDynamicModel, TheSecondIndexAndTheGroupListOfAMarket) {
  EXPECT_EQ(SecondIndexId(1, "O"), "TSE.TW");
  EXPECT_EQ(SecondIndexId(2, "T"), "OTC.TW");
  EXPECT_EQ(SecondIndexId(3, "X"), "");
  EXPECT_EQ(SecondIndexId(8, ""), "399001.SZ");
  EXPECT_EQ(SecondIndexId(7, "T"), "") << "exchange 7: index key 0 alone";
  EXPECT_EQ(GroupListText(1), "G00010,G10010050");
  EXPECT_EQ(GroupListText(7), "G02040,G12M20050");
  EXPECT_EQ(GroupListText(9), "G02040,G12M10050");
  EXPECT_EQ(GroupListText(5), "");
}

TEST(SectorDynamicModel, TheTrackCumulatesVolumesDropsDirtyMinutesAndEndsAtTheShortestSeries) {
  TrackInput in;
  in.nSectorRef = 1000;
  // The sector has five minutes, index key 0 four, the second index three: three are walked,
  // of which the first is only the start.
  for (int m = 0; m < 5; ++m) in.sector.push_back({36000 + 60 * m, 1000 + 10 * m, 100});
  for (int m = 0; m < 4; ++m) in.index0.push_back({36000 + 60 * m, 0, 1000});
  for (int m = 0; m < 3; ++m) in.second.push_back({36000 + 60 * m, 0, 1000});
  in.bSecond = true;
  in.sector[2].nPrice = 2600;  // +160 %: dirty
  in.nNowTime = 36300;
  in.nNowVolume = 500;
  in.nNowRatio = 250;
  in.nIndex0Volume = 4000;
  in.nSecondVolume = 1000;
  std::vector<std::string> dirty;
  const std::vector<TrackValue> track = BuildTrackValues(in, &dirty);
  ASSERT_EQ(track.size(), 2u);
  // Minute 1: sector 100 of 2000; +1 %.
  EXPECT_DOUBLE_EQ(track[0].x, 100 * 100 / 2000.0);
  EXPECT_DOUBLE_EQ(track[0].ratio, 1.0);
  EXPECT_EQ(dirty, (std::vector<std::string>{"10:02"}));
  // The current point: 500 of 5000, +2.5 %.
  EXPECT_DOUBLE_EQ(track[1].x, 500 * 100 / 5000.0);
  EXPECT_DOUBLE_EQ(track[1].ratio, 2.5);
  // The share change mode takes the reference share off, or puts the point on the axis.
  in.nMode = 1;
  in.bRefShare = true;
  in.refShareText = "0.02";
  const std::vector<TrackValue> change = BuildTrackValues(in, nullptr);
  EXPECT_NEAR(change[0].x, 5 - 2, 1e-9);
  in.bRefShare = false;
  EXPECT_DOUBLE_EQ(BuildTrackValues(in, nullptr)[0].x, 0);
  // A stock's track takes its bubble's share rule (a ten-thousandth of the plain share), so the
  // path ends at the bubble.
  in.nMode = 0;
  in.nSymbolType = 1;
  const std::vector<TrackValue> stock = BuildTrackValues(in, nullptr);
  ASSERT_EQ(stock.size(), 2u);
  EXPECT_DOUBLE_EQ(stock[1].x, 500 * 100 / (5000.0 * 10000));
}

TEST(SectorDynamicModel, AMinuteWithoutAnIndexRecordIsSkippedAndItsVolumesWait) {
  TrackInput in;
  in.nSectorRef = 1000;
  in.sector = {{36000, 1000, 100}, {36060, 1010, 100}, {36120, 1020, 100}};
  in.index0 = {{36000, 0, 1000}, {36090, 0, 1000}, {36120, 0, 1000}};
  const std::vector<TrackValue> track = BuildTrackValues(in, nullptr);
  // 10:01 has no index record: skipped before its volumes count; 10:02 has 100 of 1000.
  ASSERT_EQ(track.size(), 1u);
  EXPECT_EQ(track[0].nTime, 36120);
  EXPECT_DOUBLE_EQ(track[0].x, 100 * 100 / 1000.0);
  EXPECT_DOUBLE_EQ(track[0].ratio, 2.0);
  // No reference price: the ratio is 0; no volume at all: no point.
  in.nSectorRef = 0;
  EXPECT_DOUBLE_EQ(BuildTrackValues(in, nullptr)[0].ratio, 0);
  EXPECT_EQ(CalcChangeRatio(FIELD_NO_VALUE, 1000), 0);
  EXPECT_EQ(CalcChangeRatio(1000, 1025), 250);
  in.nIndex0Volume = 0;
  in.nNowVolume = 10;
  in.nNowRatio = 0;
  EXPECT_EQ(BuildTrackValues(in, nullptr).size(), 1u) << "a zero total adds no current point";
}

}  // namespace sector_dynamic_test
