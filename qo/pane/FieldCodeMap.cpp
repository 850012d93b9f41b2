#include "qo/pane/FieldCodeMap.h"

void CFieldCodeMap::Fill(int nType, int /*nVariant*/) {
  m_map.clear();
  m_nType = nType;
  switch (nType) {
    case 2:
      m_map = {{"*1", 0}, {"*2", 1}, {"*3", 2}, {"*4", 3}};
      break;
    case 6:
      m_map = {{"98", 0}, {"89", 1}};
      break;
    default:
      break;
  }
}

BOOL CFieldCodeMap::Lookup(const std::string& code, int* pIndex) const {
  auto it = m_map.find(code);
  if (it == m_map.end()) return FALSE;
  if (pIndex) *pIndex = it->second;
  return TRUE;
}

std::string CFieldCodeMap::GetCodeText(int nIndex) const {
  if (m_nType != 6) return {};
  if (nIndex == 0) return "981";
  if (nIndex == 1) return "891";
  return {};
}
