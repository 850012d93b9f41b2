// The broker's message server, spoken to frame by frame: it takes only an account block the
// pages' check takes, serves a connection only its own accounts' symbols, sends a symbol's state
// and then its records after the index the client holds (from the start when the client's list
// is another), keeps its frames within their bounds and closes a client that breaks the framing.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BrokerMsgServer.h"
#include "BrokerTestSupport.h"
#include "MemoryMsgLog.h"
#include "NXObj/wire/MsgFrame.h"
#include "NXObj/wire/MsgStream.h"
#include "support/TestTime.h"
#include "win/Codec.h"

namespace {

using nxmsg::FrameType;

// A client of the tests: writes frames, reads the next one within a limit.
class CRawClient {
 public:
  explicit CRawClient(int port) {
    std::string error;
    m_stream = nxmsg::CStream::Connect("127.0.0.1", port, false, 5000, nullptr, &error);
  }
  bool Ok() const { return m_stream != nullptr; }
  void Send(const std::string& bytes) { m_stream->Write(bytes.data(), bytes.size(), 5000); }
  // The next frame; type 0 when none came or the server closed.
  nxmsg::CFrame Next() {
    nxmsg::CFrame frame;
    std::vector<char> buffer(nxmsg::kReadChunk);
    while (!m_reader.Next(&frame)) {
      const int n = m_stream->Read(buffer.data(), buffer.size(), QoScaledMs(kQoWaitMs));
      if (n <= 0) return {};
      m_reader.Feed(buffer.data(), static_cast<std::size_t>(n));
    }
    return frame;
  }
  // Whether the server ended the connection (nothing more comes).
  bool Closed() {
    char c;
    return m_stream->Read(&c, 1, QoScaledMs(kQoWaitMs)) == nxmsg::CStream::kClosed;
  }

 private:
  std::unique_ptr<nxmsg::CStream> m_stream;
  nxmsg::CFrameReader m_reader;
};

class BrokerMsgServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tsbroker::CBrokerOptions options = brokertest::CBrokerFixture::DefaultOptions();
    options.accounts = {{"A1", "pw"}, {"A2", "pw"}};
    m_broker = std::make_unique<brokertest::CBrokerFixture>(options);
    tsbroker::CBrokerMsgOptions msgOptions;
    msgOptions.recordLength = 512;
    m_server = std::make_unique<tsbroker::CBrokerMsgServer>(
        m_log,
        [this](const std::string& u0, const std::string& t0, const std::string& t1,
               std::vector<std::string>* accounts, std::string* text) {
          return m_broker->server->CheckAccountBlock(u0, t0, t1, true, accounts, text);
        },
        msgOptions);
    std::string error;
    ASSERT_TRUE(m_server->Start(&error)) << error;
  }

  // The account block as the connector sends it.
  std::string Hello(const std::string& user, const std::string& tokenOf = {}) const {
    const std::string t0 = brokertest::TimeStamp();
    const std::string t1 =
        brokertest::Sha1Base64(
            win::Utf8ToBig5((tokenOf.empty() ? user : tokenOf) + t0 + m_broker->secrets.tokenText))
            .substr(0, 16);
    return nxmsg::EncodeFrameOf(FrameType::Hello, nxmsg::CMsgHello{1, user, t0, t1});
  }
  static std::string Subscribe(const std::string& key, int32_t resets, int64_t after) {
    return nxmsg::EncodeFrameOf(FrameType::Subscribe,
                                nxmsg::CMsgSubscribe{"OR", key, resets, after});
  }
  template <class M>
  static M Decoded(const nxmsg::CFrame& frame) {
    M m;
    std::string error;
    EXPECT_TRUE(nxmsg::Decode(frame.payload, &m, &error)) << error;
    return m;
  }

  brokertest::CMemoryMsgLog m_log;
  std::unique_ptr<brokertest::CBrokerFixture> m_broker;
  std::unique_ptr<tsbroker::CBrokerMsgServer> m_server;
};

TEST_F(BrokerMsgServerTest, TheAccountBlockIsCheckedAsThePagesCheckIt) {
  const struct {
    const char* why;
    std::string hello;
    const char* code;
  } cases[] = {
      {"a token over another account", Hello("A1", "A2"), "E103"},
      {"an account the broker does not know", Hello("ZZ"), "E104"},
      {"no hello at all", Subscribe("A1", -1, 0), "E101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    CRawClient client(m_server->Port());
    ASSERT_TRUE(client.Ok());
    client.Send(c.hello);
    const nxmsg::CFrame answer = client.Next();
    ASSERT_EQ(answer.type, static_cast<uint8_t>(FrameType::Refused));
    EXPECT_EQ(Decoded<nxmsg::CMsgRefused>(answer).code, c.code);
    EXPECT_TRUE(client.Closed());
  }
  // A block of two accounts; a subscription sent in the same write as the hello is kept.
  CRawClient client(m_server->Port());
  client.Send(Hello("A1,A2") + Subscribe("A2", -1, 0));
  EXPECT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Welcome));
  EXPECT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Symbol));
}

TEST_F(BrokerMsgServerTest, AConnectionSeesOnlyItsAccountsAndWhatItDoesNotHold) {
  for (int i = 1; i <= 5; ++i) m_log.Append("OR", "A1", "a1 report " + std::to_string(i));
  m_log.Append("OR", "A2", "someone else's");
  CRawClient client(m_server->Port());
  client.Send(Hello("A1"));
  ASSERT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Welcome));

  client.Send(Subscribe("A2", -1, 0));
  nxmsg::CFrame frame = client.Next();
  ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::SubRefused));
  EXPECT_EQ(Decoded<nxmsg::CMsgSubRefused>(frame).key, "A2");

  // Holding 3 of the list of reset 0: the state, then records 4 and 5.
  client.Send(Subscribe("A1", 0, 3));
  frame = client.Next();
  ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::Symbol));
  const auto state = Decoded<nxmsg::CMsgSymbolState>(frame);
  EXPECT_EQ(state.count, 5);
  EXPECT_EQ(state.resets, 0);
  EXPECT_EQ(state.recordLength, 512);
  frame = client.Next();
  ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::Records));
  auto records = Decoded<nxmsg::CMsgRecords>(frame).records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].index, 4);
  EXPECT_EQ(records[1].data, "a1 report 5");

  // What the log appends follows; a new list is told by its state, then its records from 1.
  m_log.Append("OR", "A1", "a1 report 6");
  frame = client.Next();
  ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::Records));
  EXPECT_EQ(Decoded<nxmsg::CMsgRecords>(frame).records.at(0).index, 6);
  m_log.Reset("OR", "A1");
  m_log.Append("OR", "A1", "next day");
  frame = client.Next();
  ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::Symbol));
  EXPECT_EQ(Decoded<nxmsg::CMsgSymbolState>(frame).resets, 1);
  frame = client.Next();
  ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::Records));
  records = Decoded<nxmsg::CMsgRecords>(frame).records;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].index, 1);
  EXPECT_EQ(Decoded<nxmsg::CMsgRecords>(frame).resets, 1);

  // A client that holds more than the list has gets the list from the start.
  client.Send(Subscribe("A1", 1, 40));
  ASSERT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Symbol));
  frame = client.Next();
  ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::Records));
  EXPECT_EQ(Decoded<nxmsg::CMsgRecords>(frame).records.at(0).index, 1);
}

TEST_F(BrokerMsgServerTest, TheLogChangingWhileAClientSaysHelloDoesNotEndItsConnection) {
  // The server wakes its channels whenever the log changes; a channel still reading the hello
  // took that wake for a stop and closed the connection without a word.
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) {
      m_log.Append("OR", "A2", "another desk's report");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (int i = 0; i < 20; ++i) {
    CRawClient client(m_server->Port());
    client.Send(Hello("A1"));
    EXPECT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Welcome)) << "client " << i;
  }
  stop = true;
  writer.join();
}

TEST_F(BrokerMsgServerTest, ALongListGoesInFramesWithinTheirBoundsAndOverlongRecordsAreCut) {
  for (int i = 1; i <= 1200; ++i) m_log.Append("OR", "A1", std::string(400, 'r'));
  m_log.Append("OR", "A1", std::string(600, 'x'));  // past the record length of 512
  CRawClient client(m_server->Port());
  client.Send(Hello("A1"));
  ASSERT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Welcome));
  client.Send(Subscribe("A1", -1, 0));
  ASSERT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Symbol));
  int64_t next = 1;
  int frames = 0;
  while (next <= 1201) {
    const nxmsg::CFrame frame = client.Next();
    ASSERT_EQ(frame.type, static_cast<uint8_t>(FrameType::Records)) << next;
    EXPECT_LE(frame.payload.size(), nxmsg::kMaxFramePayload);
    for (const auto& r : Decoded<nxmsg::CMsgRecords>(frame).records) {
      ASSERT_EQ(r.index, next++);
      EXPECT_LE(r.data.size(), 512u);
    }
    ++frames;
  }
  EXPECT_GE(frames, 5) << "at most 256 records a frame";
}

TEST_F(BrokerMsgServerTest, AClientThatBreaksTheFramingIsClosed) {
  CRawClient client(m_server->Port());
  client.Send(Hello("A1"));
  ASSERT_EQ(client.Next().type, static_cast<uint8_t>(FrameType::Welcome));
  client.Send(std::string("\xff\xff\xff\xff\x02", 5));
  EXPECT_TRUE(client.Closed());
  // A client may not send the server's frames either.
  CRawClient other(m_server->Port());
  other.Send(Hello("A1"));
  ASSERT_EQ(other.Next().type, static_cast<uint8_t>(FrameType::Welcome));
  other.Send(nxmsg::EncodeFrameOf(FrameType::Records, nxmsg::CMsgRecords{"OR", "A1", 0, {}}));
  EXPECT_TRUE(other.Closed());
}

}  // namespace
