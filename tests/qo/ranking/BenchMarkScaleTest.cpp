// The benchmark window's arithmetic: sessions and the time axis, the tick axis, the range
// methods and their rounding, centring and the mappings, the index price texts.
#include "qo/ranking/BenchMarkScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "feed/Fields.h"

namespace {

using namespace benchmark;

class CFixedGrid : public IPriceGrid {
 public:
  explicit CFixedGrid(int32_t step) : m_step(step) {}
  int32_t Spread(int32_t) const override { return m_step; }

 private:
  int32_t m_step;
};

TEST(BenchMarkSessionsTest, TradeTimesGiveSessionsWithTheClosingExtension) {
  const int one[2] = {9001330, 0};
  Sessions s = CalcSessions(one, ClosingExtension(FALSE, kSymbolTypeStock));
  EXPECT_EQ(s.start[0], 32400);
  EXPECT_EQ(s.end[0], 49020);
  EXPECT_EQ(s.start[1], 0);
  EXPECT_EQ(s.end[1], 0);
  s = CalcSessions(one, ClosingExtension(TRUE, kSymbolTypeStock));
  EXPECT_EQ(s.end[0], 49200);
  // Index-like and futures symbols close ten minutes later, other types seven.
  EXPECT_EQ(ClosingExtension(FALSE, 2), 10);
  EXPECT_EQ(ClosingExtension(FALSE, 15), 10);
  EXPECT_EQ(ClosingExtension(FALSE, kSymbolTypeFuture), 10);
  EXPECT_EQ(ClosingExtension(FALSE, 6), 7);

  // Two sessions: the first loses its extension.
  const int two[2] = {9001200, 13301630};
  s = CalcSessions(two, 7);
  EXPECT_EQ(s.start[0], 32400);
  EXPECT_EQ(s.end[0], 43200);
  EXPECT_EQ(s.start[1], 48600);
  EXPECT_EQ(s.end[1], 59820);
  // A missing first session stops the reading: the second one is not taken.
  const int none[2] = {FIELD_NO_VALUE, 13301630};
  s = CalcSessions(none, 7);
  EXPECT_EQ(s.end[1], 0);
}

TEST(BenchMarkSessionsTest, TimeToXMapsTradingTimeAndHoldsTheBreakAtTheBoundary) {
  const int two[2] = {9001200, 13301630};
  const Sessions s = CalcSessions(two, 7);
  const int left = 10, right = 1011;
  struct Case {
    int t;
    int x;
  } const cases[] = {
      {30000, left},                         // before the first session
      {32400, left},                         // its start
      {45000, left + 1000 * 10800 / 22020},  // the break
      {48600, left + 1000 * 10800 / 22020},  // the second session's start
      {59820, right - 1},                    // the end
      {70000, left + 1000 * 10800 / 22020},  // after the end: the boundary
      {36000, left + 1000 * 3600 / 22020},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeToX(s, c.t, left, right), c.x) << c.t;

  // One session: clamped into it.
  const int one[2] = {9001330, 0};
  const Sessions d = CalcSessions(one, 7);
  EXPECT_EQ(TimeToX(d, 20000, 0, 101), 0);
  EXPECT_EQ(TimeToX(d, 60000, 0, 101), 100);
  // No session table, or an empty one: the left edge.
  EXPECT_EQ(TimeToX(Sessions(), 40000, 5, 100), 5);
  const int empty[2] = {0, 0};
  EXPECT_EQ(TimeToX(CalcSessions(empty, 7), 40000, 5, 100), 5);
}

TEST(BenchMarkTickAxisTest, StepFirstTickAndTrim) {
  EXPECT_EQ(TickStepForWidth(100), 1);
  EXPECT_EQ(TickStepForWidth(101), 2);
  EXPECT_EQ(TickStepForWidth(200), 2);
  EXPECT_EQ(TickStepForWidth(201), 4);
  EXPECT_EQ(TickStepForWidth(0), 1);
  EXPECT_EQ(TickToX(5, 3, 2, 10), 15);
  EXPECT_EQ(TickToX(1, 3, 2, 10), 11);

  // Chart 301 pixels wide (w = 300), step 2: n = 119.
  EXPECT_EQ(CalcFirstTick(-1, 100, 300, 2), 0);
  EXPECT_EQ(CalcFirstTick(-1, 500, 300, 2), 380);
  // Kept while the line has room, jumps back to 80 % when it reaches the right edge.
  EXPECT_EQ(CalcFirstTick(380, 520, 300, 2), 380);
  EXPECT_EQ(CalcFirstTick(380, 530, 300, 2), 530 - 119);
  // A first tick beyond the ticks starts over; no chart: none.
  EXPECT_EQ(CalcFirstTick(900, 500, 300, 2), 380);
  EXPECT_EQ(CalcFirstTick(10, 500, -1, 2), -1);
  EXPECT_EQ(TrimFirstTick(0, 500, 300, 2), 350);
  EXPECT_EQ(TrimFirstTick(380, 500, 300, 2), 380);
}

TEST(BenchMarkTablesTest, ColumnsFitThreeOrAsManyFullColumnsAsTheWidthHolds) {
  // 300 pixels, gap 7, caption 30 and value 60: three columns of 95.
  ColumnFit f = FitColumns(90, 7, 300);
  EXPECT_EQ(f.count, 3);
  EXPECT_EQ(f.width, 95);
  EXPECT_EQ(f.gap, 7);
  // Value 70: two full columns of 100 with the gap kept at 7 (the third field gets the rest).
  f = FitColumns(100, 7, 300);
  EXPECT_EQ(f.count, 2);
  EXPECT_EQ(f.width, 100);
  EXPECT_EQ(f.gap, 7);
  // Two columns whose room leaves less than the gap shrink it; one column has no gap to share.
  f = FitColumns(148, 7, 300);
  EXPECT_EQ(f.count, 2);
  EXPECT_EQ(f.gap, 4);
  f = FitColumns(200, 7, 300);
  EXPECT_EQ(f.count, 1);
  EXPECT_EQ(f.gap, 1);
  EXPECT_EQ(FitColumns(400, 7, 300).count, 0);
  EXPECT_EQ(FitColumns(0, 7, 300).count, 0);
}

RangeInput Input(int type, int yScale, int32_t ref, const IPriceGrid* grid) {
  RangeInput in;
  in.pGrid = grid;
  in.nSymbolType = type;
  in.nYScale = yScale;
  in.reference = ref;
  in.upper = FIELD_NO_VALUE;
  in.lower = FIELD_NO_VALUE;
  return in;
}

TEST(BenchMarkRangeTest, MethodByYScaleAndSymbolType) {
  const CFixedGrid grid(5);
  struct Case {
    int type, yScale;
    bool limits;
    RangeMethod method;
    int kind;
  } const cases[] = {
      {1, 1, true, RangeMethod::kLimits, 0},   {1, 1, false, RangeMethod::kData, 3},
      {2, 1, false, RangeMethod::kData, 2},    {15, 1, false, RangeMethod::kData, 4},
      {17, 1, false, RangeMethod::kData, 4},   {6, 2, true, RangeMethod::kLimits, 0},
      {6, 2, false, RangeMethod::kData, 3},    {2, 3, false, RangeMethod::kData, 4},
      {2, 4, false, RangeMethod::kPercent, 0}, {3, 5, false, RangeMethod::kData, 2},
      {1, 9, true, RangeMethod::kNone, 0},
  };
  for (const Case& c : cases) {
    RangeInput in = Input(c.type, c.yScale, 10000, &grid);
    if (c.limits) {
      in.upper = 11000;
      in.lower = 9000;
    }
    const RangeChoice r = ChooseRangeMethod(in);
    EXPECT_EQ(r.method, c.method) << c.type << "/" << c.yScale;
    if (c.method == RangeMethod::kData) EXPECT_EQ(r.nKind, c.kind) << c.type << "/" << c.yScale;
  }
}

TEST(BenchMarkRangeTest, DataKindsWidenAndStayInsideTheLimits) {
  const CFixedGrid grid(5);
  RangeInput in = Input(6, 5, 10000, &grid);
  PriceRange r;
  // Kind 2: dev 155, 2 % -> 10200 / 9800, widened to 10251 / 9751 and moved onto the grid.
  ASSERT_TRUE(DataRange(in, 2, 10150, 9900, &r));
  EXPECT_EQ(r, (PriceRange{10255, 9750}));
  // The limits cut the widened range.
  in.upper = 10220;
  in.lower = 9790;
  ASSERT_TRUE(DataRange(in, 2, 10150, 9900, &r));
  EXPECT_EQ(r, (PriceRange{10220, 9790}));

  // Kind 3: a narrow day takes half a percent about the reference, rounded up to the tick.
  in = Input(6, 5, 10000, &grid);
  ASSERT_TRUE(DataRange(in, 3, 10010, 9995, &r));
  EXPECT_EQ(r.high, 10100);
  EXPECT_EQ(r.low, 9900);
  // A wide day: the first step whose bound lies above reference + dev (3 %).
  ASSERT_TRUE(DataRange(in, 3, 10250, 9900, &r));
  EXPECT_EQ(r.high, 10355);
  EXPECT_EQ(r.low, 9650);

  // Kind 4 with one price: a tick either side.
  ASSERT_TRUE(DataRange(in, 4, 10000, 10000, &r));
  EXPECT_EQ(r.high, 10055);
  EXPECT_EQ(r.low, 9945);

  // No reference, or no prices: no range.
  EXPECT_FALSE(DataRange(Input(6, 5, 0, &grid), 2, 10150, 9900, &r));
  EXPECT_FALSE(DataRange(Input(6, 5, FIELD_NO_VALUE, &grid), 2, 10150, 9900, &r));
  EXPECT_FALSE(DataRange(in, 2, 0, -5, &r));
  EXPECT_TRUE(r.Empty());
}

TEST(BenchMarkRangeTest, IndexBoundsAreRoundedOutwards) {
  const CFixedGrid grid(1);
  const RangeInput in = Input(2, 1, 2250000, &grid);
  PriceRange r;
  ASSERT_TRUE(DataRange(in, 4, 2262345, 2241234, &r));
  // Seven digits: widened to 2273656 and 2230027, then out to multiples of 1000.
  EXPECT_EQ(r, (PriceRange{2274000, 2230000}));
}

TEST(BenchMarkRangeTest, PercentAndForexRounding) {
  const CFixedGrid five(5);
  RangeInput in = Input(1, 4, 10000, &five);
  in.nPercent = 5;
  PriceRange r;
  ASSERT_TRUE(PercentRange(in, &r));
  EXPECT_EQ(r, (PriceRange{10500, 9500}));
  EXPECT_EQ(PercentScale(in), (PriceRange{10500, 9500}));
  in.reference = 0;
  EXPECT_FALSE(PercentRange(in, &r));

  const CFixedGrid one(1);
  RangeInput fx = Input(kSymbolTypeForex, 1, 27150, &one);
  r = {27180, 27105};
  ForexRound(fx, &r);
  EXPECT_EQ(r, (PriceRange{27190, 27100}));
  r = {27109, 27101};
  ForexRound(fx, &r);
  EXPECT_EQ(r, (PriceRange{27115, 27095}));
  // Other types are left alone.
  fx.nSymbolType = 1;
  r = {27109, 27101};
  ForexRound(fx, &r);
  EXPECT_EQ(r, (PriceRange{27109, 27101}));
}

TEST(BenchMarkScaleTest, CentringAndTheSplitMapping) {
  EXPECT_EQ(GetCentring(1, 2, 100, {110, 90}), kCentringSymmetric);
  EXPECT_EQ(GetCentring(1, 2, 100, {120, 90}), kCentringInside);
  EXPECT_EQ(GetCentring(1, 2, 130, {120, 90}), kCentringOutside);
  EXPECT_EQ(GetCentring(1, 2, 0, {120, 90}), kCentringOutside);
  EXPECT_EQ(GetCentring(1, 2, 100, {0, 0}), kCentringNone);
  // Type 9: a low of 10^(decimals - 1) counts one such unit less below the reference.
  EXPECT_EQ(GetCentring(kSymbolTypeBond, 2, 30, {40, 10}), kCentringSymmetric);
  EXPECT_EQ(GetCentring(kSymbolTypeBond, 2, 30, {49, 11}), kCentringSymmetric);
  EXPECT_EQ(GetCentring(kSymbolTypeBond, 2, 30, {50, 10}), kCentringInside);
  EXPECT_EQ(GetCentring(kSymbolTypeBond, 2, 30, {30, 10}), kCentringOutside);

  PriceScale s;
  s.top = 0;
  s.bottom = 101;
  s.range = {200, 100};
  int y = -1;
  ASSERT_TRUE(PriceToY(s, 200, &y));
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(PriceToY(s, 150, &y));
  EXPECT_EQ(y, 50);
  ASSERT_TRUE(PriceToY(s, 500, &y));
  EXPECT_EQ(y, 0);  // clamped
  ASSERT_TRUE(PriceToY(s, 0, &y));
  EXPECT_EQ(y, 100);

  // Split at the reference: three quarters of the range above it take three quarters of the area.
  s.split = true;
  s.reference = 125;
  int y0 = 0;
  ASSERT_TRUE(SplitY(s, &y0));
  EXPECT_EQ(y0, 100 * 3 / 4);
  ASSERT_TRUE(PriceToY(s, 125, &y));
  EXPECT_EQ(y, y0);
  ASSERT_TRUE(PriceToY(s, 100, &y));
  EXPECT_EQ(y, 100);
  // A reference on a bound cannot be split.
  s.reference = 100;
  EXPECT_FALSE(PriceToY(s, 150, &y));
}

TEST(BenchMarkScaleTest, GridLevelsLieInsideTheRangeApartAndEndAtHigh) {
  const CFixedGrid grid(5);
  GridInput in;
  in.scale.top = 0;
  in.scale.bottom = 200;
  in.scale.range = {10500, 9500};
  in.scale.reference = 12000;
  in.range = in.scale.range;
  in.centring = kCentringOutside;
  in.nRowHeight = 12;
  in.pGrid = &grid;
  auto levels = CalcGridLevels(in);
  int n = 0;
  int lastY = -1000;
  for (int32_t m : levels) {
    if (m == 0) break;
    EXPECT_GE(m, 9500);
    EXPECT_LE(m, 10500);
    int y = 0;
    PriceToY(in.scale, m, &y);
    EXPECT_GT(std::abs(y - lastY), in.nRowHeight + 1) << m;
    lastY = y;
    ++n;
  }
  ASSERT_GE(n, 2);
  EXPECT_EQ(levels[static_cast<size_t>(n - 1)], 10500);

  // Split: the reference first, then levels above it, high, levels below, low.
  in.scale.reference = 10000;
  in.scale.split = true;
  in.centring = kCentringSymmetric;
  levels = CalcGridLevels(in);
  EXPECT_EQ(levels[0], 10000);
  EXPECT_NE(std::find(levels.begin(), levels.end(), 10500), levels.end());
  EXPECT_NE(std::find(levels.begin(), levels.end(), 9500), levels.end());
  // Index-like symbols outside the reference get none; no range gives none.
  in.scale.split = false;
  in.centring = kCentringOutside;
  in.scale.nSymbolType = 2;
  EXPECT_EQ(CalcGridLevels(in)[0], 0);
  in.scale.nSymbolType = 1;
  in.range = {};
  EXPECT_EQ(CalcGridLevels(in)[0], 0);
}

TEST(BenchMarkScaleTest, IndexPriceTextDropsDecimalsByTheSizeOfThePrice) {
  EXPECT_EQ(FormatIndexPrice(1234567, 1234567, 1300000, 2), "12346");
  EXPECT_EQ(FormatIndexPrice(123456, 123456, 130000, 2), "1235");
  EXPECT_EQ(FormatIndexPrice(12346, 12346, 13000, 2), "123.5");
  EXPECT_EQ(FormatIndexPrice(1234, 1234, 1300, 2), "12.34");
  // The smaller of the reference and the range's top decides.
  EXPECT_EQ(FormatIndexPrice(12346, 99999, 13000, 2), "123.5");
  // A missing reference counts as the smaller: no decimals are dropped.
  EXPECT_EQ(FormatIndexPrice(1234567, FIELD_NO_VALUE, 1300000, 2), "12345.67");
  EXPECT_EQ(DigitCount(0), 0);
  EXPECT_EQ(DigitCount(99999), 5);
}

}  // namespace
