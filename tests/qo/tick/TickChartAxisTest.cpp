/*
 * Checks the tick chart's geometry functions against positions worked out by hand, with no window
 * involved. Session tables and small in-memory tick and minute sources go in; pixels, times,
 * record indices and rectangles come out. The time axis spreads trading seconds over the width and
 * gives breaks no width, while the slot axis gives each tick a fixed number of pixels. Lookups
 * from a pixel or a time back to a tick use the same session tables, so a change in rounding on
 * the axis also moves their expected indices. The layout tests reuse one input and one output, so
 * their calls depend on the order they stand in.
 */
#include "feed/Fields.h"
#include "qo/tick/TickChartAxis.h"

#include <gtest/gtest.h>

#include <vector>

#include "TickChartTestSource.h"

namespace {

constexpr int AxisSeconds(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }

// Session i runs from starts[i] to ends[i], and the count is taken from starts, so both lists need
// the same length. A night that crosses midnight is entered as two sessions, the first ending at
// 86400 and the second starting at 0.
struct Day {
  std::vector<UINT> starts, ends;
  TickSessions Sessions() const {
    return TickSessions{starts, ends, static_cast<int>(starts.size())};
  }
};

// 09:00-12:00 and 13:30-15:00: 16200 trading seconds.
const Day kLunch{{AxisSeconds(9, 0), AxisSeconds(13, 30)}, {AxisSeconds(12, 0), AxisSeconds(15, 0)}};
// 15:00-24:00 and 00:00-05:00: 50400 trading seconds over midnight.
const Day kNight{{AxisSeconds(15, 0), 0}, {86400, AxisSeconds(5, 0)}};
// The evening before, after midnight, then the day: 68400 trading seconds.
const Day kNight3{{AxisSeconds(15, 0), 0, AxisSeconds(8, 45)}, {86400, AxisSeconds(5, 0), AxisSeconds(13, 45)}};
// Its 16200 seconds equal the lunch day's total, so a pixel covers the same time on both; only the
// break differs.
const Day kOne{{AxisSeconds(9, 0)}, {AxisSeconds(13, 30)}};
const RECT kArea{0, 0, 1000, 100};  // right - 1 = 999

// Expected positions are 999 * elapsed / total in whole numbers, rounded down. For 14:15 on the
// lunch day the elapsed time is 10800 + 2700 = 13500 s, which gives 832. A time in a break counts
// the seconds traded before it, so 12:30 lands on 666 like 12:00 and 13:30.
TEST(TickChartTimeAxisTest, TimesMapOverTheSessions) {
  CTickTableSource minutes;  // minute records from 09:00
  minutes.AddMinute(AxisSeconds(9, 0), 10000, 10000, 10000);
  CTickTableSource nightMinutes;
  nightMinutes.AddMinute(AxisSeconds(15, 0), 10000, 10000, 10000);
  CTickTableSource empty;
  struct Case {
    const char* what;
    const Day* day;
    // The one-session rows leave this null: times before, in and after a lone session are placed
    // without minute records.
    const CTickTableSource* src;
    int t;
    // In this table it changes the result only after the last session: 14:00 on the single session
    // gives 0 with it and 999 without.
    BOOL clip;
    int x;
  } cases[] = {
      {"lunch: first second", &kLunch, &minutes, AxisSeconds(9, 0), FALSE, 0},
      {"lunch: before the day", &kLunch, &minutes, AxisSeconds(8, 0), FALSE, 0},
      {"lunch: morning", &kLunch, &minutes, AxisSeconds(10, 30), FALSE, 999 * 5400 / 16200},
      {"lunch: end of the morning", &kLunch, &minutes, AxisSeconds(12, 0), FALSE, 666},
      {"lunch: break maps to the afternoon start", &kLunch, &minutes, AxisSeconds(12, 30), FALSE, 666},
      {"lunch: break, no minute records yet", &kLunch, &empty, AxisSeconds(12, 30), FALSE, 666},
      {"lunch: afternoon start", &kLunch, &minutes, AxisSeconds(13, 30), FALSE, 666},
      {"lunch: afternoon", &kLunch, &minutes, AxisSeconds(14, 15), FALSE, 999 * 13500 / 16200},
      {"lunch: last second", &kLunch, &minutes, AxisSeconds(15, 0), FALSE, 999},
      {"lunch: after the day", &kLunch, &minutes, AxisSeconds(16, 0), FALSE, 999},
      {"lunch: after the day, no minutes", &kLunch, &empty, AxisSeconds(16, 0), FALSE, 999},
      {"night: first second", &kNight, &nightMinutes, AxisSeconds(15, 0), FALSE, 0},
      {"night: midnight from before", &kNight, &nightMinutes, 86400, FALSE, 999 * 32400 / 50400},
      {"night: midnight from after", &kNight, &nightMinutes, 0, FALSE, 999 * 32400 / 50400},
      {"night: after midnight", &kNight, &nightMinutes, AxisSeconds(2, 30), FALSE, 999 * 41400 / 50400},
      {"night: last second", &kNight, &nightMinutes, AxisSeconds(5, 0), FALSE, 999},
      {"night: daytime gap maps to the end", &kNight, &nightMinutes, AxisSeconds(10, 0), FALSE, 999},
      {"night+day: first second", &kNight3, &nightMinutes, AxisSeconds(15, 0), FALSE, 0},
      {"night+day: midnight", &kNight3, &nightMinutes, 86400, FALSE, 473},
      {"night+day: first second after midnight", &kNight3, &nightMinutes, 1, FALSE, 473},
      {"night+day: end of the night", &kNight3, &nightMinutes, AxisSeconds(5, 0), FALSE, 736},
      {"night+day: morning gap maps to the day start", &kNight3, &nightMinutes, AxisSeconds(6, 0), FALSE,
       736},
      {"night+day: day start", &kNight3, &nightMinutes, AxisSeconds(8, 45), FALSE, 736},
      {"night+day: day", &kNight3, &nightMinutes, AxisSeconds(10, 0), FALSE, 801},
      {"night+day: last second", &kNight3, &nightMinutes, AxisSeconds(13, 45), FALSE, 999},
      {"night+day: after the day, before the evening", &kNight3, &nightMinutes, AxisSeconds(14, 0), FALSE,
       0},
      {"one session: first second", &kOne, nullptr, AxisSeconds(9, 0), TRUE, 0},
      {"one session: before", &kOne, nullptr, AxisSeconds(8, 0), TRUE, 0},
      {"one session: last second", &kOne, nullptr, AxisSeconds(13, 30), TRUE, 999},
      {"one session: after, clipped", &kOne, nullptr, AxisSeconds(14, 0), TRUE, 0},
      {"one session: after, not clipped", &kOne, nullptr, AxisSeconds(14, 0), FALSE, 999},
  };
  for (const Case& c : cases) {
    const TickMinuteRef m{c.src, 50};
    EXPECT_EQ(AxisXOfTime(c.day->Sessions(), kArea, c.t, c.clip, m), c.x) << c.what;
  }
}

TEST(TickChartTimeAxisTest, NoSessionsOrNoKeyGiveTheLeftEdge) {
  const Day none{{}, {}};
  // The left edge is 20 so that falling back to it can be told from a plain 0.
  const RECT area{20, 0, 220, 10};
  EXPECT_EQ(AxisXOfTime(none.Sessions(), area, AxisSeconds(10, 0), FALSE, {}), 20);
  // As an unsigned value -1 is the largest start there is, and it marks the session as unset; the
  // valid end beside it does not help.
  const Day unset{{static_cast<UINT>(-1)}, {AxisSeconds(13, 30)}};
  EXPECT_EQ(AxisXOfTime(unset.Sessions(), area, AxisSeconds(10, 0), FALSE, {}), 20);
  // A time in the break needs the minute records: without a key it cannot be placed.
  EXPECT_EQ(AxisXOfTime(kLunch.Sessions(), area, AxisSeconds(12, 30), FALSE, {}), 20);
  // Sessions of no length take no width.
  const Day zero{{AxisSeconds(9, 0), AxisSeconds(12, 0)}, {AxisSeconds(12, 0), AxisSeconds(12, 0)}};
  // The right edge counts as 219, so the span is 199, and 10:30 is halfway through the only
  // session with a length: 20 + 99 = 119. The null key does no harm because the time lies inside a
  // session.
  EXPECT_EQ(AxisXOfTime(zero.Sessions(), area, AxisSeconds(10, 30), TRUE, {}), 20 + 199 / 2);
}

// The inverse takes x * total / 999 rounded down to a second, then walks the sessions. Pixel 700
// on the lunch day is 11351 s; less the morning's 10800 that leaves 551 s, so 13:39:11. Pixels
// outside the area clamp to the first or last second, and 666, shared by both sides of the break,
// reads as the end of the morning.
TEST(TickChartTimeAxisTest, TimeOfXInvertsThePositions) {
  struct Case {
    const Day* day;
    double x;
    int t;
  } cases[] = {
      {&kLunch, 0, AxisSeconds(9, 0)},
      {&kLunch, -5, AxisSeconds(9, 0)},
      {&kLunch, 999, AxisSeconds(15, 0)},
      {&kLunch, 1200, AxisSeconds(15, 0)},
      {&kLunch, 666, AxisSeconds(12, 0)},
      {&kLunch, 700, AxisSeconds(13, 30) + 700 * 16200 / 999 - 10800},
      {&kNight, 0, AxisSeconds(15, 0)},
      {&kNight, 999, AxisSeconds(5, 0)},
      {&kNight, 820, 820 * 50400 / 999 - 32400},
      {&kNight3, 0, AxisSeconds(15, 0)},
      {&kNight3, 500, 34234 - 32400},             // 00:30:34 after midnight
      {&kNight3, 800, AxisSeconds(8, 45) + 54774 - 50400},  // 09:57:54 in the day session
      {&kNight3, 999, AxisSeconds(13, 45)},
      {&kOne, 500, AxisSeconds(9, 0) + 500 * 16200 / 999},
  };
  for (const Case& c : cases) EXPECT_EQ(AxisTimeOfX(c.day->Sessions(), c.x, kArea), c.t) << c.x;
  const Day none{{}, {}};
  EXPECT_EQ(AxisTimeOfX(none.Sessions(), 10, kArea), 0);
}

// Both ends of a session belong to it. The two outer sides differ: a time before the first session
// or in the break gives -1, but a time after the last one still gives the last session.
TEST(TickChartTimeAxisTest, SessionOfTimeAndMinuteRecords) {
  const TickSessions s = kLunch.Sessions();
  EXPECT_EQ(AxisSessionOfTime(s, AxisSeconds(8, 59, 59)), -1);
  EXPECT_EQ(AxisSessionOfTime(s, AxisSeconds(9, 0)), 0);
  EXPECT_EQ(AxisSessionOfTime(s, AxisSeconds(12, 0)), 0);
  EXPECT_EQ(AxisSessionOfTime(s, AxisSeconds(12, 30)), -1);
  EXPECT_EQ(AxisSessionOfTime(s, AxisSeconds(13, 30)), 1);
  EXPECT_EQ(AxisSessionOfTime(s, AxisSeconds(16, 0)), 1);
  EXPECT_EQ(AxisSessionOfTime(kNight.Sessions(), AxisSeconds(1, 0)), 1);

  CTickTableSource src;
  for (int m = 0; m < 10; ++m) src.AddMinute(AxisSeconds(9, m), 100, 100, 100);
  // The time is an in/out argument: it comes back rounded down to its minute even when no record
  // matches, so a caller that needs the seconds must keep its own copy. The index is set to -1 on
  // a miss.
  int t = AxisSeconds(9, 5, 42), index = 0;
  EXPECT_TRUE(AxisFindMinuteRecord(&src, 50, &t, &index));
  EXPECT_EQ(t, AxisSeconds(9, 5));
  EXPECT_EQ(index, 5);
  t = AxisSeconds(10, 0, 1);
  EXPECT_FALSE(AxisFindMinuteRecord(&src, 50, &t, &index));
  EXPECT_EQ(t, AxisSeconds(10, 0));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(AxisFindMinuteRecord(nullptr, 50, &t, &index));
}

TEST(TickChartSlotAxisTest, SlotsAndPositions) {
  std::vector<UINT> times = {100, 101, 101, 103, 104, 110};
  // The first visible tick is 10 and a slot is 2 pixels wide, so slot i sits at left + 1 + 2 * i
  // and shows tick 10 + i. Slot 3 is therefore x 7 and tick 13.
  TickSlots sl{10, 2, &times};
  const RECT area{0, 0, 200, 50};
  EXPECT_EQ(SlotX(sl, area, 3), 7);
  // A negative slot clamps to slot 0 rather than landing left of the area.
  EXPECT_EQ(SlotX(sl, area, -4), 1);
  EXPECT_EQ(SlotXOfVisibleTick(sl, area, 13), 7);
  // With equal times the first slot wins: 101 is in slots 1 and 2 and gives slot 1. A time between
  // two slots goes to the later one, so 102 gives slot 3.
  EXPECT_EQ(SlotXOfTime(sl, area, 101), 3);
  EXPECT_EQ(SlotXOfTime(sl, area, 102), 7);
  EXPECT_EQ(SlotXOfTime(sl, area, 999), 1);  // none at or after: slot -1
  // One pixel past slot 3 and one before slot 4: ties go right.
  EXPECT_EQ(SlotNearestAtX(sl, area, 8), 4);
  EXPECT_EQ(SlotNearestAtX(sl, area, 7), 3);
  EXPECT_EQ(SlotNearestAtX(sl, area, 0), -1);   // left of the first slot
  EXPECT_EQ(SlotNearestAtX(sl, area, 12), -1);  // right of the last (x 11)
  // Unlike the nearest lookup, this one rounds up and clamps to the first or last slot, so with
  // slots present a pixel outside them still gets an answer.
  EXPECT_EQ(SlotAtX(sl, area, 0), 0);
  EXPECT_EQ(SlotAtX(sl, area, 6), 3);  // ceil(5 / 2)
  EXPECT_EQ(SlotAtX(sl, area, 11), 5);
  EXPECT_EQ(SlotAtX(sl, area, 150), 5);
  // The last argument is the number of ticks: slot 3 means tick 13, but with 12 ticks the result
  // is held at the last index, 11, and with none it is -1.
  EXPECT_EQ(SlotVisibleTickAtX(sl, area, 6, 100), 13);
  EXPECT_EQ(SlotVisibleTickAtX(sl, area, 6, 12), 11);
  EXPECT_EQ(SlotVisibleTickAtX(sl, area, 6, 0), -1);
  EXPECT_EQ(SlotNearestVisibleTickAtX(sl, area, 8, 100), 14);
  // A miss stays -1; the first visible tick must not be added to it, or it would come out as 9.
  EXPECT_EQ(SlotNearestVisibleTickAtX(sl, area, 0, 100), -1);
  std::vector<UINT> none;
  TickSlots empty{0, 2, &none};
  EXPECT_EQ(SlotAtX(empty, area, 5), -1);
  EXPECT_EQ(SlotNearestAtX(empty, area, 5), -1);
}

TEST(TickChartSlotAxisTest, SlotWidthAndScrolling) {
  // The widths stand on both sides of each step: up to 100 gives 1, up to 200 gives 2, and 201
  // already gives 4. The scrolling calls below pass their slot width of 2 themselves, so it need
  // not match the 4 given here for 201.
  struct W {
    int width, slot;
  } widths[] = {{0, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 4}};
  for (const W& w : widths) EXPECT_EQ(SlotWidthForClient(w.width), w.slot) << w.width;

  // Width 201, slot 2: fill = (200 * 80 / 100 - 1) / 2 = 79, capacity 100.
  struct Case {
    // The start depends on whether there was a first tick before. With none, 150 ticks give 150 -
    // 79 - 1 = 70; moving an existing one gives n - 79, so 160 ticks give 81 and 100 give 21. In
    // the row that stays, the newest tick is in slot 149 - 60 = 89, between the fill of 79 and the
    // last slot, 99.
    int n, first;
    int expect;
    BOOL changed;
  } cases[] = {
      {50, -1, 0, TRUE},     // fewer ticks than the fill: from the first
      {150, -1, 70, TRUE},   // no first yet: n - fill - 1
      {150, 60, 60, FALSE},  // newest in view and past the fill: stays
      {160, 60, 81, TRUE},   // newest at the right edge: back to the fill
      {100, 60, 21, TRUE},   // newest left of the fill: refilled
      {40, 60, 0, TRUE},     // fewer ticks than the first: starts over
  };
  for (const Case& c : cases) {
    int first = c.first;
    BOOL changed = FALSE;
    EXPECT_TRUE(SlotScrollToNewest(c.n, 201, FALSE, 2, &first, &changed));
    EXPECT_EQ(first, c.expect) << c.n << " " << c.first;
    EXPECT_EQ(changed, c.changed) << c.n << " " << c.first;
  }
  int first = 5;
  EXPECT_FALSE(SlotScrollToNewest(100, 201, TRUE, 2, &first, nullptr));
  // A width of 0 still succeeds but resets the first tick to -1, the same value that stands for no
  // first tick in the table above. The changed flag is optional.
  EXPECT_TRUE(SlotScrollToNewest(100, 0, FALSE, 2, &first, nullptr));
  EXPECT_EQ(first, -1);

  // This one moves only as far as it must: 170 ticks less the capacity of 100 give 70, with the
  // newest tick in the last slot and no space left after it. At 150 ticks the newest already fits
  // from 60, so nothing moves.
  first = 60;
  SlotKeepNewestVisible(170, 201, 2, &first);
  EXPECT_EQ(first, 70);
  first = 60;
  SlotKeepNewestVisible(150, 201, 2, &first);
  EXPECT_EQ(first, 60);
  SlotKeepNewestVisible(150, 0, 2, &first);
  EXPECT_EQ(first, -1);
}

// Ticks of the lunch day: x at 999 * elapsed / 16200.
class TickChartLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src.AddMinute(AxisSeconds(9, 0), 100, 100, 100);
    src.AddTick(AxisSeconds(9, 0), 100);    // 0: x 0
    src.AddTick(AxisSeconds(10, 0), 101);   // 1: x 222
    src.AddTick(AxisSeconds(10, 30), 0);    // 2: no price, never matched
    // This tick and the next are 90 minutes apart but share x 666, because the break has no width.
    // A search coming from the left meets tick 3, and one from the right meets tick 4.
    src.AddTick(AxisSeconds(12, 0), 102);   // 3: x 666
    src.AddTick(AxisSeconds(13, 30), 103);  // 4: x 666
    src.AddTick(AxisSeconds(14, 0), 104);   // 5: x 777
    src.AddTick(AxisSeconds(15, 0), 105);   // 6: x 999
  }
  TickSeries Series() const { return MakeTradeSeries(src, 1); }
  TickMinuteRef Minutes() const { return {&src, 50}; }
  CTickTableSource src;
};

TEST_F(TickChartLookupTest, TicksByPosition) {
  const TickSeries ts = Series();
  const TickSessions s = kLunch.Sessions();
  struct Case {
    int x;
    int atOrAfter;
    int nearest;
  } cases[] = {
      {-5, 0, 0},   // left of the first tick
      {0, 0, 0},    // on the first tick
      {100, 1, 0},  // nearer the first
      {222, 1, 1},  // exactly on a tick
      {300, 3, 1},  // the unusable tick at 333 is passed over
      {444, 3, 3},  // halfway between 222 and 666: the right one
      {700, 5, 4},  // x 666 holds two ticks; the nearer left one is the later
      {999, 6, 6},  // last second
  };
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_TRUE(TickAtOrAfterX(ts, s, Minutes(), kArea, c.x, &index)) << c.x;
    EXPECT_EQ(index, c.atOrAfter) << c.x;
    EXPECT_TRUE(TickNearestAtX(ts, s, Minutes(), kArea, c.x, &index)) << c.x;
    EXPECT_EQ(index, c.nearest) << c.x;
  }
  int index = 0;
  EXPECT_TRUE(TickAtOrAfterX(ts, s, Minutes(), kArea, 1005, &index));
  EXPECT_EQ(index, 6);  // right of the last tick: the last
  // Past the right end only the at-or-after lookup falls back to the last tick; the nearest lookup
  // fails.
  EXPECT_FALSE(TickNearestAtX(ts, s, Minutes(), kArea, 1005, &index));
  // This lookup also refuses a pixel left of the first tick, where the two in the table return
  // tick 0.
  EXPECT_FALSE(TickRecordAtX(ts, s, Minutes(), kArea, -5, &index));
  EXPECT_TRUE(TickRecordAtX(ts, s, Minutes(), kArea, 444, &index));
  EXPECT_EQ(index, 3);
  CTickTableSource none;
  EXPECT_FALSE(TickAtOrAfterX(MakeTradeSeries(none, 1), s, Minutes(), kArea, 10, &index));
  EXPECT_EQ(index, -1);
}

TEST_F(TickChartLookupTest, TicksByTime) {
  const TickSeries ts = Series();
  const TickSessions s = kLunch.Sessions();
  // The pixel is held at 500, inside the area, so the time alone decides. The answer is the last
  // priced tick not after it: 11:00 gives tick 1, passing over the unpriced tick 2. A time in the
  // break finds nothing.
  struct Case {
    int time;
    BOOL found;
    int index;
  } cases[] = {
      {AxisSeconds(9, 0), TRUE, 0},   {AxisSeconds(9, 59), TRUE, 0},  {AxisSeconds(10, 0), TRUE, 1},
      {AxisSeconds(11, 0), TRUE, 1},  {AxisSeconds(12, 0), TRUE, 3},  {AxisSeconds(12, 30), FALSE, -1},
      {AxisSeconds(13, 30), TRUE, 4}, {AxisSeconds(13, 45), TRUE, 4}, {AxisSeconds(8, 0), FALSE, -1},
  };
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_EQ(TickOfTime(ts, s, Minutes(), kArea, 500, c.time, &index), c.found) << c.time;
    EXPECT_EQ(index, c.index) << c.time;
  }
  // Right of the last tick and not before its time: the last tick.
  int index = -1;
  EXPECT_TRUE(TickOfTime(ts, s, Minutes(), kArea, 1005, AxisSeconds(15, 5), &index));
  EXPECT_EQ(index, 6);
  // The pixel is checked as well: left of the chart the lookup fails although 10:00 has a tick of
  // its own.
  EXPECT_FALSE(TickOfTime(ts, s, Minutes(), kArea, -3, AxisSeconds(10, 0), &index));

  // The result is the index just before the first priced tick later than the time. That tick is 3,
  // at 12:00, so 2 comes back although it has no price and its own time is 10:30.
  EXPECT_EQ(TickLastNotAfter(ts, 0, 6, AxisSeconds(10, 15)), 2);  // before 12:00, not skipping
  EXPECT_EQ(TickLastNotAfter(ts, 0, 6, AxisSeconds(15, 0)), 6);
  // Nothing lies before index 0, so the upper bound comes back; here 6 does not mean a tick at or
  // before 08:00.
  EXPECT_EQ(TickLastNotAfter(ts, 0, 6, AxisSeconds(8, 0)), 6);  // the first usable is index 0

  int lo = 0, hi = 6;
  // 13:00 falls between tick 3 at 12:00 and tick 4 at 13:30. One step must shrink the range and
  // keep both, but how far it shrinks is left open.
  TickNarrowRange(ts, AxisSeconds(13, 0), &lo, &hi);
  EXPECT_LE(lo, 3);
  EXPECT_GE(hi, 4);
  EXPECT_LT(hi - lo, 6);
}

TEST_F(TickChartLookupTest, NarrowingKeepsTheTimeBracketed) {
  CTickTableSource big;
  for (int i = 0; i < 1000; ++i) big.AddTick(AxisSeconds(9, 0) + i * 10, 100 + i % 7);
  const TickSeries ts = MakeTradeSeries(big, 1);
  // 4321 s hits no tick: it falls between tick 432 at 4320 s and tick 433 at 4330 s, so the two
  // bounds must end up on different sides of it.
  const int t = AxisSeconds(9, 0) + 4321;
  int lo = 0, hi = 999;
  // The loop also ends when a step reports that it cannot narrow further; if that came too early,
  // the width check at the end would fail.
  while (hi - lo > 10 && TickNarrowRange(ts, t, &lo, &hi)) {
  }
  EXPECT_LE(ts.time(lo), t);
  EXPECT_GE(ts.time(hi), t);
  EXPECT_LE(hi - lo, 10);
}

TEST_F(TickChartLookupTest, SlotRangesAndRecordRanges) {
  const TickSeries ts = Series();
  // The times include 10:30, whose tick has no price, so that slot i and tick i keep the same
  // number.
  std::vector<UINT> times = {AxisSeconds(9, 0),   AxisSeconds(10, 0), AxisSeconds(10, 30), AxisSeconds(12, 0),
                             AxisSeconds(13, 30), AxisSeconds(14, 0), AxisSeconds(15, 0)};
  TickSlots sl{0, 2, &times};
  const RECT area{0, 0, 100, 50};
  int first = -1, last = -1;
  EXPECT_TRUE(TickVisibleRange(ts, sl, 7, &first, &last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 6);

  int low, high, lastTick, slotIndex = -1;
  EXPECT_TRUE(TickSlotRange(ts, sl, area, 1, 7, &low, &high, &lastTick, &slotIndex));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 0);
  EXPECT_EQ(lastTick, 0);
  EXPECT_EQ(slotIndex, 0);
  EXPECT_TRUE(
      TickSlotRange(ts, sl, area, SlotX(sl, area, 3), 7, &low, &high, &lastTick, &slotIndex));
  EXPECT_EQ(slotIndex, 3);
  EXPECT_EQ(lastTick, 3);
  // The range reaches back to the unpriced tick 2, while the last tick reported is the priced tick
  // 3.
  EXPECT_EQ(low, 2);
  EXPECT_EQ(high, 3);

  // Records with a time: the range runs from the first to the last one that has a time.
  std::vector<int32_t> rec = {0, AxisSeconds(9, 0), AxisSeconds(9, 1), FIELD_NO_VALUE, AxisSeconds(9, 3), 0};
  const TickSeries rs =
      MakeTimeSeries(static_cast<int>(rec.size()), [&rec](int i) { return rec[i]; });
  EXPECT_TRUE(TickRecordRange(rs, FALSE, sl, FALSE, 0, 16200, &first, &last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 4);
  // With a clip box the drawing starts in the stretch before its right edge.
  EXPECT_TRUE(TickRecordRange(rs, FALSE, sl, TRUE, AxisSeconds(9, 1, 10), 16200, &first, &last));
  // The clip time 09:01:10 lies just after record 2 at 09:01, so the start moves up from 1 to 2
  // while the end stays at 4.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
}

TEST(TickChartLayoutTest, AreasByVolumeModeAndIndicator) {
  TickLayoutInput in;
  in.textHeight = 12;
  in.timeTextWidth = 30;
  in.priceLabelWidth = 40;
  in.volumeLabelWidth = 30;
  in.indicatorLabelWidth = 20;
  in.volumeMode = 1;
  in.indicatorShown = TRUE;
  TickLayout out;
  // Inner rectangle 11,1 - 399,299; time axis 287..299; chart 10..278 (H 268, 22 % = 58).
  ASSERT_TRUE(LayoutTickChart(CRect(0, 0, 400, 300), in, &out));
  EXPECT_EQ(out.chart, CRect(54, 10, 396, 278));
  EXPECT_EQ(out.price, CRect(54, 10, 396, 162));
  EXPECT_EQ(out.volume, CRect(54, 162, 396, 220));
  EXPECT_EQ(out.indicator, CRect(54, 220, 396, 278));
  // The label columns on the left share the widest width, 40, and end 3 pixels before the chart at
  // 54. Each is shifted by half the text height, 6: the price labels run from 10 - 6 to 162 + 6,
  // and the volume labels start where they end.
  EXPECT_EQ(out.priceLabels, CRect(11, 4, 51, 168));
  EXPECT_EQ(out.volumeLabelsLeft, CRect(11, 168, 51, 226));
  EXPECT_EQ(out.indicatorLabels, CRect(11, 226, 51, 284));
  // The axis starts half a time label before the chart: 54 - 30 / 2 = 39.
  EXPECT_EQ(out.time, CRect(39, 287, 396, 299));
  EXPECT_TRUE(out.volumeLabelsRight.IsRectNull());

  in.indicatorShown = FALSE;  // 33 % volume
  ASSERT_TRUE(LayoutTickChart(CRect(0, 0, 400, 300), in, &out));
  EXPECT_EQ(out.price, CRect(54, 10, 396, 10 + 268 - 88));
  EXPECT_EQ(out.volume, CRect(54, 190, 396, 278));
  // The output still held the indicator area of the call before, so a null rectangle here shows
  // that areas not in use are cleared.
  EXPECT_TRUE(out.indicator.IsRectNull());

  in.volumeMode = 2;  // overlay: volume in the lower half of the price area
  ASSERT_TRUE(LayoutTickChart(CRect(0, 0, 400, 300), in, &out));
  EXPECT_EQ(out.price, CRect(54, 10, 396, 278));
  EXPECT_EQ(out.volume, CRect(54, 144, 396, 278));
  // Without an overlay top the right column has no width, although the mode is overlay.
  EXPECT_EQ(out.volumeLabelsRight, CRect(399, 138, 399, 284));
  in.volumeOverlayTop = 200;
  in.indicatorShown = TRUE;
  ASSERT_TRUE(LayoutTickChart(CRect(0, 0, 400, 300), in, &out));
  // With the overlay top set the column takes its 30 pixels, 369 to 399, and the chart gives way
  // to 369 - 3 = 366. The indicator takes 58 from the bottom, so price and volume both end at 220.
  EXPECT_EQ(out.volumeLabelsRight, CRect(369, 194, 399, 226));
  EXPECT_EQ(out.chart, CRect(54, 10, 366, 278));
  EXPECT_EQ(out.price, CRect(54, 10, 366, 220));
  EXPECT_EQ(out.volume, CRect(54, 200, 366, 220));
  EXPECT_EQ(out.indicator, CRect(54, 220, 366, 278));

  in.volumeMode = 0;
  in.indicatorShown = FALSE;
  in.priceLabelWidth = 0;  // a column is at least 2 wide
  ASSERT_TRUE(LayoutTickChart(CRect(0, 0, 400, 300), in, &out));
  // Left is 11 + 2 + 3 = 16. The label widths still set for volume and indicator do not count
  // while both are hidden.
  EXPECT_EQ(out.chart, CRect(16, 10, 396, 278));
  EXPECT_EQ(out.price, out.chart);
}

TEST(TickChartLayoutTest, SmallAreasAndTheCdpStrip) {
  TickLayoutInput in;
  in.textHeight = 12;
  in.timeTextWidth = 30;
  TickLayout out;
  // Too narrow for three time labels: no time axis, the chart still laid out.
  ASSERT_TRUE(LayoutTickChart(CRect(0, 0, 40, 40), in, &out));
  EXPECT_TRUE(out.time.IsRectEmpty());
  // The bottom is 39 - 21 = 18: the strip below the chart stays reserved even though the time axis
  // is dropped.
  EXPECT_EQ(out.chart, CRect(11, 10, 39, 18));
  EXPECT_TRUE(out.price.IsRectEmpty());
  EXPECT_FALSE(LayoutTickChart(CRect(0, 0, 0, 0), in, &out));
  EXPECT_FALSE(LayoutTickChart(CRect(0, 0, 10, 300), in, &out));  // the inset passes the edge
  EXPECT_FALSE(LayoutTickChart(CRect(0, 0, 300, 20), in, &out));  // no room for the chart

  auto layout = [&in](const RECT& r, TickLayout* o) { return LayoutTickChart(r, in, o); };
  ASSERT_TRUE(CalcTickChartLayout(CRect(0, 0, 400, 300), TRUE, 8, layout, &out));
  // The strip is 12 wide for a text width of 8 and is cut off the right side before the rest is
  // laid out. The chart then ends at 388 less the inset of 1 and the gap of 3, and the strip takes
  // its height from the price area.
  EXPECT_EQ(out.cdp, CRect(388, out.price.top, 400, out.price.bottom));
  EXPECT_EQ(out.chart.right, 388 - 1 - 3);
  ASSERT_TRUE(CalcTickChartLayout(CRect(0, 0, 400, 300), FALSE, 8, layout, &out));
  EXPECT_TRUE(out.cdp.IsRectNull());
  // The box is inset by 2 at the left and top and by 1 at the right; its height is the text
  // height, 22 + 12 = 34, whatever the height of the area.
  EXPECT_EQ(TickLabelBox(CRect(10, 20, 110, 120), 12), CRect(12, 22, 109, 34));
}

}  // namespace
