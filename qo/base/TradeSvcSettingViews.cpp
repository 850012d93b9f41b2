// The markets, exchanges, currencies, order sources and account views' settings of the
// per-service settings. Texts compare exactly; the first match in list order counts.

#include <cstdio>

#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/Order.h"

namespace {
// The exchange code of an order: its own, else the symbol's part after the first dot.
std::string OrderExchangeCode(const COrder& order) {
  if (!order.m_strExchange.empty()) return order.m_strExchange;
  const size_t dot = order.m_strSymbol.find('.');
  // Everything after the first dot counts, later dots included: "AB.C.D" gives "C.D".
  return dot == std::string::npos ? std::string() : order.m_strSymbol.substr(dot + 1);
}
}  // namespace

// The answer -1 covers both an unknown view and a field that is no number; fields 2 and 4 are
// texts, which FormatInfo gives.
int CTradeSvcSetting::GetInfoInt(int nViewId, int nField) const {
  auto it = m_mapViewSetting.find(static_cast<int16_t>(nViewId));
  if (it == m_mapViewSetting.end()) return -1;
  switch (nField) {
    case 0:
      return it->second.value0;
    case 1:
      return it->second.maxDaysBack;
    case 3:
      return it->second.value3;
    case 5:
      return it->second.maxSpan;
    default:
      return -1;
  }
}

std::string& CTradeSvcSetting::FormatInfo(std::string& out, int nViewId, int nField) const {
  // Cleared first, so an unknown view or field gives an empty text and not the caller's old one.
  out.clear();
  auto it = m_mapViewSetting.find(static_cast<int16_t>(nViewId));
  if (it == m_mapViewSetting.end()) return out;
  switch (nField) {
    case 0:
    case 1:
    case 3:
    case 5: {
      // The longest 32-bit number, "-2147483648", takes 11 characters and the terminator.
      char text[16];
      std::snprintf(text, sizeof text, "%d", GetInfoInt(nViewId, nField));
      out = text;
      break;
    }
    case 2:
      out = it->second.url;
      break;
    case 4:
      out = it->second.page;
      break;
    default:
      break;
  }
  return out;
}

// Does not test pOrder; the callers have done so. It answers TRUE in every case so that they can
// return its result directly.
BOOL CTradeSvcSetting::CopyMarket(const CMarketInfo& market, COrder* pOrder, BOOL bSetTradeType) {
  pOrder->m_strMarketName = market.name;
  pOrder->m_nPriceDecimals = market.priceDecimals;
  pOrder->m_nAvgPriceDecimals = market.avgPriceDecimals;
  if (bSetTradeType) pOrder->m_nTradeType = market.tradeType;
  pOrder->m_nPriceKindFlag = market.priceKindFlag;
  return TRUE;
}

BOOL CTradeSvcSetting::MatchOrderMarket(COrder* pOrder, BOOL bSetTradeType) const {
  if (!pOrder) return FALSE;
  // The dot is required even when the order has its own exchange code. Without it only the
  // decimals are reset, and the market name stays.
  if (pOrder->m_strSymbol.find('.') == std::string::npos) {
    pOrder->m_nPriceDecimals = -1;
    return FALSE;
  }
  const std::string code = OrderExchangeCode(*pOrder);
  for (const CMarketInfo& market : m_arrSupportMarket)
    if (market.code == code) return CopyMarket(market, pOrder, bSetTradeType);
  // With no listed market the code stands in for the name, and decimals of -1 make FormatPrice and
  // FormatDecimal fall back to "%f".
  pOrder->m_strMarketName = code;
  pOrder->m_nPriceDecimals = -1;
  return FALSE;
}

BOOL CTradeSvcSetting::FillOrderFromMarkets(COrder* pOrder, BOOL bExtraOnly,
                                            BOOL bSetTradeType) const {
  if (!pOrder) return FALSE;
  // The order's own exchange code only: the symbol's suffix does not name the extra markets.
  const std::string code = pOrder->m_strExchange;
  // An empty code skips both lists, so it cannot match an entry whose code is empty too; the order
  // then ends with an empty market name.
  if (!code.empty()) {
    // The supported markets come first, so they win over an extra market with the same code.
    if (!bExtraOnly)
      for (const CMarketInfo& market : m_arrSupportMarket)
        if (market.code == code) return CopyMarket(market, pOrder, bSetTradeType);
    for (const CMarketInfo& market : m_arrExtraMarket)
      if (market.code == code) return CopyMarket(market, pOrder, bSetTradeType);
  }
  pOrder->m_strMarketName = code;
  pOrder->m_nPriceDecimals = -1;
  return FALSE;
}

bool CTradeSvcSetting::IsSupportedMarket(const std::string& code) const {
  // Asks the set of codes, not the list that GetMarketInfo walks; the two agree only while both
  // hold the same codes.
  return !code.empty() && m_setSupportMarketCode.count(code) != 0;
}

BOOL CTradeSvcSetting::GetMarketInfo(const std::string& code, CMarketInfo& info) const {
  for (const CMarketInfo& market : m_arrSupportMarket) {
    if (market.code != code) continue;
    // Copied field by field: info.code stays as the caller had it, whereas GetExchangeInfo copies
    // the whole record.
    info.name = market.name;
    info.priceDecimals = market.priceDecimals;
    info.avgPriceDecimals = market.avgPriceDecimals;
    info.tradeType = market.tradeType;
    info.priceKindFlag = market.priceKindFlag;
    return TRUE;
  }
  return FALSE;
}

BOOL CTradeSvcSetting::MatchOrderExchange(COrder* pOrder) const {
  if (!pOrder || pOrder->m_strSymbol.find('.') == std::string::npos) return FALSE;
  const std::string code = OrderExchangeCode(*pOrder);
  for (const CExchangeInfo& exchange : m_arrExchange) {
    if (exchange.code != code) continue;
    // This is the same field that MatchOrderMarket fills, so when both run on an order the later
    // one decides the name.
    pOrder->m_strMarketName = exchange.name;
    return TRUE;
  }
  pOrder->m_strMarketName = code;
  return FALSE;
}

BOOL CTradeSvcSetting::GetExchangeInfo(const std::string& code, CExchangeInfo& info) const {
  for (const CExchangeInfo& exchange : m_arrExchange) {
    if (exchange.code != code) continue;
    info = exchange;
    return TRUE;
  }
  return FALSE;
}

std::string& CTradeSvcSetting::MapCurrencyName(std::string& out, const std::string& code) const {
  for (const CCurrencyInfo& currency : m_arrCurrency) {
    if (currency.code != code) continue;
    out = currency.name;
    return out;
  }
  // An unlisted code serves as its own name, which is why SetOrderCurrencyName can answer TRUE for
  // any order it gets.
  out = code;
  return out;
}

BOOL CTradeSvcSetting::SetOrderCurrencyName(COrder* pOrder) const {
  if (!pOrder) return FALSE;
  std::string name;
  pOrder->m_strCurrencyName = MapCurrencyName(name, pOrder->m_strCurrency);
  return TRUE;
}

// Looks up the list by number, then the code in it. When either is unknown, out is left untouched.
BOOL CTradeSvcSetting::GetSourceName(int nList, const std::string& code, std::string& out) const {
  auto list = m_mapSourceList.find(static_cast<int16_t>(nList));
  if (list == m_mapSourceList.end()) return FALSE;
  auto it = list->second.find(code);
  if (it == list->second.end()) return FALSE;
  out = it->second.name;
  return TRUE;
}
