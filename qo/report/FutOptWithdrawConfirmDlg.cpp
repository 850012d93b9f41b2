/*
 * Sends one withdrawal application, or the cancel of one, and turns the outcome into the dialog's
 * end code. The mode, the fields, the service object and the account have to be set before the
 * dialog runs, since OnInitDialog picks the prompt from the mode and RunRequest reads the rest.
 * OnOK calls RunRequest, which fills the parameter block, adds the account, has the request
 * signed, runs it and reads the verdict.
 */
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
constexpr UINT kNoAnswer = 60080;

// The length is deduced from the array type, so a call cannot pass a wrong size and a plain
// pointer does not compile.
template <std::size_t N>
void CopyField(const std::string& text, char (&field)[N]) {
  win::CopyUtf8Prefix(text, field, N);
}

}  // namespace

CFutOptWithdrawConfirmDlg::CFutOptWithdrawConfirmDlg(CWnd* pParent)
    : CWithdrawConfirmDlgBase(pParent) {}

CFutOptWithdrawConfirmDlg::~CFutOptWithdrawConfirmDlg() {
  if (m_pObject) m_pObject->Release();
  std::memset(&m_account, 0, sizeof m_account);
}

void CFutOptWithdrawConfirmDlg::SetServiceObject(ITSObject* pObject) {
  // Taking the new reference first keeps the object alive when the same one is set again. Null
  // just drops the old reference.
  if (pObject) pObject->AddRef();
  if (m_pObject) m_pObject->Release();
  m_pObject = pObject;
}

void CFutOptWithdrawConfirmDlg::SetAccountInfo(const NXP_ACCOUNT_INFO& info) { m_account = info; }

BOOL CFutOptWithdrawConfirmDlg::OnInitDialog() {
  CreateConfirmControls(m_bCancelMode ? kCancelPrompt : kApplyPrompt);
  return TRUE;
}

// The framework's own cancel would end with IDCANCEL, which is 2 and would read as kEndRefused.
void CFutOptWithdrawConfirmDlg::OnCancel() { EndDialog(kEndClosed); }

void CFutOptWithdrawConfirmDlg::OnOK() {
  // One press sends once: a refused application is not sent again from here.
  m_btnOk.EnableWindow(FALSE);
  const int end = RunRequest();
  if (end) EndDialog(end);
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
    // An empty currency stops the application before a request is created; it then ends in the
    // general failure text below.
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
  // The short circuit keeps a null request away from AddAccInfo and the signing.
  ran = ran && held.request->AddAccInfo(&m_account) >= 0 &&
        model->RequestDoSign(m_strServiceID, m_strUID, held.request, m_nAccType, this, -1,
                             NXP_CADATA_REQUEST);
  if (ran) {
    if (!model->HandleRequest(held.request, &held.result, 0) || !held.result) {
      // A request that ran without a result ends with 8 in both modes, the same code as Cancel;
      // only the cancel mode tells the user.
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
      // The message may fill its field without a closing zero, so its length is bounded. An empty
      // one gives way to the general text.
      if (record)
        failure.assign(record->szMessage, strnlen(record->szMessage, sizeof record->szMessage));
    }
  }
  if (failure.empty()) failure = win::LoadStringText(m_bCancelMode ? kCancelFailed : kApplyFailed);
  m_text.SetWindowText(failure.c_str());
  return m_bCancelMode ? kEndRefused : 0;
}
