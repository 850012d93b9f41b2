/*
 * Fills an order from one record of the stock purchase query. Checks and writes run on a working
 * copy that replaces the order only at the end, so a null or refused record leaves the order as it
 * was. Texts must end within their fields, and prices and quantities must not be negative.
 */
#include <cmath>
#include <cstring>

#include "NXProxy2/TSPurchase.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"

namespace {

template <std::size_t N>
bool PurchaseText(const char (&field)[N], std::string* out) {
  const std::size_t n = strnlen(field, N);
  if (n == N) return false;  // not terminated: not the broker's text
  out->assign(field, n);
  return true;
}

bool PurchaseAmount(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

BOOL COrder::ImportStockPurchaseQueryData(const NXP_PURCHASEQUERY_REC* record) {
  if (!record) return FALSE;
  COrder o = *this;
  if (!PurchaseText(record->szSymbol, &o.m_strSymbol) ||
      !PurchaseText(record->szName, &o.m_strSymbolName) ||
      !PurchaseText(record->szType, &o.m_strProdName) ||
      !PurchaseText(record->szBroker, &o.m_strBroker1))
    return FALSE;
  if (!COrderUtil::IsValidSymbol(o.m_strSymbol) || !PurchaseAmount(record->dPrice) ||
      !PurchaseAmount(record->dPrice2) || record->nQty < 0 || record->nQty2 < 0)
    return FALSE;
  o.m_nDealType = DEAL_STOCK;
  o.m_nSide = NX_SIDE_BUY;
  o.m_dPrice = record->dPrice;
  o.m_dPrice2 = record->dPrice2;
  o.m_nVolume = record->nQty;
  o.m_nQtyA = record->nQty2;
  // Only words 0 to 5 of the block are written; the later words keep what the order held before.
  for (int i = 0; i < 6; ++i) o.m_nHolding[i] = record->nDates[i];
  o.m_nActions = record->nCanApply ? 1 : 0;
  *this = o;
  return TRUE;
}
