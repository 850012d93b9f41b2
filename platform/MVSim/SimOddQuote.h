#pragma once
// The odd-lot quote of a Taiwan stock or ETF with odd-lot trading (the symbols of SimOddLot.h)
// as of a moment: the last odd-lot match (price, shares, side, time, change against the board
// lot's reference, the match before it), the day's odd-lot high, low, volume and its shares at
// the bid and at the ask, the odd-lot book of five levels a side round the board's best prices
// at the last match (shares 1 to 999 a level, fixed by the seed, the symbol, the match and the
// level) with its side totals, the waiting trial match (between a trial and its match) and the
// shares of the after-hours match. Reference and limits are the board lot's. Before the day's
// first match only the reference and the limits are set. Field ids: feed/OddQuoteFields.h.
#include <cstdint>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

class CSimMarket;

// One field of the odd-lot quote at (day, seconds); FIELD_NO_VALUE for none or another field.
// Thread-safe; the quote of the last moment asked is kept per symbol.
int32_t OddQuoteField(const CSimMarket& market, const SimSymbol& symbol, int day, int seconds,
                      int field);

}  // namespace mvsim
