#pragma once
// The Hong Kong broker queue of a Hong Kong stock (tick list 29): per side the first levels of
// the book, each with its order count and the numbers of the brokers queued there, and the
// brokers' names (information kind 7). The queue is drawn afresh from the seed, the symbol and
// the day's trade count, so it changes with every trade and any moment rebuilds it on its own;
// before the day's first trade it is empty.
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"
#include "feed/Fields.h"

namespace mvsim {

class CSimMarket;
struct SimMoment;

inline constexpr int kTickBrokerQueue = TICK_HK_BROKER_QUEUE;

// Hong Kong stocks (sub type 201) have the queue.
bool HasBrokerQueue(const SimSymbol& symbol);

// One broker of a level, or the only entry of a level without brokers (broker FIELD_NO_VALUE).
struct BrokerQueueEntry {
  int side = 0;  // 0 bid, 1 ask
  int level = 0;
  int32_t count = 0;
  int32_t broker = FIELD_NO_VALUE;
};

// The queue after `trades` trades of the day `day`: the bid side's levels first, each level's
// brokers in queue order. Empty without trades.
std::vector<BrokerQueueEntry> BrokerQueueOf(uint64_t seed, const SimSymbol& symbol, int day,
                                            int trades);

// The queue of the symbol as of a moment; its entries written as SimBrokerQueueRecord from
// index start, at most count records of length bytes each; the number written.
int BrokerQueueCount(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at);
int WriteBrokerQueue(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at,
                     int start, int count, int length, unsigned char* out);

// The brokers of information kind 7 as "first<TAB>last<TAB>name" lines.
std::string HKBrokerInfoRows();

}  // namespace mvsim
