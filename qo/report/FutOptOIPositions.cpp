/*
 * Decides which positions a view takes, folds positions of one group into a single row, and works
 * out a row's profit and closing order. No state is kept here: quotes, the multiplier table and
 * the fitting prices come in as arguments. GetOIMultiplier's value is passed on to CalcOIProfit,
 * which prices two-leg positions through CalcOICombinationPrice. AdjustOIOrder prices the closing
 * order from OIFitPrices, not from last prices.
 */
#include "qo/report/FutOptOIPositions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "feed/Fields.h"

namespace {

bool IsOIPosTwoLeg(int nTradeType) { return nTradeType == 8 || nTradeType == 10; }
bool IsOIPosTwoLegDeal(int nDealType) { return nDealType == 3 || nDealType == 6; }
bool IsOIType(int t) { return (t >= 5 && t <= 8) || t == 10; }

double Pow10(int n) { return std::pow(10.0, n); }

// A leg's integer last price, 0 when it has none.
int32_t LastOf(const OIQuoteLeg& leg) {
  return leg.nLast > 0 && leg.nLast != FIELD_NO_VALUE ? leg.nLast : 0;
}

// A side other than 'B' or 'S' gives 0, so CalcOIProfit then returns true with a profit of 0.
double SideSign(int nSide) { return nSide == 'B' ? 1.0 : nSide == 'S' ? -1.0 : 0.0; }

}  // namespace

int GetOIViewGroup(int nView) {
  if (nView >= 5 && nView <= 7) return 1;
  if (nView == 8 || nView == 10) return 2;
  if (nView == OI_VIEW_ALL_DETAIL) return 3;
  return 0;
}

bool AcceptOIView(int nView, int nTradeType) {
  // View 5 takes types 5 and 10, view 6 takes 6 and 8, views 8 and 10 take only their own type,
  // and views 7 and 300 take every type.
  return nTradeType == nView || nView == OI_VIEW_ALL || (nTradeType == 8 && nView == 6) ||
         (nTradeType == 10 && nView == 5) || GetOIViewGroup(nView) == 3;
}

bool IsSameOIGroup(const COrder& a, const COrder& b) {
  // A type outside IsOIType matches nothing, not even an equal position, so such positions stay
  // separate rows.
  if (a.m_nTradeType != b.m_nTradeType || !IsOIType(a.m_nTradeType)) return false;
  if (a.m_nSide != b.m_nSide || a.m_strSymbol != b.m_strSymbol) return false;
  if (IsOIPosTwoLeg(a.m_nTradeType) &&
      (a.m_nLeg2Side != b.m_nLeg2Side || a.m_strLeg2Symbol != b.m_strLeg2Symbol))
    return false;
  return a.m_strExchange == b.m_strExchange && a.m_nFlagValue == b.m_nFlagValue;
}

double GetOILeg2AvgPrice(const COrder& order) {
  double price = 0;
  static_assert(sizeof(double) == 2 * sizeof(int32_t));
  // The double lies across two 32-bit slots, 14 and 15, so its bytes are copied; slot 16 is a
  // separate figure that merging adds up.
  std::memcpy(&price, &order.m_nHolding[14], sizeof price);
  return price;
}

void SetOILeg2AvgPrice(COrder& order, double price) {
  std::memcpy(&order.m_nHolding[14], &price, sizeof price);
}

double GetOIHeldAmount(const COrder::VariantValue& value) {
  if (const double* d = boost::get<double>(&value)) return *d;
  if (const int* i = boost::get<int>(&value)) return *i;
  return 0;
}

std::vector<COrder> MergeOIPositions(const std::vector<COrder>& source) {
  std::vector<COrder> merged;
  for (const COrder& n : source) {
    COrder* e = nullptr;
    // The row pointer stays valid because push_back, which may move the rows, runs only when no
    // row was found. Rows keep the order of their first positions.
    for (COrder& listed : merged) {
      if (IsSameOIGroup(listed, n)) {
        e = &listed;
        break;
      }
    }
    if (!e) {
      merged.push_back(n);
      continue;
    }
    e->m_nUpperValue = std::max(e->m_nUpperValue, n.m_nUpperValue);
    e->m_nUpperValueCopy = e->m_nUpperValue;
    // The average is weighted by quantity: 2 at 100 and 3 at 110 give (200 + 330) / 5 = 106. It
    // needs the row's old volume, so m_nVolume is replaced only afterwards.
    const int q = e->m_nVolume + n.m_nVolume;
    // Positions of no quantity keep their price instead of dividing by zero.
    if (q != 0) e->m_dAvgPrice = (e->m_nVolume * e->m_dAvgPrice + n.m_nVolume * n.m_dAvgPrice) / q;
    e->m_nVolume = q;
    e->m_nHolding[4] += n.m_nHolding[4];
    e->m_dLeg1Amount += n.m_dLeg1Amount;
    e->m_var1 = GetOIHeldAmount(e->m_var1) + GetOIHeldAmount(n.m_var1);
    e->m_nFlagValue = n.m_nFlagValue;
    if (IsOIPosTwoLegDeal(e->m_nDealType)) {
      const int q2 = e->m_nLeg2Volume + n.m_nLeg2Volume;
      if (q2 != 0)
        SetOILeg2AvgPrice(*e, (e->m_nLeg2Volume * GetOILeg2AvgPrice(*e) +
                               n.m_nLeg2Volume * GetOILeg2AvgPrice(n)) /
                                  q2);
      e->m_nLeg2Volume = q2;
      e->m_nHolding[16] += n.m_nHolding[16];
      e->m_dLeg2Amount += n.m_dLeg2Amount;
      e->m_var2 = GetOIHeldAmount(e->m_var2) + GetOIHeldAmount(n.m_var2);
    }
  }
  return merged;
}

double GetOIMultiplier(const COrder& order, const OIQuoteLeg& leg1, const OIQuoteLeg& leg2,
                       const StockInfoArray* pTable12) {
  const std::string code = !leg1.strProdCode.empty() ? leg1.strProdCode : order.m_strLeg1ProdCode;
  if (code.empty()) return 1;
  if (IsOIPosTwoLeg(order.m_nTradeType)) {
    const std::string code2 =
        !leg2.strProdCode.empty() ? leg2.strProdCode : order.m_strLeg2ProdCode;
    if (code2.empty()) return 1;
  }
  if (!pTable12) return 1;
  for (const StockInfoRecord& row : *pTable12) {
    // atof gives 0 for text that is no number; the fallback of 1 applies only when no row matches.
    if (row.size() >= 3 && row[0] == code) return std::atof(row[2].c_str());
  }
  return 1;
}

bool CalcOICombinationPrice(const COrder& order, const OIQuoteLeg& leg1, const OIQuoteLeg& leg2,
                            double& price) {
  price = 0;
  if (!leg1.bInPool || !leg2.bInPool) return false;
  double v1 = LastOf(leg1), v2 = LastOf(leg2);
  if (v1 <= 0 || v2 <= 0) return false;
  // Both legs in the scale of the one with more decimals.
  const int d1 = leg1.nDecimals, d2 = leg2.nDecimals;
  // Leg 1 at 1850 with 1 decimal and leg 2 at 18625 with 2 become 18500 and 18625; opposite sides
  // give 125 / 100 = 1.25, equal sides 371.25.
  if (d1 < d2) v1 = std::round(v1 * Pow10(d2 - d1));
  if (d2 < d1) v2 = std::round(v2 * Pow10(d1 - d2));
  const double k = order.m_nSide == order.m_nLeg2Side ? v2 + v1 : v2 - v1;
  price = k / Pow10(std::max(d1, d2));
  return true;
}

bool CalcOIProfit(const COrder& order, const OIQuoteLeg& leg1, const OIQuoteLeg& leg2,
                  double dMultiplier, double& profit) {
  profit = 0;
  if (!IsOIPosTwoLeg(order.m_nTradeType)) {
    // The order's reference price serves only a contract outside the pool. One in the pool without
    // a last price returns false instead of falling back to it.
    double p = order.m_dRefPrice;
    if (leg1.bInPool) {
      const int32_t last = LastOf(leg1);
      p = last > 0 && leg1.dDecimalBase != 0 ? last / leg1.dDecimalBase : 0;
    }
    if (p <= 0) return false;
    // Buying 2 at 100 with the price at 103 and a multiplier of 50 gives 300; a sale gives -300.
    profit = (p - order.m_dAvgPrice) * order.m_nVolume * SideSign(order.m_nSide) * dMultiplier;
    return true;
  }
  double k = 0;
  if (!CalcOICombinationPrice(order, leg1, leg2, k)) return false;
  // A combination price whose integer part is 0 counts as none.
  if (static_cast<int64_t>(k) == 0) return false;
  // The second leg's side sets the sign because the combination price counts that leg positively.
  profit = (k - order.m_dAvgPrice) * order.m_nVolume * SideSign(order.m_nLeg2Side) * dMultiplier;
  return true;
}

int OppositeOISide(int nSide) { return nSide == 'B' ? 'S' : nSide == 'S' ? 'B' : 'N'; }

void AdjustOIOrder(COrder& copy, const COrder& row, int nItemIndex, const OIFitPrices& prices) {
  const int type = row.m_nTradeType;
  if (type >= 5 && type <= 7) {
    if (nItemIndex != OI_ITEM_QUANTITY) return;
    copy.m_nSide = OppositeOISide(row.m_nSide);
    if (prices.bKey1 && prices.fitPrice) copy.m_dPrice = prices.fitPrice(1, copy.m_nSide);
    copy.m_nFlagValue = 1;
    return;
  }
  if (!IsOIPosTwoLeg(type)) return;
  if (!prices.bKey1 || nItemIndex != OI_ITEM_QUANTITY) return;
  // In a closing order the second-leg side names the first leg's side, the order second-leg
  // side the second leg's.
  copy.m_nLeg1Side = copy.m_nLeg2Side = OppositeOISide(row.m_nSide);
  copy.m_nOrderLeg2Side = OppositeOISide(row.m_nLeg2Side);
  copy.m_nSide = copy.m_nOrderLeg2Side;
  double price = 0;
  if (row.m_nDealType == 3) {
    // An empty std::function throws when called, hence the test first. The integer prices are
    // brought to one scale as in CalcOICombinationPrice.
    if (prices.bKey2 && prices.fitPriceLong) {
      double v1 = prices.fitPriceLong(1, copy.m_nLeg1Side);
      double v2 = prices.fitPriceLong(2, copy.m_nOrderLeg2Side);
      const int d1 = prices.nDecimals1, d2 = prices.nDecimals2;
      if (d1 < d2) v1 *= Pow10(d2 - d1);
      if (d2 < d1) v2 *= Pow10(d1 - d2);
      const double k = copy.m_nLeg1Side == copy.m_nOrderLeg2Side ? v2 + v1 : v2 - v1;
      price = k / Pow10(std::max(d1, d2));
    }
  } else if (prices.fitPrice) {
    const double p1 = prices.fitPrice(1, copy.m_nLeg1Side);
    const double p2 = prices.bKey2 ? prices.fitPrice(2, copy.m_nOrderLeg2Side) : 0;
    price = p1 > 0 && p2 > 0 ? p2 - p1 : 0;
  }
  // Replaces the copy's price even with 0, whereas a one-leg order without a fitting price keeps
  // its own.
  copy.m_dPrice = price;
  copy.m_nFlagValue = 1;
}
