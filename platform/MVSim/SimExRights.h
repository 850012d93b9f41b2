#pragma once
// The ex-rights and dividend events of the simulated market (the data service's database type
// 44): a Taiwan stock goes ex-dividend once a year in July or August, some years with a stock
// dividend on the same day. Drawn from the seed, the symbol and the year alone.

#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

struct SimExRightsEvent {
  int32_t date = 0;  // yyyymmdd, a trading day
  std::string text;  // UTF-8
  int kind = 0;      // 1 ex-rights (stock dividend), 2 ex-dividend (cash)
};

// Years of events before the day's year.
inline constexpr int kExRightsYears = 5;

// The events up to and including the day (a day number), oldest first; none for a symbol that
// is no Taiwan stock.
std::vector<SimExRightsEvent> ExRightsEvents(uint64_t seed, const SimSymbol& symbol, int lastDay);

// The events as the database item's text: one "yyyymmdd<TAB>text<TAB>kind" line each.
std::string FormatExRightsRows(const std::vector<SimExRightsEvent>& events);

}  // namespace mvsim
