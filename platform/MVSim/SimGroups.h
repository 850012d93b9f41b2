#pragma once
// The industry and concept groups a symbol belongs to, as the tick pane's group strip lists them:
// each membership names its group (a code "G0xxxx" and a name) and the entry of the group the
// symbol is in (a sub-group, "G1xxxxxx", and its name). Taiwan stocks and ETFs have an industry
// (group G04510), most a few concepts (G04010), some a business group (G00020) and an index
// they are part of (G00030); Hong Kong stocks their industry (G03020) and a concept; the
// Shanghai stock its industry (G02030). A Taiwan stock without an entry of its own (a symbol
// file's, a generated one) gets an industry drawn from its code alone, so the same master gives
// the same groups whatever the seed. Other symbols belong to no group.
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"

namespace mvsim {

struct SymbolGroupEntry {
  std::string groupCode;  // "G04510"
  std::string groupName;
  std::string code;  // "G14510063"
  std::string name;
};

// The memberships of a symbol, group by group in the groups' order, entries in their order.
std::vector<SymbolGroupEntry> SymbolGroupsOf(const SimSymbol& symbol);

}  // namespace mvsim
