// Shared main of every test program: a private scratch folder per process, so tests that
// write the registry or files never see another program's leftovers. A test that starts this
// program again as a child process hands its scratch folder down, so both sides share it.
#include <gtest/gtest.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TestEnv.h"
#include "win/ModalHook.h"
#include "win/TextMetrics.h"

// Leaks inside third-party libraries only; each entry says why.
extern "C" const char* __lsan_default_suppressions() {
  return
      // fontconfig keeps its configuration and pattern caches for the life of the process.
      "leak:libfontconfig.so\n"
      // Qt's platform plugin and font database hold process-lifetime singletons.
      "leak:libQt6Gui.so\n"
      "leak:libQt6Core.so\n"
      "leak:libqoffscreen.so\n"
      // glib's type system registrations (Qt's event dispatcher) are never freed.
      "leak:libglib-2.0.so\n"
      "leak:libgobject-2.0.so\n"
      // The browser engine keeps its browser-side objects until the process ends; a test
      // process never shuts the engine down.
      "leak:libQt6WebEngineCore.so\n";
}

// GCC 12's runtime guesses the size of a module's thread-local block (modules opened at run
// time: Qt's plugins, ours) from the 16 bytes before it whenever the block starts 16 bytes into
// a page, a layout of glibc before 2.25. On glibc 2.36 those bytes are the allocator's chunk
// header, so now and then the exit's leak check scans a made-up range and its tracer dies on
// signal 11 after every case passed. The blocks need no guess: they are allocations of the
// dynamic linker, which the leak check counts among its roots.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {
std::filesystem::path g_scratch;

// A modal call that no script answered would have blocked a real user: fail the test.
class CUnansweredModalCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { win::ClearModalErrors(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const std::string& e : win::ModalErrors()) ADD_FAILURE() << "modal call: " << e;
    win::ClearModalErrors();
  }
};
// A program whose cases each start the whole application (it starts once per process) runs each
// case in a process of its own. Under the sanitizers a process start costs a third of a
// processor-second (loading the libraries, registering their globals), so ctest starts one
// process per shard (QO_TEST_FORK_EACH=1, qo_test's PROCESS_PER_TEST) and that process forks a
// child per case before anything of the program has run: the child starts from the loaded
// program, runs its one case with a scratch folder of its own, and ends as a process ends (the
// leak check included).
constexpr int kCaseLimitSeconds = 300;

// The cases of this shard, by their full names (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX).
std::vector<std::string> ShardCases() {
  const char* total = std::getenv("GTEST_TOTAL_SHARDS");
  const char* index = std::getenv("GTEST_SHARD_INDEX");
  const int shards = total ? std::atoi(total) : 1;
  const int shard = index ? std::atoi(index) : 0;
  std::vector<std::string> cases;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  int n = 0;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
      if (name.find("DISABLED_") != std::string::npos) continue;
      if (shards <= 1 || n % shards == shard) cases.push_back(name);
      ++n;
    }
  }
  return cases;
}

bool OnlyThread() {
  std::error_code ec;
  int threads = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++threads;
  return threads == 1;
}

// Waits for the case's process; one that outlives the limit is killed.
int WaitCase(pid_t child, const std::string& name) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kCaseLimitSeconds);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      std::printf("[  FAILED  ] %s: its process ended on signal %d\n", name.c_str(),
                  WTERMSIG(status));
      return 1;
    }
    if (done < 0) return 1;
    if (std::chrono::steady_clock::now() > limit) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      std::printf("[  FAILED  ] %s: still running after %d s, killed\n", name.c_str(),
                  kCaseLimitSeconds);
      return 1;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
}
}  // namespace

const std::filesystem::path& QoTestScratch() { return g_scratch; }

// Programs that run the browser engine define this (returning true) to end without its teardown.
extern "C" bool QoTestQuickExit() __attribute__((weak));

namespace {
int RunCases(bool own);

// The exit's leak check names each leaked block's frames to match them against the
// suppressions (by module, then by function), and the sanitizer's symbolizer reads a module's
// symbols the first time it names a frame there: done once here, before the forks, each case's
// process starts with them read instead of reading them again (over half of the cases' leak
// checks: a shard of test_qo_frame took 13.6 processor-seconds, now 10.9).
void ReadSymbolsBeforeTheForks() {
#if defined(__SANITIZE_ADDRESS__)
  char name[256];
  void* (*allocate)(std::size_t) = &::operator new;
  for (void* pc : {reinterpret_cast<void*>(&std::malloc), reinterpret_cast<void*>(allocate),
                   reinterpret_cast<void*>(&ReadSymbolsBeforeTheForks)})
    __sanitizer_symbolize_pc(pc, "%m %f", name, sizeof name);
#endif
}

// Runs the shard's cases one by one, each in a child; 0 when all passed.
int RunEachCaseAlone(int argc, char** argv) {
  ReadSymbolsBeforeTheForks();
  const std::vector<std::string> cases = ShardCases();
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
  unsetenv("QO_TEST_FORK_EACH");
  std::vector<std::string> failed;
  for (const std::string& name : cases) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      return 1;
    }
    if (child == 0) {
      GTEST_FLAG_SET(filter, name);
      std::exit(RunCases(true));
    }
    if (WaitCase(child, name) != 0) failed.push_back(name);
  }
  std::printf("[==========] %zu cases, each in its own process (%s)\n", cases.size(),
              argc > 0 ? argv[0] : "");
  for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
  std::printf(failed.empty() ? "[  PASSED  ] all of them\n" : "[  FAILED  ] %zu of them\n",
              failed.size());
  return failed.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* inherited = std::getenv("QO_TEST_SCRATCH");
  const bool own = !(inherited && *inherited);
  const char* forkEach = std::getenv("QO_TEST_FORK_EACH");
  // Only a whole program's shard is split (a filter names cases already), and only while the
  // program is one thread: a fork copies the calling thread alone.
  if (own && forkEach && std::string(forkEach) == "1" && GTEST_FLAG_GET(filter) == "*" &&
      !GTEST_FLAG_GET(list_tests) && OnlyThread())
    return RunEachCaseAlone(argc, argv);
  return RunCases(own);
}

namespace {
int RunCases(bool own) {
  if (!own) g_scratch = std::getenv("QO_TEST_SCRATCH");
  if (own) {
    const char* base = std::getenv("QO_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    g_scratch = root / ("qo-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(g_scratch);
    std::filesystem::create_directories(g_scratch / "home");
    std::filesystem::create_directories(g_scratch / "registry");
    std::filesystem::create_directories(g_scratch / "run");
    std::filesystem::permissions(g_scratch / "run", std::filesystem::perms::owner_all);
    setenv("QO_TEST_SCRATCH", g_scratch.c_str(), 1);
  }
  setenv("HOME", (g_scratch / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_scratch / "home" / ".config").c_str(), 1);
  // The program's logs (win::GetUserLogFolder).
  setenv("XDG_STATE_HOME", (g_scratch / "home" / ".local" / "state").c_str(), 1);
  setenv("QO_REGISTRY_DIR", (g_scratch / "registry").c_str(), 1);
  // Sockets and lock files of named windows and mutexes: private to this test process tree.
  setenv("QO_RUNTIME_DIR", (g_scratch / "run").c_str(), 1);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("TZ", "Asia/Taipei", 1);
  tzset();
  ::testing::UnitTest::GetInstance()->listeners().Append(new CUnansweredModalCheck);
  // Text is measured with the fixed-width test font so layouts are exact in every test.
  win::UseTestFontMetrics(true);
  int rc = RUN_ALL_TESTS();
  if (own) {
    std::error_code ec;
    std::filesystem::remove_all(g_scratch, ec);
  }
  if (QoTestQuickExit && QoTestQuickExit()) {
    // The program's leaks are checked now; the process then ends without the libraries'
    // own teardown (the browser engine's threads can fault while it shuts down).
#if defined(__SANITIZE_ADDRESS__)
    if (__lsan_do_recoverable_leak_check() != 0 && rc == 0) rc = 1;
#endif
    std::fflush(nullptr);
    _exit(rc);
  }
  return rc;
}
}  // namespace
