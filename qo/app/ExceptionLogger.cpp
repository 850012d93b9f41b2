#include "qo/app/ExceptionLogger.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "win/Path.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr size_t kPathSize = 1024;
constexpr int kMaxFrames = 64;
constexpr char kReportExtension[] = ".rpt";

// ---- Settings: kept as texts under a lock, and copied into fixed buffers for the handler ----
std::mutex g_mutex;
std::string g_folder = "c:\\";
std::string g_prefix;
char g_nativeFolder[kPathSize] = "";  // ends with '/'
char g_prefixText[64] = "";
char g_program[128] = "";
char g_version[128] = "";
char g_dumpNote[256] = "";
bool g_bCoreInFolder = false;
long g_utcOffset = 0;  // of local time, taken when a setting changes

bool g_bInstalled = false;
struct sigaction g_previous[kSignalCount];
std::atomic<pid_t> g_writer{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void CopyText(char* to, size_t size, const std::string& from) {
  const size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

void RefreshUtcOffset() {
  const std::time_t now = std::time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local)) g_utcOffset = local.tm_gmtoff;
}

// A line of at most 1024 characters, built without the C library's formatting (which may
// allocate or lock); longer text is cut.
class CLine {
 public:
  CLine& Text(const char* text) {
    while (text && *text && m_nLength < sizeof m_szBuffer) m_szBuffer[m_nLength++] = *text++;
    return *this;
  }
  CLine& Dec(long long value) {
    char digits[24];
    int n = 0;
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude && n < 22);
    if (value < 0) digits[n++] = '-';
    while (n) Put(digits[--n]);
    return *this;
  }
  CLine& Hex(unsigned long long value, int width) {
    char digits[17];
    int n = 0;
    do {
      digits[n++] = "0123456789ABCDEF"[value & 0xF];
      value >>= 4;
    } while (value && n < 16);
    while (n < width && n < 16) digits[n++] = '0';
    while (n) Put(digits[--n]);
    return *this;
  }
  CLine& Two(int value) {
    Put(static_cast<char>('0' + value / 10 % 10));
    Put(static_cast<char>('0' + value % 10));
    return *this;
  }
  void WriteTo(int fd) {
    size_t done = 0;
    while (done < m_nLength) {
      const ssize_t n = ::write(fd, m_szBuffer + done, m_nLength - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    m_nLength = 0;
  }
  // The text as a zero-terminated path (cut to fit).
  const char* Terminated() {
    if (m_nLength >= sizeof m_szBuffer) m_nLength = sizeof m_szBuffer - 1;
    m_szBuffer[m_nLength] = '\0';
    return m_szBuffer;
  }

 private:
  void Put(char c) {
    if (m_nLength < sizeof m_szBuffer) m_szBuffer[m_nLength++] = c;
  }
  char m_szBuffer[1024];
  size_t m_nLength = 0;
};

struct CCivilTime {
  int year, month, day, hour, minute, second;
};

// Local calendar time of t with the offset taken last (days from the civil-calendar epoch).
CCivilTime ToLocal(std::time_t t) {
  long long s = static_cast<long long>(t) + g_utcOffset;
  long long days = s / 86400;
  long long rest = s % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  CCivilTime c{};
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest / 60 % 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

void BuildReportPath(CLine& path, std::time_t when) {
  const CCivilTime c = ToLocal(when);
  path.Text(g_nativeFolder).Text(g_prefixText).Dec(c.year).Two(c.month).Two(c.day);
  path.Text(kReportExtension);
}

const char* SignalName(int nSignal) {
  switch (nSignal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "?";
  }
}

const char* SignalCodeName(int nSignal, int nCode) {
  if (nCode == SI_USER) return "sent by a process";
  if (nCode == SI_TKILL) return "raised by the program";
  if (nSignal == SIGSEGV && nCode == SEGV_MAPERR) return "address not mapped";
  if (nSignal == SIGSEGV && nCode == SEGV_ACCERR) return "access not allowed";
  if (nSignal == SIGFPE && nCode == FPE_INTDIV) return "integer divide by zero";
  if (nSignal == SIGFPE && nCode == FPE_INTOVF) return "integer overflow";
  if (nSignal == SIGFPE && nCode == FPE_FLTDIV) return "floating-point divide by zero";
  if (nSignal == SIGILL && nCode == ILL_ILLOPC) return "illegal opcode";
  if (nSignal == SIGILL && nCode == ILL_PRVOPC) return "privileged opcode";
  if (nSignal == SIGBUS && nCode == BUS_ADRALN) return "misaligned address";
  if (nSignal == SIGBUS && nCode == BUS_ADRERR) return "no such physical address";
  return "";
}

void WriteRegisters(int fd, const void* context) {
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  const greg_t* r = uc->uc_mcontext.gregs;
  const struct {
    const char* name;
    int index;
  } rows[][3] = {
      {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}},
      {{"RDX", REG_RDX}, {"RSI", REG_RSI}, {"RDI", REG_RDI}},
      {{"RBP", REG_RBP}, {"RSP", REG_RSP}, {"RIP", REG_RIP}},
      {{"R8 ", REG_R8}, {"R9 ", REG_R9}, {"R10", REG_R10}},
      {{"R11", REG_R11}, {"R12", REG_R12}, {"R13", REG_R13}},
      {{"R14", REG_R14}, {"R15", REG_R15}, {"EFL", REG_EFL}},
  };
  CLine line;
  for (const auto& row : rows) {
    for (int i = 0; i < 3; ++i) {
      if (i) line.Text("  ");
      line.Text(row[i].name).Text(":").Hex(static_cast<unsigned long long>(r[row[i].index]), 16);
    }
    line.Text("\r\n").WriteTo(fd);
  }
#else
  (void)context;
  CLine line;
  line.Text("(no register layout for this machine)\r\n").WriteTo(fd);
#endif
}

// The frames through the system's unwinder; its symbol lines go through a pipe so that each
// line can end the way the report's lines do.
void WriteCallStack(int fd) {
  CLine line;
  line.Text("\r\nCall stack:\r\n").WriteTo(fd);
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  ::backtrace_symbols_fd(frames, count, pipeFds[1]);
  ::close(pipeFds[1]);
  char piece[512];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], piece, sizeof piece);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (piece[i] == '\n') {
        line.Text("\r\n").WriteTo(fd);
      } else {
        const char c[2] = {piece[i], '\0'};
        line.Text(c);
      }
    }
  }
  line.WriteTo(fd);
  ::close(pipeFds[0]);
}

void NoteDumpSettings() {
  struct rlimit limit {};
#if !defined(__SANITIZE_ADDRESS__)
  // A sanitizer's shadow memory would make a core of many terabytes: it keeps them off.
  if (::getrlimit(RLIMIT_CORE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_CORE, &limit);
  }
#endif
  char pattern[256] = {};
  if (FILE* file = std::fopen("/proc/sys/kernel/core_pattern", "r")) {
    if (!std::fgets(pattern, sizeof pattern, file)) pattern[0] = '\0';
    std::fclose(file);
  }
  pattern[std::strcspn(pattern, "\n")] = '\0';
  std::string note;
  g_bCoreInFolder = false;
  if (::getrlimit(RLIMIT_CORE, &limit) != 0 || limit.rlim_cur == 0) {
    note = "none (core files are off)";
  } else if (pattern[0] == '|') {
    note = "the system's crash collector (" + std::string(pattern + 1).substr(0, 120) + ")";
  } else if (std::strchr(pattern, '/')) {
    note = "core file " + std::string(pattern);
  } else {
    note = "core file \"" + std::string(pattern[0] ? pattern : "core") + "\" in the log folder";
    g_bCoreInFolder = true;
  }
  CopyText(g_dumpNote, sizeof g_dumpNote, note);
}

}  // namespace

CExceptionLogger::CExceptionLogger() {
  std::lock_guard lock(g_mutex);
  if (g_bInstalled) return;
  // The unwinder loads its library on first use: not in the handler.
  void* frame[1];
  ::backtrace(frame, 1);
  RefreshUtcOffset();
  NoteDumpSettings();
  if (!g_program[0]) {
    char path[kPathSize] = {};
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) CopyText(g_program, sizeof g_program, std::strrchr(path, '/') + 1);
  }
  struct sigaction action {};
  action.sa_sigaction = &UnhandledExceptionFilterProc;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
  g_bInstalled = true;
  m_bInstaller = true;
}

CExceptionLogger::~CExceptionLogger() {
  std::lock_guard lock(g_mutex);
  if (!m_bInstaller || !g_bInstalled) return;
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
  g_bInstalled = false;
}

bool CExceptionLogger::IsInstalled() {
  std::lock_guard lock(g_mutex);
  return g_bInstalled;
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void CExceptionLogger::SetLogFolder(const std::string& folder) {
  std::string path = folder;
  for (size_t at = path.find("//"); at != std::string::npos; at = path.find("//", at + 1))
    path.replace(at, 2, "\\");
  win::CreateDirectories(path);
  std::string native = win::NativePath(path);
  if (native.empty() || native.back() != '/') native += '/';
  std::lock_guard lock(g_mutex);
  g_folder = path;
  CopyText(g_nativeFolder, sizeof g_nativeFolder, native);
  RefreshUtcOffset();
}
#pragma GCC diagnostic pop

void CExceptionLogger::SetLogPrefix(const std::string& prefix) {
  std::lock_guard lock(g_mutex);
  g_prefix = prefix;
  CopyText(g_prefixText, sizeof g_prefixText, prefix);
}

void CExceptionLogger::SetProgramInfo(const std::string& program, const std::string& version) {
  std::lock_guard lock(g_mutex);
  if (!program.empty()) CopyText(g_program, sizeof g_program, program);
  CopyText(g_version, sizeof g_version, version);
}

std::string CExceptionLogger::GetLogFolder() {
  std::lock_guard lock(g_mutex);
  return g_folder;
}

std::string CExceptionLogger::GetLogPrefix() {
  std::lock_guard lock(g_mutex);
  return g_prefix;
}

std::string CExceptionLogger::GetReportPath(std::time_t when) {
  std::lock_guard lock(g_mutex);
  CLine path;
  BuildReportPath(path, when);
  return path.Terminated();
}

int WriteExceptionReport(const char* name, int nSignal, const siginfo_t* info,
                         const void* context) {
  // One report at a time; a fault while this thread writes one gives up the second.
  const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
  for (pid_t expected = 0; !g_writer.compare_exchange_strong(expected, self); expected = 0) {
    if (expected == self) return 1;
    const struct timespec pause {0, 1000000};
    ::nanosleep(&pause, nullptr);
  }

  const std::time_t now = std::time(nullptr);
  CLine path;
  BuildReportPath(path, now);
  const int fd = ::open(path.Terminated(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const CCivilTime c = ToLocal(now);
    CLine line;
    for (int i = 0; i < 72; ++i) line.Text("-");
    line.Text("\r\n").WriteTo(fd);
    line.Text("[").Two(c.hour).Text(":").Two(c.minute).Text(":").Two(c.second);
    line.Text("] Exception from [").Text(name ? name : "?").Text("]\r\n").WriteTo(fd);
    line.Text("Program: ").Text(g_program).Text(" ").Text(g_version).Text("\r\n").WriteTo(fd);
    line.Text("Process: ").Dec(::getpid()).Text("  Thread: ").Dec(self).Text("\r\n").WriteTo(fd);
    line.Text("Signal: ").Dec(nSignal).Text(" ").Text(SignalName(nSignal));
    if (info) {
      const char* code = SignalCodeName(nSignal, info->si_code);
      if (*code) line.Text(" (").Text(code).Text(")");
    }
    line.Text("\r\n").WriteTo(fd);
    if (info && (nSignal == SIGSEGV || nSignal == SIGBUS || nSignal == SIGFPE ||
                 nSignal == SIGILL)) {
      line.Text("Fault address:  ").Hex(reinterpret_cast<uintptr_t>(info->si_addr), 16);
      line.Text("\r\n").WriteTo(fd);
    }
    line.Text("Dump: ").Text(g_dumpNote[0] ? g_dumpNote : "none").Text("\r\n").WriteTo(fd);
    if (context) {
      line.Text("\r\nRegisters:\r\n").WriteTo(fd);
      WriteRegisters(fd, context);
    }
    WriteCallStack(fd);
    line.Text("\r\n").WriteTo(fd);
    ::fsync(fd);
    ::close(fd);
  }
  g_writer.store(0);
  return 1;
}

void UnhandledExceptionFilterProc(int nSignal, siginfo_t* info, void* context) {
  WriteExceptionReport("ExceptionLogger", nSignal, info, context);
  // The previous handling goes on: back to the kept handler (or the default, which ends the
  // program with a core where the system allows one) and the signal again.
  int index = 0;
  while (index < kSignalCount && kSignals[index] != nSignal) ++index;
  if (index < kSignalCount && g_previous[index].sa_handler != SIG_IGN) {
    ::sigaction(nSignal, &g_previous[index], nullptr);
  } else {
    // An ignored fault would only come back: the default ends it.
    ::signal(nSignal, SIG_DFL);
  }
  struct sigaction now {};
  if (::sigaction(nSignal, nullptr, &now) == 0 && now.sa_handler == SIG_DFL && g_bCoreInFolder &&
      g_nativeFolder[0]) {
    // A core named by a plain pattern lands in the current folder: make that the log folder.
    [[maybe_unused]] const int rc = ::chdir(g_nativeFolder);
  }
  ::raise(nSignal);
}
