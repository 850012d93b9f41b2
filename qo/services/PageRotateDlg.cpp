#include "qo/services/PageRotateDlg.h"
#include "win/ButtonTexts.h"

#include <algorithm>

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr char kCaption[] = "輪播設定";
constexpr char kRotateText[] = "自動輪播";
constexpr char kSecondsText[] = "間隔秒數:";

}  // namespace

CPageRotateDlg::CPageRotateDlg(CWnd* pParent, int nRotate, int nSeconds)
    : CDialog(kTemplateId, pParent),
      m_nRotate(nRotate ? 1 : 0),
      m_nSeconds(std::clamp(nSeconds, kMinSeconds, kMaxSeconds)) {
  SetTemplate(kDialogStyle, 160, 70, kCaption);
}

BOOL CPageRotateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_check.Create(kRotateText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                 rc(7, 7, 153, 19), this, kRotateCheck);
  m_label.Create(kSecondsText, WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 27, 60, 37), this);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                rc(62, 25, 110, 37), this, kSecondsEdit);
  m_edit.LimitText(4);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(46, 48, 96, 62), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(103, 48, 153, 62),
                     this, IDCANCEL);
  CheckDlgButton(kRotateCheck, m_nRotate ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(kSecondsEdit, static_cast<UINT>(m_nSeconds), FALSE);
  return TRUE;
}

void CPageRotateDlg::OnOK() {
  m_nRotate = IsDlgButtonChecked(kRotateCheck) == BST_CHECKED ? 1 : 0;
  BOOL ok = FALSE;
  const UINT seconds = GetDlgItemInt(kSecondsEdit, &ok, FALSE);
  // An empty or zero period would rotate without pause: the smallest period stands in.
  if (ok)
    m_nSeconds = std::clamp(static_cast<int>(std::min<UINT>(seconds, kMaxSeconds)), kMinSeconds,
                            kMaxSeconds);
  CDialog::OnOK();
}
