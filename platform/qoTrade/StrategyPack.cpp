/*
 * Compares packs as unordered collections of leg and side pairs, and finds legs by symbol id.
 */
#include "qoTrade/StrategyPack.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Sorting makes the leg order irrelevant while repeats still count. Legs compare by record
// address, not by symbol text; a leg without a side gets 0.
std::vector<std::pair<const CSymbolInfoFutOpt*, int>> SpSorted(const CStrategyPack& p) {
  std::vector<std::pair<const CSymbolInfoFutOpt*, int>> legs;
  for (std::size_t i = 0; i < p.m_legs.size(); ++i)
    legs.emplace_back(p.m_legs[i], i < p.m_sides.size() ? p.m_sides[i] : 0);
  std::sort(legs.begin(), legs.end());
  return legs;
}

bool SpSameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: toupper is undefined for negative char values other than EOF.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool CStrategyPack::operator==(const CStrategyPack& other) const {
  return GetCount() == other.GetCount() && SpSorted(*this) == SpSorted(other);
}

BOOL CStrategyPack::FindSymbol(const std::string& symbol) const {
  for (const CSymbolInfoFutOpt* leg : m_legs)
    if (leg && SpSameText(leg->m_strSymbol, symbol)) return TRUE;
  return FALSE;
}
