#pragma once
// Browser tests: loopback web servers that record what reaches them, and the engine's settings
// for this machine.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TestTime.h"

struct SeenRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;

  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
  bool Has(const std::string& name) const { return headers.count(name) > 0; }
};

// An HTTP server on a free port of 127.0.0.1 that serves fixed answers by path and records
// every request it gets. Stops when destroyed.
class CLoopServer {
 public:
  CLoopServer() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lk(m_mutex);
      m_seen.push_back({req.method, req.path, req.body, req.headers});
      auto it = m_answers.find(req.path);
      if (it == m_answers.end()) {
        res.status = 404;
        res.set_content("<html><head><title>Not here</title></head><body>404</body></html>",
                        "text/html");
        return;
      }
      res.status = it->second.status;
      res.set_content(it->second.body, it->second.type.c_str());
    };
    // One request per connection: an idle kept-alive connection would hold up stop().
    m_server.set_keep_alive_max_count(1);
    m_server.set_keep_alive_timeout(1);
    m_server.Get(".*", handle);
    m_server.Post(".*", handle);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    WaitUntil([this] { return m_server.is_running(); });
  }
  ~CLoopServer() {
    m_server.stop();
    if (m_thread.joinable()) m_thread.join();
  }
  CLoopServer(const CLoopServer&) = delete;
  CLoopServer& operator=(const CLoopServer&) = delete;

  int Port() const { return m_port; }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(m_port); }
  std::string Url(const std::string& path) const { return Origin() + path; }

  void Serve(const std::string& path, const std::string& body, int status = 200,
             const std::string& type = "text/html; charset=utf-8") {
    std::lock_guard lk(m_mutex);
    m_answers[path] = {status, type, body};
  }
  std::vector<SeenRequest> Seen(const std::string& path) const {
    std::lock_guard lk(m_mutex);
    std::vector<SeenRequest> out;
    for (const SeenRequest& r : m_seen)
      if (r.path == path) out.push_back(r);
    return out;
  }

 private:
  struct Answer {
    int status;
    std::string type;
    std::string body;
  };
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  mutable std::mutex m_mutex;
  std::map<std::string, Answer> m_answers;
  std::vector<SeenRequest> m_seen;
};

// A loopback port nobody listens on (bound for a moment to learn a free one, then closed).
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

// The engine refuses to run as root with its sandbox, and there is no GPU here; scripts/test
// sets the same, this covers a test started by hand.
inline void PrepareBrowserEnv() {
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
}
