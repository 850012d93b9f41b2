#pragma once
// The foreign-exchange rates (symbol type 40): the New Taiwan dollar's rate against five
// currencies, each quoted as the dollars one unit of the currency costs ("USDTWD.TW" about 32.1).
// They trade 09:00-16:00 on a grid of 0.00001 (decimals 5), without limits and without a
// driving index; bid and ask come with every trade as for any symbol with a book.
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

inline constexpr int kTypeForex = 40;

bool IsForex(const SimSymbol& symbol);

// The rates, in the order they join the master.
std::vector<SimSymbol> ForexSymbols();

}  // namespace mvsim
