// The account views' settings, market flags and orders' markets of the per-service settings.

#include <strings.h>

#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/Order.h"

int CTradeSvcSetting::GetInfoInt(int nViewId, int nField) const {
  auto it = m_viewInfos.find(nViewId);
  if (it == m_viewInfos.end()) return -1;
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

std::string CTradeSvcSetting::FormatInfo(int nViewId, int nField) const {
  auto it = m_viewInfos.find(nViewId);
  if (it == m_viewInfos.end()) return std::string();
  switch (nField) {
    case 2:
      return it->second.url;
    case 4:
      return it->second.page;
    case 0:
    case 1:
    case 3:
    case 5:
      return std::to_string(GetInfoInt(nViewId, nField));
    default:
      return std::string();
  }
}

int CTradeSvcSetting::GetMarketFlag(int nAccKind, int nMarket) const {
  auto it = m_marketFlags.find({nAccKind, nMarket});
  return it == m_marketFlags.end() ? 0 : it->second;
}

std::string CTradeSvcSetting::GetOrderExchangePart(const COrder* pOrder) {
  if (!pOrder) return std::string();
  if (!pOrder->m_strExchange.empty()) return pOrder->m_strExchange;
  const size_t dot = pOrder->m_strSymbol.find('.');
  return dot == std::string::npos ? std::string() : pOrder->m_strSymbol.substr(dot + 1);
}

const CMarketInfo* CTradeSvcSetting::FindMarket(const std::string& code) const {
  if (code.empty()) return nullptr;
  for (const CMarketInfo& m : m_markets)
    if (strcasecmp(m.code.c_str(), code.c_str()) == 0) return &m;
  return nullptr;
}

BOOL CTradeSvcSetting::MatchOrderMarket(COrder* pOrder) const {
  const CMarketInfo* market = FindMarket(GetOrderExchangePart(pOrder));
  if (!market) return FALSE;
  pOrder->m_nPriceDecimals = market->priceDecimals;
  pOrder->m_nAvgPriceDecimals = market->avgPriceDecimals;
  return TRUE;
}

BOOL CTradeSvcSetting::FillOrderFromMarkets(COrder* pOrder) const {
  // One list of markets is kept here: the supported markets.
  return MatchOrderMarket(pOrder);
}

BOOL CTradeSvcSetting::SetOrderExchName(COrder* pOrder) const {
  const CMarketInfo* market = FindMarket(GetOrderExchangePart(pOrder));
  if (!market) return FALSE;
  pOrder->m_strMarketName = market->name;
  return TRUE;
}

BOOL CTradeSvcSetting::MapOrderExchange(COrder* pOrder) const {
  const std::string part = GetOrderExchangePart(pOrder);
  if (part.empty()) return FALSE;
  for (const auto& [code, mapped] : m_exchangeMap) {
    if (code == part) {
      pOrder->m_strExchange = mapped;
      return TRUE;
    }
  }
  pOrder->m_strExchange = part;
  return FALSE;
}

BOOL CTradeSvcSetting::MapExchName(std::string& out, const std::string& code) const {
  for (const auto& [from, to] : m_exchangeMap) {
    if (from != code) continue;
    out = to;
    return TRUE;
  }
  out = code;
  return FALSE;
}
