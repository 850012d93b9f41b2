#include "win/WndIpc.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "win/Error.h"
#include "win/TextCase.h"
#include "win/Wnd.h"
#include "win/detail/IpcSocket.h"
#include "win/detail/WndImpl.h"

namespace {

using win::detail::IpcOp;
using win::detail::IpcRequest;
using win::detail::IpcStatus;

constexpr int kReadTimeoutMs = 5000;
constexpr int kProbeTimeoutMs = 3000;
constexpr int kPostTimeoutMs = 5000;
// A sent message may open a message box on the other side; the receiver keeps the connection
// as long as any sender could still be waiting.
constexpr int kUiSendWaitMs = 10 * 60 * 1000;
constexpr int kUiQuickWaitMs = 10000;

std::atomic<DWORD> g_sendTimeoutMs{30000};

// Connections served at once; further ones wait in the listener's backlog.
constexpr int kMaxServing = win::detail::kIpcMaxServing;
// Accepted connections waiting for their first bytes or a slot.
constexpr size_t kMaxWaiting = 32;
constexpr int kMaxPerPeer = win::detail::kIpcMaxPerPeer;

// The numbered messages the program lets other processes send it (see AllowRemoteMessage).
std::mutex g_allowedMutex;
std::vector<UINT>& AllowedMessages() {
  static auto* allowed = new std::vector<UINT>();
  return *allowed;
}

bool CrossesProcesses(UINT msg) {
  if (msg < WM_USER || msg > 0xFFFF) return false;
  std::lock_guard<std::mutex> lock(g_allowedMutex);
  const std::vector<UINT>& allowed = AllowedMessages();
  return std::find(allowed.begin(), allowed.end(), msg) != allowed.end();
}

bool IsTopLevel(HWND h) { return !(GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD); }

bool TitleMatches(HWND h, const std::string* title) {
  if (!title) return true;
  const int n = GetWindowTextLength(h);
  std::string text(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) GetWindowText(h, text.data(), n + 1);
  return text == *title;
}

// ---- This process's windows, by class ----

struct Listener {
  int fd = -1;
  std::vector<HWND> windows;  // creation order; the first live match answers
};

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<HWND, std::string>> local;   // top-level windows, creation order
  std::map<std::string, Listener> published;         // socket path -> listener
  std::vector<std::pair<int, std::string>> closing;  // closed by the accept thread
  std::thread acceptThread;
  int wake[2] = {-1, -1};
  bool stopping = false;
  int serving = 0;  // connection threads alive
  // Connections still reading their request, oldest first; a served one leaves at once.
  struct Idle {
    uint64_t id;
    int fd;
  };
  std::vector<Idle> idle;
  std::map<pid_t, int> perPeer;  // connections served, by the process at the other end
  uint64_t nextId = 0;
  int dropping = 0;  // idle connections shut down whose threads have not ended yet
  pid_t owner = 0;  // the process that listens; a forked copy must not touch its sockets

  void Wake() {
    if (wake[1] >= 0) {
      const char c = 1;
      [[maybe_unused]] ssize_t n = ::write(wake[1], &c, 1);
    }
  }
};

// Never destroyed: connection threads may outlive static destruction, and a forked copy of
// the process must not tear down threads it does not have.
std::shared_ptr<Registry>& RegistryPtr() {
  static auto* registry = new std::shared_ptr<Registry>(std::make_shared<Registry>());
  return *registry;
}

void AcceptLoop(std::shared_ptr<Registry> reg);

// Stops the accept thread at exit so the socket files go with the process.
struct RegistryShutdown {
  ~RegistryShutdown() {
    std::shared_ptr<Registry> reg = RegistryPtr();
    if (!reg->acceptThread.joinable() || reg->owner != ::getpid()) return;
    {
      std::lock_guard<std::mutex> lock(reg->mutex);
      reg->stopping = true;
      reg->Wake();
    }
    if (reg->acceptThread.joinable()) reg->acceptThread.join();
    std::lock_guard<std::mutex> lock(reg->mutex);
    for (auto& [path, listener] : reg->published) {
      win::detail::IpcCloseListener(listener.fd, path);
      listener.fd = -1;
    }
    reg->published.clear();
    for (auto& [fd, path] : reg->closing) win::detail::IpcCloseListener(fd, path);
    reg->closing.clear();
  }
};
RegistryShutdown g_shutdown;

// Runs fn on the UI thread and waits for it at most waitMs; Failed when it did not run.
std::pair<IpcStatus, int64_t> RunOnUi(std::function<std::pair<IpcStatus, int64_t>()> fn,
                                      int waitMs) {
  struct Pending {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::pair<IpcStatus, int64_t> answer{IpcStatus::Failed, 0};
  };
  auto pending = std::make_shared<Pending>();
  // Through the message queue's own event, which orders this thread's writes before the call
  // for the thread sanitizer too.
  const bool queued = win::detail::RunLaterOnUi([pending, fn = std::move(fn)] {
    auto answer = fn();
    std::lock_guard<std::mutex> lock(pending->mutex);
    pending->answer = answer;
    pending->done = true;
    pending->cv.notify_all();
  });
  if (!queued) return {IpcStatus::Failed, 0};
  std::unique_lock<std::mutex> lock(pending->mutex);
  pending->cv.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return pending->done; });
  return pending->answer;
}

// The windows published under a socket, creation order.
std::vector<HWND> WindowsOf(const std::shared_ptr<Registry>& reg, const std::string& path) {
  std::lock_guard<std::mutex> lock(reg->mutex);
  auto it = reg->published.find(path);
  return it != reg->published.end() ? it->second.windows : std::vector<HWND>();
}

// On the UI thread: the window that answers a request naming a window text.
HWND TargetOf(const std::shared_ptr<Registry>& reg, const std::string& path,
              const IpcRequest& request) {
  const std::string* title = request.hasTitle ? &request.title : nullptr;
  for (HWND h : WindowsOf(reg, path)) {
    if (IsWindow(h) && TitleMatches(h, title)) return h;
  }
  return nullptr;
}

std::pair<IpcStatus, int64_t> Dispatch(const std::shared_ptr<Registry>& reg,
                                       const std::string& path, IpcRequest request) {
  const bool numbered = CrossesProcesses(request.msg);
  // Without a window text the registry alone knows the answer (a destroyed window leaves it at
  // once), so a busy UI thread does not make the window unfindable; posting is thread-safe.
  if (!request.hasTitle && request.op != IpcOp::Send) {
    const std::vector<HWND> windows = WindowsOf(reg, path);
    if (windows.empty()) return {IpcStatus::NoWindow, 0};
    if (request.op == IpcOp::Probe) return {IpcStatus::Ok, 0};
    if (!numbered) return {IpcStatus::Refused, 0};
    const BOOL ok = PostMessage(windows.front(), request.msg, static_cast<WPARAM>(request.wParam),
                                static_cast<LPARAM>(request.lParam));
    return {ok ? IpcStatus::Ok : IpcStatus::Failed, 0};
  }
  switch (request.op) {
    case IpcOp::Probe:
      return RunOnUi(
          [reg, path, request]() -> std::pair<IpcStatus, int64_t> {
            return {TargetOf(reg, path, request) ? IpcStatus::Ok : IpcStatus::NoWindow, 0};
          },
          kUiQuickWaitMs);
    case IpcOp::Post:
      if (!numbered) return {IpcStatus::Refused, 0};
      return RunOnUi(
          [reg, path, request]() -> std::pair<IpcStatus, int64_t> {
            HWND h = TargetOf(reg, path, request);
            if (!h) return {IpcStatus::NoWindow, 0};
            const BOOL ok = PostMessage(h, request.msg, static_cast<WPARAM>(request.wParam),
                                        static_cast<LPARAM>(request.lParam));
            return {ok ? IpcStatus::Ok : IpcStatus::Failed, 0};
          },
          kUiQuickWaitMs);
    case IpcOp::Send:
      if (!numbered && request.msg != WM_COPYDATA) return {IpcStatus::Refused, 0};
      return RunOnUi(
          [reg, path, request = std::move(request)]() mutable -> std::pair<IpcStatus, int64_t> {
            HWND h = TargetOf(reg, path, request);
            if (!h) return {IpcStatus::NoWindow, 0};
            if (request.msg == WM_COPYDATA) {
              COPYDATASTRUCT cds;
              cds.dwData = static_cast<ULONG_PTR>(request.dwData);
              cds.cbData = static_cast<DWORD>(request.data.size());
              cds.lpData = request.data.empty() ? nullptr : request.data.data();
              // The sender's window means nothing here.
              return {IpcStatus::Ok,
                      SendMessage(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds))};
            }
            return {IpcStatus::Ok, SendMessage(h, request.msg, static_cast<WPARAM>(request.wParam),
                                               static_cast<LPARAM>(request.lParam))};
          },
          kUiSendWaitMs);
  }
  return {IpcStatus::Refused, 0};
}

void LeavePeer(Registry& reg, pid_t peer) {
  auto it = reg.perPeer.find(peer);
  if (it != reg.perPeer.end() && --it->second <= 0) reg.perPeer.erase(it);
}

pid_t PeerOf(int fd) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return -1;
  return cred.pid;
}

// Takes the connection off the idle list; true when the accept thread had shut it down.
bool LeaveIdle(Registry& reg, uint64_t id) {
  for (auto it = reg.idle.begin(); it != reg.idle.end(); ++it) {
    if (it->id == id) {
      reg.idle.erase(it);
      return false;
    }
  }
  return true;
}

void ServeConnection(std::shared_ptr<Registry> reg, int fd, uint64_t id, pid_t peer,
                     std::string path) {
  IpcRequest request;
  const bool read = win::detail::IpcReadRequest(fd, kReadTimeoutMs, &request);
  bool dropped = false;
  {
    // Off the idle list before anything else happens to the descriptor, so the accept thread
    // never shuts down one being answered or closed.
    std::lock_guard<std::mutex> lock(reg->mutex);
    dropped = LeaveIdle(*reg, id);
  }
  if (read && !dropped) {
    auto [status, result] = Dispatch(reg, path, std::move(request));
    win::detail::IpcWriteReply(fd, status, result, kReadTimeoutMs);
  }
  ::close(fd);
  std::lock_guard<std::mutex> lock(reg->mutex);
  --reg->serving;
  if (dropped) --reg->dropping;
  LeavePeer(*reg, peer);
  reg->Wake();  // the accept thread may be waiting for a free slot
}

// All slots taken and a connection waiting: the connection that has sat longest without
// sending its request gives up its slot, so one holder of every slot cannot shut out the
// others (a second start handing over its command line). Under the registry's lock.
void DropOldestIdle(Registry& reg) {
  if (reg.idle.empty()) return;
  ::shutdown(reg.idle.front().fd, SHUT_RDWR);
  reg.idle.erase(reg.idle.begin());
  ++reg.dropping;
}

// A connection taken from a listener's backlog that has no slot yet.
struct Waiting {
  int fd;
  pid_t peer;
  std::string path;
  bool ready;  // its first bytes (or its end) have arrived
};

// Too many connections wait: the oldest of the process that has the most of them goes, so one
// that floods the backlog and reconnects never pushes out another process's request.
void DropFloodersOldest(std::vector<Waiting>& waiting) {
  std::map<pid_t, size_t> count;
  for (const Waiting& w : waiting) ++count[w.peer];
  pid_t flooder = waiting.front().peer;
  for (const auto& [peer, n] : count)
    if (n > count[flooder]) flooder = peer;
  auto it = std::find_if(waiting.begin(), waiting.end(),
                         [&](const Waiting& w) { return w.peer == flooder; });
  ::close(it->fd);
  waiting.erase(it);
}

// Starts a slot's thread for the connection; false (and the connection closed) when it could
// not be started. Takes the slot counted by the caller.
bool StartServing(const std::shared_ptr<Registry>& reg, int fd, pid_t peer,
                  const std::string& path) {
  uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(reg->mutex);
    ++reg->serving;
    ++reg->perPeer[peer];
    id = ++reg->nextId;
    reg->idle.push_back({id, fd});
  }
  // Each connection on its own thread: a sent message may take long (a message box), and
  // other requests must still get through meanwhile, as on Windows.
  try {
    std::thread(ServeConnection, reg, fd, id, peer, path).detach();
    return true;
  } catch (const std::system_error&) {
  }
  std::lock_guard<std::mutex> lock(reg->mutex);
  if (LeaveIdle(*reg, id)) --reg->dropping;
  --reg->serving;
  LeavePeer(*reg, peer);
  ::close(fd);
  return false;
}

void AcceptLoop(std::shared_ptr<Registry> reg) {
  // The backlog is emptied at once into this list, so holding it full shuts nobody out; a
  // connection gets a slot only once it has sent something, so silent ones never hold slots.
  std::vector<Waiting> waiting;
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<std::string> paths;
    std::vector<size_t> watched;  // the waiting connections polled, by index
    size_t firstWaiting = 0;
    {
      std::lock_guard<std::mutex> lock(reg->mutex);
      if (reg->stopping) break;
      for (auto& [fd, path] : reg->closing) win::detail::IpcCloseListener(fd, path);
      reg->closing.clear();
      fds.push_back({reg->wake[0], POLLIN, 0});
      paths.emplace_back();
      for (auto& [path, listener] : reg->published) {
        fds.push_back({listener.fd, POLLIN, 0});
        paths.push_back(path);
      }
      firstWaiting = fds.size();
      // Waiting connections are watched only while a slot can be had for them: a free one, or
      // an idle one to drop (one at a time); otherwise they wait until a thread ends.
      const bool slotPossible =
          reg->serving < kMaxServing || (reg->dropping == 0 && !reg->idle.empty());
      // (Those that have spoken are known; they wait for a slot, not for bytes.)
      if (slotPossible)
        for (size_t w = 0; w < waiting.size(); ++w) {
          if (waiting[w].ready) continue;
          fds.push_back({waiting[w].fd, POLLIN, 0});
          watched.push_back(w);
        }
    }
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    if (fds[0].revents) {
      char buf[64];
      while (::read(reg->wake[0], buf, sizeof(buf)) > 0) {
      }
    }
    for (size_t i = firstWaiting; i < fds.size(); ++i)
      if (fds[i].revents) waiting[watched[i - firstWaiting]].ready = true;
    for (size_t i = 1; i < firstWaiting; ++i) {
      if (!fds[i].revents) continue;
      for (;;) {
        const int conn = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (conn < 0) break;
        waiting.push_back({conn, PeerOf(conn), paths[i], false});
        if (waiting.size() > kMaxWaiting) DropFloodersOldest(waiting);
      }
    }
    // Slots to the connections that have spoken, oldest first; one process gets its share of
    // the slots only, so a single one that holds its connections open cannot take them all.
    for (auto it = waiting.begin(); it != waiting.end();) {
      bool free = false, share = false;
      if (it->ready) {
        std::lock_guard<std::mutex> lock(reg->mutex);
        auto peer = reg->perPeer.find(it->peer);
        share = peer == reg->perPeer.end() || peer->second < kMaxPerPeer;
        free = share && reg->serving < kMaxServing;
        if (share && !free && reg->dropping == 0) DropOldestIdle(*reg);
      }
      if (!it->ready || !share) {
        ++it;  // its process waits for one of its own slots to end
        continue;
      }
      if (!free) break;  // a dropped one's thread ends and wakes this loop
      StartServing(reg, it->fd, it->peer, it->path);
      it = waiting.erase(it);
    }
  }
  for (const Waiting& w : waiting) ::close(w.fd);
}

void Publish(HWND h, const std::string& className) {
  const std::string path = win::detail::IpcSocketPath(className);
  if (path.empty()) return;
  std::shared_ptr<Registry> reg = RegistryPtr();
  std::lock_guard<std::mutex> lock(reg->mutex);
  if (reg->stopping) return;
  auto it = reg->published.find(path);
  if (it != reg->published.end()) {
    it->second.windows.push_back(h);
    return;
  }
  Listener listener;
  // A listener about to be closed is still ours: take it back.
  for (auto c = reg->closing.begin(); c != reg->closing.end(); ++c) {
    if (c->second == path) {
      listener.fd = c->first;
      reg->closing.erase(c);
      break;
    }
  }
  if (listener.fd < 0) listener.fd = win::detail::IpcListen(path);
  // Another live process holds the name: its window is the one others find.
  if (listener.fd < 0) return;
  listener.windows.push_back(h);
  reg->published.emplace(path, std::move(listener));
  if (!reg->acceptThread.joinable()) {
    if (::pipe2(reg->wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    reg->owner = ::getpid();
    reg->acceptThread = std::thread(AcceptLoop, reg);
  }
  reg->Wake();
}

void Unpublish(HWND h) {
  std::shared_ptr<Registry> reg = RegistryPtr();
  std::lock_guard<std::mutex> lock(reg->mutex);
  for (auto it = reg->published.begin(); it != reg->published.end(); ++it) {
    auto& windows = it->second.windows;
    for (auto w = windows.begin(); w != windows.end(); ++w) {
      if (*w != h) continue;
      windows.erase(w);
      if (windows.empty()) {
        reg->closing.emplace_back(it->second.fd, it->first);
        reg->published.erase(it);
        reg->Wake();
      }
      return;
    }
  }
}

void OnWindowLifetime(HWND h, const std::string& className, bool created) {
  std::shared_ptr<Registry> reg = RegistryPtr();
  if (created) {
    // Only top-level windows are found, as on Windows; only named classes reach other
    // processes.
    if (!IsTopLevel(h)) return;
    {
      std::lock_guard<std::mutex> lock(reg->mutex);
      reg->local.emplace_back(h, className);
    }
    if (!className.empty()) Publish(h, className);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(reg->mutex);
    auto& local = reg->local;
    for (auto it = local.begin(); it != local.end(); ++it) {
      if (it->first == h) {
        local.erase(it);
        break;
      }
    }
  }
  Unpublish(h);
}

// ---- Windows of other processes ----

struct RemoteTarget {
  std::string path;
  bool hasTitle = false;
  std::string title;
  std::atomic<bool> gone{false};
};

bool CallRemote(RemoteTarget* target, IpcRequest& request, int timeoutMs, int64_t* result) {
  request.hasTitle = target->hasTitle;
  request.title = target->title;
  IpcStatus status = IpcStatus::Failed;
  if (!win::detail::IpcCall(target->path, request, timeoutMs, &status, result)) {
    // No socket file: the process is gone. Otherwise it did not answer in time.
    if (::access(target->path.c_str(), F_OK) != 0) target->gone = true;
    SetLastError(target->gone ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TIMEOUT);
    return false;
  }
  if (status == IpcStatus::NoWindow) target->gone = true;
  if (status != IpcStatus::Ok) {
    SetLastError(status == IpcStatus::Refused ? ERROR_INVALID_PARAMETER
                                              : ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

LRESULT IpcRemoteSend(void* context, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* target = static_cast<RemoteTarget*>(context);
  IpcRequest request;
  request.op = IpcOp::Send;
  request.msg = msg;
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!cds || (cds->cbData && !cds->lpData) || cds->cbData > win::detail::kIpcMaxData) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    request.dwData = cds->dwData;
    const auto* bytes = static_cast<const unsigned char*>(cds->lpData);
    request.data.assign(bytes, bytes + cds->cbData);
  } else if (CrossesProcesses(msg)) {
    request.wParam = wParam;
    request.lParam = lParam;
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int64_t result = 0;
  if (!CallRemote(target, request, static_cast<int>(g_sendTimeoutMs.load()), &result)) return 0;
  return static_cast<LRESULT>(result);
}

BOOL IpcRemotePost(void* context, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!CrossesProcesses(msg)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  IpcRequest request;
  request.op = IpcOp::Post;
  request.msg = msg;
  request.wParam = wParam;
  request.lParam = lParam;
  int64_t result = 0;
  return CallRemote(static_cast<RemoteTarget*>(context), request, kPostTimeoutMs, &result);
}

void RemoteRelease(void* context) { delete static_cast<RemoteTarget*>(context); }

const win::RemoteWindowOps g_remoteOps = {IpcRemoteSend, IpcRemotePost, RemoteRelease};

// One handle per remote class and title, so repeated lookups do not pile up handles.
std::mutex g_remoteMutex;
std::map<std::pair<std::string, std::string>, HWND> g_remoteHandles;

HWND RemoteHandle(const std::string& path, const std::string* title) {
  std::lock_guard<std::mutex> lock(g_remoteMutex);
  // A text filter and no filter are different windows: key them apart.
  HWND& h = g_remoteHandles[{path, title ? "=" + *title : std::string()}];
  if (h) {
    auto* old = static_cast<RemoteTarget*>(win::GetRemoteWindowContext(h));
    if (old && !old->gone) return h;
    win::ReleaseRemoteWindow(h);
    h = nullptr;
  }
  auto target = std::make_unique<RemoteTarget>();
  target->path = path;
  target->hasTitle = title != nullptr;
  if (title) target->title = *title;
  h = win::RegisterRemoteWindow(&g_remoteOps, target.get());
  if (h) target.release();  // RemoteRelease frees it with the handle
  return h;
}

struct AutoEnable {
  AutoEnable() { win::EnableWindowIpc(); }
} g_autoEnable;

}  // namespace

namespace win {

void EnableWindowIpc() {
  static std::once_flag once;
  std::call_once(once, [] { AddWindowLifetimeObserver(OnWindowLifetime); });
}

void SetRemoteSendTimeout(DWORD milliseconds) { g_sendTimeoutMs = milliseconds; }

DWORD GetRemoteSendTimeout() { return g_sendTimeoutMs.load(); }

bool IsOwnWindowClass(const std::string& className) {
  EnableWindowIpc();
  std::shared_ptr<Registry> reg = RegistryPtr();
  const std::string path = win::detail::IpcSocketPath(className);
  std::lock_guard<std::mutex> lock(reg->mutex);
  for (const auto& [h, cls] : reg->local)
    if (win::EqualNoCase(cls, className)) return true;
  return !path.empty() && reg->published.count(path) > 0;
}

RemoteSendResult SendCopyDataToOtherProcess(const std::string& className, ULONG_PTR dwData,
                                            const std::string& bytes, DWORD timeoutMs,
                                            LRESULT* result) {
  if (className.empty() || bytes.size() > win::detail::kIpcMaxData) return RemoteSendResult::Failed;
  if (IsOwnWindowClass(className)) return RemoteSendResult::OwnWindow;
  const std::string path = win::detail::IpcSocketPath(className);
  if (path.empty()) return RemoteSendResult::NoWindow;
  IpcRequest request;
  request.op = IpcOp::Send;
  request.msg = WM_COPYDATA;
  request.dwData = dwData;
  request.data.assign(bytes.begin(), bytes.end());
  IpcStatus status = IpcStatus::Failed;
  int64_t answer = 0;
  // The peer is checked to be another process: a socket of ours is never the other side.
  if (!win::detail::IpcCall(path, request, static_cast<int>(timeoutMs), &status, &answer,
                            /*otherProcessOnly=*/true)) {
    return ::access(path.c_str(), F_OK) != 0 ? RemoteSendResult::NoWindow
                                             : RemoteSendResult::Failed;
  }
  if (status == IpcStatus::NoWindow) return RemoteSendResult::NoWindow;
  if (status != IpcStatus::Ok) return RemoteSendResult::Failed;
  if (result) *result = static_cast<LRESULT>(answer);
  return RemoteSendResult::Ok;
}

void AllowRemoteMessage(UINT msg) {
  if (msg < WM_USER || msg > 0xFFFF) return;
  std::lock_guard<std::mutex> lock(g_allowedMutex);
  std::vector<UINT>& allowed = AllowedMessages();
  if (std::find(allowed.begin(), allowed.end(), msg) == allowed.end()) allowed.push_back(msg);
}

}  // namespace win

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
  win::EnableWindowIpc();
  const std::string title = lpWindowName ? lpWindowName : "";
  const std::string* wanted = lpWindowName ? &title : nullptr;
  std::shared_ptr<Registry> reg = RegistryPtr();
  std::vector<std::pair<HWND, std::string>> local;
  {
    std::lock_guard<std::mutex> lock(reg->mutex);
    local = reg->local;
  }
  for (const auto& [h, cls] : local) {
    if (lpClassName && !win::EqualNoCase(cls, lpClassName)) continue;
    if (IsWindow(h) && IsTopLevel(h) && TitleMatches(h, wanted)) return h;
  }
  // Other processes are reached by class only.
  if (!lpClassName || !*lpClassName) return nullptr;
  const std::string path = win::detail::IpcSocketPath(lpClassName);
  if (path.empty()) return nullptr;
  {
    // The name is ours: the local answer above is the whole answer.
    std::lock_guard<std::mutex> lock(reg->mutex);
    if (reg->published.count(path)) return nullptr;
  }
  IpcRequest probe;
  probe.op = IpcOp::Probe;
  probe.hasTitle = wanted != nullptr;
  probe.title = title;
  IpcStatus status = IpcStatus::Failed;
  int64_t result = 0;
  if (!win::detail::IpcCall(path, probe, kProbeTimeoutMs, &status, &result) ||
      status != IpcStatus::Ok) {
    return nullptr;
  }
  return RemoteHandle(path, wanted);
}

namespace win::detail {

int IpcServingCount() {
  std::shared_ptr<Registry> reg = RegistryPtr();
  std::lock_guard<std::mutex> lock(reg->mutex);
  return reg->serving;
}

}  // namespace win::detail
