#pragma once
// The formatted cells of a whole quote list: one CQuoteFieldRow per shown symbol, one cell per
// column field. Its owner (the quote list pane and the other quote list windows) fills it when
// its list or columns change, updates single rows on data notices and reads texts, values and
// change marks back when it paints or sorts. Rows are found by their row key (the symbol's
// position in the owner's list); cells by field id through the field-to-cell map. UI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "feed/Fields.h"
#include "qo/quote/QuoteFieldFormatter.h"

class CStockkeyPoolMgr;
class CTitleRef;
class CWnd;

class CQuoteFieldTable {
 public:
  explicit CQuoteFieldTable(CWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
  CQuoteFieldTable(const CQuoteFieldTable&) = delete;
  CQuoteFieldTable& operator=(const CQuoteFieldTable&) = delete;
  virtual ~CQuoteFieldTable();

  // ---- Owner context, handed unchanged to every row fill ----
  void SetOwnerContext(CStockList* pList, CStockTable* pIndex) {
    m_context.pList = pList;
    m_context.pIndex = pIndex;
  }
  const QuoteOwnerContext& GetOwnerContext() const { return m_context; }

  // ---- Fills ----
  // The quote list pane's fill: one row per position to show (positions in pList), cells from
  // the title's columns. pWidths (field id to longest text) is updated by the rows whose position
  // is in pTracked. pPrices: underlying price by spot id; pRelatedIds: related symbol by symbol
  // id. The underlying and related keys are looked up only when bUnderlying or bRelated is set.
  void FillFromList(CStockkeyPoolMgr* pKeys, CStockkeyPoolMgr* pUnderlyingKeys,
                    CStockkeyPoolMgr* pRelatedKeys, CStockList* pList, const CTitleRef* pTitle,
                    const std::vector<int>& positions, std::map<int, std::string>* pWidths,
                    const std::set<int>* pTracked, const std::map<std::string, double>* pPrices,
                    const std::map<std::string, std::string>* pRelatedIds, bool bUnderlying,
                    bool bRelated);
  // One row per position; symbol ids[position] gives the key.
  void FillFromKeys(CStockkeyPoolMgr* pKeys, const std::vector<std::string>& ids,
                    const int* pFields, int nCount, const std::vector<int>& positions);
  // The option board's merging fill; nothing when the counts of ids and row keys differ or are 0.
  void FillFromSymbols(CStockkeyPoolMgr* pKeys, CStockkeyPoolMgr* pUnderlyingKeys,
                       const std::vector<std::string>& ids, const std::vector<int>& fields,
                       const std::vector<double>& rowKeys,
                       const std::vector<QuoteValuePair>& values,
                       const std::vector<QuoteTextPair>& texts, bool bReplace, double price);

  // ---- Row updates on a data notice; 1 when a cell changed, 0 without key or row ----
  int FormatRow(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                double underlyingPrice, int nRowKey, CColumnTextTracker* pTracker, bool bForce,
                int nFilter);
  int UpdateRowB(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated, int nRowKey,
                 CColumnTextTracker* pTracker, bool bFlag228, int nFilter);
  int UpdateRowC(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated, int nRowKey,
                 CColumnTextTracker* pTracker, const QuoteValuePair* pValues,
                 const QuoteTextPair* pTexts, double price, bool bForce, int nFilter);

  // ---- Reading ----
  // The cell's value; no row: FIELD_NO_VALUE and text untouched; no cell: 0 and empty text.
  int32_t GetFieldText(int nRowKey, int nField, std::string& text) const;
  // The value (times nMultiplier for the volume and amount fields); no row: the smallest normal
  // double and text untouched.
  double GetFieldValue(int nRowKey, int nField, int nMultiplier, std::string& text) const;
  // Change mark and highlight of a cell; FIELD_NO_VALUE with no row; 0 and 1 with no cell.
  int GetFieldAttr(int nRowKey, int nField) const;
  int GetFieldHighlight(int nRowKey, int nField) const;
  CQuoteFieldRow* FindRow(int nRowKey) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  CQuoteFieldRow* GetRowAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GetRowCount() ? m_rows[nIndex].get() : nullptr;
  }
  void GetRowSymbolTexts(int nIndex, std::vector<std::string>& out) const;
  int GetRowKeyIndex(int nIndex) const;
  void SetRowChangeMark(int nRowKey, int nMark);

  // Field id to cell index; -1 when the columns have no such field.
  int GetCellIndex(int nField) const;
  const std::unordered_map<int, int>& GetCellMap() const { return m_cellMap; }

  // ---- Ranges ----
  void RecomputePrimaryRange();
  int UpdatePrimaryRange(CStockKey* pKey);
  void RecomputeSecondaryRange();
  bool UpdateSecondaryMax(CStockKey* pKey);
  int32_t GetPrimaryMax() const { return m_nPrimaryMax; }
  int32_t GetPrimaryMin() const { return m_nPrimaryMin; }
  int32_t GetSecondaryMax() const { return m_nSecondaryMax; }
  int32_t GetSecondaryMin() const { return m_nSecondaryMin; }

  // ---- Housekeeping ----
  // Deletes every row and empties the field-to-cell map.
  void Clear();
  // Every row's market cells back to "--".
  void ResetAll();

 private:
  void DeleteRows();
  void BuildCellMap(const int* pFields, int nCount);
  void BuildRowMap(const std::vector<int>& positions);
  void RecomputeRange(int nField, int32_t& max, int32_t& min) const;

  CWnd* m_pOwner = nullptr;  // not owned
  std::vector<std::unique_ptr<CQuoteFieldRow>> m_rows;
  QuoteOwnerContext m_context;
  std::unordered_map<int, int> m_cellMap;
  std::unordered_map<int, int> m_rowMap;
  std::map<std::string, double> m_symbolMap;
  int32_t m_nPrimaryMax = 0;
  int32_t m_nPrimaryMin = 0;
  int32_t m_nSecondaryMax = 0;
  int32_t m_nSecondaryMin = 0;
};
