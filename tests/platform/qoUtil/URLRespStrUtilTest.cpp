/*
 * Checks an HTTP fetch against a small server in the same process: the answer text, the key sent
 * as a header, and the error given on failure. Each test starts its own KeyServer, fetches from
 * the address Url gives, and reads the recorded key back through LastKey.
 */
#include "qoUtil/URLRespStrUtil.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>

namespace {

// A loopback server on a free port, run on its own thread for the test's life; it keeps the
// "MVKEY" header of the last request.
class KeyServer {
 public:
  KeyServer() {
    server.Get("/ok", [this](const httplib::Request& req, httplib::Response& res) {
      // Handlers run on the server's threads while the test reads lastKey from its own, hence the
      // lock on both sides.
      std::lock_guard lk(mutex);
      lastKey = req.has_header("MVKEY") ? req.get_header_value("MVKEY") : "(none)";
      res.set_content(R"({"data":"t"})", "application/json");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("gone", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    // Binding comes before the thread starts, so the port is known when Url is first used; the
    // wait below keeps a test from calling before the server runs.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~KeyServer() {
    // Stopping makes the listening call return, which lets the join finish. Destroying a thread
    // that is still joinable would end the program.
    server.stop();
    thread.join();
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  std::string LastKey() {
    std::lock_guard lk(mutex);
    return lastKey;
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::string lastKey;
};

}  // namespace

TEST(URLRespStrUtil, TheAnswerComesBackWithTheKeyAsItsOwnHeader) {
  KeyServer server;
  // Filled beforehand to show that a success clears an older error.
  std::string error = "stale";
  EXPECT_EQ(CURLRespStrUtil::GetRespStr(server.Url("/ok"), error, "K-123"), R"({"data":"t"})");
  EXPECT_EQ(error, "");
  EXPECT_EQ(server.LastKey(), "K-123");
  CURLRespStrUtil::GetRespStr(server.Url("/ok"), error, "");
  EXPECT_EQ(server.LastKey(), "(none)") << "no key, no header";
  // A line break in a header value would begin a new header; the request still goes out, but
  // without the key.
  CURLRespStrUtil::GetRespStr(server.Url("/ok"), error, "K\r\nX-Other: 1");
  EXPECT_EQ(server.LastKey(), "(none)") << "a key that would add header lines is not sent";
}

TEST(URLRespStrUtil, FailuresGiveAnErrorAndNoText) {
  KeyServer server;
  struct Case {
    const char* name;
    std::string url;
    unsigned long limit;
  };
  // An answer past the limit counts as a failure and is not cut short: 4096 bytes against 1024
  // give an empty text and an error.
  const Case cases[] = {
      {"status 404", server.Url("/missing"), 0},
      {"bad address", "not an address", 0},
      {"answer past the limit", server.Url("/big"), 1024},
      {"nobody listening", "http://127.0.0.1:1/ok", 0},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(CURLRespStrUtil::GetRespStr(c.url, error, "", c.limit), "") << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}
