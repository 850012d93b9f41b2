#pragma once
// The broker's HTTP server: the HTTP library's server with its connections read and written under
// a deadline, so that a client that drips its request, sends nothing or never reads its answer
// holds a worker for a few seconds at most, and never more than a bounded count of bytes per
// request, whatever the body's framing.

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace tsbroker {

class CBrokerHttpServer : public httplib::Server {
 public:
  // deadline: how long a connection may wait before its next request, take to send it once it
  // has begun, and take to read its answer; requestBytes: the most a request may send, head and
  // body framing included.
  CBrokerHttpServer(std::chrono::milliseconds deadline, std::size_t requestBytes);

  // Called from a handler: the connection is closed once the answer is written (the rest of a
  // refused body is never read).
  static void EndConnectionAfterAnswer();

 private:
  bool process_and_close_socket(socket_t sock) override;

  std::chrono::milliseconds m_deadline;
  std::size_t m_requestBytes;
};

}  // namespace tsbroker
