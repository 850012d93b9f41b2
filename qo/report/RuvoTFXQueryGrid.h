#pragma once
// What the edition's futures and options query pages (委託查詢, 成交回報, 歷史成交) share: the
// product-kind filter, the rows of a spread (two rows, leg 0 and leg 1, of one record), the
// texts the columns share (side, symbol, price, date with session, time, order number) and the
// page's arrays: the records that passed the filters, each with its check, and the rows shown
// from them in the sort's order. Pure rules over the proxy's records and the trading model's
// orders; the pages' views are on CViewRuvoTFXQueryGrid.

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/RuvoStockQueryOrderRules.h"
#include "win/Types.h"

class COrder;

// ---- The product kinds (combo 671) ----
// The trading model's kinds of the entries: every kind, futures, option spreads, options,
// futures spreads.
constexpr int kTFXKindAll = 7;
constexpr int kTFXKindFutures = 5;
constexpr int kTFXKindOptSpread = 10;
constexpr int kTFXKindOptions = 6;
constexpr int kTFXKindFutSpread = 8;

struct TFXProductEntry {
  UINT nText;
  int nKind;
};
const std::vector<TFXProductEntry>& GetTFXProductEntries();
// The entry to select after a refill: the previous one when it was above the first, else the
// first (-1 for an empty list).
int SelectTFXProductEntry(int nPrevious, int nCount);
// The kind of a record: its trade type when the broker gave one of the four kinds, else from
// its legs (a second leg makes a spread) and whether its symbol names an option.
int TFXRecordKind(int nTradeType, const std::string& strSymbol, const std::string& strSymbol2);
// Whether a record of the kind passes the selected entry's kind (-1: no selection, nothing).
bool TFXProductPasses(int nSelectedKind, int nRecordKind);
template <class Record>
int TFXRecordKindOf(const Record& r);
template <>
int TFXRecordKindOf(const NXP_TFX_QUERYORDER_RECORD& r);
template <>
int TFXRecordKindOf(const NXP_TFX_QUERYMATCH_RECORD& r);

// A record shows two rows when it has a second leg (the spread trade types, or a second symbol).
bool IsTFXSpreadRecord(int nTradeType, const char* pszSymbol2, std::size_t nSize);
bool IsTFXSpreadRecord(const NXP_TFX_QUERYORDER_RECORD& r);
bool IsTFXSpreadRecord(const NXP_TFX_QUERYMATCH_RECORD& r);

// ---- Shared cell texts ----
// The side's text (37143 buy, 37144 sell, 37142 other); leg 1 the second leg's.
int TFXRowSide(const COrder& order, int nLeg);
std::string TFXSideText(const COrder& order, int nLeg);
// The side a sort and the row colour go by: the second leg's for a two-leg order of the model's
// trade types 3 and 6.
int TFXSortSide(const COrder& order);
// Whether the sort goes by the second leg (a two-leg order of the model's trade types 3 and 6).
bool TFXSortsByLeg2(const COrder& order);
// Leg 0 the order's symbol; leg 1 the second leg's product id.
std::string TFXSymbolText(const COrder& order, int nLeg);
// The value with the decimals ("%f" for a negative count).
std::string TFXPriceText(double dValue, int nDecimals);
// "yyyy/mm/dd " and the session's text (61219 regular, 61431 after hours); empty without a date.
std::string TFXDateSessionText(const COrder& order);
// "%Y/%m/%d %H:%M:%S" of a time; empty when unset.
std::string TFXTimeText(std::time_t nTime);
// The order's second number when it has one, else its first.
std::string TFXOrderNoText(const COrder& order);
// The date with the session as one number that sorts (date × 10 + session).
double TFXDateSessionKey(const COrder& order);

// ---- Notices ----
// The longest order number and key text a notice query carries.
constexpr std::size_t kTFXNoticeOrderNoMax = 31;
constexpr std::size_t kTFXNoticeKeyMax = 19;
// A notice's text into a query field: at most nMax characters, zero-filled.
void CopyTFXNoticeText(char* pDest, std::size_t nSize, const std::string& strText,
                       std::size_t nMax);

// ---- The page's arrays ----
struct TFXRecordEntry {
  int nChecked = 0;
  const void* pRecord = nullptr;
};
struct TFXRowEntry {
  int nLeg = 0;
  int nRecord = 0;
  double dCurPrice = 0;  // the match page's market price of the row's symbol
};

// The records that passed the filters (pointers into the page's kept answer) and the rows shown
// from them: one per record, two for a spread; in the sort's order when one is in force. What
// does not depend on the record's type; CRuvoTFXRows adds the typed records.
class CRuvoTFXRowIndex {
 public:
  int GetRecordCount() const { return static_cast<int>(m_records.size()); }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  TFXRecordEntry* EntryAt(int nIndex) {
    return nIndex >= 0 && nIndex < GetRecordCount() ? &m_records[static_cast<std::size_t>(nIndex)]
                                                    : nullptr;
  }
  const TFXRecordEntry* EntryAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GetRecordCount() ? &m_records[static_cast<std::size_t>(nIndex)]
                                                    : nullptr;
  }
  const TFXRowEntry* RowAt(int nRow) const {
    return nRow >= 0 && nRow < GetRowCount() ? &m_rows[static_cast<std::size_t>(nRow)] : nullptr;
  }
  TFXRowEntry* RowAt(int nRow) {
    return nRow >= 0 && nRow < GetRowCount() ? &m_rows[static_cast<std::size_t>(nRow)] : nullptr;
  }
  int LegOfRow(int nRow) const {
    const TFXRowEntry* row = RowAt(nRow);
    return row ? row->nLeg : 0;
  }
  const TFXRecordEntry* EntryOfRow(int nRow) const {
    const TFXRowEntry* row = RowAt(nRow);
    return row ? EntryAt(row->nRecord) : nullptr;
  }
  TFXRecordEntry* EntryOfRow(int nRow) {
    const TFXRowEntry* row = RowAt(nRow);
    return row ? EntryAt(row->nRecord) : nullptr;
  }
  // Whether a grid row has a record (false when the row or its record index is out of range).
  bool HasRecordOfRow(int nRow) const {
    const TFXRecordEntry* entry = EntryOfRow(nRow);
    return entry && entry->pRecord;
  }

  void Clear() {
    m_records.clear();
    m_rows.clear();
    m_sort.clear();
  }
  void ClearSort() { m_sort.clear(); }
  const std::vector<RuvoSortEntry>& GetSort() const { return m_sort; }
  // The sorted position of a grid row's record (its index without a sort); -1 when the sort
  // does not hold it or the row is out of range.
  int SortedPositionOfRow(int nRow) const {
    const TFXRowEntry* row = RowAt(nRow);
    if (!row) return -1;
    if (m_sort.empty()) return row->nRecord;
    for (std::size_t i = 0; i < m_sort.size(); ++i)
      if (m_sort[i].nPosition == row->nRecord) return static_cast<int>(i);
    return -1;
  }

 protected:
  std::vector<TFXRecordEntry> m_records;
  std::vector<TFXRowEntry> m_rows;
  std::vector<RuvoSortEntry> m_sort;
};

template <class Record>
class CRuvoTFXRows : public CRuvoTFXRowIndex {
 public:
  const Record* RecordAt(int nIndex) const {
    const TFXRecordEntry* entry = EntryAt(nIndex);
    return entry ? static_cast<const Record*>(entry->pRecord) : nullptr;
  }
  // The record of a grid row; null when the row or its record index is out of range.
  const Record* RecordOfRow(int nRow) const {
    const TFXRowEntry* row = RowAt(nRow);
    return row ? RecordAt(row->nRecord) : nullptr;
  }

  // A record at the end (answer order) or at the front (a notice's new record); the rows are
  // built again by BuildRows.
  void Append(const Record* pRecord) { m_records.push_back({0, pRecord}); }
  void Prepend(const Record* pRecord) {
    m_records.insert(m_records.begin(), TFXRecordEntry{0, pRecord});
    m_sort.clear();
  }
  // The rows from the records, in the sort's order (record order without one): leg 0, and leg
  // 1 after it for a spread.
  void BuildRows() {
    m_rows.clear();
    auto add = [this](int index) {
      const Record* r = RecordAt(index);
      if (!r) return;
      m_rows.push_back({0, index, 0});
      if (IsTFXSpreadRecord(*r)) m_rows.push_back({1, index, 0});
    };
    if (m_sort.empty()) {
      for (int i = 0; i < GetRecordCount(); ++i) add(i);
    } else {
      for (const RuvoSortEntry& e : m_sort) add(e.nPosition);
    }
  }
  // The sort over the records (nPosition the record index): +1 increasing, -1 decreasing, 0
  // none; equal keys keep record order. The rows follow.
  void SetSort(std::vector<RuvoSortEntry> entries, int nDirection) {
    m_sort.clear();
    if (nDirection != 0) {
      std::stable_sort(entries.begin(), entries.end(),
                       [nDirection](const RuvoSortEntry& a, const RuvoSortEntry& b) {
                         int n = CompareRuvoOrderKeys(a.primary, b.primary);
                         if (n == 0) n = CompareRuvoOrderKeys(a.secondary, b.secondary);
                         return nDirection > 0 ? n < 0 : n > 0;
                       });
      m_sort = std::move(entries);
    }
    BuildRows();
  }
};

// ---- The match page's merge and totals ----
// The key that groups matches in merged mode: account, trade type, offset, order type, side,
// symbol, second side and second symbol.
std::string TFXMatchMergeKey(const NXP_TFX_QUERYMATCH_RECORD& r);
// A later match of a group into the group record: quantities summed, price the
// quantity-weighted average.
void MergeTFXMatchInto(NXP_TFX_QUERYMATCH_RECORD& group, const NXP_TFX_QUERYMATCH_RECORD& match);
// The bought and sold quantities of matches: a single leg by its side; a spread counts its
// legs on both sides (the first leg's side buys the first leg and sells the second).
struct TFXMatchTotals {
  double dBought = 0;
  double dSold = 0;
  void Add(const NXP_TFX_QUERYMATCH_RECORD& r);
  void Clear() { dBought = dSold = 0; }
};
// A total as the summary line shows it: no decimals, -0 as 0, grouped in thousands.
std::string FormatTFXTotal(double dValue);
