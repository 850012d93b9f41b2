/*
 * Provides Windows-style clocks and calendar conversions on top of the POSIX time calls. Two
 * sources feed it: MonotonicNs drives the tick counts and the performance counter, while win::Now
 * drives calendar time and obeys the test clock held in g_mode and g_value. A time point goes
 * through SplitMillis to a tm, and FromTm turns that into a SYSTEMTIME. CTime keeps whole seconds
 * only and breaks them down again on each getter call, so its parts follow the time zone of the
 * process.
 */
#include "win/Time.h"

#include <atomic>

namespace {

// 0: real clock; 1: fixed at g_value; 2: real clock plus g_value (both in clock ticks).
std::atomic<int> g_mode{0};
std::atomic<int64_t> g_value{0};

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDelta = 11644473600LL;

int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024 and 1. The
// caller passes the milliseconds because tm has no field for them.
SYSTEMTIME FromTm(const tm& t, int ms) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  st.wMilliseconds = static_cast<WORD>(ms);
  return st;
}

// Whole seconds (floored) and the milliseconds within the second.
void SplitMillis(win::Clock::time_point t, time_t* seconds, int* ms) {
  auto total = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
  // Integer division truncates toward zero, so negative totals are rounded down by hand: -1 gives
  // s = -(1000 / 1000) = -1 with 999 ms left, and -1000 gives s = -1 with 0 ms. The remainder thus
  // stays in 0..999 before 1970 too.
  int64_t s = total >= 0 ? total / 1000 : -((-total + 999) / 1000);
  *seconds = static_cast<time_t>(s);
  *ms = static_cast<int>(total - s * 1000);
}

// Checks each field by itself, so 31 April passes here and is only caught in SystemTimeToFileTime.
// wDayOfWeek is not looked at.
bool ValidSystemTime(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 &&
         st.wDay >= 1 && st.wDay <= 31 && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
         st.wMilliseconds < 1000;
}

}  // namespace

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }
ULONGLONG GetTickCount64() { return static_cast<ULONGLONG>(MonotonicNs() / 1000000); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter) {
  if (!counter) return FALSE;
  counter->QuadPart = MonotonicNs();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  // Must match the nanosecond unit of MonotonicNs, since callers divide counter differences by
  // this value.
  frequency->QuadPart = 1000000000LL;
  return TRUE;
}

void GetLocalTime(LPSYSTEMTIME time) {
  if (time) *time = win::LocalTimeNow();
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (!time) return;
  time_t s;
  int ms;
  SplitMillis(win::Now(), &s, &ms);
  tm t{};
  gmtime_r(&s, &t);
  *time = FromTm(t, ms);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime) {
  if (!time || !fileTime || !ValidSystemTime(*time)) return FALSE;
  tm t{};
  t.tm_year = time->wYear - 1900;
  t.tm_mon = time->wMonth - 1;
  t.tm_mday = time->wDay;
  t.tm_hour = time->wHour;
  t.tm_min = time->wMinute;
  t.tm_sec = time->wSecond;
  // timegm normalises its argument in place and turns 31 April into 1 May, so a copy from before
  // the call shows whether the date existed.
  tm check = t;
  int64_t s = timegm(&t);
  if (t.tm_mday != check.tm_mday || t.tm_mon != check.tm_mon) return FALSE;  // 31 April
  uint64_t ticks = static_cast<uint64_t>((s + kEpochDelta) * 10000000LL) +
                   static_cast<uint64_t>(time->wMilliseconds) * 10000u;
  fileTime->dwLowDateTime = static_cast<DWORD>(ticks);
  fileTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME time) {
  if (!fileTime || !time) return FALSE;
  uint64_t ticks =
      (static_cast<uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
  if (ticks >= 0x8000000000000000ull) return FALSE;
  // Moves from the 1601 epoch to the 1970 one: 116444736000000000 ticks are 11644473600 seconds,
  // which less kEpochDelta gives 0, that is 1970-01-01.
  time_t s = static_cast<time_t>(ticks / 10000000u) - kEpochDelta;
  tm t{};
  if (!gmtime_r(&s, &t)) return FALSE;
  *time = FromTm(t, static_cast<int>((ticks % 10000000u) / 10000u));
  return TRUE;
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
  m_time = static_cast<int64_t>(mktime(&t));
}

CTime::CTime(const SYSTEMTIME& st, int dst)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst) {}

CTime CTime::GetCurrentTime() {
  time_t s;
  int ms;
  SplitMillis(win::Now(), &s, &ms);
  return CTime(static_cast<int64_t>(s));
}

bool CTime::GetLocalTm(struct tm* out) const {
  time_t t = static_cast<time_t>(m_time);
  return out && localtime_r(&t, out) != nullptr;
}

bool CTime::GetGmtTm(struct tm* out) const {
  time_t t = static_cast<time_t>(m_time);
  return out && gmtime_r(&t, out) != nullptr;
}

namespace {
tm LocalTm(int64_t time) {
  tm t{};
  time_t v = static_cast<time_t>(time);
  localtime_r(&v, &t);
  return t;
}
std::string FormatTm(const tm& t, const char* pattern) {
  if (!pattern || !*pattern) return {};
  char buffer[512];
  // strftime returns 0 when the result and its terminator do not fit the buffer, so an overlong
  // result comes back as an empty string and not as a cut one.
  size_t n = strftime(buffer, sizeof buffer, pattern, &t);
  return std::string(buffer, n);
}
}  // namespace

int CTime::GetYear() const { return LocalTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTm(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTm(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTm(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalTm(m_time).tm_wday + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& out) const {
  tm t{};
  if (!GetLocalTm(&t)) return FALSE;
  // CTime has no fraction of a second to give, hence the 0 milliseconds.
  out = FromTm(t, 0);
  return TRUE;
}

std::string CTime::Format(const char* pattern) const { return FormatTm(LocalTm(m_time), pattern); }

std::string CTime::FormatGmt(const char* pattern) const {
  tm t{};
  GetGmtTm(&t);
  return FormatTm(t, pattern);
}

namespace win {

Clock::time_point Now() {
  switch (g_mode.load()) {
    case 1:
      return Clock::time_point(Clock::duration(g_value.load()));
    case 2:
      return Clock::now() + Clock::duration(g_value.load());
    default:
      return Clock::now();
  }
}

SYSTEMTIME LocalTimeNow() { return TimePointToLocal(Now()); }

Clock::time_point LocalToTimePoint(const SYSTEMTIME& st) {
  // The CTime constructor reads the fields as local time and lets the zone decide on daylight
  // saving. It drops the milliseconds, so they are added back below.
  CTime seconds(st);
  return Clock::time_point(std::chrono::seconds(seconds.GetTime())) +
         std::chrono::milliseconds(st.wMilliseconds);
}

SYSTEMTIME TimePointToLocal(Clock::time_point tp) {
  time_t s;
  int ms;
  SplitMillis(tp, &s, &ms);
  tm t{};
  localtime_r(&s, &t);
  return FromTm(t, ms);
}

void SetTestClock(Clock::time_point fixedNow) {
  // The value is stored before the mode, so a reader that sees the mode leave 0 also finds the
  // value that belongs to it.
  g_value = fixedNow.time_since_epoch().count();
  g_mode = 1;
}

void SetTestClockOffset(Clock::duration offset) {
  g_value = offset.count();
  g_mode = 2;
}

void ClearTestClock() { g_mode = 0; }

}  // namespace win
