#include "qo/app/FrameMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "qo/base/AppLog.h"
#include "qo/base/FrameCommands.h"
#include "win/Dialog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/app/AppDetail.h"
#include "qo/app/LoginFunctions.h"
#include "qo/base/Messages.h"
#include "qo/app/QocMgr.h"
#include "qo/base/TimeCostLog.h"
#include "qo/app/QueryObject.h"
#include "qo/app/qoApp.h"
#include "qo/services/ServerClock.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qoCommon/QoCommon.h"
#include "win/Module.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/StartRequest.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "win/Geometry.h"
#include "win/MessageBox.h"
#include "win/WndIpc.h"
#include "win/Menu.h"
#include "toolkit/TrayIcon.h"

IMPLEMENT_DYNCREATE(CFrameMgr, CFrameMgrHost)

namespace {
constexpr char kShellCmdPrefix[] = "ShellCmd:";
constexpr size_t kShellCmdPrefixLength = sizeof(kShellCmdPrefix) - 1;
constexpr UINT kStockMgrId = 1001;
constexpr UINT kMainFrameResource = 2;
// WS_OVERLAPPEDWINDOW with the add-to-title flag.
constexpr DWORD kMainFrameStyle = 0x00CF8000;
constexpr int kTooManyFramesError = 35002;
constexpr UINT kTooManyFramesText = 35006;
using app::detail::kAppTitleText;
constexpr UINT kNotLoggedInText = 60110;
constexpr UINT kExitQuestion = 37181;
constexpr UINT kExitLogoutQuestion = 37182;
constexpr UINT kOwnedNoticeText = 41302;
// The one numbered message a second start posts here; its parameters are numbers. The others
// stay in this process (1467 carries a pointer).
[[maybe_unused]] const bool g_openRequestCrossesProcesses = [] {
  win::AllowRemoteMessage(QOM_OPEN_MAIN_WINDOW);
  return true;
}();
}  // namespace

CWnd* const CFrameMgr::kBusyMark = CFrameMgrHost::BusyMark();

CFrameMgr::CFrameMgr()
    : m_pModalDialog(kBusyMark), m_pHostObject(std::make_unique<CVexaAppImpl>()) {}

CFrameMgr::~CFrameMgr() {
  if (m_hWnd) {
    // Deleted with its window still up: the tear-down runs, without deleting us twice.
    m_bAutoDelete = FALSE;
    DestroyWindow();
  }
}

BOOL CFrameMgr::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CWnd::PreCreateWindow(cs)) return FALSE;
  // The class a second start looks for.
  cs.lpszClass = g_strFrameMgrClass.c_str();
  return TRUE;
}

BOOL CFrameMgr::Init(int nExtraFrames) {
  CTimeCostLog cost("CFrameMgr::Init");
  m_nExtraFrames = nExtraFrames;
  if (!CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0)) return FALSE;
  if (!GetQocMgr()->InitPos(this)) return FALSE;
  InsertTradeServiceMenus();
  if (g_pStockMgr && (!g_pStockMgr->Create(this, kStockMgrId) || !g_pStockMgr->InitData()))
    return FALSE;
  // Plug-in table, hot keys, popups, history scheduler.
  if (!InitPeriphery()) return FALSE;
  StartPumpTimer();
  StartDailyResetTimer();
  return TRUE;
}

BOOL CFrameMgr::OpenMainWindow(int nKind, int nArg) {
  if (!m_hWnd || m_bClosing) return FALSE;
  CMonitorInfo* monitors = GetMonitorInfo();
  const int monitorCount = monitors ? monitors->GetCount() : 1;
  const int n = std::max(1, monitorCount + m_nExtraFrames);
  const int open = static_cast<int>(m_arrMainFrames.size());
  if (open >= 2 * n) {
    _qoSetErrCode(kTooManyFramesError);
    char text[512];
    std::snprintf(text, sizeof(text), win::LoadStringText(kTooManyFramesText).c_str(), 2,
                  win::LoadStringText(kAppTitleText).c_str());
    ShowFrameMessage(text, this, MB_OK);
    return FALSE;
  }
  int toOpen = 1;
  if (nKind == 0) {
    toOpen = n - open;
    if (m_nStartFrameLimit != 0 && m_nStartFrameLimit < toOpen) toOpen = m_nStartFrameLimit;
  }
  for (int i = 0; i < toOpen; ++i) {
    auto* frame = new CMainFrame;
    frame->SetFrameIndex(GetFreeFrameNumber());
    if (!frame->LoadFrame(kMainFrameResource, kMainFrameStyle, nullptr, nullptr)) {
      // A failed frame deleted itself with its window.
      return FALSE;
    }
    m_arrMainFrames.push_back(frame);
    frame->SetOpenRequest(nKind, nArg);
    frame->InitialShow(nKind, nullptr);
  }
  if (CMainFrame* last =
          nKind != 0 && !m_arrMainFrames.empty() ? m_arrMainFrames.back() : GetMainFrame(0))
    last->SetForegroundWindow();
  return TRUE;
}

int CFrameMgr::GetFreeFrameNumber() const {
  for (int number = 1;; ++number) {
    bool used = false;
    for (CMainFrame* frame : m_arrMainFrames)
      if (frame->GetFrameIndex() == number) used = true;
    if (!used) return number;
  }
}

BOOL CFrameMgr::RemoveMainFrame(CMainFrameHost* pFrame) {
  auto it = std::find(m_arrMainFrames.begin(), m_arrMainFrames.end(), pFrame);
  if (it == m_arrMainFrames.end()) return FALSE;
  m_arrMainFrames.erase(it);
  if (m_arrMainFrames.empty())
    OnLastFrameRemoved();
  else
    RebindMiniWindow(static_cast<CMainFrame*>(pFrame));
  return TRUE;
}

void CFrameMgr::CloseAll() {
  m_bClosingAll = TRUE;
  CMonitorInfo* monitors = GetMonitorInfo();
  const int count = static_cast<int>(m_arrMainFrames.size());
  const int monitorCount = monitors ? monitors->GetCount() : 1;
  if (CWinApp* app = AfxGetApp())
    app->WriteProfileInt("Settings", "LastMonitorOpened", count == monitorCount ? 0 : count);
  if (m_arrMainFrames.empty()) {
    OnLastFrameRemoved();
    return;
  }
  m_nClosingFrames = count;
  // From the last to the first; the first by post, so this call returns before it goes.
  const std::vector<CMainFrame*> frames = m_arrMainFrames;
  for (size_t i = frames.size(); i-- > 1;) frames[i]->SendMessage(WM_CLOSE);
  frames[0]->PostMessage(WM_CLOSE);
}

void CFrameMgr::OnLastFrameRemoved() {
  CqoApp* app = GetQoApp();
  const std::string appId = app ? app->GetAppId() : std::string();
  if (QOVApCount("") <= 1) {
    m_bClosing = TRUE;
    PostMessage(WM_CLOSE);
    return;
  }
  if (m_bClosingAll)
    QoLog().Write(QOLOG_INFO, "CFrameMgr: other applications run; %s leaves the login service",
                  appId.c_str());
}

LRESULT CFrameMgr::OnFrameClosed(WPARAM, LPARAM) {
  if (m_nClosingFrames > 0 && --m_nClosingFrames == 0) m_bClosingAll = FALSE;
  return 1;
}

std::string CFrameMgr::GetLoginStateText() const {
  CMgrQov* qov = GetMgrQov();
  if (qov && qov->GetState() != CMgrQov::kNotConnected) return GetLoginInfo()->Name();
  return win::LoadStringText(kNotLoggedInText);
}

void CFrameMgr::BroadcastToMainFrames(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::vector<CMainFrame*> frames = m_arrMainFrames;
  for (CMainFrame* frame : frames)
    if (frame->GetSafeHwnd()) frame->SendMessage(message, wParam, lParam);
}

BOOL CFrameMgr::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case QOC_EXIT:
      OnExitCommand();
      return TRUE;
    case QOC_LOGIN:
    case QOC_LOGOUT: {
      CDialogNestGuard guard;
      if (!guard.CanProceed(GetOwnerMainFrame(nullptr))) return TRUE;
      // Busy: a tray click while the login runs does nothing.
      CWnd* previous = m_pModalDialog;
      m_pModalDialog = kBusyMark;
      ToggleLogin(0);
      if (m_pModalDialog == kBusyMark) m_pModalDialog = previous == kBusyMark ? nullptr : previous;
      return TRUE;
    }
    default:
      if (OnTrayCommand(LOWORD(wParam))) return TRUE;
      if (GetMgrNX()->OnServiceMenuCommand(LOWORD(wParam))) return TRUE;
      break;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CFrameMgr::OnExitCommand() {
  CqoApp* app = GetQoApp();
  if (!app || app->GetRTMonitor().empty()) {
    const UINT question =
        (QOVApCount("") <= 1 && m_arrMainFrames.empty()) ? kExitLogoutQuestion : kExitQuestion;
    if (ShowFrameMessage(win::LoadStringText(question).c_str(), nullptr, 0x124) == IDNO) return;
  }
  CloseAll();
}

void CFrameMgr::OnSysCommand(UINT, LPARAM) {}

void CFrameMgr::OnClose() {
  CTimeCostLog cost("CFrameMgr::OnClose");
  if (m_pModalDialog && m_pModalDialog != kBusyMark && m_pModalDialog->GetSafeHwnd())
    m_pModalDialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  CqoApp* app = GetQoApp();
  if (app && app->ReadIniInt("App", "ShowSplash", 1) == 1) GetQocMgr()->ShowSplash(TRUE);
  if (IsLoggedIn()) Logout(1);
  GetLoginInfo()->SerializeRegistry(0);
  CWnd::OnClose();
}

CMainFrame* CFrameMgr::GetMainFrame(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arrMainFrames.size())) return nullptr;
  return m_arrMainFrames[nIndex];
}

CMainFrameHost* CFrameMgr::GetMainFrameHost(int nIndex) const { return GetMainFrame(nIndex); }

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

void CFrameMgr::LoadSetupItems(BOOL) {}

void CFrameMgr::CreateStartMessageDialog() {}

void CFrameMgr::ShowStartMessage(const std::string&) {}

void CFrameMgr::StartDialogBar() {}

INT_PTR CFrameMgr::DoModalDialog(CDialog* pDlg) {
  if (!pDlg) {
    m_pModalDialog = nullptr;
    return 0;
  }
  m_pModalDialog = pDlg;
  SetForegroundWindow();
  const INT_PTR result = pDlg->DoModal();
  m_pModalDialog = nullptr;
  return result;
}

void CFrameMgr::HandlePasswordChange(const std::string& password) {
  QOVChangePwd(password.c_str(), 0);
  GetLoginInfo()->m_strPassword = password;
}

void CFrameMgr::OnDestroy() {
  {
    CTimeCostLog cost("CFrameMgr::OnDestroy");
    TermPeripheryFirst();
    StopPerformanceQuery();
    StopPumpTimer();
    StopDailyResetTimer();
    RemoveTrayIcons();
    // Main frames still open go first: they lean on the hub and the managers ended below.
    m_bClosing = TRUE;
    while (!m_arrMainFrames.empty()) {
      CMainFrame* frame = m_arrMainFrames.back();
      if (!frame->GetSafeHwnd() || !frame->DestroyWindow()) RemoveMainFrame(frame);
    }
    if (g_pStockMgr) {
      g_pStockMgr->Term();
      delete g_pStockMgr;
      g_pStockMgr = nullptr;
    }
    if (CqoApp* app = GetQoApp())
      app->QocTerm(this);
    else
      GetQocMgr()->Term();
    TermPeripheryLast();
  }
  CWnd::OnDestroy();
}

void CFrameMgr::PostNcDestroy() {
  if (CqoApp* app = GetQoApp()) app->ForgetFrameMgr(this);
  if (m_bAutoDelete) delete this;
}

BOOL CFrameMgr::OnCopyData(CWnd*, COPYDATASTRUCT* pCopyData) {
  if (!pCopyData || !pCopyData->lpData) return 0;
  const std::string text(static_cast<const char*>(pCopyData->lpData), pCopyData->cbData);
  // Web login hooks are not read yet, and the symbol box needs a main frame, so a
  // text that is no command line is dropped.
  ReadShellCommand(text);
  return 0;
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

BOOL CFrameMgr::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (OnPeripheryMessage(message, wParam, lParam, pResult)) return TRUE;
  switch (message) {
    case QOM_SHELL_COMMAND:
      *pResult = OnShellCommand(wParam, lParam);
      return TRUE;
    case QOM_OPEN_MAIN_WINDOW:
      *pResult = OnOpenMainWindowRequest(wParam, lParam);
      return TRUE;
    case QOM_WEB_LOGIN_HOOK:
      *pResult = OnWebLoginHook(wParam, lParam);
      return TRUE;
    case QOM_FRAME_CLOSED:
      *pResult = OnFrameClosed(wParam, lParam);
      return TRUE;
    case QOM_SERVER_CLOCK:
      *pResult = OnServerClock(wParam, lParam);
      return TRUE;
    case QOM_TRAY_NOTIFY:
      *pResult = OnTrayNotify(wParam, lParam);
      return TRUE;
    case QOM_SHOW_TRAY_MENU:
      *pResult = OnShowTrayMenu(wParam, lParam);
      return TRUE;
    case QOM_SHOW_OWNED_NOTICE:
      ShowMessageBox(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                     win::LoadStringText(kOwnedNoticeText).c_str(), MB_OK);
      *pResult = 1;
      return TRUE;
    case WM_INITMENUPOPUP:
      OnTrayMenuInit(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
      *pResult = 0;
      return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CFrameMgr::OnShellCommand(WPARAM wParam, LPARAM) {
  std::unique_ptr<char[]> owned(reinterpret_cast<char*>(wParam));
  if (!owned) return 1;
  std::string text = owned.get();
  text.erase(0, kShellCmdPrefixLength);
  CStartRequest request;
  if (!CStartRequest::Parse(text, request)) return 1;
  // Logged in, the request opens its page in the active main frame. Until main frames exist it
  // waits as the pending request, as it does before a login.
  CStartRequest::Keep(request);
  return 1;
}

LRESULT CFrameMgr::OnOpenMainWindowRequest(WPARAM, LPARAM) {
  if (!OpenMainWindow(1, 0)) return 0;
  // A second start brings the program back from its mini or hidden mode.
  if (GetMiniMode() != kModeNormal) SetMiniMode(kModeNormal);
  return 1;
}

LRESULT CFrameMgr::OnWebLoginHook(WPARAM wParam, LPARAM) {
  // The parameter text carries login values: only the action code is logged.
  QoLog().Write(QOLOG_INFO, "CFrameMgr: web login hook action %d", static_cast<int>(wParam));
  return 1;
}

CFrameMgr* GetFrameMgr() {
  CqoApp* app = GetQoApp();
  return app ? app->GetFrameMgrObject() : nullptr;
}
