// The frame manager with the program's real main frames: how many frames start opens, the exit
// command's question, close-all and the frame count it keeps for the next start, the last frame
// while other applications of the login service run (the frame manager stays, or leaves the
// service after close-all and ends when it is alone), and the quiet exit.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrQov.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/ControlComboBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Registry.h"
#include "win/Sync.h"

namespace {

constexpr char kSettings[] = "Software\\Qozu\\qozRuvo\\QOZ\\Settings";

class CFrameApp : public CTraceApp {
 public:
  CFrameApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

// Another application of the login service, as the service counts them: a registration it
// holds for as long as this object lives.
class COtherApplication {
 public:
  COtherApplication() {
    m_path = win::RuntimeFolder() + "/qov-ap-" + std::to_string(::getpid() + 100000) + "-1.lock";
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0) ::flock(m_fd, LOCK_EX | LOCK_NB);
  }
  ~COtherApplication() { End(); }
  bool Runs() const { return m_fd >= 0; }
  void End() {
    if (m_fd < 0) return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
  }

 private:
  std::string m_path;
  int m_fd = -1;
};

// A frame manager that notes, when the login service is told of a logout, which of the watched
// windows are still there.
std::vector<HWND> g_watched;
std::vector<bool> g_aliveAtLogout;

class CLogoutWatchFrameMgr : public CFrameMgr {
  DECLARE_DYNCREATE(CLogoutWatchFrameMgr)

 public:
  void SetCloudLoginState(int nLoggedIn) override {
    if (nLoggedIn == 0 && !g_watched.empty() && g_aliveAtLogout.empty())
      for (HWND hWnd : g_watched) g_aliveAtLogout.push_back(::IsWindow(hWnd) == TRUE);
    CFrameMgr::SetCloudLoginState(nLoggedIn);
  }
};
IMPLEMENT_DYNCREATE(CLogoutWatchFrameMgr, CFrameMgr)

int ReadSetting(const char* name, int absent) {
  DWORD value = 0;
  return win::RegReadDword(HKEY_CURRENT_USER, kSettings, name, value) ? static_cast<int>(value)
                                                                      : absent;
}

class FrameMgrClose : public AppTest {
 protected:
  void Start(CFrameApp& app, size_t frames) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(GetFrameMgr(), nullptr);
    ASSERT_EQ(GetFrameMgr()->m_arrMainFrames.size(), frames);
    ASSERT_TRUE(CancelStartLogin());
  }
  static bool Ended() { return GetFrameMgr() == nullptr; }
  // The texts of the message boxes a script answered.
  static std::vector<std::string> Boxes(const win::CModalScript& script) {
    std::vector<std::string> texts;
    for (const win::ModalRequest& r : script.Requests())
      if (r.kind == win::ModalKind::MessageBox) texts.push_back(r.text);
    return texts;
  }
};

TEST_F(FrameMgrClose, StartOpensAFramePerMonitorAndExtraFrameUpToTheSavedCount) {
  ASSERT_EQ(GetMonitorInfo()->Refresh(), TRUE);
  ASSERT_EQ(GetMonitorInfo()->GetCount(), 1) << "the offscreen desktop has one monitor";
  WriteIni("[App]\nShowSplash=0\nAddAP=1\n");
  // What the last run left: one frame to open, the per-account flag 0, popups off.
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, kSettings, "LastMonitorOpened", 1));
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, kSettings, "VerType", 0));
  ASSERT_TRUE(win::RegWriteDword(HKEY_CURRENT_USER, kSettings, "ShowPopup", 0));
  {
    CFrameApp app;
    Start(app, 1);
    EXPECT_EQ(GetLoginInfo()->m_nShowPopup, 0) << "the login record's settings were loaded";
    // One monitor and one extra frame: four at most.
    CFrameMgr* mgr = GetFrameMgr();
    for (int i = 1; i < 4; ++i) ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_FALSE(mgr->OpenMainWindow(1, 0));
    EXPECT_EQ(mgr->m_arrMainFrames.size(), 4u);
    EndApp(app);
  }
  EXPECT_EQ(ReadSetting("VerType", -1), 1) << "written as 1 whatever was stored";
}

TEST_F(FrameMgrClose, WithoutASavedCountStartOpensEveryFrameItMay) {
  WriteIni("[App]\nShowSplash=0\nAddAP=1\n");
  CFrameApp app;
  Start(app, 2);
  EXPECT_EQ(GetFrameMgr()->GetMainFrame(1)->GetFrameIndex(), 2);
  EXPECT_EQ(GetFrameMgr()->GetMainFrame(2), nullptr);
  EXPECT_EQ(GetFrameMgr()->GetMainFrame(-1), nullptr);
  EndApp(app);
}

TEST_F(FrameMgrClose, AHandedTextGoesToTheFirstFramesSymbolBox) {
  WriteIni("[App]\nShowSplash=0\n");
  CFrameApp app;
  Start(app, 1);
  CMainFrame* frame = GetFrameMgr()->GetMainFrame(0);
  // The box the frame's open command reads afterwards.
  CXTPControlComboBox* box = frame->FindSymbolBox(TRUE);
  ASSERT_NE(box, nullptr);
  box->SetEditText("");
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  const std::string text = "2330";
  COPYDATASTRUCT data{0, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
  GetFrameMgr()->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  EXPECT_EQ(box->GetEditText(), "2330");
  PumpPosted();
  EndApp(app);
}

TEST_F(FrameMgrClose, ExitAsksThenClosesEveryFrameAndKeepsTheirCount) {
  WriteIni("[App]\nShowSplash=0\nAddAP=1\n");
  CFrameApp app;
  Start(app, 2);
  CFrameMgr* mgr = GetFrameMgr();
  const std::string question = win::LoadStringText(37181);
  {
    win::CModalScript script;
    script.Push(IDNO);
    mgr->SendMessage(WM_COMMAND, 1942, 0);
    EXPECT_EQ(Boxes(script), std::vector<std::string>{question});
    PumpPosted();
    EXPECT_EQ(mgr->m_arrMainFrames.size(), 2u) << "No keeps everything";
    EXPECT_FALSE(mgr->IsExiting());
  }
  // The hidden window swallows system commands.
  mgr->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpPosted();
  ASSERT_FALSE(Ended());

  win::CModalScript script([](const win::ModalRequest& r) {
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDOK;
  });
  mgr->SendMessage(WM_COMMAND, 1942, 0);
  ASSERT_TRUE(PumpUntil(Ended));
  EXPECT_EQ(Boxes(script), std::vector<std::string>{question}) << "the frames close unasked";
  // Two frames on one monitor: the next start opens two.
  EXPECT_EQ(ReadSetting("LastMonitorOpened", -1), 2);
  app.ExitInstance();
}

TEST_F(FrameMgrClose, OtherApplicationsKeepTheFrameManagerUntilItLeavesAfterCloseAll) {
  WriteIni("[App]\nShowSplash=0\n");
  COtherApplication other;
  ASSERT_TRUE(other.Runs());
  CFrameApp app;
  Start(app, 1);
  CFrameMgr* mgr = GetFrameMgr();
  CMainFrame* frame = mgr->GetMainFrame(0);
  const HWND hFrame = frame->GetSafeHwnd();
  // The last frame gone without close-all: the frame manager stays for the other application
  // and does not leave the login service.
  frame->DestroyWindow();
  ASSERT_FALSE(::IsWindow(hFrame));
  PumpPosted();
  ASSERT_FALSE(Ended());
  EXPECT_TRUE(mgr->m_arrMainFrames.empty());
  EXPECT_FALSE(GetMgrQov()->IsAppPollRunning());

  // Exit from the tray: with another application running the question is the one of 37181;
  // close-all without frames leaves the service, and the program ends once it is alone.
  win::CModalScript script([](const win::ModalRequest&) { return IDYES; });
  mgr->SendMessage(WM_COMMAND, 1942, 0);
  EXPECT_EQ(Boxes(script), std::vector<std::string>{win::LoadStringText(37181)});
  // No frame was open.
  EXPECT_EQ(ReadSetting("LastMonitorOpened", -1), 0);
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->IsAppPollRunning(); }));
  PumpPosted();
  ASSERT_FALSE(Ended());
  other.End();
  ASSERT_TRUE(PumpUntil(Ended, 20000));
  app.ExitInstance();
}

TEST_F(FrameMgrClose, AloneWithoutFramesTheExitQuestionIsTheLogoutOne) {
  WriteIni("[App]\nShowSplash=0\n");
  COtherApplication other;
  CFrameApp app;
  Start(app, 1);
  CFrameMgr* mgr = GetFrameMgr();
  mgr->GetMainFrame(0)->DestroyWindow();
  PumpPosted();
  ASSERT_FALSE(Ended());
  other.End();
  win::CModalScript script([](const win::ModalRequest&) { return IDYES; });
  mgr->SendMessage(WM_COMMAND, 1942, 0);
  EXPECT_EQ(Boxes(script), std::vector<std::string>{win::LoadStringText(37182)});
  ASSERT_TRUE(PumpUntil(Ended));
  app.ExitInstance();
}

TEST_F(FrameMgrClose, QuietExitAsksNothingUntilTheApplicationPollGivesUp) {
  WriteIni("[App]\nShowSplash=0\n[RT]\nMonitor=watch  \n");
  COtherApplication other;
  CFrameApp app;
  Start(app, 1);
  EXPECT_EQ(app.GetQuietExitText(), "watch");
  CFrameMgr* mgr = GetFrameMgr();
  win::CModalScript script([](const win::ModalRequest&) { return IDNO; });
  mgr->SendMessage(WM_COMMAND, 1942, 0);
  ASSERT_TRUE(PumpUntil([&] { return mgr->m_arrMainFrames.empty(); }));
  EXPECT_TRUE(script.Requests().empty()) << "nothing asked";
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->IsAppPollRunning(); }));

  // The poll stopped before the program was alone: it stays, and its next exit asks.
  GetMgrQov()->SetPollFlag(0);
  ASSERT_TRUE(PumpUntil([] { return !GetMgrQov()->IsAppPollRunning(); }));
  EXPECT_EQ(app.GetQuietExitText(), "");
  EXPECT_FALSE(mgr->IsClosing());
  mgr->SendMessage(WM_COMMAND, 1942, 0);
  EXPECT_EQ(Boxes(script), std::vector<std::string>{win::LoadStringText(37181)});
  ASSERT_FALSE(Ended());
  EndApp(app);
}

// A data connection state reaches the trading model and the title of every main frame, which
// tells the login state, also when the frame heard of the login no other way.
TEST_F(FrameMgrClose, AConnectionStateReachesTheTradingModelAndEveryFramesTitle) {
  WriteIni("[App]\nShowSplash=0\nAddAP=1\n");
  CFrameApp app;
  Start(app, 2);
  CFrameMgr* mgr = GetFrameMgr();
  const std::string offline = "[" + win::LoadStringText(60110) + "]";
  GetLoginInfo()->Name("demo");
  auto titles = [&] {
    std::vector<std::string> texts;
    for (CMainFrame* frame : mgr->m_arrMainFrames) {
      std::string text;
      frame->GetWindowText(text);
      texts.push_back(text);
    }
    return texts;
  };
  // The login service logged in; the frames have not been told.
  ASSERT_TRUE(QOVSetConnState(2));
  for (const std::string& title : titles()) EXPECT_NE(title.find(offline), std::string::npos);
  mgr->SetConnectionState(2, "");
  EXPECT_EQ(DealMgr()->GetDataConnState(), 2);
  for (const std::string& title : titles()) {
    EXPECT_EQ(title.find(offline), std::string::npos) << title;
    EXPECT_NE(title.find("[demo]"), std::string::npos) << title;
  }
  ASSERT_TRUE(QOVSetConnState(0));
  mgr->SetConnectionState(0, "");
  EXPECT_EQ(DealMgr()->GetDataConnState(), 0);
  for (const std::string& title : titles()) EXPECT_NE(title.find(offline), std::string::npos);
  EndApp(app);
}

// Closing the program takes the popups and the owned windows off the screen first: none of them
// is left to take a click while the program logs out.
TEST_F(FrameMgrClose, ClosingTakesThePopupsAndOwnedWindowsAwayBeforeTheLogout) {
  WriteIni("[App]\nShowSplash=0\n");
  CFrameApp app;
  app.m_pFrameMgrClass = RUNTIME_CLASS(CLogoutWatchFrameMgr);
  Start(app, 1);
  CFrameMgr* mgr = GetFrameMgr();
  mgr->SetWarningTexts(4, 512, 1);
  mgr->ShowWarningPopup();
  ASSERT_NE(mgr->GetWarningPopup(4), nullptr);
  const HWND popup = mgr->GetWarningPopup(4)->GetSafeHwnd();
  ASSERT_TRUE(mgr->ShowCommStatus());
  ASSERT_TRUE(mgr->ShowCommLog(1));
  g_watched = {popup, mgr->GetCommStatusDlg()->GetSafeHwnd(), mgr->GetCommLogDlg(1)->GetSafeHwnd()};
  g_aliveAtLogout.clear();
  for (HWND hWnd : g_watched) ASSERT_TRUE(::IsWindowVisible(hWnd));
  // Logged in: the close logs out.
  ASSERT_TRUE(QOVSetConnState(2));
  mgr->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil(Ended));
  EXPECT_EQ(g_aliveAtLogout, std::vector<bool>(g_watched.size(), false));
  g_watched.clear();
  QOVSetConnState(0);
  app.ExitInstance();
}

// The trade password the user chose not to keep is gone from the registry once the program has
// exited, also the one an earlier session kept.
TEST_F(FrameMgrClose, AnExitWithKeepPasswordOffLeavesNoTradePassword) {
  WriteIni("[App]\nShowSplash=0\n");
  // Kept by an earlier session (in the plain form of older versions, read as it stands).
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, kSettings, "TradePWD", "a2VwdC1iZWZvcmU="));
  ASSERT_TRUE(win::RegWriteString(HKEY_CURRENT_USER, kSettings, "TradeFutOptPass", "Zm8="));
  CFrameApp app;
  Start(app, 1);
  CTradeLoginSetting& trade = GetLoginInfo()->m_tradeLoginSetting;
  EXPECT_EQ(trade.m_strTradePWD, "kept-before");
  // This session's trade login, as its dialog leaves the setting: the choice is off.
  trade.m_strTradePWD = "typed-now";
  trade.m_strTradeFutOptPass = "fo-now";
  trade.m_nTradeKeepPass = 0;
  trade.m_nTradeKeepFutOptPass = 0;
  GetFrameMgr()->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil(Ended));
  app.ExitInstance();
  for (const char* name : {"TradePWD", "TradeFutOptPass"}) {
    std::string stored = "(missing)";
    win::RegReadString(HKEY_CURRENT_USER, kSettings, name, stored);
    EXPECT_EQ(stored, "") << name;
  }
  EXPECT_EQ(ReadSetting("TradeKeepPass", -1), 0);
}

}  // namespace
