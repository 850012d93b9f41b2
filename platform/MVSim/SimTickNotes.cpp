/*
 * Draws two lists of notes on a day's trades afresh at each call, from a key made of the seed, the
 * symbol, the list and the day. Both take the number of trades made so far, and for the same
 * DayData the answer for fewer trades is the beginning of the answer for more, so entries already
 * handed out do not change as the day goes on.
 */
#include "MVSim/SimTickNotes.h"

#include <algorithm>

#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

constexpr int kCorrectionsADay = 3;
constexpr int kSingleBAMaxVolume = 50;
// Of the orders with a trade: none, one, two or three, in these shares.
constexpr double kSingleBAShares[] = {0.4, 0.35, 0.15, 0.1};
constexpr int16_t kExchSingleBA2 = 9;

uint64_t NoteKey(uint64_t seed, const SimSymbol& symbol, int day, const char* what) {
  return HashCombine(HashCombine(HashCombine(seed, HashText(symbol.id)), HashText(what)),
                     static_cast<uint64_t>(day));
}

}  // namespace

bool HasCorrectedTrades(const SimSymbol& symbol) { return symbol.id == kCorrectedSymbol; }

std::vector<int> CorrectedTradesOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                   int nTrades) {
  std::vector<int> out;
  const int n = static_cast<int>(day.ticks.size());
  if (!HasCorrectedTrades(symbol) || n < 3) return out;
  CSimRandom rng(NoteKey(seed, symbol, day.day, "corrected"));
  // One in each third of the day, never the opening or the closing trade.
  for (int k = 0; k < kCorrectionsADay; ++k) {
    // Positions are drawn over all the day's ticks, not over nTrades, so they stay put while the
    // day runs; those not reached yet are removed at the end. With 3000 ticks the thirds are
    // 0-999, 1000-1999 and 2000-2999. With 3 ticks every draw is clamped to 1 and one position is
    // kept.
    const int from = n * k / kCorrectionsADay, to = n * (k + 1) / kCorrectionsADay - 1;
    const int at = std::clamp(rng.Range(std::min(from, to), std::max(from, to)), 1, n - 2);
    if (at > 0 && at < n - 1 && (out.empty() || out.back() < at)) out.push_back(at);
  }
  out.erase(std::remove_if(out.begin(), out.end(), [&](int p) { return p >= nTrades; }),
            out.end());
  return out;
}

bool HasSingleBAOrders(const SimSymbol& symbol) {
  return symbol.exchange == kExchSH || symbol.exchange == kExchSingleBA2;
}

std::vector<SingleBAOrder> SingleBAOrdersOf(uint64_t seed, const SimSymbol& symbol,
                                            const DayData& day, int nTrades) {
  std::vector<SingleBAOrder> out;
  if (!HasSingleBAOrders(symbol)) return out;
  const int n = std::min(nTrades, static_cast<int>(day.ticks.size()));
  const uint64_t key = NoteKey(seed, symbol, day.day, "singleba");
  for (int i = 0; i < n; ++i) {
    const SimTick& t = day.ticks[static_cast<size_t>(i)];
    // Each trade has its own generator, so its orders do not depend on how many draws earlier
    // trades took.
    CSimRandom rng(HashCombine(key, static_cast<uint64_t>(i)));
    const double u = rng.Uniform();
    int orders = 0;
    // With u = 0.8 the running sum goes 0.4, 0.75, 0.9 and stops at 2 orders. The test orders < 3
    // keeps the index inside the array even if rounding leaves the sum below u.
    for (double share = kSingleBAShares[0]; orders < 3 && u >= share;)
      share += kSingleBAShares[++orders];
    for (int k = 0; k < orders; ++k) {
      const bool bid = rng.Chance(0.5);
      int32_t price = bid ? t.bid : t.ask;
      // A side without a usable price takes the trade's own price.
      if (price == FIELD_NO_VALUE || price <= 0) price = t.price;
      out.push_back({t.time, price, rng.Range(1, kSingleBAMaxVolume)});
    }
  }
  return out;
}

}  // namespace mvsim
