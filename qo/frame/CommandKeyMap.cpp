#include "qo/frame/CommandKeyMap.h"

void CCommandKeyMap::SetRange(UINT nStart, UINT nEnd) {
  m_nStart = nStart;
  m_nEnd = nEnd > nStart ? nEnd : nStart;
  Clear();
}

void CCommandKeyMap::Clear() {
  m_entries.clear();
  // Just before the start: the first id handed out is the start itself.
  m_nCursor = m_nStart - 1;
}

UINT CCommandKeyMap::Add(const std::string& key, const std::string& text, const std::string& tip) {
  if (m_nEnd <= m_nStart) return 0;
  // The first id after the cursor, then from the start up to the cursor itself.
  auto take = [&](UINT id) {
    m_entries[id] = {id, key, text, tip};
    m_nCursor = id;
    return id;
  };
  for (UINT id = m_nCursor + 1; id < m_nEnd; ++id)
    if (!m_entries.count(id)) return take(id);
  for (UINT id = m_nStart; id <= m_nCursor && id < m_nEnd && id >= m_nStart; ++id)
    if (!m_entries.count(id)) return take(id);
  return 0;
}

BOOL CCommandKeyMap::Lookup(UINT nId, std::string& key, std::string& text, std::string& tip) const {
  const CEntry* entry = Find(nId);
  if (!entry) return FALSE;
  key = entry->key;
  text = entry->text;
  tip = entry->tip;
  return TRUE;
}

const CCommandKeyMap::CEntry* CCommandKeyMap::Find(UINT nId) const {
  const auto it = m_entries.find(nId);
  return it == m_entries.end() ? nullptr : &it->second;
}
