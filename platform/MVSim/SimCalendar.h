#pragma once
// Calendar of the simulated market. Days are numbered from 1970-01-01 (day 0) in local time;
// Monday to Friday are trading days (no holidays). Times of day are seconds since midnight.
#include <cstdint>
#include <vector>

namespace mvsim {

int DayFromYmd(int ymd);  // 20261216 -> day number; no range check
int YmdFromDay(int day);  // day number -> yyyymmdd
int Weekday(int day);     // 0 Sunday .. 6 Saturday
bool IsTradingDay(int day);
int PrevTradingDay(int day);  // the trading day before day
int NextTradingDay(int day);  // the trading day after day
int LastTradingDayOnOrBefore(int day);
// Trading days counted from an arbitrary origin; consecutive trading days differ by one.
int TradingOrdinal(int tradingDay);

// One trading session, [start, end] in minutes of the day (both inclusive for trades: the
// closing trade happens at the end minute, second 0).
struct Session {
  int start = 0;  // minutes of the day
  int end = 0;
  int Minutes() const { return end - start; }
  int HhmmStart() const { return start / 60 * 100 + start % 60; }
  int HhmmEnd() const { return end / 60 * 100 + end % 60; }
  // The span as HHMMhhmm (0900 to 1330 -> 9001330).
  int32_t Span() const { return HhmmStart() * 10000 + HhmmEnd(); }
};
Session MakeSession(int hhmmStart, int hhmmEnd);
int TotalMinutes(const std::vector<Session>& sessions);

constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace mvsim
