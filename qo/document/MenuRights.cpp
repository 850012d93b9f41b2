#include "qo/document/MenuRights.h"

namespace {

constexpr char kPageSuffix[] = ";PG,";

bool Find(const std::map<std::string, std::string>& map, const std::string& key,
          std::string& value) {
  const auto it = map.find(key);
  if (it == map.end()) return false;
  value = it->second;
  return true;
}

}  // namespace

BOOL CMenuRights::GetAddressDescription(const std::string& address,
                                        std::string& description) const {
  std::string key = address;
  if (const size_t at = address.find(std::string("?") + kPageSuffix); at != std::string::npos)
    key = address.substr(0, at);
  else if (const size_t pg = address.find(kPageSuffix); pg != std::string::npos)
    key = address.substr(0, pg);
  if (Find(m_learned, key, description) || Find(m_configured, key, description)) return TRUE;
  if (const size_t semi = key.find(';'); semi != std::string::npos)
    return Find(m_learned, key.substr(0, semi), description) ? TRUE : FALSE;
  return FALSE;
}

void CMenuRights::AddAddressDescription(const std::string& key, const std::string& description) {
  if (!key.empty() && !description.empty()) m_learned[key] = description;
}

void CMenuRights::SetConfiguredDescription(const std::string& path,
                                           const std::string& description) {
  if (!path.empty()) m_configured[path] = description;
}

void CMenuRights::ClearDescriptions() {
  m_learned.clear();
  m_configured.clear();
}

CMenuRights* GetMenuRights() {
  static CMenuRights rights;
  return &rights;
}
