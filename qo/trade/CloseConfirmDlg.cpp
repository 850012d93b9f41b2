#include "qo/trade/CloseConfirmDlg.h"

#include "win/Module.h"

namespace {
constexpr UINT kCaptionId = 57344;
constexpr UINT kPromptId = 38291;
constexpr UINT kCloseWindowTextId = 38292;
constexpr UINT kExitProgramTextId = 38293;
}  // namespace

CCloseConfirmDlg::CCloseConfirmDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 180, 86,
              win::LoadStringText(kCaptionId));
}

BOOL CCloseConfirmDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_prompt.Create(win::LoadStringText(kPromptId).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                  rc(7, 7, 173, 19), this, 0xFFFF);
  m_radioClose.Create(win::LoadStringText(kCloseWindowTextId).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                      rc(14, 23, 173, 35), this, kCloseWindowRadio);
  m_radioExit.Create(win::LoadStringText(kExitProgramTextId).c_str(),
                     WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, rc(14, 39, 173, 51), this,
                     kExitProgramRadio);
  m_btnOk.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(66, 62, 116, 76),
                 this, IDOK);
  m_btnCancel.Create("Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(123, 62, 173, 76), this,
                     IDCANCEL);
  CheckRadioButton(kCloseWindowRadio, kExitProgramRadio,
                   m_nChoice == 1 ? kExitProgramRadio : kCloseWindowRadio);
  return TRUE;
}

void CCloseConfirmDlg::OnOK() {
  m_nChoice = IsDlgButtonChecked(kExitProgramRadio) ? 1 : 0;
  CDialog::OnOK();
}
