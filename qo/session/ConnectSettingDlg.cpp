#include "qo/session/ConnectSettingDlg.h"

#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qoCommon/QoModal.h"

namespace {

constexpr DWORD kConnectDlgStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kConnectRadioStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kConnectButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

CRect ConnectDlgRect(const CDialog* pDlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  pDlg->MapDialogRect(&rect);
  return rect;
}

}  // namespace

CConnectSettingDlg::CConnectSettingDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(kConnectDlgStyle, 200, 86, "連線設定");
}

void CConnectSettingDlg::LoadFrom(const CProxySetting& setting) {
  m_nProxyInUse = setting.m_nAutoProxy ? 0 : 1;
  m_strProxyHost = setting.m_strProxyIP;
  m_nProxyPort = setting.m_nProxyPort;
  m_nProxyAuth = setting.m_nAuthProxy;
  m_strProxyUser = setting.m_strAuthID;
  m_strProxyPassword = setting.m_strAuthPwd;
  m_nRTWay = setting.m_nAutoRT ? 0 : 1;
  m_nRTOption = setting.m_nNonAutoRTOption;
}

void CConnectSettingDlg::StoreTo(CProxySetting& setting) const {
  setting.m_nAutoProxy = m_nProxyInUse == 1 ? 0 : 1;
  setting.m_strProxyIP = m_strProxyHost;
  setting.m_nProxyPort = m_nProxyPort;
  setting.m_nAuthProxy = m_nProxyAuth;
  setting.m_strAuthID = m_strProxyUser;
  setting.m_strAuthPwd = m_strProxyPassword;
  setting.m_nAutoRT = m_nRTWay == 1 ? 0 : 1;
  if (CLoginInfo* info = GetLoginInfo()) info->m_nRTMode = m_nRTWay == 1 ? 1 : 0;
  setting.m_nNonAutoRTOption = m_nRTOption;
}

BOOL CConnectSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_radioAuto.Create("自動選擇即時連線方式", kConnectRadioStyle | WS_GROUP,
                     ConnectDlgRect(this, 7, 7, 150, 19), this, kAutoRadio);
  m_radioNonAuto.Create("指定即時連線方式", kConnectRadioStyle,
                        ConnectDlgRect(this, 7, 24, 150, 36), this, kNonAutoRadio);
  m_btnOption.Create("選項...", kConnectButtonStyle, ConnectDlgRect(this, 150, 23, 193, 37), this,
                     kOptionButton);
  m_staticServerLabel.Create("登入伺服器：", WS_CHILD | WS_VISIBLE | SS_LEFT,
                             ConnectDlgRect(this, 7, 44, 57, 56), this);
  m_staticServer.Create(m_strServerText.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                        ConnectDlgRect(this, 57, 44, 193, 56), this, kServerText);
  m_btnOK.Create("確定", kConnectButtonStyle | BS_DEFPUSHBUTTON,
                 ConnectDlgRect(this, 87, 63, 137, 77), this, IDOK);
  m_btnCancel.Create("取消", kConnectButtonStyle, ConnectDlgRect(this, 143, 63, 193, 77), this,
                     IDCANCEL);
  CheckRadioButton(kAutoRadio, kNonAutoRadio, m_nRTWay == 1 ? kNonAutoRadio : kAutoRadio);
  return TRUE;
}

BOOL CConnectSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kAutoRadio:
        m_nRTWay = 0;
        return TRUE;
      case kNonAutoRadio:
        m_nRTWay = 1;
        return TRUE;
      case kOptionButton: {
        CRTOptionDlg dlg(m_nRTOption, this);
        if (qoDoModal(&dlg) == IDOK) m_nRTOption = dlg.GetValue();
        return TRUE;
      }
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---- The option of the non-automatic way ----

CRTOptionDlg::CRTOptionDlg(int nValue, CWnd* pParent) : CDialog(IDD, pParent), m_nValue(nValue) {
  SetTemplate(kConnectDlgStyle, 160, 70, "即時連線選項");
}

BOOL CRTOptionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_radios[0].Create("HTTP 輪詢", kConnectRadioStyle | WS_GROUP,
                     ConnectDlgRect(this, 7, 7, 150, 19), this, kOption0Radio);
  m_radios[1].Create("HTTP 串流", kConnectRadioStyle, ConnectDlgRect(this, 7, 24, 150, 36), this,
                     kOption1Radio);
  m_btnOK.Create("確定", kConnectButtonStyle | BS_DEFPUSHBUTTON,
                 ConnectDlgRect(this, 47, 49, 97, 63), this, IDOK);
  m_btnCancel.Create("取消", kConnectButtonStyle, ConnectDlgRect(this, 103, 49, 153, 63), this,
                     IDCANCEL);
  CheckRadioButton(kOption0Radio, kOption1Radio, m_nValue == 1 ? kOption1Radio : kOption0Radio);
  // The dialog sets the focus itself.
  return FALSE;
}

void CRTOptionDlg::OnOK() {
  m_nValue = GetCheckedRadioButton(kOption0Radio, kOption1Radio) == kOption1Radio ? 1 : 0;
  EndDialog(IDOK);
}

BOOL RunConnectSettingDialog(CWnd* pOwner, const std::string& serverText) {
  CLoginInfo* info = GetLoginInfo();
  if (!info) return FALSE;
  CProxySetting setting;
  info->GetProxySetting(setting);
  CConnectSettingDlg dlg(pOwner);
  dlg.LoadFrom(setting);
  dlg.SetServerText(serverText);
  if (qoDoModal(&dlg) != IDOK) return FALSE;
  dlg.StoreTo(setting);
  info->SetProxySetting(setting);
  info->SerializeRegistry(0);
  return TRUE;
}
