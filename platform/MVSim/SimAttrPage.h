#pragma once
// The symbol attribute page the simulated market serves (DB_ATTR_PAGE of feed/DBData.h): an
// HTML body of the symbol's master data (name, code, market, kind, trading unit, decimals,
// sessions), the same for the same master.
#include <string>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

// "<body>...</body>"; the master's texts escaped.
std::string AttrPageHtml(const CSymbolMaster& master, const SimSymbol& symbol);

}  // namespace mvsim
