// Trend, volatility and reversal-state formulas: hand-computed rows, warm-up rows, skipped bars,
// zero divisors, failures, and the incremental form reproducing the full one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "qo/formula/FormulaLib.h"
#include "qo/formula/FormulaTrend.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace {

TABar TrendBar(int i, int32_t high, int32_t low, int32_t close) {
  return TABar(20260102 + i, 0, close, high, low, close, 1000.0);
}

// Gaps up and down, inside bars and closes outside the next range.
TABars TrendWander(int n) {
  TABars bars;
  int32_t c = 5000;
  for (int i = 0; i < n; ++i) {
    c += ((i * 37) % 23) * 7 - 75;
    const int32_t spread = 10 + (i * 13) % 40;
    bars.push_back(TrendBar(i, c + spread, c - spread / 2 - (i % 3) * 5, c));
  }
  return bars;
}

// A full run over all but the last `tail` bars, those bars changed, then an incremental run over
// them and the row before: it must equal a full run over the changed bars.
void ExpectChangedTailMatchesFull(Formula f, const std::vector<int32_t>& params, int tail,
                                  const std::string& what) {
  TABars bars = TrendWander(70);
  TAValueRows rows = FullRun(f, bars, params);
  const int n = static_cast<int>(bars.size());
  for (int i = n - tail; i < n; ++i) {
    bars[static_cast<size_t>(i)].close += 40;
    bars[static_cast<size_t>(i)].high += 45;
  }
  for (int i = n - tail - 1; i < n; ++i)
    rows[static_cast<size_t>(i)].values = std::vector<double>(4, M);
  ASSERT_TRUE(f(bars, rows, params, n - tail - 1, n)) << what;
  const TAValueRows fresh = FullRun(f, bars, params);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(fresh[static_cast<size_t>(i)].values, rows[static_cast<size_t>(i)].values)
        << what << " row " << i;
}

TEST(FormulaTrendTest, IncrementalRunsContinueFullOnes) {
  ExpectChangedTailMatchesFull(&TACalcDMI, {14}, 3, "dmi");
  ExpectChangedTailMatchesFull(&TACalcDMIDiff, {14}, 3, "di diff");
  ExpectChangedTailMatchesFull(&TACalcATR, {14}, 3, "atr");
  ExpectChangedTailMatchesFull(&TACalcMassIndex, {9, 25}, 3, "mass");
  ExpectChangedTailMatchesFull(&TACalcVHF, {12}, 3, "vhf");
  ExpectChangedTailMatchesFull(&TACalcBreakoutState, {3}, 3, "breakout");
  ExpectChangedTailMatchesFull(&TACalcLineBreak, {3}, 3, "line break");
}

TEST(FormulaTrendTest, FailuresWriteNothing) {
  const TABars bars = TrendWander(20);
  struct Case {
    const char* what;
    Formula f;
    std::vector<int32_t> params;
  };
  const Case cases[] = {
      {"dmi period 0", &TACalcDMI, {0}},
      {"di diff period 0", &TACalcDMIDiff, {}},
      {"atr period 0", &TACalcATR, {0}},
      {"mass average 0", &TACalcMassIndex, {0, 25}},
      {"mass sum 0", &TACalcMassIndex, {9, 0}},
      {"vhf period 0", &TACalcVHF, {0}},
      {"breakout window 0", &TACalcBreakoutState, {0}},
      {"line break 0", &TACalcLineBreak, {0}},
      {"line break negative", &TACalcLineBreak, {-2}},
  };
  for (const Case& c : cases) {
    TAValueRows rows = Prepared(bars);
    EXPECT_FALSE(c.f(bars, rows, c.params, 0, 20)) << c.what;
    for (const TAValueRow& row : rows) EXPECT_EQ(std::vector<double>(4, M), row.values) << c.what;
    TAValueRows none;
    EXPECT_FALSE(c.f({}, none, {14, 25}, 0, 0)) << c.what;
  }
}

// ---- directional movement ----

TEST(FormulaTrendTest, DMIHandComputedRows) {
  // Bar 1: up 10, down 0, the previous close inside the range: TR = high - low = 25.
  // Bar 2: down 15 beats up 0, the previous close 115 above the high 108: TR = 115 - 80.
  // Bar 3: up 5 and down 5, a tie, so neither way moved: TR = 113 - 75.
  const TABars bars = {TrendBar(0, 110, 90, 100), TrendBar(1, 120, 95, 115),
                       TrendBar(2, 108, 80, 85), TrendBar(3, 113, 75, 90)};
  const TAValueRows rows = FullRun(&TACalcDMI, bars, {2});
  const float n = 2.0f;
  float sp = static_cast<float>(100 * 0.0001), sm = sp, st = static_cast<float>(100 * 0.0001 * 5.0);
  EXPECT_EQ((std::vector<double>{M, M, M, 20.0, sp, sm, st}), rows[0].values);
  double adx = 20.0;
  const double dm[4][3] = {{0, 0, 0}, {10, 0, 25}, {0, 15, 35}, {0, 0, 38}};
  for (int i = 1; i <= 3; ++i) {
    sp = static_cast<float>(sp + (dm[i][0] - sp) / n);
    sm = static_cast<float>(sm + (dm[i][1] - sm) / n);
    st = static_cast<float>(st + (dm[i][2] - st) / n);
    const double pdi = sp * 100.0 / st, mdi = sm * 100.0 / st;
    const double dx = std::fabs(pdi - mdi) * 100.0 / (pdi + mdi);
    adx += (dx - adx) / 2;
    const TAValueRow& row = rows[static_cast<size_t>(i)];
    EXPECT_NEAR(pdi, row.GetValue(0), 1e-4) << i;
    EXPECT_NEAR(mdi, row.GetValue(1), 1e-4) << i;
    EXPECT_NEAR(adx, row.GetValue(2), 1e-4) << i;
    EXPECT_EQ(row.GetValue(2), row.GetValue(3)) << i;
    // The sums are stored as the single-precision numbers they were carried in.
    EXPECT_EQ(static_cast<double>(static_cast<float>(row.GetValue(4))), row.GetValue(4)) << i;
    EXPECT_NEAR(sp, row.GetValue(4), 1e-6) << i;
    EXPECT_NEAR(sm, row.GetValue(5), 1e-6) << i;
    EXPECT_NEAR(st, row.GetValue(6), 1e-5) << i;
  }
  EXPECT_GT(rows[1].GetValue(0), rows[1].GetValue(1));
  EXPECT_LT(rows[2].GetValue(0), rows[2].GetValue(1));
}

TEST(FormulaTrendTest, DMILinesComeFromTheStoredSingleSums) {
  // Both lines are the stored single-precision sums over the stored range; a double-precision
  // sum behind either line shows in the last digits.
  struct Case {
    const char* what;
    Formula f;
    int plusLine, minusLine;
  };
  const Case cases[] = {{"dmi", &TACalcDMI, 0, 1}, {"di diff", &TACalcDMIDiff, 1, 2}};
  const TABars bars = TrendWander(60);
  for (const Case& c : cases) {
    for (int n : {3, 14}) {
      const TAValueRows rows = FullRun(c.f, bars, {n});
      for (int i = n - 1; i < 60; ++i) {
        const TAValueRow& row = rows[static_cast<size_t>(i)];
        const float sp = static_cast<float>(row.GetValue(4));
        const float sm = static_cast<float>(row.GetValue(5));
        const float st = static_cast<float>(row.GetValue(6));
        EXPECT_EQ(sp * 100.0 / st, row.GetValue(c.plusLine))
            << c.what << " n " << n << " row " << i;
        EXPECT_EQ(sm * 100.0 / st, row.GetValue(c.minusLine))
            << c.what << " n " << n << " row " << i;
      }
    }
  }
}

// A long series' rows get their value block from the blocks earlier series freed. Those blocks
// full of garbage change nothing: the rows equal a run on fresh memory, and in every row the
// stored sums are single-precision numbers and the lines come from them.
TEST(FormulaTrendTest, DMIOfALongSeriesDoesNotDependOnWhatRanBefore) {
  const TABars bars = TrendWander(20000);  // value blocks of 1 and 2 MB, kept when freed
  for (Formula f : {&TACalcDMI, &TACalcDMIDiff}) {
    const bool diff = f == &TACalcDMIDiff;
    SCOPED_TRACE(diff ? "di diff" : "dmi");
    TARowBlockTrim();
    const TAValueRows fresh = FullRun(f, bars, {14});
    TARowBlockTrim();
    std::vector<const void*> garbage;
    for (size_t mb = 1; mb <= 4; ++mb) {
      void* block = TARowBlockAllocate(mb << 20);
      std::fill_n(static_cast<double*>(block), (mb << 20) / sizeof(double), 7.25e77);
      garbage.push_back(block);
      TARowBlockFree(block, mb << 20);
    }
    const TAValueRows reused = FullRun(f, bars, {14});
    ASSERT_NE(garbage.end(), std::find(garbage.begin(), garbage.end(), reused.Values(0)));
    for (size_t i = 0; i < bars.size(); ++i) {
      const TAValueRow row = reused[i];
      const TAValueRow want = fresh[i];
      ASSERT_EQ(want.values, row.values) << i;
      const float sp = static_cast<float>(row.GetValue(4));
      const float sm = static_cast<float>(row.GetValue(5));
      const float st = static_cast<float>(row.GetValue(6));
      ASSERT_EQ(static_cast<double>(sp), row.GetValue(4)) << i;
      ASSERT_EQ(static_cast<double>(sm), row.GetValue(5)) << i;
      ASSERT_EQ(static_cast<double>(st), row.GetValue(6)) << i;
      if (i >= 13) {
        ASSERT_EQ(sp * 100.0 / st, row.GetValue(diff ? 1 : 0)) << i;
        ASSERT_EQ(sm * 100.0 / st, row.GetValue(diff ? 2 : 1)) << i;
      }
    }
  }
  TARowBlockTrim();
}

TEST(FormulaTrendTest, DMIOnUnchangingBarsDecaysADX) {
  // Open = high = low = close: every movement and range is 0, so the sums decay together.
  TABars bars;
  for (int i = 0; i < 40; ++i) bars.push_back(TrendBar(i, 5000, 5000, 5000));
  const TAValueRows rows = FullRun(&TACalcDMI, bars, {14});
  for (int i = 0; i <= 12; ++i)
    for (int k = 0; k <= 2; ++k) EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(k)) << i;
  // ADX keeps running underneath the hidden rows: row 1 is 20 + (DX - 20) / 14 with DX about 0
  // (+DI and -DI differ only by the single-precision rounding of the +DM sum).
  EXPECT_NEAR(20.0 - 20.0 / 14, rows[1].GetValue(3), 1e-5);
  for (int i = 13; i < 40; ++i) {
    const TAValueRow& row = rows[static_cast<size_t>(i)];
    EXPECT_NEAR(20.0, row.GetValue(0), 1e-3) << i;
    EXPECT_NEAR(20.0, row.GetValue(1), 1e-3) << i;
    EXPECT_NEAR(20.0 * std::pow(13.0 / 14.0, i), row.GetValue(2), 1e-4) << i;
  }
}

TEST(FormulaTrendTest, DMIIncrementalRefusals) {
  const TABars bars = TrendWander(30);
  TAValueRows rows = FullRun(&TACalcDMI, bars, {14});
  // Fewer bars than the period.
  const TABars few(bars.begin(), bars.begin() + 10);
  TAValueRows fewRows = Prepared(few);
  EXPECT_FALSE(TACalcDMI(few, fewRows, {14}, 5, 10));
  // The row before start holds no state.
  rows[20].SetValue(M, 6);
  EXPECT_FALSE(TACalcDMI(bars, rows, {14}, 21, 30));
  // Starting at row 0 is a full calculation.
  EXPECT_TRUE(TACalcDMI(bars, rows, {14}, 0, 30));
  EXPECT_EQ(FullRun(&TACalcDMI, bars, {14})[20].values, rows[20].values);
}

TEST(FormulaTrendTest, DIDiffRewritesTheShownLinesAndSkipsInvalidBars) {
  TABars bars = TrendWander(30);
  const TAValueRows dmi = FullRun(&TACalcDMI, bars, {5});
  const TAValueRows diff = FullRun(&TACalcDMIDiff, bars, {5});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(M, diff[static_cast<size_t>(i)].GetValue(0)) << i;
  for (int i = 4; i < 30; ++i) {
    const TAValueRow& d = dmi[static_cast<size_t>(i)];
    const TAValueRow& r = diff[static_cast<size_t>(i)];
    EXPECT_EQ(d.GetValue(0) - d.GetValue(1), r.GetValue(0)) << i;
    EXPECT_EQ(d.GetValue(0), r.GetValue(1)) << i;
    EXPECT_EQ(d.GetValue(1), r.GetValue(2)) << i;
    EXPECT_EQ(std::vector<double>(d.values.begin() + 3, d.values.end()),
              std::vector<double>(r.values.begin() + 3, r.values.end()))
        << i;
  }

  // A bar without a date: its row and the next (whose previous bar it is) stay as prepared.
  bars[10].date = 0;
  const TAValueRows gap = FullRun(&TACalcDMIDiff, bars, {5});
  EXPECT_EQ(std::vector<double>(4, M), gap[10].values);
  EXPECT_EQ(std::vector<double>(4, M), gap[11].values);
  EXPECT_NE(M, gap[12].GetValue(0));
  // Bar 0 must be usable.
  bars[0].date = 0;
  TAValueRows rows = Prepared(bars);
  EXPECT_FALSE(TACalcDMIDiff(bars, rows, {5}, 0, 30));
  // The plain form reads every bar.
  EXPECT_TRUE(TACalcDMI(bars, rows, {5}, 0, 30));
}

// ---- average true range ----

TEST(FormulaTrendTest, ATRAveragesTheTrueRange) {
  // Row 0: high - low. Then the previous close below the low, above the high, inside.
  const TABars bars = {TrendBar(0, 110, 100, 104), TrendBar(1, 120, 112, 118),
                       TrendBar(2, 111, 106, 107), TrendBar(3, 109, 103, 105),
                       TrendBar(4, 106, 105, 105)};
  const double tr[] = {10, 16, 12, 6, 1};
  const TAValueRows one = FullRun(&TACalcATR, bars, {1});
  for (int i = 0; i < 5; ++i) {
    const TAValueRow& row = one[static_cast<size_t>(i)];
    EXPECT_EQ(tr[i], row.GetValue(0)) << i;
    EXPECT_EQ(M, row.GetValue(1)) << i;
    EXPECT_EQ(M, row.GetValue(2)) << i;
    EXPECT_EQ(tr[i], row.GetValue(3)) << i;
  }
  const TAValueRows three = FullRun(&TACalcATR, bars, {3});
  EXPECT_EQ(M, three[1].GetValue(0));
  EXPECT_DOUBLE_EQ((10 + 16 + 12) / 3.0, three[2].GetValue(0));
  EXPECT_DOUBLE_EQ((16 + 12 + 6) / 3.0, three[3].GetValue(0));
  EXPECT_DOUBLE_EQ((12 + 6 + 1) / 3.0, three[4].GetValue(0));
  EXPECT_EQ(19.0, three[4].GetValue(4));
}

TEST(FormulaTrendTest, TrueRangeSkipsBarsWithoutAUsablePredecessor) {
  TABars bars = ClosesToBars({100, 110, 90, 95});
  bars[1].date = 0;
  TAValueRows rows = Prepared(bars);
  TATrueRange(bars, rows, 0, 4, 1);
  EXPECT_EQ(4.0, rows[0].GetValue(0));
  EXPECT_EQ(std::vector<double>(4, M), rows[1].values);
  EXPECT_EQ(std::vector<double>(4, M), rows[2].values);
  EXPECT_EQ(7.0, rows[3].GetValue(0));  // previous close 90 below the low 93
}

// ---- mass index ----

TEST(FormulaTrendTest, MassIndexSumsRatiosFromItsFirstRow) {
  const TABars bars = TrendWander(45);
  const TAValueRows rows = FullRun(&TACalcMassIndex, bars, {9, 25});
  // Hand-run averages for row 1.
  const double r0 = bars[0].high - bars[0].low, r1 = bars[1].high - bars[1].low;
  const double e1 = (8 * r0 + 2 * r1) / 10, e2 = (8 * r0 + 2 * e1) / 10;
  EXPECT_EQ((std::vector<double>{M, r0, r0, 1.0}), rows[0].values);
  EXPECT_DOUBLE_EQ(e1, rows[1].GetValue(1));
  EXPECT_DOUBLE_EQ(e2, rows[1].GetValue(2));
  EXPECT_DOUBLE_EQ(e1 / e2, rows[1].GetValue(3));
  for (int i = 0; i < 33; ++i) EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(0)) << i;
  for (int a : {33, 34, 44}) {
    double sum = 0;
    for (int r = a - 24; r <= a; ++r) sum += rows[static_cast<size_t>(r)].GetValue(3);
    EXPECT_NEAR(sum, rows[static_cast<size_t>(a)].GetValue(0), 1e-9) << a;
  }
}

TEST(FormulaTrendTest, MassIndexRatioIsZeroWithoutRange) {
  TABars bars;
  for (int i = 0; i < 6; ++i) bars.push_back(TrendBar(i, 100, 100, 100));
  const TAValueRows rows = FullRun(&TACalcMassIndex, bars, {2, 2});
  EXPECT_EQ((std::vector<double>{M, 0, 0, 0}), rows[0].values);
  EXPECT_EQ(0.0, rows[3].GetValue(0));
  EXPECT_EQ(0.0, rows[5].GetValue(0));
}

// ---- vertical horizontal filter ----

TEST(FormulaTrendTest, VHFHandComputedAndFlat) {
  const TABars bars = ClosesToBars({100, 104, 101, 109, 103});
  const TAValueRows rows = FullRun(&TACalcVHF, bars, {3});
  const double changes[] = {0, 4, 3, 8, 6};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(changes[i], rows[static_cast<size_t>(i)].GetValue(1)) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(0)) << i;
  EXPECT_DOUBLE_EQ((109.0 - 101) / (4 + 3 + 8), rows[3].GetValue(0));
  EXPECT_DOUBLE_EQ((109.0 - 101) / (3 + 8 + 6), rows[4].GetValue(0));

  const TAValueRows flat = FullRun(&TACalcVHF, ClosesToBars({50, 50, 50, 50, 50}), {3});
  EXPECT_EQ(M, flat[2].GetValue(0));
  EXPECT_EQ(1.0, flat[3].GetValue(0));
  EXPECT_EQ(1.0, flat[4].GetValue(0));
}

// A skipped bar inside the window neither lowers the lowest close with its empty close nor
// adds changes: the rows come out as over the usable bars, the window only one bar shorter.
TEST(FormulaTrendTest, VHFSkipsBarsWithoutDateOrClose) {
  TABars bars = ClosesToBars({100, 104, 0, 101, 109, 103, 107});
  bars[2].date = 0;
  TAValueRows rows = FullRun(&TACalcVHF, bars, {3});
  EXPECT_EQ(std::vector<double>(4, M), rows[2].values);
  const double changes[] = {0, 4, M, 3, 8, 6, 4};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(changes[i], rows[static_cast<size_t>(i)].GetValue(1)) << i;
  // Row 3's window 1..3 holds bars 1 and 3 only; row 4's window 2..4 bars 3 and 4.
  EXPECT_DOUBLE_EQ((104.0 - 101) / (4 + 3), rows[3].GetValue(0));
  EXPECT_DOUBLE_EQ((109.0 - 101) / (3 + 8), rows[4].GetValue(0));
  EXPECT_DOUBLE_EQ((109.0 - 101) / (3 + 8 + 6), rows[5].GetValue(0));

  // A dated bar whose close is missing is skipped the same way.
  TABars missing = ClosesToBars({100, 104, 0, 101, 109, 103, 107});
  missing[2].close = TA_NO_INT;
  const TAValueRows m = FullRun(&TACalcVHF, missing, {3});
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(rows[static_cast<size_t>(i)].values, m[static_cast<size_t>(i)].values) << i;

  // A tail from the bar after the gap walks back over it to the last usable close.
  TAValueRows tail = rows;
  for (size_t i = 3; i < 7; ++i) tail[i].values = std::vector<double>(4, M);
  ASSERT_TRUE(TACalcVHF(bars, tail, {3}, 3, 7));
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(rows[static_cast<size_t>(i)].values, tail[static_cast<size_t>(i)].values) << i;
}

// ---- close breakout ----

TEST(FormulaTrendTest, BreakoutStateFollowsTheWindow) {
  const TAValueRows rows =
      FullRun(&TACalcBreakoutState, ClosesToBars({10, 10, 10, 12, 9, 11, 11}), {3});
  const std::vector<std::vector<double>> want = {
      {10, 10, 3, M}, {10, 10, 3, M}, {10, 10, 3, M}, {10, 12, 1, M},
      {12, 9, 2, M},  {9, 11, 2, M},  {11, 11, 2, M},  // 11 inside 9..12: the state holds
  };
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(want[i], rows[i].values) << i;
}

// ---- n-line break ----

struct LineCase {
  const char* what;
  std::vector<int32_t> closes;
  std::vector<std::vector<double>> rows;
};

TEST(FormulaTrendTest, LineBreakLines) {
  const LineCase cases[] = {
      {"three up lines, then a down reversal below the third line back",
       {10, 11, 12, 13, 9},
       {{10, 10, 3, M, M, -1},
        {11, 10, 1, 10, 11, 1},
        {12, 11, 1, 11, 12, 1},
        {13, 12, 1, 12, 13, 1},
        {12, 9, 2, 12, 9, 1}}},
      {"the search reaching the start row finds no line there",
       {10, 11, 12, 9},
       {{10, 10, 3, M, M, -1},
        {11, 10, 1, 10, 11, 1},
        {12, 11, 1, 11, 12, 1},
        {12, 12, 3, 11, 12, -1}}},
      {"flat start, falling lines, an up reversal above them",
       {20, 20, 18, 17, 16, 21},
       {{20, 20, 3, M, M, -1},
        {20, 20, 3, M, M, -1},
        {20, 18, 2, 20, 18, 1},
        {18, 17, 2, 18, 17, 1},
        {17, 16, 2, 17, 16, 1},
        {21, 17, 1, 17, 21, 1}}},
      {"no reversal inside the lines: the current line is carried",
       {20, 18, 17, 16, 19, 15},
       {{20, 20, 3, M, M, -1},
        {20, 18, 2, 20, 18, 1},
        {18, 17, 2, 18, 17, 1},
        {17, 16, 2, 17, 16, 1},
        {16, 16, 3, 17, 16, -1},
        {16, 15, 2, 16, 15, 1}}},
  };
  for (const LineCase& c : cases) {
    const TAValueRows rows = FullRun(&TACalcLineBreak, ClosesToBars(c.closes), {3});
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(c.rows[i], rows[i].values) << c.what << i;
  }
}

TEST(FormulaTrendTest, LineBreakStopsAtTheFirstUnusableBar) {
  TABars bars = ClosesToBars({10, 11, 12, 13, 14});
  bars[3].date = 0;
  TAValueRows rows = Prepared(bars);
  EXPECT_TRUE(TACalcLineBreak(bars, rows, {3}, 0, 5));
  EXPECT_EQ((std::vector<double>{12, 11, 1, 11, 12, 1}), rows[2].values);
  EXPECT_EQ(std::vector<double>(4, M), rows[3].values);
  EXPECT_EQ(std::vector<double>(4, M), rows[4].values);

  // Without a usable first bar the full calculation fails.
  bars[0].date = 0;
  rows = Prepared(bars);
  EXPECT_FALSE(TACalcLineBreak(bars, rows, {3}, 0, 5));

  // A missing first close leaves its row missing; the next close is the one the lines start
  // from.
  TABars late = ClosesToBars({0, 10, 10, 11});
  late[0].close = TA_NO_INT;
  rows = Prepared(late);
  EXPECT_TRUE(TACalcLineBreak(late, rows, {3}, 0, 4));
  EXPECT_EQ(std::vector<double>(6, M), rows[0].values);
  EXPECT_EQ((std::vector<double>{10, 10, 3, M, M, -1}), rows[2].values);
  EXPECT_EQ((std::vector<double>{11, 10, 1, 10, 11, 1}), rows[3].values);

  // An incremental run after rows without a current line starts over from row 0.
  const TABars flat = ClosesToBars({10, 10, 10, 12});
  rows = Prepared(flat);
  rows[0].values = {99, 99, 99, 99};
  EXPECT_TRUE(TACalcLineBreak(flat, rows, {3}, 3, 4));
  EXPECT_EQ((std::vector<double>{10, 10, 3, M, M, -1}), rows[0].values);
  EXPECT_EQ((std::vector<double>{12, 10, 1, 10, 12, 1}), rows[3].values);
}

}  // namespace
