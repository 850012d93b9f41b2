#include "qo/base/PageNoTable.h"

BOOL CPageNoTable::LoadFromFolder(const std::string& folder) {
  m_strFolder = folder;
  return Load();
}

BOOL CPageNoTable::Load() { return FALSE; }

BOOL CPageNoTable::IsReservedNo(int n) {
  switch (n) {
    case 891:
    case 893:
    case 895:
    case 981:
    case 983:
    case 985:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CPageNoTable::GetEntry(int n, std::string& address, std::string& name) const {
  address.clear();
  name.clear();
  if (n < 0 || n >= kCount) return FALSE;
  for (const CEntry* entry : {&m_user[static_cast<size_t>(n)], &m_rights[static_cast<size_t>(n)]}) {
    if (entry->address.empty()) continue;
    address = entry->address;
    name = entry->name;
    return TRUE;
  }
  return FALSE;
}

void CPageNoTable::SetEntry(int n, const std::string& address, const std::string& name) {
  if (n < 0 || n >= kCount) return;
  m_rights[static_cast<size_t>(n)] = {address, name};
}

void CPageNoTable::ClearRightsEntries() {
  for (int n = 0; n < kCount; ++n) {
    if (IsSystemNo(n) || IsReservedNo(n)) m_rights[static_cast<size_t>(n)] = {};
  }
}

void CPageNoTable::SetPageKey(const std::string& key, const std::string& tag) {
  m_pageKeys[key] = tag;
}

BOOL CPageNoTable::LookupPageKey(const std::string& key, std::string& tag) const {
  const auto it = m_pageKeys.find(key);
  if (it == m_pageKeys.end() || it->second.empty()) return FALSE;
  tag = it->second;
  return TRUE;
}

CPageNoTable* GetPageNoTable() {
  static CPageNoTable table;
  return &table;
}
