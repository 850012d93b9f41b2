#pragma once
// The stock order page's rows (委託查詢): the kept answer's order records, the rows shown from
// them by the trade-kind and state filters (each with its check), the sort index over the rows,
// the merge of one order a notice names, and the texts, colours and sort keys of the page's 17
// columns; the match page's rows (成交回報) on the same row array and sort index. Pure rules
// over the proxy's records and the trading model's orders.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/StockQueryRules.h"
#include "win/Types.h"

class COrder;

// The page's columns: check, actions, account, trade kind, trade caption, condition, symbol,
// order number, ordered, price, matched, cancelled, date, time, message, second time, second
// price.
enum RuvoOrderColumn : int {
  RUVO_ORDER_COL_CHECK = 0,
  RUVO_ORDER_COL_ACTIONS = 1,
  RUVO_ORDER_COL_ACCOUNT = 2,
  RUVO_ORDER_COL_KIND = 3,
  RUVO_ORDER_COL_CAPTION = 4,
  RUVO_ORDER_COL_COND = 5,
  RUVO_ORDER_COL_SYMBOL = 6,
  RUVO_ORDER_COL_ORDERNO = 7,
  RUVO_ORDER_COL_ORDERED = 8,
  RUVO_ORDER_COL_PRICE = 9,
  RUVO_ORDER_COL_MATCHED = 10,
  RUVO_ORDER_COL_CANCELLED = 11,
  RUVO_ORDER_COL_DATE = 12,
  RUVO_ORDER_COL_TIME = 13,
  RUVO_ORDER_COL_MESSAGE = 14,
  RUVO_ORDER_COL_TIME2 = 15,
  RUVO_ORDER_COL_PRICE2 = 16,
  RUVO_ORDER_COLUMNS = 17,
};

// The row buttons of an order's action mask: bit 0 cancel (6901), bit 1 reduce (6902), bit 2
// change the price (6903).
struct RuvoOrderButton {
  int nBit;
  int nCommand;
  int nImage;
};
const std::vector<RuvoOrderButton>& GetRuvoOrderButtons();

// The text of a column for an order; the text colour it takes (black, the side colour in the
// trade caption, red for an order number with a detail).
std::string GetRuvoOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor);
// Whether an order offers its detail through its order number (the broker gave it one).
bool RuvoOrderHasDetail(const COrder& order);
// The row's background: the side's trading colour (39 buy, 40 sell, 4 other) while the order
// can still be acted on, colour 4 for one that ended without a match, white for one with matches.
COLORREF GetRuvoOrderRowColor(const COrder& order);

// A sort key: none (columns without one compare equal), a number or a text.
using RuvoOrderSortKey = std::variant<std::monostate, double, std::string>;
// The key of a column; the trade caption sorts by side, then by the order type (the second key).
RuvoOrderSortKey BuildSortKey(const COrder& order, int nColumn);
RuvoOrderSortKey BuildSecondarySortKey(const COrder& order, int nColumn);
// Two keys of one column: none equals none; numbers and texts by value (-1, 0, 1).
int CompareRuvoOrderKeys(const RuvoOrderSortKey& a, const RuvoOrderSortKey& b);

// The match page's columns: account, match time, trade kind, trade caption, condition, symbol,
// matched quantity, price, amount, message.
enum RuvoMatchColumn : int {
  RUVO_MATCH_COL_ACCOUNT = 0,
  RUVO_MATCH_COL_TIME = 1,
  RUVO_MATCH_COL_KIND = 2,
  RUVO_MATCH_COL_CAPTION = 3,
  RUVO_MATCH_COL_COND = 4,
  RUVO_MATCH_COL_SYMBOL = 5,
  RUVO_MATCH_COL_QTY = 6,
  RUVO_MATCH_COL_PRICE = 7,
  RUVO_MATCH_COL_AMOUNT = 8,
  RUVO_MATCH_COL_MESSAGE = 9,
  RUVO_MATCH_COLUMNS = 10,
};
// The text of a match page's column for a match's order (the time, condition and message only
// in detail mode); the trade caption in the side colour, the others black.
std::string GetRuvoMatchCellText(const COrder& order, int nColumn, bool bDetail,
                                 COLORREF* pTextColor);
// The keys a match page's column sorts by: quantities, prices, amounts and times as numbers,
// the trade caption by side and then by order type (the second key).
RuvoOrderSortKey BuildMatchSortKey(const COrder& order, int nColumn);
RuvoOrderSortKey BuildMatchSecondarySortKey(const COrder& order, int nColumn);

// One entry of a virtual page's sort index: the row's position in the rows array and its keys.
struct RuvoSortEntry {
  int nPosition;
  RuvoOrderSortKey primary;
  RuvoOrderSortKey secondary;
};

// The rows of a stock query page in virtual mode (the order and the match pages): an array of
// entries that point at records kept elsewhere (Entry has pRecord), in array order, and the sort
// index over them; a grid row maps through the index while it is below the index's length.
template <class Record, class Entry>
class CRuvoVirtualRows {
 public:
  using SortEntry = RuvoSortEntry;

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // The rows-array position of a grid row (through the sort index); -1 outside the rows.
  int PositionAt(int nRow) const {
    if (nRow < 0) return -1;
    int position = nRow;
    if (nRow < static_cast<int>(m_sort.size()))
      position = m_sort[static_cast<std::size_t>(nRow)].nPosition;
    return position >= 0 && position < GetRowCount() ? position : -1;
  }
  // The record of a grid row or of a rows-array position; null outside.
  const Record* RecordAt(int nRow) const { return RecordAtPosition(PositionAt(nRow)); }
  const Record* RecordAtPosition(int nPosition) const {
    if (nPosition < 0 || nPosition >= GetRowCount()) return nullptr;
    return m_rows[static_cast<std::size_t>(nPosition)].pRecord;
  }
  // The sort index from entries made over the rows: +1 ascending by (primary, secondary), -1
  // descending, 0 empties it (rows in array order). Equal keys keep their array order.
  void SetSortIndex(std::vector<SortEntry> entries, int nDirection) {
    m_sort.clear();
    if (nDirection == 0) return;
    std::stable_sort(entries.begin(), entries.end(),
                     [nDirection](const SortEntry& a, const SortEntry& b) {
                       int n = CompareRuvoOrderKeys(a.primary, b.primary);
                       if (n == 0) n = CompareRuvoOrderKeys(a.secondary, b.secondary);
                       return nDirection > 0 ? n < 0 : n > 0;
                     });
    m_sort = std::move(entries);
  }
  const std::vector<SortEntry>& GetSortIndex() const { return m_sort; }
  // Forgets the rows and the sort index (what they point at stays).
  void ClearRows() {
    m_rows.clear();
    m_sort.clear();
  }

 protected:
  Entry* EntryAt(int nRow) {
    const int position = PositionAt(nRow);
    return position >= 0 ? &m_rows[static_cast<std::size_t>(position)] : nullptr;
  }
  const Entry* EntryAt(int nRow) const {
    const int position = PositionAt(nRow);
    return position >= 0 ? &m_rows[static_cast<std::size_t>(position)] : nullptr;
  }

  std::vector<Entry> m_rows;
  std::vector<SortEntry> m_sort;
};

struct RuvoOrderRowEntry {
  int nCheck;
  const NXP_QUERYORDER_RECORD* pRecord;
};

// The order page's rows: the kept answer (its records keep their place while notices add to it)
// and the rows shown from it by the trade-kind and state filters, each with its check.
class CRuvoStockOrderRows : public CRuvoVirtualRows<NXP_QUERYORDER_RECORD, RuvoOrderRowEntry> {
 public:
  // A new answer: kept whole; no rows until Fill.
  void SetAnswer(std::vector<NXP_QUERYORDER_RECORD> records);
  // Whether an answer is kept and holds these records, byte for byte.
  bool IsSameAnswer(const std::vector<NXP_QUERYORDER_RECORD>& records) const;
  // Forgets the answer and the rows.
  void Clear();
  bool HasAnswer() const { return m_bAnswer; }
  int GetKeptCount() const { return static_cast<int>(m_answer.size()); }

  // The rows of the kept answer that pass the filters, unchecked, in answer order; the sort
  // index emptied. nKind: the selected trade-kind item data (-1 none: no rows); nState: 0 all, 1
  // open, 2 closed.
  void Fill(int nKind, int nState);
  // One order's record into the kept answer (added, or replacing the one of its order number).
  // False without an answer, for a record the import refuses, and for one the filters refuse
  // that had no row. A new order, or one the filters show only now, becomes an unchecked row at
  // the top; an order the filters no longer show loses its row; a row of an order no longer
  // cancellable loses its check. The sort index is emptied for the caller to build again.
  bool Merge(const NXP_QUERYORDER_RECORD& record, int nKind, int nState);

  bool IsChecked(int nRow) const;
  // A cancellable row's check flips; others stay.
  void Toggle(int nRow);
  // Every cancellable row checked or cleared.
  void CheckAll(bool bCheck);
  // Every cancellable row checked when its side is the given one ('B' or 'S'), else cleared.
  void CheckSide(int nSide);

 private:
  bool Passes(const NXP_QUERYORDER_RECORD& record, int nKind, int nState) const;

  bool m_bAnswer = false;
  // A deque: a record merged in leaves the others (and the rows that point at them) in place.
  std::deque<NXP_QUERYORDER_RECORD> m_answer;
};

struct RuvoMatchRowEntry {
  const NXP_QUERYMATCH_RECORD* pRecord;
};

// The match page's rows: the kept answer and the rows shown from it by the trade-kind filter,
// one per match (detail mode) or one per summary record of the matches (summary mode).
class CRuvoStockMatchRows : public CRuvoVirtualRows<NXP_QUERYMATCH_RECORD, RuvoMatchRowEntry> {
 public:
  void SetAnswer(std::vector<NXP_QUERYMATCH_RECORD> records);
  // Forgets the answer, the summary and the rows.
  void Clear();
  bool HasAnswer() const { return m_bAnswer; }
  int GetKeptCount() const { return static_cast<int>(m_answer.size()); }
  // The rows of the matches that pass the trade kind (nKind as CRuvoStockOrderRows::Fill), in
  // answer order: each match, or each summary record where its key first shows; the summary and
  // the sort index emptied first.
  void Fill(int nKind, bool bDetail);

 private:
  bool m_bAnswer = false;
  std::vector<NXP_QUERYMATCH_RECORD> m_answer;
  CStockMatchSummary m_summary;
};

// The record's text fields.
std::string RuvoOrderRecordText(const char* pszField, std::size_t nSize);
