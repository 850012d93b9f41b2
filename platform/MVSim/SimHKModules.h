#pragma once
// Database data of the Hong Kong page's modules: a symbol's daily closes (DB_DAILY_HISTORY) and
// a Hong Kong stock's credit-rate records (DB_CREDIT_RATES), made from the seeded days alone.

#include <cstdint>
#include <string>

#include "MVSim/SymbolMaster.h"
#include "feed/DBData.h"

namespace mvsim {

class CSimMarket;

// Past trading days the daily history holds.
inline constexpr int kDailyHistoryDays = 20;

// "#DATE=yyyymmdd" (the newest day) on the first line, then one close per line (the symbol's
// decimals), newest first: the trading days before `day` (the day the feed shows).
std::string FormatDailyCloseRows(const CSimMarket& market, const SimSymbol& symbol, int day);
// Hong Kong stocks (type 16) only, else empty: "yyyymmdd<TAB>rate<TAB>grade" lines, two
// records on the trading day before `day` and one on the day before that.
std::string FormatCreditRateRows(uint64_t seed, const SimSymbol& symbol, int day);

}  // namespace mvsim
