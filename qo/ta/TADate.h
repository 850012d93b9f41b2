#pragma once
// Calendar arithmetic on YYYYMMDD dates for the chart model's period tests.

#include <cstdint>

namespace ta {

// True when the date names a real calendar day.
inline bool IsCalendarDate(int32_t ymd) {
  if (ymd <= 0) return false;
  const int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  if (y < 1900 || m < 1 || m > 12 || d < 1) return false;
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d > kDays[m - 1]) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return !(m == 2 && d == 29 && !leap);
}

// Days since 1970-01-01.
inline int64_t DayNumber(int32_t ymd) {
  int64_t y = ymd / 10000;
  const int64_t m = ymd / 100 % 100, d = ymd % 100;
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

inline int32_t FromDayNumber(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  return static_cast<int32_t>(y * 10000 + m * 100 + d);
}

// 0 Sunday .. 6 Saturday.
inline int DayOfWeek(int32_t ymd) {
  const int64_t n = DayNumber(ymd);
  return static_cast<int>(((n % 7) + 7 + 4) % 7);
}

// The Sunday that starts the date's week.
inline int32_t WeekStart(int32_t ymd) { return FromDayNumber(DayNumber(ymd) - DayOfWeek(ymd)); }

inline int64_t DaysBetween(int32_t from, int32_t to) { return DayNumber(to) - DayNumber(from); }

// The same day (cut to the month's end) some months later.
inline int32_t AddMonths(int32_t ymd, int months) {
  int y = ymd / 10000, m = ymd / 100 % 100;
  int d = ymd % 100;
  const int total = y * 12 + (m - 1) + months;
  y = total / 12;
  m = total % 12 + 1;
  while (d > 28 && !IsCalendarDate(y * 10000 + m * 100 + d)) --d;
  return y * 10000 + m * 100 + d;
}

inline int MonthIndex(int32_t ymd) { return ymd / 10000 * 12 + ymd / 100 % 100; }

}  // namespace ta
