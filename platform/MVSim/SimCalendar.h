#pragma once
// Calendar of the simulated market. Days are numbered from 1970-01-01 (day 0) in local time;
// Monday to Friday are trading days (no holidays). Times of day are seconds since midnight.
#include <cstdint>
#include <vector>

namespace mvsim {

int DayFromYmd(int ymd);  // 20261216 -> day number; no range check
int YmdFromDay(int day);  // day number -> yyyymmdd
// The calendar time (seconds since the epoch) of the day's local midnight, as a feed serves a
// quote's trading date (quote field 3); 0 for a day outside the 32-bit range.
int32_t CalendarTimeOfDay(int day);
int Weekday(int day);     // 0 Sunday .. 6 Saturday
bool IsTradingDay(int day);
int PrevTradingDay(int day);  // the trading day before day
int NextTradingDay(int day);  // the trading day after day
int LastTradingDayOnOrBefore(int day);
// Trading days counted from an arbitrary origin; consecutive trading days differ by one.
int TradingOrdinal(int tradingDay);

// One trading session, [start, end] in minutes from the trading day's midnight (both inclusive
// for trades: the closing trade happens at the end minute, second 0). A night session that
// opens the evening before its trading day runs at negative minutes up to 0 (15:00 to 24:00 is
// -540 to 0); its part after midnight is the next session, from 0. Two sessions that touch (one
// ends where the next starts) trade as one: no closing trade between them, no opening trade.
struct Session {
  int start = 0;  // minutes from the trading day's midnight; negative the evening before
  int end = 0;
  int Minutes() const { return end - start; }
  // Times of day: a minute before the trading day's midnight is that minute of the evening.
  int HhmmStart() const { return HhmmOf(start < 0 ? start + 1440 : start); }
  int HhmmEnd() const { return HhmmOf(start < 0 ? end + 1440 : end); }
  // The span as HHMMhhmm (0900 to 1330 -> 9001330; 15:00 to 24:00 -> 15002400).
  int32_t Span() const { return HhmmStart() * 10000 + HhmmEnd(); }
  static int HhmmOf(int minute) { return minute / 60 * 100 + minute % 60; }
};
Session MakeSession(int hhmmStart, int hhmmEnd);
int TotalMinutes(const std::vector<Session>& sessions);
// Whether session i opens (no session ends where it starts) or closes (none starts where it
// ends); touching sessions trade as one.
bool SessionOpens(const std::vector<Session>& sessions, size_t i);
bool SessionCloses(const std::vector<Session>& sessions, size_t i);
// The time of day a trade time (seconds from the trading day's midnight) is served as: the
// evening part of a night session before midnight is that time of the evening.
inline int32_t TimeOfDay(int32_t seconds) { return seconds < 0 ? seconds + 86400 : seconds; }

constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace mvsim
