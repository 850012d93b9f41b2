#pragma once
// Shared pieces of the start-up tests: a scratch installation folder, an application object and a
// frame manager that write down the steps they run, and managers with scripted phase results.

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "qo/app/FrameMgr.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/session/MgrBase.h"
#include "support/UiTest.h"

// The steps, phases and messages seen, in order, from any thread.
class CTrace {
 public:
  void Add(const std::string& entry);
  std::vector<std::string> Take();
  std::vector<std::string> Entries();

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_entries;
};
CTrace& Trace();
// "ui" on the UI thread, "phase" elsewhere.
std::string ThreadKind();

// A hidden frame manager window with the communication logs and status objects, and without
// the program's tear-down.
class CDiagnosticFrameMgr : public CFrameMgr {
 public:
  BOOL CreateHidden() {
    if (!CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0))
      return FALSE;
    CreateDiagnosticObjects();
    return TRUE;
  }

 protected:
  void OnDestroy() override {
    DestroyDiagnosticObjects();
    CWnd::OnDestroy();
  }
};

// Records Init and OpenMainWindow (which succeeds here, standing in for the main frame) and the
// second-start messages it receives.
class CTraceFrameMgr : public CFrameMgr {
  DECLARE_DYNCREATE(CTraceFrameMgr)

 public:
  BOOL Init(int nExtraFrames) override;
  BOOL OpenMainWindow(int nKind, int nArg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Writes down every start-up step it runs, then runs it.
class CTraceApp : public CqoApp {
 public:
  CTraceApp();
  BOOL LoadResourceLibrary(int nLang) override;
  void InitCrashLog() override;
  void InitLogs() override;
  void LogSystemInfo() override;
  BOOL ReadVersionInfo(const std::string& modulePath) override;
  BOOL RegisterInstallation() override;
  void SetProfileKey(const std::string& suffix) override;
  BOOL DoInitApp() override;
  BOOL QocInitPre(CFrameMgr* pFrameMgr) override;
  BOOL QocInitPos(CFrameMgr* pFrameMgr) override;
  void QocTerm(CFrameMgr* pFrameMgr) override;
  void GoOnline() override;
  void RefreshAppInitState() override;

  bool m_bSplashShown = false;  // a start splash was up when the first phase ended
};

// A manager whose phases are written down and whose results are scripted.
class CScriptedMgr : public CMgrBase {
 public:
  explicit CScriptedMgr(const std::string& name) { m_strName = name; }
  BOOL InitPre(int* pGoOn) override;
  BOOL InitPos(CWnd* pParent) override;
  BOOL TermPre() override;
  BOOL TermPos() override;

  BOOL m_bInitPreResult = TRUE;
  BOOL m_bClearGoOn = FALSE;
  BOOL m_bInitPosResult = TRUE;
};

// An owner of the managers whose phase list is the given managers.
class CScriptedQocMgr : public CQocMgr {
 public:
  explicit CScriptedQocMgr(std::vector<CMgrBase*> managers) : m_managers(std::move(managers)) {}

 protected:
  void FillPhaseList() override { m_phaseList = m_managers; }

 private:
  std::vector<CMgrBase*> m_managers;
};

// Every test gets its own installation folder (the module folder seen by start-up).
class AppTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void WriteIni(const std::string& text);
  // Every log line of the program's log folder.
  std::string ReadLogs();
  // The program's log folder (the user's, win::GetUserLogFolder): each test has its own, as it
  // has its own installation.
  std::filesystem::path LogFolder() const;
  // What AfxWinMain does after a start: the main window goes, then ExitInstance.
  void EndApp(CqoApp& app);
  // Once started, the program asks the user to log in; the user cancels. TRUE when the login
  // dialog was asked for.
  bool CancelStartLogin();

  std::filesystem::path m_install;
  std::string m_savedStateHome;
};
