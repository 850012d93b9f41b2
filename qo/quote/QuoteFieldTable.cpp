/*
 * Keeps a quote list's formatted rows and two lookup maps in step: m_rowMap leads from a row key
 * to an index in m_rows, m_cellMap from a field id to a cell index shared by the rows. A fill sets
 * up rows and maps; updates then find a row by its key and let it reformat its cells, and the
 * readers take the same path down to one cell. Ranges of change ratios are kept alongside: updates
 * only widen them, and only a recompute can narrow them. Fill first, because without a row updates
 * change no cell and reads give their fallback values.
 */
#include "qo/quote/QuoteFieldTable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"

namespace {


// Volume and amount fields that the owner may show in another unit.
bool IsScaledValueField(int f) { return HasFieldTrait(f, kScaledValue); }

}  // namespace

CQuoteFieldTable::~CQuoteFieldTable() { DeleteRows(); }

// Destroys the row objects, so pointers obtained earlier from FindRow or GetRowAt dangle. The maps
// are left to the caller.
void CQuoteFieldTable::DeleteRows() { m_rows.clear(); }

// A cell's index is its field's place in pFields. emplace keeps the first entry of a repeated id:
// {A, B, A} gives A 0 and B 1, and the map never leads to the third cell.
void CQuoteFieldTable::BuildCellMap(const int* pFields, int nCount) {
  m_cellMap.clear();
  for (int i = 0; i < nCount; ++i) m_cellMap.emplace(pFields[i], i);
}

// Needs the positions in the order the rows are stored: {40, 12} maps key 40 to row 0 and key 12
// to row 1. For a repeated position the first row wins.
void CQuoteFieldTable::BuildRowMap(const std::vector<int>& positions) {
  m_rowMap.clear();
  for (size_t i = 0; i < positions.size(); ++i) m_rowMap.emplace(positions[i], static_cast<int>(i));
}

// ---- Fills ----

void CQuoteFieldTable::FillFromList(CStockkeyPoolMgr* pKeys, CStockkeyPoolMgr* pUnderlyingKeys,
                                    CStockkeyPoolMgr* pRelatedKeys, CStockList* pList,
                                    const CTitleRef* pTitle, const std::vector<int>& positions,
                                    std::map<int, std::string>* pWidths,
                                    const std::set<int>* pTracked,
                                    const std::map<std::string, double>* pPrices,
                                    const std::map<std::string, std::string>* pRelatedIds,
                                    bool bUnderlying, bool bRelated) {
  DeleteRows();
  // Level 0 of every column first, then the stacked levels: the first occurrence of an id wins.
  m_cellMap.clear();
  // With A, B on level 0 and B, C on level 1 the cells become A 0, B 1, C 2. next grows only on a
  // real insertion, so repeats and non-field ids leave no gap in the numbering. Without a title
  // the map stays empty.
  if (pTitle) {
    int next = 0;
    for (int level = 0; level < pTitle->GetSubRowCount(); ++level) {
      for (int column = 0; column < pTitle->GetColumnCount(); ++column) {
        const int field = pTitle->GetFieldID(level, column);
        if (IsFieldId(field) && m_cellMap.emplace(field, next).second) ++next;
      }
    }
  }
  BuildRowMap(positions);
  m_rows.clear();
  m_rows.resize(positions.size());

  for (size_t i = 0; i < positions.size(); ++i) {
    const int position = positions[i];
    m_rows[i] = std::make_unique<CQuoteFieldRow>();
    CQuoteFieldRow* row = m_rows[i].get();
    // A position outside the list still gets a row, with an empty id and a null key. Dropping it
    // would shift the later rows away from the indexes BuildRowMap has just stored.
    const std::string id = pList && position >= 0 && position < pList->GetCount()
                               ? pList->GetSymbolID(position)
                               : std::string();
    CStockKey* key = pKeys && !id.empty() ? pKeys->GetPoolStockKey(id) : nullptr;
    row->SetSymbol(key);

    CStockKey* underlying = nullptr;
    CStockKey* related = nullptr;
    // Stays VALUE_MISSING unless pPrices has an entry for the key's spot id.
    double price = VALUE_MISSING;
    if ((bUnderlying || bRelated) && key) {
      std::string spot;
      key->GetSpotID(spot);
      if (pUnderlyingKeys && !spot.empty()) underlying = pUnderlyingKeys->GetPoolStockKey(spot);
      if (pPrices) {
        auto it = pPrices->find(spot);
        if (it != pPrices->end()) price = it->second;
      }
      if (pRelatedKeys && pRelatedIds) {
        auto it = pRelatedIds->find(id);
        if (it != pRelatedIds->end()) related = pRelatedKeys->GetPoolStockKey(it->second);
      }
    }
    const bool track = pTracked && pTracked->count(position);
    row->FillByTitle(this, key, underlying, related, m_context, price, pWidths, track);
    row->SetKeyIndex(position);
  }
}

void CQuoteFieldTable::FillFromKeys(CStockkeyPoolMgr* pKeys, const std::vector<std::string>& ids,
                                    const int* pFields, int nCount,
                                    const std::vector<int>& positions) {
  DeleteRows();
  // FillByList takes the field array itself instead of this table, so the cell map can wait until
  // after the loop. Rows are appended in the order of positions, which BuildRowMap relies on.
  for (int position : positions) {
    auto row = std::make_unique<CQuoteFieldRow>();
    const bool known = position >= 0 && position < static_cast<int>(ids.size());
    CStockKey* key = pKeys && known ? pKeys->GetPoolStockKey(ids[position]) : nullptr;
    row->SetSymbol(key);
    row->FillByList(key, pFields, nCount, m_context);
    row->SetKeyIndex(position);
    m_rows.push_back(std::move(row));
  }
  // A null pFields counts as no columns, which keeps BuildCellMap from reading through it.
  BuildCellMap(pFields, pFields ? nCount : 0);
  BuildRowMap(positions);
}

void CQuoteFieldTable::FillFromSymbols(CStockkeyPoolMgr* pKeys, CStockkeyPoolMgr* pUnderlyingKeys,
                                       const std::vector<std::string>& ids,
                                       const std::vector<int>& fields,
                                       const std::vector<double>& rowKeys,
                                       const std::vector<QuoteValuePair>& values,
                                       const std::vector<QuoteTextPair>& texts, bool bReplace,
                                       double price) {
  // Checked before anything is deleted: a mismatch leaves the old rows in place even with
  // bReplace.
  if (ids.empty() || ids.size() != rowKeys.size()) return;
  if (bReplace) {
    DeleteRows();
    m_rowMap.clear();
    m_symbolMap.clear();
  }
  BuildCellMap(fields.data(), static_cast<int>(fields.size()));
  // Without pairs in both arrays the option cells get no caller values at all.
  const bool withPairs = !values.empty() && !texts.empty();
  // Both live outside the loop, so a shorter array leaves its last pair in force: with three ids
  // and two values, the third row gets values[1] again.
  QuoteValuePair value{FIELD_NO_VALUE, FIELD_NO_VALUE};
  QuoteTextPair text;

  for (size_t i = 0; i < ids.size(); ++i) {
    if (withPairs) {
      if (i < values.size()) value = values[i];
      if (i < texts.size()) text = texts[i];
    }
    CStockKey* key = pKeys ? pKeys->GetPoolStockKey(ids[i]) : nullptr;
    // A symbol without a key, or whose key has no id, adds no row here, unlike the position based
    // fills, which make a row for every position.
    if (!key) continue;
    std::string keyId;
    key->GetID(keyId);
    if (keyId.empty()) continue;

    CQuoteFieldRow* row = nullptr;
    auto known = m_symbolMap.find(ids[i]);
    // A known symbol is refilled under the row key stored for it, and rowKeys[i] is ignored. The
    // cast truncates just like the one for new rows, so both arrive at the same integer key.
    if (known != m_symbolMap.end()) row = FindRow(static_cast<int>(known->second));
    std::unique_ptr<CQuoteFieldRow> added;
    if (!row) {
      added = std::make_unique<CQuoteFieldRow>();
      row = added.get();
      const int rowKey = static_cast<int>(rowKeys[i]);
      row->SetKeyIndex(rowKey);
      // The new row is appended at the end of this pass, so the present count is the index it will
      // get: with 4 rows it becomes index 4.
      m_rowMap[rowKey] = GetRowCount();
      m_symbolMap[ids[i]] = rowKeys[i];
    }
    std::string spot;
    key->GetSpotID(spot);
    CStockKey* underlying =
        pUnderlyingKeys && !spot.empty() ? pUnderlyingKeys->GetPoolStockKey(spot) : nullptr;
    row->SetSymbol(key);
    row->FillWithData(this, key, underlying, nullptr, withPairs ? &value : nullptr,
                      withPairs ? &text : nullptr, price);
    if (added) m_rows.push_back(std::move(added));
  }
}

// ---- Row updates ----

int CQuoteFieldTable::FormatRow(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                                double underlyingPrice, int nRowKey, CColumnTextTracker* pTracker,
                                bool bForce, int nFilter) {
  CQuoteFieldRow* row = pKey ? FindRow(nRowKey) : nullptr;
  if (!row) return 0;
  const int changed =
      row->UpdateCells(pKey, pUnderlying, pRelated, underlyingPrice, pTracker, bForce, nFilter);
  // The range only widens here: from -80 to 150, a ratio of 210 lifts the maximum to 210, and a
  // later 90 leaves it there until RecomputePrimaryRange.
  const int32_t ratio = pKey->GetField(FIELD_CHANGE_RATIO);
  if (ratio != FIELD_NO_VALUE) {
    m_nPrimaryMax = std::max(m_nPrimaryMax, ratio);
    m_nPrimaryMin = std::min(m_nPrimaryMin, ratio);
  }
  // Read after UpdateCells, so the cell already has its new value. Only the top of the secondary
  // range is followed here.
  if (const CQuoteFieldValue* cell = row->FindCell(this, FIELD_UNDERLYING_RATIO)) {
    if (cell->m_nValue != FIELD_NO_VALUE && cell->m_nValue > m_nSecondaryMax)
      m_nSecondaryMax = cell->m_nValue;
  }
  return changed;
}

int CQuoteFieldTable::UpdateRowB(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                                 int nRowKey, CColumnTextTracker* pTracker, bool bFlag228,
                                 int nFilter) {
  // Leaves both ranges alone, unlike FormatRow and UpdateRowC.
  CQuoteFieldRow* row = pKey ? FindRow(nRowKey) : nullptr;
  if (!row) return 0;
  return row->UpdateCellsB(pKey, pUnderlying, pRelated, pTracker, bFlag228, nFilter);
}

int CQuoteFieldTable::UpdateRowC(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                                 int nRowKey, CColumnTextTracker* pTracker,
                                 const QuoteValuePair* pValues, const QuoteTextPair* pTexts,
                                 double price, bool bForce, int nFilter) {
  if (!pKey) return 0;
  CQuoteFieldRow* row = FindRow(nRowKey);
  const int changed = row ? row->UpdateCellsC(pKey, pUnderlying, pRelated, pTracker, pValues,
                                              pTexts, price, bForce, nFilter)
                          : 0;
  // Runs even when no row has the key, so the range can also take in a symbol that has no row. Its
  // result is dropped: the return value speaks of cells only.
  UpdatePrimaryRange(pKey);
  return changed;
}

// ---- Reading ----

CQuoteFieldRow* CQuoteFieldTable::FindRow(int nRowKey) const {
  if (m_rowMap.empty()) return nullptr;
  auto it = m_rowMap.find(nRowKey);
  if (it == m_rowMap.end()) return nullptr;
  // GetRowAt checks the index, so an entry left over from deleted rows gives null while the table
  // is empty.
  return GetRowAt(it->second);
}

int CQuoteFieldTable::GetCellIndex(int nField) const {
  auto it = m_cellMap.find(nField);
  return it == m_cellMap.end() ? -1 : it->second;
}

int32_t CQuoteFieldTable::GetFieldText(int nRowKey, int nField, std::string& text) const {
  CQuoteFieldRow* row = FindRow(nRowKey);
  if (!row) return FIELD_NO_VALUE;
  const CQuoteFieldValue* cell = row->FindCell(this, nField);
  if (!cell) {
    text.clear();
    return 0;
  }
  text = cell->m_strText;
  return cell->m_nValue;
}

double CQuoteFieldTable::GetFieldValue(int nRowKey, int nField, int nMultiplier,
                                       std::string& text) const {
  CQuoteFieldRow* row = FindRow(nRowKey);
  if (!row) return DBL_MIN;
  const CQuoteFieldValue* cell = row->FindCell(this, nField);
  if (!cell) {
    text.clear();
    return 0;
  }
  text = cell->m_strText;
  // A double lets the product pass the 32-bit range: 3,000,000 times 1000 is 3,000,000,000.
  // Negative values, and multipliers of 0 or less, leave the value as it is.
  double value = cell->m_nValue;
  if (IsScaledValueField(nField) && nMultiplier > 0 && value >= 0) value *= nMultiplier;
  return value;
}

int CQuoteFieldTable::GetFieldAttr(int nRowKey, int nField) const {
  CQuoteFieldRow* row = FindRow(nRowKey);
  if (!row) return FIELD_NO_VALUE;
  const CQuoteFieldValue* cell = row->FindCell(this, nField);
  return cell ? cell->m_nChangeMark : 0;
}

int CQuoteFieldTable::GetFieldHighlight(int nRowKey, int nField) const {
  CQuoteFieldRow* row = FindRow(nRowKey);
  if (!row) return FIELD_NO_VALUE;
  const CQuoteFieldValue* cell = row->FindCell(this, nField);
  return cell ? cell->m_nHighlight : 1;
}

void CQuoteFieldTable::GetRowSymbolTexts(int nIndex, std::vector<std::string>& out) const {
  // An index out of range leaves out untouched.
  if (const CQuoteFieldRow* row = GetRowAt(nIndex)) row->GetSymbolTexts(out);
}

// Leads from a row index back to its row key, the reverse of FindRow; -1 for an index out of
// range.
int CQuoteFieldTable::GetRowKeyIndex(int nIndex) const {
  const CQuoteFieldRow* row = GetRowAt(nIndex);
  return row ? row->GetKeyIndex() : -1;
}

void CQuoteFieldTable::SetRowChangeMark(int nRowKey, int nMark) {
  CQuoteFieldRow* row = FindRow(nRowKey);
  if (!row) return;
  // Overwrites the marks whatever fields the cells show; values, texts and highlights stay.
  for (CQuoteFieldValue& cell : row->GetCells()) cell.m_nChangeMark = nMark;
}

// ---- Ranges ----

void CQuoteFieldTable::RecomputeRange(int nField, int32_t& max, int32_t& min) const {
  // Both ends start at 0, so the range takes in 0 even when the values share one sign: 120 and 340
  // give 340 and 0, while -50 and -20 give 0 and -50. A field without a column gives 0 and 0.
  max = 0;
  min = 0;
  const int index = GetCellIndex(nField);
  if (index < 0) return;
  for (const auto& row : m_rows) {
    const CQuoteFieldValue* cell = row->GetCellAt(index);
    // The missing mark is an ordinary integer and would otherwise enter the comparison as a ratio.
    if (!cell || cell->m_nValue == FIELD_NO_VALUE) continue;
    max = std::max(max, cell->m_nValue);
    min = std::min(min, cell->m_nValue);
  }
}

void CQuoteFieldTable::RecomputePrimaryRange() {
  // Works from the FIELD_RATIO_BAR cells, whereas the single-row updates take FIELD_CHANGE_RATIO
  // from the key. It therefore needs that column and filled rows.
  RecomputeRange(FIELD_RATIO_BAR, m_nPrimaryMax, m_nPrimaryMin);
}

int CQuoteFieldTable::UpdatePrimaryRange(CStockKey* pKey) {
  const int32_t ratio = pKey ? pKey->GetField(FIELD_CHANGE_RATIO) : FIELD_NO_VALUE;
  if (ratio == FIELD_NO_VALUE) return 0;
  // At most one of the two tests can succeed, since the maximum never drops below 0 and the
  // minimum never rises above it. A return of 1 tells the caller that the range grew.
  if (ratio > m_nPrimaryMax) {
    m_nPrimaryMax = ratio;
    return 1;
  }
  if (ratio < m_nPrimaryMin) {
    m_nPrimaryMin = ratio;
    return 1;
  }
  return 0;
}

void CQuoteFieldTable::RecomputeSecondaryRange() {
  RecomputeRange(FIELD_UNDERLYING_RATIO, m_nSecondaryMax, m_nSecondaryMin);
}

bool CQuoteFieldTable::UpdateSecondaryMax(CStockKey* pKey) {
  if (!pKey) return false;
  // The figure comes from the key through the reader and not from a cell, so no row is needed.
  std::string text;
  const double d =
      std::trunc(GetQuoteKeyReader()->GetDoubleFieldString(pKey, FIELD_UNDERLYING_RATIO, text));
  // The negated test also turns away NaN, and the upper bound keeps the cast within 32 bits.
  // Truncation comes first: 12.9 becomes 12 and does not beat a maximum of 12.
  if (!(d > VALUE_MISSING && d <= 2147483647.0)) return false;
  const auto value = static_cast<int32_t>(d);
  if (value <= m_nSecondaryMax) return false;
  m_nSecondaryMax = value;
  return true;
}

// ---- Housekeeping ----

void CQuoteFieldTable::Clear() {
  // m_rowMap, m_symbolMap and the ranges keep their contents.
  DeleteRows();
  m_cellMap.clear();
}

void CQuoteFieldTable::ResetAll() {
  // Rows and maps stay, so later updates still find their rows by key.
  for (const auto& row : m_rows) row->ResetCells();
}
