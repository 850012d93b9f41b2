// A second start of the program hands its request to the running instance and ends: the test
// program runs itself as the second process, while this process is the first instance holding
// the single-instance mutex and its frame manager window.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "AppTestSupport.h"
#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/services/ShellCmdData.h"
#include "win/Sync.h"
#include "win/UiThread.h"
#include "win/WndIpc.h"

extern char** environ;

namespace {

using AppSecondStart = AppTest;

constexpr char kArgsVar[] = "QO_SECOND_START_ARGS";
constexpr char kFolderVar[] = "QO_SECOND_START_FOLDER";

// Starts this test program as the second instance with the given arguments (blank-separated).
pid_t SpawnSecondStart(const std::string& args, const std::string& folder) {
  std::vector<std::string> vars = {std::string(kArgsVar) + "=" + args,
                                   std::string(kFolderVar) + "=" + folder};
  for (char** e = environ; *e; ++e) vars.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filter = "--gtest_filter=AppSecondStartChild.DISABLED_Run";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {exe.data(), filter.data(), disabled.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}

// Runs this instance's messages until the child ends; its exit status (-1 on a time-out).
int PumpUntilChildEnds(pid_t pid) {
  int status = 0;
  const bool ended = PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60000);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AppSecondStart, ForwardsItsRequestToTheRunningInstance) {
  CTraceApp first;
  first.m_argv = {"qozRuvo"};
  ASSERT_TRUE(first.InitInstance());
  ASSERT_TRUE(CancelStartLogin());
  Trace().Take();

  struct Case {
    const char* args;
    std::vector<std::string> received;
    int pendingKind;  // the start request the running instance keeps (0: none)
  } cases[] = {
      {"a b", {"copydata 0 13 ShellCmd:a,b,", "msg 1467"}, 0},
      {"x tick 2330.TW", {"copydata 0 24 ShellCmd:x,tick,2330.TW,", "msg 1467"}, 9},
      {"", {"msg 1924 0,0", "OpenMainWindow 1,0"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const pid_t child = SpawnSecondStart(c.args, m_install.string());
    ASSERT_GT(child, 0);
    EXPECT_EQ(PumpUntilChildEnds(child), 0) << "the second start failed its own checks";
    // What the child sent last may still be on its way.
    EXPECT_TRUE(PumpUntil([&] { return Trace().Entries().size() >= c.received.size(); }));
    PumpPosted();
    EXPECT_EQ(Trace().Take(), c.received);
    const CShellCmdData request = *GetPendingShellCmd();
    ClearPendingShellCmd();
    EXPECT_EQ(request.m_nValid ? request.m_nAction : 0, c.pendingKind);
  }
  EndApp(first);
}

TEST_F(AppSecondStart, WithoutARunningWindowSendsNothingAndEnds) {
  const std::string name = std::string(kInstanceMutexName) + "QOZ";
  HANDLE held = CreateMutex(nullptr, FALSE, name.c_str());  // a first instance still starting
  ASSERT_NE(held, nullptr);
  for (const char* arg : {"", "x"}) {
    CTraceApp second;
    second.m_argv = {"qozRuvo"};
    if (*arg) second.m_argv.push_back(arg);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(GetFrameMgr(), nullptr);
    EXPECT_TRUE(second.m_pszRegistryKey.empty()) << "ends before the registry key is set";
    EXPECT_EQ(Trace().Take().back(), "ReadVersionInfo");
    EndApp(second);
  }
  CloseHandle(held);
}

// The second process: started by the test above, never on its own.
TEST(AppSecondStartChild, DISABLED_Run) {
  const char* args = std::getenv(kArgsVar);
  const char* folder = std::getenv(kFolderVar);
  ASSERT_TRUE(args && folder);
  win::EnsureUiApp();
  SetModuleFolderOverride(folder);
  CqoApp app;
  app.m_argv = {"qozRuvo"};
  std::istringstream words(args);
  for (std::string word; words >> word;) app.m_argv.push_back(word);
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(app.m_pszRegistryKey.empty());
  EXPECT_EQ(GetFrameMgr(), nullptr);
  app.ExitInstance();
}

}  // namespace
