#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TestEnv.h"
#include "support/TestTime.h"
#include "win/Messages.h"
#include "win/UiThread.h"
#include "win/Wnd.h"
#include "win/WndIpc.h"
#include "win/detail/IpcSocket.h"

extern char** environ;

namespace {

using IpcClock = std::chrono::steady_clock;

// Sockets of this test process live in its own scratch folder, away from other tests.
void UsePrivateRuntimeFolder() {
  const std::string dir = (QoTestScratch() / "run").string();
  setenv("QO_RUNTIME_DIR", dir.c_str(), 1);
}

template <class Pred>
bool PumpIpcUntil(Pred done, int ms) {
  const auto until = IpcClock::now() + std::chrono::milliseconds(QoScaledMs(ms));
  while (!done()) {
    if (IpcClock::now() > until) return false;
    PumpWaitingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

constexpr UINT kMsgOpenMainWindow = 1924;
constexpr UINT kMsgAdd = WM_USER + 5;
constexpr UINT kMsgNote = WM_USER + 77;
constexpr UINT kMsgDone = WM_USER + 78;
// Carries a heap pointer in wParam inside the program: must never arrive from outside.
constexpr UINT kMsgPointer = 1467;

// The messages these tests let cross; the child process, the same program, allows the same.
[[maybe_unused]] const bool g_testMessagesCross = [] {
  for (UINT msg : {kMsgOpenMainWindow, kMsgAdd, kMsgNote, kMsgDone}) win::AllowRemoteMessage(msg);
  return true;
}();

// A window of this process that writes down the numbered messages reaching it.
class CNumberedLogWnd : public CWnd {
 public:
  std::vector<std::pair<UINT, WPARAM>> seen;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) {
      seen.emplace_back(message, wParam);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool Saw(UINT message) const {
    for (const auto& [m, w] : seen)
      if (m == message) return true;
    return false;
  }
};

size_t ThreadCount() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ++n;
  return n;
}

// Asks the window published under path directly, as another process would.
bool CallOwn(const std::string& path, win::detail::IpcOp op, UINT msg, uint64_t wParam,
             win::detail::IpcStatus* status) {
  win::detail::IpcRequest request;
  request.op = op;
  request.msg = msg;
  request.wParam = wParam;
  int64_t result = 0;
  return win::detail::IpcCall(path, request, QoScaledMs(10000), status, &result);
}

// Connects to path and sends the first bytes of a request header, no more; -1 when the
// connect fails (a full backlog).
int ConnectPartial(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return -1;
  }
  const uint32_t magic = win::detail::kIpcMagic;
  [[maybe_unused]] const ssize_t n = send(fd, &magic, sizeof(magic), MSG_NOSIGNAL);
  return fd;
}

std::string BufferHex(const void* data, size_t size) {
  if (!data) return "-";
  std::string s;
  char b[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(b, sizeof(b), "%02x", static_cast<const unsigned char*>(data)[i]);
    s += b;
  }
  return s;
}

// The window of the child process: writes down what reaches it.
class CReceiverWnd : public CWnd {
 public:
  std::vector<std::string> log;
  bool done = false;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    std::ostringstream line;
    if (message == WM_COPYDATA) {
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      line << "copydata " << wParam << " " << cds->dwData << " " << cds->cbData << " "
           << BufferHex(cds->lpData, cds->cbData);
      log.push_back(line.str());
      return 1000 + static_cast<LRESULT>(cds->cbData);
    }
    if (message == kMsgAdd) {
      line << "send " << message << " " << wParam << " " << lParam;
      log.push_back(line.str());
      return static_cast<LRESULT>(wParam) + lParam;
    }
    if (message == kMsgOpenMainWindow || message == kMsgNote) {
      line << "post " << message << " " << wParam << " " << lParam;
      log.push_back(line.str());
      return 0;
    }
    if (message == kMsgDone) {
      done = true;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Runs this test program again as a child with the given test and environment.
pid_t SpawnChild(const char* filter, const std::vector<std::string>& env) {
  std::vector<std::string> vars(env);
  for (char** e = environ; *e; ++e) {
    // A child that inherits ctest's shard may find its one test in another shard and run none.
    const std::string_view var(*e);
    if (var.starts_with("GTEST_SHARD_INDEX=") || var.starts_with("GTEST_TOTAL_SHARDS=")) continue;
    vars.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filterArg = std::string("--gtest_filter=") + filter;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {exe.data(), filterArg.data(), disabled.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}

bool WaitChild(pid_t pid, int ms, int* status) {
  const auto until = IpcClock::now() + std::chrono::milliseconds(QoScaledMs(ms));
  while (IpcClock::now() < until) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, status, 0);
  return false;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(WndIpc, SocketNamesFollowClassNames) {
  UsePrivateRuntimeFolder();
  const std::string folder = win::detail::IpcRuntimeFolder();
  ASSERT_FALSE(folder.empty());
  struct stat st;
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  using win::detail::IpcSocketPath;
  // Class names compare case-insensitively, as window classes do.
  EXPECT_EQ(IpcSocketPath("QOZFrameMgrQO"), IpcSocketPath("qozframemgrqo"));
  const std::string names[] = {"QOZFrameMgrQO",
                               "QOZFrameMgrQO2",
                               "a/b",
                               "a_b",
                               "../../etc/x",
                               std::string(300, 'Z'),
                               std::string(300, 'Z') + "1",
                               "名稱"};
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    const std::string p = IpcSocketPath(name);
    SCOPED_TRACE(name);
    // One plain file name right inside the folder, short enough for a socket address.
    ASSERT_EQ(p.compare(0, folder.size() + 1, folder + "/"), 0);
    EXPECT_EQ(p.find('/', folder.size() + 1), std::string::npos);
    EXPECT_EQ(p.compare(folder.size() + 1, 2, "w-"), 0);
    EXPECT_LT(p.size(), sizeof(sockaddr_un::sun_path));
    for (const std::string& other : paths) EXPECT_NE(p, other);
    paths.push_back(p);
  }
}

// A runtime folder too long for the readable socket name still publishes windows (under a name
// of the hash alone); one too long for any socket address gets no path at all, never a cut one.
TEST(WndIpc, LongRuntimeFoldersStillPublishOrSaySo) {
  win::EnsureUiApp();
  const std::string base = (QoTestScratch() / "r").string();
  std::filesystem::create_directories(base);
  struct Case {
    size_t length;
    bool reachable;
  } cases[] = {{60, true}, {83, true}, {84, false}, {100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ASSERT_LT(base.size() + 2, c.length);
    const std::string folder = base + "/" + std::string(c.length - base.size() - 1, 'd');
    ASSERT_EQ(folder.size(), c.length);
    setenv("QO_RUNTIME_DIR", folder.c_str(), 1);
    const std::string cls = "QoLongFolderFrameMgr" + std::to_string(getpid());
    const std::string path = win::detail::IpcSocketPath(cls);
    if (!c.reachable) {
      EXPECT_EQ(path, "");
      continue;
    }
    ASSERT_FALSE(path.empty());
    EXPECT_LT(path.size(), sizeof(sockaddr_un::sun_path));
    EXPECT_NE(path, win::detail::IpcSocketPath(cls + "2"));
    CNumberedLogWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, cls.c_str(), "L", WS_POPUP, CRect(0, 0, 9, 9), nullptr, 0));
    win::detail::IpcStatus status = win::detail::IpcStatus::Failed;
    EXPECT_TRUE(CallOwn(path, win::detail::IpcOp::Probe, 0, 0, &status));
    EXPECT_EQ(status, win::detail::IpcStatus::Ok);
    wnd.DestroyWindow();
  }
  UsePrivateRuntimeFolder();
}

TEST(WndIpc, StaleSocketIsReplacedLiveOneIsNot) {
  UsePrivateRuntimeFolder();
  const std::string path = win::detail::IpcSocketPath("StaleTest");
  // A socket file left by a process that died: bound, never unlinked, nobody listening.
  {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    close(fd);
  }
  int live = win::detail::IpcListen(path);
  ASSERT_GE(live, 0);
  // A second owner while the first is alive is refused.
  EXPECT_EQ(win::detail::IpcListen(path), -1);
  win::detail::IpcCloseListener(live, path);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(WndIpc, FindsOwnWindowsByClassAndText) {
  UsePrivateRuntimeFolder();
  win::EnsureUiApp();
  const std::string cls = "QoFindLocal" + std::to_string(getpid());
  EXPECT_EQ(FindWindow(cls.c_str(), nullptr), nullptr);
  {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, cls.c_str(), "Main", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(cls.c_str(), "Inner", WS_CHILD, CRect(0, 0, 5, 5), &top, 7));
    std::string lower = cls;
    for (char& c : lower) c = static_cast<char>(tolower(c));
    EXPECT_EQ(FindWindow(cls.c_str(), nullptr), top.GetSafeHwnd());
    EXPECT_EQ(FindWindow(lower.c_str(), nullptr), top.GetSafeHwnd());
    EXPECT_EQ(FindWindow(cls.c_str(), "Main"), top.GetSafeHwnd());
    EXPECT_EQ(FindWindow(nullptr, "Main"), top.GetSafeHwnd());
    // Only top-level windows are found.
    EXPECT_EQ(FindWindow(cls.c_str(), "Inner"), nullptr);
    EXPECT_EQ(FindWindow(cls.c_str(), "main"), nullptr);
    top.DestroyWindow();
  }
  EXPECT_EQ(FindWindow(cls.c_str(), nullptr), nullptr);
}

TEST(WndIpc, UnknownClassIsNotFound) {
  UsePrivateRuntimeFolder();
  EXPECT_EQ(FindWindow(("QoNobody" + std::to_string(getpid())).c_str(), nullptr), nullptr);
  EXPECT_EQ(FindWindow("", nullptr), nullptr);
}

// The running instance: a window under the class name the parent gives, until told to stop.
TEST(WndIpcChild, DISABLED_Serve) {
  const char* cls = std::getenv("QO_IPC_CHILD_CLASS");
  const char* report = std::getenv("QO_IPC_CHILD_REPORT");
  if (!cls || !report) GTEST_SKIP() << "runs as the child of WndIpc.AcrossProcesses";
  win::EnsureUiApp();
  CReceiverWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, cls, "Receiver", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
  ASSERT_TRUE(PumpIpcUntil([&] { return wnd.done; }, 60000));
  std::string text;
  wnd.GetWindowText(text);
  wnd.log.push_back("text " + text);
  std::ofstream out(report);
  for (const std::string& line : wnd.log) out << line << "\n";
  wnd.DestroyWindow();
}

TEST(WndIpc, AcrossProcesses) {
  UsePrivateRuntimeFolder();
  win::EnsureUiApp();
  const std::string cls = "QOZFrameMgrT" + std::to_string(getpid());
  const std::string report = (QoTestScratch() / "child-report.txt").string();
  const pid_t child = SpawnChild("WndIpcChild.DISABLED_Serve",
                                 {"QO_IPC_CHILD_CLASS=" + cls, "QO_IPC_CHILD_REPORT=" + report});
  ASSERT_GT(child, 0);

  HWND remote = nullptr;
  WaitUntil([&] { return (remote = FindWindow(cls.c_str(), nullptr)) != nullptr; }, 30000);
  ASSERT_NE(remote, nullptr) << "the child never showed its window";
  EXPECT_TRUE(IsWindow(remote));
  EXPECT_EQ(FindWindow(cls.c_str(), nullptr), remote);  // the same handle each time
  EXPECT_NE(FindWindow(cls.c_str(), "Receiver"), nullptr);
  EXPECT_EQ(FindWindow(cls.c_str(), "Someone else"), nullptr);

  // WM_COPYDATA: bytes without a terminating zero, the kind, and the answer come back.
  const char text[] = "ShellCmd:x,tick,2330.TW,";
  COPYDATASTRUCT cds{0, static_cast<DWORD>(std::strlen(text)), const_cast<char*>(text)};
  EXPECT_EQ(SendMessage(remote, WM_COPYDATA, 0x1234, reinterpret_cast<LPARAM>(&cds)),
            1000 + static_cast<LRESULT>(std::strlen(text)));
  COPYDATASTRUCT empty{9, 0, nullptr};
  EXPECT_EQ(SendMessage(remote, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty)), 1000);
  // A numbered message sent: numbers travel, the answer returns.
  EXPECT_EQ(SendMessage(remote, kMsgAdd, 11, -4), 7);
  // Messages that carry pointers never cross.
  EXPECT_EQ(SendMessage(remote, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hijacked")), 0);
  EXPECT_FALSE(PostMessage(remote, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
  EXPECT_FALSE(PostMessage(remote, kMsgPointer, 0x41414141, 0));
  EXPECT_EQ(SendMessage(remote, kMsgPointer, 0x41414141, 0), 0);
  // Posted, in order.
  EXPECT_TRUE(PostMessage(remote, kMsgOpenMainWindow, 0, 0));
  EXPECT_TRUE(PostMessage(remote, kMsgNote, 5, -3));
  EXPECT_TRUE(PostMessage(remote, kMsgDone, 0, 0));

  int status = 0;
  ASSERT_TRUE(WaitChild(child, 30000, &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadLines(report), (std::vector<std::string>{
                                   "copydata 0 0 24 " + BufferHex(text, std::strlen(text)),
                                   "copydata 0 9 0 -",
                                   "send " + std::to_string(kMsgAdd) + " 11 -4",
                                   "post 1924 0 0",
                                   "post " + std::to_string(kMsgNote) + " 5 -3",
                                   "text Receiver",
                               }));

  // The other process is gone: nothing answers any more.
  EXPECT_EQ(SendMessage(remote, kMsgAdd, 1, 1), 0);
  EXPECT_FALSE(PostMessage(remote, kMsgNote, 0, 0));
  EXPECT_EQ(FindWindow(cls.c_str(), nullptr), nullptr);
}

TEST(WndIpc, ReceiverRefusesMessagesNotAllowed) {
  UsePrivateRuntimeFolder();
  win::EnsureUiApp();
  const std::string cls = "QoRefuse" + std::to_string(getpid());
  CNumberedLogWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, cls.c_str(), "R", WS_POPUP, CRect(0, 0, 9, 9), nullptr, 0));
  const std::string path = win::detail::IpcSocketPath(cls);
  using win::detail::IpcOp;
  using win::detail::IpcStatus;
  // The bare 48-byte frame a hostile process writes: message 1467 with a made-up pointer.
  for (IpcOp op : {IpcOp::Post, IpcOp::Send}) {
    IpcStatus status = IpcStatus::Ok;
    ASSERT_TRUE(CallOwn(path, op, kMsgPointer, 0x4141414141414141ull, &status));
    EXPECT_EQ(status, IpcStatus::Refused);
    ASSERT_TRUE(CallOwn(path, op, WM_USER + 300, 1, &status));
    EXPECT_EQ(status, IpcStatus::Refused);
  }
  // An allowed message still gets through, after the refused ones.
  IpcStatus status = IpcStatus::Failed;
  ASSERT_TRUE(CallOwn(path, IpcOp::Post, kMsgNote, 3, &status));
  EXPECT_EQ(status, IpcStatus::Ok);
  ASSERT_TRUE(PumpIpcUntil([&] { return wnd.Saw(kMsgNote); }, 10000));
  EXPECT_FALSE(wnd.Saw(kMsgPointer));
  EXPECT_FALSE(wnd.Saw(WM_USER + 300));
  wnd.DestroyWindow();
}

TEST(WndIpc, PayloadIsReservedOnlyAsItArrives) {
  using win::detail::IpcRequestHeader;
  struct Case {
    uint32_t announced;
    uint32_t sent;
    bool complete;
  };
  const Case cases[] = {
      {win::detail::kIpcMaxData, 0, false},       // a header alone
      {win::detail::kIpcMaxData, 100000, false},  // some of it, then the peer stops
      {300000, 300000, true},                     // a whole payload of several chunks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.announced);
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    IpcRequestHeader h{};
    h.magic = win::detail::kIpcMagic;
    h.version = win::detail::kIpcVersion;
    h.op = static_cast<uint16_t>(win::detail::IpcOp::Send);
    h.msg = WM_COPYDATA;
    h.cbData = c.announced;
    std::vector<unsigned char> payload(c.sent);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i * 7);
    std::thread writer([&] {
      std::string frame(reinterpret_cast<const char*>(&h), sizeof(h));
      frame.append(payload.begin(), payload.end());
      for (size_t off = 0; off < frame.size();) {
        const ssize_t n = write(sv[1], frame.data() + off, frame.size() - off);
        if (n <= 0) break;
        off += static_cast<size_t>(n);
      }
      shutdown(sv[1], SHUT_WR);
    });
    win::detail::IpcRequest request;
    const bool ok = win::detail::IpcReadRequest(sv[0], QoScaledMs(10000), &request);
    writer.join();
    close(sv[0]);
    close(sv[1]);
    EXPECT_EQ(ok, c.complete);
    if (c.complete) {
      EXPECT_EQ(request.data, payload);
    } else {
      // What was held is what arrived, give or take one read chunk: never the announced size.
      EXPECT_LE(request.data.capacity(), 2 * size_t{c.sent} + 2 * win::detail::kIpcReadChunk);
    }
  }
}

// The holder of TEST SlotAndBacklogHoldersDoNotShutOutANewRequest: as many connections as it
// can get, each starting a request and saying no more, connected again whenever dropped.
TEST(WndIpcChild, DISABLED_Hold) {
  const char* path = std::getenv("QO_IPC_HOLD_PATH");
  const char* report = std::getenv("QO_IPC_HOLD_REPORT");
  if (!path || !report) GTEST_SKIP() << "runs as the child of WndIpc.SlotAndBacklogHolders...";
  std::vector<int> held;
  for (int i = 0; i < 64; ++i) {
    const int fd = ConnectPartial(path);
    if (fd >= 0) held.push_back(fd);
  }
  std::ofstream(report) << held.size() << "\n";
  const auto until = IpcClock::now() + std::chrono::minutes(5);  // the parent ends it long before
  while (IpcClock::now() < until) {
    std::vector<pollfd> fds;
    for (int fd : held) fds.push_back({fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 20) <= 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      close(held[i]);
      held[i] = ConnectPartial(path);
      if (held[i] < 0) held[i] = open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
  }
}

// Another same-user process that holds serving slots with requests it never finishes, fills the
// backlog and reconnects whatever is dropped must not shut out a second start.
TEST(WndIpc, SlotAndBacklogHoldersDoNotShutOutANewRequest) {
  UsePrivateRuntimeFolder();
  win::EnsureUiApp();
  const std::string cls = "QoHold" + std::to_string(getpid());
  CNumberedLogWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, cls.c_str(), "H", WS_POPUP, CRect(0, 0, 9, 9), nullptr, 0));
  const std::string path = win::detail::IpcSocketPath(cls);
  const std::string report = (QoTestScratch() / "hold-report.txt").string();
  std::filesystem::remove(report);
  const pid_t child = SpawnChild("WndIpcChild.DISABLED_Hold",
                                 {"QO_IPC_HOLD_PATH=" + path, "QO_IPC_HOLD_REPORT=" + report});
  ASSERT_GT(child, 0);
  // The most slots taken at once, from the holder's start to the end of the new request.
  std::atomic<bool> done{false};
  std::atomic<int> most{0};
  std::thread watch([&] {
    while (!done) {
      most = std::max(most.load(), win::detail::IpcServingCount());
      std::this_thread::yield();
    }
  });
  const bool held = PumpIpcUntil(
      [&] {
        return std::filesystem::exists(report) &&
               win::detail::IpcServingCount() >= win::detail::kIpcMaxPerPeer;
      },
      30000);
  win::detail::IpcStatus status = win::detail::IpcStatus::Failed;
  const bool called = CallOwn(path, win::detail::IpcOp::Post, kMsgNote, 4, &status);
  done = true;
  watch.join();
  // The holder never had more than its share; the new request had a slot of its own.
  EXPECT_TRUE(held);
  EXPECT_LE(most.load(), win::detail::kIpcMaxPerPeer + 1);
  kill(child, SIGKILL);
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  ASSERT_TRUE(called);
  EXPECT_EQ(status, win::detail::IpcStatus::Ok);
  EXPECT_TRUE(PumpIpcUntil([&] { return wnd.Saw(kMsgNote); }, 10000));
  wnd.DestroyWindow();
}

TEST(WndIpc, ConnectionThreadsAreBounded) {
  UsePrivateRuntimeFolder();
  win::EnsureUiApp();
  const std::string cls = "QoFlood" + std::to_string(getpid());
  CNumberedLogWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, cls.c_str(), "F", WS_POPUP, CRect(0, 0, 9, 9), nullptr, 0));
  const std::string path = win::detail::IpcSocketPath(cls);
  using win::detail::IpcStatus;
  IpcStatus status = IpcStatus::Failed;
  // Served once, so the accept thread is there before counting.
  ASSERT_TRUE(CallOwn(path, win::detail::IpcOp::Probe, 0, 0, &status));
  const size_t before = ThreadCount();
  const size_t limit = static_cast<size_t>(win::detail::kIpcMaxServing);
  const size_t perPeer = static_cast<size_t>(win::detail::kIpcMaxPerPeer);

  // Clients that connect, start a request and say no more.
  std::vector<int> clients;
  for (int i = 0; i < 60; ++i) {
    const int fd = ConnectPartial(path);
    if (fd >= 0) clients.push_back(fd);
  }
  ASSERT_GT(clients.size(), limit);
  // The slots are the bound; the process's thread count may briefly hold a served thread that
  // is still ending next to its successor, and other threads of the process, so it gets slack
  // (unbounded, 60 clients would make 60 threads).
  size_t most = 0, mostServing = 0;
  auto watch = [&] {
    const size_t now = ThreadCount();
    if (now > before) most = std::max(most, now - before);
    mostServing = std::max(mostServing, static_cast<size_t>(win::detail::IpcServingCount()));
  };
  // The server takes connections until this process's share of the slots is full, and no further.
  // (The thread count alone cannot show the slots filling: the probe's thread may still be ending.)
  EXPECT_TRUE(PumpIpcUntil(
      [&] {
        watch();
        return static_cast<size_t>(win::detail::IpcServingCount()) >= perPeer;
      },
      5000));
  // Hanging up frees the slots; the waiting connections are served in turn, still bounded,
  // and a real request gets through after them.
  for (int fd : clients) close(fd);
  ASSERT_TRUE(CallOwn(path, win::detail::IpcOp::Post, kMsgNote, 9, &status));
  EXPECT_EQ(status, IpcStatus::Ok);
  EXPECT_TRUE(PumpIpcUntil(
      [&] {
        watch();
        return wnd.Saw(kMsgNote);
      },
      10000));
  watch();
  EXPECT_LE(mostServing, limit);
  EXPECT_LE(most, 2 * limit);
  wnd.DestroyWindow();
}
