// The stock order grid adapter of the trade report pane.

#include "qo/trade/TradeReportStockOrderAdapter.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

namespace {

// The single-order query of a notice's order number (kind 1 orders, 2 matches).
NXP_QUERY_INFO OrderQuery(const char* pszOrderNo, std::size_t nSize, int nKind) {
  NXP_QUERY_INFO info{};
  std::memcpy(info.szOrderNo, pszOrderNo, std::min(nSize, sizeof info.szOrderNo - 1));
  info.szOrderNo[sizeof info.szOrderNo - 1] = '\0';
  info.nFlag = nKind;
  return info;
}

}  // namespace

CStockOrderGridAdapter::CStockOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterStock, FALSE) {}

BOOL CStockOrderGridAdapter::AcceptsAccount(const NXP_ACCOUNT_RECORD& account) const {
  return CTradeReportPaneImpl::IsStockAccount(account);
}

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

bool CStockOrderGridAdapter::IsCancellable(const void* pRecord) const {
  return (static_cast<const NXP_QUERYORDER_RECORD*>(pRecord)->nActions & 1) != 0;
}

int CStockOrderGridAdapter::SideCodeOf(const void* pRecord) const {
  const int side = static_cast<const NXP_QUERYORDER_RECORD*>(pRecord)->nSide;
  return side == NX_SIDE_BUY ? 1 : side == NX_SIDE_SELL ? 2 : 0;
}

BOOL CStockOrderGridAdapter::ApplyOrderNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  const NXP_QUERY_INFO info = OrderQuery(notice.one.szOrderNo, sizeof notice.one.szOrderNo, 1);
  ITSResultQueryOrderMatch* pAnswer = nullptr;
  NXPGet_QueryOrderMatch2(pObject, &account, &info, &pAnswer);
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  if (!pAnswer) return FALSE;
  BOOL isNew = FALSE;
  int index = -1;
  const BOOL merged = MergeIntoRows(pAnswer->GetOrder(), &isNew, &index);
  pAnswer->Release();
  if (!merged) return FALSE;
  if (!isNew) UntickIfDone(index);
  ShowMergedRows();
  return TRUE;
}

BOOL CStockOrderGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  // The record has room for six orders; a larger count reads no further than they.
  const int count = std::min<int>(notice.list.nCount, 6);
  for (int i = 0; i < count; ++i) {
    const NXP_QUERY_INFO info = OrderQuery(notice.list.szIDs[i], sizeof notice.list.szIDs[i], 1);
    ITSResultQueryOrderMatch* pAnswer = nullptr;
    if (!NXPGet_QueryOrderMatch(pObject, &account, &info, &pAnswer) || !pAnswer) continue;
    BOOL isNew = FALSE;
    int index = -1;
    if (MergeIntoRows(pAnswer->GetOrder(), &isNew, &index)) {
      if (!isNew) UntickIfDone(index);
      ShowMergedRows();
    }
    pAnswer->Release();
  }
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  return TRUE;
}
