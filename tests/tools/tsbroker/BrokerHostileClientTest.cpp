// Clients that break the rules against the loopback broker, on sockets of their own: bodies past
// the limit in any framing, packed bodies, and connections that drip their request or send
// nothing while a normal client waits for its answer.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BrokerTestSupport.h"

namespace hostileclient {

using brokertest::CBrokerFixture;

// How long a test waits for the broker to do what it must; generous for a busy machine.
constexpr int kLimitMs = 30000;

// A socket of its own to the broker, for what a client library never sends.
class CRawClient {
 public:
  explicit CRawClient(int port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_fd >= 0 &&
        ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(m_fd);
      m_fd = -1;
    }
  }
  ~CRawClient() {
    if (m_fd >= 0) ::close(m_fd);
  }
  CRawClient(const CRawClient&) = delete;
  CRawClient& operator=(const CRawClient&) = delete;

  bool Connected() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }

  // Sends the bytes, adding what went to *sent; false when the broker answered, closed or took
  // nothing within the limit first.
  bool Send(const std::string& bytes, size_t* sent = nullptr) {
    size_t at = 0;
    while (at < bytes.size()) {
      pollfd fd{m_fd, POLLIN | POLLOUT, 0};
      if (::poll(&fd, 1, kLimitMs) <= 0 || (fd.revents & ~POLLOUT) != 0) break;
      const ssize_t n =
          ::send(m_fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN && errno != EINTR) break;
      if (n > 0) at += static_cast<size_t>(n);
    }
    if (sent) *sent += at;
    return at == bytes.size();
  }

  // The status of the broker's answer once its head is in; 0 when the connection ended first.
  int ReadStatus() {
    std::string answer;
    char buffer[4096];
    while (answer.find("\r\n\r\n") == std::string::npos) {
      pollfd fd{m_fd, POLLIN, 0};
      if (::poll(&fd, 1, kLimitMs) <= 0) break;
      const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    if (std::sscanf(answer.c_str(), "HTTP/1.%*d %d", &status) != 1) return 0;
    return status;
  }

 private:
  int m_fd;
};

std::string PostHead(const std::string& path, const std::string& framing,
                     const std::string& more = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
         "Content-Type: application/x-www-form-urlencoded\r\n" + more + framing + "\r\n\r\n";
}

std::string Chunk(const std::string& data) {
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  return size + data + "\r\n";
}

std::string Packed(const std::string& plain, int windowBits) {
  z_stream stream{};
  EXPECT_EQ(
      deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY),
      Z_OK);
  std::string packed(deflateBound(&stream, plain.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// A body past the 1 MB limit is refused with 413 as its bytes come in, framed by a length or in
// chunks: the broker neither reads the rest nor lets the page see it. A chunked form within the
// limit is still answered.
TEST(BrokerHostileClientTest, BodiesPastTheLimitAreRefusedWhateverTheFraming) {
  CBrokerFixture broker;
  const size_t total = 64u << 20;
  const std::string chunk = Chunk(std::string(64u << 10, 'a'));
  struct Case {
    const char* what;
    bool chunked;
  } cases[] = {{"in chunks", true}, {"with a length", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRawClient client(broker.server->Port());
    ASSERT_TRUE(client.Connected());
    const std::string framing =
        c.chunked ? "Transfer-Encoding: chunked" : "Content-Length: " + std::to_string(total);
    ASSERT_TRUE(client.Send(PostHead("/ts/eQueryAll.aspx", framing)));
    size_t sent = 0;
    bool sending = true;
    while (sending && sent < total)
      sending = client.Send(c.chunked ? chunk : std::string(64u << 10, 'a'), &sent);
    if (sending && c.chunked) client.Send("0\r\n\r\n");
    EXPECT_EQ(client.ReadStatus(), 413);
    // Socket buffers take a few MB at most: the broker stopped reading long before the end.
    EXPECT_LT(sent, total);
  }
  EXPECT_EQ(broker.server->PagePosts("eQueryAll.aspx"), 0);

  CRawClient client(broker.server->Port());
  ASSERT_TRUE(client.Connected());
  const std::string form =
      brokertest::FormEncode(broker.AuthPairs("A1", "pw one")) + "&pad=" + std::string(900000, 'p');
  std::string chunked = PostHead("/ts/eQueryAll.aspx", "Transfer-Encoding: chunked");
  for (size_t at = 0; at < form.size(); at += 50000) chunked += Chunk(form.substr(at, 50000));
  chunked += "0\r\n\r\n";
  ASSERT_TRUE(client.Send(chunked));
  EXPECT_EQ(client.ReadStatus(), 200);
  EXPECT_EQ(broker.server->PagePosts("eQueryAll.aspx"), 1);
}

// The connector never packs a post: a packed body is refused before a byte of it is unpacked (a
// 16 KB gzip body that unpacks to 16 MB among them); a body that says it is not packed is read.
TEST(BrokerHostileClientTest, PackedBodiesAreRefusedUnread) {
  CBrokerFixture broker;
  const std::string form = brokertest::FormEncode(broker.AuthPairs("A1", "pw one"));
  struct Case {
    const char* encoding;
    std::string body;
    int status;
  } cases[] = {
      {"gzip", Packed(std::string(16u << 20, '\0'), 15 + 16), 415},
      {"gzip", Packed(form, 15 + 16), 415},
      {"deflate", Packed(form, 15), 415},
      {"br", std::string("\x0b\x02\x80", 3) + form + "\x03", 415},
      {"identity", form, 200},
  };
  int answered = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    CRawClient client(broker.server->Port());
    ASSERT_TRUE(client.Connected());
    const std::string head =
        PostHead("/ts/eQueryAll.aspx", "Content-Length: " + std::to_string(c.body.size()),
                 std::string("Content-Encoding: ") + c.encoding + "\r\n");
    client.Send(head + c.body);
    EXPECT_EQ(client.ReadStatus(), c.status);
    if (c.status == 200) ++answered;
    EXPECT_EQ(broker.server->PagePosts("eQueryAll.aspx"), answered);
  }
}

// Thirty connections that send nothing, drip their head or drip their body, more than the
// broker's eight workers: each is cut off after its deadline, and a normal post that comes after
// them all is answered while they still drip.
TEST(BrokerHostileClientTest, SlowClientsAreCutOffAndANormalPostIsAnswered) {
  tsbroker::CBrokerOptions options = CBrokerFixture::DefaultOptions();
  options.workers = 8;
  options.requestDeadlineMs = 1000;
  CBrokerFixture broker(options);

  enum class CKind { Silent, DripHead, DripBody };
  struct CSlow {
    std::unique_ptr<CRawClient> client;
    CKind kind;
    bool cut = false;
  };
  std::vector<CSlow> slow;
  for (int i = 0; i < 30; ++i) {
    const CKind kind = static_cast<CKind>(i % 3);
    auto client = std::make_unique<CRawClient>(broker.server->Port());
    ASSERT_TRUE(client->Connected());
    if (kind == CKind::DripHead) {
      ASSERT_TRUE(client->Send("POST /ts/eQueryAll.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Drip: "));
    } else if (kind == CKind::DripBody) {
      ASSERT_TRUE(client->Send(PostHead("/ts/eQueryAll.aspx", "Content-Length: 100000")));
    }
    slow.push_back({std::move(client), kind});
  }

  // One thread drips a byte to every dripper each time 100 ms pass without a word from the
  // broker, and notes each connection the broker answers or closes.
  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;
  int cut = 0;
  std::thread dripper([&] {
    std::vector<pollfd> fds;
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stop || cut == static_cast<int>(slow.size())) return;
      }
      fds.clear();
      for (const CSlow& s : slow) fds.push_back({s.cut ? -1 : s.client->Fd(), POLLIN, 0});
      const int ready = ::poll(fds.data(), fds.size(), 100);
      int newlyCut = 0;
      for (size_t i = 0; i < slow.size(); ++i) {
        CSlow& s = slow[i];
        if (s.cut) continue;
        const bool ended = ready > 0 && fds[i].revents != 0;
        const bool sendFailed = !ended && s.kind != CKind::Silent &&
                                ::send(s.client->Fd(), "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0;
        if (ended || sendFailed) {
          s.cut = true;
          ++newlyCut;
        }
      }
      if (newlyCut > 0) {
        std::lock_guard lock(mutex);
        cut += newlyCut;
        changed.notify_all();
      }
    }
  });

  httplib::Client normal("127.0.0.1", broker.server->Port());
  normal.set_read_timeout(kLimitMs / 1000, 0);
  const auto answer =
      normal.Post("/ts/eQueryAll.aspx", brokertest::FormEncode(broker.AuthPairs("A1", "pw one")),
                  "application/x-www-form-urlencoded");
  {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::milliseconds(kLimitMs),
                     [&] { return cut == static_cast<int>(slow.size()); });
    EXPECT_EQ(cut, 30);
    stop = true;
  }
  dripper.join();
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  EXPECT_NE(answer->body.find("<Result"), std::string::npos);
  EXPECT_EQ(answer->body.find("<Error"), std::string::npos) << answer->body;
}

}  // namespace hostileclient

namespace hostileclient {

// Clients that drip their requests or say nothing, and connect again at once whenever the
// broker cuts them off, still leave a share of the workers to a normal post: it is answered long
// before any of them reaches its deadline.
TEST(BrokerHostileClientTest, DrippersThatReconnectLeaveWorkersForAFreshPost) {
  tsbroker::CBrokerOptions options = CBrokerFixture::DefaultOptions();
  options.workers = 8;
  options.requestDeadlineMs = 4 * kLimitMs;  // no dripper is cut by its deadline in this test
  CBrokerFixture broker(options);
  const int port = broker.server->Port();

  enum class CKind { Silent, DripHead, DripBody };
  auto open = [port](CKind kind) {
    auto client = std::make_unique<CRawClient>(port);
    if (!client->Connected()) return client;
    if (kind == CKind::DripHead)
      client->Send("POST /ts/eQueryAll.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Drip: ");
    else if (kind == CKind::DripBody)
      client->Send(PostHead("/ts/eQueryAll.aspx", "Content-Length: 100000"));
    return client;
  };
  struct CSlow {
    std::unique_ptr<CRawClient> client;
    CKind kind;
  };
  std::vector<CSlow> slow;
  for (int i = 0; i < 64; ++i) {
    const CKind kind = static_cast<CKind>(i % 3);
    slow.push_back({open(kind), kind});
  }
  std::atomic<bool> stop{false};
  std::atomic<int> reconnects{0};
  std::thread dripper([&] {
    std::vector<pollfd> fds;
    while (!stop) {
      fds.clear();
      for (const CSlow& s : slow) fds.push_back({s.client->Fd(), POLLIN, 0});
      const int ready = ::poll(fds.data(), fds.size(), 100);
      for (size_t i = 0; i < slow.size(); ++i) {
        CSlow& s = slow[i];
        const bool ended = !s.client->Connected() || (ready > 0 && fds[i].revents != 0);
        const bool sendFailed = !ended && s.kind != CKind::Silent &&
                                ::send(s.client->Fd(), "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0;
        if (ended || sendFailed) {
          s.client = open(s.kind);
          ++reconnects;
        }
      }
    }
  });

  httplib::Client normal("127.0.0.1", port);
  normal.set_read_timeout(kLimitMs / 1000, 0);
  const auto answer =
      normal.Post("/ts/eQueryAll.aspx", brokertest::FormEncode(broker.AuthPairs("A1", "pw one")),
                  "application/x-www-form-urlencoded");
  stop = true;
  dripper.join();
  ASSERT_TRUE(answer) << httplib::to_string(answer.error()) << " after " << reconnects
                      << " reconnects";
  EXPECT_EQ(answer->status, 200);
  EXPECT_NE(answer->body.find("<Result"), std::string::npos);
}

}  // namespace hostileclient
