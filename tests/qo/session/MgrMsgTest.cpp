// The message-service manager over the trading library's channel to a message server of the
// tests' own: subscriptions and their holders, record updates and the indexes that changed,
// connection status notices, the servers of a trading service and of the message service, and
// dynamic data on the worker thread, kept for a subscription that comes later.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "NXObj/NXMsg.h"
#include "NXProxy2/NXProxy2.h"
#include "platform/NXObj/FakeMsgServer.h"
#include "platform/NXObj/MsgTestSupport.h"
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
    NXMsgSetAccountBlockSource(&msgtest::TestAccountBlock);
    QOVFini();
    MVMsgFini();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 10, 10));
    m_notify.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam,
                                LRESULT* result) {
      if (msg != NXM_NOTIFY_MESSAGE) return false;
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
    Mgr().AddNotifyWnd(NXM_NOTIFY_MESSAGE, m_notify.GetSafeHwnd());
  }
  void TearDown() override {
    Mgr().TermPre();
    Mgr().TermPos();
    NXMsgResetService();
    NXMsgSetAccountBlockSource(nullptr);
    QOVFini();
    m_notify.DestroyWindow();
    m_parent.DestroyWindow();
    AfxSetResourceHandle(nullptr);
  }

  CMgrMsg& Mgr() { return m_owner.MgrMsg(); }

  // The channel to the tests' message server, which every direct subscription goes over.
  void ConnectServer() {
    ASSERT_GT(m_server.Port(), 0);
    ASSERT_EQ(NXMsgConnect(0, "TEST", "tcp://127.0.0.1", m_server.Port(), 0, "", "", "", "", 1), 1);
    ASSERT_TRUE(PumpUntil([&] {
      return NXMsgIsConnected("TEST") == 1 && CountKind(CMgrMsg::kKindAllConnections) == 1;
    }));
    m_seen.clear();
  }
  // The server sends records of 4 bytes each from the first index on, once the library asked
  // for the symbol (the first time with its state: nothing held before).
  void Publish(const char* id, const char* key, int64_t first,
               const std::vector<std::string>& records) {
    ASSERT_TRUE(PumpUntil([&] {
      for (const auto& sub : m_server.Subscriptions())
        if (sub.id == id && sub.key == key) return true;
      return false;
    }));
    if (m_announced.insert(std::string(id) + "/" + key).second) {
      m_server.SendSymbol(id, key, 4, 0, 0);
      ASSERT_TRUE(PumpUntil([&] {
        HMSGSYMBOL h = NXGetMsgSymbol(id, key);
        MsgHeader header{};
        NXGetMsgSymbolHeader(h, &header);
        NXReleaseMsgSymbol(h);
        return header.nRecordLength == 4;
      }));
    }
    std::vector<nxmsg::CMsgRecord> frame;
    for (std::size_t i = 0; i < records.size(); ++i)
      frame.push_back({first + static_cast<int64_t>(i), records[i]});
    m_server.SendRecords(id, key, 0, frame);
  }
  // A notice of dynamic data as the channel posts it for the record at the index.
  static void PostDynamic(const std::string& data, int index = 0) {
    char record[NXM_NOTIFY_RECORD_SIZE] = {};
    std::memcpy(record + NXM_REC_FIRST_INDEX, &index, sizeof index);
    ASSERT_EQ(NXMPostNotify(NXM_KIND_DYNAMIC, record, sizeof record, data.data(),
                            static_cast<int>(data.size()), nullptr),
              1);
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
  msgtest::CFakeMsgServer m_server;
  std::set<std::string> m_announced;
};

TEST_F(MgrMsgTest, DirectSubscriptionHasOneObjectUntilTheLastHolderGoes) {
  ASSERT_NO_FATAL_FAILURE(ConnectServer());
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  CMsgSymbol* symbol = Mgr().FindSymbol("OR", "ACC1");
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->m_nRefCount, 2);
  EXPECT_EQ(symbol->m_nNumber, -1);
  EXPECT_EQ(symbol->m_strExtra, "ACC1");
  EXPECT_EQ(symbol->m_nAddFlag, 0);
  EXPECT_TRUE(m_seen.empty()) << "no records yet, nothing to tell";

  // What the server pushes reaches the windows with the records read.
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

  // Unsubscribed: what the server sends is announced to nobody.
  m_seen.clear();
  m_server.SendRecords("OR", "ACC1", 0, {{3, "cccc"}});
  // A record of another symbol after it, over the same connection: once that one is told, the
  // connection has read "cccc" too, so it cannot arrive after the next subscription.
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC2", 0));
  ASSERT_NO_FATAL_FAILURE(Publish("OR", "ACC2", 1, {"zzzz"}));
  ASSERT_TRUE(PumpUntil([&] {
    for (const CSeen& s : m_seen)
      if (s.key == "ACC2" && s.records.size() == 1) return true;
    return false;
  })) << m_seen.size() << " notices";
  Mgr().RemoveRef("OR", "ACC2");
  PumpPosted();
  for (const CSeen& s : m_seen) EXPECT_NE(s.key, "ACC1") << "told of an unsubscribed symbol";
  m_seen.clear();

  // A new holder gets what the library holds at once, and the server the index after it. The
  // record sent while unsubscribing is held too when it came before the unsubscription reached
  // the connection's thread.
  const std::size_t asked = m_server.Subscriptions().size();
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  ASSERT_EQ(CountKind(NXM_KIND_RECORDS), 1);
  std::vector<std::string> held = LastOfKind(NXM_KIND_RECORDS)->records;
  const std::vector<std::string> two{"aaaa", "bbbb"}, three{"aaaa", "bbbb", "cccc"};
  EXPECT_TRUE(held == two || held == three) << held.size() << " records held";
  ASSERT_TRUE(PumpUntil([&] { return m_server.Subscriptions().size() > asked; }));
  EXPECT_EQ(m_server.Subscriptions().back().after, static_cast<int>(held.size()));
  m_server.SendRecords("OR", "ACC1", 0, {{static_cast<int>(held.size()) + 1, "dddd"}});
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RECORD) == 1; }));
  held.push_back("dddd");
  EXPECT_EQ(LastOfKind(NXM_KIND_RECORD)->records, held);
  // A second holder of a subscription with records sees all of them as changed.
  ASSERT_TRUE(Mgr().AddRef("OR", "ACC1", 0));
  ASSERT_EQ(CountKind(NXM_KIND_RECORDS), 2);
  std::vector<unsigned> all(held.size());
  for (unsigned i = 0; i < all.size(); ++i) all[i] = i;
  EXPECT_EQ(LastOfKind(NXM_KIND_RECORDS)->changed, all);
}

TEST_F(MgrMsgTest, SubscriptionsThatTheServiceRefusesAreNotKept) {
  for (const char* id : {"", "TOOLONGID"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Mgr().AddRef(id, "K", 0));
    EXPECT_EQ(Mgr().FindSymbol(id, "K"), nullptr);
  }
}

TEST_F(MgrMsgTest, UpdateDataGrowsTheRecordsAndNotesOnlyChangedOnes) {
  ASSERT_NO_FATAL_FAILURE(ConnectServer());
  ASSERT_TRUE(Mgr().AddRef("TR", "K", 0));
  CMsgSymbol* symbol = Mgr().FindSymbol("TR", "K");
  ASSERT_NE(symbol, nullptr);
  CMsgSymbol unbound(0, -1, "TR", "K", "K", 0);
  EXPECT_FALSE(unbound.UpdateData(1, 1)) << "without a handle";

  // One record known here, four in the library.
  ASSERT_NO_FATAL_FAILURE(Publish("TR", "K", 1, {"r1__", "r2__", "r3__", "r4__"}));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RECORDS) == 1; }));
  symbol->m_arrRecords = {"r1__"};
  ASSERT_TRUE(symbol->UpdateData(3, 2));
  EXPECT_EQ(symbol->m_arrRecords, (std::vector<std::string>{"r1__", "", "r3__", "r4__"}));
  EXPECT_TRUE(symbol->m_arrChanged.empty()) << "records seen for the first time are new";
  EXPECT_EQ(symbol->m_nFirstIndex, 2);
  EXPECT_EQ(symbol->m_nCount, 2);

  // Record 3 held here differs from the library's, record 4 is the same: only 3 changed.
  symbol->m_arrRecords[2] = "R3__";
  ASSERT_TRUE(symbol->UpdateData(3, 2));
  EXPECT_EQ(symbol->m_arrChanged, (std::vector<unsigned>{2}));
  EXPECT_EQ(symbol->m_arrRecords[2], "r3__");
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
  ASSERT_NO_FATAL_FAILURE(ConnectServer());
  ASSERT_TRUE(Mgr().AddRef("OR", "A1", 0));
  ASSERT_NO_FATAL_FAILURE(Publish("OR", "A1", 1, {"one_"}));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RECORD) == 1; }));
  EXPECT_EQ(LastOfKind(NXM_KIND_RECORD)->records, (std::vector<std::string>{"one_"}));

  m_server.SendRaw(nxmsg::EncodeFrameOf(nxmsg::FrameType::InstData,
                                        nxmsg::CMsgInstData{"OR", "A1", "instance text"}));
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_INST_DATA) == 1; }));
  EXPECT_EQ(Mgr().FindSymbol("OR", "A1")->GetInstData(), "instance text");

  // The server's new list: a reset, its records gone.
  m_server.SendSymbol("OR", "A1", 4, 0, 1);
  ASSERT_TRUE(PumpUntil([&] { return CountKind(NXM_KIND_RESET) == 1; }));
  EXPECT_TRUE(LastOfKind(NXM_KIND_RESET)->records.empty());
  EXPECT_EQ(Mgr().FindSymbol("OR", "A1")->m_header.nResetCount, 1);

  // Records of a symbol the library holds but nobody here subscribed reach no window (the
  // library keeps them for a later subscription).
  ASSERT_EQ(NXAddMsg("XX", "Y", 0), 1);
  ASSERT_NO_FATAL_FAILURE(Publish("XX", "Y", 1, {"zzzz"}));
  m_seen.clear();
  ASSERT_TRUE(PumpUntil([&] {
    HMSGSYMBOL h = NXGetMsgSymbol("XX", "Y");
    const int n = NXGetMsgSymbolCount(h);
    NXReleaseMsgSymbol(h);
    return n == 1;
  }));
  PumpPosted();
  EXPECT_TRUE(m_seen.empty());
  EXPECT_EQ(Mgr().OnDataNotify(NXM_KIND_RECORD, 12345), 0) << "no such notice";
  NXRemoveMsg("XX", "Y");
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
  ASSERT_NO_FATAL_FAILURE(PostDynamic(data, 7));
  ASSERT_TRUE(PumpUntil([&] { return second.Count() == 1; }));
  EXPECT_EQ(first.kinds, (std::vector<int>{NXM_KIND_DYNAMIC}));
  EXPECT_EQ(first.texts, (std::vector<std::string>{data}));
  EXPECT_FALSE(first.onUiThread);
  EXPECT_EQ(Mgr().FindSymbol("OR", "ACC1")->GetDynamicIndex(nullptr), 7) << "its record";

  // A sink that throws keeps the later ones from this notice only.
  first.fail = true;
  ASSERT_NO_FATAL_FAILURE(PostDynamic(data));
  ASSERT_TRUE(PumpUntil([&] { return first.Count() == 2; }));
  first.fail = false;
  ASSERT_NO_FATAL_FAILURE(PostDynamic(data));
  ASSERT_TRUE(PumpUntil([&] { return second.Count() == 2; }));
  EXPECT_EQ(first.Count(), 3u);

  // Data without its fields reaches nobody; data naming a subscription not held waits for it,
  // in its order, ahead of what comes later; other kinds are not taken from the proxy's thread.
  Mgr().RemoveSink(&first);
  const std::string early1 = std::string("3\x06OR\x07") + "4\x06" + "LATER\x05one";
  const std::string early2 = std::string("3\x06OR\x07") + "4\x06" + "LATER\x05two";
  ASSERT_NO_FATAL_FAILURE(PostDynamic(early1, 1));
  ASSERT_NO_FATAL_FAILURE(PostDynamic("no fields"));
  ASSERT_NO_FATAL_FAILURE(PostDynamic(early2, 2));
  ASSERT_NO_FATAL_FAILURE(PostDynamic(data));
  ASSERT_TRUE(PumpUntil([&] { return second.Count() == 3; }));
  ASSERT_TRUE(PumpUntil([&] { return Mgr().GetPendingCount() == 2; }));
  EXPECT_EQ(first.Count(), 3u);
  ASSERT_TRUE(Mgr().AddRef("OR", "LATER", 0));
  ASSERT_TRUE(PumpUntil([&] { return second.Count() == 5; }));
  EXPECT_EQ(Mgr().GetPendingCount(), 0);
  {
    std::lock_guard lock(second.m);
    EXPECT_EQ(second.texts[3], early1);
    EXPECT_EQ(second.texts[4], early2);
  }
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
    if (msg != QOM_MSGSVC_NOTIFY) return false;
    *result = lParam + 1;
    return true;
  };
  Mgr().AddNotifyWnd(NXM_NOTIFY_MESSAGE, m_notify.GetSafeHwnd());
  Mgr().Notify(NXM_NOTIFY_MESSAGE, CMgrMsg::kKindAllConnections, 0);
  EXPECT_EQ(CountKind(CMgrMsg::kKindAllConnections), 1) << "registered once";

  Mgr().AddNotifyWnd(QOM_MSGSVC_NOTIFY, push.GetSafeHwnd());
  EXPECT_EQ(::SendMessage(Mgr().GetSafeHwnd(), QOM_MSGSVC_NOTIFY, 0, 41), 42);
  Mgr().RemoveNotifyWnd(QOM_MSGSVC_NOTIFY, push.GetSafeHwnd());
  EXPECT_EQ(push.Count(QOM_MSGSVC_NOTIFY), 1);
  // Without its window 1164 goes to the frame manager's window, which this test has none of.
  EXPECT_EQ(Mgr().Notify(QOM_MSGSVC_NOTIFY, 0, 41), 0);
  EXPECT_EQ(push.Count(QOM_MSGSVC_NOTIFY), 1);

  // A window that went is skipped.
  Mgr().RemoveNotifyWnd(NXM_NOTIFY_MESSAGE, m_notify.GetSafeHwnd());
  Mgr().Notify(NXM_NOTIFY_MESSAGE, CMgrMsg::kKindAllConnections, 0);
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
    AddAccount(object, "9800123", "tcp://127.0.0.1", m_server.Port(), "OR", "");
    AddAccount(object, "9800456", "tcp://127.0.0.1", m_server.Port(), "OR", "KEY456");
  }
  void TearDown() override {
    Nx().TermPre();
    Nx().TermPos();
    MgrMsgTest::TearDown();
    NXPSetSettingsFile(nullptr);
  }
  static void AddAccount(ITSObject* object, const char* account, const char* host, int port,
                         const char* msgId, const char* msgKey) {
    NXP_ACCOUNT_RECORD record{};
    record.nAccType = 1;
    std::strcpy(record.szAccount, account);
    std::strcpy(record.szAccount2, "acct-text");
    std::strcpy(record.szUID, "A123456789");
    std::strcpy(record.szMsgServer, host);
    record.nMsgPort = port;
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
    EXPECT_EQ(c->m_strHost, "tcp://127.0.0.1");
    EXPECT_EQ(c->m_nPort, m_server.Port());
    EXPECT_EQ(c->m_nNumber, 1);
    EXPECT_EQ(c->m_nMode, 0) << "push while the login record's RTMode is not 1";
    // The connection tells when it is up: the server took the account's block.
    ASSERT_TRUE(PumpUntil([&] { return c->m_nConnected == 1; })) << name;
    EXPECT_EQ(c->m_nStatus, NXM_STATUS_CONNECTED);
    EXPECT_TRUE(NXMsgIsConnected(name));
  }
  std::vector<std::string> proved;
  for (const auto& hello : m_server.Hellos()) proved.push_back(hello.u0);
  std::sort(proved.begin(), proved.end());
  EXPECT_EQ(proved, (std::vector<std::string>{"9800123", "9800456"}));
  // The key is the account when the record names none.
  CMsgSymbol* byAccount = Mgr().FindSymbol("OR", "9800123");
  CMsgSymbol* byKey = Mgr().FindSymbol("OR", "KEY456");
  ASSERT_NE(byAccount, nullptr);
  ASSERT_NE(byKey, nullptr);
  EXPECT_EQ(byAccount->m_nAddFlag, 1);
  EXPECT_EQ(byAccount->m_strAccount, "acct-text");
  EXPECT_EQ(byAccount->m_nRefCount, 1);

  // A re-login of the service connects nothing twice and adds no holder.
  ASSERT_TRUE(Mgr().ConnectTradeService("RUVO"));
  EXPECT_EQ(byAccount->m_nRefCount, 1);
  EXPECT_FALSE(Mgr().ConnectTradeService("NONE"));

  // Around a change of the UID everything goes and comes back.
  // A report of an account whose subscription is not here waits; the service's logout lets it
  // go.
  ASSERT_NO_FATAL_FAILURE(PostDynamic(std::string("3\x06OR\x07") + "4\x06" + "GONE\x05x", 1));
  ASSERT_TRUE(PumpUntil([&] { return Mgr().GetPendingCount() == 1; }));
  ASSERT_TRUE(Mgr().SwitchTradeService("RUVO", 1));
  EXPECT_EQ(Mgr().GetPendingCount(), 0);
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
