// Shared main of every test program: a private scratch folder per process, so tests that
// write the registry or files never see another program's leftovers. A test that starts this
// program again as a child process hands its scratch folder down, so both sides share it.
#include <gtest/gtest.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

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
}  // namespace

const std::filesystem::path& QoTestScratch() { return g_scratch; }

// Programs that run the browser engine define this (returning true) to end without its teardown.
extern "C" bool QoTestQuickExit() __attribute__((weak));

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool own = true;
  if (const char* inherited = std::getenv("QO_TEST_SCRATCH"); inherited && *inherited) {
    g_scratch = inherited;
    own = false;
  } else {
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
