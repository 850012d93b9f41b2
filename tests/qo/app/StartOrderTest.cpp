// The start-up road in order: steps of the application object, the managers' phases on their
// threads, the failures that end the managers with message 37171, and the tear-down.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "AppTestSupport.h"
#include "qo/base/AppWnd.h"
#include "qo/document/UserFolders.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/ShellCmdData.h"
#include "qoCommon/QoCommon.h"
#include "win/ModalHook.h"
#include "win/MessageBox.h"
#include "win/Path.h"
#include "win/Thread.h"
#include "win/WndIpc.h"

namespace {

using AppStartOrder = AppTest;

const std::vector<std::string> kStartSteps = {
    "LoadResourceLibrary 0", "InitCrashLog",         "InitLogs",      "LogSystemInfo",
    "ReadVersionInfo",       "RegisterInstallation", "SetProfileKey", "QocInitPre"};

// A file under the installation last written `days` days ago.
void MakeOld(const std::filesystem::path& path, int days) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "x";
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * days));
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(AppStartOrder, StepsAndPhasesRunInOrderAndEndInReverse) {
  CScriptedMgr a("A"), b("B");
  CScriptedQocMgr owner({&a, &b});
  CTraceApp app;
  app.m_argv = {"qozRuvo", "x", "tick", "2330.TW"};
  // Start-up clears week-old alert history and message records from the installation.
  MakeOld(m_install / "User" / "Data" / "AlertHist1.dat", 8);
  MakeOld(m_install / "User" / "Data" / "AlertHist2.dat", 6);
  MakeOld(m_install / "MsgRec" / "MSGREC1.xml", 8);

  ASSERT_TRUE(app.InitInstance());
  EXPECT_FALSE(std::filesystem::exists(m_install / "User" / "Data" / "AlertHist1.dat"));
  EXPECT_TRUE(std::filesystem::exists(m_install / "User" / "Data" / "AlertHist2.dat"));
  EXPECT_FALSE(std::filesystem::exists(m_install / "MsgRec" / "MSGREC1.xml"));
  EXPECT_EQ(Trace().Take(),
            Concat({kStartSteps,
                    {"A.InitPre@phase", "B.InitPre@phase", "DoInitApp", "FrameMgr::Init 0",
                     "A.InitPos@ui", "B.InitPos@ui", "QocInitPos", "RefreshAppInitState",
                     "OpenMainWindow 0,0", "GoOnline"}}));

  // The frame manager is the main window, found by its class name; it owns the hub's window
  // (id 1001) and the managers' hidden windows (ids counted program-wide).
  CFrameMgr* frameMgr = GetFrameMgr();
  ASSERT_NE(frameMgr, nullptr);
  EXPECT_EQ(app.GetMainWnd(), frameMgr);
  EXPECT_EQ(g_strFrameMgrClass, "QOZFrameMgrQOZ");
  EXPECT_EQ(FindWindow("QOZFrameMgrQOZ", nullptr), frameMgr->GetSafeHwnd());
  ASSERT_NE(g_pStockMgr, nullptr);
  EXPECT_EQ(g_pStockMgr->GetParent(), frameMgr);
  EXPECT_EQ(g_pStockMgr->GetDlgCtrlID(), 1001);
  EXPECT_EQ(a.GetParent(), frameMgr);
  EXPECT_EQ(b.GetDlgCtrlID(), a.GetDlgCtrlID() + 1);
  EXPECT_EQ(a.GetStyle() & (WS_CHILD | WS_VISIBLE), WS_CHILD);
  EXPECT_EQ(frameMgr->GetModalDialog(), nullptr) << "start-up clears the busy mark";

  // The registry root is Software\<company>\<product>\<app id>; the process runs high.
  EXPECT_EQ(app.m_pszRegistryKey, "Qozu\\qozRuvo");
  EXPECT_EQ(app.m_pszProfileName, "QOZ");
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), HIGH_PRIORITY_CLASS);
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_ABOVE_NORMAL);

  // The first start's arguments are its start request.
  const CShellCmdData request = *GetPendingShellCmd();
  ClearPendingShellCmd();
  EXPECT_EQ(request.m_nValid, 1);
  EXPECT_EQ(request.m_nAction, CShellCmdData::kTick);
  EXPECT_EQ(request.m_strText, "2330.TW");

  EndApp(app);
  EXPECT_EQ(Trace().Take(), (std::vector<std::string>{"QocTerm", "B.TermPre@ui", "A.TermPre@ui",
                                                      "B.TermPos@phase", "A.TermPos@phase"}));
  EXPECT_EQ(GetFrameMgr(), nullptr);
  EXPECT_EQ(g_pStockMgr, nullptr);
  EXPECT_FALSE(owner.HasPhaseThread());
  EXPECT_TRUE(owner.GetPhaseList().empty());
  EXPECT_TRUE(a.IsTerminated() && b.IsTerminated());
}

// A manager that fails a start phase ends every manager, last first: after a failed first phase
// with TermPos on the phase thread only, after a failed second phase with TermPre on the UI thread
// and then TermPos; a failed phase shows message 37171 with the application title in a
// system-modal stop box, a cleared go-on flag fails without it.
TEST_F(AppStartOrder, FailedPhasesEndTheManagersInReverse) {
  struct Case {
    const char* name;
    bool failInitPre, clearGoOn, failInitPos;
    int boxes;  // message boxes: 37171, and for a failed second phase the error 35001
    std::vector<std::string> trace;
    const char* logLine;
  } cases[] = {
      {"InitPre fails", true, false, false, 1,
       Concat({kStartSteps,
               {"A.InitPre@phase", "B.InitPre@phase", "QocTerm", "C.TermPos@phase",
                "B.TermPos@phase", "A.TermPos@phase"}}),
       "Qoc Init Pre Fail"},
      {"go-on flag cleared", false, true, false, 0,
       Concat({kStartSteps,
               {"A.InitPre@phase", "B.InitPre@phase", "C.InitPre@phase", "QocTerm",
                "C.TermPos@phase", "B.TermPos@phase", "A.TermPos@phase"}}),
       "Qoc Init Pre Fail"},
      {"InitPos fails", false, false, true, 2,
       Concat({kStartSteps,
               {"A.InitPre@phase", "B.InitPre@phase", "C.InitPre@phase", "DoInitApp",
                "FrameMgr::Init 0", "A.InitPos@ui", "B.InitPos@ui", "QocTerm", "C.TermPre@ui",
                "B.TermPre@ui", "A.TermPre@ui", "C.TermPos@phase", "B.TermPos@phase",
                "A.TermPos@phase"}}),
       "CQocMgr::InitPos Failed: B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace().Take();
    qoResetErrCode();
    CScriptedMgr a("A"), b("B"), m("C");
    b.m_bInitPreResult = !c.failInitPre;
    b.m_bClearGoOn = c.clearGoOn;
    b.m_bInitPosResult = !c.failInitPos;
    CScriptedQocMgr owner({&a, &b, &m});
    win::CModalScript script;
    for (int i = 0; i < c.boxes; ++i) script.Push(IDOK);
    {
      CTraceApp app;
      app.m_argv = {"qozRuvo"};
      EXPECT_FALSE(app.InitInstance());
      EXPECT_EQ(Trace().Take(), c.trace);
      EXPECT_EQ(GetFrameMgr(), nullptr);
      EXPECT_FALSE(owner.HasPhaseThread());
      EXPECT_NE(ReadLogs().find(c.logLine), std::string::npos);
      EndApp(app);
    }
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(script.Requests().size(), static_cast<size_t>(c.boxes));
    if (c.boxes > 0) {
      const win::ModalRequest& box = script.Requests()[0];
      EXPECT_EQ(box.text, "qozRuvo 啟動失敗，程式即將結束。");
      EXPECT_EQ(box.caption, "qozRuvo");
      EXPECT_EQ(box.flags, MB_SYSTEMMODAL | MB_ICONSTOP | MB_TOPMOST);
    }
    if (c.failInitPos) {
      EXPECT_EQ(qoGetErrCode(), QOERR_APP_INIT);
      EXPECT_EQ(script.Requests()[1].text, "Error 35001");
    }
  }
}

// An installation without a readable user-rights document (neither its file nor the resource
// library's copy) cannot build the frames' menus: the frame manager's Init fails, start-up shows
// error 35001 and ends every manager.
TEST_F(AppStartOrder, WithoutTheRightsDocumentStartUpFailsAndEndsTheManagers) {
  std::filesystem::remove(m_install / CUserFolders::ProgramXmlName(win::GetModulePath()));
  CScriptedMgr a("A");
  CScriptedQocMgr owner({&a});
  win::CModalScript script;
  script.Push(IDOK);
  {
    CTraceApp app;
    app.m_argv = {"qozRuvo"};
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(Trace().Take(),
              Concat({kStartSteps,
                      {"A.InitPre@phase", "DoInitApp", "FrameMgr::Init 0", "A.InitPos@ui",
                       "QocTerm", "A.TermPre@ui", "A.TermPos@phase"}}));
    EXPECT_EQ(GetFrameMgr(), nullptr);
    EXPECT_NE(ReadLogs().find("the rights document"), std::string::npos);
    EndApp(app);
  }
  EXPECT_EQ(qoGetErrCode(), QOERR_APP_INIT);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "Error 35001");
}

// The external command channel: each "launchYumo" with a value reaches the frame manager as
// message 1462 after a box naming the command; an empty value stops the channel. The value is
// never logged.
TEST_F(AppStartOrder, LaunchCommandsReachTheFrameManager) {
  struct Case {
    std::vector<std::string> argv;
    std::vector<std::string> messages;
  } cases[] = {
      {{"qozRuvo", "/launchYumo", "a=u1,c=t1", "-launchYumo", "b=2"},
       {"msg 1462 0 a=u1,c=t1", "msg 1462 0 b=2"}},
      {{"qozRuvo", "/launchYumo", "", "/launchYumo", "a=u1"}, {}},
  };
  for (const Case& c : cases) {
    CScriptedMgr a("A");
    CScriptedQocMgr owner({&a});
    win::CModalScript script;
    for (size_t i = 0; i < c.messages.size(); ++i) script.Push(IDOK);
    CTraceApp app;
    app.m_argv = c.argv;
    ASSERT_TRUE(app.InitInstance());
    std::vector<std::string> messages;
    for (const std::string& e : Trace().Take())
      if (e.rfind("msg 1462", 0) == 0) messages.push_back(e);
    EXPECT_EQ(messages, c.messages);
    ASSERT_EQ(script.Requests().size(), c.messages.size());
    for (const win::ModalRequest& box : script.Requests()) {
      EXPECT_EQ(box.text, "launchYumo");
      EXPECT_EQ(box.flags, MB_ICONEXCLAMATION);
    }
    EndApp(app);
    const std::string logs = ReadLogs();
    EXPECT_EQ(logs.find("t1"), std::string::npos) << "launch values stay out of the log";
    EXPECT_NE(logs.find("argv[2] : ***"), std::string::npos);
  }
}

// Without the frame manager's window no launch is sent, so start-up still asks for its login.
TEST_F(AppStartOrder, ALaunchWithoutTheFrameManagerIsNotReportedAsSent) {
  CScriptedMgr a("A");
  CScriptedQocMgr owner({&a});
  win::CModalScript script;
  script.Push(IDOK);
  CTraceApp app;
  app.m_argv = {"qozRuvo", "/launchYumo", "a=u1"};
  EXPECT_FALSE(owner.HandleZWLCmd());
  for (const std::string& e : Trace().Take()) EXPECT_NE(e.rfind("msg 1462", 0), 0u) << e;
}

// A maintenance command ends the program before anything starts; "Embedding" is none.
TEST_F(AppStartOrder, MaintenanceCommandsEndTheStart) {
  struct Case {
    std::vector<std::string> argv;
    BOOL started;
    const char* logLine;
  } cases[] = {
      {{"qozRuvo", "/uninstall"}, FALSE, "--Qoc Cmd: Uninstall--"},
      {{"qozRuvo", "-Commit", "10.0.0.1"}, FALSE, "Set Qov Server Primary: 10.0.0.1"},
      {{"qozRuvo", "/Embedding"}, TRUE, "QO App InitInstance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[1]);
    std::filesystem::remove_all(LogFolder());
    CScriptedMgr a("A");
    CScriptedQocMgr owner({&a});
    CTraceApp app;
    app.m_argv = c.argv;
    EXPECT_EQ(app.InitInstance(), c.started);
    const std::vector<std::string> trace = Trace().Take();
    const bool phasesRan = std::find(trace.begin(), trace.end(), "A.InitPre@phase") != trace.end();
    EXPECT_EQ(phasesRan, c.started == TRUE);
    EndApp(app);
    const std::string logs = ReadLogs();
    EXPECT_NE(logs.find(c.logLine), std::string::npos);
    EXPECT_EQ(logs.find("QO Process Installer Command") != std::string::npos, !c.started);
  }
}

}  // namespace
