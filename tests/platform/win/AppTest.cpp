// The application object: its loop, idle time, quitting, start-up and the profile.

#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Registry.h"
#include "win/WinApp.h"
#include "win/Wnd.h"

namespace {

using AppTest = UiTest;

constexpr UINT kPoke = WM_USER + 10;

class CIdleApp : public CWinApp {
 public:
  std::vector<LONG> counts;
  LONG busyUntil = 2;  // OnIdle asks for more while count < busyUntil
  BOOL OnIdle(LONG lCount) override {
    counts.push_back(lCount);
    return lCount < busyUntil;
  }
};

TEST_F(AppTest, IdleCountsUpWhileBusyAndRestartsOnANewMessage) {
  CIdleApp app;
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_TRUE(PumpUntil([&] { return app.counts.size() >= 3; }));
  PumpTimerTicks(3, 10);  // the loop waits between the ticks: no more idle calls
  EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2}));

  // A timer tick is not a new message for idle purposes.
  app.counts.clear();
  w.SetTimer(1, 10, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return w.Count(WM_TIMER) >= 2; }));
  w.KillTimer(1);
  EXPECT_TRUE(app.counts.empty());

  // A posted message starts idle time over at 0.
  w.PostMessage(kPoke);
  ASSERT_TRUE(PumpUntil([&] { return app.counts.size() >= 3; }));
  EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2}));
}

// An idle handler with a run of work (as a program handing out queued notices one per call)
// whose every call leaves a window to repaint.
class CInvalidatingApp : public CWinApp {
 public:
  static constexpr LONG kRounds = 20;
  CWnd* target = nullptr;
  LONG calls = 0;
  BOOL OnIdle(LONG) override {
    if (calls >= kRounds) return FALSE;
    target->Invalidate(FALSE);
    ++calls;
    return TRUE;
  }
};

TEST_F(AppTest, PaintsWaitForTheIdleHandlersRunOfWork) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10));
  w.UpdateWindow();
  CInvalidatingApp app;
  app.target = &w;
  std::vector<LONG> paintedAfter;  // the idle calls made before each paint
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg != WM_PAINT) return false;
    paintedAfter.push_back(app.calls);
    CPaintDC dc(&self);
    return true;
  };
  w.PostMessage(kPoke);  // idle time starts over
  ASSERT_TRUE(PumpUntil([&] {
    return app.calls == CInvalidatingApp::kRounds && !paintedAfter.empty() &&
           paintedAfter.back() == CInvalidatingApp::kRounds;
  }));
  PumpPosted();
  // Painted once the run was over, not once per call (a run longer than a display frame would
  // let a paint in between).
  EXPECT_LT(paintedAfter.size(), static_cast<size_t>(CInvalidatingApp::kRounds));
  EXPECT_EQ(paintedAfter.back(), CInvalidatingApp::kRounds);
  EXPECT_FALSE(w.GetUpdateRect(nullptr));
}

TEST_F(AppTest, DefaultIdleStopsAfterCountOne) {
  CWinApp app;
  EXPECT_TRUE(app.OnIdle(0));
  EXPECT_FALSE(app.OnIdle(1));
  EXPECT_FALSE(app.OnIdle(2));
}

TEST_F(AppTest, RunEndsWithWmQuitAndItsCode) {
  CWinApp app;
  CRecordingWnd w("w");
  w.onMessage = [](CRecordingWnd&, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg == kPoke) PostQuitMessage(static_cast<int>(wp));
    return false;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  w.onMessage = [](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg == kPoke) {
      PostQuitMessage(static_cast<int>(wp));
      self.PostMessage(kPoke + 2);  // posted after PostQuitMessage: WM_QUIT still waits for it
    }
    return false;
  };
  w.PostMessage(kPoke, 3);
  w.PostMessage(kPoke + 1);  // posted before WM_QUIT: still handled
  EXPECT_EQ(app.Run(), 3);
  EXPECT_EQ(w.Count(kPoke + 1), 1);
  EXPECT_EQ(w.Count(kPoke + 2), 1);
}

class CMainApp : public CWinApp {
 public:
  CMainApp() : CWinApp("MainApp") {}
  std::vector<std::string> steps;
  CRecordingWnd* main = nullptr;
  BOOL InitInstance() override {
    steps.push_back("init");
    main = new CRecordingWnd("main");
    if (!main->CreateTop(0, 0, 50, 50)) return FALSE;
    m_pMainWnd = main;
    // Closing the main window ends the loop.
    main->PostMessage(WM_CLOSE);
    return TRUE;
  }
  int ExitInstance() override {
    steps.push_back("exit");
    return CWinApp::ExitInstance() + 40;
  }
};

TEST_F(AppTest, WinMainRunsInitRunExitAndTheMainWindowEndsTheProgram) {
  CMainApp app;
  char arg0[] = "/opt/qo/qozRuvo";
  char arg1[] = "-x";
  char arg2[] = "file name";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  EXPECT_EQ(AfxWinMain(3, argv), 40);
  EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit"}));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.main->m_hWnd, nullptr);
  EXPECT_EQ(app.main->Count(WM_DESTROY), 1);
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(app.m_argc, 3);
  EXPECT_EQ(app.m_lpCmdLine, "-x file name");
  EXPECT_EQ(app.m_pszExeName, "qozRuvo");
  EXPECT_EQ(AfxGetArgs().at(2), "file name");
  delete app.main;
}

TEST_F(AppTest, FailedInitSkipsTheLoop) {
  struct CFailApp : CWinApp {
    bool ran = false;
    BOOL InitInstance() override { return FALSE; }
    int Run() override {
      ran = true;
      return CWinApp::Run();
    }
  } app;
  char arg0[] = "prog";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(AfxWinMain(1, argv), 0);
  EXPECT_FALSE(app.ran);
}

TEST_F(AppTest, ProfileRoundTripsThroughTheRegistry) {
  CWinApp app("Quote");
  app.SetRegistryKey("Maker");
  EXPECT_EQ(app.m_pszProfileName, "Quote");
  EXPECT_EQ(app.GetProfileInt("Settings", "Count", 7), 7u);
  EXPECT_EQ(app.GetProfileString("Settings", "Name", "none"), "none");

  EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", -3));
  EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "台北"));
  const BYTE blob[] = {0, 1, 0xFE, 0xFF};
  EXPECT_TRUE(app.WriteProfileBinary("Layout", "Bars", blob, sizeof blob));
  EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "Count", 0)), -3);
  EXPECT_EQ(app.GetProfileString("Settings", "Name"), "台北");
  EXPECT_EQ(app.GetProfileBinary("Layout", "Bars"), std::vector<BYTE>(blob, blob + 4));

  // Where it lives, for other readers of the registry.
  std::string direct;
  EXPECT_TRUE(
      win::RegReadString(HKEY_CURRENT_USER, "Software\\Maker\\Quote\\Settings", "Name", direct));
  EXPECT_EQ(direct, "台北");
  // A value of another kind reads as missing.
  EXPECT_EQ(app.GetProfileInt("Settings", "Name", 5), 5u);

  EXPECT_TRUE(app.WriteProfileString("Settings", "Name", nullptr));
  EXPECT_EQ(app.GetProfileString("Settings", "Name", "gone"), "gone");
  EXPECT_TRUE(app.WriteProfileString("Settings", nullptr, nullptr));
  EXPECT_EQ(app.GetProfileInt("Settings", "Count", 9), 9u);
  HKEY key = app.GetSectionKey("Layout");
  ASSERT_NE(key, nullptr);
  RegCloseKey(key);
}

}  // namespace
