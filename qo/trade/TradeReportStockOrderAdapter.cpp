// The stock order grid adapter of the trade report pane.

#include "qo/trade/TradeReportStockOrderAdapter.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

// Supplies the stock order side of the shared list adapter: the query, the reading of its answer,
// the import of a raw record into a COrder and the grid row. IsCancellable and SideCodeOf read the
// same raw NXP_QUERYORDER_RECORD that ImportRecord takes, not the imported COrder. Pushed orders
// go to the base class's merge helpers.
CStockOrderGridAdapter::CStockOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterStock, FALSE) {}

int CStockOrderGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
  NXP_QUERY_INFO info{};
  info.nTDate = QueryDate(4);
  info.nTradeType = 4;
  info.nFlag = bFlag;
  return NXPRequest_QueryAll(pObject, ppRequest, &info);
}

int CStockOrderGridAdapter::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_QueryAll(pResult, ppRecords, nullptr);
}

BOOL CStockOrderGridAdapter::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportQueryResData(static_cast<const NXP_QUERYORDER_RECORD*>(pRecord));
}

CXTPReportRecord* CStockOrderGridAdapter::NewRowObject(HWND hPane, CWnd*, COrder* pOrder) const {
  return new CQuickStockAuthQuery(pOrder, hPane, 1);
}

// Only the lowest bit of nActions counts: 5 is cancellable, 6 is not.
bool CStockOrderGridAdapter::IsCancellable(const void* pRecord) const {
  return (static_cast<const NXP_QUERYORDER_RECORD*>(pRecord)->nActions & 1) != 0;
}

// Gives 1 for buy and 2 for sell; a side that is neither gives 0, so callers must allow for a
// third value.
int CStockOrderGridAdapter::SideCodeOf(const void* pRecord) const {
  const int side = static_cast<const NXP_QUERYORDER_RECORD*>(pRecord)->nSide;
  return side == NX_SIDE_BUY ? 1 : side == NX_SIDE_SELL ? 2 : 0;
}

BOOL CStockOrderGridAdapter::ApplyOrderNotice(const void* pNotice) {
  return ApplyOrderNoticeOf(pNotice, &NXPGet_QueryOrderMatch2);
}

BOOL CStockOrderGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  return ApplyOrderListNotice(pNotice, &NXPGet_QueryOrderMatch, /*bShowEach=*/true);
}
