#include "qo/session/VersionNoticeDlg.h"

#include "win/Module.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr UINT kAppTitleText = 57344;
constexpr char kUpdateText[] = "更新";
constexpr char kCloseText[] = "關閉";
// The label is drawn straight on the dialog: the dialog's face behind dark-blue text.
constexpr COLORREF kLabelTextColour = RGB(0, 0, 128);

}  // namespace

CVersionNoticeDlg::CVersionNoticeDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {
  SetTemplate(kDialogStyle, 220, 96, win::LoadStringText(kAppTitleText));
}

BOOL CVersionNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_label.Create(m_strText.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                 rc(7, 7, 213, 66), this, kTextLabel);
  m_label.SetControlColors(kLabelTextColour, CLR_INVALID);
  m_btnUpdate.Create(kUpdateText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                     rc(106, 74, 156, 88), this, IDOK);
  m_btnClose.Create(kCloseText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(163, 74, 213, 88), this,
                    IDCANCEL);
  return TRUE;
}
