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

// FNV-1a over the upper-case text.
uint32_t CLiveKeys::NameHash(std::string_view upper) {
  uint32_t h = 2166136261u;
  for (char c : upper) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

bool CLiveKeys::MayHold(uint32_t hash) const {
  const uint32_t a = hash % kFilterBits, b = (hash >> 16) % kFilterBits;
  return (m_filter[a / 64] >> (a % 64) & 1) && (m_filter[b / 64] >> (b % 64) & 1);
}

void CLiveKeys::FilterAdd(const std::string& upper) {
  const uint32_t hash = NameHash(upper);
  const uint32_t a = hash % kFilterBits, b = (hash >> 16) % kFilterBits;
  m_filter[a / 64] |= uint64_t{1} << (a % 64);
  m_filter[b / 64] |= uint64_t{1} << (b % 64);
}

void CLiveKeys::RebuildFilter() {
  m_filter.fill(0);
  for (const auto& entry : m_byName) FilterAdd(entry.first);
  m_nLeftSinceFilter = 0;
}

void CLiveKeys::Unfile(CStockKey* key, const Names& names) {
  for (const std::string& name : names) {
    if (name.empty()) continue;
    auto it = m_byName.find(name);
    if (it == m_byName.end()) continue;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    if (list.empty()) {
      m_byName.erase(it);
      ++m_nLeftSinceFilter;
    }
  }
  // Bits of names gone make the filter answer "maybe" more often: it is made again once as
  // many names left as are filed (and at least a few hundred).
  if (m_nLeftSinceFilter > std::max<size_t>(256, m_byName.size())) RebuildFilter();
}

void CLiveKeys::File(CStockKey* key) {
  Names names = NamesOf(*key);
  auto it = m_names.find(key);
  if (it != m_names.end()) {
    if (it->second == names) return;
    Unfile(key, it->second);
  }
  for (const std::string& name : names) {
    if (name.empty()) continue;
    m_byName[name].push_back(key);
    FilterAdd(name);
  }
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
  // A symbol id fits the stack; the filter answers most of them before any string is made.
  char buffer[32];
  std::string longer;
  char* upper = buffer;
  if (id.size() > sizeof buffer) {
    longer.resize(id.size());
    upper = longer.data();
  }
  for (size_t i = 0; i < id.size(); ++i) upper[i] = win::UpperAscii(id[i]);
  const std::string_view name(upper, id.size());
  if (!MayHold(NameHash(name))) return none;
  auto it = m_byName.find(std::string(name));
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
