#pragma once
// The Hong Kong order page's rows (港股委託查詢): the records of the held answer that pass the
// status and market filters, newest first with the working orders ahead, each with its check;
// the texts, sort keys and button states of the page's 20 columns. Pure rules over the proxy's
// records and the trading model's orders.

#include <string>
#include <vector>

#include "NXProxy2/TSHKOrder.h"
#include "qo/report/RuvoStockQueryOrderRules.h"
#include "win/Types.h"

class COrder;

// The page's columns.
enum RuvoHKOrderColumn : int {
  RUVO_HKORDER_COL_CHECK = 0,
  RUVO_HKORDER_COL_ACTIONS = 1,
  RUVO_HKORDER_COL_DATE = 2,
  RUVO_HKORDER_COL_TIME = 3,
  RUVO_HKORDER_COL_MARKET = 4,
  RUVO_HKORDER_COL_ORDERNO = 5,
  RUVO_HKORDER_COL_SYMBOL = 6,
  RUVO_HKORDER_COL_STATE = 7,
  RUVO_HKORDER_COL_CAPTION = 8,
  RUVO_HKORDER_COL_ORDERED = 9,
  RUVO_HKORDER_COL_CURRENT = 10,
  RUVO_HKORDER_COL_PRICE = 11,
  RUVO_HKORDER_COL_MATCHED = 12,
  RUVO_HKORDER_COL_TIME2 = 13,
  RUVO_HKORDER_COL_ACCTYPE = 14,
  RUVO_HKORDER_COL_TDATE = 15,
  RUVO_HKORDER_COL_AMOUNT = 16,
  RUVO_HKORDER_COL_SOURCE = 17,
  RUVO_HKORDER_COL_CURRENCY = 18,
  RUVO_HKORDER_COL_MESSAGE = 19,
  RUVO_HKORDER_COLUMNS = 20,
};

// The status filter's item values: every order, the working ones, the ended ones, the ones
// nothing happened to (no match, nothing cancelled).
enum RuvoHKOrderStatus : int {
  RUVO_HKORDER_ALL = 0,
  RUVO_HKORDER_WORKING = 1,
  RUVO_HKORDER_ENDED = 2,
  RUVO_HKORDER_UNTOUCHED = 3,
};

// Whether a record passes the status filter.
bool HKOrderPassesStatus(const NXP_QUERYORDER_RECORD_HK& record, int nStatus);
// The orders listed ahead of the others: the broker still works them.
bool IsHKOrderFirstGroup(const NXP_QUERYORDER_RECORD_HK& record);
// The market of a record (every row of the Hong Kong answer is of NXP_HK_ORDER_MARKET).
std::string HKOrderMarketId(const NXP_QUERYORDER_RECORD_HK& record);

// The row buttons of the action column: the command each offers (0 none) and its image.
struct RuvoHKRowButton {
  int nCommand;
  int nImage;
  bool bEnabled;
};
// Button 0 cancels (6901) or, where only bit 3 allows it, runs action 6918; button 1 the order's
// detail (25801) when the broker names it by its number; button 2 its matches (25800) once it
// has any. Enabled only on a supported market.
RuvoHKRowButton GetHKRowButton(const COrder& order, int nButton, bool bMarketSupported);
// The currency-detail button (25802): the order has matches to settle, on a supported market.
bool IsHKCurrencyButtonEnabled(const COrder& order, bool bMarketSupported);
// The order's state links to its detail unless the broker gave it as plain text.
bool HKOrderHasDetailLink(const COrder& order);

// The text of a column for an order and its text colour (black, red for the state link, the
// side colour in the trade caption).
std::string GetRuvoHKOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor);
// The key a column sorts by: times and dates as time values, quantities, prices, amounts and
// types as numbers, texts otherwise; none for the check, action and currency columns.
RuvoOrderSortKey BuildHKOrderSortKey(const COrder& order, int nColumn);

struct RuvoHKOrderRowEntry {
  int nCheck;
  const NXP_QUERYORDER_RECORD_HK* pRecord;
};

// The rows over the held answer's records (which stay the answer's).
class CRuvoHKOrderRows : public CRuvoVirtualRows<NXP_QUERYORDER_RECORD_HK, RuvoHKOrderRowEntry> {
 public:
  // The answer's records that pass the status filter and the market (empty: every market),
  // unchecked: the working orders first, each group newest first, equal times in answer order.
  // The sort index is emptied. Null records are skipped.
  void Fill(ITSResultHKQueryOrder* pList, int nStatus, const std::string& strMarket);

  bool IsChecked(int nRow) const;
  // A cancellable row of a supported market flips its check.
  void Toggle(int nRow, const std::vector<std::string>& supported);
  // Every cancellable row of a supported market checked or cleared.
  void CheckAll(bool bCheck, const std::vector<std::string>& supported);
  // Every cancellable row checked when its side is the given one ('B' or 'S'), else cleared;
  // the market is not asked.
  void CheckSide(int nSide);
};

bool IsHKMarketSupported(const std::string& strMarket, const std::vector<std::string>& supported);
