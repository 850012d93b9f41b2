// The AR and BR sentiment ratios on small hand-worked bar series.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/formula/FormulaVolumeAR.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace {

struct Ohlc {
  int32_t open, high, low, close;
};

TABars MakeBars(const std::vector<Ohlc>& prices) {
  TABars bars;
  for (size_t i = 0; i < prices.size(); ++i) {
    const Ohlc& p = prices[i];
    bars.emplace_back(20260105 + static_cast<int>(i), 0, p.open, p.high, p.low, p.close, 100.0);
  }
  return bars;
}

// Rows pre-filled with a marker, so rows the formula skips show as untouched.
TAValueRows RatioRows(Formula f, const TABars& bars, int period) {
  TAValueRows rows(bars.size());
  for (auto&& r : rows) r.SetValues({7.0, 7.0, 7.0});
  EXPECT_TRUE(f(bars, rows, {period}, 0, static_cast<int>(bars.size())));
  return rows;
}

// b0..b3 hand-worked below; b4 gaps up over b3's close, b5 closes at 0.
const std::vector<Ohlc> kPrices = {
    {10, 12, 9, 11}, {11, 14, 10, 13}, {13, 15, 12, 12}, {12, 13, 8, 9}, {20, 22, 18, 21},
};

}  // namespace

TEST(FormulaVolumeARTest, RatiosOverTheirWindows) {
  const TABars bars = MakeBars(kPrices);
  struct Case {
    const char* name;
    Formula f;
    std::vector<double> line0;
  } cases[] = {
      // AR row 2: up 2+3+2, down 1+1+1; row 3: up 3+2+1, down 1+1+4; row 4: up 2+1+2, down 1+4+2.
      {"AR", &TACalcAR, {M, M, 700.0 / 3, 100.0, 500.0 / 7}},
      // BR row 2 has bars 1-2 only: up 3+2, down 1+1; row 3: up 3+2+1, down 1+1+4. Row 4 keeps
      // the gap's negative term: up 2+1+13, down 1+4+(9-18).
      {"BR", &TACalcBR, {M, M, 250.0, 100.0, -400.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TAValueRows rows = RatioRows(c.f, bars, 3);
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_NEAR(c.line0[r], rows[r].GetValue(0), 1e-9) << r;
      EXPECT_EQ(0.0, rows[r].GetValue(1)) << r;
      EXPECT_EQ(0.0, rows[r].GetValue(2)) << r;
    }
  }
}

TEST(FormulaVolumeARTest, ZeroCloseNoDownRangeAndUndatedBars) {
  // Opens on the lows and no close below the previous low: nothing reaches down.
  TABars up = MakeBars(
      {{10, 12, 10, 11}, {11, 14, 11, 13}, {13, 15, 13, 14}, {14, 16, 14, 0}, {15, 17, 15, 16}});
  up[4].date = 0;
  for (Formula f : {&TACalcAR, &TACalcBR}) {
    const TAValueRows rows = RatioRows(f, up, 2);
    EXPECT_EQ(M, rows[0].GetValue(0));
    EXPECT_EQ(1000.0, rows[2].GetValue(0));
    EXPECT_EQ(-1.0, rows[3].GetValue(0));
    // A bar without a date leaves its row as it was.
    EXPECT_EQ((std::vector<double>{7.0, 7.0, 7.0}), rows[4].GetValues());
  }
  // AR's window of row 1 holds bars 0 and 1.
  EXPECT_EQ(1000.0, RatioRows(&TACalcAR, up, 2)[1].GetValue(0));
  // BR of period 1 at row 0 has no previous close: an empty window.
  EXPECT_EQ(1000.0, RatioRows(&TACalcBR, MakeBars(kPrices), 1)[0].GetValue(0));
  EXPECT_DOUBLE_EQ(100.0 * 3 / 1, RatioRows(&TACalcBR, MakeBars(kPrices), 1)[1].GetValue(0));
}

TEST(FormulaVolumeARTest, RangeClampedAndNoBarsFail) {
  const TABars bars = MakeBars(kPrices);
  TAValueRows rows(3);
  // Only rows that have both a bar and a row, and only those of the range.
  EXPECT_TRUE(TACalcAR(bars, rows, {3}, 2, 50));
  EXPECT_NEAR(700.0 / 3, rows[2].GetValue(0), 1e-9);
  EXPECT_EQ(0, rows[1].GetValueCount());
  TAValueRows none(2);
  EXPECT_FALSE(TACalcAR({}, none, {3}, 0, 2));
  EXPECT_FALSE(TACalcBR({}, none, {3}, 0, 2));
}
