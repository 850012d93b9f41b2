// The local-socket transport of cross-process windows (see detail/IpcSocket.h).
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "win/detail/IpcSocket.h"
#include "win/Sync.h"
#include "win/TextCase.h"

namespace win::detail {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative time-out as waiting forever. Fractions are dropped:
// 0.9 ms left gives 0, so poll looks once and returns.
int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The value becomes part of a file name that another process works out by itself, so changing a
// constant here stops differently built programs from finding each other.
uint64_t Fnv1a64(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool FillAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof(*addr));
  addr->sun_family = AF_UNIX;
  // sun_path must also hold the terminating zero: of its 108 bytes on Linux a path may use 107. An
  // empty path, IpcSocketPath's sign for no address, is refused here for IpcListen and IpcCall
  // alike.
  if (path.empty() || path.size() >= sizeof(addr->sun_path)) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The kernel supplies these credentials, so the peer cannot forge them through what it writes.
// Failing to read them counts as a stranger.
bool PeerIsUs(int fd, bool otherProcessOnly = false) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  if (otherProcessOnly && cred.pid == ::getpid()) return false;
  return cred.uid == ::geteuid();
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MsLeft(deadline));
    // Also true for a hang-up or error on the socket; the caller's next send or recv then reports
    // it.
    if (n > 0) return true;
    if (n == 0) return false;
    // After a signal the remaining time is computed afresh, so repeated signals do not lengthen
    // the wait.
    if (errno != EINTR) return false;
  }
}

bool WriteAll(int fd, const void* data, size_t size, Clock::time_point deadline) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would end
    // the process. MSG_DONTWAIT leaves the waiting to WaitFor, which knows the deadline, even if
    // the descriptor is a blocking one.
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      p += n;
      size -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
      continue;
    }
    return false;
  }
  return true;
}

// One read of at most size bytes, waiting for them until the deadline.
long RecvSome(int fd, void* data, size_t size, Clock::time_point deadline) {
  for (;;) {
    const ssize_t n = ::recv(fd, data, size, MSG_DONTWAIT);
    if (n >= 0) return static_cast<long>(n);  // 0: the peer closed
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLIN, deadline)) continue;
    return -1;
  }
}

bool ReadAllFrom(const IpcReadSome& read, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const long n = read(p, size);
    // A count above size is refused as well: subtracting it would wrap size around and the loop
    // would write past the buffer.
    if (n <= 0 || static_cast<size_t>(n) > size) return false;  // closed early, error, time-out
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The deadline is a point in time shared by all the pieces, so a peer that trickles single bytes
// cannot stretch it.
bool ReadAll(int fd, void* data, size_t size, Clock::time_point deadline) {
  return ReadAllFrom([&](void* d, size_t n) { return RecvSome(fd, d, n, deadline); }, data, size);
}

// Reads size bytes onto the end of buffer, growing it only as they arrive.
template <class Buffer>
bool ReadGrowing(const IpcReadSome& read, Buffer& buffer, size_t size) {
  while (size > 0) {
    const size_t chunk = size < kIpcReadChunk ? size : kIpcReadChunk;
    const size_t old = buffer.size();
    // The length comes from the peer's header, so memory follows the bytes received, not the
    // claim: two and a half chunks take three rounds. The resize may move the buffer, hence data()
    // is asked for afterwards.
    buffer.resize(old + chunk);
    if (!ReadAllFrom(read, buffer.data() + old, chunk)) return false;
    size -= chunk;
  }
  return true;
}

IpcRequestHeader RequestHeaderOf(const IpcRequest& request) {
  IpcRequestHeader h{};
  h.magic = kIpcMagic;
  h.version = kIpcVersion;
  h.op = static_cast<uint16_t>(request.op);
  h.msg = request.msg;
  h.cbData = static_cast<uint32_t>(request.data.size());
  h.wParam = request.wParam;
  h.lParam = request.lParam;
  h.dwData = request.dwData;
  h.titleLen = static_cast<uint32_t>(request.title.size());
  // A title that was given but is empty differs from no title, and titleLen is 0 for both; the
  // flag tells them apart.
  h.flags = request.hasTitle ? kIpcHasTitle : 0u;
  return h;
}

// Holds the folder's lock file so that checking for a stale socket and replacing it is one
// step, even when two processes start at once. One lock for all names: binding is rare.
class CNameLock {
 public:
  explicit CNameLock(const std::string& path) {
    // For /run/x/w-a.sock this gives /run/x/.names.lock. The lock file is left in place on
    // release, so that all processes keep locking the same file.
    const std::string lockPath = path.substr(0, path.rfind('/') + 1) + ".names.lock";
    m_fd = ::open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd >= 0) {
      while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~CNameLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// Tries a connection: a file left by a dead process refuses it. The socket is non-blocking so that
// a full backlog answers at once instead of stalling while the names lock is held. A live listener
// sees a connection that closes without a request.
bool SomebodyListens(const sockaddr_un& addr) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
  // A full backlog (EAGAIN) still means a live owner.
  const bool live = rc == 0 || errno == EAGAIN;
  ::close(fd);
  return live;
}

}  // namespace

std::string IpcRuntimeFolder() { return win::RuntimeFolder(); }

// The class "My App" becomes w-my_app- plus 16 hex digits and .sock. The hash covers the whole
// lowered name, so names that look alike after the cut at 32 characters or the replacements still
// get different files.
std::string IpcSocketPath(const std::string& className) {
  const std::string folder = IpcRuntimeFolder();
  if (folder.empty()) return std::string();
  const std::string lowered = win::LowerAscii(className);
  std::string safe;
  for (char c : lowered) {
    if (safe.size() >= 32) break;
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    safe += ok ? c : '_';
  }
  char hash[17];
  std::snprintf(hash, sizeof(hash), "%016llx", static_cast<unsigned long long>(Fnv1a64(lowered)));
  constexpr size_t kAddressRoom = sizeof(sockaddr_un::sun_path);
  std::string path = folder + "/w-" + safe + "-" + hash + ".sock";
  // Around the folder come up to 57 characters (3 + 32 + 1 + 16 + 5), so with 107 usable a folder
  // of up to 50 always keeps the readable form; the short form adds 24 and fits up to 83.
  if (path.size() < kAddressRoom) return path;
  // A long runtime folder leaves no room for the readable part: the hash alone names it, and
  // every process of the user makes the same choice for the same folder.
  path = folder + "/w-" + hash + ".sock";
  if (path.size() < kAddressRoom) return path;
  static std::atomic<bool> told{false};
  if (!told.exchange(true))
    std::fprintf(stderr,
                 "window sockets: the runtime folder %s is too long for a socket address (%zu "
                 "bytes); windows cannot be reached from other processes\n",
                 folder.c_str(), kAddressRoom - 1);
  return std::string();
}

// Returns a non-blocking listening descriptor that the caller owns and gives back through
// IpcCloseListener, or -1.
int IpcListen(const std::string& path) {
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return -1;
  // Held until listen has run: a socket that is bound but not yet listening refuses connections,
  // and another process starting now would take it for a stale one and replace it.
  CNameLock lock(path);
  if (!lock.Held()) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
    struct stat st;
    // errno is tested first because lstat and the probe may overwrite it. lstat with S_ISSOCK
    // keeps the unlink below from removing an ordinary file or a link.
    const bool staleFile = errno == EADDRINUSE && ::lstat(path.c_str(), &st) == 0 &&
                           S_ISSOCK(st.st_mode) && !SomebodyListens(addr);
    if (!staleFile || ::unlink(path.c_str()) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
      ::close(fd);
      return -1;
    }
  }
  if (::listen(fd, 16) != 0) {
    ::unlink(path.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

void IpcCloseListener(int fd, const std::string& path) {
  // Without a listener the path may belong to another process, so it must not be unlinked.
  if (fd < 0) return;
  CNameLock lock(path);
  // Unlink while still listening, so nobody can take the name in between and lose it to us.
  ::unlink(path.c_str());
  ::close(fd);
}

// True means a well-formed reply came, even one whose status is a refusal; on false, status and
// result are untouched. One deadline covers connecting, sending and the answer. A time-out does
// not prove that the receiver did not handle the message.
bool IpcCall(const std::string& path, const IpcRequest& request, int timeoutMs, IpcStatus* status,
             int64_t* result, bool otherProcessOnly) {
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return false;
  if (request.data.size() > kIpcMaxData || request.title.size() > kIpcMaxTitle) return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool ok = false;
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0) {
      ok = true;
      break;
    }
    if (errno == EINTR) continue;
    // The listener's backlog is full: it is alive, try again shortly.
    if (errno == EAGAIN && MsLeft(deadline) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    break;
  }
  // Checked before the first byte goes out, so a process of another user at this address gets none
  // of the data.
  if (ok) ok = PeerIsUs(fd, otherProcessOnly);
  if (ok) {
    const IpcRequestHeader h = RequestHeaderOf(request);
    ok = WriteAll(fd, &h, sizeof(h), deadline) &&
         WriteAll(fd, request.title.data(), request.title.size(), deadline) &&
         WriteAll(fd, request.data.data(), request.data.size(), deadline);
  }
  if (ok) {
    IpcReplyHeader r{};
    ok = ReadAll(fd, &r, sizeof(r), deadline) && r.magic == kIpcMagic &&
         r.status <= static_cast<uint32_t>(IpcStatus::Failed);
    if (ok) {
      *status = static_cast<IpcStatus>(r.status);
      *result = r.result;
    }
  }
  ::close(fd);
  return ok;
}

// Builds the same bytes IpcCall sends, which IpcReadRequestFrom reads back: header, title, data.
// The header is copied as it lies in memory, so both ends must share its layout and byte order.
std::string IpcEncodeRequest(const IpcRequest& request) {
  const IpcRequestHeader h = RequestHeaderOf(request);
  std::string frame(reinterpret_cast<const char*>(&h), sizeof(h));
  frame += request.title;
  frame.append(request.data.begin(), request.data.end());
  return frame;
}

// The header is judged in full before request is changed. If the title or data then break off,
// request is left partly filled and must not be used.
bool IpcReadRequestFrom(const IpcReadSome& read, IpcRequest* request) {
  IpcRequestHeader h{};
  if (!ReadAllFrom(read, &h, sizeof(h))) return false;
  if (h.magic != kIpcMagic || h.version != kIpcVersion) return false;
  // Accepts the whole range from Probe to Post; an operation numbered outside it needs this test
  // widened.
  if (h.op < static_cast<uint16_t>(IpcOp::Probe) || h.op > static_cast<uint16_t>(IpcOp::Post)) {
    return false;
  }
  if (h.cbData > kIpcMaxData || h.titleLen > kIpcMaxTitle) return false;
  request->op = static_cast<IpcOp>(h.op);
  request->msg = h.msg;
  request->wParam = h.wParam;
  request->lParam = h.lParam;
  request->dwData = h.dwData;
  request->hasTitle = (h.flags & kIpcHasTitle) != 0;
  // ReadGrowing appends, so a reused request would otherwise keep its old bytes in front.
  request->title.clear();
  request->data.clear();
  return ReadGrowing(read, request->title, h.titleLen) &&
         ReadGrowing(read, request->data, h.cbData);
}

// Covers the whole request with one time-out and leaves fd open for the caller, who still needs it
// for IpcWriteReply.
bool IpcReadRequest(int fd, int timeoutMs, IpcRequest* request) {
  if (!PeerIsUs(fd)) return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  return IpcReadRequestFrom([&](void* d, size_t n) { return RecvSome(fd, d, n, deadline); },
                            request);
}

bool IpcWriteReply(int fd, IpcStatus status, int64_t result, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  IpcReplyHeader r{kIpcMagic, static_cast<uint32_t>(status), result};
  return WriteAll(fd, &r, sizeof(r), deadline);
}

}  // namespace win::detail
