// The futures and options order grid adapter of the trade report pane.

#include "qo/trade/TradeReportFutOptOrderAdapter.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

CFutOptOrderGridAdapter::CFutOptOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterFutOpt, FALSE) {}

int CFutOptOrderGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
  // (1, 8, flag) as the proxy's order query takes them.
  NXP_TFX_QUERY_INFO info{};
  info.nFlag = 1;
  info.nTradeType = 8;
  info.nTDate = bFlag;
  return NXPRequest_TFXQueryAll(pObject, ppRequest, &info);
}

int CFutOptOrderGridAdapter::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_TFXQueryAll(pResult, ppRecords, nullptr);
}

BOOL CFutOptOrderGridAdapter::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportQueryFutOptData(static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord));
}

CXTPReportRecord* CFutOptOrderGridAdapter::NewRowObject(HWND hPane, CWnd*, COrder* pOrder) const {
  return new CQuickFutOptAuthQuery(pOrder, hPane, 1);
}

bool CFutOptOrderGridAdapter::IsTwoLeg(const void* pRecord) const {
  return pRecord && static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord)->szSymbol2[0] != '\0';
}

bool CFutOptOrderGridAdapter::IsCancellable(const void* pRecord) const {
  return (static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord)->order.nActions & 1) != 0;
}

int CFutOptOrderGridAdapter::SideCodeOf(const void* pRecord) const {
  const int side = static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord)->order.nSide;
  return side == NX_SIDE_BUY ? 1 : side == NX_SIDE_SELL ? 2 : 0;
}

BOOL CFutOptOrderGridAdapter::ApplyOrderNotice(const void* pNotice) {
  return ApplyOrderNoticeOf(pNotice, &NXPGet_TFXQueryOrderMatch2);
}

BOOL CFutOptOrderGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  return ApplyOrderListNotice(pNotice, &NXPGet_TFXQueryOrderMatch, /*bShowEach=*/false);
}
