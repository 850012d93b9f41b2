/*
 * Keeps symbols in a map keyed by upper-case id, with m_order holding the same keys in the order
 * they were added. Rebuilds and exchange notices fill both from one process-wide symbol master,
 * while AddEntry takes a ready-made entry. The lookups find an entry by id, code or name and
 * answer one of its fields as text or number. Writers hold m_lock exclusively and readers share
 * it; the Locked helpers and FindQuery expect their caller to hold it already.
 */
#include "qoSymbol/SymbolTableMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "MVSim/SymbolMaster.h"
#include "qoSymbol/TextCopy.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

using qosymbol::detail::CopyText;

SymbolTableEntry FromSim(const mvsim::SimSymbol& s) {
  SymbolTableEntry e;
  e.info.nExch = s.exchange;
  CopyText(e.info.szID, s.id);
  CopyText(e.info.szCode, s.code);
  CopyText(e.info.szName, s.name);
  // The type is stored twice: narrowed to 16 bits in the fixed-layout record, and as it comes in
  // e.type, which the kind and category queries read.
  e.info.nKind = static_cast<int16_t>(s.type);
  e.type = s.type;
  e.subType = s.subType;
  e.englishName = s.englishName;
  e.exchCode = s.exchangeCode;
  e.decimals = s.decimals;
  return e;
}

int Category(int type) {
  switch (type) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 3;
    case 7:
      return 4;
    case 16:
      return 5;
    default:
      return 6;
  }
}

// The ids of an exchange-symbol notice: count fields of 19 characters, blank or zero padded.
std::vector<std::string> SplitIDs(const char* ids, int count) {
  std::vector<std::string> out;
  if (!ids || count <= 0) return out;
  for (int i = 0; i < count; ++i) {
    // Fields sit at fixed offsets (0, 19, 38) with no separator, so ids must hold count of them. A
    // zero ends a field early, and a blank field is dropped, so fewer than count ids may come
    // back.
    const std::string id = win::TrimRight({ids + i * 19, strnlen(ids + i * 19, 19)}, " ");
    if (!id.empty()) out.push_back(id);
  }
  return out;
}

const mvsim::CSymbolMaster& Master() {
  // Loaded once, on first use; the language makes concurrent first calls wait for that load.
  static const mvsim::CSymbolMaster master = [] {
    mvsim::CSymbolMaster m;
    m.Load(true, std::string());
    return m;
  }();
  return master;
}

// The integer answers of an entry.
BOOL IntOf(const SymbolTableEntry& e, int query, int& out) {
  switch (query) {
    case SYMQ_KIND:
      out = e.type;
      return TRUE;
    case SYMQ_SUBTYPE:
      out = e.subType;
      return TRUE;
    case SYMQ_EXCHANGE:
      out = e.info.nExch;
      return TRUE;
    case SYMQ_CATEGORY:
      out = Category(e.type);
      return TRUE;
    case SYMQ_DECIMALS:
      out = e.decimals;
      return TRUE;
    default:
      // Text-only queries such as SYMQ_NAME end here with out untouched.
      return FALSE;
  }
}

}  // namespace

CSymbolTableMgr::CSymbolTableMgr() = default;
CSymbolTableMgr::~CSymbolTableMgr() = default;

// A negative exch rebuilds the whole table, any other value just that exchange. The result is the
// size of the whole table, not the number of symbols loaded.
int CSymbolTableMgr::RebuildSymbolTable(const std::string&, int exch) {
  std::unique_lock<std::shared_mutex> guard(m_lock);
  if (exch < 0) {
    m_entries.clear();
    m_order.clear();
  } else {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      if (it->second.info.nExch == exch) {
        // The order entry goes first, because it->first is gone once the map entry is erased.
        m_order.erase(std::remove(m_order.begin(), m_order.end(), it->first), m_order.end());
        it = m_entries.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Symbols of a single rebuilt exchange join the end of the order: A1, B1, A2 becomes B1, A1, A2
  // after rebuilding A.
  for (const auto& s : Master().Symbols())
    if (exch < 0 || s.exchange == exch) AddEntryLocked(FromSim(s));
  return static_cast<int>(m_entries.size());
}

void CSymbolTableMgr::AddEntry(const SymbolTableEntry& entry) {
  std::unique_lock<std::shared_mutex> guard(m_lock);
  AddEntryLocked(entry);
}

void CSymbolTableMgr::AddEntryLocked(const SymbolTableEntry& entry) {
  const std::string key = win::UpperAscii(entry.info.szID);
  if (key.empty()) return;
  // Must run before the assignment below, which creates the key. A known id keeps its place in the
  // order and only its data is replaced.
  if (m_entries.find(key) == m_entries.end()) m_order.push_back(key);
  m_entries[key] = entry;
}

int CSymbolTableMgr::AddSymbols(int exch, const char* ids, int count) {
  std::unique_lock<std::shared_mutex> guard(m_lock);
  int n = 0;
  for (const auto& id : SplitIDs(ids, count)) {
    const mvsim::SimSymbol* s = Master().Find(id);
    // Ids the master doesn't know, or knows under another exchange, are skipped and not counted.
    if (s && s->exchange == exch) {
      AddEntryLocked(FromSim(*s));
      ++n;
    }
  }
  return n;
}

int CSymbolTableMgr::UpdateSymbols(int exch, const char* ids, int count) {
  // Adding overwrites an existing entry, so an update is the same operation; an id not yet in the
  // table is added.
  return AddSymbols(exch, ids, count);
}

int CSymbolTableMgr::RemoveSymbols(int exch, const char* ids, int count) {
  std::unique_lock<std::shared_mutex> guard(m_lock);
  int n = 0;
  for (const auto& id : SplitIDs(ids, count)) {
    auto it = m_entries.find(win::UpperAscii(id));
    if (it == m_entries.end() || it->second.info.nExch != exch) continue;
    m_order.erase(std::remove(m_order.begin(), m_order.end(), it->first), m_order.end());
    m_entries.erase(it);
    ++n;
  }
  return n;
}

void CSymbolTableMgr::InitAuthorizedExch(const std::vector<std::string>& exchCodes) {
  std::unique_lock<std::shared_mutex> guard(m_lock);
  m_authExch.clear();
  for (const auto& c : exchCodes) m_authExch.insert(win::UpperAscii(c));
}

BOOL CSymbolTableMgr::IsAuthorizedExch(const std::string& exchCode) const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  // An empty set means no restriction: every exchange passes until codes are given.
  return m_authExch.empty() || m_authExch.count(win::UpperAscii(exchCode)) != 0;
}

// The lock ends on return, so the pointer into the map is good only until that entry is removed or
// rebuilt.
const SymbolTableEntry* CSymbolTableMgr::Find(const std::string& id) const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  return FindLocked(id);
}

const SymbolTableEntry* CSymbolTableMgr::FindLocked(const std::string& id) const {
  auto it = m_entries.find(win::UpperAscii(id));
  return it == m_entries.end() ? nullptr : &it->second;
}

const SymbolTableEntry* CSymbolTableMgr::FindQuery(int query, const std::string& id,
                                                   const std::string& key2) const {
  if (id.empty()) return nullptr;
  const bool plainCode = id.find('.') == std::string::npos;
  // "2330" with key2 "TW" looks up "2330.TW" and nothing else; an id that already has a dot
  // ignores key2.
  if (plainCode && !key2.empty()) return FindLocked(id + "." + key2);
  if (const SymbolTableEntry* e = FindLocked(id)) return e;
  // Only the id and name queries go on to match a bare code against szCode, where the first hit in
  // table order wins.
  if (!plainCode || (query != SYMQ_ID && query != SYMQ_NAME)) return nullptr;
  for (const auto& key : m_order) {
    const SymbolTableEntry& e = m_entries.at(key);
    if (win::EqualNoCase(e.info.szCode, id)) return &e;
  }
  return nullptr;
}

size_t CSymbolTableMgr::GetCount() const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  return m_entries.size();
}

std::vector<const SymbolTableEntry*> CSymbolTableMgr::GetEntries() const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  std::vector<const SymbolTableEntry*> out;
  out.reserve(m_order.size());
  // at() relies on every key in m_order being in the map, so the two must change together.
  for (const auto& key : m_order) out.push_back(&m_entries.at(key));
  return out;
}

BOOL CSymbolTableMgr::LookUpSymbolGetString(int query, const std::string& id,
                                            const std::string& key2, std::string& out) const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  const SymbolTableEntry* e = FindQuery(query, id, key2);
  if (!e) return FALSE;
  switch (query) {
    case SYMQ_ID:
      out = e->info.szID;
      break;
    case SYMQ_NAME:
      out = e->info.szName;
      break;
    case SYMQ_CODE:
      out = e->info.szCode;
      break;
    case SYMQ_ENGLISH:
      out = e->englishName;
      break;
    // The exchange is its code text here, while LookUpSymbolGetInt answers the same query with the
    // exchange number.
    case SYMQ_EXCHANGE:
      out = e->exchCode;
      break;
    default: {
      int v = 0;
      if (!IntOf(*e, query, v)) return FALSE;
      out = std::to_string(v);
    }
  }
  return TRUE;
}

BOOL CSymbolTableMgr::LookUpSymbolGetInt(int query, const std::string& id, const std::string& key2,
                                         int& out) const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  const SymbolTableEntry* e = FindQuery(query, id, key2);
  return e && IntOf(*e, query, out) ? TRUE : FALSE;
}

BOOL CSymbolTableMgr::LookUpSymbolGetValue(int query, const std::string& id,
                                           const std::string& key2, long& out) const {
  int v = 0;
  // No lock is taken here because LookUpSymbolGetInt takes it, and a thread must not lock a
  // shared_mutex it already holds.
  if (!LookUpSymbolGetInt(query, id, key2, v)) return FALSE;
  out = v;
  return TRUE;
}

BOOL CSymbolTableMgr::LookUpNameGetSymbolID(const std::string& name, std::string& id) const {
  if (name.empty()) return FALSE;
  std::shared_lock<std::shared_mutex> guard(m_lock);
  const std::string upper = win::UpperAscii(name);
  for (const auto& key : m_order) {
    const SymbolTableEntry& e = m_entries.at(key);
    // The name must match exactly, while the code and English name ignore ASCII case.
    if (name == e.info.szName || upper == win::UpperAscii(e.info.szCode) ||
        upper == win::UpperAscii(e.englishName)) {
      id = e.info.szID;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CSymbolTableMgr::MapExchIDsToExchName(const std::string& ids, std::string& names) const {
  std::vector<std::string> pieces = win::Split(ids, ',', win::SplitEmpty::Drop);
  if (pieces.empty()) return FALSE;
  std::shared_lock<std::shared_mutex> guard(m_lock);
  std::string out;
  for (const std::string& piece : pieces) {
    const int id = std::atoi(piece.c_str());
    // The first entry of the exchange that has a code supplies it. With 1 as "TW" and no entry for
    // 99, "1,99" gives "TW"; the answer is TRUE even if no number matched.
    for (const auto& [key, entry] : m_entries) {
      if (entry.info.nExch != id || entry.exchCode.empty()) continue;
      if (!out.empty()) out += ',';
      out += entry.exchCode;
      break;
    }
  }
  names = out;
  return TRUE;
}

BOOL CSymbolTableMgr::GetSymbolAndExchID(const std::string& id,
                                         std::pair<std::string, std::string>& out) const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  // Exact id only: a bare code isn't completed or searched for as in FindQuery.
  const SymbolTableEntry* e = FindLocked(id);
  if (!e) return FALSE;
  out = {e->info.szCode, e->exchCode};
  return TRUE;
}

std::string CSymbolTableMgr::GetExchCode(int exch) const {
  std::shared_lock<std::shared_mutex> guard(m_lock);
  for (const auto& key : m_order) {
    const SymbolTableEntry& e = m_entries.at(key);
    if (e.info.nExch == exch) return e.exchCode;
  }
  return {};
}
