// The transport against a hostile or broken broker: answers that unpack to gigabytes, answers
// longer than the limit, servers that drip bytes or stall. Each fails the post with 8200 and a
// text of the library's table, without holding the answer and soon after the post's time-out.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResources.h"
#include "tsRuvo/TradeSrvTransport.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a stalled server waits unless the test releases it.
constexpr milliseconds kStallHold{4000};

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// A line of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
long long StatusKb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + key.size());
  }
  return -1;
}

// Sets the kernel's peak of resident memory back to the present size.
bool ResetPeakMemory() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

std::string NetworkError(int code) {
  std::string text = TradeSrvLoadString(4001);
  return text.replace(text.find("%d"), 2, std::to_string(code));
}

class TransportLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u); }
  // Stalled handlers end at once, before the server stops.
  void TearDown() override { server.Release(); }

  void Answer(const std::string& path, std::string body,
              std::vector<std::pair<std::string, std::string>> headers = {}) {
    server.server.Post(path, [body, headers](const httplib::Request&, httplib::Response& res) {
      for (const auto& [n, v] : headers) res.set_header(n, v);
      res.set_content(body, "application/octet-stream");
    });
  }

  CTradeSrvPost MakePost(const std::string& path, int timeout = 30) {
    CTradeSrvPost post;
    post.m_url = server.Url(path);
    post.m_params = "p0=1";
    post.m_timeout = timeout;
    return post;
  }

  std::atomic<size_t> streamed{0};  // bytes a streaming handler got out; outlives the server
  tstest::LoopServer server;
  std::vector<std::string> phrases = tstest::TestPhrases();
};

// About 1 MB that unpacks to 1 GiB: refused by its measure, never unpacked, on both roads.
TEST_F(TransportLimitsTest, GzipBombFailsFastWithBoundedMemory) {
  const std::string member = tstest::Gzip(std::string(16 << 20, '\0'));
  std::string bomb;
  for (int i = 0; i < 64; ++i) bomb += member;  // members follow one another
  ASSERT_LT(bomb.size(), 2u << 20);
  Answer("/bomb.aspx", bomb, {{"Content-Encoding", "gzip"}});
  CTradeSrvTransport transport(0, 0, "", phrases);
  ASSERT_EQ(transport.GetMaxAnswerSize(), kTradeSrvDefaultMaxAnswerSize);
  const long long limitKb = kTradeSrvDefaultMaxAnswerSize / 1024;

  ASSERT_TRUE(ResetPeakMemory());
  long long before = StatusKb("VmRSS:");
  CTradeSrvPost post = MakePost("/bomb.aspx");
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(transport.Send(post));
  EXPECT_LT(MsSince(start), 5000);
  EXPECT_LT(StatusKb("VmHWM:") - before, limitKb);
  EXPECT_EQ(post.m_errorCode, 8200);
  EXPECT_EQ(post.m_errorText, TradeSrvLoadString(4003));
  EXPECT_TRUE(post.m_answer.empty());

  ASSERT_TRUE(ResetPeakMemory());
  before = StatusKb("VmRSS:");
  CTradeSrvPost socket;
  socket.m_answerBytes = bomb;
  EXPECT_FALSE(transport.DecodeSocketAnswer(socket, {"Content-Encoding", "gzip"}));
  EXPECT_LT(StatusKb("VmHWM:") - before, limitKb);
  EXPECT_EQ(socket.m_errorCode, 8200);
  EXPECT_EQ(socket.m_errorText, TradeSrvLoadString(4003));
  EXPECT_TRUE(socket.m_answer.empty());
}

// Past the limit a post fails, whether the answer declares its length, streams without one or
// only unpacks past it; an answer of exactly the limit is read.
TEST_F(TransportLimitsTest, AnswersPastTheLimitFail) {
  constexpr int kLimit = 1 << 20;
  server.server.Post("/declared.aspx", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(4 * kLimit, "application/octet-stream",
                             [](size_t offset, size_t length, httplib::DataSink& sink) {
                               const std::string piece(std::min<size_t>(length, 65536), 'd');
                               return offset < 4u * kLimit &&
                                      sink.write(piece.data(), piece.size());
                             });
  });
  server.server.Post("/streamed.aspx", [this](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream",
                                     [this](size_t offset, httplib::DataSink& sink) {
                                       if (offset >= 16u * kLimit) {  // ends by itself
                                         sink.done();
                                         return true;
                                       }
                                       const std::string piece(65536, 's');
                                       if (!sink.write(piece.data(), piece.size())) return false;
                                       streamed = offset + piece.size();
                                       return true;
                                     });
  });
  Answer("/unpacks-long.aspx", tstest::Gzip(std::string(kLimit + 1, 'u')),
         {{"Content-Encoding", "gzip"}});
  Answer("/at-limit.aspx", std::string(kLimit, 'a'));
  Answer("/at-limit-gzip.aspx", tstest::Gzip(std::string(kLimit, 'g')),
         {{"Content-Encoding", "gzip"}});

  CTradeSrvTransport transport(0, 0, "", phrases);
  transport.SetMaxAnswerSize(kLimit);
  transport.SetMaxAnswerSize(0);  // no limit is no choice: the one set stays
  ASSERT_EQ(transport.GetMaxAnswerSize(), kLimit);
  struct Case {
    const char* path;
    bool ok;
    std::string text;
  };
  const Case cases[] = {
      {"/declared.aspx", false, NetworkError(12030)},
      {"/streamed.aspx", false, NetworkError(12030)},
      {"/unpacks-long.aspx", false, TradeSrvLoadString(4003)},
      {"/at-limit.aspx", true, ""},
      {"/at-limit-gzip.aspx", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CTradeSrvPost post = MakePost(c.path);
    EXPECT_EQ(transport.Send(post), c.ok ? TRUE : FALSE);
    EXPECT_EQ(post.m_errorCode, c.ok ? 0 : 8200);
    EXPECT_EQ(post.m_errorText, c.text);
    EXPECT_EQ(post.m_answer.size(), c.ok ? static_cast<size_t>(kLimit) : 0u);
  }
  EXPECT_LT(streamed.load(), 16u * kLimit);

  // Socket answers come whole from the proxy: their bytes count as well.
  for (const int size : {kLimit, kLimit + 1}) {
    CTradeSrvPost socket;
    socket.m_answerBytes.assign(static_cast<size_t>(size), 'b');
    EXPECT_EQ(transport.DecodeSocketAnswer(socket, {}), size == kLimit ? TRUE : FALSE) << size;
    EXPECT_EQ(socket.m_errorText, size == kLimit ? "" : TradeSrvLoadString(4003)) << size;
  }
}

// The post's time-out bounds the whole post: a server that keeps bytes moving slowly or stalls
// before or inside its answer is cut off within a second of it, as a time-out.
TEST_F(TransportLimitsTest, TimeOutBoundsTheWholePost) {
  constexpr int kTimeout = 1;  // seconds, the post's setting
  server.server.Post("/drip.aspx", [this](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider(
        "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
          // One byte every 250 ms, 16 in all.
          if (server.WaitForRelease(milliseconds(250)) || offset >= 16) {
            sink.done();
            return true;
          }
          return sink.write("x", 1);
        });
  });
  server.server.Post("/stall-before.aspx", [this](const httplib::Request&, httplib::Response& res) {
    server.WaitForRelease(kStallHold);
    res.set_content("late", "application/octet-stream");
  });
  server.server.Post("/stall-inside.aspx", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(8, "application/octet-stream",
                             [this](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset > 0) server.WaitForRelease(kStallHold);
                               return sink.write("half", 4);
                             });
  });
  CTradeSrvTransport transport(0, 0, "", phrases);
  for (const char* path : {"/drip.aspx", "/stall-before.aspx", "/stall-inside.aspx"}) {
    SCOPED_TRACE(path);
    CTradeSrvPost post = MakePost(path, kTimeout);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(transport.Send(post));
    const long long took = MsSince(start);
    EXPECT_GE(took, kTimeout * 1000 - 50);
    EXPECT_LE(took, kTimeout * 1000 + 1000);
    EXPECT_EQ(post.m_errorCode, 8200);
    EXPECT_EQ(post.m_errorText, NetworkError(12002));
    EXPECT_TRUE(post.m_answer.empty());
  }
}

}  // namespace
