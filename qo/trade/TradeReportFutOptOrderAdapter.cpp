// The futures and options order grid adapter of the trade report pane.

#include "qo/trade/TradeReportFutOptOrderAdapter.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"

namespace {

// The single-order query of a notice's order number (kind 1 orders, 2 matches).
NXP_TFX_QUERY_INFO OrderQuery(const char* pszOrderNo, std::size_t nSize, int nKind) {
  NXP_TFX_QUERY_INFO info{};
  // The copy is bounded by both buffers and leaves the last byte for the terminator, so the order
  // number need not be terminated in the notice. A longer number is cut to fit.
  std::memcpy(info.szOrderNo, pszOrderNo, std::min(nSize, sizeof info.szOrderNo - 1));
  info.szOrderNo[sizeof info.szOrderNo - 1] = '\0';
  info.nFlag = nKind;
  return info;
}

}  // namespace

CFutOptOrderGridAdapter::CFutOptOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterFutOpt, FALSE) {}

BOOL CFutOptOrderGridAdapter::AcceptsAccount(const NXP_ACCOUNT_RECORD& account) const {
  return CTradeReportPaneImpl::IsFutOptAccount(account);
}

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

// Reads the record without a null test, unlike IsTwoLeg, so the caller must pass a valid one.
bool CFutOptOrderGridAdapter::IsCancellable(const void* pRecord) const {
  return (static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord)->order.nActions & 1) != 0;
}

// Translates the proxy's side constants into 1 for buy and 2 for sell; any other side gives 0.
int CFutOptOrderGridAdapter::SideCodeOf(const void* pRecord) const {
  const int side = static_cast<const NXP_TFX_QUERYORDER_RECORD*>(pRecord)->order.nSide;
  return side == NX_SIDE_BUY ? 1 : side == NX_SIDE_SELL ? 2 : 0;
}

// Uses the notice only for its order number: the order itself is queried again from the proxy and
// merged into the rows. FALSE means that no answer came or that the merge failed, and the grid is
// then not refreshed.
BOOL CFutOptOrderGridAdapter::ApplyOrderNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  const NXP_TFX_QUERY_INFO info = OrderQuery(notice.one.szOrderNo, sizeof notice.one.szOrderNo, 1);
  ITSResultTFXQueryOrderMatch* pAnswer = nullptr;
  // The call's return value is not used; whether an answer was filled in decides. That is why the
  // pointer must start as null.
  NXPGet_TFXQueryOrderMatch2(pObject, &account, &info, &pAnswer);
  // The account data is wiped as soon as the one query that needs it is done, before any of the
  // later returns.
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  if (!pAnswer) return FALSE;
  BOOL isNew = FALSE;
  int index = -1;
  const BOOL merged = MergeIntoRows(pAnswer->GetOrder(), &isNew, &index);
  pAnswer->Release();
  if (!merged) return FALSE;
  // Only a row that was already in the list can carry a tick, so a new one is passed over. The
  // index is the one MergeIntoRows filled in.
  if (!isNew) UntickIfDone(index);
  ShowMergedRows();
  return TRUE;
}

// Queries the listed orders one after another with the same object and account, then refreshes the
// grid once for all of them.
BOOL CFutOptOrderGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  if (!pNotice) return FALSE;
  const auto& notice = *static_cast<const TRADE_NOTIFY_RECORD*>(pNotice);
  ITSObject* pObject = nullptr;
  NXP_ACCOUNT_INFO account{};
  if (!NoticeObjectAndAccount(notice, &pObject, account)) return FALSE;
  // The record has room for six orders; a larger count reads no further than they.
  const int count = std::min<int>(notice.list.nCount, 6);
  for (int i = 0; i < count; ++i) {
    const NXP_TFX_QUERY_INFO info =
        OrderQuery(notice.list.szIDs[i], sizeof notice.list.szIDs[i], 1);
    ITSResultTFXQueryOrderMatch* pAnswer = nullptr;
    // An order that cannot be fetched is skipped and the loop goes on, so one failure does not
    // hold up the remaining orders of the notice.
    if (!NXPGet_TFXQueryOrderMatch(pObject, &account, &info, &pAnswer) || !pAnswer) continue;
    BOOL isNew = FALSE;
    int index = -1;
    if (MergeIntoRows(pAnswer->GetOrder(), &isNew, &index) && !isNew) UntickIfDone(index);
    // Released inside the loop, since the next turn starts with a fresh null pointer. The merge
    // must come first because it reads the order out of the answer.
    pAnswer->Release();
  }
  ShowMergedRows();
  // The account and the object are needed by all turns of the loop, so they are wiped and released
  // only after it.
  std::memset(&account, 0, sizeof account);
  pObject->Release();
  return TRUE;
}
