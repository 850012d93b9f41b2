// The non-virtual steps of the trade report pane's grid adapters.

#include "qo/trade/TradeReportGridAdapter.h"

#include "qo/report/QotReportCtrl.h"
#include "toolkit/ReportRow.h"

int CTradeReportGridAdapter::OnRowNotice(int nColumn, const CPoint* pPoint) {
  if (!m_pGrid || !pPoint) return 0;
  CXTPReportRow* pRow = m_pGrid->HitTest(*pPoint);
  return pRow ? IsItemLinked(nColumn, pRow->GetIndex()) : 0;
}
