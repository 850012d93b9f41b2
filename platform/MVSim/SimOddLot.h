#pragma once
// The call-auction lists of a Taiwan stock or ETF, derived from its day's board trades:
//   49  trial matches of the board's opening and closing calls (08:30:00-08:59:50 and
//       13:25:00-13:29:50, every 10 seconds), their prices moving from the reference to the
//       opening price and from the trade before 13:25 to the closing price;
//   58  odd-lot trades: a match at the end of every minute from 09:10 to 13:30 at the board's
//       last price of that minute, and the after-hours match at 14:30:00 at the closing price;
//   59  odd-lot trial matches, 30 seconds before each intraday odd-lot match.
// Volumes are shares for the odd lots (1 to 999 a match) and lots for the board's trials; they
// come from the seed, the symbol and the day alone. Other symbols have none of these lists.
#include <array>
#include <cstdint>
#include <vector>

#include "MVSim/DayModel.h"
#include "feed/Fields.h"

namespace mvsim {

class CSimMarket;

inline constexpr int kTickTrialMatches = TICK_TRIAL_MATCHES;
inline constexpr int kTickOddTrades = TICK_ODD_TRADES;
inline constexpr int kTickOddMatches = TICK_ODD_MATCHES;
inline constexpr std::array<int, 3> kAuctionLists = {kTickTrialMatches, kTickOddTrades,
                                                     kTickOddMatches};
inline bool IsAuctionList(int list) {
  return list == kTickTrialMatches || list == kTickOddTrades || list == kTickOddMatches;
}

// Whether the symbol has the lists above.
bool HasAuctionLists(const SimSymbol& symbol);
// The whole list of the day (time order); empty for another list or symbol.
std::vector<SimTick> AuctionListOf(uint64_t seed, const SimSymbol& symbol, const DayData& day,
                                   int list);
// The entries of a list the moment (day, seconds) shows: a day's entries up to then.
std::vector<SimTick> AuctionList(const CSimMarket& market, const SimSymbol& symbol, int list,
                                 int day, int seconds);
// How many entries AuctionList gives, without building the day's trades.
int AuctionCount(const CSimMarket& market, const SimSymbol& symbol, int list, int day,
                 int seconds);
// The times (seconds of the trading day) of a list's entries on a trading day, ascending; empty
// on a day without trading. A feed keeps them for the day and counts by them each round.
std::vector<int> AuctionTimes(const CSimMarket& market, const SimSymbol& symbol, int list,
                              int tradingDay);

}  // namespace mvsim
