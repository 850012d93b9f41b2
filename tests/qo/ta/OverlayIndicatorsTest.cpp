// The price-chart overlays: creation by id, calculation over small bar fixtures, titles, colours,
// cursor texts and drawing (checked through the recorded drawing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/ta/OverlayIndicators.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "support/TestStringLibrary.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

const std::map<UINT, std::string> kOverlayStrings = {
    {41169, "NOVAL"}, {39118, "NA"},    {44090, "MA"},    {44091, "EMA"},  {44092, "WMA"},
    {41129, "UP"},    {41130, "DN"},    {41173, "AVG"},   {41175, "JAW"},  {41176, "TEETH"},
    {41177, "LIPS"},  {41179, "BB"},    {41180, "SAR"},   {41181, "AH"},   {41182, "NH"},
    {41183, "CDP"},   {41184, "NL"},    {41185, "AL"},    {41186, "CONV"}, {41187, "BASE"},
    {41188, "LAG"},   {41189, "SPANA"}, {41190, "SPANB"},
};

constexpr double NO = TA_NO_VALUE;

// Bars from (open, high, low, close) quadruples, dated from 2026-01-05 on.
TABars BarsOfOhlc(const std::vector<std::vector<int>>& ohlc) {
  TABars bars;
  for (size_t i = 0; i < ohlc.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int>(i), 0, ohlc[i][0], ohlc[i][1], ohlc[i][2],
                      ohlc[i][3], 1000.0);
  return bars;
}

// n bars wandering around 100: a deterministic mix of rises and falls.
TABars Wander(int n) {
  std::vector<std::vector<int>> q;
  int close = 100;
  for (int i = 0; i < n; ++i) {
    const int open = close;
    close = open + ((i * 7) % 11) - 5;
    q.push_back(
        {open, std::max(open, close) + (i % 3) + 1, std::min(open, close) - (i % 4) - 1, close});
  }
  return BarsOfOhlc(q);
}

std::unique_ptr<CTAIndicator> MakeIndicator(int id, std::vector<int32_t> params,
                                            CTAObj* pOwner = nullptr) {
  CTAParamSet set(id, 1, "", std::move(params), {0, 0, 0, 0});
  switch (id) {
    case 3007:
      return std::make_unique<CTAInd3007>(set, pOwner);
    case 3008:
      return std::make_unique<CTAInd3008>(set, pOwner);
    case 3009:
      return std::make_unique<CTAInd3009>(set, pOwner);
    case 3010:
      return std::make_unique<CTAInd3010>(set, pOwner);
    case 3011:
      return std::make_unique<CTAInd3011>(set, pOwner);
    case 3012:
      return std::make_unique<CTAInd3012>(set, pOwner);
    default:
      return std::make_unique<CTAInd3001>(set, pOwner);
  }
}

// Prepares rows for all bars and runs the full calculation as the chart model does.
double Mean(const TABars& bars, int from, int to, const std::function<double(const TABar&)>& f) {
  double s = 0;
  for (int i = from; i <= to; ++i) s += f(bars[static_cast<size_t>(i)]);
  return s / (to - from + 1);
}
double CloseOf(const TABar& b) { return b.close; }

// ---- creation ----

TEST(OverlayIndicators, FactoryBuildsEachOverlayFromTheMainChartSettings) {
  CTAObj obj;
  CStockKey key("2330.TW", 1, 0);
  CKChartMainSetting s;
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i) s.SetMAShown(i, i == 0 || i == 4);
  s.SetMAPeriod(0, 5);
  s.SetMAPeriod(4, 60);
  s.SetMACalcType(4, 1);
  s.SetAlligator(true);
  s.SetMAChannelShown(true);
  const int channel[4] = {10, 3, 3, 1};
  for (int i = 0; i < 4; ++i) s.SetMAChannelParam(i, channel[i]);
  s.SetBBandShown(true);
  const int band[4] = {20, 200, 200, 1};
  for (int i = 0; i < 4; ++i) s.SetBBandParam(i, band[i]);
  s.SetSARShown(true);
  for (int i = 0; i < 3; ++i) s.SetSARParam(i, 2);
  s.SetCDPShown(true);
  s.SetIKHShown(true);
  s.SetIKHParam(0, 9);
  s.SetIKHParam(1, 26);
  s.SetIKHParam(2, 52);
  ASSERT_TRUE(obj.CreateMainIndicators(&key, &s));

  struct Expect {
    int id;
    std::function<bool(CTAIndicator*)> isClass;
    std::vector<int32_t> params;
    int lookback, backShift, forward, drawKind, shownLines;
  };
  auto is = [](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return [](CTAIndicator* p) { return dynamic_cast<T*>(p) != nullptr; };
  };
  const std::vector<Expect> expect = {
      {3001, is((CTAInd3001*)nullptr), {5, 0, 0, 0}, 5, 0, 0, 1, 1},
      {3005, is((CTAInd3001*)nullptr), {60, 1, 0, 0}, 120, 0, 0, 1, 1},
      {3007, is((CTAInd3007*)nullptr), {0, 0, 0, 0}, 420, 0, 0, 3, 3},
      {3008, is((CTAInd3008*)nullptr), {10, 3, 3, 1}, 10, 0, 0, 5, 3},
      {3009, is((CTAInd3009*)nullptr), {20, 200, 200, 1}, 20, 0, 0, 5, 3},
      {3010, is((CTAInd3010*)nullptr), {2, 2, 2, 0}, 420, 0, 0, 17, 1},
      {3011, is((CTAInd3011*)nullptr), {0, 0, 0, 0}, 1, 0, 0, 5, 5},
      {3012, is((CTAInd3012*)nullptr), {9, 26, 52, 0}, 78, 26, 26, 5, 5},
  };
  ASSERT_EQ(expect.size(), obj.m_mainIndicators.size());
  for (size_t i = 0; i < expect.size(); ++i) {
    const Expect& e = expect[i];
    SCOPED_TRACE(e.id);
    CTAIndicator* p = obj.m_mainIndicators[i].get();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(e.id, p->GetId());
    EXPECT_TRUE(e.isClass(p));
    EXPECT_EQ(e.params, p->GetParams());
    EXPECT_EQ(&obj, p->GetOwner());
    EXPECT_EQ(e.lookback, p->GetLookback());
    EXPECT_EQ(e.backShift, p->GetBackShift());
    EXPECT_EQ(e.forward, p->GetForwardBars());
    EXPECT_EQ(e.drawKind, p->GetDrawKind());
    EXPECT_EQ(e.shownLines, p->GetShownLineCount());
    EXPECT_FALSE(p->DrawsBeforePrice());
  }
}

TEST(OverlayIndicators, HistoryNeedsOfShortParameterSets) {
  struct Case {
    int id;
    std::vector<int32_t> params;
    int lookback, backShift, forward, shownLines;
  } cases[] = {
      {3001, {10, 2, 0}, 10, 0, 0, 1},     {3008, {10}, 0, 0, 0, 1},
      {3009, {20, 200}, 20, 0, 0, 1},      {3008, {10, 3, 3, 2}, 10, 0, 0, 5},
      {3012, {9, 26}, 1, 0, 0, 5},         {3012, {30, 10, 5}, 40, 10, 10, 5},
      {3008, {10, 3, 3, -4}, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " p1=" << c.params[0] << " n=" << c.params.size());
    auto ind = MakeIndicator(c.id, c.params);
    EXPECT_EQ(c.lookback, ind->GetLookback());
    EXPECT_EQ(c.backShift, ind->GetBackShift());
    EXPECT_EQ(c.forward, ind->GetForwardBars());
    EXPECT_EQ(c.shownLines, ind->GetShownLineCount());
  }
}

// ---- calculation ----

TEST(OverlayIndicators, MovingAveragesOfEachKind) {
  const TABars bars = Wander(15);
  // Simple, period 5: warm-up missing, then the mean; line 1 the running sum.
  auto sma = MakeIndicator(3001, {5, 0, 0, 0});
  ASSERT_TRUE(Full(*sma, bars));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(NO, sma->GetRow(r).GetValue(0)) << r;
  EXPECT_DOUBLE_EQ(Mean(bars, 0, 4, CloseOf), sma->GetRow(4).GetValue(0));
  EXPECT_DOUBLE_EQ(Mean(bars, 10, 14, CloseOf), sma->GetRow(14).GetValue(0));
  EXPECT_DOUBLE_EQ(5 * Mean(bars, 10, 14, CloseOf), sma->GetRow(14).GetValue(1));

  // Exponential, period 10: the seed is the plain mean of bars 0-9.
  auto ema = MakeIndicator(3001, {10, 1, 0, 0});
  ASSERT_TRUE(Full(*ema, bars));
  EXPECT_EQ(NO, ema->GetRow(8).GetValue(0));
  const double seed = Mean(bars, 0, 9, CloseOf);
  EXPECT_DOUBLE_EQ(seed, ema->GetRow(9).GetValue(0));
  EXPECT_DOUBLE_EQ((2.0 * bars[10].close + 9 * seed) / 11, ema->GetRow(10).GetValue(0));

  // Weighted, period 3, on the high: 1, 2, 3 times the oldest to the newest, over 6.
  auto wma = MakeIndicator(3001, {3, 2, 1, 0});
  ASSERT_TRUE(Full(*wma, bars));
  EXPECT_EQ(NO, wma->GetRow(1).GetValue(0));
  EXPECT_DOUBLE_EQ((bars[5].high + 2.0 * bars[6].high + 3.0 * bars[7].high) / 6,
                   wma->GetRow(7).GetValue(0));
}

TEST(OverlayIndicators, CalcFailsForBadSettingsAndLeavesRowsMissing) {
  const TABars bars = Wander(12);
  struct Case {
    int id;
    std::vector<int32_t> params;
  } cases[] = {
      {3001, {5, 3, 0, 0}}, {3001, {0, 0, 0, 0}}, {3008, {0, 3, 3, 1}}, {3009, {0, 200, 200, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.params[0] << "," << c.params[1]);
    auto ind = MakeIndicator(c.id, c.params);
    EXPECT_FALSE(Full(*ind, bars));
    for (int r = 0; r < 12; ++r) EXPECT_EQ(NO, ind->GetRow(r).GetValue(0));
  }
  // No bars at all: every class answers false.
  for (int id : {3001, 3007, 3008, 3009, 3010, 3011, 3012}) {
    auto ind = MakeIndicator(id, {5, 1, 1, 1});
    EXPECT_FALSE(ind->Calc(nullptr, {}, 0, 0, 0)) << id;
  }
}

TEST(OverlayIndicators, EnvelopeAndBandsAroundTheAverage) {
  const TABars bars = Wander(25);
  auto env = MakeIndicator(3008, {10, 3, 3, 1});
  ASSERT_TRUE(Full(*env, bars));
  EXPECT_EQ(NO, env->GetRow(8).GetValue(1));
  for (int r : {9, 24}) {
    const double a = Mean(bars, r - 9, r, CloseOf);
    EXPECT_NEAR(1.03 * a, env->GetRow(r).GetValue(0), 1e-9);
    EXPECT_DOUBLE_EQ(a, env->GetRow(r).GetValue(1));
    EXPECT_NEAR(0.97 * a, env->GetRow(r).GetValue(2), 1e-9);
  }

  auto bb = MakeIndicator(3009, {20, 200, 200, 1});
  ASSERT_TRUE(Full(*bb, bars));
  EXPECT_EQ(NO, bb->GetRow(18).GetValue(0));
  for (int r : {19, 24}) {
    const double a = Mean(bars, r - 19, r, CloseOf);
    double sq = 0;
    for (int i = r - 19; i <= r; ++i) sq += (bars[i].close - a) * (bars[i].close - a);
    const double s = std::sqrt(sq / 20);  // population deviation
    EXPECT_NEAR(a + 2 * s, bb->GetRow(r).GetValue(0), 1e-9);
    EXPECT_NEAR(a, bb->GetRow(r).GetValue(1), 1e-9);
    EXPECT_NEAR(a - 2 * s, bb->GetRow(r).GetValue(2), 1e-9);
  }
}

TEST(OverlayIndicators, StopAndReverseTurnsOnTheTouchingBar) {
  // Rising from bar 0 (bar 1's high is higher); bar 2's low reaches the stop.
  const TABars bars =
      BarsOfOhlc({{95, 100, 90, 95}, {100, 110, 95, 105}, {100, 105, 90, 92}, {92, 100, 85, 88}});
  auto sar = MakeIndicator(3010, {2, 2, 2, 0});
  ASSERT_TRUE(Full(*sar, bars));
  const double s1 = 90 + (100 - 90) * 0.02;
  const double s2 = s1 + (110 - s1) * 0.04;
  const double s3 = 110 + (90 - 110) * 0.02;
  const std::vector<std::vector<double>> expect = {
      {90, 90, 20, 100, 1},
      {s1, s1, 40, 110, 1},
      {s2, 110, 20, 90, -1},  // the penetrated stop shows; the old extreme is carried on
      {s3, s3, 40, 85, -1},
  };
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(expect[r][k], sar->GetRow(r).GetValue(k), 1e-9) << r << "," << k;
}

TEST(OverlayIndicators, PivotLevelsAlligatorAndIchimoku) {
  const TABars bars = Wander(100);
  auto cdp = MakeIndicator(3011, {0, 0, 0, 0});
  ASSERT_TRUE(Full(*cdp, bars));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(NO, cdp->GetRow(0).GetValue(k));
  const double h = bars[0].high, l = bars[0].low, c = bars[0].close;
  const double p = (h + l + 2 * c) / 4;
  const std::vector<double> levels = {p + (h - l), 2 * p - l, p, 2 * p - h, p - (h - l)};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(levels[k], cdp->GetRow(1).GetValue(k)) << k;

  // Lips: period 5 shifted by 3, seeded at row 7 from bars 0-4.
  auto gator = MakeIndicator(3007, {0, 0, 0, 0});
  ASSERT_TRUE(Full(*gator, bars));
  auto median = [&](int i) { return (bars[i].high + bars[i].low) / 2.0; };
  double lips = median(0);
  for (int k = 1; k < 5; ++k) lips += (median(k) - lips) / 5;
  EXPECT_EQ(NO, gator->GetRow(6).GetValue(2));
  EXPECT_DOUBLE_EQ(lips, gator->GetRow(7).GetValue(2));
  EXPECT_DOUBLE_EQ(lips + (median(5) - lips) / 5, gator->GetRow(8).GetValue(2));
  EXPECT_EQ(NO, gator->GetRow(19).GetValue(0));  // jaw: 13 bars shifted by 8
  EXPECT_NE(NO, gator->GetRow(20).GetValue(0));

  auto ikh = MakeIndicator(3012, {9, 26, 52, 0});
  ASSERT_TRUE(Full(*ikh, bars));
  auto mid = [&](int from, int to) {
    int hi = bars[from].high, lo = bars[from].low;
    for (int i = from; i <= to; ++i) {
      hi = std::max(hi, bars[i].high);
      lo = std::min(lo, bars[i].low);
    }
    return (hi + lo) / 2.0;
  };
  struct Start {
    int line, first;
  } starts[] = {{0, 8}, {1, 25}, {3, 51}, {4, 77}};
  for (const Start& s : starts) {
    EXPECT_EQ(NO, ikh->GetRow(s.first - 1).GetValue(s.line)) << s.line;
    EXPECT_NE(NO, ikh->GetRow(s.first).GetValue(s.line)) << s.line;
  }
  EXPECT_DOUBLE_EQ(mid(0, 8), ikh->GetRow(8).GetValue(0));
  EXPECT_DOUBLE_EQ(mid(0, 25), ikh->GetRow(25).GetValue(1));
  EXPECT_DOUBLE_EQ((mid(17, 25) + mid(0, 25)) / 2, ikh->GetRow(51).GetValue(3));
  EXPECT_DOUBLE_EQ(mid(0, 51), ikh->GetRow(77).GetValue(4));
  EXPECT_EQ(bars[26 + 10].close, ikh->GetRow(10).GetValue(2));
  EXPECT_EQ(NO, ikh->GetRow(74).GetValue(2));  // its close would lie past the bars
}

// The tail rule: rows before the changed ones are kept, the rest continue from their state, and
// the result equals a full calculation; without kept rows the whole series is recalculated.
TEST(OverlayIndicators, TailCalculationMatchesTheFullOne) {
  struct Case {
    int id;
    std::vector<int32_t> params;
  } cases[] = {{3001, {5, 0, 0, 0}}, {3001, {4, 1, 3, 0}}, {3001, {3, 2, 5, 0}},
               {3007, {0, 0, 0, 0}}, {3008, {6, 2, 4, 2}}, {3009, {8, 200, 150, 1}},
               {3010, {2, 2, 2, 0}}, {3011, {0, 0, 0, 0}}, {3012, {3, 5, 8, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " kind " << c.params[1]);
    TABars bars = Wander(40);
    auto tail = MakeIndicator(c.id, c.params);
    ASSERT_TRUE(Full(*tail, bars));
    // Two bars change: the newest moves, one is added in place of the old newest's successor.
    bars[38].close += 7;
    bars[38].high += 9;
    bars[39].low -= 4;
    const int n = 40, changed = 2;
    // A mark on a kept row shows whether the kept rows were left alone.
    tail->GetRow(0).SetValue(-7.0, 0);
    ASSERT_TRUE(tail->PrepareTailRows(bars, n - changed - 1, n));
    ASSERT_TRUE(tail->CalcTail(nullptr, bars, n, n - 1, changed, 0));

    auto full = MakeIndicator(c.id, c.params);
    ASSERT_TRUE(Full(*full, bars));
    for (int r = 1; r < n; ++r)
      for (int k = 0; k < 5; ++k)
        ASSERT_DOUBLE_EQ(full->GetRow(r).GetValue(k), tail->GetRow(r).GetValue(k))
            << "row " << r << " line " << k;
    // The Ichimoku always recalculates in full (its lagging line reads later bars).
    EXPECT_EQ(c.id == 3012 ? full->GetRow(0).GetValue(0) : -7.0, tail->GetRow(0).GetValue(0));

    // As many changed bars as the indicator has: a full calculation.
    auto again = MakeIndicator(c.id, c.params);
    ASSERT_TRUE(Full(*again, bars));
    again->GetRow(0).SetValue(-7.0, 0);
    ASSERT_TRUE(again->CalcTail(nullptr, bars, n, n - 1, n, 0));
    EXPECT_EQ(full->GetRow(0).GetValue(0), again->GetRow(0).GetValue(0));
  }
}

TEST(OverlayIndicators, FailedTailFallsBackToAFullCalculation) {
  TABars bars = Wander(10);
  auto ma = MakeIndicator(3001, {5, 0, 0, 0});
  ASSERT_TRUE(Full(*ma, bars));
  // A kind the formula refuses fails the tail and then the full run.
  auto bad = MakeIndicator(3001, {5, 9, 0, 0});
  ASSERT_TRUE(bad->PrepareRows(bars, 10));
  bad->SetBarCount(10);
  EXPECT_FALSE(bad->CalcTail(nullptr, bars, 10, 9, 1, 0));
  // A negative count of new bars is no tail either.
  ma->GetRow(0).SetValue(-7.0, 0);
  EXPECT_TRUE(ma->CalcTail(nullptr, bars, 10, 9, -3, 0));
  EXPECT_EQ(NO, ma->GetRow(0).GetValue(0));
}

// ---- titles, colours and cursor texts ----

class OverlayTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
    m_obj.SetColorTable(&m_colors);
  }
  CTestStringLibrary m_strings{kOverlayStrings};
  CSlotColors m_colors;
  CTAObj m_obj;
};

TEST_F(OverlayTextTest, LineTitlesAndColoursPerClass) {
  struct Case {
    int id;
    std::vector<int32_t> params;
    std::vector<std::string> titles;  // lines 0.. in order
    std::vector<COLORREF> colours;
  } cases[] = {
      {3001, {5, 0, 0, 0}, {"MA5"}, {Slot(215)}},
      {3003, {20, 1, 0, 0}, {"EMA20"}, {Slot(217)}},
      {3006, {10, 2, 0, 0}, {"WMA10"}, {Slot(220)}},
      {3001, {10, 3, 0, 0}, {"10"}, {Slot(215)}},
      {3007, {0, 0, 0, 0}, {"JAW", "TEETH", "LIPS"}, {Slot(224), Slot(225), Slot(226)}},
      {3008, {10, 3, 3, 1}, {"UP_3%", "AVG10", "DN_3%"}, {Slot(228), Slot(227), Slot(228)}},
      {3008, {10, 3, 5, 1}, {"UP_3%", "AVG10", "DN_5%"}, {Slot(228), Slot(227), Slot(229)}},
      {3008,
       {10, 3, 3, 2},
       {"UP_6%", "UP_3%", "AVG10", "DN_3%", "DN_6%"},
       {Slot(228), Slot(229), Slot(227), Slot(229), Slot(228)}},
      {3008,
       {10, 2, 4, 2},
       {"UP_4%", "UP_2%", "AVG10", "DN_4%", "DN_8%"},
       {Slot(228), Slot(229), Slot(227), Slot(228), Slot(230)}},
      {3009, {20, 200, 200, 1}, {"UP2.00", "BBAVG20", "DN2.00"}, {Slot(239), Slot(238), Slot(239)}},
      {3009, {20, 150, 250, 1}, {"UP1.50", "BBAVG20", "DN2.50"}, {Slot(239), Slot(238), Slot(240)}},
      {3010, {2, 2, 2, 0}, {"SAR(0.020, 0.020, 0.200)"}, {Slot(249)}},
      {3011,
       {0, 0, 0, 0},
       {"AH", "NH", "CDP", "NL", "AL"},
       {Slot(250), Slot(251), Slot(252), Slot(253), Slot(254)}},
      {3012,
       {9, 26, 52, 0},
       {"CONV9", "BASE26", "LAG26", "SPANA26", "SPANB52"},
       {Slot(285), Slot(286), Slot(287), Slot(288), Slot(289)}},
      {3012,
       {9, 26},
       {"", "", "", "", ""},
       {Slot(285), Slot(286), Slot(287), Slot(288), Slot(289)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.params[0] << "," << c.params[1]);
    auto ind = MakeIndicator(c.id, c.params, &m_obj);
    ASSERT_EQ(static_cast<int>(c.titles.size()), ind->GetShownLineCount());
    for (size_t i = 0; i < c.titles.size(); ++i) {
      std::string title = "old";
      EXPECT_EQ(&title, ind->GetLineTitle(&title, static_cast<int>(i), 1, 0, false));
      EXPECT_EQ(c.titles[i], title) << i;
      EXPECT_EQ(c.colours[i], ind->GetLineColor(static_cast<int>(i))) << i;
    }
  }
  // The cloud colours follow the five lines; nothing after them.
  auto ikh = MakeIndicator(3012, {9, 26, 52, 0}, &m_obj);
  EXPECT_EQ(Slot(290), ikh->GetLineColor(5));
  EXPECT_EQ(Slot(291), ikh->GetLineColor(6));
  EXPECT_EQ(0u, ikh->GetLineColor(7));
  // An average of another id of the class takes the plain text colour.
  CTAInd3001 other(CTAParamSet(3013, 1, "", {5, 0, 0, 0}, {}), &m_obj);
  EXPECT_EQ(Slot(21), other.GetLineColor(0));
}

TEST_F(OverlayTextTest, CursorTextsUseTheLineTitlesAndValidity) {
  CStockAttr attr("2330", 1, 0);
  attr.SetDecimalPt(2);
  const TABars bars = Wander(30);

  auto bb = MakeIndicator(3009, {20, 200, 200, 1}, &m_obj);
  ASSERT_TRUE(Full(*bb, bars));
  std::vector<std::string> out;
  ASSERT_EQ(3, bb->GetInstantTexts(&attr, 18, 2, 8, &out, false));
  ASSERT_EQ(12u, out.size());
  const std::vector<std::string> titles = {out[0], out[4], out[8]};
  EXPECT_EQ((std::vector<std::string>{"UP2.00", "BBAVG20", "DN2.00"}), titles);
  EXPECT_EQ(std::to_string(Slot(238)), out[6]);
  // Warm-up row: no value, no trend.
  EXPECT_EQ("NOVAL", out[1]);
  EXPECT_EQ("", out[3]);
  out.clear();
  ASSERT_EQ(3, bb->GetInstantTexts(&attr, 25, 2, 8, &out, false));
  EXPECT_NE("NOVAL", out[5]);

  // A value of 0 is no Ichimoku value.
  auto ikh = MakeIndicator(3012, {2, 3, 4, 0}, &m_obj);
  ASSERT_TRUE(Full(*ikh, bars));
  ikh->GetRow(10).SetValue(0.0, 1);
  out.clear();
  ASSERT_EQ(5, ikh->GetInstantTexts(&attr, 10, 2, 8, &out, false));
  EXPECT_EQ("CONV2", out[0]);
  EXPECT_NE("NOVAL", out[1]);
  EXPECT_EQ("BASE3", out[4]);
  EXPECT_EQ("NOVAL", out[5]);
  EXPECT_EQ(std::to_string(Slot(289)), out[18]);
}

// ---- drawing ----

class OverlayDrawTest : public OverlayTextTest {
 protected:
  void SetUp() override {
    OverlayTextTest::SetUp();
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 1000, 200));
  }

  // A main series of n records (S slots, V in view), prices 10..12; `noPrice` rows have a close
  // of 0 and `undated` rows date 0.
  std::unique_ptr<CTADataSeries> Main(int S, int V, std::vector<int> noPrice = {},
                                      std::vector<int> undated = {}) {
    std::vector<QOHistData> recs(static_cast<size_t>(S));
    for (int i = 0; i < S; ++i) {
      QOHistData& r = recs[static_cast<size_t>(i)];
      r = QOHistData{};
      r.nDate = 20260105 + i;
      r.nOpen = 10;
      r.nHigh = 12;
      r.nLow = 9;
      r.nClose = 11;
    }
    for (int i : noPrice) recs[static_cast<size_t>(i)].nClose = 0;
    for (int i : undated) recs[static_cast<size_t>(i)].nDate = 0;
    return std::make_unique<CTADataSeries>(0, "", S, V, 0, 0, 0, recs.data(), S, TA_KIND_HIST);
  }

  // Rows from line values per row (NO for a gap), with the given bar count.
  void Fill(CTAIndicator& ind, const std::vector<std::vector<double>>& lines, int barCount) {
    TABars bars = Wander(static_cast<int>(lines.size()));
    ASSERT_TRUE(ind.PrepareRows(bars, static_cast<int>(lines.size())));
    ind.SetBarCount(barCount);
    for (size_t r = 0; r < lines.size(); ++r)
      for (size_t k = 0; k < lines[r].size(); ++k)
        ind.GetRow(static_cast<int>(r)).SetValue(lines[r][k], static_cast<int>(k));
  }

  void Draw(CTAIndicator& ind, CTADataSeries* pMain, int first, int last, double high, double low,
            CRect plot = CRect(0, 0, 100, 100), int width = 1) {
    m_rec.Clear();
    ind.Draw({.pDC = &m_dc,
              .pAttr = &m_attr,
              .pMain = pMain,
              .pOwn = nullptr,
              .plot = plot,
              .area = CRect(0, 0, 120, 110),
              .label = CRect(120, 0, 160, 110),
              .clip = CRect(0, 0, 200, 200),
              .firstRow = first,
              .lastRow = last,
              .high = high,
              .low = low,
              .barWidth = 5,
              .pModel = &m_obj,
              .showGrid = false,
              .lineWidth = width});
  }

  // Segments (x1, y1, x2, y2) drawn in a colour.
  std::vector<std::vector<int>> Segments(COLORREF colour) const {
    return ::Segments(m_rec, colour);
  }

  CStockAttr m_attr{"2330", 1, 0};
  win::CDrawRecorder m_rec;
  CDC m_dc;
};

// Plot (0, 0, 100, 100) over rows 0..9: bar r is centred at x = 10 r + 5; the range 20..10 puts
// value v at y = 10 (20 - v).
TEST_F(OverlayDrawTest, MovingAverageLineSkipsRowsWithoutPriceOrValue) {
  auto ma = MakeIndicator(3002, {5, 0, 0, 0}, &m_obj);
  Fill(*ma, {{NO}, {15}, {16}, {NO}, {14}, {13}, {12}, {18}, {17}, {11}}, 8);
  auto main = Main(10, 10, {5});
  Draw(*ma, main.get(), 0, 9, 20, 10);
  // Row 3 has no value, row 5 no price, rows 8 and 9 lie past the bars.
  const std::vector<std::vector<int>> expect = {
      {15, 50, 25, 40}, {25, 40, 45, 60}, {45, 60, 65, 80}, {65, 80, 75, 20}};
  EXPECT_EQ(expect, Segments(Slot(216))) << m_rec.Dump();
  for (const win::DrawRecord& r : m_rec.Find("LineTo")) EXPECT_EQ(1, r.penWidth);

  // In a logarithmic chart the points and the range are logarithms.
  m_obj.SetLogScale(true);
  Draw(*ma, main.get(), 0, 9, 20, 10);
  const auto logY = [](double v) {
    return static_cast<int>(100 * (std::log(20) - std::log(v)) / (std::log(20) - std::log(10)) +
                            0.5);
  };
  const std::vector<std::vector<int>> logExpect = {{15, logY(15), 25, logY(16)},
                                                   {25, logY(16), 45, logY(14)},
                                                   {45, logY(14), 65, logY(12)},
                                                   {65, logY(12), 75, logY(18)}};
  EXPECT_EQ(logExpect, Segments(Slot(216)));
  m_obj.SetLogScale(false);
}

TEST_F(OverlayDrawTest, MovingAverageShortChartAndNoData) {
  auto ma = MakeIndicator(3001, {5, 0, 0, 0}, &m_obj);
  Fill(*ma, {{15}, {16}, {17}}, 3);
  auto main = Main(3, 3);
  // Less than 30 pixels high: nothing at all.
  Draw(*ma, main.get(), 0, 2, 20, 10, CRect(0, 0, 100, 29));
  EXPECT_TRUE(m_rec.Records().empty()) << m_rec.Dump();
  Draw(*ma, main.get(), 0, 2, 20, 10, CRect(0, 0, 100, 30));
  EXPECT_EQ(2u, Segments(Slot(215)).size());

  // No main series, or no dated row in view: the no-data placeholder over the area.
  for (bool undatedRows : {false, true}) {
    SCOPED_TRACE(undatedRows);
    if (undatedRows)
      for (int r = 0; r < 3; ++r) ma->GetRow(r).SetDate(0);
    Draw(*ma, undatedRows ? main.get() : nullptr, 0, 2, 20, 10);
    EXPECT_TRUE(Segments(Slot(215)).empty());
    const auto zero = m_rec.Find("DrawText");
    ASSERT_EQ(1u, zero.size()) << m_rec.Dump();
    EXPECT_EQ("0", zero[0].text);
    EXPECT_EQ(Slot(21), zero[0].colour);
    const auto line = m_rec.Find("FillSolidRect");
    ASSERT_EQ(1u, line.size());
    EXPECT_EQ(CRect(0, 55, 120, 56), line[0].rc);
    EXPECT_EQ(Slot(73), line[0].colour);
  }
}

TEST_F(OverlayDrawTest, AveragePriceCheckFollowsTheSymbolType) {
  // Spread symbols (type 6, sub type 1) trade at negative prices; other overlays still want
  // prices above 0.
  std::vector<QOHistData> recs(3);
  for (int i = 0; i < 3; ++i) {
    recs[i] = QOHistData{};
    recs[i].nDate = 20260105 + i;
    recs[i].nOpen = recs[i].nHigh = recs[i].nLow = recs[i].nClose = -5;
  }
  CTADataSeries main(0, "", 3, 3, 0, 0, 0, recs.data(), 3, TA_KIND_HIST);
  auto ma = MakeIndicator(3001, {2, 0, 0, 0}, &m_obj);
  Fill(*ma, {{15}, {16}, {17}}, 3);
  auto cdp = MakeIndicator(3011, {0, 0, 0, 0}, &m_obj);
  Fill(*cdp, {{15}, {16}, {17}}, 3);
  m_attr.SetSymbolType(6);
  m_attr.SetSubType(1);
  Draw(*ma, &main, 0, 2, 20, 10);
  EXPECT_EQ(2u, Segments(Slot(215)).size());
  Draw(*cdp, &main, 0, 2, 20, 10);
  EXPECT_TRUE(Segments(Slot(250)).empty());
  m_attr.SetSymbolType(1);
  m_attr.SetSubType(0);
  Draw(*ma, &main, 0, 2, 20, 10);
  EXPECT_TRUE(Segments(Slot(215)).empty());
}

TEST_F(OverlayDrawTest, LinesOfTheMultiLineOverlays) {
  auto main = Main(10, 10);
  // Alligator: drawn on past the bar count (its lines are shifted forward).
  auto gator = MakeIndicator(3007, {0, 0, 0, 0}, &m_obj);
  Fill(*gator, {{15, 14, 13}, {16, 15, 14}, {17, 16, 15}}, 2);
  Draw(*gator, main.get(), 0, 9, 20, 10);
  EXPECT_EQ((std::vector<std::vector<int>>{{5, 50, 15, 40}, {15, 40, 25, 30}}),
            Segments(Slot(224)));
  EXPECT_EQ(2u, Segments(Slot(225)).size());
  EXPECT_EQ(2u, Segments(Slot(226)).size());

  // Envelope with two bands a side: five lines in the colours of their distances, stopped at
  // the bar count.
  auto env = MakeIndicator(3008, {10, 3, 3, 2}, &m_obj);
  Fill(*env, {{19, 18, 15, 12, 11, 99}, {19, 18, 15, 12, 11, 99}, {19, 18, 15, 12, 11, 99}}, 2);
  Draw(*env, main.get(), 0, 9, 20, 10);
  EXPECT_EQ((std::vector<std::vector<int>>{{5, 10, 15, 10}, {5, 90, 15, 90}}), Segments(Slot(228)));
  EXPECT_EQ((std::vector<std::vector<int>>{{5, 20, 15, 20}, {5, 80, 15, 80}}), Segments(Slot(229)));
  EXPECT_EQ((std::vector<std::vector<int>>{{5, 50, 15, 50}}), Segments(Slot(227)));
  EXPECT_EQ(5u, m_rec.Find("LineTo").size());  // the running sum is not drawn

  auto bb = MakeIndicator(3009, {20, 200, 100, 1}, &m_obj);
  Fill(*bb, {{18, 15, 12}, {18, 15, 12}}, 2);
  Draw(*bb, main.get(), 0, 9, 20, 10);
  EXPECT_EQ(1u, Segments(Slot(239)).size());
  EXPECT_EQ(1u, Segments(Slot(238)).size());
  EXPECT_EQ(1u, Segments(Slot(240)).size());

  auto cdp = MakeIndicator(3011, {0, 0, 0, 0}, &m_obj);
  Fill(*cdp, {{NO, NO, NO, NO, NO}, {19, 17, 15, 13, 11}, {19, 17, 15, 13, 11}}, 3);
  Draw(*cdp, main.get(), 0, 9, 20, 10);
  for (int k = 0; k < 5; ++k) {
    const int y = 10 * (20 - (19 - 2 * k));
    EXPECT_EQ((std::vector<std::vector<int>>{{15, y, 25, y}}), Segments(Slot(250 + k))) << k;
  }
}

TEST_F(OverlayDrawTest, StopAndReverseDrawsPlusMarks) {
  auto sar = MakeIndicator(3010, {2, 2, 2, 0}, &m_obj);
  Fill(*sar, {{15}, {0}, {NO}, {12}, {13}}, 4);
  Draw(*sar, nullptr, 0, 9, 20, 10, CRect(0, 0, 100, 100), 3);
  // Rows 1 (0) and 2 (missing) have no mark, row 4 lies past the bars.
  const std::vector<std::vector<int>> expect = {
      {4, 50, 7, 50}, {5, 49, 5, 52}, {34, 80, 37, 80}, {35, 79, 35, 82}};
  EXPECT_EQ(expect, Segments(Slot(249))) << m_rec.Dump();
  for (const win::DrawRecord& r : m_rec.Find("LineTo")) EXPECT_EQ(1, r.penWidth);
}

TEST_F(OverlayDrawTest, IchimokuLinesAndCloud) {
  // 10 slots, 6 bars in view: rows 6..9 are reserved ahead of the data.
  auto main = Main(10, 6, {}, {6, 7, 8, 9});
  auto ikh = MakeIndicator(3012, {1, 2, 3, 0}, &m_obj);
  //        conv base lag  spanA spanB
  Fill(*ikh,
       {{15, 15, 15, NO, NO},
        {16, 16, 0, NO, NO},
        {15, 15, 14, 12, 14},
        {14, 14, 13, 13, 13},
        {13, 13, NO, 16, 12},
        {14, 14, NO, 15, 11},
        {14, 14, NO, 14, 12},
        {13, 13, NO, 12, 12},
        {NO, NO, NO, 12, 13},
        {NO, NO, NO, 12, 13}},
       6);
  m_dc.SetBkMode(TRANSPARENT);
  Draw(*ikh, main.get(), 0, 9, 20, 10, CRect(0, 0, 100, 100), 2);
  // Conversion and base stop at the data end (row 5), the lagging line skips its 0.
  EXPECT_EQ(5u, Segments(Slot(285)).size());
  EXPECT_EQ(5u, Segments(Slot(286)).size());
  EXPECT_EQ((std::vector<std::vector<int>>{{5, 50, 25, 60}, {25, 60, 35, 70}}),
            Segments(Slot(287)));
  // The spans on the dated rows only: undated reserved rows lie before the computed count.
  EXPECT_EQ(3u, Segments(Slot(288)).size());
  // The cloud: span B above span A on screen (higher value) in 291, else 290; equal spans draw a
  // stroke of no length. Each is a vertical stroke at the bar.
  EXPECT_EQ((std::vector<std::vector<int>>{{25, 80, 25, 60}}), Segments(Slot(291)));
  EXPECT_EQ((std::vector<std::vector<int>>{{35, 70, 35, 70}, {45, 40, 45, 80}, {55, 50, 55, 90}}),
            Segments(Slot(290)));
  for (const win::DrawRecord& r : m_rec.Find("LineTo")) EXPECT_EQ(2, r.penWidth);
  // The cloud's opaque mode does not outlive the drawing.
  EXPECT_EQ(TRANSPARENT, m_dc.GetBkMode());
}

TEST_F(OverlayDrawTest, OverlayTitleStripUsesTheLineTitles) {
  CTestKChartSettings fonts;
  auto bb = MakeIndicator(3009, {20, 200, 200, 1}, &m_obj);
  Fill(*bb, {{1210, 1200, 1190}, {1220, 1200, 1180}}, 2);
  CRect all(0, 0, 0, 0);
  CStockKey key("2330", 1, 0);
  bb->LayoutTitle(&key, &m_dc, &fonts, 8, 0, 0, 1000, 20, 1, 1, 1, &all, true);
  m_rec.Clear();
  bb->DrawTitle(&m_dc, &key, &fonts, 8, 0, 0, 1000, 20, 1, 1, 1, false);
  std::vector<std::pair<std::string, COLORREF>> titles;
  for (const win::DrawRecord& r : m_rec.Find("DrawText"))
    if (r.colour != Slot(41) && (r.text == "UP2.00" || r.text == "BBAVG20" || r.text == "DN2.00"))
      titles.emplace_back(r.text, r.colour);
  const std::vector<std::pair<std::string, COLORREF>> expect = {
      {"UP2.00", Slot(239)}, {"BBAVG20", Slot(238)}, {"DN2.00", Slot(239)}};
  EXPECT_EQ(expect, titles) << m_rec.Dump();
}

}  // namespace
