/*
 * Requests the pay or receive records of the selected account and shows each as one grid record of
 * day, signed amount and currency name. The view holds one reference to the typed result, so the
 * rows can be built again from it without another request. A new answer replaces that reference,
 * and a cached answer is replayed when the view is first set up. The flag set by a user's query
 * decides whether an empty answer brings up a message.
 */
#include "qo/report/ViewRuvoHKStockPayMoney.h"

#include <cstdio>
#include <cstring>

#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoHKStockPayMoney, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKStockPayMoney, CViewTitleReport)

namespace {

constexpr int kHKPayFitColumn = 0;
constexpr int kHKPayFitMin = 60;
// The smaller minimum width, used by FitGrid when no column is named to take up the rest.
constexpr int kHKPayRefitMin = 10;

// 1 centre, 2 right.
constexpr ReportColumnDef PayCol(int index, UINT caption, int alignment) {
  return {RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, alignment, 0, 1, 1};
}
const ReportColumnDef kHKPayColumns[CRuvoHKStockPayMoney::kColumnCount] = {
    PayCol(0, 67704, 1), PayCol(1, 61156, 2), PayCol(2, 61094, 1)};

}  // namespace

// The sign is decided on the raw value, not on the rounded text: 12.5 gets a "+", 0 and -12.5 do
// not, and 0.001 gets one although it prints as 0.00.
std::string HKPayMoneyAmountText(double dAmount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", dAmount);
  const std::string shown = COrderUtil::ConvertNumber(text, -1);
  return dAmount > 0 ? "+" + shown : shown;
}

// The cells are added in the order of kHKPayColumns: day, amount, currency.
CRuvoHKStockPayMoney::CRuvoHKStockPayMoney(const NXP_HKPayMoneyInfo* pRecord,
                                           const std::string& strCurrency) {
  SetOrder(nullptr);
  if (!pRecord) return;
  const int date = pRecord->nDate;
  // A day of 0 still adds a cell, because leaving it out would move the amount and the currency
  // one column to the left.
  AddItem(date != 0
              ? MakeTimeCell(static_cast<int32_t>(COrderUtil::ConvertTime(date, 0)), "%Y/%m/%d")
              : new CXTPReportRecordItemText(std::string()));
  AddItem(new CXTPReportRecordItemText(HKPayMoneyAmountText(pRecord->dAmount)));
  AddItem(new CXTPReportRecordItemText(strCurrency));
}

CViewRuvoHKStockPayMoney::CViewRuvoHKStockPayMoney() : CViewTitleReport(kTemplate) {}

CViewRuvoHKStockPayMoney::~CViewRuvoHKStockPayMoney() { ReleaseResult(); }

// Clearing the pointer makes a second call do nothing, which matters because both OnDestroy and
// the destructor come here.
void CViewRuvoHKStockPayMoney::ReleaseResult() {
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

void CViewRuvoHKStockPayMoney::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

// A null account is refused, as is any account type other than 0 and 3.
bool CViewRuvoHKStockPayMoney::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
}

void CViewRuvoHKStockPayMoney::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

// Each step uses the one before: the grid starts below the title controls, the columns need the
// grid, and the export button takes its top from the query button. A failing step returns -1,
// which makes the window's creation fail.
int CViewRuvoHKStockPayMoney::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kHKPayColumns, CRuvoHKStockPayMoney::kColumnCount))
    return -1;
  SetupColumns(m_pGrid.get());
  CRect query;
  m_btnQuery.GetWindowRect(&query);
  // GetWindowRect gives screen coordinates, while a child button is placed in those of its parent.
  ScreenToClient(&query);
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, query.top)) return -1;
  return 0;
}

// The setup runs once; the layout in AfterResult runs on every call.
void CViewRuvoHKStockPayMoney::OnInitialUpdate() {
  if (!IsInitialized()) {
    CViewTitleReport::OnInitialUpdate();
    ClearView();
    PlaceViewExportButton(this, m_btnExport, m_btnQuery);
    RestoreCachedResult();
  }
  AfterResult();
}

void CViewRuvoHKStockPayMoney::OnTradeServiceChanged(const std::string& strServiceId,
                                                     BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  ClearView();
}

BOOL CViewRuvoHKStockPayMoney::OnQuery() {
  if (!IsQueryButtonEnabled()) return FALSE;
  // Set before the request so that ShowResult, when the answer comes, reports an empty list to the
  // user.
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  // A missing combo counts as no selection (-1), and the query starts only if the account was
  // accepted.
  return OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE) && StartQuery();
}

// Both the trade object and the request are references this method must give back, on failure too.
// The account is remembered only after a successful send, so a failed one keeps the name that
// belongs to the earlier request.
BOOL CViewRuvoHKStockPayMoney::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  std::string account;
  const BOOL sent = NXPRequest_HKPayMoney(object, &request) && request &&
                    SendSelectedAccountRequest(object, request, &account);
  if (sent) m_strRequestAccount = account;
  if (request) request->Release();
  object->Release();
  return sent;
}

// The old reference is released before the new result is written into the same pointer; otherwise
// it would be lost.
BOOL CViewRuvoHKStockPayMoney::OnRequestResult(ITSResult* pResult) {
  ReleaseResult();
  if (!pResult || !NXPResult_HKPayMoney(pResult, &m_pResult) || !m_pResult) {
    // The previous rows stay; the view keeps no result.
    m_pResult = nullptr;
    return FALSE;
  }
  // A null time is shown as an empty text.
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return ShowResult();
}

// Rebuilds the grid from the kept result, for a new answer and for an account change alike.
// Without a result or a grid it returns before clearing, so the present rows stay.
BOOL CViewRuvoHKStockPayMoney::ShowResult() {
  CQotReportCtrl* grid = GetGrid();
  if (!m_pResult || !grid) return FALSE;
  ClearView();
  // The currency names are loaded for this loop only and freed at the end.
  LoadCurrencies();
  int count = 0;
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    const NXP_HKPayMoneyInfo* record = m_pResult->GetAt(i);
    // A null record is neither shown nor counted, so an answer holding nothing else counts as
    // empty.
    if (!record) continue;
    ++count;
    // The length is bounded by the field, which may be full and have no closing null.
    const std::string code(record->szCurrency,
                           strnlen(record->szCurrency, sizeof record->szCurrency));
    std::string name;
    // A currency without a known name shows its code, so the cell is not left blank.
    if (!FindCurrencyName(code, name) || name.empty()) name = code;
    grid->AddRecord(new CRuvoHKStockPayMoney(record, name));
  }
  if (IsQueryLog()) ShowNoDataMessage(count);
  grid->FitColumns(TRUE, kHKPayFitColumn, kHKPayFitMin);
  grid->Populate();
  FreeCurrencies();
  return TRUE;
}

// A negative column means that none gives way and the minimum drops from 60 to 10.
void CViewRuvoHKStockPayMoney::FitGrid(int nFitColumn) {
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, nFitColumn, nFitColumn < 0 ? kHKPayRefitMin : kHKPayFitMin);
}

BOOL CViewRuvoHKStockPayMoney::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  LayoutGridToBottom(rc.Width(), rc.Height());
  FitGrid(kHKPayFitColumn);
  return TRUE;
}

void CViewRuvoHKStockPayMoney::OnViewActivated(const std::vector<std::string>&) { FitGrid(-1); }

void CViewRuvoHKStockPayMoney::OnAccountChanged() {
  // The rows do not depend on the selected account; no message on a replay.
  const int log = IsQueryLog() ? 1 : 0;
  SetQueryLog(0);
  ShowResult();
  SetQueryLog(log);
  AfterResult();
}

BOOL CViewRuvoHKStockPayMoney::OnExport() { return ExportCsv(this, GetGrid(), {0, 1, 2}, -1); }

int CViewRuvoHKStockPayMoney::GetRowCount() const {
  CQotReportCtrl* grid = GetGrid();
  return grid && grid->GetRecords() ? grid->GetRecords()->GetCount() : 0;
}

// The entry is found by the view's class name and stores the account next to the answer, which
// lets RestoreCachedResult set the request account again.
BOOL CViewRuvoHKStockPayMoney::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  CResultCache* entry =
      account ? GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE) : nullptr;
  if (!entry) return FALSE;
  entry->strAccount.assign(account->szAccount,
                           strnlen(account->szAccount, sizeof account->szAccount));
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoHKStockPayMoney::RestoreCachedResult() {
  return ReplayOnlyCachedResult(
      [this](const CResultCache& entry) { m_strRequestAccount = entry.strAccount; });
}

void CViewRuvoHKStockPayMoney::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimised or empty window has no area to lay out, so the last layout stays.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGridToBottom(cx, cy);
  PlaceViewExportButton(this, m_btnExport, m_btnQuery);
}

void CViewRuvoHKStockPayMoney::OnDestroy() {
  // The records go while the grid still exists, before the base class handles the destruction.
  ClearView();
  CViewTitleReport::OnDestroy();
  ReleaseResult();
}

BOOL CViewRuvoHKStockPayMoney::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    OnExport();
    return TRUE;
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    // The base class handles the new selection first; the rows and the layout follow, and its
    // answer is passed on.
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    OnAccountChanged();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}
