// Binding, unbinding and binding again in one process.
#include <filesystem>
#include <fstream>

#include "ProxyTest.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/SimEngine.h"

namespace {

using RebindTest = ProxyTest;

// The fixture clears its call list and notices only in SetUp, so each round clears the calls
// itself and can demand exactly start then add.
TEST_F(RebindTest, SecondBindingWorksAndStopLeavesNothingBehind) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CFakeApp::Calls().clear();
    ASSERT_TRUE(Init());
    EXPECT_EQ(CFakeApp::Calls(), (std::vector<std::string>{"start", "add"}));
    Listener().OnSpreadTableChange();
    // Notices pile up over both rounds, so round 1 must wait for two of them; waiting for one
    // would pass on the notice left from round 0.
    ASSERT_TRUE(WaitCount(MVS_SpreadTableChange, round + 1));
    MVSFini();
    EXPECT_EQ(CFakeApp::Instance(), nullptr);
    EXPECT_EQ(MVSGetApplication(nullptr), nullptr);
  }
}

// Stops while merged, queued and message-data notices are still on their way.
TEST_F(RebindTest, StopWithNoticesInFlightTwice) {
  // Nothing pumps messages between the calls below and MVSFini, so the window has handled none of
  // the posted ones when the stop begins. The second round then binds over whatever the first left
  // behind.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(Init());
    ASSERT_EQ(MVAddMsgDataNotify(1), 1);
    const SHORT ids[] = {1, 2};
    const int values[] = {10, 20};
    for (int i = 0; i < 50; ++i) {
      const std::string id = std::to_string(2300 + i) + ".TW";
      Listener().OnSymbolChange(id.c_str(), 1, 2, ids, values, 0);
      Listener().OnSymbolTickListChange(id.c_str(), 1, 0, i, 1);
      Listener().OnExchangeChange(static_cast<SHORT>(i));
      const char bytes[] = "abc";
      Listener().OnPushMsgData(bytes, 3);
    }
    MVSFini();
  }
}

class RealRebindTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(kLiveSpeed);
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
  }
  // Takes things down in the reverse order of setup, binding first. The tests have already made
  // some of these calls, so each must bear being repeated. The module reset comes last and lets
  // the next test in this process start an engine again.
  void TearDown() override {
    MVSFini();
    MVFiniData();
    MVFini();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  std::filesystem::path m_base;
  CRecordingWnd m_wnd{"quote-engine"};
};

// Only the binding is cycled here: engine, data and both connections are set up once before the
// loop and outlive each MVSFini.
TEST_F(RealRebindTest, EngineRunningThroughout) {
  ASSERT_EQ(MVInit(nullptr, m_base.c_str(), "", ""), 1);
  ASSERT_EQ(MVInitData("DS", "app", "TW"), 1);
  MVSetAuth("user", "", "", "");
  ASSERT_EQ(MVDBConnect("db"), 1);
  ConnectionInfo info;
  info.pszPushHost = "127.0.0.1";
  ASSERT_EQ(MVRTConnect(&info), 1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(MVSInit(m_wnd.GetSafeHwnd(), 1, "DS", "text", 0), 1);
    IMVApplication* app = MVSGetApplication(nullptr);
    ASSERT_NE(app, nullptr);
    int handle = -1;
    EXPECT_EQ(app->AddQuote("2330.TW,0700.HK", 0, 0, &handle), S_OK);
    // Quotes flow through this binding before it stops.
    const int before = m_wnd.Count(WM_MV_NOTIFY);
    // Counts from after the subscription, so messages of the previous round cannot satisfy the
    // wait.
    EXPECT_TRUE(PumpUntil([&] { return m_wnd.Count(WM_MV_NOTIFY) >= before + 5; }));
    MVSFini();
  }
  MVRTDisconnect();
  MVDBDisconnect();
}

TEST_F(RealRebindTest, EngineStoppedBetween) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(MVInit(nullptr, m_base.c_str(), "", ""), 1);
    EXPECT_EQ(MVInitData("DS", "app", "TW"), 1);
    // The engine starts once per process: a second binding finds no providers and fails, and
    // its stop still takes down what it made.
    EXPECT_EQ(MVSInit(m_wnd.GetSafeHwnd(), 1, "DS", "text", 0), round == 0 ? 1 : 0);
    // The application exists even after the failed binding of round 1, which is why MVSFini has to
    // run on that path too.
    EXPECT_NE(MVSGetApplication(nullptr), nullptr);
    PumpPosted();
    MVSFini();
    EXPECT_EQ(MVSGetApplication(nullptr), nullptr);
    MVFiniData();
    MVFini();
  }
}

}  // namespace
