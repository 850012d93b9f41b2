// What the holding pages' data objects share.

#include "qo/report/HoldingRequest.h"

#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/StockHoldingData.h"
#include "qo/report/StockHoldingRules.h"
#include "qoTrade/DealMgr.h"

namespace {

constexpr int kHeaderLineHeight = 19;
constexpr int kColumnWidth = 60;

std::string RecordText(const char* text, size_t size) {
  return std::string(text, strnlen(text, size));
}

}  // namespace

std::string HoldingAccountId(const NXP_ACCOUNT_RECORD* a) {
  return a ? RecordText(a->szAccount, sizeof a->szAccount) : std::string();
}

std::string HoldingAccount2(const NXP_ACCOUNT_RECORD* a) {
  return a ? RecordText(a->szAccount2, sizeof a->szAccount2) : std::string();
}

int HoldingTradeDate(const std::string& tsid, int nDateType) {
  QOV_TDATE tdate{};
  time_t t = std::time(nullptr);
  if (QOVGetTDate(tsid.c_str(), nDateType, &tdate)) t = static_cast<time_t>(tdate.tLast);
  return HoldingQueryDate(t);
}

BOOL SendHoldingRequest(ITSObject* pObject, BOOL bHK, const NXP_QUERY_INFO2& info,
                        const NXP_ACCOUNT_RECORD* pAccount, CWnd* pOwner,
                        IHoldingRequestHolder* pPage) {
  if (!pObject) return FALSE;
  ITSRequest* pRequest = nullptr;
  const int built = bHK ? NXPRequest_HKQueryHolding(pObject, &pRequest, &info)
                        : NXPRequest_QueryHolding(pObject, &pRequest, &info);
  if (!built || !pRequest) {
    if (pRequest) pRequest->Release();
    return FALSE;
  }
  BOOL ok = FALSE;
  NXP_ACCOUNT_INFO account{};
  if (pAccount && DealMgr()->BuildRequestAccInfo(pObject, &account, HoldingAccountId(pAccount),
                                                 HoldingAccount2(pAccount), 0,
                                                 pAccount->nAccType)) {
    // The request kind the broker reads with the account: '5', a query.
    std::strncpy(account.szU6, "5", sizeof account.szU6 - 1);
    const NXP_NOTIFYPARAM notify{pOwner ? pOwner->GetSafeHwnd() : nullptr,
                                 NXP_REQUEST_DONE_MESSAGE, reinterpret_cast<LPARAM>(pOwner),
                                 nullptr};
    ok = pRequest->AddAccInfo(&account) >= 0 && pRequest->Call(&notify) >= 0;
  }
  // The block carries the trade password.
  std::memset(&account, 0, sizeof account);
  if (ok && pPage) pPage->HoldRequest(pRequest);
  pRequest->Release();
  return ok;
}

ReportColumnDef HoldingColumn(int nItem, UINT nCaption, BYTE bFirst, int nAlignment) {
  return ReportColumnDef{RUNTIME_CLASS(CQotReportCol), nItem, nCaption, kColumnWidth, -1, bFirst,
                         nAlignment, 0, 1, 1};
}

BOOL BuildHoldingColumns(CQotReportCtrl* pGrid, const std::vector<ReportColumnDef>& defs) {
  if (!pGrid || !pGrid->GetSafeHwnd()) return FALSE;
  pGrid->SetReportHeader(new CCustomReportHeader(pGrid, pGrid->GetColumns(), kHeaderLineHeight));
  return BuildReportColumns(pGrid, defs.data(), static_cast<int>(defs.size()));
}
