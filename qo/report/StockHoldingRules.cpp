// The rules of the holding pages.

#include "qo/report/StockHoldingRules.h"

#include <algorithm>

#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"

namespace {

constexpr int kRuleSideBuy = 66;   // 'B'
constexpr int kRuleSideSell = 83;  // 'S'
// Order type codes a prepared order takes: cash, closing a margin buy, closing a short sale.
constexpr int kRuleOrderTypeCash = 0;
constexpr int kRuleOrderTypeMargin = 5;
constexpr int kRuleOrderTypeShort = 6;
// The trade types views 2 and 3 prepare their orders with.
constexpr int kRuleTradeTypeOddIntraday = 11;
constexpr int kRuleTradeTypeForeign = 9;
// The model's hedging answer that lets the sellable shares beyond the day's sales be bought back.
constexpr int kRuleHedgeBuyBack = 2;

int RuleFigure(const COrder& order, int n) { return order.m_nHolding[n]; }

// Leaves the order type alone, so a rule that needs one sets it after this call.
void SetRuleSell(COrder& order, int nQuantity, const HOLDING_ORDER_PRICES& prices) {
  order.m_nVolume = nQuantity;
  order.m_nSide = kRuleSideSell;
  order.m_dPrice = prices.dSellPrice;
}

void ApplyTT3Rule(int nColumn, int nCanHedge, const HOLDING_ORDER_PRICES& prices, COrder& o) {
  switch (nColumn) {
    case 1:
      // With h0 5000, h3 2000 and h4 1000, hedging offers 5000 shares and no hedging 4000, because
      // only the hedging formula lets h3 take up h4 first.
      SetRuleSell(o, nCanHedge ? CalcHoldingSellQty(o) : RuleFigure(o, 0) - RuleFigure(o, 4),
                  prices);
      break;
    case 3:
      if (nCanHedge) SetRuleSell(o, CalcHoldingSellQty2(o), prices);
      break;
    case 5:
      // Each figure is cut to whole lots before the subtraction, and a negative result becomes 0.
      // With a unit of 1000, h5 at 5000 and h2 at 2000 give 3 lots, so a volume of 3000.
      if (nCanHedge == kRuleHedgeBuyBack) {
        const int lots = std::max(
            CalcHoldingLots(o, RuleFigure(o, 5)) - CalcHoldingLots(o, RuleFigure(o, 2)), 0);
        o.m_nVolume = lots * o.GetVolUnit();
        o.m_nSide = kRuleSideBuy;
        o.m_nOrderType = kRuleOrderTypeCash;
      }
      break;
    case 7:
      SetRuleSell(o, RuleFigure(o, 6) - RuleFigure(o, 10), prices);
      o.m_nOrderType = kRuleOrderTypeMargin;
      break;
    case 12:
      SetRuleSell(o, RuleFigure(o, 7), prices);
      o.m_nOrderType = kRuleOrderTypeShort;
      break;
    case 13:
      o.m_nVolume = RuleFigure(o, 12) - RuleFigure(o, 14);
      o.m_nSide = kRuleSideBuy;
      o.m_nOrderType = kRuleOrderTypeShort;
      o.m_dPrice = prices.dBuyPrice;
      break;
    case 18:
      o.m_nVolume = RuleFigure(o, 13);
      o.m_nSide = kRuleSideBuy;
      o.m_nOrderType = kRuleOrderTypeMargin;
      o.m_dPrice = prices.dBuyPrice;
      break;
    default:
      break;
  }
}

}  // namespace

int CalcHoldingLots(const COrder& order, int nQuantity) { return CalcOrderLots(&order, nQuantity); }

int CalcHoldingSellQty(const COrder& order) {
  const int h0 = RuleFigure(order, 0), h3 = RuleFigure(order, 3), h4 = RuleFigure(order, 4);
  // h3 covers h4 first and only the rest comes off h0: h0 5000, h3 2000 and h4 3000 give 4000. At
  // h4 equal to h3 both branches give h0.
  return h4 < h3 ? h0 : h0 + h3 - h4;
}

int CalcHoldingSellQty2(const COrder& order) {
  const int h0 = RuleFigure(order, 0), h3 = RuleFigure(order, 3), h4 = RuleFigure(order, 4);
  return h4 < h0 ? h3 : h3 + h0 - h4;
}

BOOL IsEmptyTT3Holding(const COrder& order) {
  auto lots = [&](int n) { return CalcHoldingLots(order, RuleFigure(order, n)); };
  // The net is compared with 0, not tested for being positive, so a negative one also keeps the
  // row. A net of 0 is not enough to drop it: h0 and h5 of 3 lots each cancel out, yet the loop
  // finds h0.
  if (lots(0) - lots(5) + lots(3) != 0) return FALSE;
  for (int n : {0, 6, 7, 12, 13})
    if (lots(n) > 0) return FALSE;
  return TRUE;
}

BOOL IsHoldingOfView(int nView, const COrder& order) {
  const bool foreign = order.m_nTradeType == kRuleTradeTypeForeign;
  if (nView == HOLDING_VIEW_TT9) return foreign;
  if (nView == HOLDING_VIEW_TT3 || nView == HOLDING_VIEW_TT1) return !foreign;
  return TRUE;
}

BOOL AcceptsHoldingRow(int nView, const COrder& order) {
  switch (nView) {
    case HOLDING_VIEW_TT3:
      return !IsEmptyTT3Holding(order);
    case HOLDING_VIEW_TT1:
      return RuleFigure(order, 18) > 0 || RuleFigure(order, 19) > 0;
    case HOLDING_VIEW_TT9:
    case HOLDING_VIEW_HK:
      return TRUE;
    default:
      return FALSE;
  }
}

void ApplyHoldingOrderRule(int nView, int nColumn, int nCanHedge,
                           const HOLDING_ORDER_PRICES& prices, COrder& order) {
  // Handled before the key test because this view sets the side even without a key.
  if (nView == HOLDING_VIEW_HK) {
    if (nColumn != 4) return;
    order.m_nSide = kRuleSideSell;
    if (prices.bHasKey) order.m_dPrice = prices.dSellPrice;
    return;
  }
  if (!prices.bHasKey) return;
  switch (nView) {
    case HOLDING_VIEW_TT3:
      ApplyTT3Rule(nColumn, nCanHedge, prices, order);
      break;
    case HOLDING_VIEW_TT1:
      // The trade type is set for whichever column was clicked; the volume, side and price for
      // column 1 alone.
      order.m_nTradeType = kRuleTradeTypeOddIntraday;
      if (nColumn == 1) SetRuleSell(order, RuleFigure(order, 19), prices);
      break;
    case HOLDING_VIEW_TT9:
      order.m_nTradeType = kRuleTradeTypeForeign;
      if (nColumn == 1) SetRuleSell(order, RuleFigure(order, 0), prices);
      break;
    default:
      break;
  }
}

// h0 1000, h3 500, h4 200 and a remaining volume of 300 give h2 1000. h0, h3 and h4 are only read,
// so a repeated call gives the same figures; h1 and h2 are written even when the answer is FALSE.
BOOL PrepareHKHoldingFigures(COrder& order) {
  int32_t* h = order.m_nHolding;
  h[1] = h[3];
  h[2] = h[0] + h[3] - h[4] - order.m_nRemainVol;
  return h[0] > 0 || h[1] > 0 || h[2] > 0;
}

int HoldingQueryDate(time_t tTime) {
  // tm_year counts from 1900 and tm_mon from 0, so 100, 0 and 9 give 20000109.
  std::tm local{};
  localtime_r(&tTime, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

BOOL ImportHKHoldingForView(COrder& order, const NXP_HOLDING_RECORD& record) {
  // The import runs on a copy, so a failed one leaves the caller's order as it was.
  COrder o = order;
  if (!o.ImportHKHoldingRec(&record)) return FALSE;
  o.m_nDealType = DEAL_HK;
  if (o.m_strSymbolName.empty()) o.m_strSymbolName = o.m_strSymbol;
  order = o;
  return TRUE;
}
