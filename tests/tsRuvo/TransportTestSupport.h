#pragma once
// Independent computations for the transport tests: RC4, MD5, Base64 and gzip done here with
// OpenSSL and zlib directly, never through the connector's own code; and a loopback server.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tstest {

std::string Rc4(const std::string& key, std::string data);
// RC4 by OpenSSL's legacy provider; false when that provider is not installed.
bool OpenSslRc4(const std::string& key, const std::string& data, std::string& out);
std::string Md5(const std::string& text);
std::string Sha1Base64(const std::string& text);
std::string Base64(const std::string& bytes);
std::string Gzip(const std::string& plain);
// The M1 key text and cipher as the broker computes them.
std::string KeyText(const std::string& text);
std::string M1Key(const std::vector<std::string>& phrases, int date, int keyNumber);
std::string M1(const std::string& keyText, const std::string& plainWithZero);
// A test phrase table of 32 lines.
std::vector<std::string> TestPhrases();

// A loopback server on a free port, on its own thread for the test's life.
class LoopServer {
 public:
  LoopServer();
  ~LoopServer();
  void Release();
  void WaitForRelease();
  // Waits for the release at most that long; true when released. Paces a hostile server.
  bool WaitForRelease(std::chrono::milliseconds limit);
  std::string Url(const std::string& path) const;

  httplib::Server server;
  int port = 0;

 private:
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_released = false;
};

}  // namespace tstest
