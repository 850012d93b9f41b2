/*
 * Picks a symbol's component list by trying it first as a sector index, then as a member of a
 * sector, and last as the driver of the sectors' own indexes.
 */
#include "MVSim/SimComponents.h"

#include <vector>

#include "MVSim/SimSectors.h"
#include "MVSim/SymbolMaster.h"
#include "win/TextCase.h"

namespace mvsim {

namespace {

// The separator depends on the text so far, so repeated calls extend one list: "A,B" followed by C
// gives "A,B,C".
void AppendIds(const std::vector<const SimSymbol*>& members, std::string& text) {
  for (const SimSymbol* s : members) {
    if (!text.empty()) text += ",";
    text += s->id;
  }
}

}  // namespace

std::string ComponentText(const CSymbolMaster& master, const CSimSectors& sectors,
                          const SimSymbol& symbol) {
  if (FindSectorDef(symbol.id)) return sectors.MemberText(symbol.id);
  if (const SimSectorDef* own = SectorOfSymbol(symbol)) return sectors.MemberText(own->id);
  // A market index: the sectors that follow it.
  std::string text;
  for (const SimSectorDef& d : SectorDefs()) {
    const SimSymbol* index = master.Find(d.id);
    if (index && win::EqualNoCase(index->driver, symbol.id)) AppendIds(sectors.Members(d.id), text);
  }
  return text;
}

}  // namespace mvsim
