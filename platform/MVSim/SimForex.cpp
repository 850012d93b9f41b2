/*
 * Defines a fixed set of currencies priced in Taiwan dollars, all built by one helper that sets
 * their common trading rules, while base rate, volume and tick frequency are given per currency.
 */
#include "MVSim/SimForex.h"

#include "MVSim/SimCalendar.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

SimSymbol Rate(const char* id, const char* name, const char* english, double base, double volume,
               double ticks) {
  SimSymbol s = NamedSymbol(id, name, english);
  s.type = kTypeForex;
  s.subType = 0;
  // Small rates need the five decimals: the yen's 0.215 could not even be represented with two.
  s.decimals = 5;
  s.rule = TickRule::Rate;
  s.lotSize = 1000;
  s.base = base;
  s.dailyVolume = volume;
  s.ticksPerMinute = ticks;
  s.volatility = 0.003;
  s.limits = false;
  s.sessions = {MakeSession(900, 1600)};
  return s;
}

}  // namespace

bool IsForex(const SimSymbol& symbol) { return symbol.type == kTypeForex; }

std::vector<SimSymbol> ForexSymbols() {
  return {Rate("USDTWD.TW", "美元", "US Dollar", 32.1, 9000, 6),
          Rate("JPYTWD.TW", "日圓", "Japanese Yen", 0.215, 4000, 4),
          Rate("EURTWD.TW", "歐元", "Euro", 34.9, 3000, 4),
          Rate("HKDTWD.TW", "港幣", "Hong Kong Dollar", 4.125, 2000, 3),
          Rate("CNYTWD.TW", "人民幣", "Chinese Yuan", 4.41, 2500, 3)};
}

}  // namespace mvsim
