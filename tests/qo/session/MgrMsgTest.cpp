// The message-service manager over the local message service: subscriptions and their holders,
// record updates and the indexes that changed, connection status notices, the servers of a
// trading service and of the message service, and dynamic data on the worker thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "NXObj/NXMsg.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "QoNoteObj/QoNoteObj.h"
#include "SessionTestSupport.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrNX2.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Profile.h"

namespace {

// The program's application object with settings-file values of the test's own.
class CMsgTestApp : public CqoApp {
 public:
  int ReadIniInt(const char* section, const char* key, int defaultValue) const override {
    auto it = m_ini.find(std::string(section) + "/" + key);
    return it == m_ini.end() ? defaultValue : it->second;
  }
  std::map<std::string, int> m_ini;
};

// What one 1144 notice carried, copied while the notice ran.
struct CSeen {
  int kind = -1;
  std::string id, key;
  int value = 0;
  int first = 0, count = 0;
  std::vector<std::string> records;
  std::vector<unsigned> changed;
  LPARAM param = 0;
};

class MgrMsgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    NXMsgResetService();
    QOVFini();
    MVMsgFini();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 10, 10));
    m_notify.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam,
                                LRESULT* result) {
      if (msg != CMgrMsg::kNotifyMsg) return false;
      CSeen seen;
      seen.kind = static_cast<int>(wParam);
      seen.param = lParam;
      if (seen.kind != CMgrMsg::kKindAllConnections && lParam) {
        const auto* symbol = reinterpret_cast<const CMsgSymbol*>(lParam);
        seen.id = symbol->m_strMsgID;
        seen.key = symbol->m_strMsgKey;
        seen.value = symbol->m_nValue;
        seen.first = symbol->m_nFirstIndex;
        seen.count = symbol->m_nCount;
        seen.records = symbol->m_arrRecords;
        seen.changed = symbol->m_arrChanged;
      }
      m_seen.push_back(seen);
      *result = 0;
      return true;
    };
    int goOn = 1;
    ASSERT_TRUE(Mgr().InitPre(&goOn));
    ASSERT_TRUE(Mgr().InitPos(&m_parent));
    Mgr().AddNotifyWnd(CMgrMsg::kNotifyMsg, m_notify.GetSafeHwnd());
  }
  void TearDown() override {
    Mgr().TermPre();
    Mgr().TermPos();
    NXMsgResetService();
    QOVFini();
    m_notify.DestroyWindow();
    m_parent.DestroyWindow();
    AfxSetResourceHandle(nullptr);
  }

  CMgrMsg& Mgr() { return m_owner.MgrMsg(); }

  static std::string Records(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    return bytes;
  }
  // Records of 4 bytes each, from the first index on.
  static void Publish(const char* id, const char* key, int first,
                      const std::vector<std::string>& records) {
    const std::string bytes = Records(records);
    ASSERT_EQ(
        NXMsgPublishRecords(id, key, 4, first, bytes.data(), static_cast<int>(records.size())), 1);
  }
  int CountKind(int kind) const {
    int n = 0;
    for (const CSeen& s : m_seen) n += s.kind == kind;
    return n;
  }
  const CSeen* LastOfKind(int kind) const {
    for (auto it = m_seen.rbegin(); it != m_seen.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }

  CMsgTestApp m_app;
  CQocMgr m_owner;
  CRecordingWnd m_parent{"frame"};
  CRecordingWnd m_notify{"notify"};
  std::vector<CSeen> m_seen;
};

TEST_F(MgrMsgTest, DirectSubscriptionHasOneObjectUntilTheLastHolderGoes) {
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  CMsgSymbol* symbol = Mgr().FindSymbol("OR", "ACC1");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->m_nRefCount, 2);
  EXPECT_EQ(symbol->m_nNumber, -1);
  EXPECT_EQ(symbol->m_strExtra, "ACC1");
  EXPECT_EQ(symbol->m_nAddFlag, 0);
  EXPECT_TRUE(m_seen.empty()) << "no records yet, nothing to tell";

  // What the service pushes reaches the windows with the records read.
  ASSERT_NO_FATAL_FAILURE(Publish("OR", "ACC1", 1, {"aaaa", "bbbb"}));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RECORDS) == 1; }));
  const CSeen* seen = LastOfKind(NXM_KIND_RECORDS);
  EXPECT_EQ(seen->id, "OR");
  EXPECT_EQ(seen->records, (std::vector<std::string>{"aaaa", "bbbb"}));
  EXPECT_EQ(seen->first, 0);
  EXPECT_EQ(seen->count, 2);

  Mgr().RemoveRef("OR", "ACC1");
  ASSERT_EQ(Mgr().FindSymbol("OR", "ACC1"), symbol);
  EXPECT_EQ(symbol->m_nRefCount, 1);
  Mgr().RemoveRef("OR", "ACC1");
  EXPECT_EQ(Mgr().FindSymbol("OR", "ACC1"), nullptr);
  Mgr().RemoveRef("OR", "ACC1");  // nothing left to drop

  // Unsubscribed: later records are kept by the service but announced to nobody.
  m_seen.clear();
  ASSERT_NO_FATAL_FAILURE(Publish("OR", "ACC1", 3, {"cccc"}));
  PumpPosted();
  EXPECT_TRUE(m_seen.empty());

  // A new holder gets what the service holds at once.
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  ASSERT_EQ(CountKind(NXM_KIND_RECORDS), 1);
  EXPECT_EQ(LastOfKind(NXM_KIND_RECORDS)->records,
            (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
  // A second holder of a subscription with records sees all of them as changed.
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  ASSERT_EQ(CountKind(NXM_KIND_RECORDS), 2);
  EXPECT_EQ(LastOfKind(NXM_KIND_RECORDS)->changed, (std::vector<unsigned>{0, 1, 2}));
}

TEST_F(MgrMsgTest, SubscriptionsThatTheServiceRefusesAreNotKept) {
  for (const char* id : {"", "TOOLONGID"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Mgr().AddRef(id, "K", 0));
    EXPECT_EQ(Mgr().FindSymbol(id, "K"), nullptr);
  }
}

TEST_F(MgrMsgTest, UpdateDataGrowsTheRecordsAndNotesOnlyChangedOnes) {
  ASSERT_TRUE(Mgr().AddRef("TR", "K", 0));
  CMsgSymbol* symbol = Mgr().FindSymbol("TR", "K");
  ASSERT_NE(symbol, nullptr);
  CMsgSymbol unbound(0, -1, "TR", "K", "K", 0);
  EXPECT_FALSE(unbound.UpdateData(1, 1)) << "without a handle";

  // One record known here, four at the service.
  ASSERT_NO_FATAL_FAILURE(Publish("TR", "K", 1, {"r1__", "r2__", "r3__", "r4__"}));
  PumpPosted();
  symbol->m_arrRecords = {"r1__"};
  ASSERT_TRUE(symbol->UpdateData(3, 2));
  EXPECT_EQ(symbol->m_arrRecords, (std::vector<std::string>{"r1__", "", "r3__", "r4__"}));
  EXPECT_TRUE(symbol->m_arrChanged.empty()) << "records seen for the first time are new";
  EXPECT_EQ(symbol->m_nFirstIndex, 2);
  EXPECT_EQ(symbol->m_nCount, 2);

  // Record 3 changes, record 4 comes again unchanged: the notice's update tells the windows.
  m_seen.clear();
  ASSERT_NO_FATAL_FAILURE(Publish("TR", "K", 3, {"R3__", "r4__"}));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RECORDS) == 1; }));
  EXPECT_EQ(LastOfKind(NXM_KIND_RECORDS)->changed, (std::vector<unsigned>{2}));
  EXPECT_EQ(symbol->m_arrRecords[2], "R3__");
  EXPECT_TRUE(symbol->IsChanged(2));
  EXPECT_FALSE(symbol->IsChanged(3));
  EXPECT_FALSE(symbol->IsChanged(-1));
  // The same again stores nothing.
  EXPECT_FALSE(symbol->UpdateData(3, 2));
  // More than the service holds.
  EXPECT_FALSE(symbol->UpdateData(4, 2));
  EXPECT_EQ(symbol->m_arrRecords.size(), 4u);
}

TEST_F(MgrMsgTest, NoticesOfEachKindUpdateTheSubscriptionBeforeTheWindowsHear) {
  ASSERT_TRUE(Mgr().AddRef("OR", "A1", 0));
  ASSERT_NO_FATAL_FAILURE(Publish("OR", "A1", 1, {"one_"}));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RECORD) == 1; }));
  EXPECT_EQ(LastOfKind(NXM_KIND_RECORD)->records, (std::vector<std::string>{"one_"}));

  ASSERT_EQ(NXMsgPublishInstData("OR", "A1", "instance text"), 1);
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_INST_DATA) == 1; }));
  EXPECT_EQ(Mgr().FindSymbol("OR", "A1")->GetInstData(), "instance text");

  ASSERT_EQ(NXMsgPublishReset("OR", "A1"), 1);
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RESET) == 1; }));
  EXPECT_TRUE(LastOfKind(NXM_KIND_RESET)->records.empty());

  // Notices for a symbol nobody here subscribed, and after the last phase, are dropped.
  ASSERT_EQ(NXAddMsg("XX", "Y", 0), 1);
  ASSERT_NO_FATAL_FAILURE(Publish("XX", "Y", 1, {"zzzz"}));
  m_seen.clear();
  PumpPosted();
  EXPECT_TRUE(m_seen.empty());
  EXPECT_EQ(Mgr().OnDataNotify(NXM_KIND_RECORD, 12345), 0) << "no such notice";
}

TEST_F(MgrMsgTest, StatusNoticeUpdatesKnownConnectionsAndTellsEveryName) {
  // The login service names two message-service servers; the session key lets them in.
  ASSERT_TRUE(QOVSetKELInfo(1, "report\\TDS"));
  ASSERT_TRUE(QOVAddKELServer("MS1", "127.0.0.1", 7001));
  ASSERT_TRUE(QOVAddKELServer("MS2", "127.0.0.1", 7002));
  MVMsgSetAuth("session-key");
  ASSERT_TRUE(Mgr().Connect(1, -1));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(CMgrMsg::kKindAllConnections) == 2; }));
  for (const char* name : {"MS1", "MS2"}) {
    CMsgConnection* c = Mgr().FindConnection(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->m_nConnected, 1);
    EXPECT_EQ(c->m_nStatus, NXM_STATUS_CONNECTED);
    EXPECT_EQ(c->m_nMode, 3);
    EXPECT_EQ(c->m_nNumber, -1);
    EXPECT_TRUE(MVMsgIsConnected(name));
  }
  EXPECT_EQ(Mgr().FindConnection("MS2")->m_nPort, 7002);

  // One notice naming a known and an unknown connection.
  m_seen.clear();
  NXMPostStatus("MS1,,NEW", 201);
  ASSERT_TRUE(PumpUntil([&] { return CountKind(CMgrMsg::kKindAllConnections) == 1; }));
  EXPECT_EQ(Mgr().FindConnection("MS1")->m_nConnected, 0);
  EXPECT_EQ(Mgr().FindConnection("MS1")->m_nStatus, 201);
  EXPECT_EQ(Mgr().FindConnection("NEW"), nullptr);
  ASSERT_EQ(m_seen.size(), 3u);
  EXPECT_EQ(m_seen[0].kind, NXM_KIND_STATUS);
  EXPECT_EQ(m_seen[0].id, "MS1");
  EXPECT_EQ(m_seen[0].value, 201);
  EXPECT_EQ(m_seen[1].id, "NEW");
  EXPECT_EQ(m_seen[1].value, 201);
  EXPECT_EQ(m_seen[2].kind, CMgrMsg::kKindAllConnections);
  EXPECT_EQ(m_seen[2].param, 201);

  // A refusal leaves a connection down with status 0.
  NXMPostStatus("MS2", -5);
  ASSERT_TRUE(PumpUntil([&] { return Mgr().FindConnection("MS2")->m_nStatus == 0; }));
  EXPECT_EQ(Mgr().FindConnection("MS2")->m_nConnected, 0);

  // Disconnecting tells every subscription, then every connection at once.
  ASSERT_TRUE(Mgr().AddRef("OR", "A1", 0));
  m_seen.clear();
  ASSERT_TRUE(Mgr().Connect(0, -1));
  ASSERT_GE(m_seen.size(), 2u);
  EXPECT_EQ(m_seen[0].kind, NXM_KIND_REFRESH);
  EXPECT_EQ(m_seen[0].id, "OR");
  EXPECT_EQ(m_seen.back().kind, CMgrMsg::kKindAllConnections);
  EXPECT_EQ(m_seen.back().param, 0);
  EXPECT_EQ(Mgr().FindConnection("MS1"), nullptr);
  EXPECT_FALSE(MVMsgIsConnected("MS1"));
}

TEST_F(MgrMsgTest, MessageServiceRefusesAConnectionWithoutTheSessionKey) {
  ASSERT_TRUE(QOVSetKELInfo(1, "report\\TDS"));
  ASSERT_TRUE(QOVAddKELServer("MS1", "127.0.0.1", 7001));
  ASSERT_TRUE(Mgr().Connect(1, -1));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(CMgrMsg::kKindAllConnections) == 1; }));
  EXPECT_EQ(Mgr().FindConnection("MS1")->m_nConnected, 0);
  EXPECT_FALSE(MVMsgIsConnected("MS1"));
  EXPECT_FALSE(Mgr().Connect(1, -2)) << "no such channel";
}

TEST_F(MgrMsgTest, DynamicDataReachesTheSinksOnTheWorkerThread) {
  struct CSink : IMsgSink {
    void OnMsgNotify(int kind, CMsgSymbol* symbol) override {
      std::lock_guard lock(m);
      kinds.push_back(kind);
      texts.push_back(symbol->GetInstData());
      onUiThread = std::this_thread::get_id() == ui;
      if (fail) throw std::runtime_error("sink failed");
    }
    std::mutex m;
    std::vector<int> kinds;
    std::vector<std::string> texts;
    std::thread::id ui = std::this_thread::get_id();
    bool onUiThread = true;
    std::atomic<bool> fail{false};
    size_t Count() {
      std::lock_guard lock(m);
      return kinds.size();
    }
  } first, second;
  ASSERT_TRUE(Mgr().IsWorkerRunning());
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  Mgr().AddSink(&first);
  Mgr().AddSink(&second);

  const std::string data = std::string("3\x06OR\x07") + "4\x06" + "ACC1\x07" + "9\x06x\x05tail";
  ASSERT_EQ(NXMsgPublishDynamic(data.data(), static_cast<int>(data.size())), 1);
  ASSERT_TRUE(PumpUntil([&] { return second.Count() == 1; }));
  EXPECT_EQ(first.kinds, (std::vector<int>{NXM_KIND_DYNAMIC}));
  EXPECT_EQ(first.texts, (std::vector<std::string>{data}));
  EXPECT_FALSE(first.onUiThread);

  // A sink that throws keeps the later ones from this notice only.
  first.fail = true;
  ASSERT_EQ(NXMsgPublishDynamic(data.data(), static_cast<int>(data.size())), 1);
  ASSERT_TRUE(PumpUntil([&] { return first.Count() == 2; }));
  first.fail = false;
  ASSERT_EQ(NXMsgPublishDynamic(data.data(), static_cast<int>(data.size())), 1);
  ASSERT_TRUE(PumpUntil([&] { return second.Count() == 2; }));
  EXPECT_EQ(first.Count(), 3u);

  // Data naming no subscription, or without its fields, reaches nobody; other kinds are not
  // taken from the proxy's thread.
  Mgr().RemoveSink(&first);
  const std::string other = std::string("3\x06OR\x07") + "4\x06" + "NOPE\x05";
  ASSERT_EQ(NXMsgPublishDynamic(other.data(), static_cast<int>(other.size())), 1);
  ASSERT_EQ(NXMsgPublishDynamic("no fields", 9), 1);
  ASSERT_EQ(NXMsgPublishDynamic(data.data(), static_cast<int>(data.size())), 1);
  ASSERT_TRUE(PumpUntil([&] { return second.Count() == 3; }));
  EXPECT_EQ(first.Count(), 3u);
  EXPECT_FALSE(Mgr().TradeMsgNotify(NXM_KIND_RECORD, 1));
  Mgr().RemoveSink(&second);

  // The worker waits for work and ends at once when stopped.
  ASSERT_TRUE(Mgr().TermPre());
  EXPECT_FALSE(Mgr().IsWorkerRunning());
}

TEST_F(MgrMsgTest, NoticeWindowsAreKeptOnceAnd1164GoesToItsOneWindow) {
  CRecordingWnd push("push");
  ASSERT_TRUE(push.CreateTop(0, 0, 5, 5));
  push.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    if (msg != CMgrMsg::kPushMsg) return false;
    *result = lParam + 1;
    return true;
  };
  Mgr().AddNotifyWnd(CMgrMsg::kNotifyMsg, m_notify.GetSafeHwnd());
  Mgr().Notify(CMgrMsg::kNotifyMsg, CMgrMsg::kKindAllConnections, 0);
  EXPECT_EQ(CountKind(CMgrMsg::kKindAllConnections), 1) << "registered once";

  Mgr().AddNotifyWnd(CMgrMsg::kPushMsg, push.GetSafeHwnd());
  EXPECT_EQ(::SendMessage(Mgr().GetSafeHwnd(), CMgrMsg::kPushMsg, 0, 41), 42);
  Mgr().RemoveNotifyWnd(CMgrMsg::kPushMsg, push.GetSafeHwnd());
  EXPECT_EQ(push.Count(CMgrMsg::kPushMsg), 1);
  // Without its window 1164 goes to the frame manager's window, which this test has none of.
  EXPECT_EQ(Mgr().Notify(CMgrMsg::kPushMsg, 0, 41), 0);
  EXPECT_EQ(push.Count(CMgrMsg::kPushMsg), 1);

  // A window that went is skipped.
  Mgr().RemoveNotifyWnd(CMgrMsg::kNotifyMsg, m_notify.GetSafeHwnd());
  Mgr().Notify(CMgrMsg::kNotifyMsg, CMgrMsg::kKindAllConnections, 0);
  EXPECT_EQ(CountKind(CMgrMsg::kKindAllConnections), 1);
  push.DestroyWindow();
}

// The servers of a trading service are its accounts' server records.
class MgrMsgTradeTest : public MgrMsgTest {
 protected:
  void SetUp() override {
    m_folder = QoTestScratch() / "msgtrade";
    std::filesystem::create_directories(m_folder);
    const auto settings = m_folder / "NXProxy2.ini";
    std::ofstream(settings) << "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=1\n"
                               "[Service1]\nID=RUVO\nName=Ruvo\n";
    NXPSetSettingsFile(settings.string().c_str());
    MgrMsgTest::SetUp();
    int goOn = 1;
    ASSERT_TRUE(Nx().InitPre(&goOn));
    ASSERT_TRUE(Nx().InitPos(&m_parent));
    ASSERT_EQ(Nx().GetTradeServiceAt(0)->InitTSObject(Nx().GetRequestTracker()), 1);
    ITSObject* object = Nx().GetTSObject(0);
    ASSERT_NE(object, nullptr);
    object->ClearAccounts();
    AddAccount(object, "9800123", "MSGSVR1", "OR", "");
    AddAccount(object, "9800456", "MSGSVR1", "OR", "KEY456");
  }
  void TearDown() override {
    Nx().TermPre();
    Nx().TermPos();
    MgrMsgTest::TearDown();
    NXPSetSettingsFile(nullptr);
  }
  static void AddAccount(ITSObject* object, const char* account, const char* host,
                         const char* msgId, const char* msgKey) {
    NXP_ACCOUNT_RECORD record{};
    record.nAccType = 1;
    std::strcpy(record.szAccount, account);
    std::strcpy(record.szAccount2, "acct-text");
    std::strcpy(record.szUID, "A123456789");
    std::strcpy(record.szMsgServer, host);
    record.nMsgPort = 9100;
    std::strcpy(record.szMsgID, msgId);
    std::strcpy(record.szMsgKey, msgKey);
    object->AddAccount(&record);
  }
  CMgrNX2& Nx() { return m_owner.MgrNX2(); }
  std::filesystem::path m_folder;
};

TEST_F(MgrMsgTradeTest, ServersAndSubscriptionsFollowTheServicesAccounts) {
  ASSERT_TRUE(Mgr().Connect(1, 0));
  // Every account is a connection named after it.
  for (const char* name : {"9800123", "9800456"}) {
    CMsgConnection* c = Mgr().FindConnection(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->m_strServiceId, "RUVO");
    EXPECT_EQ(c->m_strHost, "MSGSVR1");
    EXPECT_EQ(c->m_nPort, 9100);
    EXPECT_EQ(c->m_nNumber, 1);
    EXPECT_EQ(c->m_nMode, 0) << "push while the login record's RTMode is not 1";
    EXPECT_TRUE(NXMsgIsConnected(name));
  }
  // The key is the account when the record names none.
  CMsgSymbol* byAccount = Mgr().FindSymbol("OR", "9800123");
  CMsgSymbol* byKey = Mgr().FindSymbol("OR", "KEY456");
  ASSERT_NE(byAccount, nullptr);
  ASSERT_NE(byKey, nullptr);
  EXPECT_EQ(byAccount->m_nAddFlag, 1);
  EXPECT_EQ(byAccount->m_strAccount, "acct-text");
  EXPECT_EQ(byAccount->m_nRefCount, 1);
  ASSERT_TRUE(PumpUntil([&] { return Mgr().FindConnection("9800456")->m_nConnected == 1; }));

  // A re-login of the service connects nothing twice and adds no holder.
  ASSERT_TRUE(Mgr().ConnectTradeService("RUVO"));
  EXPECT_EQ(byAccount->m_nRefCount, 1);
  EXPECT_FALSE(Mgr().ConnectTradeService("NONE"));

  // Around a change of the UID everything goes and comes back.
  ASSERT_TRUE(Mgr().SwitchTradeService("RUVO", 1));
  EXPECT_EQ(Mgr().FindSymbol("OR", "9800123"), nullptr);
  EXPECT_EQ(Mgr().FindConnection("9800123"), nullptr);
  EXPECT_FALSE(NXMsgIsConnected("9800123"));
  EXPECT_EQ(LastOfKind(CMgrMsg::kKindAllConnections)->param, 0);
  ASSERT_TRUE(Mgr().SwitchTradeService("RUVO", 0));
  EXPECT_NE(Mgr().FindSymbol("OR", "9800123"), nullptr);
  EXPECT_FALSE(Mgr().SwitchTradeService("NONE", 0));
  EXPECT_FALSE(Mgr().Connect(1, 5)) << "no such service";
}

TEST_F(MgrMsgTradeTest, ConnMsgZeroLeavesTheServicesChannelsAlone) {
  m_app.m_ini["App/ConnMsg"] = 0;
  EXPECT_TRUE(Mgr().Connect(1, 0));
  EXPECT_EQ(Mgr().FindConnection("9800123"), nullptr);
  EXPECT_EQ(Mgr().FindSymbol("OR", "9800123"), nullptr);
}

}  // namespace
