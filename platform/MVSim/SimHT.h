#pragma once
// The tick lists of the tick pane's HT and HTS tables, derived from a Taiwan stock's or ETF's
// day of board trades:
//   39  the trades again, each carrying the symbol's own code (the tables name the instrument
//       of every row by its code);
//   40  order statistics of the day, one entry per traded minute (its end): the trades at the
//       bid and their volume, the trades at the ask and their volume, counted from the open.
// Other symbols have neither list.
#include <cstdint>
#include <vector>

#include "MVSim/DayModel.h"
#include "MVSim/SimCalendar.h"
#include "feed/Fields.h"

namespace mvsim {

inline constexpr int kTickHTTrades = TICK_HT_TRADES;
inline constexpr int kTickHTStats = TICK_HT_STATS;
inline bool IsHTList(int list) { return list == kTickHTTrades || list == kTickHTStats; }

// Whether the symbol has the lists above.
bool HasHTLists(const SimSymbol& symbol);

// One entry of list 40.
struct HTStatsEntry {
  int time = 0;  // seconds of the trading day: the end of the minute
  int32_t bidOrders = 0;
  int32_t bidVolume = 0;
  int32_t askOrders = 0;
  int32_t askVolume = 0;
};

// The statistics of the first nTrades trades of a day (time order).
std::vector<HTStatsEntry> HTStatsOf(const std::vector<SimTick>& ticks, int nTrades);

}  // namespace mvsim
