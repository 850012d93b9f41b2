#pragma once
// The stock order page's rows (委託查詢): the kept answer's order records, the rows shown from
// them by the trade-kind and state filters (each with its check), the sort index over the rows,
// the merge of one order a notice names, and the texts, colours and sort keys of the page's 17
// columns. Pure rules over the proxy's records and the trading model's orders.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "NXProxy2/TSQuery.h"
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

class CRuvoStockOrderRows {
 public:
  struct SortEntry {
    int nPosition;
    RuvoOrderSortKey primary;
    RuvoOrderSortKey secondary;
  };

  // A new answer: kept whole; no rows until Fill.
  void SetAnswer(std::vector<NXP_QUERYORDER_RECORD> records);
  // Forgets the answer and the rows.
  void Clear();
  // Forgets the rows and the sort index (the answer stays).
  void ClearRows();
  bool HasAnswer() const { return m_bAnswer; }
  int GetKeptCount() const { return static_cast<int>(m_answer.size()); }

  // The rows of the kept answer that pass the filters, unchecked, in answer order; the sort
  // index emptied. nKind: the selected trade-kind item data (-1 none: no rows); nState: 0 all, 1
  // open, 2 closed.
  void Fill(int nKind, int nState);
  // One order's record into the kept answer (added, or replacing the one of its order number).
  // False without an answer, for a record the filters or the import refuse. A new order becomes
  // an unchecked row at the top; a row of an order no longer cancellable loses its check. The
  // sort index is emptied for the caller to build again.
  bool Merge(const NXP_QUERYORDER_RECORD& record, int nKind, int nState);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // The rows-array position of a grid row (through the sort index); -1 outside the rows.
  int PositionAt(int nRow) const;
  // The record of a grid row or of a rows-array position; null outside.
  const NXP_QUERYORDER_RECORD* RecordAt(int nRow) const;
  const NXP_QUERYORDER_RECORD* RecordAtPosition(int nPosition) const;
  bool IsChecked(int nRow) const;
  // A cancellable row's check flips; others stay.
  void Toggle(int nRow);
  // Every cancellable row checked or cleared.
  void CheckAll(bool bCheck);
  // Every cancellable row checked when its side is the given one ('B' or 'S'), else cleared.
  void CheckSide(int nSide);

  // The sort index from entries made over the rows: +1 ascending by (primary, secondary), -1
  // descending, 0 empties it (rows in array order).
  void SetSortIndex(std::vector<SortEntry> entries, int nDirection);
  const std::vector<SortEntry>& GetSortIndex() const { return m_sort; }

 private:
  struct Row {
    int nCheck;
    std::size_t nRecord;
  };
  bool Passes(const NXP_QUERYORDER_RECORD& record, int nKind, int nState) const;

  bool m_bAnswer = false;
  std::vector<NXP_QUERYORDER_RECORD> m_answer;
  std::vector<Row> m_rows;
  std::vector<SortEntry> m_sort;
};

// The record's text fields.
std::string RuvoOrderRecordText(const char* pszField, std::size_t nSize);
