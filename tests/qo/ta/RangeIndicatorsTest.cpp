// The range-position oscillator classes: creation by id, traits and titles, their values on
// small fixtures (flat spans, zero closes, warm-up rows), the raw stochastic value's kept newest
// close, and tail calculations that end where a full one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "qo/ta/RangeIndicators.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

using osctest::Bars;
using osctest::BarsOfCloses;
using osctest::M;
using osctest::Slot;

// Id 1032 uses two of these: RSV in its title items and RAW in its line title.
const std::map<UINT, std::string> kRangeStrings = {
    {44113, "WR"},  {44116, "PSY"}, {44117, "CCI"}, {44118, "ADO"},
    {44120, "UPR"}, {44258, "RSV"}, {52000, "RAW"},
};

// Bars of (open, high, low, close).
TABars BarsOf(const std::vector<std::vector<int32_t>>& ohlc) {
  // Each inner list must have at least four numbers, as they are read by index without a check.
  // The volume is the same for all bars.
  TABars bars;
  for (size_t i = 0; i < ohlc.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int>(i), 0, ohlc[i][0], ohlc[i][1], ohlc[i][2],
                      ohlc[i][3], 100.0);
  return bars;
}

class RangeIndicatorsTest : public osctest::OscillatorTest {
 protected:
  RangeIndicatorsTest() : OscillatorTest(kRangeStrings) {}
};

}  // namespace

TEST_F(RangeIndicatorsTest, CreatedByIdWithTheirTraits) {
  struct Case {
    int id;
    const std::type_info& type;
    int p1, p2, p3;
    int drawKind, lookback, shown;
    std::string name;
  } cases[] = {
      {1012, typeid(CTAInd1012), 14, 28, 42, 3, 42, 3, "WR"},
      {1015, typeid(CTAInd1015), 12, 24, 0, 2, 25, 2, "PSY"},
      {1016, typeid(CTAInd1016), 14, 28, 42, 3, 83, 3, "CCI"},
      {1016, typeid(CTAInd1016), 30, 5, 9, 3, 59, 3, "CCI"},
      {1017, typeid(CTAInd1017), 4, 0, 0, 1, 4, 1, "ADO"},
      {1019, typeid(CTAInd1019), 5, 0, 0, 1, 5, 1, "UPR"},
      {1032, typeid(CTAInd1032), 9, 0, 0, 1, 420, 1, "RSV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TAIndicatorRef ind = Make(c.id, c.p1, c.p2, c.p3);
    ASSERT_NE(nullptr, ind);
    EXPECT_EQ(c.type, typeid(*ind));
    EXPECT_EQ(c.id, ind->GetId());
    EXPECT_EQ(c.drawKind, ind->GetDrawKind());
    EXPECT_EQ(c.lookback, ind->GetLookback());
    EXPECT_EQ(c.shown, ind->GetShownLineCount());
    std::vector<std::string> items;
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ((std::vector<std::string>{c.name, "", std::to_string(Slot(21)), ""}), items);
    EXPECT_EQ(0, ind->AppendTitleItems(nullptr));
  }
}

TEST_F(RangeIndicatorsTest, LineTitles) {
  struct Case {
    int id, line;
    std::string title;
  } cases[] = {
      {1012, 0, "WR14"},    {1012, 2, "WR42"},    {1015, 1, "PSY24"}, {1016, 1, "CCI28"},
      {1017, 0, "A/D-Osc"}, {1017, 2, "A/D-Osc"}, {1019, 0, "UPR"},   {1019, 1, "UPR"},
      {1032, 0, "RAW14"},   {1032, 3, "14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " line " + std::to_string(c.line));
    // 1015 gets 24 as its second period to match the title expected above; the others get 28.
    TAIndicatorRef ind = Make(c.id, 14, c.id == 1015 ? 24 : 28, 42);
    std::string title = "old";
    EXPECT_EQ(&title, ind->GetLineTitle(&title, c.line, 1, 0, false));
    EXPECT_EQ(c.title, title);
  }
}

TEST_F(RangeIndicatorsTest, WilliamsRShowsMinus50ForAFlatSpan) {
  const TABars bars = BarsOf({{100, 100, 100, 100},
                              {100, 100, 100, 100},
                              {100, 100, 100, 100},
                              {100, 110, 90, 105},
                              {100, 120, 95, 100},
                              {100, 115, 100, 110}});
  // Periods 3, 2 and 1 become valid at rows 2, 1 and 0, so the first rows show the warm-up of each
  // line in turn. The fourth value belongs to no line and stays missing.
  TAIndicatorRef ind = Make(1012, 3, 2, 1);
  ASSERT_TRUE(Full(*ind, bars));
  EXPECT_EQ((std::vector<double>{M, M, -50.0, M}), ind->GetRow(0).GetValues());
  EXPECT_EQ((std::vector<double>{M, -50.0, -50.0, M}), ind->GetRow(1).GetValues());
  EXPECT_EQ((std::vector<double>{-50.0, -50.0, -50.0, M}), ind->GetRow(2).GetValues());
  // Rows 2 to 4 reach from 90 to 120 and the close is 100, so it lies 20 of 30 below the high.
  EXPECT_DOUBLE_EQ(-100.0 * 20 / 30, ind->GetRow(4).GetValue(0));
  EXPECT_DOUBLE_EQ(-100.0 * 10 / 25, ind->GetRow(5).GetValue(1));
}

TEST_F(RangeIndicatorsTest, PsychologicalLineSkipsRisesNextToAZeroClose) {
  const TABars bars = BarsOfCloses({10, 11, 0, 12, 13, 14});
  TAIndicatorRef ind = Make(1015, 3, 5);
  ASSERT_TRUE(Full(*ind, bars));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(M, ind->GetRow(r).GetValue(0)) << r;
  // Of the changes into rows 1, 2 and 3 only 10 to 11 counts. The step from 0 to 12 is no rise,
  // yet the divisor stays at the full period of 3.
  EXPECT_DOUBLE_EQ(100.0 / 3, ind->GetRow(3).GetValue(0));
  EXPECT_DOUBLE_EQ(200.0 / 3, ind->GetRow(5).GetValue(0));
  EXPECT_EQ(M, ind->GetRow(4).GetValue(1));
  // Five changes end at row 5, and those into rows 1, 4 and 5 are rises: 3 of 5. Row 4 has only
  // four changes behind it and no value.
  EXPECT_DOUBLE_EQ(60.0, ind->GetRow(5).GetValue(1));
}

TEST_F(RangeIndicatorsTest, CommodityChannelIndex) {
  const TABars bars = Bars(40);
  TAIndicatorRef ind = Make(1016, 14, 5, 3);
  ASSERT_TRUE(Full(*ind, bars));
  // The average needs 14 bars and the deviation 14 such averages, so the first value is at row 2 *
  // (14 - 1) = 26. For a period of 5 it is row 8.
  EXPECT_EQ(M, ind->GetRow(25).GetValue(0));
  EXPECT_NE(M, ind->GetRow(26).GetValue(0));
  EXPECT_EQ(M, ind->GetRow(7).GetValue(1));
  EXPECT_NE(M, ind->GetRow(8).GetValue(1));

  // Line 2 (3 bars) at row 10 worked out by hand: each deviation against its own bar's average.
  auto tp = [&](int i) {
    const TABar& b = bars[static_cast<size_t>(i)];
    // The cast comes before the additions so that the division by 3 keeps its fraction.
    return (static_cast<double>(b.high) + b.low + b.close) / 3;
  };
  auto ma = [&](int i) { return (tp(i) + tp(i - 1) + tp(i - 2)) / 3; };
  double md = 0.0;
  // ma(8) reaches back to row 6, so this check needs a row of at least 4.
  for (int l = 8; l <= 10; ++l) md += std::fabs(ma(l) - tp(l));
  md /= 3;
  EXPECT_NEAR((tp(10) - ma(10)) / (0.015 * md), ind->GetRow(10).GetValue(2), 1e-6);

  // Flat prices give 0, not a division by zero.
  TAIndicatorRef flat = Make(1016, 3, 3, 3);
  // With equal prices the mean deviation is 0, which would be the divisor.
  ASSERT_TRUE(Full(*flat, BarsOf(std::vector<std::vector<int32_t>>(8, {50, 50, 50, 50}))));
  EXPECT_EQ(0.0, flat->GetRow(7).GetValue(0));
}

TEST_F(RangeIndicatorsTest, ADOscillator) {
  const TABars bars =
      BarsOf({{100, 120, 90, 110}, {100, 100, 100, 100}, {100, 120, 90, 0}, {95, 110, 90, 90}});
  TAIndicatorRef ind = Make(1017, 1);
  ASSERT_TRUE(Full(*ind, bars));
  // High less open is 20 and close less low is 20; together 40 over twice the range of 30. Values
  // 1 and 2 are written as 0, the fourth stays missing.
  EXPECT_EQ((std::vector<double>{40.0 / 60 * 100, 0, 0, M}), ind->GetRow(0).GetValues());
  // A bar without any range gets the middle value, 50.
  EXPECT_EQ((std::vector<double>{50.0, 0, 0, M}), ind->GetRow(1).GetValues());
  // A bar without a close is left as prepared.
  EXPECT_EQ((std::vector<double>{M, M, M, M}), ind->GetRow(2).GetValues());
  // High less open is 15 and the close is at the low, so 15 over twice the range of 20.
  EXPECT_DOUBLE_EQ(15.0 / 40 * 100, ind->GetRow(3).GetValue(0));

  // From row p1 - 1 on; with p1 = 0 nothing is computed, and that still succeeds.
  TAIndicatorRef late = Make(1017, 3);
  ASSERT_TRUE(Full(*late, bars));
  EXPECT_EQ(M, late->GetRow(1).GetValue(0));
  // The same value as with p1 = 1: the period only moves the first row and sums nothing. Row 2
  // would be the first, but its bar has no close.
  EXPECT_DOUBLE_EQ(15.0 / 40 * 100, late->GetRow(3).GetValue(0));
  TAIndicatorRef none = Make(1017, 0);
  ASSERT_TRUE(Full(*none, bars));
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ((std::vector<double>{M, M, M, M}), none->GetRow(r).GetValues()) << r;

  EXPECT_FALSE(ind->IsValidValue(M, 0));
  // Below zero is invalid here, so an oscillator value can be 0 but not less.
  EXPECT_FALSE(ind->IsValidValue(-0.5, 0));
  EXPECT_TRUE(ind->IsValidValue(0.0, 1));
  EXPECT_TRUE(ind->IsValidValue(50.0, 0));
}

TEST_F(RangeIndicatorsTest, UpRangeRatioSpansMinus100To100) {
  const TABars bars = BarsOf({{200, 200, 200, 200},
                              {200, 210, 190, 200},
                              {100, 100, 100, 100},
                              {300, 300, 300, 300},
                              {300, 300, 300, 300},
                              {300, 320, 280, 300}});
  TAIndicatorRef ind = Make(1019, 3);
  ASSERT_TRUE(Full(*ind, bars));
  // Row 2 falls from a close of 200 to a flat 100 and gives -100, row 3 jumps from 100 to a flat
  // 300 and gives 100. Row 4 repeats 300 and gives 0, and row 5 spans 280..320 around an unchanged
  // close and gives 50. Rows 0 and 1 are warm-up for the period of 3.
  const double want[] = {M, M, -100.0, 100.0, 0.0, 50.0};
  for (int r = 0; r < 6; ++r) {
    EXPECT_DOUBLE_EQ(want[r], ind->GetRow(r).GetValue(0)) << r;
    EXPECT_EQ(M, ind->GetRow(r).GetValue(1)) << r;
  }
  EXPECT_EQ(M, ind->GetRow(1).GetValue(2));
  // The warm-up rows' missing values count as values.
  EXPECT_TRUE(ind->IsValidValue(M, 0));
  EXPECT_TRUE(ind->IsValidValue(-100.0, 0));
}

TEST_F(RangeIndicatorsTest, RawStochasticValueAndItsNewestClose) {
  TABars bars = Bars(20);
  TAIndicatorRef ref = Make(1032, 3);
  // The newest close and value are reachable only through the concrete class; ref keeps the object
  // alive while the plain pointer is used.
  auto* ind = dynamic_cast<CTAInd1032*>(ref.get());
  ASSERT_NE(nullptr, ind);
  ASSERT_TRUE(Full(*ind, bars));
  EXPECT_EQ(M, ind->GetRow(1).GetValue(0));
  // The starting values lie outside the prices on purpose, so the first bar replaces both.
  int32_t hh = 0, ll = 1 << 30;
  for (int i = 3; i <= 5; ++i) {
    hh = std::max(hh, bars[static_cast<size_t>(i)].high);
    ll = std::min(ll, bars[static_cast<size_t>(i)].low);
  }
  EXPECT_DOUBLE_EQ((bars[5].close - ll) * 100.0 / (hh - ll), ind->GetRow(5).GetValue(0));
  EXPECT_EQ((std::vector<double>{ind->GetRow(5).GetValue(0), M, M, M}), ind->GetRow(5).GetValues());
  EXPECT_EQ(bars[19].close, ind->GetNewestClose());
  // A full run remembers the newest close and its value; CalcTail decides by that close how much
  // to redo.
  EXPECT_EQ(ind->GetRow(19).GetValue(0), ind->GetNewestValue());
  const double newestValue = ind->GetNewestValue();

  // The same newest close: every row is recalculated.
  ind->GetRow(4).SetValue(-7.0, 0);
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 20, 19, 1, 0));
  EXPECT_NE(-7.0, ind->GetRow(4).GetValue(0));

  // A moved newest close: only the newest rows; the kept newest value waits for a full run.
  const TAValues row4 = ind->GetRow(4).GetValues();
  ind->GetRow(4).SetValue(-7.0, 0);
  // The newest close drops to the window's lowest low.
  bars[19].close = std::min({bars[17].low, bars[18].low, bars[19].low});
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 20, 19, 1, 0));
  EXPECT_EQ(-7.0, ind->GetRow(4).GetValue(0));
  EXPECT_EQ(0.0, ind->GetRow(19).GetValue(0));
  EXPECT_EQ(bars[19].close, ind->GetNewestClose());
  EXPECT_EQ(newestValue, ind->GetNewestValue());

  // A flat window has no value; a period of 0 fails with the rows as prepared.
  TAIndicatorRef flat = Make(1032, 2);
  // Row 2 covers the lows and highs 4..6 with its close at 6, hence 100; row 1 sees only 5 and
  // would divide by zero.
  ASSERT_TRUE(Full(*flat, BarsOf({{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 6, 4, 6}})));
  EXPECT_EQ(M, flat->GetRow(1).GetValue(0));
  EXPECT_DOUBLE_EQ(100.0, flat->GetRow(2).GetValue(0));
  TAIndicatorRef zero = Make(1032, 0);
  EXPECT_FALSE(Full(*zero, bars));
  EXPECT_EQ((std::vector<double>{M, M, M, M}), zero->GetRow(10).GetValues());
  EXPECT_FALSE(zero->CalcTail(nullptr, bars, 20, 19, 1, 0));
}

TEST_F(RangeIndicatorsTest, RawStochasticValueOnlyForItsOwnId) {
  const TABars bars = Bars(10);
  // 1031 is a foreign id for this class. Calc fails and leaves the rows as prepared, but it still
  // records the newest close, and the title items come with an empty name.
  CTAInd1032 other(CTAParamSet(1031, 1, "", {3, 0, 0, 0}, {}), &m_obj);
  ASSERT_TRUE(other.PrepareRows(bars, 10));
  other.SetBarCount(10);
  EXPECT_FALSE(other.Calc(nullptr, bars, 10, 9, 0));
  EXPECT_EQ(M, other.GetRow(9).GetValue(0));
  EXPECT_EQ(bars[9].close, other.GetNewestClose());
  std::vector<std::string> items;
  EXPECT_EQ(1, other.AppendTitleItems(&items));
  EXPECT_EQ((std::vector<std::string>{"", "", std::to_string(Slot(21)), ""}), items);
}

TEST_F(RangeIndicatorsTest, RawStochasticValueHasAFixedPercentAxis) {
  TAIndicatorRef ind = Make(1032, 9);
  int max = -1, min = -1;
  ind->GetValueRangeInt(&max, &min, &m_dc, 0, 0, 100, 200);
  EXPECT_EQ(100, max);
  EXPECT_EQ(0, min);

  int count = 0, wantCount = 0;
  std::vector<int> ticks, want;
  ind->GetIntScaleTicks(&count, &ticks, &m_dc, 0, 10, 100, 210);
  // The expected ticks come from the shared percent scale, given just the top 10 and bottom 210 of
  // the same rectangle.
  ind->TAPercentScaleTicks(&wantCount, &want, &m_dc, 10, 210);
  // Without this check two empty results would pass as equal.
  EXPECT_GT(count, 0);
  EXPECT_EQ(wantCount, count);
  EXPECT_EQ(want, ticks);
}

TEST_F(RangeIndicatorsTest, TailCalculations) {
  ExpectTailMatchesFull(1012, 14, 28, 42);
  ExpectTailMatchesFull(1015, 12, 24);
  ExpectTailMatchesFull(1016, 14, 5, 3);
  ExpectTailMatchesFull(1017, 1);
  ExpectTailMatchesFull(1019, 5);
  ExpectTailMatchesFull(1032, 9);

  // As many new rows as bars recalculates everything.
  const TABars bars = Bars(30);
  // 1032 is left out because it chooses between full and tail by the newest close, which has its
  // own test above.
  for (int id : {1012, 1015, 1016, 1017, 1019}) {
    SCOPED_TRACE(id);
    TAIndicatorRef ind = Make(id, 3, 4, 5);
    ASSERT_TRUE(Full(*ind, bars));
    const TAValues row2 = ind->GetRow(2).GetValues();
    // Row 2 is still warm-up for 1015 and 1016 with a period of 3, so for them the marker must
    // turn back into a missing value: the full run also resets rows that it does not compute.
    ind->GetRow(2).SetValue(-123.0, 0);
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 30, 29, 30, 0));
    EXPECT_EQ(row2, ind->GetRow(2).GetValues());
    EXPECT_FALSE(ind->Calc(nullptr, {}, 0, 0, 0));
  }
}
