// Trend and volatility indicator classes: made by id, constructor parameters, full and
// incremental calculation through the class, titles, look-backs and value tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/formula/FormulaLib.h"
#include "qo/formula/FormulaMomentum.h"
#include "qo/formula/FormulaTrend.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TrendIndicators.h"
#include "support/UiTest.h"
#include "support/TestStringLibrary.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

using osctest::M;

// The expected titles in the tests below are built from these texts and a parameter: "+DI" and 14
// give "+DI14".
const std::map<UINT, std::string> kTrendStrings = {
    {44114, "DMI"}, {44115, "DIF"},  {41141, "+DI"},  {41142, "-DI"}, {41143, "ADX"},
    {44196, "ATR"}, {44198, "MASS"}, {44202, "TRIX"}, {44203, "VHF"}};

// Makes a repeatable price path that both rises and falls. The step runs from -70 to 74: bar 0
// moves the close from 8000 to 7930, bar 1 (31 % 19 = 12, so 96 - 70) to 7956. High and low are
// set off from the close so that open and close lie between them. Dates are plain increasing
// integers, not calendar days, once n carries them past the end of the month.
TABars TrendBars(int n) {
  TABars bars;
  int32_t c = 8000;
  for (int i = 0; i < n; ++i) {
    c += ((i * 31) % 19) * 8 - 70;
    bars.emplace_back(20260102 + i, 0, c - 5, c + 20 + i % 7, c - 18 - i % 5, c, 100.0);
  }
  return bars;
}

class TrendIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
  }

  // Passes just the first two parameters; the other two go in as 0, so a non-zero value found
  // there later was set by the class itself.
  TAIndicatorRef Make(int id, int32_t p1, int32_t p2 = 0) {
    return m_obj.CreateIndicator(id, 1, p1, p2, 0, 0, "", 0);
  }

  CTestStringLibrary m_strings{kTrendStrings};
  CTAObj m_obj;
};

TEST_F(TrendIndicatorsTest, MadeByIdWithTheirParameters) {
  struct Case {
    int id;
    TAIndicatorCreateFn create;
    std::vector<int32_t> params;
  };
  // With 14 as the sole input, 270 turns up in the second place for 1013 and in the third for
  // 1014, while the other classes keep their zeros.
  const Case cases[] = {
      {1013, &CTAInd1013::Create, {14, 270, 0, 0}}, {1014, &CTAInd1014::Create, {14, 0, 270, 0}},
      {1021, &CTAInd1021::Create, {14, 0, 0, 0}},   {1023, &CTAInd1023::Create, {14, 0, 0, 0}},
      {1026, &CTAInd1026::Create, {14, 0, 0, 0}},   {1027, &CTAInd1027::Create, {14, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.create, FindTAIndicatorClass(GetTAIndicatorClassName(c.id))) << c.id;
    TAIndicatorRef ind = Make(c.id, 14);
    ASSERT_NE(nullptr, ind) << c.id;
    EXPECT_EQ(c.id, ind->GetId());
    EXPECT_EQ(c.params, ind->GetParams()) << c.id;
  }
}

// Each class runs its formula in full, and its tail run over changed newest bars ends where a
// fresh full run does.
TEST_F(TrendIndicatorsTest, FullAndTailCalculation) {
  struct Case {
    int id;
    int32_t p1, p2;
    // The bare formula, called next to the class so that the class's rows can be compared with its
    // direct result.
    bool (*formula)(const TABars&, TAValueRows&, const std::vector<int32_t>&, int, int);
  };
  const Case cases[] = {
      {1013, 14, 0, &TACalcDMI},       {1014, 14, 0, &TACalcDMIDiff}, {1021, 14, 0, &TACalcATR},
      {1023, 9, 25, &TACalcMassIndex}, {1026, 9, 15, &TACalcTRIX},    {1027, 12, 0, &TACalcVHF},
  };
  for (const Case& c : cases) {
    TABars bars = TrendBars(60);
    TAIndicatorRef ind = Make(c.id, c.p1, c.p2);
    ASSERT_TRUE(Full(*ind, bars)) << c.id;
    TAValueRows direct;
    for (const TABar& b : bars) direct.emplace_back(b.date, b.time, std::vector<double>(4, M));
    // The formula gets the indicator's own parameters, not p1 and p2, because a constructor may
    // have filled in more, such as the 270 of 1013.
    ASSERT_TRUE(c.formula(bars, direct, ind->GetParams(), 0, 60));
    for (int r = 0; r < 60; ++r)
      ASSERT_EQ(direct[static_cast<size_t>(r)].values, ind->GetRow(r).values) << c.id << " " << r;

    bars[59].close += 90;
    // The high has to rise with the close: it stood 23 above it, so adding 90 to the close alone
    // would leave a bar that closes above its high.
    bars[59].high += 95;
    bars.push_back(TABar(20260102 + 60, 0, 8100, 8190, 8020, 8150, 100.0));
    ASSERT_TRUE(ind->PrepareTailRows(bars, 58, 61));
    ind->SetBarCount(61);
    // The tail covers two of the 61 rows, 59 for the changed bar and 60 for the appended one. The
    // rows are prepared and the bar count raised before the run.
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 61, 60, 2, 0)) << c.id;
    TAIndicatorRef fresh = Make(c.id, c.p1, c.p2);
    ASSERT_TRUE(Full(*fresh, bars));
    for (int r = 0; r < 61; ++r)
      EXPECT_EQ(fresh->GetRow(r).values, ind->GetRow(r).values) << c.id << " row " << r;

    // As many new rows as bars: a full calculation, which rewrites row 0 too.
    ind->GetRow(0).SetValue(123.0, 1);
    // The 123.0 put into slot 1 of row 0 can go only if that row is written again, which shows
    // that the run went back to the start.
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 61, 60, 61, 0)) << c.id;
    EXPECT_EQ(fresh->GetRow(0).values, ind->GetRow(0).values) << c.id;
  }
}

TEST_F(TrendIndicatorsTest, DMITailWithoutStateRecalculatesInFull) {
  const TABars bars = TrendBars(40);
  TAIndicatorRef ind = Make(1013, 14);
  ASSERT_TRUE(Full(*ind, bars));
  // A copy, since the run below writes into the same row.
  const TAValues want = ind->GetRow(38).values;
  // The row the tail would go on from lost its sums: the class falls back to a full run.
  ind->GetRow(37).SetValue(M, 4);
  // Two new rows out of 40 are 38 and 39, so the run would go on from row 37. That row lies
  // outside the tail, so finding its slot 4 filled again proves the full run.
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 40, 39, 2, 0));
  EXPECT_EQ(want, ind->GetRow(38).values);
  EXPECT_NE(M, ind->GetRow(37).GetValue(4));

  // With a period of 0 the full run cannot help either. Rows and bar count are set up as usual, so
  // the parameter alone accounts for the failure.
  TAIndicatorRef bad = Make(1013, 0);
  ASSERT_TRUE(bad->PrepareRows(bars, 40));
  bad->SetBarCount(40);
  EXPECT_FALSE(bad->CalcTail(nullptr, bars, 40, 39, 2, 0));
}

TEST_F(TrendIndicatorsTest, TitlesAndFixedAnswers) {
  struct Case {
    int id;
    int32_t p1, p2;
    std::vector<std::string> titles;  // lines 0 to 3
    std::string name;
    int lookback;
    int drawKind;
  };
  // The look-backs of 1014, 1021 and 1023 equal their largest parameter (270, 14 and 25); the
  // others expect 420, which is none of theirs. The titles of 1014 print the parameter of their
  // line even when it is 0.
  const Case cases[] = {
      {1013, 14, 0, {"+DI14", "-DI14", "ADX14", ""}, "DMI", 420, 3},
      // The third parameter is the 270 the constructor set; the base look-back takes it.
      {1014, 10, 0, {"DIF10", "DIF0", "DIF270", "DIF0"}, "DIF", 270, 1},
      {1021, 14, 0, {"ATR14", "ATR0", "ATR0", "ATR0"}, "ATR", 14, 1},
      {1023, 9, 25, {"9-25MASS", "9-25MASS", "9-25MASS", "9-25MASS"}, "MASS", 25, 1},
      {1026, 9, 15, {"TRIX9", "TRIX15", "", ""}, "TRIX", 420, 2},
      {1027, 42, 0, {"VHF42", "VHF42", "VHF42", "VHF42"}, "VHF", 420, 1},
  };
  for (const Case& c : cases) {
    TAIndicatorRef ind = Make(c.id, c.p1, c.p2);
    // One string serves all four lines and starts with old text, so a line without a title must
    // clear it rather than leave it alone.
    std::string title = "old";
    for (int line = 0; line < 4; ++line)
      EXPECT_EQ(c.titles[static_cast<size_t>(line)], *ind->GetLineTitle(&title, line, 1, 0, false))
          << c.id << " line " << line;
    std::vector<std::string> items = {"before"};
    // One item is four strings: name, empty, colour as a decimal number, empty. They go behind
    // what the list already holds, and a null list gives 0.
    EXPECT_EQ(1, ind->AppendTitleItems(&items)) << c.id;
    EXPECT_EQ(
        (std::vector<std::string>{"before", c.name, "", std::to_string(ind->GetColor(21)), ""}),
        items);
    EXPECT_EQ(0, ind->AppendTitleItems(nullptr));
    EXPECT_EQ(c.lookback, ind->GetLookback()) << c.id;
    EXPECT_EQ(c.drawKind, ind->GetDrawKind()) << c.id;
  }
}

TEST_F(TrendIndicatorsTest, ValueTests) {
  struct Case {
    int id;
    double value;
    bool valid;
  };
  // The limits differ by class: 1021 takes 0.0 but no negative value, 1027 refuses 0.0 as well,
  // and 1013 takes negative values. M is refused by these three.
  const Case cases[] = {
      {1021, M, false},   {1021, -0.5, false}, {1021, 0.0, true},
      {1021, 3.5, true},  {1027, M, false},    {1027, 0.0, false},
      {1027, 0.25, true}, {1013, -30.0, true}, {1013, M, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.valid, Make(c.id, 14)->IsValidValue(c.value, 0)) << c.id << " " << c.value;
}

}  // namespace
