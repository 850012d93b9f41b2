#pragma once
// What the formula tests share: prepared rows, bars from closes, readers of the rows and the
// check that an incremental run continues a full one.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "qo/formula/TABar.h"

namespace formulatest {

constexpr double M = TA_NO_VALUE;

// A formula over bars with its parameters, run on rows [from, to).
using Formula = bool (*)(const TABars&, TAValueRows&, const std::vector<int32_t>&, int, int);
// A formula with its bars and parameters bound, run on rows [from, to).
using RowCalc = std::function<bool(TAValueRows&, int from, int to)>;

// Rows as a fresh preparation leaves them: four missing values.
inline TAValueRows Prepared(size_t n) {
  return TAValueRows(n, TAValueRow(20260101, 0, {M, M, M, M}));
}

// Rows as an indicator prepares them: the bar's date and time, four missing values.
inline TAValueRows Prepared(const TABars& bars) {
  TAValueRows rows;
  for (const TABar& b : bars) rows.emplace_back(b.date, b.time, std::vector<double>(4, M));
  return rows;
}

inline bool Untouched(const TAValueRow& row) { return row.values == std::vector<double>(4, M); }

// Bars with high = close + 2 and low = close - 2, so every price kind but 4's weighting is the
// close; dates count up from 2 January 2026.
inline TABars ClosesToBars(const std::vector<int32_t>& closes) {
  TABars bars;
  for (size_t i = 0; i < closes.size(); ++i) {
    const int32_t c = closes[i];
    bars.emplace_back(20260102 + static_cast<int32_t>(i), 0, c, c + 2, c - 2, c, 1000.0);
  }
  return bars;
}

// Rows prepared for the bars and calculated in full.
inline TAValueRows FullRun(Formula f, const TABars& bars, const std::vector<int32_t>& params) {
  TAValueRows rows = Prepared(bars);
  EXPECT_TRUE(f(bars, rows, params, 0, static_cast<int>(bars.size())));
  return rows;
}

// Value k of every row.
inline std::vector<double> Column(const TAValueRows& rows, int k) {
  std::vector<double> out;
  for (const TAValueRow& r : rows) out.push_back(r.GetValue(k));
  return out;
}

// A row's values as a plain vector.
inline std::vector<double> AsVector(const TAValues& v) { return {v.begin(), v.end()}; }

// Missing values exactly, the others within rounding.
inline void ExpectNear(const std::vector<double>& want, const std::vector<double>& got) {
  ASSERT_EQ(want.size(), got.size());
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] == M)
      EXPECT_EQ(M, got[i]) << "row " << i;
    else
      EXPECT_NEAR(want[i], got[i], 1e-9) << "row " << i;
  }
}

inline void ExpectNear(const std::vector<double>& want, const TAValues& got) {
  ExpectNear(want, std::vector<double>(got.begin(), got.end()));
}

// The leading values of row r, as ExpectNear checks them.
inline void ExpectValues(const std::vector<double>& expected, const TAValueRow& row, int r) {
  for (size_t k = 0; k < expected.size(); ++k) {
    const double got = row.GetValue(static_cast<int>(k));
    if (expected[k] == M)
      EXPECT_EQ(M, got) << "row " << r << " value " << k;
    else
      EXPECT_NEAR(expected[k], got, 1e-9) << "row " << r << " value " << k;
  }
}

// A full run over rows [0, to) of rowCount prepared rows, then for each start a run over the
// rows from start on of a copy whose rows from start on are prepared afresh, as the incremental
// calculation does: every row must come out the same (within `tolerance` when given, for
// formulas whose running sums start at another bar in the tail).
inline void ExpectTailMatchesFull(const RowCalc& calc, size_t rowCount, int to,
                                  const std::vector<int>& starts, double tolerance = 0.0) {
  TAValueRows full = Prepared(rowCount);
  ASSERT_TRUE(calc(full, 0, to));
  for (int start : starts) {
    SCOPED_TRACE(::testing::Message() << "tail from " << start);
    TAValueRows tail = full;
    for (size_t i = static_cast<size_t>(start); i < rowCount; ++i)
      tail[i] = TAValueRow(20260101, 0, {M, M, M, M});
    ASSERT_TRUE(calc(tail, start, to));
    for (size_t i = 0; i < rowCount; ++i) {
      SCOPED_TRACE(i);
      const TAValues& a = full[i].values;
      const TAValues& b = tail[i].values;
      ASSERT_EQ(a.size(), b.size());
      for (size_t k = 0; k < a.size(); ++k) {
        if (tolerance == 0.0 || a[k] == M)
          EXPECT_EQ(a[k], b[k]) << "value " << k;
        else
          EXPECT_NEAR(a[k], b[k], tolerance) << "value " << k;
      }
    }
  }
}

// The same over n rows, all of them calculated.
inline void ExpectTailMatchesFull(const RowCalc& calc, int n, const std::vector<int>& starts,
                                  double tolerance = 0.0) {
  ExpectTailMatchesFull(calc, static_cast<size_t>(n), n, starts, tolerance);
}

}  // namespace formulatest
