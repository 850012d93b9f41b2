/*
 * Gives the start-up tests one shared, ordered record of what ran, and a private installation for
 * each test. The application, frame manager and scripted managers put a line in the trace as a
 * step begins, and most then hand over to the base class, so the real start-up runs while it is
 * recorded. The fixture empties that trace and redirects the module folder and state folder before
 * a test starts, and restores the redirected settings afterwards. A test then compares the trace,
 * reads the logs and ends the application through the fixture.
 */
#include "AppTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "QOLog/QOLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/services/ShellCmdData.h"
#include "qoCommon/QoCommon.h"
#include "support/TestEnv.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Path.h"
#include "win/Thread.h"
#include "win/UiThread.h"

void CTrace::Add(const std::string& entry) {
  std::lock_guard lock(m_mutex);
  m_entries.push_back(entry);
}

std::vector<std::string> CTrace::Take() {
  std::lock_guard lock(m_mutex);
  // Moves the entries out and leaves an empty list under one lock, so an entry added from another
  // thread lands either in this result or in the next one, never in both.
  return std::exchange(m_entries, {});
}

std::vector<std::string> CTrace::Entries() {
  std::lock_guard lock(m_mutex);
  return m_entries;
}

CTrace& Trace() {
  // Lives for the whole process, so entries would carry over from one test to the next if
  // AppTest::SetUp did not drain it.
  static CTrace trace;
  return trace;
}

std::string ThreadKind() { return GetCurrentThreadId() == win::UiThreadId() ? "ui" : "phase"; }

// ---- CTraceFrameMgr ----

IMPLEMENT_DYNCREATE(CTraceFrameMgr, CFrameMgr)

BOOL CTraceFrameMgr::Init(int nExtraFrames) {
  Trace().Add("FrameMgr::Init " + std::to_string(nExtraFrames));
  return CFrameMgr::Init(nExtraFrames);
}

BOOL CTraceFrameMgr::OpenMainWindow(int nKind, int nArg) {
  Trace().Add("OpenMainWindow " + std::to_string(nKind) + "," + std::to_string(nArg));
  return TRUE;
}

LRESULT CTraceFrameMgr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::ostringstream line;
    // The text is built from cbData because the block need not end in a null; a sender that counts
    // its terminator gets that null in the entry too. With dwData 1 and the three bytes abc the
    // entry reads "copydata 1 3 abc".
    line << "copydata " << data->dwData << " " << data->cbData << " "
         << std::string(static_cast<const char*>(data->lpData), data->cbData);
    Trace().Add(line.str());
  } else if (message == 1924 || message == 1467) {
    // Only 1924 records its parameters: with 3 and 4 it gives "msg 1924 3,4", while 1467 gives
    // just "msg 1467".
    Trace().Add(
        "msg " + std::to_string(message) +
        (message == 1924 ? " " + std::to_string(wParam) + "," + std::to_string(lParam) : ""));
  } else if (message == 1462) {
    // Here lParam must point to null-terminated text readable in this process.
    Trace().Add("msg 1462 " + std::to_string(wParam) + " " + reinterpret_cast<const char*>(lParam));
  }
  return CFrameMgr::WindowProc(message, wParam, lParam);
}

// ---- CTraceApp ----

CTraceApp::CTraceApp() { m_pFrameMgrClass = RUNTIME_CLASS(CTraceFrameMgr); }

BOOL CTraceApp::LoadResourceLibrary(int nLang) {
  // Written before the base call, here and in the steps below, so steps that the base runs in turn
  // appear after the one that called them.
  Trace().Add("LoadResourceLibrary " + std::to_string(nLang));
  return CqoApp::LoadResourceLibrary(nLang);
}
void CTraceApp::InitCrashLog() {
  Trace().Add("InitCrashLog");
  CqoApp::InitCrashLog();
}
void CTraceApp::InitLogs() {
  Trace().Add("InitLogs");
  CqoApp::InitLogs();
}
void CTraceApp::LogSystemInfo() {
  Trace().Add("LogSystemInfo");
  CqoApp::LogSystemInfo();
}
BOOL CTraceApp::ReadVersionInfo(const std::string& modulePath) {
  Trace().Add("ReadVersionInfo");
  return CqoApp::ReadVersionInfo(modulePath);
}
BOOL CTraceApp::RegisterInstallation() {
  Trace().Add("RegisterInstallation");
  return CqoApp::RegisterInstallation();
}
void CTraceApp::SetProfileKey(const std::string& suffix) {
  Trace().Add("SetProfileKey");
  CqoApp::SetProfileKey(suffix);
}
BOOL CTraceApp::DoInitApp() {
  Trace().Add("DoInitApp");
  return CqoApp::DoInitApp();
}
BOOL CTraceApp::QocInitPre(CFrameMgr* pFrameMgr) {
  Trace().Add("QocInitPre");
  const BOOL ok = CqoApp::QocInitPre(pFrameMgr);
  // Sampled as soon as the base phase returns, since a later step may take the splash down.
  m_bSplashShown = GetQocMgr()->GetSplash() != nullptr;
  return ok;
}
BOOL CTraceApp::QocInitPos(CFrameMgr* pFrameMgr) {
  Trace().Add("QocInitPos");
  return CqoApp::QocInitPos(pFrameMgr);
}
void CTraceApp::QocTerm(CFrameMgr* pFrameMgr) {
  Trace().Add("QocTerm");
  CqoApp::QocTerm(pFrameMgr);
}
void CTraceApp::GoOnline() {
  Trace().Add("GoOnline");
  CqoApp::GoOnline();
}
void CTraceApp::RefreshAppInitState() {
  Trace().Add("RefreshAppInitState");
  CqoApp::RefreshAppInitState();
}

// ---- CScriptedMgr ----

BOOL CScriptedMgr::InitPre(int* pGoOn) {
  Trace().Add(m_strName + ".InitPre@" + ThreadKind());
  CMgrBase::InitPre(pGoOn);
  // Cleared after the base call, so nothing the base stores there can undo the scripted value.
  if (m_bClearGoOn && pGoOn) *pGoOn = 0;
  return m_bInitPreResult;
}
BOOL CScriptedMgr::InitPos(CWnd* pParent) {
  Trace().Add(m_strName + ".InitPos@" + ThreadKind());
  // A scripted FALSE short-circuits, so the base InitPos does not run at all.
  return m_bInitPosResult && CMgrBase::InitPos(pParent);
}
BOOL CScriptedMgr::TermPre() {
  Trace().Add(m_strName + ".TermPre@" + ThreadKind());
  return CMgrBase::TermPre();
}
BOOL CScriptedMgr::TermPos() {
  Trace().Add(m_strName + ".TermPos@" + ThreadKind());
  return CMgrBase::TermPos();
}

// ---- AppTest ----

void AppTest::SetUp() {
  UiTest::SetUp();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterized tests have a slash in their names, which would nest folders: "Suite.Case/0"
  // becomes "Suite.Case_0".
  for (char& c : name)
    if (c == '/') c = '_';
  m_install = QoTestScratch() / "install" / name;
  // Clears what an earlier run of the same test left.
  std::filesystem::remove_all(m_install);
  std::filesystem::create_directories(m_install);
  SetModuleFolderOverride(m_install.string());
  // An installation holds the user-rights document, under the program's name; start-up fails
  // without one. A test that needs rights of its own writes them over this empty one.
  std::ofstream(m_install / CUserFolders::ProgramXmlName(win::GetModulePath()))
      << "<Configuration/>\n";
  const char* state = std::getenv("XDG_STATE_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv.
  m_savedStateHome = state ? state : "";
  setenv("XDG_STATE_HOME", (m_install / "state").c_str(), 1);
  Trace().Take();
  qoResetErrCode();
  ClearPendingShellCmd();
}

void AppTest::TearDown() {
  SetModuleFolderOverride("");
  if (m_savedStateHome.empty())
    unsetenv("XDG_STATE_HOME");
  else
    setenv("XDG_STATE_HOME", m_savedStateHome.c_str(), 1);
}

std::filesystem::path AppTest::LogFolder() const { return win::GetUserLogFolder(); }

// The temporary stream closes at the end of the statement, so the file is complete on return;
// earlier content is replaced.
void AppTest::WriteIni(const std::string& text) { std::ofstream(m_install / "qo.ini") << text; }

std::string AppTest::ReadLogs() {
  QOLogFlush();
  std::string all;
  // Iterating a missing folder would throw; no folder simply means no log text.
  if (!std::filesystem::exists(LogFolder())) return all;
  // Files come in no fixed order, so only the order of lines within one file is meaningful.
  for (const auto& entry : std::filesystem::directory_iterator(LogFolder())) {
    std::ifstream in(entry.path());
    all += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return all;
}

bool AppTest::CancelStartLogin() {
  // Must exist before the pumping starts, so that the dialog is answered with a cancel when it
  // comes up.
  win::CModalScript cancel([](const win::ModalRequest&) { return IDCANCEL; });
  // The program asks for it through two posted messages, after the first paint of everything it
  // opened (slow under the sanitizers), so the wait is a long one.
  if (!PumpUntil([&] { return !cancel.Requests().empty(); }, 60000)) return false;
  return cancel.Requests()[0].kind == win::ModalKind::Dialog;
}

void AppTest::EndApp(CqoApp& app) {
  // A window that is already gone is skipped, but ExitInstance runs either way.
  if (CWnd* main = app.m_pMainWnd; main && main->GetSafeHwnd()) main->DestroyWindow();
  app.ExitInstance();
}
