/*
 * Passes the calls of the quick-trade window's children on to that window, and answers 0 or null
 * once the agent is finished or when it has no owner. Each forwarding method asks Live() for the
 * window first and goes on only with a non-null result, so GetOwner() alone does not show that a
 * call may be made. The window's own result is handed back unchanged.
 */
#include "qo/quicktrade/QuickTradeAgents.h"

#include <algorithm>

#include "qo/quicktrade/QuickTradeWnd.h"

IMPLEMENT_DYNCREATE(CTradeAgent, CQoAgent)
IMPLEMENT_DYNCREATE(COrderAgent, CQoAgent)
IMPLEMENT_DYNCREATE(CSymbolAgent, CQoAgent)

CQuickTradeWnd* CQuickTradeAgent::Live() const { return IsFinished() ? nullptr : m_pOwner; }

int CQuickTradeAgent::Notify() {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->RemoveAgent(this) : 0;
}

BOOL CQuickTradeAgent::Finish(void* pContext) {
  // The null test comes first: without it a null context would equal the null owner of an agent
  // made by class name and finish it.
  if (!m_pOwner || pContext != m_pOwner) return FALSE;
  return CQoAgent::Finish(pContext);
}

int CTradeAgent::CancelSide(int nSide) {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->CancelSide(nSide) : 0;
}

int CTradeAgent::CancelAtPrice(double dPrice, int nSide) {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->CancelAtPrice(dPrice, nSide) : 0;
}

int CTradeAgent::SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) {
  CQuickTradeWnd* owner = Live();
  if (!owner || prices.empty()) return 0;
  // Copies the leading prices in the caller's order: 12 prices send the first 10, 3 send all 3.
  // The minimum keeps the end iterator inside the vector.
  const std::vector<double> sent(prices.begin(),
                                 prices.begin() + std::min<std::size_t>(prices.size(), kMaxPrices));
  return owner->SendAtPrices(nSide, nPriceType, sent);
}

int CTradeAgent::SendAtPrice(int nSide, int nPriceType, double dPrice) {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->SendAtPrice(nSide, nPriceType, dPrice) : 0;
}

int CTradeAgent::Requery(int nKind) {
  CQuickTradeWnd* owner = Live();
  if (!owner) return 0;
  return nKind == 1 ? owner->StartQueries() : 1;
}

int COrderAgent::RequestTrim() {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->RequestTrim() : 0;
}

int COrderAgent::ResetQuery() {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->ResetQuery() : 0;
}

void* CSymbolAgent::GetSettings() {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->GetSettings() : nullptr;
}

int CSymbolAgent::ApplySettings(void* pSettings) {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->ApplySettings(pSettings) : 0;
}

int CSymbolAgent::ChangeSymbol(const std::string& symbolId, int nMarketKind) {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->ChangeSymbol(symbolId, nMarketKind) : 0;
}

int CSymbolAgent::ToggleProductList(int nValue) {
  CQuickTradeWnd* owner = Live();
  return owner ? owner->ToggleProductList(nValue) : 0;
}
