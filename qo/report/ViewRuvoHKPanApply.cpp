/*
 * Shows a trading account's withdrawable bank balances and its withdrawal applications in two
 * grids, and sends new applications and cancels through a confirmation dialog. One query runs in
 * two phases that share m_nPhase: OnQuery flips the phase, MakeRequest sends the request for it,
 * and OnRequestResult reads the answer by it, so the phase must be set before either runs. The
 * balance phase asks for a follow-up query, which arrives as a posted query command and flips to
 * the applications. Rows keep pointers into the answers held in m_balances and m_applications. A
 * row button fills the dialog, which signs and sends by itself, and an IDOK end posts a new query.
 */
#include "qo/report/ViewRuvoHKPanApply.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <ctime>
#include <iterator>

#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/UidMgr.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CRuvoHKPanApplyAmountRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CRuvoHKPanApplyWithdrawRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKPanApply, CViewTitleReport)

namespace {

// String resource ids whose texts name the stored answers, one per phase. CacheResult and
// RestoreCachedResult must pick the same id for a phase, or a stored answer is not found again.
constexpr UINT kHKBalanceStoreKey = 59575;
constexpr UINT kHKApplicationStoreKey = 59576;
constexpr int kHKFitMin = 60;
// The dialog's texts.
constexpr UINT kHKApplyPrompt = 37467;
constexpr UINT kHKApplyFailed = 37468;
constexpr UINT kHKCancelPrompt = 37470;
constexpr UINT kHKCancelFailed = 37471;
constexpr UINT kHKNoAnswer = 60080;
constexpr UINT kHKPanCloseCaption = 67567;
// The sign type the page asks for (an account kind, GetSignAccountType).
constexpr int kPageSignKind = 4;

// Class, item, caption, width, icon, sortable, alignment (0 left, 1 centre, 2 right),
// editable, visible, share of spare width.
const ReportColumnDef kApplicationColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), 0, 67566, 38, -1, 0, 1, 0, 1, 0},
    {RUNTIME_CLASS(CQotReportCol), 1, 61094, 76, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 2, 67560, 76, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 67561, 130, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 67562, 76, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 67563, 76, -1, 0, 1, 0, 1, 1},
};
// The item numbers follow the AddItem order in CRuvoHKPanApplyAmountRec, so a cell moved there
// must be moved here too. Item 2, the amount to withdraw, is the one column marked editable.
const ReportColumnDef kBalanceColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), 0, 61094, 64, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 67564, 130, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotRepColVol), 2, 67560, 130, -1, 0, 2, 1, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 67561, 180, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 67565, 38, -1, 0, 1, 0, 1, 0},
};

// The answer's text fields are fixed arrays that may be full without a terminating zero, so the
// length is bounded by the array size.
template <std::size_t N>
std::string HKField(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The size comes from the array's type, so the call works on real arrays only and a pointer does
// not compile.
template <std::size_t N>
void HKCopyField(const std::string& text, char (&field)[N]) {
  win::CopyUtf8Prefix(text, field, N);
}

CRecordItemVirtualNumber* HKAmountCell(double value) {
  auto* amount = new CRecordItemVirtualNumber;
  amount->SetValue(value);
  amount->SetFormatString("%.2f");
  return amount;
}

// Today in this computer's local time zone as a number YYYYMMDD. tm_year counts from 1900 and
// tm_mon from 0, so 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
int HKTodayYmd() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// Amounts compare in cents: what was read as 1500.5 and what was typed as 1500.50 are one sum.
long long HKCents(double value) { return std::llround(value * 100.0); }

// Each reference the send takes is let go on every path.
}  // namespace

// The parts are not joined in argument order: "A", "B", "C" give "(B)C-A".
std::string HKPanBankText(const char* szBank1, const char* szBank2, const char* szBank3) {
  return std::string("(") + szBank2 + ")" + szBank3 + "-" + szBank1;
}

// Splits a YYYYMMDD number: 20240315 gives tm_year 2024 - 1900 = 124, tm_mon 3 - 1 = 2 and tm_mday
// 15, shown as 2024/03/15. Zero or a negative number means no date and gives an empty cell.
CXTPReportRecordItem* MakeHKPanDateCell(int nDate) {
  if (nDate <= 0) return new CXTPReportRecordItemText(std::string());
  std::tm day{};
  day.tm_year = nDate / 10000 - 1900;
  day.tm_mon = nDate / 100 % 100 - 1;
  day.tm_mday = nDate % 100;
  // With -1 mktime itself works out whether summer time applied on that day; a fixed 0 could shift
  // the time by an hour and with it the date.
  day.tm_isdst = -1;
  return MakeTimeCell(static_cast<int32_t>(std::mktime(&day)), "%Y/%m/%d");
}

// ---- Rows ----

CRuvoHKPanApplyAmountRec::CRuvoHKPanApplyAmountRec(const NXP_BankBalanceInfo* pRow,
                                                   const std::string& strCurrencyName)
    : m_pRow(pRow) {
  // A row without a positive balance still shows, but its amount cell and its button are both
  // disabled.
  const bool available = pRow->dAvailable > 0;
  AddItem(new CXTPReportRecordItemText(strCurrencyName));
  AddItem(HKAmountCell(pRow->dAvailable));
  auto* amount = new CQotRecItemEdit(0);
  amount->SetFormatString("%f");
  // The test uses the currency code from the answer, not the display name in strCurrencyName,
  // which the trade service's setting can change. TWD takes whole amounts, other currencies two
  // decimals.
  amount->SetDecimals(HKField(pRow->szCurrency) == "TWD" ? 0 : 2);
  amount->SetAllowNegative(FALSE);
  amount->SetEnabled(available ? TRUE : FALSE);
  amount->SetEditable(available ? TRUE : FALSE);
  AddItem(amount);
  AddItem(new CXTPReportRecordItemText(HKPanBankText(HKField(pRow->szBank1).c_str(),
                                                     HKField(pRow->szBank2).c_str(),
                                                     HKField(pRow->szBank3).c_str())));
  m_bApply = available ? TRUE : FALSE;
  AddItem(MakeOneButtonCell(kApplyAction, kApplyImage, available));
}

// Gives null when the cell at kAmountColumn is missing or of another class; OnBalanceButton checks
// for that.
CQotRecItemEdit* CRuvoHKPanApplyAmountRec::GetAmountCell() const {
  return dynamic_cast<CQotRecItemEdit*>(
      const_cast<CRuvoHKPanApplyAmountRec*>(this)->GetItem(CViewRuvoHKPanApply::kAmountColumn));
}

// Keeps the pointer, not a copy, so the answer that owns pRow must outlive the record. The six
// cells are added in the item order of kApplicationColumns.
CRuvoHKPanApplyWithdrawRec::CRuvoHKPanApplyWithdrawRec(const NXP_HKQueryWithdrawInfo* pRow,
                                                       const std::string& strCurrencyName)
    : m_pRow(pRow) {
  // The server's flag alone decides whether the row can be cancelled; the status text plays no
  // part.
  m_bCancel = pRow->nCancellable != 0 ? TRUE : FALSE;
  AddItem(MakeOneButtonCell(kCancelAction, kCancelImage, m_bCancel, IDS_ROW_CANCEL_BUTTON));
  AddItem(new CXTPReportRecordItemText(strCurrencyName));
  AddItem(HKAmountCell(pRow->dAmount));
  AddItem(new CXTPReportRecordItemText(HKPanBankText(HKField(pRow->szBank1).c_str(),
                                                     HKField(pRow->szBank2).c_str(),
                                                     HKField(pRow->szBank3).c_str())));
  AddItem(MakeHKPanDateCell(pRow->nDate));
  AddItem(new CXTPReportRecordItemText(HKField(pRow->szStatus)));
}

// ---- The confirmation ----

CRuvoHKPanApplyConfirmDlg::CRuvoHKPanApplyConfirmDlg(CWnd* pParent)
    : CWithdrawConfirmDlgBase(pParent) {}

// Drops the reference taken in SetRequestContext and wipes the account data, so it does not linger
// in the freed memory.
CRuvoHKPanApplyConfirmDlg::~CRuvoHKPanApplyConfirmDlg() {
  if (m_pObject) m_pObject->Release();
  std::memset(&m_account, 0, sizeof m_account);
}

void CRuvoHKPanApplyConfirmDlg::SetApplyData(double dAmount, const std::string& strCurrency,
                                             int nDate) {
  m_dAmount = dAmount;
  m_strCurrency = strCurrency;
  m_nDate = nDate;
}

// A cancel carries the same amount, currency and date as an application, plus the reference that
// tells which application is meant.
void CRuvoHKPanApplyConfirmDlg::SetCancelData(double dAmount, const std::string& strCurrency,
                                              int nDate, const std::string& strReference) {
  SetApplyData(dAmount, strCurrency, nDate);
  m_strReference = strReference;
}

// Must run before the dialog is shown, since sending uses the object, account, service and user id
// kept here. The dialog holds its own copy of the account and its own reference to the object, so
// the caller can wipe and release its own.
void CRuvoHKPanApplyConfirmDlg::SetRequestContext(ITSObject* pObject,
                                                  const NXP_ACCOUNT_INFO& account,
                                                  const std::string& strServiceId,
                                                  const std::string& strUid, int nSignAccountType) {
  // AddRef comes before Release so that passing the object already held cannot drop its count to
  // zero in between.
  if (pObject) pObject->AddRef();
  if (m_pObject) m_pObject->Release();
  m_pObject = pObject;
  m_account = account;
  m_strServiceId = strServiceId;
  m_strUid = strUid;
  m_nSignAccountType = nSignAccountType;
}

// Kinds 0, 4 and 5 sign as type 1, the others as type 2. The page passes kPageSignKind, 4, and so
// signs as type 1.
int CRuvoHKPanApplyConfirmDlg::GetSignAccountType(int nKind) {
  return nKind == 0 || nKind == 4 || nKind == 5 ? 1 : 2;
}

BOOL CRuvoHKPanApplyConfirmDlg::OnInitDialog() {
  CreateConfirmControls(m_nMode == kModeCancel ? kHKCancelPrompt : kHKApplyPrompt);
  return TRUE;
}

// Does not close the dialog itself: Send ends it on success or when no answer comes, and otherwise
// leaves it open with the failure text. In a mode other than these two the button does nothing.
void CRuvoHKPanApplyConfirmDlg::OnOK() {
  if (m_nMode == kModeCancel)
    SendCancel();
  else if (m_nMode == kModeApply)
    SendApply();
}

// Once the server has answered with a record, closing counts as IDOK even though the status was
// not the OK one, so the view queries again and shows the current state.
void CRuvoHKPanApplyConfirmDlg::OnCancel() { EndDialog(m_bAnswered ? IDOK : kEndClosed); }

void CRuvoHKPanApplyConfirmDlg::SendApply() {
  // One press sends once; the dialog then only closes.
  m_btnOk.EnableWindow(FALSE);
  m_btnCancel.SetWindowText(win::LoadStringText(kHKPanCloseCaption).c_str());
  ITSRequest* request = nullptr;
  // Without a currency no request is built; Send then gets null and shows the failure text.
  if (!m_strCurrency.empty()) {
    NXP_HKWithdrawParam param;
    std::memset(&param, 0, sizeof param);
    param.dAmount = m_dAmount;
    HKCopyField(m_strCurrency, param.szCurrency);
    param.nDate = m_nDate;
    if (!NXPRequest_HKWithdraw(m_pObject, &request, &param)) request = nullptr;
  }
  Send(request, false);
}

// Works like SendApply, with the reference added in szText1 and no check for an empty currency.
void CRuvoHKPanApplyConfirmDlg::SendCancel() {
  m_btnOk.EnableWindow(FALSE);
  m_btnCancel.SetWindowText(win::LoadStringText(kHKPanCloseCaption).c_str());
  NXP_HKWithdrawCancelParam param;
  std::memset(&param, 0, sizeof param);
  param.dAmount = m_dAmount;
  HKCopyField(m_strCurrency, param.szCurrency);
  param.nDate = m_nDate;
  HKCopyField(m_strReference, param.szText1);
  ITSRequest* request = nullptr;
  if (!NXPRequest_HKWithdrawCancel(m_pObject, &request, &param)) request = nullptr;
  Send(request, true);
}

// Signs and sends the request, then judges the answer. It accepts a null request, which ends in
// the general failure text. The dialog closes with IDOK only when the returned record's status is
// the OK text.
void CRuvoHKPanApplyConfirmDlg::Send(ITSRequest* pRequest, bool bCancel) {
  CHeld held;
  held.request = pRequest;
  std::string failure;
  CDealMgr* model = DealMgr();
  // The order matters: the account is attached before signing, and only a signed request is sent.
  // When one of these steps fails, nothing is sent and control drops to the failure text at the
  // end.
  if (held.request && held.request->AddAccInfo(&m_account) >= 0 &&
      model->RequestDoSign(m_strServiceId, m_strUid, held.request, m_nSignAccountType, this, -1,
                           NXP_CADATA_REQUEST)) {
    if (!model->HandleRequest(held.request, &held.result, 0) || !held.result) {
      ShowMessageBoxId(this, kHKNoAnswer, 0);
      EndDialog(kEndClosed);
      return;
    }
    // A nonzero code means the request was refused before a record could be judged, so m_bAnswered
    // stays as it was and closing starts no new query.
    if (held.result->GetResultCode() != 0) {
      failure = CodeFailureText(held.result);
    } else {
      const NXP_HKWithdrawRec* record = nullptr;
      if (!bCancel) {
        ITSResultHKWithdraw* verdict = nullptr;
        if (NXPResult_HKWithdraw(held.result, &verdict) && verdict) {
          // held takes the verdict before its record is read, so the record is used only while the
          // verdict is held.
          held.typed = verdict;
          record = verdict->GetRecord();
        }
      } else {
        ITSResultHKWithdrawCancel* verdict = nullptr;
        if (NXPResult_HKWithdrawCancel(held.result, &verdict) && verdict) {
          held.typed = verdict;
          record = verdict->GetRecord();
        }
      }
      if (record) {
        const std::string status = win::Trim(HKField(record->szStatus));
        // The status is trimmed and compared without regard to case, so padding in the fixed field
        // or another spelling of the case does not turn a success into a failure.
        if (strcasecmp(status.c_str(), NXP_HK_WITHDRAW_OK) == 0) {
          EndDialog(IDOK);
          return;
        }
        // A record came back but its status is not the OK one. OnCancel reads this flag to choose
        // its end code.
        m_bAnswered = TRUE;
      }
    }
  }
  // Used when there is no text for the result code, and for the paths that set none: no request,
  // signing failed, no record or a status other than OK.
  if (failure.empty()) failure = win::LoadStringText(bCancel ? kHKCancelFailed : kHKApplyFailed);
  m_text.SetWindowText(failure.c_str());
}

// ---- The view ----

CViewRuvoHKPanApply::CViewRuvoHKPanApply()
    : CViewTitleReport(kTemplate), m_pBalanceGrid(std::make_unique<CQotReportCtrl>()) {}

CViewRuvoHKPanApply::~CViewRuvoHKPanApply() = default;

void CViewRuvoHKPanApply::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

// The title controls come first because the grid's place starts at their bottom edge. The balance
// grid is created with an empty rectangle and gets its size in LayoutGrids. A return of -1 makes
// the window creation fail.
int CViewRuvoHKPanApply::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!m_pBalanceGrid->CreateReport(this, kBalanceGridId, CRect(0, 0, 0, 0), 16, 16, kImageBitmap,
                                    kGridStyle))
    return -1;
  ClearView();
  if (!BuildReportColumns(m_pGrid.get(), kApplicationColumns,
                          static_cast<int>(std::size(kApplicationColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  ClearBalanceRows();
  if (!BuildReportColumns(m_pBalanceGrid.get(), kBalanceColumns,
                          static_cast<int>(std::size(kBalanceColumns))))
    return -1;
  SetupColumns(m_pBalanceGrid.get());
  return 0;
}

void CViewRuvoHKPanApply::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewTitleReport::OnInitialUpdate();
  // The base put the grid where the form's place marks the grids' top.
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    CRect at;
    grid->GetWindowRect(&at);
    ScreenToClient(&at);
    // Must be read before AfterResult below, because LayoutGrids moves the grid and this value is
    // the top from which both grids are laid out.
    m_nGridsTop = at.top;
  }
  ClearAllRows();
  AfterResult();
  RestoreCachedResult();
}

// The rows belong to the former service's state, so both grids are emptied. The query button is
// enabled again so that a query cut short by the change cannot leave it locked.
void CViewRuvoHKPanApply::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  ClearAllRows();
  SetQueryUiState(TRUE);
}

void CViewRuvoHKPanApply::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton(); button && button->m_hWnd) button->EnableWindow(bEnable);
}

void CViewRuvoHKPanApply::ClearAllRows() {
  ClearView();
  ClearBalanceRows();
}

// Can run before the grid has its window or after it is gone, and then does nothing. The sort
// order is dropped too, so new rows appear in the answer's order.
void CViewRuvoHKPanApply::ClearBalanceRows() {
  CQotReportCtrl* grid = m_pBalanceGrid.get();
  if (!grid || !grid->m_hWnd) return;
  ClearGrid(grid);
  ClearReportSortOrder(grid->GetReportHeader());
  grid->Populate();
}

// Runs for the button and for the posted query commands. Those do not pass through the button, so
// its disabled state is checked here by hand.
void CViewRuvoHKPanApply::OnQuery() {
  if (CXTButton* button = GetQueryButton(); button && button->m_hWnd && !button->IsWindowEnabled())
    return;
  SetQueryLog(1);
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  // From balances it goes on to applications, from any other phase back to balances. A press after
  // a finished pair therefore starts with the balances, and the follow-up command brings the
  // applications.
  m_nPhase = m_nPhase == kPhaseBalances ? kPhaseApplications : kPhaseBalances;
  StartQuery();
}

// Both sends get the address of m_strQueryAccount, which IsQueryAccount later compares with the
// selected account to tell whether an answer still fits.
BOOL CViewRuvoHKPanApply::MakeRequest() {
  if (m_nPhase == kPhaseBalances) {
    SetRequeryPending(TRUE);  // the applications follow this answer
    return SendFutOptQuery(*this, &NXPRequest_HKQueryBankBalance, &m_strQueryAccount);
  }
  if (m_nPhase == kPhaseApplications)
    return SendFutOptQuery(*this, &NXPRequest_HKQueryWithdraw, &m_strQueryAccount);
  return FALSE;
}

// Posted rather than called, so the current message is finished before OnQuery flips the phase and
// starts the next request.
void CViewRuvoHKPanApply::OnRequeryDeferred() {
  PostMessage(WM_COMMAND, MAKEWPARAM(kQueryId, BN_CLICKED), 0);
}

bool CViewRuvoHKPanApply::IsQueryAccount() const {
  return IsRequestAccount(GetSelectedAccount(), m_strQueryAccount);
}

// Falls back to the code itself when there is no trade service setting or the mapped name is
// empty, so the cell does not go blank.
std::string CViewRuvoHKPanApply::GetCurrencyName(const std::string& code) {
  CDealMgr* deals = DealMgr();
  const CTradeSvcSetting* setting =
      deals ? GetTradeSvcSetting(deals->GetActServiceTSID()) : nullptr;
  std::string name = code;
  if (setting) setting->MapCurrencyName(name, code);
  return name.empty() ? code : name;
}

// Reads the answer as the type that m_nPhase calls for; one of the other type or in an unknown
// phase gives FALSE. Null entries are skipped.
BOOL CViewRuvoHKPanApply::OnRequestResult(ITSResult* pResult) {
  if (m_nPhase == kPhaseBalances) {
    if (!m_balances.Take(pResult, &NXPResult_HKQueryBankBalance)) return FALSE;
    ClearBalanceRows();
    // The user may have picked another account while the query ran. The old rows are gone by now
    // and the answer's rows are not shown under the wrong account.
    if (!IsQueryAccount()) return FALSE;
    for (int i = 0; i < m_balances->GetCount(); ++i) {
      const NXP_BankBalanceInfo* row = m_balances->GetAt(i);
      if (!row) continue;
      m_pBalanceGrid->AddRecord(
          new CRuvoHKPanApplyAmountRec(row, GetCurrencyName(HKField(row->szCurrency))));
    }
    m_pBalanceGrid->Populate();
    return TRUE;
  }
  if (m_nPhase != kPhaseApplications) return FALSE;
  if (!m_applications.Take(pResult, &NXPResult_HKQueryWithdraw)) return FALSE;
  // Only the applications answer sets the shown time, so it stands for the second half of the
  // query.
  ShowAnswerTime(FutOptAnswerTime(pResult));
  ClearView();
  CQotReportCtrl* grid = GetGrid();
  if (!grid) return FALSE;
  int count = 0;
  // The account is tested in the loop condition: if it no longer fits, no row is added and the
  // count stays 0, but the method still returns TRUE.
  for (int i = 0; i < m_applications->GetCount() && IsQueryAccount(); ++i) {
    const NXP_HKQueryWithdrawInfo* row = m_applications->GetAt(i);
    if (!row) continue;
    ++count;
    grid->AddRecord(new CRuvoHKPanApplyWithdrawRec(row, GetCurrencyName(HKField(row->szCurrency))));
  }
  // The count leaves out null entries. RestoreCachedResult turns the query log off first, so
  // showing a stored answer brings no message about missing data.
  if (IsQueryLog()) ShowNoDataMessage(count);
  grid->Populate();
  if (grid->m_hWnd) grid->FitColumns(TRUE, 2, kHKFitMin);
  return TRUE;
}

BOOL CViewRuvoHKPanApply::AfterResult() {
  LayoutGrids();
  return TRUE;
}

// Stores the answer under the key of the current phase, so the balances and the applications do
// not overwrite each other. The account number goes with it, because a restore must select that
// account before it can show the rows.
BOOL CViewRuvoHKPanApply::CacheResult(ITSResult* pResult) {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!pResult || !GetParent()) return FALSE;
  CResultCache* entry = GetCachedResult(
      win::LoadStringText(m_nPhase == kPhaseBalances ? kHKBalanceStoreKey : kHKApplicationStoreKey),
      FALSE);
  if (!entry || !account) return FALSE;
  entry->strAccount.assign(account->szAccount,
                           strnlen(account->szAccount, sizeof account->szAccount));
  KeepAnswer(entry, pResult);
  return TRUE;
}

// Replays the stored answers through OnRequestResult as if they had just arrived. Balances come
// first, so when both exist m_nPhase ends at applications and the next query starts again with the
// balances. A phase without a stored answer is skipped.
BOOL CViewRuvoHKPanApply::RestoreCachedResult() {
  for (const int phase : {kPhaseBalances, kPhaseApplications}) {
    CResultCache* entry = GetCachedResult(
        win::LoadStringText(phase == kPhaseBalances ? kHKBalanceStoreKey : kHKApplicationStoreKey),
        TRUE);
    ITSResult* result = entry ? RemakeAnswer(*entry) : nullptr;
    if (!result) continue;
    // When the stored account can no longer be selected, the restore stops; the remade answer is
    // released on this path as well as at the end of the loop.
    if (!SelectAccountInCombo(entry->strAccount, TRUE)) {
      result->Release();
      return FALSE;
    }
    // Account and phase are set before OnRequestResult, which uses the first to accept the rows
    // and the second to choose the answer's type.
    m_strQueryAccount = entry->strAccount;
    m_nPhase = phase;
    if (phase == kPhaseApplications) SetQueryLog(0);
    if (OnRequestResult(result)) AfterResult();
    result->Release();
  }
  return TRUE;
}

void CViewRuvoHKPanApply::LayoutGrids() {
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !m_pBalanceGrid) return;
  LayoutGridsByThirds(*m_pBalanceGrid, *grid, m_nGridsTop);
}

void CViewRuvoHKPanApply::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimized or empty window has no room to divide, so the grids keep their last layout.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutGrids();
}

// The rows go first, while both grids still have their windows and the answers they point into are
// still held.
void CViewRuvoHKPanApply::OnDestroy() {
  ClearAllRows();
  if (m_pBalanceGrid->m_hWnd) m_pBalanceGrid->DestroyWindow();
  CViewTitleReport::OnDestroy();
}

// Hands the dialog what it needs for signing and sending. FALSE means there is no trade object, no
// account data or no user id entry for the service, and the callers then do not show the dialog.
BOOL CViewRuvoHKPanApply::PrepareDialog(CRuvoHKPanApplyConfirmDlg* pDialog) {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  NXP_ACCOUNT_INFO account{};
  const std::string service = deals->GetActServiceTSID();
  CUidMgr* uids = GetUidMgrArray().FindTradeService(service);
  const BOOL ready = BuildSelectedAccountInfo(object, &account) && uids;
  if (ready)
    pDialog->SetRequestContext(object, account, service, uids->GetCurrentUid(),
                               CRuvoHKPanApplyConfirmDlg::GetSignAccountType(kPageSignKind));
  // The dialog has its own copy and reference by now, so the local account data is wiped and the
  // object released whether or not the dialog was filled.
  std::memset(&account, 0, sizeof account);
  object->Release();
  return ready;
}

// Returns the dialog's end code, or 0 when the dialog was not shown.
INT_PTR CViewRuvoHKPanApply::OnBalanceButton(CRuvoHKPanApplyAmountRec* pRecord, int nAction) {
  if (!pRecord || !pRecord->GetRow() || nAction != CRuvoHKPanApplyAmountRec::kApplyAction) return 0;
  CQotRecItemEdit* amountCell = pRecord->GetAmountCell();
  if (!amountCell) return 0;
  const double amount = amountCell->GetValue();
  const double available = pRecord->GetRow()->dAvailable;
  CRuvoHKPanApplyConfirmDlg dialog(this);
  // The amount is checked before anything is signed or sent.
  if (HKCents(amount) <= 0) {
    ShowMessageBoxId(this, kNoAmountText, MB_ICONHAND);
    return 0;
  }
  // With 1500.5 available, a typed 1500.50 gives 150050 on both sides and passes, while 1500.51
  // gives 150051 and is refused. By the same rounding 0.004 becomes 0 cents and already fails the
  // test above.
  if (HKCents(amount) > HKCents(available)) {
    ShowMessageBoxId(this, kOverAvailableText, MB_ICONHAND);
    return 0;
  }
  if (!PrepareDialog(&dialog)) return 0;
  dialog.m_nMode = CRuvoHKPanApplyConfirmDlg::kModeApply;
  // The application is dated with the day of the button press. The values are copied into the
  // dialog, which does not need the row while it is open.
  dialog.SetApplyData(amount, HKField(pRecord->GetRow()->szCurrency), HKTodayYmd());
  const INT_PTR end = qoDoModal(&dialog, 0, 1, 0);
  // Posted, so the grids are rebuilt only after this handler has returned and no longer uses the
  // record.
  if (end == IDOK) PostMessage(WM_COMMAND, MAKEWPARAM(kQueryId, BN_CLICKED), 0);
  return end;
}

// Needs no amount check, since the values come from the row as the server sent them. The end code
// works as in OnBalanceButton.
INT_PTR CViewRuvoHKPanApply::OnApplicationButton(CRuvoHKPanApplyWithdrawRec* pRecord, int nAction) {
  if (!pRecord || !pRecord->GetRow() || nAction != CRuvoHKPanApplyWithdrawRec::kCancelAction)
    return 0;
  CRuvoHKPanApplyConfirmDlg dialog(this);
  if (!PrepareDialog(&dialog)) return 0;
  // The cancel names the row's own application only.
  const NXP_HKQueryWithdrawInfo* row = pRecord->GetRow();
  dialog.m_nMode = CRuvoHKPanApplyConfirmDlg::kModeCancel;
  dialog.SetCancelData(row->dAmount, HKField(row->szCurrency), row->nDate,
                       HKField(row->szReference));
  const INT_PTR end = qoDoModal(&dialog, 0, 1, 0);
  if (end == IDOK) PostMessage(WM_COMMAND, MAKEWPARAM(kQueryId, BN_CLICKED), 0);
  return end;
}

BOOL CViewRuvoHKPanApply::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (FutOptCommandOf(wParam, kQueryId)) {
    case FutOptCommand::Query:
      OnQuery();
      return TRUE;
    case FutOptCommand::AccountChange: {
      // A new account starts a query of its own.
      const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
      // Comes after the base has handled the change, and being posted it reads the account box
      // only once this command is done.
      OnRequeryDeferred();
      return handled;
    }
    case FutOptCommand::Other:
      break;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoHKPanApply::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  const bool fromGrids = hdr && (hdr->idFrom == IDC_VIEW_REPORT || hdr->idFrom == kBalanceGridId);
  if (fromGrids && hdr->code == QOTN_ROW_ACTION) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    CXTPReportRecord* record = notify->pRow ? notify->pRow->GetRecord() : nullptr;
    // For this notification pt.x carries the number of the pressed action, not a mouse position.
    const int action = notify->pt.x;
    if (hdr->idFrom == kBalanceGridId)
      OnBalanceButton(dynamic_cast<CRuvoHKPanApplyAmountRec*>(record), action);
    else
      OnApplicationButton(dynamic_cast<CRuvoHKPanApplyWithdrawRec*>(record), action);
    *pResult = 1;
    // The action counts as handled even if the record is null or of another class: the cast then
    // gives null and the button handlers return at once.
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}
