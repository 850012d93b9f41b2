// Data-series formulas: the per-bar copies and their bar tests, the change lines, the running
// difference, the moving-sum ratio and the share average, over small hand-made series.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qo/formula/FormulaDataSeries.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace formula_dataseries_test {

struct Cells {
  int32_t date;
  std::vector<double> x;
};

// Bars carrying the cells as extras; a date of 0 is a bar without a record.
TABars SeriesBars(const std::vector<Cells>& cells) {
  TABars bars;
  for (const Cells& c : cells) bars.push_back(TABar(c.date, 0, 0, 0, 0, 0, 0.0, c.x));
  return bars;
}

std::vector<double> Row(const TAValueRows& rows, int i) {
  return {rows[static_cast<size_t>(i)].GetValue(0), rows[static_cast<size_t>(i)].GetValue(1),
          rows[static_cast<size_t>(i)].GetValue(2)};
}

TAValueRows RunAll(Formula f, const TABars& bars, std::vector<int32_t> params = {}) {
  return FullRun(f, bars, params);
}

TEST(FormulaDataSeriesTest, PerBarCopiesAndTheirBarTests) {
  const TABars bars = SeriesBars({{20260105, {7, 3, 2}}, {0, {7, 3, 2}}, {TA_NO_INT, {7, 3, 2}}});
  struct Case {
    const char* what;
    Formula f;
    std::vector<double> dated, noDate, minDate;
  };
  const Case cases[] = {
      {"copy", &TACopyExtra, {7, M, M}, {M, M, M}, {7, M, M}},
      {"negated", &TACalcBasDifNeg, {-7, M, M}, {M, M, M}, {M, M, M}},
      {"pair", &TACalcValuePairDiff, {7, 3, 4}, {M, M, M}, {7, 3, 4}},
      {"bid ask", &TACalcBidAsk, {7, 3, 4}, {M, M, M}, {7, 3, 4}},
      {"average bid ask", &TACalcAvgBidAsk, {7, 3, 4}, {M, M, M}, {7, 3, 4}},
      {"in out", &TACalcInOut, {7, 3, -4}, {M, M, M}, {7, 3, -4}},
      {"in out alt", &TACalcInOutAlt, {7, 3, -4}, {M, M, M}, {7, 3, -4}},
      {"triple", &TACalcExtraTriple, {2, 7, 3}, {M, M, M}, {2, 7, 3}},
  };
  for (const Case& c : cases) {
    const TAValueRows rows = RunAll(c.f, bars);
    SCOPED_TRACE(c.what);
    ExpectNear(c.dated, Row(rows, 0));
    ExpectNear(c.noDate, Row(rows, 1));
    ExpectNear(c.minDate, Row(rows, 2));
  }
}

// Bars of a series carry different value counts (a bar with fewer values, one grown, one
// shrunk): a cell a bar does not hold reads as 0, in the columns and sums alike.
TEST(FormulaDataSeriesTest, CellsABarDoesNotHoldReadAsZero) {
  TABars bars = SeriesBars(
      {{20260105, {5}}, {20260106, {6, 2, 1, 1}}, {20260107, {}}, {20260108, {8, 4, 2, 2}}});
  bars[3].extra.resize(1);
  bars[2].SetExtra(3.0, 1);
  const TAValueRows pairs = RunAll(&TACalcValuePairDiff, bars);
  ExpectNear({5, 0, 5}, Row(pairs, 0));
  ExpectNear({6, 2, 4}, Row(pairs, 1));
  ExpectNear({0, 3, -3}, Row(pairs, 2));
  ExpectNear({8, 0, 8}, Row(pairs, 3));
  const TAValueRows triple = RunAll(&TACalcExtraTriple, bars);
  ExpectNear({0, 8, 0}, Row(triple, 3));

  // Bars with no value columns at all read 0 everywhere.
  const TABars bare = SeriesBars({{20260105, {}}, {20260106, {}}});
  ASSERT_EQ(nullptr, bare.Extras(0));
  ExpectNear({0, 0, 0}, Row(RunAll(&TACalcValuePairDiff, bare), 1));
  ExpectNear({0, 0, M}, Row(RunAll(&TACalcOpenBidAsk, bare), 1));
}

TEST(FormulaDataSeriesTest, ShareOfTheSecondValueSkipsEmptyRows) {
  const TABars bars = SeriesBars(
      {{20260105, {300, 100}}, {20260106, {300, 0}}, {20260107, {0, 0}}, {0, {300, 100}}});
  const TAValueRows rows = RunAll(&TACalcInOutRatio, bars);
  ExpectNear({25, M, M}, Row(rows, 0));
  ExpectNear({0, M, M}, Row(rows, 1));
  // Both zero and no date: the prepared row stays as it was.
  EXPECT_TRUE(Untouched(rows[2]));
  EXPECT_TRUE(Untouched(rows[3]));
}

TEST(FormulaDataSeriesTest, ChangeLinesFollowThePreviousRow) {
  const TABars bars = SeriesBars({{20260105, {4, 1}},
                                  {20260106, {6, 3}},
                                  {20260107, {5, 2}},
                                  {0, {9, 9}},
                                  {20260109, {8, 4}}});
  const TAValueRows first = RunAll(&TACalcOpenBidAsk, bars);
  ExpectNear({0, 2, -1, M, M}, Column(first, 1));
  ExpectNear({4, 6, 5, M, 8}, Column(first, 0));
  const TAValueRows second = RunAll(&TACalcOpenBidAskSecond, bars);
  ExpectNear({0, 2, -1, M, M}, Column(second, 1));
  ExpectNear({1, 3, 2, M, 4}, Column(second, 0));
  // A run over the newest rows goes on from the row before it.
  TAValueRows tail = first;
  for (int i = 2; i < 5; ++i) tail[static_cast<size_t>(i)].values = std::vector<double>(4, M);
  ASSERT_TRUE(TACalcOpenBidAsk(bars, tail, {}, 2, 5));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(first[static_cast<size_t>(i)].values, tail[static_cast<size_t>(i)].values);
}

TEST(FormulaDataSeriesTest, MovingSumRatioStartsOnTheFirstFullWindow) {
  std::vector<Cells> cells;
  for (int i = 0; i < 13; ++i)
    cells.push_back({20260105 + i, {10.0 + i, 5.0 + i % 3, 8.0 + i % 4, 4.0 + i}});
  const TABars bars = SeriesBars(cells);
  const TAValueRows rows = RunAll(&TACalcTRIN, bars, {10});
  for (int i = 0; i < 9; ++i) EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(0)) << i;
  auto ratio = [&](int from, int to) {
    double s[4] = {};
    for (int i = from; i <= to; ++i)
      for (int k = 0; k < 4; ++k) s[k] += cells[static_cast<size_t>(i)].x[static_cast<size_t>(k)];
    return (s[0] / s[1]) / (s[2] / s[3]);
  };
  EXPECT_NEAR(ratio(0, 9), rows[9].GetValue(0), 1e-12);
  EXPECT_NEAR(ratio(3, 12), rows[12].GetValue(0), 1e-12);
  EXPECT_EQ(M, rows[12].GetValue(1));

  // Zero sums: 0 on the first full window, 1 after it.
  std::vector<Cells> zeros(12, Cells{20260105, {1, 1, 0, 1}});
  const TAValueRows z = RunAll(&TACalcTRIN, SeriesBars(zeros), {10});
  EXPECT_EQ(0.0, z[9].GetValue(0));
  EXPECT_EQ(1.0, z[11].GetValue(0));
  TAValueRows untouched = Prepared(bars);
  EXPECT_FALSE(TACalcTRIN(bars, untouched, {0}, 0, 13));
  EXPECT_TRUE(Untouched(untouched[9]));
}

// A longer series with undated bars and zero sums, computed from different starts: every row is
// the ratio of its window's four sums (1 where a divisor sum is 0), the window restarting after
// an undated bar, whichever row a run starts on.
TEST(FormulaDataSeriesTest, MovingSumRatioOverALongSeries) {
  const int n = 4;
  std::vector<Cells> cells;
  for (int i = 0; i < 60; ++i) {
    const bool dated = i != 23 && i != 40 && i != 41;
    cells.push_back(
        {dated ? 20260105 + i : 0,
         {10.0 + i % 7, i >= 30 && i < 36 ? 0.0 : 5.0 + i % 3, 8.0 + i % 4 * 0.5, 4.0 + i % 5}});
  }
  const TABars bars = SeriesBars(cells);
  std::vector<double> want(cells.size(), M);
  double s[4] = {};
  for (int i = 0; i < 60; ++i) {
    if (!cells[static_cast<size_t>(i)].date) {
      s[0] = s[1] = s[2] = s[3] = 0;
      continue;
    }
    for (int k = 0; k < 4; ++k)
      s[k] = i < n ? cells[static_cast<size_t>(i)].x[static_cast<size_t>(k)] + s[k]
                   : s[k] - cells[static_cast<size_t>(i - n)].x[static_cast<size_t>(k)] +
                         cells[static_cast<size_t>(i)].x[static_cast<size_t>(k)];
    const bool divides = s[1] != 0 && s[2] != 0 && s[3] != 0;
    if (i == n - 1)
      want[static_cast<size_t>(i)] = divides && s[0] != 0 ? (s[0] / s[1]) / (s[2] / s[3]) : 0.0;
    if (i >= n) want[static_cast<size_t>(i)] = divides ? (s[0] / s[1]) / (s[2] / s[3]) : 1.0;
  }
  for (int from : {0, 7, 24, 41}) {
    SCOPED_TRACE(from);
    TAValueRows rows = RunAll(&TACalcTRIN, bars, {n});
    for (int i = from; i < 60; ++i) rows[static_cast<size_t>(i)].values = {M, M, M, M};
    ASSERT_TRUE(TACalcTRIN(bars, rows, {n}, from, 60));
    for (int i = 0; i < 60; ++i)
      EXPECT_EQ(want[static_cast<size_t>(i)], rows[static_cast<size_t>(i)].GetValue(0)) << i;
  }
}

TEST(FormulaDataSeriesTest, ShareAverageSeedsAfterTheFirstBarAndAfterGaps) {
  const int n = 4;
  std::vector<Cells> cells;
  for (int i = 0; i < 16; ++i) cells.push_back({20260105 + i, {1.0 + i, 3.0}});
  cells[9].date = 0;    // a gap restarts the average at 9 + n
  cells[5].x = {0, 0};  // an empty bar counts as an even share
  const TAValueRows rows = RunAll(&TACalcExtraRatioEMA, SeriesBars(cells), {n});
  auto share = [&](int i) {
    const double a = cells[static_cast<size_t>(i)].x[0], b = cells[static_cast<size_t>(i)].x[1];
    return a + b == 0 ? 50.0 : a / (a + b) * 100.0;
  };
  std::vector<double> want(16, M);
  double e = share(1);  // seeded on bar 1
  for (int i = 2; i < 9; ++i) {
    e = ((n - 1) * e + 2 * share(i)) / (n + 1);
    if (i >= n) want[static_cast<size_t>(i)] = e;
  }
  e = share(13);
  want[13] = e;
  for (int i = 14; i < 16; ++i)
    want[static_cast<size_t>(i)] = e = ((n - 1) * e + 2 * share(i)) / (n + 1);
  ExpectNear(want, Column(rows, 0));
}

// The share average over a series with gaps (bars without a date), run from each of the given
// rows: every row still equals, to the last bit, the average taken row after row (seeded after
// the first bar and again n bars after each gap, an empty bar an even share), its next two
// values missing; the rows before the run are left alone.
void CheckShareAverage(int count, const std::vector<int>& gaps, const std::vector<int>& froms) {
  const int n = 4;
  auto isGap = [&gaps](int i) { return std::find(gaps.begin(), gaps.end(), i) != gaps.end(); };
  std::vector<Cells> cells;
  for (int i = 0; i < count; ++i)
    cells.push_back({isGap(i) ? 0 : 20260105 + i,
                     {i % 97 == 5 ? 0.0 : 1.0 + (i * 31) % 53 * 0.25, i % 97 == 5 ? 0.0 : 3.0}});
  const TABars bars = SeriesBars(cells);
  auto share = [&](int i) {
    const double a = cells[static_cast<size_t>(i)].x[0], b = cells[static_cast<size_t>(i)].x[1];
    return a + b == 0 ? 50.0 : a / (a + b) * 100.0;
  };
  // Row after row: seeded on bar 1 (the first window), then on the n-th bar after each gap.
  std::vector<double> want(static_cast<size_t>(count), M);
  double e = M;
  for (int i = 1; i < count; ++i) {
    if (isGap(i)) {
      e = M;
      continue;
    }
    if (i == 1 || isGap(i - n)) {
      e = share(i);
    } else if (e != M) {
      e = ((n - 1) * e + 2.0 * share(i)) / (n + 1);
    }
    if (i >= n && e != M) want[static_cast<size_t>(i)] = e;
  }
  for (const int from : froms) {
    SCOPED_TRACE(from);
    TAValueRows rows = Prepared(bars);
    ASSERT_TRUE(TACalcExtraRatioEMA(bars, rows, {n}, from, count));
    for (int i = 0; i < from; ++i) ASSERT_TRUE(Untouched(rows[static_cast<size_t>(i)])) << i;
    for (int i = from; i < count; ++i) {
      const TAValueRowCRef row = rows[static_cast<size_t>(i)];
      ASSERT_EQ(want[static_cast<size_t>(i)], row.GetValue(0)) << i;
      ASSERT_EQ(M, row.GetValue(1)) << i;
      ASSERT_EQ(M, row.GetValue(2)) << i;
    }
  }
}

// Over a long series the average's chain goes in parts side by side, whichever row a run starts
// writing on.
TEST(FormulaDataSeriesTest, ShareAverageOverALongSeries) {
  CheckShareAverage(30000, {9, 17000}, {0, 5000, 16990});
}

// Runs of dated bars over several of the blocks the average goes through at a time (32,768
// rows), each block's chain continuing the last block's, from a run's first row and from rows
// inside it.
TEST(FormulaDataSeriesTest, ShareAverageOverRunsOfSeveralBlocks) {
  CheckShareAverage(150000, {9, 70003}, {0, 5000, 70000, 100000});
}

TEST(FormulaDataSeriesTest, EmptySeriesFails) {
  const Formula all[] = {&TACopyExtra,         &TACalcBasDifNeg,
                         &TACalcValuePairDiff, &TACalcBidAsk,
                         &TACalcAvgBidAsk,     &TACalcInOut,
                         &TACalcInOutAlt,      &TACalcInOutRatio,
                         &TACalcOpenBidAsk,    &TACalcOpenBidAskSecond,
                         &TACalcExtraTriple,   &TACalcTRIN,
                         &TACalcExtraRatioEMA};
  for (Formula f : all) {
    TAValueRows rows = Prepared(2);
    EXPECT_FALSE(f(TABars(), rows, {10}, 0, 2));
    EXPECT_TRUE(Untouched(rows[0]));
  }
}

}  // namespace formula_dataseries_test
