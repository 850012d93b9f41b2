// The Hong Kong match grid adapter of the trade report pane.

#include "qo/trade/TradeReportHKMatchAdapter.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"

CHKMatchGridAdapter::CHKMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterHK, TRUE) {}

int CHKMatchGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
  NXP_QUERY_INFO info{};
  info.nTDate = QueryDate(199);
  info.nTradeType = 99;
  info.nFlag = bFlag;
  return NXPRequest_HKQueryMatch(pObject, ppRequest, &info);
}

int CHKMatchGridAdapter::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_HKQueryMatch(pResult, ppRecords);
}

BOOL CHKMatchGridAdapter::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportHKMatchResData(static_cast<const NXP_QUERYMATCH_RECORD_HK*>(pRecord));
}

CXTPReportRecord* CHKMatchGridAdapter::NewRowObject(HWND hPane, CWnd*, COrder* pOrder) const {
  return new CQuickOverseasMatchQuery(pOrder, hPane, 1);
}

// The proxy serves no single Hong Kong order: a pushed match asks for the list again.
BOOL CHKMatchGridAdapter::ApplyOrderNotice(const void* pNotice) {
  return pNotice ? StartQuery(1) : FALSE;
}

BOOL CHKMatchGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  return pNotice ? StartQuery(1) : FALSE;
}
