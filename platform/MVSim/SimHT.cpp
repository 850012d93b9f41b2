/*
 * Sums a day's trades into running bid and ask figures in one pass over time-ordered ticks.
 */
#include "MVSim/SimHT.h"

#include <algorithm>

#include "MVSim/SimOddLot.h"

namespace mvsim {

bool HasHTLists(const SimSymbol& symbol) { return HasAuctionLists(symbol); }

std::vector<HTStatsEntry> HTStatsOf(const std::vector<SimTick>& ticks, int nTrades) {
  std::vector<HTStatsEntry> out;
  HTStatsEntry running;
  const int n = std::min(nTrades, static_cast<int>(ticks.size()));
  for (int i = 0; i < n; ++i) {
    const SimTick& t = ticks[static_cast<size_t>(i)];
    if (t.side == '1') {
      ++running.bidOrders;
      running.bidVolume += t.volume;
    } else if (t.side == '2') {
      ++running.askOrders;
      running.askVolume += t.volume;
    }
    // Times 32400 to 32459 all give 32460. A trade on neither side adds nothing, yet its minute
    // still gets an entry.
    running.time = (t.time / 60 + 1) * 60;
    if (!out.empty() && out.back().time == running.time)
      out.back() = running;
    else
      out.push_back(running);
  }
  return out;
}

}  // namespace mvsim
