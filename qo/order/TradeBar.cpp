#include "qo/order/TradeBar.h"

#include "qoTrade/TradeLog.h"

namespace {

// Markets of the bar and the order kinds they enter.
constexpr int kBarHongKong = 6;
constexpr int kDealHongKong = 4;

}  // namespace

void CTradeBar::ChangeTrade(int nTrade, int) { m_nTrade = nTrade; }

int CTradeBar::GetDealType() const { return m_nTrade == kBarHongKong ? kDealHongKong : m_nTrade; }

void CTradeBar::SetLayoutHandler(CObject*, const std::string&) {}

BOOL CTradeBar::TradeBarCreate(CWnd*) {
  TradeLog().Write(QOLOG_INFO, "CTradeBar: the trading model's order form not available");
  return FALSE;
}

void CTradeBar::SetupMarketInfo(CDealMgr*, const std::string&) {}

void CTradeBar::DoPropExchange(CXTPPropExchange*) {}
