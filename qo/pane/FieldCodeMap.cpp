#include "qo/pane/FieldCodeMap.h"

#include <iterator>

void CFieldCodeMap::Fill(int nType, int nVariant) {
  m_map.clear();
  m_nType = nType;
  switch (nType) {
    case 2:
      m_map = {{"*1", 0}, {"*2", 1}, {"*3", 2}, {"*4", 3}};
      break;
    case 3:
      // The K-line pane's codes: the digits of number n under either keyboard, "*" or "/" before
      // them; a few numbers have other digits under the second keyboard, which also has 29, 30.
      if (nVariant == 0 || nVariant == 1) {
        static const char* const kDigits[] = {"00", "01", "02", "03", "04", "05", "09", "07",
                                              "08", "84", "83", "85", "82", "81", "80", "79",
                                              "78", "77", "76", "75", "74", "73", "71", "72",
                                              "86", "87", "88", "89", "90"};
        const std::string lead = nVariant == 0 ? "*" : "/";
        for (int n = 0; n < static_cast<int>(std::size(kDigits)); ++n) m_map[lead + kDigits[n]] = n;
        if (nVariant == 1) {
          for (const char* old : {"/02", "/03", "/04"}) m_map.erase(old);
          m_map["/28"] = 2;
          m_map["/32"] = 3;
          m_map["/27"] = 4;
          m_map["/23"] = 29;
          m_map["/26"] = 30;
        }
      }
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
