#pragma once
// Database item 38 (DB_SECTOR_COMPONENTS): the components of a symbol, as the sector pane's
// index information window lists them, their ids joined with "," in the master's order.
//
// - A sector index (SimSectors.h): its members, the same as its item 37.
// - A stock of a sector: the members of that sector, itself among them (the index it is a
//   component of, taken apart).
// - A market index a part of the sectors follows (TSE.TW the listed sectors, OTC.TW the OTC
//   ones, HSI.HK the Hong Kong ones): the members of every sector of that part, sector by
//   sector in the order of information kind 26.
// - Any other symbol has none (an empty text: the item is not served).
// Fixed by the master alone, so the same for every seed and moment.
#include <string>

namespace mvsim {

class CSimSectors;
class CSymbolMaster;
struct SimSymbol;

std::string ComponentText(const CSymbolMaster& master, const CSimSectors& sectors,
                          const SimSymbol& symbol);

}  // namespace mvsim
