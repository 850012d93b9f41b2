#pragma once
// The block trades of a Taiwan stock or ETF (the symbols with the HT lists, SimHT.h), the HT
// tables' other lists, drawn from the seed, the symbol and the day:
//   TICK_BLOCK_QUOTES (53)    as of a moment, one to three block quotes: a bid a few steps
//                             under the last trade's best bid and an ask as far over its best
//                             ask (inside the limits), 500 to 3,000 lots each, drawn anew every
//                             ten trades; none before the first trade;
//   TICK_BLOCK_DECLARED (43)  the paired declarations still open: about one trade in sixty
//                             brings a pair (a buying and a selling row at the trade's price,
//                             50 to 2,000 lots), which is matched 5 to 40 trades later;
//   TICK_BLOCK_MATCHED (42)   the matched pairs, in one to three fills at the declared price
//                             stamped with the matching trade's time.
// A pair's rows share its number (from 1, the order of declaration).
#include <cstdint>
#include <vector>

#include "MVSim/DayModel.h"
#include "MVSim/SymbolMaster.h"

namespace mvsim {

bool HasBlockTrades(const SimSymbol& symbol);

struct BlockQuote {
  int32_t bid = 0;
  int32_t bidVolume = 0;
  int32_t ask = 0;
  int32_t askVolume = 0;
};

// One row of a declaration or a match.
struct BlockRow {
  int time = 0;  // seconds of the trading day (SimTick::time)
  int side = 0;  // 0 buying, 1 selling; 0 for a match
  int32_t price = 0;
  int32_t volume = 0;
  int pair = 0;  // from 1
};

std::vector<BlockQuote> BlockQuotesOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                      int nTrades);
std::vector<BlockRow> BlockDeclaredOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                      int nTrades);
std::vector<BlockRow> BlockMatchedOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                     int nTrades);

}  // namespace mvsim
