#include "qo/session/LoginDlg.h"
#include "qo/base/Messages.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/session/ConnectSettingDlg.h"
#include "qo/session/DataRefresh.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/StockMgrLink.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "win/Module.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"

namespace {

using session::detail::FieldText;

// Texts of the resource library.
constexpr UINT kTextEmptyFields = 37069;
constexpr UINT kTextCancel = 37073;
constexpr UINT kTextLogin = 37074;
constexpr UINT kTextStop = 37075;
constexpr UINT kTextBackupServer = 37076;
constexpr UINT kTextStartFailed = 37077;
constexpr UINT kTextBadAddress = 37078;
constexpr UINT kTextConnecting = 37079;
constexpr UINT kTextWaiting = 37080;
constexpr UINT kTextLoggedIn = 37081;
constexpr UINT kTextRefreshDone = 37085;
constexpr UINT kTextRefreshFailed = 37087;
constexpr UINT kTextRefresh = 37088;
constexpr UINT kTextAskBackup = 37090;
constexpr UINT kTextNote = 43785;
constexpr UINT kTextDataSetChanged = 59347;

// The frame manager's broadcast to the main frames after a login (wParam 3, then 4).

constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

std::string ResText(UINT id) { return win::LoadStringText(id); }

// Four numbers separated by dots, nothing else.
bool IsDottedAddress(const std::string& text) {
  int a = 0, b = 0, c = 0, d = 0, used = 0;
  return std::sscanf(text.c_str(), "%d.%d.%d.%d%n", &a, &b, &c, &d, &used) == 4 &&
         used == static_cast<int>(text.size());
}

}  // namespace

CLoginDlg::CLoginDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER, 230,
              180, ResText(kTextLogin));
}

CLoginDlg::~CLoginDlg() = default;

CMgrQov* CLoginDlg::Mgr() { return GetMgrQov(); }

void CLoginDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kUserEdit, m_strUserName);
  DDX_Text(pDX, kPasswordEdit, m_strPassword);
}

void CLoginDlg::CreateControls() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  auto anchor = [this](CWnd& wnd, const CRect& rect, int moveX, int moveY, int growX, int growY) {
    m_anchors.Add(wnd, rect, moveX, moveY, growX, growY);
  };

  CRect r = rc(7, 7, 223, 27);
  m_staticNote.Create(ResText(kTextNote).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, r, this,
                      kNoteStatic);
  anchor(m_staticNote, r, 0, 0, 1, 1);

  m_labels[0].Create("帳號", WS_CHILD | WS_VISIBLE, rc(7, 32, 52, 42), this, 0xFFFF);
  r = rc(55, 30, 223, 42);
  m_editUser.Create(kEditStyle, r, this, kUserEdit);
  anchor(m_editUser, r, 0, 0, 1, 0);

  m_labels[1].Create("密碼", WS_CHILD | WS_VISIBLE, rc(7, 48, 52, 58), this, 0xFFFF);
  r = rc(55, 46, 223, 58);
  m_editPassword.Create(kEditStyle | ES_PASSWORD, r, this, kPasswordEdit);
  anchor(m_editPassword, r, 0, 0, 1, 0);

  m_labels[2].Create("伺服器", WS_CHILD | WS_VISIBLE, rc(7, 64, 52, 74), this, 0xFFFF);
  r = rc(55, 62, 223, 120);
  m_comboServer.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, r, this,
                       kServerCombo);
  anchor(m_comboServer, r, 0, 0, 1, 0);
  r = rc(55, 62, 223, 74);
  m_editAddress.Create(kEditStyle, r, this, kAddressEdit);
  anchor(m_editAddress, r, 0, 0, 1, 0);

  m_checkAutoLogin.Create("自動登入", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                          rc(55, 78, 160, 90), this, kAutoLoginCheck);
  m_staticHidden.Create("", WS_CHILD | WS_VISIBLE, rc(165, 78, 223, 90), this, kHiddenItem);

  r = rc(7, 94, 223, 152);
  m_editStatus.Create(
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
      r, this, kStatusEdit);
  anchor(m_editStatus, r, 0, 0, 1, 0);

  r = rc(7, 158, 67, 172);
  m_btnNetwork.Create("網路設定", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this, kNetworkButton);
  anchor(m_btnNetwork, r, 0, 1, 0, 0);
  r = rc(115, 158, 167, 172);
  m_btnOK.Create(ResText(kTextLogin).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 r, this, IDOK);
  anchor(m_btnOK, r, 1, 1, 0, 0);
  r = rc(171, 158, 223, 172);
  m_btnCancel.Create(ResText(kTextCancel).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this,
                     IDCANCEL);
  anchor(m_btnCancel, r, 1, 1, 0, 0);

  CRect client;
  GetClientRect(&client);
  m_anchors.Start(client.Width(), client.Height());
}

void CLoginDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_anchors.Layout(cx, cy);
}

BOOL CLoginDlg::OnInitDialog() {
  CreateControls();
  CDialog::OnInitDialog();
  Reset();
  CLoginInfo* info = GetLoginInfo();
  if (info->m_nAutoPro != 0 && !m_strPassword.empty())
    PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  SetDlgItemText(kNoteStatic, ResText(kTextNote).c_str());
  return FALSE;  // the focus is set
}

void CLoginDlg::Reset() {
  FillServerBox();
  SetIdleState();
  m_btnCancel.SetWindowText(ResText(kTextCancel).c_str());
  m_editStatus.SetWindowText("");
  if (CWnd* item = GetDlgItem(kHiddenItem)) {
    item->ShowWindow(SW_HIDE);
    item->EnableWindow(FALSE);
  }
  if (m_editUser.GetWindowTextLength() > 0) {
    m_editPassword.SetFocus();
  } else {
    m_editUser.SetFocus();
    m_editUser.SetSel(0, -1);
  }
}

void CLoginDlg::FillServerBox() {
  CMgrQov* mgr = Mgr();
  m_comboServer.ResetContent();
  int selectedPos = -1;
  const int records = mgr->GetServerCount();
  const int saved = mgr->GetSelectedServer();
  for (int i = 0; i < records; ++i) {
    // The manager hands out the chosen record only: choose each in turn, then restore.
    QOV_SERVERINFO record;
    mgr->SetSelectedServer(i);
    const BOOL ok = mgr->GetCurrentServerRecord(record);
    mgr->SetSelectedServer(saved);
    if (!ok || record.nBackup != 0) continue;
    std::string name = FieldText(record.szName, sizeof record.szName);
    if (name.empty()) name = FieldText(record.szHost, sizeof record.szHost);
    const int pos = m_comboServer.AddString(name.c_str());
    m_comboServer.SetItemData(pos, static_cast<DWORD_PTR>(i));
    if (i == mgr->GetSelectedServer()) selectedPos = pos;
  }
  m_nShownCount = m_comboServer.GetCount();
  m_nBackupCount = records - m_nShownCount;
  if (m_nShownCount == 0) {
    if (!mgr->GetTypedAddress().empty())
      m_editAddress.SetWindowText(mgr->GetTypedAddress().c_str());
    m_comboServer.ShowWindow(SW_HIDE);
    m_comboServer.EnableWindow(FALSE);
  } else {
    m_editAddress.ShowWindow(SW_HIDE);
    m_editAddress.EnableWindow(FALSE);
    m_comboServer.SetCurSel(selectedPos < 0 ? 0 : selectedPos);
  }
  // The server is the remembered one; only the backup question changes it.
  m_comboServer.EnableWindow(FALSE);

  CLoginInfo* info = GetLoginInfo();
  m_checkAutoLogin.SetCheck(info->m_nAutoPro != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (info->m_nAutoPro == 2) {
    m_checkAutoLogin.EnableWindow(FALSE);
    if (!m_strPassword.empty()) m_editPassword.EnableWindow(FALSE);
  }
}

void CLoginDlg::SetIdleState() {
  m_btnOK.EnableWindow(TRUE);
  m_btnOK.SetWindowText(ResText(kTextLogin).c_str());
  m_btnCancel.EnableWindow(TRUE);
  m_btnNetwork.EnableWindow(TRUE);
  Mgr()->SetState(CMgrQov::kNotConnected);
}

void CLoginDlg::SetLoggingInState() {
  m_btnOK.EnableWindow(TRUE);
  m_btnOK.SetWindowText(ResText(kTextStop).c_str());
  m_btnCancel.EnableWindow(FALSE);
  m_btnNetwork.EnableWindow(FALSE);
  Mgr()->SetState(CMgrQov::kLoggingIn);
}

void CLoginDlg::AddStatusLine(const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::string box;
  m_editStatus.GetWindowText(box);
  box += std::string(stamp) + " " + text + "\r\n";
  m_editStatus.SetWindowText(box.c_str());
  const int end = m_editStatus.GetWindowTextLength();
  m_editStatus.SetSel(end, end);
}

BOOL CLoginDlg::CheckServer() {
  CMgrQov* mgr = Mgr();
  if (m_bSwitchToBackup) {
    OnServerSelChange();
    m_bSwitchToBackup = FALSE;
  }
  if (m_comboServer.GetCount() == 0) {
    if (!m_editAddress.GetSafeHwnd()) {
      ShowMessageBoxId(this, kTextStartFailed, MB_OK);
      return FALSE;
    }
    std::string address;
    m_editAddress.GetWindowText(address);
    address = win::Trim(address);
    if (!IsDottedAddress(address)) {
      ShowMessageBoxId(this, kTextBadAddress, MB_OK);
      m_editAddress.SetFocus();
      m_editAddress.SetSel(0, -1);
      return FALSE;
    }
    mgr->SetSelectedServer(-1);
    mgr->SetTypedAddress(address);
    return TRUE;
  }
  if (m_comboServer.GetCurSel() != CB_ERR) {
    if (CWinApp* app = AfxGetApp())
      app->WriteProfileInt("Setting", "LastHostIdx", mgr->GetSelectedServer());
    return TRUE;
  }
  // After a switch to a backup server the box names it.
  std::string host, path;
  mgr->GetActiveServer(host, path);
  const std::string shown = ResText(kTextBackupServer) + "(" + host + "-" + path + ")";
  m_comboServer.SetWindowText(shown.c_str());
  return TRUE;
}

void CLoginDlg::OnServerSelChange() {
  const int sel = m_comboServer.GetCurSel();
  if (sel != CB_ERR)
    Mgr()->SetSelectedServer(static_cast<int>(m_comboServer.GetItemData(sel)));
  else
    Mgr()->SelectBackupServer(m_nBackupCount + 1);
}

void CLoginDlg::OnOK() {
  UpdateData(TRUE);
  m_bCancelled = FALSE;
  CMgrQov* mgr = Mgr();

  if (QOVIsLogin()) {
    // OK while a login runs means stop.
    mgr->SetAppInitState(APP_INIT_READY_UNREFRESHED);
    m_bCancelled = TRUE;
    if (mgr->GetSelectedServer() >= 0) {
      m_nShownCount = m_comboServer.GetCount();
      m_nBackupCount = mgr->GetServerCount() - m_nShownCount;
    }
    mgr->Connect(0, 1);
    SetIdleState();
    return;
  }
  if (!CheckServer()) return;

  m_strUserName = win::Trim(m_strUserName);
  m_strPassword = win::Trim(m_strPassword);
  if (m_strUserName.empty() || m_strPassword.empty()) {
    ShowMessageBoxId(this, kTextEmptyFields, MB_OK);
    (m_strUserName.empty() ? m_editUser : m_editPassword).SetFocus();
    return;
  }

  SetLoggingInState();
  std::string host, path;
  mgr->GetActiveServer(host, path);
  AddStatusLine(FormatResourceText(kTextConnecting, host));
  if (mgr->HandleConn(m_strUserName, m_strPassword, this, "")) {
    AddStatusLine(ResText(kTextWaiting));
  } else {
    SetIdleState();
    ShowMessageBoxId(this, kTextStartFailed, MB_OK);
  }
}

void CLoginDlg::OnCancel() { CDialog::OnCancel(); }

BOOL CLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kNetworkButton && code == BN_CLICKED) {
    OnNetworkSettings();
    return TRUE;
  }
  if (id == kServerCombo && code == CBN_SELCHANGE) {
    OnServerSelChange();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CLoginDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOV_NOTIFY_MESSAGE) {
    *pResult = OnLoginNotify(wParam, lParam);
    return TRUE;
  }
  if (message == QOM_WORKER_ENDED) {
    *pResult = OnRefreshResult(wParam, lParam);
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CLoginDlg::OnLoginNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != QOV_NOTIFY_LOGIN) return 0;
  // The user stopped this login: its late answer has nobody waiting.
  if (m_bCancelled) return 0;
  const int code = static_cast<int>(lParam);
  m_nLastResult = code;
  CWnd* hub = GetStockMgrWnd();
  if (hub && hub->GetSafeHwnd()) {
    alignas(8) BYTE record[QOV_NOTIFY_RECORD_SIZE] = {};
    const int32_t code32 = code;
    std::memcpy(record, &code32, sizeof code32);
    hub->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_LOGIN, reinterpret_cast<LPARAM>(record));
  }

  CMgrQov* mgr = Mgr();
  CLoginInfo* info = GetLoginInfo();
  if (code == QOV_LOGIN_OK) {
    if (mgr->OnLoginSucceeded(this, 0) == 2) {
      AddStatusLine(ResText(kTextDataSetChanged));
      SetIdleState();
      QOVAbort();
      info->Name(m_strUserName);
      info->Password(m_strPassword);
      return 0;
    }
    if (mgr->IsLoginRefused()) {
      // The service granted no exchange: the manager told the user and closed the session, so
      // the dialog waits for another login instead of reporting one.
      SetIdleState();
      return 0;
    }
    info->Name(m_strUserName);
    info->Password(m_strPassword);
    AddStatusLine(ResText(kTextLoggedIn));
    if (info->m_nDataRefreshed) {
      info->UpdateRTMode();
      GetMgrMv()->ConnectAfterLogin();
      Finish();
    } else {
      // The refresh window reconnects the quote engine when it ends.
      mgr->ShowDataInitDialog(this);
      Finish();
    }
    return 0;
  }
  if (code == QOV_LOGIN_VERSION_OLD) {
    EndDialog(IDCANCEL);
    return 0;
  }

  SetIdleState();
  mgr->Connect(0, 1);
  AddStatusLine(mgr->MessageTextForCode(code));
  int retry = 0;
  CMgrQov::MessageIdForCode(code, &retry);
  if (retry && mgr->GetSelectedServer() >= 0 && m_nBackupCount > 0) {
    if (ShowMessageBoxId(this, kTextAskBackup, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
        IDYES) {
      --m_nBackupCount;
      m_bSwitchToBackup = TRUE;
      CWinApp* app = AfxGetApp();
      if (!app || app->GetProfileInt("Qov", "EnableSelectHost", 0) == 0)
        m_comboServer.SetCurSel(-1);
      PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
  }
  return 0;
}

LRESULT CLoginDlg::OnRefreshResult(WPARAM wParam, LPARAM) {
  CMgrQov* mgr = Mgr();
  CLoginInfo* info = GetLoginInfo();
  if (wParam == REFRESH_STOPPED) return 0;
  if (wParam == REFRESH_DONE) {
    info->m_nDataRefreshed = 1;
    AddStatusLine(ResText(kTextRefresh) + ResText(kTextRefreshDone));
    mgr->SetAppInitState(APP_INIT_READY);
  } else {
    mgr->SetAppInitState(APP_INIT_READY_UNREFRESHED);
    AddStatusLine(ResText(kTextRefresh) + ResText(kTextRefreshFailed));
  }
  m_btnOK.SetWindowText(ResText(kTextStop).c_str());
  info->UpdateRTMode();
  GetMgrMv()->ConnectAfterLogin();
  Finish();
  return 0;
}

void CLoginDlg::Finish() {
  m_btnOK.EnableWindow(FALSE);
  EndDialog(IDOK);
  Mgr()->SetState(CMgrQov::kLoggedIn);
  Mgr()->RequestVersionCheck();
  CWnd* owner = m_pParentWnd ? m_pParentWnd : GetOwnerMainFrame(nullptr);
  if (owner && owner->GetSafeHwnd()) {
    owner->SetForegroundWindow();
    owner->BringWindowToTop();
  }
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) {
    for (WPARAM step : {WPARAM(3), WPARAM(4)})
      for (int i = 0; i < frameMgr->GetMainFrameCount(); ++i) {
        CMainFrameHost* frame = frameMgr->GetMainFrameHost(i);
        if (frame && frame->GetSafeHwnd()) frame->SendMessage(QOM_LOGIN_DONE, step, 0);
      }
  }
}

void CLoginDlg::OnNetworkSettings() { RunConnectSettingDialog(this); }

void CLoginDlg::OnDestroy() {
  CLoginInfo* info = GetLoginInfo();
  if (m_checkAutoLogin.GetSafeHwnd()) {
    const int checked = m_checkAutoLogin.GetCheck() == BST_CHECKED ? 1 : 0;
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt("Settings", "AutoPro", checked);
    if (info->m_nAutoPro != 2) info->m_nAutoPro = checked;
  }
  CDialog::OnDestroy();
}
