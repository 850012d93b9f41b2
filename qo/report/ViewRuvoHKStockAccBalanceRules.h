#pragma once
// What the Hong Kong bank and stock balance page decides, as pure rules: the answer's rows per
// currency, the currencies the page offers (the codes of the service's setting text matched
// against the service's market entries), the cells' texts and the sort keys.

#include <string>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "qo/report/ViewRuvoQueryQuota.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeViewParser.h"

// One answer row.
struct CRuvoHKStockAccBalanceRow {
  std::string strActType;
  std::string strCurrency;
  double dAmt = 0;
  double dBuyAmt = 0;
  double dSellAmt = 0;
  double dStockAmt = 0;
  double dTransferAmt = 0;
  double dTradeAmt = 0;
  double dCashAmt = 0;
  double dFundAmt = 0;
  double dKeepAmt = 0;
};

constexpr int kHKBalanceColumnCount = 11;
// The trade-amount column, shown only while a currency is chosen.
constexpr int kHKBalanceTradeColumn = 7;

// The answer's fields ("ActType", "Currency", the nine amounts), closed by the empty entry.
const ViewFieldDef* HKBalanceFieldTable();
// The grid's eleven columns.
const ReportColumnDef* HKBalanceColumns();

// The row of a parsed answer row; a text that is no number gives 0. FALSE for a row the answer
// did not give whole.
BOOL MakeHKBalanceRow(const CTradeViewRow& row, CRuvoHKStockAccBalanceRow* pRow);

// The codes of a setting text: the part before each ",", then the rest after the last one
// (which may be empty); nothing for an empty text.
std::vector<std::string> SplitHKCurrencyCodes(const std::string& strText);
// For each code in order the first market entry with exactly that code; codes without one add
// nothing.
std::vector<CMarketInfo> MatchHKCurrencyEntries(const std::vector<std::string>& codes,
                                                const std::vector<CMarketInfo>& markets);

// A cell's text: the two texts, else the amount "%.3f" in the display form.
std::string HKBalanceCellText(const CRuvoHKStockAccBalanceRow& row, int nColumn);
// Texts for columns 0 and 1, numbers for 2 to 6, 8 and 9; the trade and kept amounts (7, 10)
// as their "%.3f" texts, which compare by characters; none past the columns.
RuvoQuotaSortKey HKBalanceSortKey(const CRuvoHKStockAccBalanceRow& row, int nColumn);
