#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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

using Clock = std::chrono::steady_clock;

// Sockets of this test process live in its own scratch folder, away from other tests.
void UsePrivateRuntimeFolder() {
  const std::string dir = (QoTestScratch() / "run").string();
  setenv("QO_RUNTIME_DIR", dir.c_str(), 1);
}

template <class Pred>
bool PumpIpcUntil(Pred done, int ms) {
  const auto until = Clock::now() + std::chrono::milliseconds(QoScaledMs(ms));
  while (!done()) {
    if (Clock::now() > until) return false;
    PumpWaitingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

constexpr UINT kMsgOpenMainWindow = 1924;
constexpr UINT kMsgAdd = WM_USER + 5;
constexpr UINT kMsgNote = WM_USER + 77;
constexpr UINT kMsgDone = WM_USER + 78;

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
  const auto until = Clock::now() + std::chrono::milliseconds(QoScaledMs(ms));
  while (Clock::now() < until) {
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
