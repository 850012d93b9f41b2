#pragma once
// A symbol's trading sessions as time ranges for the intraday charts' time axis (night sessions
// run past midnight). UI thread.

#include <ctime>
#include <cstdint>
#include <utility>
#include <vector>

#include "win/Types.h"

class CStockKey;

// (start, end): seconds of the day (0 to 86400), or calendar times (seconds since 1970).
using CSessionList = std::vector<std::pair<int32_t, int32_t>>;

// Up to four sessions of the key's trade times (HHMMhhmm) in seconds of the day; out replaced.
// Nothing for a null key.
void GetTradeSessions(const CStockKey* pKey, CSessionList& out);
// Seconds of the day to calendar times on the symbol's trade dates (bToTime), or back. Nothing
// for a null key or an empty list.
void ConvertSessionTimes(const CStockKey* pKey, const CSessionList& in, CSessionList& out,
                         BOOL bToTime);
// Widens sessions in the time form so that the day's first and last trade (range) lie in them.
void AdjustSessionsToRange(const CSessionList& in, std::pair<int32_t, int32_t> range,
                           CSessionList& out);

// ---- The rules over explicit inputs ----
// The symbol's trade dates as calendar times; 0 where missing.
struct SESSION_DATES {
  std::time_t dateA = 0;
  std::time_t dateB = 0;
};
SESSION_DATES PickSessionDates(const CStockKey* pKey);
// ConvertSessionTimes with the dates given and "today" taken from now.
void ConvertSessionTimesOn(const CSessionList& in, CSessionList& out, BOOL bToTime,
                           SESSION_DATES dates, std::time_t now);
// The session list of four trade times.
CSessionList SessionsOfTradeTimes(const int32_t (&times)[4]);
