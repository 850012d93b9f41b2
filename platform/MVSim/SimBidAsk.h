#pragma once
// The order statistics of a futures contract: tick lists 2 and 33 of its own, one record per
// minute of its session with the day's cumulative counts and volumes of the orders entered on
// each side and of the trades, by the model of the two Taiwan markets' statistics
// (MarketStats.h) with the contract as the only member. The tick pane's bid/ask chart draws a
// contract's bid and ask orders and its trades from them. A contract that trades a night session
// has none (its evening minutes do not follow its trading day's clock).
#include "MVSim/SymbolMaster.h"

namespace mvsim {

// Whether the symbol is a futures contract with statistics lists of its own.
bool HasOwnOrderStats(const SimSymbol& symbol);

}  // namespace mvsim
