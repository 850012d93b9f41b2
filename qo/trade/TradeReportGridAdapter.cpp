// The non-virtual steps of the trade report pane's grid adapters.

#include "qo/trade/TradeReportGridAdapter.h"

#include "qo/report/QotReportCtrl.h"
#include "toolkit/ReportRow.h"

int CTradeReportGridAdapter::OnRowNotice(int nColumn, const CPoint* pPoint) {
  if (!m_pGrid || !pPoint) return 0;
  CXTPReportRow* pRow = m_pGrid->HitTest(*pPoint);
  return pRow ? IsItemLinked(nColumn, pRow->GetIndex()) : 0;
}

BOOL CTradeReportGridAdapter::CollectCheckedOrders(std::vector<std::pair<COrder, int>>& orders,
                                                   int) {
  const int count = m_pGrid ? m_pGrid->GetRows()->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    const TradeReportRowOrder row = GetRowOrder(i);
    if (!row.bHasOrder) return FALSE;
    // Both rows of a two-leg order share its tick: the order goes once.
    if (row.nLeg == 0 && IsRowChecked(i)) orders.emplace_back(row.order, i);
  }
  return TRUE;
}
