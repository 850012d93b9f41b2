// The owner's splash: where the start and closing splash sit (from the resource texts, else the
// built-in places), what they show and how they end; stop phases asked for twice; the installer
// kept for the exit.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AppTestSupport.h"
#include "qo/base/AppLog.h"
#include "qo/services/SplashThread.h"
#include "support/TestStringLibrary.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

using QocMgrSplash = AppTest;
using QocMgrStop = AppTest;

TEST_F(QocMgrSplash, PlaceTextAndLookOfBothSplashes) {
  CTraceApp app;
  ASSERT_TRUE(app.LoadResourceLibrary(0));
  ASSERT_TRUE(app.ReadVersionInfo(""));
  const std::string version = app.GetVersionText();
  ASSERT_FALSE(version.empty());

  struct Case {
    const char* name;
    BOOL closing;
    const char* position;  // the text of 10050 (start) or 10051 (closing); null for none
    CRect rect;
    std::string text;
  } cases[] = {
      {"start at its text", FALSE, "100,300", CRect(100, 286, 336, 325),
       "Loading\nQo Title " + version},
      {"start without two numbers", FALSE, "100", CRect(24, 271, 260, 310),
       "Loading\nQo Title " + version},
      {"closing at its text", TRUE, "50,60", CRect(50, 60, 270, 80), "Closing"},
      {"closing without a text", TRUE, nullptr, CRect(40, 188, 260, 208), "Closing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<UINT, std::string> strings = {
        {57344, "Qo Title"}, {37105, "Loading"}, {37194, "Closing"}};
    if (c.position) strings[c.closing ? 10051 : 10050] = c.position;
    CTestStringLibrary library(strings);
    ASSERT_TRUE(library.Loaded());
    CScriptedQocMgr owner({});

    owner.ShowSplash(c.closing);
    CSplashThread* splash = owner.GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsRunning());
    EXPECT_EQ(splash->GetRect(), c.rect);
    EXPECT_EQ(splash->GetText(), c.text);
    EXPECT_EQ(splash->IsClosing(), c.closing);
    EXPECT_EQ(splash->GetBitmapId(), c.closing ? 99u : 98u);
    EXPECT_EQ(splash->GetTransparentColor(), RGB(255, 0, 255));
    EXPECT_EQ(splash->GetTextColor(), c.closing ? RGB(157, 10, 14) : RGB(0, 0, 255));
    // Only a closing splash counts down, and ends a shutdown that hangs.
    EXPECT_EQ(splash->GetCountdown(), c.closing ? 5 : 0);
    EXPECT_EQ(splash->GetWatchdog() != nullptr, c.closing == TRUE);

    owner.CloseSplash();
    EXPECT_EQ(owner.GetSplash(), nullptr);
    owner.CloseSplash();  // none left: nothing to do
  }
}

// The frame manager's tear-down and an early failure may both ask for the stop phases; only the
// first runs them, and an owner that never started waits for no phase thread.
TEST_F(QocMgrStop, StopPhasesRunOnce) {
  CScriptedMgr a("A"), b("B");
  {
    CScriptedQocMgr never({&a, &b});
    never.Term();
    EXPECT_TRUE(Trace().Take().empty());
    EXPECT_FALSE(never.HasPhaseThread());
  }
  CScriptedQocMgr owner({&a, &b});
  ASSERT_TRUE(owner.InitPre());
  owner.Term();
  EXPECT_EQ(Trace().Take(),
            (std::vector<std::string>{"A.InitPre@phase", "B.InitPre@phase", "B.TermPre@ui",
                                      "A.TermPre@ui", "B.TermPos@phase", "A.TermPos@phase"}));
  owner.Term();
  EXPECT_TRUE(Trace().Take().empty());
  EXPECT_TRUE(owner.GetPhaseList().empty());
}

// A first phase that failed (a manager refused, or cleared the go-on flag) started no service:
// every manager, also those whose InitPre never ran, gets TermPos and none gets TermPre.
TEST_F(QocMgrStop, AFailedFirstPhaseEndsEveryManagerWithTermPosOnly) {
  for (const bool clearGoOn : {false, true}) {
    SCOPED_TRACE(clearGoOn ? "go-on flag cleared" : "InitPre failed");
    win::CModalScript script;
    if (!clearGoOn) script.Push(IDOK);  // the start failure box
    CScriptedMgr a("A"), b("B"), c("C");
    b.m_bInitPreResult = clearGoOn;
    b.m_bClearGoOn = clearGoOn;
    CScriptedQocMgr owner({&a, &b, &c});
    EXPECT_FALSE(owner.InitPre());
    owner.Term();
    std::vector<std::string> expected{"A.InitPre@phase", "B.InitPre@phase"};
    if (clearGoOn) expected.push_back("C.InitPre@phase");
    for (const char* stop : {"C.TermPos@phase", "B.TermPos@phase", "A.TermPos@phase"})
      expected.push_back(stop);
    EXPECT_EQ(Trace().Take(), expected);
    EXPECT_TRUE(a.IsTerminated() && b.IsTerminated() && c.IsTerminated());
    EXPECT_TRUE(script.Errors().empty());
  }
}

using QocMgrInstaller = AppTest;

// Installers have no form here: a pending one, program or package, is reported and never
// started, and no start is logged.
TEST_F(QocMgrInstaller, APendingInstallerIsReportedNotRun) {
  ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
  CTraceApp app;
  CScriptedQocMgr owner({});
  owner.RunPendingInstaller();  // none pending: nothing
  for (const char* path : {"C:\\Temp\\setup.EXE", "C:\\Temp\\qo.msi"}) {
    app.SetPendingInstaller(path);
    owner.RunPendingInstaller();
  }
  const std::string logs = ReadLogs();
  QoLog().Close();
  EXPECT_NE(logs.find("installer not available on this system: C:\\Temp\\setup.EXE"),
            std::string::npos);
  EXPECT_NE(logs.find("installer not available on this system: C:\\Temp\\qo.msi"),
            std::string::npos);
  EXPECT_EQ(logs.find("Exec Image"), std::string::npos);
}

}  // namespace
