// Momentum and average oscillator formulas: hand-computed rows, warm-up rows, skipped bars,
// failures, and the incremental form reproducing the full one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "qo/formula/FormulaLib.h"
#include "qo/formula/FormulaMomentum.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace {

// A wandering series with every kind of step, for the incremental checks.
TABars MomentumWander(int n) {
  TABars bars;
  int32_t c = 5000;
  for (int i = 0; i < n; ++i) {
    c += ((i * 37) % 23) * 7 - 70;
    bars.emplace_back(20260102 + i, 0, c - 13, c + 40 + (i % 5) * 3, c - 35 - (i % 7), c,
                      1000.0 + i);
  }
  return bars;
}

// Expected values of the first rows, value by value.
void ExpectRows(const std::vector<std::vector<double>>& expected, const TAValueRows& rows) {
  ASSERT_LE(expected.size(), rows.size());
  for (size_t r = 0; r < expected.size(); ++r)
    ExpectValues(expected[r], rows[r], static_cast<int>(r));
}

TEST(FormulaMomentum, MACDFollowsItsThreeAverages) {
  // Fast 1 (weight 1), slow 3 and signal 3 (weight 0.5). Bar 3's price is (14 + 2 + 24) / 4 = 10
  // though it closes at 12.
  TABars bars = ClosesToBars({10, 14, 18, 12});
  bars[3].high = 14;
  bars[3].low = 2;
  const TAValueRows rows = FullRun(TACalcMACD, bars, {1, 3, 3});
  ExpectRows({{M, M, M, 10, 10, 0},
              {M, M, M, 14, 12, 1},
              {M, M, M, 18, 15, 2},
              {-2.5, -0.25, -2.25, 10, 12.5, -0.25}},
             rows);
  // The six values replace the row's values whole.
  EXPECT_EQ(6, rows[3].GetValueCount());
}

TEST(FormulaMomentum, MACDWarmUpWithTheUsualLengths) {
  const TABars bars = MomentumWander(40);
  const TAValueRows rows = FullRun(TACalcMACD, bars, {12, 26, 9});
  const double p0 = TAGetPrice(bars[0], 4);
  ExpectValues({M, M, M, p0, p0, 0}, rows[0], 0);
  for (int r = 1; r <= 25; ++r) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(M, rows[static_cast<size_t>(r)].GetValue(k)) << r;
    for (int k = 3; k < 6; ++k) EXPECT_NE(M, rows[static_cast<size_t>(r)].GetValue(k)) << r;
  }
  const TAValueRow& first = rows[26];
  EXPECT_DOUBLE_EQ(first.GetValue(3) - first.GetValue(4), first.GetValue(0));
  EXPECT_DOUBLE_EQ(first.GetValue(5), first.GetValue(1));
  EXPECT_DOUBLE_EQ(first.GetValue(0) - first.GetValue(1), first.GetValue(2));
}

TEST(FormulaMomentum, MACDPassesOverUnusableBars) {
  // Bar 1 has no valid date: its row stays as prepared and bar 2 goes on from row 0's averages.
  TABars bars = ClosesToBars({10, 99, 14});
  bars[1].date = TA_NO_INT;
  const TAValueRows rows = FullRun(TACalcMACD, bars, {1, 1, 3});
  EXPECT_TRUE(Untouched(rows[1]));
  ExpectValues({0, 0, 0, 14, 14, 0}, rows[2], 2);

  // A series whose first bar is unusable starts its averages at the first usable one.
  bars[0].date = 0;
  const TAValueRows late = FullRun(TACalcMACD, bars, {1, 1, 3});
  EXPECT_TRUE(Untouched(late[0]));
  ExpectValues({0, 0, 0, 14, 14, 0}, late[2], 2);
}

TEST(FormulaMomentum, BiasRatiosAndTheirDifference) {
  const TABars bars = ClosesToBars({10, 20, 30});
  // Periods 1, 2, 3: 0, (30 - 25) / 25, (30 - 20) / 20 in percent on row 2.
  ExpectRows({{0, M, M}, {0, (20 - 15) / 15.0 * 100, M}, {0, 20, 50}},
             FullRun(TACalcBias, bars, {1, 2, 3}));
  // A period below 1 has no ratio.
  ExpectValues({M, M, 50}, FullRun(TACalcBias, bars, {0, -2, 3})[2], 2);
  ExpectRows({{M, M, M}, {M, M, M}, {-30, M, M}}, FullRun(TACalcBiasDiff, bars, {2, 3}));

  // Ratios against a window summing to 0 have no value rather than an infinite one.
  const TAValueRows zero = FullRun(TACalcBias, ClosesToBars({0, 0, 5}), {2, 1, 1});
  ExpectValues({M, M, M}, zero[1], 1);
  ExpectValues({100, 0, 0}, zero[2], 2);

  // The ratios skip undated and negative-dated bars; the difference skips only undated ones.
  TABars odd = bars;
  odd[2].date = -5;
  EXPECT_TRUE(Untouched(FullRun(TACalcBias, odd, {1, 2, 3})[2]));
  EXPECT_DOUBLE_EQ(-30, FullRun(TACalcBiasDiff, odd, {2, 3})[2].GetValue(0));
  odd[2].date = 0;
  EXPECT_TRUE(Untouched(FullRun(TACalcBiasDiff, odd, {2, 3})[2]));
}

TEST(FormulaMomentum, MovingAverageOscillatorKeepsTwoRunningSums) {
  ExpectRows({{M, 10, 10}, {M, 30, 30}, {5, 50, 60}, {5, 70, 90}},
             FullRun(TACalcMAOsc, ClosesToBars({10, 20, 30, 40}), {2, 3}));

  // Bar 2 is unusable: row 3 rebuilds its sums from the usable closes of the window, and on
  // row 4 the unusable bar leaving the two-bar window takes nothing with it.
  TABars bars = ClosesToBars({10, 20, 99, 40, 50});
  bars[2].date = 0;
  const TAValueRows rows = FullRun(TACalcMAOsc, bars, {2, 1});
  EXPECT_TRUE(Untouched(rows[2]));
  ExpectValues({40 / 2.0 - 40, 40, 40}, rows[3], 3);
  ExpectValues({90 / 2.0 - 50, 90, 50}, rows[4], 4);

  // A period of 0 leaves its sum unwritten and the difference undefined.
  ExpectValues({M, 50, M}, FullRun(TACalcMAOsc, ClosesToBars({10, 20, 30}), {2, 0})[2], 2);
}

TEST(FormulaMomentum, MomentumAndItsAverage) {
  ExpectRows({{M, M, M}, {M, M, M}, {3, M, M}, {5, 4, M}, {7, 6, M}, {9, 8, M}},
             FullRun(TACalcMTM, ClosesToBars({1, 2, 4, 7, 11, 16}), {2}));
}

TEST(FormulaMomentum, SecondDifference) {
  ExpectRows({{M, M, M}, {M, M, M}, {1, M, M}, {1, M, M}},
             FullRun(TACalcSecondDiff, ClosesToBars({1, 2, 4, 7}), {1}));
  const TAValueRows rows = FullRun(TACalcSecondDiff, MomentumWander(25), {10});
  for (int r = 0; r < 20; ++r) EXPECT_EQ(M, rows[static_cast<size_t>(r)].GetValue(0)) << r;
  EXPECT_NE(M, rows[20].GetValue(0));
}

TEST(FormulaMomentum, DetrendedOscillatorLooksHalfAPeriodBack) {
  const TABars bars = MomentumWander(20);
  const TAValueRows rows = FullRun(TACalcDPO, bars, {10});
  for (int r = 0; r < 15; ++r) EXPECT_EQ(M, rows[static_cast<size_t>(r)].GetValue(0)) << r;
  double sum = 0;
  for (int i = 0; i < 10; ++i) sum += bars[static_cast<size_t>(i)].close;
  EXPECT_NEAR(bars[15].close - sum / 10, rows[15].GetValue(0), 1e-9);
  // The average sits in value 2, its running sum in value 1.
  double sum16 = 0;
  for (int i = 7; i <= 16; ++i) sum16 += bars[static_cast<size_t>(i)].close;
  EXPECT_NEAR(sum16 / 10, rows[16].GetValue(2), 1e-9);
  EXPECT_NEAR(sum16, rows[16].GetValue(1), 1e-9);
}

TEST(FormulaMomentum, RateOfChangeRatioAndSmoothedRate) {
  // Ratio: a zero close back gives 1; an unusable bar gives no value.
  TABars bars = ClosesToBars({10, 20, 0, 5, 6});
  bars[4].date = 0;
  ExpectRows({{M, M, M}, {200, M, M}, {0, M, M}, {1, M, M}, {M, M, M}},
             FullRun(TACalcROCRatio, bars, {1}));

  // Rate as a fraction (0 over a zero close), averaged with weight 2 / 4, shown from row 4.
  ExpectRows({{M, M, M}, {1, M, 1}, {-0.5, M, 0.25}, {-1, M, -0.375}, {0, -0.1875, -0.1875}},
             FullRun(TACalcROC, ClosesToBars({10, 20, 10, 0, 5}), {1, 3}));

  // With (12, 12): the rate from row 12, the smoothed rate shown from row 24.
  const TAValueRows rows = FullRun(TACalcROC, MomentumWander(30), {12, 12});
  EXPECT_EQ(M, rows[11].GetValue(0));
  EXPECT_NE(M, rows[12].GetValue(0));
  EXPECT_EQ(M, rows[23].GetValue(1));
  EXPECT_NE(M, rows[24].GetValue(1));

  // An unusable bar breaks the rate for two rows but not the average.
  TABars gap = ClosesToBars({10, 20, 99, 10, 10});
  gap[2].date = 0;
  const TAValueRows g = FullRun(TACalcROC, gap, {1, 3});
  ExpectValues({M, M, M}, g[2], 2);
  ExpectValues({M, M, M}, g[3], 3);
  // Row 4 goes on from row 1's average: (1 * 2 + 0) / 4.
  ExpectValues({0, 0.5, 0.5}, g[4], 4);
}

TEST(FormulaMomentum, TrixOfTwoPeriods) {
  // Period 1 leaves the triple average equal to the closes. Period 2 over 10, 20, 15: the
  // triple average is 10, 350 / 27, 130 / 9.
  const TAValueRows rows = FullRun(TACalcTRIX, ClosesToBars({10, 20, 15}), {1, 2});
  ExpectRows({{M, M, M}, {100, M, M}, {-25, (130 / 9.0 - 350 / 27.0) / (350 / 27.0) * 100, M}},
             rows);
}

TEST(FormulaMomentum, AverageMomentum) {
  ExpectRows({{M, 10, M}, {M, 30, 15}, {10, 50, 25}, {10, 70, 35}},
             FullRun(TACalcMAMomentum, ClosesToBars({10, 20, 30, 40}), {2, 1}));
}

TEST(FormulaMomentum, ExtrapolationsFromRowSix) {
  const TAValueRows rows = FullRun(TACalcExtrapolation, ClosesToBars({1, 2, 3, 4, 5, 6, 8}), {});
  for (int r = 0; r < 6; ++r) EXPECT_TRUE(Untouched(rows[static_cast<size_t>(r)])) << r;
  ExpectValues({7, 8, 9, 12, 19 / 3.0 - 28 / 6.0}, rows[6], 6);
}

TEST(FormulaMomentum, WeightedTwentyBarPrice) {
  // Every price of bar i is 100 i, so P(i) = i and W(i) = i - 20 + 2869 / 210 (weights 20 to 2
  // on bars i to i - 18, 1 on bar i - 20).
  TABars bars;
  for (int i = 0; i < 26; ++i)
    bars.emplace_back(20260102 + i, 0, 100 * i, 100 * i, 100 * i, 100 * i, 0.0);
  const TAValueRows rows = FullRun(TACalcWeighted20, bars, {2});
  for (int r = 0; r < 24; ++r) EXPECT_TRUE(Untouched(rows[static_cast<size_t>(r)])) << r;
  const double w24 = 24 - 20 + 2869 / 210.0;
  ExpectValues({w24, w24 - 1.5, 24}, rows[24], 24);

  // With the usual 10: nothing below 41 bars, then row 40 first.
  EXPECT_TRUE(Untouched(FullRun(TACalcWeighted20, MomentumWander(40), {10})[39]));
  const TAValueRows longer = FullRun(TACalcWeighted20, MomentumWander(41), {10});
  EXPECT_TRUE(Untouched(longer[39]));
  EXPECT_NE(M, longer[40].GetValue(1));
}

TEST(FormulaMomentum, Failures) {
  const TABars none;
  const TABars bars = MomentumWander(10);
  struct Case {
    const char* what;
    Formula f;
    std::vector<int32_t> params;
  } cases[] = {
      {"MACD fast 0", TACalcMACD, {0, 26, 9}},
      {"MACD slow 0", TACalcMACD, {12, 0, 9}},
      {"MACD signal 0", TACalcMACD, {12, 26, 0}},
      {"MACD short list", TACalcMACD, {12, 26}},
      {"DPO period 0", TACalcDPO, {0}},
      {"average momentum period 0", TACalcMAMomentum, {0, 10}},
      {"average momentum negative lag", TACalcMAMomentum, {10, -1}},
      {"momentum negative", TACalcMTM, {-3}},
      {"second difference negative", TACalcSecondDiff, {-1}},
      {"ratio negative", TACalcROCRatio, {-2}},
      {"rate negative smoothing", TACalcROC, {12, -1}},
      {"TRIX negative", TACalcTRIX, {9, -1}},
      {"weighted negative", TACalcWeighted20, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAValueRows rows = Prepared(bars);
    EXPECT_FALSE(c.f(bars, rows, c.params, 0, 10));
    for (const TAValueRow& row : rows) EXPECT_TRUE(Untouched(row));
  }
  for (Formula f : {TACalcMACD, TACalcBias, TACalcBiasDiff, TACalcMAOsc, TACalcMTM,
                    TACalcSecondDiff, TACalcDPO, TACalcROCRatio, TACalcROC, TACalcTRIX,
                    TACalcMAMomentum, TACalcExtrapolation, TACalcWeighted20}) {
    TAValueRows rows;
    EXPECT_FALSE(f(none, rows, {10, 10, 10}, 0, 0));
  }
}

TEST(FormulaMomentum, IncrementalRunReproducesTheFullOne) {
  TABars bars = MomentumWander(90);
  // Unusable bars in the middle: the tails must agree on how they are passed over.
  bars[33].date = 0;
  bars[47].date = TA_NO_INT;
  struct Case {
    const char* what;
    Formula f;
    std::vector<int32_t> params;
  } cases[] = {
      {"MACD", TACalcMACD, {12, 26, 9}},
      {"bias", TACalcBias, {5, 10, 20}},
      {"bias difference", TACalcBiasDiff, {3, 6}},
      {"average oscillator", TACalcMAOsc, {5, 10}},
      {"momentum", TACalcMTM, {10}},
      {"second difference", TACalcSecondDiff, {10}},
      {"detrended", TACalcDPO, {10}},
      {"rate ratio", TACalcROCRatio, {10}},
      {"rate", TACalcROC, {12, 12}},
      {"TRIX", TACalcTRIX, {9, 15}},
      {"average momentum", TACalcMAMomentum, {10, 10}},
      {"extrapolations", TACalcExtrapolation, {}},
      {"weighted", TACalcWeighted20, {5}},
  };
  const int n = static_cast<int>(bars.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TAValueRows full = FullRun(c.f, bars, c.params);
    for (int start : {1, 20, 34, 48, 70, n - 1}) {
      SCOPED_TRACE(start);
      TAValueRows rows = full;
      // The rows from start on are restamped as a tail preparation leaves them.
      for (int i = start; i < n; ++i) rows[static_cast<size_t>(i)].values.assign(4, M);
      ASSERT_TRUE(c.f(bars, rows, c.params, start, n));
      for (int i = 0; i < n; ++i) {
        // Bit for bit: the same sums in the same order.
        EXPECT_EQ(full[static_cast<size_t>(i)].values, rows[static_cast<size_t>(i)].values)
            << "row " << i;
      }
    }
  }
}

}  // namespace
