#pragma once
// The order queues at the best bid and the best ask of a Taiwan stock (tick lists 30 and 31):
// one value a record: the best price, the number of orders, their volumes head first, then the
// changes since the trade before (orders removed from the head and from within, orders added,
// one order changed, the total count). The queue is drawn afresh from the seed, the symbol, the
// day, the side and the day's trade count, its volumes summing to the best level's volume, so
// it changes with every trade and any moment rebuilds it on its own; before the day's first
// trade it is empty.
#include <cstdint>
#include <vector>

#include "MVSim/SymbolMaster.h"
#include "feed/Fields.h"

namespace mvsim {

class CSimMarket;
struct SimMoment;

// Taiwan stocks and ETFs have the queues.
bool HasOrderQueue(const SimSymbol& symbol);
bool IsOrderQueueList(int list);

// The list's values after `trades` trades, for a best level of price and volume (side 0 bid,
// 1 ask). Empty without trades or without a price.
std::vector<int32_t> OrderQueueOf(uint64_t seed, const SimSymbol& symbol, int day, int trades,
                                  int side, int32_t price, int32_t volume);

// The list of the symbol as of a moment: its count, and its values written one int32 a record
// of length bytes from index start (at most count); the number written.
int OrderQueueCount(const CSimMarket& market, const SimSymbol& symbol, int list,
                    const SimMoment& at);
int WriteOrderQueue(const CSimMarket& market, const SimSymbol& symbol, int list,
                    const SimMoment& at, int start, int count, int length, unsigned char* out);

}  // namespace mvsim
