/*
 * Checks the Windows-style time functions and CTime against one known instant, kMorning. Tests
 * that need a repeatable date pin win::Now() to it through the test clock, then read it back as
 * local time, UTC and text. Tick counts are instead compared with steady_clock, because pinning
 * the calendar leaves them running. The FILETIME test works from literal dates and needs no clock
 * at all.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "win/Thread.h"
#include "win/Time.h"

namespace {

using namespace std::chrono;

// 2026-12-16 01:30:00.123 UTC, a Wednesday: 09:30:00.123 in Taipei (UTC+8, no daylight saving).
const win::Clock::time_point kMorning =
    win::Clock::time_point(seconds(1797384600)) + milliseconds(123);

// The test clock outlives a single test, so it is cleared here, which also covers a test that an
// ASSERT ended early.
class TimeTest : public ::testing::Test {
 protected:
  void TearDown() override { win::ClearTestClock(); }
};

// Both clocks count milliseconds of real time: at least the time slept, at most the time that
// passed around the readings.
TEST_F(TimeTest, TickCountAndCounterAreMonotonic) {
  // Read before the first tick and compared after the last one, so the measured span encloses both
  // clocks' readings.
  const auto before = steady_clock::now();
  ULONGLONG t0 = GetTickCount64();
  LARGE_INTEGER c0{}, c1{}, f{};
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  ASSERT_GT(f.QuadPart, 1000);
  QueryPerformanceCounter(&c0);
  win::SetTestClock(kMorning);  // calendar time is pinned; the clocks keep running
  Sleep(30);
  QueryPerformanceCounter(&c1);
  ULONGLONG t1 = GetTickCount64();
  const DWORD t1Low = GetTickCount();
  const auto passed =
      static_cast<ULONGLONG>(duration_cast<milliseconds>(steady_clock::now() - before).count());
  EXPECT_GE(t1 - t0, 30u);
  // The extra 1 allows for whole-millisecond rounding: ticks read at 0.9 and 31.1 ms differ by 31,
  // while the 30.2 ms between them truncates to 30.
  EXPECT_LE(t1 - t0, passed + 1);
  // Counts per millisecond is the divisor: at 10,000,000 counts a second, 300,000 counts / 10,000
  // = 30 ms. The frequency check above keeps it from being zero.
  const auto counted = static_cast<ULONGLONG>((c1.QuadPart - c0.QuadPart) / (f.QuadPart / 1000));
  EXPECT_GE(counted, 30u);
  EXPECT_LE(counted, passed + 1);
  // Unsigned 32-bit subtraction stays right across a wrap: 2 - 0xFFFFFFFF gives 3.
  EXPECT_LE(static_cast<DWORD>(t1Low - static_cast<DWORD>(t1)), passed + 1);
}

TEST_F(TimeTest, LocalTimeIsTaipeiTime) {
  win::SetTestClock(kMorning);
  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  EXPECT_EQ(local.wYear, 2026);
  EXPECT_EQ(local.wMonth, 12);
  EXPECT_EQ(local.wDay, 16);
  EXPECT_EQ(local.wDayOfWeek, 3);
  EXPECT_EQ(local.wHour, 9);
  EXPECT_EQ(local.wMinute, 30);
  EXPECT_EQ(local.wMilliseconds, 123);
  EXPECT_EQ(utc.wHour, 1);
  EXPECT_EQ(utc.wDay, 16);
  EXPECT_EQ(CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S"), "2026/12/16 09:30:00");
  EXPECT_EQ(win::LocalToTimePoint(local), kMorning);
}

TEST_F(TimeTest, TestClockFixedOrOffset) {
  win::SetTestClock(kMorning);
  Sleep(20);
  EXPECT_EQ(win::Now(), kMorning) << "a fixed clock does not move";
  // Real time shifted, or real time again: between readings of the system clock around it.
  win::SetTestClockOffset(hours(-24));
  auto before = win::Clock::now();
  auto now = win::Now();
  auto after = win::Clock::now();
  EXPECT_LE(before - hours(24), now);
  EXPECT_LE(now, after - hours(24));
  win::ClearTestClock();
  before = win::Clock::now();
  now = win::Now();
  after = win::Clock::now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST_F(TimeTest, CTimeFieldsArithmeticAndFormat) {
  CTime t(2026, 12, 16, 9, 30, 0);
  EXPECT_EQ(t.GetTime(), 1797384600);
  EXPECT_EQ(t.GetDayOfWeek(), 4);  // 1 = Sunday
  // Weeks start on Sunday: day of year 349 (from 0), weekday 3, so (349 + 7 - 3) / 7 = 50.
  EXPECT_EQ(t.Format("%U"), "50");
  CTime next = t + CTimeSpan(15, 14, 30, 0);  // across the year end
  EXPECT_EQ(next.Format("%Y%m%d %H%M%S"), "20270101 000000");
  // Days are the whole days of the span; hours and minutes are what remains after them.
  EXPECT_EQ((next - t).GetDays(), 15);
  EXPECT_EQ((next - t).GetHours(), 14);
  EXPECT_EQ((next - t).GetMinutes(), 30);
  EXPECT_TRUE(next > t);
  // Out-of-range fields are normalised.
  EXPECT_EQ(CTime(2026, 2, 30, 0, 0, 0).Format("%m/%d"), "03/02");
  SYSTEMTIME st{};
  ASSERT_TRUE(t.GetAsSystemTime(st));
  EXPECT_EQ(CTime(st), t);
  EXPECT_EQ(t.FormatGmt("%H:%M"), "01:30");
}

TEST_F(TimeTest, FileTimeRoundTripAndValidation) {
  // The third field is the weekday, left 0 although this day was a Thursday: the conversion must
  // ignore it.
  SYSTEMTIME epoch{1970, 1, 0, 1, 0, 0, 0, 0};
  FILETIME ft{};
  ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ft));
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
  uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  EXPECT_EQ(ticks, 116444736000000000ull);

  SYSTEMTIME in{2026, 12, 0, 16, 1, 30, 0, 456};
  ASSERT_TRUE(SystemTimeToFileTime(&in, &ft));
  SYSTEMTIME out{};
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &out));
  EXPECT_EQ(out.wYear, 2026);
  EXPECT_EQ(out.wDay, 16);
  EXPECT_EQ(out.wDayOfWeek, 3);
  EXPECT_EQ(out.wMinute, 30);
  EXPECT_EQ(out.wMilliseconds, 456);

  // Unlike CTime, which rolls 30 February over to 2 March, this conversion rejects a day the month
  // lacks.
  SYSTEMTIME april31{2026, 4, 0, 31, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&april31, &ft));
  SYSTEMTIME month13{2026, 13, 0, 1, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToFileTime(&month13, &ft));
}

}  // namespace
