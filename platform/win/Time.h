#pragma once
// Clocks and calendar time: tick counts, the performance counter, SYSTEMTIME and FILETIME, the
// framework's CTime and CTimeSpan, and a clock hook so tests can pin "now".
//
// Calendar time is the local time of the TZ the process runs in (tests: Asia/Taipei). The tick
// count and the performance counter are monotonic and ignore the test clock.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

#include "win/Types.h"

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1..12
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// Milliseconds since an arbitrary start; the 32-bit count wraps after 49.7 days, so callers take
// unsigned differences.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);  // counts per second

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);  // UTC
// SYSTEMTIME is taken as UTC, as on Windows. FALSE for fields out of range.
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME time);

class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(int64_t seconds) : m_span(seconds) {}
  CTimeSpan(LONG days, int hours, int minutes, int seconds)
      : m_span(((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}
  int64_t GetTimeSpan() const { return m_span; }
  int64_t GetDays() const { return m_span / 86400; }
  int64_t GetTotalHours() const { return m_span / 3600; }
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() % 24); }
  int64_t GetTotalMinutes() const { return m_span / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() % 60); }
  int64_t GetTotalSeconds() const { return m_span; }
  LONG GetSeconds() const { return static_cast<LONG>(m_span % 60); }
  CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
  CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
  CTimeSpan& operator+=(CTimeSpan o) { return m_span += o.m_span, *this; }
  CTimeSpan& operator-=(CTimeSpan o) { return m_span -= o.m_span, *this; }
  auto operator<=>(const CTimeSpan&) const = default;

 private:
  int64_t m_span = 0;
};

// Seconds since 1970-01-01 UTC; the parts are read in local time. Negative values (0xCCCCCCCC as
// a 32-bit fill) are kept as they are and mean "not set" to the code that uses them.
class CTime {
 public:
  CTime() = default;
  CTime(int64_t time) : m_time(time) {}
  // Local time; dst < 0 lets the time zone decide daylight saving. Fields out of range are
  // normalised as mktime does; a time that cannot be represented gives -1.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  CTime(const SYSTEMTIME& localTime, int dst = -1);

  // Now, from the test clock when one is set.
  static CTime GetCurrentTime();

  int64_t GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;  // 1..12
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  bool GetLocalTm(struct tm* out) const;
  bool GetGmtTm(struct tm* out) const;
  BOOL GetAsSystemTime(SYSTEMTIME& out) const;  // local

  // strftime patterns ("%Y/%m/%d %H:%M:%S", "%U"), on the local or the UTC time.
  std::string Format(const char* pattern) const;
  std::string FormatGmt(const char* pattern) const;

  CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
  CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
  CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
  CTime& operator+=(CTimeSpan s) { return m_time += s.GetTimeSpan(), *this; }
  CTime& operator-=(CTimeSpan s) { return m_time -= s.GetTimeSpan(), *this; }
  auto operator<=>(const CTime&) const = default;

 private:
  int64_t m_time = 0;
};

namespace win {

using Clock = std::chrono::system_clock;

// Now, from the test clock when one is set.
Clock::time_point Now();
SYSTEMTIME LocalTimeNow();
// Local SYSTEMTIME fields (milliseconds included) to a point in time.
Clock::time_point LocalToTimePoint(const SYSTEMTIME& localTime);
SYSTEMTIME TimePointToLocal(Clock::time_point t);

// Test clock: either "now" is fixed (it does not move until set again) or it runs at a fixed
// offset from the real clock. Affects GetLocalTime, GetSystemTime, CTime::GetCurrentTime and Now.
void SetTestClock(Clock::time_point fixedNow);
void SetTestClockOffset(Clock::duration offset);
void ClearTestClock();

}  // namespace win
