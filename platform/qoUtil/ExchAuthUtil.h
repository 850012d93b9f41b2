#pragma once
// Exchange states from the login's exchange-authority records: end-of-day-only data, delayed
// data and the closed Taiwan market. The login service of this system serves no such records
// (the simulated market is real time for every exchange), so no exchange is ever in one of
// these states. The trade-status test reads the status the market serves for the symbol's
// sessions: before the day's first session opens (10) and after its last one closes (11) are
// outside trading time, every other known status (a lunch break included) inside.

#include "win/Types.h"

class CExchAuthUtil {
 public:
  // The exchange serves end-of-day data only on that exchange date.
  static BOOL IsEOD(int nExchange, int nExchDate);
  // The Taiwan market of the exchange is closed on that exchange date.
  static BOOL IsTWClose(int nExchange, int nExchDate);
  // The exchange's quotes reach this user delayed.
  static BOOL IsDelay(int nExchange);
  // The same, with the delay in minutes (0 when not delayed).
  static BOOL IsDelay(int nExchange, int* pMinutes);
  // The trade status (quote field 5) is one of trading time; a missing status (0 or below) is
  // not.
  static BOOL IsInTradingTime(int nStatus);
  static constexpr int kStatusBeforeOpen = 10;
  static constexpr int kStatusClosed = 11;
};
