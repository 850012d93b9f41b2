#pragma once
// What the simulated market relates to a symbol, from its master alone (so the same settings
// relate the same symbols): its derivatives (the symbols derived from it, the futures it drives,
// and theirs in turn), the symbols it is compared with (its kind on its exchange) and the group
// that lists its warrants.
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

// At most this many symbols to compare with.
inline constexpr size_t kComparePeers = 20;
// The symbol-list group of the warrants ("group.sub-group", qoSymbol's market groups).
inline constexpr char kWarrantGroup[] = "G01.G0103";

// In master order, the symbol itself never among them.
std::vector<const SimSymbol*> Derivatives(const CSymbolMaster& master, const SimSymbol& symbol);
std::vector<const SimSymbol*> ComparePeers(const CSymbolMaster& master, const SimSymbol& symbol);
// The symbol's database rows of DB_RELATIONS (feed/DBData.h): a line per kind it has.
std::string FormatRelationRows(const CSymbolMaster& master, const SimSymbol& symbol);
// The extended attribute text of EXT_ATTR_WARRANT_GROUP: "V1=..." when a warrant derives from
// the symbol, else empty.
std::string WarrantGroupAttr(const CSymbolMaster& master, const SimSymbol& symbol);

}  // namespace mvsim
