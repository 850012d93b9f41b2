#include "qo/session/InstalledProgram.h"

BOOL CInstalledProgramTable::Add(UINT nCommandId, std::unique_ptr<CInstalledProgram> pEntry) {
  if (!pEntry || m_entries.count(nCommandId)) return FALSE;
  pEntry->m_nCommandId = static_cast<int>(nCommandId);
  m_entries.emplace(nCommandId, std::move(pEntry));
  return TRUE;
}

BOOL CInstalledProgramTable::Remove(UINT nCommandId) { return m_entries.erase(nCommandId) > 0; }

CInstalledProgram* CInstalledProgramTable::FindByName(const std::string& name) const {
  for (const auto& [id, entry] : m_entries)
    if (entry->m_strName == name) return entry.get();
  return nullptr;
}
