// Calendar, price steps and the clock of the simulated market.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimClock.h"
#include "MVSim/TickSize.h"
#include "support/TestTime.h"

using namespace mvsim;

TEST(SimCalendar, DayNumbersRoundTripAndWeekdays) {
  EXPECT_EQ(DayFromYmd(19700101), 0);
  EXPECT_EQ(DayFromYmd(20261216), 20803);
  // Starts before day 0 to cover negative day numbers. The stride of 37 shares no factor with 7,
  // so it lands on all weekdays in turn.
  for (int day = -800; day < 30000; day += 37) EXPECT_EQ(DayFromYmd(YmdFromDay(day)), day);
  EXPECT_EQ(YmdFromDay(DayFromYmd(20240229) + 1), 20240301);
  EXPECT_EQ(Weekday(DayFromYmd(20261216)), 3);  // Wednesday
  EXPECT_FALSE(IsTradingDay(DayFromYmd(20261219)));
  EXPECT_EQ(YmdFromDay(PrevTradingDay(DayFromYmd(20261221))), 20261218);  // Monday -> Friday
  EXPECT_EQ(YmdFromDay(NextTradingDay(DayFromYmd(20261218))), 20261221);
  EXPECT_EQ(YmdFromDay(LastTradingDayOnOrBefore(DayFromYmd(20261220))), 20261218);
}

TEST(SimCalendar, TradingOrdinalsCountTradingDaysWithoutGaps) {
  // The start lies before 1970, so the 400 steps cross day 0, where rounding a negative quotient
  // the wrong way would show as a gap or a repeat.
  int day = DayFromYmd(19691201);
  int previous = TradingOrdinal(LastTradingDayOnOrBefore(day));
  for (int i = 0; i < 400; ++i) {
    day = NextTradingDay(day);
    EXPECT_EQ(TradingOrdinal(day), previous + 1) << YmdFromDay(day);
    previous = TradingOrdinal(day);
  }
}

TEST(SimCalendar, SessionSpans) {
  const Session s = MakeSession(900, 1330);
  EXPECT_EQ(s.Minutes(), 270);
  // Span packs both times into one number, open * 10000 + close: 900 and 1330 give 9001330.
  EXPECT_EQ(s.Span(), 9001330);
  EXPECT_EQ(MakeSession(845, 1345).Span(), 8451345);
}

// Prices are integers scaled by the decimals, so 1000 with two decimals is 10.00. The input is a
// double because it may fall between two such integers.
struct StepCase {
  TickRule rule;
  int decimals;
  double price;  // scaled
  int32_t down, nearest, up, step;
};

TEST(TickTable, RoundsOntoTheBandGrid) {
  const StepCase cases[] = {
      // Taiwan stocks, two decimals: 9.99 | 10.00 step 0.05 | 50 step 0.1 | 1000 step 5.
      {TickRule::TwStock, 2, 999.4, 999, 999, 1000, 1},
      {TickRule::TwStock, 2, 1002.0, 1000, 1000, 1005, 5},
      {TickRule::TwStock, 2, 1003.0, 1000, 1005, 1005, 5},
      {TickRule::TwStock, 2, 5004.0, 5000, 5000, 5010, 10},
      {TickRule::TwStock, 2, 108620.0, 108500, 108500, 109000, 500},
      {TickRule::TwStock, 2, 108760.0, 108500, 109000, 109000, 500},
      {TickRule::TwEtf, 2, 5003.0, 5000, 5005, 5005, 5},
      {TickRule::TwWarrant, 2, 499.0, 499, 499, 499, 1},
      {TickRule::TwWarrant, 2, 499.5, 499, 500, 500, 1},
      {TickRule::Future, 0, 22550.4, 22550, 22550, 22551, 1},
      {TickRule::TxOption, 1, 101.0, 100, 100, 105, 5},
      {TickRule::HkStock, 3, 480130.0, 480000, 480200, 480200, 200},
      {TickRule::HkStock, 3, 249.4, 249, 249, 250, 1},
  };
  // For 1003 the grid offers 1000 and 1005, and 1005 is nearer by 2 to 3. The warrant price 499.5
  // is exactly halfway and goes up to 500.
  for (const StepCase& c : cases) {
    const CTickTable t(c.rule, c.decimals);
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.rule) << " " << c.price);
    EXPECT_EQ(t.RoundDown(c.price), c.down);
    EXPECT_EQ(t.RoundNearest(c.price), c.nearest);
    EXPECT_EQ(t.RoundUp(c.price), c.up);
    // The step is asked at the lower grid price: 999.4 rounds down to 999, where it is still 1,
    // although the price above opens the next band.
    EXPECT_EQ(t.Step(t.RoundDown(c.price)), c.step);
  }
}

TEST(TickTable, UpAndDownWalkTheGridAcrossBands) {
  const CTickTable t(TickRule::TwStock, 2);
  EXPECT_EQ(t.Up(999), 1000);
  EXPECT_EQ(t.Down(1000), 999);
  // Going down from a band's first price uses the step of the band below: 5000 - 5 is 4995, not
  // 5000 - 10.
  EXPECT_EQ(t.Down(5000), 4995);
  EXPECT_EQ(t.Up(99900), 100000);
  EXPECT_EQ(t.Down(100000), 99900);
  EXPECT_EQ(t.Down(100500), 100000);
  EXPECT_EQ(t.Down(1), 1);  // never below the smallest price
  // Walks each grid price from the smallest up to 2000.00, so every band change in that range is
  // crossed in both directions.
  for (int32_t p = 1; p < 200000; p = t.Up(p)) {
    ASSERT_TRUE(t.OnGrid(p)) << p;
    ASSERT_EQ(t.Down(t.Up(p)), p) << p;
  }
  EXPECT_FALSE(t.OnGrid(1003));
  // Off the grid and at the top of the range too, in every rule, Down is the grid price below:
  // the largest one at or under price - 1.
  for (TickRule rule : {TickRule::TwStock, TickRule::TwEtf, TickRule::TwWarrant, TickRule::Index,
                        TickRule::Future, TickRule::TxOption, TickRule::HkStock}) {
    for (int decimals : {0, 2, 3}) {
      const CTickTable table(rule, decimals);
      SCOPED_TRACE(testing::Message() << static_cast<int>(rule) << "/" << decimals);
      for (int32_t p = 0; p < 120000; p += 7)
        ASSERT_EQ(table.Down(p), table.RoundDown(static_cast<double>(p) - 1)) << p;
      // Near the top of int32_t the subtraction is done in double, which holds these values
      // exactly.
      for (int32_t p : {1999999999, 2000000000, 2000000001, 2000000007, INT32_MAX})
        ASSERT_EQ(table.Down(p), table.RoundDown(static_cast<double>(p) - 1)) << p;
    }
  }
}

TEST(SimClock, IdleFrozenAndRunningClocks) {
  CSimClock clock;
  // The speed of 1000 has no effect while the clock is idle; time moves only through Advance.
  clock.SetIdle(100, 9 * 3600, 1000);
  EXPECT_FALSE(clock.IsRunning());
  EXPECT_EQ(clock.Now(), (SimMoment{100, 9 * 3600}));
  clock.Advance(60);
  EXPECT_EQ(clock.Now().seconds, 9 * 3600 + 60);

  clock.Freeze(100, 86399);
  EXPECT_FALSE(clock.StartIfIdle());  // a test's frozen clock stays where it was put
  // Two seconds from 86399 carry over midnight: one reaches second 0 of day 101, the other second
  // 1.
  clock.Advance(2);
  EXPECT_EQ(clock.Now(), (SimMoment{101, 1}));

  // Running at 20000x: the simulated time that passed is 20000 times the real time between the
  // start and the reading, however long that was.
  clock.SetIdle(100, 9 * 3600, 20000);
  using Steady = std::chrono::steady_clock;
  const auto beforeStart = Steady::now();
  ASSERT_TRUE(clock.StartIfIdle());
  const auto afterStart = Steady::now();
  // 1200 simulated seconds are 60 ms of real time at this speed, enough to tell a running clock
  // from a still one.
  ASSERT_TRUE(WaitUntil([&] { return clock.Now().seconds - 9 * 3600 >= 1200; }));
  const auto beforeNow = Steady::now();
  const SimMoment now = clock.Now();
  const auto afterNow = Steady::now();
  // The start and the reading each lie between two real timestamps. The inner pair gives the
  // shortest time that can have passed and the outer pair the longest; the slack of 1 covers the
  // cut to whole seconds.
  const double least = 20000 * std::chrono::duration<double>(beforeNow - afterStart).count();
  const double most = 20000 * std::chrono::duration<double>(afterNow - beforeStart).count();
  EXPECT_GE(now.seconds - 9 * 3600, static_cast<int>(least) - 1);
  EXPECT_LE(now.seconds - 9 * 3600, static_cast<int>(most) + 1);
  EXPECT_EQ(now.day, 100);
}
