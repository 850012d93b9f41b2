#include "qo/trade/CloseChoiceDlg.h"

#include "win/Module.h"

namespace {
constexpr UINT kCcdCaptionId = 57344;
constexpr UINT kCcdPromptId = 38291;
constexpr UINT kCcdCloseWindowTextId = 38292;
constexpr UINT kCcdExitProgramTextId = 38293;
constexpr UINT kCcdCancelTextId = 59251;
}  // namespace

CCloseChoiceDlg::CCloseChoiceDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 180, 86,
              win::LoadStringText(kCcdCaptionId));
}

BOOL CCloseChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_prompt.Create(win::LoadStringText(kCcdPromptId).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                  rc(7, 7, 173, 19), this, 0xFFFF);
  m_radioClose.Create(win::LoadStringText(kCcdCloseWindowTextId).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                      rc(14, 23, 173, 35), this, kCloseWindowRadio);
  m_radioExit.Create(win::LoadStringText(kCcdExitProgramTextId).c_str(),
                     WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, rc(14, 39, 173, 51), this,
                     kExitProgramRadio);
  m_btnOk.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(66, 62, 116, 76),
                 this, IDOK);
  m_btnCancel.Create(win::LoadStringText(kCcdCancelTextId).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(123, 62, 173, 76), this, IDCANCEL);
  if (m_nChoice != 1) m_nChoice = 0;
  CheckRadioButton(kCloseWindowRadio, kExitProgramRadio,
                   m_nChoice == 1 ? kExitProgramRadio : kCloseWindowRadio);
  return TRUE;
}

BOOL CCloseChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if ((id == kCloseWindowRadio || id == kExitProgramRadio) && HIWORD(wParam) == BN_CLICKED) {
    m_nChoice = id - kCloseWindowRadio;
    // A click sent as a command (not by the mouse) still checks the button.
    CheckRadioButton(kCloseWindowRadio, kExitProgramRadio, id);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
