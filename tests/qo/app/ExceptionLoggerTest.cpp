// The crash report: a child process that crashes leaves a readable report in the log folder,
// and reports of the same day are appended to one file.

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "qo/app/ExceptionLogger.h"
#include "support/FileText.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

class ExceptionLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_folder = QoTestScratch() / "install" / "LOG";
    fs::remove_all(m_folder);
  }
  // Configures the logger as start-up does, in this process.
  void Configure() {
    CExceptionLogger::SetLogFolder((QoTestScratch() / "install").string() + "\\LOG\\");
    CExceptionLogger::SetLogPrefix("qo");
    CExceptionLogger::SetProgramInfo("qozRuvo", "6.1.2.3");
  }
  std::string ReportText() { return ReadAll(CExceptionLogger::GetReportPath(std::time(nullptr))); }
  fs::path m_folder;
};

// The reports of a text, each split into its lines (CR LF).
std::vector<std::vector<std::string>> Reports(const std::string& text) {
  const std::string rule(72, '-');
  std::vector<std::vector<std::string>> reports;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == rule) reports.emplace_back();
    if (!reports.empty()) reports.back().push_back(line);
  }
  return reports;
}

bool HasLine(const std::vector<std::string>& report, const std::string& pattern) {
  const std::regex re(pattern);
  for (const std::string& line : report)
    if (std::regex_match(line, re)) return true;
  return false;
}

// Installs the handlers and crashes on an address nobody owns, as a fault of the program would.
void CrashWithALogger() {
  // The system's default comes after the report: the child dies of the signal.
  std::signal(SIGSEGV, SIG_DFL);
  CExceptionLogger::SetLogFolder((QoTestScratch() / "install").string() + "\\LOG\\");
  CExceptionLogger::SetLogPrefix("qo");
  CExceptionLogger::SetProgramInfo("qozRuvo", "6.1.2.3");
  static CExceptionLogger logger;
  *reinterpret_cast<volatile int*>(static_cast<uintptr_t>(16)) = 1;
}

// Recurses until the stack runs out.
int Deeper(int depth) {
  if (depth < 0) return 0;  // never: the stack ends first
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  return Deeper(depth + 1) + frame[0];
}

// The same on a thread of its own, with a small stack, while the logger is installed.
void OverflowOnAWorker() {
  std::signal(SIGSEGV, SIG_DFL);
  CExceptionLogger::SetLogFolder((QoTestScratch() / "install").string() + "\\LOG\\");
  CExceptionLogger::SetLogPrefix("qo");
  CExceptionLogger::SetProgramInfo("qozRuvo", "6.1.2.3");
  static CExceptionLogger logger;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 1 << 20);
  pthread_t thread;
  pthread_create(
      &thread, &attr, [](void*) -> void* { return reinterpret_cast<void*>(Deeper(0)); }, nullptr);
  pthread_join(thread, nullptr);
}

}  // namespace

TEST_F(ExceptionLoggerTest, AStackOverflowOnAnyThreadLeavesAReport) {
  EXPECT_EXIT(OverflowOnAWorker(), ::testing::KilledBySignal(SIGSEGV), "");
  Configure();
  const auto reports = Reports(ReportText());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(HasLine(reports[0], "Exception code: C00000FD STACK_OVERFLOW"));
  EXPECT_TRUE(HasLine(reports[0], "Call stack:"));
}

// Every thread, whoever starts it, runs with an alternate stack the report fits on; its own goes
// with it when it ends.
TEST_F(ExceptionLoggerTest, EveryThreadHasAnAlternateStackOfItsOwn) {
  for (int i = 0; i < 3; ++i) {
    stack_t seen{};
    std::thread([&seen] { ::sigaltstack(nullptr, &seen); }).join();
    EXPECT_FALSE(seen.ss_flags & SS_DISABLE);
    EXPECT_GE(seen.ss_size, 64u * 1024);
  }
}

// The user's core limit holds: the logger never raises it, and a limit of 0 means no core.
TEST_F(ExceptionLoggerTest, TheUsersCoreLimitHolds) {
  EXPECT_EXIT(
      {
        struct rlimit limit {};
        ::getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &limit);
        Configure();
        CExceptionLogger logger;
        struct rlimit now {};
        ::getrlimit(RLIMIT_CORE, &now);
        ::_exit(now.rlim_cur == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        struct rlimit limit {};
        ::getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &limit);
        std::signal(SIGSEGV, SIG_DFL);
        Configure();
        static CExceptionLogger logger;
        *reinterpret_cast<volatile int*>(static_cast<uintptr_t>(16)) = 1;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  Configure();
  const auto reports = Reports(ReportText());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(HasLine(reports[0], R"(Dump: none \(core files are off\))"));
  for (const auto& item : fs::directory_iterator(m_folder))
    EXPECT_EQ(item.path().filename().string().rfind("core", 0), std::string::npos) << item.path();
}

TEST_F(ExceptionLoggerTest, ACrashingProcessLeavesAReportInTheLogFolder) {
  EXPECT_EXIT(CrashWithALogger(), ::testing::KilledBySignal(SIGSEGV), "");
  Configure();
  const std::string path = CExceptionLogger::GetReportPath(std::time(nullptr));
  // "<folder>/qo<YYYYMMDD>.rpt"
  char day[16];
  const std::time_t now = std::time(nullptr);
  std::strftime(day, sizeof day, "%Y%m%d", std::localtime(&now));
  EXPECT_EQ(fs::path(path), m_folder / ("qo" + std::string(day) + ".rpt"));

  const auto reports = Reports(ReadAll(path));
  ASSERT_EQ(reports.size(), 1u);
  const std::vector<std::string>& r = reports[0];
  EXPECT_TRUE(HasLine(r, R"(\[\d\d:\d\d:\d\d\] Exception from \[ExceptionLogger\])"));
  // The first lines in their order: rule, header, code, the faulting instruction.
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[2], "Exception code: C0000005 ACCESS_VIOLATION");
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  // Its mapping of this program and the offset in it, then the program's file.
  EXPECT_TRUE(std::regex_match(
      r[3], std::regex("Fault address:  [0-9A-F]{16} [0-9A-F]{2}:[0-9A-F]{16} " +
                       std::regex_replace(program, std::regex(R"([.+])"), R"(\$&)"))))
      << r[3];
  EXPECT_TRUE(HasLine(r, "Program: qozRuvo 6.1.2.3"));
  EXPECT_TRUE(HasLine(r, R"(Signal: 11 SIGSEGV \(address not mapped\) at 0000000000000010)"));
  EXPECT_TRUE(HasLine(r, "Dump: .+"));
  EXPECT_TRUE(HasLine(r, "Registers:"));
  EXPECT_TRUE(HasLine(r, "RAX:[0-9A-F]{16}"));
  EXPECT_TRUE(HasLine(r, "SS:RSP:[0-9A-F]{4}:[0-9A-F]{16}  RBP:[0-9A-F]{16}"));
  EXPECT_TRUE(HasLine(r, "Flags:[0-9A-F]{8}"));
  // The faulting instruction's address is the one the code line names, and the call stack
  // starts there: at the crashing function, not in the handler.
  const auto rip = std::find_if(
      r.begin(), r.end(), [](const std::string& line) { return line.rfind("CS:RIP:", 0) == 0; });
  ASSERT_NE(rip, r.end());
  const std::string pc = rip->substr(std::string("CS:RIP:0000:").size());
  EXPECT_EQ(r[3].substr(16, 16), pc);
  const auto stack = std::find(r.begin(), r.end(), "Call stack:");
  ASSERT_NE(stack, r.end());
  ASSERT_LT(stack + 2, r.end());
  EXPECT_EQ(stack[1], "Address           Function");
  EXPECT_EQ(stack[2].substr(0, 16), pc) << stack[2];
  EXPECT_NE(stack[2].find(fs::path(program).filename().string()), std::string::npos) << stack[2];
  const auto frames = std::count_if(stack, r.end(), [&](const std::string& line) {
    return line.find(fs::path(program).filename().string()) != std::string::npos;
  });
  EXPECT_GE(frames, 2);
  EXPECT_EQ(std::count_if(stack, r.end(),
                          [](const std::string& line) {
                            return line.find("UnhandledExceptionFilterProc") != std::string::npos;
                          }),
            0)
      << "the handler's own frames are left out";
}

TEST_F(ExceptionLoggerTest, ReportsOfOneDayGoToOneFile) {
  EXPECT_EXIT(CrashWithALogger(), ::testing::KilledBySignal(SIGSEGV), "");
  Configure();
  // A report written directly, without a fault: no address and no registers.
  EXPECT_EQ(WriteExceptionReport(nullptr, SIGFPE, nullptr, nullptr), 1);
  const auto reports = Reports(ReportText());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(HasLine(reports[0], "Signal: 11 SIGSEGV.*"));
  EXPECT_TRUE(HasLine(reports[1], R"(\[\d\d:\d\d:\d\d\] Exception from \[\?\])"));
  // Without a fault record there is no exception of the table: the signal, as the system names it.
  EXPECT_TRUE(HasLine(reports[1], "Exception code: 00000008 Floating point exception"));
  EXPECT_TRUE(HasLine(reports[1], "Signal: 8 SIGFPE"));
  EXPECT_FALSE(HasLine(reports[1], "Fault address:.*"));
  EXPECT_FALSE(HasLine(reports[1], "Registers:"));
  EXPECT_TRUE(HasLine(reports[1], "Call stack:"));
  // Every line of the file ends with CR LF.
  const std::string text = ReportText();
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a bare line feed at " << at;
}

TEST_F(ExceptionLoggerTest, TheFolderIsMadeWithItsParents) {
  const fs::path deep = QoTestScratch() / "a" / "b";
  fs::remove_all(QoTestScratch() / "a");
  CExceptionLogger::SetLogFolder(deep.string() + "//LOG//");
  EXPECT_TRUE(fs::is_directory(deep / "LOG"));
  EXPECT_EQ(CExceptionLogger::GetLogFolder(), deep.string() + "\\LOG\\");
  CExceptionLogger::SetLogPrefix("qo");
  EXPECT_EQ(fs::path(CExceptionLogger::GetReportPath(std::time(nullptr))).parent_path(),
            deep / "LOG");
}

TEST_F(ExceptionLoggerTest, TheHandlersAreInstalledOnceAndPutBack) {
  struct sigaction before {};
  sigaction(SIGBUS, nullptr, &before);
  {
    CExceptionLogger logger;
    EXPECT_TRUE(CExceptionLogger::IsInstalled());
    CExceptionLogger second;  // the first keeps its kept handlers
    struct sigaction now {};
    sigaction(SIGBUS, nullptr, &now);
    EXPECT_EQ(now.sa_sigaction, &UnhandledExceptionFilterProc);
  }
  EXPECT_FALSE(CExceptionLogger::IsInstalled());
  struct sigaction after {};
  sigaction(SIGBUS, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(ExceptionCodeTest, FaultsTakeTheCodesOfTheirKind) {
  constexpr uintptr_t kSp = 0x7ffd00100000;
  const struct {
    int signal, code;
    uintptr_t address;
    uint32_t expected;
    const char* text;
  } cases[] = {
      {SIGSEGV, SEGV_MAPERR, 0x10, 0xC0000005, "ACCESS_VIOLATION"},
      {SIGSEGV, SEGV_ACCERR, 0x401000, 0xC0000005, "ACCESS_VIOLATION"},
      // Just below the stack pointer: the stack ran into its guard.
      {SIGSEGV, SEGV_MAPERR, kSp - 8, 0xC00000FD, "STACK_OVERFLOW"},
      {SIGFPE, FPE_INTDIV, 0x401000, 0xC0000094, "INT_DIVIDE_BY_ZERO"},
      {SIGFPE, FPE_INTOVF, 0x401000, 0xC0000095, "INT_OVERFLOW"},
      {SIGFPE, FPE_FLTDIV, 0x401000, 0xC000008E, "FLT_DIVIDE_BY_ZERO"},
      {SIGFPE, FPE_FLTINV, 0x401000, 0xC0000090, "FLT_INVALID_OPERATION"},
      {SIGILL, ILL_ILLOPC, 0x401000, 0xC000001D, "ILLEGAL_INSTRUCTION"},
      {SIGILL, ILL_PRVOPC, 0x401000, 0xC0000096, "PRIV_INSTRUCTION"},
      {SIGBUS, BUS_ADRALN, 0x401001, 0x80000002, "DATATYPE_MISALIGNMENT"},
      {SIGBUS, BUS_ADRERR, 0x401000, 0xC0000006, "IN_PAGE_ERROR"},
      // Not a fault of an instruction: the signal's number and the system's description.
      {SIGABRT, SI_TKILL, 0, 6, "Aborted"},
      {SIGSEGV, SI_USER, 0, 11, "Segmentation fault"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal) + "/" + std::to_string(c.code));
    const uint32_t code = ExceptionCodeOfSignal(c.signal, c.code, c.address, kSp);
    EXPECT_EQ(code, c.expected);
    EXPECT_STREQ(ExceptionCodeText(code), c.text);
  }
  EXPECT_STREQ(ExceptionCodeText(0xC0000025), "NONCONTINUABLE_EXCEPTION");
  EXPECT_STREQ(ExceptionCodeText(0xE06D7363), "?") << "neither in the table nor a signal";
}
