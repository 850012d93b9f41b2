// The futures and options match grid adapter of the trade report pane.

#include "qo/trade/TradeReportFutOptMatchAdapter.h"

#include <algorithm>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

namespace {

NXP_TFX_QUERY_INFO MatchQuery(const char* pszOrderNo, std::size_t nSize) {
  NXP_TFX_QUERY_INFO info{};
  std::memcpy(info.szOrderNo, pszOrderNo, std::min(nSize, sizeof info.szOrderNo - 1));
  info.szOrderNo[sizeof info.szOrderNo - 1] = '\0';
  info.nFlag = 2;  // the order's matches
  return info;
}

}  // namespace

CFutOptMatchGridAdapter::CFutOptMatchGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterFutOpt, TRUE) {}

BOOL CFutOptMatchGridAdapter::AcceptsAccount(const NXP_ACCOUNT_RECORD& account) const {
  return CTradeReportPaneImpl::IsFutOptAccount(account);
}

int CFutOptMatchGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
  // (0, the trade kind 7, flag) as the proxy's match query takes them.
  NXP_TFX_QUERY_INFO info{};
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

bool CFutOptMatchGridAdapter::IsTwoLeg(const void* pRecord) const {
  return pRecord && static_cast<const NXP_TFX_QUERYMATCH_RECORD*>(pRecord)->szSymbol2[0] != '\0';
}

BOOL CFutOptMatchGridAdapter::ApplyOrderNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  if (notice.one.nMatchQty == 0) return FALSE;  // no match in this notice
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  const NXP_TFX_QUERY_INFO info = MatchQuery(notice.one.szOrderNo, sizeof notice.one.szOrderNo);
  ITSResultTFXQueryOrderMatch* pAnswer = nullptr;
  NXPGet_TFXQueryOrderMatch2(pObject, &account, &info, &pAnswer);
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  if (!pAnswer) return FALSE;
  for (int i = 0; i < pAnswer->GetMatchCount(); ++i)
    MergeIntoRows(pAnswer->GetMatch(i), nullptr, nullptr);
  pAnswer->Release();
  ShowMergedRows();
  return TRUE;
}

BOOL CFutOptMatchGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  const int count = std::min<int>(notice.list.nCount, 6);
  for (int i = 0; i < count; ++i) {
    const NXP_TFX_QUERY_INFO info = MatchQuery(notice.list.szIDs[i], sizeof notice.list.szIDs[i]);
    ITSResultTFXQueryOrderMatch* pAnswer = nullptr;
    if (!NXPGet_TFXQueryOrderMatch(pObject, &account, &info, &pAnswer) || !pAnswer) continue;
    for (int m = 0; m < pAnswer->GetMatchCount(); ++m)
      MergeIntoRows(pAnswer->GetMatch(m), nullptr, nullptr);
    pAnswer->Release();
  }
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  InstallRows();
  return TRUE;
}
