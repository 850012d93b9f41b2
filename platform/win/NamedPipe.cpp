// Named pipes on Unix stream sockets (see NamedPipe.h).
#include "win/NamedPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "win/detail/IpcSocket.h"

namespace win {

namespace {

using PipeClock = std::chrono::steady_clock;

std::string BareName(const std::string& pipeName) {
  static const char kPrefix[] = "\\\\.\\pipe\\";
  const size_t n = sizeof(kPrefix) - 1;
  if (pipeName.compare(0, n, kPrefix) == 0) return pipeName.substr(n);
  return pipeName;
}

bool PeerIsSameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::geteuid();
}

bool Address(const std::string& pipeName, sockaddr_un* addr) {
  const std::string path = PipeSocketPath(pipeName);
  std::memset(addr, 0, sizeof(*addr));
  addr->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(addr->sun_path)) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A connected descriptor, or -1 with the reason.
int Connect(const std::string& pipeName, PipeSendResult* why) {
  sockaddr_un addr{};
  if (!Address(pipeName, &addr)) {
    *why = PipeSendResult::NoPipe;
    return -1;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    *why = PipeSendResult::Failed;
    return -1;
  }
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
    const int err = errno;
    ::close(fd);
    *why = err == EAGAIN ? PipeSendResult::Busy : PipeSendResult::NoPipe;
    return -1;
  }
  if (!PeerIsSameUser(fd)) {
    ::close(fd);
    *why = PipeSendResult::Failed;
    return -1;
  }
  return fd;
}

}  // namespace

std::string PipeSocketPath(const std::string& pipeName) {
  return detail::IpcSocketPath("pipe:" + BareName(pipeName));
}

struct CNamedPipeServer::Impl {
  std::atomic<int> fd{-1};
  std::string path;
  int wake[2] = {-1, -1};
};

CNamedPipeServer::CNamedPipeServer() : m_p(std::make_unique<Impl>()) {}
CNamedPipeServer::~CNamedPipeServer() {
  Close();
  for (int& fd : m_p->wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

BOOL CNamedPipeServer::Create(const std::string& pipeName) {
  if (IsOpen()) return FALSE;
  const std::string path = PipeSocketPath(pipeName);
  if (path.empty()) return FALSE;
  const int fd = detail::IpcListen(path);
  if (fd < 0) return FALSE;
  if (::pipe2(m_p->wake, O_CLOEXEC) != 0) {
    detail::IpcCloseListener(fd, path);
    return FALSE;
  }
  m_p->path = path;
  m_p->fd = fd;
  return TRUE;
}

BOOL CNamedPipeServer::IsOpen() const { return m_p->fd >= 0; }

PipeReadResult CNamedPipeServer::ReadMessage(std::string& message) {
  // A connection that carries nothing is a probe (WaitPipe, a second owner checking for a live
  // one): the next client is waited for.
  for (;;) {
    const PipeReadResult r = ReadOne(message);
    if (r != PipeReadResult::Ok || !message.empty()) return r;
  }
}

PipeReadResult CNamedPipeServer::ReadOne(std::string& message) {
  message.clear();
  const int listener = m_p->fd;
  if (listener < 0) return PipeReadResult::Closed;
  pollfd p[2] = {{listener, POLLIN, 0}, {m_p->wake[0], POLLIN, 0}};
  for (;;) {
    const int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return PipeReadResult::Failed;
    if (p[1].revents) return PipeReadResult::Closed;
    if (p[0].revents) break;
  }
  const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return m_p->fd < 0 ? PipeReadResult::Closed : PipeReadResult::Failed;
  if (!PeerIsSameUser(fd)) {
    ::close(fd);
    return PipeReadResult::Refused;
  }
  // A peer that connects and says nothing must not hold the pipe for ever.
  const auto deadline = PipeClock::now() + std::chrono::seconds(10);
  char block[16384];
  PipeReadResult result = PipeReadResult::Ok;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PipeClock::now()).count();
    pollfd r{fd, POLLIN, 0};
    const int ready = left > 0 ? ::poll(&r, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      result = PipeReadResult::Failed;
      break;
    }
    const ssize_t got = ::recv(fd, block, sizeof block, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = PipeReadResult::Failed;
      break;
    }
    if (got == 0) break;
    if (message.size() + static_cast<size_t>(got) > kPipeMaxMessage) {
      result = PipeReadResult::Refused;
      break;
    }
    message.append(block, static_cast<size_t>(got));
  }
  ::close(fd);
  if (result != PipeReadResult::Ok) message.clear();
  return result;
}

void CNamedPipeServer::Close() {
  const int fd = m_p->fd.exchange(-1);
  if (fd < 0) return;
  const char c = 0;
  (void)!::write(m_p->wake[1], &c, 1);
  detail::IpcCloseListener(fd, m_p->path);
  // The write end stays until the reader is surely awake; both go with the server object.
}

PipeSendResult SendPipeMessage(const std::string& pipeName, const std::string& message,
                               DWORD timeoutMs) {
  PipeSendResult why = PipeSendResult::Ok;
  const int fd = Connect(pipeName, &why);
  if (fd < 0) return why;
  const auto deadline = PipeClock::now() + std::chrono::milliseconds(timeoutMs);
  const char* p = message.data();
  size_t size = message.size();
  while (size > 0) {
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n > 0) {
      p += n;
      size -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PipeClock::now()).count();
      pollfd w{fd, POLLOUT, 0};
      if (left > 0 && ::poll(&w, 1, static_cast<int>(left)) > 0) continue;
    }
    ::close(fd);
    return PipeSendResult::Failed;
  }
  ::close(fd);
  return PipeSendResult::Ok;
}

BOOL WaitPipe(const std::string& pipeName, DWORD timeoutMs) {
  const auto deadline = PipeClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    sockaddr_un addr{};
    if (!Address(pipeName, &addr)) return FALSE;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return FALSE;
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
    const int err = errno;
    ::close(fd);
    // A probe connection is an empty message to the listener, which drops it.
    if (rc == 0) return TRUE;
    if (err != EAGAIN) return FALSE;
    if (PipeClock::now() >= deadline) return FALSE;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace win
