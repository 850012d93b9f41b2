// The quote-engine manager's session notices against the local login service and the simulated
// market: the switch to pull mode when the first connection fails, the server-group swap, the
// duplicate session and the engine's relogin request, and the data mode the feed connects with.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "FakeFrameMgr.h"
#include "SessionFixture.h"
#include "qo/base/AppLog.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/QovLoginUi.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Registry.h"

namespace {

class MgrMvNoticeTest : public SessionFixture {
 protected:
  IQovLoginUi* LoginUi() override { return &m_ui; }
  void SetUpBeforeUi() override {
    m_logDir = QoTestScratch() / "MgrMvNoticeLog";
    std::filesystem::remove_all(m_logDir);
    ASSERT_TRUE(QoLog().Open(m_logDir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  }
  void TearDownAfterUi() override { QoLog().Close(); }

  CMgrQov* Qov() { return Mgr(); }
  CMgrMv* Mv() { return GetMgrMv(); }

  // Silent login; waits until the feed reported its connection.
  void LoginAndConnect() {
    GetLoginInfo()->m_strName = "demo";
    GetLoginInfo()->m_strPassword = "s3cret!";
    ASSERT_TRUE(Qov()->Connect(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return Qov()->GetState() == 2 || !m_ui.m_popups.empty(); }, 20000));
    ASSERT_EQ(Qov()->GetState(), 2);
    ASSERT_TRUE(PumpUntil([&] { return Mv()->GetState() == CMgrMv::kConnected; }, 10000));
  }

  // A notice as read out of the ring: the record's bytes, zero beyond them.
  LRESULT Feed(int type, const void* bytes = nullptr, size_t size = 0) {
    alignas(8) BYTE record[472] = {};
    if (bytes) std::memcpy(record, bytes, size);
    return Mv()->HandleNotice(type, record);
  }
  LRESULT FeedStatus(int32_t code) { return Feed(MVS_SystemStatus, &code, sizeof code); }
  LRESULT FeedRelogin(const char* date, const char* time) {
    char record[16] = {};
    std::memcpy(record, date, std::strlen(date));
    std::memcpy(record + 9, time, std::strlen(time));
    return Feed(MVS_Relogin, record, sizeof record);
  }

  std::string Log() const {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(m_logDir)) {
      std::ifstream in(entry.path());
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
  int CountInLog(const std::string& what) const {
    const std::string text = Log();
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }

  CPopupUi m_ui;
  std::filesystem::path m_logDir;
};

TEST_F(MgrMvNoticeTest, FailedFirstConnectionSwitchesToPullOnlyOnce) {
  Start();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());
  CLoginInfo* info = GetLoginInfo();
  info->m_proxySetting.m_nNonAutoRTOption = 0;
  ASSERT_EQ(info->m_nRTMode, 0);

  // As if the feed had not yet reached the server since this login.
  Mv()->SetConnectedSinceLogin(0);
  const int connectsBefore = CountInLog("RT Connect: [DataMode-");
  FeedStatus(102);
  EXPECT_EQ(info->m_nRTMode, 1);
  EXPECT_EQ(Mv()->GetState(), CMgrMv::kConnecting);
  EXPECT_EQ(CountInLog("## RT Connect: Change DataMode to Pull ##"), 1);
  EXPECT_EQ(CountInLog("RT Connect: [DataMode-Http Pulling] [Push-MVSim:80] [Pull-MVSim]"), 1)
      << "the feed alone reconnects, pulling";
  EXPECT_EQ(CountInLog("RT Connect: [DataMode-"), connectsBefore + 1);

  // The pulling feed connects; a later silence only logs.
  ASSERT_TRUE(PumpUntil([&] { return Mv()->GetState() == CMgrMv::kConnected; }, 10000));
  EXPECT_EQ(Mv()->GetConnectedSinceLogin(), 1);
  FeedStatus(102);
  EXPECT_EQ(Mv()->GetState(), CMgrMv::kConnecting);
  EXPECT_EQ(CountInLog("## RT Connect: 102 Silence mode ##"), 1);
  EXPECT_EQ(CountInLog("## RT Connect: Change DataMode to Pull ##"), 1);
  EXPECT_EQ(CountInLog("RT Connect: [DataMode-"), connectsBefore + 1);
}

TEST_F(MgrMvNoticeTest, FeedConnectsInTheLoginRecordsDataMode) {
  const struct {
    int rtMode;
    int nonAuto;
    const char* text;
  } cases[] = {
      {2, 0, "Http Auto"},       {2, 1, "Http Auto"}, {1, 0, "Http Pulling"},
      {1, 1, "Http Streamming"}, {0, 0, "Auto"},      {0, 1, "Auto"},
  };
  Start();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GetLoginInfo()->m_nRTMode = c.rtMode;
    GetLoginInfo()->m_proxySetting.m_nNonAutoRTOption = c.nonAuto;
    const std::string line = std::string("RT Connect: [DataMode-") + c.text + "] [Push-MVSim:80]";
    const int before = CountInLog(line);
    ASSERT_TRUE(Mv()->Connect(0, CMgrMv::kRealtime));
    ASSERT_TRUE(Mv()->Connect(1, CMgrMv::kRealtime));
    EXPECT_EQ(CountInLog(line), before + 1);
  }
}

TEST_F(MgrMvNoticeTest, ServerGroupSwapWithoutAGroupKeepsTheConnection) {
  Start();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());
  const int connectsBefore = CountInLog("RT Connect: [DataMode-");
  FeedStatus(104);
  EXPECT_EQ(Mv()->GetState(), CMgrMv::kConnected);
  EXPECT_EQ(CountInLog("RT Connect: [DataMode-"), connectsBefore) << "no reconnect";
  const std::string log = Log();
  const size_t swap = log.find("MgrMv SystemStatus: 104 Swap Server Group");
  const size_t old = log.find("Old Server: Html[");
  const size_t none = log.find("New Server: No Server Group to swap");
  ASSERT_NE(swap, std::string::npos);
  ASSERT_NE(old, std::string::npos);
  ASSERT_NE(none, std::string::npos);
  EXPECT_LT(swap, old);
  EXPECT_LT(old, none);
  EXPECT_NE(log.find("DB[MVSim] RT[MVSim:80] Pull[MVSim]", old), std::string::npos);
  EXPECT_EQ(Mv()->SwapServerGroup(1, "B"), 1);
}

TEST_F(MgrMvNoticeTest, DuplicateSessionLogsOutAndTellsTheUser) {
  Start();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());
  EXPECT_EQ(Feed(MVS_DiffSession), 0);
  // The service ends the session without asking (no message box is scripted here).
  EXPECT_TRUE(PumpUntil([] { return !QOVIsLogin(); }, 10000));
  int retry = 0;
  const std::string expected =
      win::LoadStringText(CMgrQov::MessageIdForCode(QOV_LOGIN_DUPLICATE, &retry));
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(m_ui.m_popups.size(), 1u);
  EXPECT_EQ(m_ui.m_popups.front(), expected);
  EXPECT_EQ(CountInLog("Command $MVS_DiffSession"), 1);
  EXPECT_EQ(CountInLog("DiffSession ShowPopupLogout"), 1);
}

TEST_F(MgrMvNoticeTest, ReloginRequestWhileLoggedOutIsIgnored) {
  Start();
  EXPECT_EQ(FeedRelogin("29991231", "235959"), 1);
  EXPECT_FALSE(Mv()->IsReloginPending());
  EXPECT_EQ(CountInLog("Command $MVS_Relogin 29991231 235959"), 1);
  EXPECT_EQ(CountInLog("RT Message Relogin: User is logout-status"), 1);
}

TEST_F(MgrMvNoticeTest, ReloginRunsOnceForAFrameNewerThanTheLogin) {
  Start();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());

  // A frame older than this login asks for nothing.
  EXPECT_EQ(FeedRelogin("20000101", "000000"), 1);
  EXPECT_FALSE(Mv()->IsReloginPending());

  EXPECT_EQ(FeedRelogin("29991231", "235959"), 1);
  EXPECT_TRUE(Mv()->IsReloginPending());
  EXPECT_EQ(FeedRelogin("29991231", "235959"), 1);
  EXPECT_EQ(CountInLog("RT Message Relogin Before-Perform: Exec After "), 1)
      << "a pending relogin is not started twice";
  EXPECT_NE(Log().find("(FrameTime: 29991231 235959)"), std::string::npos);

  // The delay may run up to a minute: the timer fires now.
  Mv()->SendMessage(WM_TIMER, CMgrMv::kReloginTimer, 0);
  EXPECT_FALSE(Mv()->IsReloginPending());
  EXPECT_EQ(CountInLog("RT Message Relogin After-Perform"), 1);
  ASSERT_TRUE(PumpUntil([&] { return Qov()->GetState() == 2; }, 20000));
  EXPECT_TRUE(m_ui.m_popups.empty());
  EXPECT_TRUE(PumpUntil([&] { return Mv()->GetState() == CMgrMv::kConnected; }, 10000))
      << "the new session connects the engine again";
}

TEST_F(MgrMvNoticeTest, ShownInstanceMessagesAreLoadedAtStart) {
  std::vector<std::string> stored = {"1700000000 3 QO", "1700000100 4 MV"};
  GetLoginInfo()->SerializeReadMessages(stored, 0);
  Start();
  EXPECT_EQ(Mv()->GetReadMessages(), stored);
}

}  // namespace

namespace {

TEST_F(MgrMvNoticeTest, CountAndWarningRecordsAreReadAtTheirOffsets) {
  const int32_t count = 17;
  EXPECT_EQ(Feed(MVS_ExchSymbolChage, &count, sizeof count), 0);
  BYTE warning[12] = {};
  const int16_t type = 2;
  const int32_t param = 7;
  std::memcpy(warning, &type, sizeof type);
  std::memcpy(warning + 4, &param, sizeof param);
  warning[8] = 0;
  EXPECT_EQ(Feed(MVS_WarningMsg, warning, sizeof warning), 0);
  EXPECT_EQ(CountInLog("CMgrMv::OnDataNotify Count = 17 "), 1);
  EXPECT_EQ(CountInLog("Received $MVS_WarningMsg WarningType : 2 Param : 7"), 1);
  EXPECT_EQ(Mv()->GetState(), CMgrMv::kDisconnected);
}

}  // namespace

namespace {

// The frame manager's side of the engine's notices: tray, communication log, warnings.
class MgrMvFrameTest : public MgrMvNoticeTest {
 protected:
  void SetUpBeforeUi() override {
    MgrMvNoticeTest::SetUpBeforeUi();
    ASSERT_TRUE(m_frameMgr.CreateHidden());
    m_app.m_pFrameMgr = &m_frameMgr;
  }
  void TearDownAfterUi() override {
    m_app.m_pFrameMgr = nullptr;
    m_frameMgr.DestroyWindow();
    MgrMvNoticeTest::TearDownAfterUi();
  }
  LRESULT FeedWarning(int16_t type, int32_t param, uint8_t flag) {
    BYTE warning[12] = {};
    std::memcpy(warning, &type, sizeof type);
    std::memcpy(warning + 4, &param, sizeof param);
    warning[8] = flag;
    return Feed(MVS_WarningMsg, warning, sizeof warning);
  }
  CFakeFrameMgr m_frameMgr;
};

TEST_F(MgrMvFrameTest, WarningsGoToTheCommunicationLogAndThePopupOrBanner) {
  const struct {
    int16_t type;
    uint8_t flag;
    std::string text;
    const char* shown;
  } cases[] = {
      {2, 0, win::LoadStringText(64967) + win::LoadStringText(65006), "warning banner"},
      {1, 1, win::LoadStringText(64966) + win::LoadStringText(65005), "warning banner"},
      {4, 1, win::LoadStringText(64969) + win::LoadStringText(65005), "warning popup"},
      {9, 1, win::LoadStringText(64960), "warning banner"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_FALSE(win::LoadStringText(64960).empty());
    m_frameMgr.m_commLog.clear();
    m_frameMgr.m_calls.clear();
    EXPECT_EQ(FeedWarning(c.type, 7, c.flag), 0);
    EXPECT_EQ(m_frameMgr.m_commLog, std::vector<std::string>{"0:" + c.text});
    const std::string fields = "warning:" + std::to_string(c.type) + ",7," + std::to_string(c.flag);
    EXPECT_EQ(m_frameMgr.m_calls, (std::vector<std::string>{fields, c.shown}));
  }
}

TEST_F(MgrMvFrameTest, StatusNoticesMoveTheTrayAndCountRetries) {
  Start();
  m_frameMgr.m_trayStates.clear();
  FeedStatus(101);
  FeedStatus(105);
  FeedStatus(105);
  EXPECT_EQ(Mv()->GetRetryCount(), 2);
  EXPECT_EQ(m_frameMgr.m_commLog, (std::vector<std::string>{"0:" + win::LoadStringText(38987),
                                                            "0:" + win::LoadStringText(38987)}));
  FeedStatus(100);
  EXPECT_EQ(Mv()->GetRetryCount(), 0);
  EXPECT_EQ(Mv()->GetState(), CMgrMv::kConnected);
  EXPECT_EQ(m_frameMgr.m_trayStates, (std::vector<int>{CMgrMv::kConnecting, CMgrMv::kConnected}));
}

TEST_F(MgrMvFrameTest, OnlyAFeedThatWasUpTellsTheTrayItReconnects) {
  Start();
  m_frameMgr.m_trayStates.clear();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());
  // The login's own connection: from the login's states to connected, no reconnecting.
  auto connecting = [&] {
    return std::count(m_frameMgr.m_trayStates.begin(), m_frameMgr.m_trayStates.end(),
                      CMgrMv::kConnecting);
  };
  EXPECT_EQ(connecting(), 0);
  ASSERT_FALSE(m_frameMgr.m_trayStates.empty());
  EXPECT_EQ(m_frameMgr.m_trayStates.back(), CMgrMv::kConnected);

  // The feed connects again within the login: that is a reconnect.
  m_frameMgr.m_trayStates.clear();
  ASSERT_TRUE(Mv()->Connect(0, CMgrMv::kRealtime));
  ASSERT_TRUE(Mv()->Connect(1, CMgrMv::kRealtime));
  EXPECT_EQ(m_frameMgr.m_trayStates,
            (std::vector<int>{CMgrMv::kDisconnected, CMgrMv::kConnecting}));
  ASSERT_TRUE(PumpUntil([&] { return Mv()->GetState() == CMgrMv::kConnected; }, 10000));

  // The connect that ends the next login dialog starts counting afresh.
  m_frameMgr.m_trayStates.clear();
  ASSERT_TRUE(Mv()->Connect(0, CMgrMv::kRealtime | CMgrMv::kDatabase));
  Mv()->ConnectAfterLogin();
  EXPECT_EQ(m_frameMgr.m_trayStates, std::vector<int>{CMgrMv::kDisconnected});
}

TEST_F(MgrMvFrameTest, ExchangeSubscriptionsFollowTheDefaultPushList) {
  Start();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());
  CLoginInfo* info = GetLoginInfo();
  ASSERT_FALSE(info->m_strDefExchPush.empty());
  const auto slots = [&] {
    std::vector<std::string> used;
    for (size_t i = 0; i < Mv()->GetExchangeSlots().size(); ++i)
      if (!Mv()->GetExchangeSlots()[i].empty())
        used.push_back(std::to_string(i + 1) + "=" + Mv()->GetExchangeSlots()[i]);
    return used;
  };
  EXPECT_EQ(slots(), std::vector<std::string>{"1=" + info->m_strDefExchPush})
      << "the connection subscribed the login's list";

  info->m_strDefExchPush = "7,1,,2";
  Mv()->SyncExchanges(1);
  EXPECT_EQ(Mv()->GetExchangeSlots().size(), 12u);
  EXPECT_EQ(slots(), (std::vector<std::string>{"1=1", "2=2", "7=7"}));

  // An exchange beyond the slots grows them; the simulated market lists none there, so the
  // engine refuses it and the slot stays empty.
  info->m_strDefExchPush = "1,15";
  Mv()->SyncExchanges(1);
  EXPECT_EQ(Mv()->GetExchangeSlots().size(), 15u);
  EXPECT_EQ(slots(), std::vector<std::string>{"1=1"}) << "2 and 7 are removed";

  // An empty list changes nothing; the disconnect removes everything.
  info->m_strDefExchPush.clear();
  Mv()->SyncExchanges(1);
  EXPECT_EQ(slots(), std::vector<std::string>{"1=1"});
  ASSERT_TRUE(Mv()->Connect(0, CMgrMv::kRealtime));
  EXPECT_TRUE(slots().empty());
  EXPECT_EQ(m_frameMgr.m_trayStates.back(), CMgrMv::kDisconnected);
}

// A hub that keeps the web host it is given.
class CHostHub : public CNullStockMgrLink {
 public:
  void SetHtmlHost(const std::string& host) override { m_hosts.push_back(host); }
  std::vector<std::string> m_hosts;
};
CHostHub g_hostHub;
IStockMgrLink* HostHub() { return &g_hostHub; }
IStockMgrLink* ProgramHub() { return g_pStockMgr; }

TEST_F(MgrMvFrameTest, ServerGroupSwapReconnectsToTheNewGroup) {
  Start();
  ASSERT_NO_FATAL_FAILURE(LoginAndConnect());
  SetStockMgrLinkSource(&HostHub);
  struct Restore {
    ~Restore() { SetStockMgrLinkSource(&ProgramHub); }
  } restore;
  CLoginInfo* info = GetLoginInfo();
  info->m_nRTMode = 1;
  Mv()->SetConnectedSinceLogin(0);
  const int connectsBefore = CountInLog("RT Connect: [DataMode-");
  const int autoBefore = CountInLog("RT Connect: [DataMode-Auto]");
  EXPECT_EQ(Mv()->SwapServerGroup(1, ""), 1);
  EXPECT_EQ(CountInLog("New Server: Html["), 1);
  EXPECT_EQ(CountInLog("RT Connect: [DataMode-Auto]"), autoBefore + 1) << "the mode starts over";
  EXPECT_EQ(CountInLog("RT Connect: [DataMode-"), connectsBefore + 1);
  EXPECT_EQ(info->m_nRTMode, 0);
  EXPECT_EQ(g_hostHub.m_hosts.size(), 2u) << "the new group's web host, read and then set";
  EXPECT_EQ(Mv()->GetState(), CMgrMv::kConnecting);
  EXPECT_TRUE(PumpUntil([&] { return Mv()->GetState() == CMgrMv::kConnected; }, 10000));

  // Once the feed reached a group, the mode is kept across a swap.
  info->m_nRTMode = 1;
  EXPECT_EQ(Mv()->SwapServerGroup(1, ""), 1);
  EXPECT_EQ(info->m_nRTMode, 1);
}

}  // namespace
