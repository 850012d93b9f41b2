// Bandwidth, ultimate oscillator and weighted price classes: what each computes through its
// class, the newest close that decides whether a tail is tried, the flags that add a line, the
// fixed axis of the bandwidth and the titles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qo/ta/BandwidthIndicators.h"
#include "qo/ta/TAObj.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"

namespace {

using osctest::M;

class BandwidthIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
  }
  TAIndicatorRef Make(int id, std::vector<int> p, int flags = 0) {
    p.resize(4, 0);
    return m_obj.CreateIndicator(id, 1, p[0], p[1], p[2], p[3], "", flags);
  }

  CTestStringLibrary m_strings{{{44239, "BW"},
                                {63835, "BW%"},
                                {63836, "BWMA"},
                                {63837, "%b"},
                                {44260, "UO"},
                                {44261, "WP"},
                                {64902, "W"},
                                {64903, "WMA"},
                                {41148, "C"}}};
  CTAObj m_obj;
};

TEST_F(BandwidthIndicatorsTest, BandwidthWarmsItsAverageUpOnZeros) {
  const TABars bars = osctest::Bars(40);
  TAIndicatorRef ind = Make(1033, {20, 200, 200, 3});
  ASSERT_TRUE(Full(*ind, bars));
  for (int r = 0; r < 19; ++r) EXPECT_EQ(M, ind->GetRow(r).GetValue(0)) << r;
  EXPECT_EQ(M, ind->GetRow(1).GetValue(1));
  // Rows p4 - 1 .. p1 - 2 average the missing widths as zeros.
  for (int r = 2; r <= 18; ++r) EXPECT_EQ(0.0, ind->GetRow(r).GetValue(1)) << r;
  EXPECT_GT(ind->GetRow(25).GetValue(0), 0.0);
  EXPECT_GT(ind->GetRow(25).GetValue(1), 0.0);

  auto* bw = dynamic_cast<CTAInd1033*>(ind.get());
  ASSERT_NE(nullptr, bw);
  EXPECT_EQ(bars[39].close, bw->GetNewestClose());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ind->GetRow(39).GetValue(k), bw->GetNewestValues()[k]);
  EXPECT_EQ(40u, bw->GetBandRows().size());

  // A band period of 0 fails.
  EXPECT_FALSE(Full(*m_obj.CreateIndicator(1033, 1, 0, 200, 200, 3, "", 0), bars));
}

// A tick that left the newest close where it was renews every row; one that moved it only the
// newest rows.
TEST_F(BandwidthIndicatorsTest, TailsTryOnlyWhenTheNewestCloseMoved) {
  struct Case {
    int id;
    std::vector<int> params;
    bool renewsNewestOnly;  // when the close moved
  };
  const Case cases[] = {
      {1033, {20, 200, 200, 3}, true},
      {1036, {10}, true},
      // The oscillator has no incremental form: always a full calculation.
      {1035, {7, 14, 28, 6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TABars bars = osctest::Bars(70);
    TAIndicatorRef ind = Make(c.id, c.params);
    ASSERT_TRUE(Full(*ind, bars));
    // The first tail stores the newest close; mark an old row to see which rows are rewritten.
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 70, 69, 1, 0));
    // Row 45 is written by every full run and by none of these tails.
    const TAValues old = ind->GetRow(45).GetValues();
    ind->GetRow(45).SetValue(123.0, 0);
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 70, 69, 1, 0));
    EXPECT_EQ(old, ind->GetRow(45).GetValues()) << "same close: a full calculation";

    ind->GetRow(45).SetValue(123.0, 0);
    bars[69].close += 11;
    ASSERT_TRUE(ind->PrepareTailRows(bars, 68, 70));
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 70, 69, 1, 0));
    EXPECT_EQ(c.renewsNewestOnly ? 123.0 : old[0], ind->GetRow(45).GetValue(0));
    TAIndicatorRef fresh = Make(c.id, c.params);
    ASSERT_TRUE(Full(*fresh, bars));
    for (int r = 60; r < 70; ++r) {
      const TAValues& want = fresh->GetRow(r).GetValues();
      const TAValues& got = ind->GetRow(r).GetValues();
      ASSERT_EQ(want.size(), got.size()) << r;
      for (size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(want[k], got[k], 1e-9 * std::max(1.0, std::fabs(want[k]))) << r;
    }
  }
}

TEST_F(BandwidthIndicatorsTest, TheNewestCloseIsTheLastBarsNotThatOfTheEmptySlotsAfterIt) {
  // 60 bars and 10 empty slots on screen after them.
  TABars bars = osctest::Bars(60);
  bars.resize(70, TABar(0, 0, 0, 0, 0, 0, 0.0));
  TAIndicatorRef ind = Make(1033, {20, 200, 200, 3});
  ASSERT_TRUE(ind->PrepareRows(bars, 70));
  ind->SetBarCount(60);
  ASSERT_TRUE(ind->Calc(nullptr, bars, 60, 69, 0));
  auto* bw = dynamic_cast<CTAInd1033*>(ind.get());
  ASSERT_NE(nullptr, bw);
  EXPECT_EQ(bars[59].close, bw->GetNewestClose());
  EXPECT_NE(M, bw->GetNewestValues()[0]);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ind->GetRow(59).GetValue(k), bw->GetNewestValues()[k]);
  // A tick that left the newest close where it was renews every row, right after the full run.
  const TAValues old = ind->GetRow(45).GetValues();
  ind->GetRow(45).SetValue(123.0, 0);
  ASSERT_TRUE(ind->CalcTail(nullptr, bars, 60, 69, 1, 0));
  EXPECT_EQ(old, ind->GetRow(45).GetValues());
}

TEST_F(BandwidthIndicatorsTest, UltimateOscillatorFromTheLongestPeriod) {
  const TABars bars = osctest::Bars(30);
  TAIndicatorRef ind = Make(1035, {7, 14, 28, 6});
  ASSERT_TRUE(Full(*ind, bars));
  for (int r = 0; r < 28; ++r) EXPECT_EQ(M, ind->GetRow(r).GetValue(0)) << r;
  EXPECT_NE(M, ind->GetRow(28).GetValue(0));
  EXPECT_NE(M, ind->GetRow(29).GetValue(0));
  EXPECT_EQ(29, ind->GetLookback());
}

TEST_F(BandwidthIndicatorsTest, WeightedPriceLagsItsAverage) {
  const TABars bars = osctest::Bars(50);
  TAIndicatorRef ind = Make(1036, {10});
  ASSERT_TRUE(Full(*ind, bars));
  for (int r = 0; r < 40; ++r)
    EXPECT_EQ(std::vector<double>(4, M), ind->GetRow(r).GetValues()) << r;
  auto tp = [&](int k) {
    const TABar& b = bars[static_cast<size_t>(k)];
    return (b.open + b.high + b.low + 3.0 * b.close) * 0.01 / 6;
  };
  // Weights 20 down to 2 on bars i to i - 18, and 1 on bar i - 20 (bar i - 19 has none).
  auto weighted = [&](int i) {
    double sum = tp(i - 20);
    for (int j = 0; j < 19; ++j) sum += (20 - j) * tp(i - j);
    return sum / 210;
  };
  double mean = 0;
  for (int i = 30; i < 40; ++i) mean += weighted(i) / 10;
  EXPECT_NEAR(weighted(40), ind->GetRow(40).GetValue(0), 1e-9);
  EXPECT_NEAR(mean, ind->GetRow(40).GetValue(1), 1e-9);
  EXPECT_NEAR(bars[40].close * 0.01, ind->GetRow(40).GetValue(2), 1e-12);
}

TEST_F(BandwidthIndicatorsTest, FlagsTitlesAndAxis) {
  struct Case {
    int id;
    std::vector<int> params;
    int flags;
    int drawKind;
    std::vector<std::string> titles;  // lines 0 to 3
    std::string name;
    int lookback;
  };
  const Case cases[] = {
      {1033, {20, 200, 200, 3}, 0, 2, {"BW%", "BWMA3", "%b", ""}, "BW", 420},
      {1033, {20, 200, 200, 5}, 4, 3, {"BW%", "BWMA5", "%b", ""}, "BW", 420},
      {1035, {7, 14, 28, 6}, 0, 1, {"UO", "UO", "UO", "UO"}, "UO", 29},
      {1036, {10}, 0, 2, {"W", "WMA", "C", ""}, "WP", 420},
      {1036, {10}, 2, 3, {"W", "WMA", "C", ""}, "WP", 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " flags " << c.flags);
    TAIndicatorRef ind = Make(c.id, c.params, c.flags);
    EXPECT_EQ(c.drawKind, ind->GetDrawKind());
    EXPECT_EQ(c.drawKind, ind->GetShownLineCount());
    for (int line = 0; line < 4; ++line) {
      std::string title = "old";
      EXPECT_EQ(c.titles[static_cast<size_t>(line)], *ind->GetLineTitle(&title, line, 1, 0, false));
    }
    std::vector<std::string> items;
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ(c.name, items[0]);
    EXPECT_EQ(c.lookback, ind->GetLookback());
  }
  int max = 7, min = 7;
  Make(1033, {20, 200, 200, 3})->GetValueRangeInt(&max, &min, nullptr, 0, 0, 100, 100);
  EXPECT_EQ(100, max);
  EXPECT_EQ(0, min);
}

}  // namespace
