#pragma once
// Exchange states from the login's exchange-authority records: end-of-day-only data and the
// closed Taiwan market. The login service of this system serves no such records (the simulated
// market is real time for every exchange), so no exchange is ever in one of these states, and
// the trade-status test that goes with them answers FALSE as well.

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
  // The trade status (quote field 5) is one of trading time.
  static BOOL IsInTradingTime(int nStatus);
};
