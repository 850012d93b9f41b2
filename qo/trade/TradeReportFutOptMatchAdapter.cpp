// The futures and options match grid adapter of the trade report pane.

#include "qo/trade/TradeReportFutOptMatchAdapter.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

// The market number and the final TRUE set this adapter up for matches; the order adapter passes
// the same market with FALSE.
CFutOptMatchGridAdapter::CFutOptMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterFutOpt, TRUE) {}

int CFutOptMatchGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
  // (0, the trade kind 7, flag) as the proxy's match query takes them.
  NXP_TFX_QUERY_INFO info{};
  // The braces above zero the whole structure, so fields not set here go out as zero. The caller's
  // flag travels in nTDate.
  info.nFlag = 0;
  info.nTradeType = COrderUtil::Transform(7);
  info.nTDate = bFlag;
  return NXPRequest_TFXQueryMatch(pObject, ppRequest, &info);
}

int CFutOptMatchGridAdapter::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_TFXQueryMatch(pResult, ppRecords, nullptr);
}

BOOL CFutOptMatchGridAdapter::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportFutOptQueryMatchData(static_cast<const NXP_TFX_QUERYMATCH_RECORD*>(pRecord));
}

CXTPReportRecord* CFutOptMatchGridAdapter::NewRowObject(HWND hPane, CWnd*, COrder* pOrder) const {
  return new CQuickFutOptMatchQuery(pOrder, hPane, 1);
}

// A second symbol that is not empty marks a two-leg match. A null record counts as single-leg.
bool CFutOptMatchGridAdapter::IsTwoLeg(const void* pRecord) const {
  return pRecord && static_cast<const NXP_TFX_QUERYMATCH_RECORD*>(pRecord)->szSymbol2[0] != '\0';
}

// The base class does the merging; only the proxy function that fetches the match differs. A
// single notice uses NXPGet_TFXQueryOrderMatch2, a list notice the function without the 2, so the
// two must not be swapped.
BOOL CFutOptMatchGridAdapter::ApplyOrderNotice(const void* pNotice) {
  return ApplyMatchNotice(pNotice, &NXPGet_TFXQueryOrderMatch2);
}

BOOL CFutOptMatchGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  return ApplyMatchListNotice(pNotice, &NXPGet_TFXQueryOrderMatch);
}
