#pragma once
// The message channel's byte stream: one TCP connection, with TLS when the address's scheme asks
// for it (the certificate checked against the system's trust store and the host, as the
// connector's https posts are), plain otherwise. Sockets are non-blocking underneath; every wait
// has a time limit and wakes early when the stream's waker fires, so a thread that reads or writes
// can always be told to stop. One thread uses a stream at a time.

#include <cstddef>
#include <memory>
#include <string>

namespace nxmsg {

// An event that wakes a thread waiting in a stream, a listener or Sleep. Any thread may Wake.
class CWaker {
 public:
  CWaker();
  ~CWaker();
  CWaker(const CWaker&) = delete;
  CWaker& operator=(const CWaker&) = delete;

  void Wake();
  void Clear();
  int Fd() const { return m_fd; }
  // Waits until woken or the time is up; true when woken (the waker stays set).
  bool Sleep(int ms) const;

 private:
  int m_fd = -1;
};

// The server's certificate chain and key (PEM files).
class CTlsServerContext {
 public:
  static std::unique_ptr<CTlsServerContext> Load(const std::string& certFile,
                                                 const std::string& keyFile, std::string* error);
  ~CTlsServerContext();
  void* Native() const { return m_ctx; }

 private:
  CTlsServerContext() = default;
  void* m_ctx = nullptr;  // SSL_CTX
};

class CStream {
 public:
  static constexpr int kClosed = -1;  // the peer ended the stream, or it failed
  static constexpr int kWoken = -2;   // the waker fired first
  // The error text of a Connect or Accept that the waker cut short.
  static constexpr const char* kStoppedText = "stopped";

  // Connects host:port within timeoutMs; with tls, the handshake too. Null with *error.
  static std::unique_ptr<CStream> Connect(const std::string& host, int port, bool tls,
                                          int timeoutMs, const CWaker* waker, std::string* error);
  // Takes an accepted socket; with a context, runs the server's handshake within timeoutMs.
  static std::unique_ptr<CStream> Accept(int fd, const CTlsServerContext* tls, int timeoutMs,
                                         const CWaker* waker, std::string* error);
  ~CStream();
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;

  // Bytes read (at most size), 0 when none came within timeoutMs, kClosed or kWoken.
  int Read(char* buffer, std::size_t size, int timeoutMs);
  // 1 when every byte went within timeoutMs, 0 on the time-out, kClosed or kWoken.
  int Write(const char* data, std::size_t size, int timeoutMs);
  bool IsTls() const { return m_ssl != nullptr; }
  // Ends the connection both ways at once (any thread): the peer sees the end, and a read or
  // write of this stream returns kClosed.
  void Shutdown();
  // The peer's address as text (log lines).
  std::string PeerText() const;

 private:
  CStream(int fd, const CWaker* waker) : m_fd(fd), m_waker(waker) {}
  bool Handshake(bool client, int timeoutMs, std::string* error);

  int m_fd = -1;
  const CWaker* m_waker = nullptr;
  void* m_ssl = nullptr;  // SSL
  void* m_ctx = nullptr;  // SSL_CTX of a client stream (owned)
};

// A listening socket on 127.0.0.1 (port 0: any free port).
class CListener {
 public:
  static std::unique_ptr<CListener> Listen(int port, std::string* error);
  ~CListener();
  int Port() const { return m_port; }
  // An accepted socket, or -1 when none came within timeoutMs or the waker fired.
  int Accept(int timeoutMs, const CWaker* waker);

 private:
  CListener() = default;
  int m_fd = -1;
  int m_port = 0;
};

// Splits an address of the message server: "tls://host" or "tcp://host" (or a bare host, plain
// TCP), with an optional ":port" that takes the place of the given port. False for another scheme
// or an empty host.
struct CMsgAddress {
  std::string host;
  int port = 0;
  bool tls = false;
};
bool ParseMsgAddress(const std::string& text, int port, CMsgAddress* address);

}  // namespace nxmsg
