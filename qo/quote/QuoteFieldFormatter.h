#pragma once
// Formatting of quote list cells: one cell (CQuoteFieldValue) per quote field of a symbol, one
// row (CQuoteFieldRow) per symbol. The formatter decides which reader of the symbol key each
// field id takes, how the text is finished, which companion values make a change of the cell,
// and when a change is highlighted. Rows live in a CQuoteFieldTable, on the UI thread.

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qo/quote/QuoteKeyReader.h"

class CQuoteFieldTable;
class CStockKey;
class CStockList;
class CStockTable;

// Values and texts a caller hands in with a fill or a data notice (option board figures).
using QuoteValuePair = std::pair<int32_t, int32_t>;
using QuoteTextPair = std::pair<std::string, std::string>;

// What the owner of a field table hands unchanged to every row fill: its list and that list's
// symbol-to-row index.
struct QuoteOwnerContext {
  CStockList* pList = nullptr;
  CStockTable* pIndex = nullptr;
};

class CQuoteFieldValue {
 public:
  CQuoteFieldValue() = default;
  CQuoteFieldValue(const CQuoteFieldValue&) = default;
  CQuoteFieldValue& operator=(const CQuoteFieldValue&) = default;
  virtual ~CQuoteFieldValue() = default;

  // Value, field id and text decide equality; the rest is state of the cell.
  bool operator==(const CQuoteFieldValue& other) const {
    return m_nValue == other.m_nValue && m_nFieldID == other.m_nFieldID &&
           m_strText == other.m_strText;
  }
  // FIELD_NO_VALUE for a companion the cell does not hold.
  int32_t GetCompanion(int nField) const;
  // True when every companion of this cell answers the same value in newer.
  bool CompanionsMatch(const CQuoteFieldValue& newer) const;

  int32_t m_nValue = 0;
  std::string m_strText;
  int m_nFieldID = 0;
  int m_nHighlight = 1;
  int m_nChangeMark = 0;
  int32_t m_nStatusA = FIELD_NO_VALUE;  // key field 12
  int32_t m_nStatusB = FIELD_NO_VALUE;  // key field 5
  int32_t m_nStatusC = FIELD_NO_VALUE;  // key field 872
  time_t m_tTime = 0;
  std::map<int, int32_t> m_companions;
};

// The longest text seen per field id, by which a quote window fits its columns.
class CColumnTextTracker {
 public:
  void Reset() {
    m_nChanged = 0;
    m_nRefitAll = 1;
    m_texts.clear();
  }
  bool Lookup(int nField, std::string& text) const;
  void SetAt(int nField, const std::string& text) { m_texts[nField] = text; }

  // Set when a tracked text grew.
  int m_nChanged = 0;
  // The owner refits every column while set, then clears it.
  int m_nRefitAll = 1;
  std::map<int, std::string> m_texts;
};

// Field sets.
bool IsMarketField(int nField);
bool IsHighlightField(int nField);
bool IsStatusBField(int nField);
// 137 to 144, 213, 265 to 273: the option and warrant cells.
bool IsSpecialField(int nField);

// A cell of the field from the key (the second key: underlying or related, as the caller has).
void FormatCell(CStockKey* pKey, CStockKey* pSecond, int nField, CQuoteFieldValue& cell,
                time_t tTime);
// Option, warrant and caller-supplied cells; other field ids leave the cell untouched.
void FormatSpecialCell(CStockKey* pKey, CStockKey* pUnderlying, int nField, CQuoteFieldValue& cell,
                       time_t tTime, const QuoteValuePair* pValues, const QuoteTextPair* pTexts,
                       double underlyingPrice);
// The scaled option or warrant figure; FIELD_NO_VALUE when none (text "--").
int32_t ReadOptWarrantField(CStockKey* pKey, CStockKey* pUnderlying, int nField, std::string& text,
                            double underlyingPrice);

class CQuoteFieldRow {
 public:
  CQuoteFieldRow() = default;
  CQuoteFieldRow(const CQuoteFieldRow&) = default;
  CQuoteFieldRow& operator=(const CQuoteFieldRow&) = default;
  virtual ~CQuoteFieldRow() = default;

  // ---- Fills (the table's): resize, then format every cell at its position ----
  // One cell per entry of the table's field-to-cell map. With bTrack, pWidths (field id to the
  // longest text) takes a longer text of a cell.
  void FillByTitle(const CQuoteFieldTable* pTable, CStockKey* pKey, CStockKey* pUnderlying,
                   CStockKey* pRelated, const QuoteOwnerContext& context, double underlyingPrice,
                   std::map<int, std::string>* pWidths, bool bTrack);
  // As FillByTitle with the caller's values, texts and price for the option cells.
  void FillWithData(const CQuoteFieldTable* pTable, CStockKey* pKey, CStockKey* pUnderlying,
                    CStockKey* pThird, const QuoteValuePair* pValues, const QuoteTextPair* pTexts,
                    double underlyingPrice);
  // One cell per listed field id, in list order.
  void FillByList(CStockKey* pKey, const int* pFields, int nCount,
                  const QuoteOwnerContext& context);

  // ---- Updates on a data notice; 1 when a cell changed. nFilter >= 1: only its cells ----
  int UpdateCells(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                  double underlyingPrice, CColumnTextTracker* pTracker, bool bForce, int nFilter);
  int UpdateCellsB(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                   CColumnTextTracker* pTracker, bool bFlag228, int nFilter);
  int UpdateCellsC(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                   CColumnTextTracker* pTracker, const QuoteValuePair* pValues,
                   const QuoteTextPair* pTexts, double underlyingPrice, bool bForce, int nFilter);

  // Every market cell shows "--" without a value.
  void ResetCells();

  // The symbol's extended list texts.
  void SetSymbol(CStockKey* pKey);
  void GetSymbolTexts(std::vector<std::string>& out) const { out = m_symbolTexts; }
  const std::vector<std::string>& GetSymbolTexts() const { return m_symbolTexts; }
  // The cell of a field through the table's field-to-cell map; false without one.
  bool GetCell(const CQuoteFieldTable* pTable, int nField, CQuoteFieldValue& cell) const;
  CQuoteFieldValue* FindCell(const CQuoteFieldTable* pTable, int nField);

  int GetCellCount() const { return static_cast<int>(m_cells.size()); }
  CQuoteFieldValue* GetCellAt(int nIndex) {
    return nIndex >= 0 && nIndex < GetCellCount() ? &m_cells[nIndex] : nullptr;
  }
  void SetCellAt(int nIndex, const CQuoteFieldValue& cell) {
    if (nIndex >= 0 && nIndex < GetCellCount()) m_cells[nIndex] = cell;
  }
  std::vector<CQuoteFieldValue>& GetCells() { return m_cells; }

  int GetKeyIndex() const { return m_nKeyIndex; }
  void SetKeyIndex(int n) { m_nKeyIndex = n; }

 private:
  enum class Variant { A, B, C };
  int Update(Variant variant, CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
             CColumnTextTracker* pTracker, const QuoteValuePair* pValues,
             const QuoteTextPair* pTexts, double underlyingPrice, bool bForce, int nFilter);

  int m_nKeyIndex = 0;
  std::vector<std::string> m_symbolTexts;
  std::vector<CQuoteFieldValue> m_cells;
};
