/*
 * Gives an order its display texts, its volume unit and limit, the checks on its volume and
 * symbols, and a few valuations. The unit rules come from COrderUtil, chosen by deal type and
 * trade type. Volumes are held in shares while MaxLots speaks of lots, so IsValid and
 * CheckVolValid divide by GetVolUnit before they compare.
 */
#include "qoTrade/Order.h"
#include "qoTrade/TradeTexts.h"

#include <cmath>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"

namespace order_detail {

// Single-order limits in lots: the Taiwan exchanges take at most 499 board lots and 999 lots of
// shares in one order; futures and options 1000 contracts here; Hong Kong 3000 lots.
int MaxLots(int dealType, int tradeType) {
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return COrderUtil::GetVolUnitType(dealType, tradeType) == 1 ? 999 : 499;
    case DEAL_HK:
      return 3000;
    default:
      return 1000;
  }
}

}  // namespace order_detail

COrder::COrder() = default;

COrder::~COrder() = default;

std::string COrder::FormatSymbolString(int mode) const {
  return COrderUtil::FormatSymbolString(
      m_strSymbol, m_strSymbolName.empty() ? m_strProdName : m_strSymbolName, mode);
}

std::string COrder::FormatOTString(int creditType, int mode) const {
  return COrderUtil::FormatOTString(m_nOrderType, creditType, mode, m_nTradeType);
}

int COrder::GetVolUnit() const {
  const int unit = COrderUtil::GetVolUnit(m_nDealType, m_nTradeType,
                                          COrderUtil::ToQuoteSymbol(m_strSymbol, m_nDealType));
  // Callers divide by the unit and take remainders, so it must never be 0.
  return unit > 0 ? unit : 1;
}

std::string COrder::GetVolUnitTypeString(int) const {
  return TradeLoadString(GetVolUnitType() == 1 ? TXT_UNIT_SHARE : TXT_UNIT_LOT);
}

int COrder::GetVolUnitType() const { return COrderUtil::GetVolUnitType(m_nDealType, m_nTradeType); }

int COrder::GetMaxVol(const CStockKey*) const {
  return order_detail::MaxLots(m_nDealType, m_nTradeType);
}

BOOL COrder::IsValidSymbol() const { return COrderUtil::IsValidSymbol(m_strSymbol); }

// The first check that fails decides the code, so the order of the checks matters to whoever shows
// the message.
int COrder::IsValid(const CStockKey* key1, const CStockKey* key2, int) const {
  if ((m_nDealType == DEAL_OPT_SPREAD || m_nDealType == DEAL_FUT_SPREAD) &&
      !m_strLeg2Symbol.empty() && !key2)
    return -2;
  // A key for the first leg spares the check of the symbol's text.
  if (!key1 && !IsValidSymbol()) return -2;
  // Volume 0 passes here, whereas CheckVolValid refuses it.
  if (m_nVolume < 0) return -12;
  const int unit = GetVolUnit();
  // With a unit of 1000, 1500 shares fail here with -3; 500000 shares are 500 whole lots and fail
  // below with -4 where the limit is 499.
  if (m_nVolume % unit != 0) return -3;
  if (m_nVolume / unit > GetMaxVol(key1)) return -4;
  return 1;
}

BOOL COrder::CheckVolValid(const CStockKey* key) const {
  if (m_nVolume <= 0) return FALSE;
  const int unit = GetVolUnit();
  return m_nVolume % unit == 0 && m_nVolume / unit <= GetMaxVol(key) ? TRUE : FALSE;
}

void COrder::ResetNewOrderResData() {
  m_nSendStatus = 0;
  m_strSendCode.clear();
  m_strSendMsg.clear();
}

BOOL COrder::CalcHoldPrice(double curPrice, double& value) const {
  value = 0;
  long long shares = 0;
  // Adds the first word of each credit group (slots 0, 6 and 12), then the first odd-lot word at
  // slot 18; the 64-bit sum cannot overflow from four 32-bit counts.
  for (int group = 0; group < 3; ++group) shares += m_nHolding[group * 6];
  shares += m_nHolding[18];
  if (shares <= 0 || !std::isfinite(curPrice)) return FALSE;
  value = static_cast<double>(shares) * curPrice;
  return TRUE;
}

BOOL COrder::CalcPricePT4HK(const CStockKey* key, double& price, BOOL isBuy) const {
  price = 0;
  if (!key) return FALSE;
  const int32_t v = key->GetField(isBuy ? FIELD_ASK_PRICE1 : FIELD_BID_PRICE1);
  // The caller's price is already 0 when no quote is found.
  if (v == FIELD_NO_VALUE || v <= 0) return FALSE;
  // The quote field is a scaled integer; the key's decimal base turns it into a plain price.
  price = v / CStockMgr2::GetDecimalBase(key, 0);
  return TRUE;
}

int COrder::MergeOptFutID(int dealType, const std::string& leg1, int side1, const std::string& leg2,
                          int side2, std::string& out, int& side) {
  out.clear();
  side = side1;
  // A spread type with an empty second leg is handled as a single-leg order: the first symbol goes
  // out unchanged and the result is 0.
  if ((dealType != DEAL_OPT_SPREAD && dealType != DEAL_FUT_SPREAD) || leg2.empty()) {
    out = leg1;
    return 0;
  }
  COrderUtil::MakeFutureMProdID(leg1, leg2, out);
  // A combination that buys one leg and sells the other reads as its first leg's side.
  side = side1 == side2 ? side1 : side1;
  return 1;
}
