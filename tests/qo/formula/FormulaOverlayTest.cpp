#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "qo/formula/FormulaOverlay.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace {

TABar OverlayBar(int i, int32_t h, int32_t l, int32_t c) {
  return TABar(20260101 + i, 900 + i, l, h, l, c, 1000.0 + i);
}
TABar OverlayClose(int i, int32_t c) { return OverlayBar(i, c, c, c); }
TABar Unusable(int32_t c) { return TABar(0, 0, c, c, c, c, 0.0); }

CTAParamSet Params(std::vector<int32_t> p) { return CTAParamSet(3001, 0, "", std::move(p), {}); }

// A series with some movement and two unusable bars inside it.
TABars OverlaySeries(int n) {
  TABars bars;
  for (int i = 0; i < n; ++i) {
    const int32_t h = 100 + (i * 37) % 23, l = h - (i * 13) % 7 - 1, c = l + i % 3;
    bars.push_back(i == 15 || i == 27 ? Unusable(c) : OverlayBar(i, h, l, c));
  }
  return bars;
}

}  // namespace

TEST(FormulaOverlay, MovingAverageKinds) {
  const TABars bars = {OverlayBar(0, 20, 10, 10), OverlayBar(1, 21, 11, 11),
                       OverlayBar(2, 30, 12, 12), OverlayBar(3, 23, 13, 13),
                       OverlayBar(4, 26, 16, 16)};
  struct Case {
    int kind, price;
    std::vector<double> line0, line1;
  } cases[] = {
      // Simple: the running sum sits in value 1.
      {0, 0, {M, M, 11, 12, 41.0 / 3}, {10, 21, 33, 36, 41}},
      // Exponential: seeded with the mean of bars 0-2, then (2P + 2 prev) / 4.
      {1, 0, {M, M, 11, 12, 14}, {M, M, M, M, M}},
      // Weighted: oldest weight 1, newest 3, over 6.
      {2, 0, {M, M, 68.0 / 6, 74.0 / 6, 86.0 / 6}, {M, M, M, M, M}},
      // Price kind 1 reads the highs.
      {0, 1, {M, M, 71.0 / 3, 74.0 / 3, 79.0 / 3}, {20, 41, 71, 74, 79}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " price " << c.price);
    TAValueRows rows = Prepared(5);
    const CTAParamSet set = Params({3, c.kind, c.price, 0});
    ASSERT_TRUE(TACalcMA(bars, rows, &set, 0, 0, 5));
    ExpectNear(c.line0, Column(rows, 0));
    ExpectNear(c.line1, Column(rows, 1));
    ExpectNear({M, M, M, M, M}, Column(rows, 2));
  }

  // The forms used by other formulas compute the same lines.
  TAValueRows viaMA = Prepared(5), direct = Prepared(5);
  const CTAParamSet exp = Params({3, 1, 0, 0});
  ASSERT_TRUE(TACalcMA(bars, viaMA, &exp, 0, 0, 5));
  ASSERT_TRUE(TACalcExpMA(bars, direct, {3, 0, 0}, 0, 5));
  EXPECT_EQ(Column(viaMA, 0), Column(direct, 0));
  direct = Prepared(5);
  ASSERT_TRUE(TACalcSimpleMA(bars, direct, {3, 0, 1}, 0, 0, 5));
  EXPECT_EQ((std::vector<double>{20, 41, 71, 74, 79}), Column(direct, 1));
  direct = Prepared(5);
  ASSERT_TRUE(TACalcWeightedMA(bars, direct, {3, 0, 0}, 0, 5));
  EXPECT_DOUBLE_EQ(86.0 / 6, direct[4].GetValue(0));
}

TEST(FormulaOverlay, MovingAveragesSkipUnusableBars) {
  // Bar 2 is unusable; its close must not reach any average.
  const TABars bars = {OverlayClose(0, 10), OverlayClose(1, 11), Unusable(999),
                       OverlayClose(3, 13), OverlayClose(4, 14), OverlayClose(5, 15),
                       OverlayClose(6, 16)};
  TAValueRows rows = Prepared(7);
  const CTAParamSet sma = Params({3, 0, 0, 0});
  ASSERT_TRUE(TACalcMA(bars, rows, &sma, 0, 0, 7));
  // Row 2 is not written; row 5, whose bar leaving the window is bar 2, is skipped too. The rows
  // after a skipped row rebuild their window from its usable bars.
  ExpectNear({M, M, M, 24.0 / 3, 27.0 / 3, M, 45.0 / 3}, Column(rows, 0));
  ExpectNear({10, 21, M, 24, 27, M, 45}, Column(rows, 1));

  // The exponential average continues from the last written row.
  rows = Prepared(5);
  const TABars five = {OverlayClose(0, 10), OverlayClose(1, 11), OverlayClose(2, 12), Unusable(999),
                       OverlayClose(4, 14)};
  const CTAParamSet ema = Params({3, 1, 0, 0});
  ASSERT_TRUE(TACalcMA(five, rows, &ema, 0, 0, 5));
  ExpectNear({M, M, 11, M, (28.0 + 22.0) / 4}, Column(rows, 0));
}

TEST(FormulaOverlay, MovingAverageRefusals) {
  const TABars bars = {OverlayClose(0, 10), OverlayClose(1, 11)};
  const CTAParamSet zero = Params({0, 0, 0, 0}), badKind = Params({2, 3, 0, 0}),
                    negative = Params({-2, 0, 0, 0}), good = Params({2, 0, 0, 0});
  struct Case {
    const char* what;
    TABars bars;
    const CTAParamSet* set;
  } cases[] = {
      {"period 0", bars, &zero},
      {"kind 3", bars, &badKind},
      {"negative period", bars, &negative},
      {"no bars", {}, &good},
      {"no parameters", bars, nullptr},
  };
  for (const Case& c : cases) {
    TAValueRows rows = Prepared(2);
    EXPECT_FALSE(TACalcMA(c.bars, rows, c.set, 0, 0, 2)) << c.what;
    EXPECT_EQ(Column(Prepared(2), 0), Column(rows, 0)) << c.what;
    EXPECT_EQ(Column(Prepared(2), 1), Column(rows, 1)) << c.what;
  }
  TAValueRows rows = Prepared(2);
  EXPECT_FALSE(TACalcExpMA(bars, rows, {0, 0, 0}, 0, 2));
  EXPECT_FALSE(TACalcWeightedMA(bars, rows, {0, 0, 0}, 0, 2));
  EXPECT_FALSE(TACalcSimpleMA(bars, rows, {0, 0, 0}, 0, 2));
  EXPECT_FALSE(TACalcEnvelope(bars, rows, &zero, 0, 0, 2));
  EXPECT_FALSE(TACalcBollinger(bars, rows, {0, 200, 200, 1}, 0, 0, 2));
  EXPECT_FALSE(TACalcBollinger({}, rows, {2, 200, 200, 1}, 0, 0, 2));
  EXPECT_FALSE(TACalcBollinger(bars, rows, {2, 200, 200, -1}, 0, 0, 2));
  EXPECT_EQ(Column(Prepared(2), 0), Column(rows, 0));
}

TEST(FormulaOverlay, AlligatorLines) {
  // Median prices 0, 10, 20, ...; bar 10 is unusable.
  TABars bars;
  for (int i = 0; i < 24; ++i)
    bars.push_back(i == 10 ? Unusable(0) : OverlayBar(i, 10 * i, 10 * i, 0));
  TAValueRows rows = Prepared(24);
  ASSERT_TRUE(TACalcAlligator(bars, rows, nullptr));

  // Lines start at rows 20, 12 and 7 (line 1 of row 15 would use bar 10).
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(i < 20, rows[i].GetValue(0) == M) << i;
    if (i != 15) {
      EXPECT_EQ(i < 12, rows[i].GetValue(1) == M) << i;
    }
    if (i != 13) {
      EXPECT_EQ(i < 7, rows[i].GetValue(2) == M) << i;
    }
  }
  // Period 5: seed over bars 0-4, then one step per bar three back.
  EXPECT_DOUBLE_EQ(16.384, rows[7].GetValue(2));
  EXPECT_DOUBLE_EQ(23.1072, rows[8].GetValue(2));
  // Row 13 would use bar 10: missing; row 14 continues from row 12.
  EXPECT_EQ(M, rows[13].GetValue(2));
  const double r12 = rows[12].GetValue(2);
  EXPECT_DOUBLE_EQ(r12 + (110 - r12) / 5, rows[14].GetValue(2));
  EXPECT_EQ(M, rows[15].GetValue(1));  // period 8, shift 5
  // The row of the unusable bar itself is written.
  EXPECT_NE(M, rows[10].GetValue(2));

  // Seeds skip unusable bars among the first n, but always take bar 0.
  TABars seedBars = bars;
  seedBars[0] = TABar(0, 0, 0, 40, 40, 0, 0.0);
  seedBars[2] = Unusable(0);
  rows = Prepared(24);
  ASSERT_TRUE(TACalcAlligator(seedBars, rows, nullptr));
  double v = 40;
  for (int k : {1, 3, 4}) v = v + (10 * k - v) / 5;
  EXPECT_DOUBLE_EQ(v, rows[7].GetValue(2));

  EXPECT_FALSE(TACalcAlligator({}, rows, nullptr));
}

TEST(FormulaOverlay, EnvelopeBands) {
  TABars bars;
  for (int i = 0; i < 12; ++i) bars.push_back(OverlayClose(i, i < 2 ? 90 : 100));
  struct Case {
    std::vector<int32_t> p;
    std::vector<double> lines;  // at row 11: mean 100
  } cases[] = {
      {{10, 3, 3, 1}, {103, 100, 97}},
      {{10, 3, 4, 2}, {106, 103, 100, 96, 92}},
      {{10, 5, 5, 0}, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p[3]);
    TAValueRows rows = Prepared(12);
    const CTAParamSet set = Params(c.p);
    ASSERT_TRUE(TACalcEnvelope(bars, rows, &set, 0, 0, 12));
    const int lines = static_cast<int>(c.lines.size());
    for (int j = 0; j < lines; ++j) {
      EXPECT_DOUBLE_EQ(c.lines[static_cast<size_t>(j)], rows[11].GetValue(j)) << j;
      EXPECT_EQ(M, rows[8].GetValue(j)) << j;
    }
    EXPECT_EQ(1000.0, rows[11].GetValue(lines));  // running sum after the lines
    // The first full window holds the two lower closes.
    EXPECT_DOUBLE_EQ(98, rows[9].GetValue(lines / 2));
  }
}

TEST(FormulaOverlay, BollingerBands) {
  // Windows of 1, 3, 1, 3: mean 2, deviation 1.
  const TABars bars = {OverlayClose(0, 1), OverlayClose(1, 3), OverlayClose(2, 1),
                       OverlayClose(3, 3)};
  TAValueRows rows = Prepared(4);
  ASSERT_TRUE(TACalcBollinger(bars, rows, {4, 200, 100, 2}, 0, 0, 4));
  EXPECT_EQ((std::vector<double>{6, 4, 2, 1, 0, 8}), rows[3].GetValues());
  EXPECT_EQ((std::vector<double>{M, M, M, M, M, 5}), rows[2].GetValues());

  // An unusable bar adds nothing to the sum or the squares but still counts in n.
  const TABars gap = {OverlayClose(0, 1), OverlayClose(1, 3), Unusable(50), OverlayClose(3, 1),
                      OverlayClose(4, 3)};
  rows = Prepared(5);
  ASSERT_TRUE(TACalcBollinger(gap, rows, {4, 100, 100, 1}, 0, 0, 5));
  EXPECT_EQ((std::vector<double>{M, M, M, M}), rows[2].GetValues());  // not written
  EXPECT_DOUBLE_EQ(1.25, rows[3].GetValue(1));
  EXPECT_DOUBLE_EQ(1.75, rows[4].GetValue(1));
  const double sd = std::sqrt((1.5625 + 0.5625 + 1.5625) / 4);
  EXPECT_DOUBLE_EQ(1.75 + sd, rows[4].GetValue(0));
  EXPECT_DOUBLE_EQ(1.75 - sd, rows[4].GetValue(2));
  EXPECT_EQ(7.0, rows[4].GetValue(3));
}

TEST(FormulaOverlay, StopAndReverse) {
  const TABars bars = {OverlayBar(0, 10, 8, 9),   OverlayBar(1, 12, 9, 11),
                       OverlayBar(2, 13, 11, 12), OverlayBar(3, 12, 8, 9),
                       OverlayBar(4, 9, 7, 8),    OverlayBar(5, 14, 10, 13)};
  TAValueRows rows = Prepared(6);
  const CTAParamSet set = Params({2, 2, 2, 0});
  ASSERT_TRUE(TACalcSAR(bars, rows, &set));
  const std::vector<std::vector<double>> want = {
      {8, 8, 20, 10, 1},         {8.04, 8.04, 40, 12, 1}, {8.1984, 8.1984, 60, 13, 1},
      {8.486496, 13, 20, 8, -1},                          // low at the stop: reversal to falling
      {12.9, 12.9, 40, 7, -1},   {12.664, 7, 20, 14, 1},  // high at the stop: reversal to rising
  };
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(want[i], rows[i].GetValues());
  }

  // The factor is compared with the maximum before the step: 190 -> 210 -> 200.
  const TABars rising = {OverlayBar(0, 10, 9, 9), OverlayBar(1, 11, 9, 10),
                         OverlayBar(2, 12, 10, 11), OverlayBar(3, 13, 11, 12)};
  rows = Prepared(4);
  rows[0].SetValues({5, 5, 190, 10, 1});
  ASSERT_TRUE(TACalcSARTail(rising, rows, &set, 0, 1, 4));
  EXPECT_EQ((std::vector<double>{210, 200, 200}),
            (std::vector<double>{rows[1].GetValue(2), rows[2].GetValue(2), rows[3].GetValue(2)}));
  EXPECT_DOUBLE_EQ(5 + 5 * 0.19, rows[1].GetValue(0));

  // Row 0 needs bar 1; a skipped bar's row stays unwritten and the next continues past it.
  TABars gap = bars;
  gap[1] = Unusable(0);
  rows = Prepared(6);
  ASSERT_TRUE(TACalcSAR(gap, rows, &set));
  EXPECT_EQ(4, rows[0].GetValueCount());
  EXPECT_EQ(4, rows[1].GetValueCount());
  // Opens at bar 2, falling because bar 3's high is lower.
  ExpectNear({13, 13, 20, 11, -1}, rows[2].GetValues());
  gap = bars;
  gap[2] = Unusable(0);
  rows = Prepared(6);
  ASSERT_TRUE(TACalcSAR(gap, rows, &set));
  EXPECT_EQ(4, rows[2].GetValueCount());
  // Row 3 continues from row 1: stop 8.04 + (12 - 8.04) * 0.04, low 8 below it.
  ExpectNear({8.1984, 12, 20, 8, -1}, rows[3].GetValues());

  EXPECT_FALSE(TACalcSAR({}, rows, &set));
}

TEST(FormulaOverlay, PivotLevels) {
  TABars bars = {OverlayBar(0, 20, 10, 15), OverlayBar(1, 22, 12, 20), Unusable(0),
                 OverlayBar(3, 2000000000, 1900000000, 2000000000), OverlayBar(4, 5, 4, 4)};
  TAValueRows rows(5, TAValueRow(0, 0, {M, M, M, M}));
  ASSERT_TRUE(TACalcPivot(bars, rows, nullptr, 0, 0, 5));
  EXPECT_EQ(bars[0].date, rows[0].GetDate());
  EXPECT_EQ(bars[0].time, rows[0].GetTime());
  EXPECT_EQ((std::vector<double>{M, M, M, M, M}), rows[0].GetValues());
  EXPECT_EQ((std::vector<double>{25, 20, 15, 10, 5}), rows[1].GetValues());
  EXPECT_EQ(4, rows[2].GetValueCount());  // its bar is unusable
  EXPECT_EQ(4, rows[3].GetValueCount());  // its previous bar is
  // Sums beyond 32 bits: P = 7.9e9 / 4.
  EXPECT_EQ(
      (std::vector<double>{2075000000.0, 2050000000.0, 1975000000.0, 1950000000.0, 1875000000.0}),
      rows[4].GetValues());
  EXPECT_EQ(0, rows[1].GetDate());  // only row 0 is stamped

  // A range not starting at 0 leaves row 0 alone.
  rows.assign(5, TAValueRow(0, 0, {M, M, M, M}));
  ASSERT_TRUE(TACalcPivot(bars, rows, nullptr, 0, 1, 5));
  EXPECT_EQ(0, rows[0].GetDate());
  EXPECT_EQ(4, rows[0].GetValueCount());
  EXPECT_FALSE(TACalcPivot({}, rows, nullptr, 0, 0, 5));
}

TEST(FormulaOverlay, IchimokuLines) {
  // High 10 + i, low i, close 100 + i; bar 8 unusable; 13 bars, the indicator counts 10, and
  // the rows reach past the reserve.
  TABars bars;
  for (int i = 0; i < 13; ++i)
    bars.push_back(i == 8 ? Unusable(0) : OverlayBar(i, 10 + i, i, 100 + i));
  TAValueRows rows = Prepared(14);
  const CTAParamSet set = Params({2, 3, 4, 0});
  ASSERT_TRUE(TACalcIchimoku(bars, rows, &set, 13, 0, 14, 10));

  const std::vector<std::vector<double>> want = {
      {M, M, 103, M, M},
      {5.5, M, 104, M, M},
      {6.5, 6, 105, M, M},
      {7.5, 7, 106, M, M},
      {8.5, 8, 107, M, M},
      {},  // its lagging bar 8 is unusable: not written
      {10.5, 10, 109, 7.25, 6.5},
      {11.5, 11, M, 8.25, 7.5},
      {},                       // unusable bar
      {14, 13, M, 10.25, 9.5},  // windows pass over bar 8
      {M, M, M, 11.25, 10.5},   // past the indicator's bars: only the leading spans
      {M, M, M, M, 11},         // span A would read the unwritten row 8
      {M, M, M, 13.5, 12.5},
      {M, M, M, M, M},  // past the reserve: computed without a bar
  };
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    if (want[i].empty())
      EXPECT_EQ((std::vector<double>{M, M, M, M}), rows[i].GetValues());
    else
      EXPECT_EQ(want[i], rows[i].GetValues());
  }

  // The lagging close of row a is the close of bar a + 26; none within 26 of the bar count.
  TABars many;
  for (int i = 0; i < 60; ++i) many.push_back(OverlayBar(i, 10 + i, i, 100 + i));
  rows = Prepared(60);
  const CTAParamSet defaults = Params({9, 26, 52, 0});
  ASSERT_TRUE(TACalcIchimoku(many, rows, &defaults, 60, 0, 60, 60));
  EXPECT_EQ(126.0 + 33, rows[33].GetValue(2));
  EXPECT_EQ(M, rows[34].GetValue(2));

  EXPECT_FALSE(TACalcIchimoku({}, rows, &set, 13, 0, 14, 10));
  const CTAParamSet zero = Params({2, 0, 4, 0});
  EXPECT_FALSE(TACalcIchimoku(bars, rows, &zero, 13, 0, 14, 10));
}

TEST(FormulaOverlay, BandWidth) {
  const TABars bars = {OverlayClose(0, 10), OverlayClose(1, 30), OverlayClose(2, 10),
                       OverlayClose(3, 30), OverlayClose(4, 20)};
  TAValueRows rows = Prepared(5), band;
  ASSERT_TRUE(TACalcBandWidth(bars, rows, band, {2, 200, 200, 2}, 7, 0, 5));
  EXPECT_EQ(7u, band.size());
  ExpectNear({M, 200, 200, 200, 80}, Column(rows, 0));
  ExpectNear({M, 75, 25, 75, 25}, Column(rows, 2));
  // The width's average over thousandths, seeded with the mean of the first two scratch closes;
  // row 0 has no width and counts as 0.
  const double e1 = (0 + 200000.0) / 2, e2 = (2 * 200000.0 + e1) / 3, e3 = (2 * 200000.0 + e2) / 3,
               e4 = (2 * 80000.0 + e3) / 3;
  ExpectNear({M, e1 * 0.001, e2 * 0.001, e3 * 0.001, e4 * 0.001}, Column(rows, 1));
  // The second rows keep the bands' running sum for the next run.
  EXPECT_EQ(50.0, band[4].GetValue(3));
  EXPECT_EQ((std::vector<double>{M, M, M, M}), band[6].GetValues());

  // A mean of 0 and coinciding bands have no width and no %B.
  const TABars flat = {OverlayClose(0, 0), OverlayClose(1, 0), OverlayClose(2, 0)};
  rows = Prepared(3);
  band.clear();
  ASSERT_TRUE(TACalcBandWidth(flat, rows, band, {2, 200, 200, 2}, 3, 0, 3));
  ExpectNear({M, M, M}, Column(rows, 0));
  ExpectNear({M, M, M}, Column(rows, 2));

  EXPECT_FALSE(TACalcBandWidth({}, rows, band, {2, 200, 200, 2}, 3, 0, 3));
  EXPECT_FALSE(TACalcBandWidth(bars, rows, band, {0, 200, 200, 2}, 5, 0, 5));
}

TEST(FormulaOverlay, TailEqualsFull) {
  const TABars bars = OverlaySeries(40);
  const int n = 40;
  const std::vector<int> starts = {1, 2, 4, 14, 16, 27, 28, 39};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(::testing::Message() << "average kind " << kind);
    const CTAParamSet set = Params({5, kind, 3, 0});
    ExpectTailMatchesFull(
        [&](auto& rows, int from, int to) { return TACalcMA(bars, rows, &set, 0, from, to); }, n, n,
        starts);
  }
  {
    SCOPED_TRACE("alligator");
    ExpectTailMatchesFull(
        [&](auto& rows, int from, int to) {
          return from == 0 ? TACalcAlligator(bars, rows, nullptr)
                           : TACalcAlligatorTail(bars, rows, nullptr, 0, from, to);
        },
        n, n, starts);
  }
  {
    SCOPED_TRACE("envelope");
    const CTAParamSet set = Params({6, 3, 2, 2});
    ExpectTailMatchesFull(
        [&](auto& rows, int from, int to) { return TACalcEnvelope(bars, rows, &set, 0, from, to); },
        n, n, starts);
  }
  {
    SCOPED_TRACE("bands");
    ExpectTailMatchesFull(
        [&](auto& rows, int from, int to) {
          return TACalcBollinger(bars, rows, {6, 200, 150, 2}, 0, from, to);
        },
        n, n, starts);
  }
  {
    SCOPED_TRACE("stop and reverse");
    const CTAParamSet set = Params({2, 2, 2, 0});
    ExpectTailMatchesFull(
        [&](auto& rows, int from, int to) {
          return from == 0 ? TACalcSAR(bars, rows, &set)
                           : TACalcSARTail(bars, rows, &set, 0, from, to);
        },
        n, n, starts);
  }
  {
    SCOPED_TRACE("pivots");
    ExpectTailMatchesFull(
        [&](auto& rows, int from, int to) { return TACalcPivot(bars, rows, nullptr, 0, from, to); },
        n, n, starts);
  }
  {
    SCOPED_TRACE("ichimoku");
    const CTAParamSet set = Params({3, 5, 8, 0});
    ExpectTailMatchesFull([&](auto& rows, int from,
                              int to) { return TACalcIchimoku(bars, rows, &set, 45, from, to, n); },
                          45, n, starts);
  }
  {
    SCOPED_TRACE("band width");
    // The second rows are kept between the runs, as the indicator keeps them.
    TAValueRows band;
    TAValueRows keep;
    ExpectTailMatchesFull(
        [&](auto& rows, int from, int to) {
          if (from == 0) {
            band.clear();
            const bool ok = TACalcBandWidth(bars, rows, band, {3, 200, 200, 6}, n, from, to);
            keep = band;
            return ok;
          }
          band = keep;
          return TACalcBandWidth(bars, rows, band, {3, 200, 200, 6}, n, from, to);
        },
        n, n, starts);
  }
}

// A long series runs block by block, and long runs of its average side by side: skipped bars at
// and around a block's first row, a tail starting just before a block, and the runs starting in
// the next block all end as one full run does.
TEST(FormulaOverlay, BandWidthOverManyBlocksIsOneRun) {
  TABars bars;
  int32_t c = 50000;
  for (int i = 0; i < 20000; ++i) {
    c += static_cast<int32_t>((i * 7919) % 201) - 100;
    const bool skipped = i == 8191 || i == 8192 || i == 12000 || (i > 16380 && i < 16390);
    bars.emplace_back(skipped ? 0 : 20260101 + i, 0, c, c + 30, c - 30, c, 1.0);
  }
  const int n = static_cast<int>(bars.size());
  for (const std::vector<int32_t>& params :
       {std::vector<int32_t>{20, 200, 200, 3}, std::vector<int32_t>{5, 150, 250, 40}}) {
    TAValueRows band;
    TAValueRows full = Prepared(bars);
    ASSERT_TRUE(TACalcBandWidth(bars, full, band, params, n, 0, n));
    const TAValueRows fullBand = band;
    for (int from : {8190, 8193, 16384, 19990}) {
      SCOPED_TRACE(from);
      TAValueRows rows = full;
      band = fullBand;
      for (int i = from; i < n; ++i)
        rows[static_cast<size_t>(i)].values = std::vector<double>(4, M);
      ASSERT_TRUE(TACalcBandWidth(bars, rows, band, params, n, from, n));
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(full[static_cast<size_t>(i)].values, rows[static_cast<size_t>(i)].values) << i;
    }
  }
}

// Over the close, high or low the weighted average runs its sums on in whole numbers; with prices
// at the ends of the 32-bit range, missing prices and unusable bars, and windows up to the longest
// summed so, every row is the plain sum of weight times price, to the last bit.
TEST(FormulaOverlay, WeightedAverageOfWholePricesIsTheWeightedSum) {
  TABars bars;
  for (int i = 0; i < 3000; ++i) {
    const int32_t c = i % 97 == 5    ? INT32_MIN
                      : i % 89 == 7  ? INT32_MAX
                      : i % 83 == 11 ? INT32_MIN + 1
                                     : 100000 + (i * 7919) % 40000 - 20000 * (i % 3);
    const int32_t h = i % 71 == 3 ? INT32_MAX : c / 2 + 500, l = i % 67 == 4 ? INT32_MIN : c / 3;
    bars.emplace_back(i % 31 == 9 ? 0 : 20260101 + i, 0, c, h, l, c, 1.0);
  }
  for (int n : {1, 20, 2048, 2049}) {
    for (int kind : {0, 1, 2}) {
      SCOPED_TRACE(::testing::Message() << "window " << n << " price " << kind);
      TAValueRows rows = Prepared(bars);
      ASSERT_TRUE(TACalcWeightedMA(bars, rows, {n, 2, kind}, 0, static_cast<int>(bars.size())));
      const double divisor = static_cast<double>(static_cast<int64_t>(n) * (n + 1) / 2);
      for (int a = 0; a < static_cast<int>(bars.size()); ++a) {
        if (!TAIsValidBar(bars[static_cast<size_t>(a)])) {
          ASSERT_TRUE(Untouched(rows[static_cast<size_t>(a)])) << a;
          continue;
        }
        double want = M;
        if (a >= n - 1) {
          double sum = 0.0;
          for (int k = 1; k <= n; ++k)
            sum += k * TAGetPrice(bars[static_cast<size_t>(a - n + k)], kind);
          want = sum / divisor;
        }
        ASSERT_EQ(std::bit_cast<uint64_t>(want),
                  std::bit_cast<uint64_t>(rows[static_cast<size_t>(a)].GetValue(0)))
            << a;
      }
    }
  }
}

// In a long run the weighted average and the Bollinger bands work on blocks of rows together,
// and the running formulas carry the row just written instead of reading it back; rows computed
// one at a time, each continuing from the rows, come out the same to the last bit.
TEST(FormulaOverlay, OneRowAtATimeEqualsFull) {
  const TABars bars = OverlaySeries(40);
  const CTAParamSet sar = Params({2, 2, 2, 0});
  const std::vector<std::pair<const char*, RowCalc>> cases = {
      {"simple high",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcSimpleMA(bars, rows, {5, 0, 1}, from, to);
       }},
      {"exponential close",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcExpMA(bars, rows, {4, 1, 0}, from, to);
       }},
      {"stop and reverse", [&](TAValueRows& rows, int from,
                               int to) { return TACalcSARTail(bars, rows, &sar, 0, from, to); }},
      {"weighted close",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcWeightedMA(bars, rows, {5, 2, 0}, from, to);
       }},
      {"weighted typical price",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcWeightedMA(bars, rows, {7, 2, 3}, from, to);
       }},
      {"bollinger",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcBollinger(bars, rows, {6, 200, 150, 1}, 0, from, to);
       }},
      {"bollinger, two bands a side",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcBollinger(bars, rows, {4, 100, 300, 2}, 0, from, to);
       }},
  };
  for (const auto& [what, calc] : cases) {
    SCOPED_TRACE(what);
    TAValueRows full = Prepared(bars);
    ASSERT_TRUE(calc(full, 0, 40));
    TAValueRows single = Prepared(bars);
    for (int a = 0; a < 40; ++a) ASSERT_TRUE(calc(single, a, a + 1));
    for (size_t i = 0; i < full.size(); ++i) EXPECT_EQ(full[i].values, single[i].values) << i;
  }
}

// Over a long run of usable bars the averages and the bands take their fast ways: the
// exponential average computes parts of the run side by side, each from a guess that the true
// values overtake before the part begins, and the sums run on in whole numbers. Every row equals
// the row computed alone, to the last bit. A volume that is not a number never lets a later part
// meet the true values; those parts are computed again one row after another. Two closes whose
// sum is the missing value send the rows after them the general way.
TEST(FormulaOverlay, LongRunEqualsRowsOneAtATime) {
  constexpr int kBars = 40000;
  TABars bars;
  uint64_t x = 0x9E3779B97F4A7C15ull;
  int32_t c = 100000;
  for (int i = 0; i < kBars; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    c = std::max<int32_t>(1000, c + static_cast<int32_t>(x % 401) - 200);
    const double volume = i == 25000 ? std::nan("") : 1000.0 + static_cast<double>(x % 5000);
    const int32_t close = i == 30000 || i == 30001 ? INT32_MIN / 2 : c;
    bars.emplace_back(20260101 + i, 0, close, close + static_cast<int32_t>(x % 97), close - 40,
                      close, volume);
  }
  const std::vector<std::pair<const char*, RowCalc>> cases = {
      {"exponential close, 20",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcExpMA(bars, rows, {20, 1, 0}, from, to);
       }},
      {"exponential typical price, 2",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcExpMA(bars, rows, {2, 1, 3}, from, to);
       }},
      {"exponential volume, 9",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcExpMA(bars, rows, {9, 1, 7}, from, to);
       }},
      {"simple close, 20",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcSimpleMA(bars, rows, {20, 0, 0}, from, to);
       }},
      {"simple close, 2",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcSimpleMA(bars, rows, {2, 0, 0}, from, to);
       }},
      {"simple typical price",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcSimpleMA(bars, rows, {20, 0, 3}, from, to);
       }},
      {"weighted high",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcWeightedMA(bars, rows, {20, 2, 1}, from, to);
       }},
      {"bollinger, 20",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcBollinger(bars, rows, {20, 200, 150, 2}, 0, from, to);
       }},
      {"bollinger, 2",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcBollinger(bars, rows, {2, 200, 200, 1}, 0, from, to);
       }},
      // Windows of one bar (no spread) and longer than a block of rows.
      {"bollinger, 1",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcBollinger(bars, rows, {1, 200, 200, 1}, 0, from, to);
       }},
      {"bollinger, 61",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcBollinger(bars, rows, {61, 250, 100, 3}, 0, from, to);
       }},
  };
  for (const auto& [what, calc] : cases) {
    SCOPED_TRACE(what);
    TAValueRows full = Prepared(bars);
    ASSERT_TRUE(calc(full, 0, kBars));
    TAValueRows single = Prepared(bars);
    for (int a = 0; a < kBars; ++a) ASSERT_TRUE(calc(single, a, a + 1));
    for (size_t i = 0; i < full.size(); ++i) {
      const TAValues& want = single[i].values;
      const TAValues& got = full[i].values;
      ASSERT_EQ(want.size(), got.size()) << i;
      for (size_t k = 0; k < want.size(); ++k)
        ASSERT_EQ(std::bit_cast<uint64_t>(want[k]), std::bit_cast<uint64_t>(got[k]))
            << "row " << i << " value " << k;
    }
  }
}

// A long run of the simple and the weighted average (their steady loops over rows of three
// slots): each row equals the row computed alone to the last bit, rows holding four values keep
// their fourth (only three are written), and a row holding fewer is raised to three values. A bar
// without a date in the middle sends one stretch the general way and starts a second long run.
TEST(FormulaOverlay, LongRunKeepsTheValuesItDoesNotWrite) {
  constexpr int kBars = 150000;
  TABars bars;
  uint64_t x = 0x2545F4914F6CDD1Dull;
  int32_t c = 50000;
  for (int i = 0; i < kBars; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    c = std::max<int32_t>(1000, c + static_cast<int32_t>(x % 301) - 150);
    bars.emplace_back(i == 70000 ? 0 : 20260101 + i, 0, c, c + 7, c - 9, c,
                      1000.0 + static_cast<double>(x % 900));
  }
  // Rows of four values whose fourth is the row's number, and every 1000th row with one value.
  auto prepared = [&] {
    TAValueRows rows = Prepared(bars);
    for (int i = 0; i < kBars; ++i) {
      if (i % 1000 == 999)
        rows[static_cast<size_t>(i)].values = {M};
      else
        rows[static_cast<size_t>(i)].SetValue(i, 3);
    }
    return rows;
  };
  const std::vector<std::pair<const char*, RowCalc>> cases = {
      {"simple close, 20",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcSimpleMA(bars, rows, {20, 0, 0}, from, to);
       }},
      {"simple typical price, 10",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcSimpleMA(bars, rows, {10, 0, 3}, from, to);
       }},
      {"weighted close, 20",
       [&](TAValueRows& rows, int from, int to) {
         return TACalcWeightedMA(bars, rows, {20, 2, 0}, from, to);
       }},
  };
  for (const auto& [what, calc] : cases) {
    SCOPED_TRACE(what);
    TAValueRows full = prepared();
    ASSERT_TRUE(calc(full, 0, kBars));
    TAValueRows single = prepared();
    for (int a = 0; a < kBars; ++a) ASSERT_TRUE(calc(single, a, a + 1));
    for (int i = 0; i < kBars; ++i) {
      const TAValues& want = single[static_cast<size_t>(i)].values;
      const TAValues& got = full[static_cast<size_t>(i)].values;
      ASSERT_EQ(want.size(), got.size()) << i;
      ASSERT_EQ(got.size(), i % 1000 == 999 ? 3u : 4u) << i;
      for (size_t k = 0; k < want.size(); ++k)
        ASSERT_EQ(std::bit_cast<uint64_t>(want[k]), std::bit_cast<uint64_t>(got[k]))
            << "row " << i << " value " << k;
      if (got.size() == 4) ASSERT_EQ(got[3], i) << i;
    }
  }
}
