#pragma once
// The trade report pane's choices about queries, trade notices, new rows and order actions, over
// explicit inputs: what a trade notice asks of the pane, which market tab an account with
// reports is filed under, which rows a query marks as new, and the option an order action sends
// with.

#include <vector>

#include "win/Types.h"

// What a trade notice does: nothing, a query, or the notice applied to one or to several orders.
enum TradeReportNoticeAction : int {
  kTradeNoticeNone = 0,
  kTradeNoticeQuery = 1,
  kTradeNoticeApplyOne = 2,
  kTradeNoticeApplySeveral = 3,
};

// The flags of an action: 1 and 2 the order grid, 4 both grids (a full query).
struct TradeReportNoticeResult {
  int nAction = kTradeNoticeNone;
  int nFlags = 0;
  BOOL bFlagAccount = FALSE;  // file the account under the news set
};

// The values a notice carries: its code (for kind 1 the number of its text), its flag, the
// further flag of kind 5 and, for kind 1, the report flags the service's setting gives.
struct TradeReportNoticeValues {
  int nCode = 0;
  int nFlag = 0;
  int nFurtherFlag = 0;
  int nReportFlags = 0;
};

// bSelected: the notice's account is the selected one; bListed: the pane lists it.
TradeReportNoticeResult ClassifyTradeReportNotice(int nKind, BOOL bSelected, BOOL bListed,
                                                  const TradeReportNoticeValues& values);

// The account type an account with reports is filed under: type 0 under the first enabled tab
// (1 stock, 2 futures and options, 3 Hong Kong), types 1 to 4 as they are when their market's
// tab is enabled; -1 when it is not filed. bTabsEnabled: stock, futures and options, Hong Kong.
int TradeReportNewsType(int nAccType, const BOOL bTabsEnabled[3]);

// New rows of a query, in grid order (nTimes: each row's report time, 0 without one): a row is
// new when it is later than the newest time seen so far (nLast, which then moves on to it);
// afterwards only the new rows of the newest time stay marked.
struct TradeReportNewRows {
  std::vector<BOOL> marked;
  int nLast = 0;
  BOOL bAnyNew = FALSE;
};
TradeReportNewRows MarkTradeReportNewRows(const std::vector<int>& nTimes, int nLast);

// The send option of an order action's command (the trading model's AUTH_OPTION): 6901 cancel 1,
// 6902 modify 2 (a futures or options order: 2 when the user left a modify type, else 12), 6903
// 12 (13 in simulated trading), 6906 5 for one order and 1 for more, 6918 6; 0 for another.
int TradeReportSendOption(UINT nCommand, int nOrders, int nDealType, int nFutModifyType,
                          BOOL bSimulated);
// Market types of the futures and options orders (1, 2, 3 and 6).
BOOL TradeReportIsFutOptDeal(int nDealType);
