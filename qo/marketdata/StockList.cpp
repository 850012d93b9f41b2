/*
 * Keeps the rows behind a symbol list: builds them from the list manager, engine records or a
 * ranking key's ticks, checks them against their source and loads keys and quotes for them. Setup
 * picks the source by list type and stores the id asked for (m_listId) beside the one really used
 * (m_realId), which Reload checks later. Entries with a ':' in their id are labels, held apart
 * from the rows with their list position, so row numbers and list positions can differ.
 * OnDataNotify turns engine notices into row numbers through a lookup table that must have been
 * filled first. Group and special lists replace set-up but share the rows.
 */
#include "qo/marketdata/StockList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppHost.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/MarketDataDetail.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

using marketdata::detail::AppID;

// Stops at the first null byte or after n bytes, so a field filled to its last byte without a
// terminator is still read within its bounds.
std::string FieldText(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

template <size_t N>
void CopyText(char (&dst)[N], const std::string& src) {
  // The zero fill plus the N - 1 limit keep the field terminated: a 20-byte field takes at most 19
  // bytes of text, the rest is cut.
  std::memset(dst, 0, N);
  std::memcpy(dst, src.data(), std::min(src.size(), N - 1));
}

// Texts are compared up to their terminator, so leftover bytes behind it do not make two equal
// symbols differ.
BOOL SymbolInfoDiffers(const SymbolInfo& a, const SymbolInfo& b) {
  return !(a.nExch == b.nExch && a.nKind == b.nKind &&
           FieldText(a.szID, 20) == FieldText(b.szID, 20) &&
           FieldText(a.szCode, 20) == FieldText(b.szCode, 20) &&
           FieldText(a.szName, 50) == FieldText(b.szName, 50));
}

// A key set up from a base record; null when the engine does not know the symbol.
std::unique_ptr<CStockKey> NewKeyFromRecord(const SymbolInfo& info, const char* record) {
  const std::string id = FieldText(info.szID, 20);
  if (id.empty()) return nullptr;
  auto key = std::make_unique<CStockKey>();
  if (!key->Setup(id, 0, record, AppID(), 1, false)) return nullptr;
  return key;
}

// Name of the all-symbols list.
constexpr UINT IDS_ALL_SYMBOLS = 46003;

// Engine records come in one malloc'ed block.
struct EngineBlock {
  // free() accepts null, so every early return is covered, whether or not the engine has filled p.
  char* p = nullptr;
  ~EngineBlock() { std::free(p); }
};

}  // namespace

// ---- CStockRow ----

CStockRow::CStockRow(const SymbolInfo& info, int extra) : m_info(info), m_nExtra(extra) {}

CStockRow::~CStockRow() = default;

// The row keeps its symbol info. LoadQuotes takes a row without a key as not loaded and fetches
// its base attributes again.
void CStockRow::ReleaseKey() { m_pKey.reset(); }

// ---- CStockTable ----

CStockTable::CStockTable() = default;
CStockTable::~CStockTable() { RemoveAll(); }

// FNV-1a over the symbol's bytes.
uint32_t CStockTable::Hash(const char* symbol) {
  uint32_t h = 2166136261u;
  // The cast to unsigned char keeps bytes above 127 from being sign-extended into the upper bits;
  // the multiplication wraps at 32 bits by design of the hash.
  for (const char* p = symbol; *p; ++p) {
    h ^= static_cast<unsigned char>(*p);
    h *= 16777619u;
  }
  return h;
}

// A two-bit Bloom filter: false proves the symbol was not added, true only says it may be there,
// so Lookup still asks the map. Bit 70, for example, is bit 6 of word 1.
bool CStockTable::MayHold(uint32_t hash) const {
  const uint32_t a = hash % kFilterBits, b = (hash >> 16) % kFilterBits;
  return (m_filter[a / 64] >> (a % 64) & 1) && (m_filter[b / 64] >> (b % 64) & 1);
}

// The map holds one value per symbol; further values go down the overflow chain. Adding 3, 7 and 9
// for one symbol puts 3 here, 7 in the overflow and 9 in the overflow's own overflow. Adding 7
// again stops at the table that has it and stores nothing. The result is 0 only for a null or
// empty symbol.
int CStockTable::Add(const char* symbol, int value) {
  if (!symbol || !*symbol) return 0;
  const auto [it, added] = m_map.emplace(symbol, value);
  if (added) {
    const uint32_t hash = Hash(symbol);
    const uint32_t a = hash % kFilterBits, b = (hash >> 16) % kFilterBits;
    m_filter[a / 64] |= uint64_t{1} << (a % 64);
    m_filter[b / 64] |= uint64_t{1} << (b % 64);
  }
  if (added || it->second == value) return 1;
  if (!m_pOverflow) m_pOverflow = std::make_unique<CStockTable>();
  return m_pOverflow->Add(symbol, value);
}

// Sees this table's own value only, not the overflow, and leaves value untouched when it returns
// FALSE.
BOOL CStockTable::Lookup(const char* symbol, int& value) const {
  if (!symbol || !MayHold(Hash(symbol))) return FALSE;
  const auto it = m_map.find(symbol);
  if (it == m_map.end()) return FALSE;
  value = it->second;
  return TRUE;
}

// Appends to out without clearing it. The values come in the order they were added, so the first
// one is what Lookup gives.
BOOL CStockTable::LookupAll(const char* symbol, std::vector<UINT>* out) const {
  if (!out || !symbol) return FALSE;
  BOOL any = FALSE;
  for (const CStockTable* t = this; t; t = t->m_pOverflow.get()) {
    int v = 0;
    if (t->Lookup(symbol, v)) {
      out->push_back(static_cast<UINT>(v));
      any = TRUE;
    }
  }
  return any;
}

void CStockTable::RemoveAll() {
  m_map.clear();
  // The filter cannot drop a single symbol, since symbols may share bits; it is cleared only here,
  // together with the map.
  m_filter.fill(0);
  m_pOverflow.reset();  // its destructor empties the rest of the chain
}

// ---- CStockList: life ----

CStockList::CStockList() = default;

CStockList::~CStockList() {
  // In the destructor this runs CStockList's own RemoveAll, as the derived parts are already gone.
  // The subscription is ended separately because RemoveAll does not touch it.
  RemoveAll();
  if (m_nSubscription) QuoteEngine().RemoveQuote(m_nSubscription, 1, 1);
}

void CStockList::Release() {
  // The list deletes itself with the last reference, so it must live on the heap and a caller may
  // not use its pointer after giving up its reference.
  if (--m_nRefCount <= 0) delete this;
}

std::string CStockList::GetListName() const {
  return FieldText(m_info.szName, sizeof m_info.szName);
}

// Drops what was built from the entries; m_info, the list ids and the subscription stay. The key
// index has to go with the rows because its values are row numbers.
void CStockList::RemoveAll() {
  m_rows.clear();
  m_labels.clear();
  m_keyIndex.RemoveAll();
}

IStockMgrService* CStockList::Service() const {
  // dynamic_cast gives null for a null owner and for a window that is no CStockMgr, so callers
  // have to test the result before using it.
  auto* hub = dynamic_cast<CStockMgr*>(m_pOwner);
  return hub ? hub->GetService() : nullptr;
}

// The numbers are the ones the group and special lists pass to the manager's group calls, and
// OnDataNotify compares them with the kind in a notice.
int CStockList::GroupKind() const {
  if (m_listId.GetType() == LIST_TYPE_GROUP) return 1;
  if (m_listId.GetType() == LIST_TYPE_SPECIAL) return 3;
  return 0;
}

// ---- set-up ----

BOOL CStockList::Fallback(CListID* id, int* rebuild) {
  // Does not build the first group's rows. It leaves the list empty, writes the group's id into
  // *id and sets *rebuild to 1, so TRUE with rebuild set means the caller has to set up again with
  // the new id. m_listId and m_realId are not changed.
  RemoveAll();
  IStockMgrService* service = Service();
  if (id && service && service->GetFirstGroupListID(m_pListMgr, id, 1)) {
    if (rebuild) *rebuild = 1;
    return TRUE;
  }
  return FALSE;
}

BOOL CStockList::Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild, int flag) {
  m_pOwner = hub;
  m_pListMgr = mgr;
  if (rebuild) *rebuild = 0;
  RemoveAll();
  if (!id || !mgr) return Fallback(id, rebuild);
  // work becomes m_realId. For the default list it ends up as LIST_TYPE_USER with the id of the
  // list found, while *id goes to m_listId; Reload needs both to notice that another list has
  // become the default.
  CListID work = *id;
  std::string text = id->GetID();
  BOOL ok = FALSE;
  switch (id->GetType()) {
    case LIST_TYPE_DEFAULT:
    case LIST_TYPE_USER: {
      // The default list is resolved to the id of a user list first, then found by the same
      // search. A break before ok is set leads to Fallback below.
      if (id->GetType() == LIST_TYPE_DEFAULT) {
        QOSymbolListInfo def{};
        const int idx = mgr->GetDefaultListIdx();
        if (idx < 0 || !mgr->GetQOSymbolListInfo(idx, &def, LIST_TYPE_USER)) break;
        text = def.szID;
      }
      const int n = mgr->GetQOSymbolListCount(LIST_TYPE_USER);
      for (int i = 0; i < n; ++i) {
        QOSymbolListInfo info{};
        if (!mgr->GetQOSymbolListInfo(i, &info, LIST_TYPE_USER)) break;
        // User list ids are matched ignoring case, trade list ids further down exactly. The first
        // match ends the search, even if its rows cannot be built.
        if (!win::EqualNoCase(FieldText(info.szID, 37), text)) continue;
        if (BuildFromList(i, LIST_TYPE_USER)) {
          id->SetNameAndList(mgr);
          work.SetData(LIST_TYPE_USER, FieldText(m_info.szID, 37), 1);
          ok = TRUE;
        }
        break;
      }
      break;
    }
    case LIST_TYPE_ALL:
      if (BuildAllSymbols()) {
        work.SetData(LIST_TYPE_ALL, std::string(), 1);
        ok = TRUE;
      }
      break;
    case LIST_TYPE_IDS:
      // work stays a copy of *id here, so m_realId keeps the id text that CheckBaseAttrs later
      // sends to the engine.
      ok = BuildFromIDs(text);
      break;
    case LIST_TYPE_TRADE: {
      // Trade lists are loaded on first need: the load is asked for whenever the manager reports
      // none.
      if (mgr->GetQOSymbolListCount(LIST_TYPE_TRADE) == 0) {
        QoLog().Write(QOLOG_INFO, "CStockList::Setup call LoadTSList()");
        mgr->LoadTSList();
      }
      const int n = mgr->GetQOSymbolListCount(LIST_TYPE_TRADE);
      QoLog().Write(QOLOG_INFO, "CStockList::Setup for $List_TS, ID=%s, ListCnt=%d", text.c_str(),
                    n);
      bool built = false;
      bool failed = false;
      for (int i = 0; i < n; ++i) {
        QOSymbolListInfo info{};
        if (!mgr->GetQOSymbolListInfo(i, &info, LIST_TYPE_TRADE)) {
          QoLog().Write(QOLOG_INFO, "CStockList::Setup forloop goto err_out, i = %d", i);
          failed = true;
          break;
        }
        if (FieldText(info.szID, 37) == text) {
          built = BuildFromList(i, LIST_TYPE_TRADE);
          break;
        }
      }
      // A list that could not be read leaves ok FALSE and goes to Fallback; an id that was merely
      // not found goes on below.
      if (failed) break;
      // With flag set, an id that was not built takes the head of the first trade list into
      // m_info; no rows are read for it.
      if (!built && flag) {
        QoLog().Write(QOLOG_INFO, "CStockList::Setup not find");
        if (!mgr->GetQOSymbolListInfo(0, &m_info, LIST_TYPE_TRADE)) {
          QoLog().Write(QOLOG_INFO, "CStockList::Setup ASSERT and return FALSE");
          return FALSE;
        }
      }
      QoLog().Write(QOLOG_INFO, "CStockList::Setup listRealID.SetData, ID=%s", m_info.szID);
      work.SetData(LIST_TYPE_TRADE, FieldText(m_info.szID, 37), 1);
      ok = TRUE;
      break;
    }
    default:
      break;
  }
  if (!ok) return Fallback(id, rebuild);
  m_listId = *id;
  m_realId = work;
  return TRUE;
}

// Splits the entries into rows and labels. For AAA.X, :Tech, BBB.X it makes row 0 (AAA.X), a label
// "Tech" at position 1 and row 1 (BBB.X). Row 1 thus sits at list position 2, which is why the
// editing methods take a position and a row index.
BOOL CStockList::BuildFromList(int index, int type) {
  if (!m_pListMgr || index >= m_pListMgr->GetQOSymbolListCount(type)) return FALSE;
  QOSymbolListInfo info{};
  if (!m_pListMgr->GetQOSymbolListInfo(index, &info, type)) return FALSE;
  const std::string id = FieldText(info.szID, 37);
  const int n = m_pListMgr->GetQOSymbolCount(id, type);
  std::string ids;
  std::vector<std::string> entries;
  m_pListMgr->GetSymbolListIDs(type, id, ids, &entries);
  RemoveAll();
  for (int k = 0; k < n; ++k) {
    SymbolInfo si{};
    if (!m_pListMgr->GetQOSymbolInfo(id, k, &si, type)) return FALSE;
    if (std::strchr(si.szID, ':')) {
      if (k < static_cast<int>(entries.size()) && entries[k].find(':') != std::string::npos) {
        std::string text = entries[k];
        text.erase(text.find(':'), 1);
        m_labels.push_back({k, text});
      }
    } else {
      m_rows.push_back(std::make_unique<CStockRow>(si));
    }
  }
  // Taken over only after every entry was read, so a failed build leaves the previous list's head
  // in place.
  m_info = info;
  return TRUE;
}

BOOL CStockList::BuildAllSymbols() {
  SymbolInfo* block = nullptr;
  int count = 0;
  if (!m_pListMgr || !m_pListMgr->GetSymbolInfos(-1, -1, &block, &count)) return FALSE;
  // This block comes from new[] and is owned by a unique_ptr to an array; engine blocks come from
  // malloc and need EngineBlock instead.
  const std::unique_ptr<SymbolInfo[]> records(block);
  RemoveAll();
  for (int i = 0; i < count; ++i)
    if (!std::strchr(records[i].szID, ':'))
      m_rows.push_back(std::make_unique<CStockRow>(records[i]));
  // Cut on a character boundary to the name's room.
  ::LoadString(AfxGetResourceHandle(), IDS_ALL_SYMBOLS, m_info.szName, sizeof m_info.szName);
  return TRUE;
}

BOOL CStockList::BuildFromIDs(const std::string& ids) {
  // An empty id text is a valid empty list. The return comes before RemoveAll, so it relies on
  // Setup having emptied the rows.
  if (ids.empty()) return TRUE;
  EngineBlock block;
  int count = 0;
  if (!QuoteEngine().GetBaseAttrs(ids.c_str(), &block.p, &count, 1) || !block.p) return FALSE;
  RemoveAll();
  for (int i = 0; i < count; ++i) {
    SymbolInfo si;
    // Records lie 1108 bytes apart, so record 2 starts at byte 2216; only the leading SymbolInfo
    // is taken. The size_t cast keeps the offset from overflowing an int, and memcpy asks for no
    // alignment.
    std::memcpy(&si, block.p + static_cast<size_t>(i) * kBaseAttrRecordSize, sizeof si);
    m_rows.push_back(std::make_unique<CStockRow>(si));
  }
  return TRUE;
}

// Each 100-byte record holds a SymbolInfo at its start and the extra value at byte 96, so row 1
// reads from bytes 100 and 196. The records are copied and stay the caller's. Null records give an
// empty list and TRUE.
BOOL CStockList::SetupFromBenchmarks(const void* records, int count) {
  RemoveAll();
  const char* p = static_cast<const char*>(records);
  for (int i = 0; p && i < count; ++i) {
    SymbolInfo si;
    std::memcpy(&si, p + i * 100, sizeof si);
    int32_t extra = 0;
    std::memcpy(&extra, p + i * 100 + 96, sizeof extra);
    m_rows.push_back(std::make_unique<CStockRow>(si, extra));
  }
  return TRUE;
}

// Here the SymbolInfo records are packed side by side, unlike the 1108-byte records the engine
// returns, so the step is sizeof(SymbolInfo). The caller keeps the block.
BOOL CStockList::SetupFromBaseAttrs(const void* records, int count) {
  RemoveAll();
  const char* p = static_cast<const char*>(records);
  for (int i = 0; p && i < count; ++i) {
    SymbolInfo si;
    std::memcpy(&si, p + i * sizeof(SymbolInfo), sizeof si);
    m_rows.push_back(std::make_unique<CStockRow>(si));
  }
  return TRUE;
}

void CStockList::RebuildLabels() {
  // An edit shifts the positions of the labels behind it, so they are all read again from the
  // manager. Every list type but trade is looked up among the user lists.
  m_labels.clear();
  if (!m_pListMgr) return;
  const int type = m_listId.GetType() == LIST_TYPE_TRADE ? LIST_TYPE_TRADE : LIST_TYPE_USER;
  const std::string id = FieldText(m_info.szID, 37);
  const int n = m_pListMgr->GetQOSymbolCount(id, type);
  for (int k = 0; k < n; ++k) {
    SymbolInfo si{};
    if (m_pListMgr->GetQOSymbolInfo(id, k, &si, type) && std::strchr(si.szID, ':'))
      m_labels.push_back({k, FieldText(si.szID, 20)});
  }
}

// ---- up-to-date check ----

BOOL CStockList::Reload() {
  // Only compares and does not replace rows: TRUE means the list still matches its source, FALSE
  // that it has to be set up again.
  if (!m_pListMgr) return FALSE;
  int type = m_listId.GetType();
  std::string realText = m_realId.GetID();
  if (type == LIST_TYPE_DEFAULT) {
    QOSymbolListInfo def{};
    const int idx = m_pListMgr->GetDefaultListIdx();
    if (idx < 0 || !m_pListMgr->GetQOSymbolListInfo(idx, &def, LIST_TYPE_USER)) return FALSE;
    // The list that is the default now must have the id and name this one was set up with. If so,
    // the check goes on as for a user list.
    if (!win::EqualNoCase(FieldText(def.szID, 37), realText) ||
        !win::EqualNoCase(FieldText(def.szName, 65), FieldText(m_info.szName, 65)))
      return FALSE;
    type = LIST_TYPE_USER;
  }
  if (type == LIST_TYPE_USER || type == LIST_TYPE_TRADE) {
    const int n = m_pListMgr->GetQOSymbolListCount(type);
    for (int i = 0; i < n; ++i) {
      QOSymbolListInfo info{};
      if (!m_pListMgr->GetQOSymbolListInfo(i, &info, type)) return FALSE;
      if (FieldText(info.szID, 37) != realText) continue;
      if (FieldText(info.szName, 65) != FieldText(m_info.szName, 65)) return FALSE;
      return CheckList(i, type);
    }
    return FALSE;
  }
  if (type == LIST_TYPE_ALL) return CheckAllSymbols();
  if (type == LIST_TYPE_IDS) return CheckBaseAttrs(realText);
  return FALSE;
}

BOOL CStockList::CheckList(int index, int type) {
  QOSymbolListInfo info{};
  if (!m_pListMgr->GetQOSymbolListInfo(index, &info, type)) return FALSE;
  const std::string id = FieldText(info.szID, 37);
  std::string ids;
  std::vector<std::string> entries;
  m_pListMgr->GetSymbolListIDs(type, id, ids, &entries);
  // Every entry checked below uses up one row or one label. With equal totals, a walk that ends
  // without a mismatch has therefore covered all rows and all labels.
  if (entries.size() != m_rows.size() + m_labels.size()) return FALSE;
  // Two cursors walk the one entry list. With a label at position 1 of three entries, entry 0 is
  // checked against row 0, entry 1 against label 0 and entry 2 against row 1.
  size_t row = 0, label = 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    SymbolInfo si{};
    if (!m_pListMgr->GetQOSymbolInfo(id, static_cast<int>(k), &si, type)) return FALSE;
    if (std::strchr(si.szID, ':')) {
      std::string want = entries[k];
      // The manager may call an entry a label although its text lost the ':'.
      if (const auto colon = want.rfind(':'); colon != std::string::npos) want.erase(colon, 1);
      if (label >= m_labels.size() || m_labels[label].position != static_cast<int>(k) ||
          !win::EqualNoCase(m_labels[label].text, want)) {
        RebuildLabels();
        return FALSE;
      }
      ++label;
    } else {
      if (row >= m_rows.size() || SymbolInfoDiffers(si, m_rows[row]->m_info)) return FALSE;
      ++row;
    }
  }
  return TRUE;
}

BOOL CStockList::CheckAllSymbols() {
  SymbolInfo* block = nullptr;
  int count = 0;
  if (!m_pListMgr->GetSymbolInfos(-1, -1, &block, &count)) return FALSE;
  const std::unique_ptr<SymbolInfo[]> records(block);
  size_t row = 0;
  BOOL same = TRUE;
  for (int i = 0; i < count && same; ++i) {
    if (std::strchr(records[i].szID, ':')) continue;
    // The bound is tested first, so row moves on only when there is a row to compare.
    same = row < m_rows.size() && !SymbolInfoDiffers(records[i], m_rows[row++]->m_info);
  }
  // The second test catches rows left over, as when the source has lost its last symbols.
  return same && row == m_rows.size();
}

BOOL CStockList::CheckBaseAttrs(const std::string& ids) {
  if (ids.empty()) return m_rows.empty();
  EngineBlock block;
  int count = 0;
  if (!QuoteEngine().GetBaseAttrs(ids.c_str(), &block.p, &count, 1) || !block.p) return FALSE;
  // Has to come before the loop, which uses the record number as an index into m_rows.
  if (count != GetCount()) return FALSE;
  for (int i = 0; i < count; ++i) {
    SymbolInfo si;
    std::memcpy(&si, block.p + static_cast<size_t>(i) * kBaseAttrRecordSize, sizeof si);
    if (SymbolInfoDiffers(si, m_rows[i]->m_info)) return FALSE;
  }
  return TRUE;
}

// ---- rows ----

int CStockList::GetRowKey(char* out, const CStockRow* row, BOOL stripExchange) {
  // out needs room for 20 bytes: up to 19 characters and the terminator. It is emptied first, so
  // it is a valid string even when the result is 0.
  if (!out) return 0;
  out[0] = '\0';
  if (!row) return 0;
  std::string key = win::TrimRight(FieldText(row->m_info.szID, 19), " \t");
  if (stripExchange) {
    const auto dot = key.rfind('.');
    // Only the part from the last dot is cut: A.B.X becomes A.B, and .X becomes empty.
    if (dot == 0)
      key.clear();
    else if (dot != std::string::npos)
      key.resize(dot);
  }
  std::memcpy(out, key.c_str(), key.size() + 1);
  return static_cast<int>(key.size());
}

int CStockList::GetSymbolID(int index, char* out, BOOL stripExchange) const {
  if (!out) return 0;
  out[0] = '\0';
  if (index < 0 || index >= GetCount()) return 0;
  const size_t full = strnlen(m_rows[index]->m_info.szID, 20);
  // An id that fills all 20 bytes has no terminator and is refused here, whereas GetRowKey on its
  // own would cut it to 19.
  if (full == 0 || full >= 20) return 0;
  return GetRowKey(out, m_rows[index].get(), stripExchange);
}

std::string CStockList::GetSymbolID(int index, BOOL stripExchange) const {
  char buffer[128];
  // Sets the first byte to null before it can fail, so the buffer is a valid empty string for a
  // bad index.
  GetSymbolID(index, buffer, stripExchange);
  return buffer;
}

int CStockList::GetRowCode(int index, char* out) const {
  // On failure out is left as it was, unlike in GetSymbolID. On success it takes up to 20 bytes
  // with the terminator, and the result is 1, not the length.
  if (!out || index < 0 || index >= GetCount()) return 0;
  const std::string code = FieldText(m_rows[index]->m_info.szCode, 20);
  if (code.empty() || code.size() > 19) return 0;
  std::memcpy(out, code.c_str(), code.size() + 1);
  return 1;
}

int CStockList::GetRowName(int index, char* out) const {
  if (!out || index < 0 || index >= GetCount()) return 0;
  // At most 48 bytes of the name are used, so out needs room for 49. A name of blanks only trims
  // to nothing and counts as none.
  const std::string name = win::TrimRight(FieldText(m_rows[index]->m_info.szName, 48), " \t");
  if (name.empty()) return 0;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return static_cast<int>(name.size());
}

// The row keeps ownership. The pointer holds until the row goes or its key is released or
// replaced, as exchange notices do; it is null for a row whose key was not loaded yet.
CStockKey* CStockList::GetStockKey(int index) const {
  return index >= 0 && index < GetCount() ? m_rows[index]->m_pKey.get() : nullptr;
}

int CStockList::GetRowExtra(int index) const {
  return index >= 0 && index < GetCount() ? m_rows[index]->m_nExtra : 0;
}

void CStockList::SetRowExtra(int index, int value) {
  if (index >= 0 && index < GetCount()) m_rows[index]->m_nExtra = value;
}

// Compares the full id row by row, so it works without a key index. The first of several equal
// rows wins, and -1 means none.
void CStockList::FindSymbolIndex(const std::string& id, int* out) const {
  if (!out) return;
  *out = -1;
  for (int i = 0; i < GetCount(); ++i)
    if (FieldText(m_rows[i]->m_info.szID, 20) == id) {
      *out = i;
      return;
    }
}

// Finds only what BuildKeyIndex or BuildCodeIndex has put into the index. A miss sets *out to 0,
// which is also a valid row number, so the result has to be tested.
BOOL CStockList::FindRow(const std::string& id, int* out) const {
  int v = 0;
  if (!m_keyIndex.Lookup(id.c_str(), v)) {
    if (out) *out = 0;
    return FALSE;
  }
  if (out) *out = v;
  return TRUE;
}

BOOL CStockList::GetListSymbolIDs(std::string& out) const {
  const int type = m_listId.GetType();
  if (!m_pListMgr ||
      (type != LIST_TYPE_DEFAULT && type != LIST_TYPE_USER && type != LIST_TYPE_TRADE))
    return FALSE;
  // m_info.szID already names the resolved list, so the default list can be looked up as a user
  // list.
  const int lookup = type == LIST_TYPE_TRADE ? LIST_TYPE_TRADE : LIST_TYPE_USER;
  return m_pListMgr->GetSymbolListIDs(lookup, FieldText(m_info.szID, 37), out, nullptr);
}

// selection holds row numbers, and one that is out of range makes the whole text empty. Rows with
// a blank id are skipped, so AAA.X, blank, BBB.X gives AAA.X,BBB.X. The text can thus name fewer
// ids than there are rows, and callers compare the record count before matching records to rows by
// position.
std::string CStockList::BuildIDText(const std::vector<UINT>* selection) const {
  size_t n = m_rows.size();
  if (selection) n = std::min(n, selection->size());
  std::string text;
  if (n == 0) return text;
  text.reserve(n * 20);
  for (size_t k = 0; k < n; ++k) {
    const size_t index = selection ? (*selection)[k] : k;
    if (index >= m_rows.size() || !m_rows[index]) return std::string();
    char key[32];
    if (GetRowKey(key, m_rows[index].get(), FALSE) > 0) {
      text += key;
      text += ',';
    }
  }
  if (!text.empty()) text.pop_back();
  return text;
}

// Adds to the index without clearing it; ids without a dot are left out. A symbol in rows 2 and 5
// gets both numbers through the overflow, so a notice reaches both rows. The values fit only the
// row order they were built from.
void CStockList::BuildKeyIndex() {
  for (int i = 0; i < GetCount(); ++i) {
    const std::string id = FieldText(m_rows[i]->m_info.szID, 20);
    if (id.find('.') != std::string::npos) m_keyIndex.Add(id.c_str(), i);
  }
}

// Goes into the same index as the ids, so when both were built a row is found by its full id or by
// its code.
void CStockList::BuildCodeIndex() {
  for (int i = 0; i < GetCount(); ++i) {
    const std::string code = FieldText(m_rows[i]->m_info.szCode, 20);
    if (!code.empty()) m_keyIndex.Add(code.c_str(), i);
  }
}

// ---- notices ----

int CStockList::OnDataNotify(int type, const void* record, std::vector<UINT>* changedRows,
                             CStockTable* table) {
  // The result is 0 when the notice does not concern the list and 1 when it does; notices of one
  // symbol return a row number packed with a flag. changedRows, when given, collects the row
  // numbers found.
  if (!table) table = &m_keyIndex;
  const char* rec = static_cast<const char*>(record);
  const CDataNotice notice(type, record);
  switch (type) {
    case MVS_ExchChange: {  // an exchange's symbols were rebuilt
      if (!rec) return 0;
      const int exch = notice.Kind();
      IStockMgrService* service = Service();
      int result = 0;
      for (const std::unique_ptr<CStockRow>& entry : m_rows) {
        CStockRow* row = entry.get();
        bool take = false;
        // A row without an exchange number is taken when the service finds a positive one for its
        // symbol; the others have to match the notice's exchange.
        if (row->m_info.nExch == 0) {
          int e = 0;
          take = service &&
                 service->LookUpSymbolGetInt(112, FieldText(row->m_info.szID, 20), "", e) && e > 0;
        } else {
          take = row->m_info.nExch == exch;
        }
        char key[32];
        if (!take || GetRowKey(key, row, FALSE) == 0) continue;
        // Dropped even if the table does not know the symbol, so the next LoadQuotes fetches the
        // attributes anew; result turns 1 only for symbols the table holds.
        row->ReleaseKey();
        int v = 0;
        if (table->Lookup(key, v)) {
          result = 1;
          if (changedRows && !table->LookupAll(key, changedRows)) break;
        }
      }
      return result;
    }
    case MVS_ExchSymbolChage: {  // symbols of an exchange changed
      if (!rec) return 0;
      int32_t count = 0;
      int16_t exch = 0;
      std::memcpy(&count, rec, sizeof count);
      std::memcpy(&exch, rec + 196, sizeof exch);
      // The ids are 19 bytes each from byte 4, so ten of them end at byte 193, before the exchange
      // at byte 196. A larger count would read past the id area.
      if (count < 1 || count > 10) return 0;
      int result = 0;
      std::string refresh;
      std::vector<int> refreshRows;
      for (int i = 0; i < GetCount(); ++i) {
        CStockRow* row = m_rows[i].get();
        if (row->m_info.nExch != exch) continue;
        char key[32];
        const int len = GetRowKey(key, row, FALSE);
        if (len == 0) continue;
        for (int k = 0; k < count; ++k) {
          const std::string id = win::TrimRight(FieldText(rec + 4 + k * 19, 19), " \t");
          // The changed id has to begin with the row's key: a row ABC is met by ABC and by ABC.X,
          // but not by AB.
          if (id.compare(0, len, key, len) != 0 || id.size() < static_cast<size_t>(len)) continue;
          row->ReleaseKey();
          // refresh and refreshRows grow in step, so RefreshRows can match the n-th record with
          // the n-th row number.
          refresh += key;
          refresh += ',';
          refreshRows.push_back(i);
          int v = 0;
          if (table->Lookup(key, v)) {
            result = 1;
            if (changedRows && !table->LookupAll(key, changedRows)) return result;
          }
          break;
        }
      }
      if (!refresh.empty()) {
        refresh.pop_back();
        RefreshRows(refresh, refreshRows);
      }
      return result;
    }
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange: {  // one symbol's data changed
      if (!rec) return 0;
      const std::string id = notice.Symbol();
      int first = 0;
      if (changedRows) {
        // The first row found is the table's own (the overflow holds the further ones).
        const size_t before = changedRows->size();
        if (!table->LookupAll(id.c_str(), changedRows)) return 0;
        first = static_cast<int>((*changedRows)[before]);
      } else if (!table->Lookup(id.c_str(), first)) {
        return 0;
      }
      // The row goes into the upper 16 bits and the 1 marks a hit, so row 0 gives 1 and differs
      // from 0 for none; row 5 gives 327681.
      return static_cast<int>(((static_cast<UINT>(first) & 0xFFFFu) << 16) + 1u);
    }
    case MVS_GropTypeChange: {
      if (!rec) return 0;
      return notice.Kind() == GroupKind() ? 1 : 0;
    }
    case MVS_GroupChange: {
      if (!rec) return 0;
      const int kind = notice.Kind();
      const std::string group = notice.Text();
      const std::string& text = m_listId.GetID();
      const auto comma = text.find(',');
      // Only the part before the first comma is compared: G1,5 belongs to group G1. A list id
      // without a comma has an empty head.
      const std::string head = comma == std::string::npos ? std::string() : text.substr(0, comma);
      return kind == GroupKind() && group == head ? 1 : 0;
    }
    default:
      return 0;
  }
}

void CStockList::RefreshRows(const std::string& ids, const std::vector<int>& rows) {
  EngineBlock block;
  int count = 0;
  if (!QuoteEngine().GetBaseAttrs(ids.c_str(), &block.p, &count, 1) || !block.p) return;
  // Records are matched to rows by position only, so any other count leaves the rows as they are.
  if (count != static_cast<int>(rows.size())) return;
  for (int i = 0; i < count; ++i) {
    SymbolInfo si;
    std::memcpy(&si, block.p + static_cast<size_t>(i) * kBaseAttrRecordSize, sizeof si);
    CStockRow* row = m_rows[rows[i]].get();
    // A record with a name replaces the row's info. Without one the row keeps its own szID and
    // takes only the other fields, and the key below is then built from that kept id.
    if (si.szName[0]) {
      row->m_info = si;
    } else {
      row->m_info.nExch = si.nExch;
      std::memcpy(row->m_info.szCode, si.szCode, sizeof si.szCode);
      std::memcpy(row->m_info.szName, si.szName, sizeof si.szName);
      row->m_info.nKind = si.nKind;
    }
    row->m_pKey =
        NewKeyFromRecord(row->m_info, block.p + static_cast<size_t>(i) * kBaseAttrRecordSize);
    if (!row->m_pKey) return;
  }
}

// ---- subscription ----

BOOL CStockList::Subscribe(const char* ids, int flag) {
  // The list has at most one subscription handle: the first ids create it, later ones replace its
  // ids, and null or empty ids end it. When AddQuote fails the handle stays 0, so the next call
  // tries to add again.
  const QuoteEngineCalls engine = QuoteEngine();
  if (ids && *ids) {
    if (!m_nSubscription) {
      m_nSubscription = engine.AddQuote(ids, flag, 1);
    } else if (!engine.UpdateQuote(m_nSubscription, ids, flag, 1)) {
      return FALSE;
    }
  } else if (m_nSubscription) {
    engine.RemoveQuote(m_nSubscription, flag, 1);
    m_nSubscription = 0;
  }
  return TRUE;
}

BOOL CStockList::SubscribeRows(const std::vector<UINT>* selection, int flag) {
  const std::string text = BuildIDText(selection);
  // Passing an empty text on would end the running subscription, so it is refused here.
  if (text.empty()) return FALSE;
  return Subscribe(text.c_str(), flag);
}

BOOL CStockList::LoadBaseAttrs(const std::vector<UINT>* selection) {
  if (!selection) return FALSE;
  const std::string text = BuildIDText(selection);
  if (text.empty()) return FALSE;
  EngineBlock block;
  int count = 0;
  // The count has to equal the selection's size. A selected row with a blank id is missing from
  // the text, so the records would no longer line up with the selection.
  if (!QuoteEngine().GetBaseAttrs(text.c_str(), &block.p, &count, 1) || !block.p ||
      count != static_cast<int>(selection->size()))
    return FALSE;
  BOOL any = FALSE;
  for (int i = 0; i < count; ++i) {
    SymbolInfo si;
    std::memcpy(&si, block.p + static_cast<size_t>(i) * kBaseAttrRecordSize, sizeof si);
    CStockRow* row = m_rows[(*selection)[i]].get();
    const char* record = block.p + static_cast<size_t>(i) * kBaseAttrRecordSize;
    // An existing key is set up again in place, so pointers given out by GetStockKey stay valid.
    // One key set up is enough for TRUE; m_info is not changed.
    if (row->m_pKey) {
      if (row->m_pKey->Setup(FieldText(si.szID, 20), 0, record, AppID(), 1, false)) any = TRUE;
    } else {
      row->m_pKey = NewKeyFromRecord(si, record);
      if (row->m_pKey) any = TRUE;
    }
  }
  return any;
}

BOOL CStockList::LoadQuotes(const std::vector<UINT>* selection, int all) {
  // Works in stages: make missing keys, pick the rows that need a quote, lay out one buffer, let
  // the engine fill it and hand each part to its key. Without a selection all rows are meant; row
  // numbers out of range are dropped.
  std::vector<int> rows;
  if (selection) {
    for (UINT i : *selection)
      if (i < m_rows.size()) rows.push_back(static_cast<int>(i));
  } else {
    for (int i = 0; i < GetCount(); ++i) rows.push_back(i);
  }
  // Rows whose id has no dot get neither a key nor a quote here.
  auto hasExchange = [this](int i) {
    char key[32];
    return GetRowKey(key, m_rows[i].get(), FALSE) > 0 && std::strchr(key, '.') != nullptr;
  };
  std::vector<UINT> noKey;
  for (int i : rows)
    if (!m_rows[i]->m_pKey && hasExchange(i)) noKey.push_back(static_cast<UINT>(i));
  // Keys come first because a quote's attribute and length are read from the key. If not one could
  // be set up the load fails; otherwise rows still without a key are passed over below.
  if (!noKey.empty() && !LoadBaseAttrs(&noKey)) return FALSE;

  std::vector<int> wanted;
  for (int i : rows) {
    CStockKey* key = m_rows[i]->m_pKey.get();
    // A quote that is still valid is fetched again only when all is set.
    if (key && hasExchange(i) && (all || !key->IsQuoteValid())) wanted.push_back(i);
  }
  if (wanted.empty()) return TRUE;

  // One buffer for every row: header (id and the key's quote attribute), then its data.
  std::vector<int> lengths;
  size_t total = 0;
  for (int i : wanted) {
    const int len = std::max(m_rows[i]->m_pKey->GetQuoteAttrAndLength(nullptr), 0);
    lengths.push_back(len);
    // Each row takes a 123-byte header and its data. For data lengths 40 and 0 the second header
    // starts at byte 163 and the total is 286; a negative length counts as 0.
    total += MV_QUOTE_BUFFER_HEADER_SIZE + static_cast<size_t>(len);
  }
  std::vector<char> buffer(total, 0);
  size_t offset = 0;
  for (size_t k = 0; k < wanted.size(); ++k) {
    char* head = buffer.data() + offset;
    char key[32];
    const int n = GetRowKey(key, m_rows[wanted[k]].get(), FALSE);
    // The id has bytes 0 to 18 of the header and the attribute starts at byte 19. The limit of 19
    // lets an id of 19 characters fill its field without a terminator instead of running into the
    // attribute.
    std::memcpy(head, key, static_cast<size_t>(std::min(n + 1, 19)));
    m_rows[wanted[k]]->m_pKey->GetQuoteAttrAndLength(head + 19);
    offset += MV_QUOTE_BUFFER_HEADER_SIZE + static_cast<size_t>(lengths[k]);
  }
  if (!QuoteEngine().GetQuote(buffer.data(), static_cast<int>(total),
                              static_cast<int>(wanted.size()), AppID().c_str()))
    return FALSE;

  // Walks the buffer with the lengths noted before the call, so the offsets are the same as when
  // the headers were written.
  offset = 0;
  for (size_t k = 0; k < wanted.size(); ++k) {
    CStockKey* key = m_rows[wanted[k]]->m_pKey.get();
    if (!key) return FALSE;
    const char* head = buffer.data() + offset;
    // The key takes the whole quote and counts it valid, so the next load skips the row.
    if (lengths[k] > 0)
      key->SetQuoteData(head + MV_QUOTE_BUFFER_HEADER_SIZE, head + 19, lengths[k], false);
    offset += MV_QUOTE_BUFFER_HEADER_SIZE + static_cast<size_t>(lengths[k]);
  }
  return TRUE;
}

BOOL CStockList::GetExtendAttrValues(int field, std::vector<std::string>* out) const {
  // The field chooses the kind of record to ask for and the version to parse out of it: 153, 154
  // and 162 all read kind 9 but take V1, V2 and V3. Any other field passes -1 on to the engine.
  int kind = -1;
  const char* version = "V1";
  switch (field) {
    case 152:
      kind = 11;
      break;
    case 153:
      kind = 9;
      break;
    case 154:
      kind = 9;
      version = "V2";
      break;
    case 159:
    case 160:
      kind = 12;
      break;
    case 162:
      kind = 9;
      version = "V3";
      break;
    default:
      break;
  }
  const std::string ids = BuildIDText(nullptr);
  if (ids.empty()) return FALSE;
  void* records = nullptr;
  int count = 0;
  if (!QuoteEngine().GetExtendAttr(ids.c_str(), kind, &records, &count)) {
    std::free(records);
    return FALSE;
  }
  for (int i = 0; records && i < count; ++i) {
    const char* text =
        static_cast<const char*>(records) + static_cast<size_t>(i) * kExtendAttrRecordSize + 2;
    std::string attr(text, strnlen(text, kExtendAttrRecordSize - 2));
    // The placeholder still goes through the parser and adds a value, so out gets one entry per
    // record and stays in step with them. Earlier contents of out are kept.
    if (attr.empty()) attr = "--";
    std::string value;
    CStockKey::ParseExtAttr(attr, version, value);
    if (out) out->push_back(value);
  }
  std::free(records);
  return TRUE;
}

BOOL CStockList::GetSpotID(std::string& out, int index) const {
  CStockKey* key = GetStockKey(index);
  if (!key) return FALSE;
  key->GetSpotID(out);
  return TRUE;
}

// ---- editing ----

BOOL CStockList::DeleteSymbol(const std::string& listId, int position, int rowIndex) {
  if (m_listId.GetType() != LIST_TYPE_USER || !m_pListMgr) return FALSE;
  // The manager goes first, and when it refuses, the rows stay as they were. position counts
  // labels too, rowIndex counts rows only.
  if (!m_pListMgr->DeleteSymbolList(CListID(LIST_TYPE_USER, listId), position)) return FALSE;
  RebuildLabels();
  if (rowIndex >= 0 && rowIndex < GetCount()) m_rows.erase(m_rows.begin() + rowIndex);
  return TRUE;
}

BOOL CStockList::InsertSymbol(const std::string& listId, int position, int rowIndex,
                              const std::string& symbol, BOOL before) {
  if (!m_pListMgr) return FALSE;
  const CListID list(LIST_TYPE_USER, listId);
  if (!m_pListMgr->InsertSymbolList(list, position, symbol, before)) return FALSE;
  RebuildLabels();
  // Behind an existing entry the new symbol lands one place further: inserting after position 2,
  // row 1 reads it back from position 3 and makes it row 2. With no rows there is nothing to
  // insert behind, so the indexes stay.
  if (!before && !m_rows.empty()) {
    ++position;
    ++rowIndex;
  }
  SymbolInfo si{};
  if (!m_pListMgr->GetQOSymbolInfo(listId, position, &si, LIST_TYPE_USER)) return FALSE;
  // Keeps the insertion point valid: a negative row goes to the front, one past the end is
  // appended.
  rowIndex = std::clamp(rowIndex, 0, GetCount());
  m_rows.insert(m_rows.begin() + rowIndex, std::make_unique<CStockRow>(si));
  return TRUE;
}

BOOL CStockList::ReplaceSymbol(const std::string& listId, int position, int rowIndex,
                               const std::string& symbol) {
  if (!m_pListMgr) return FALSE;
  if (!m_pListMgr->ReplaceSymbolList(CListID(LIST_TYPE_USER, listId), position, symbol))
    return FALSE;
  // For a row index out of range only the manager's entry changes.
  if (rowIndex >= 0 && rowIndex < GetCount()) {
    SymbolInfo si{};
    if (!m_pListMgr->GetQOSymbolInfo(listId, position, &si, LIST_TYPE_USER)) return FALSE;
    // A new row has no key, so the old symbol's key and quote go with the old row and LoadQuotes
    // makes a new one.
    m_rows[rowIndex] = std::make_unique<CStockRow>(si);
  }
  return TRUE;
}

BOOL CStockList::SwapSymbols(const std::string& listId, int position1, int position2, int rowIndex1,
                             int rowIndex2) {
  // Everything is checked before the manager is asked, so a refused swap changes neither side.
  if (m_listId.GetType() != LIST_TYPE_USER || !m_pListMgr || m_rows.empty() || rowIndex1 < 0 ||
      rowIndex2 < 0 || rowIndex1 >= GetCount() || rowIndex2 >= GetCount() || rowIndex1 == rowIndex2)
    return FALSE;
  if (!m_pListMgr->SwapSymbolList(CListID(LIST_TYPE_USER, listId), position1, position2))
    return FALSE;
  // Swaps the pointers, so each key and its loaded quote move along with their row.
  std::swap(m_rows[rowIndex1], m_rows[rowIndex2]);
  return TRUE;
}

BOOL CStockList::SaveSymbolList() { return m_pListMgr ? m_pListMgr->SaveSymbolList() : FALSE; }

// ---- group and special lists ----

BOOL CGroupList::LoadGroupSymbols(HSYMGROUP handle) {
  // All or nothing: a symbol that cannot be read or a lack of memory empties the list again.
  RemoveAll();
  const int n = m_pListMgr->GetGroupSymbolCount(handle);
  try {
    // A negative count would turn into a huge size_t, hence the lower limit of 0; it then gives an
    // empty list and TRUE.
    m_rows.reserve(static_cast<size_t>(std::max(0, n)));
    for (int i = 0; i < n; ++i) {
      SymbolInfo si{};
      if (!m_pListMgr->GetGroupSymbolInfo(handle, i, &si)) {
        RemoveAll();
        return FALSE;
      }
      m_rows.push_back(std::make_unique<CStockRow>(si));
    }
  } catch (const std::bad_alloc&) {
    RemoveAll();
    return FALSE;
  }
  return TRUE;
}

BOOL CGroupList::Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild, int flag) {
  m_pOwner = hub;
  m_pListMgr = mgr;
  if (rebuild) *rebuild = 0;
  RemoveAll();
  // Takes the id as asked for and as real id alike, since a group needs no resolving. It uses *id,
  // so it may be called only where id is known not to be null.
  auto adopt = [&] {
    m_listId = m_realId = *id;
    CopyText(m_info.szID, id->GetID());
    CopyText(m_info.szName, m_strGroupName);
    return TRUE;
  };
  if (id && mgr && id->GetType() == LIST_TYPE_GROUP) {
    // A key the library has no name for is an empty list, set up as asked.
    if (!mgr->GetGroupName(1, id->GetID(), m_strGroupName, 1)) {
      m_strGroupName.clear();
      return adopt();
    }
    HSYMGROUP handle = nullptr;
    if (mgr->GetGroupHandle(1, id->GetID(), &handle, 1) && handle && LoadGroupSymbols(handle)) {
      id->SetNameAndList(mgr);
      return adopt();
    }
  }
  // No handle or rows: the first group with symbols, unless this already is it.
  CListID first = id ? *id : CListID();
  IStockMgrService* service = Service();
  // If the first group is the one that just failed, Fallback would tell the caller to rebuild with
  // the same id over and over; FALSE ends that.
  if (!id || !service || !service->GetFirstGroupListID(mgr, &first, 1) || first == *id) {
    RemoveAll();
    return FALSE;
  }
  return Fallback(id, rebuild);
}

BOOL CGroupList::Reload() {
  if (!m_pListMgr || m_realId.GetType() != LIST_TYPE_GROUP) return FALSE;
  std::string name;
  HSYMGROUP handle = nullptr;
  // A renamed group counts as changed, as does one whose name or handle can no longer be found.
  if (!m_pListMgr->GetGroupName(1, m_realId.GetID(), name, 1) || name != m_strGroupName ||
      !m_pListMgr->GetGroupHandle(1, m_realId.GetID(), &handle, 1))
    return FALSE;
  return SameGroupSymbols(handle);
}

BOOL CGroupList::SameGroupSymbols(HSYMGROUP handle) const {
  const int n = m_pListMgr->GetGroupSymbolCount(handle);
  // Rows are compared position by position, so a mere change of order counts as a difference too.
  // Equal counts keep the row index in range.
  if (n != GetCount()) return FALSE;
  for (int i = 0; i < n; ++i) {
    SymbolInfo si{};
    if (!m_pListMgr->GetGroupSymbolInfo(handle, i, &si) || SymbolInfoDiffers(si, m_rows[i]->m_info))
      return FALSE;
  }
  return TRUE;
}

CSpecialList::CSpecialList() = default;

CSpecialList::~CSpecialList() { FreeRankKey(); }

void CSpecialList::FreeRankKey() { m_pRankKey.reset(); }

void CSpecialList::RemoveAll() {
  // m_strRankSymbol stays, which lets OnVisibilityChanged make the key again later.
  FreeRankKey();
  CStockList::RemoveAll();
}

void CSpecialList::GetRankFieldText(std::string& out) const {
  out.clear();
  // Without a ranking key, as while the list is hidden, the text stays empty.
  if (m_pRankKey) m_pRankKey->GetFieldString(FIELD_RANK_TIME, out);
}

BOOL CSpecialList::Setup(CWnd* hub, CQOSymbolListMgr* mgr, CListID* id, int* rebuild, int) {
  m_pOwner = hub;
  m_pListMgr = mgr;
  if (rebuild) *rebuild = 0;
  RemoveAll();
  HSYMGROUP handle = nullptr;
  // The order matters: the handle is filled by GetGroupHandle before SetupFromGroup uses it. Any
  // step that fails leads to Fallback.
  if (id && mgr && id->GetType() == LIST_TYPE_SPECIAL &&
      mgr->GetGroupName(3, id->GetID(), m_strGroupName, 1) &&
      mgr->GetGroupHandle(3, id->GetID(), &handle, 1) && SetupFromGroup(handle)) {
    m_listId = m_realId = *id;
    CopyText(m_info.szID, id->GetID());
    CopyText(m_info.szName, m_strGroupName);
    return TRUE;
  }
  return Fallback(id, rebuild);
}

BOOL CSpecialList::SetupFromGroup(HSYMGROUP handle) {
  SymbolInfo si{};
  // The group must hold exactly one symbol, the ranking symbol; the rows come from its ticks, not
  // from the group.
  if (!m_pListMgr || m_pListMgr->GetGroupSymbolCount(handle) != 1 ||
      !m_pListMgr->GetGroupSymbolInfo(handle, 0, &si))
    return FALSE;
  return FollowRankSymbol(win::TrimRight(FieldText(si.szID, sizeof si.szID), " \t"));
}

BOOL CSpecialList::NewRankKey(const std::string& id, CStockKey** out) {
  IStockMgrService* service = Service();
  return service && service->NewStockKey(id.c_str(), out, 1);
}

BOOL CSpecialList::FollowRankSymbol(const std::string& id) {
  CStockKey* key = nullptr;
  if (id.empty() || !NewRankKey(id, &key) || !key) return FALSE;
  // Remembered only once its key was made. The list then owns the key, and quote and ranking ticks
  // are loaded before the rows are compared with them.
  m_strRankSymbol = id;
  m_pRankKey.reset(key);
  m_pRankKey->UpdateQuote();
  m_pRankKey->UpdateTick(TICK_RANKING, 0, 0);
  // Unchanged rows keep their info and keys, which saves asking the engine for the attributes
  // again.
  if (RowsMatchTicks()) return TRUE;
  return BuildRowsFromTicks() && LoadRowAttrs();
}

BOOL CSpecialList::RowsMatchTicks() const {
  if (!m_pRankKey) return FALSE;
  const int n = m_pRankKey->GetTickCurrentIndex(TICK_RANKING);
  // An empty ranking never counts as a match, so the rows are then built anew, which empties them.
  if (n <= 0 || n != GetCount()) return FALSE;
  char rowKey[64];
  for (int i = 0; i < n; ++i) {
    std::string text;
    m_pRankKey->GetTickFieldString(TICK_RANKING, i, FIELD_RANK_SYMBOL, text);
    GetRowKey(rowKey, m_rows[static_cast<size_t>(i)].get(), FALSE);
    if (text.empty() || text != rowKey) return FALSE;
  }
  return TRUE;
}

BOOL CSpecialList::BuildRowsFromTicks() {
  // Makes one row per ranking tick in tick order, with only the id filled in; LoadRowAttrs adds
  // the rest.
  const int n = m_pRankKey ? m_pRankKey->GetTickCurrentIndex(TICK_RANKING) : 0;
  // The stock list's own: the ranking key stays.
  CStockList::RemoveAll();
  for (int i = 0; i < n; ++i) {
    std::string text;
    m_pRankKey->GetTickFieldString(TICK_RANKING, i, FIELD_RANK_SYMBOL, text);
    // A tick without a symbol still gets a row, so row numbers stay equal to tick indexes as
    // RowsMatchTicks expects.
    if (text.empty()) text = "--";
    text = win::TrimRight(text, " \t");
    if (text.size() > 19) text.resize(19);
    SymbolInfo si{};
    CopyText(si.szID, text);
    m_rows.push_back(std::make_unique<CStockRow>(si));
  }
  return TRUE;
}

BOOL CSpecialList::LoadRowAttrs() {
  if (m_rows.empty()) return TRUE;
  const std::string ids = BuildIDText(nullptr);
  if (ids.empty()) return TRUE;
  EngineBlock block;
  int count = 0;
  if (!QuoteEngine().GetBaseAttrs(ids.c_str(), &block.p, &count, 1) || !block.p) return FALSE;
  // The records replace the rows' info by position, so a different count is refused and the rows
  // keep their bare ids.
  if (count != GetCount()) return FALSE;
  for (int i = 0; i < count; ++i)
    std::memcpy(&m_rows[static_cast<size_t>(i)]->m_info,
                block.p + static_cast<size_t>(i) * kBaseAttrRecordSize, sizeof(SymbolInfo));
  return TRUE;
}

int CSpecialList::OnDataNotify(int type, const void* record, std::vector<UINT>* changedRows,
                               CStockTable* table) {
  // These two notices go to the ranking key first. If it reports no change they go on to the stock
  // list, where they may concern a row's own symbol; without a key they are ignored.
  if (type == MVS_Sunrise || type == MVS_SymbolTickListChange) {
    if (!m_pRankKey) return 0;
    const int changed = m_pRankKey->OnMVSDataNotify(type, record);
    if (changed) {
      m_pRankKey->UpdateQuote();
      m_pRankKey->UpdateTick(TICK_RANKING, 0, 0);
      // If the new ranking cannot be turned into rows the list is emptied, ranking key included,
      // and the change is still reported.
      if (!RowsMatchTicks() && !(BuildRowsFromTicks() && LoadRowAttrs())) RemoveAll();
      return changed;
    }
  }
  return CStockList::OnDataNotify(type, record, changedRows, table);
}

void CSpecialList::OnVisibilityChanged(BOOL visible) {
  // A hidden list gives up its ranking key but keeps its rows, and so follows no ranking until it
  // is shown again.
  if (!visible) {
    FreeRankKey();
    return;
  }
  if (m_strRankSymbol.empty()) return;
  if (m_pRankKey) {
    std::string id;
    m_pRankKey->GetID(id);
    // The key already follows the remembered symbol, so nothing has to be loaded.
    if (win::EqualNoCase(id, m_strRankSymbol)) return;
  }
  CStockKey* key = nullptr;
  FreeRankKey();
  if (!NewRankKey(m_strRankSymbol, &key) || !key) return;
  m_pRankKey.reset(key);
  m_pRankKey->UpdateQuote();
  m_pRankKey->UpdateTick(TICK_RANKING, 0, 0);
  // Rows are rebuilt only if the ranking has moved since they were last made.
  if (!RowsMatchTicks() && BuildRowsFromTicks()) LoadRowAttrs();
}
