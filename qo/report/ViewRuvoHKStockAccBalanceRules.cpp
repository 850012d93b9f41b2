/*
 * Holds the balance page's field list, column layout and conversions, with no window or view
 * state. A parsed answer row is read by field position into a plain struct, from which the cell
 * texts and the sort keys are both taken by column number. The currency helpers cut a
 * comma-separated text into codes and pick the matching market entries in the order of those
 * codes.
 */
#include "qo/report/ViewRuvoHKStockAccBalanceRules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "qo/report/QotReportCol.h"
#include "qo/report/RuvoHKRecordDlg.h"

namespace {

// The order is a contract: MakeHKBalanceRow reads values by these positions. CashAmt is value 7
// and TradeAmt value 8, while the grid shows trade in column 7 and cash in column 8.
constexpr const char* kHKBalanceFields[] = {"ActType",  "Currency", "Amt",         "BuyAmt",
                                            "SellAmt",  "StockAmt", "TransferAmt", "CashAmt",
                                            "TradeAmt", "FundAmt",  "KeepAmt"};
constexpr int kHKBalanceFieldCount = static_cast<int>(std::size(kHKBalanceFields));

// 1 centre, 2 right.
constexpr ReportColumnDef BalCol(int index, UINT caption, int alignment) {
  return {RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, alignment, 0, 1, 1};
}
const ReportColumnDef kBalColumns[kHKBalanceColumnCount] = {
    BalCol(0, 67701, 1), BalCol(1, 61094, 1), BalCol(2, 61305, 2), BalCol(3, 61306, 2),
    BalCol(4, 61307, 2), BalCol(5, 61308, 2), BalCol(6, 61309, 2), BalCol(7, 61402, 2),
    BalCol(8, 67702, 2), BalCol(9, 61310, 2), BalCol(10, 61311, 2)};

// Valid for columns 2 to 10 only; the callers check the range first. The list follows the columns,
// not the answer's fields: column 7 reads entry 5, dTradeAmt.
double BalanceAmount(const CRuvoHKStockAccBalanceRow& r, int nColumn) {
  const double amounts[] = {r.dAmt,      r.dBuyAmt,  r.dSellAmt, r.dStockAmt, r.dTransferAmt,
                            r.dTradeAmt, r.dCashAmt, r.dFundAmt, r.dKeepAmt};
  return amounts[nColumn - 2];
}

std::string Decimal3(double value) {
  // A double near the top of its range needs over 300 digits; snprintf then cuts the text to 127
  // characters.
  char text[128];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

const ViewFieldDef* HKBalanceFieldTable() {
  // Built on the first call and kept for the rest of the run, so the returned pointer stays valid.
  static const std::vector<ViewFieldDef> table = [] {
    std::vector<ViewFieldDef> t(kHKBalanceFieldCount + 1);
    // Runs one step past the eleven fields: entry 11 keeps its zeroed name and closes the table.
    for (int i = 0; i <= kHKBalanceFieldCount; ++i) {
      ViewFieldDef& f = t[static_cast<std::size_t>(i)];
      std::memset(&f, 0, sizeof f);
      f.nIndex = i;
      if (i < kHKBalanceFieldCount) {
        std::snprintf(f.szName, sizeof f.szName, "%s", kHKBalanceFields[i]);
        f.nColumn = 1;
      }
    }
    return t;
  }();
  return table.data();
}

const ReportColumnDef* HKBalanceColumns() { return kBalColumns; }

// Writes *pRow only on success, so a refused row leaves the caller's struct as it was.
BOOL MakeHKBalanceRow(const CTradeViewRow& row, CRuvoHKStockAccBalanceRow* pRow) {
  if (static_cast<int>(row.m_values.size()) < kHKBalanceFieldCount) return FALSE;
  CRuvoHKStockAccBalanceRow r;
  r.strActType = row.GetValue(0);
  r.strCurrency = row.GetValue(1);
  double* const amounts[] = {&r.dAmt,     &r.dBuyAmt,   &r.dSellAmt, &r.dStockAmt, &r.dTransferAmt,
                             &r.dCashAmt, &r.dTradeAmt, &r.dFundAmt, &r.dKeepAmt};
  // The targets follow the answer's fields: i = 5 reads value 7, CashAmt, into dCashAmt.
  for (int i = 0; i < 9; ++i) *amounts[i] = std::atof(row.GetValue(i + 2).c_str());
  *pRow = r;
  return TRUE;
}

std::vector<std::string> SplitHKCurrencyCodes(const std::string& strText) {
  std::vector<std::string> codes;
  if (strText.empty()) return codes;
  std::size_t start = 0;
  // "A,,B" gives "A", an empty code and "B": the search restarts one past each comma, at 0, 2 and
  // 3, and the last part is added after the loop.
  for (std::size_t comma; (comma = strText.find(',', start)) != std::string::npos;
       start = comma + 1)
    codes.push_back(strText.substr(start, comma - start));
  codes.push_back(strText.substr(start));
  return codes;
}

std::vector<CMarketInfo> MatchHKCurrencyEntries(const std::vector<std::string>& codes,
                                                const std::vector<CMarketInfo>& markets) {
  std::vector<CMarketInfo> offered;
  for (const std::string& code : codes)
    for (const CMarketInfo& market : markets)
      if (market.code == code) {
        offered.push_back(market);
        // Stops at the first match, so a market listed twice is offered once per code; a code
        // given twice is still offered twice.
        break;
      }
  return offered;
}

std::string HKBalanceCellText(const CRuvoHKStockAccBalanceRow& row, int nColumn) {
  if (nColumn == 0) return row.strActType;
  if (nColumn == 1) return row.strCurrency;
  // Keeps BalanceAmount from indexing outside its nine amounts.
  if (nColumn < 2 || nColumn >= kHKBalanceColumnCount) return std::string();
  return FormatHKAmount(BalanceAmount(row, nColumn), 3);
}

RuvoQuotaSortKey HKBalanceSortKey(const CRuvoHKStockAccBalanceRow& row, int nColumn) {
  if (nColumn == 0) return row.strActType;
  if (nColumn == 1) return row.strCurrency;
  if (nColumn < 2 || nColumn >= kHKBalanceColumnCount) return std::monostate{};
  // Keys compared as characters put "10.000" before "9.000" in these two columns.
  if (nColumn == kHKBalanceTradeColumn || nColumn == 10)
    return Decimal3(BalanceAmount(row, nColumn));
  return BalanceAmount(row, nColumn);
}
