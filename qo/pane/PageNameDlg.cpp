#include "qo/pane/PageNameDlg.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr char kCaption[] = "重新命名";
constexpr char kLabel[] = "名稱:";

}  // namespace

CPageNameDlg::CPageNameDlg(const std::string& name, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_strName(name) {
  SetTemplate(kDialogStyle, 180, 54, kCaption);
}

BOOL CPageNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_label.Create(kLabel, WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 9, 40, 19), this);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rc(42, 7, 173, 19),
                this, kNameEdit);
  m_btnOk.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(66, 32, 116, 46),
                 this, IDOK);
  m_btnCancel.Create("Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(123, 32, 173, 46), this,
                     IDCANCEL);
  SetDlgItemText(kNameEdit, m_strName.c_str());
  GotoDlgCtrl(&m_edit);
  return FALSE;
}

void CPageNameDlg::OnOK() {
  GetDlgItemText(kNameEdit, m_strName);
  CDialog::OnOK();
}
