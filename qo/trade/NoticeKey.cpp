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

std::string FirstServiceId() {
  CMgrNX2* trade = GetMgrNX();
  return trade ? trade->GetTradeServiceId(0) : std::string();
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
  if (!pOrder) return FormatNoticeKey(std::string(), FirstServiceId(), 0, 0, std::string(), 1);
  // A parsed report carries the id of the service of its subscription.
  const std::string service =
      pOrder->m_strServiceID.empty() ? FirstServiceId() : pOrder->m_strServiceID;
  return FormatNoticeKey(pOrder->m_strNoticeTemplate, service, pOrder->m_nDealType,
                         pOrder->m_nTradeType, pOrder->m_strAccountText, pOrder->m_nReportFlags);
}
