/*
 * Rebuilds a stock's broker queue from a hash of seed, symbol, day and trade count, so nothing is
 * stored between calls. DealerQueueAt turns a market moment into those inputs; the count and write
 * functions both go through it and therefore agree for the same moment. The broker table supplies
 * both the numbers drawn and the name rows.
 */
#include "MVSim/SimDealer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "MVSim/SimClock.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"
#include "feed/QuoteRecords.h"

namespace mvsim {

namespace {

struct SimBroker {
  int first, last;
  const char* name;
};

// Numbers outside every range belong to no broker the table names.
constexpr SimBroker kSimBrokers[] = {
    {1, 499, "模擬經紀01"},     {500, 999, "模擬經紀02"},   {1000, 1999, "模擬經紀03"},
    {2000, 2999, "模擬經紀04"}, {3000, 3999, "模擬經紀05"}, {4000, 4999, "模擬經紀06"},
    {5000, 6999, "模擬經紀07"}, {7000, 8999, "模擬經紀08"},
};

constexpr int kSimQueueLevels = 5;
constexpr int kSimMaxBrokers = 6;

}  // namespace

bool HasBrokerQueue(const SimSymbol& symbol) {
  return symbol.exchange == kExchHK && symbol.subType == kSubHKStock;
}

std::vector<BrokerQueueEntry> BrokerQueueOf(uint64_t seed, const SimSymbol& symbol, int day,
                                            int trades) {
  std::vector<BrokerQueueEntry> out;
  if (trades <= 0 || !HasBrokerQueue(symbol)) return out;
  // All draws below come from this one generator, so adding, removing or reordering one changes
  // every later entry of the queue.
  CSimRandom rng(
      HashCombine(HashCombine(HashCombine(seed, HashText(symbol.id)), static_cast<uint64_t>(day)),
                  static_cast<uint64_t>(trades)));
  for (int side = 0; side < 2; ++side) {
    const int levels = rng.Range(3, kSimQueueLevels);
    for (int level = 0; level < levels; ++level) {
      const int32_t count = rng.Range(1, 40);
      // The best level always has a broker; deeper ones may have none shown.
      const int brokers = rng.Range(level == 0 ? 1 : 0, kSimMaxBrokers);
      // A level without brokers still gets one entry, otherwise its order count would be lost.
      if (brokers == 0) out.push_back({side, level, count, FIELD_NO_VALUE});
      for (int b = 0; b < brokers; ++b) {
        // The firm is drawn before the number, so the width of its range does not affect how often
        // it is picked. Draws are independent, and a level may repeat a broker.
        const SimBroker& firm =
            kSimBrokers[rng.Range(0, static_cast<int>(std::size(kSimBrokers)) - 1)];
        out.push_back({side, level, count, rng.Range(firm.first, firm.last)});
      }
    }
  }
  return out;
}

namespace {

std::vector<BrokerQueueEntry> DealerQueueAt(const CSimMarket& market, const SimSymbol& symbol,
                                            const SimMoment& at) {
  if (!HasBrokerQueue(symbol)) return {};
  const auto [td, seconds] = market.Shown(symbol, at.day, at.seconds);
  (void)seconds;
  return BrokerQueueOf(market.Settings().seed, symbol, td,
                       market.TradeCount(symbol, at.day, at.seconds));
}

}  // namespace

int BrokerQueueCount(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at) {
  return static_cast<int>(DealerQueueAt(market, symbol, at).size());
}

// The queue is rebuilt on each call, so pages read with successive start values fit together only
// if the caller passes the same moment. The buffer must hold count times length bytes; a start
// past the end writes nothing and returns 0.
int WriteBrokerQueue(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at,
                     int start, int count, int length, unsigned char* out) {
  if (!out || count <= 0 || length <= 0 || start < 0) return 0;
  const auto queue = DealerQueueAt(market, symbol, at);
  int written = 0;
  for (int i = start; i < static_cast<int>(queue.size()) && written < count; ++i, ++written) {
    const BrokerQueueEntry& e = queue[static_cast<size_t>(i)];
    const SimBrokerQueueRecord r{e.side == 0 ? '0' : '1', e.level, e.count, e.broker};
    unsigned char* dest = out + static_cast<size_t>(written) * static_cast<size_t>(length);
    // A length shorter than the record cuts it off; a longer one leaves a tail that is zeroed, so
    // no old buffer bytes remain between records.
    const size_t n = std::min(static_cast<size_t>(length), sizeof r);
    std::memcpy(dest, &r, n);
    if (static_cast<size_t>(length) > n) std::memset(dest + n, 0, static_cast<size_t>(length) - n);
  }
  return written;
}

std::string HKBrokerInfoRows() {
  std::string rows;
  char line[96];
  for (const SimBroker& b : kSimBrokers) {
    // Numbers are padded to four digits, so 1 to 499 reads 0001 and 0499. A line must fit the
    // buffer, as snprintf would cut a longer one and drop its newline.
    std::snprintf(line, sizeof line, "%04d\t%04d\t%s\n", b.first, b.last, b.name);
    rows += line;
  }
  return rows;
}

}  // namespace mvsim
