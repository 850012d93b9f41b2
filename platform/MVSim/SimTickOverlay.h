#pragma once
// The CDP levels of the simulated market's symbols, as the data service serves them among the
// price levels of a symbol's database data (DB_PRICE_LEVELS) with their names
// (INFO_PRICE_LEVEL_NAMES): the four levels of the previous trading day's high, low and close.

#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

class CSimMarket;

struct SimCdpLevel {
  const char* name = "";  // the key of its information record, the level's name
  int32_t price = 0;
};
// AH, NH, NL and AL of a day's high, low and close (scaled prices): CDP = (H + L + 2C) / 4,
// AH = CDP + (H - L), NH = 2 CDP - L, NL = 2 CDP - H, AL = CDP - (H - L). None when a value is
// not above 0.
std::vector<SimCdpLevel> CdpLevelsOf(int32_t high, int32_t low, int32_t close);
// The levels of the trading day before `day`.
std::vector<SimCdpLevel> CdpLevels(const CSimMarket& market, const SimSymbol& symbol, int day);
// As lines of the database block: "name<TAB>price".
std::string FormatCdpLevelRows(const std::vector<SimCdpLevel>& levels, const SimSymbol& symbol);
// The information lines of the level names: "name<TAB>text".
std::string CdpLevelInfoRows();

}  // namespace mvsim
