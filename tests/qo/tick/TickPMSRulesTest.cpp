// The rules of the pre-market simulation window and chart: which symbols have it, the button
// row, the periods from the attributes, the price range, the minute volumes, the time-axis
// labels and the price line's columns, from hand-made simulated matches.
#include "qo/tick/TickPMSRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr int kPmsMissing = INT_MIN;

// Simulated matches: time (seconds of the day), price, volume.
struct PmsMatch {
  int time, price, volume;
};

TEST(PmsRules, OnlyExchangeThreeFuturesAndNonSpreadTypeSixHaveTheSimulation) {
  struct Case {
    int exch, type, sub;
    bool has;
  } cases[] = {{3, 9, 0, true},  {3, 6, 0, true},  {3, 6, 2, true}, {3, 6, 1, false},
               {3, 1, 0, false}, {1, 9, 0, false}, {2, 2, 0, false}, {1, 1, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(pms::HasPreMarketSim(c.exch, c.type, c.sub), c.has) << c.exch << c.type << c.sub;
}

TEST(PmsRules, ButtonRowHoldsAsManyButtonsAsFit) {
  struct Case {
    int width, height;
    bool font;
    int buttons;
    CRect content;
  } cases[] = {
      {68, 100, true, 2, CRect(0, 22, 68, 100)},
      {67, 100, true, 1, CRect(0, 22, 67, 100)},
      {31, 100, true, 0, CRect(0, 22, 31, 100)},
      // Shorter than the margin and the row: no row, the children get nothing.
      {200, 21, true, 0, CRect()},
      {200, 100, false, 0, CRect()},
  };
  for (const Case& c : cases) {
    const pms::PmsLayout l = pms::CalcPmsLayout(CRect(0, 0, c.width, c.height), c.font);
    EXPECT_EQ(l.nButtons, c.buttons) << c.width << "x" << c.height;
    EXPECT_EQ(l.content, c.content) << c.width << "x" << c.height;
  }
  const pms::PmsLayout l = pms::CalcPmsLayout(CRect(0, 0, 200, 100), true);
  EXPECT_EQ(l.button[0], CRect(0, 2, 32, 22));
  EXPECT_EQ(l.button[1], CRect(36, 2, 68, 22));
}

TEST(PmsRules, TheSecondPeriodEndsTwoMinutesAfterItsAttribute) {
  std::vector<UINT> starts, ends;
  EXPECT_EQ(pms::BuildSimPeriods("8300845", "", 2, starts, ends), 1);
  EXPECT_EQ(starts, (std::vector<UINT>{30600}));
  EXPECT_EQ(ends, (std::vector<UINT>{31500}));
  EXPECT_EQ(pms::BuildSimPeriods("8300845", "14501500", 2, starts, ends), 2);
  EXPECT_EQ(starts, (std::vector<UINT>{30600, 53400}));
  EXPECT_EQ(ends, (std::vector<UINT>{31500, 54120}));
  EXPECT_EQ(pms::BuildSimPeriods("", "", 2, starts, ends), 0);
  EXPECT_TRUE(starts.empty());
}

pms::SimRangeInput RangeOf(const std::vector<PmsMatch>& ticks, int first, int base, int chart) {
  pms::SimRangeInput in;
  in.nCount = static_cast<int>(ticks.size());
  in.nFirst = first;
  in.nLast = in.nCount - 1;
  in.nBasePrice = base;
  in.nChart = chart;
  in.priceAt = [ticks](int i) { return ticks[static_cast<size_t>(i)].price; };
  in.validPrice = [](int p) { return p > 0 && p != kPmsMissing; };
  return in;
}

TEST(PmsRules, PriceRangeOfTheMatches) {
  const std::vector<PmsMatch> ticks = {
      {30600, 1010, 3}, {30610, kPmsMissing, 0}, {30620, 990, 5}, {30630, 1020, 1}};
  struct Case {
    const char* name;
    std::vector<PmsMatch> ticks;
    int first, chart, max, min;
  } cases[] = {
      // From the first match the range starts at the base price 1000.
      {"from the first", ticks, 0, 2, 1020, 990},
      // From a later index it starts at the first valid price: the base price stays out.
      {"from a gap", ticks, 1, 2, 1020, 990},
      {"one price only", {{30600, 1010, 3}, {30610, 1010, 4}}, 1, 2, 1010, 1010},
      // "Chart" 3 takes the base price in.
      {"by tick", {{30600, 1010, 3}, {30610, 1010, 4}}, 1, 3, 1010, 1000},
      {"no match", {}, 0, 2, 1000, 1000},
  };
  for (const Case& c : cases) {
    int hi = 0, lo = 0;
    pms::SimRangeHighLow(RangeOf(c.ticks, c.first, 1000, c.chart), &hi, &lo);
    EXPECT_EQ(hi, c.max) << c.name;
    EXPECT_EQ(lo, c.min) << c.name;
  }
}

TEST(PmsRules, OneVolumeLineAMinuteWithItsLargestMatch) {
  const std::vector<PmsMatch> ticks = {{30600, 1, 3},  {30610, 1, 9},          {30650, 1, 4},
                                       {30720, 1, 2},  {kPmsMissing, 1, 99},    {30900, 1, kPmsMissing},
                                       {30910, 1, 6}};
  const auto got = pms::CollectMinuteVolumes(
      static_cast<int>(ticks.size()), [&](int i) { return ticks[static_cast<size_t>(i)].time; },
      [&](int i) { return ticks[static_cast<size_t>(i)].volume; });
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].nMinute, 30600);
  EXPECT_EQ(got[0].nVolume, 9);  // the largest, not the sum
  EXPECT_EQ(got[1].nMinute, 30720);
  EXPECT_EQ(got[1].nVolume, 2);
  // A gap of two minutes, then the next minute with a match.
  EXPECT_EQ(got[2].nMinute, 30900);
  EXPECT_EQ(got[2].nVolume, 6);
}

std::vector<std::string> LabelTexts(const std::vector<pms::SimAxisLabel>& labels) {
  std::vector<std::string> out;
  for (const auto& l : labels) out.push_back(l.text);
  return out;
}

TEST(PmsRules, AxisLabelsEveryFiveMinutesJoinedWhereThePeriodsMeet) {
  // 08:30-08:45 and 14:50-15:02: the first period's end label shows only joined.
  const std::vector<UINT> starts = {30600, 53400}, ends = {31500, 54120};
  const auto labels = pms::BuildSimAxisLabels(starts, ends, 2);
  EXPECT_EQ(LabelTexts(labels),
            (std::vector<std::string>{"08:30", "08:35", "08:40", "08:45/14:50", "14:55", "15:00"}));
  EXPECT_EQ(labels[3].nTime, 53400);
  // An end that is not on a 5-minute step: the last label is shown and joined as well.
  const auto odd = pms::BuildSimAxisLabels({30600, 53400}, {31320, 53700}, 2);
  EXPECT_EQ(LabelTexts(odd),
            (std::vector<std::string>{"08:30", "08:35", "08:40", "08:40/14:50", "14:55"}));
  EXPECT_TRUE(pms::BuildSimAxisLabels({}, {}, 0).empty());
}

std::vector<pms::SimPriceColumn> Columns(const std::vector<PmsMatch>& ticks, int* pLeadX,
                                         pms::SimDayExtremes* pDay) {
  pms::SimPriceLineInput in;
  in.nCount = static_cast<int>(ticks.size());
  in.starts = {30600, 53400};
  in.ends = {31500, 54120};
  in.timeAt = [&](int i) { return ticks[static_cast<size_t>(i)].time; };
  in.priceAt = [&](int i) { return ticks[static_cast<size_t>(i)].price; };
  in.validPrice = [](int p) { return p > 0 && p != kPmsMissing; };
  // One pixel a minute from 08:00; price 1000 at y 100, a pixel a price step.
  in.xOfTime = [](int t) { return (t - 28800) / 60; };
  in.yOfPrice = [](int p) { return 100 - (p - 1000); };
  return pms::BuildSimPriceColumns(in, pDay, pLeadX);
}

TEST(PmsRules, PriceLineStartsAtTheFirstMatchInAPeriod) {
  pms::SimDayExtremes day;
  int leadX = 0;
  const auto cols = Columns({{30000, 1050, 1},  // before the first period: not drawn
                             {30600, 1010, 1},
                             {30610, 1020, 1},  // the same minute: one column
                             {30700, 990, 1},
                             {40000, 1005, 1},  // between the periods: drawn
                             {53400, 1000, 1}},
                            &leadX, &day);
  // The lead-in runs to the first tick with a valid time and price, even the one outside.
  EXPECT_EQ(leadX, 20);
  ASSERT_EQ(cols.size(), 4u);
  EXPECT_EQ(cols[0].x, 30);
  EXPECT_EQ(cols[0].nFirstY, 90);
  EXPECT_EQ(cols[0].nTopY, 80);
  EXPECT_EQ(cols[0].nBottomY, 90);
  EXPECT_EQ(cols[0].nLastY, 80);
  EXPECT_EQ(cols[0].nLastPrice, 1020);
  EXPECT_EQ(cols[1].nLastPrice, 990);
  EXPECT_EQ(cols[2].x, (40000 - 28800) / 60);
  EXPECT_EQ(cols[3].nLastPrice, 1000);
  EXPECT_EQ(day.nHigh, 1020);
  EXPECT_EQ(day.nHighTime, 30610);
  EXPECT_EQ(day.nLow, 990);
  EXPECT_EQ(day.nLowTime, 30700);
}

TEST(PmsRules, PriceLineWithoutMatchesOrPeriods) {
  pms::SimDayExtremes day;
  int leadX = 0;
  EXPECT_TRUE(Columns({}, &leadX, &day).empty());
  EXPECT_EQ(leadX, INT_MIN);
  EXPECT_EQ(day.nHigh, INT_MIN);
  // Only invalid prices: nothing to draw.
  EXPECT_TRUE(Columns({{30600, kPmsMissing, 1}, {30610, 0, 1}}, &leadX, &day).empty());
}

}  // namespace
