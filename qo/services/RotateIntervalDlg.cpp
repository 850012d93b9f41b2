#include "qo/services/RotateIntervalDlg.h"

#include "win/ButtonTexts.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kRotateChild = WS_CHILD | WS_VISIBLE;
constexpr char kCaption[] = "輪播設定";
constexpr char kOffText[] = "不輪播(&N)";
constexpr char kOnText[] = "自動輪播(&A)";
constexpr char kSecondsText[] = "間隔(&I):";
constexpr char kUnitText[] = "秒 (3-180)";

}  // namespace

CRotateIntervalDlg::CRotateIntervalDlg(CWnd* pParent, int nOn, int nSeconds)
    : CDialog(kTemplateId, pParent), m_nOn(nOn ? 1 : 0), m_nSeconds(nSeconds) {
  SetTemplate(kDialogStyle, 170, 78, kCaption);
}

BOOL CRotateIntervalDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_radOff.Create(kOffText, kRotateChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, rc(7, 7, 80, 19),
                  this, kOffRadio);
  m_radOn.Create(kOnText, kRotateChild | BS_AUTORADIOBUTTON, rc(84, 7, 163, 19), this, kOnRadio);
  m_label.Create(kSecondsText, kRotateChild | SS_LEFT, rc(7, 29, 50, 39), this);
  m_spin.Create(kRotateChild | WS_TABSTOP | WS_GROUP, rc(52, 26, 100, 39), this, kSecondsSpin);
  m_unit.Create(kUnitText, kRotateChild | SS_LEFT, rc(104, 29, 163, 39), this);
  m_btnOk.Create(win::kOkText, kRotateChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                 rc(56, 56, 106, 70), this, IDOK);
  m_btnCancel.Create(win::kCancelText, kRotateChild | WS_TABSTOP, rc(113, 56, 163, 70), this, IDCANCEL);

  CheckDlgButton(kOffRadio, m_nOn ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kOnRadio, m_nOn ? BST_CHECKED : BST_UNCHECKED);
  m_spin.SetRange(kMinSeconds, kMaxSeconds);
  m_spin.SetDP(0);
  m_spin.SetUseInnerMinMax(TRUE);
  m_spin.SetUsePrecision(TRUE);
  // Shows the seconds through the data exchange.
  return CDialog::OnInitDialog();
}

void CRotateIntervalDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_SpinBox(pDX, kSecondsSpin, m_spin, kMinSeconds, kMaxSeconds, 0, m_nSeconds);
  DDV_MinMaxSpinBox(pDX, kSecondsSpin, m_spin, kMinSeconds, kMaxSeconds, 0, m_nSeconds);
}

void CRotateIntervalDlg::OnOK() {
  m_nOn = IsDlgButtonChecked(kOffRadio) == BST_CHECKED ? 0 : 1;
  CDialog::OnOK();
}
