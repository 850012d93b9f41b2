/*
 * Derives block quotes and block pairs from the seed, the symbol and the day's trades, storing
 * nothing between calls. PairsOf draws all pairs of the day, whatever moment is asked for;
 * BlockDeclaredOf and BlockMatchedOf then pick from that one list by nTrades, the number of trades
 * made so far. This keeps a pair's number, price and volume the same in both lists. Quotes come
 * from a separate draw and follow the last trade's bid and ask.
 */
#include "MVSim/SimBlockTrades.h"

#include <algorithm>

#include "MVSim/SimHT.h"
#include "MVSim/SimRandom.h"

namespace mvsim {

namespace {

constexpr int kQuoteEvery = 10;  // trades
constexpr int kQuoteMaxRows = 3;
constexpr int kQuoteMaxSteps = 3;
constexpr int kQuoteMinLots = 500, kQuoteMaxLots = 3000;
constexpr double kPairChance = 1.0 / 60;
constexpr int kPairMinLots = 50, kPairMaxLots = 2000;
constexpr int kMatchMinTrades = 5, kMatchMaxTrades = 40;
constexpr int kMatchMaxFills = 3;

// The text in what gives quotes and pairs separate random streams for the same symbol and day.
uint64_t BlockKey(uint64_t seed, const SimSymbol& symbol, int day, const char* what) {
  return HashCombine(HashCombine(HashCombine(seed, HashText(symbol.id)), HashText(what)),
                     static_cast<uint64_t>(day));
}

// A limit without a value bounds nothing on its side.
int32_t InsideLimits(int32_t price, const DayData& day) {
  if (day.limitUp != FIELD_NO_VALUE && price > day.limitUp) return day.limitUp;
  if (day.limitDown != FIELD_NO_VALUE && price < day.limitDown) return day.limitDown;
  return price;
}

// A declared pair of the day: where it was declared and where it is matched (past the day's
// trades: never).
struct Pair {
  int declared = 0;
  int matched = 0;
  int32_t price = 0;
  int32_t volume = 0;
  int fills = 1;
  uint64_t key = 0;
};

// The order of the draws is part of the result: adding or moving one changes the later fields of
// every pair.
std::vector<Pair> PairsOf(uint64_t seed, const SimSymbol& symbol, const DayData& day) {
  std::vector<Pair> out;
  if (!HasBlockTrades(symbol)) return out;
  const uint64_t key = BlockKey(seed, symbol, day.day, "blockpair");
  for (int i = 0; i < static_cast<int>(day.ticks.size()); ++i) {
    // Each trade has its own generator, so what one trade draws does not shift the pairs of the
    // others.
    CSimRandom rng(HashCombine(key, static_cast<uint64_t>(i)));
    if (!rng.Chance(kPairChance)) continue;
    Pair p;
    p.declared = i;
    p.matched = i + rng.Range(kMatchMinTrades, kMatchMaxTrades);
    p.price = day.ticks[static_cast<size_t>(i)].price;
    p.volume = rng.Range(kPairMinLots, kPairMaxLots);
    p.fills = rng.Range(1, kMatchMaxFills);
    p.key = rng.Next();
    out.push_back(p);
  }
  return out;
}

}  // namespace

bool HasBlockTrades(const SimSymbol& symbol) { return HasHTLists(symbol); }

std::vector<BlockQuote> BlockQuotesOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                      int nTrades) {
  std::vector<BlockQuote> out;
  const int n = std::min(nTrades, static_cast<int>(day.ticks.size()));
  if (!HasBlockTrades(symbol) || n <= 0) return out;
  const SimTick& last = day.ticks[static_cast<size_t>(n - 1)];
  // The integer division keeps one draw for ten trades: 10 to 19 all give 1, and 20 starts the
  // next. Within such a run the steps and lots stay, but the prices still move with the last
  // trade.
  CSimRandom rng(
      HashCombine(BlockKey(seed, symbol, day.day, "blockquote"), static_cast<uint64_t>(n / kQuoteEvery)));
  const int rows = rng.Range(1, kQuoteMaxRows);
  // A side with no quote at the last trade starts from the trade's own price.
  const int32_t bid = last.bid == FIELD_NO_VALUE ? last.price : last.bid;
  const int32_t ask = last.ask == FIELD_NO_VALUE ? last.price : last.ask;
  for (int r = 0; r < rows; ++r) {
    BlockQuote q;
    q.bid = bid;
    q.ask = ask;
    for (int s = rng.Range(0, kQuoteMaxSteps); s > 0; --s) q.bid = symbol.ticks.Down(q.bid);
    for (int s = rng.Range(0, kQuoteMaxSteps); s > 0; --s) q.ask = symbol.ticks.Up(q.ask);
    q.bid = InsideLimits(q.bid, day);
    q.ask = InsideLimits(q.ask, day);
    q.bidVolume = rng.Range(kQuoteMinLots, kQuoteMaxLots);
    q.askVolume = rng.Range(kQuoteMinLots, kQuoteMaxLots);
    out.push_back(q);
  }
  return out;
}

std::vector<BlockRow> BlockDeclaredOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                      int nTrades) {
  std::vector<BlockRow> out;
  const std::vector<Pair> pairs = PairsOf(seed, symbol, day);
  for (size_t k = 0; k < pairs.size(); ++k) {
    const Pair& p = pairs[k];
    // Both fields are trade indexes. A pair declared at 3 and matched at 10 is open for nTrades 4
    // to 10, and BlockMatchedOf shows it from 11 on.
    if (p.declared >= nTrades || p.matched < nTrades) continue;
    const int time = day.ticks[static_cast<size_t>(p.declared)].time;
    // Numbered by place in the full list, so a pair keeps its number when earlier ones are matched
    // and drop out.
    const int number = static_cast<int>(k) + 1;
    out.push_back({time, 0, p.price, p.volume, number});
    out.push_back({time, 1, p.price, p.volume, number});
  }
  return out;
}

std::vector<BlockRow> BlockMatchedOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                     int nTrades) {
  std::vector<BlockRow> out;
  const int n = std::min(nTrades, static_cast<int>(day.ticks.size()));
  const std::vector<Pair> pairs = PairsOf(seed, symbol, day);
  std::vector<size_t> order;
  for (size_t k = 0; k < pairs.size(); ++k)
    if (pairs[k].matched < n) order.push_back(k);
  // In the order of matching; pairs matched at one trade in the order of declaration.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pairs[a].matched < pairs[b].matched; });
  for (size_t k : order) {
    const Pair& p = pairs[k];
    const int time = day.ticks[static_cast<size_t>(p.matched)].time;
    // The pair's own key makes its split into fills the same at every later moment.
    CSimRandom rng(p.key);
    int32_t left = p.volume;
    for (int f = p.fills; f > 0 && left > 0; --f) {
      // Leaves at least one lot for each fill still to come, and the last takes the rest. With 100
      // lots in 3 fills the first draws 1 to 98; if it takes 40, the second draws 1 to 59.
      const int32_t part = f == 1 ? left : std::max(1, rng.Range(1, left - f + 1));
      out.push_back({time, 0, p.price, part, static_cast<int>(k) + 1});
      left -= part;
    }
  }
  return out;
}

}  // namespace mvsim
