/*
 * Runs a fixed sequence of broker queries inside a modal dialog and keeps what they bring.
 * OnInitDialog starts a one-shot timer whose handler calls RunLoad, which goes through the stock,
 * futures, error-table and agreement queries one after another. The queries share one request and
 * one result slot, so each must be finished before the next is built. Waits run through the
 * tracker, which OnOK and OnCancel abort when it is busy. The account filter and the error-message
 * table are function-local statics that outlive the dialog.
 */
#include "qo/session/TradeDataLoadDlg.h"

#include <cstring>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/services/ProgressCtrlEx.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MITHost.h"
#include "qoTrade/TradeViewParser.h"
#include "qoStock/StockKey.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"
#include "win/Sync.h"

namespace {

// The limit of a single wait, not of the whole load: each query gets its own 120 seconds.
constexpr int kTdlWaitSeconds = 120;
constexpr int kStockKind = QOV_ACC_STOCK;
constexpr int kFutOptKind = QOV_ACC_FUTOPT;
// The account block's u6 of these queries.
constexpr int kAccInfoKind = 5;
constexpr UINT kIconId = 2;
// The symbol field the load reads of the symbol key library on its way.
constexpr char kProbeSymbol[] = "2330";
constexpr COLORREF kMessageColor = 0xFF0000;  // a COLORREF: blue

// Record fields have a fixed size and may fill it without a terminator, so the length is bounded
// by the field instead of relying on strlen.
std::string TdlRecordText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}
std::string TdlAccountOf(const NXP_ACCOUNT_RECORD& a) {
  return TdlRecordText(a.szAccount, sizeof a.szAccount);
}

// Only the keys of accounts count; the mapped strings stay empty.
struct TdlAccountFilter {
  int on = 0;
  std::map<std::string, std::string> accounts;
};
TdlAccountFilter& TdlFilter() {
  static TdlAccountFilter filter;
  return filter;
}

// The map is created on first use and never deleted, so it stays usable even while other statics
// are being destroyed at program exit.
std::map<std::string, std::unique_ptr<CTradeViewRow>>& TdlErrorTable() {
  static auto* table = new std::map<std::string, std::unique_ptr<CTradeViewRow>>;
  return *table;
}

// The column sets of the two answers.
ViewFieldDef TdlField(int index, const char* name) {
  ViewFieldDef f;
  // Zeroing first leaves the name terminated, because the strncpy below copies at most one byte
  // less than the field holds.
  std::memset(&f, 0, sizeof f);
  f.nIndex = index;
  std::strncpy(f.szName, name, sizeof f.szName - 1);
  f.nColumn = name[0] ? 1 : 0;
  return f;
}
// The index given here is the one GetValue takes on a parsed row: 0 for ID, 1 for Message, 2 for
// Source. LookupTradeErrorMessage and LoadTradeErrorTable rely on these positions.
const std::vector<ViewFieldDef>& TdlErrorColumns() {
  static const std::vector<ViewFieldDef> columns = {TdlField(0, "ID"), TdlField(1, "Message"),
                                                    TdlField(2, "Source"), TdlField(3, "")};
  return columns;
}
// Indexes 1 and 2, Code and CodeMsg, are read by number in HandleMITAgreementAnswer, so the order
// must not change alone.
const std::vector<ViewFieldDef>& TdlMITColumns() {
  static const std::vector<ViewFieldDef> columns = {TdlField(0, "ID"), TdlField(1, "Code"),
                                                    TdlField(2, "CodeMsg"), TdlField(3, "")};
  return columns;
}

// Takes the pointer by reference and nulls it, so a second call on the same slot does nothing and
// no reference is given back twice.
template <class T>
void TdlReleaseRef(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// The working UID's accounts in list order (copies; their secrets wiped by the holder).
std::vector<NXP_ACCOUNT_RECORD> TdlWorkingAccounts(const CUidRecord& record) {
  // Copying lets RunLoad keep walking the list across its waits without holding pointers into the
  // UID record. Empty slots are skipped here, so the callers need no null check.
  std::vector<NXP_ACCOUNT_RECORD> accounts;
  for (const auto& a : record.m_arrAccounts)
    if (a) accounts.push_back(*a);
  return accounts;
}

// Overwrites the records but keeps the vector's size. Every way out of RunLoad after the copy was
// taken has to pass through here, since the copies hold the accounts' secrets.
void TdlWipeAll(std::vector<NXP_ACCOUNT_RECORD>& accounts) {
  for (NXP_ACCOUNT_RECORD& a : accounts) std::memset(&a, 0, sizeof a);
}

}  // namespace

// ---- Account filter ----

void ClearAccountFilter() {
  // Emptying the list alone would make a filter that is still on reject every account, so the
  // switch goes off with it.
  TdlFilter().on = 0;
  TdlFilter().accounts.clear();
}

void EnableAccountFilter() { TdlFilter().on = 1; }

// The filter must be enabled before accounts are added: an account added while it is off is
// dropped without notice. Adding the same account twice leaves one entry.
void AddAccountFilter(const std::string& account) {
  if (TdlFilter().on) TdlFilter().accounts[account] = std::string();
}

BOOL IsAccountFilterOn() { return TdlFilter().on ? TRUE : FALSE; }

// The condition groups as (off or listed) before the choice of TRUE or FALSE. A filter that is on
// with no accounts lets nothing pass.
BOOL IsAccountInFilter(const std::string& account) {
  return !TdlFilter().on || TdlFilter().accounts.count(account) ? TRUE : FALSE;
}

// ---- Error-message table ----

int LookupTradeErrorMessage(const std::string& key, std::string& message) {
  auto it = TdlErrorTable().find(key);
  if (it == TdlErrorTable().end()) return 0;
  message = it->second->GetValue(1);
  return 1;
}

void ClearTradeErrorTable() { TdlErrorTable().clear(); }

int GetTradeErrorCount() { return static_cast<int>(TdlErrorTable().size()); }

int LoadTradeErrorTable(const std::string& answer) {
  // Clearing comes before parsing, so an unreadable answer leaves no messages of an earlier load
  // behind.
  ClearTradeErrorTable();
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  if (!CTradeViewParser::ParseXml(answer, TdlErrorColumns().data(), rows, nullptr)) return 0;
  for (auto& row : rows) {
    // The key is built before the row is moved into the table, as row is null afterwards. Source
    // "A" with ID "12" gives "A,12", the form LookupTradeErrorMessage expects.
    const std::string key = row->GetValue(2) + "," + row->GetValue(0);
    TdlErrorTable()[key] = std::move(row);
  }
  return 1;
}

// Goes from the active trade service to its UID manager and from there to the current UID's
// record. The uid output is written as soon as the manager is found, even if no record matches;
// without a manager it keeps its old value.
CUidRecord* FindWorkingUidRecord(std::string* uid) {
  CUidMgr* uids = GetUidMgrArray().FindTradeService(DealMgr()->GetActServiceTSID());
  if (!uids) return nullptr;
  const std::string current = uids->GetCurrentUid();
  if (uid) *uid = current;
  return uids->FindByUid(current);
}

// ---- The dialog ----

CTradeDataLoadDlg::CTradeDataLoadDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_message(kMessageColor, 0) {
  // The size is in dialog units; CreateControls places its controls within the same 200 by 66
  // area.
  SetTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, 200, 66,
              win::LoadStringText(session::detail::kAppTitleId));
}

// Gives back the references still held, for example those of the last query.
CTradeDataLoadDlg::~CTradeDataLoadDlg() {
  ReleaseRequest();
  ReleaseResult();
}

void CTradeDataLoadDlg::CreateControls() {
  // Converts dialog units to pixels, so the layout follows the dialog's font.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_message.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 193, 27), this, kMessageLabel);
  m_place.Create("", WS_CHILD | WS_VISIBLE, rc(7, 30, 193, 40), this, kProgressPlace);
  // Created without WS_VISIBLE and disabled just below: the user gets the button only when the
  // second timer fires, while the load normally closes the dialog itself.
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(75, 45, 125, 59), this,
                 IDOK);
  m_btnOk.EnableWindow(FALSE);
}

BOOL CTradeDataLoadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The controls must exist before the progress bar takes over the placeholder and before the
  // label gets its colours.
  CreateControls();
  (void)kIconId;  // the dialog's icon is the program's (the window layer gives every window it)
  ReleaseResult();
  m_pProgress = std::make_unique<CProgressCtrlEx>(16, 0);
  m_pProgress->m_nStepInterval = 80;
  m_pProgress->m_clrSegment = 0xC4C4C4;
  m_pProgress->m_clrSegmentBorder = 0xFFFFFF;
  m_pProgress->m_clrLit = 0x808080;
  m_pProgress->m_clrLitBorder = 0x000000;
  m_pProgress->SetMode(1);
  m_pProgress->SetState(2);
  m_pProgress->SetStepMode(1);
  // The animation starts only if the bar really took the placeholder's place.
  if (m_pProgress->TakeOverControl(this, kProgressPlace)) m_pProgress->StartAnimation();
  m_message.SetColors(kMessageColor, 0);
  // Without a tracker no request could be waited for, so the dialog ends before either timer is
  // set and RunLoad never starts.
  if (!m_tracker.Init(GetSafeHwnd(), 1)) {
    EndDialog(kTrackerFailed);
    return TRUE;
  }
  // A timer instead of a direct call lets OnInitDialog return first, so the dialog can appear
  // before the load begins its waits.
  SetTimer(kLoadTimer, 1, nullptr);
  // After 15 seconds the user can close the dialog by hand if the load has not done so.
  SetTimer(kOkTimer, 15000, nullptr);
  CenterWindow(GetParent());
  ProbeSymbolField();
  return TRUE;
}

void CTradeDataLoadDlg::ProbeSymbolField() {
  // Touches the symbol key library's table as the load goes; the answer is not used.
  std::string text;
  CStaticKey key;
  key.GetFieldString(kProbeSymbol, FIELD_PROBE, text, 1);
}

void CTradeDataLoadDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kLoadTimer) {
    // Killed before RunLoad, not after: the load can wait for minutes, and a timer still running
    // could start a second load inside the first one.
    KillTimer(kLoadTimer);
    RunLoad();
    return;
  }
  if (nIDEvent == kOkTimer) {
    KillTimer(kOkTimer);
    m_btnOk.EnableWindow(TRUE);
    m_btnOk.ShowWindow(SW_SHOW);
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

void CTradeDataLoadDlg::ReleaseRequest() { TdlReleaseRef(m_pRequest); }

void CTradeDataLoadDlg::ReleaseResult() { TdlReleaseRef(m_pResult); }

std::string CTradeDataLoadDlg::GetMessageText() const { return m_strMessage; }

// The text is kept even when the label has no window, so GetMessageText answers independently of
// the display. A later failure replaces the text of an earlier one.
void CTradeDataLoadDlg::SetMessage(const std::string& text) {
  m_strMessage = text;
  if (m_message.GetSafeHwnd()) m_message.SetTextNow(text);
}

// Sends an already filled request and blocks until its answer, an abort or the time limit. The
// returned pointer is the one held in m_pResult: callers must not release it, and it is valid only
// until the next ReleaseResult or CallAndWait.
ITSResult* CTradeDataLoadDlg::CallAndWait(ITSRequest* request) {
  ReleaseResult();
  const NXP_NOTIFYPARAM* notify = m_tracker.GetNotifyParam();
  if (!request || !notify->hEvent) return nullptr;
  // The event is reset before the call. A signal left from the previous query would end the wait
  // at once, and a reset after the call could erase the signal of a quick answer.
  ResetEvent(notify->hEvent);
  if (request->Call(notify) < 0) return nullptr;
  CWnd* parent = GetParent();
  // The handle is taken before the wait and tested with IsWindow after it, because the parent may
  // be destroyed in the meantime.
  const HWND hParent = parent ? parent->GetSafeHwnd() : nullptr;
  // A call that failed has returned above, so the parent gets the 1 only for a request that is
  // really running, and the 0 follows on every outcome of the wait.
  if (hParent) ::SendMessage(hParent, kWaitNotice, 1, 0);
  int waitResult = 0;
  const BOOL waited = m_tracker.Wait(nullptr, kTdlWaitSeconds, &waitResult);
  if (hParent && ::IsWindow(hParent)) ::SendMessage(hParent, kWaitNotice, 0, 0);
  if (!waited || waitResult != 0) {
    // Aborted or timed out: an answer that still comes is dropped.
    request->Cancel();
    return nullptr;
  }
  if (FAILED(request->GetResult(&m_pResult))) m_pResult = nullptr;
  return m_pResult;
}

// Shows something only for a result with a code other than 0. Null is accepted, so the outcome of
// CallAndWait can be passed in directly.
void CTradeDataLoadDlg::ShowResultError(ITSResult* result) {
  const int code = result ? result->GetResultCode() : 0;
  if (!result || code == 0) return;
  std::string text;
  // The trading model's own text for the code is preferred; when it has none, the broker's
  // description and error code are joined with a space, a null one counting as empty.
  if (!DealMgr()->XferErrorCode(code, text))
    text = std::string(result->GetDescription() ? result->GetDescription() : "") + " " +
           (result->GetErrorCode() ? result->GetErrorCode() : "");
  SetMessage(text);
}

// Control order matters here: the trade queries come first, then the filter is dropped, then come
// the error table and the agreements. A failed futures query does not stop the ones after it.
void CTradeDataLoadDlg::RunLoad() {
  CUidRecord* record = FindWorkingUidRecord();
  if (!record) {
    ClearAccountFilter();
    return;
  }
  std::vector<NXP_ACCOUNT_RECORD> accounts = TdlWorkingAccounts(*record);

  // The stock accounts together.
  std::vector<const NXP_ACCOUNT_RECORD*> stock;
  // The pointers refer into accounts, so that vector must not grow or shrink while they are used.
  // The account filter is not asked: stock accounts are queried together on every load.
  for (const NXP_ACCOUNT_RECORD& a : accounts)
    if (a.nAccType == kStockKind) stock.push_back(&a);
  if (!stock.empty()) {
    ReleaseRequest();
    // GetTSObject hands over a reference, which each path below gives back with Release.
    ITSObject* object = DealMgr()->GetTSObject();
    if (!object) {
      TdlWipeAll(accounts);
      return;
    }
    NXPRequest_QueryTrade2(object, &m_pRequest);
    std::vector<NXP_ACCOUNT_INFO> infos;
    for (const NXP_ACCOUNT_RECORD* a : stock) {
      NXP_ACCOUNT_INFO info;
      std::memset(&info, 0, sizeof info);
      // One block is filled per stock account, and all blocks go into the same request, so three
      // stock accounts still mean one call and one wait.
      DealMgr()->BuildRequestAccInfo(object, &info, TdlAccountOf(*a), std::string(), kAccInfoKind,
                                     kStockKind);
      infos.push_back(info);
    }
    if (m_pRequest)
      for (const NXP_ACCOUNT_INFO& info : infos) m_pRequest->AddAccInfo(&info);
    // The account blocks are zeroed as soon as the request has been given them, before any of the
    // exits below.
    for (NXP_ACCOUNT_INFO& info : infos) std::memset(&info, 0, sizeof info);
    ReleaseResult();
    if (!m_pRequest) {
      object->Release();
      TdlWipeAll(accounts);
      return;
    }
    const NXP_NOTIFYPARAM* notify = m_tracker.GetNotifyParam();
    // Same order as in CallAndWait: reset first, then call, so that neither an old signal nor a
    // quick answer is mistaken.
    ResetEvent(notify->hEvent);
    if (m_pRequest->Call(notify) < 0) {
      object->Release();
      TdlWipeAll(accounts);
      return;
    }
    // The request runs: wait for it as for the others.
    CWnd* parent = GetParent();
    const HWND hParent = parent ? parent->GetSafeHwnd() : nullptr;
    if (hParent) ::SendMessage(hParent, kWaitNotice, 1, 0);
    int waitResult = 0;
    const BOOL waited = m_tracker.Wait(nullptr, kTdlWaitSeconds, &waitResult);
    if (hParent && ::IsWindow(hParent)) ::SendMessage(hParent, kWaitNotice, 0, 0);
    if (waited && waitResult == 0 && SUCCEEDED(m_pRequest->GetResult(&m_pResult)) && m_pResult)
      ShowResultError(m_pResult);
    else
      m_pRequest->Cancel();
    object->Release();
  }

  // Each futures account on its own; after a re-login only the re-logged ones.
  for (const NXP_ACCOUNT_RECORD& a : accounts) {
    if (a.nAccType == kStockKind) continue;
    // Kinds other than stock and futures are skipped. With the filter on, only the listed futures
    // accounts pass, so a re-login of one account causes one query here.
    if (a.nAccType != kFutOptKind || !IsAccountInFilter(TdlAccountOf(a))) continue;
    ITSObject* object = DealMgr()->GetTSObject();
    if (!object) continue;
    ReleaseRequest();
    NXPRequest_TFX_QueryTrade(object, &m_pRequest);
    NXP_ACCOUNT_INFO info;
    std::memset(&info, 0, sizeof info);
    DealMgr()->BuildRequestAccInfo(object, &info, TdlAccountOf(a), std::string(), kAccInfoKind,
                                   kFutOptKind);
    // A missing request counts as a failed add, so one test below covers both, and the block is
    // wiped either way.
    const int added = m_pRequest ? m_pRequest->AddAccInfo(&info) : -1;
    std::memset(&info, 0, sizeof info);
    if (added >= 0) ShowResultError(CallAndWait(m_pRequest));
    object->Release();
  }

  // The filter is meant for one load, so it is cleared once the futures queries are through. The
  // agreement loop below therefore asks for every futures account, not just the re-logged ones.
  ClearAccountFilter();
  ProbeSymbolField();
  QueryTradeErrorTable();
  for (const NXP_ACCOUNT_RECORD& a : accounts)
    if (a.nAccType == kFutOptKind) QueryMITAgreement(a);
  TdlWipeAll(accounts);
  // Posted as if the OK button had been clicked, which works although the button may still be
  // hidden and disabled. The handle is tested because the dialog may have been closed during one
  // of the waits.
  if (GetSafeHwnd()) PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

namespace {

// A named data query of the broker for one account; the answer text of a successful result.
// 0 when the request did not go out.
struct TdlDataQuery {
  int sent = 0;
  bool answered = false;
  std::string answer;
};

}  // namespace

// Fetches the error messages through a named data query. The query needs an account block even
// though the answer fills one table for the whole program, so a single account is chosen to carry
// it.
int CTradeDataLoadDlg::QueryTradeErrorTable() {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return 0;
  ITSParam* param = nullptr;
  int sent = 0;
  if (NXPCreateTSParam(&param) && param && SUCCEEDED(param->Reset(0))) {
    ReleaseRequest();
    if (NXPRequest_MIXQueryData(object, &m_pRequest, "eError", param, 0) && m_pRequest) {
      CUidRecord* record = FindWorkingUidRecord();
      // The first stock account; without one, the last account of the list.
      const NXP_ACCOUNT_RECORD* account = nullptr;
      if (record) {
        for (const auto& a : record->m_arrAccounts) {
          if (!a) continue;
          account = a.get();
          // Stopping at the first stock account leaves it in account. For the list futures, stock,
          // stock the second entry is taken; for two futures accounts the loop runs out and the
          // second one stays.
          if (a->nAccType == kStockKind) break;
        }
      }
      NXP_ACCOUNT_INFO info;
      std::memset(&info, 0, sizeof info);
      if (account &&
          DealMgr()->BuildRequestAccInfo(object, &info, TdlAccountOf(*account), std::string(),
                                         kAccInfoKind, account->nAccType) &&
          m_pRequest->AddAccInfo(&info) >= 0) {
        std::memset(&info, 0, sizeof info);
        sent = 1;
        if (ITSResult* result = CallAndWait(m_pRequest)) {
          // Code 0 means success here. The answer is parsed while m_pResult still holds the
          // result, and the releases at the end come only after that.
          if (result->GetResultCode() != 0)
            ShowResultError(result);
          else
            LoadTradeErrorTable(result->GetAnswer() ? result->GetAnswer() : "");
        }
      }
      std::memset(&info, 0, sizeof info);
    }
  }
  ReleaseResult();
  ReleaseRequest();
  if (param) param->Release();
  object->Release();
  return sent;
}

// Follows the same steps as QueryTradeErrorTable, but for the account passed in, and hands the
// answer text to HandleMITAgreementAnswer.
int CTradeDataLoadDlg::QueryMITAgreement(const NXP_ACCOUNT_RECORD& account) {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return 0;
  ITSParam* param = nullptr;
  int sent = 0;
  if (NXPCreateTSParam(&param) && param && SUCCEEDED(param->Reset(0))) {
    ReleaseRequest();
    if (NXPRequest_MIXQueryData(object, &m_pRequest, "eMITAgreement", param, 0) && m_pRequest) {
      NXP_ACCOUNT_INFO info;
      std::memset(&info, 0, sizeof info);
      if (DealMgr()->BuildRequestAccInfo(object, &info, TdlAccountOf(account), std::string(),
                                         kAccInfoKind, account.nAccType) &&
          m_pRequest->AddAccInfo(&info) >= 0) {
        sent = 1;
        if (ITSResult* result = CallAndWait(m_pRequest)) {
          if (result->GetResultCode() != 0)
            ShowResultError(result);
          else
            HandleMITAgreementAnswer(TdlAccountOf(account),
                                     result->GetAnswer() ? result->GetAnswer() : "");
        }
      }
      std::memset(&info, 0, sizeof info);
    }
  }
  ReleaseResult();
  ReleaseRequest();
  if (param) param->Release();
  object->Release();
  return sent;
}

void CTradeDataLoadDlg::HandleMITAgreementAnswer(const std::string& account,
                                                 const std::string& answer) {
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  if (!CTradeViewParser::ParseXml(answer, TdlMITColumns().data(), rows, nullptr)) return;
  for (const auto& row : rows) {
    QoLog().Write(QOLOG_INFO, "MIT Argeement : AID: %s Code:%s CodeMsg: %s", account.c_str(),
                  row->GetValue(1).c_str(), row->GetValue(2).c_str());
    // The code is compared as text, so only exactly "0" authorises the account; a row with any
    // other code is just logged.
    if (row->GetValue(1) == "0") AuthorizeMITAccount(account);
  }
}

void CTradeDataLoadDlg::AuthorizeMITAccount(const std::string& account) {
  IMITHost2* host = DealMgr()->GetMITTaskMgr();
  if (!host) {
    QoLog().Write(QOLOG_INFO, "MIT Auth: the MIT tasks are not available");
    return;
  }
  // Authorising comes before the lookup of the UID record: without a record the account is still
  // authorised, but not registered under a UID.
  host->SetAccountAuthorized(account);
  QoLog().Write(QOLOG_TRACE, "MIT Auth: %s is TRUE", account.c_str());
  std::string uid;
  CUidRecord* record = FindWorkingUidRecord(&uid);
  if (!record) return;
  // The account is registered only if it belongs to the working UID as a futures account, since
  // the uid passed along is that of this record.
  for (const auto& a : record->m_arrAccounts)
    if (a && a->nAccType == kFutOptKind && TdlAccountOf(*a) == account)
      host->RegisterAccount(uid, account, std::string(), 1, 0);
}

void CTradeDataLoadDlg::OnOK() {
  ProbeSymbolField();
  // A wait in progress is ended before the dialog closes, so that CallAndWait returns instead of
  // staying until its time limit.
  if (m_tracker.IsBusy()) m_tracker.Abort(1);
  EndDialog(IDOK);
}

void CTradeDataLoadDlg::OnCancel() {
  ProbeSymbolField();
  if (m_tracker.IsBusy()) m_tracker.Abort(1);
  EndDialog(IDCANCEL);
}

void CTradeDataLoadDlg::OnDestroy() {
  // The animation is stopped and the bar's window destroyed before the object is freed, and all of
  // this while the dialog's own window still exists.
  if (m_pProgress) {
    m_pProgress->StopAnimation();
    if (m_pProgress->GetSafeHwnd()) m_pProgress->DestroyWindow();
    m_pProgress.reset();
  }
  m_tracker.Fini();
  CDialog::OnDestroy();
}
