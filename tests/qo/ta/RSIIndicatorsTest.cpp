// The RSI, AR, BR and bias indicator classes: creation by id with their fixed traits, rows equal
// to their formulas' in full and tail runs, line titles, and the lines they draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "qo/formula/FormulaMomentum.h"
#include "qo/formula/FormulaOscillator.h"
#include "qo/formula/FormulaVolumeAR.h"
#include "qo/ta/RSIIndicators.h"
#include "qo/ta/TADataSeries.h"
#include "qoStock/HistData.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

using osctest::Bars;
using osctest::M;
using osctest::Slot;

// 57001 to 57010 stand for the digits 0 to 9 as a to j, so a title built from digit texts can be
// told from one with plain numbers.
const std::map<UINT, std::string> kRSIStrings = {
    {44101, "RSI"},   {44105, "AR"},      {44106, "BR"}, {44107, "BIAS"},
    {44108, "DBIAS"}, {41206, "%d-%d%s"}, {57001, "a"},  {57002, "b"},
    {57003, "c"},     {57004, "d"},       {57005, "e"},  {57006, "f"},
    {57007, "g"},     {57008, "h"},       {57009, "i"},  {57010, "j"},
};

class RSIIndicatorsTest : public osctest::OscillatorTest {
 protected:
  RSIIndicatorsTest() : OscillatorTest(kRSIStrings) {}

  // LineTo calls per pen colour over a draw of rows 0..19.
  std::map<COLORREF, int> DrawnSegments(CTAIndicator& ind, CTADataSeries& main) {
    // Records of an earlier draw would be added to the counts, so the recorder is emptied first.
    m_rec.Clear();
    const CRect area(0, 40, 300, 200), plot(1, 41, 299, 199), label(300, 40, 360, 200);
    ind.Draw({.pDC = &m_dc,
              .pMain = &main,
              .pOwn = &main,
              .plot = plot,
              .area = area,
              .label = label,
              .clip = area,
              .firstRow = 0,
              .lastRow = 19,
              .high = -1,
              .low = 1e8,
              .barWidth = 3,
              .pModel = &m_obj,
              .showGrid = false,
              .lineWidth = 1});
    std::map<COLORREF, int> out;
    for (const win::DrawRecord& r : m_rec.Records())
      if (r.op == "LineTo") ++out[r.colour];
    return out;
  }
};

// Values are compared exactly, without a tolerance, since both sides should come from the same
// arithmetic. Missing values must match too. The row count is checked first because the loop
// indexes the indicator by the expected rows.
void ExpectSameRows(const TAValueRows& want, const CTAIndicator& ind) {
  ASSERT_EQ(static_cast<int>(want.size()), ind.GetRowCount());
  for (size_t r = 0; r < want.size(); ++r) {
    const TAValues& w = want[r].GetValues();
    const TAValues& g = ind.GetRow(static_cast<int>(r)).GetValues();
    ASSERT_EQ(w.size(), g.size()) << "row " << r;
    for (size_t k = 0; k < w.size(); ++k) EXPECT_EQ(w[k], g[k]) << "row " << r << " value " << k;
  }
}

}  // namespace

TEST_F(RSIIndicatorsTest, CreatedByIdWithTheirTraits) {
  struct Case {
    int id;
    // A type_info cannot be copied, so the case holds a reference; the object typeid refers to
    // lasts until the program ends.
    const std::type_info& type;
    std::vector<int> params;
    int drawKind, lookback, shown;
    std::string name;
  } cases[] = {
      {1001, typeid(CTAInd1001), {6, 12}, 2, 420, 2, "RSI"},
      {1005, typeid(CTAInd1005), {26}, 1, 420, 1, "AR"},
      {1006, typeid(CTAInd1006), {26}, 1, 420, 1, "BR"},
      {1007, typeid(CTAInd1007), {5, 10, 20}, 3, 20, 3, "BIAS"},
      {1008, typeid(CTAInd1007), {3, 6}, 1, 6, 1, "DBIAS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<int> p = c.params;
    // Make takes four parameters, so unused ones are filled with 0.
    p.resize(4, 0);
    TAIndicatorRef ind = Make(c.id, p[0], p[1], p[2], p[3]);
    ASSERT_NE(nullptr, ind);
    EXPECT_EQ(c.type, typeid(*ind));
    EXPECT_EQ(c.id, ind->GetId());
    EXPECT_EQ(c.drawKind, ind->GetDrawKind());
    EXPECT_EQ(c.lookback, ind->GetLookback());
    EXPECT_EQ(c.shown, ind->GetShownLineCount());

    // The entry already in the list must survive: the title is appended behind it as four strings,
    // although the return value is 1.
    std::vector<std::string> items = {"before"};
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ((std::vector<std::string>{"before", c.name, "", std::to_string(Slot(21)), ""}),
              items);
    EXPECT_EQ(0, ind->AppendTitleItems(nullptr));
  }
}

TEST_F(RSIIndicatorsTest, ValidValuesAndValueRange) {
  TAIndicatorRef rsi = Make(1001, 6, 12);
  for (double v : {0.0, 55.5, 100.0}) EXPECT_TRUE(rsi->IsValidValue(v, 0)) << v;
  // Both ends of 0..100 are valid for the RSI, and a hundredth beyond either end is not.
  for (double v : {M, -0.01, 100.01, 1000.0}) EXPECT_FALSE(rsi->IsValidValue(v, 1)) << v;
  for (int id : {1005, 1006, 1007, 1008}) {
    TAIndicatorRef ind = Make(id, 5, 10, 20);
    // These classes reject nothing but the missing value among the cases tried, so negative and
    // very large numbers pass.
    EXPECT_FALSE(ind->IsValidValue(M, 0)) << id;
    EXPECT_TRUE(ind->IsValidValue(-1.0, 0)) << id;
    EXPECT_TRUE(ind->IsValidValue(1000.0, 0)) << id;
  }

  // The RSI's axis is fixed; the others follow the range the data gave.
  int hi = 0, lo = 0;
  // A range well outside 0..100 is set on purpose, to show that the RSI ignores it and the AR
  // returns it unchanged.
  rsi->SetRange(250.0, -30.0);
  rsi->GetValueRangeInt(&hi, &lo, &m_dc, 0, 0, 100, 100);
  EXPECT_EQ(100, hi);
  EXPECT_EQ(0, lo);
  TAIndicatorRef ar = Make(1005, 26);
  ar->SetRange(250.0, -30.0);
  ar->GetValueRangeInt(&hi, &lo, &m_dc, 0, 0, 100, 100);
  EXPECT_EQ(250, hi);
  EXPECT_EQ(-30, lo);
}

TEST_F(RSIIndicatorsTest, LineTitles) {
  struct Case {
    int id, p1, p2, p3, line;
    std::string title;
  } cases[] = {
      {1001, 6, 12, 0, 0, "RSI 6"},
      {1001, 6, 12, 0, 1, "RSI 12"},
      {1005, 26, 0, 0, 0, "AR26"},
      {1006, 13, 0, 0, 0, "BR13"},
      {1007, 5, 10, 20, 0, "BIAS5"},
      {1007, 5, 10, 20, 1, "BIAS10"},
      {1007, 5, 10, 20, 2, "BIAS20"},
      // The difference's title spells every digit through the digit texts.
      {1008, 3, 16, 0, 0, "d-bgBIAS"},
      {1008, 3, 16, 0, 2, "d-bgBIAS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " line " + std::to_string(c.line));
    TAIndicatorRef ind = Make(c.id, c.p1, c.p2, c.p3);
    // The old text must be replaced, not extended, and the same pointer comes back; a null target
    // gives null.
    std::string title = "old";
    EXPECT_EQ(&title, ind->GetLineTitle(&title, c.line, 1, 0, false));
    EXPECT_EQ(c.title, title);
    EXPECT_EQ(nullptr, ind->GetLineTitle(nullptr, c.line, 1, 0, false));
  }
}

TEST_F(RSIIndicatorsTest, DifferenceTitleFormatTakesOnlyItsArguments) {
  // A format asking for more than p1, p2 and the name gets nothing for the extra conversions.
  std::map<UINT, std::string> strings = kRSIStrings;
  // Both %s give the name B, the first two %d give d for 3 and bg for 16, the third %d and the %x
  // give nothing, and %% gives one percent sign.
  strings[41206] = "%s%s%d%d%d%x%%";
  strings[44107] = "B";
  CTestStringLibrary odd(strings);
  ASSERT_TRUE(odd.Loaded());
  TAIndicatorRef ind = Make(1008, 3, 16);
  std::string title;
  ind->GetLineTitle(&title, 0, 1, 0, false);
  EXPECT_EQ("BBdbg%", title);
}

TEST_F(RSIIndicatorsTest, FullRunsAreTheFormulas) {
  TABars bars = Bars(40);
  bars[20].date = 0;  // an unusable bar inside the series
  const int n = static_cast<int>(bars.size());
  struct Case {
    int id;
    std::vector<int32_t> params;
    // TACalcRSI has no start and count arguments and does not fit this pointer type, so the RSI
    // case holds null and is called separately below.
    bool (*formula)(const TABars&, TAValueRows&, const std::vector<int32_t>&, int, int);
  } cases[] = {
      {1001, {6, 12}, nullptr},         {1005, {26}, &TACalcAR},         {1006, {9}, &TACalcBR},
      {1007, {5, 10, 20}, &TACalcBias}, {1008, {3, 6}, &TACalcBiasDiff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<int32_t> p = c.params;
    p.resize(4, 0);
    TAIndicatorRef ind = Make(c.id, p[0], p[1], p[2], p[3]);
    ASSERT_TRUE(Full(*ind, bars));

    // The expected rows start as a copy of another indicator's prepared rows, so rows the formula
    // leaves alone hold the same missing values as in the indicator under test.
    TAIndicatorRef blank = Make(c.id, p[0], p[1], p[2], p[3]);
    ASSERT_TRUE(blank->PrepareRows(bars, n));
    TAValueRows want = blank->GetRows();
    if (c.formula)
      ASSERT_TRUE(c.formula(bars, want, p, 0, n));
    else
      ASSERT_TRUE(TACalcRSI(bars, want, p));
    ExpectSameRows(want, *ind);
  }

  // RSI(6) starts at row 6 and RSI(12) at row 12.
  TAIndicatorRef rsi = Make(1001, 6, 12);
  ASSERT_TRUE(Full(*rsi, Bars(20)));
  // An RSI over 6 bars needs 6 price changes, hence 7 bars, so row 6 is the first with a value.
  EXPECT_EQ(M, rsi->GetRow(5).GetValue(0));
  EXPECT_NE(M, rsi->GetRow(6).GetValue(0));
  EXPECT_EQ(M, rsi->GetRow(11).GetValue(1));
  EXPECT_NE(M, rsi->GetRow(12).GetValue(1));

  // No bars: the failure is passed on.
  for (int id : {1001, 1005, 1006, 1007, 1008}) {
    TAIndicatorRef ind = Make(id, 5, 10, 20);
    // With no bars the index of the last bar is -1.
    EXPECT_FALSE(ind->Calc(nullptr, {}, 0, -1, 0)) << id;
  }
}

// The periods matter less than the variety: one, two and three lines, and both ids of the bias
// class, go through the tail path.
TEST_F(RSIIndicatorsTest, TailRunsEndWhereFullRunsDo) {
  ExpectTailMatchesFull(1001, 6, 12);
  ExpectTailMatchesFull(1005, 26);
  ExpectTailMatchesFull(1006, 26);
  ExpectTailMatchesFull(1007, 5, 10, 20);
  ExpectTailMatchesFull(1008, 3, 6);
}

TEST_F(RSIIndicatorsTest, TailFallsBackToAFullRun) {
  const TABars bars = Bars(30);
  const int n = static_cast<int>(bars.size());
  TAIndicatorRef full = Make(1001, 6, 12);
  ASSERT_TRUE(Full(*full, bars));
  // Renewing every row but the first starts the tail at row 0, which the RSI cannot continue
  // from; renewing more rows than there are bars is a full run too.
  for (int newCount : {n - 1, n, n + 5}) {
    SCOPED_TRACE(newCount);
    // This indicator has never had a full run, so its rows hold only prepared values. They can
    // equal the full result only if CalcTail recalculates everything.
    TAIndicatorRef ind = Make(1001, 6, 12);
    ASSERT_TRUE(ind->PrepareRows(bars, n));
    // CalcTail is called directly here, so the rows and the bar count have to be set by hand
    // first.
    ind->SetBarCount(n);
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, n, n - 1, newCount, 0));
    ExpectSameRows(full->GetRows(), *ind);
  }

  // The bias class under another id has no formula in either path.
  CTAInd1007 other(CTAParamSet(1009, 1, "", {5, 10, 0, 0}, {}), &m_obj);
  ASSERT_TRUE(other.PrepareRows(bars, n));
  other.SetBarCount(n);
  EXPECT_FALSE(other.Calc(nullptr, bars, n, n - 1, 0));
  EXPECT_FALSE(other.CalcTail(nullptr, bars, n, n - 1, 1, 0));
  EXPECT_EQ(1, other.GetDrawKind());
}

TEST_F(RSIIndicatorsTest, DrawsItsShownLines) {
  const TABars bars = Bars(20);
  auto main = MainSeries(20);
  struct Case {
    int id, p1, p2, p3;
    std::map<COLORREF, int> segments;  // LineTo calls per line colour
  } cases[] = {
      // RSI(6) from row 6 and RSI(12) from row 12: 13 and 7 segments.
      {1001, 6, 12, 0, {{Slot(221), 13}, {Slot(222), 7}}},
      {1005, 5, 0, 0, {{Slot(221), 15}}},
      {1006, 5, 0, 0, {{Slot(221), 15}}},
      {1007, 3, 5, 10, {{Slot(221), 17}, {Slot(222), 15}, {Slot(223), 10}}},
      {1008, 3, 6, 0, {{Slot(221), 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TAIndicatorRef ind = Make(c.id, c.p1, c.p2, c.p3);
    ASSERT_TRUE(Full(*ind, bars));
    // The range is set far wider than the RSI's 0..100, whose axis does not follow it.
    ind->SetRange(1e4, -1e4);
    EXPECT_EQ(c.segments, DrawnSegments(*ind, *main)) << m_rec.Dump();
  }

  // An RSI value outside 0..100 is not drawn.
  TAIndicatorRef rsi = Make(1001, 6, 12);
  ASSERT_TRUE(Full(*rsi, bars));
  rsi->SetRange(100, 0);
  // Row 19 is the last point of both lines, so dropping it costs each exactly one segment: 13
  // becomes 12 and 7 becomes 6. One value is too high and the other too low, which covers both
  // ends.
  rsi->GetRow(19).SetValue(100.5, 0);
  rsi->GetRow(19).SetValue(-1.0, 1);
  EXPECT_EQ((std::map<COLORREF, int>{{Slot(221), 12}, {Slot(222), 6}}), DrawnSegments(*rsi, *main))
      << m_rec.Dump();
}
