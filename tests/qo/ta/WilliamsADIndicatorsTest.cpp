// Williams A/D classes: the re-based line passing through 0 on its reference row and scaled to
// price units, the line counted from the first bar of the first visible year, their tails, and
// their fixed answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/ta/TAObj.h"
#include "qo/ta/WilliamsADIndicators.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

using osctest::M;

class WilliamsADIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
  }
  TAIndicatorRef Make(int id, int p1 = 0) {
    return m_obj.CreateIndicator(id, 1, p1, 0, 0, 0, "", 0);
  }

  CTestStringLibrary m_strings{{{44119, "WAD"}, {44204, "WADY"}}};
  CTAObj m_obj;
};

// Each bar's step by hand: up closes add the close minus the true low, down closes the close
// minus the true high, an unchanged close nothing.
TEST_F(WilliamsADIndicatorsTest, StepsAndTheRebasedLine) {
  // Bar 1 closes up after a gap (the previous close 100 below its low 104): + (106 - 100).
  // Bar 2 closes down inside its range: 103 - max(108, 106). Bar 3 closes unchanged.
  TABars bars;
  bars.emplace_back(20260105, 0, 100, 102, 98, 100, 10.0);
  bars.emplace_back(20260106, 0, 105, 107, 104, 106, 10.0);
  bars.emplace_back(20260107, 0, 106, 108, 101, 103, 10.0);
  bars.emplace_back(20260108, 0, 103, 105, 102, 103, 10.0);
  TAIndicatorRef ind = Make(1018, 2);
  // Anchor 3 with period 2: the reference row lies one row before the last (g = 2).
  ASSERT_TRUE(ind->PrepareRows(bars, 4));
  ind->SetBarCount(4);
  ASSERT_TRUE(ind->Calc(nullptr, bars, 4, 3, 0));
  const double w[] = {0, 6, 6 - 5, 6 - 5};
  EXPECT_EQ((std::vector<double>{0, 0, M}), ind->GetRow(0).GetValues());  // never shifted
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ((std::vector<double>{w[r] - w[2], w[r] - w[2], 0}), ind->GetRow(r).GetValues()) << r;
  }

  // A single bar shows 0.
  TAIndicatorRef one = Make(1018, 5);
  ASSERT_TRUE(Full(*one, TABars{bars[0]}));
  EXPECT_EQ(0.0, one->GetRow(0).GetValue(0));
}

TEST_F(WilliamsADIndicatorsTest, ReferenceRowAndPriceUnits) {
  const TABars bars = osctest::Bars(100);
  TAIndicatorRef ind = Make(1018, 5);
  ASSERT_TRUE(Full(*ind, bars));  // anchor 99: g = 95
  EXPECT_EQ(0.0, ind->GetRow(95).GetValue(0));
  EXPECT_NE(0.0, ind->GetRow(96).GetValue(0));

  // With two decimals line 0 reads in price units; line 1 keeps the steps.
  CStockKey key("2330.TW", 1, 0);
  key.SetDecimalPt(2);
  TAIndicatorRef scaled = Make(1018, 5);
  ASSERT_TRUE(Full(*scaled, bars, &key));
  for (int r = 1; r < 100; ++r)
    EXPECT_DOUBLE_EQ(ind->GetRow(r).GetValue(1) / 100, scaled->GetRow(r).GetValue(0)) << r;
  EXPECT_EQ(M, scaled->GetRow(0).GetValue(2));

  // A tail is a full calculation on the new anchor.
  TABars more = bars;
  more.push_back(osctest::Bars(101)[100]);
  ASSERT_TRUE(scaled->PrepareTailRows(more, 99, 101));
  scaled->SetBarCount(101);
  ASSERT_TRUE(scaled->CalcTail(&key, more, 101, 100, 1, 0));
  EXPECT_EQ(0.0, scaled->GetRow(100).GetValue(0));  // 100 is a multiple of 5
}

// The settings have no period for the re-based line and hand it 0: it still passes through 0 on
// the last multiple of 420 at or below the anchor, as with an explicit 420.
TEST_F(WilliamsADIndicatorsTest, WithoutAPeriodTheLineRebasesEvery420Rows) {
  const TABars bars = osctest::Bars(500);
  TAIndicatorRef unset = Make(1018, 0);
  TAIndicatorRef explicit420 = Make(1018, 420);
  ASSERT_TRUE(Full(*unset, bars));  // anchor 499: g = 420
  ASSERT_TRUE(Full(*explicit420, bars));
  EXPECT_EQ(0.0, unset->GetRow(420).GetValue(0));
  EXPECT_NE(0.0, unset->GetRow(419).GetValue(1));
  for (int r = 0; r < 500; ++r)
    EXPECT_EQ(explicit420->GetRow(r).GetValues(), unset->GetRow(r).GetValues()) << r;
  // The indicator's own parameters are left as the settings gave them.
  EXPECT_EQ(0, unset->GetParams()[0]);
}

TEST_F(WilliamsADIndicatorsTest, YearLineStartsOnTheFirstBarOfTheVisibleYear) {
  // Two bars of December, then January from the 2nd; the first visible bar is 15 March.
  std::vector<int32_t> dates = {20251230, 20251231};
  for (int d = 2; d <= 31; ++d) dates.push_back(20260100 + d);
  for (int d = 1; d <= 28; ++d) dates.push_back(20260200 + d);
  for (int d = 1; d <= 20; ++d) dates.push_back(20260300 + d);
  const int n = static_cast<int>(dates.size());
  int visible = 0;
  while (dates[static_cast<size_t>(visible)] != 20260315) ++visible;
  TABars bars;
  std::vector<QOHistData> records(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int32_t c = 500 + (i * 7) % 13;
    bars.emplace_back(dates[static_cast<size_t>(i)], 0, c, c + 3, c - 3, c, 10.0);
    records[static_cast<size_t>(i)].nDate = dates[static_cast<size_t>(i)];
  }
  CStockKey key("2330.TW", 1, 0);
  ASSERT_TRUE(
      m_obj.AddSeries(&key, 0, "", records.data(), n, 0, n - visible, n - visible, visible, 0, 0));

  TAIndicatorRef ind = Make(1028);
  ASSERT_TRUE(Full(*ind, bars));
  EXPECT_EQ(M, ind->GetRow(0).GetValue(0));
  EXPECT_EQ(M, ind->GetRow(1).GetValue(0));
  EXPECT_EQ((std::vector<double>{0, M, M}), ind->GetRow(2).GetValues());
  EXPECT_NE(M, ind->GetRow(n - 1).GetValue(0));

  // The tail goes on from the row before the new rows.
  const TAValues before = ind->GetRow(n - 2).GetValues();
  bars[static_cast<size_t>(n - 1)].close += 9;
  ASSERT_TRUE(ind->PrepareTailRows(bars, n - 1, n));
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, n, n - 1, 0, 0));
  TAIndicatorRef fresh = Make(1028);
  ASSERT_TRUE(Full(*fresh, bars));
  EXPECT_EQ(before, ind->GetRow(n - 2).GetValues());
  EXPECT_EQ(fresh->GetRow(n - 1).GetValues(), ind->GetRow(n - 1).GetValues());
}

TEST_F(WilliamsADIndicatorsTest, TitlesAndFixedAnswers) {
  struct Case {
    int id;
    std::string name;
  };
  for (const Case& c : {Case{1018, "WAD"}, Case{1028, "WADY"}}) {
    TAIndicatorRef ind = Make(c.id, 5);
    for (int line = 0; line < 3; ++line) {
      std::string title = "old";
      EXPECT_EQ(c.name, *ind->GetLineTitle(&title, line, 1, 0, false)) << c.id;
    }
    std::vector<std::string> items;
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ(c.name, items[0]);
    EXPECT_EQ(420, ind->GetLookback());
    EXPECT_EQ(1, ind->GetDrawKind());
  }
  EXPECT_TRUE(Make(1018, 5)->IsValidValue(M, 0));
  EXPECT_FALSE(Make(1028)->IsValidValue(M, 0));
}

}  // namespace
