// The broker's reports over the real road while the broker dies: the broker process (its book in
// a folder of the test) and the client's trading road (the proxy loading the broker's connector,
// the trade login, the message-service manager, the trading library's channel, the proxy's
// notice store). 500 orders are placed through the connector's order page and filled through
// the broker's match page while the broker is killed (SIGKILL) and started again twice and the
// channel's connection is cut once. Afterwards the client holds the broker's records index for
// index, none missing and none twice; every record reached the sinks once; and the order list
// the trade views query shows each order filled.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "NXObj/NXMsg.h"
#include "NXObj/wire/MsgFrame.h"
#include "NXObj/wire/MsgStream.h"
#include "NXProxy2/TradeSrvAccount.h"
#include "NXProxy2/TradeSrvObject.h"
#include "TradeLoginTestSupport.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MsgSymbol.h"
#include "support/FileText.h"
#include "win/Sync.h"

namespace msgrestart {

constexpr char kLoginId[] = "B123-9";
constexpr int kOrders = 500;
// After these orders the broker is killed and started again; after the other one the channel's
// connection is cut.
constexpr int kKillAfter[] = {150, 400};
constexpr int kCutAfter = 280;

// The broker program, started on the ports it was given (0: any) with its book in a folder.
class CBrokerProcess {
 public:
  CBrokerProcess(std::string config, std::string data, std::string log)
      : m_config(std::move(config)), m_data(std::move(data)), m_log(std::move(log)) {}
  ~CBrokerProcess() { Kill(); }

  bool Start() {
    const std::string out = m_log + ".out" + std::to_string(++m_starts);
    m_pid = ::fork();
    if (m_pid == 0) {
      const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(m_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      ::dup2(fd, 1);
      ::dup2(err, 2);
      const std::string port = std::to_string(m_port), msgPort = std::to_string(m_msgPort);
      ::execl(QO_TSBROKER_PROGRAM, QO_TSBROKER_PROGRAM, "--config", m_config.c_str(), "--port",
              port.c_str(), "--msg-port", msgPort.c_str(), "--data", m_data.c_str(), "--gzip",
              "--encrypt-answers", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Its first lines name its ports.
    const std::regex http("listening on 127\\.0\\.0\\.1:(\\d+)"),
        msg("messages on 127\\.0\\.0\\.1:(\\d+)");
    std::smatch h, m;
    std::string text;
    const bool up = WaitUntil(
        [&] {
          text = ReadAll(out);
          return std::regex_search(text, h, http) && std::regex_search(text, m, msg);
        },
        60000);
    if (!up) return false;
    m_port = std::stoi(h[1]);
    m_msgPort = std::stoi(m[1]);
    return true;
  }
  // SIGKILL: no chance to close anything.
  void Kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
  }
  int Port() const { return m_port; }
  int MsgPort() const { return m_msgPort; }

 private:
  std::string m_config, m_data, m_log;
  pid_t m_pid = -1;
  int m_port = 0, m_msgPort = 0;
  int m_starts = 0;
};

// Between the client and the broker's message port: the bytes both ways, until Cut ends every
// connection that goes through it (the client sees its connection lost, the broker a client go).
class CRelay {
 public:
  explicit CRelay(int target) : m_target(target) {
    std::string error;
    m_listener = nxmsg::CListener::Listen(0, &error);
    m_accept = std::thread([this] { Accept(); });
  }
  ~CRelay() {
    m_stop = true;
    m_waker.Wake();
    Cut();
    if (m_accept.joinable()) m_accept.join();
  }
  int Port() const { return m_listener->Port(); }
  void Cut() {
    std::vector<std::unique_ptr<CPair>> pairs;
    {
      std::lock_guard g(m_lock);
      pairs.swap(m_pairs);
    }
    for (auto& p : pairs) {
      p->waker.Wake();
      for (auto& t : p->threads) t.join();
    }
  }

 private:
  struct CPair {
    std::unique_ptr<nxmsg::CStream> client, broker;
    nxmsg::CWaker waker;
    std::vector<std::thread> threads;
    std::atomic<bool> ended{false};
  };
  void Accept() {
    while (!m_stop) {
      const int fd = m_listener->Accept(200, &m_waker);
      if (fd < 0) continue;
      auto pair = std::make_unique<CPair>();
      std::string error;
      pair->client = nxmsg::CStream::Accept(fd, nullptr, 1000, &pair->waker, &error);
      pair->broker =
          nxmsg::CStream::Connect("127.0.0.1", m_target, false, 1000, &pair->waker, &error);
      if (!pair->client || !pair->broker) continue;  // the broker is down: the client tries again
      CPair* p = pair.get();
      p->threads.emplace_back([p] { Pump(*p, *p->client, *p->broker); });
      p->threads.emplace_back([p] { Pump(*p, *p->broker, *p->client); });
      std::lock_guard g(m_lock);
      m_pairs.push_back(std::move(pair));
    }
  }
  static void Pump(CPair& p, nxmsg::CStream& from, nxmsg::CStream& to) {
    std::vector<char> buffer(64 * 1024);
    while (!p.ended) {
      const int n = from.Read(buffer.data(), buffer.size(), 200);
      if (n == nxmsg::CStream::kWoken || n == nxmsg::CStream::kClosed) break;
      if (n > 0 && to.Write(buffer.data(), static_cast<std::size_t>(n), 5000) != 1) break;
    }
    // A connection that ends on one side ends on the other, as on a real network.
    p.ended = true;
    to.Shutdown();
    from.Shutdown();
    p.waker.Wake();
  }

  int m_target;
  std::unique_ptr<nxmsg::CListener> m_listener;
  nxmsg::CWaker m_waker;
  std::atomic<bool> m_stop{false};
  std::thread m_accept;
  std::mutex m_lock;
  std::vector<std::unique_ptr<CPair>> m_pairs;
};

// A sink of the message-service manager: which record each report it was handed was.
class CIndexSink : public IMsgSink {
 public:
  void OnMsgNotify(int nKind, CMsgSymbol* pSymbol) override {
    if (nKind != NXM_KIND_DYNAMIC || !pSymbol) return;
    std::lock_guard g(m_lock);
    ++m_seen[pSymbol->GetDynamicIndex(nullptr)];
  }
  std::map<int, int> Seen() {
    std::lock_guard g(m_lock);
    return m_seen;
  }

 private:
  std::mutex m_lock;
  std::map<int, int> m_seen;
};

class MsgRestartTest : public CTradeLoginFixture {
 protected:
  void SetUp() override {
    const auto folder = QoTestScratch() / "restart";
    std::filesystem::create_directories(folder / "data");
    // The connector's configuration, pointed at the broker's port once it is known.
    m_config = (folder / "tsRuvo.xml").string();
    std::filesystem::copy_file(QO_SHIPPED_TS_CONFIG, m_config,
                               std::filesystem::copy_options::overwrite_existing);
    m_broker = std::make_unique<CBrokerProcess>(m_config, (folder / "data").string(),
                                                (folder / "broker.log").string());
    ASSERT_TRUE(m_broker->Start()) << ReadAll((folder / "broker.log").string());
    std::string config = ReadAll(QO_SHIPPED_TS_CONFIG);
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:18450"),
                                "127.0.0.1:" + std::to_string(m_broker->Port()));
    m_clientConfig = (folder / "client-tsRuvo.xml").string();
    std::ofstream(m_clientConfig, std::ios::binary) << config;
    m_relay = std::make_unique<CRelay>(m_broker->MsgPort());
    CTradeLoginFixture::SetUp();
    int goOn = 1;
    ASSERT_TRUE(GetMgrMsg()->InitPre(&goOn));
    ASSERT_TRUE(GetMgrMsg()->InitPos(&m_parent));
    GetMgrMsg()->AddSink(&m_sink);
  }
  void TearDown() override {
    GetMgrMsg()->RemoveSink(&m_sink);
    GetMgrMsg()->TermPre();
    GetMgrMsg()->TermPos();
    NXMsgResetService();
    CTradeLoginFixture::TearDown();
    NXPFini();
    m_relay.reset();
    m_broker.reset();
  }
  std::string ProxySettings() override {
    return "[Proxy]\nConnector=tsRuvo\nConnectorConfig=" + m_clientConfig +
           "\n[Services]\nCount=1\n[Service1]\nID=RUVO\nName=Ruvo\nMsgServer=tcp://127.0.0.1\n"
           "MsgPort=" +
           std::to_string(m_relay->Port()) + "\nMsgID=OR\n";
  }

  // One order through the connector's order page: buy 1 lot of 2330 at 10 (the market never
  // trades that low, so only the match page fills it). Its number, or empty when the post failed.
  std::string PlaceOrder() {
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    CTradeSrvAccount acc;
    acc.m_user = kLoginId;
    acc.m_text4 = kLoginId;
    acc.m_password = kTradePassword;
    acc.m_marketType = 1;
    CTradeSrvSignature signature;
    TradeSrvParamRecords records = {
        {"0", "0", "0", "1", "2330", "1", "0", "10", "", "C1", "", "", "0", "0"}};
    std::string text;
    if (connector->Request(2, 1, {&acc}, &signature, records, nullptr, text, nullptr) != 1)
      return {};
    const std::smatch found = [&] {
      std::smatch m;
      std::regex_search(text, m, std::regex("F1=['\"](L\\d+)['\"]"));
      return m;
    }();
    return found.empty() ? std::string() : found[1].str();
  }
  // The exchange fills it all.
  bool Match(const std::string& orderNo) {
    httplib::Client client("127.0.0.1", m_broker->Port());
    const auto answer = client.Post(
        "/control/match", "account=" + std::string(kLoginId) + "&order=" + orderNo + "&qty=1",
        "application/x-www-form-urlencoded");
    return answer && answer->status == 200;
  }
  // The broker's records of the account, read apart from the client's road: a connection of
  // the test's own to the broker's message port with the connector's account block.
  std::vector<std::string> BrokerRecords() {
    std::string u0, t0, t1, error;
    std::vector<std::string> out;
    if (!NXPGetAccountBlock(kLoginId, &u0, &t0, &t1)) {
      return out;
    }
    auto stream =
        nxmsg::CStream::Connect("127.0.0.1", m_broker->MsgPort(), false, 5000, nullptr, &error);
    if (!stream) return out;
    const std::string hello =
        nxmsg::EncodeFrameOf(nxmsg::FrameType::Hello, nxmsg::CMsgHello{1, u0, t0, t1}) +
        nxmsg::EncodeFrameOf(nxmsg::FrameType::Subscribe,
                             nxmsg::CMsgSubscribe{"OR", kLoginId, -1, 0});
    stream->Write(hello.data(), hello.size(), 5000);
    nxmsg::CFrameReader reader;
    std::vector<char> buffer(nxmsg::kReadChunk);
    int64_t count = -1;
    while (count < 0 || static_cast<int64_t>(out.size()) < count) {
      nxmsg::CFrame frame;
      if (!reader.Next(&frame)) {
        const int n = stream->Read(buffer.data(), buffer.size(), QoScaledMs(kQoWaitMs));
        if (n <= 0) break;
        reader.Feed(buffer.data(), static_cast<std::size_t>(n));
        continue;
      }

      if (frame.type == static_cast<uint8_t>(nxmsg::FrameType::Symbol)) {
        nxmsg::CMsgSymbolState state;
        if (nxmsg::Decode(frame.payload, &state, &error)) count = state.count;
      } else if (frame.type == static_cast<uint8_t>(nxmsg::FrameType::Records)) {
        nxmsg::CMsgRecords m;
        if (!nxmsg::Decode(frame.payload, &m, &error)) break;
        for (const auto& r : m.records) {
          if (r.index != static_cast<int64_t>(out.size()) + 1) return {};
          out.push_back(r.data);
        }
      }
    }
    return out;
  }
  // The records the message-service manager holds for the account's subscription.
  std::vector<std::string> ClientRecords() {
    std::vector<std::string> out;
    CMsgSymbol* symbol = GetMgrMsg()->FindSymbol("OR", kLoginId);
    if (!symbol) return out;
    for (const std::string& r : symbol->m_arrRecords) out.push_back(r.substr(0, r.find('\0')));
    return out;
  }
  void Restart() {
    m_broker->Kill();
    ++m_kills;
    ASSERT_TRUE(m_broker->Start());
  }

  std::string m_config, m_clientConfig;
  std::unique_ptr<CBrokerProcess> m_broker;
  std::unique_ptr<CRelay> m_relay;
  CIndexSink m_sink;
  int m_kills = 0;
};

TEST_F(MsgRestartTest, FiveHundredOrdersThroughTwoKillsAndACutLoseNoReportAndRepeatNone) {
  ASSERT_TRUE(Mgr().GetTradeServiceAt(0)->InitTSObject(Mgr().GetRequestTracker()));
  ASSERT_EQ(Mgr().Connect(0, 1, 1), 1) << Mgr().GetLastError();
  // The account's channel is up and its subscription's state came: every report is news.
  ASSERT_TRUE(PumpUntil([&] { return NXMsgIsConnected(kLoginId) == 1; }));
  ASSERT_NE(GetMgrMsg()->FindSymbol("OR", kLoginId), nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    HMSGSYMBOL h = NXGetMsgSymbol("OR", kLoginId);
    MsgHeader header{};
    NXGetMsgSymbolHeader(h, &header);
    NXReleaseMsgSymbol(h);
    return header.nRecordLength > 0;
  }));
  CNXMsgCounters before;
  NXMsgGetCounters(&before);

  std::vector<std::string> orderNos;
  for (int i = 1; i <= kOrders; ++i) {
    std::string orderNo;
    // A post the dying broker did not answer is sent again once it is back.
    ASSERT_TRUE(PumpUntil([&] { return !(orderNo = PlaceOrder()).empty(); }, 60000))
        << "order " << i;
    ASSERT_TRUE(PumpUntil([&] { return Match(orderNo); }, 60000)) << orderNo;
    orderNos.push_back(orderNo);
    // The client takes its reports as they come; the broker dies with some still on their way.
    if (i % 25 == 0) PumpPosted(1);
    if (std::find(std::begin(kKillAfter), std::end(kKillAfter), i) != std::end(kKillAfter))
      ASSERT_NO_FATAL_FAILURE(Restart());
    if (i == kCutAfter) m_relay->Cut();
  }

  // Two reports an order (accepted, filled), in the broker's records and in the client's.
  std::vector<std::string> broker;
  ASSERT_TRUE(PumpUntil([&] { return (broker = BrokerRecords()).size() == 2u * kOrders; }, 60000))
      << broker.size();
  std::vector<std::string> client;
  ASSERT_TRUE(PumpUntil([&] { return (client = ClientRecords()).size() >= broker.size(); }, 120000))
      << client.size() << " of " << broker.size();
  ASSERT_EQ(client.size(), broker.size());
  int differing = 0;
  for (std::size_t i = 0; i < broker.size(); ++i) differing += client[i] != broker[i];
  EXPECT_EQ(differing, 0) << "records compared index for index";
  // Every record reached the sinks once, in its own index.
  ASSERT_TRUE(PumpUntil([&] { return m_sink.Seen().size() == broker.size(); }, 60000));
  const std::map<int, int> seen = m_sink.Seen();
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, static_cast<int>(broker.size()));
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const auto& s) { return s.second == 1; }));
  // The channel came back after each kill and the cut, and asked only for what it missed.
  CNXMsgCounters after;
  NXMsgGetCounters(&after);
  EXPECT_GE(after.sessions - before.sessions, 3);
  EXPECT_EQ(after.backwards - before.backwards, 0);
  EXPECT_EQ(after.applied - before.applied, static_cast<int64_t>(broker.size()));
  const CMsgConnection* connection = GetMgrMsg()->FindConnection(kLoginId);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->m_nStatus, NXM_STATUS_RECONNECTED);

  // The order list as the trade views query it: every order, filled.
  ITSObject* object = Mgr().GetTSObject(0);
  NXP_QUERY_INFO info{};
  ITSRequest* request = nullptr;
  ASSERT_EQ(NXPRequest_QueryOrder(object, &request, &info), 1);
  NXP_ACCOUNT_INFO account{};
  std::strcpy(account.szUID, kLoginId);
  std::strcpy(account.szAccount, kLoginId);
  std::strcpy(account.szPassword, kTradePassword);
  account.nAccType = QOV_ACC_STOCK;
  ASSERT_GE(request->AddAccInfo(&account), 0);
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  NXP_NOTIFYPARAM notify{nullptr, 0, 0, done};
  ASSERT_GE(request->Call(&notify), 0);
  ASSERT_EQ(WaitForSingleObject(done, 60000), WAIT_OBJECT_0);
  CloseHandle(done);
  ITSResult* result = nullptr;
  ASSERT_EQ(request->GetResult(&result), S_OK);
  request->Release();
  ITSResultRecords* rows = nullptr;
  ASSERT_EQ(NXPResult_QueryOrder(result, &rows), 1) << result->GetDescription();
  ASSERT_EQ(rows->GetCount(), kOrders);
  std::map<std::string, int> states;
  for (int i = 0; i < rows->GetCount(); ++i) {
    const auto* row = static_cast<const NXP_QUERYORDER_RECORD*>(rows->GetRecord(i));
    EXPECT_EQ(row->nQtyMatched, row->nQtyOriginal) << row->szOrderNo;
    states[row->szOrderNo] = row->nState;
  }
  rows->Release();
  result->Release();
  for (const std::string& no : orderNos) EXPECT_EQ(states[no], 50) << no;
  std::printf("restart road: %d orders, %d kills, 1 cut, %zu records compared\n", kOrders, m_kills,
              broker.size());
}

}  // namespace msgrestart
