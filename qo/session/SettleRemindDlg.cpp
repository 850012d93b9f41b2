/*
 * Builds a modal dialog that asks the trading service for settlement figures and shows the answer
 * as text. OnInitDialog creates the controls, picks the working UID and its first stock account,
 * and starts Query. The completion notification comes back to OnMessage, which posts a second
 * message so that OnResult reads the answer in a later turn of the message loop. A timer runs
 * alongside the request, and whichever comes first ends the wait. The pending request and its
 * result are held as one reference each and given up through ReleaseRequest.
 */
#include "qo/session/SettleRemindDlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qo/base/AppWnd.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

enum : UINT {
  kTitleLine = 63527,
  kAmountLine = 63520,
  kToReceive = 63523,
  kToPay = 63524,
  kCurrency1 = 61417,
  kCurrency2 = 61418,
  kMoneyUnit = 59255,
  kRatioLine = 63521,
  kETradeOff = 63522,
  kNothingDue = 63525,
  kNoStockAccount = 35087,
  kQuerying = 63526,
  kNoResult = 37490,
  kErrorCode = 62922,
  kErrorText = 62923,
  kTimedOut = 60080,
};

std::string SrmText(UINT id) { return win::LoadStringText(id); }

// The sign is dropped here because the caller's wording carries the direction: -1234.5 is
// formatted as "1234.50" before ConvertNumber gets it.
std::string SrmAmount(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::fabs(value));
  return COrderUtil::ConvertNumber(std::string(text), 2);
}

// A positive value takes the receive wording, anything else the pay wording. Zero would read as an
// amount to pay, so BuildText leaves zero amounts out before calling this.
std::string SrmAmountLine(double value, UINT currency) {
  return SrmText(kAmountLine) + SrmText(value > 0 ? kToReceive : kToPay) + SrmText(currency) + " " +
         SrmAmount(value) + SrmText(kMoneyUnit);
}

}  // namespace

CSettleRemindDlg::CSettleRemindDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 220, 150,
              win::LoadStringText(session::detail::kAppTitleId));
}

CSettleRemindDlg::~CSettleRemindDlg() { ReleaseRequest(); }

// Cancels before releasing, and nulls both pointers, so it may be called repeatedly: Query,
// OnResult, OnTimer, OnDestroy and the destructor all do.
void CSettleRemindDlg::ReleaseRequest() {
  if (m_pRequest) {
    m_pRequest->Cancel();
    m_pRequest->Release();
  }
  m_pRequest = nullptr;
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

std::string CSettleRemindDlg::BuildText(const std::vector<NXP_QUERYACT_RECORD>& records) {
  std::vector<std::string> lines;
  // Tells apart the two empty outcomes: no stock record at all, and stock records with nothing to
  // report.
  bool anyStock = false;
  for (const NXP_QUERYACT_RECORD& r : records) {
    if (r.cKind != 'S' && r.cKind != 's') continue;
    anyStock = true;
    std::vector<std::string> block = {SrmText(kTitleLine) +
                                      session::detail::FieldText(r.szName, sizeof r.szName)};
    if (r.dAmount1 != 0) block.push_back(SrmAmountLine(r.dAmount1, kCurrency1));
    if (r.dAmount2 != 0) block.push_back(SrmAmountLine(r.dAmount2, kCurrency2));
    if (r.dRatio != 0) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", r.dRatio);
      block.push_back(SrmText(kRatioLine) + COrderUtil::ConvertNumber(std::string(text), 2) + "%");
    }
    if (r.cFlag == '0') block.push_back(SrmText(kETradeOff));
    // A block of its title alone has nothing to say.
    if (block.size() < 2) continue;
    lines.insert(lines.end(), block.begin(), block.end());
    // An empty line closes the block. Two accounts with one amount each give title, amount, empty,
    // title, amount, empty; the last empty one is popped before joining.
    lines.emplace_back();
  }
  if (!anyStock) return SrmText(kNoStockAccount);
  if (lines.empty()) return SrmText(kNothingDue);
  lines.pop_back();
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

BOOL CSettleRemindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_text.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                rc(7, 7, 213, 123), this, kResultText);
  m_btnRefresh.Create("重新整理", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(99, 129, 153, 143), this,
                      kRefreshButton);
  m_btnClose.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                    rc(159, 129, 213, 143), this, IDOK);
  SetWindowText(win::LoadStringText(session::detail::kAppTitleId).c_str());

  // The first stock account of the working UID.
  CUidMgr* uids = GetUidMgrArray().FindTradeService(DealMgr()->GetActServiceTSID());
  CUidRecord* record = uids ? uids->FindByUid(uids->GetCurrentUid()) : nullptr;
  if (record) {
    m_strUid = uids->GetCurrentUid();
    for (const auto& a : record->m_arrAccounts) {
      if (a && a->nAccType == QOV_ACC_STOCK) {
        m_strAccount = session::detail::FieldText(a->szAccount, sizeof a->szAccount);
        break;
      }
    }
  }
  // Without a stock account the dialog ends before anything is asked. The account serves as this
  // gate and for GetAccount; the query itself is made by UID.
  if (m_strAccount.empty()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  Query();
  return TRUE;
}

// The button stays disabled while a request is pending, which keeps a second query from being
// started by hand. Each way out of the wait that leaves the dialog usable enables it again.
BOOL CSettleRemindDlg::Query() {
  m_btnRefresh.EnableWindow(FALSE);
  ReleaseRequest();
  NXP_QUERYACT_INFO info;
  std::memset(&info, 0, sizeof info);
  info.cFlag = '0';
  // The structure was zeroed and one byte is held back, so a UID that is too long is cut but still
  // terminated.
  std::strncpy(info.szUID, m_strUid.c_str(), sizeof info.szUID - 1);
  info.cKind = '5';
  ITSObject* object = DealMgr()->GetTSObject();
  NXP_NOTIFYPARAM notify{GetSafeHwnd(), NXP_REQUEST_DONE_MESSAGE, reinterpret_cast<LPARAM>(this),
                         nullptr};
  // The steps run left to right and stop at the first failure. The service object is released
  // afterwards in either case, and a request made but not started is dropped by ReleaseRequest.
  const bool started = object && NXPRequest_QueryAct(object, &m_pRequest, &info) && m_pRequest &&
                       m_pRequest->Call(&notify) >= 0;
  if (object) object->Release();
  if (!started) {
    ReleaseRequest();
    m_btnRefresh.EnableWindow(TRUE);
    return FALSE;
  }
  m_text.SetWindowText(SrmText(kQuerying).c_str());
  SetTimer(kTimeoutTimer, kTimeoutMs, nullptr);
  return TRUE;
}

BOOL CSettleRemindDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == NXP_REQUEST_DONE_MESSAGE && lParam == reinterpret_cast<LPARAM>(this)) {
    // Only the answer of the request pending now; an earlier one was dropped with it.
    if (m_pRequest && wParam == reinterpret_cast<WPARAM>(m_pRequest)) {
      KillTimer(kTimeoutTimer);
      // The timer is stopped first so that the timeout cannot fire between this notification and
      // the posted result step.
      PostMessage(QOM_QUERY_RESULT, 0, 0);
    }
    *pResult = 0;
    return TRUE;
  }
  if (message == QOM_QUERY_RESULT) {
    OnResult();
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CSettleRemindDlg::ShowError(const std::string& text) {
  ShowMessageBox(this, text.c_str(), MB_OK | MB_ICONERROR);
  EndDialog(IDCANCEL);
}

void CSettleRemindDlg::OnResult() {
  // The request may have been released while the posted message was waiting, for instance by
  // OnDestroy.
  if (!m_pRequest) return;
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
  if (FAILED(m_pRequest->GetResult(&m_pResult)) || !m_pResult) {
    ShowError(SrmText(kNoResult));
    return;
  }
  if (const int code = m_pResult->GetResultCode(); code != 0) {
    std::string text;
    // The service's own code and description are shown when XferErrorCode gives no text; null
    // strings from the result are replaced by empty ones.
    if (!DealMgr()->XferErrorCode(code, text))
      text = SrmText(kErrorCode) + ":" +
             (m_pResult->GetErrorCode() ? m_pResult->GetErrorCode() : "") + "\n" +
             SrmText(kErrorText) + ":" +
             (m_pResult->GetDescription() ? m_pResult->GetDescription() : "");
    ShowError(text);
    return;
  }
  // Records are copied by value, so the text can be built after the typed result is released.
  std::vector<NXP_QUERYACT_RECORD> records;
  ITSResultRecords* typed = nullptr;
  if (NXPResult_QueryAct(m_pResult, &typed) && typed) {
    for (int i = 0; i < typed->GetCount(); ++i)
      if (const auto* r = static_cast<const NXP_QUERYACT_RECORD*>(typed->GetRecord(i)))
        records.push_back(*r);
    typed->Release();
  }
  m_text.SetWindowText(BuildText(records).c_str());
  ReleaseRequest();
  m_btnRefresh.EnableWindow(TRUE);
}

BOOL CSettleRemindDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kRefreshButton && HIWORD(wParam) == BN_CLICKED) {
    if (m_btnRefresh.IsWindowEnabled()) Query();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSettleRemindDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimeoutTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  // The request is cancelled before the message box opens, so a late completion no longer matches
  // m_pRequest and is ignored while the box is up.
  KillTimer(kTimeoutTimer);
  ReleaseRequest();
  m_btnRefresh.EnableWindow(TRUE);
  SetForegroundWindow();
  ShowError(SrmText(kTimedOut));
}

std::string CSettleRemindDlg::GetResultText() const {
  std::string text;
  // The control has no window before OnInitDialog, and the result is then an empty string.
  if (m_text.GetSafeHwnd()) m_text.GetWindowText(text);
  return text;
}

BOOL CSettleRemindDlg::IsRefreshEnabled() const {
  return m_btnRefresh.GetSafeHwnd() && m_btnRefresh.IsWindowEnabled();
}

void CSettleRemindDlg::OnDestroy() {
  KillTimer(kTimeoutTimer);
  ReleaseRequest();
  CDialog::OnDestroy();
}
