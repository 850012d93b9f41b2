/*
 * Totals a product's orders and positions, values the positions against current quotes and keeps
 * the short list of recent products. Orders are summed per side, index 0 for buy and 1 for sell,
 * while the position sums share one flag function and the long and short tests. Profit and loss
 * takes its prices and multipliers from callbacks.
 */
#include "qo/quicktrade/ProductListStats.h"

#include <cstdlib>

#include "qoTrade/FutOptSymbol.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace {

constexpr int kSideOpenLong = 'O';
constexpr int kSideOpenShort = 'L';

bool IsLongSide(int side) { return side == NX_SIDE_BUY || side == kSideOpenLong; }
bool IsShortSide(int side) { return side == NX_SIDE_SELL || side == kSideOpenShort; }

// A total below one whole unit either way shows as nothing rather than as a stray fraction.
double DropFraction(double total) { return static_cast<long long>(total) == 0 ? 0.0 : total; }

}  // namespace

// The summary and the profit and loss both ask this for each position, so a change here moves them
// together.
int ProductPositionFlags(const COrder&) { return kPositionValued; }

ProductOrderStats SumProductOrders(const std::vector<COrder*>& orders) {
  ProductOrderStats s;
  for (const COrder* order : orders) {
    if (!order) continue;
    int side = 0;
    if (order->m_nSide == NX_SIDE_BUY)
      side = 0;
    else if (order->m_nSide == NX_SIDE_SELL)
      side = 1;
    else
      continue;
    const int v = order->m_nVolume;
    const int m = order->m_nMatchVol;
    const int c = order->m_nCancelVol;
    const int f = order->m_nState == kProductOrderFailedState ? v : 0;
    s.ordered[side] += v;
    s.cancelled[side] += c;
    s.matched[side] += m;
    s.failed[side] += f;
    // An order of 10 with 4 matched and 3 cancelled has 3 remaining; a failed one with nothing
    // matched or cancelled has 0.
    s.remaining[side] += v - c - m - f;
  }
  return s;
}

ProductPositionSummary SummarisePositions(const std::vector<COrder*>& positions) {
  ProductPositionSummary s;
  long long volume = 0;
  double value = 0;
  for (const COrder* p : positions) {
    if (!p) continue;
    const int flags = ProductPositionFlags(*p);
    if (!(flags & kPositionLeftOut)) {
      // The totals count plain buys and sells only, whereas hasLong and hasShort below also accept
      // the two opening sides.
      if (p->m_nSide == NX_SIDE_BUY) s.longTotal += p->m_nVolume;
      if (p->m_nSide == NX_SIDE_SELL) s.shortTotal += p->m_nVolume;
    }
    if (flags & kPositionValued) {
      volume += p->m_nVolume;
      value += static_cast<double>(p->m_nVolume) * p->m_dAvgPrice;
      if (IsLongSide(p->m_nSide)) s.hasLong = true;
      if (IsShortSide(p->m_nSide)) s.hasShort = true;
    }
  }
  // The average is weighted by volume over both sides: 2 at 100 and 1 at 103 give 303 / 3 = 101.
  // Zero volume gives 0 instead of a division by zero.
  s.average = volume > 0 ? value / static_cast<double>(volume) : 0;
  return s;
}

// The first position sets the symbol and others are skipped; a null first entry gives 0. Two long
// at 100, now 103, with multiplier 50 make 300. Each side drops its own fraction before the sum,
// so 0.6 and 0.7 give 0, not 1.3.
double SumProfitLoss(const std::vector<COrder*>& positions, const ProductQuoteSource& quotes) {
  if (positions.empty() || !positions.front()) return 0;
  const std::string& symbol = positions.front()->m_strSymbol;
  double longSide = 0;
  double shortSide = 0;
  for (const COrder* p : positions) {
    if (!p || p->m_strSymbol != symbol || !(ProductPositionFlags(*p) & kPositionValued)) continue;
    const bool isLong = IsLongSide(p->m_nSide);
    if (!isLong && !IsShortSide(p->m_nSide)) continue;
    const double now = quotes.priceNow ? quotes.priceNow(*p) : 0;
    const double multiplier = quotes.multiplier ? quotes.multiplier(*p) : 1.0;
    if (isLong)
      longSide += multiplier * (now - p->m_dAvgPrice) * p->m_nVolume;
    else
      shortSide += multiplier * (p->m_dAvgPrice - now) * p->m_nVolume;
  }
  return DropFraction(longSide) + DropFraction(shortSide);
}

double ProductContractMultiplier(const std::string& productCode,
                                 const std::vector<std::vector<std::string>>* table,
                                 const std::string& symbolId) {
  if (!productCode.empty() && table) {
    // The scan does not stop at a match, so the last row with the code wins; rows under three
    // cells are passed over.
    const std::vector<std::string>* found = nullptr;
    for (const auto& row : *table)
      if (row.size() >= 3 && row[0] == productCode) found = &row;
    if (found) return std::atof((*found)[2].c_str());
  }
  // The model's own product rules give the point value of the contracts it knows.
  CFutOptSymbolArray products;
  // The id is tried as an option first, then as futures; 1.0 remains when neither gives a product.
  CSymbolInfoFutOpt* record = products.AddOption(symbolId, std::string());
  if (!record) record = products.AddFutures(symbolId, std::string());
  if (const CStrikeMonth* product = record ? products.GetStrikeMonth(record) : nullptr)
    return product->m_nMultiplier;
  return 1.0;
}

bool CRecentProducts::Contains(const std::string& id) const {
  for (const ProductEntry& e : m_entries)
    if (e.id == id) return true;
  return false;
}

bool CRecentProducts::Seed(const std::vector<std::string>& productIds) {
  m_entries.clear();
  if (productIds.empty()) return false;
  for (const std::string& id : productIds) {
    if (id.empty()) continue;
    if (m_entries.size() >= m_nMax) break;
    // The fifth entry kept gets kind 2 and the rest kind 1; the test counts stored entries, so
    // skipped empty ids do not shift it.
    m_entries.push_back({id, m_entries.size() == 4 ? 2 : 1});
  }
  return true;
}

bool CRecentProducts::Add(const std::string& id, int kind) {
  if (Contains(id)) return false;
  // This must precede the resize below, where m_nMax - 1 needs at least 1.
  if (m_nMax == 0) return false;
  // Makes room by dropping from the back, the oldest end: with room for three, A B C becomes D A B
  // after adding D.
  if (m_entries.size() >= m_nMax) m_entries.resize(m_nMax - 1);
  m_entries.insert(m_entries.begin(), ProductEntry{id, kind});
  return true;
}
