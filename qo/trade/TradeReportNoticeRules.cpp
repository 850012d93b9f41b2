// The trade report pane's choices about queries, notices, new rows and order actions.

#include "qo/trade/TradeReportNoticeRules.h"

namespace trnoticerules {

// Notice codes of kind 0 that ask for a query.
constexpr int kStatusQueryIfFlagged = 100;
constexpr int kStatusQuery = 300;

}  // namespace trnoticerules

// The result starts as no action, no flags and no filing, so each early return hands back what was
// set up to then. For kinds 1 to 5 an account that is not selected is at most filed; its orders
// are not touched.
TradeReportNoticeResult ClassifyTradeReportNotice(int nKind, BOOL bSelected, BOOL bListed,
                                                  const TradeReportNoticeValues& v) {
  TradeReportNoticeResult r;
  if (nKind == 0) {
    if (v.nCode == trnoticerules::kStatusQueryIfFlagged) {
      if (v.nFlag == 0) return r;
      // Whichever account it names: the service's orders changed.
      r.nAction = kTradeNoticeQuery;
      r.nFlags = 7;
      r.bFlagAccount = bListed && !bSelected;
    } else if (v.nCode == trnoticerules::kStatusQuery) {
      if (bSelected) {
        r.nAction = kTradeNoticeQuery;
        r.nFlags = 7;
      } else {
        r.bFlagAccount = bListed;
      }
    }
    return r;
  }
  if (nKind < 1 || nKind > 5) return r;
  if (!bSelected) {
    r.bFlagAccount = bListed;
    return r;
  }
  switch (nKind) {
    case 1:
      r.nAction = kTradeNoticeQuery;
      r.nFlags = v.nReportFlags;
      break;
    case 2:
      r.nAction = kTradeNoticeApplyOne;
      // The two parts add up without overlap: a code with no flag gives 3, a flag with no code 4,
      // both 7.
      r.nFlags = (v.nCode != 0 ? 3 : 0) + (v.nFlag != 0 ? 4 : 0);
      break;
    case 3:
      r.nFlags = 2;
      break;
    case 4:
      r.nAction = kTradeNoticeApplySeveral;
      r.nFlags = 7;
      break;
    case 5:
      r.nAction = kTradeNoticeApplyOne;
      r.nFlags = v.nFurtherFlag != 0 ? 7 : 3;
      break;
    default:
      break;
  }
  return r;
}

int TradeReportNewsType(int nAccType, const BOOL bTabsEnabled[3]) {
  switch (nAccType) {
    case 0:
      for (int m = 0; m < 3; ++m)
        if (bTabsEnabled[m]) return m + 1;
      return -1;
    case 1:
    case 4:
      // Types 1 and 4 share the stock tab, but 4 stays 4.
      return bTabsEnabled[0] ? nAccType : -1;
    case 2:
      return bTabsEnabled[1] ? nAccType : -1;
    case 3:
      return bTabsEnabled[2] ? nAccType : -1;
    default:
      return -1;
  }
}

TradeReportNewRows MarkTradeReportNewRows(const std::vector<int>& nTimes, int nLast) {
  TradeReportNewRows r;
  r.nLast = nLast;
  r.marked.assign(nTimes.size(), FALSE);
  for (size_t i = 0; i < nTimes.size(); ++i) {
    // With nLast 100 and times 101, 103, 102, the first two rows are marked and nLast ends at 103;
    // the second pass then clears 101. A time equal to the running newest is not later, so it gets
    // no mark.
    if (nTimes[i] > r.nLast) {
      r.marked[i] = TRUE;
      r.nLast = nTimes[i];
      r.bAnyNew = TRUE;
    }
  }
  // Only the newest time keeps its marks.
  for (size_t i = 0; i < nTimes.size(); ++i)
    if (r.marked[i] && nTimes[i] <= r.nLast - 1) r.marked[i] = FALSE;
  return r;
}

BOOL TradeReportIsFutOptDeal(int nDealType) {
  return nDealType == 1 || nDealType == 2 || nDealType == 3 || nDealType == 6;
}

int TradeReportSendOption(UINT nCommand, int nOrders, int nDealType, int nFutModifyType,
                          BOOL bSimulated) {
  switch (nCommand) {
    case 6901:
      return 1;
    case 6902:
      // For market type 1 a modify type of 0 gives 12 and any other gives 2; orders outside the
      // futures and options types ignore it.
      if (TradeReportIsFutOptDeal(nDealType)) return nFutModifyType != 0 ? 2 : 12;
      return 2;
    case 6903:
      return bSimulated ? 13 : 12;
    case 6906:
      return nOrders == 1 ? 5 : 1;
    case 6918:
      return 6;
    default:
      return 0;
  }
}
