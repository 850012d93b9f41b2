#pragma once
// The Hong Kong history match page's rows (港股歷史成交回報): one answer row of the broker's
// "eHKHisMatch" page per match between two dates, read by the page's field table; its order in
// the trading model's terms (the page's one scratch order), the texts and sort keys of the
// page's 16 columns, the side texts of the service's setting and the rows' initial order.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "qoTrade/TradeViewParser.h"

class COrder;

enum RuvoHKHisMatchColumn : int {
  RUVO_HKHISMATCH_COL_DATE = 0,
  RUVO_HKHISMATCH_COL_ACCKIND = 1,
  RUVO_HKHISMATCH_COL_MARKET = 2,
  RUVO_HKHISMATCH_COL_SYMBOL = 3,
  RUVO_HKHISMATCH_COL_SIDE = 4,
  RUVO_HKHISMATCH_COL_QTY = 5,
  RUVO_HKHISMATCH_COL_PRICE = 6,
  RUVO_HKHISMATCH_COL_AMOUNT = 7,
  RUVO_HKHISMATCH_COL_CURRENCY = 8,
  RUVO_HKHISMATCH_COL_SETTLE = 9,
  RUVO_HKHISMATCH_COL_FEE = 10,
  RUVO_HKHISMATCH_COL_NET = 11,
  RUVO_HKHISMATCH_COL_PAYDATE = 12,
  RUVO_HKHISMATCH_COL_MARK = 13,
  RUVO_HKHISMATCH_COL_SOURCE = 14,
  RUVO_HKHISMATCH_COL_TIME = 15,
  RUVO_HKHISMATCH_COLUMNS = 16,
};

// One match of the answer.
struct HKHisMatchRow {
  std::string matchId;
  std::string orderNo;
  std::string accountId;
  std::string customerId;
  int createTime = 0;  // hhmmss
  int createDate = 0;  // yyyymmdd
  int tradeType = 0;
  int side = 'N';
  std::string sideCode;  // the broker's side text of a row that is neither buy nor sell
  std::string stockId;
  std::string stockName;
  double price = 0;
  int priceType = 0;
  int matchedQty = 0;
  int tradeDate = 0;  // yyyymmdd
  int matchTime = 0;  // hhmmss
  double fee = 0;
  std::string currency;
  std::string source;
  std::string mark;
  std::string fund;
  double amount = 0;
  double otherFee = 0;
  double netAmount = 0;
  int payDate = 0;  // yyyymmdd
  int actType = 0;  // 1 or 2; 0 for any other
  std::string multiCurrency;
  std::string settleCurrency;
  std::string market;
  double fractionalQty = 0;  // the matched quantity with its fraction, on the fund markets
};

// The answer's field table, in the order of the row's fields.
const ViewFieldDef* GetHKHisMatchFieldTable();
// A parsed row as a match; FALSE when a number field holds no number (the row is left out).
BOOL ReadHKHisMatchRow(const CTradeViewRow& row, HKHisMatchRow* pOut);
// The fund markets, whose quantities carry fractions.
bool IsHKFractionalMarket(const std::string& strMarket);
// The initial order: the later trade date first, then the later match time.
void SortHKHisMatchRows(std::vector<HKHisMatchRow>& rows);

// The service setting's side list, "code:text,code:text,...": a piece without ":" gives an empty
// code and the piece as text.
using HKSideTexts = std::vector<std::pair<std::string, std::string>>;
HKSideTexts ParseHKSideTexts(const std::string& strList);
// The text of the first pair with the code; empty when none has it.
std::string GetHKSideText(const HKSideTexts& texts, const std::string& strCode);

// The order a row shows through (deal type 4): side (the side list's text for neither side),
// symbol, price, quantities, match time, fee, currencies, source (its state text), mark text,
// amounts, pay date, account kind, market code.
void FillHKHisMatchOrder(const HKHisMatchRow& row, const HKSideTexts& sides, COrder* pOrder);

// A column's text of an order.
std::string GetHKHisMatchCellText(const COrder& order, int nColumn);

// A sort key: a side text orders before a side, both before numbers.
using HKHisMatchSortKey = std::variant<std::monostate, std::string, long long, double>;
HKHisMatchSortKey GetHKHisMatchSortKey(const COrder& order, int nColumn);
struct HKHisMatchSortEntry {
  int nRow;  // into the shown rows
  HKHisMatchSortKey primary;
  HKHisMatchSortKey secondary;
};
// By the header's direction: 1 ascending, -1 descending; 0 empties the index (answer order).
void SortHKHisMatchEntries(std::vector<HKHisMatchSortEntry>& entries, int nDirection);
