#include <gtest/gtest.h>

#include <ctime>

#include "qo/services/ServerClock.h"

namespace {

std::time_t LocalTime(int date, int time) {
  std::tm tm{};
  tm.tm_year = date / 10000 - 1900;
  tm.tm_mon = date / 100 % 100 - 1;
  tm.tm_mday = date % 100;
  tm.tm_hour = time / 10000;
  tm.tm_min = time / 100 % 100;
  tm.tm_sec = time % 100;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// The engine's date and time and the local clock are what the test sets; engine reads counted.
class CScriptedClock : public CServerClock {
 public:
  int date = 20261217;
  int time = 93000;
  std::time_t local = LocalTime(20261217, 92950);
  mutable int engineReads = 0;

 protected:
  int ReadServerDate() const override { return ++engineReads, date; }
  int ReadServerTime() const override { return time; }
  std::time_t ReadLocalTime() const override { return local; }
};

TEST(ServerClock, KeepsTheEngineOffsetAndResynchronisesEveryFiveMinutes) {
  CScriptedClock clock;
  // Never read: even an unforced refresh asks the engine.
  EXPECT_EQ(clock.Now(FALSE), LocalTime(20261217, 93000));
  EXPECT_EQ(clock.GetOffset(), 10);
  EXPECT_EQ(clock.engineReads, 1);

  struct Step {
    int advance;  // seconds the local clock moves before the read
    BOOL force;
    int engineTime;  // what the engine reports from this step on
    int expected;    // server time read (HHMMSS)
    int reads;       // engine reads so far
  } steps[] = {
      {100, FALSE, 120000, 93140, 1},  // within 300 s: the estimate moves with the local clock
      {199, FALSE, 120000, 93459, 1},
      {1, FALSE, 120000, 120000, 2},    // 300 s since the resynchronisation: asks the engine
      {5, TRUE, 130000, 130000, 3},     // forced
      {-60, FALSE, 140000, 140000, 4},  // the resynchronisation lies in the future: asks
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.expected);
    clock.local += s.advance;
    clock.time = s.engineTime;
    EXPECT_EQ(clock.Now(s.force), LocalTime(20261217, s.expected));
    EXPECT_EQ(clock.engineReads, s.reads);
  }

  // After a reset even an unforced read a second later asks the engine.
  clock.Reset();
  EXPECT_EQ(clock.GetOffset(), 0);
  clock.local += 1;
  clock.time = 150000;
  EXPECT_EQ(clock.Now(FALSE), LocalTime(20261217, 150000));
  EXPECT_EQ(clock.engineReads, 5);
}

TEST(ServerClock, FallsBackToLocalTimeWhileTheEngineKnowsNoTime) {
  struct Case {
    int date, time;
  } cases[] = {{-1, 93000}, {0, 93000}, {20261217, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    CScriptedClock clock;
    clock.date = c.date;
    clock.time = c.time;
    EXPECT_EQ(clock.Now(TRUE), clock.local);
    EXPECT_EQ(clock.GetServerTime(), 0);
    // Unknown stays unknown without a resynchronisation, and the local time is answered.
    clock.local += 30;
    EXPECT_EQ(clock.Now(FALSE), clock.local);
    clock.date = 20261217;
    clock.time = 93000;
    EXPECT_EQ(clock.Now(TRUE), LocalTime(20261217, 93000));
  }
}

}  // namespace
