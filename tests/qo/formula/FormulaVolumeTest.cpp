// Volume formulas: hand-computed rows, warm-up rows, anchored re-basing, skipped bars, failures,
// and the incremental forms reproducing the full ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qo/formula/FormulaLib.h"
#include "qo/formula/FormulaVolume.h"
#include "tests/qo/formula/FormulaTestSupport.h"

using namespace formulatest;

namespace {

// Open, high, low, close, volume of five days.
TABars VolumeFive() {
  return {{20260105, 0, 10, 12, 9, 11, 100.0},
          {20260106, 0, 11, 14, 10, 13, 200.0},
          {20260107, 0, 13, 13, 11, 12, 150.0},
          {20260108, 0, 12, 15, 12, 15, 300.0},
          {20260109, 0, 15, 16, 14, 14, 100.0}};
}

// Closes and volumes with every kind of step, for the window formulas.
TABars VolumeWander(int n) {
  TABars bars;
  int32_t c = 500;
  for (int i = 0; i < n; ++i) {
    c += ((i * 37) % 23) % 5 - 2;
    bars.emplace_back(20260102 + i, 0, c - 1, c + 4 + i % 3, c - 3 - i % 2, c,
                      1000.0 + (i * 53) % 400);
  }
  return bars;
}

TEST(FormulaVolume, VolumeAveragesAndTheirRunningSums) {
  TABars bars = VolumeFive();
  TAValueRows rows = Prepared(bars);
  // Periods 1, 2, off, 3, off: line 0 is the volume, an off period keeps 0.
  ASSERT_TRUE(TACalcVolumeMA(bars, rows, {1, 2, 0, 3, 0}, 0, 5));
  ExpectValues({100, M, 0, M, 0, 100, 100, 0, 100, 0}, rows[0], 0);
  ExpectValues({200, 150, 0, M, 0, 200, 300, 0, 300, 0}, rows[1], 1);
  ExpectValues({150, 175, 0, 150, 0, 150, 350, 0, 450, 0}, rows[2], 2);
  ExpectValues({300, 225, 0, 650.0 / 3, 0, 300, 450, 0, 650, 0}, rows[3], 3);
  ExpectValues({100, 200, 0, 550.0 / 3, 0, 100, 400, 0, 550, 0}, rows[4], 4);

  // The newest rows again, continuing from the row before them.
  TAValueRows tail = rows;
  tail[3] = tail[4] = TAValueRow(20260108, 0, std::vector<double>(4, M));
  ASSERT_TRUE(TACalcVolumeMA(bars, tail, {1, 2, 0, 3, 0}, 3, 5));
  EXPECT_EQ(rows[3].values, tail[3].values);
  EXPECT_EQ(rows[4].values, tail[4].values);

  EXPECT_FALSE(TACalcVolumeMA({}, rows, {1, 2, 0, 3, 0}, 0, 5));
}

TEST(FormulaVolume, VolumeAveragesPassOverAnUndatedBar) {
  TABars bars = VolumeFive();
  bars[2].date = 0;
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcVolumeMA(bars, rows, {1, 2, 0, 0, 0}, 0, 5));
  EXPECT_TRUE(Untouched(rows[2]));
  // Windows around the skipped bar count the usable bars in them, and the volume line stays the
  // volume of its own bar.
  ExpectValues({300, 150, 0, 0, 0, 300, 300}, rows[3], 3);
  ExpectValues({100, 200, 0, 0, 0, 100, 400}, rows[4], 4);
}

TEST(FormulaVolume, VolumeAveragesAfterSkippedDaysLeaveTheWindow) {
  // Each average is the volume of the usable days in its window, also once a skipped day has
  // passed out of it: the running sums neither lose a day's volume nor take one out twice.
  TABars bars = VolumeWander(30);
  for (int g : {10, 11, 19}) bars[static_cast<size_t>(g)].date = 0;
  const std::vector<int32_t> periods = {1, 3, 5, 2, 4};
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcVolumeMA(bars, rows, periods, 0, 30));
  for (int a = 0; a < 30; ++a) {
    if (bars[static_cast<size_t>(a)].date == 0) {
      EXPECT_TRUE(Untouched(rows[static_cast<size_t>(a)])) << a;
      continue;
    }
    for (int k = 0; k < 5; ++k) {
      const int d = periods[static_cast<size_t>(k)];
      double sum = 0;
      for (int i = std::max(a - d + 1, 0); i <= a; ++i)
        if (bars[static_cast<size_t>(i)].date != 0) sum += bars[static_cast<size_t>(i)].volume;
      const TAValueRow& row = rows[static_cast<size_t>(a)];
      EXPECT_NEAR(sum, row.GetValue(5 + k), 1e-9) << "row " << a << " period " << d;
      if (a >= d - 1) {
        EXPECT_NEAR(sum / d, row.GetValue(k), 1e-9) << "row " << a << " period " << d;
      }
    }
  }
}

TABars ObvBars() {
  return {{20260105, 0, 10, 10, 10, 10, 5.0},
          {20260106, 0, 11, 11, 11, 11, 6.0},
          {20260107, 0, 11, 11, 11, 11, 7.0},
          {20260108, 0, 10, 10, 10, 10, 8.0}};
}

TEST(FormulaVolume, OnBalanceVolumeIsRebasedAtTheAnchorRow) {
  const TABars bars = ObvBars();
  // Anchor 301 with spacing 300: the anchor bar is 300, the row before the last.
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcOBV(bars, rows, {300}, 301));
  ExpectValues({0, M, M}, rows[0], 0);
  ExpectValues({0, -6, 0}, rows[1], 1);
  ExpectValues({0, -6, 0}, rows[2], 2);
  ExpectValues({-8, -6, 0}, rows[3], 3);

  // No multiple of the spacing within the rows: the first row anchors, nothing shifts.
  rows = Prepared(bars);
  ASSERT_TRUE(TACalcOBV(bars, rows, {300}, 10));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(0.0, rows[static_cast<size_t>(i)].GetValue(1)) << i;
  ExpectValues({6}, rows[1], 1);
  ExpectValues({-2}, rows[3], 3);

  // A new bar carries the shifted line on; the offset stays inside it.
  TABars more = bars;
  more.emplace_back(20260109, 0, 12, 12, 12, 12, 9.0);
  TAValueRows grown = Prepared(more);
  ASSERT_TRUE(TACalcOBV(bars, grown, {300}, 301));
  ASSERT_TRUE(TACalcOBVTail(more, grown, 4, 5));
  ExpectValues({1, M, M}, grown[4], 4);
  EXPECT_FALSE(TACalcOBVTail(more, grown, 0, 5));
}

TEST(FormulaVolume, AnchoredWilliamsLineReadsZeroAtTheAnchor) {
  const TABars bars = VolumeFive();
  TAValueRows rows = Prepared(bars);
  // Spacing 2, anchor 6 over five rows: the anchor bar 6 is the last row.
  ASSERT_TRUE(TACalcWADAnchored(bars, rows, {2}, 6));
  // The unshifted line is 0, 3, 2, 5, 3; the anchor row 4 shifts it by -3.
  ExpectValues({0, 0, M}, rows[0], 0);
  const double shifted[] = {0, 0, -1, 2, 0};
  for (int i = 1; i < 5; ++i)
    ExpectValues({shifted[i], shifted[i], 0}, rows[static_cast<size_t>(i)], i);
}

using FullFn = bool (*)(const TABars&, TAValueRows&, int);
using TailFn = bool (*)(const TABars&, TAValueRows&, int, int);

struct CumulativeCase {
  std::string name;
  FullFn full;
  TailFn tail;
  // Value 0 of rows 1 to 4 from start bar 1.
  std::vector<double> expected;
  // The same with bar 2 undated (row 2 unwritten).
  std::vector<double> withGap;
};

TEST(FormulaVolume, CumulativeLinesFromTheStartBar) {
  const double pvt2 = -150.0 / 13;
  const std::vector<CumulativeCase> cases = {
      {"WAD", TACalcWAD, TACalcWADTail, {0, -1, 2, 0}, {0, M, 3, 1}},
      {"AD", TACalcAD, TACalcADTail, {100, 100, 400, 300}, {100, M, 400, 300}},
      {"VolumeChangeSum",
       TACalcVolumeChangeSum,
       TACalcVolumeChangeSumTail,
       {2600, 2450, 3350, 3250},
       {2600, M, M, 2500}},
      {"NVI",
       TACalcNVI,
       TACalcNVITail,
       {1, 12.0 / 13, 12.0 / 13, 12.0 / 13 * 14 / 15},
       {1, M, M, 14.0 / 15}},
      {"PVI", TACalcPVI, TACalcPVITail, {1, 1, 1.25, 1.25}, {1, M, M, 1}},
      {"PVT",
       TACalcPVT,
       TACalcPVTTail,
       {0, pvt2, pvt2 + 75, pvt2 + 75 - 100.0 / 15},
       {0, M, M, -100.0 / 15}},
      {"IntradayIntensity",
       TACalcIntradayIntensity,
       TACalcIntradayIntensityTail,
       {100, 25, 325, 275},
       {100, M, 400, 350}},
  };
  for (const CumulativeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TABars bars = VolumeFive();
    TAValueRows rows = Prepared(bars);
    ASSERT_TRUE(c.full(bars, rows, 1));
    EXPECT_TRUE(Untouched(rows[0]));
    for (int i = 1; i < 5; ++i)
      ExpectValues({c.expected[static_cast<size_t>(i - 1)], M, M}, rows[static_cast<size_t>(i)], i);

    // The incremental form over the two newest rows matches the full form.
    TAValueRows tail = rows;
    tail[3] = TAValueRow(bars[3].date, 0, std::vector<double>(4, M));
    tail[4] = TAValueRow(bars[4].date, 0, std::vector<double>(4, M));
    ASSERT_TRUE(c.tail(bars, tail, 3, 5));
    for (int i = 3; i < 5; ++i)
      ExpectValues(AsVector(rows[static_cast<size_t>(i)].values), tail[static_cast<size_t>(i)], i);
    EXPECT_FALSE(c.tail(bars, tail, 0, 5));

    // An undated bar leaves its row alone and the line goes on from the last value written.
    TABars gap = bars;
    gap[2].date = 0;
    TAValueRows gapRows = Prepared(gap);
    ASSERT_TRUE(c.full(gap, gapRows, 1));
    for (int i = 1; i < 5; ++i) {
      const double want = c.withGap[static_cast<size_t>(i - 1)];
      if (want == M)
        EXPECT_TRUE(Untouched(gapRows[static_cast<size_t>(i)])) << i;
      else
        EXPECT_NEAR(want, gapRows[static_cast<size_t>(i)].GetValue(0), 1e-9) << i;
    }

    EXPECT_FALSE(c.full({}, rows, 0));
  }
}

TEST(FormulaVolume, PriceVolumeTrendStartsAtZeroOnTheFirstBar) {
  const TABars bars = VolumeFive();
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcPVT(bars, rows, 0));
  ExpectValues({0, M, M}, rows[0], 0);
  ExpectValues({2.0 / 11 * 200}, rows[1], 1);
  // A previous close of 0 keeps the line where it was.
  TABars zero = bars;
  zero[1].close = 0;
  rows = Prepared(zero);
  ASSERT_TRUE(TACalcPVT(zero, rows, 0));
  ExpectValues({-200}, rows[1], 1);
  ExpectValues({-200}, rows[2], 2);
}

// Up, down and unchanged volume of bars (from, to], counted afresh.
void SideVolumes(const TABars& bars, int from, int to, double* u, double* d, double* e) {
  *u = *d = *e = 0;
  for (int m = from + 1; m <= to; ++m) {
    const TABar& b = bars[static_cast<size_t>(m)];
    const TABar& p = bars[static_cast<size_t>(m - 1)];
    (b.close > p.close ? *u : (b.close < p.close ? *d : *e)) += b.volume;
  }
}

TEST(FormulaVolume, VolumeRatioWindowsAndWarmUp) {
  const TABars bars = VolumeWander(40);
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcVR(bars, rows, {26}, 0, 40));
  for (int i = 0; i < 25; ++i) EXPECT_TRUE(Untouched(rows[static_cast<size_t>(i)])) << i;
  ExpectValues({M, M, M, M, M, M}, rows[25], 25);
  for (int t = 26; t < 40; ++t) {
    double u, d, e;
    SideVolumes(bars, t - 26, t, &u, &d, &e);
    const TABar& out = bars[static_cast<size_t>(t - 25)];
    const TABar& before = bars[static_cast<size_t>(t - 26)];
    const double side = out.close > before.close ? 10 : (out.close == before.close ? 1000 : 100);
    ExpectValues({(u + e / 2) * 100 / (d + e / 2), u, d, e, out.volume, side},
                 rows[static_cast<size_t>(t)], t);
  }

  // Incremental rows continue the carried window.
  TAValueRows tail = rows;
  for (int t = 35; t < 40; ++t)
    tail[static_cast<size_t>(t)] = TAValueRow(bars[static_cast<size_t>(t)].date, 0, {});
  ASSERT_TRUE(TACalcVR(bars, tail, {26}, 35, 40));
  for (int t = 35; t < 40; ++t)
    ExpectValues(AsVector(rows[static_cast<size_t>(t)].values), tail[static_cast<size_t>(t)], t);

  // Nothing fell or stayed: 1000.
  TABars rising;
  for (int i = 0; i < 6; ++i)
    rising.emplace_back(20260105 + i, 0, 10 + i, 10 + i, 10 + i, 10 + i, 5.0);
  rows = Prepared(rising);
  ASSERT_TRUE(TACalcVR(rising, rows, {3}, 0, 6));
  ExpectValues({1000, 15, 0, 0, 5, 10}, rows[3], 3);
  ExpectValues({1000, 15, 0, 0, 5, 10}, rows[5], 5);

  EXPECT_FALSE(TACalcVR(bars, rows, {0}, 0, 40));
  EXPECT_FALSE(TACalcVR({}, rows, {26}, 0, 40));
}

TEST(FormulaVolume, VolumeRatioAroundASkippedDay) {
  TABars bars = VolumeWander(40);
  bars[20].date = 0;
  const int n = 5;
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcVR(bars, rows, {n}, 0, 40));
  auto usable = [&](int i) { return bars[static_cast<size_t>(i)].date > 0; };
  // Row 20 has no bar, row 21 no bar before its own, rows 24 and 25 no usable bar leaving the
  // window; the others hold the sides of the usable pairs among t - n + 1 .. t.
  for (int t = n + 1; t < 40; ++t) {
    const TAValueRow& row = rows[static_cast<size_t>(t)];
    if (t == 20 || t == 21 || t == 24 || t == 25) {
      EXPECT_TRUE(Untouched(row)) << t;
      continue;
    }
    double u = 0, d = 0, e = 0;
    for (int m = t - n + 1; m <= t; ++m) {
      if (!usable(m) || !usable(m - 1)) continue;
      const TABar& b = bars[static_cast<size_t>(m)];
      const TABar& p = bars[static_cast<size_t>(m - 1)];
      (b.close > p.close ? u : (b.close < p.close ? d : e)) += b.volume;
    }
    ExpectValues({(u + e / 2) * 100 / (d + e / 2), u, d, e}, row, t);
  }
  // The newest rows again, from the skipped day and from the day after it.
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int from, int to) { return TACalcVR(bars, r, {n}, from, to); }, 40,
      {20, 21, 22, 26}, 1e-9);
}

// Volumes in tenths of a lot do not cancel exactly: once only rises are left in the window the
// falls must sum to exactly 0 and the ratio read 1000 (running sums alone left -4.4e-16 of
// falls and a ratio of -1.1e18).
TEST(FormulaVolume, VolumeRatioOfFractionalVolumesAfterTheLastFall) {
  const int32_t closes[] = {20, 19, 20, 19, 20, 21, 22};
  const double volumes[] = {1.1, 1.9, 0.6, 3.3, 5.8, 0.5, 4.5};
  TABars bars;
  for (int i = 0; i < 7; ++i) {
    const int32_t c = closes[i];
    bars.emplace_back(20260105 + i, 0, c, c, c, c, volumes[i]);
  }
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcVR(bars, rows, {2}, 1, 7));
  ExpectValues({1000, 0.5 + 4.5, 0, 0, 0.5, 10}, rows[6], 6);
  EXPECT_EQ(0.0, rows[6].GetValue(2));
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int from, int to) { return TACalcVR(bars, r, {2}, from, to); }, 7,
      {3, 5, 6}, 0.0);
}

// A window that traded nothing has an average of 0 and reads 0, also after volumes in tenths
// whose running sum keeps a rounding rest (it read -100).
TEST(FormulaVolume, VolumeOscillatorOfAnIdleWindowIsZero) {
  const double volumes[] = {5.4, 2.2, 8.9, 0.4, 0, 0};
  TABars bars;
  for (int i = 0; i < 6; ++i) bars.emplace_back(20260105 + i, 0, 20, 20, 20, 20, volumes[i]);
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcVolumeOsc(bars, rows, {2}, 0, 6));
  EXPECT_NEAR(-100.0, rows[4].GetValue(0), 1e-9);
  EXPECT_EQ(0.0, rows[5].GetValue(0));
}

TEST(FormulaVolume, MoneyFlowIndexOverItsWindow) {
  const TABars bars = VolumeWander(20);
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcMFI(bars, rows, {6}, 0, 20));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(M, rows[static_cast<size_t>(i)].GetValue(0)) << i;
  for (int a = 6; a < 20; ++a) {
    // Flows of rows a - 5 .. a, each against the typical price of the bar before.
    double p = 0, n = 0;
    for (int i = std::max(1, a - 5); i <= a; ++i) {
      const double tp = TAGetPrice(bars[static_cast<size_t>(i)], 3);
      const double prev = TAGetPrice(bars[static_cast<size_t>(i - 1)], 3);
      (tp > prev ? p : n) += tp * bars[static_cast<size_t>(i)].volume;
    }
    EXPECT_NEAR(p / (p + n) * 100, rows[static_cast<size_t>(a)].GetValue(0), 1e-9) << a;
  }

  // No volume, no flow: 50.
  TABars idle = VolumeWander(8);
  for (const TABarRef b : idle) b.volume = 0;
  rows = Prepared(idle);
  ASSERT_TRUE(TACalcMFI(idle, rows, {6}, 0, 8));
  EXPECT_EQ(50.0, rows[7].GetValue(0));
  EXPECT_FALSE(TACalcMFI(idle, rows, {0}, 0, 8));
}

// One close per day, high = low = close so the typical price is the close; date 0 skips a day.
TABars FlowBars(const std::vector<std::pair<int32_t, double>>& days) {
  TABars bars;
  for (size_t i = 0; i < days.size(); ++i) {
    const int32_t c = days[i].first;
    bars.emplace_back(c == 0 ? 0 : 20260105 + static_cast<int32_t>(i), 0, c, c, c, c,
                      days[i].second);
  }
  return bars;
}

TEST(FormulaVolume, MoneyFlowIndexAfterASkippedDayByHand) {
  // Period 2. Row 4 follows the skipped row 3, so its flow counts as rising and its window
  // holds only itself; row 2's falling flow of 22 must not be taken out again at row 4.
  const TABars bars = FlowBars({{10, 1}, {12, 1}, {11, 2}, {0, 5}, {13, 1}, {12, 1}, {14, 2}});
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcMFI(bars, rows, {2}, 0, 7));
  struct Row {
    int a;
    std::vector<double> values;  // index, typical price, P, N, positive flow, negative flow
  };
  const Row want[] = {
      {0, {M, 10, 0, 0, 0, 0}},
      {1, {M, 12, 12, 0, 12, 0}},
      {2, {12.0 / 34 * 100, 11, 12, 22, 0, 22}},
      {4, {100, 13, 13, 0, 13, 0}},
      {5, {13.0 / 25 * 100, 12, 13, 12, 0, 12}},
      {6, {28.0 / 40 * 100, 14, 28, 12, 28, 0}},
  };
  for (const Row& r : want) ExpectValues(r.values, rows[static_cast<size_t>(r.a)], r.a);
  EXPECT_TRUE(Untouched(rows[3]));
}

TEST(FormulaVolume, MoneyFlowIndexStaysInRangeAcrossSkippedDays) {
  TABars bars = VolumeWander(40);
  for (int g : {9, 10, 17, 30}) bars[static_cast<size_t>(g)].date = 0;
  const int b = 6;
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcMFI(bars, rows, {b}, 0, 40));
  auto usable = [&](int i) { return i >= 0 && bars[static_cast<size_t>(i)].date > 0; };
  for (int a = b; a < 40; ++a) {
    if (!usable(a)) {
      EXPECT_TRUE(Untouched(rows[static_cast<size_t>(a)])) << a;
      continue;
    }
    // The flows of the usable days among a - b + 1 .. a; a day after a skipped one rises.
    double p = 0, n = 0;
    for (int i = std::max(1, a - b + 1); i <= a; ++i) {
      if (!usable(i)) continue;
      const double tp = TAGetPrice(bars[static_cast<size_t>(i)], 3);
      const bool rising = !usable(i - 1) || tp > TAGetPrice(bars[static_cast<size_t>(i - 1)], 3);
      (rising ? p : n) += tp * bars[static_cast<size_t>(i)].volume;
    }
    const double index = rows[static_cast<size_t>(a)].GetValue(0);
    EXPECT_NEAR(p / (p + n) * 100, index, 1e-9) << a;
    // Within rounding of the running sums.
    EXPECT_GE(index, -1e-9) << a;
    EXPECT_LE(index, 100.0 + 1e-9) << a;
  }
  // The newest rows again, also from just after a skipped day.
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int from, int to) { return TACalcMFI(bars, r, {b}, from, to); }, 40,
      {11, 12, 18, 31, 39}, 1e-9);
}

// Days that trade, then days without volume: once the window holds only idle days both sums are
// exactly 0 and the index 50. Running sums alone keep the rounding of the flows that left (a
// sum of -4.5e-13 here read as 100).
TEST(FormulaVolume, MoneyFlowIndexOfAnIdleWindowIsFifty) {
  const int32_t closes[] = {13, 14, 16, 15, 13, 13, 11, 13};
  const double volumes[] = {590, 511, 127, 410, 0, 0, 0, 0};
  TABars bars;
  for (int i = 0; i < 8; ++i) {
    const int32_t c = closes[i];
    bars.emplace_back(20260105 + i, 0, c, c + i % 3, c - i % 2, c, volumes[i]);
  }
  const int b = 2;
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcMFI(bars, rows, {b}, 0, 8));
  for (int a = 5; a < 8; ++a) {
    const TAValueRow& row = rows[static_cast<size_t>(a)];
    EXPECT_EQ(50.0, row.GetValue(0)) << a;
    EXPECT_EQ(0.0, row.GetValue(2)) << a;
    EXPECT_EQ(0.0, row.GetValue(3)) << a;
  }
  ExpectTailMatchesFull(
      [&](TAValueRows& r, int from, int to) { return TACalcMFI(bars, r, {b}, from, to); }, 8,
      {4, 5, 7}, 0.0);
}

TEST(FormulaVolume, EaseOfMovementAndItsAverage) {
  TABars bars = VolumeFive();
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcEMV(bars, rows, {2}, 0, 5));
  const double x[] = {M, 0.03, 0.0, 0.015, 0.03};
  const double avg[] = {M, M, 0.015, 0.0075, 0.0225};
  for (int i = 0; i < 5; ++i) {
    ExpectValues({x[i], avg[i]}, rows[static_cast<size_t>(i)], i);
  }
  // No volume: 0 rather than a division by zero.
  bars[3].volume = 0;
  rows = Prepared(bars);
  ASSERT_TRUE(TACalcEMV(bars, rows, {2}, 0, 5));
  EXPECT_EQ(0.0, rows[3].GetValue(0));
}

TEST(FormulaVolume, VolumeRateOfChange) {
  TABars bars = VolumeWander(15);
  bars[1].volume = 0;
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcVROC(bars, rows, {12}, 0, 15));
  for (int i = 0; i < 12; ++i) ExpectValues({M, M, M}, rows[static_cast<size_t>(i)], i);
  EXPECT_NEAR((bars[12].volume - bars[0].volume) / bars[0].volume * 100, rows[12].GetValue(0),
              1e-9);
  EXPECT_EQ(0.0, rows[13].GetValue(0));
}

// Over a long series the rows go two at a time, their divisions in pairs, and past 65,536 rows of
// four slots they are streamed to memory: every row is still the plain change of its volume from
// the volume b bars before (0 after none traded, a missing volume as none), with exactly three
// values, and rows near an undated bar are left as they were.
TEST(FormulaVolume, VolumeRateOfChangeOverALongSeries) {
  for (const int count : {80, 70001}) {
    SCOPED_TRACE(count);
    const int gaps[2] = {41, count - 6};
    auto undated = [&gaps](int i) { return i == gaps[0] || i == gaps[1]; };
    TABars bars;
    for (int i = 0; i < count; ++i) {
      const double volume = i % 13 == 4 ? 0.0 : i % 17 == 6 ? M : 100.0 + (i * 37) % 29 * 11.5;
      bars.emplace_back(undated(i) ? 0 : 20260105 + i, 0, 10, 12, 9, 11, volume);
    }
    const int b = 3;
    TAValueRows rows = Prepared(bars);
    ASSERT_TRUE(TACalcVROC(bars, rows, {b}, 0, count));
    auto traded = [&bars](int i) {
      const double v = bars[static_cast<size_t>(i)].volume;
      return v == M ? 0.0 : v;
    };
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      if (i >= b && (undated(i) || undated(i - b))) {
        ASSERT_TRUE(Untouched(rows[static_cast<size_t>(i)]));
        continue;
      }
      const double old = i < b ? 0.0 : traded(i - b);
      const double want = i < b ? M : old == 0.0 ? 0.0 : (traded(i) - old) / old * 100;
      ASSERT_EQ(3, rows[static_cast<size_t>(i)].GetValueCount());
      ASSERT_EQ(want, rows[static_cast<size_t>(i)].GetValue(0));
      ASSERT_EQ(M, rows[static_cast<size_t>(i)].GetValue(1));
      ASSERT_EQ(M, rows[static_cast<size_t>(i)].GetValue(2));
    }
  }
}

TEST(FormulaVolume, PerBarVolumeLines) {
  TABars bars = VolumeFive();
  bars[4].high = bars[4].low = 14;
  bars[2].close = 0;
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcCLVVolume(bars, rows, 0, 5));
  ExpectValues({100.0 / 3, M, M}, rows[0], 0);
  ExpectValues({0.0}, rows[4], 4);

  rows = Prepared(bars);
  ASSERT_TRUE(TACalcVolumePerPrice(bars, rows, {2}, 0, 5));
  EXPECT_TRUE(Untouched(rows[0]));
  ExpectValues({200.0 / 13, M, M}, rows[1], 1);
  ExpectValues({M, M, M}, rows[2], 2);

  bars = VolumeFive();
  rows = Prepared(bars);
  ASSERT_TRUE(TACalcVolumeOsc(bars, rows, {2}, 0, 5));
  ExpectValues({M}, rows[0], 0);
  ExpectValues({50.0 / 150 * 100, 300, M}, rows[1], 1);
  ExpectValues({-25.0 / 175 * 100, 350, M}, rows[2], 2);
}

// The running difference takes only bars with a positive date: a negative date (the missing
// mark among them) is passed over like an undated bar, and the total goes on behind it.
TEST(FormulaVolume, ValueDifferenceSumPassesOverBarsWithoutAValidDate) {
  TABars bars = {{20260105, 0, 0, 0, 0, 0, 0.0, {5, 2, 0, 0}},
                 {-20260106, 0, 0, 0, 0, 0, 0.0, {9, 1, 0, 0}},
                 {TA_NO_INT, 0, 0, 0, 0, 0, 0.0, {9, 1, 0, 0}},
                 {20260108, 0, 0, 0, 0, 0, 0.0, {1, 4, 0, 0}}};
  TAValueRows rows = Prepared(bars);
  ASSERT_TRUE(TACalcExtraDiffSum(bars, rows, 0, 4));
  ExpectValues({3.0, M, M}, rows[0], 0);
  EXPECT_TRUE(Untouched(rows[1]));
  EXPECT_TRUE(Untouched(rows[2]));
  ExpectValues({0.0, M, M}, rows[3], 3);
  EXPECT_FALSE(TACalcExtraDiffSum({}, rows, 0, 4));
}

}  // namespace
