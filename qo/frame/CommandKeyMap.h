#pragma once
// Command ids handed out for keys: a menu item built at run time gets the next free id of its
// range, and the map remembers the key (the link it opens), its display text and its tip.

#include <map>
#include <string>

#include "win/Types.h"

class CCommandKeyMap {
 public:
  struct CEntry {
    UINT nId = 0;
    std::string key;
    std::string text;
    std::string tip;
  };

  // An empty map over [nStart, nEnd); the first id handed out is nStart.
  void SetRange(UINT nStart, UINT nEnd);
  // Frees every entry; ids are handed out from the start again.
  void Clear();
  // Stores the entry under the first free id after the cursor (wrapping once to the start) and
  // returns that id; 0 when the range is full.
  UINT Add(const std::string& key, const std::string& text, const std::string& tip);
  BOOL Lookup(UINT nId, std::string& key, std::string& text, std::string& tip) const;
  // Null for an id without entry.
  const CEntry* Find(UINT nId) const;
  void Remove(UINT nId) { m_entries.erase(nId); }

  UINT GetStart() const { return m_nStart; }
  UINT GetEnd() const { return m_nEnd; }
  BOOL InRange(UINT nId) const { return nId >= m_nStart && nId < m_nEnd; }
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  UINT m_nStart = 0;
  UINT m_nEnd = 0;
  UINT m_nCursor = 0;
  std::map<UINT, CEntry> m_entries;
};
