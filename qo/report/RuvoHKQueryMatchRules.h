#pragma once
// The Hong Kong match page's rows (港股成交回報): the records of the held answer that pass the
// market filter, one row per match report (detail mode) or one combined row per order whose
// quantity, amount and fee are the sums of its matches and whose price is their average
// (combined mode); the texts and sort keys of the page's 16 columns. Pure rules over the proxy's
// records and the trading model's orders.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSHKMatch.h"
#include "qo/report/RuvoStockQueryOrderRules.h"
#include "win/Types.h"

class COrder;

enum RuvoHKMatchColumn : int {
  RUVO_HKMATCH_COL_ACCOUNT = 0,
  RUVO_HKMATCH_COL_DATE = 1,
  RUVO_HKMATCH_COL_MARKET = 2,
  RUVO_HKMATCH_COL_CAPTION = 3,
  RUVO_HKMATCH_COL_SYMBOL = 4,
  RUVO_HKMATCH_COL_QTY = 5,
  RUVO_HKMATCH_COL_PRICE = 6,
  RUVO_HKMATCH_COL_AMOUNT = 7,
  RUVO_HKMATCH_COL_CURRENCY = 8,  // always hidden
  RUVO_HKMATCH_COL_FEE = 9,
  RUVO_HKMATCH_COL_COSTS = 10,  // always hidden
  RUVO_HKMATCH_COL_MATCHNO = 11,
  RUVO_HKMATCH_COL_TIME = 12,
  RUVO_HKMATCH_COL_ACCKIND = 13,
  RUVO_HKMATCH_COL_MARK = 14,
  RUVO_HKMATCH_COL_MULTICURRENCY = 15,
  RUVO_HKMATCH_COLUMNS = 16,
};

// "%s_%d_%d_%d_%s" of the order number (or the match id), the trade type, the side, the trade
// date and the account: the matches of one order, and one match report delivered again.
std::string MakeHKMatchOrderKey(const NXP_QUERYMATCH_RECORD_HK& record);
std::string MakeHKMatchMatchKey(const NXP_QUERYMATCH_RECORD_HK& record);
// The amount a record counts with: the broker's, else price times quantity.
double HKMatchAmountOf(const NXP_QUERYMATCH_RECORD_HK& record);
// An empty market keeps every record.
bool HKMatchPassesMarket(const NXP_QUERYMATCH_RECORD_HK& record, const std::string& strMarket);
// The texts of the broker's mark codes ("1", "2", "3"); empty for any other.
std::string HKMatchMarkText(const std::string& strCode);
// The account kind's text (1 cash, 2 margin; empty otherwise).
std::string HKMatchAccKindText(int nKind);

// The combined records of the orders of an answer and the last copy of each match report.
class CRuvoHKMatchCombiner {
 public:
  // The new combined record when the record is the first of its order (to be shown as a new
  // row), else null after adding it to its order's record: a report seen before replaces its
  // earlier contribution.
  const NXP_QUERYMATCH_RECORD_HK* Combine(const NXP_QUERYMATCH_RECORD_HK& record);
  void Clear();
  int GetOrderCount() const { return static_cast<int>(m_orders.size()); }

 private:
  std::map<std::string, std::unique_ptr<NXP_QUERYMATCH_RECORD_HK>> m_orders;
  std::map<std::string, std::unique_ptr<NXP_QUERYMATCH_RECORD_HK>> m_matches;
};

struct RuvoHKMatchRowEntry {
  const NXP_QUERYMATCH_RECORD_HK* pRecord;
};

// The rows over the held answer's records (which stay the answer's) or over the combiner's.
class CRuvoHKMatchRows
    : public CRuvoVirtualRows<NXP_QUERYMATCH_RECORD_HK, RuvoHKMatchRowEntry> {
 public:
  // The answer's records that pass the market filter, in answer order: each one, or each
  // combined record where its order first shows. The combiner and the sort index are emptied
  // first; null records are skipped.
  void Fill(ITSResultHKQueryMatch* pList, const std::string& strMarket, bool bDetail);
  void Clear();

 private:
  CRuvoHKMatchCombiner m_combiner;
};

// A column's text for an order and its text colour (black; the side's colour in the caption).
std::string GetRuvoHKMatchCellText(const COrder& order, int nColumn, COLORREF* pTextColor);
// A column's key: numbers for quantities, prices, amounts and kinds, time values for times,
// texts otherwise.
RuvoOrderSortKey BuildHKMatchSortKey(const COrder& order, int nColumn);
