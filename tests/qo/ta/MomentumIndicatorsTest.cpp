// The momentum and moving-average oscillator classes: creation by id, their fixed traits and
// titles, the values of each formula where they start, and tail calculations that end where a
// full one does.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "qo/ta/MomentumIndicators.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

using osctest::Bars;
using osctest::BarsOfCloses;
using osctest::M;
using osctest::Slot;

// The texts for names and line titles. A class may use two of them: 1010 takes MTM for its first
// line and MA for its average, 1025 takes ROC and RMA.
const std::map<UINT, std::string> kMomentumStrings = {
    {44110, "DMA"}, {44111, "MTM"}, {41173, "MA"},  {44112, "DMTM"}, {44197, "DPO"},
    {44199, "PR"},  {44200, "ROC"}, {44201, "RMA"}, {44205, "MAM"},
};

// The index is signed so that tests can write offsets such as i - 10 directly. It is not checked
// and must lie within the bars.
double Close(const TABars& bars, int i) { return bars[static_cast<size_t>(i)].close; }

// Mean of the closes first..last.
double MeanClose(const TABars& bars, int first, int last) {
  // Both ends count, so 5 to 9 is a mean of five closes. The last index must not be below the
  // first; one less would divide by zero. Adding up afresh gives a result independent of any
  // running sums.
  double sum = 0.0;
  for (int i = first; i <= last; ++i) sum += Close(bars, i);
  return sum / (last - first + 1);
}

// Adds nothing but the texts to the shared oscillator fixture.
class MomentumIndicatorsTest : public osctest::OscillatorTest {
 protected:
  MomentumIndicatorsTest() : OscillatorTest(kMomentumStrings) {}
};

}  // namespace

// The look-back depends on the lengths here. For 1022, 10 gives 10 + 5 + 1 = 16 and 9 gives 9 + 4
// + 1 = 14, so the two cases cover the halving of an even and an odd length.
TEST_F(MomentumIndicatorsTest, CreatedByIdWithTheirTraits) {
  struct Case {
    int id;
    // A reference, because type_info objects cannot be copied.
    const std::type_info& type;
    std::vector<int> params;
    int drawKind, lookback, shown;
    std::string name;
  } cases[] = {
      {1009, typeid(CTAInd1009), {5, 10}, 1, 10, 1, "DMA"},
      {1010, typeid(CTAInd1010), {10}, 2, 20, 2, "MTM"},
      {1011, typeid(CTAInd1011), {10}, 1, 21, 1, "DMTM"},
      {1022, typeid(CTAInd1022), {10}, 1, 16, 1, "DPO"},
      {1022, typeid(CTAInd1022), {9}, 1, 14, 1, "DPO"},
      {1024, typeid(CTAInd1024), {10}, 1, 10, 1, "PR"},
      {1025, typeid(CTAInd1025), {12, 12}, 2, 24, 2, "ROC"},
      {1025, typeid(CTAInd1025), {30, 5}, 2, 30, 2, "ROC"},
      {1029, typeid(CTAInd1029), {10, 7}, 1, 17, 1, "MAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<int> p = c.params;
    // Missing parameters become 0, so the table lists only those that matter to a class.
    p.resize(4, 0);
    TAIndicatorRef ind = Make(c.id, p[0], p[1], p[2], p[3]);
    ASSERT_NE(nullptr, ind);
    // Compares the exact type; a dynamic_cast would also accept a class derived from the expected
    // one.
    EXPECT_EQ(c.type, typeid(*ind));
    EXPECT_EQ(c.id, ind->GetId());
    EXPECT_EQ(5, ind->GetLineCapacity());
    EXPECT_EQ(c.drawKind, ind->GetDrawKind());
    EXPECT_EQ(c.lookback, ind->GetLookback());
    EXPECT_EQ(c.shown, ind->GetShownLineCount());
    EXPECT_FALSE(ind->IsValidValue(M, 0));
    EXPECT_TRUE(ind->IsValidValue(-3.5, 0));

    std::vector<std::string> items = {"before"};
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ((std::vector<std::string>{"before", c.name, "", std::to_string(Slot(21)), ""}),
              items);
    EXPECT_EQ(0, ind->AppendTitleItems(nullptr));
  }
}

// The table includes lines beyond the shown ones, where the classes differ: 1009 and 1029 repeat
// their title, 1010 gives the bare length, 1011 uses the second parameter and 1025 returns an
// empty text.
TEST_F(MomentumIndicatorsTest, LineTitles) {
  struct Case {
    int id, p1, p2, line;
    std::string title;
  } cases[] = {
      {1009, 5, 10, 0, "5-10DMA"}, {1009, 5, 10, 2, "5-10DMA"},    {1010, 10, 0, 0, "MTM10"},
      {1010, 10, 0, 1, "MA10"},    {1010, 10, 0, 2, "10"},         {1011, 7, 0, 0, "DMTM7"},
      {1011, 7, 3, 1, "DMTM3"},    {1022, 10, 0, 0, "DPO10"},      {1024, 9, 0, 0, "PR9"},
      {1025, 12, 6, 0, "ROC12"},   {1025, 12, 6, 1, "RMA(12, 6)"}, {1025, 12, 6, 2, ""},
      {1029, 10, 4, 0, "10-4MAM"}, {1029, 10, 4, 1, "10-4MAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " line " + std::to_string(c.line));
    TAIndicatorRef ind = Make(c.id, c.p1, c.p2);
    ASSERT_NE(nullptr, ind);
    // Filled beforehand so that the empty title of 1025 has to clear it.
    std::string title = "old";
    EXPECT_EQ(&title, ind->GetLineTitle(&title, c.line, 1, 0, false));
    EXPECT_EQ(c.title, title);
    // A null destination is answered with null instead of being written to.
    EXPECT_EQ(nullptr, ind->GetLineTitle(nullptr, c.line, 1, 0, false));
  }
}

TEST_F(MomentumIndicatorsTest, AverageDifferenceIsInPriceUnits) {
  const TABars bars = Bars(20);
  CStockAttr attr("2330", 1, 0);
  // Two decimals make one price unit 100 price steps, which is the divisor in the expected
  // difference below.
  attr.SetDecimalPt(2);
  TAIndicatorRef ind = Make(1009, 5, 10);
  ASSERT_TRUE(Full(*ind, bars, &attr));
  // The longer average needs ten closes, so row 9 is the first with a value.
  for (int r = 0; r <= 8; ++r) EXPECT_EQ(M, ind->GetRow(r).GetValue(0)) << r;
  for (int r : {9, 15, 19}) {
    SCOPED_TRACE(r);
    // At row 9 this is the mean of closes 5 to 9 minus the mean of closes 0 to 9, divided by 100.
    EXPECT_NEAR((MeanClose(bars, r - 4, r) - MeanClose(bars, r - 9, r)) / 100, ind->GetRow(r).GetValue(0),
                1e-9);
    // The running sums stay in price steps.
    EXPECT_DOUBLE_EQ(MeanClose(bars, r - 4, r) * 5, ind->GetRow(r).GetValue(1));
    EXPECT_DOUBLE_EQ(MeanClose(bars, r - 9, r) * 10, ind->GetRow(r).GetValue(2));
  }

  // Without a symbol the difference stays in price steps.
  TAIndicatorRef raw = Make(1009, 5, 10);
  ASSERT_TRUE(Full(*raw, bars));
  EXPECT_NEAR(MeanClose(bars, 5, 9) - MeanClose(bars, 0, 9), raw->GetRow(9).GetValue(0), 1e-9);

  // A tail run divides the renewed rows once, like a full run.
  ExpectTailMatchesFull(1009, 5, 10, 0, &attr);
}

TEST_F(MomentumIndicatorsTest, MomentumAndItsChange) {
  const TABars bars = Bars(30);
  TAIndicatorRef mtm = Make(1010, 10);
  ASSERT_TRUE(Full(*mtm, bars));
  for (int r = 0; r < 10; ++r) EXPECT_EQ(M, mtm->GetRow(r).GetValue(0)) << r;
  // The average covers ten momentum values and the first of those is in row 10, so it starts at 10
  // + 10 - 1 = 19.
  for (int r = 0; r < 19; ++r) EXPECT_EQ(M, mtm->GetRow(r).GetValue(1)) << r;
  EXPECT_DOUBLE_EQ(Close(bars, 10) - Close(bars, 0), mtm->GetRow(10).GetValue(0));
  double sum = 0.0;
  // Adds the momentum of rows 10 to 19 from the closes themselves, without reading the line under
  // test.
  for (int i = 10; i <= 19; ++i) sum += Close(bars, i) - Close(bars, i - 10);
  EXPECT_NEAR(sum / 10, mtm->GetRow(19).GetValue(1), 1e-9);
  EXPECT_EQ(M, mtm->GetRow(25).GetValue(2));

  TAIndicatorRef change = Make(1011, 10);
  ASSERT_TRUE(Full(*change, bars));
  EXPECT_EQ(M, change->GetRow(19).GetValue(0));
  // The change between two momentum values ten bars apart: (c20 - c10) - (c10 - c0) = c20 - 2 *
  // c10 + c0. It needs twenty earlier bars, hence the first value in row 20.
  EXPECT_DOUBLE_EQ(Close(bars, 20) - 2 * Close(bars, 10) + Close(bars, 0),
                   change->GetRow(20).GetValue(0));
  EXPECT_DOUBLE_EQ(Close(bars, 29) - 2 * Close(bars, 19) + Close(bars, 9),
                   change->GetRow(29).GetValue(0));
  EXPECT_EQ(M, change->GetRow(29).GetValue(1));
}

TEST_F(MomentumIndicatorsTest, DetrendedPriceComparesWithAnOlderAverage) {
  const TABars bars = Bars(25);
  TAIndicatorRef ind = Make(1022, 10);
  ASSERT_TRUE(Full(*ind, bars));
  // The distance back is 10 / 2 + 1 = 6 bars, and the first full average ends at row 9, so values
  // start at 9 + 6 = 15.
  for (int r = 0; r < 15; ++r) EXPECT_EQ(M, ind->GetRow(r).GetValue(0)) << r;
  // The average ending six bars earlier.
  EXPECT_NEAR(Close(bars, 15) - MeanClose(bars, 0, 9), ind->GetRow(15).GetValue(0), 1e-9);
  EXPECT_NEAR(Close(bars, 24) - MeanClose(bars, 9, 18), ind->GetRow(24).GetValue(0), 1e-9);
  EXPECT_NEAR(MeanClose(bars, 15, 24), ind->GetRow(24).GetValue(2), 1e-9);

  // A period of 0 has no average.
  TAIndicatorRef zero = Make(1022, 0);
  EXPECT_FALSE(Full(*zero, bars));
}

TEST_F(MomentumIndicatorsTest, CloseRatioWritesOneForAZeroReference) {
  const TABars bars = BarsOfCloses({0, 50, 40, 60, 100, 80});
  TAIndicatorRef ind = Make(1024, 3);
  ASSERT_TRUE(Full(*ind, bars));
  // With a period of 3, row 3 refers to the close of 0 and gets 1.0 instead of a division. Row 4
  // is 100 / 50 and row 5 is 80 / 40, both 200 as a percentage.
  const double want[] = {M, M, M, 1.0, 200.0, 200.0};
  for (int r = 0; r < 6; ++r) {
    EXPECT_DOUBLE_EQ(want[r], ind->GetRow(r).GetValue(0)) << r;
    EXPECT_EQ(M, ind->GetRow(r).GetValue(1)) << r;
  }
}

// The rates are fractions, not percentages. The zero close in bar 4 plays two parts: it gives row
// 4 a rate of -1, and it is the reference for row 7.
TEST_F(MomentumIndicatorsTest, RateOfChangeShowsItsAverageLate) {
  const TABars bars = BarsOfCloses({100, 110, 120, 130, 0, 140, 150, 160});
  TAIndicatorRef ind = Make(1025, 3, 2);
  ASSERT_TRUE(Full(*ind, bars));
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ((std::vector<double>{M, M, M, M}), ind->GetRow(r).GetValues()) << r;
  // The first rate seeds the average. With a length of 2 the newest rate weighs 2/3 and the old
  // average 1/3, so e4 = (0.3 - 2) / 3, about -0.567.
  const double r3 = 0.3, e3 = r3;
  const double r4 = (0.0 - 110) / 110, e4 = (e3 * 1 + 2 * r4) / 3;
  const double r5 = (140.0 - 120) / 120, e5 = (e4 * 1 + 2 * r5) / 3;
  EXPECT_DOUBLE_EQ(r3, ind->GetRow(3).GetValue(0));
  EXPECT_DOUBLE_EQ(e3, ind->GetRow(3).GetValue(2));
  EXPECT_DOUBLE_EQ(e4, ind->GetRow(4).GetValue(2));
  // The shown average waits until row p1 + p2 although the state runs from row p1.
  EXPECT_EQ(M, ind->GetRow(3).GetValue(1));
  EXPECT_EQ(M, ind->GetRow(4).GetValue(1));
  EXPECT_DOUBLE_EQ(r5, ind->GetRow(5).GetValue(0));
  EXPECT_DOUBLE_EQ(e5, ind->GetRow(5).GetValue(1));
  // A zero reference close gives a rate of 0.
  EXPECT_DOUBLE_EQ(0.0, ind->GetRow(7).GetValue(0));
}

TEST_F(MomentumIndicatorsTest, ChangeOfAnAverageOverAShift) {
  const TABars bars = Bars(12);
  TAIndicatorRef ind = Make(1029, 3, 2);
  ASSERT_TRUE(Full(*ind, bars));
  // An average of 3 is first full at row 2, and the one it is compared with lies 2 rows earlier,
  // so row 4 is the first with a value.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(M, ind->GetRow(r).GetValue(0)) << r;
  EXPECT_NEAR(MeanClose(bars, 2, 4) - MeanClose(bars, 0, 2), ind->GetRow(4).GetValue(0), 1e-9);
  EXPECT_NEAR(MeanClose(bars, 9, 11) - MeanClose(bars, 7, 9), ind->GetRow(11).GetValue(0), 1e-9);
  EXPECT_NEAR(MeanClose(bars, 9, 11), ind->GetRow(11).GetValue(2), 1e-9);
  EXPECT_FALSE(Full(*Make(1029, 0, 2), bars));
}

// The helper calls use typical lengths for each class. The loop after them covers the limits: a
// tail as long as the series, and no bars at all.
TEST_F(MomentumIndicatorsTest, TailCalculations) {
  ExpectTailMatchesFull(1009, 5, 10);
  ExpectTailMatchesFull(1010, 10);
  ExpectTailMatchesFull(1011, 10);
  ExpectTailMatchesFull(1022, 10);
  ExpectTailMatchesFull(1024, 10);
  ExpectTailMatchesFull(1025, 12, 12);
  ExpectTailMatchesFull(1029, 10, 10);

  // As many new rows as bars recalculates everything, row 0 included; no bars fail both ways.
  const TABars bars = Bars(30);
  for (int id : {1009, 1010, 1011, 1022, 1024, 1025, 1029}) {
    SCOPED_TRACE(id);
    TAIndicatorRef ind = Make(id, 3, 2);
    ASSERT_TRUE(Full(*ind, bars));
    // Copies of the first and last row, taken before both are spoiled, to compare with after the
    // recalculation.
    const TAValues row0 = ind->GetRow(0).GetValues();
    const TAValues row29 = ind->GetRow(29).GetValues();
    // Row 0 lies before the first result, so the full run must also write the blank value back,
    // not just the rows that have one.
    ind->GetRow(0).SetValue(123.0, 0);
    ind->GetRow(29).SetValue(456.0, 0);
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 30, 29, 30, 0));
    EXPECT_EQ(row0, ind->GetRow(0).GetValues());
    EXPECT_EQ(row29, ind->GetRow(29).GetValues());

    EXPECT_FALSE(ind->Calc(nullptr, {}, 0, 0, 0));
    EXPECT_FALSE(ind->CalcTail(nullptr, {}, 0, 0, 0, 0));
  }
}
