#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "qo/formula/FormulaOscillator.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace {

TABar OscBar(int i, int32_t h, int32_t l, int32_t c, int32_t o = 0) {
  return TABar(20260101 + i, 900, o ? o : l, h, l, c, 100.0);
}
TABar OscClose(int i, int32_t c) { return OscBar(i, c, c, c); }

// (high, low, close): windows of three have distinct extremes.
TABars OscFive() {
  return {OscBar(0, 10, 8, 9), OscBar(1, 12, 9, 11), OscBar(2, 13, 10, 12), OscBar(3, 12, 10, 10),
          OscBar(4, 14, 11, 14)};
}

// A longer series with movement and two bars without a date.
TABars OscSeries(int n) {
  TABars bars;
  for (int i = 0; i < n; ++i) {
    const int32_t h = 100 + (i * 37) % 23, l = h - (i * 13) % 7 - 1, c = l + i % 3;
    TABar b = OscBar(i, h, l, c, l + (i * 5) % 3);
    if (i == 15 || i == 27) b.date = 0;
    bars.push_back(b);
  }
  return bars;
}

}  // namespace

TEST(FormulaOscillator, StochasticFamilyByHand) {
  const TABars bars = OscFive();
  // Span 3: row 0 is missing, row 1 seeds K = D = 50 without a raw value, row 2 has the first
  // raw value (12 - 8) / (13 - 8) = 80.
  TAValueRows kd = Prepared(5);
  ASSERT_TRUE(TACalcKD(bars, kd, {3, 3, 3}, 0, 5));
  ExpectNear({M, 50, 60, 145.0 / 3, 590.0 / 9}, Column(kd, 0));
  ExpectNear({M, 50, 160.0 / 3, 465.0 / 9, 1520.0 / 27}, Column(kd, 1));
  ExpectNear({M, M, 80, 25, 100}, Column(kd, 2));

  TAValueRows fast = Prepared(5);
  ASSERT_TRUE(TACalcKDFast(bars, fast, {3, 3}, 0, 5));
  ExpectNear({M, 50, 80, 25, 100}, Column(fast, 0));
  ExpectNear({M, 50, 60, 145.0 / 3, 590.0 / 9}, Column(fast, 1));
  ExpectNear({M, M, M, M, M}, Column(fast, 2));

  struct Case {
    int mode;
    std::vector<double> j;
  } modes[] = {
      {1, {M, 50, 220.0 / 3, 3 * 145.0 / 3 - 2 * 465.0 / 9, 3 * 590.0 / 9 - 2 * 1520.0 / 27}},
      {2, {M, 50, 40, 3 * 465.0 / 9 - 2 * 145.0 / 3, 3 * 1520.0 / 27 - 2 * 590.0 / 9}},
      {0, {M, M, M, M, M}},
  };
  for (const Case& c : modes) {
    SCOPED_TRACE(c.mode);
    TAValueRows kdj = Prepared(5);
    ASSERT_TRUE(TACalcKDJ(bars, kdj, {3, 3, 3, c.mode}, 0, 5));
    ExpectNear(Column(kd, 0), Column(kdj, 0));
    ExpectNear(Column(kd, 1), Column(kdj, 1));
    ExpectNear(c.j, Column(kdj, 2));
    ExpectNear(Column(kd, 2), Column(kdj, 3));
  }

  // The raw value alone is missing (not 50) before the span and in a flat window.
  TABars flat = bars;
  flat[4] = OscBar(4, 12, 12, 12);
  flat[3] = OscBar(3, 12, 12, 12);
  flat[2] = OscBar(2, 12, 12, 12);
  TAValueRows rsv = Prepared(5);
  ASSERT_TRUE(TACalcRSV(flat, rsv, {3}, 0, 5));
  ExpectNear({M, M, 100, 100, M}, Column(rsv, 0));
  ExpectNear({M, M, M, M, M}, Column(rsv, 1));
  // ... while the KD reads a flat window as 50.
  TAValueRows kdFlat = Prepared(5);
  ASSERT_TRUE(TACalcKD(flat, kdFlat, {3, 3, 3}, 0, 5));
  EXPECT_DOUBLE_EQ(50.0, kdFlat[4].GetValue(2));
}

TEST(FormulaOscillator, StochasticSpanNine) {
  const TABars bars = OscSeries(12);
  TAValueRows rows = Prepared(12);
  ASSERT_TRUE(TACalcKD(bars, rows, {9, 3, 3}, 0, 12));
  for (int i = 0; i <= 6; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(k)) << i;
  EXPECT_EQ(50.0, rows[7].GetValue(0));
  EXPECT_EQ(50.0, rows[7].GetValue(1));
  EXPECT_EQ(M, rows[7].GetValue(2));
  const double rsv = rows[8].GetValue(2);
  ASSERT_NE(M, rsv);
  EXPECT_DOUBLE_EQ((100.0 + rsv) / 3, rows[8].GetValue(0));
}

// A full run carries each window's extremes and the smoothing from row to row; a run of one row
// walks its window and reads the smoothing back from the row before. Over a long series with
// undated bars, flat stretches and a missing high, the full run gives every row bit for bit what
// row-by-row runs give.
TEST(FormulaOscillator, StochasticFullRunEqualsRowByRowRuns) {
  const int count = 3000;
  TABars bars;
  int32_t close = 5000;
  for (int i = 0; i < count; ++i) {
    const bool flat = i >= 1200 && i < 1230;
    if (!flat) close += (i * 7919) % 41 - 20;
    const int32_t high = flat ? close : close + (i * 31) % 13;
    const int32_t low = flat ? close : close - (i * 17) % 11;
    const bool dated = i % 701 != 350 && i != 1500 && i != 1504;
    bars.emplace_back(dated ? 20260105 : 0, i, close, i == 2100 ? TA_NO_INT : high, low, close,
                      1.0);
  }
  struct Case {
    const char* name;
    Formula f;
    std::vector<int32_t> params;
  };
  const Case cases[] = {{"KD", TACalcKD, {9, 3, 3}}, {"KDJ", TACalcKDJ, {9, 3, 3, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAValueRows full = Prepared(static_cast<size_t>(count));
    ASSERT_TRUE(c.f(bars, full, c.params, 0, count));
    TAValueRows single = Prepared(static_cast<size_t>(count));
    for (int a = 0; a < count; ++a) ASSERT_TRUE(c.f(bars, single, c.params, a, a + 1));
    for (size_t a = 0; a < static_cast<size_t>(count); ++a)
      ASSERT_EQ(single[a].values, full[a].values) << a;
  }
}

// Runs of usable bars long enough that KD goes a block at a time, its K and D chains in parts
// side by side: every row equals the row-by-row runs' to the last bit, across the blocks, the
// undated bars between the runs, a flat stretch and a missing high, and for smoothings too long
// for the parts (those chains go one row after another).
TEST(FormulaOscillator, StochasticLongRunsEqualRowByRowRuns) {
  const int count = 60000;
  TABars bars;
  int32_t close = 50000;
  for (int i = 0; i < count; ++i) {
    const bool flat = i >= 30000 && i < 30040;
    if (!flat) close += (i * 7919) % 41 - 20;
    const int32_t high = flat ? close : close + (i * 31) % 13;
    const int32_t low = flat ? close : close - (i * 17) % 11;
    const bool dated = i != 9000 && i != 45000;
    bars.emplace_back(dated ? 20260105 : 0, i, close, i == 52000 ? TA_NO_INT : high, low, close,
                      1.0);
  }
  const std::vector<int32_t> cases[] = {{9, 3, 3}, {5, 2, 4}, {14, 1, 1}, {9, 40, 3}};
  for (const std::vector<int32_t>& params : cases) {
    SCOPED_TRACE(::testing::PrintToString(params));
    TAValueRows full = Prepared(static_cast<size_t>(count));
    ASSERT_TRUE(TACalcKD(bars, full, params, 0, count));
    TAValueRows single = Prepared(static_cast<size_t>(count));
    for (int a = 0; a < count; ++a) ASSERT_TRUE(TACalcKD(bars, single, params, a, a + 1));
    for (size_t a = 0; a < static_cast<size_t>(count); ++a) {
      const TAValues& want = single[a].values;
      const TAValues& got = full[a].values;
      ASSERT_EQ(want.size(), got.size()) << a;
      for (size_t k = 0; k < want.size(); ++k)
        ASSERT_EQ(std::bit_cast<uint64_t>(want[k]), std::bit_cast<uint64_t>(got[k]))
            << "row " << a << " value " << k;
    }
  }
}

TEST(FormulaOscillator, StochasticSkipsUndatedBarsAndContinuesTheSmoothing) {
  TABars bars = OscFive();
  bars[3].date = 0;
  TAValueRows rows = Prepared(5);
  ASSERT_TRUE(TACalcKD(bars, rows, {3, 3, 3}, 0, 5));
  // Row 3 keeps what it had; row 4 takes its window from the dated bars 2 and 4 and smooths on
  // from row 2 instead of the missing values of row 3.
  EXPECT_EQ(M, rows[3].GetValue(0));
  EXPECT_DOUBLE_EQ(100.0, rows[4].GetValue(2));
  EXPECT_DOUBLE_EQ(220.0 / 3, rows[4].GetValue(0));
  EXPECT_DOUBLE_EQ(60.0, rows[4].GetValue(1));
}

TEST(FormulaOscillator, RelativeStrengthByHand) {
  TABars bars;
  const int32_t closes[] = {10, 12, 11, 14, 14, 13};
  for (int i = 0; i < 6; ++i) bars.push_back(OscClose(i, closes[i]));
  TAValueRows rows = Prepared(6);
  ASSERT_TRUE(TACalcRSI(bars, rows, {2, 3}));
  // Period 2 seeds on the changes +2, -1; period 3 on +2, -1, +3.
  ExpectNear({M, M, 200.0 / 3, 800.0 / 9, 800.0 / 9, 800.0 / 17}, Column(rows, 0));
  ExpectNear({M, M, M, 250.0 / 3, 250.0 / 3, 2000.0 / 33}, Column(rows, 1));
  ExpectNear({M, M, M, M, M, M}, Column(rows, 2));
  ExpectNear({0, 0, 1, 2, 1, 0.5}, Column(rows, 3));
  ExpectNear({0, 0, 0, 5.0 / 3, 10.0 / 9, 20.0 / 27}, Column(rows, 4));
  ExpectNear({0, 0, 0.5, 0.25, 0.125, 0.5625}, Column(rows, 5));
  ExpectNear({0, 0, 0, 1.0 / 3, 2.0 / 9, 13.0 / 27}, Column(rows, 6));

  // A flat series has no gain or loss: the RSI repeats the missing value of the seed row.
  TABars flat;
  for (int i = 0; i < 6; ++i) flat.push_back(OscClose(i, 10));
  ASSERT_TRUE(TACalcRSI(flat, rows, {2, 3}));
  ExpectNear({M, M, M, M, M, M}, Column(rows, 0));
  ExpectNear({0, 0, 0, 0, 0, 0}, Column(rows, 3));
}

TEST(FormulaOscillator, RelativeStrengthTail) {
  const TABars bars = OscSeries(40);
  const std::vector<int32_t> p = {6, 12};
  ExpectTailMatchesFull(
      [&](TAValueRows& rows, int from, int to) {
        return from == 0 ? TACalcRSI(bars, rows, p) : TACalcRSITail(bars, rows, p, from, to);
      },
      40, {28, 33, 38, 39});
  // No continuation from row 0, from the seed rows, or over fewer bars than the longer period.
  TAValueRows rows = Prepared(40);
  ASSERT_TRUE(TACalcRSI(bars, rows, p));
  EXPECT_FALSE(TACalcRSITail(bars, rows, p, 0, 40));
  EXPECT_FALSE(TACalcRSITail(bars, rows, p, 12, 40));
  EXPECT_FALSE(TACalcRSITail(TABars(bars.begin(), bars.begin() + 11), rows, p, 5, 11));
}

TEST(FormulaOscillator, RelativeStrengthTailLeavesUndatedRows) {
  // Bars 15 and 27 have no date. The incremental rows leave an undated bar's row as prepared;
  // every other row is the full run's, the row after the gap restarting from 0 as there.
  const TABars bars = OscSeries(40);
  const std::vector<int32_t> p = {6, 12};
  TAValueRows full = Prepared(40);
  ASSERT_TRUE(TACalcRSI(bars, full, p));
  ExpectValues({0, 0, M, 0, 0, 0, 0}, full[28], 28);
  auto tailFrom = [&](TAValueRows rows, int start) {
    for (int i = start; i < 40; ++i) rows[static_cast<size_t>(i)] = Prepared(1)[0];
    EXPECT_TRUE(TACalcRSITail(bars, rows, p, start, 40)) << start;
    return rows;
  };
  for (int start : {13, 26, 27}) {
    const TAValueRows tail = tailFrom(full, start);
    for (int i = 0; i < 40; ++i) {
      if (i >= start && bars[static_cast<size_t>(i)].date == 0)
        EXPECT_TRUE(Untouched(tail[static_cast<size_t>(i)])) << start << " row " << i;
      else
        EXPECT_EQ(full[static_cast<size_t>(i)].values, tail[static_cast<size_t>(i)].values)
            << "start " << start << " row " << i;
    }
  }
  // A later run goes on after the row the earlier one left prepared.
  const TAValueRows again = tailFrom(tailFrom(full, 26), 28);
  EXPECT_TRUE(Untouched(again[27]));
  for (int i = 28; i < 40; ++i)
    EXPECT_EQ(full[static_cast<size_t>(i)].values, again[static_cast<size_t>(i)].values) << i;
}

TEST(FormulaOscillator, RangeOscillatorsByHand) {
  TABars bars = OscFive();
  // Williams %R over 3 bars: -100 (HH - close) / (HH - LL); -50 in a flat window; period 0 has
  // no line.
  TAValueRows wr = Prepared(5);
  ASSERT_TRUE(TACalcWilliamsR(bars, wr, {3, 1, 0}, 0, 5));
  ExpectNear({M, M, -20, -75, 0}, Column(wr, 0));
  ExpectNear({-50, -100.0 / 3, -100.0 / 3, -100, 0}, Column(wr, 1));
  ExpectNear({M, M, M, M, M}, Column(wr, 2));
  const TABars flat(3, OscBar(0, 10, 10, 10));
  TAValueRows wrFlat = Prepared(3);
  ASSERT_TRUE(TACalcWilliamsR(flat, wrFlat, {3, 3, 3}, 0, 3));
  EXPECT_EQ(-50.0, wrFlat[2].GetValue(1));
  // An undated bar still counts in the window (its row is not written).
  bars[1] = TABar(0, 0, 9, 20, 9, 11, 0.0);
  ASSERT_TRUE(TACalcWilliamsR(bars, wr, {3, 1, 0}, 0, 5));
  EXPECT_DOUBLE_EQ(-100.0 * 8 / 12, wr[2].GetValue(0));

  // The highest high and lowest low carry on from row to row; when the bar holding one leaves the
  // window the window is walked again. Rows computed one at a time walk every window.
  TABars zigzag;
  for (int i = 0; i < 30; ++i) {
    const int32_t h = 20 + (i * 7) % 11, l = h - 3 - (i * 5) % 4;
    zigzag.push_back(i == 12 ? TABar(0, 0, l, h + 9, l - 9, l, 0.0) : OscBar(i, h, l, l + 1));
  }
  TAValueRows carried = Prepared(30), alone = Prepared(30);
  ASSERT_TRUE(TACalcWilliamsR(zigzag, carried, {4, 1, 9}, 0, 30));
  for (int a = 0; a < 30; ++a) ASSERT_TRUE(TACalcWilliamsR(zigzag, alone, {4, 1, 9}, a, a + 1));
  for (size_t i = 0; i < 30; ++i) EXPECT_EQ(alone[i].values, carried[i].values) << i;
  EXPECT_EQ(M, carried[12].GetValue(0));
  // Row 13: the undated bar 12 (high 36, low 15) in the window, close 20, lowest low 14.
  EXPECT_DOUBLE_EQ(-100.0 * (36 - 20) / (36 - 14), carried[13].GetValue(0));

  // Psychological line of 3: share of rising closes among the last three changes.
  TABars closes;
  const int32_t c[] = {10, 12, 11, 14, 0, 15};
  for (int i = 0; i < 6; ++i) closes.push_back(OscClose(i, c[i]));
  TAValueRows psy = Prepared(6);
  ASSERT_TRUE(TACalcPSY(closes, psy, {3, 6}, 0, 6));
  // 14 -> 0 and 0 -> 15 have a zero close and do not count.
  ExpectNear({M, M, M, 200.0 / 3, 100.0 / 3, 100.0 / 3}, Column(psy, 0));
  ExpectNear({M, M, M, M, M, M}, Column(psy, 1));
}

TEST(FormulaOscillator, CommodityChannelIndex) {
  TABars bars;
  const int32_t c[] = {10, 12, 11, 14};
  for (int i = 0; i < 4; ++i) bars.push_back(OscClose(i, c[i]));
  TAValueRows rows = Prepared(4);
  ASSERT_TRUE(TACalcCCI(bars, rows, {2, 0, 2}, 0, 4));
  // Averages of 2: 11, 11.5, 12.5; mean deviations 0.75 and 1 at rows 2 and 3.
  const std::vector<double> want = {M, M, -0.5 / (0.015 * 0.75), 1.5 / 0.015};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    if (want[static_cast<size_t>(i)] == M) {
      EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(0));
    } else {
      EXPECT_NEAR(want[static_cast<size_t>(i)], rows[static_cast<size_t>(i)].GetValue(0), 1e-6);
    }
    EXPECT_EQ(rows[static_cast<size_t>(i)].GetValue(0), rows[static_cast<size_t>(i)].GetValue(2));
    EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(1));
  }
  // A flat series has no deviation: 0 (prices of 0 keep the typical price exact).
  TABars flat(4, OscClose(0, 0));
  ASSERT_TRUE(TACalcCCI(flat, rows, {2, 2, 2}, 0, 4));
  EXPECT_EQ(0.0, rows[3].GetValue(0));

  // Period 14: rows 0 to 25 missing, row 26 the first value; the newest rows continue alike.
  const TABars series = OscSeries(40);
  TAValueRows full = Prepared(40);
  ASSERT_TRUE(TACalcCCI(series, full, {14, 5, 7}, 0, 40));
  EXPECT_EQ(M, full[25].GetValue(0));
  EXPECT_NE(M, full[26].GetValue(0));
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int from, int to) {
        return TACalcCCI(series, r, {14, 5, 7}, from, to);
      },
      40, {1, 20, 30, 39}, 1e-9);

  // A period of 0 (no line), short periods and one longer than the rows before a start.
  const TABars longer = OscSeries(60);
  for (const std::vector<int32_t>& periods : {std::vector<int32_t>{3, 0, 2},
                                              std::vector<int32_t>{20, 3, 0}}) {
    SCOPED_TRACE(::testing::Message() << "periods " << periods[0] << ", " << periods[1] << ", "
                                      << periods[2]);
    ExpectTailMatchesFull(
        [&](TAValueRows& r, int from, int to) { return TACalcCCI(longer, r, periods, from, to); },
        60, {1, 2, 3, 16, 25, 40, 59}, 1e-9);
  }
}

TEST(FormulaOscillator, UltimateOscillator) {
  const TABars bars = OscFive();
  TAValueRows rows = Prepared(5);
  // Periods (1, 2, 1), weights 2 : 1 : 2 over 5; raw 200/3, 8, 280/3 for bars 2 to 4, then the
  // exponential average of 3.
  ASSERT_TRUE(TACalcUltimateOsc(bars, rows, {1, 2, 1, 3}, 0, 5));
  ExpectNear({M, M, 200.0 / 3, 112.0 / 3, 196.0 / 3}, Column(rows, 0));
  EXPECT_FALSE(TACalcUltimateOscTail(bars, rows, {1, 2, 1, 3}, 4, 5));

  // Forty bars with (7, 14, 28, 6): values for bars 28 to 39 in the last twelve rows.
  const TABars dense = [] {
    TABars b = OscSeries(40);
    for (const TABarRef x : b) x.date = 20260101;
    return b;
  }();
  TAValueRows forty = Prepared(40);
  ASSERT_TRUE(TACalcUltimateOsc(dense, forty, {7, 14, 28, 6}, 0, 40));
  EXPECT_EQ(M, forty[27].GetValue(0));
  for (int i = 28; i < 40; ++i) EXPECT_NE(M, forty[static_cast<size_t>(i)].GetValue(0)) << i;
  // Too few bars: nothing to write, still true.
  TAValueRows few = Prepared(5);
  EXPECT_TRUE(TACalcUltimateOsc(bars, few, {7, 14, 28, 6}, 0, 5));
  ExpectNear({M, M, M, M, M}, Column(few, 0));
}

// Over a long series the values are smoothed a block at a time, in parts side by side: every
// row still equals, to the last bit, the window sums taken afresh and averaged value after value,
// undated bars passed over (the values packed towards the last row).
TEST(FormulaOscillator, UltimateOscillatorOverALongSeries) {
  const int count = 40000, pa = 7, pb = 14, pc = 28, n = 6;
  TABars bars;
  int32_t close = 1000;
  for (int i = 0; i < count; ++i) {
    close += (i * 7919) % 23 - 11;
    const int32_t high = close + (i * 31) % 9, low = close - (i * 17) % 7;
    const bool dated = i % 5003 != 77;
    bars.emplace_back(dated ? 20260105 : 0, i, close, high, low, close, 100.0);
  }
  auto pressure = [&bars](int j) -> int64_t {
    const TABarCRef bar = bars[static_cast<size_t>(j)];
    const int64_t prev = bars[static_cast<size_t>(j - 1)].close;
    return bar.close - std::min<int64_t>(bar.low, prev);
  };
  auto range = [&bars](int j) -> int64_t {
    const TABarCRef bar = bars[static_cast<size_t>(j)];
    const int64_t prev = bars[static_cast<size_t>(j - 1)].close;
    return std::max<int64_t>(bar.high, prev) - std::min<int64_t>(bar.low, prev);
  };
  auto ratio = [&](int i, int p) {
    int64_t bp = 0, tr = 0;
    for (int j = i - p + 1; j <= i; ++j) {
      bp += pressure(j);
      tr += range(j);
    }
    return tr == 0 ? 0.0 : static_cast<double>(bp) / static_cast<double>(tr);
  };
  const int64_t w = pa * pb + pc * (pa + pb);
  std::vector<double> values;
  double smooth = 0.0;
  for (int i = pc; i < count; ++i) {
    if (bars[static_cast<size_t>(i)].date == 0) continue;
    const double u = (int64_t{pb} * pc * ratio(i, pa) + int64_t{pa} * pc * ratio(i, pb) +
                      int64_t{pa} * pb * ratio(i, pc)) *
                     100.0 / static_cast<double>(w);
    smooth = values.empty() ? u : ((n - 1) * smooth + 2 * u) / (n + 1);
    values.push_back(smooth);
  }
  TAValueRows rows = Prepared(static_cast<size_t>(count));
  ASSERT_TRUE(TACalcUltimateOsc(bars, rows, {pa, pb, pc, n}, 0, count));
  const size_t lead = count - values.size();
  for (size_t r = 0; r < lead; ++r) ASSERT_EQ(M, rows[r].GetValue(0)) << r;
  for (size_t k = 0; k < values.size(); ++k) ASSERT_EQ(values[k], rows[lead + k].GetValue(0)) << k;
}

TEST(FormulaOscillator, SingleBarPositions) {
  // Body position: (close + high - low - open) / (2 (high - low)) x 100.
  const TABars bars = {OscBar(0, 12, 8, 10, 10), OscBar(1, 12, 8, 11, 9), OscBar(2, 10, 10, 10, 10),
                       OscBar(3, 12, 8, 0, 9)};
  TAValueRows rows = Prepared(4);
  ASSERT_TRUE(TACalcBodyPosition(bars, rows, {1}, 0, 4));
  ExpectNear({50, 75, 50, M}, Column(rows, 0));
  ExpectNear({0, 0, 0, M}, Column(rows, 1));
  rows = Prepared(4);
  ASSERT_TRUE(TACalcBodyPosition(bars, rows, {2}, 0, 4));
  ExpectNear({M, 75, 50, M}, Column(rows, 0));
  rows = Prepared(4);
  EXPECT_TRUE(TACalcBodyPosition(bars, rows, {0}, 0, 4));
  ExpectNear({M, M, M, M}, Column(rows, 0));

  // High above the previous close as a share of the true range; rows before p0 - 1 missing.
  TABars five = OscFive();
  five.push_back(OscBar(5, 14, 14, 14));
  TAValueRows reach(6, TAValueRow(20260101, 0, {1, 1, 1, 1}));
  ASSERT_TRUE(TACalcHighReach(five, reach, {3}, 0, 6));
  ExpectNear({M, M, 200.0 / 3, 0, 100, 0}, Column(reach, 0));
  ExpectNear({M, M, M, M, M, M}, Column(reach, 2));
  // Row 0 has no previous close and keeps its value even from p0 = 1.
  reach.assign(6, TAValueRow(20260101, 0, {1, 1, 1, 1}));
  ASSERT_TRUE(TACalcHighReach(five, reach, {1}, 0, 6));
  ExpectNear({1, 100, 200.0 / 3, 0, 100, 0}, Column(reach, 0));
}

TEST(FormulaOscillator, RefusalsLeaveTheRowsAlone) {
  const TABars none;
  const TABars bars = OscFive();
  using F = bool (*)(const TABars&, TAValueRows&, const std::vector<int32_t>&, int, int);
  struct Case {
    const char* what;
    F f;
    const TABars* bars;
    std::vector<int32_t> p;
  } cases[] = {
      {"KD without bars", TACalcKD, &none, {3, 3, 3}},
      {"KD span 0", TACalcKD, &bars, {0, 3, 3}},
      {"fast KD span 0", TACalcKDFast, &bars, {0, 3}},
      {"KDJ span 0", TACalcKDJ, &bars, {0, 3, 3, 1}},
      {"raw value span 0", TACalcRSV, &bars, {0}},
      {"Williams %R without bars", TACalcWilliamsR, &none, {3, 3, 3}},
      {"PSY without bars", TACalcPSY, &none, {3, 3}},
      {"CCI without bars", TACalcCCI, &none, {3, 3, 3}},
      {"ultimate without bars", TACalcUltimateOsc, &none, {1, 1, 1, 1}},
      {"body without bars", TACalcBodyPosition, &none, {1}},
      {"reach without bars", TACalcHighReach, &none, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAValueRows rows = Prepared(5);
    EXPECT_FALSE(c.f(*c.bars, rows, c.p, 0, 5));
    for (const TAValueRow& r : rows) EXPECT_EQ(std::vector<double>(4, M), r.values);
  }
  TAValueRows rows = Prepared(5);
  EXPECT_FALSE(TACalcRSI(none, rows, {2, 3}));
}

TEST(FormulaOscillator, StochasticTailMatchesFull) {
  const TABars bars = OscSeries(40);
  const std::vector<int> starts = {1, 8, 16, 28, 39};
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int f, int t) {
        return TACalcKD(bars, r, {9, 3, 4}, f, t);
      },
      40, starts);
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int f, int t) {
        return TACalcKDFast(bars, r, {9, 3}, f, t);
      },
      40, starts);
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int f, int t) {
        return TACalcKDJ(bars, r, {5, 3, 3, 2}, f, t);
      },
      40, starts);
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int f, int t) {
        return TACalcWilliamsR(bars, r, {14, 28, 3}, f, t);
      },
      40, starts);
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int f, int t) {
        return TACalcPSY(bars, r, {12, 24}, f, t);
      },
      40, starts);
}
