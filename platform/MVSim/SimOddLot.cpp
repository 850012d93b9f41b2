/*
 * Rebuilds a stock's odd-lot trades and call-auction trials for one day from the seed and the
 * day's board trades. Schedule draws the times and volumes without looking at any trade.
 * AuctionListOf then prices the slots from the board, through TrialMatchesOf, OddLotMatchesOf or
 * its own loop, and hands the pre-market list to PreMarketMatchesOf. AuctionList cuts the result
 * at the moment shown, while AuctionTimes and AuctionCount read the schedule alone. No list is
 * stored between calls, so the order of the random draws must stay fixed for the same day to come
 * out the same again.
 */
#include "MVSim/SimOddLot.h"

#include <algorithm>

#include "MVSim/SimMarket.h"
#include "MVSim/SimPreMarket.h"
#include "MVSim/SimRandom.h"

namespace mvsim {

namespace {

constexpr int kOddFirstMatch = (9 * 60 + 1) * 60;  // the end of the first board minute
constexpr int kOddLastMatch = (13 * 60 + 30) * 60;
constexpr int kOddAfterHours = (14 * 60 + 30) * 60;
constexpr int kAfterHoursStart = 1340;  // hhmm
constexpr int kAfterHoursEnd = 1430;
// Seconds. Matches fall on whole minutes, so a lead below 60 keeps each trial after the previous
// minute's match and before its own.
constexpr int kOddTrialLead = 30;
constexpr int kTrialStep = 10;
constexpr int kOpenTrialFrom = (8 * 60 + 30) * 60;
constexpr int kOpenTrialTo = 9 * 60 * 60;
constexpr int kCloseTrialFrom = (13 * 60 + 25) * 60;
constexpr int kCloseTrialTo = (13 * 60 + 30) * 60;
// Most odd-lot matches come at the board's price; one in four a step away.
constexpr int kStepMoves[] = {-1, 0, 0, 1};

struct AuctionSlot {
  int time;
  int32_t volume;
};

// Day and list share one number, day * 64 + list, so list ids must stay below 64 or two days' keys
// would meet: day 2 with list 58 gives 186.
uint64_t ListKey(uint64_t seed, const SimSymbol& symbol, int day, int list) {
  return HashCombine(HashCombine(seed, HashText(symbol.id)),
                     static_cast<uint64_t>(day) * 64 + static_cast<uint64_t>(list));
}

// When the entries of a list come and their volumes: the seed, the symbol and the day alone.
// The odd-lot trades and their trial matches share the minutes that find a match.
std::vector<AuctionSlot> Schedule(uint64_t seed, const SimSymbol& symbol, int day, int list) {
  std::vector<AuctionSlot> out;
  if (list == kTickPreMarketSim) {
    for (int t : PreMarketTimes(symbol)) out.push_back({t, 0});
    return out;
  }
  if (list == kTickTrialMatches) {
    CSimRandom rng(ListKey(seed, symbol, day, list));
    for (int t = kOpenTrialFrom; t < kOpenTrialTo; t += kTrialStep)
      out.push_back({t, rng.Range(1, 40)});
    for (int t = kCloseTrialFrom; t < kCloseTrialTo; t += kTrialStep)
      out.push_back({t, rng.Range(1, 40)});
    return out;
  }
  if (list != kTickOddTrades && list != kTickOddMatches) return out;
  // Seeded with the trades' list id for both odd-lot lists, so a trial gets the minute and volume
  // of its match: 250 shares at 09:01:00 appear as a trial of 250 at 09:00:30.
  CSimRandom rng(ListKey(seed, symbol, day, kTickOddTrades));
  for (int at = kOddFirstMatch; at <= kOddLastMatch; at += 60) {
    const bool matched = rng.Chance(0.75);
    // Drawn even for a minute without a match, so each minute uses the same draws whatever the
    // outcome before it.
    const int32_t volume = rng.Range(1, 999);
    if (matched) out.push_back({list == kTickOddTrades ? at : at - kOddTrialLead, volume});
  }
  // Only the trades have the after-hours entry, which has no trial. It is drawn last and is the
  // latest time, so the list stays ascending.
  if (list == kTickOddTrades) out.push_back({kOddAfterHours, rng.Range(100, 5000)});
  return out;
}

// The last board trade before a time; null when none.
const SimTick* TradeBefore(const DayData& day, int seconds) {
  // Needs the ticks in time order. The comparison is strict: a trade in the very second asked for
  // is not "before" it, so the match at 13:30:00 does not see a board trade at 13:30:00.
  auto it = std::lower_bound(day.ticks.begin(), day.ticks.end(), seconds,
                             [](const SimTick& t, int s) { return t.time < s; });
  return it == day.ticks.begin() ? nullptr : &*(it - 1);
}

SimTick Entry(const AuctionSlot& slot, int32_t price, int32_t bid, int32_t ask, int64_t total,
              char side) {
  SimTick t;
  t.time = slot.time;
  t.price = price;
  t.volume = slot.volume;
  t.total = total;
  t.side = side;
  t.bid = bid;
  t.ask = ask;
  t.high = price;
  t.low = price;
  return t;
}

// A call's trial prices move from start to end, wobbling less as the call nears its match.
int32_t TrialPrice(const SimSymbol& symbol, CSimRandom& rng, double share, int32_t start,
                   int32_t end) {
  // At share 1 the wobble is zero, so the last trial is exactly the end price, rounded to a tick.
  // The random draw is still made there.
  const double wobble = (1.0 - share) * rng.Signed() * 0.004 * start;
  return symbol.ticks.RoundNearest(start + (end - start) * share + wobble);
}

// A step up or down from the board's price, kept inside the day's limits.
int32_t Moved(const SimSymbol& s, const DayData& day, int32_t price, int move) {
  int32_t p = move > 0 ? s.ticks.Up(price) : move < 0 ? s.ticks.Down(price) : price;
  // FIELD_NO_VALUE marks a missing limit, which then does not bind. At a limit the step is undone
  // and the board's price comes back.
  if (day.limitUp != FIELD_NO_VALUE && p > day.limitUp) p = day.limitUp;
  if (day.limitDown != FIELD_NO_VALUE && p < day.limitDown) p = day.limitDown;
  return p;
}

std::vector<SimTick> TrialMatchesOf(uint64_t seed, const SimSymbol& symbol, const DayData& day) {
  std::vector<SimTick> out;
  const std::vector<AuctionSlot> slots = Schedule(seed, symbol, day.day, kTickTrialMatches);
  // The + 1 gives the prices a stream of their own, apart from the one Schedule draws the volumes
  // from.
  CSimRandom rng(ListKey(seed, symbol, day.day, kTickTrialMatches) + 1);
  const SimTick* before = TradeBefore(day, kCloseTrialFrom);
  // A day without a trade before 13:25 starts its closing trials from the opening price.
  const int32_t closeStart = before ? before->price : day.open;
  const int openCount = (kOpenTrialTo - kOpenTrialFrom) / kTrialStep;
  const int closeCount = (kCloseTrialTo - kCloseTrialFrom) / kTrialStep;
  int64_t total = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    const bool opening = slots[i].time < kOpenTrialTo;
    // The volume of a call builds up over its trials.
    if (!opening && static_cast<int>(i) == openCount) total = 0;
    // Schedule puts the 180 opening slots first and the 30 closing ones after them, so slot 180 is
    // the closing call's k = 0. These counts must agree with Schedule's two loops.
    const int k = opening ? static_cast<int>(i) : static_cast<int>(i) - openCount;
    const int n = opening ? openCount : closeCount;
    // Runs from 0 at a call's first trial to 1 at its last: for the closing call, k = 29 gives 29
    // / 29. The test on n avoids dividing by zero for a call of one trial.
    const double share = n > 1 ? static_cast<double>(k) / (n - 1) : 1.0;
    const int32_t price = opening ? TrialPrice(symbol, rng, share, day.reference, day.open)
                                  : TrialPrice(symbol, rng, share, closeStart, day.close);
    total += slots[i].volume;
    out.push_back(
        Entry(slots[i], price, symbol.ticks.Down(price), symbol.ticks.Up(price), total, 0));
  }
  return out;
}

}  // namespace

bool HasAuctionLists(const SimSymbol& symbol) {
  return symbol.exchange == kExchTW && symbol.type == kTypeStock &&
         symbol.subType != kSubWarrant;
}

bool HasAuctionList(const SimSymbol& symbol, int list) {
  // Asked first because this list has its own rule for which symbols carry it; the stock test
  // below does not apply to it.
  if (list == kTickPreMarketSim) return HasPreMarketSim(symbol);
  return IsAuctionList(list) && HasAuctionLists(symbol);
}

bool HasAnyAuctionList(const SimSymbol& symbol) {
  return HasAuctionLists(symbol) || HasPreMarketSim(symbol);
}

std::vector<Session> OddLotSessionsOf(const SimSymbol& symbol) {
  if (!HasAuctionLists(symbol)) return {};
  std::vector<Session> out = symbol.sessions;
  out.push_back(MakeSession(kAfterHoursStart, kAfterHoursEnd));
  return out;
}

std::vector<OddLotMatch> OddLotMatchesOf(uint64_t seed, const SimSymbol& symbol,
                                         const DayData& day) {
  std::vector<OddLotMatch> out;
  // The loop takes front() and back() of the ticks, so a day without board trades has to leave
  // here.
  if (!HasAuctionLists(symbol) || day.ticks.empty()) return out;
  // The + 2 keeps these hashes apart from the key that draws the schedule. The move hangs on the
  // slot's time, not on its place in the list.
  const uint64_t moves = ListKey(seed, symbol, day.day, kTickOddTrades) + 2;
  for (const AuctionSlot& slot : Schedule(seed, symbol, day.day, kTickOddTrades)) {
    // The after-hours match comes at the close; an intraday one at the board's last trade.
    const bool afterHours = slot.time == kOddAfterHours;
    const SimTick* trade = afterHours ? &day.ticks.back() : TradeBefore(day, slot.time);
    // A match earlier than every board trade borrows the day's first one.
    const SimTick& board = trade ? *trade : day.ticks.front();
    const int32_t boardPrice = afterHours ? day.close : board.price;
    // The remainder picks from kStepMoves: 0 is a step down, 1 and 2 stay, 3 is a step up. The
    // after-hours match never moves from the close.
    const int move = afterHours ? 0
                                : kStepMoves[HashCombine(moves, static_cast<uint64_t>(slot.time)) %
                                             std::size(kStepMoves)];
    OddLotMatch m;
    m.time = slot.time;
    m.price = Moved(symbol, day, boardPrice, move);
    // Judged by the price after the limits: an up step cut back to the board's price takes the
    // board trade's side.
    m.side = m.price < boardPrice ? '1' : m.price > boardPrice ? '2' : board.side;
    m.bid = board.bid;
    m.ask = board.ask;
    m.prevPrice = out.empty() ? 0 : out.back().price;
    // The bar opens at the match before, so high and low span just the two prices: 500 after 505
    // gives open and high 505, low and close 500. The first match is a flat bar.
    m.open = out.empty() ? m.price : out.back().price;
    m.close = m.price;
    m.high = std::max(m.open, m.close);
    m.low = std::min(m.open, m.close);
    m.volume = slot.volume;
    m.cumVolume = (out.empty() ? 0 : out.back().cumVolume) + m.volume;
    m.priceDiff = m.price - boardPrice;
    out.push_back(m);
  }
  return out;
}

std::vector<SimTick> AuctionListOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                   int list) {
  std::vector<SimTick> out;
  if (list == kTickPreMarketSim) return PreMarketMatchesOf(seed, symbol, day);
  // Also guards the front() call in the trial loop below.
  if (!HasAuctionLists(symbol) || day.ticks.empty()) return out;
  if (list == kTickTrialMatches) return TrialMatchesOf(seed, symbol, day);
  if (list == kTickOddTrades) {
    for (const OddLotMatch& m : OddLotMatchesOf(seed, symbol, day)) {
      // The narrowing loses nothing, as Schedule draws at most 5000 shares a match. Entry sets
      // high and low to the match price, so the interval's bar is found only in OddLotMatchesOf.
      SimTick t = Entry({m.time, static_cast<int32_t>(m.volume)}, m.price, m.bid, m.ask,
                        m.cumVolume, m.side);
      out.push_back(t);
    }
    return out;
  }
  if (list != kTickOddMatches) return out;
  // The trials of an odd-lot match, at the board's last trade before them.
  int64_t total = 0;
  for (const AuctionSlot& slot : Schedule(seed, symbol, day.day, list)) {
    total += slot.volume;
    // Looks from the trial's own time, 30 seconds before the match, so a board trade in between
    // can make the match price differ from the trial's.
    const SimTick* trade = TradeBefore(day, slot.time);
    const SimTick& at = trade ? *trade : day.ticks.front();
    out.push_back(Entry(slot, at.price, at.bid, at.ask, total, at.side));
  }
  return out;
}

std::vector<SimTick> AuctionList(const CSimMarket& market, const SimSymbol& symbol, int list,
                                 int day, int seconds) {
  if (!HasAuctionList(symbol, list)) return {};
  const auto [td, at] = market.Shown(symbol, day, seconds);
  auto data = market.Day(symbol, td);
  if (!data) return {};
  std::vector<SimTick> out = AuctionListOf(market.Settings().seed, symbol, *data, list);
  // A plain copy, since a lambda cannot capture a structured binding before C++20.
  const int shownAt = at;
  out.erase(std::remove_if(out.begin(), out.end(),
                           [shownAt](const SimTick& t) { return t.time > shownAt; }),
            out.end());
  return out;
}

std::vector<int> AuctionTimes(const CSimMarket& market, const SimSymbol& symbol, int list,
                              int tradingDay) {
  std::vector<int> times;
  // Schedule knows nothing of the calendar and would give times for a holiday too, so the day's
  // plan is checked here.
  if (!HasAuctionList(symbol, list) || !market.Plan(symbol, tradingDay)) return times;
  for (const AuctionSlot& slot : Schedule(market.Settings().seed, symbol, tradingDay, list))
    times.push_back(slot.time);
  return times;
}

int AuctionCount(const CSimMarket& market, const SimSymbol& symbol, int list, int day,
                 int seconds) {
  if (!HasAuctionList(symbol, list)) return 0;
  const auto [td, at] = market.Shown(symbol, day, seconds);
  const std::vector<int> times = AuctionTimes(market, symbol, list, td);
  // Counts the times up to and including the moment, the same cut as AuctionList makes; it relies
  // on the times being ascending.
  return static_cast<int>(std::upper_bound(times.begin(), times.end(), at) - times.begin());
}

}  // namespace mvsim
