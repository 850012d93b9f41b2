// What the trade report pane's grid adapters ask of it besides its queries' side: the service
// object of a notice or query, and the adapter of a grid.

#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/DealMgr.h"

ITSObject* CTradeReportPaneImpl::GetServiceObject(const std::string& strServiceId) const {
  return DealMgr() ? DealMgr()->GetTSObject(strServiceId) : nullptr;
}

CTradeReportGridAdapter* CTradeReportPaneImpl::GetAdapterOf(const CXTPReportControl* pGrid) const {
  if (pGrid && pGrid == &m_gridOrder) return m_pOrderAdapter.get();
  if (pGrid && pGrid == &m_gridMatch) return m_pMatchAdapter.get();
  return nullptr;
}
