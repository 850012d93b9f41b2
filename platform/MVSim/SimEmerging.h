#pragma once
// The dealer boards: the emerging-stock board (symbol type 12), a stock traded through dealers,
// whose quote carries its trading unit (FIELD_SYMBOL_UNIT, shares a lot), and the posted-quote
// board (symbol type 27), a bond quoted by dealers in whole lots, whose dealers have names
// (information kind 5). Their dealer quotes (tick list 9) are the dealers' posted bids and
// offers: per side three to eight dealers, each with its code, a price a few steps off the last
// trade, lots and (emerging stocks only) odd shares. The quotes are drawn afresh from the seed,
// the symbol, the day and the day's trade count, so they change with every trade; before the
// day's first trade there are none.
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"
#include "feed/Fields.h"

namespace mvsim {

class CSimMarket;
struct SimMoment;

inline constexpr int kTypeEmerging = 12;
inline constexpr int kTypePosted = 27;
inline constexpr int kTickDealerQuotes = TICK_DEALER_QUOTES;

bool IsEmerging(const SimSymbol& symbol);
bool IsPosted(const SimSymbol& symbol);
// Either board: a symbol whose tick list 9 holds dealers' quotes.
bool IsDealerBoard(const SimSymbol& symbol);

// The emerging stocks, in the order they join the master.
std::vector<SimSymbol> EmergingSymbols();
// The posted-quote symbols, in the order they join the master.
std::vector<SimSymbol> PostedSymbols();
// The posted-quote dealers' names, information kind 5: "code<TAB>name" lines.
std::string PostedDealerInfoRows();

// FIELD_SYMBOL_UNIT of a symbol's quote: an emerging stock's shares a lot, else FIELD_NO_VALUE.
int32_t SymbolUnitField(const SimSymbol& symbol);

struct DealerQuoteEntry {
  int side = 0;  // 0 buying, 1 selling
  std::string code;
  int32_t price = 0;
  int32_t lots = 0;
  int32_t oddShares = 0;
};

// The dealers' quotes after `trades` trades at the last price `last`: the buying side first,
// best price first on each side. Empty without trades.
std::vector<DealerQuoteEntry> DealerQuotesOf(uint64_t seed, const SimSymbol& symbol, int day,
                                             int trades, int32_t last);

// The quotes as of a moment; written as SimDealerQuoteRecord from index start, at most count
// records of length bytes each; the number written.
int DealerQuoteCount(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at);
int WriteDealerQuotes(const CSimMarket& market, const SimSymbol& symbol, const SimMoment& at,
                      int start, int count, int length, unsigned char* out);

}  // namespace mvsim
