// Log-in and log-out of a trading service as a whole (CMgrNX2::Connect) against the test
// connector: the session state, the message channel of the market-data hub, the connection
// object's accounts, the question before a log-out, the UID associations and the service menu's
// commands.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SessionTestSupport.h"
#include "TradeLoginTestSupport.h"
#include "NXProxy2/NXProxy2.h"
#include "platform/NXProxy2/TestConnector.h"
#include "qo/base/AppLog.h"
#include "qo/app/QocMgr.h"
#include "qo/base/SharedUtil.h"
#include "qo/app/qoApp.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/TradeLoginUi.h"
#include "qo/session/UidMgr.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

constexpr UINT kMsgNotify = 1144;
constexpr char kUid[] = "B123-9";  // the test connector answers with the login id as UID

// The hub records the message channel's notices it gets.
class CRecordingHub : public CStockMgr {
 public:
  std::vector<WPARAM> m_notices;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == kMsgNotify) m_notices.push_back(wParam);
    return CStockMgr::OnMessage(message, wParam, lParam, pResult);
  }
};

// The trade login dialog as far as the manager sees it: it logs the service in and ends with OK
// on success.
class CDialogLoginUi : public CRecordingTradeLoginUi {
 public:
  int RunTradeLoginDlg(int nIndex, ITSConfig*) override {
    dialogs.push_back(nIndex);
    const int ok = m_pMgr->HandleConn(nIndex, m_pMgr, 1, -1, -1);
    if (ok) m_pMgr->TradeConnState(nIndex, 2, 0);
    return ok ? IDOK : IDCANCEL;
  }

  CMgrNX2* m_pMgr = nullptr;
};

class MgrNX2ConnectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    m_root = QoTestScratch() / "MgrNX2Connect";
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "USER");
    SetModuleFolderOverride(m_root.string());
    ASSERT_TRUE(QoLog().Open((m_root / "log").string().c_str(), "Qo", "QO", FALSE, TRUE));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
    ASSERT_TRUE(m_frameMgr.CreateHidden());
    m_app.SetFrameMgrObject(&m_frameMgr);
    m_pPrevHub = g_pStockMgr;
    g_pStockMgr = &m_hub;
    ASSERT_TRUE(m_hub.Create(&m_parent, 1001));

    const auto path = m_root / "NXProxy2.ini";
    std::ofstream(path) << "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=4\n"
                           "[Service1]\nID=CFG1\nName=Ruvo\n[Service2]\nID=CFG2\nName=Beta\n"
                           "[Service3]\nID=NONE\nName=Refused\n[Service4]\nID=SLOW\nName=Slow\n";
    NXPSetSettingsFile(path.string().c_str());
    int goOn = 0;
    ASSERT_TRUE(Mgr().InitPre(&goOn));
    ASSERT_TRUE(Mgr().InitPos(&m_parent));
    m_ui.m_pMgr = &Mgr();
    Mgr().SetTradeLoginUi(&m_ui);
    // The UID collection lives as long as the process: start each test without UIDs.
    for (const char* id : {"CFG1", "CFG2"}) {
      GetUidMgrArray().ClearTradeService(id, TRUE);
      Uids(id)->m_strMainUid.clear();
      Uids(id)->m_strCurrentUid.clear();
    }

    CTradeLoginSetting& s = GetLoginInfo()->m_tradeLoginSetting;
    s.m_nTradeMethod = 2;
    s.m_strTradeBID = "B";
    s.m_strTradeIVACNO = "123";
    s.m_strLoginSerial = "-9";
    s.m_strTradePWD = "pw-Secret1";
  }
  void TearDown() override {
    Mgr().SetTradeLoginUi(nullptr);
    Mgr().TermPre();
    Mgr().TermPos();
    NXPSetSettingsFile(nullptr);
    m_hub.DestroyWindow();
    g_pStockMgr = m_pPrevHub;
    QoLog().Close();
    m_app.SetFrameMgrObject(nullptr);
    m_frameMgr.DestroyWindow();
    m_parent.DestroyWindow();
    SetModuleFolderOverride("");
    AfxSetResourceHandle(nullptr);
  }

  CMgrNX2& Mgr() { return m_owner.MgrNX2(); }
  CUidMgr* Uids(const char* id = "CFG1") { return GetUidMgrArray().FindTradeService(id); }
  CTestTSObject* Object(int index) {
    if (!Mgr().GetTradeServiceAt(index)->InitTSObject(Mgr().GetRequestTracker())) return nullptr;
    return static_cast<CTestTSObject*>(Mgr().GetTSObject(index));
  }
  // Whether the message channel's notices reach the hub now.
  bool HubGetsMessages() {
    const size_t before = m_hub.m_notices.size();
    GetMgrMsg()->Notify(kMsgNotify, 3, 0);
    return m_hub.m_notices.size() == before + 1;
  }
  // The session's request kinds the connector executed (logins and logouts; the trading dates
  // and holdings the service's trade data asks for meanwhile are left out), once the expected
  // number arrived.
  std::vector<int> Requests(CTestTSObject* object, size_t expected) {
    auto session = [object] {
      std::lock_guard<std::mutex> g(object->m_lock);
      std::vector<int> kinds;
      for (int kind : object->m_kinds)
        if (kind == NXP_REQ_LOGIN || kind == NXP_REQ_LOGOUT) kinds.push_back(kind);
      return kinds;
    };
    PumpUntil([&] { return session().size() >= expected; });
    return session();
  }
  std::string LogText() { return ReadFolder(m_root / "log"); }
  static std::string Question(const std::string& service) {
    return service + "\n" + win::LoadStringText(37024);
  }

  CqoApp m_app;
  CQocMgr m_owner;
  CRecordingWnd m_parent{"frame"};
  CLoginTestFrameMgr m_frameMgr;
  CRecordingHub m_hub;
  CStockMgr* m_pPrevHub = nullptr;
  CDialogLoginUi m_ui;
  std::filesystem::path m_root;
};

TEST_F(MgrNX2ConnectTest, ConnectOnAndOffCarriesTheSessionAndWhatHangsOnIt) {
  CTestTSObject* object = Object(0);
  ASSERT_NE(object, nullptr);
  win::CModalScript script;  // nothing may be asked
  CMgrBase& base = Mgr();
  EXPECT_FALSE(HubGetsMessages());

  // The base's Connect is service 0's, silently.
  ASSERT_EQ(base.Connect(1, 1), 1);
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(object->GetAccCount(), 1);
  EXPECT_TRUE(HubGetsMessages());
  EXPECT_NE(LogText().find("CMgrMsg::Connect(1, 0) service CFG1"), std::string::npos);

  // Off without questions: disconnected, logout sent, accounts dropped, channel closed.
  ASSERT_EQ(base.Connect(0, 1), 1);
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  EXPECT_EQ(object->GetAccCount(), 0);
  EXPECT_FALSE(HubGetsMessages());
  EXPECT_EQ(Requests(object, 2), (std::vector<int>{NXP_REQ_LOGIN, NXP_REQ_LOGOUT}));
  EXPECT_NE(LogText().find("CMgrMsg::Connect(0, 0) service CFG1"), std::string::npos);

  // The service logs in again from scratch.
  ASSERT_EQ(Mgr().Connect(0, 1, 1), 1);
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(object->GetAccCount(), 1);
  EXPECT_EQ(Uids()->m_strMainUid, kUid);
  EXPECT_TRUE(HubGetsMessages());
}

TEST_F(MgrNX2ConnectTest, RefusedLoginStartsNothing) {
  CTestTSObject* object = Object(0);
  ASSERT_NE(object, nullptr);
  object->m_loginCode = 5;
  EXPECT_EQ(Mgr().Connect(0, 1, 1), 0);
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  EXPECT_FALSE(HubGetsMessages());
  EXPECT_EQ(LogText().find("CMgrMsg::Connect("), std::string::npos);
  // A service without a connection object cannot log in either.
  EXPECT_EQ(Mgr().Connect(2, 1, 1), 0);
}

TEST_F(MgrNX2ConnectTest, LogoutOfAConnectedServiceAsksFirstWithTheServiceName) {
  CTestTSObject* object = Object(0);
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(Mgr().Connect(0, 1, 1), 1);
  win::CModalScript script;

  script.Push(IDNO);
  EXPECT_EQ(Mgr().Connect(0, 0, 0), 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  const win::ModalRequest& asked = script.Requests()[0];
  EXPECT_EQ(asked.kind, win::ModalKind::MessageBox);
  EXPECT_EQ(asked.text, Question("Ruvo"));
  EXPECT_EQ(asked.flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  // No: the session goes on untouched.
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(object->GetAccCount(), 1);
  EXPECT_TRUE(HubGetsMessages());
  EXPECT_EQ(Uids()->GetUidCount(), 1);
  PumpPosted();
  EXPECT_EQ(Requests(object, 1), (std::vector<int>{NXP_REQ_LOGIN}));

  script.Push(IDYES);
  EXPECT_EQ(Mgr().Connect(0, 0, 0), 1);
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  EXPECT_EQ(object->GetAccCount(), 0);
  EXPECT_EQ(Requests(object, 2), (std::vector<int>{NXP_REQ_LOGIN, NXP_REQ_LOGOUT}));

  // A service that is not connected is not asked about.
  EXPECT_EQ(Mgr().DoTradeDisconnect(1, 0), 1);
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(MgrNX2ConnectTest, LogoutSavesTheUidAssociationsAndForgetsTheUids) {
  ASSERT_NE(Object(0), nullptr);
  ASSERT_EQ(Mgr().Connect(0, 1, 1), 1);
  ASSERT_EQ(GetUidMgrArray().AddUid("CFG1", "B777", "B777*"), 1);
  ASSERT_EQ(Uids()->GetUidCount(), 2);

  ASSERT_EQ(Mgr().Connect(0, 0, 1), 1);
  EXPECT_EQ(Uids()->GetUidCount(), 0);
  std::ifstream in(m_root / "USER" / "UID" / (std::string(kUid) + ".uid"));
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<TSUID UID=\"B123-9\""), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("<Assoc UID=\"B777\" DispUID=\"B777*\""), std::string::npos)
      << text.str();
}

TEST_F(MgrNX2ConnectTest, HubKeepsTheMessageChannelWhileAnotherServiceIsLoggedIn) {
  ASSERT_NE(Object(0), nullptr);
  ASSERT_NE(Object(1), nullptr);
  ASSERT_EQ(Mgr().Connect(0, 1, 1), 1);
  ASSERT_EQ(Mgr().Connect(1, 1, 1), 1);
  ASSERT_EQ(Mgr().Connect(0, 0, 1), 1);
  EXPECT_TRUE(HubGetsMessages());
  ASSERT_EQ(Mgr().Connect(1, 0, 1), 1);
  EXPECT_FALSE(HubGetsMessages());
}

TEST_F(MgrNX2ConnectTest, MenuCommandsActOnlyInTheirState) {
  CTestTSObject* object = Object(0);
  ASSERT_NE(object, nullptr);
  win::CModalScript script;

  // Log-out of a service that is not connected: nothing.
  EXPECT_TRUE(Mgr().OnServiceMenuCommand(1975));
  EXPECT_TRUE(script.Requests().empty());
  PumpPosted();
  EXPECT_EQ(object->Asked(), 0u);

  // Log-in opens the login dialog once; a second log-in of the connected service does nothing.
  EXPECT_TRUE(Mgr().OnServiceMenuCommand(1950));
  EXPECT_EQ(m_ui.dialogs, std::vector<int>{0});
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_TRUE(HubGetsMessages());
  EXPECT_TRUE(Mgr().OnServiceMenuCommand(1950));
  EXPECT_EQ(m_ui.dialogs, std::vector<int>{0});

  // The second service has its own pair.
  EXPECT_TRUE(Mgr().OnServiceMenuCommand(1951));
  EXPECT_EQ(m_ui.dialogs, (std::vector<int>{0, 1}));
  EXPECT_EQ(Mgr().TradeConnState(1), 2);

  // Log-out asks; Yes logs out.
  script.Push(IDYES);
  EXPECT_TRUE(Mgr().OnServiceMenuCommand(1975));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, Question("Ruvo"));
  EXPECT_EQ(Mgr().TradeConnState(0), 0);
  EXPECT_EQ(Mgr().TradeConnState(1), 2);

  // While a login runs (state 1) the log-in command waits; the log-out command asks.
  Mgr().TradeConnState(0, 1, 0);
  EXPECT_TRUE(Mgr().OnServiceMenuCommand(1950));
  EXPECT_EQ(m_ui.dialogs.size(), 2u);
  script.Push(IDNO);
  EXPECT_TRUE(Mgr().OnServiceMenuCommand(1975));
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(Mgr().TradeConnState(0), 1);

  // Ids of the ranges without a service are taken and do nothing; others are not ours.
  for (UINT id : {1954u, 1974u, 1979u, 1999u}) EXPECT_TRUE(Mgr().OnServiceMenuCommand(id)) << id;
  for (UINT id : {1949u, 2000u, 0u}) EXPECT_FALSE(Mgr().OnServiceMenuCommand(id)) << id;
  EXPECT_EQ(m_ui.dialogs.size(), 2u);
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(Mgr().TradeConnState(1), 2);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(MgrNX2ConnectTest, InvalidIndexChangesNothing) {
  ASSERT_NE(Object(0), nullptr);
  ASSERT_EQ(Mgr().Connect(0, 1, 1), 1);
  win::CModalScript script;
  for (int bad : {-1, 4, 25}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Mgr().Connect(bad, 1, 1), 0);
    EXPECT_EQ(Mgr().Connect(bad, 0, 0), 0);
    EXPECT_EQ(Mgr().DoTradeDisconnect(bad, 0), 0);
    EXPECT_EQ(Mgr().DoTradeLogout(bad), 0);
  }
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_EQ(Mgr().TradeConnState(0), 2);
  EXPECT_EQ(Uids()->GetUidCount(), 1);
  EXPECT_TRUE(HubGetsMessages());
}

TEST_F(MgrNX2ConnectTest, ProxyEndsOnlyAfterALogoutOnItsWayIsDone) {
  // The program may end right after a logout whose answer is not waited for; the worker still
  // runs the connector's code then.
  ASSERT_NE(Object(3), nullptr);
  ASSERT_EQ(Mgr().Connect(3, 1, 1), 1);
  ASSERT_EQ(Mgr().Connect(3, 0, 1), 1);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Mgr().TermPre());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  PumpPosted();
}

}  // namespace
