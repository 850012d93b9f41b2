/*
 * Filters the records of the stock order, match and transaction pages, turns their figures into
 * cell text and adds them up. The filters and formatters keep no results between calls;
 * CStockMatchSummary and CStockTransTotals hold their sums until Clear. GetRecordTradeKind yields
 * the kind that MatchesTradeKind can compare with the combo's choice. FormatStockAmount and
 * FormatSignedAmount both end in FormatSeparatedNumber, so the thousands separators come from one
 * place.
 */
#include "qo/report/StockQueryRules.h"

#include "NXProxy2/TSObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "win/TextCase.h"

namespace {

// The broker's states of an order it still works.
constexpr int kStateWorking = 10;
constexpr int kStatePartMatched = 30;

// Stops at the field's size, because a full field may carry no terminating null.
std::string StockRecordText(const char* field, std::size_t size) {
  std::size_t n = 0;
  while (n < size && field[n] != '\0') ++n;
  return std::string(field, n);
}

}  // namespace

const std::vector<StockTradeKindEntry>& GetStockTradeKindEntries() {
  static const std::vector<StockTradeKindEntry> entries = {
      {61116, kStockAllTradeKinds, false}, {61117, NX_TT_NORMAL, false},
      {61118, NX_TT_FIXED, false},         {38083, NX_TT_ODD_INTRADAY, false},
      {38084, NX_TT_ODD, false},           {58190, kStockForeignTradeKind, true},
  };
  return entries;
}

int SelectStockTradeKindEntry(const std::vector<int>& kinds, int nTradeMode, int nRemembered,
                              bool bFill) {
  constexpr int kOddIntradayMode = 5;
  constexpr int kForeignMode = 11;
  constexpr int kOddIntradayEntry = 3;
  auto entryOf = [&kinds](int kind) {
    for (std::size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i] == kind) return static_cast<int>(i);
    return -1;
  };
  if (kinds.empty()) return -1;
  // Mode 11 is tested before bFill, so it wins over the remembered entry; max turns entryOf's -1
  // into entry 0.
  if (nTradeMode == kForeignMode) return std::max(0, entryOf(kStockForeignTradeKind));
  if (!bFill) return std::max(0, entryOf(kStockAllTradeKinds));
  // The 3 is a position in the combo, not a kind, hence the check against the count.
  if (nTradeMode == kOddIntradayMode && kOddIntradayEntry < static_cast<int>(kinds.size()))
    return kOddIntradayEntry;
  return nRemembered >= 0 && nRemembered < static_cast<int>(kinds.size()) ? nRemembered : 0;
}

int GetRecordTradeKind(int nRecordKind, const std::string& strSymbol) {
  return win::EqualNoCase(COrderUtil::FindExchID(strSymbol), "TE") ? kStockForeignTradeKind
                                                                     : nRecordKind;
}

bool MatchesTradeKind(int nSelected, int nRecordKind) {
  // The unselected value is turned away before Transform, which is given only kinds of 0 or more.
  if (nSelected < 0) return false;
  const int selected = COrderUtil::Transform(nSelected);
  return selected == kStockAllTradeKinds || selected == nRecordKind;
}

bool IsOrderRecordOpen(const NXP_QUERYORDER_RECORD& record) {
  return record.nState == kStateWorking || record.nState == kStatePartMatched;
}

bool IsOrderRecordCancellable(const NXP_QUERYORDER_RECORD& record) {
  return (record.nActions & 1) != 0;
}

bool MatchesStateFilter(int nFilter, const NXP_QUERYORDER_RECORD& record) {
  switch (nFilter) {
    case kStockStateOpen:
      // A working order of 10 with 6 matched and 4 cancelled has nothing left and does not count
      // as open here.
      return IsOrderRecordOpen(record) &&
             record.nQtyMatched + record.nQtyCancelled != record.nQtyOriginal;
    case kStockStateClosed:
      return !IsOrderRecordOpen(record);
    default:
      return true;
  }
}

std::string FormatStockUnits(int nShares, int nUnit, const std::string& strUnit,
                             const char* pszEmpty) {
  if (nShares <= 0) return pszEmpty;
  // The division drops the odd part: 2500 shares at a unit of 1000 show 2, and 500 shares show 0
  // with the unit text, not pszEmpty. A unit of 0 or less counts as 1, which also avoids dividing
  // by zero.
  return std::to_string(nShares / (nUnit > 0 ? nUnit : 1)) + strUnit;
}

std::string FormatStockPrice(double dPrice, int nDecimals) {
  // Written as a negated test so that NaN, which fails the comparison, also gives "--".
  if (!(dPrice > 0) || !std::isfinite(dPrice)) return "--";
  char text[64];
  std::snprintf(text, sizeof text, MakeDecimalsFormat(nDecimals).c_str(), dPrice);
  return text;
}

std::string FormatStockAmount(double dAmount) {
  if (!(dAmount > 0) || !std::isfinite(dAmount)) return "--";
  return FormatSignedAmount(dAmount);
}

std::string FormatSignedAmount(double dAmount) { return FormatSeparatedNumber(dAmount, 2); }

std::string FormatSeparatedNumber(double dValue, int nDecimals) {
  if (!std::isfinite(dValue)) return "--";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", nDecimals < 0 ? 0 : nDecimals, dValue);
  std::string shown = COrderUtil::ConvertNumber(text, -1);
  // "," between the thousands of the integer part, after the sign.
  const std::size_t digits = !shown.empty() && shown[0] == '-' ? 1 : 0;
  const std::size_t point = shown.find('.');
  // Works from the right, so a comma put in does not shift the places still to come: "-1234567.50"
  // becomes "-1234,567.50", then "-1,234,567.50". Counting from digits keeps "-123" from becoming
  // "-,123".
  for (std::size_t at = point == std::string::npos ? shown.size() : point; at > digits + 3;
       at -= 3)
    shown.insert(at - 3, ",");
  return shown;
}

UINT GetStockConditionTextId(int nCond) {
  switch (nCond) {
    case 'R':
      return 37279;
    case 'I':
      return 37283;
    case 'F':
      return 37282;
    default:
      return 0;
  }
}

std::string MakeMatchSummaryKey(const NXP_QUERYMATCH_RECORD& record) {
  return StockRecordText(record.szAccount, sizeof record.szAccount) + "_" +
         std::to_string(record.nSide) + "_" + std::to_string(record.nOrderType) + "_" +
         std::to_string(record.nTradeType) + "_" +
         StockRecordText(record.szSymbol, sizeof record.szSymbol);
}

// The pointer returned is to the map's own record, which later matches of the key change in place;
// it holds until Clear or the summary's end.
NXP_QUERYMATCH_RECORD* CStockMatchSummary::Add(const NXP_QUERYMATCH_RECORD& record) {
  const std::string key = MakeMatchSummaryKey(record);
  const double amount = record.dPrice * static_cast<double>(record.nQty);
  auto found = m_map.find(key);
  if (found == m_map.end()) {
    auto entry = std::make_shared<CEntry>();
    entry->record = record;
    entry->dAmount = amount;
    NXP_QUERYMATCH_RECORD* made = &entry->record;
    m_map.emplace(key, std::move(entry));
    return made;
  }
  CEntry& entry = *found->second;
  entry.record.nQty += record.nQty;
  entry.dAmount += amount;
  // The average comes from the running amount, not from the last average: 1000 at 50 and 3000 at
  // 54 give 212000 / 4000 = 53. Without the quantity test a sum of 0 would divide by zero.
  if (entry.record.nQty > 0) entry.record.dPrice = entry.dAmount / entry.record.nQty;
  return nullptr;
}

// ---- The transaction page ----

bool MatchesTransOrderType(int nFilter, int nOrderType) {
  const auto in = [nOrderType](std::initializer_list<int> codes) {
    for (int c : codes)
      if (c == nOrderType) return true;
    return false;
  };
  // Filter 2 is the union of 3 and 4. A filter outside 0 to 4 passes nothing, unlike
  // MatchesStateFilter, where an unknown one passes everything.
  switch (nFilter) {
    case 0:
      return true;
    case 1:
      return in({0, 15, 16});
    case 2:
      return in({1, 2, 5, 6, 7, 8});
    case 3:
      return in({1, 5, 7});
    case 4:
      return in({2, 6, 8});
    default:
      return false;
  }
}

bool IsTransBuySide(int nSide) { return nSide == 1 || nSide == 'B'; }

bool IsTransOrderTypeOnly(int nOrderType) {
  return nOrderType == 7 || nOrderType == 8 || nOrderType == 16;
}

// pAmounts must point to kStockTransAmounts values. A code's first booking starts from zeros, and
// the latest name given is kept.
void CStockTransTotals::Add(const std::string& strCode, const std::string& strName,
                            const double* pAmounts) {
  if (strCode.empty() || !pAmounts) return;
  CTotal& total = m_totals[strCode];
  total.strName = strName;
  for (int i = 0; i < kStockTransAmounts; ++i) total.dAmount[i] += pAmounts[i];
}

std::vector<std::string> CStockTransTotals::GetRowOrder() const {
  std::vector<std::string> order;
  if (m_totals.count("TWD")) order.push_back("TWD");
  for (const auto& entry : m_totals)
    if (entry.first != "TWD") order.push_back(entry.first);
  return order;
}

const CStockTransTotals::CTotal* CStockTransTotals::Find(const std::string& strCode) const {
  const auto it = m_totals.find(strCode);
  return it == m_totals.end() ? nullptr : &it->second;
}

bool IsRuvoStockPageAccount(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == QOV_ACC_DEFAULT ||
                      pAccount->nAccType == QOV_ACC_STOCK ||
                      pAccount->nAccType == QOV_ACC_FUTOPT_PASSWORD);
}
