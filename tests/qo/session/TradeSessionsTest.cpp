// Trading sessions for the intraday time axis: trade times to seconds of the day, seconds to
// calendar times on the trade dates across midnight and back, widening to the day's trade range.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "qo/session/TradeSessions.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace {

using Sessions = CSessionList;

// A local calendar time (tests run in Asia/Taipei).
int32_t T(int y, int mo, int d, int h, int mi) {
  // A tm counts years from 1900 and months from 0, hence the two subtractions. The fields not set,
  // such as the seconds, stay 0.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  // Lets mktime work out whether summer time applies instead of assuming it.
  tm.tm_isdst = -1;
  return static_cast<int32_t>(std::mktime(&tm));
}

// Seconds since midnight, so S(8, 45) is 31500.
constexpr int32_t S(int h, int m) { return h * 3600 + m * 60; }

TEST(TradeSessionsTest, TradeTimesToSeconds) {
  // A trade time packs start and end as HHMM times in one number: 8450545 divided by 10000 gives
  // 845, and the remainder 545, so 8:45 to 5:45. Likewise 1000 is 0:00 to 10:00. A zero or
  // negative entry ends the list, even with valid entries after it, and repeated sessions are
  // kept.
  struct Case {
    const char* name;
    int32_t times[4];
    Sessions want;
  } cases[] = {
      {"night session", {8450545, 0, 0, 0}, {{S(8, 45), S(5, 45)}}},
      {"day session", {9001330, 0, 0, 0}, {{S(9, 0), S(13, 30)}}},
      {"two sessions", {8451345, 15000500, 0, 0}, {{S(8, 45), S(13, 45)}, {S(15, 0), S(5, 0)}}},
      {"negative ends the list", {9001330, -1, 8451345, 0}, {{S(9, 0), S(13, 30)}}},
      {"empty marker first", {FIELD_NO_VALUE, 9001330, 0, 0}, {}},
      {"four sessions", {1000, 2000300, 10000100, 10000100},
       {{S(0, 0), S(10, 0)}, {S(2, 0), S(3, 0)}, {S(10, 0), S(1, 0)}, {S(10, 0), S(1, 0)}}},
  };
  for (const Case& c : cases) EXPECT_EQ(SessionsOfTradeTimes(c.times), c.want) << c.name;

  CStockKey key("TXF.TW", 4, 0);
  key.SetTradeTimes({8450545});
  // Filled beforehand to show that the result replaces the old sessions and is not appended to
  // them.
  Sessions out = {{1, 2}, {3, 4}};
  GetTradeSessions(&key, out);
  EXPECT_EQ(out, (Sessions{{S(8, 45), S(5, 45)}}));
  GetTradeSessions(nullptr, out);
  EXPECT_EQ(out.size(), 1u) << "a null key leaves the list";
}

TEST(TradeSessionsTest, SecondsToCalendarTimesAcrossMidnight) {
  // A fixed current time keeps the cases without dates independent of the day the test runs.
  const std::time_t now = T(2026, 12, 18, 10, 0);
  const SESSION_DATES none;
  const SESSION_DATES ab = {T(2026, 12, 17, 0, 0), T(2026, 12, 18, 0, 0)};
  // A session whose end is smaller than its start crosses midnight: 8:45 to 5:45 starts on date A
  // and ends on date B. Without dates they are today and tomorrow, so 54000 to 18000 runs from
  // 15:00 on the 18th to 5:00 on the 19th. Without a crossing date B is used. 86400 reads as 23:59
  // at an end and as 0:00 at a start.
  struct Case {
    const char* name;
    Sessions in;
    SESSION_DATES dates;
    Sessions want;
  } cases[] = {
      {"night session, dates A and B", {{S(8, 45), S(5, 45)}}, ab,
       {{T(2026, 12, 17, 8, 45), T(2026, 12, 18, 5, 45)}}},
      {"second session crosses itself, no dates",
       {{30600, 49500}, {54000, 18000}},
       none,
       {{T(2026, 12, 18, 8, 30), T(2026, 12, 18, 13, 45)},
        {T(2026, 12, 18, 15, 0), T(2026, 12, 19, 5, 0)}}},
      {"no crossing, no dates: today", {{S(9, 0), S(13, 30)}}, none,
       {{T(2026, 12, 18, 9, 0), T(2026, 12, 18, 13, 30)}}},
      {"no crossing: date B", {{S(9, 0), S(13, 30)}}, ab,
       {{T(2026, 12, 18, 9, 0), T(2026, 12, 18, 13, 30)}}},
      {"session after midnight: before it A, from it B",
       {{S(15, 0), 86400}, {0, S(5, 0)}},
       ab,
       {{T(2026, 12, 17, 15, 0), T(2026, 12, 17, 23, 59)},
        {T(2026, 12, 18, 0, 0), T(2026, 12, 18, 5, 0)}}},
      {"end of 86400 is 23:59", {{S(23, 0), 86400}}, none,
       {{T(2026, 12, 18, 23, 0), T(2026, 12, 18, 23, 59)}}},
      {"start of 86400 is midnight, after a crossing", {{S(15, 0), S(5, 0)}, {86400, S(6, 0)}}, ab,
       {{T(2026, 12, 17, 15, 0), T(2026, 12, 18, 5, 0)},
        {T(2026, 12, 18, 0, 0), T(2026, 12, 18, 6, 0)}}},
      {"a session already in the time form stays",
       {{T(2026, 12, 1, 9, 0), T(2026, 12, 1, 13, 30)}},
       none,
       {{T(2026, 12, 1, 9, 0), T(2026, 12, 1, 13, 30)}}},
      {"empty marker stops the crossing walk and is kept",
       {{FIELD_NO_VALUE, S(1, 0)}, {S(15, 0), S(5, 0)}},
       none,
       {{FIELD_NO_VALUE, S(1, 0)}, {T(2026, 12, 18, 15, 0), T(2026, 12, 18, 5, 0)}}},
  };
  for (const Case& c : cases) {
    Sessions out;
    ConvertSessionTimesOn(c.in, out, TRUE, c.dates, now);
    EXPECT_EQ(out, c.want) << c.name;
  }

  // And back: seconds of the day, seconds dropped.
  Sessions back;
  // The start carries 30 extra seconds, and the result is still 8:45 exactly.
  ConvertSessionTimesOn({{T(2026, 12, 17, 8, 45) + 30, T(2026, 12, 18, 5, 45)}}, back, FALSE, none,
                        now);
  EXPECT_EQ(back, (Sessions{{S(8, 45), S(5, 45)}}));

  // Dates from the key: 124 and 125, else field 3 for both.
  CStockKey key("TXF.TW", 4, 0);
  // Only field 3 is set at first, so both dates fall back to it until 124 and 125 are filled
  // below.
  key.SetField(3, T(2026, 12, 10, 0, 0));
  SESSION_DATES dates = PickSessionDates(&key);
  EXPECT_EQ(dates.dateA, T(2026, 12, 10, 0, 0));
  EXPECT_EQ(dates.dateB, T(2026, 12, 10, 0, 0));
  key.SetField(124, ab.dateA);
  key.SetField(125, ab.dateB);
  dates = PickSessionDates(&key);
  EXPECT_EQ(dates.dateA, ab.dateA);
  EXPECT_EQ(dates.dateB, ab.dateB);
  Sessions out;
  // Takes the dates from the key. Both are set by now, so the real clock does not affect the
  // result.
  ConvertSessionTimes(&key, {{S(8, 45), S(5, 45)}}, out, TRUE);
  EXPECT_EQ(out, (Sessions{{T(2026, 12, 17, 8, 45), T(2026, 12, 18, 5, 45)}}));
  // A null key and an empty input both have to leave this list as it is.
  Sessions untouched = {{1, 2}};
  ConvertSessionTimes(nullptr, {{S(9, 0), S(10, 0)}}, untouched, TRUE);
  ConvertSessionTimes(&key, {}, untouched, TRUE);
  EXPECT_EQ(untouched, (Sessions{{1, 2}}));
}

TEST(TradeSessionsTest, WidenToTheTradeRange) {
  // D gives times on the 17th and N on the 18th, so the night session can end on the following
  // day.
  const auto D = [](int h, int m) { return T(2026, 12, 17, h, m); };
  const auto N = [](int h, int m) { return T(2026, 12, 18, h, m); };
  const Sessions day = {{D(9, 0), D(13, 30)}};
  const Sessions gap = {{D(9, 0), D(12, 0)}, {D(13, 30), D(15, 0)}};
  const Sessions night = {{D(8, 45), D(13, 45)}, {D(15, 0), N(5, 0)}};
  // The range is the first and the last trade, and it only widens sessions. A trade in a gap moves
  // the nearer edge for its side: a first trade at 14:30, between 13:45 and 15:00, makes the
  // second session start at 14:30, and a last trade at 12:30 makes the first one end then. A range
  // starting at 0 changes nothing, although its end of 14:00 lies after 13:30.
  struct Case {
    const char* name;
    Sessions in;
    std::pair<int32_t, int32_t> range;
    Sessions want;
  } cases[] = {
      {"first trade before the start", day, {D(8, 55), D(13, 0)}, {{D(8, 55), D(13, 30)}}},
      {"range inside", day, {D(9, 10), D(13, 0)}, day},
      {"last trade after the end", day, {D(9, 10), D(13, 40)}, {{D(9, 0), D(13, 40)}}},
      {"both sides", day, {D(8, 30), D(14, 0)}, {{D(8, 30), D(14, 0)}}},
      {"no range", day, {0, D(14, 0)}, day},
      {"first trade in a gap moves the next start", night, {D(14, 30), N(4, 0)},
       {{D(8, 45), D(13, 45)}, {D(14, 30), N(5, 0)}}},
      {"last trade in a gap moves the previous end", gap, {D(9, 30), D(12, 30)},
       {{D(9, 0), D(12, 30)}, {D(13, 30), D(15, 0)}}},
  };
  for (const Case& c : cases) {
    Sessions out;
    AdjustSessionsToRange(c.in, c.range, out);
    EXPECT_EQ(out, c.want) << c.name;
  }
}

}  // namespace
