/*
 * Copies a market index's cumulative order statistics into its quote. AddIndexStatsFields looks up
 * the record by q.day and q.time, so both must be set first; CSimMarket does so and calls it after
 * the other fields are filled.
 */
#include "MVSim/SimIndexStats.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "MVSim/MarketStats.h"
#include "MVSim/SimMarket.h"
#include "feed/Fields.h"

namespace mvsim {

namespace {

// The sums are 64-bit and the fields 32-bit: larger values stop at 2147483647 instead of wrapping.
int32_t ClampStatsFigure(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t AverageHundredths(int64_t volume, int64_t count) {
  if (count <= 0 || volume < 0) return FIELD_NO_VALUE;
  // Adding half the count rounds: volume 1 over 8 orders is (100 + 4) / 8 = 13.
  return ClampStatsFigure((volume * 100 + count / 2) / count);
}

void AddIndexStatsFields(const CSimMarket& market, const SimSymbol& symbol, SimQuote& q) {
  if (symbol.type != kTypeIndex || !IsStatsMarket(symbol)) return;
  // Held to the end, since list and f point into it.
  const std::shared_ptr<const StatsDay> stats = market.Stats(symbol, q.day);
  const std::vector<StatsRecord>* list = stats ? stats->List(kTickStatsMarket) : nullptr;
  if (!list) return;
  const auto after = std::upper_bound(list->begin(), list->end(), q.time,
                                      [](int t, const StatsRecord& r) { return t < r.time; });
  // No record has been reached yet; this also keeps after[-1] inside the list.
  if (after == list->begin()) return;
  const StatsFigures& f = after[-1].figures;
  auto set = [&q](int id, int32_t v) { q.fields[static_cast<size_t>(id)] = v; };
  set(FIELD_BID_ORDERS, ClampStatsFigure(f.bidOrders));
  set(FIELD_BID_ORDER_VOL, ClampStatsFigure(f.bidVolume));
  set(FIELD_ASK_ORDERS, ClampStatsFigure(f.askOrders));
  set(FIELD_ASK_ORDER_VOL, ClampStatsFigure(f.askVolume));
  set(FIELD_TRADES, ClampStatsFigure(f.trades));
  set(FIELD_TRADE_VOL, ClampStatsFigure(f.tradeVolume));
  set(FIELD_BID_AVG_ORDER, AverageHundredths(f.bidVolume, f.bidOrders));
  set(FIELD_ASK_AVG_ORDER, AverageHundredths(f.askVolume, f.askOrders));
  set(FIELD_TRADE_AVG, AverageHundredths(f.tradeVolume, f.trades));
}

}  // namespace mvsim
