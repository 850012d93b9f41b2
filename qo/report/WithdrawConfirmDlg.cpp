/*
 * Builds the confirmation dialog in code, turns a failed answer into text and releases what a run
 * held. A derived dialog calls CreateConfirmControls first, since GetShownText gives an empty
 * string until the text control has a window.
 */
#include "qo/report/WithdrawConfirmDlg.h"

#include "qoTrade/DealMgr.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr UINT kWithdrawCodeCaption = 37438;
constexpr UINT kWithdrawMessageCaption = 37439;

}  // namespace

CWithdrawConfirmDlgBase::CWithdrawConfirmDlgBase(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 80, "");
}

CWithdrawConfirmDlgBase::CHeld::~CHeld() {
  // A run may stop at any stage, so members still null are skipped.
  if (typed) typed->Release();
  if (result) result->Release();
  if (request) request->Release();
}

std::string CWithdrawConfirmDlgBase::GetShownText() const {
  std::string text;
  if (m_text.m_hWnd) m_text.GetWindowText(text);
  return text;
}

void CWithdrawConfirmDlgBase::CreateConfirmControls(UINT nPrompt) {
  // Positions are in dialog units; MapDialogRect turns them into pixels for the dialog's font.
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
  // The base initialisation runs here, once the controls exist, so a caller need not run it again.
  CDialog::OnInitDialog();
  m_text.SetWindowText(win::LoadStringText(nPrompt).c_str());
}

std::string CWithdrawConfirmDlgBase::CodeFailureText(ITSResult* pResult) {
  // A null pointer must not reach std::string, so it becomes an empty text.
  const std::string code = pResult->GetErrorCode() ? pResult->GetErrorCode() : "";
  const std::string message = pResult->GetDescription() ? pResult->GetDescription() : "";
  std::string text;
  CDealMgr* model = DealMgr();
  // The answer's own code is looked up first, then its numeric result code.
  if ((!code.empty() && model->XferErrorCode(code, text)) ||
      model->XferErrorCode(pResult->GetResultCode(), text))
    return text;
  if (code.empty() && message.empty()) return std::string();
  return win::LoadStringText(kWithdrawCodeCaption) + ":" + code + "\n" +
         win::LoadStringText(kWithdrawMessageCaption) + ":" + message;
}
