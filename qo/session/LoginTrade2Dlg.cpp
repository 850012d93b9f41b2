#include "qo/session/LoginTrade2Dlg.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "NXObj/NXObj.h"
#include "NXProxy2/TSObject.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/base/StockMgrLink.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/session/ConnectSettingDlg.h"
#include "qo/session/DataRefresh.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeLoginUi.h"
#include "qo/session/TradeSession.h"
#include "qoTrade/AutoCalcMsgBox.h"
#include "qoTrade/DealMgr.h"
#include "qoUtil/LayoutUtil.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"

IMPLEMENT_DYNAMIC(CLoginTrade2Dlg, CDialog)

namespace {

// Texts of the resource library.
constexpr UINT kLtLoginFailed = 37047;
constexpr UINT kLtNoBroker = 37059;
constexpr UINT kLtCancelled = 37062;
constexpr UINT kLtEmptyFields = 37069;
constexpr UINT kLtCancel = 37073;
constexpr UINT kLtLogin = 37074;
constexpr UINT kLtStop = 37075;
constexpr UINT kLtStartFailed = 37077;
constexpr UINT kLtWaiting = 37080;
constexpr UINT kLtLoggedIn = 37081;
constexpr UINT kLtRefreshDone = 37085;
constexpr UINT kLtRefreshFailed = 37087;
constexpr UINT kLtRefresh = 37088;
constexpr UINT kLtNoBranch = 37091;
constexpr UINT kLtBadBranch = 37092;
constexpr UINT kLtBalloonTitle = 38981;
constexpr UINT kLtBalloonText = 38982;
constexpr UINT kLtAppTitle = 57344;
constexpr UINT kLtEmptyId = 59387;
constexpr UINT kLtEmptyPassword = 59388;
constexpr UINT kLtMultiMarket1 = 63502;
constexpr UINT kLtMultiMarket2 = 63503;
constexpr UINT kLtMultiMarket3 = 63504;
constexpr int kLtMultiMarketWidth = 700;
// The kind of the broker's HTML message of the trade login.
constexpr int kLtHtmlMessageKind = 10002;

constexpr UINT kLtBalloonMs = 10000;
// Pixels between the buttons and the dialog's bottom edge.
constexpr int kLtBottomMargin = 12;
constexpr UINT_PTR kLtLaunchTimer = 1;  // a login an external launch asked for
constexpr UINT_PTR kLtFocusTimer = 2;

DWORD LastInputTime() {
  LASTINPUTINFO info{sizeof(LASTINPUTINFO), 0};
  return GetLastInputInfo(&info) ? info.dwTime : 0;
}

constexpr UINT kLtFutOptCommand = 11069;
// Errors after which the log line is enough: the data-set restart and the broker's own.
constexpr int kLtQuietError1 = -1;
constexpr int kLtQuietError2 = -1002;
constexpr int kLtLoginForceUpdate = 17;
// The service's own settings: the password page's address (field 2).
constexpr int kLtPasswordPageAction = 12010;
constexpr int kLtPasswordPageField = 2;
// The broker's password page when the service names none; a setting, so it can move.
constexpr char kLtPasswordPage[] = "https://www.ruvo.example/Password/Default.asp";

// The login methods in the order of their radio buttons.
constexpr int kLtMethods[4] = {NXP_LOGIN_METHOD_ID, NXP_LOGIN_METHOD_ACCOUNT,
                               NXP_LOGIN_METHOD_FUTOPT, NXP_LOGIN_METHOD_GENERAL};

std::string LtText(UINT id) { return win::LoadStringText(id); }

int LtMethodSlot(int method) {
  for (int i = 0; i < 4; ++i)
    if (kLtMethods[i] == method) return i;
  return -1;
}

std::string& LtMethodId(CTradeLoginSetting& s, int method) {
  switch (method) {
    case NXP_LOGIN_METHOD_ACCOUNT:
      return s.m_strTradeIVACNO;
    case NXP_LOGIN_METHOD_FUTOPT:
      return s.m_strTradeFOID;
    case NXP_LOGIN_METHOD_GENERAL:
      return s.m_strTradeGenID;
    default:
      return s.m_strTradePID;
  }
}

// The caption's "%s" replaced by the broker's name; the name never acts as a format.
std::string LtFillCaption(const std::string& format, const std::string& name) {
  const std::size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + name + format.substr(at + 2);
}

}  // namespace

CLoginTrade2Dlg::CLoginTrade2Dlg(CWnd* pParent) : CDialog(IDD, pParent) {
  // The caption is the format of the broker's name.
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER, 250,
              250, "%s");
}

CLoginTrade2Dlg::~CLoginTrade2Dlg() {
  if (m_pConfig) m_pConfig->Release();
}

CMgrNX2* CLoginTrade2Dlg::Mgr() { return GetMgrNX(); }

void CLoginTrade2Dlg::SetConfig(int nIndex, ITSConfig* pConfig) {
  if (pConfig) pConfig->AddRef();
  if (m_pConfig) m_pConfig->Release();
  m_nIndex = nIndex;
  m_pConfig = pConfig;
}

CEdit* CLoginTrade2Dlg::IdEdit(int nMethod) {
  const int slot = LtMethodSlot(nMethod);
  return slot < 0 ? nullptr : &m_editId[slot];
}

std::vector<std::string> CLoginTrade2Dlg::EntryTexts() {
  std::vector<std::string> texts;
  for (CEdit& edit : m_editId) {
    std::string text;
    if (edit.GetSafeHwnd()) edit.GetWindowText(text);
    texts.push_back(std::move(text));
  }
  texts.push_back(
      std::to_string(m_editPassword.GetSafeHwnd() ? m_editPassword.GetWindowTextLength() : 0));
  return texts;
}

int CLoginTrade2Dlg::GetSelectedMethod() const {
  const int id = GetCheckedRadioButton(kMethodRadio1, kMethodRadio1 + 3);
  return id >= kMethodRadio1 && id <= kMethodRadio1 + 3 ? kLtMethods[id - kMethodRadio1] : 0;
}

// ---- Controls and layout ----

void CLoginTrade2Dlg::CreateControls() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  auto anchor = [this](CWnd& wnd, const CRect& rect, int moveX, int moveY, int growX, int growY) {
    m_anchors.Add(wnd, rect, moveX, moveY, growX, growY);
  };
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

  CRect r = rc(7, 7, 243, 31);
  m_logo.Create("", kChild | SS_NOTIFY, r, this, kLogo);
  anchor(m_logo, r, 0, 0, 1, 0);

  m_frameMethod.Create("登入方式", kChild, rc(7, 35, 243, 45), this, kMethodFrame);
  static const char* const kMethodNames[4] = {"身分證", "證券帳號", "期貨帳號", "通用帳號"};
  for (int i = 0; i < 4; ++i)
    m_radioMethod[i].Create(kMethodNames[i],
                            kChild | WS_TABSTOP | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                            rc(7 + 59 * i, 47, 64 + 59 * i, 57), this, kMethodRadio1 + i);

  m_labelBranch.Create("分公司", kChild, rc(7, 63, 62, 73), this, kBranchLabel);
  r = rc(65, 61, 243, 130);
  m_comboBranch.Create(kChild | WS_TABSTOP | CBS_DROPDOWNLIST, r, this, kBranchCombo);
  anchor(m_comboBranch, r, 0, 0, 1, 0);

  static const char* const kIdNames[4] = {"身分證字號", "證券帳號", "期貨帳號", "登入帳號"};
  for (int i = 0; i < 4; ++i) {
    m_labelId[i].Create(kIdNames[i], kChild, rc(7, 79, 62, 89), this, kIdLabel1 + i);
    r = rc(65, 77, 243, 89);
    m_editId[i].Create(kEdit, r, this, kIdEdit1 + i);
    anchor(m_editId[i], r, 0, 0, 1, 0);
  }

  m_labelPassword.Create("交易密碼", kChild, rc(7, 95, 62, 105), this, 0xFFFF);
  r = rc(65, 93, 243, 105);
  m_editPassword.Create(kEdit | ES_PASSWORD, r, this, kPasswordEdit);
  anchor(m_editPassword, r, 0, 0, 1, 0);

  m_checkRemember.Create("記住帳號", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, rc(7, 110, 120, 120),
                         this, kRememberCheck);
  m_checkKeepPass.Create("記住密碼", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, rc(125, 110, 243, 120),
                         this, kKeepPassCheck);
  m_checkFutOpt.Create("繼續登入期貨", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, rc(7, 123, 120, 133),
                       this, kFutOptCheck);
  m_checkMultiMarket.Create("多市場", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, rc(125, 123, 243, 133),
                            this, kMultiMarketCheck);
  m_labelMode.Create("", kChild, rc(7, 136, 60, 146), this, kModeLabel);
  m_radioMode0.Create("", kChild | BS_AUTORADIOBUTTON | WS_GROUP, rc(65, 136, 120, 146), this,
                      kModeRadio0);
  m_radioMode1.Create("", kChild | BS_AUTORADIOBUTTON, rc(125, 136, 180, 146), this, kModeRadio1);

  r = rc(7, 136, 243, 200);
  m_editLog.Create(kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, r,
                   this, kLogEdit);
  anchor(m_editLog, r, 0, 0, 1, 1);
  r = rc(7, 204, 243, 222);
  m_htmlPlace.Create("", kChild, r, this, kHtmlPlace);
  anchor(m_htmlPlace, r, 0, 1, 1, 0);
  m_frame.Create("", WS_CHILD, rc(7, 224, 243, 225), this, kFrame);

  r = rc(7, 229, 57, 243);
  m_btnNetwork.Create("網路設定", kChild | WS_TABSTOP, r, this, kNetworkButton);
  anchor(m_btnNetwork, r, 0, 1, 0, 0);
  r = rc(61, 229, 121, 243);
  m_btnPasswordPage.Create("忘記密碼", kChild | WS_TABSTOP, r, this, kPasswordPageButton);
  anchor(m_btnPasswordPage, r, 0, 1, 0, 0);
  r = rc(139, 229, 189, 243);
  m_btnOK.Create(LtText(kLtLogin).c_str(), kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, r, this, IDOK);
  anchor(m_btnOK, r, 1, 1, 0, 0);
  r = rc(193, 229, 243, 243);
  m_btnCancel.Create(LtText(kLtCancel).c_str(), kChild | WS_TABSTOP, r, this, IDCANCEL);
  anchor(m_btnCancel, r, 1, 1, 0, 0);

  CRect client;
  GetClientRect(&client);
  m_anchors.Start(client.Width(), client.Height());
}

void CLoginTrade2Dlg::LayoutRows() {
  // The rows below the remember check close up over the hidden ones; the dialog ends a little
  // below its buttons.
  const BOOL multiMarket = !DealMgr()->IsTradeSimType(2);
  const std::vector<FieldLayoutSet> rows = {
      {kModeLabel, 1, 1, 0},     {kKeepPassCheck, 1, 1, 0},
      {kFutOptCheck, 1, 1, 0},   {kMultiMarketCheck, 1, 1, multiMarket},
      {kLogEdit, 1, 1, 1},       {kHtmlPlace, 1, 1, 1},
      {kNetworkButton, 1, 1, 1}, {kPasswordPageButton, 0, 1, 1},
      {IDOK, 0, 1, 1},           {IDCANCEL, 0, 1, 1}};
  auto placeOf = [this](CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  // The offset and the spacing are in dialog units, as the template is.
  CRect units(0, 0, 0, 14);
  MapDialogRect(&units);
  CRect spacing(0, 0, 0, 6);
  MapDialogRect(&spacing);
  const CRect remember = placeOf(m_checkRemember);
  const CRect area(placeOf(m_labelMode).left, remember.top, remember.right,
                   placeOf(m_htmlPlace).bottom);
  LayoutUtil::Place(area, rows, this, units.Height(), spacing.Height());
  CRect client, window;
  GetClientRect(&client);
  GetWindowRect(&window);
  const int height = placeOf(m_btnOK).bottom + kLtBottomMargin;
  m_anchors.Capture(*this, client.Width(), height);
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - client.Height() + height,
               SWP_NOMOVE | SWP_NOZORDER);
}

void CLoginTrade2Dlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_anchors.Layout(cx, cy);
}

// ---- Start ----

BOOL CLoginTrade2Dlg::OnInitDialog() {
  CreateControls();
  CDialog::OnInitDialog();

  for (CWnd* hidden : {static_cast<CWnd*>(&m_radioMode0), static_cast<CWnd*>(&m_radioMode1),
                       static_cast<CWnd*>(&m_labelMode), static_cast<CWnd*>(&m_checkFutOpt),
                       static_cast<CWnd*>(&m_checkKeepPass)})
    hidden->ShowWindow(SW_HIDE);
  LayoutRows();
  m_editPassword.SetBalloonTip(LtText(kLtBalloonTitle), LtText(kLtBalloonText), kLtBalloonMs);

  if (m_nIndex < 0 || !m_pConfig) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (!FillTitleAndBranches() || !EnableMethods()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  LoadFields();

  SetBusy(FALSE);
  m_btnCancel.SetWindowText(LtText(kLtCancel).c_str());
  // The data-service manager keeps no pending error code (a failed login is told when it
  // happens), so the log starts empty.
  m_editLog.SetWindowText("");

  // The broker's HTML message in the message window over the placeholder.
  m_pHtml = MakeHtmlMessageViewOver(this, kHtmlPlace, kHtmlView);
  m_htmlPlace.ShowWindow(SW_HIDE);
  std::string url, html;
  int width = 0, height = 0;
  DealMgr()->GetHtmlTextMessage(Mgr()->GetTradeServiceId(m_nIndex), kLtHtmlMessageKind,
                                "LoginDBMessage", url, html, width, height);
  if (m_pHtml && !url.empty())
    m_pHtml->Navigate(url);
  else if (m_pHtml && !html.empty())
    m_pHtml->SetHTML(html);

  if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) {
    const int mode = frameMgr->GetFrameMode();
    if (mode == 0 || mode == 1) CheckRadioButton(kModeRadio0, kModeRadio1, kModeRadio0 + mode);
  }

  SetForegroundWindow();
  BringWindowToTop();
  if (m_bSingleMethod) {
    for (CButton& radio : m_radioMethod) radio.ShowWindow(SW_HIDE);
    m_frameMethod.ShowWindow(SW_HIDE);
  }
  m_openingTexts = EntryTexts();
  m_dwOpeningInput = LastInputTime();
  SetTimer(kLtFocusTimer, 100, nullptr);
  // An external launch gave the login's values: the login goes on without the user.
  if (CTradeSvcSetting* setting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
      setting && setting->LaunchLoginPending()) {
    setting->SetLaunchLoginPending(0);
    SetTimer(kLtLaunchTimer, 1000, nullptr);
  }
  return TRUE;
}

BOOL CLoginTrade2Dlg::FillTitleAndBranches() {
  if (IsTradeLoginEdition()) {
    SetWindowText(LtText(kLtAppTitle).c_str());
  } else {
    NXP_BRANCH_INFO broker;
    std::memset(&broker, 0, sizeof broker);
    m_pConfig->GetBrokerInfo(&broker);
    if (broker.szCode[0] == '\0') {
      ShowFrameMessage(LtText(kLtNoBroker).c_str(), this, MB_OK);
      return FALSE;
    }
    std::string caption;
    GetWindowText(caption);
    SetWindowText(
        LtFillCaption(caption, session::detail::FieldText(broker.szName, sizeof broker.szName))
            .c_str());
  }

  const std::string serviceId = Mgr()->GetTradeServiceId(m_nIndex);
  m_hLogo = NXLoadBitmap(serviceId.c_str());
  if (!m_hLogo) QoLog().Write(QOLOG_INFO, "CLoginTrade2Dlg: no logo for the service");

  m_comboBranch.ResetContent();
  for (int i = 0; i < m_pConfig->GetBranchCount(); ++i) {
    NXP_BRANCH_INFO branch;
    if (FAILED(m_pConfig->GetBranchInfo(i, &branch)) || branch.szCode[0] == '\0') continue;
    const std::string text = session::detail::FieldText(branch.szName, sizeof branch.szName) + "-" +
                             session::detail::FieldText(branch.szCode, sizeof branch.szCode);
    const int pos = m_comboBranch.AddString(text.c_str());
    m_comboBranch.SetItemData(pos, static_cast<DWORD_PTR>(i));
  }
  if (m_comboBranch.GetCount() > 0) m_comboBranch.SetCurSel(0);
  return TRUE;
}

BOOL CLoginTrade2Dlg::EnableMethods() {
  const int allowed = m_pConfig->GetLoginMethods();
  int first = 0, count = 0;
  for (int i = 0; i < 4; ++i) {
    const BOOL on = (allowed & kLtMethods[i]) != 0;
    m_radioMethod[i].EnableWindow(on);
    if (on && ++count == 1) first = kLtMethods[i];
  }
  if (count == 0) return FALSE;
  m_bSingleMethod = count == 1;
  SelectMethod(first);
  return TRUE;
}

void CLoginTrade2Dlg::LoadFields() {
  CTradeLoginSetting& s = GetLoginInfo()->m_tradeLoginSetting;
  for (int i = 0; i < 4; ++i) {
    const std::string& id = LtMethodId(s, kLtMethods[i]);
    m_editId[i].SetWindowText(id.empty() ? "" : (id + s.m_strLoginSerial).c_str());
  }
  if (s.m_nTradeRemAcc == 0) m_editId[0].SetWindowText("");
  m_checkRemember.SetCheck(s.m_nTradeRemAcc ? BST_CHECKED : BST_UNCHECKED);
  m_checkFutOpt.SetCheck(s.m_nTradeFutOptContinue ? BST_CHECKED : BST_UNCHECKED);
  m_checkKeepPass.SetCheck(s.m_nTradeKeepPass ? BST_CHECKED : BST_UNCHECKED);
  CWinApp* app = AfxGetApp();
  if (app && DealMgr()->IsTradeSimType(2)) app->WriteProfileInt("Settings", "UseMultiMarket", 0);
  const int multi = app ? static_cast<int>(app->GetProfileInt("Settings", "UseMultiMarket", 0)) : 0;
  m_checkMultiMarket.SetCheck(multi ? BST_CHECKED : BST_UNCHECKED);

  for (int i = 0; i < m_comboBranch.GetCount(); ++i) {
    NXP_BRANCH_INFO branch;
    if (SUCCEEDED(
            m_pConfig->GetBranchInfo(static_cast<int>(m_comboBranch.GetItemData(i)), &branch)) &&
        !s.m_strTradeBID.empty() &&
        session::detail::FieldText(branch.szCode, sizeof branch.szCode) == s.m_strTradeBID) {
      m_comboBranch.SetCurSel(i);
      break;
    }
  }
  const int slot = LtMethodSlot(s.m_nTradeMethod);
  if (slot >= 0 && m_radioMethod[slot].IsWindowEnabled()) SelectMethod(s.m_nTradeMethod);
}

void CLoginTrade2Dlg::SelectMethod(int nMethod) {
  const int chosen = LtMethodSlot(nMethod);
  if (chosen < 0) return;
  CheckRadioButton(kMethodRadio1, kMethodRadio1 + 3, kMethodRadio1 + chosen);
  for (int i = 0; i < 4; ++i) {
    const BOOL on = i == chosen;
    m_editId[i].EnableWindow(on);
    m_editId[i].ShowWindow(on ? SW_SHOW : SW_HIDE);
    m_labelId[i].EnableWindow(on);
    m_labelId[i].ShowWindow(on ? SW_SHOW : SW_HIDE);
  }
  const BOOL branch = nMethod == NXP_LOGIN_METHOD_ACCOUNT;
  m_comboBranch.EnableWindow(branch);
  m_comboBranch.ShowWindow(branch ? SW_SHOW : SW_HIDE);
  m_labelBranch.ShowWindow(branch ? SW_SHOW : SW_HIDE);
}

void CLoginTrade2Dlg::SetBusy(BOOL bBusy) {
  m_btnOK.SetWindowText(LtText(bBusy ? kLtStop : kLtLogin).c_str());
  m_btnCancel.EnableWindow(!bBusy);
  m_btnNetwork.EnableWindow(!bBusy);
  Mgr()->TradeConnState(m_nIndex, bBusy ? TS_LOGGING_IN : TS_NOT_CONNECTED, 0);
}

void CLoginTrade2Dlg::AppendLogLine(const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::string box;
  m_editLog.GetWindowText(box);
  box += std::string(stamp) + " " + text + "\r\n";
  m_editLog.SetWindowText(box.c_str());
  const int end = m_editLog.GetWindowTextLength();
  m_editLog.SetSel(end, end);
}

void CLoginTrade2Dlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kLtLaunchTimer) {
    KillTimer(kLtLaunchTimer);
    OnOK();
    return;
  }
  if (nIDEvent != kLtFocusTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kLtFocusTimer);
  // On a busy machine the timer may come after the user clicked into a box or typed there: the
  // keys still to come belong to that box.
  if (EntryTexts() != m_openingTexts || LastInputTime() != m_dwOpeningInput) return;
  CEdit* id = IdEdit(GetSelectedMethod());
  std::string text;
  if (id) id->GetWindowText(text);
  if (id && win::Trim(text).empty())
    id->SetFocus();
  else
    m_editPassword.SetFocus();
}

// ---- Login ----

int CLoginTrade2Dlg::ReadFields() {
  CTradeLoginSetting& s = GetLoginInfo()->m_tradeLoginSetting;
  const int method = GetSelectedMethod();
  CEdit* idEdit = IdEdit(method);
  if (!idEdit) return 0;
  s.m_nTradeMethod = method;
  std::string typed;
  idEdit->GetWindowText(typed);
  typed = win::Trim(typed);
  if (typed.empty()) {
    ShowFrameMessage(LtText(kLtEmptyFields).c_str(), this, MB_OK);
    idEdit->SetFocus();
    return 0;
  }
  // A serial typed after the id ("A12345-07") goes with every login of the id.
  const std::size_t dash = typed.find('-');
  LtMethodId(s, method) = typed.substr(0, dash);
  s.m_strLoginSerial = dash == std::string::npos ? std::string() : typed.substr(dash);

  s.m_nTradeRemAcc = m_checkRemember.GetCheck() == BST_CHECKED ? 1 : 0;
  s.m_nTradeFutOptContinue = m_checkFutOpt.GetCheck() == BST_CHECKED ? 1 : 0;
  s.m_nTradeKeepPass = m_checkKeepPass.GetCheck() == BST_CHECKED ? 1 : 0;

  std::string password;
  m_editPassword.GetWindowText(password);
  password = win::Trim(password);
  if (password.empty()) {
    ShowFrameMessage(LtText(kLtEmptyFields).c_str(), this, MB_OK);
    m_editPassword.SetFocus();
    return 0;
  }
  s.m_strTradePWD = password;
  std::fill(password.begin(), password.end(), '\0');

  if (method == NXP_LOGIN_METHOD_ACCOUNT) {
    const int sel = m_comboBranch.GetCurSel();
    if (sel == CB_ERR) {
      ShowFrameMessage(LtText(kLtNoBranch).c_str(), this, MB_OK);
      m_comboBranch.SetFocus();
      return 0;
    }
    NXP_BRANCH_INFO branch;
    if (FAILED(
            m_pConfig->GetBranchInfo(static_cast<int>(m_comboBranch.GetItemData(sel)), &branch))) {
      ShowFrameMessage(LtText(kLtBadBranch).c_str(), this, MB_OK);
      return 0;
    }
    s.m_strTradeBID = session::detail::FieldText(branch.szCode, sizeof branch.szCode);
  }
  return 1;
}

void CLoginTrade2Dlg::OnOK() {
  m_bCancel = FALSE;
  std::string id, password;
  if (CEdit* idEdit = IdEdit(GetSelectedMethod())) {
    idEdit->GetWindowText(id);
    if (win::Trim(id).empty()) {
      ShowMessageBoxId(this, kLtEmptyId, MB_OK);
      idEdit->SetFocus();
      return;
    }
  }
  m_editPassword.GetWindowText(password);
  const bool noPassword = win::Trim(password).empty();
  std::fill(password.begin(), password.end(), '\0');
  if (noPassword) {
    ShowMessageBoxId(this, kLtEmptyPassword, MB_OK);
    m_editPassword.SetFocus();
    return;
  }

  CMgrNX2* mgr = Mgr();
  if (mgr->TradeConnState(m_nIndex) != TS_NOT_CONNECTED) {
    CancelLogin();
    return;
  }

  // HandleConn waits for the broker while the messages go on, so OK can stop it meanwhile.
  mgr->ClearLastError();
  int result = ReadFields() ? 1 : -1;
  if (result == 1) {
    SetBusy(TRUE);
    AppendLogLine(LtText(kLtWaiting));
    result = mgr->HandleConn(m_nIndex, this, TS_LOGIN_FRESH, TS_ACC_TYPE_OF_METHOD,
                             TS_SEPARATE_OF_EDITION);
  }
  if (result != 1) {
    std::string text = mgr->GetLastError();
    if (text.empty()) text = LtText(kLtLoginFailed);
    AppendLogLine(text);
    // A login the customer stopped, the data-set restart (-1) and the broker's -1002 need no box.
    const int code = mgr->GetLastErrorCode();
    if (result == 0 && !m_bCancel && code != kLtQuietError1 && code != kLtQuietError2) {
      ShowMessageBox(this, text.c_str(), MB_OK);
      m_editPassword.SetWindowText("");
      m_editPassword.SetFocus();
    }
    SetBusy(FALSE);
    if (mgr->GetLastLoginCode() == kLtLoginForceUpdate) EndDialog(IDCANCEL);
    return;
  }
  if (!IsTradeLoginEdition()) {
    mgr->TradeConnState(m_nIndex, TS_LOGGED_IN, 0);
    Finish();
    return;
  }
  StartDataServiceLogin();
}

void CLoginTrade2Dlg::CancelLogin() {
  CMgrNX2* mgr = Mgr();
  GetMgrQov()->SetAppInitState(APP_INIT_READY_UNREFRESHED);
  m_bCancel = TRUE;
  if (mgr->GetRequestTracker().IsBusy()) {
    mgr->GetRequestTracker().Abort(1);
  } else {
    mgr->Connect(m_nIndex, FALSE, TS_DISCONNECT_QUIET);
    AppendLogLine(LtText(kLtCancelled));
  }
  SetBusy(FALSE);
}

void CLoginTrade2Dlg::StartDataServiceLogin() {
  CMgrNX2* mgr = Mgr();
  CMgrQov* qov = GetMgrQov();
  std::string loginData;
  qov->BuildLoginDataXml(loginData);
  QOVDefaultLogin(loginData.c_str());
  CTradeSvcBase* svc = mgr->GetTradeServiceAt(m_nIndex);
  const std::string& password = GetLoginInfo()->m_tradeLoginSetting.m_strTradePWD;
  if (!svc || !qov->HandleConn(svc->GetTradeUid(), password, this, svc->GetId())) {
    SetBusy(FALSE);
    ShowFrameMessage(LtText(kLtStartFailed).c_str(), this, MB_OK);
  }
  // Otherwise the data service's notice (1134) goes on.
}

BOOL CLoginTrade2Dlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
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

LRESULT CLoginTrade2Dlg::OnLoginNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != QOV_NOTIFY_LOGIN) return 0;
  // A login the customer stopped: its late answer has nobody waiting.
  if (m_bCancel) return 1;
  const int code = static_cast<int>(lParam);
  CWnd* hub = GetStockMgrWnd();
  if (hub && hub->GetSafeHwnd()) {
    alignas(8) BYTE record[QOV_NOTIFY_RECORD_SIZE] = {};
    const int32_t code32 = code;
    std::memcpy(record, &code32, sizeof code32);
    hub->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_LOGIN, reinterpret_cast<LPARAM>(record));
  }
  CMgrQov* qov = GetMgrQov();
  if (code != QOV_LOGIN_OK) {
    SetBusy(FALSE);
    Mgr()->Connect(m_nIndex, FALSE, TS_DISCONNECT_QUIET);
    // The service's own error text only while the frames run; before them the code's message.
    AppendLogLine(code == QOV_LOGIN_ERROR && !GetFrameMgrHost()
                      ? LtText(CMgrQov::MessageIdForCode(code, nullptr))
                      : qov->MessageTextForCode(code));
    return 0;
  }
  qov->ChangeServerGroup(1, "");
  qov->ReadMVLoginSettings();
  AppendLogLine(LtText(kLtLoggedIn));
  CLoginInfo* info = GetLoginInfo();
  if (!info->m_nDataRefreshed) {
    // The refresh window reconnects the quote engine when it ends.
    qov->ShowDataInitDialog(this);
  } else {
    info->UpdateRTMode();
    GetMgrMv()->ConnectAfterLogin();
  }
  Finish();
  return 0;
}

LRESULT CLoginTrade2Dlg::OnRefreshResult(WPARAM wParam, LPARAM) {
  if (wParam == REFRESH_STOPPED) return 1;
  CLoginInfo* info = GetLoginInfo();
  if (wParam == REFRESH_DONE) {
    info->m_nDataRefreshed = 1;
    AppendLogLine(LtText(kLtRefresh) + LtText(kLtRefreshDone));
    GetMgrQov()->SetAppInitState(APP_INIT_READY);
  } else {
    GetMgrQov()->SetAppInitState(APP_INIT_READY_UNREFRESHED);
    AppendLogLine(LtText(kLtRefresh) + LtText(kLtRefreshFailed));
  }
  m_btnOK.SetWindowText(LtText(kLtStop).c_str());
  info->UpdateRTMode();
  GetMgrMv()->ConnectAfterLogin();
  Finish();
  return 0;
}

void CLoginTrade2Dlg::Finish() {
  m_btnOK.EnableWindow(FALSE);
  EndDialog(IDOK);
  CMgrNX2* mgr = Mgr();
  mgr->TradeConnState(m_nIndex, TS_LOGGED_IN, 0);
  mgr->CheckPasswordChange(m_nIndex, 0, nullptr);

  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  CMainFrameHost* first =
      frameMgr && frameMgr->GetMainFrameCount() > 0 ? frameMgr->GetMainFrameHost(0) : nullptr;
  if (first && !first->GetSafeHwnd()) first = nullptr;
  // The main frames' after-login steps belong to the data-service login that rides on this one.
  if (IsTradeLoginEdition() && frameMgr) {
    if (first) first->PostMessage(QOM_LOGIN_DONE, 0, 0);
    if (m_radioMode0.GetCheck() == BST_CHECKED)
      frameMgr->SetFrameMode(0);
    else if (m_radioMode1.GetCheck() == BST_CHECKED)
      frameMgr->SetFrameMode(1);
    for (WPARAM step : {WPARAM(3), WPARAM(4)})
      for (int i = 0; i < frameMgr->GetMainFrameCount(); ++i) {
        CMainFrameHost* frame = frameMgr->GetMainFrameHost(i);
        if (frame && frame->GetSafeHwnd()) frame->SendMessage(QOM_LOGIN_DONE, step, 0);
      }
  }
  mgr->SetupCA(m_nIndex);
  if (IsTradeLoginEdition()) {
    GetMgrQov()->ShowExchangeAuthDialog(this);
    GetMgrQov()->RequestVersionCheck();
  }
  if (GetLoginInfo()->m_tradeLoginSetting.m_nTradeFutOptContinue && first)
    first->PostMessage(WM_COMMAND, MAKEWPARAM(kLtFutOptCommand, 0), 0);
}

// ---- Other commands ----

BOOL CLoginTrade2Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id >= kMethodRadio1 && id <= kMethodRadio1 + 3 && code == BN_CLICKED) {
    SelectMethod(kLtMethods[id - kMethodRadio1]);
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kNetworkButton:
        RunConnectSettingDialog(this);
        return TRUE;
      case kPasswordPageButton:
        OnPasswordPage();
        return TRUE;
      case kKeepPassCheck:
        if (m_checkKeepPass.GetCheck() == BST_CHECKED) m_checkRemember.SetCheck(BST_CHECKED);
        return TRUE;
      case kRememberCheck:
        if (m_checkRemember.GetCheck() != BST_CHECKED) m_checkKeepPass.SetCheck(BST_UNCHECKED);
        return TRUE;
      case kMultiMarketCheck:
        OnMultiMarket();
        return TRUE;
      default:
        break;
    }
  }
  if (id == kLogo && code == STN_CLICKED) {
    OnLogo();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CLoginTrade2Dlg::OnPasswordPage() {
  ITradeLoginUi& ui = Mgr()->LoginUi();
  std::string url = ui.GetServiceFormatInfo(DealMgr()->GetActServiceTSID(), kLtPasswordPageAction,
                                            kLtPasswordPageField);
  if (url.empty()) {
    CWinApp* app = AfxGetApp();
    url = app ? app->GetProfileString("Settings", "TradePasswordPage", kLtPasswordPage)
              : std::string(kLtPasswordPage);
  }
  ui.OpenUrlInBrowser(url);
}

void CLoginTrade2Dlg::OnLogo() {
  NXP_CONFIG_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nKind = NXP_CONFIG_WEBSITE;
  if (FAILED(m_pConfig->GetConfigItem(&info, sizeof info))) return;
  const std::string url = session::detail::FieldText(info.szText, sizeof info.szText);
  if (!url.empty()) Mgr()->LoginUi().OpenUrlInBrowser(url);
}

void CLoginTrade2Dlg::OnMultiMarket() {
  const BOOL on = m_checkMultiMarket.GetCheck() == BST_CHECKED;
  if (on) {
    CAutoCalcMsgBox box(LtText(kLtAppTitle), kLtMultiMarketWidth, this);
    for (UINT id : {kLtMultiMarket1, kLtMultiMarket2, kLtMultiMarket3}) box.AddLine(LtText(id));
    box.DoModal();
  }
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt("Settings", "UseMultiMarket", on ? 1 : 0);
}

void CLoginTrade2Dlg::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  if (m_editPassword.GetSafeHwnd()) m_editPassword.HideBalloon();
}

void CLoginTrade2Dlg::OnDestroy() {
  KillTimer(kLtFocusTimer);
  KillTimer(kLtLaunchTimer);
  m_pHtml.reset();
  if (m_hLogo) {
    DeleteObject(m_hLogo);
    m_hLogo = nullptr;
  }
  CDialog::OnDestroy();
}
