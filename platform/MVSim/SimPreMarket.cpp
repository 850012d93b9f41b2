/*
 * Generates the matches simulated before the futures session and the derived bid and ask of a
 * futures quote. Both come from random streams keyed by seed, symbol and day, so a repeated call
 * with the same input gives the same result. The matches need the day's reference and opening
 * price, while the derived orders need the board's best prices and the trade count. Both hold
 * their prices inside the day's limits.
 */
#include "MVSim/SimPreMarket.h"

#include <algorithm>

#include "MVSim/SimMarket.h"
#include "MVSim/SimOddLot.h"
#include "MVSim/SimRandom.h"

namespace mvsim {

namespace {

// The simulation runs over the quarter hour before the day session opens at 08:45.
constexpr int kPmsFrom = (8 * 60 + 30) * 60;
// Exclusive: the steps run from 30600 (08:30:00) to 31490 (08:44:50), 90 matches in all.
constexpr int kPmsTo = (8 * 60 + 45) * 60;
constexpr int kPmsStep = 10;
// The same period as kPmsFrom and kPmsTo in text form; change them together.
constexpr char kPmsPeriodAttr[] = "V1=08300845";
constexpr int kPmsMaxVolume = 40;
constexpr int kDerivedMaxVolume = 30;

// The text keeps the streams apart, so the matches and the derived orders of one day don't draw
// the same numbers.
uint64_t PmsKey(uint64_t seed, const SimSymbol& symbol, int day, const char* what) {
  return HashCombine(HashCombine(HashCombine(seed, HashText(symbol.id)), HashText(what)),
                     static_cast<uint64_t>(day));
}

// The contract of the exchange's own numbering: the index future of the day session, following
// the index like FITX00.TF.
SimSymbol FEFuture(const char* id, const char* name, const char* english, double base,
                   double volume, double ticks) {
  SimSymbol s = NamedSymbol(id, name, english);
  s.type = kTypeFEFuture;
  s.subType = 0;
  s.decimals = 0;
  s.rule = TickRule::Future;
  s.lotSize = 1;
  s.base = base;
  s.dailyVolume = volume;
  s.ticksPerMinute = ticks;
  s.volatility = 0.0005;  // the basis; the index drives the rest
  s.driver = "TSE.TW";
  s.beta = 1;
  s.sessions = {MakeSession(845, 1345)};
  return s;
}

// A limit of FIELD_NO_VALUE means no limit on that side, so it is tested before it is compared.
int32_t Inside(int32_t price, int32_t limitUp, int32_t limitDown) {
  if (limitUp != FIELD_NO_VALUE && price > limitUp) return limitUp;
  if (limitDown != FIELD_NO_VALUE && price < limitDown) return limitDown;
  return price;
}

}  // namespace

bool HasPreMarketSim(const SimSymbol& symbol) {
  return symbol.exchange == kExchFE &&
         (symbol.type == kTypeFEOption ||
          (symbol.type == kTypeFEFuture && symbol.subType != kSubFESpread));
}

// Spreads are included here, though HasPreMarketSim leaves them out.
bool HasDerivedOrders(const SimSymbol& symbol) {
  return symbol.exchange == kExchFE && symbol.type == kTypeFEFuture;
}

std::vector<SimSymbol> PreMarketSymbols() {
  return {FEFuture("TXF00.FE", "臺股期貨近月", "TAIEX Futures Near Month (FE)", 22550, 40000, 10)};
}

std::string PreMarketPeriodAttr(const SimSymbol& symbol) {
  return HasPreMarketSim(symbol) ? kPmsPeriodAttr : std::string();
}

std::vector<int> PreMarketTimes(const SimSymbol& symbol) {
  std::vector<int> out;
  if (!HasPreMarketSim(symbol)) return out;
  for (int t = kPmsFrom; t < kPmsTo; t += kPmsStep) out.push_back(t);
  return out;
}

std::vector<SimTick> PreMarketMatchesOf(uint64_t seed, const SimSymbol& symbol,
                                        const DayData& day) {
  std::vector<SimTick> out;
  const std::vector<int> times = PreMarketTimes(symbol);
  // Without a reference and an opening price there is no path to follow, so no match is made.
  if (times.empty() || day.reference <= 0 || day.open <= 0) return out;
  CSimRandom rng(PmsKey(seed, symbol, day.day, "premarket"));
  const int n = static_cast<int>(times.size());
  int64_t total = 0;
  for (int i = 0; i < n; ++i) {
    // Runs from 0 at the first match to 1 at the last. With reference 22500 and opening 22590 the
    // first price lies within 90 of 22500; at the last the wobble is 0 and the price is 22590,
    // rounded to a tick and held inside the limits.
    const double share = n > 1 ? static_cast<double>(i) / (n - 1) : 1.0;
    // Wide of the mark at first, the opening price at the last match.
    const double wobble = (1.0 - share) * rng.Signed() * 0.004 * day.reference;
    const int32_t price =
        Inside(symbol.ticks.RoundNearest(day.reference + (day.open - day.reference) * share + wobble),
               day.limitUp, day.limitDown);
    SimTick t;
    t.time = times[static_cast<size_t>(i)];
    t.price = price;
    t.volume = rng.Range(1, kPmsMaxVolume);
    total += t.volume;
    t.total = total;
    t.side = 0;
    t.bid = symbol.ticks.Down(price);
    t.ask = symbol.ticks.Up(price);
    // High and low are this match's own price, not the running extremes of the simulation.
    t.high = price;
    t.low = price;
    out.push_back(t);
  }
  return out;
}

void FillDerivedOrders(uint64_t seed, const SimSymbol& symbol, int day, int trades, int32_t bid,
                       int32_t ask, int32_t limitUp, int32_t limitDown, SimQuote& q) {
  // Returns before any field is touched, so the quote keeps what it had.
  if (!HasDerivedOrders(symbol) || trades <= 0) return;
  CSimRandom rng(HashCombine(PmsKey(seed, symbol, day, "derived"), static_cast<uint64_t>(trades)));
  // At the board's best price or a step outside it; a side without a best price has none.
  auto price = [&](int32_t best, bool down) {
    // A missing side returns without a draw, so the numbers drawn after it depend on which sides
    // have a price. The bid has to be priced before the ask to keep the results the same.
    if (best == FIELD_NO_VALUE || best <= 0) return FIELD_NO_VALUE;
    const int32_t p = rng.Chance(0.5) ? best : down ? symbol.ticks.Down(best) : symbol.ticks.Up(best);
    return Inside(p, limitUp, limitDown);
  };
  const int32_t derivedBid = price(bid, true);
  const int32_t derivedAsk = price(ask, false);
  const int32_t bidVolume = rng.Range(1, kDerivedMaxVolume);
  const int32_t askVolume = rng.Range(1, kDerivedMaxVolume);
  q.fields[FIELD_DERIVED_BID_PRICE] = derivedBid;
  // The volume is drawn either way but shown only beside a price.
  q.fields[FIELD_BID_DEPTH_VOLUME] = derivedBid == FIELD_NO_VALUE ? FIELD_NO_VALUE : bidVolume;
  q.fields[FIELD_DERIVED_ASK_PRICE] = derivedAsk;
  q.fields[FIELD_ASK_DEPTH_VOLUME] = derivedAsk == FIELD_NO_VALUE ? FIELD_NO_VALUE : askVolume;
}

}  // namespace mvsim
