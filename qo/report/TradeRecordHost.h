#pragma once
// What a trade record asks of the window its grid sits in, when that window shows the rows in
// virtual mode (one record for every row, the texts made per row): the report title views of the
// trading area and the order and match panes of the quick-trade windows and of the main frame's
// trade pane. Those windows implement it (they stand above this folder); the records find it as
// their grid's parent.

#include <memory>
#include <variant>
#include <vector>

#include "qoTrade/Order.h"
#include "win/Types.h"

class CWnd;
class CXTPReportControl;
class CXTPReportRow;

// The kinds of hosts.
enum TradeRecordHostKind : int {
  TRADE_HOST_VIEW = 0,        // a report title view (CViewTitleReport)
  TRADE_HOST_QUICK_PANE = 1,  // a quick-trade window's order and match pane (CQuickReportPane)
  TRADE_HOST_TRADE_PANE = 2,  // the main frame's trade-pane report pane (CTradeReportPane)
};

// One entry of a pane's order or match list.
struct QuickQueryEntry {
  int nLeg2 = 0;  // futures and options: the entry shows the second leg of a two-leg order
  int nReserved = 0;
  COrder order;
};
// What a list answers for a row: an order entry, a match entry, or nothing.
struct QuickOrderEntry : QuickQueryEntry {};
struct QuickMatchEntry : QuickQueryEntry {};
using QuickQueryValue = std::variant<std::monostate, QuickOrderEntry, QuickMatchEntry>;

// A pane's results, shared with the records that draw them.
class CQuickQueryData {
 public:
  std::vector<QuickQueryValue> orders;
  std::vector<QuickQueryValue> matches;

  // The value at the row index of the list; nothing outside it.
  QuickQueryValue GetOrderAt(int nIndex) const { return At(orders, nIndex); }
  QuickQueryValue GetMatchAt(int nIndex) const { return At(matches, nIndex); }

 private:
  static QuickQueryValue At(const std::vector<QuickQueryValue>& list, int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(nIndex)];
  }
};

class ITradeRecordHost {
 public:
  virtual int GetTradeRecordHostKind() const = 0;
  // The host's position of the grid row (its own order of the virtual rows); nSource picks one
  // of a pane's two row-index sources. -1 when the host does not know the row.
  virtual int GetTradeRecordRowIndex(CXTPReportRow* pRow, int nSource) = 0;
  // The panes' results (null for a view, or before the first query).
  virtual std::shared_ptr<CQuickQueryData> GetQuickQueryData() { return nullptr; }
  // The entry a virtual row of the order list (bMatch FALSE) or the match list shows; FALSE
  // when there is none. By default the entry at the row's index of GetQuickQueryData; a host
  // that keeps its rows otherwise (the trade report pane's grid adapters) answers itself.
  virtual BOOL GetTradeRecordEntry(CXTPReportRow* pRow, BOOL bMatch, QuickQueryValue* pValue);

 protected:
  ~ITradeRecordHost() = default;
};

// The host of the grid (its parent window) when it is one; null otherwise.
ITradeRecordHost* FindTradeRecordHost(CXTPReportControl* pGrid);
// The same when the host is of that kind.
ITradeRecordHost* FindTradeRecordHost(CXTPReportControl* pGrid, int nKind);
