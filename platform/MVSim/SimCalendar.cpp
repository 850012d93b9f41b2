#include "MVSim/SimCalendar.h"

#include <climits>
#include <cstdint>
#include <ctime>

namespace mvsim {

// Civil-calendar conversions after the well-known days-from-civil algorithm.
int DayFromYmd(int ymd) {
  int y = ymd / 10000;
  const int m = ymd / 100 % 100;
  const int d = ymd % 100;
  y -= m <= 2;
  const int era = FloorDiv(y, 400);
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int YmdFromDay(int day) {
  const int z = day + 719468;
  const int era = FloorDiv(z, 146097);
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int y = yoe + era * 400;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
  return y * 10000 + m * 100 + d;
}

int Weekday(int day) {
  const int w = (day + 4) % 7;  // 1970-01-01 was a Thursday
  return w < 0 ? w + 7 : w;
}

bool IsTradingDay(int day) {
  const int w = Weekday(day);
  return w >= 1 && w <= 5;
}

int PrevTradingDay(int day) {
  do --day;
  while (!IsTradingDay(day));
  return day;
}

int NextTradingDay(int day) {
  do ++day;
  while (!IsTradingDay(day));
  return day;
}

int LastTradingDayOnOrBefore(int day) { return IsTradingDay(day) ? day : PrevTradingDay(day); }

int TradingOrdinal(int tradingDay) {
  const int shifted = tradingDay - 4;  // day 4 (1970-01-05) was a Monday
  const int week = FloorDiv(shifted, 7);
  const int dow = shifted - week * 7;  // 0 Monday
  return week * 5 + (dow < 5 ? dow : 4);
}

Session MakeSession(int hhmmStart, int hhmmEnd) {
  return Session{hhmmStart / 100 * 60 + hhmmStart % 100, hhmmEnd / 100 * 60 + hhmmEnd % 100};
}

int TotalMinutes(const std::vector<Session>& sessions) {
  int total = 0;
  for (const Session& s : sessions) total += s.Minutes();
  return total;
}

bool SessionOpens(const std::vector<Session>& sessions, size_t i) {
  return i == 0 || sessions[i - 1].end != sessions[i].start;
}

bool SessionCloses(const std::vector<Session>& sessions, size_t i) {
  return i + 1 >= sessions.size() || sessions[i + 1].start != sessions[i].end;
}

namespace {
int32_t CalendarMidnightOf(int day) {
  const int ymd = YmdFromDay(day);
  std::tm tm{};
  tm.tm_year = ymd / 10000 - 1900;
  tm.tm_mon = ymd / 100 % 100 - 1;
  tm.tm_mday = ymd % 100;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t <= 0 || t > INT32_MAX) return 0;
  return static_cast<int32_t>(t);
}
}  // namespace

int32_t CalendarTimeOfDay(int day) {
  // Every quote asks for it, and mktime reads the zone's rules each time (a twentieth of the
  // feed thread at thousands of symbols): the thread keeps the last day's answer. The zone is
  // the process's, set before the market starts.
  thread_local int t_day = INT32_MIN;
  thread_local int32_t t_time = 0;
  if (day == t_day) return t_time;
  t_time = CalendarMidnightOf(day);
  t_day = day;
  return t_time;
}

}  // namespace mvsim
