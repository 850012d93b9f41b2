#pragma once
// The call-auction lists of a Taiwan stock or ETF, derived from its day's board trades:
//   49  trial matches of the board's opening and closing calls (08:30:00-08:59:50 and
//       13:25:00-13:29:50, every 10 seconds), their prices moving from the reference to the
//       opening price and from the trade before 13:25 to the closing price;
//   58  odd-lot trades: a match at the end of three minutes in four from 09:01 to 13:30 at the
//       board's last price before it or, one match in four, a step away (inside the limits),
//       and the after-hours match at 14:30:00 at the closing price; each with the bar of its
//       interval (from the match before), the day's odd-lot volume and the difference against
//       the board's price;
//   59  odd-lot trial matches, 30 seconds before each intraday odd-lot match.
// Odd lots trade in the symbol's regular session and after hours (13:40 to 14:30). Volumes are
// shares for the odd lots (1 to 999 an intraday match) and lots for the board's trials; they
// come from the seed, the symbol and the day alone. Other symbols have none of these lists.
#include <array>
#include <cstdint>
#include <vector>

#include "MVSim/DayModel.h"
#include "MVSim/SimCalendar.h"
#include "feed/Fields.h"
#include "feed/QuoteRecords.h"

namespace mvsim {

class CSimMarket;

inline constexpr int kTickTrialMatches = TICK_TRIAL_MATCHES;
inline constexpr int kTickOddTrades = TICK_ODD_TRADES;
inline constexpr int kTickOddMatches = TICK_ODD_MATCHES;
inline constexpr int kTickPreMarketSim = TICK_PRE_MARKET_SIM;
// The lists above and a futures contract's pre-market simulated matches (SimPreMarket.h), which
// grow apart from the board's trades alike.
inline constexpr std::array<int, 4> kAuctionLists = {kTickTrialMatches, kTickOddTrades,
                                                     kTickOddMatches, kTickPreMarketSim};
inline bool IsAuctionList(int list) {
  return list == kTickTrialMatches || list == kTickOddTrades || list == kTickOddMatches ||
         list == kTickPreMarketSim;
}

// One odd-lot trade (list 58) and the bar of its interval.
struct OddLotMatch {
  int time = 0;  // seconds of the trading day
  int32_t price = 0;
  char side = 0;  // '1' at the bid, '2' at the ask: a step down or up, else the board trade's
  int32_t bid = 0, ask = 0;  // the board's best prices at the match
  int32_t open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;  // shares
  int64_t cumVolume = 0;
  int32_t priceDiff = 0;  // against the board's last price
  int32_t prevPrice = 0;  // the match before; 0 for the first
};

// Whether the symbol has the lists 49, 58 and 59.
bool HasAuctionLists(const SimSymbol& symbol);
// Whether the symbol has the list (one of kAuctionLists); whether it has any of them.
bool HasAuctionList(const SimSymbol& symbol, int list);
bool HasAnyAuctionList(const SimSymbol& symbol);
// The odd-lot sessions of a symbol with the lists above: its regular sessions and the
// after-hours one; none for other symbols.
std::vector<Session> OddLotSessionsOf(const SimSymbol& symbol);
// The day's odd-lot trades (list 58, time order); empty for another symbol.
std::vector<OddLotMatch> OddLotMatchesOf(uint64_t seed, const SimSymbol& symbol,
                                         const DayData& day);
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
