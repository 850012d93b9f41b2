// The stock match grid adapter of the trade report pane.

#include "qo/trade/TradeReportStockMatchAdapter.h"

#include <algorithm>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

namespace {

NXP_QUERY_INFO MatchQuery(const char* pszOrderNo, std::size_t nSize) {
  NXP_QUERY_INFO info{};
  std::memcpy(info.szOrderNo, pszOrderNo, std::min(nSize, sizeof info.szOrderNo - 1));
  info.szOrderNo[sizeof info.szOrderNo - 1] = '\0';
  info.nFlag = 2;  // the order's matches
  return info;
}

}  // namespace

CStockMatchGridAdapter::CStockMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterStock, TRUE) {}

BOOL CStockMatchGridAdapter::AcceptsAccount(const NXP_ACCOUNT_RECORD& account) const {
  return CTradeReportPaneImpl::IsStockAccount(account);
}

int CStockMatchGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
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

BOOL CStockMatchGridAdapter::ApplyOrderNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  if (notice.one.nMatchQty == 0) return FALSE;  // no match in this notice
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  const NXP_QUERY_INFO info = MatchQuery(notice.one.szOrderNo, sizeof notice.one.szOrderNo);
  ITSResultQueryOrderMatch* pAnswer = nullptr;
  NXPGet_QueryOrderMatch2(pObject, &account, &info, &pAnswer);
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  if (!pAnswer) return FALSE;
  for (int i = 0; i < pAnswer->GetMatchCount(); ++i)
    MergeIntoRows(pAnswer->GetMatch(i), nullptr, nullptr);
  pAnswer->Release();
  ShowMergedRows();
  return TRUE;
}

BOOL CStockMatchGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  const int count = std::min<int>(notice.list.nCount, 6);
  for (int i = 0; i < count; ++i) {
    const NXP_QUERY_INFO info = MatchQuery(notice.list.szIDs[i], sizeof notice.list.szIDs[i]);
    ITSResultQueryOrderMatch* pAnswer = nullptr;
    if (!NXPGet_QueryOrderMatch(pObject, &account, &info, &pAnswer) || !pAnswer) continue;
    for (int m = 0; m < pAnswer->GetMatchCount(); ++m)
      MergeIntoRows(pAnswer->GetMatch(m), nullptr, nullptr);
    pAnswer->Release();
  }
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  InstallRows();
  return TRUE;
}
