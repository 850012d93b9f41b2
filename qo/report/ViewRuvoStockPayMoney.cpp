/*
 * Shows the amounts due for settlement of one stock account, one grid row per record of the answer
 * kept in m_pAnswer. RunQuery leads through MakeRequest, which also keeps the account block in
 * m_account, to OnRequestResult, which swaps the answer and lets FillRows build the rows. The rows
 * hold plain pointers into that answer, so they are usable only while it is held.
 * RestoreCachedResult enters the same path with a stored answer instead of a new request, and
 * OpenDetail hands a row's date and currency together with m_account to the detail dialog.
 */
#include "qo/report/ViewRuvoStockPayMoney.h"

#include "qo/report/StockQueryRules.h"

#include <cstring>
#include <iterator>

#include "QOVProxy/QovTradeState.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoPayMoneyDetailDlg.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CRuvoStockPayMoney, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockPayMoney, CViewTitleReport)

namespace {

constexpr UINT kSettleDetailCaption = 61415;
constexpr int kSettleFitColumn = 1;
constexpr int kSettleFitMin = 60;

// The index must follow the order in which the row constructor adds its cells, because a column
// shows the cell of its index. Column 4 alone is not sortable: it holds the button, which has no
// value to order by.
#define SETTLE_COLUMN(index, caption, width, sortable) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, sortable, 1, 0, 1, 1 }
const ReportColumnDef kSettleColumns[] = {
    SETTLE_COLUMN(0, 61429, 70, 1), SETTLE_COLUMN(1, 67211, 70, 1), SETTLE_COLUMN(2, 61094, 180, 1),
    SETTLE_COLUMN(3, 61156, 70, 1), SETTLE_COLUMN(4, 61000, 76, 0),
};
#undef SETTLE_COLUMN

// A date of zero or less means there is none and gives an empty text cell instead of a converted
// time. Any other date is shown as year, month and day, for example 2024/03/05.
CXTPReportRecordItem* SettleDateCell(int32_t date) {
  if (date <= 0) return new CXTPReportRecordItemText(std::string());
  return MakeTimeCell(static_cast<int32_t>(COrderUtil::ConvertTime(date, 0)), "%Y/%m/%d");
}

}  // namespace

// Keeps the address of pRecord and copies nothing from it except what the cells show, so the
// answer that owns the record must outlive the row. pRecord must not be null, since its fields are
// read at once.
CRuvoStockPayMoney::CRuvoStockPayMoney(const NXP_PAYMONEY_RECORD* pRecord,
                                       const std::string& strCurrency)
    : m_pRecord(pRecord) {
  // The row stands for a settlement amount and has no order behind it, so code that asks for its
  // order has to cope with null.
  SetOrder(nullptr);
  AddItem(SettleDateCell(pRecord->nTDate));
  AddItem(SettleDateCell(pRecord->nPayDate));
  AddItem(new CXTPReportRecordItemText(strCurrency));
  const double amount = pRecord->dAmount;
  CXTPReportRecordItem* value = AddItem(new CReportRecordItemNumber(amount, "%.2f", 2, "", ""));
  // The sign picks the colour: 1500 takes colour 0, -1500 takes colour 1, and exactly 0 keeps the
  // cell's default.
  if (amount > 0) value->SetTextColor(GetColor(0));
  if (amount < 0) value->SetTextColor(GetColor(1));
  auto actions = std::make_unique<CQuickButtonArray>();
  actions->AddText(kDetailCommand, win::LoadStringText(kSettleDetailCaption), 1);
  // The button cell takes the array over; until then the unique_ptr frees it should loading or
  // adding the text throw.
  AddItem(new CQuickRecItemButton(actions.release()));
}

CViewRuvoStockPayMoney::CViewRuvoStockPayMoney() : CViewTitleReport(kTemplate) {}

// Also covers a view whose window was never created. After OnDestroy the answer pointer is already
// null and the release here does nothing.
CViewRuvoStockPayMoney::~CViewRuvoStockPayMoney() {
  ReleaseAnswer();
  WipeAccount();
}

// Gives back the one reference held and clears the pointer, so repeated calls cannot release
// twice.
void CViewRuvoStockPayMoney::ReleaseAnswer() {
  if (m_pAnswer) m_pAnswer->Release();
  m_pAnswer = nullptr;
}

void CViewRuvoStockPayMoney::WipeAccount() { std::memset(&m_account, 0, sizeof m_account); }

void CViewRuvoStockPayMoney::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

bool CViewRuvoStockPayMoney::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return IsRuvoStockPageAccount(pAccount);
}

void CViewRuvoStockPayMoney::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

// Each step needs the one before: the grid starts at the bottom of the title controls, and the
// export button takes its height from the query button. A result of -1 makes window creation fail.
int CViewRuvoStockPayMoney::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kSettleColumns, static_cast<int>(std::size(kSettleColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  CRect query;
  m_btnQuery.GetWindowRect(&query);
  // GetWindowRect answers in screen coordinates, while the export button is placed in those of
  // this view.
  ScreenToClient(&query);
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, query.top)) return -1;
  return 0;
}

void CViewRuvoStockPayMoney::OnInitialUpdate() {
  if (!SkipInitialUpdate()) {
    CViewTitleReport::OnInitialUpdate();
    ClearView();
    PlaceExportButton();
    RestoreCachedResult();
  }
  // Runs even when the initial update is skipped, so the grid is still fitted to the window.
  AfterResult();
}

// Stores the answer under the account selected at this moment, which RestoreCachedResult later
// looks for in the combo. Nothing is stored without a result, a cache entry or a selected account.
BOOL CViewRuvoStockPayMoney::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE);
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!entry || !account) return FALSE;
  // strnlen bounds the read, as an account number that fills the whole array may have no
  // terminating zero.
  entry->strAccount.assign(account->szAccount, strnlen(account->szAccount, sizeof account->szAccount));
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoStockPayMoney::RestoreCachedResult() {
  CResultCache* entry = GetCachedResult(GetRuntimeClass()->m_lpszClassName, TRUE);
  ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
  if (!result) return FALSE;
  BOOL shown = FALSE;
  // The account has to be selected before the answer is handled. If it is no longer in the combo,
  // the answer is not shown and FALSE is returned.
  if (SelectAccountInCombo(entry->strAccount, TRUE)) {
    // The detail dialog asks for the account the answer was for.
    win::CopyUtf8Prefix(entry->strAccount, m_account.szAccount, sizeof m_account.szAccount);
    // Nobody pressed the query button for this answer, so an empty one should not raise the
    // no-data message in FillRows.
    SetQueryLog(0);
    HandleResult(result);
    shown = TRUE;
  }
  // The remade answer's reference is given back on both paths, shown or not.
  result->Release();
  return shown;
}

void CViewRuvoStockPayMoney::OnTradeServiceChanged(const std::string& strServiceId,
                                                   BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // The answer stays: an account change shows its rows again.
  ClearView();
}

// After the first check there is no early return, so the request and the trade object are released
// whether or not sending worked.
BOOL CViewRuvoStockPayMoney::MakeRequest() {
  ITSObject* object = DealMgr() ? DealMgr()->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  NXP_ACCOUNT_INFO account{};
  BOOL sent = FALSE;
  // The order of the chain matters: the account can only be added to a request that exists, and a
  // negative result of AddAccInfo counts as failure.
  if (NXPRequest_PayMoney(object, &request) && request &&
      BuildSelectedAccountInfo(object, &account) && request->AddAccInfo(&account) >= 0) {
    m_account = account;
    if (SendRequestAsync(this, request)) {
      // Only a request that was really sent is entered as pending.
      AddPendingRequest(request);
      sent = TRUE;
    }
  }
  std::memset(&account, 0, sizeof account);
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoStockPayMoney::OnRequestResult(ITSResult* pResult) {
  ReleaseAnswer();
  if (!pResult || !NXPResult_PayMoney(pResult, &m_pAnswer) || !m_pAnswer) {
    m_pAnswer = nullptr;
    return FALSE;
  }
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return FillRows();
}

// Rebuilds the grid from the kept answer, for a new result as well as for an account change. An
// answer without records still returns TRUE and leaves an empty grid.
BOOL CViewRuvoStockPayMoney::FillRows() {
  CQotReportCtrl* grid = GetGrid();
  if (!m_pAnswer || !grid) return FALSE;
  ClearView();
  // The currency names are loaded for this loop only and freed below, so no return may be added in
  // between.
  LoadCurrencies();
  int count = 0;
  for (int i = 0; i < m_pAnswer->GetCount(); ++i) {
    const NXP_PAYMONEY_RECORD* record = m_pAnswer->GetRecord(i);
    if (!record) continue;
    ++count;
    const std::string code(record->szCurrency, strnlen(record->szCurrency, sizeof record->szCurrency));
    std::string name;
    // A currency without a known name shows its code: if USD is not found, the cell reads USD.
    if (!FindCurrencyName(code, name) || name.empty()) name = code;
    grid->AddRecord(new CRuvoStockPayMoney(record, name));
  }
  if (IsQueryLog()) ShowNoDataMessage(count);
  grid->FitColumns(TRUE, kSettleFitColumn, kSettleFitMin);
  grid->Populate();
  FreeCurrencies();
  return TRUE;
}

BOOL CViewRuvoStockPayMoney::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  if (CQotReportCtrl* grid = GetGrid()) grid->FitColumns(TRUE, kSettleFitColumn, kSettleFitMin);
  return TRUE;
}

int CViewRuvoStockPayMoney::GetRowCount() const {
  CQotReportCtrl* grid = GetGrid();
  return grid && grid->GetRecords() ? grid->GetRecords()->GetCount() : 0;
}

// SetQueryUiState disables the button, and a disabled or missing button stops the query here.
// Without a combo the account index passed on is -1.
void CViewRuvoStockPayMoney::RunQuery() {
  CXTButton* button = GetQueryButton();
  if (!button || !button->IsWindowEnabled()) return;
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  if (OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) StartQuery();
}

BOOL CViewRuvoStockPayMoney::ExportRows() {
  return ExportCsv(this, GetGrid(), {0, 1, 2, 3, 4}, -1);
}

void CViewRuvoStockPayMoney::OpenDetail(const CXTPReportRecord* pRecord) {
  // The cast turns a null record or one of another row type into null, which ends the call
  // quietly.
  const auto* row = dynamic_cast<const CRuvoStockPayMoney*>(pRecord);
  if (!row || !row->GetRecord()) return;
  ITSObject* object = DealMgr() ? DealMgr()->GetTSObject() : nullptr;
  if (!object) return;
  // The object is fetched only to learn whether the trade service is there; its reference goes
  // back at once.
  object->Release();
  RUVO_PAY_MONEY_ROW settle;
  settle.nSettleDate = row->GetRecord()->nPayDate;
  const char* currency = row->GetRecord()->szCurrency;
  // The dialog gets copies of the date and the currency code, not the name shown in the cell, so
  // it does not depend on the row while it is open.
  settle.strCurrency.assign(currency, strnlen(currency, sizeof row->GetRecord()->szCurrency));
  CRuvoPayMoneyDetailDlg dialog(this);
  dialog.SetPayMoneyData(&settle, m_account, GetAccountCombo());
  dialog.DoModal();
}

void CViewRuvoStockPayMoney::Layout(int cx, int cy) { LayoutGridToBottom(cx, cy); }

void CViewRuvoStockPayMoney::PlaceExportButton() { PlaceViewExportButton(this, m_btnExport, m_btnQuery); }

void CViewRuvoStockPayMoney::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimized window reports no useful size, and laying out to it would collapse the grid.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  PlaceExportButton();
}

void CViewRuvoStockPayMoney::OnDestroy() {
  // The rows go first because they point into the answer released below.
  ClearView();
  CViewTitleReport::OnDestroy();
  ReleaseAnswer();
  WipeAccount();
}

BOOL CViewRuvoStockPayMoney::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    RunQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    ExportRows();
    return TRUE;
  }
  if (id == IDC_VIEW_ACCOUNT_COMBO && code == CBN_SELCHANGE) {
    // The base takes the new selection first; the rows are then rebuilt from the kept answer
    // without a request.
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    FillRows();
    AfterResult();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoStockPayMoney::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == QOTN_ROW_ACTION) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    // The item index stays with the column when the user moves it, so the button is still
    // recognised. A row action in another column is consumed without effect.
    if (notify->pRow && notify->pColumn && notify->pColumn->GetItemIndex() == kDetailColumn)
      OpenDetail(notify->pRow->GetRecord());
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}
