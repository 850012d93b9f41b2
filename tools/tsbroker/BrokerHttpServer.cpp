#include "BrokerHttpServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace tsbroker {

namespace {

using CClock = std::chrono::steady_clock;

// One accepted connection as the library's stream: every read and write waits at most until the
// deadline of the request or answer under way, and a request's bytes are counted as they arrive.
// Once a deadline or the count is passed the connection is over: the library sees a failed read
// or write, and no further request is taken on it.
class CBrokerConnection : public httplib::Stream {
 public:
  CBrokerConnection(int sock, std::chrono::milliseconds deadline, std::size_t requestBytes)
      : m_sock(sock), m_deadline(deadline), m_requestBytes(requestBytes) {}

  // Waits up to the deadline for the first byte of the next request; false when none comes or
  // the connection is over.
  bool WaitForRequest() {
    if (Ended()) return false;
    if (m_bufferEnd == m_bufferAt && !Wait(POLLIN, CClock::now() + m_deadline)) return false;
    // The request's clock runs from its first byte; the answer's from its first written byte.
    m_readUntil = CClock::now() + m_deadline;
    m_writeStarted = false;
    m_requestRead = 0;
    return true;
  }
  // No further request after this one's answer.
  void EndAfterAnswer() { m_lastRequest = true; }
  bool Ended() const { return m_readCut || m_writeCut || m_lastRequest; }

  bool is_readable() const override {
    return m_bufferEnd > m_bufferAt || (!m_readCut && Wait(POLLIN, m_readUntil));
  }
  bool is_writable() const override { return !m_writeCut && Wait(POLLOUT, WriteUntil()); }

  ssize_t read(char* ptr, size_t size) override {
    if (m_bufferEnd == m_bufferAt) {
      // Small reads (the library reads the head a byte at a time) go through the buffer.
      const bool buffered = size < m_buffer.size();
      ssize_t n = -1;
      do {
        if (m_readCut || !Wait(POLLIN, m_readUntil)) return CutReading();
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

CBrokerHttpServer::CBrokerHttpServer(std::chrono::milliseconds deadline, std::size_t requestBytes)
    : m_deadline(deadline), m_requestBytes(requestBytes) {}

void CBrokerHttpServer::EndConnectionAfterAnswer() {
  if (t_connection) t_connection->EndAfterAnswer();
}

bool CBrokerHttpServer::process_and_close_socket(socket_t sock) {
  CBrokerConnection connection(sock, m_deadline, m_requestBytes);
  bool ok = true;
  for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
    // A stopped server takes no further request.
    if (svr_sock_ == INVALID_SOCKET || !connection.WaitForRequest()) break;
    bool closed = false;
    t_connection = &connection;
    ok = process_request(connection, left == 1, closed, nullptr);
    t_connection = nullptr;
    if (!ok || closed || connection.Ended()) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace tsbroker
