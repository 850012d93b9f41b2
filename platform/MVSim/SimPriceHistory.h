#pragma once
// The price-volume history and the price levels of the simulated market's symbols, as the data
// service's database data of a symbol serves them (DB_PV_HISTORY, DB_PV_HISTORY_DATED,
// DB_PRICE_LEVELS) and the names of those levels (INFO_PRICE_LEVEL_NAMES). Made from the seeded
// days alone.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MVSim/SymbolMaster.h"
#include "feed/DBData.h"

namespace mvsim {

class CSimMarket;

// Past trading days the price-volume history sums.
inline constexpr int kPriceVolumeHistoryDays = 5;

struct SimPriceVolumeHistory {
  int32_t date = 0;  // yyyymmdd of the newest day summed; 0 when none
  std::vector<std::pair<int32_t, int64_t>> rows;  // price and volume (the trades' unit), ascending
};

// The trades of the `days` trading days before `day` (a day number: the day the feed shows)
// summed by price.
SimPriceVolumeHistory PriceVolumeHistory(const CSimMarket& market, const SimSymbol& symbol,
                                         int day, int days);
// As the database block: "#DATE=yyyymmdd" on the first line, then "price<TAB>shares" lines (the
// price with the symbol's decimals, the volume times its lot size).
std::string FormatPriceVolumeHistoryRows(const SimPriceVolumeHistory& history,
                                         const SimSymbol& symbol);

struct SimPriceLevel {
  std::string name;  // the key of its information record
  int32_t price = 0;
};
// The highs, lows and average closes of the past 5, 20 and 60 trading days before `day`, those
// that are above 0.
std::vector<SimPriceLevel> PriceLevels(const CSimMarket& market, const SimSymbol& symbol, int day);
// As the database block: "name<TAB>price" lines.
std::string FormatPriceLevelRows(const std::vector<SimPriceLevel>& levels, const SimSymbol& symbol);
// The information block of the level names: "name<TAB>text" lines (texts in UTF-8).
std::string PriceLevelInfoRows();

// A price of the simulated market as its database rows write it: the symbol's decimals, no unit.
std::string FormatRowPrice(int32_t price, int decimals);

}  // namespace mvsim
