#include "qo/trade/NoticeKey.h"

#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/Order.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The id of the trading manager's service at the index; empty without one.
std::string ServiceIdAt(int nIndex) {
  CMgrNX2* trade = GetMgrNX();
  return trade ? trade->GetTradeServiceId(nIndex) : std::string();
}

}  // namespace

std::string FormatNoticeKey(const std::string& strTemplate, const std::string& serviceId,
                            int nMarketType, int nTradeType, const std::string& accountText,
                            int nReportFlags) {
  if (strTemplate.empty()) {
    return "Q:" + serviceId + ":" + std::to_string(nMarketType) + ":" + std::to_string(nTradeType) +
           ":" + accountText + ":" + std::to_string(nReportFlags);
  }
  std::string key = strTemplate;
  ReplaceAll(key, "[TSID]", serviceId);
  ReplaceAll(key, "[TYPE]", std::to_string(nMarketType));
  ReplaceAll(key, "[TT]", std::to_string(nTradeType));
  ReplaceAll(key, "[UID]", accountText);
  return key;
}

std::string BuildNoticeKey(const COrder* pOrder) {
  return BuildNoticeKey(pOrder, ServiceIdAt(pOrder ? pOrder->m_nServiceIndex : 0));
}

std::string BuildNoticeKey(const COrder* pOrder, const std::string& strIndexedService) {
  if (!pOrder) return FormatNoticeKey(std::string(), strIndexedService, 0, 0, std::string(), 1);
  // The service of the report's subscription; the order's own id where the manager has none.
  const std::string& service =
      strIndexedService.empty() ? pOrder->m_strServiceID : strIndexedService;
  // A pushed report's account text is its subscription's account (the order's account id).
  return FormatNoticeKey(pOrder->m_strNoticeTemplate, service, pOrder->m_nDealType,
                         pOrder->m_nTradeType, pOrder->m_strAccountID, pOrder->m_nReportFlags);
}
