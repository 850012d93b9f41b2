// The start-up connection dialog over the test connector: every service ready ends it at once,
// a refused service is listed with its reason and OK goes on with the ready ones, and with none
// ready OK and Cancel keep their own answers.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradeConnectDlg.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

TEST(TradeConnectLines, AFailedServicesLineFromTheProxysLastError) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  const std::string r1 = win::LoadStringText(37365), r2 = win::LoadStringText(37366),
                    r3 = win::LoadStringText(37368), r4 = win::LoadStringText(37367);
  struct Case {
    BOOL known;
    int type;
    const char* code;
    const char* description;
    std::string line;
  } cases[] = {
      {TRUE, 1, "E1", "down", "S " + r1 + "\n[E1] - down\n"},
      {TRUE, 2, "", "busy", "S " + r2 + "\n[] - busy\n"},
      {TRUE, 3, "E3", "", "S " + r3 + "\n[E3] - \n"},
      {TRUE, 4, "", "", "S " + r4 + "\n"},
      {TRUE, 5, "E5", "x", ""},
      {FALSE, 0, "", "", "S " + r4 + "\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTradeConnectDlg::FailureLine("S", c.known, c.type, c.code, c.description), c.line)
        << c.type << " known " << c.known;
  resources.Unload();
}

class TradeConnectDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_app.SetRegistryKey("Qozu");
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
  }
  void TearDown() override {
    GetMgrNX()->TermPre();
    GetMgrNX()->TermPos();
    NXPSetSettingsFile(nullptr);
    m_parent.DestroyWindow();
    m_resources.Unload();
  }
  // The services as "ID=..\nName=.." blocks; the test connector refuses "NONE".
  void UseServices(const std::vector<std::string>& services) {
    std::string text =
        "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=" + std::to_string(services.size()) +
        "\n";
    for (size_t i = 0; i < services.size(); ++i)
      text += "[Service" + std::to_string(i + 1) + "]\n" + services[i] + "\n";
    const auto path = QoTestScratch() / "NXProxy2.ini";
    std::ofstream(path) << text;
    NXPSetSettingsFile(path.string().c_str());
    int goOn = 0;
    ASSERT_TRUE(GetMgrNX()->InitPre(&goOn));
    ASSERT_TRUE(GetMgrNX()->InitPos(&m_parent));
    ASSERT_EQ(GetMgrNX()->GetTradeServiceCount(), static_cast<int>(services.size()));
  }
  // Runs the dialog: its first attempt, then the answer; what the buttons showed after it.
  INT_PTR Run(CTradeConnectDlg& dlg, int answer, bool* pButtonsShown = nullptr) {
    win::CModalScript script([&](const win::ModalRequest& r) {
      ::SendMessage(r.window, WM_TIMER, CTradeConnectDlg::kAttemptTimer, 0);
      if (pButtonsShown && ::IsWindow(r.window))
        *pButtonsShown =
            ::IsWindowVisible(::GetDlgItem(r.window, CTradeConnectDlg::kRetryButton)) &&
            ::IsWindowVisible(::GetDlgItem(r.window, IDOK));
      return answer;
    });
    return dlg.DoModal();
  }

  CWinApp m_app{"QOZ"};
  CResourceLibrary m_resources;
  CRecordingWnd m_parent{"frame"};
};

TEST_F(TradeConnectDlgTest, EveryServiceReadyOrNoneConfiguredEndsTheDialogAtOnce) {
  for (const std::vector<std::string>& services :
       {std::vector<std::string>{},
        std::vector<std::string>{"ID=AAA\nName=Alpha", "ID=BBB\nName=Beta"}}) {
    ASSERT_NO_FATAL_FAILURE(UseServices(services));
    CTradeConnectDlg dlg;
    bool shown = true;
    EXPECT_EQ(Run(dlg, IDCANCEL, &shown), CTradeConnectDlg::kReady) << services.size();
    EXPECT_FALSE(shown) << "no failure to list";
    EXPECT_EQ(dlg.GetReadyCount(), static_cast<int>(services.size()));
    GetMgrNX()->TermPre();
    GetMgrNX()->TermPos();
  }
}

TEST_F(TradeConnectDlgTest, ARefusedServiceIsListedAndOkGoesOnWithTheReadyOnes) {
  ASSERT_NO_FATAL_FAILURE(UseServices({"ID=AAA\nName=Alpha", "ID=NONE\nName=Refused"}));
  CTradeConnectDlg dlg;
  bool shown = false;
  EXPECT_EQ(Run(dlg, IDOK, &shown), CTradeConnectDlg::kReady);
  EXPECT_TRUE(shown) << "retry and OK show after a failure";
  EXPECT_EQ(dlg.GetReadyCount(), 1);
  const std::string& text = dlg.GetMessageText();
  EXPECT_EQ(text.rfind("Refused ", 0), 0u) << text;
  EXPECT_EQ(text.find("Alpha"), std::string::npos) << "only the failed service is listed";
  // Cancel goes on as well while a service is ready.
  CTradeConnectDlg again;
  EXPECT_EQ(Run(again, IDCANCEL), CTradeConnectDlg::kReady);
}

// The dialog's and the label's heights: before the first attempt, after it, after a retry.
struct CConnectHeights {
  int dialog[3] = {0, 0, 0};
  int label[3] = {0, 0, 0};
};

TEST_F(TradeConnectDlgTest, TheDialogGrowsForMoreThanOneFailedServiceAndNotAgainOnARetry) {
  struct Case {
    std::vector<std::string> services;
    int lines;  // label heights after a failure
  } cases[] = {
      {{"ID=AAA\nName=Alpha", "ID=NONE\nName=Refused"}, 1},
      {{"ID=AAA\nName=Alpha", "ID=NONE\nName=R1", "ID=NONE\nName=R2"}, 2},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(UseServices(c.services));
    CConnectHeights h;
    auto measure = [&h](HWND dlg, int i) {
      CRect rc;
      ::GetWindowRect(dlg, &rc);
      h.dialog[i] = rc.Height();
      ::GetWindowRect(::GetDlgItem(dlg, CTradeConnectDlg::kMessageLabel), &rc);
      h.label[i] = rc.Height();
    };
    win::CModalScript script([&](const win::ModalRequest& r) {
      measure(r.window, 0);
      ::SendMessage(r.window, WM_TIMER, CTradeConnectDlg::kAttemptTimer, 0);
      measure(r.window, 1);
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(CTradeConnectDlg::kRetryButton, BN_CLICKED),
                    0);
      ::SendMessage(r.window, WM_TIMER, CTradeConnectDlg::kAttemptTimer, 0);
      measure(r.window, 2);
      return IDOK;
    });
    CTradeConnectDlg dlg;
    EXPECT_EQ(dlg.DoModal(), CTradeConnectDlg::kReady);
    const int grow = (c.lines - 1) * h.label[0];
    EXPECT_EQ(h.label[1], c.lines * h.label[0]) << c.services.size();
    EXPECT_EQ(h.dialog[1], h.dialog[0] + grow) << c.services.size();
    EXPECT_EQ(h.label[2], h.label[1]) << "a retry with as many failures keeps the size";
    EXPECT_EQ(h.dialog[2], h.dialog[1]) << c.services.size();
    GetMgrNX()->TermPre();
    GetMgrNX()->TermPos();
  }
}

TEST_F(TradeConnectDlgTest, WithNoServiceReadyOkAndCancelKeepTheirAnswers) {
  ASSERT_NO_FATAL_FAILURE(UseServices({"ID=NONE\nName=Refused"}));
  for (int answer : {IDOK, IDCANCEL}) {
    CTradeConnectDlg dlg;
    EXPECT_EQ(Run(dlg, answer), answer);
    EXPECT_EQ(dlg.GetReadyCount(), 0);
    EXPECT_FALSE(dlg.GetMessageText().empty());
  }
}

}  // namespace
