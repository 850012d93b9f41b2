#pragma once
// The computing of the stock holding detail page (庫存明細查詢), apart from its window: the row
// kind of a position record, merging the records of one account, kind and symbol, the market
// value, profit and ratio of a row at a price, and the per-currency subtotals.

#include <map>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"

// Row kinds of the page (trade kinds of the trading model): cash, margin purchase, short sale.
constexpr int kHoldDetailCash = 0;
constexpr int kHoldDetailMargin = 5;
constexpr int kHoldDetailShort = 6;
constexpr int kHoldDetailColumns = 18;

// The row kind of a record's kind code: 1 and 3 margin, 2 and 4 short, any other cash.
int HoldDetailRowKind(int nKindCode);
// "account_kind_symbol" of the record.
std::string HoldDetailMergeKey(const NXP_POSITIONLIST_ITEM& item);

// The merged rows of one fill: the first record of a key is copied; the next add their shares,
// cost and credit amounts, and the cost price becomes the mean cost cut to whole cents.
class CHoldDetailMerge {
 public:
  void Add(const NXP_POSITIONLIST_ITEM& item);
  void Clear();
  // The merged records in the order of their first record.
  const std::vector<NXP_POSITIONLIST_ITEM>& Rows() const { return m_rows; }
  // The merged record of the key; null when none.
  const NXP_POSITIONLIST_ITEM* Find(const std::string& strKey) const;

 private:
  std::map<std::string, std::pair<double, std::size_t>> m_index;  // key: cost sum, row
  std::vector<NXP_POSITIONLIST_ITEM> m_rows;
};

// What a row shows at a price.
struct HoldDetailQuote {
  double dMarketValue = 0;
  double dProfit = 0;
  double dRatio = 0;  // a fraction: 0.1996 is shown "19.96%"
};
// The buying fee of an amount: none below 0, else 0.1425% of it, at least 20.
double HoldDetailFee(double dAmount);
// The market value, profit and ratio of a row of the kind holding the quantity at the cost,
// with its credit amounts, at the price.
HoldDetailQuote HoldDetailQuoteAt(int nRowKind, double dPrice, const NXP_POSITIONLIST_ITEM& item);

// The sums of one currency: loan, short amount, short deposit, profit, market value.
struct HoldDetailSums {
  double d[5] = {0, 0, 0, 0, 0};
};
// A value rounded as its text shows it ("%.0f" or "%.2f" read back).
double HoldDetailRounded(double dValue, int nDecimals);
// The currencies of subtotal rows in their order: TWD first, then the others by code.
std::vector<std::string> HoldDetailCurrencyOrder(const std::map<std::string, HoldDetailSums>& sums);
