#pragma once
// A loopback HTTP server on a free port, run on its own thread for the test's life, with a gate
// that a handler can wait on until the test lets it go (or the server ends).

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class CLoopbackHttpServer {
 public:
  CLoopbackHttpServer() {
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Bound and listening already; stop() must not race the accept loop's start.
    while (!server.is_running()) std::this_thread::yield();
  }
  ~CLoopbackHttpServer() {
    Release();
    server.stop();
    thread.join();
  }
  CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
  CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

  // Lets a handler that waits for the test's end go.
  void Release() {
    std::lock_guard lk(mutex);
    released = true;
    cv.notify_all();
  }
  void WaitForRelease() {
    std::unique_lock lk(mutex);
    cv.wait(lk, [this] { return released; });
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable cv;
  bool released = false;
};
