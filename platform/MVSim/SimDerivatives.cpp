#include "MVSim/SimDerivatives.h"

#include <set>

#include "MVSim/SimTypes.h"
#include "win/TextCase.h"

namespace mvsim {

namespace {

// A future follows the symbol it is driven by: an index future is a derivative of its index.
bool DerivesFrom(const SimSymbol& s, const std::string& id) {
  if (win::EqualNoCase(s.underlying, id)) return true;
  return s.type == kTypeFuture && s.underlying.empty() && win::EqualNoCase(s.driver, id);
}

std::string JoinIds(const std::vector<const SimSymbol*>& symbols) {
  std::string text;
  for (const SimSymbol* s : symbols) {
    if (!text.empty()) text += ',';
    text += s->id;
  }
  return text;
}

}  // namespace

std::vector<const SimSymbol*> Derivatives(const CSymbolMaster& master, const SimSymbol& symbol) {
  std::set<std::string> found;
  std::vector<std::string> roots{symbol.id};
  // Derivatives of derivatives (options on an index future) belong to the index too.
  for (size_t r = 0; r < roots.size(); ++r) {
    for (const SimSymbol& s : master.Symbols()) {
      if (win::EqualNoCase(s.id, symbol.id) || !DerivesFrom(s, roots[r])) continue;
      if (found.insert(s.id).second) roots.push_back(s.id);
    }
  }
  std::vector<const SimSymbol*> out;
  for (const SimSymbol& s : master.Symbols())
    if (found.count(s.id)) out.push_back(&s);
  return out;
}

std::vector<const SimSymbol*> ComparePeers(const CSymbolMaster& master, const SimSymbol& symbol) {
  std::vector<const SimSymbol*> out;
  // Indices and derivatives have no peers of their own kind to compare with.
  if (symbol.type != kTypeStock || symbol.IsDerived()) return out;
  for (const SimSymbol& s : master.Symbols()) {
    if (out.size() >= kComparePeers) break;
    if (win::EqualNoCase(s.id, symbol.id) || s.type != symbol.type ||
        s.subType != symbol.subType || s.exchange != symbol.exchange || s.IsDerived())
      continue;
    out.push_back(&s);
  }
  return out;
}

std::string FormatRelationRows(const CSymbolMaster& master, const SimSymbol& symbol) {
  std::string rows;
  const std::vector<const SimSymbol*> derivatives = Derivatives(master, symbol);
  if (!derivatives.empty()) rows += "1\t" + JoinIds(derivatives) + "\n";
  const std::vector<const SimSymbol*> peers = ComparePeers(master, symbol);
  if (!peers.empty()) rows += "2\t" + JoinIds(peers) + "\n";
  return rows;
}

std::string WarrantGroupAttr(const CSymbolMaster& master, const SimSymbol& symbol) {
  for (const SimSymbol* s : Derivatives(master, symbol))
    if (s->type == kTypeStock && s->subType == kSubWarrant) return std::string("V1=") + kWarrantGroup;
  return {};
}

}  // namespace mvsim
