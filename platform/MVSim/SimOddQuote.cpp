/*
 * Builds the odd-lot quote of one symbol at one moment as a map from field id to value and answers
 * single fields from it. OddQuoteField is the way in: it keeps the last map per market, seed and
 * symbol and calls BuildOddQuote when the day or second differs. The builder takes reference and
 * limits from the board quote, sums up the odd-lot matches, draws a book round the last one and
 * adds a waiting trial. A field that does not apply is left out of the map or set to
 * FIELD_NO_VALUE, and both read the same to the caller.
 */
#include "MVSim/SimOddQuote.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "MVSim/SimMarket.h"
#include "MVSim/SimOddLot.h"
#include "MVSim/SimRandom.h"
#include "feed/OddQuoteFields.h"

namespace mvsim {

namespace {

// The after-hours match is at 14:30:00.
constexpr int kOqAfterHoursTime = 14 * 3600 + 30 * 60;
// The book's field ids lie in blocks of five (827, 832, 837, 842), so a larger count would write
// one block over the next.
constexpr int kOqLevels = 5;

struct OddQuoteMoment {
  int day = 0;
  // No second of a day is -1, so a new entry is built on its first use.
  int seconds = -1;
  std::map<int, int32_t> fields;
};

std::map<int, int32_t> BuildOddQuote(const CSimMarket& market, const SimSymbol& symbol, int day,
                                     int seconds) {
  std::map<int, int32_t> f;
  if (!HasAuctionLists(symbol)) return f;
  const SimQuote board = market.Quote(symbol, day, seconds);
  const int32_t ref = board.Get(FIELD_REF_PRICE);
  const int32_t up = board.Get(FIELD_UPPER_LIMIT);
  const int32_t down = board.Get(FIELD_LOWER_LIMIT);
  f[FIELD_ODD_REF_PRICE] = ref;
  f[FIELD_ODD_UPPER_LIMIT] = up;
  f[FIELD_ODD_LOWER_LIMIT] = down;
  const std::vector<OddLotMatch> matches = market.OddLotMatches(symbol, day, seconds);
  // All that follows needs a last match.
  if (matches.empty()) return f;
  const OddLotMatch& last = matches.back();
  f[FIELD_ODD_LAST] = last.price;
  f[FIELD_ODD_VOLUME] = static_cast<int32_t>(std::min<int64_t>(last.volume, INT32_MAX));
  f[FIELD_ODD_SIDE_CODE] = last.side ? last.side : FIELD_NO_VALUE;
  f[FIELD_ODD_TIME] = TimeOfDay(last.time);
  f[FIELD_ODD_TOTAL_VOLUME] = static_cast<int32_t>(std::min<int64_t>(last.cumVolume, INT32_MAX));
  f[FIELD_ODD_PREV_PRICE] = last.prevPrice > 0 ? last.prevPrice : FIELD_NO_VALUE;
  if (ref > 0) {
    f[FIELD_ODD_CHANGE] = last.price - ref;
    // In hundredths of a percent: a reference of 10000 and a last price of 10150 give 150, which
    // is 1.50 %. The double constant keeps the product from overflowing 32 bits.
    f[FIELD_ODD_CHANGE_RATIO] =
        static_cast<int32_t>(std::lround((last.price - ref) * 10000.0 / ref));
  }
  int32_t high = last.price;
  int32_t low = last.price;
  int64_t inner = 0;
  int64_t outer = 0;
  // Walks all matches for the day's range and splits the shares by side; a match with neither side
  // code counts in neither sum.
  for (const OddLotMatch& m : matches) {
    high = std::max(high, m.price);
    low = std::min(low, m.price);
    if (m.side == '1') inner += m.volume;
    if (m.side == '2') outer += m.volume;
    if (TimeOfDay(m.time) >= kOqAfterHoursTime)
      f[FIELD_ODD_FOOTER_COUNT] = static_cast<int32_t>(std::min<int64_t>(m.volume, INT32_MAX));
  }
  f[FIELD_ODD_HIGH] = high;
  f[FIELD_ODD_LOW] = low;
  f[FIELD_ODD_INNER_VOLUME] = static_cast<int32_t>(std::min<int64_t>(inner, INT32_MAX));
  f[FIELD_ODD_OUTER_VOLUME] = static_cast<int32_t>(std::min<int64_t>(outer, INT32_MAX));

  // The book round the board's best prices at the last match, inside the limits.
  CSimRandom random(HashCombine(HashCombine(market.Settings().seed, HashText(symbol.id)),
                                static_cast<uint64_t>(matches.size()) * 31 + day));
  // The seed above holds the number of matches, so the book stays still between two matches and is
  // drawn anew with the next.
  int64_t bidTotal = 0;
  int64_t askTotal = 0;
  // Without a usable board price the bid starts at the last match and the ask one tick above it.
  int32_t bid = last.bid > 0 && last.bid != FIELD_NO_VALUE ? last.bid : last.price;
  int32_t ask = last.ask > 0 && last.ask != FIELD_NO_VALUE ? last.ask : symbol.ticks.Up(last.price);
  for (int k = 0; k < kOqLevels; ++k) {
    // Past the limit the price is no longer moved, so the side's remaining levels stay unset too.
    // A limit of zero or less does not bind.
    if (bid > 0 && (down <= 0 || bid >= down)) {
      const int shares = random.Range(1, 999);
      f[827 + k] = bid;
      f[832 + k] = shares;
      bidTotal += shares;
      bid = symbol.ticks.Down(bid);
    }
    if (ask > 0 && (up <= 0 || ask <= up)) {
      const int shares = random.Range(1, 999);
      f[837 + k] = ask;
      f[842 + k] = shares;
      askTotal += shares;
      ask = symbol.ticks.Up(ask);
    }
  }
  // Tested with count() because reading a missing key with [] would insert a price of 0.
  if (f.count(827)) f[FIELD_ODD_BID] = f[827];
  if (f.count(837)) f[FIELD_ODD_ASK] = f[837];
  // The extra draw stands for shares beyond the five levels, so a total is never below the sum of
  // its levels.
  f[FIELD_ODD_BID_TOTAL] = static_cast<int32_t>(bidTotal + random.Range(0, 3000));
  f[FIELD_ODD_ASK_TOTAL] = static_cast<int32_t>(askTotal + random.Range(0, 3000));

  // A trial after the last match waits for its match.
  const std::vector<SimTick> trials = AuctionList(market, symbol, TICK_ODD_MATCHES, day, seconds);
  // With the last match at 10:05:00, a trial at 10:05:30 is waiting; once the 10:06:00 match is
  // in, the trial is the older of the two and these fields stay unset.
  if (!trials.empty() && trials.back().time > last.time) {
    const SimTick& t = trials.back();
    f[FIELD_ODD_TRIAL_TIME] = TimeOfDay(t.time);
    f[FIELD_ODD_MATCH_PRICE] = t.price;
    f[FIELD_ODD_TICK_VOLUME] = t.volume;
    if (t.price != last.price) f[FIELD_ODD_TICK_SIDE_CODE] = t.price < last.price ? '1' : '2';
  }
  return f;
}

}  // namespace

int32_t OddQuoteField(const CSimMarket& market, const SimSymbol& symbol, int day, int seconds,
                      int field) {
  if (!IsOddQuoteField(field) || !HasAuctionLists(symbol)) return FIELD_NO_VALUE;
  static std::mutex lock;
  // Kept by market and seed: a market made later at the same address is another market.
  static std::map<std::tuple<const CSimMarket*, uint64_t, std::string>, OddQuoteMoment> kept;
  // Held through the build and the lookup, since moment refers into the shared map. The mutex is
  // not recursive, so nothing BuildOddQuote reaches may call this function.
  std::lock_guard<std::mutex> guard(lock);
  OddQuoteMoment& moment = kept[{&market, market.Settings().seed, symbol.id}];
  if (moment.day != day || moment.seconds != seconds) {
    moment.fields = BuildOddQuote(market, symbol, day, seconds);
    moment.day = day;
    moment.seconds = seconds;
  }
  const auto it = moment.fields.find(field);
  return it == moment.fields.end() ? FIELD_NO_VALUE : it->second;
}

}  // namespace mvsim
