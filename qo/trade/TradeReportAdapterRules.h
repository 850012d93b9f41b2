#pragma once
// The grid adapters' rules over explicit inputs: the sort keys of the order and match columns
// by market, the sort columns of a click, the ordering of the sort entries, the row buttons'
// commands, the status links, the Hong Kong order list's insertion place and the row-index
// mapping through the display rows and the sort order.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "qoTrade/Order.h"

// Markets of the adapters (the pane's market numbers).
enum TradeReportAdapterMarket : int {
  kAdapterStock = 0,
  kAdapterFutOpt = 1,
  kAdapterHK = 2,
};

// A sort key: empty, a text (byte-wise), an integer, a real or a time value.
struct TradeReportTime {
  int64_t value = 0;
  bool operator<(const TradeReportTime& o) const { return value < o.value; }
  bool operator==(const TradeReportTime& o) const { return value == o.value; }
};
using TradeReportKey = std::variant<std::monostate, std::string, int64_t, double, TradeReportTime>;
// One key or a pair (first, then second).
struct TradeReportSortKey {
  TradeReportKey first;
  TradeReportKey second;
};
// Keys compare by value within a kind; empty keys are all equal.
bool TradeReportKeyLess(const TradeReportKey& a, const TradeReportKey& b);
bool TradeReportSortKeyLess(const TradeReportSortKey& a, const TradeReportSortKey& b);

// The key of an order column (-2 the pseudo column of the pairs) of the market's order grid.
TradeReportKey GetOrderSortKey(int nMarket, int nColumn, const COrder& order);
// The key of a match column of the market's match grid.
TradeReportKey GetMatchSortKey(int nMarket, int nColumn, const COrder& order);

// The futures and options grids' sort columns after a click on a sortable column: primary (the
// column when it is within 0..nLastPrimary, else -1) and secondary (-2 when the primary is the
// side column, else -1).
std::pair<int, int> GetFutOptSortColumns(int nColumn, int nLastPrimary, int nSideColumn);

// Sorts (key, entry) pairs by their key: nDirection +1 ascending, -1 descending; 0 empties the
// list (rows in list order).
void OrderSortEntries(std::vector<std::pair<TradeReportSortKey, int>>& entries, int nDirection);

// The row button of the market's order column at the position: 1 with its command and image
// when it is live for the order, 0 otherwise.
int GetOrderButtonCommand(int nMarket, int nColumn, int nButton, const COrder& order, int* pCommand,
                          int* pImage);
// The column of the market's order grid that holds its row buttons (actions) and the detail
// button (-1: none).
int GetOrderActionColumn(int nMarket);
int GetOrderDetailColumn(int nMarket);
// The status column whose cell is a link for an order with a result flag other than 1 (-1:
// none: the futures status never links).
int GetOrderLinkColumn(int nMarket);
BOOL IsOrderItemLinked(int nMarket, int nColumn, const COrder& order);

// Where a Hong Kong order goes in the list of (listed-first flag, time) entries: the working
// orders on top, each group newest first, equal times in their arrival order.
std::size_t FindHKInsertPlace(const std::vector<std::pair<bool, int64_t>>& list, bool bFirst,
                              int64_t nTime);

// The row-list index of a grid row: through the display rows (when given), then through the
// sort order (when not empty and the index is below its length). -1 outside.
int MapAdapterRowIndex(int nRow, const std::vector<std::pair<int, int>>* pDisplay,
                       const std::vector<int>& sortOrder, int nListSize);
