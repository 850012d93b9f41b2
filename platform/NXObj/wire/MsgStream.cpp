/*
 * Moves bytes over TCP sockets, plain or through OpenSSL, so that each wait can time out or be cut
 * short by an eventfd. Connect and Accept make the socket non-blocking, wrap it in a stream that
 * owns it, and run the TLS handshake when one is wanted. Handshake, Read and Write share one
 * pattern: try the operation first, and when it would block, wait in WaitFor for the direction it
 * needs until the deadline. A waker that has fired stays set until Clear, so it ends later waits
 * too.
 */
#include "NXObj/wire/MsgStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "crypt/OpenSslCalls.h"

namespace nxmsg {

namespace {

using Clock = std::chrono::steady_clock;

// OpenSSL's calls, opened by the first TLS context made; every call past one finds them.
const OpenSslCalls* Ossl() { return GetOpenSslCalls(); }
constexpr char kNoOpenSslText[] = "TLS is not available: OpenSSL cannot be loaded";

// TLS writes go through the socket without MSG_NOSIGNAL: a peer that went away would end the
// whole program with SIGPIPE. The signal is held back on this thread while OpenSSL writes, and
// one it raised is taken before the old mask comes back; the write then fails as a closed stream.
class CNoPipeSignal {
 public:
  CNoPipeSignal() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    // A SIGPIPE that was pending before this object belongs to somebody else; remembering it keeps
    // the destructor from swallowing it.
    sigpending(&pending);
    m_wasPending = sigismember(&pending, SIGPIPE) == 1;
    m_blocked = pthread_sigmask(SIG_BLOCK, &pipe, &m_old) == 0;
  }
  ~CNoPipeSignal() {
    if (!m_blocked) return;
    if (!m_wasPending) {
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      // With a zero time-out sigtimedwait just polls: it takes a pending SIGPIPE, or fails at once
      // when there is none, which ends the loop.
      const timespec none{0, 0};
      while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
  }
  CNoPipeSignal(const CNoPipeSignal&) = delete;
  CNoPipeSignal& operator=(const CNoPipeSignal&) = delete;

 private:
  sigset_t m_old{};
  bool m_blocked = false;
  bool m_wasPending = false;
};

// What a wait for a socket ended with.
enum class Ready { Yes, TimedOut, Woken, Failed };

// Never negative, because poll takes a negative time-out as "wait for ever". A deadline 250 ms
// ahead gives about 250, one that passed 5 ms ago gives 0, which makes poll look once and return.
int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Waits on the socket and, when there is one, on the waker. Without a waker just the first entry
// is polled. The waker is not cleared here, so the next wait is woken too.
Ready WaitFor(int fd, short events, int timeoutMs, const CWaker* waker) {
  pollfd fds[2] = {{fd, events, 0}, {waker ? waker->Fd() : -1, POLLIN, 0}};
  for (;;) {
    const int n = ::poll(fds, waker ? 2 : 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Ready::Failed;
    if (n == 0) return Ready::TimedOut;
    // Tested before the socket, so a request to stop wins even when data keeps arriving.
    if (waker && (fds[1].revents & POLLIN)) return Ready::Woken;
    // An error or hang-up still lets the next read or write tell what happened.
    return Ready::Yes;
  }
}

// Takes the oldest entry of this thread's OpenSSL error queue and clears the rest, so that
// leftovers are not reported for a later operation.
std::string SslErrorText() {
  const unsigned long e = Ossl()->ERR_get_error();
  if (!e) return "TLS failure";
  char text[256];
  Ossl()->ERR_error_string_n(e, text, sizeof text);
  Ossl()->ERR_clear_error();
  return text;
}

bool SetNonBlocking(int fd) {
  // The present flags are read first, since F_SETFL replaces the whole set.
  const int flags = ::fcntl(fd, F_GETFL, 0);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool IsIpLiteral(const std::string& host) {
  in6_addr a6{};
  in_addr a4{};
  return ::inet_pton(AF_INET, host.c_str(), &a4) == 1 ||
         ::inet_pton(AF_INET6, host.c_str(), &a6) == 1;
}

}  // namespace

// ---- Waker ----

CWaker::CWaker() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CWaker::~CWaker() {
  if (m_fd >= 0) ::close(m_fd);
}

// Adds one to the eventfd counter, which stays readable until Clear. Several wakes before a Clear
// count as one, and the non-blocking descriptor keeps the caller from hanging.
void CWaker::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(m_fd, &one, sizeof one);
}

// One read sets the whole counter back to zero, however many wakes it holds; with none it returns
// at once.
void CWaker::Clear() {
  uint64_t value = 0;
  [[maybe_unused]] const ssize_t n = ::read(m_fd, &value, sizeof value);
}

bool CWaker::Sleep(int ms) const {
  pollfd fd{m_fd, POLLIN, 0};
  // A fixed deadline, so that a signal that interrupts poll does not lengthen the sleep.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const int n = ::poll(&fd, 1, MsLeft(deadline));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// ---- TLS context of the server ----

std::unique_ptr<CTlsServerContext> CTlsServerContext::Load(const std::string& certFile,
                                                           const std::string& keyFile,
                                                           std::string* error) {
  if (!Ossl()) {
    if (error) *error = kNoOpenSslText;
    return nullptr;
  }
  SSL_CTX* ctx = Ossl()->SSL_CTX_new(Ossl()->TLS_server_method());
  if (!ctx) {
    if (error) *error = SslErrorText();
    return nullptr;
  }
  Ossl()->SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  // The last check makes sure that the private key belongs to the certificate; both files can load
  // well and still not match.
  if (Ossl()->SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
      Ossl()->SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      Ossl()->SSL_CTX_check_private_key(ctx) != 1) {
    if (error) *error = "certificate or key refused: " + SslErrorText();
    Ossl()->SSL_CTX_free(ctx);
    return nullptr;
  }
  // From here the object owns the context and frees it; the constructor is private, so
  // std::make_unique cannot be used.
  std::unique_ptr<CTlsServerContext> context(new CTlsServerContext);
  context->m_ctx = ctx;
  return context;
}

CTlsServerContext::~CTlsServerContext() { Ossl()->SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx)); }

// ---- Stream ----

std::unique_ptr<CStream> CStream::Connect(const std::string& host, int port, bool tls,
                                          int timeoutMs, const CWaker* waker, std::string* error) {
  // One deadline covers the connection attempts to all addresses and the handshake: of 5000 ms, an
  // attempt that took 2000 leaves 3000.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    if (error) *error = "unknown host";
    return nullptr;
  }
  // Holds the reason of the latest failed attempt that gave one; it is reported when no address
  // works.
  std::string why = "no address";
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (!SetNonBlocking(fd)) {
      ::close(fd);
      continue;
    }
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      const Ready ready = WaitFor(fd, POLLOUT, MsLeft(deadline), waker);
      // A stop ends the whole call instead of moving on to the next address.
      if (ready == Ready::Woken) {
        ::close(fd);
        ::freeaddrinfo(found);
        if (error) *error = kStoppedText;
        return nullptr;
      }
      // A socket also turns writable when the connection failed; SO_ERROR tells the two apart.
      int soError = 0;
      socklen_t len = sizeof soError;
      rc = ready == Ready::Yes && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 &&
                   soError == 0
               ? 0
               : -1;
      if (ready == Ready::TimedOut)
        why = "connection timed out";
      else if (soError)
        why = std::strerror(soError);
    } else if (rc != 0) {
      why = std::strerror(errno);
    }
    if (rc != 0) {
      ::close(fd);
      continue;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::freeaddrinfo(found);
    // The stream owns the descriptor now, so each early return below closes it through the
    // destructor. The waker is kept as a plain pointer and has to outlive the stream.
    std::unique_ptr<CStream> stream(new CStream(fd, waker));
    if (tls) {
      if (!Ossl()) {
        if (error) *error = kNoOpenSslText;
        return nullptr;
      }
      SSL_CTX* ctx = Ossl()->SSL_CTX_new(Ossl()->TLS_client_method());
      if (!ctx) {
        if (error) *error = SslErrorText();
        return nullptr;
      }
      // Stored at once, so that the destructor frees it if a later step fails; the same goes for
      // the SSL object below.
      stream->m_ctx = ctx;
      Ossl()->SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
      // The system's trust store (SSL_CERT_FILE and SSL_CERT_DIR when they are set).
      Ossl()->SSL_CTX_set_default_verify_paths(ctx);
      // Makes the handshake fail on a certificate that does not verify; a client would otherwise
      // carry on.
      Ossl()->SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
      SSL* ssl = Ossl()->SSL_new(ctx);
      if (!ssl) {
        if (error) *error = SslErrorText();
        return nullptr;
      }
      stream->m_ssl = ssl;
      Ossl()->SSL_set_fd(ssl, fd);
      // Partial writes let Write advance by what went out; the moving buffer mode lets a retry
      // come from another address than the first try.
      Ossl()->SSL_set_mode(ssl,
                           SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
      // The certificate must name the host the client asked for.
      X509_VERIFY_PARAM* param = Ossl()->SSL_get0_param(ssl);
      // An address is matched against the certificate's IP entries and sends no server name, as
      // that TLS extension carries DNS names.
      if (IsIpLiteral(host)) {
        Ossl()->X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
      } else {
        Ossl()->X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        Ossl()->X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
        // Tells the server which host is wanted, so that one serving several names can pick the
        // right certificate.
        Ossl()->SSL_set_tlsext_host_name(ssl, host.c_str());
      }
      if (!stream->Handshake(true, MsLeft(deadline), error)) return nullptr;
    }
    return stream;
  }
  ::freeaddrinfo(found);
  if (error) *error = why;
  return nullptr;
}

std::unique_ptr<CStream> CStream::Accept(int fd, const CTlsServerContext* tls, int timeoutMs,
                                         const CWaker* waker, std::string* error) {
  // The descriptor belongs to this call from the start: it is closed on failure too, and the
  // caller must not close it again.
  if (fd < 0 || !SetNonBlocking(fd)) {
    if (fd >= 0) ::close(fd);
    if (error) *error = "bad socket";
    return nullptr;
  }
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::unique_ptr<CStream> stream(new CStream(fd, waker));
  if (tls) {
    // The context stays with the server: m_ctx is left null here, so the stream's destructor does
    // not free it.
    SSL* ssl = Ossl()->SSL_new(static_cast<SSL_CTX*>(tls->Native()));
    if (!ssl) {
      if (error) *error = SslErrorText();
      return nullptr;
    }
    stream->m_ssl = ssl;
    Ossl()->SSL_set_fd(ssl, fd);
    Ossl()->SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (!stream->Handshake(false, timeoutMs, error)) return nullptr;
  }
  return stream;
}

// Repeats the OpenSSL step until it is done, fails, times out or is woken. Either side may need to
// read or to write next, whatever its role, so the direction of each wait comes from OpenSSL's
// answer.
bool CStream::Handshake(bool client, int timeoutMs, std::string* error) {
  SSL* ssl = static_cast<SSL*>(m_ssl);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Ossl()->ERR_clear_error();
    const CNoPipeSignal noPipe;
    const int rc = client ? Ossl()->SSL_connect(ssl) : Ossl()->SSL_accept(ssl);
    if (rc == 1) return true;
    const int e = Ossl()->SSL_get_error(ssl, rc);
    short events = 0;
    if (e == SSL_ERROR_WANT_READ)
      events = POLLIN;
    else if (e == SSL_ERROR_WANT_WRITE)
      events = POLLOUT;
    // Neither direction is wanted, so the handshake has failed for good. A verification error is
    // the more exact reason and is reported before the general one.
    if (!events) {
      const long verify = Ossl()->SSL_get_verify_result(ssl);
      if (error)
        *error = verify != X509_V_OK ? std::string("certificate refused: ") +
                                           Ossl()->X509_verify_cert_error_string(verify)
                                     : "TLS handshake failed: " + SslErrorText();
      return false;
    }
    const Ready ready = WaitFor(m_fd, events, MsLeft(deadline), m_waker);
    if (ready != Ready::Yes) {
      if (error) *error = ready == Ready::Woken ? kStoppedText : "TLS handshake timed out";
      return false;
    }
  }
}

CStream::~CStream() {
  if (m_ssl) {
    // A close notice when it can go at once; the socket closes either way.
    const CNoPipeSignal noPipe;
    // The notice is written to the socket, so the descriptor has to be open still: the SSL object
    // goes first, then the context, then the socket.
    Ossl()->SSL_shutdown(static_cast<SSL*>(m_ssl));
    Ossl()->SSL_free(static_cast<SSL*>(m_ssl));
  }
  if (m_ctx) Ossl()->SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
  if (m_fd >= 0) ::close(m_fd);
}

// Tries to read before it waits: OpenSSL may already hold decrypted bytes that poll on the socket
// cannot see. With a time-out of 0 it returns what is there.
int CStream::Read(char* buffer, std::size_t size, int timeoutMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    short events = POLLIN;
    if (m_ssl) {
      SSL* ssl = static_cast<SSL*>(m_ssl);
      // SSL_get_error also looks at the thread's error queue, so a stale entry could turn a mere
      // "try again" into a failure.
      Ossl()->ERR_clear_error();
      const int n = Ossl()->SSL_read(ssl, buffer, static_cast<int>(size));
      if (n > 0) return n;
      const int e = Ossl()->SSL_get_error(ssl, n);
      // TLS may have to send protocol data of its own before it can go on reading.
      if (e == SSL_ERROR_WANT_WRITE)
        events = POLLOUT;
      else if (e != SSL_ERROR_WANT_READ)
        return kClosed;
    } else {
      const ssize_t n = ::recv(m_fd, buffer, size, 0);
      if (n > 0) return static_cast<int>(n);
      if (n == 0) return kClosed;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return kClosed;
    }
    const Ready ready = WaitFor(m_fd, events, MsLeft(deadline), m_waker);
    if (ready == Ready::TimedOut) return 0;
    if (ready == Ready::Woken) return kWoken;
    if (ready == Ready::Failed) return kClosed;
  }
}

// Loops until all bytes are out; an empty write returns 1 at once. After any other return an
// unknown part may be gone: if 6 of 10 bytes went before the time-out, the result is 0, and
// sending all 10 again would repeat those 6.
int CStream::Write(const char* data, std::size_t size, int timeoutMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t sent = 0;
  while (sent < size) {
    short events = POLLOUT;
    if (m_ssl) {
      SSL* ssl = static_cast<SSL*>(m_ssl);
      Ossl()->ERR_clear_error();
      const CNoPipeSignal noPipe;
      const int n = Ossl()->SSL_write(ssl, data + sent, static_cast<int>(size - sent));
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      const int e = Ossl()->SSL_get_error(ssl, n);
      if (e == SSL_ERROR_WANT_READ)
        events = POLLIN;
      else if (e != SSL_ERROR_WANT_WRITE)
        return kClosed;
    } else {
      const ssize_t n = ::send(m_fd, data + sent, size - sent, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return kClosed;
    }
    const Ready ready = WaitFor(m_fd, events, MsLeft(deadline), m_waker);
    if (ready == Ready::TimedOut) return 0;
    if (ready == Ready::Woken) return kWoken;
    if (ready == Ready::Failed) return kClosed;
  }
  return 1;
}

void CStream::Shutdown() {
  // The descriptor is not closed here, so its number cannot be reused while another thread still
  // polls it; the destructor closes it.
  if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
}

std::string CStream::PeerText() const {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "?";
  char host[INET6_ADDRSTRLEN] = {};
  int port = 0;
  if (addr.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    ::inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    ::inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
    port = ntohs(a->sin6_port);
  }
  return std::string(host) + ":" + std::to_string(port);
}

// ---- Listener ----

std::unique_ptr<CListener> CListener::Listen(int port, std::string* error) {
  // Non-blocking, so that accept cannot hang when a connection disappears between poll and
  // accept4.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  // Loopback only: the message server is never reachable from another machine.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
    if (error)
      *error = std::string("cannot listen on 127.0.0.1:") + std::to_string(port) + ": " +
               std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  // Reads back the port in use, since for port 0 the system has just chosen one.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  std::unique_ptr<CListener> listener(new CListener);
  listener->m_fd = fd;
  listener->m_port = ntohs(addr.sin_port);
  return listener;
}

CListener::~CListener() {
  if (m_fd >= 0) ::close(m_fd);
}

// The caller owns the socket returned. It is still blocking; CStream::Accept changes that.
int CListener::Accept(int timeoutMs, const CWaker* waker) {
  if (WaitFor(m_fd, POLLIN, timeoutMs, waker) != Ready::Yes) return -1;
  return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
}

// ---- Addresses ----

bool ParseMsgAddress(const std::string& text, int port, CMsgAddress* address) {
  std::string rest = text;
  bool tls = false;
  const std::size_t scheme = rest.find("://");
  if (scheme != std::string::npos) {
    const std::string name = rest.substr(0, scheme);
    if (name == "tls")
      tls = true;
    else if (name != "tcp")
      return false;
    rest = rest.substr(scheme + 3);
  }
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  std::string host = rest;
  // "[v6]:port", "host:port" or a host alone.
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string::npos) return false;
    host = rest.substr(1, close - 1);
    rest = rest.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
  } else {
    const std::size_t colon = rest.find(':');
    // Exactly one colon splits host and port. With two or more, as in "::1", the whole text is an
    // IPv6 address and the given port stays.
    if (colon != std::string::npos && rest.find(':', colon + 1) == std::string::npos) {
      host = rest.substr(0, colon);
      rest = rest.substr(colon);
    } else {
      rest.clear();
    }
  }
  if (!rest.empty()) {
    const std::string digits = rest.substr(1);
    // Five digits at most keep std::stoi in range; "99999" gets past here and is refused by the
    // port check below.
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    port = std::stoi(digits);
  }
  if (host.empty() || port < 1 || port > 65535) return false;
  address->host = host;
  address->port = port;
  address->tls = tls;
  return true;
}

}  // namespace nxmsg
