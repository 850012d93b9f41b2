// The quote list pane's three key pools: the rows' keys with the pane's subscription, the spot
// symbols' keys with their prices, and the related symbols' keys; and the recalculation of the
// cells that depend on a spot or related symbol when its notice arrives.
#include <algorithm>

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/quotelist/QuotePoolRules.h"
#include "qoStock/StockKey.h"
#include "win/TextCase.h"

namespace {

// Maintains the keys behind the rows and reformats the rows that depend on another symbol when
// that symbol changes. The spot and read pools are rebuilt from keys in the row pool, so the row
// keys must be there first. RebuildSpotPool collects the ids, ReloadSpotPrices then reads their
// prices, and OnSpotNotice formats with these stored prices, not with one read from the notice's
// key; UpdateSpotPrice therefore has to run before it for a new price to show. The read pool works
// alike, with m_readIdMap linking each row symbol to the id it listens to. RecalcOptionFields does
// the same for option figures, but only for rows visible in the grids.
constexpr const char* kFuturesRelated = "TY.TF";
constexpr int kFuturesType = 2;
constexpr int kOptionType = 6;
constexpr int kLinkedType = 13;
constexpr int kRelatedListKind = 7;

// The rows a spot or related notice looks through from the first shown row: the page row count
// (the rows of every grid) once per grid.
int NoticeRowCount(const CQuotePaneWnd& pane) {
  // With two grids and a page of 40 rows this gives 80; the callers cap the range at the row
  // count.
  return pane.GetGridCount() * pane.GetPageRowCount();
}

}  // namespace

// ---- Pool access ----

CStockKey* CQuotePaneWnd::PoolKey(int nPool, const std::string& id) const {
  // Callers pass on a spot id without testing it, so a row with no spot simply gets a null key
  // here.
  if (id.empty()) return nullptr;
  switch (nPool) {
    case kRowPool:
      return m_keyPool.GetPoolStockKey(id);
    case kSpotPool:
      return m_spotPool.GetPoolStockKey(id);
    case kReadPool:
      return m_readPool.GetPoolStockKey(id);
    default:
      return nullptr;
  }
}

// Any pool number other than the spot and read pools adds to the row pool, whereas PoolKey gives
// null for an unknown number.
BOOL CQuotePaneWnd::AddPoolKey(int nPool, const std::string& id) {
  CStockkeyPoolMgr* pool = nPool == kSpotPool   ? &m_spotPool
                           : nPool == kReadPool ? &m_readPool
                                                : &m_keyPool;
  return pool->AddPoolStockKey(id, 0, 1, 0);
}

// A request for the row pool does nothing, so row keys are not dropped this way.
void CQuotePaneWnd::ClearPool(int nPool) {
  if (nPool == kSpotPool)
    m_spotPool.ClearPoolStockKey();
  else if (nPool == kReadPool)
    m_readPool.ClearPoolStockKey();
}

void CQuotePaneWnd::RefreshPoolData(int nPool, const std::string& ids) {
  CStockkeyPoolMgr* pool = nPool == kSpotPool   ? &m_spotPool
                           : nPool == kReadPool ? &m_readPool
                                                : &m_keyPool;
  pool->UpdateStocksData(1, ids);
}

// ---- Field lists ----

BOOL CQuotePaneWnd::CollectSpotFields(std::vector<int>& out) {
  return quotepool::CollectFields(
      quotepool::kSpotFields, [this](int f) { return TitleHasField(f, FALSE) != 0; }, out);
}

// RecalcOptionFields asks for this list on each run, so a column just added to the title takes
// part without further setup.
BOOL CQuotePaneWnd::CollectOptionFields(std::vector<int>& out) {
  return quotepool::CollectFields(
      quotepool::kOptionFields, [this](int f) { return TitleHasField(f, FALSE) != 0; }, out);
}

BOOL CQuotePaneWnd::CollectReadFields(std::vector<int>& out) {
  return quotepool::CollectFields(
      quotepool::kReadFields, [this](int f) { return TitleHasField(f, FALSE) != 0; }, out);
}

// ---- Subscription ----

void CQuotePaneWnd::SubscribeRows() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) return;
  // The row ids come from this window, while the spot ids further down come from the rows visible
  // in each grid.
  const quotepool::RowWindow w =
      quotepool::SubscriptionWindow(s->GetScreenStart(), GetPageRowCount(), m_nRowCount);
  std::string ids;
  BuildIdsText(w.start, w.count, ids);
  if (m_bShowMessageField)
    for (const std::string& alert : s->GetCheckedAlertIDs()) ids += alert + ',';
  const int listCount = m_pStockList->GetCount();
  for (const auto& grid : m_grids) {
    const int first = grid->GetFirstRow();
    for (int r = 0; r < grid->GetVisibleRowCount(); ++r) {
      const int index = first + r;
      if (index < 0 || index >= m_nRowCount) continue;
      const int listRow = m_rows[static_cast<size_t>(index)].listRow;
      if (!quotepool::IsListRow(listRow)) continue;
      // Leaves the current grid only; the next grid is still looked through.
      if (listRow >= listCount) break;
      std::string spot;
      if (m_pStockList->GetSpotID(spot, listRow) && !spot.empty()) ids += spot + ',';
    }
  }
  m_hKeyList = SubscribeKeys(ids);
  // Comes after SubscribeKeys because the ticks are requested through keys of the row pool. A list
  // whose key is not in the pool is passed over.
  if (m_bShowMessageField)
    for (const std::string& alert : s->GetCheckedAlertIDs())
      if (CStockKey* key = PoolKey(kRowPool, alert))
        for (int list : {24, 25}) key->UpdateTick(list, 0, 0);
}

// ---- Spot pool ----

void CQuotePaneWnd::RebuildSpotPool(bool bVisibleOnly) {
  // Fills the pool and m_spotIds but not the prices; ReloadSpotPrices has to follow, or
  // m_spotPrices still belongs to the previous set of spots.
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_bSpotFields || !s || !m_pStockList) return;
  ClearPool(kSpotPool);
  m_spotIds.clear();
  const int first = bVisibleOnly ? std::max(0, s->GetScreenStart()) : 0;
  // With a start of 30, a page of 40 and 50 rows, the rows 30 to 49 are taken. Without
  // bVisibleOnly the range covers all rows.
  const int last = bVisibleOnly ? std::min(m_nRowCount, first + GetPageRowCount()) : m_nRowCount;
  for (int i = first; i < last; ++i) {
    const int listRow = m_rows[static_cast<size_t>(i)].listRow;
    if (!quotepool::IsListRow(listRow) || listRow >= m_pStockList->GetCount()) continue;
    CStockKey* key = PoolKey(kRowPool, m_pStockList->GetSymbolID(listRow));
    if (!key) continue;
    std::string spot;
    key->GetSpotID(spot);
    // Several rows may share a spot, which then gets one key and one entry in the id text.
    if (spot.empty() || quotepool::ListHasId(m_spotIds, spot)) continue;
    AddPoolKey(kSpotPool, spot);
    quotepool::AppendIdOnce(m_spotIds, spot);
  }
  quotepool::TrimTrailingCommas(m_spotIds);
}

// An id without a key in the spot pool gets no entry at all, which LookupSpotPrice reports as not
// found.
void CQuotePaneWnd::ReloadSpotPrices() {
  m_spotPrices.clear();
  for (const std::string& id : quotepool::SplitIds(m_spotIds))
    if (CStockKey* key = PoolKey(kSpotPool, id)) {
      std::string text;
      const int32_t v = key->GetFieldString(FIELD_SPOT_QUOTE, text);
      m_spotPrices[id] = quotepool::ParsePrice(v, text);
    }
}

// Refreshes an existing entry and never adds one, so a symbol that is no row's spot leaves the
// prices unchanged.
void CQuotePaneWnd::UpdateSpotPrice(const std::string& spotId) {
  auto it = m_spotPrices.find(spotId);
  CStockKey* key = PoolKey(kSpotPool, spotId);
  if (it == m_spotPrices.end() || !key) return;
  std::string text;
  const int32_t v = key->GetFieldString(FIELD_SPOT_QUOTE, text);
  it->second = quotepool::ParsePrice(v, text);
}

// pFound tells a missing entry apart from a stored one; the returned value alone may not, as
// kNoPrice stands for the missing case.
double CQuotePaneWnd::LookupSpotPrice(const std::string& spotId, bool* pFound) const {
  auto it = m_spotPrices.find(spotId);
  if (pFound) *pFound = it != m_spotPrices.end();
  return it == m_spotPrices.end() ? quotepool::kNoPrice : it->second;
}

// Whole entries only: a substring would take "330.TW" for a spot of "2330.TW".
BOOL CQuotePaneWnd::IsSpotSymbol(const std::string& id) const {
  return quotepool::ListHasId(m_spotIds, id) ? TRUE : FALSE;
}

// Takes the id of a row, not of a spot. The result is null when the row has no key, no spot, or a
// spot outside the pool.
CStockKey* CQuotePaneWnd::FindSpotKey(const std::string& id) const {
  CStockKey* key = PoolKey(kRowPool, id);
  if (!key) return nullptr;
  std::string spot;
  key->GetSpotID(spot);
  return PoolKey(kSpotPool, spot);
}

// Of pRecord only its presence matters: whether it is null is passed on to FormatRow, and its
// content is not read.
void CQuotePaneWnd::OnSpotNotice(CStockKey* pKey, const void* pRecord) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!pKey || !m_pFieldTable || !m_pStockList || !m_bSpotFields || !s) return;
  std::string notice;
  pKey->GetID(notice);
  if (notice.empty()) return;
  const int listCount = m_pStockList->GetCount();
  const int first = std::max(0, s->GetScreenStart());
  const int last = std::min(m_nRowCount, first + NoticeRowCount(*this));
  for (int i = first; i < last; ++i) {
    const int listRow = m_rows[static_cast<size_t>(i)].listRow;
    // A sub-title row is passed over; only a row past the list's end ends the pass.
    if (!quotepool::IsListRow(listRow)) continue;
    if (listRow >= listCount) break;
    const std::string symbol = m_pStockList->GetSymbolID(listRow);
    if (symbol.empty()) continue;
    CStockKey* key = PoolKey(kRowPool, symbol);
    if (!key) continue;
    std::string spot;
    key->GetSpotID(spot);
    if (win::CompareNoCase(spot, notice) != 0) continue;
    const double price = LookupSpotPrice(spot, nullptr);
    for (int field : m_spotFields)
      m_pFieldTable->FormatRow(key, pKey, nullptr, price, listRow, m_pWidthTracker.get(),
                               pRecord == nullptr, field);
    // The flag is only ever raised here, so a later row without a width change does not take back
    // an earlier one.
    if (m_pWidthTracker && m_pWidthTracker->m_nChanged == 1) m_bWidthDirty = 1;
  }
  // One repaint after the loop is enough, since the loop only formats. It may also reach rows that
  // no grid shows, and these are not painted.
  RedrawChangedListRows();
}

// Repaints the changed cells of every visible row that shows a list row of the field table.
void CQuotePaneWnd::RedrawChangedListRows() {
  for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
    CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
    for (int r = 0; r < grid->GetVisibleRowCount(); ++r) {
      const int index = grid->GetFirstRow() + r;
      if (index < 0 || index >= m_nRowCount) continue;
      const int listRow = m_rows[static_cast<size_t>(index)].listRow;
      // The field table is used without a null test, so callers have to make sure of it first, as
      // both notice handlers do.
      if (quotepool::IsListRow(listRow) && listRow < m_pFieldTable->GetRowCount())
        RedrawGridChangedRow(g, r);
    }
  }
}

// ---- Read pool ----

void CQuotePaneWnd::RebuildReadPool(bool bVisibleOnly) {
  // The pool, the id text and the map are emptied and refilled together, because IsReadSymbol
  // answers from the text while OnReadNotice works from the map.
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_bReadFields || !s || !m_pStockList) return;
  ClearPool(kReadPool);
  m_readIds.clear();
  m_readIdMap.clear();
  const int first = bVisibleOnly ? std::max(0, s->GetScreenStart()) : 0;
  const int last = bVisibleOnly ? std::min(m_nRowCount, first + GetPageRowCount()) : m_nRowCount;
  for (int i = first; i < last; ++i) {
    const int listRow = m_rows[static_cast<size_t>(i)].listRow;
    if (!quotepool::IsListRow(listRow) || listRow >= m_pStockList->GetCount()) continue;
    const std::string symbol = m_pStockList->GetSymbolID(listRow);
    CStockKey* key = PoolKey(kRowPool, symbol);
    if (!key) continue;
    const bool futuresT = key->GetSymbolType() == kFuturesType && key->GetSubExchange() == 'T';
    // Futures of sub-exchange 'T' get the fixed id without a call to GetRelatedSymbolID.
    const std::string related = futuresT ? kFuturesRelated : GetRelatedSymbolID(symbol);
    if (related.empty()) continue;
    CStockKey* relatedKey = PoolKey(kReadPool, related);
    // AddPoolKey reports only success, so the key has to be looked up a second time after adding.
    if (!relatedKey && AddPoolKey(kReadPool, related)) relatedKey = PoolKey(kReadPool, related);
    if (!relatedKey) continue;
    std::string read;
    if (related == kFuturesRelated)
      read = related;
    else
      relatedKey->GetReadID(read);
    // A related key without a read id stands for itself.
    if (read.empty()) read = related;
    m_readIdMap[symbol] = read;
    if (!quotepool::ListHasId(m_readIds, read)) {
      // The related key is already in the pool, so a second key is needed only for a different
      // read id. If a row's related id is A and its read id is B, both are in the pool, but the
      // text and the map hold only B.
      if (read != related) AddPoolKey(kReadPool, read);
      quotepool::AppendIdOnce(m_readIds, read);
    }
  }
  quotepool::TrimTrailingCommas(m_readIds);
}

// Chooses one of two ways by symbol type: following linked keys, or taking the first symbol of a
// related list. Types that fit neither give an empty id, and RebuildReadPool then skips the row.
std::string CQuotePaneWnd::GetRelatedSymbolID(const std::string& id) {
  CStockKey* key = PoolKey(kRowPool, id);
  if (id.empty() || !key) return {};
  const int type = key->GetSymbolType();
  const int sub = key->GetSubExchange();
  const bool walk = (type == kFuturesType && sub != 'T' && sub != 'O') ||
                    (type == kOptionType && key->GetSubType() != 1) || type == kLinkedType;
  if (walk) {
    // The key chain: the first linked key whose id is not the read id before it.
    CStockKey* at = key;
    while (at) {
      std::string read;
      at->GetReadID(read);
      CStockKey* linked = at->GetRelatedStockKey();
      if (!linked) break;
      std::string linkedId;
      linked->GetID(linkedId);
      // A link whose id equals the read id before it is stepped over. If the key reads X and links
      // to X, and X links to Y while reading X, the result is Y. An empty read id accepts the
      // first link at once.
      if (read.empty() || read != linkedId) return linkedId;
      at = linked;
    }
    return {};
  }
  if (type == kFuturesType && (sub == 'T' || sub == 'O')) {
    CStockList* list = nullptr;
    std::string result;
    if (g_pStockMgr && g_pStockMgr->CreateRelatedList(key, kRelatedListKind, &list) && list) {
      // The id is copied into the result before the list is released, so it does not depend on the
      // list afterwards.
      if (list->GetCount() > 0) result = list->GetSymbolID(0);
      list->Release();
    }
    return result;
  }
  return {};
}

BOOL CQuotePaneWnd::IsReadSymbol(const std::string& id) const {
  return quotepool::ListHasId(m_readIds, id) ? TRUE : FALSE;
}

// A row can match in two ways: by its key's own read id or by the id stored in m_readIdMap. The
// first wins when both fit.
void CQuotePaneWnd::OnReadNotice(CStockKey* pKey, const void* pRecord) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!pKey || !m_pFieldTable || !m_pStockList || !m_bReadFields || !s) return;
  std::string n;
  pKey->GetID(n);
  const int listCount = m_pStockList->GetCount();
  const int first = std::max(0, s->GetScreenStart());
  const int last = std::min(m_nRowCount, first + NoticeRowCount(*this));
  for (int i = first; i < last; ++i) {
    const int listRow = m_rows[static_cast<size_t>(i)].listRow;
    // A sub-title row is passed over; only a row past the list's end ends the pass.
    if (!quotepool::IsListRow(listRow)) continue;
    if (listRow >= listCount) break;
    const std::string symbol = m_pStockList->GetSymbolID(listRow);
    CStockKey* key = PoolKey(kRowPool, symbol);
    auto mapped = m_readIdMap.find(symbol);
    if (!key || mapped == m_readIdMap.end()) continue;
    std::string d;
    key->GetReadID(d);
    const std::string& r = mapped->second;
    const bool matchD = !d.empty() && win::CompareNoCase(n, d) == 0;
    if (win::CompareNoCase(n, r) != 0 && !matchD) continue;
    // If the key reads A and the map holds B, a notice for B reformats just the read fields. A
    // notice for A refreshes the row key's quote and makes a single call with field 0.
    if (!matchD) {
      for (int field : m_readFields)
        m_pFieldTable->FormatRow(key, nullptr, pKey, quotepool::kNoPrice, listRow,
                                 m_pWidthTracker.get(), pRecord == nullptr, field);
    } else {
      // The quote is updated before formatting so that FormatRow works on the refreshed key.
      UpdateKeyQuote(key);
      m_pFieldTable->FormatRow(key, nullptr, pKey, quotepool::kNoPrice, listRow,
                               m_pWidthTracker.get(), false, 0);
    }
    if (m_pWidthTracker && m_pWidthTracker->m_nChanged == 1) m_bWidthDirty = 1;
  }
  RedrawChangedListRows();
}

// ---- Option figures ----

void CQuotePaneWnd::OnOptionNotice(int nSubType) {
  if (nSubType == 14 || nSubType == 15) RecalcOptionFields();
}

// Stops early when the title has none of the option fields, before any row is visited.
void CQuotePaneWnd::RecalcOptionFields() {
  if (!m_pFieldTable || !m_pStockList) return;
  std::vector<int> fields;
  if (!CollectOptionFields(fields)) return;
  for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
    CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
    for (int r = 0; r < grid->GetVisibleRowCount(); ++r) {
      const int index = grid->GetFirstRow() + r;
      if (index < 0 || index >= m_nRowCount) continue;
      const int listRow = m_rows[static_cast<size_t>(index)].listRow;
      if (!quotepool::IsListRow(listRow) || listRow >= m_pFieldTable->GetRowCount()) continue;
      CStockKey* key = PoolKey(kRowPool, m_pStockList->GetSymbolID(listRow));
      if (!key) continue;
      std::string spot;
      key->GetSpotID(spot);
      CStockKey* spotKey = PoolKey(kSpotPool, spot);
      // The spot key may be null and the price may be kNoPrice here; the row is still formatted,
      // with both passed on as they are.
      const double price = LookupSpotPrice(spot, nullptr);
      for (int field : fields)
        m_pFieldTable->FormatRow(key, spotKey, nullptr, price, listRow, m_pWidthTracker.get(),
                                 false, field);
      if (m_pWidthTracker && m_pWidthTracker->m_nChanged == 1) m_bWidthDirty = 1;
      // A column being resized in the first grid holds the rest of this grid's repaint back.
      if (GetGrid(0) && GetGrid(0)->IsResizing()) break;
      RedrawFieldListCells(g, r, fields.data(), static_cast<int>(fields.size()));
    }
  }
}
