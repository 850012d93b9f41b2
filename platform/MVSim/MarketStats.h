#pragma once
// Order statistics of the two Taiwan markets, TSE.TW and OTC.TW: for every minute of the
// market's session, the day's cumulative counts and volumes of the orders entered on each side,
// of the trades, and of the orders entered at the limit prices, summed over the market's members
// (its stocks, ETFs and warrants). Everything is derived from the members' trades and books, so a
// day's statistics are fixed by the seed like the rest of the market; README.md gives the model.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MVSim/SimTypes.h"
#include "MVSim/SymbolMaster.h"

namespace mvsim {

struct StatsFigures {
  int64_t bidOrders = 0;
  int64_t bidVolume = 0;
  int64_t askOrders = 0;
  int64_t askVolume = 0;
  int64_t trades = 0;
  int64_t tradeVolume = 0;
  // The parts of the orders above entered at the limit prices: bids at the upper limit, asks at
  // the lower one.
  int64_t limitBidOrders = 0;
  int64_t limitBidVolume = 0;
  int64_t limitAskOrders = 0;
  int64_t limitAskVolume = 0;

  StatsFigures& operator+=(const StatsFigures& other);
  bool operator==(const StatsFigures&) const = default;
};

struct StatsRecord {
  int32_t time = 0;      // seconds of the day: the end of the minute the figures are as of
  StatsFigures figures;  // cumulative from the session's start
};

// The list kinds, in the order StatsDay keeps them.
inline constexpr std::array<int, 6> kStatsKinds = {kTickStatsMarket, kTickStatsAll,
                                                   kTickStatsStocks, kTickStatsFunds,
                                                   kTickStatsEtf,    kTickStatsWarrant};
bool IsStatsKind(int kind);

// The statistics lists of one market and trading day. The market totals and the list of every
// member hold a record per session minute; they are the same figures, since the simulated market
// has no securities outside its members. A part of the market without members (OTC.TW has no ETFs
// or warrants among the built-in symbols) has no records.
struct StatsDay {
  int day = 0;
  std::array<std::vector<StatsRecord>, kStatsKinds.size()> lists;
  // The records of a list kind; null for a kind that is not a statistics list.
  const std::vector<StatsRecord>* List(int kind) const;
};

// Whether the symbol is one of the market symbols with statistics lists.
bool IsStatsMarket(const SimSymbol& symbol);
// The market symbol whose statistics count the symbol ("TSE.TW" or "OTC.TW"); empty for a
// symbol that is no member (not a Taiwan stock, ETF or warrant).
std::string StatsMarketOf(const CSymbolMaster& master, const SimSymbol& symbol);

class CSimMarket;
// The lists of a market symbol for a trading day; null for another symbol or a day without
// trading.
std::shared_ptr<StatsDay> BuildStatsDay(const CSimMarket& market, const SimSymbol& marketSymbol,
                                        int day);

}  // namespace mvsim
