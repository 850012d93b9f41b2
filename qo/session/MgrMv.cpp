#include "qo/session/MgrMv.h"

#include <cctype>

CMgrMv::CMgrMv() { m_strName = "MgrMV"; }

void CMgrMv::SetRegion(const std::string& region) {
  if (region.empty()) {
    m_strRegion = "TW";
    return;
  }
  m_strRegion = region;
  for (char& c : m_strRegion) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
