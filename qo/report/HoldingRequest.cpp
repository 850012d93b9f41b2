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
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordImport.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"

namespace {

constexpr int kHoldingHeaderLineHeight = 19;
// Only a starting width: once rows are in, FinishHoldingRows refits the columns, down to
// HOLDING_FIT_MIN_WIDTH at the narrowest.
constexpr int kHoldingColumnWidth = 60;

std::string HoldingRecordText(const char* text, size_t size) {
  // strnlen stops at the end of the field, so a text that fills its field without a terminating
  // null is taken whole and nothing behind it is read.
  return std::string(text, strnlen(text, size));
}

}  // namespace

std::string HoldingAccountId(const NXP_ACCOUNT_RECORD* a) {
  return a ? HoldingRecordText(a->szAccount, sizeof a->szAccount) : std::string();
}

std::string HoldingAccount2(const NXP_ACCOUNT_RECORD* a) {
  return a ? HoldingRecordText(a->szAccount2, sizeof a->szAccount2) : std::string();
}

// The time starts as now and is replaced only when the trade date lookup succeeds, so a query
// always gets a date, if perhaps not the service's own.
int HoldingTradeDate(const std::string& tsid, int nDateType) {
  QOV_TDATE tdate{};
  time_t t = std::time(nullptr);
  if (QOVGetTDate(tsid.c_str(), nDateType, &tdate)) t = static_cast<time_t>(tdate.tLast);
  return HoldingQueryDate(t);
}

BOOL SendHoldingRequest(ITSObject* pObject, BOOL bHK, const NXP_QUERY_INFO2& info,
                        const NXP_ACCOUNT_RECORD* pAccount, IHoldingRequestHolder* pPage) {
  if (!pObject || !pPage) return FALSE;
  ITSRequest* pRequest = nullptr;
  const int built = bHK ? NXPRequest_HKQueryHolding(pObject, &pRequest, &info)
                        : NXPRequest_QueryHolding(pObject, &pRequest, &info);
  // A failed build may still have handed out a request, which is released here. Once the request
  // goes to the page, nothing here releases it, whatever the page answers.
  if (!built || !pRequest) {
    if (pRequest) pRequest->Release();
    return FALSE;
  }
  return pPage->SendHeldRequest(pObject, pRequest, pAccount);
}

// The request stays held by the page. Only the result passes to the caller, who must release it.
ITSResult* TakeHeldHoldingResult(IHoldingRequestHolder* pPage) {
  ITSRequest* pRequest = pPage ? pPage->GetHeldRequest() : nullptr;
  if (!pRequest) return nullptr;
  ITSResult* pResult = nullptr;
  const HRESULT hr = pRequest->GetResult(&pResult);
  if (FAILED(hr) || !pResult) {
    if (pResult) pResult->Release();
    return nullptr;
  }
  return pResult;
}

// Skipped records leave no gap: if the second of three records is refused, two orders come back,
// so an order's index need not be its record's index in the answer.
std::vector<std::shared_ptr<COrder>> ReadHoldingOrders(
    ITSResultRecords* pAnswer, const char* szWhat,
    const std::function<std::shared_ptr<COrder>()>& makeOrder,
    const std::function<BOOL(COrder&, const NXP_HOLDING_RECORD&)>& import) {
  std::vector<std::shared_ptr<COrder>> orders;
  if (!pAnswer) return orders;
  const int count = pAnswer->GetCount();
  const int size = pAnswer->GetRecordSize();
  for (int i = 0; i < count; ++i) {
    const void* pData = pAnswer->GetRecord(i);
    if (!pData) continue;
    // The size is one for the whole answer, yet it is tested per record, so a short answer logs a
    // line for each record that has data.
    if (size < static_cast<int>(sizeof(NXP_HOLDING_RECORD))) {
      traderecordimport::LogShort(szWhat, size > 0 ? static_cast<size_t>(size) : 0,
                                  sizeof(NXP_HOLDING_RECORD));
      continue;
    }
    NXP_HOLDING_RECORD record;
    // Exactly one structure's worth is copied; when the answer's records are longer, their tail is
    // ignored.
    std::memcpy(&record, pData, sizeof record);
    // An empty makeOrder is allowed and gives plain COrder objects.
    std::shared_ptr<COrder> order = makeOrder ? makeOrder() : std::make_shared<COrder>();
    if (!order || !import(*order, record)) {
      traderecordimport::LogRefused(szWhat);
      continue;
    }
    orders.push_back(std::move(order));
  }
  return orders;
}

void RemoveHoldingQuoteList(CStockkeyPoolMgr& pool, int& nQuoteList) {
  if (nQuoteList) pool.RemoveQuoteListWithData(nQuoteList);
  // Zero marks no subscription, so a second call does nothing.
  nQuoteList = 0;
}

BOOL FinishHoldingRows(CStockkeyPoolMgr& pool, int& nQuoteList, std::string& strSymbols,
                       const std::string& symbols, CQotReportCtrl* pGrid) {
  // The old list must go before the handle is overwritten below, or it could no longer be removed
  // from the pool. With empty symbols the handle stays 0. The subscription is changed even when
  // there is no grid and FALSE comes back.
  RemoveHoldingQuoteList(pool, nQuoteList);
  strSymbols = symbols;
  if (!symbols.empty()) nQuoteList = pool.AddQuoteListWithData(symbols, true, false, true);
  if (!pGrid) return FALSE;
  pGrid->Populate();
  pGrid->FitColumns(TRUE, -1, HOLDING_FIT_MIN_WIDTH);
  return TRUE;
}

ReportColumnDef HoldingColumn(int nItem, UINT nCaption, BYTE bFirst, int nAlignment) {
  // The values are matched by position, so they must keep the order ReportColumnDef expects.
  return ReportColumnDef{RUNTIME_CLASS(CQotReportCol),
                         nItem,
                         nCaption,
                         kHoldingColumnWidth,
                         -1,
                         bFirst,
                         nAlignment,
                         0,
                         1,
                         1};
}

BOOL BuildHoldingColumns(CQotReportCtrl* pGrid, const std::vector<ReportColumnDef>& defs) {
  // Without a window the grid keeps the header and columns it has.
  if (!pGrid || !pGrid->GetSafeHwnd()) return FALSE;
  pGrid->SetReportHeader(
      new CCustomReportHeader(pGrid, pGrid->GetColumns(), kHoldingHeaderLineHeight));
  return BuildReportColumns(pGrid, defs.data(), static_cast<int>(defs.size()));
}

// Each order must stand in just one top-level row, because it is deleted along with that row's
// reference. The sequence is children, row, order, then records, so no record still points at a
// deleted order when the grid is reset.
void RemoveAllHoldingRows(CQotReportCtrl* pGrid) {
  if (!pGrid) return;
  CXTPReportRecords* pRecords = pGrid->GetRecords();
  for (int i = 0; pRecords && i < pRecords->GetCount(); ++i) {
    auto* pRec = dynamic_cast<CStockTradeRec*>(pRecords->GetAt(i));
    COrder* pOrder = pRec ? pRec->GetOrder() : nullptr;
    if (!pOrder) continue;
    if (pRec->HasChildren()) {
      CXTPReportRecords* pChildren = pRec->GetChilds();
      // Child rows may show the parent's order; only those holding that same pointer are cleared.
      for (int j = 0; j < pChildren->GetCount(); ++j)
        if (auto* pChild = dynamic_cast<CStockTradeRec*>(pChildren->GetAt(j)))
          if (pChild->GetOrder() == pOrder) pChild->SetOrder(nullptr);
    }
    pRec->SetOrder(nullptr);
    delete pOrder;
  }
  // The qualified name calls the toolkit's own reset directly, passing over an override in the
  // grid class.
  pGrid->CXTPReportControl::ResetContent(TRUE);
}

// The column index is written only on success; on null the caller's variable keeps its old value.
// The order still belongs to its row, so the pointer must not be kept past RemoveAllHoldingRows.
const COrder* HyperlinkOrderOf(const XTP_NM_REPORTRECORDITEM* pNotify, int* pColumnItem) {
  if (!pNotify || !pNotify->pRow || !pNotify->pColumn || pNotify->nHyperlink < 0) return nullptr;
  auto* pRec = dynamic_cast<CStockTradeRec*>(pNotify->pRow->GetRecord());
  if (!pRec || !pRec->GetOrder()) return nullptr;
  if (pColumnItem) *pColumnItem = pNotify->pColumn->GetItemIndex();
  return pRec->GetOrder();
}
