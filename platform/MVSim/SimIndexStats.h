#pragma once
// A market index's own order statistics in its quote: the index symbols with statistics lists
// (TSE.TW and OTC.TW, MarketStats.h) carry, as of the quote's moment, the day's cumulative
// figures of the market's list (TICK_STATS_MARKET): orders and volumes of each side (fields 40
// to 43), trades and traded volume (97, 98), and the average volume of an order of each side and
// of a trade (117, 118, 119, in hundredths of a lot). Before the market's first minute ends, and
// for every other symbol, the fields stay missing. Deterministic like the lists they come from.
#include <cstdint>

namespace mvsim {

class CSimMarket;
struct SimQuote;
struct SimSymbol;

// The figures of the last statistics record at or before the quote's time (q.day, q.time).
void AddIndexStatsFields(const CSimMarket& market, const SimSymbol& symbol, SimQuote& q);
// Hundredths of a lot: volume × 100 / count rounded half up; missing for no count.
int32_t AverageHundredths(int64_t volume, int64_t count);

}  // namespace mvsim
