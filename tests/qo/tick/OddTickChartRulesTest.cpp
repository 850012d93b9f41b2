// The odd-lot chart's rules: its session table, time axis, layout, scales, title items, price
// marks, status texts and option check states.

#include <gtest/gtest.h>

#include "feed/Fields.h"
#include "qo/tick/OddTickChartRules.h"
#include "qo/tick/TickChartAxis.h"

using namespace oddchart;

namespace {

constexpr int kOrNone = FIELD_NO_VALUE;

}  // namespace

// The regular sessions, then each odd-lot session that starts after one of the table's; the
// close extension stays on the last session only.
TEST(OddTickChartRules, SessionTables) {
  struct Case {
    const char* name;
    int trade[4];
    int odd[4];
    int extension;
    std::vector<UINT> starts, ends;
  } const cases[] = {
      {"after-hours session joins", {9001330, 0, 0, 0}, {9001330, 13401430, 0, 0}, 7,
       {9 * 3600, 13 * 3600 + 40 * 60}, {13 * 3600 + 30 * 60, 14 * 3600 + 37 * 60}},
      {"odd lots equal to the regular session add nothing", {9001330, 0, 0, 0},
       {9001330, 0, 0, 0}, 7, {9 * 3600}, {13 * 3600 + 37 * 60}},
      {"an odd-lot session inside the regular one is not appended", {9001330, 0, 0, 0},
       {10001100, 0, 0, 0}, 0, {9 * 3600}, {13 * 3600 + 30 * 60}},
      {"two later sessions each once, in order", {9001000, 0, 0, 0},
       {10301100, 11301200, 0, 0}, 0, {9 * 3600, 10 * 3600 + 30 * 60, 11 * 3600 + 30 * 60},
       {10 * 3600, 11 * 3600, 12 * 3600}},
      {"the trade times stop at the first missing one", {9001200, -1, 13001330, 0},
       {0, 0, 0, 0}, 0, {9 * 3600}, {12 * 3600}},
  };
  for (const Case& c : cases) {
    std::vector<UINT> starts, ends;
    const int n = BuildSessionTable(c.trade, c.odd, c.extension, starts, ends);
    EXPECT_EQ(n, static_cast<int>(c.starts.size())) << c.name;
    EXPECT_EQ(starts, c.starts) << c.name;
    EXPECT_EQ(ends, c.ends) << c.name;
  }
}

// The chart's time axis over the odd-lot table: a time between the sessions sits at the end of
// the first one once the day's first match is in; a single session clamps, or with clipping
// drops later times to the left edge.
TEST(OddTickChartRules, TimeAxisOverTheOddLotSessions) {
  const int trade[4] = {9001330, 0, 0, 0};
  const int odd[4] = {9001330, 13401430, 0, 0};
  std::vector<UINT> starts, ends;
  const int n = BuildSessionTable(trade, odd, 7, starts, ends);
  const TickSessions s{starts, ends, n};
  const RECT area{0, 0, 331, 100};  // 330 pixels for 270 + 57 minutes
  const int firstEnd = AxisXOfTime(s, area, 13 * 3600 + 30 * 60, FALSE, {});
  EXPECT_EQ(AxisXOfTime(s, area, 9 * 3600, FALSE, {}), 0);
  EXPECT_EQ(firstEnd, 330 * 270 / 327);
  EXPECT_EQ(AxisXOfTime(s, area, 14 * 3600 + 37 * 60, FALSE, {}), 330);

  std::vector<UINT> one{9 * 3600}, oneEnd{13 * 3600 + 30 * 60};
  const TickSessions single{one, oneEnd, 1};
  EXPECT_EQ(AxisXOfTime(single, area, 8 * 3600, FALSE, {}), 0);
  EXPECT_EQ(AxisXOfTime(single, area, 14 * 3600, FALSE, {}), 330);
  EXPECT_EQ(AxisXOfTime(single, area, 14 * 3600, TRUE, {}), 0);
}

// The title strip and the areas below it.
TEST(OddTickChartRules, LayoutOfTheChartRegion) {
  EXPECT_EQ(TitleRect(CRect(0, 0, 300, 200), 12), CRect(0, 0, 300, 18));
  EXPECT_TRUE(TitleRect(CRect(0, 0, 0, 0), 12).IsRectEmpty());
  EXPECT_EQ(ChartRegionTop(CRect(0, 0, 300, 18)), 24);

  LayoutInput in;
  in.textHeight = 10;
  in.timeTextWidth = 30;
  in.priceLabelWidth = 40;
  in.volumeLabelWidth = 30;
  CRect a[kAreaCount];
  ASSERT_TRUE(LayoutChart(CRect(0, 24, 300, 224), in, a));
  // Inset 1 and 10 more at the left: 11..299 x 25..223; the scale column 40 wide; the price
  // area 172 - 56 rows of the chart's 172.
  EXPECT_EQ(a[kAreaTime], CRect(39, 213, 296, 223));
  EXPECT_EQ(a[kAreaChart], CRect(54, 33, 296, 205));
  EXPECT_EQ(a[kAreaPrice], CRect(54, 33, 296, 149));
  EXPECT_EQ(a[kAreaVolume], CRect(54, 149, 296, 205));
  EXPECT_EQ(a[kAreaPriceScale], CRect(11, 28, 51, 154));
  EXPECT_EQ(a[kAreaVolumeScale], CRect(21, 154, 51, 210));
  EXPECT_TRUE(a[5].IsRectEmpty() && a[6].IsRectEmpty() && a[7].IsRectEmpty() && a[9].IsRectEmpty());

  // Too small for scales: the chart area alone; too small at all: nothing.
  ASSERT_TRUE(LayoutChart(CRect(0, 0, 40, 60), in, a));
  EXPECT_FALSE(a[kAreaChart].IsRectEmpty());
  EXPECT_TRUE(a[kAreaTime].IsRectEmpty());
  EXPECT_TRUE(a[kAreaPrice].IsRectEmpty());
  EXPECT_FALSE(LayoutChart(CRect(0, 0, 20, 60), in, a));
}

TEST(OddTickChartRules, ScaleKindsAndLimitRange) {
  struct Kind {
    int setting;
    BOOL limits;
    int scale, range;
  } const kinds[] = {{0, TRUE, 0, 4}, {1, TRUE, 1, 2}, {1, FALSE, 0, 3}, {7, TRUE, 7, 2}};
  for (const Kind& k : kinds) {
    const ScaleKind got = PriceScaleKind(k.setting, 2, k.limits);
    EXPECT_EQ(got.scaleKind, k.scale) << k.setting << k.limits;
    EXPECT_EQ(got.rangeKind, k.range) << k.setting << k.limits;
  }
  struct Limit {
    int32_t f10, f11, f853, f854;
    BOOL ok;
    int32_t max, min;
  } const limits[] = {{105, 95, 110, 90, TRUE, 110, 90},
                      {105, 95, 110, 0, TRUE, 110, 95},
                      {105, 95, kOrNone, kOrNone, TRUE, 105, 95},
                      {kOrNone, kOrNone, kOrNone, kOrNone, FALSE, 0, 0},
                      {0, 0, 0, 0, FALSE, 0, 0}};
  for (const Limit& l : limits) {
    int32_t max = 0, min = 0;
    EXPECT_EQ(LimitPriceRange(l.f10, l.f11, l.f853, l.f854, &max, &min), l.ok) << l.f853;
    if (!l.ok) continue;
    EXPECT_EQ(max, l.max) << l.f853;
    EXPECT_EQ(min, l.min) << l.f854;
  }
  int32_t max = 120, min = 80;
  CapByLimits(105, 95, 110, 90, &max, &min);
  EXPECT_EQ(max, 110);
  EXPECT_EQ(min, 90);
  max = 120;
  CapByLimits(105, 95, 110, 0, &max, &min);  // a missing limit caps nothing
  EXPECT_EQ(max, 120);
}

TEST(OddTickChartRules, VolumeScaleSteps) {
  struct Case {
    int max;
    int step;
  } const cases[] = {{1234, 500}, {0, 2}, {3, 2}, {50, 20}, {999, 300}, {100000, 50000}};
  for (const Case& c : cases) {
    int step = -1;
    EXPECT_TRUE(VolumeScaleStep(c.max, &step)) << c.max;
    EXPECT_EQ(step, c.step) << c.max;
  }
  int step = 0;
  EXPECT_FALSE(VolumeScaleStep(-1, &step));
}

// Items get room by priority and are drawn in time order; one that does not fit ends the list.
TEST(OddTickChartRules, TitleItemsByPriority) {
  const int widths[5] = {40, 30, 50, 30, 60};  // price, change, volume, ratio, time
  struct Case {
    int right;
    std::vector<bool> shown;
  } const cases[] = {{30, {false, false, false, false, false}},
                     {50, {true, false, false, false, false}},
                     {80, {true, true, false, false, false}},
                     {200, {true, true, true, true, false}},
                     {300, {true, true, true, true, true}}};
  for (const Case& c : cases) EXPECT_EQ(ItemsShown(widths, 5, c.right), c.shown) << c.right;
  EXPECT_EQ(kDisplayOrder[0], kItemTime);
  EXPECT_EQ(kDisplayOrder[4], kItemVolume);
  EXPECT_EQ(OptionButtonSize(15), 12);
}

TEST(OddTickChartRules, PriceMarksAndStatusTexts) {
  struct Mark {
    const char* name;
    PriceMarkInput in;
    PriceMark mark;
  } const marks[] = {
      {"end of day over all", {TRUE, TRUE, TRUE, '1', '1', 100, 90}, PriceMark::kEod},
      {"delayed", {FALSE, TRUE, FALSE, 0, 0, 100, 90}, PriceMark::kDelay},
      {"closed", {FALSE, FALSE, TRUE, 0, 0, 100, 90}, PriceMark::kClose},
      {"market code 1 even when the price moved", {FALSE, FALSE, FALSE, '1', 0, 100, 90},
       PriceMark::kHalt},
      {"market code 2", {FALSE, FALSE, FALSE, '2', 0, 100, 90}, PriceMark::kBang},
      {"board", {FALSE, FALSE, FALSE, 0, '2', 100, 90}, PriceMark::kStar},
      {"no previous price", {FALSE, FALSE, FALSE, 0, 0, 0, 90}, PriceMark::kNone},
      {"unchanged", {FALSE, FALSE, FALSE, 0, 0, 90, 90}, PriceMark::kEven},
      {"fell", {FALSE, FALSE, FALSE, 0, 0, 100, 90}, PriceMark::kDown},
      {"rose", {FALSE, FALSE, FALSE, 0, 0, 80, 90}, PriceMark::kUp},
  };
  for (const Mark& m : marks) EXPECT_EQ(PriceMarkOf(m.in), m.mark) << m.name;
  EXPECT_STREQ(PriceMarkText(PriceMark::kHalt), "s");
  EXPECT_EQ(PriceMarkSlot(PriceMark::kEod), 546);
  EXPECT_EQ(PriceMarkSlot(PriceMark::kUp), 28);

  struct St {
    int32_t code, board;
    BOOL delay, eod;
    UINT id;
    int slot;
  } const statuses[] = {{'2', '1', TRUE, TRUE, 40114, 548}, {'3', 0, 0, 0, 40115, 548},
                        {'7', 0, 0, 0, 40118, 548},         {0, '1', 0, 0, 64754, 548},
                        {0, '2', TRUE, 0, 64755, 548},      {0, 0, TRUE, TRUE, 64632, 548},
                        {0, 0, FALSE, TRUE, 64630, 152},    {0, 0, FALSE, FALSE, 0, 0}};
  for (const St& s : statuses) {
    const Status got = StatusOf(s.code, s.board, s.delay, s.eod);
    EXPECT_EQ(got.stringId, s.id) << s.code << " " << s.board;
    EXPECT_EQ(got.slot, s.slot) << s.code << " " << s.board;
  }
  EXPECT_TRUE(StatusOf(0, 0, TRUE, FALSE).withDelay);
}

// The two coordinate items stay opposite; choosing the limit scale twice returns the setting.
TEST(OddTickChartRules, OptionChecks) {
  std::map<int, bool> states = OptionStates(TRUE, FALSE, FALSE, 0);
  EXPECT_TRUE(states[kCmdBoardLot]);
  EXPECT_TRUE(states[kCmdRangeScale]);
  EXPECT_FALSE(states[kCmdLimitScale]);
  int coord = 0;
  ASSERT_TRUE(ToggleOption(states, kCmdLimitScale, &coord));
  EXPECT_EQ(coord, 1);
  EXPECT_TRUE(states[kCmdLimitScale]);
  EXPECT_FALSE(states[kCmdRangeScale]);
  ASSERT_TRUE(ToggleOption(states, kCmdLimitScale, &coord));
  EXPECT_EQ(coord, 0);
  EXPECT_FALSE(states[kCmdLimitScale]);
  EXPECT_TRUE(states[kCmdRangeScale]);
  ASSERT_TRUE(ToggleOption(states, kCmdRangeScale, &coord));
  EXPECT_EQ(coord, 1);
  EXPECT_TRUE(states[kCmdLimitScale]);
  ASSERT_TRUE(ToggleOption(states, kCmdBoardLot, &coord));
  EXPECT_FALSE(states[kCmdBoardLot]);
  EXPECT_EQ(coord, 1);
  EXPECT_FALSE(ToggleOption(states, 26520, &coord));
}
