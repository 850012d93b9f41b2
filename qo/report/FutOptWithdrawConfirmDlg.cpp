#include "qo/report/FutOptWithdrawConfirmDlg.h"

#include <cstring>

#include "qo/base/AppWnd.h"
#include "qoTrade/DealMgr.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CFutOptWithdrawConfirmDlg, CDialog)

namespace {

constexpr UINT kApplyPrompt = 37467;
constexpr UINT kApplyFailed = 37468;
constexpr UINT kCancelPrompt = 37470;
constexpr UINT kCancelFailed = 37471;
constexpr UINT kCodeCaption = 37438;
constexpr UINT kMessageCaption = 37439;
constexpr UINT kNoAnswer = 60080;

template <std::size_t N>
void CopyField(const std::string& text, char (&field)[N]) {
  win::CopyUtf8Prefix(text, field, N);
}

// Each reference the run takes is let go on every path.
struct CHeld {
  ITSRequest* request = nullptr;
  ITSResult* result = nullptr;
  ITSUnknown* typed = nullptr;
  ~CHeld() {
    if (typed) typed->Release();
    if (result) result->Release();
    if (request) request->Release();
  }
};

}  // namespace

CFutOptWithdrawConfirmDlg::CFutOptWithdrawConfirmDlg(CWnd* pParent)
    : CDialog(kTemplateId, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 80, "");
}

CFutOptWithdrawConfirmDlg::~CFutOptWithdrawConfirmDlg() {
  if (m_pObject) m_pObject->Release();
  std::memset(&m_account, 0, sizeof m_account);
}

void CFutOptWithdrawConfirmDlg::SetServiceObject(ITSObject* pObject) {
  if (pObject) pObject->AddRef();
  if (m_pObject) m_pObject->Release();
  m_pObject = pObject;
}

void CFutOptWithdrawConfirmDlg::SetAccountInfo(const NXP_ACCOUNT_INFO& info) { m_account = info; }

std::string CFutOptWithdrawConfirmDlg::GetShownText() const {
  std::string text;
  if (m_text.m_hWnd) m_text.GetWindowText(text);
  return text;
}

BOOL CFutOptWithdrawConfirmDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_text.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 193, 50), this, kTextId);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(40, 58, 95, 72), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(105, 58, 160, 72),
                     this, IDCANCEL);
  CDialog::OnInitDialog();
  m_text.SetWindowText(win::LoadStringText(m_bCancelMode ? kCancelPrompt : kApplyPrompt).c_str());
  return TRUE;
}

void CFutOptWithdrawConfirmDlg::OnCancel() { EndDialog(kEndClosed); }

void CFutOptWithdrawConfirmDlg::OnOK() {
  // One press sends once: a refused application is not sent again from here.
  m_btnOk.EnableWindow(FALSE);
  const int end = RunRequest();
  if (end) EndDialog(end);
}

std::string CFutOptWithdrawConfirmDlg::CodeFailureText(ITSResult* pResult) {
  const std::string code = pResult->GetErrorCode() ? pResult->GetErrorCode() : "";
  const std::string message = pResult->GetDescription() ? pResult->GetDescription() : "";
  std::string text;
  CDealMgr* model = DealMgr();
  if ((!code.empty() && model->XferErrorCode(code, text)) ||
      model->XferErrorCode(pResult->GetResultCode(), text))
    return text;
  if (code.empty() && message.empty()) return std::string();
  return win::LoadStringText(kCodeCaption) + ":" + code + "\n" +
         win::LoadStringText(kMessageCaption) + ":" + message;
}

int CFutOptWithdrawConfirmDlg::RunRequest() {
  CHeld held;
  std::string failure;
  bool ran = false;
  if (!m_bCancelMode) {
    NXP_TFX_WithdrawParam param;
    std::memset(&param, 0, sizeof param);
    CopyField(m_strBankID, param.szBankID);
    CopyField(m_strBankAccount, param.szBankAccount);
    param.dAmount = m_dAmount;
    CopyField(m_strCurrency, param.szCurrency);
    param.cKind = NXP_TFX_WITHDRAW_KIND;
    ran = !m_strCurrency.empty() && NXPRequest_TFXWithdraw(m_pObject, &held.request, &param) &&
          held.request;
  } else {
    NXP_TFX_WithdrawCancelParam param;
    std::memset(&param, 0, sizeof param);
    CopyField(m_strBankID, param.szBankID);
    CopyField(m_strBankAccount, param.szBankAccount);
    param.nApplyTime = m_nApplyTime;
    CopyField(m_strReference, param.szReference);
    param.cKind = NXP_TFX_WITHDRAW_KIND;
    ran = NXPRequest_TFXWithdrawCancel(m_pObject, &held.request, &param) && held.request;
  }
  CDealMgr* model = DealMgr();
  ran = ran && held.request->AddAccInfo(&m_account) >= 0 &&
        model->RequestDoSign(m_strServiceID, m_strUID, held.request, m_nAccType, this, -1,
                             NXP_CADATA_REQUEST);
  if (ran) {
    if (!model->HandleRequest(held.request, &held.result, 0) || !held.result) {
      if (m_bCancelMode) ShowMessageBoxId(this, kNoAnswer, 0);
      return kEndClosed;
    }
    if (held.result->GetResultCode() != 0) {
      failure = CodeFailureText(held.result);
    } else {
      const NXP_TFX_WITHDRAW_REC* record = nullptr;
      if (!m_bCancelMode) {
        ITSResultTFXWithdraw* verdict = nullptr;
        if (NXPResult_TFXWithdraw(held.result, &verdict) && verdict) {
          held.typed = verdict;
          record = verdict->GetRecord();
        }
      } else {
        ITSResultTFXWithdrawCancel* verdict = nullptr;
        if (NXPResult_TFXWithdrawCancel(held.result, &verdict) && verdict) {
          held.typed = verdict;
          record = verdict->GetRecord();
        }
      }
      if (record && record->nCode == 0) return kEndAccepted;
      if (record)
        failure.assign(record->szMessage, strnlen(record->szMessage, sizeof record->szMessage));
    }
  }
  if (failure.empty()) failure = win::LoadStringText(m_bCancelMode ? kCancelFailed : kApplyFailed);
  m_text.SetWindowText(failure.c_str());
  return m_bCancelMode ? kEndRefused : 0;
}
