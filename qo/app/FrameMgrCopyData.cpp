// The second start and the texts other programs and broker web pages hand the frame manager:
// the senders a second start uses, the readers of WM_COPYDATA (web login hooks, "ShellCmd:"
// command lines, the symbol box), the queued command line (1467), the open request (1924) and
// the web login hook actions (1462).
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qo/app/LoginFunctions.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/Messages.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/ShellCmdData.h"
#include "toolkit/ControlComboBox.h"
#include "qo/session/LoginInfo.h"
#include "qoUtil/EncryptEngine.h"
#include "qoUtil/StrUtil.h"
#include "win/Profile.h"
#include "win/TextUtil.h"
#include "win/WndIpc.h"

namespace {
constexpr char kShellCmdPrefix[] = "ShellCmd:";
constexpr size_t kShellCmdPrefixLength = sizeof(kShellCmdPrefix) - 1;
// The main frame's command that opens what its symbol box holds.
constexpr UINT kOpenSymbolBoxCommand = 6479;

// The web login hook actions of message 1462.
enum : int {
  kHookLaunch = 0,
  kHookLogin = 1,
  kHookLogout = 2,
  kHookReload = 3,
  kHookReload2 = 4,
  kHookRelogin = 5
};

struct CHookWord {
  const char* word;
  int code;
};
constexpr CHookWord kHookWords[] = {{"loginYumo", kHookLogin},
                                    {"logoutYumo", kHookLogout},
                                    {"reloadYumo", kHookReload},
                                    {"reloadYumo2", kHookReload2},
                                    {"reloginYumo", kHookRelogin}};

// The one numbered message a second start posts here; its parameters are numbers. The others
// stay in this process (1467 carries a pointer).
[[maybe_unused]] const bool g_openRequestCrossesProcesses = [] {
  win::AllowRemoteMessage(QOM_OPEN_MAIN_WINDOW);
  return true;
}();

// The broker code of the edition's web login: "WebLoginBroker" of section "App".
std::string WebLoginBrokerCode() {
  CqoApp* app = GetQoApp();
  if (!app) return std::string();
  char code[64] = {};
  GetPrivateProfileString("App", "WebLoginBroker", "", code, sizeof code,
                          app->GetSettingsPath().c_str());
  return code;
}
}  // namespace

// ---- The second start's side ----

BOOL CFrameMgr::PostOpenMainWindowRequest() {
  HWND hWnd = FindWindow(g_strFrameMgrClass.c_str(), nullptr);
  if (!hWnd) return FALSE;
  ::PostMessage(hWnd, QOM_OPEN_MAIN_WINDOW, 0, 0);
  return TRUE;
}

BOOL CFrameMgr::SendShellCommand(const char* args) {
  HWND hWnd = FindWindow(g_strFrameMgrClass.c_str(), nullptr);
  if (!hWnd) return FALSE;
  std::string text = kShellCmdPrefix;
  text += args ? args : "";
  COPYDATASTRUCT data{0, static_cast<DWORD>(text.size()), text.data()};
  ::SendMessage(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  return TRUE;
}

LRESULT CFrameMgr::OnOpenMainWindowRequest(WPARAM, LPARAM) {
  if (!OpenMainWindow(1, 0)) return 0;
  // A second start brings the program back from its mini or hidden mode.
  if (GetMiniMode() != kModeNormal) SetMiniMode(kModeNormal);
  return 1;
}

// ---- WM_COPYDATA ----

BOOL CFrameMgr::OnCopyData(CWnd*, COPYDATASTRUCT* pCopyData) {
  if (!pCopyData || !pCopyData->lpData) return 0;
  // Exactly cbData bytes: the sender leaves the terminating zero out.
  const std::string text(static_cast<const char*>(pCopyData->lpData), pCopyData->cbData);
  if (!ReadWebLoginHook(text) && !ReadShellCommand(text)) ReadSymbolBoxText(text);
  return 0;
}

int CFrameMgr::GetWebLoginHookCode(const std::string& word) {
  for (const CHookWord& hook : kHookWords)
    if (word == hook.word) return hook.code;
  return 0;
}

BOOL CFrameMgr::ReadWebLoginHook(const std::string& text) {
  const std::vector<std::string> tokens = win::Split(text, ',');
  if (tokens.empty()) return FALSE;
  const int code = GetWebLoginHookCode(tokens[0]);
  if (code == 0) return FALSE;
  if (code == kHookLogin)
    GetQocMgr()->SetWebLoginText(text);
  else if (code == kHookLogout)
    GetQocMgr()->SetWebLoginText(std::string());
  // The hook word only: the parameters carry login values.
  ShowMessageBox(this, tokens[0].c_str(), 0);
  const std::string params = tokens.size() > 1 ? tokens[1] : std::string();
  SendMessage(QOM_WEB_LOGIN_HOOK, static_cast<WPARAM>(code),
              reinterpret_cast<LPARAM>(params.c_str()));
  return TRUE;
}

BOOL CFrameMgr::ReadShellCommand(const std::string& text) {
  if (text.compare(0, kShellCmdPrefixLength, kShellCmdPrefix) != 0) return FALSE;
  std::unique_ptr<char[]> copy(new (std::nothrow) char[text.size() + 1]);
  if (!copy) return FALSE;
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  if (!PostMessage(QOM_SHELL_COMMAND, reinterpret_cast<WPARAM>(copy.get()), 0)) return FALSE;
  copy.release();  // OnShellCommand frees it
  return TRUE;
}

BOOL CFrameMgr::ReadSymbolBoxText(const std::string& text) {
  CMainFrame* frame = GetMainFrame(0);
  CXTPControlComboBox* box = frame ? GetSymbolBox(frame) : nullptr;
  if (!box) return FALSE;
  box->SetEditText(text.c_str());
  frame->PostMessage(WM_COMMAND, kOpenSymbolBoxCommand, 0);
  return TRUE;
}

// The box the frame's open command reads: the floating symbol bar comes up when no box shows.
CXTPControlComboBox* CFrameMgr::GetSymbolBox(CMainFrame* pFrame) const {
  return pFrame ? pFrame->FindSymbolBox(TRUE) : nullptr;
}

// ---- Message 1467 ----

LRESULT CFrameMgr::OnShellCommand(WPARAM wParam, LPARAM) {
  std::unique_ptr<char[]> owned(reinterpret_cast<char*>(wParam));
  if (!owned) return 1;
  std::string text = owned.get();
  text.erase(0, kShellCmdPrefixLength);
  RunStartRequest(text);
  return 1;
}

CMainFrame* CFrameMgr::GetShellCommandFrame() const {
  const HWND active = ::GetActiveWindow();
  for (CMainFrame* frame : m_arrMainFrames)
    if (frame->GetSafeHwnd() && frame->GetSafeHwnd() == active) return frame;
  for (CMainFrame* frame : m_arrMainFrames)
    if (frame->GetSafeHwnd()) return frame;
  return nullptr;
}

void CFrameMgr::RunStartRequest(const std::string& text) {
  CShellCmdData request;
  // A malformed request is dropped without a word.
  if (!ParseShellCmd(text, &request) || request.m_nValid != 1) return;
  CMainFrame* frame = QOVIsLogin() ? GetShellCommandFrame() : nullptr;
  if (frame) {
    CShellCmdAction::GetInstance().Dispatch(&request, frame);
    return;
  }
  // Kept for the login to run; a newer one replaces it.
  SetPendingShellCmd(request);
}

// ---- Message 1462: web login hook actions ----

void CFrameMgr::StoreWebLoginValues(const std::string& params) {
  CLoginInfo* info = GetLoginInfo();
  info->m_nWebLogin = 1;
  const std::string broker = WebLoginBrokerCode();
  if (!broker.empty()) info->m_strWebBroker = broker;
  std::string value;
  if (CStrUtil::GetAttr(params, "a", value)) info->WebUser(value);
  value.clear();
  if (CStrUtil::GetAttr(params, "b", value)) info->WebValue(value);
  value.clear();
  if (CStrUtil::GetAttr(params, "c", value)) info->WebToken(value);
}

void CFrameMgr::ReloadTradeData(int nSecond) {
  // The trading model's symbol pool re-queries its data (wParam 0 or 1, lParam 0).
  QoLog().Write(QOLOG_INFO, "CFrameMgr: trade data reload %d", nSecond);
  if (CStockMgr2* pool = StockMgr(); pool && pool->GetSafeHwnd())
    pool->PostMessage(QOT_REQUERY, static_cast<WPARAM>(nSecond), 0);
}

LRESULT CFrameMgr::OnWebLoginHook(WPARAM wParam, LPARAM lParam) {
  const char* raw = reinterpret_cast<const char*>(lParam);
  const std::string params = CUrlEncoder::Decode(raw ? raw : "");
  CLoginInfo* info = GetLoginInfo();
  // The parameter text carries login values: only the action code is logged.
  QoLog().Write(QOLOG_INFO, "CFrameMgr: web login hook action %d", static_cast<int>(wParam));
  int code = static_cast<int>(wParam);
  if (code == kHookRelogin) {
    if (!IsLoggedIn()) {
      code = kHookLaunch;
    } else {
      std::string user, token, value;
      if (!CStrUtil::GetAttr(params, "a", user) || user != info->WebUser()) return 1;
      const BOOL hasToken = CStrUtil::GetAttr(params, "c", token);
      if (hasToken && token != info->WebToken()) {
        code = kHookReload;
      } else if (hasToken && CStrUtil::GetAttr(params, "b", value) && value != info->WebValue()) {
        code = kHookReload;
      } else {
        return 1;
      }
    }
  }
  switch (code) {
    case kHookLaunch:
      if (IsLoggedIn()) break;
      StoreWebLoginValues(params);
      // The login goes through the active trade service's settings.
      if (CTradeSvcSetting* setting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID())) {
        setting->SetLaunchLoginPending(1);
        PostMessage(WM_COMMAND, QOC_LOGIN, 0);
      }
      break;
    case kHookLogin:
      // Only the trade web login dialog takes these values, and it is not built yet.
      if (!IsLoggedIn())
        QoLog().Write(QOLOG_INFO, "CFrameMgr: the trade web login dialog is not available");
      break;
    case kHookLogout: {
      if (!IsLoggedIn()) break;
      std::string user;
      // Another user's logout leaves this one logged in.
      if (CStrUtil::GetAttr(params, "a", user) && user != info->WebUser()) break;
      ToggleLogin(1);
      break;
    }
    case kHookReload:
    case kHookReload2:
      StoreWebLoginValues(params);
      ReloadTradeData(code == kHookReload2 ? 1 : 0);
      break;
    default:
      break;
  }
  return 1;
}
