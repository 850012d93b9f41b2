#pragma once
// A list of reference symbols (benchmarks) of a tick page, each with an on/off flag. Kind 0 holds
// the symbol's benchmarks as the quote engine gives them, kind 1 its related symbols. The lists
// are kept per symbol in the symbol key's data store.

#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

class CStockKey;

class CBenchmarkList {
 public:
  struct Entry {
    std::string strSymbol;
    BYTE bOn = 0;
  };

  explicit CBenchmarkList(int nKind) : m_nKind(nKind) {}
  CBenchmarkList(const CBenchmarkList& other) = default;
  CBenchmarkList& operator=(const CBenchmarkList& other) {
    CBenchmarkList copy(other);
    std::swap(m_nKind, copy.m_nKind);
    m_entries.swap(copy.m_entries);
    return *this;
  }

  int GetKind() const { return m_nKind; }
  const std::vector<Entry>& GetEntries() const { return m_entries; }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  int GetOnCount() const;
  // No range check, as the callers index within GetCount.
  std::string GetSymbol(int i) const { return m_entries[static_cast<size_t>(i)].strSymbol; }
  BOOL IsOn(int i) const { return m_entries[static_cast<size_t>(i)].bOn ? TRUE : FALSE; }
  void SetOn(int i, BOOL bOn) { m_entries[static_cast<size_t>(i)].bOn = bOn ? 1 : 0; }
  void Add(const std::string& symbol, BOOL bOn);
  void RemoveAll() { m_entries.clear(); }

  // Each entry of other whose symbol is also here takes this list's flag; FALSE for a null list
  // or one of another kind.
  BOOL ApplyFlagsTo(CBenchmarkList* pOther) const;
  // The list into, or out of, the key's data store under the kind's name (kinds 0 and 1 only).
  void SaveToStock(CStockKey* pKey) const;
  void LoadFromStock(CStockKey* pKey);
  // Kind 0: the symbol's benchmarks from the hub; kind 1: its related symbols of relation 7.
  // The entries stay when the hub gives no list.
  void FillFromQuotes(CStockKey* pKey);

  // The store name of a kind (resource strings 39115 and 39116); empty for other kinds.
  static std::string GetStoreName(int nKind);

 private:
  int m_nKind;
  std::vector<Entry> m_entries;
};
