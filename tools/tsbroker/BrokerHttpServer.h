#pragma once
// The broker's HTTP server: the HTTP library's server with its connections read and written under
// a deadline, so that a client that drips its request, sends nothing or never reads its answer
// holds a worker for a few seconds at most, and never more than a bounded count of bytes per
// request, whatever the body's framing.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace tsbroker {

// How many connections the server takes on. It listens on the loopback address only, where every
// client has the same address, so the bounds are of connections, not of addresses.
struct CBrokerConnectionLimits {
  std::size_t workers = 8;         // connections served at once
  std::size_t connections = 64;    // connections held in all, served or waiting for a worker
  // Workers that may take a connection whose request is still coming and wait for its bytes;
  // the others serve only requests that are there whole. Connections wait for their request
  // without a worker, so clients that drip or say nothing never hold every worker.
  std::size_t waitingWorkers = 6;
};

class CBrokerHttpServer : public httplib::Server {
 public:
  // deadline: how long a connection may wait before its next request, take to send it once it
  // has begun, and take to read its answer; requestBytes: the most a request may send, head and
  // body framing included. The server makes its own workers (new_task_queue).
  CBrokerHttpServer(std::chrono::milliseconds deadline, std::size_t requestBytes,
                    const CBrokerConnectionLimits& limits = {});
  ~CBrokerHttpServer() override;

  // Called from a handler: the connection is closed once the answer is written (the rest of a
  // refused body is never read).
  static void EndConnectionAfterAnswer();

 private:
  bool process_and_close_socket(socket_t sock) override;

  // Serves a connection the dispatcher hands to a worker.
  void Serve(int sock);

  std::chrono::milliseconds m_deadline;
  std::size_t m_requestBytes;
  CBrokerConnectionLimits m_limits;
  class CBrokerDispatcher* m_dispatcher = nullptr;  // the library owns it while it listens
};

}  // namespace tsbroker
