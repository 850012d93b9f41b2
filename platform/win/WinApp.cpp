// The application object: start-up, the message loop with idle time, shut-down.

#include "win/WinApp.h"

#include <vector>

#include "win/Frame.h"
#include "win/Inspect.h"
#include "win/WndEnum.h"
#include "win/Sync.h"

#include <QCoreApplication>

#include "win/UiThread.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_app = nullptr;
std::vector<std::string>& Args() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

// ---- CWinThread ----

CWinThread::CWinThread() = default;
CWinThread::~CWinThread() {
  if (m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::Run() {
  m_nExitCode = win::detail::RunAppLoop();
  return ExitInstance();
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    // Let the main window and its children bring their command states up to date.
    // So do the other frames of this thread (a hidden main window may own visible frames).
    CWnd* main = GetMainWnd();
    std::vector<HWND> targets;
    if (main && main->m_hWnd) targets.push_back(main->m_hWnd);
    ::EnumWindows(
        [](HWND h, LPARAM param) -> BOOL {
          CWnd* wnd = CWnd::FromHandlePermanent(h);
          if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&targets));
    for (size_t i = 0; i < targets.size(); ++i) {
      const HWND h = targets[i];
      if (i > 0 && main && h == main->m_hWnd) continue;
      CWnd* wnd = CWnd::FromHandlePermanent(h);
      if (!wnd || !wnd->IsWindowVisible()) continue;
      wnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
      if (::IsWindow(h)) wnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    }
    return TRUE;
  }
  return FALSE;
}

int CWinThread::ExitInstance() { return m_nExitCode; }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd) {
    ProcessThreadMessage(*pMsg);
    return TRUE;
  }
  // The target window and its parents (owners for popups) up to the main window.
  CWnd* main = GetMainWnd();
  HWND stop = main ? main->m_hWnd : nullptr;
  for (HWND h = pMsg->hwnd; h; h = GetParent(h)) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    if (w && w->PreTranslateMessage(pMsg)) return TRUE;
    if (h == stop) break;
  }
  // A modeless window of its own still gets the main window's keys.
  if (main && IsWindow(stop)) {
    CWnd* target = CWnd::FromHandlePermanent(pMsg->hwnd);
    if (target && target->GetTopLevelParent() != main) return main->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

void CWinThread::ProcessThreadMessage(const MSG&) {}

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

// ---- CWinApp ----

CWinApp::CWinApp(LPCSTR lpszAppName) {
  if (lpszAppName) m_pszAppName = lpszAppName;
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWinThread::OnIdle(lCount);
    return TRUE;
  }
  return FALSE;
}

int CWinApp::ExitInstance() { return m_nExitCode; }

HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const {
  return ::LoadCursor(nullptr, lpszCursorName);
}

// Cursor resources are not part of the resource library; the arrow stands in.
HCURSOR CWinApp::LoadCursor(LPCSTR) const { return ::LoadCursor(nullptr, IDC_ARROW); }
HCURSOR CWinApp::LoadCursor(UINT) const { return ::LoadCursor(nullptr, IDC_ARROW); }

CWinApp* AfxGetApp() { return g_app; }
CWinThread* AfxGetThread() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->GetMainWnd() : nullptr; }

const std::vector<std::string>& AfxGetArgs() { return Args(); }

int AfxWinMain(int argc, char** argv) {
  auto& args = Args();
  args.clear();
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  win::EnsureUiApp();
  win::detail::EnsureLoopHooks();
  win::StartInspect();  // only when the desktop tests ask for it
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = AfxGetInstanceHandle();
  app->m_argc = argc;
  app->m_argv = args;
  app->m_lpCmdLine.clear();
  for (size_t i = 1; i < args.size(); ++i) {
    if (i > 1) app->m_lpCmdLine += ' ';
    app->m_lpCmdLine += args[i];
  }
  if (!args.empty()) {
    std::string exe = args[0];
    size_t slash = exe.find_last_of('/');
    if (slash != std::string::npos) exe = exe.substr(slash + 1);
    app->m_pszExeName = exe;
    if (app->m_pszAppName.empty()) app->m_pszAppName = exe;
  }
  if (app->m_pszProfileName.empty()) app->m_pszProfileName = app->m_pszAppName;
  if (!app->InitInstance()) {
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}
