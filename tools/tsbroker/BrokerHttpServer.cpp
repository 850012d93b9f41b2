#include "BrokerHttpServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tsbroker {

namespace {

using CClock = std::chrono::steady_clock;

// Set on the listening thread while the library hands over an accepted connection: it goes to
// the dispatcher instead of being served there.
thread_local bool t_handOver = false;
// Set on a worker serving a connection that may wait for its client's bytes.
thread_local bool t_mayWait = false;

// How much of a waiting connection's bytes is looked at to tell a whole request from a part.
constexpr std::size_t kPeekBytes = 64 * 1024;

bool HasHeader(const std::string& head, const char* name, std::string* value) {
  const std::size_t length = std::strlen(name);
  for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
    if (head.size() < at + 2 + length + 1) break;
    if (::strncasecmp(head.c_str() + at + 2, name, length) != 0 || head[at + 2 + length] != ':')
      continue;
    const std::size_t from = head.find_first_not_of(' ', at + 3 + length);
    const std::size_t to = head.find("\r\n", at + 2);
    if (value && from != std::string::npos && from < to) *value = head.substr(from, to - from);
    return true;
  }
  return false;
}

// Whether the bytes hold a whole request: its head and the body it announces.
bool IsWholeRequest(const std::string& bytes) {
  const std::size_t end = bytes.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  const std::string head = bytes.substr(0, end + 2);
  std::string value;
  if (HasHeader(head, "Transfer-Encoding", &value))
    return bytes.find("\r\n0\r\n\r\n", end) != std::string::npos;
  if (!HasHeader(head, "Content-Length", &value)) return true;
  char* stop = nullptr;
  const unsigned long long body = std::strtoull(value.c_str(), &stop, 10);
  return stop != value.c_str() && bytes.size() - (end + 4) >= body;
}

}  // namespace

// Connections wait here without a worker until their request is there whole; a worker then
// serves it at once. Only a bounded share of the workers may take a connection whose request is
// still coming (and wait for its bytes), so clients that drip or say nothing never hold every
// worker, and a fresh request that came whole is served next whatever they do. The library hands
// over each accepted connection through enqueue.
class CBrokerDispatcher : public httplib::TaskQueue {
 public:
  CBrokerDispatcher(const CBrokerConnectionLimits& limits, std::chrono::milliseconds deadline,
                    std::function<void(int)> serve)
      : m_limits(limits), m_deadline(deadline), m_serve(std::move(serve)) {
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) m_wake[0] = m_wake[1] = -1;
    m_poller = std::thread([this] { Poll(); });
    for (std::size_t i = 0; i < m_limits.workers; ++i) m_workers.emplace_back([this] { Work(); });
  }
  ~CBrokerDispatcher() override {
    for (int fd : m_wake)
      if (fd >= 0) ::close(fd);
  }

  void enqueue(std::function<void()> fn) override {
    t_handOver = true;
    fn();  // comes back through Add
    t_handOver = false;
  }
  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_shutdown = true;
    }
    Wake();
    m_cv.notify_all();
    m_poller.join();
    for (std::thread& t : m_workers) t.join();
    for (const CWaiting& w : m_waiting) ::close(w.sock);
    for (const CReady& r : m_ready) ::close(r.sock);
    m_waiting.clear();
    m_ready.clear();
  }

  // A connection to wait for its next request (new, or done with one): left is how many more
  // requests it may carry.
  void Add(int sock, std::size_t left) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_shutdown) {
      ::close(sock);
      return;
    }
    if (Held() >= m_limits.connections) {
      // Full: the oldest whose request has not come whole makes room; if every one has, the
      // newcomer is turned away.
      if (m_waiting.empty()) {
        ::close(sock);
        return;
      }
      ::close(m_waiting.front().sock);
      m_waiting.pop_front();
    }
    m_waiting.push_back({sock, left, CClock::now(), false});
    Wake();
  }

  // A worker is done with a connection (served, closed or handed back).
  void Done(bool heldWaitSlot) {
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_serving;
    if (heldWaitSlot) --m_waitingWorkers;
    Wake();  // a waiting slot may be free for a connection still coming
  }

 private:
  struct CWaiting {
    int sock;
    std::size_t left;
    CClock::time_point since;  // connected, or its answer before was written
    bool begun;                // some of its request has come
  };
  struct CReady {
    int sock;
    std::size_t left;
    bool mayWait;
  };

  std::size_t Held() const { return m_waiting.size() + m_ready.size() + m_serving; }
  void Wake() {
    if (m_wake[1] >= 0) {
      const char c = 1;
      [[maybe_unused]] ssize_t n = ::write(m_wake[1], &c, 1);
    }
  }

  enum class CState { Nothing, Part, Whole, Gone };
  static CState StateOf(int sock, std::string& buffer) {
    buffer.resize(kPeekBytes);
    const ssize_t n = ::recv(sock, buffer.data(), buffer.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n == 0) return CState::Gone;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? CState::Nothing : CState::Gone;
    buffer.resize(static_cast<std::size_t>(n));
    return IsWholeRequest(buffer) ? CState::Whole : CState::Part;
  }

  void Poll() {
    std::string buffer;
    for (;;) {
      std::vector<pollfd> fds;
      int timeout = -1;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_waiting.empty()) timeout = kRoundMs;
        if (m_shutdown) return;
        fds.push_back({m_wake[0], POLLIN, 0});
        // A connection whose request has begun is looked at again on each round, not each byte:
        // it would wake this thread for every byte a dripping client sends.
        for (const CWaiting& w : m_waiting)
          fds.push_back({w.sock, static_cast<short>(w.begun ? 0 : POLLIN), 0});
      }
      ::poll(fds.data(), fds.size(), timeout);
      if (fds[0].revents) {
        char drain[64];
        while (::read(m_wake[0], drain, sizeof drain) > 0) {
        }
      }
      std::lock_guard<std::mutex> lock(m_mutex);
      const auto now = CClock::now();
      for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const CState state = StateOf(it->sock, buffer);
        bool take = state == CState::Whole;
        bool mayWait = false;
        if (state == CState::Part && m_waitingWorkers < m_limits.waitingWorkers) {
          take = mayWait = true;  // a worker that may wait takes it
        }
        if (take) {
          if (mayWait) ++m_waitingWorkers;
          m_ready.push_back({it->sock, it->left, mayWait});
          it = m_waiting.erase(it);
          m_cv.notify_one();
          continue;
        }
        if (state == CState::Part) it->begun = true;
        // Past the time a request has to begin and come whole: cut off.
        if (state == CState::Gone || now - it->since > 2 * m_deadline) {
          ::close(it->sock);
          it = m_waiting.erase(it);
          continue;
        }
        ++it;
      }
    }
  }

  void Work() {
    for (;;) {
      CReady ready{};
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [&] { return m_shutdown || !m_ready.empty(); });
        if (m_shutdown) return;
        ready = m_ready.front();
        m_ready.pop_front();
        ++m_serving;
      }
      t_mayWait = ready.mayWait;
      t_left = ready.left;
      m_serve(ready.sock);
      t_mayWait = false;
      Done(ready.mayWait);
    }
  }

 public:
  // How many more requests the connection being served may carry.
  static thread_local std::size_t t_left;

 private:
  static constexpr int kRoundMs = 20;
  const CBrokerConnectionLimits m_limits;
  const std::chrono::milliseconds m_deadline;
  const std::function<void(int)> m_serve;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::deque<CWaiting> m_waiting;
  std::deque<CReady> m_ready;
  std::size_t m_serving = 0;
  std::size_t m_waitingWorkers = 0;
  bool m_shutdown = false;
  int m_wake[2] = {-1, -1};
  std::thread m_poller;
  std::vector<std::thread> m_workers;
};

thread_local std::size_t CBrokerDispatcher::t_left = 0;

namespace {

// One accepted connection as the library's stream: every read and write waits at most until the
// deadline of the request or answer under way, and a request's bytes are counted as they arrive.
// Once a deadline or the count is passed the connection is over: the library sees a failed read
// or write, and no further request is taken on it.
class CBrokerConnection : public httplib::Stream {
 public:
  CBrokerConnection(int sock, std::chrono::milliseconds deadline, std::size_t requestBytes)
      : m_sock(sock), m_deadline(deadline), m_requestBytes(requestBytes) {}

  // Starts the next request once its first byte is there (waiting up to the deadline for it
  // only on a worker that may wait); false when none is or the connection is over.
  bool BeginRequest() {
    if (Ended()) return false;
    if (m_bufferEnd == m_bufferAt && !WaitToRead(CClock::now() + m_deadline)) return false;
    // The request's clock runs from its first byte; the answer's from its first written byte.
    m_readUntil = CClock::now() + m_deadline;
    m_writeStarted = false;
    m_requestRead = 0;
    return true;
  }
  // No further request after this one's answer.
  void EndAfterAnswer() { m_lastRequest = true; }
  // Bytes of a further request already read from the socket.
  bool HasBuffered() const { return m_bufferEnd > m_bufferAt; }
  bool Ended() const { return m_readCut || m_writeCut || m_lastRequest; }

  bool is_readable() const override {
    return m_bufferEnd > m_bufferAt || (!m_readCut && WaitToRead(m_readUntil));
  }
  bool is_writable() const override { return !m_writeCut && Wait(POLLOUT, WriteUntil()); }

  ssize_t read(char* ptr, size_t size) override {
    if (m_bufferEnd == m_bufferAt) {
      // Small reads (the library reads the head a byte at a time) go through the buffer.
      const bool buffered = size < m_buffer.size();
      ssize_t n = -1;
      do {
        if (m_readCut || !WaitToRead(m_readUntil)) return CutReading();
        n = ::recv(m_sock, buffered ? m_buffer.data() : ptr, buffered ? m_buffer.size() : size,
                   MSG_DONTWAIT);
      } while (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
      if (n <= 0) return n == 0 ? 0 : CutReading();
      if (!buffered) return Count(n);
      m_bufferAt = 0;
      m_bufferEnd = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(size, m_bufferEnd - m_bufferAt);
    std::memcpy(ptr, m_buffer.data() + m_bufferAt, n);
    m_bufferAt += n;
    return Count(static_cast<ssize_t>(n));
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!m_writeStarted) {
      m_writeStarted = true;
      m_writeUntil = CClock::now() + m_deadline;
    }
    ssize_t n = -1;
    do {
      if (m_writeCut || !Wait(POLLOUT, m_writeUntil)) return CutWriting();
      n = ::send(m_sock, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    } while (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
    return n < 0 ? CutWriting() : n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      NameOf(address, length, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      NameOf(address, length, ip, port);
  }
  socket_t socket() const override { return m_sock; }

 private:
  static void NameOf(const sockaddr_storage& address, socklen_t length, std::string& ip,
                     int& port) {
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host.data(), host.size(),
                      service.data(), service.size(), NI_NUMERICHOST | NI_NUMERICSERV) != 0)
      return;
    ip = host.data();
    port = std::atoi(service.data());
  }

  CClock::time_point WriteUntil() const {
    return m_writeStarted ? m_writeUntil : CClock::now() + m_deadline;
  }

  // Bytes that are there are read at once. Only a worker that may wait waits for more; the
  // others were given a request that came whole, and allow just a moment before cutting off.
  bool WaitToRead(CClock::time_point until) const {
    if (t_mayWait) return Wait(POLLIN, until);
    return Wait(POLLIN, std::min(until, CClock::now() + kGrace));
  }
  static constexpr std::chrono::milliseconds kGrace{20};

  // Whether the socket is ready for the events before the time limit (a closed or failed
  // socket reads as ready, so that the next call sees it).
  bool Wait(short events, CClock::time_point until) const {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - CClock::now()).count();
      if (left <= 0) return false;
      pollfd fd{m_sock, events, 0};
      const int ready = ::poll(&fd, 1, static_cast<int>(left));
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
  }

  ssize_t Count(ssize_t n) {
    m_requestRead += static_cast<std::size_t>(n);
    return m_requestRead > m_requestBytes ? CutReading() : n;
  }

  ssize_t CutReading() {
    m_readCut = true;
    return -1;
  }
  ssize_t CutWriting() {
    m_writeCut = true;
    return -1;
  }

  int m_sock;
  std::chrono::milliseconds m_deadline;
  std::size_t m_requestBytes;
  std::array<char, 4096> m_buffer{};
  std::size_t m_bufferAt = 0;
  std::size_t m_bufferEnd = 0;
  std::size_t m_requestRead = 0;
  CClock::time_point m_readUntil = CClock::now();
  CClock::time_point m_writeUntil = CClock::now();
  bool m_writeStarted = false;
  // A deadline or the byte count passed, or the socket failed. An answer may still be written
  // once reading is cut (a refusal the client can read), never a further request read.
  bool m_readCut = false;
  bool m_writeCut = false;
  bool m_lastRequest = false;
};

// The connection whose request this worker thread is handling.
thread_local CBrokerConnection* t_connection = nullptr;

}  // namespace

CBrokerHttpServer::CBrokerHttpServer(std::chrono::milliseconds deadline, std::size_t requestBytes,
                                     const CBrokerConnectionLimits& limits)
    : m_deadline(deadline), m_requestBytes(requestBytes), m_limits(limits) {
  m_limits.workers = std::max<std::size_t>(2, m_limits.workers);
  m_limits.connections = std::max(m_limits.connections, m_limits.workers);
  // At least one worker never waits for a client's bytes, and at least one may.
  m_limits.waitingWorkers = std::clamp<std::size_t>(m_limits.waitingWorkers, 1, m_limits.workers - 1);
  new_task_queue = [this] {
    m_dispatcher = new CBrokerDispatcher(m_limits, m_deadline, [this](int sock) { Serve(sock); });
    return m_dispatcher;
  };
}

CBrokerHttpServer::~CBrokerHttpServer() = default;

void CBrokerHttpServer::EndConnectionAfterAnswer() {
  if (t_connection) t_connection->EndAfterAnswer();
}

bool CBrokerHttpServer::process_and_close_socket(socket_t sock) {
  if (t_handOver && m_dispatcher) {
    m_dispatcher->Add(sock, keep_alive_max_count_);
    return true;
  }
  ::close(sock);
  return false;
}

void CBrokerHttpServer::Serve(int sock) {
  CBrokerConnection connection(sock, m_deadline, m_requestBytes);
  std::size_t left = CBrokerDispatcher::t_left;
  bool keep = false;
  while (left > 0) {
    // A stopped server takes no further request.
    if (svr_sock_ == INVALID_SOCKET || !connection.BeginRequest()) break;
    bool closed = false;
    t_connection = &connection;
    const bool ok = process_request(connection, left == 1, closed, nullptr);
    t_connection = nullptr;
    --left;
    if (!ok || closed || connection.Ended()) break;
    // Between requests the connection waits without a worker, unless the next one is here.
    if (!connection.HasBuffered()) {
      keep = left > 0;
      break;
    }
  }
  if (keep) {
    m_dispatcher->Add(sock, left);
    return;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

}  // namespace tsbroker
