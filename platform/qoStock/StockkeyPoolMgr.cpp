/*
 * Keeps one shared key per symbol and counts who needs it. Ids are normalised first, then Acquire
 * creates or finds the key and adds a reference, and Release takes one away and destroys the key
 * with the last. The pool's own add and the quote lists both go through this pair, so each Acquire
 * that counted must be matched by one Release of the same sort. Data notices come in from outside
 * and are passed to those live keys that belong to this pool.
 */
#include "qoStock/StockkeyPoolMgr.h"

#include <cstring>

#include "qoStock/LiveKeys.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

CStockkeyPoolMgr::CStockkeyPoolMgr(int) {}

CStockkeyPoolMgr::~CStockkeyPoolMgr() = default;

BOOL CStockkeyPoolMgr::Init(const std::string& name) {
  m_strName = name;
  return TRUE;
}

// Drops blanks and tabs wherever they stand and upper-cases the rest, so " 23 30.tw" becomes
// "2330.TW". The map is keyed by this form, so a lookup must use it too.
std::string CStockkeyPoolMgr::Norm(const std::string& id) {
  std::string s;
  for (char c : id)
    if (c != ' ' && c != '\t') s += win::UpperAscii(c);
  return s;
}

// Repeated ids are kept, and each one then takes a reference of its own.
std::vector<std::string> CStockkeyPoolMgr::SplitIDs(const std::string& ids) {
  std::vector<std::string> out;
  for (const std::string& item : win::Split(ids, ',', win::SplitEmpty::Drop)) {
    std::string id = Norm(item);
    if (!id.empty()) out.push_back(std::move(id));
  }
  return out;
}

// The pool's own hold counts once however often it is added, while each list entry counts
// separately: two own adds and one list entry make 2 references. A failed Setup returns null and
// leaves nothing in the pool. For a key already there, kind has no effect.
CStockKey* CStockkeyPoolMgr::Acquire(const std::string& id, bool own, int kind, bool bQuote,
                                     bool bTick) {
  const std::string norm = Norm(id);
  if (norm.empty()) return nullptr;
  auto it = m_keys.find(norm);
  if (it == m_keys.end()) {
    auto key = std::make_unique<CStockKey>();
    if (!key->Setup(norm, kind)) return nullptr;
    m_members.insert(key.get());
    it = m_keys.emplace(norm, Entry{std::move(key), 0, false}).first;
  }
  Entry& e = it->second;
  if (own) {
    if (!e.own) ++e.refs;
    e.own = true;
  } else {
    ++e.refs;
  }
  if (bQuote) e.key->UpdateQuote();
  if (bTick) e.key->UpdateTick(TICK_TRADES, 0, 0);
  return e.key.get();
}

// Expects an id already normalised. An own release without an own hold stops early, or it would
// use up a reference that belongs to a quote list.
void CStockkeyPoolMgr::Release(const std::string& norm, bool own) {
  auto it = m_keys.find(norm);
  if (it == m_keys.end()) return;
  Entry& e = it->second;
  if (own) {
    if (!e.own) return;
    e.own = false;
  }
  if (--e.refs <= 0) {
    // The raw pointer has to leave m_members first, as erasing the map entry destroys the key and
    // the entry e refers to.
    m_members.erase(e.key.get());
    m_keys.erase(it);
  }
}

BOOL CStockkeyPoolMgr::AddPoolStockKey(const std::string& id, int kind, int bQuote, int bTick) {
  return Acquire(id, true, kind, bQuote != 0, bTick != 0) ? TRUE : FALSE;
}

// Gives up the pool's own hold only; the key lives on while a quote list names the symbol.
BOOL CStockkeyPoolMgr::DelPoolStockKey(const std::string& id) {
  const std::string norm = Norm(id);
  auto it = m_keys.find(norm);
  if (it == m_keys.end() || !it->second.own) return FALSE;
  Release(norm, true);
  return TRUE;
}

CStockKey* CStockkeyPoolMgr::GetPoolStockKey(const std::string& id) const {
  const std::string norm = Norm(id);
  auto it = m_keys.find(norm);
  if (it != m_keys.end()) return it->second.key.get();
  // No direct match, so each key is asked whether it answers to this id.
  for (const auto& [k, e] : m_keys)
    if (e.key->IsMyID(norm)) return e.key.get();
  return nullptr;
}

// The lists go with their keys, so old handles become unknown. The handle counter runs on, which
// keeps an old handle from meaning a new list.
void CStockkeyPoolMgr::ClearPoolStockKey() {
  m_lists.clear();
  m_members.clear();
  m_keys.clear();
}

int CStockkeyPoolMgr::AddQuoteListWithData(const std::string& ids, bool bQuote, bool bTick, bool) {
  std::vector<std::string> taken;
  for (const std::string& id : SplitIDs(ids))
    if (Acquire(id, false, 0, bQuote, bTick)) taken.push_back(id);
  // Only ids that got a key are stored, so removing the list releases exactly what was taken.
  if (taken.empty()) return 0;
  const int handle = m_nextHandle++;
  m_lists[handle] = std::move(taken);
  return handle;
}

BOOL CStockkeyPoolMgr::UpdateQuoteListWithData(int handle, const std::string& ids, bool bQuote,
                                               bool bTick) {
  auto it = m_lists.find(handle);
  if (it == m_lists.end()) return FALSE;
  // Take the new symbols before letting the old ones go, so shared keys keep their data.
  std::vector<std::string> taken;
  for (const std::string& id : SplitIDs(ids))
    if (Acquire(id, false, 0, bQuote, bTick)) taken.push_back(id);
  for (const std::string& id : it->second) Release(id, false);
  if (taken.empty())
    m_lists.erase(it);
  else
    it->second = std::move(taken);
  return TRUE;
}

BOOL CStockkeyPoolMgr::RemoveQuoteListWithData(int handle) {
  auto it = m_lists.find(handle);
  if (it == m_lists.end()) return FALSE;
  for (const std::string& id : it->second) Release(id, false);
  m_lists.erase(it);
  return TRUE;
}

BOOL CStockkeyPoolMgr::UpdateStocksData(int flag, const std::string& ids) {
  BOOL any = FALSE;
  for (const std::string& id : SplitIDs(ids)) {
    // Refreshes keys already in the pool; an id without one is skipped, not added.
    CStockKey* key = GetPoolStockKey(id);
    if (key && (flag & 1) && key->UpdateQuote()) any = TRUE;
  }
  return any;
}

int CStockkeyPoolMgr::DoMVSDataNotify(int type, const void* record) {
  if (!record || m_members.empty()) return 0;
  if (type != MVS_Sunrise && type != MVS_SymbolChange && type != MVS_SymbolTick &&
      type != MVS_SymbolTickListChange && type != MVS_SymbolTickArray)
    return 0;  // no key takes other notices
  // Only the keys of the notice's symbol can take it: found among the live keys by name.
  const char* id = static_cast<const char*>(record);
  // The record begins with the symbol id. The bounded length copes with an id that fills its field
  // without a terminating zero.
  const auto& named =
      CLiveKeys::Instance().Find(std::string_view(id, strnlen(id, MV_SYMBOL_ID_SIZE)));
  // Taking a notice makes or drops no key, so the list stays as it is while the keys take it.
  int taken = 0;
  // The live keys may belong to other owners, hence the membership test. The loop does not stop at
  // the first taker, so each matching key gets the notice.
  for (CStockKey* key : named)
    if (m_members.count(key) && key->OnMVSDataNotify(type, record)) taken = 1;
  return taken;
}
