// The tick indicator calculator: minute indexes over the sessions, the derived lines, the
// incremental runs over a key whose newest record changes, per-tick and per-minute points
// against a straight computation over the key's records, and the value range.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "TickIndicatorTestKey.h"
#include "qo/tick/TickIndicatorCalc.h"

namespace {

// Converts a clock time to seconds since midnight, the unit of the record times and of
// MinuteOfTime; 9:01 becomes 32460.
constexpr int IndHMS(int h, int m, int s = 0) { return h * 3600 + m * 60 + s; }
constexpr int kT = 47;  // record time

// Each session packs start and end as HHMM digits in one integer: 9001330 is 9:00 to 13:30, 270
// minutes. Minute indexes run on across sessions without counting the break, so 13:10:59 in
// {8451200, 13001345} is 195 minutes of the first session plus 10, giving 205.
struct MinuteCase {
  const char* name;
  std::vector<int> sessions;
  int seconds;
  int minute;
};

TEST(TickIndicatorCalc, MinuteOfTimeWalksTheSessions) {
  const MinuteCase cases[] = {
      {"inside the session", {9001330}, IndHMS(10, 0, 30), 60},
      {"before the session lands after it", {9001330}, IndHMS(8, 59), 270},
      {"session end is inclusive", {9001330}, IndHMS(13, 30), 270},
      {"session start", {9001330}, IndHMS(9, 0), 0},
      {"outside every session lands after all of them", {8451200, 13001345}, IndHMS(12, 30), 240},
      {"second session", {8451200, 13001345}, IndHMS(13, 10, 59), 205},
      {"a zero session ends the list", {9001000, 0, 11001200}, IndHMS(11, 30), 60},
      {"time 0", {9001330}, 0, -1},
      {"past the day", {9001330}, 86401, -1},
  };
  for (const MinuteCase& c : cases) {
    // A fresh key per case; SetTradeTimes replaces the 9:00 to 13:30 session that the key's
    // constructor sets.
    CIndicatorTestKey key;
    key.SetTradeTimes(c.sessions);
    EXPECT_EQ(CTickIndicatorCalc::MinuteOfTime(&key, c.seconds), c.minute) << c.name;
  }
  // A null key gives the same -1 as a time outside the day.
  EXPECT_EQ(CTickIndicatorCalc::MinuteOfTime(nullptr, IndHMS(10, 0)), -1);
}

TEST(TickIndicatorCalc, LineCountsAndPercentScalesByIdAndType) {
  EXPECT_EQ(TickIndicatorLineCount(1, 1), 2);
  EXPECT_EQ(TickIndicatorLineCount(17, 1), 2);
  // The type matters as well as the id: id 17 has two lines for type 1 and three for type 2.
  EXPECT_EQ(TickIndicatorLineCount(17, 2), 3);
  EXPECT_EQ(TickIndicatorLineCount(13, 1), 3);
  // A count of zero does not mean nothing is computed: id 69 still fills line3, as the difference
  // cases below check.
  EXPECT_EQ(TickIndicatorLineCount(69, 1), 0);
  EXPECT_EQ(TickIndicatorLineCount(6, 1), 1);
  EXPECT_EQ(TickIndicatorLineCount(73, 1), 1);
  EXPECT_TRUE(TickIndicatorIsPercent(6));
  EXPECT_TRUE(TickIndicatorIsPercent(50));
  EXPECT_FALSE(TickIndicatorIsPercent(5));
}

// INT_MIN in a or b means that the record is built without that field.
struct RatioCase {
  const char* name;
  int id;
  int32_t a, b;
  double expect;
};

// One record of list 8 (fields 72, 74) or 20 (same fields) through the calculator's line3.
double Line3Of(int id, int kind, int32_t a, int32_t b) {
  CIndicatorTestKey key;
  CIndicatorTestKey::Record r{{kT, IndHMS(9, 1)}};
  // The record is the list's only one, so a field left out here is absent from the published field
  // list altogether, rather than present with FIELD_NO_VALUE.
  if (a != INT_MIN) r[72] = a;
  if (b != INT_MIN) r[74] = b;
  key.SetRecords(kind, {r});
  CTickIndicatorCalc calc(id, TickIndicatorLineCount(id, 1), TickIndicatorIsPercent(id), false);
  EXPECT_TRUE(calc.Calculate(&key, id));
  EXPECT_EQ(calc.GetTickPointCount(), 1);
  return calc.GetTickPoints()[0].line3;
}

TEST(TickIndicatorCalc, DerivedLinesMarkWhatCannotBeComputed) {
  const RatioCase cases[] = {
      {"ratio", 6, 30, 10, 75.0},
      {"ratio of two zeros is invalid", 6, 0, 0, kTickIndicatorInvalid},
      {"ratio with one zero", 6, 0, 5, 0.0},
      {"ratio with a missing side", 6, INT_MIN, 5, kTickIndicatorInvalid},
      {"difference", 69, 30, 10, 20.0},
      {"difference with a missing input", 69, 30, INT_MIN, kTickIndicatorInvalid},
      {"id 71 with a missing input", 71, INT_MIN, 10, kTickIndicatorInvalid},
  };
  // The ratio is a / (a + b) * 100, so 30 and 10 give 75. Two zeros leave nothing to divide by and
  // yield the invalid marker, while 0 and 5 give a real 0.
  for (const RatioCase& c : cases) {
    const int kind = c.id == 71 ? 20 : 8;
    EXPECT_DOUBLE_EQ(Line3Of(c.id, kind, c.a, c.b), c.expect) << c.name;
  }
}

TEST(TickIndicatorCalc, NoKeyOrNoRecordsFailsAndEmptiesThePoints) {
  CTickIndicatorCalc calc(5, 2, FALSE, false);
  EXPECT_FALSE(calc.Calculate(nullptr, 5));
  CIndicatorTestKey key;
  // A successful run comes first, so that the empty result below proves that old points are
  // dropped and not merely that none were ever made.
  key.SetRecords(8, {{{kT, IndHMS(9, 1)}, {72, 1}, {74, 2}}});
  EXPECT_TRUE(calc.Calculate(&key, 5));
  EXPECT_EQ(calc.GetTickPointCount(), 1);
  key.SetRecords(8, {});
  EXPECT_FALSE(calc.Calculate(&key, 5));
  EXPECT_EQ(calc.GetTickPointCount(), 0);
  EXPECT_EQ(calc.GetTickPoints(), nullptr);
}

TEST(TickIndicatorCalc, TheNextRunReadsTheNewestRecordAgain) {
  CIndicatorTestKey key;
  // The ratios are 10/40 = 25 and 20/40 = 50. Both ticks fall in minute 0, and the minute point
  // carries the value of its last tick, 50.
  key.SetRecords(8, {{{kT, IndHMS(9, 0, 10)}, {72, 10}, {74, 30}},
                     {{kT, IndHMS(9, 0, 40)}, {72, 20}, {74, 20}}});
  CTickIndicatorCalc calc(6, 1, TRUE, false);
  ASSERT_TRUE(calc.Calculate(&key, 6));
  EXPECT_DOUBLE_EQ(calc.GetTickPoints()[1].line3, 50.0);
  ASSERT_EQ(calc.GetMinutePointCount(), 1);
  EXPECT_DOUBLE_EQ(calc.GetMinutePoints()[0].line3, 50.0);

  // The newest record changes before the next notice: nothing new, yet it is read again.
  key.ChangeNewest(8, 72, 60);
  // The list still holds two records, but 60/(60 + 20) now gives 75 for the newest tick and for
  // its minute. The older tick keeps 25.
  ASSERT_TRUE(calc.Calculate(&key, 6));
  EXPECT_DOUBLE_EQ(calc.GetTickPoints()[1].line3, 75.0);
  EXPECT_DOUBLE_EQ(calc.GetMinutePoints()[0].line3, 75.0);
  EXPECT_DOUBLE_EQ(calc.GetTickPoints()[0].line3, 25.0);

  // A new minute arrives.
  key.Append(8, {{kT, IndHMS(9, 2, 5)}, {72, 1}, {74, 3}});
  ASSERT_TRUE(calc.Calculate(&key, 6));
  // 9:02:05 is minute index 2, so the array grows to three entries with an empty one for 9:01. The
  // minute's time is cut to 9:02:00.
  ASSERT_EQ(calc.GetMinutePointCount(), 3);
  EXPECT_EQ(calc.GetMinutePoints()[2].time, IndHMS(9, 2));
  EXPECT_DOUBLE_EQ(calc.GetMinutePoints()[2].line3, 25.0);
  EXPECT_EQ(calc.GetMinutePoints()[0].firstTickIndex, 0);
  // The tick indexes are inclusive, and reading the newest record again has not counted it as
  // another tick.
  EXPECT_EQ(calc.GetMinutePoints()[0].lastTickIndex, 1);
  EXPECT_EQ(calc.GetMinutePoints()[1].time, 0);  // a minute without ticks stays empty
}

// A day of records on list 55 with an occasional missing or negative value, read in several
// runs as the day grows; every point equals a straight computation over all records.
TEST(TickIndicatorCalc, PointsEqualAStraightComputationOverTheRecords) {
  std::vector<CIndicatorTestKey::Record> records;
  // Ticks 23 seconds apart put two or three in a full minute, so the last-tick rule is exercised
  // throughout.
  for (int i = 0; i < 120; ++i) {
    CIndicatorTestKey::Record r{{kT, IndHMS(9, 0) + i * 23}};
    r[61] = (i * 37) % 101;
    // The remainder is at most 88, so taking off 100 always makes the value negative; i = 3 gives
    // 70 - 100 = -30.
    if (i % 17 != 5) r[62] = (i * 53) % 89 - (i % 29 == 3 ? 100 : 0);
    records.push_back(r);
  }
  CIndicatorTestKey key;
  CTickIndicatorCalc calc(8, 1, TRUE, false);
  // One calculator sees growing prefixes of the day, including a step of a single record from 40
  // to 41. State kept between runs must not alter the final points.
  for (size_t end : {size_t(1), size_t(40), size_t(41), size_t(90), records.size()}) {
    key.SetRecords(55, {records.begin(), records.begin() + end});
    ASSERT_TRUE(calc.Calculate(&key, 8));
  }
  ASSERT_EQ(calc.GetTickPointCount(), int(records.size()));
  std::vector<double> minuteLine(CTickIndicatorCalc::kMinutesPerDay, 0);
  std::vector<int> minuteTime(CTickIndicatorCalc::kMinutesPerDay, 0);
  int lastMinute = -1;
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    const TickIndicatorPoint& p = calc.GetTickPoints()[i];
    auto b = r.find(62);
    const bool skipped = b == r.end() || b->second < 0;  // strict reader
    // A skipped record still occupies its slot, with time 0, so tick indexes stay equal to record
    // indexes. It also leaves its minute untouched.
    if (skipped) {
      EXPECT_EQ(p.time, 0) << i;
      continue;
    }
    const double a = r.at(61), bv = b->second;
    // Record 0 has both values zero: it is marked invalid, yet it is not skipped and keeps its
    // time.
    const double expect = (a <= 0 && bv <= 0) ? kTickIndicatorInvalid : a / (a + bv) * 100;
    EXPECT_EQ(p.time, r.at(kT)) << i;
    EXPECT_DOUBLE_EQ(p.line3, expect) << i;
    const int m = (r.at(kT) - IndHMS(9, 0)) / 60;
    // Later ticks overwrite earlier ones, so each minute ends with its last usable tick.
    minuteLine[m] = expect;
    minuteTime[m] = r.at(kT) - r.at(kT) % 60;
    lastMinute = m;
  }
  // The count ends at the last minute with a usable tick. Record 119 is skipped for a negative
  // value, but record 118, at 9:45:14, still makes it 46.
  ASSERT_EQ(calc.GetMinutePointCount(), lastMinute + 1);
  for (int m = 0; m <= lastMinute; ++m) {
    EXPECT_EQ(calc.GetMinutePoints()[m].time, minuteTime[m]) << m;
    EXPECT_DOUBLE_EQ(calc.GetMinutePoints()[m].line3, minuteLine[m]) << m;
  }
}

TEST(TickIndicatorCalc, OrderCountAveragesNeverReadARecordTwice) {
  CIndicatorTestKey key;
  // Averages are 40/4 = 10 and 10/2 = 5; line3 is the first one's share of their sum.
  key.SetRecords(55, {{{kT, IndHMS(9, 1)}, {723, 4}, {722, 2}, {15, 40}, {14, 10}}});
  CTickIndicatorCalc calc(4, 1, TRUE, false);
  ASSERT_TRUE(calc.Calculate(&key, 4));
  const TickIndicatorPoint& p = calc.GetTickPoints()[0];
  EXPECT_DOUBLE_EQ(p.line1, 10.0);
  EXPECT_DOUBLE_EQ(p.line2, 5.0);
  EXPECT_DOUBLE_EQ(p.line3, 10.0 / 15.0 * 100);
  key.ChangeNewest(55, 15, 80);
  ASSERT_TRUE(calc.Calculate(&key, 4));
  // Unlike id 6, id 4 does not take up a change to the newest record; a second reading would have
  // given 80/4 = 20.
  EXPECT_DOUBLE_EQ(calc.GetTickPoints()[0].line1, 10.0);
}

TEST(TickIndicatorCalc, IndexLikeSymbolsReadMinuteStatisticsLessTheSubMarkets) {
  CIndicatorTestKey key(2);
  key.SetRecords(33, {{{kT, IndHMS(9, 1)}, {40, 100}, {42, 60}, {97, 30}}});
  key.SetRecords(37, {{{kT, IndHMS(9, 1)}, {40, 10}, {42, 5}, {97, 3}}});
  key.SetRecords(36, {{{kT, IndHMS(9, 1)}, {40, 20}, {42, 5}}});
  CTickIndicatorCalc calc(13, 3, FALSE, false);
  ASSERT_TRUE(calc.Calculate(&key, 13));
  const TickIndicatorPoint& p = calc.GetTickPoints()[0];
  // List 33 less lists 37 and 36: 100 - 10 - 20 = 70, and 60 - 5 - 5 = 50 for the next line. A
  // missing input invalidates its own line without touching the others.
  EXPECT_DOUBLE_EQ(p.line1, 70.0);
  EXPECT_DOUBLE_EQ(p.line2, 50.0);
  EXPECT_DOUBLE_EQ(p.line3, kTickIndicatorInvalid);  // list 36 lacks field 97
}

TEST(TickIndicatorCalc, DirectMinutesTakeRunningTotalDifferences) {
  CIndicatorTestKey key;
  key.SetRecords(55, {{{kT, IndHMS(9, 0, 20)}, {795, 10}, {797, 5}, {794, 20}, {796, 0}},
                      {{kT, IndHMS(9, 1, 20)}, {795, 30}, {797, 5}, {794, 50}, {796, 10}}});
  CTickIndicatorCalc calc(76, 0, FALSE, false);
  ASSERT_TRUE(calc.Calculate(&key, 76));
  ASSERT_EQ(calc.GetMinutePointCount(), 2);
  const MinuteIndicatorPoint* m = calc.GetMinutePoints();
  // The first minute has no earlier totals, so its values count from zero: (20 + 0) - (10 + 5) =
  // 5.
  EXPECT_DOUBLE_EQ(m[0].line3, 20.0 - 15.0);
  // Later minutes subtract the previous totals: line1 is (30 + 5) - 15 = 20, line2 is (50 + 10) -
  // 20 = 40, and line3 is line2 less line1.
  EXPECT_DOUBLE_EQ(m[1].line1, 35.0 - 15.0);
  EXPECT_DOUBLE_EQ(m[1].line2, 60.0 - 20.0);
  EXPECT_DOUBLE_EQ(m[1].line3, 40.0 - 20.0);
  // Here the minute keeps the record's own time, seconds included, instead of the start of the
  // minute.
  EXPECT_EQ(m[1].time, IndHMS(9, 1, 20));
}

TEST(TickIndicatorCalc, RangeOfAPercentageIsFixedAndLinesIgnoreInvalidValues) {
  CIndicatorTestKey key;
  key.SetRecords(8, {{{kT, IndHMS(9, 0, 10)}, {72, 5}, {74, 10}},
                     {{kT, IndHMS(9, 1, 10)}, {72, 0}, {74, 0}},
                     {{kT, IndHMS(9, 2, 10)}, {72, 40}, {74, 1}}});
  CTickIndicatorCalc percent(6, 1, TRUE, false);
  ASSERT_TRUE(percent.Calculate(&key, 6));
  BOOL changed = FALSE;
  // Both bounds are inclusive, so 0 to 2 covers all three points. Their ratios are about 33.3,
  // invalid and 97.6, yet the range is 0 to 100.
  ASSERT_TRUE(percent.CalcRange(0, 2, &changed));
  double mx = 0, mn = 0;
  percent.GetRange(&mx, &mn);
  EXPECT_TRUE(changed);
  EXPECT_DOUBLE_EQ(mx, 100.0);
  EXPECT_DOUBLE_EQ(mn, 0.0);
  EXPECT_FALSE(percent.CalcRange(0, 3, &changed));  // past the points
  EXPECT_FALSE(percent.CalcRange(2, 1, &changed));

  CTickIndicatorCalc lines(5, 2, FALSE, true);
  ASSERT_TRUE(lines.Calculate(&key, 5));
  ASSERT_TRUE(lines.CalcRange(0, 2, &changed));
  lines.GetRange(&mx, &mn);
  // The maximum comes from the third record and the minimum from the zeros of the second, which
  // count as real values.
  EXPECT_DOUBLE_EQ(mx, 40.0);
  EXPECT_DOUBLE_EQ(mn, 0.0);
  // Tick mode takes the new range as it is; the same range again changes nothing.
  ASSERT_TRUE(lines.CalcRange(0, 0, &changed));
  lines.GetRange(&mx, &mn);
  EXPECT_TRUE(changed);
  EXPECT_DOUBLE_EQ(mx, 10.0);
  ASSERT_TRUE(lines.CalcRange(0, 0, &changed));
  EXPECT_FALSE(changed);

  // Minute mode only grows.
  CTickIndicatorCalc grow(5, 2, FALSE, false);
  ASSERT_TRUE(grow.Calculate(&key, 5));
  ASSERT_TRUE(grow.CalcRange(0, 2, &changed));
  // The first point alone peaks at 10, which lies inside the range already held, so the maximum
  // stays 40 and no change is reported.
  ASSERT_TRUE(grow.CalcRange(0, 0, &changed));
  EXPECT_FALSE(changed);
  grow.GetRange(&mx, &mn);
  EXPECT_DOUBLE_EQ(mx, 40.0);
}

}  // namespace
