// Series value indicator classes: forced parameters and look-backs, the ratio, moving-sum,
// running-sum and share lines with their warm-up rows and zero rules, titles and line colours.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qo/formula/FormulaDataSeries.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/SeriesValueIndicators.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"

namespace series_value_test {

// Tests here turn plain cell vectors into bars, have the model create an indicator by id,
// calculate it and compare whole lines with worked values. The running-sum test also registers a
// price series with the model before it creates its indicators. M marks a row without a value and
// is compared exactly, so a gap and a calculated 0 are different results.
constexpr double M = TA_NO_VALUE;

// An empty cell vector gives a bar with date 0, meaning no record, and does not use up a date:
// cells {a}, {}, {b} are dated 20260105, 0, 20260106. Dates count up as plain integers.
TABars SeriesBars(const std::vector<std::vector<double>>& cells, int32_t firstDate = 20260105) {
  TABars bars;
  int32_t d = firstDate;
  for (const auto& x : cells) bars.push_back(TABar(x.empty() ? 0 : d++, 0, 0, 0, 0, 0, 0.0, x));
  return bars;
}

std::vector<double> Line(const CTAIndicator& ind, int line) {
  std::vector<double> out;
  for (int i = 0; i < ind.GetRowCount(); ++i) out.push_back(ind.GetRow(i).GetValue(line));
  return out;
}

class SeriesValueIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure here keeps the test body from running, so title checks never run without
    // their strings.
    ASSERT_TRUE(m_strings.Loaded());
  }
  TAIndicatorRef Make(int id, int32_t p1 = 0) {
    return m_obj.CreateIndicator(id, 1, p1, 0, 0, 0, "", 0);
  }
  std::string Title(CTAIndicator& ind, int line) {
    // The preset text shows whether GetLineTitle wrote anything: a line without a title must come
    // back as "", not as "unset".
    std::string out = "unset";
    ind.GetLineTitle(&out, line, 1, 0, false);
    return out;
  }

  CTestStringLibrary m_strings{
      {{44190, "EMA"}, {44217, "MA"}, {44188, "R"}, {41163, "B"}, {41164, "S"}, {41152, "D"}}};
  CTAObj m_obj;
};

TEST_F(SeriesValueIndicatorsTest, ClassesParametersAndLookbacks) {
  const int ids[] = {10, 11, 22, 23, 24, 25, 26, 34, 35, 101, 102, 103, 105, 106, 107};
  for (int id : ids) {
    TAIndicatorRef ind = Make(id, 5);
    ASSERT_NE(nullptr, ind) << id;
    // The requested 5 is kept except where an id forces its own period: 420, 1 or 10.
    const int want = id == 22 ? 420 : id == 103 ? 1 : id == 106 ? 10 : 5;
    EXPECT_EQ(want, ind->GetParam(0)) << id;
    // Ids 23 and 102 look back 500 rows although their parameter stays 5.
    EXPECT_EQ(id == 23 || id == 102 ? 500 : want, ind->GetLookback()) << id;
    EXPECT_FALSE(ind->Calc(nullptr, TABars(), 0, 0, 0)) << id;
  }
  EXPECT_EQ(nullptr, Make(104));
}

TEST_F(SeriesValueIndicatorsTest, PerBarValuesAndTheirZeroRules) {
  struct Case {
    int id;
    std::vector<double> cells;
    std::vector<double> want;
  };
  const Case cases[] = {
      {10, {1, 2, 3}, {1, 2, 3}},     {11, {3, 4}, {75, 0, 0}},   {11, {3, 0}, {M, 0, 0}},
      {22, {9, 4}, {9, 4, 5}},        {26, {4, 9}, {4, 9, -5}},   {34, {1.5, 2.5}, {1.5, 0, 0}},
      {35, {1.5, 2.5}, {2.5, 0, 0}},  {101, {2, 7.5}, {5, 0, 0}}, {103, {6, 3, 2, 4}, {4, M, M}},
      {103, {6, 3, 0, 4}, {1, M, M}}, {105, {0, 0}, {50, 50, M}},
  };
  for (const Case& c : cases) {
    TAIndicatorRef ind = Make(c.id, 1);
    ASSERT_TRUE(Full(*ind, SeriesBars({c.cells}))) << c.id;
    const std::vector<double> got = {ind->GetRow(0).GetValue(0), ind->GetRow(0).GetValue(1),
                                     ind->GetRow(0).GetValue(2)};
    EXPECT_EQ(c.want, got) << c.id;
  }
  // 11 computes without a date too: a bar without a record carries zeros, so no value.
  TAIndicatorRef ind11 = Make(11);
  ASSERT_TRUE(Full(*ind11, SeriesBars({{}})));
  EXPECT_EQ(M, ind11->GetRow(0).GetValue(0));
}

TEST_F(SeriesValueIndicatorsTest, MovingSumsWaitForTheirWindowAndThePeriod) {
  std::vector<std::vector<double>> cells(2);  // two bars without records first
  for (int i = 0; i < 30; ++i) cells.push_back({2.0 + i, 1.0});
  const TABars bars = SeriesBars(cells);
  // 25: a window of 10 whatever p1 is; the first value is the later of bar 9 and the 20th row
  // from the first dated bar (2 + 19 = 21).
  TAIndicatorRef ind25 = Make(25, 20);
  ASSERT_TRUE(Full(*ind25, bars));
  const std::vector<double> l25 = Line(*ind25, 0);
  EXPECT_EQ(M, l25[20]);
  double want = 0;
  // Rows 12 to 21 contribute 11 to 20, so the sum is 155.
  for (int i = 12; i <= 21; ++i) want += cells[static_cast<size_t>(i)][0] - 1.0;
  EXPECT_DOUBLE_EQ(want, l25[21]);
  // 24: the ratio of the sums over p1 bars.
  TAIndicatorRef ind24 = Make(24, 3);
  ASSERT_TRUE(Full(*ind24, bars));
  const std::vector<double> l24 = Line(*ind24, 0);
  EXPECT_EQ(M, l24[3]);
  EXPECT_DOUBLE_EQ((2.0 + 3.0 + 4.0) / 3.0, l24[4]);
  // A window without a second value has no ratio rather than an infinite one.
  TAIndicatorRef zero = Make(24, 2);
  // Row 0 has no full window, row 1 would divide 2 by 0, and row 2 gives (1 + 1) / (0 + 1) = 2.
  ASSERT_TRUE(Full(*zero, SeriesBars({{1, 0}, {1, 0}, {1, 1}})));
  EXPECT_EQ((std::vector<double>{M, M, 2}), Line(*zero, 0));
}

TEST_F(SeriesValueIndicatorsTest, RunningSumStartsAtTheYearOfTheFirstVisibleBar) {
  const int32_t dates[] = {20251230, 20251231, 20260102, 20260105, 0, 20260106};
  std::vector<QOHistData> recs(6);
  TABars bars;
  for (int i = 0; i < 6; ++i) {
    recs[static_cast<size_t>(i)].nDate = dates[i];
    bars.push_back(TABar(dates[i], 0, 0, 0, 0, 0, 0.0, {5.0 + i, 1.0}));
  }
  CStockKey key("2330.TW", 1, 0);
  ASSERT_TRUE(m_obj.AddSeries(&key, 0, "", recs.data(), 6, TA_KIND_HIST, 3, 3, 3, 0, 0));
  for (int id : {23, 102}) {
    TAIndicatorRef ind = Make(id);
    ASSERT_TRUE(Full(*ind, bars));
    // The 2025 bars stay empty. The sum then runs 7 - 1 = 6, plus 8 - 1 = 13, passes over the
    // undated bar despite its cells, and adds 10 - 1 to reach 22.
    EXPECT_EQ((std::vector<double>{M, M, 6, 13, M, 22}), Line(*ind, 0)) << id;
    EXPECT_EQ(M, ind->GetRow(5).GetValue(1));
  }
}

TEST_F(SeriesValueIndicatorsTest, ShareAndItsMean) {
  TAIndicatorRef ind = Make(105, 2);
  ASSERT_TRUE(Full(*ind, SeriesBars({{1, 3}, {3, 1}, {}, {1, 1}, {2, 2}})));
  EXPECT_EQ((std::vector<double>{25, 75, M, 50, 50}), Line(*ind, 0));
  // The mean needs two consecutive shares: (25 + 75) / 2 = 50 in row 1, while the gap in row 2
  // also leaves row 3 empty.
  EXPECT_EQ((std::vector<double>{M, 50, M, M, 50}), Line(*ind, 1));
  // 106 and 107 are their formulas' rows.
  const TABars bars = SeriesBars(std::vector<std::vector<double>>(14, {3, 1, 2, 5}));
  TAIndicatorRef trin = Make(106, 4);
  ASSERT_TRUE(Full(*trin, bars));
  TAValueRows rows = trin->GetRows();
  // The formula gets 10, not the 4 passed to Make, because id 106 forces its period.
  ASSERT_TRUE(TACalcTRIN(bars, rows, {10}, 0, 14));
  EXPECT_EQ(Line(*trin, 0)[13], rows[13].GetValue(0));
  EXPECT_EQ(M, Line(*trin, 0)[8]);
}

TEST_F(SeriesValueIndicatorsTest, TitlesAndLineColours) {
  TAIndicatorRef ind107 = Make(107, 12), ind105 = Make(105, 6), ind22 = Make(22);
  EXPECT_EQ("EMA12", Title(*ind107, 0));
  EXPECT_EQ("R", Title(*ind105, 0));
  EXPECT_EQ("MA6", Title(*ind105, 1));
  EXPECT_EQ("", Title(*ind105, 2));
  EXPECT_EQ("D", Title(*ind22, 2));
  EXPECT_EQ(ind22->GetColor(256), ind22->GetLineColor(0));
  EXPECT_EQ(ind22->GetColor(255), ind22->GetLineColor(2));
  EXPECT_EQ(ind22->GetColor(21), ind22->GetLineColor(3));
  EXPECT_EQ(ind105->GetColor(222), ind105->GetLineColor(1));
}

}  // namespace series_value_test
