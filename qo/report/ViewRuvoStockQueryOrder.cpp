#include "qo/report/ViewRuvoStockQueryOrder.h"

#include <cstring>
#include <iterator>
#include <ctime>
#include <memory>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/TradeRecordImport.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "toolkit/ReportRecord.h"

IMPLEMENT_DYNCREATE(CViewRuvoStockQueryOrder, CViewQuery)

namespace {

// The trade kind of the query: every kind (the view filters its rows itself).
constexpr int kAllTradeKinds = 4;
// The symbol column does not narrow below this when the columns are fitted.
constexpr int kSymbolColumn = 5;
constexpr int kFitMin = 60;

#define ORDER_CHECK_COLUMN(caption) \
  { RUNTIME_CLASS(CQotRepColCheck), 0, caption, 36, 0, 1, 0, 1, 1, 0 }
#define ORDER_COLUMN(index, caption, width, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 1, align, 0, 1, 1 }

// One column per cell of a CStockQueryRec row: check, actions, time, order number, order kind,
// symbol, lots, price, lots taken away, lots matched, status.
const ReportColumnDef kOrderColumns[] = {
    ORDER_CHECK_COLUMN(61000),          ORDER_COLUMN(1, 61011, 60, 1),
    ORDER_COLUMN(2, 61010, 150, 1),     ORDER_COLUMN(3, 59266, 90, 1),
    ORDER_COLUMN(4, 61003, 90, 1),      ORDER_COLUMN(5, 61002, 150, 1),
    ORDER_COLUMN(6, 61008, 80, 2),      ORDER_COLUMN(7, 61006, 80, 2),
    ORDER_COLUMN(8, 61200, 80, 2),      ORDER_COLUMN(9, 61009, 80, 2),
    ORDER_COLUMN(10, 61005, 120, 1),
};

// The trading date of the service's stocks (yyyymmdd); today when the login service has none.
int32_t StockQueryDate(const std::string& tsid) {
  QOV_TDATE date{};
  std::time_t when = std::time(nullptr);
  if (QOVGetTDate(tsid.c_str(), CDealMgr::ConvertTT2TDateType(kAllTradeKinds), &date) &&
      date.tDate > 0)
    when = static_cast<std::time_t>(date.tDate);
  std::tm tm{};
  localtime_r(&when, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

}  // namespace

CViewRuvoStockQueryOrder::CViewRuvoStockQueryOrder() : CViewQuery(kTemplate) {}

CViewRuvoStockQueryOrder::~CViewRuvoStockQueryOrder() = default;

bool CViewRuvoStockQueryOrder::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == QOV_ACC_DEFAULT ||
                      pAccount->nAccType == QOV_ACC_STOCK ||
                      pAccount->nAccType == QOV_ACC_FUTOPT_PASSWORD);
}

void CViewRuvoStockQueryOrder::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

void CViewRuvoStockQueryOrder::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewQuery::OnInitialUpdate();
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  BuildReportColumns(grid, kOrderColumns, static_cast<int>(std::size(kOrderColumns)));
  SetupColumns(grid);
  grid->FitColumns(TRUE, kSymbolColumn, kFitMin);
}

void CViewRuvoStockQueryOrder::OnTradeServiceChanged(const std::string& strServiceId,
                                                     BOOL bConnected) {
  CViewQuery::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) ClearView();
}

BOOL CViewRuvoStockQueryOrder::MakeRequest() {
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  ITSObject* object = deals ? deals->GetTSObject(tsid) : nullptr;
  if (!object) return FALSE;
  NXP_QUERY_INFO info{};
  info.nTDate = StockQueryDate(tsid);
  info.nTradeType = kAllTradeKinds;
  info.nFlag = IsQueryLog() ? 0 : 1;
  ITSRequest* request = nullptr;
  std::vector<NXP_ACCOUNT_INFO> accounts;
  BOOL sent = FALSE;
  if (NXPRequest_QueryAll(object, &request, &info) && request &&
      BuildAccountInfos(object, accounts) && !accounts.empty()) {
    bool added = true;
    for (const NXP_ACCOUNT_INFO& account : accounts)
      if (request->AddAccInfo(&account) < 0) added = false;
    if (added && SendRequestAsync(this, request)) {
      AddPendingRequest(request);
      sent = TRUE;
    }
  }
  for (NXP_ACCOUNT_INFO& account : accounts) std::memset(&account, 0, sizeof account);
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoStockQueryOrder::OnRequestResult(ITSResult* pResult) {
  ClearView();
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_QueryAll(pResult, &records, nullptr) || !records) return FALSE;
  CQotReportCtrl* grid = GetGrid();
  if (grid) {
    const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
    for (int i = 0; i < records->GetCount(); ++i) {
      std::unique_ptr<COrder> order = ImportQueryOrder(
          records->GetRecord(i), static_cast<std::size_t>(records->GetRecordSize()),
          &COrder::ImportQueryResData, "stock order");
      if (!order) continue;
      order->m_strServiceID = tsid;
      FillOrderAccount(order.get());
      // The row owns its order once it is made.
      if (CXTPReportRecord* row = MakeTradeRecordGuarded("stock order", [&order] {
            auto* made = new CStockQueryRec(0, nullptr, order.get(), TRUE);
            order.release();
            return made;
          }))
        grid->AddRecord(row);
    }
    grid->Populate();
    grid->FitColumns(TRUE, kSymbolColumn, kFitMin);
  }
  records->Release();
  return TRUE;
}

int CViewRuvoStockQueryOrder::GetRowCount() const {
  CQotReportCtrl* grid = GetGrid();
  return grid && grid->GetRecords() ? grid->GetRecords()->GetCount() : 0;
}
