#pragma once
// Two tick lists that annotate a day of board trades:
//   TICK_EXPRICE (28)  the corrected trades of one Hong Kong stock (kCorrectedSymbol; the trade
//                      lists read the list for overseas stocks): three a trading
//                      day, each naming the trade's position in tick list 1 and marked "標"; the
//                      charts leave those trades out. An item exists once its trade does.
//   TICK_SINGLE_BA_ORDERS (32)  a Shanghai symbol's single-price bid/ask order records: with
//                      each trade none to three orders at its best bid or ask, 1 to 50 lots,
//                      stamped with the trade's time, in order (the position is the index).
// Both are drawn from the seed, the symbol, the day and the trade's position.
#include <cstdint>
#include <vector>

#include "MVSim/DayModel.h"
#include "MVSim/SymbolMaster.h"

namespace mvsim {

inline constexpr char kCorrectedSymbol[] = "0700.HK";
inline constexpr char kCorrectedMark[] = "標";

bool HasCorrectedTrades(const SimSymbol& symbol);
// The positions of the day's corrected trades among the first nTrades trades, ascending.
std::vector<int> CorrectedTradesOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                   int nTrades);

// Shanghai (and any exchange 8 or 9) symbols.
bool HasSingleBAOrders(const SimSymbol& symbol);

struct SingleBAOrder {
  int time = 0;  // seconds of the trading day (SimTick::time)
  int32_t price = 0;
  int32_t volume = 0;
};
// The orders that came with the first nTrades trades of the day.
std::vector<SingleBAOrder> SingleBAOrdersOf(uint64_t seed, const SimSymbol& symbol,
                                            const DayData& day, int nTrades);

}  // namespace mvsim
