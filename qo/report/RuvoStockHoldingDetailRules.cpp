/*
 * Merges position records into rows and computes what those rows show. Records go through
 * CHoldDetailMerge, keyed by HoldDetailMergeKey; a merged row, its row kind and a price then go to
 * HoldDetailQuoteAt, which uses HoldDetailFee for the ratio. Apart from the merge object the
 * functions keep no state.
 */
#include "qo/report/RuvoStockHoldingDetailRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qoTrade/OrderUtil.h"

namespace {

// N comes from the array type, so a field filled to its end without a terminator is still read
// within bounds.
template <std::size_t N>
std::string PosFieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

int HoldDetailRowKind(int nKindCode) {
  switch (nKindCode) {
    case 1:
    case 3: return kHoldDetailMargin;
    case 2:
    case 4: return kHoldDetailShort;
    default: return kHoldDetailCash;
  }
}

// The raw kind code is used, not the row kind: codes 1 and 3 are both margin rows but stay
// separate.
std::string HoldDetailMergeKey(const NXP_POSITIONLIST_ITEM& item) {
  return PosFieldText(item.szAccount) + "_" + std::to_string(item.nKind) + "_" +
         PosFieldText(item.szSymbol);
}

// The index holds positions in m_rows, so both are emptied together.
void CHoldDetailMerge::Clear() {
  m_index.clear();
  m_rows.clear();
}

void CHoldDetailMerge::Add(const NXP_POSITIONLIST_ITEM& item) {
  const std::string key = HoldDetailMergeKey(item);
  // The record is packed: its numbers are read by value.
  const double cost = static_cast<double>(item.nQty) * item.dCostPrice;
  auto it = m_index.find(key);
  if (it == m_index.end()) {
    m_index.emplace(key, std::make_pair(cost, m_rows.size()));
    m_rows.push_back(item);
    return;
  }
  // The uncut cost sum is kept, so cutting errors do not build up. 1000 at 10.00 and 2000 at 11.00
  // sum to 32000; divided by 3000 and cut, the mean is 10.66.
  it->second.first += cost;
  NXP_POSITIONLIST_ITEM& merged = m_rows[it->second.second];
  merged.nQty += item.nQty;
  merged.dCostPrice =
      merged.nQty != 0
          ? static_cast<double>(static_cast<int64_t>(it->second.first / merged.nQty * 100)) * 0.01
          : 0;
  merged.dLoanAmount += item.dLoanAmount;
  merged.dShortAmount += item.dShortAmount;
  merged.dShortDeposit += item.dShortDeposit;
}

// The pointer leads into the vector; a later Add or Clear can invalidate it.
const NXP_POSITIONLIST_ITEM* CHoldDetailMerge::Find(const std::string& strKey) const {
  auto it = m_index.find(strKey);
  return it == m_index.end() ? nullptr : &m_rows[it->second.second];
}

double HoldDetailFee(double dAmount) {
  if (dAmount < 0) return 0;
  const double fee = static_cast<double>(COrderUtil::Double2Long(
      static_cast<double>(COrderUtil::Double2Long(dAmount, 1)) * 0.001425, 1));
  return std::max(20.0, fee);
}

HoldDetailQuote HoldDetailQuoteAt(int nRowKind, double dPrice, const NXP_POSITIONLIST_ITEM& item) {
  HoldDetailQuote q;
  const double qty = item.nQty, cost = item.dCostPrice, shortAmount = item.dShortAmount;
  if (nRowKind == kHoldDetailMargin)
    q.dMarketValue = qty * dPrice - item.dLoanAmount;
  else if (nRowKind == kHoldDetailShort)
    q.dMarketValue = item.dShortDeposit + shortAmount - qty * dPrice;
  else
    q.dMarketValue = qty * dPrice;
  q.dProfit = (dPrice - cost) * qty;
  if (nRowKind == kHoldDetailShort) {
    q.dProfit = -q.dProfit;
    q.dRatio = shortAmount != 0 ? q.dProfit / shortAmount : 0;
  } else if (cost != 0) {
    // Cost 10 for 1000 shares is 10000 paid with the minimum fee of 20; at price 12 the ratio is
    // 2000 / 10020, or 0.1996.
    const double paid = cost * qty;
    q.dRatio = q.dProfit / (paid + HoldDetailFee(paid));
  }
  return q;
}

double HoldDetailRounded(double dValue, int nDecimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", nDecimals, dValue);
  return std::strtod(text, nullptr);
}

std::vector<std::string> HoldDetailCurrencyOrder(
    const std::map<std::string, HoldDetailSums>& sums) {
  std::vector<std::string> order;
  if (sums.count("TWD")) order.push_back("TWD");
  for (const auto& [code, s] : sums)
    if (code != "TWD") order.push_back(code);
  return order;
}
