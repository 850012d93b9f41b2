#include "qo/base/PageNoTable.h"

BOOL CPageNoTable::LoadFromFolder(const std::string& folder) {
  m_strFolder = folder;
  return Load();
}

BOOL CPageNoTable::Load() { return FALSE; }

CPageNoTable* GetPageNoTable() {
  static CPageNoTable table;
  return &table;
}
