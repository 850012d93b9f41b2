// The trading library's message channel against the broker's message server: it connects and
// tells so, keeps the records the server held apart from the news, comes back after the server
// went and asks only for what it missed, tells a reset as a reset, and over TLS takes only a
// server whose certificate it trusts. Against a hostile server: duplicated, early, oversized and
// malformed records are applied once, in order, or not at all; a flood is paced and bounded.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "FakeMsgServer.h"
#include "MsgTestSupport.h"
#include "TestCert.h"
#include "support/TestEnv.h"

namespace {

using msgtest::CFakeMsgServer;
using msgtest::CMsgServerFixture;
using msgtest::CNoticeWnd;

class MsgChannelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    NXMsgResetService();
    NXMsgSetLimits(nullptr);
    NXMsgSetAccountBlockSource(&msgtest::TestAccountBlock);
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 10, 10));
    ASSERT_EQ(NXMInit(m_wnd.GetSafeHwnd(), nullptr), 1);
  }
  void TearDown() override {
    NXMsgResetService();
    NXMFini();
    NXMsgSetAccountBlockSource(nullptr);
    NXMsgSetLimits(nullptr);
    m_wnd.DestroyWindow();
  }
  static int Connect(const char* account, int port, const char* scheme = "tcp") {
    const std::string host = std::string(scheme) + "://127.0.0.1";
    return NXMsgConnect(0, account, host.c_str(), port, 0, "", "", "", "RUVO", 1);
  }
  static int Count(const char* id, const char* key) {
    HMSGSYMBOL h = NXGetMsgSymbol(id, key);
    const int n = NXGetMsgSymbolCount(h);
    NXReleaseMsgSymbol(h);
    return n;
  }
  static std::vector<std::string> Held(const char* id, const char* key) {
    HMSGSYMBOL h = NXGetMsgSymbol(id, key);
    std::vector<std::string> out;
    char* data = nullptr;
    int length = 0;
    const int n = NXGetMsgSymbolData(h, &data, &length, 1, 1 << 20);
    for (int i = 0; i < n; ++i) {
      const char* r = data + static_cast<std::ptrdiff_t>(i) * length;
      out.emplace_back(r, strnlen(r, static_cast<std::size_t>(length)));
    }
    NXFreeMsgData(data);
    NXReleaseMsgSymbol(h);
    return out;
  }
  // The server told the symbol's state: what it appends from now on is news.
  static bool Known(const char* id, const char* key) {
    HMSGSYMBOL h = NXGetMsgSymbol(id, key);
    MsgHeader header{};
    NXGetMsgSymbolHeader(h, &header);
    NXReleaseMsgSymbol(h);
    return header.nRecordLength > 0;
  }
  static CNXMsgCounters Counters() {
    CNXMsgCounters c;
    NXMsgGetCounters(&c);
    return c;
  }

  CNoticeWnd m_wnd;
};

TEST_F(MsgChannelTest, RecordsTheServerHeldAreHistoryAndLaterOnesAreNews) {
  CMsgServerFixture broker({"A1"});
  broker.log.Append("OR", "A1", "old one");
  broker.log.Append("OR", "A1", "old two");
  ASSERT_TRUE(broker.Start());
  EXPECT_EQ(NXMsgIsConnected("A1"), 0);
  ASSERT_EQ(Connect("A1", broker.Port()), 1);
  ASSERT_TRUE(PumpUntil([&] { return NXMsgIsConnected("A1") == 1; }));
  ASSERT_TRUE(
      PumpUntil([&] { return m_wnd.Statuses() == std::vector<int>{NXM_STATUS_CONNECTED}; }));
  EXPECT_EQ(m_wnd.notices.front().id, "A1");

  ASSERT_EQ(NXAddMsg("OR", "A1", 1), 1);
  ASSERT_TRUE(PumpUntil([&] { return Count("OR", "A1") == 2; }));
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.CountKind(NXM_KIND_RECORDS) == 1; }));
  broker.log.Append("OR", "A1", "new three");
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Reports().size() == 1; }));
  EXPECT_EQ(m_wnd.Reports(), std::vector<std::string>{"new three"}) << "only news become reports";
  EXPECT_EQ(Held("OR", "A1"), (std::vector<std::string>{"old one", "old two", "new three"}));

  const msgtest::CNoticeSeen* history = nullptr;
  const msgtest::CNoticeSeen* single = nullptr;
  for (const auto& n : m_wnd.notices) {
    if (n.kind == NXM_KIND_RECORDS) history = &n;
    if (n.kind == NXM_KIND_RECORD) single = &n;
  }
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->first, 1);
  EXPECT_EQ(history->count, 2);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->first, 3);
  EXPECT_EQ(m_wnd.notices.back().kind, NXM_KIND_DYNAMIC);
  EXPECT_EQ(m_wnd.notices.back().first, 3) << "a report names its record";

  HMSGSYMBOL h = NXGetMsgSymbol("OR", "A1");
  MsgHeader header{};
  ASSERT_EQ(NXGetMsgSymbolHeader(h, &header), 1);
  EXPECT_EQ(header.nRecordLength, 1024);
  EXPECT_EQ(header.nRecordCount, 3);
  EXPECT_GT(header.nDate, 20200000);
  NXReleaseMsgSymbol(h);

  // Another account's symbol is not this connection's to see.
  broker.log.Append("OR", "B2", "not yours");
  ASSERT_EQ(NXAddMsg("OR", "B2", 1), 1);
  broker.log.Append("OR", "A1", "four");
  ASSERT_TRUE(PumpUntil([&] { return Count("OR", "A1") == 4; }));
  EXPECT_EQ(Count("OR", "B2"), 0);

  ASSERT_EQ(NXMsgDisconnect("A1", 1), 1);
  EXPECT_EQ(NXMsgIsConnected("A1"), 0);
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Statuses().back() == NXM_STATUS_DISCONNECTED; }));
  EXPECT_EQ(NXMsgDisconnect("A1", 1), 0);
}

TEST_F(MsgChannelTest, AfterTheServerWentTheClientComesBackAndTakesOnlyWhatItMissed) {
  CMsgServerFixture broker({"A1"});
  ASSERT_TRUE(broker.Start());
  ASSERT_EQ(NXAddMsg("OR", "A1", 1), 1);
  ASSERT_EQ(Connect("A1", broker.Port()), 1);
  ASSERT_TRUE(PumpUntil([&] { return Known("OR", "A1"); }));
  broker.log.Append("OR", "A1", "r1");
  broker.log.Append("OR", "A1", "r2");
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Reports().size() == 2; }));
  const CNXMsgCounters before = Counters();

  const int port = broker.Port();
  broker.Stop();
  ASSERT_TRUE(PumpUntil([&] { return NXMsgIsConnected("A1") == 0; }));
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Statuses().back() == NXM_STATUS_DISCONNECTED; }));
  // What happens while the client is away waits in the broker's records.
  broker.log.Append("OR", "A1", "r3");
  broker.log.Append("OR", "A1", "r4");
  CMsgServerFixture again({"A1"}, port);
  // The same records: the second server reads the first one's log.
  for (const auto& r : broker.log.Read("OR", "A1", 0, 10)) again.log.Append("OR", "A1", r.data);
  ASSERT_TRUE(again.Start());
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Reports().size() == 4; }, QoScaledMs(20000)));
  EXPECT_EQ(m_wnd.Statuses(), (std::vector<int>{NXM_STATUS_CONNECTED, NXM_STATUS_DISCONNECTED,
                                                NXM_STATUS_RECONNECTED}));
  EXPECT_EQ(m_wnd.Reports(), (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
  const CNXMsgCounters after = Counters();
  EXPECT_EQ(after.applied - before.applied, 2);
  EXPECT_EQ(after.backwards, before.backwards) << "it asked after record 2, nothing came twice";
  again.log.Append("OR", "A1", "r5");
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Reports().size() == 5; }));
}

TEST_F(MsgChannelTest, ANewListOfTheServerIsToldAsAResetNeverAsNewRecords) {
  CMsgServerFixture broker({"A1"});
  ASSERT_TRUE(broker.Start());
  ASSERT_EQ(NXAddMsg("OR", "A1", 1), 1);
  ASSERT_EQ(Connect("A1", broker.Port()), 1);
  ASSERT_TRUE(PumpUntil([&] { return Known("OR", "A1"); }));
  for (const char* r : {"d1", "d2", "d3"}) broker.log.Append("OR", "A1", r);
  ASSERT_TRUE(PumpUntil([&] { return Count("OR", "A1") == 3; }));

  broker.log.Reset("OR", "A1");
  broker.log.Append("OR", "A1", "next day");
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Reports().size() == 4; }));
  EXPECT_EQ(Held("OR", "A1"), std::vector<std::string>{"next day"});
  EXPECT_EQ(m_wnd.CountKind(NXM_KIND_RESET), 1);
  // The reset comes before the new list's record, which is its index 1.
  std::size_t reset = 0, next = 0;
  for (std::size_t i = 0; i < m_wnd.notices.size(); ++i) {
    if (m_wnd.notices[i].kind == NXM_KIND_RESET) reset = i;
    if (m_wnd.notices[i].dynamic == "next day") next = i;
  }
  EXPECT_LT(reset, next);
  EXPECT_EQ(m_wnd.notices[next].first, 1);
  EXPECT_EQ(m_wnd.notices[next].resets, 1);
  HMSGSYMBOL h = NXGetMsgSymbol("OR", "A1");
  MsgHeader header{};
  NXGetMsgSymbolHeader(h, &header);
  EXPECT_EQ(header.nResetCount, 1);
  NXReleaseMsgSymbol(h);
}

class HostileMsgServerTest : public MsgChannelTest {
 protected:
  void SetUp() override {
    MsgChannelTest::SetUp();
    ASSERT_GT(m_server.Port(), 0);
    ASSERT_EQ(NXAddMsg("OR", "A1", 1), 1);
    ASSERT_EQ(Connect("A1", m_server.Port()), 1);
    ASSERT_TRUE(PumpUntil([&] { return !m_server.Subscriptions().empty(); }));
    m_server.SendSymbol("OR", "A1", 64, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Known("OR", "A1"); }));
  }
  // The reports seen and the records held once what was sent last has been handled: a marker
  // record of the test follows it.
  void Settle(int64_t marker) {
    m_server.SendRecords("OR", "A1", 0, {{marker, "marker"}});
    ASSERT_TRUE(PumpUntil([&] {
      return Count("OR", "A1") == marker && !m_wnd.Reports().empty() &&
             m_wnd.Reports().back() == "marker";
    }));
  }

  CFakeMsgServer m_server;
};

TEST_F(HostileMsgServerTest, DuplicatedAndEarlyRecordsAreAppliedOnceInOrder) {
  const CNXMsgCounters before = Counters();
  m_server.SendRecords("OR", "A1", 0, {{1, "one"}, {2, "two"}});
  m_server.SendRecords("OR", "A1", 0, {{2, "two again"}, {1, "one again"}});
  m_server.SendRecords("OR", "A1", 0, {{4, "four"}});
  // The gap is asked for again, after the record held.
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& s : m_server.Subscriptions())
      if (s.after == 2 && s.resets == 0) return true;
    return false;
  }));
  m_server.SendRecords("OR", "A1", 0, {{3, "three"}, {4, "four"}});
  ASSERT_NO_FATAL_FAILURE(Settle(5));
  EXPECT_EQ(Held("OR", "A1"), (std::vector<std::string>{"one", "two", "three", "four", "marker"}));
  EXPECT_EQ(m_wnd.Reports(), (std::vector<std::string>{"one", "two", "three", "four", "marker"}));
  const CNXMsgCounters after = Counters();
  EXPECT_EQ(after.applied - before.applied, 5);
  EXPECT_EQ(after.backwards - before.backwards, 2) << "two again, one again";
  EXPECT_GE(after.resumes - before.resumes, 1);
}

TEST_F(HostileMsgServerTest, ABadRecordsFrameIsRefusedWholeAndTheChannelGoesOn) {
  const CNXMsgCounters before = Counters();
  // Longer than the record length the server named (64): none of the frame is taken.
  m_server.SendRecords("OR", "A1", 0, {{1, "fits"}, {2, std::string(65, 'x')}});
  // A record shorter than its header says, written by hand.
  std::string payload = nxmsg::Encode(nxmsg::CMsgRecords{"OR", "A1", 0, {{1, "abcdef"}}});
  payload.resize(payload.size() - 2);
  m_server.SendRaw(nxmsg::EncodeFrame(nxmsg::FrameType::Records, payload));
  // Records of another reset than the symbol's.
  m_server.SendRecords("OR", "A1", 7, {{1, "stale"}});
  m_server.SendRecords("OR", "A1", 0, {{1, "good"}});
  ASSERT_NO_FATAL_FAILURE(Settle(2));
  EXPECT_EQ(Held("OR", "A1"), (std::vector<std::string>{"good", "marker"}));
  EXPECT_EQ(m_wnd.Reports(), (std::vector<std::string>{"good", "marker"}));
  EXPECT_EQ(Counters().refusedFrames - before.refusedFrames, 3);
  EXPECT_EQ(NXMsgIsConnected("A1"), 1);
}

TEST_F(HostileMsgServerTest, AFramingErrorDropsTheConnectionWhichComesBackWhereItWas) {
  m_server.SendRecords("OR", "A1", 0, {{1, "kept"}});
  ASSERT_TRUE(PumpUntil([&] { return Count("OR", "A1") == 1; }));
  const std::size_t subscriptions = m_server.Subscriptions().size();
  // A header that announces more than a frame may hold.
  m_server.SendRaw(std::string("\xff\xff\xff\x7f\x84", 5));
  ASSERT_TRUE(PumpUntil([&] { return m_server.Subscriptions().size() > subscriptions; }));
  const nxmsg::CMsgSubscribe again = m_server.Subscriptions().back();
  EXPECT_EQ(again.resets, 0);
  EXPECT_EQ(again.after, 1);
  // The status notices are posted: the third may come a little after the new subscription.
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Statuses().size() >= 3; }));
  EXPECT_EQ(m_wnd.Statuses(), (std::vector<int>{NXM_STATUS_CONNECTED, NXM_STATUS_DISCONNECTED,
                                                NXM_STATUS_RECONNECTED}));
}

TEST_F(HostileMsgServerTest, AFloodIsPacedAndASymbolHoldsNoMoreThanItsBound) {
  CNXMsgLimits limits;
  limits.recordsPerSecond = 4000;
  limits.recordsPerSymbol = 6000;
  NXMsgSetLimits(&limits);
  // The session in place keeps its limits: a new one takes these.
  m_server.DropClients();
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Statuses().size() >= 3; }, QoScaledMs(20000)));
  m_server.SendSymbol("OR", "A1", 64, 0, 0);
  const auto start = std::chrono::steady_clock::now();
  for (int64_t first = 1; first <= 8000; first += 250) {
    std::vector<nxmsg::CMsgRecord> records;
    for (int64_t i = first; i < first + 250; ++i) records.push_back({i, "r" + std::to_string(i)});
    m_server.SendRecords("OR", "A1", 0, records);
  }
  ASSERT_TRUE(PumpUntil([&] { return Count("OR", "A1") == 6000; }, QoScaledMs(30000)));
  // 4,000 at once, then 4,000 a second: the last of 6,000 came no sooner than half a second on.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
  m_server.SendRecords("OR", "A1", 0, {{8001, "past the bound"}});
  PumpPosted();
  EXPECT_EQ(Count("OR", "A1"), 6000);
  EXPECT_LE(NXMGetUnreadCount(), 1024);
}

TEST_F(MsgChannelTest, ARefusedAccountBlockIsToldAndTheClientTriesAgainLater) {
  CFakeMsgServer refusing(true);
  ASSERT_EQ(Connect("A1", refusing.Port()), 1);
  ASSERT_TRUE(PumpUntil([&] { return refusing.Hellos().size() >= 2; }));
  EXPECT_EQ(NXMsgIsConnected("A1"), 0);
  EXPECT_EQ(m_wnd.Statuses().front(), NXM_STATUS_REFUSED);
  EXPECT_NE(NXMsgGetConnectError("A1").find("E103"), std::string::npos)
      << NXMsgGetConnectError("A1");
  EXPECT_EQ(refusing.Hellos().front().u0, "A1");
  EXPECT_EQ(refusing.Hellos().front().t1, msgtest::kTestToken);
}

TEST_F(MsgChannelTest, OverTlsOnlyATrustedCertificateOfTheHostIsTaken) {
  const auto folder = QoTestScratch() / "tls";
  std::filesystem::create_directories(folder);
  const msgtest::CTestCert cert = msgtest::MakeTestCert(folder);
  ASSERT_FALSE(cert.certFile.empty());
  tsbroker::CBrokerMsgOptions options;
  options.certFile = cert.certFile;
  options.keyFile = cert.keyFile;
  CMsgServerFixture broker({"A1", "A2"}, 0, options);
  ASSERT_TRUE(broker.Start());
  ASSERT_TRUE(broker.server->IsTls());

  // Not trusted (an empty trust store): the handshake is refused, the client keeps trying.
  const std::string empty = (folder / "none.pem").string();
  std::ofstream(empty).flush();
  setenv("SSL_CERT_FILE", empty.c_str(), 1);
  setenv("SSL_CERT_DIR", folder.string().c_str(), 1);
  ASSERT_EQ(Connect("A1", broker.Port(), "tls"), 1);
  ASSERT_TRUE(PumpUntil([&] {
    return NXMsgGetConnectError("A1").find("certificate refused") != std::string::npos;
  })) << NXMsgGetConnectError("A1");
  EXPECT_EQ(NXMsgIsConnected("A1"), 0);
  // Plain TCP to a TLS server gets no answer it can read.
  ASSERT_EQ(Connect("A3", broker.Port()), 1);

  // Trusted: the channel comes up over TLS and carries the records.
  setenv("SSL_CERT_FILE", cert.certFile.c_str(), 1);
  ASSERT_EQ(NXAddMsg("OR", "A2", 1), 1);
  ASSERT_EQ(Connect("A2", broker.Port(), "tls"), 1);
  ASSERT_TRUE(PumpUntil([&] { return Known("OR", "A2"); }));
  EXPECT_EQ(NXMsgIsConnected("A2"), 1);
  broker.log.Append("OR", "A2", "secret report");
  ASSERT_TRUE(PumpUntil([&] { return m_wnd.Reports().size() == 1; }));
  EXPECT_EQ(NXMsgIsConnected("A3"), 0);
  unsetenv("SSL_CERT_FILE");
  unsetenv("SSL_CERT_DIR");
}

}  // namespace
