// The stock match grid adapter of the trade report pane.

#include "qo/trade/TradeReportStockMatchAdapter.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

// Supplies the stock match side of the shared list adapter: the query to send, the reading of its
// answer, the import of one raw record into a COrder and the grid row that shows it. The record
// type cast in ImportRecord has to be the one NXPResult_QueryMatch delivers. Pushed matches go to
// the base class's merge helpers.
CStockMatchGridAdapter::CStockMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterStock, TRUE) {}

int CStockMatchGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
  // Zeroed first, so fields not set below go out as 0.
  NXP_QUERY_INFO info{};
  info.nTDate = QueryDate(4);
  info.nTradeType = COrderUtil::Transform(4);
  info.nFlag = bFlag;
  return NXPRequest_QueryMatch(pObject, ppRequest, &info);
}

int CStockMatchGridAdapter::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_QueryMatch(pResult, ppRecords, nullptr);
}

BOOL CStockMatchGridAdapter::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportMatchResData(static_cast<const NXP_QUERYMATCH_RECORD*>(pRecord));
}

CXTPReportRecord* CStockMatchGridAdapter::NewRowObject(HWND hPane, CWnd*, COrder* pOrder) const {
  return new CQuickStockMatchQuery(pOrder, hPane, 1);
}

// The single notice and the list notice each need their own getter; the two are not
// interchangeable.
BOOL CStockMatchGridAdapter::ApplyOrderNotice(const void* pNotice) {
  return ApplyMatchNotice(pNotice, &NXPGet_QueryOrderMatch2);
}

BOOL CStockMatchGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  return ApplyMatchListNotice(pNotice, &NXPGet_QueryOrderMatch);
}
