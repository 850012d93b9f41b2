#pragma once
// An option strategy as ordered legs (contract records of the symbol tables, not owned) with a
// side per leg ('B' buy, 'S' sell) and a default flag, and a vector of packs that owns them.
// A leg traded twice stands twice in a row.

#include <memory>
#include <string>
#include <vector>

#include "qoTrade/FutOptSymbol.h"
#include "win/Types.h"

inline constexpr int STRATEGY_SIDE_BUY = 'B';
inline constexpr int STRATEGY_SIDE_SELL = 'S';

class CStrategyPack {
 public:
  std::vector<CSymbolInfoFutOpt*> m_legs;
  int m_nDefault = 0;
  std::vector<int> m_sides;  // parallel to m_legs

  void AddLeg(CSymbolInfoFutOpt* leg, int side, int times = 1) {
    for (int i = 0; i < times; ++i) {
      m_legs.push_back(leg);
      m_sides.push_back(side);
    }
  }
  void RemoveAll() {
    m_legs.clear();
    m_sides.clear();
  }
  int GetCount() const { return static_cast<int>(m_legs.size()); }
  // The same legs with the same sides, in any order: a strategy is what it holds, so a default
  // pack built in another leg order still finds its candidate.
  bool operator==(const CStrategyPack& other) const;
  bool operator!=(const CStrategyPack& other) const { return !(*this == other); }
  // Whether a leg has the symbol id (letter case ignored).
  BOOL FindSymbol(const std::string& symbol) const;
};

class CStrategyPackVector {
 public:
  CStrategyPackVector() = default;
  CStrategyPackVector(const CStrategyPackVector&) = delete;
  CStrategyPackVector& operator=(const CStrategyPackVector&) = delete;
  ~CStrategyPackVector() { DeleteAll(); }

  void Add(CStrategyPack* pack) { m_packs.push_back(pack); }
  int GetCount() const { return static_cast<int>(m_packs.size()); }
  CStrategyPack* GetAt(int i) const {
    return i >= 0 && i < GetCount() ? m_packs[static_cast<std::size_t>(i)] : nullptr;
  }
  // Takes pack i out (the entry stays, null); the caller owns it.
  CStrategyPack* Detach(int i) {
    CStrategyPack* p = GetAt(i);
    if (p) m_packs[static_cast<std::size_t>(i)] = nullptr;
    return p;
  }
  // Forgets the packs without deleting them (their new holder owns them).
  void RemoveAll() { m_packs.clear(); }
  void DeleteAll() {
    for (CStrategyPack* p : m_packs) delete p;
    m_packs.clear();
  }

 private:
  std::vector<CStrategyPack*> m_packs;
};
