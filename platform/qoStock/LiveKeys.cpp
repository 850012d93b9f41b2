#include "qoStock/LiveKeys.h"

#include <algorithm>

#include "qoStock/StockKey.h"
#include "win/TextCase.h"

CLiveKeys& CLiveKeys::Instance() {
  static CLiveKeys* keys = new CLiveKeys;  // lives on: keys may go while the program ends
  return *keys;
}

CLiveKeys::CLiveKeys() {
  // Short chains: every notice looks its symbol up once.
  m_byName.max_load_factor(0.5f);
  m_byName.reserve(8192);
}

CLiveKeys::Names CLiveKeys::NamesOf(const CStockKey& key) {
  Names names;
  key.GetID(names[0]);
  key.GetReadID(names[1]);
  names[0] = win::UpperAscii(std::move(names[0]));
  names[1] = win::UpperAscii(std::move(names[1]));
  if (names[1] == names[0]) names[1].clear();
  return names;
}

void CLiveKeys::Unfile(CStockKey* key, const Names& names) {
  for (const std::string& name : names) {
    if (name.empty()) continue;
    auto it = m_byName.find(name);
    if (it == m_byName.end()) continue;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    if (list.empty()) m_byName.erase(it);
  }
}

void CLiveKeys::File(CStockKey* key) {
  Names names = NamesOf(*key);
  auto it = m_names.find(key);
  if (it != m_names.end()) {
    if (it->second == names) return;
    Unfile(key, it->second);
  }
  for (const std::string& name : names)
    if (!name.empty()) m_byName[name].push_back(key);
  m_names[key] = std::move(names);
  ++m_nChanges;
}

void CLiveKeys::Remove(CStockKey* key) {
  auto it = m_names.find(key);
  if (it == m_names.end()) return;
  Unfile(key, it->second);
  m_names.erase(it);
  ++m_nChanges;
}

const std::vector<CStockKey*>& CLiveKeys::Find(std::string_view id) const {
  static const std::vector<CStockKey*> none;
  if (id.empty()) return none;
  if (m_nLastChanges == m_nChanges && id == m_lastID) return *m_pLast;
  std::string upper(id);
  for (char& c : upper) c = win::UpperAscii(c);
  auto it = m_byName.find(upper);
  m_pLast = it != m_byName.end() ? &it->second : &none;
  m_lastID.assign(id);
  m_nLastChanges = m_nChanges;
  return *m_pLast;
}

std::vector<CStockKey*> CLiveKeys::All() const {
  std::vector<CStockKey*> keys;
  keys.reserve(m_names.size());
  for (const auto& [key, names] : m_names) keys.push_back(const_cast<CStockKey*>(key));
  return keys;
}
