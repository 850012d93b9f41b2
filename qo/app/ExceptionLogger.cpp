#include "qo/app/ExceptionLogger.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <sys/mman.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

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
// A stack that ran out leaves no room for the handler: it runs on one of its own. The thread
// that installs the handlers (the program's main thread) takes this one; every thread started
// later gets its own when it starts (pthread_create below).
constexpr size_t kAltStackSize = 64 * 1024;
alignas(16) char g_altStack[kAltStackSize];
struct sigaction g_previous[kSignalCount];
std::atomic<pid_t> g_writer{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void CopyText(char* to, size_t size, const std::string& from) {
  const size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// The same without allocating, for the handler.
void CopyChars(char* to, size_t size, const char* from) {
  size_t n = 0;
  while (from && from[n] && n < size - 1) {
    to[n] = from[n];
    ++n;
  }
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
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
    case SIGTRAP:
      return "SIGTRAP";
    default:
      return "?";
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

// The name of an exception code of the table the report's code line uses; null for others.
const char* ExceptionCodeTableName(uint32_t nCode) {
  static const struct {
    uint32_t code;
    const char* name;
  } kNames[] = {
      {0x80000001, "GUARD_PAGE"},
      {0x80000002, "DATATYPE_MISALIGNMENT"},
      {0x80000003, "BREAKPOINT"},
      {0x80000004, "SINGLE_STEP"},
      {0xC0000005, "ACCESS_VIOLATION"},
      {0xC0000006, "IN_PAGE_ERROR"},
      {0xC0000008, "INVALID_HANDLE"},
      {0xC000001D, "ILLEGAL_INSTRUCTION"},
      {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
      {0xC0000026, "INVALID_DISPOSITION"},
      {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
      {0xC000008D, "FLT_DENORMAL_OPERAND"},
      {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
      {0xC000008F, "FLT_INEXACT_RESULT"},
      {0xC0000090, "FLT_INVALID_OPERATION"},
      {0xC0000091, "FLT_OVERFLOW"},
      {0xC0000092, "FLT_STACK_CHECK"},
      {0xC0000093, "FLT_UNDERFLOW"},
      {0xC0000094, "INT_DIVIDE_BY_ZERO"},
      {0xC0000095, "INT_OVERFLOW"},
      {0xC0000096, "PRIV_INSTRUCTION"},
      {0xC00000FD, "STACK_OVERFLOW"},
  };
  for (const auto& entry : kNames)
    if (entry.code == nCode) return entry.name;
  return nullptr;
}

// The instruction pointer and stack pointer of a signal's context (0 without one).
uintptr_t ContextPc(const void* context) {
#if defined(__x86_64__)
  if (context)
    return static_cast<uintptr_t>(
        static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#endif
  (void)context;
  return 0;
}

uintptr_t ContextSp(const void* context) {
#if defined(__x86_64__)
  if (context)
    return static_cast<uintptr_t>(
        static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RSP]);
#endif
  (void)context;
  return 0;
}

// A fault this close to the stack pointer is the stack running into its guard.
constexpr uintptr_t kStackGuardReach = 64 * 1024;

// One module of the process mapping an address, read from /proc/self/maps with plain reads:
// the file, the number of the file's mapping that holds the address (1-based, in address
// order) and the offset in that mapping.
struct CModulePlace {
  char file[512] = "";
  int section = 0;
  uintptr_t offset = 0;
};

unsigned long long ParseHex(const char*& p) {
  unsigned long long value = 0;
  for (;; ++p) {
    const char c = *p;
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return value;
    value = value << 4 | static_cast<unsigned>(digit);
  }
}

// One line of the maps file: start, end and the file (empty for anonymous memory).
bool ParseMapsLine(const char* line, uintptr_t* start, uintptr_t* end, const char** file) {
  const char* p = line;
  *start = static_cast<uintptr_t>(ParseHex(p));
  if (*p != '-') return false;
  ++p;
  *end = static_cast<uintptr_t>(ParseHex(p));
  // perms, offset, device, inode, then the path after blanks
  for (int column = 0; column < 4; ++column) {
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;
  }
  while (*p == ' ') ++p;
  *file = p;
  return true;
}

bool FindModulePlace(uintptr_t address, CModulePlace* place) {
  const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char lastFile[sizeof place->file] = "";
  int section = 0;
  bool found = false;
  char line[1024];
  size_t length = 0;
  char chunk[2048];
  for (ssize_t n; !found && (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
    for (ssize_t i = 0; i < n && !found; ++i) {
      if (chunk[i] != '\n') {
        if (length < sizeof line - 1) line[length++] = chunk[i];
        continue;
      }
      line[length] = '\0';
      length = 0;
      uintptr_t start = 0, end = 0;
      const char* file = nullptr;
      if (!ParseMapsLine(line, &start, &end, &file)) continue;
      if (std::strcmp(file, lastFile) != 0) {
        CopyChars(lastFile, sizeof lastFile, file);
        section = 0;
      }
      ++section;
      if (address >= start && address < end) {
        CopyChars(place->file, sizeof place->file, file);
        place->section = section;
        place->offset = address - start;
        found = true;
      }
    }
  }
  ::close(fd);
  return found;
}

void WriteRegisters(int fd, const void* context) {
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  const greg_t* r = uc->uc_mcontext.gregs;
  const auto reg = [r](int index) { return static_cast<unsigned long long>(r[index]); };
  const struct {
    const char* name;
    int index;
  } rows[] = {
      {"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI},
      {"RDI", REG_RDI}, {"R8", REG_R8},   {"R9", REG_R9},   {"R10", REG_R10}, {"R11", REG_R11},
      {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15},
  };
  CLine line;
  for (const auto& row : rows)
    line.Text(row.name).Text(":").Hex(reg(row.index), 16).Text("\r\n").WriteTo(fd);
  // The selectors the kernel saves: CS, GS, FS and SS in 16 bits each (no DS or ES in 64-bit).
  const unsigned long long selectors = reg(REG_CSGSFS);
  const auto selector = [selectors](int n) { return (selectors >> (16 * n)) & 0xFFFF; };
  line.Text("CS:RIP:").Hex(selector(0), 4).Text(":").Hex(reg(REG_RIP), 16).Text("\r\n").WriteTo(fd);
  line.Text("SS:RSP:").Hex(selector(3), 4).Text(":").Hex(reg(REG_RSP), 16);
  line.Text("  RBP:").Hex(reg(REG_RBP), 16).Text("\r\n").WriteTo(fd);
  line.Text("FS:").Hex(selector(2), 4).Text("  GS:").Hex(selector(1), 4).Text("\r\n").WriteTo(fd);
  line.Text("Flags:").Hex(reg(REG_EFL), 8).Text("\r\n").WriteTo(fd);
#else
  (void)context;
  CLine line;
  line.Text("(no register layout for this machine)\r\n").WriteTo(fd);
#endif
}

// The frames through the system's unwinder, from the faulting instruction on when the context
// gives it (the frames of the handler itself before it are left out). Each line is the frame's
// address and the unwinder's symbol text for it, which names the module and, where it has
// one, the function and the offset in it.
void WriteCallStack(int fd, uintptr_t pc) {
  CLine line;
  line.Text("\r\nCall stack:\r\n").Text("Address           Function\r\n").WriteTo(fd);
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  int first = 0;
  if (pc) {
    while (first < count && reinterpret_cast<uintptr_t>(frames[first]) != pc) ++first;
    if (first == count) first = 0;
  }
  for (int i = first; i < count; ++i) {
    line.Hex(reinterpret_cast<uintptr_t>(frames[i]), 16).Text("  ");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
      line.Text("\r\n").WriteTo(fd);
      continue;
    }
    ::backtrace_symbols_fd(&frames[i], 1, pipeFds[1]);
    ::close(pipeFds[1]);
    char piece[512];
    for (ssize_t n; (n = ::read(pipeFds[0], piece, sizeof piece)) > 0;) {
      for (ssize_t k = 0; k < n; ++k) {
        if (piece[k] == '\n') continue;
        const char c[2] = {piece[k], '\0'};
        line.Text(c);
      }
    }
    ::close(pipeFds[0]);
    line.Text("\r\n").WriteTo(fd);
  }
}

void NoteDumpSettings() {
  // The user's core limit holds as it stands: a core holds what was in memory (passwords, keys),
  // so there is one only where the user allowed it, and the system makes it 0600.
  struct rlimit limit {};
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
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t own{};
    own.ss_sp = g_altStack;
    own.ss_size = sizeof g_altStack;
    ::sigaltstack(&own, nullptr);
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

uint32_t ExceptionCodeOfSignal(int nSignal, int nCode, uintptr_t faultAddress, uintptr_t sp) {
  // A signal sent by a process (kill, raise, abort) is no fault of an instruction.
  if (nCode > 0) {
    switch (nSignal) {
      case SIGSEGV:
        if (sp && faultAddress + kStackGuardReach >= sp && faultAddress <= sp + kStackGuardReach)
          return 0xC00000FD;
        return 0xC0000005;
      case SIGBUS:
        return nCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
      case SIGILL:
        return nCode == ILL_PRVOPC || nCode == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
      case SIGFPE:
        switch (nCode) {
          case FPE_INTDIV:
            return 0xC0000094;
          case FPE_INTOVF:
            return 0xC0000095;
          case FPE_FLTDIV:
            return 0xC000008E;
          case FPE_FLTOVF:
            return 0xC0000091;
          case FPE_FLTUND:
            return 0xC0000093;
          case FPE_FLTRES:
            return 0xC000008F;
          case FPE_FLTINV:
            return 0xC0000090;
          case FPE_FLTSUB:
            return 0xC000008C;
          default:
            break;
        }
        break;
      case SIGTRAP:
        return nCode == TRAP_TRACE ? 0x80000004 : 0x80000003;
      default:
        break;
    }
  }
  return static_cast<uint32_t>(nSignal);
}

const char* ExceptionCodeText(uint32_t nCode) {
  if (const char* name = ExceptionCodeTableName(nCode)) return name;
  // Any other code is a signal's number: the system's description of it.
  const char* text = nCode < 128 ? ::sigdescr_np(static_cast<int>(nCode)) : nullptr;
  return text ? text : "?";
}

int WriteExceptionReport(const char* name, int nSignal, const siginfo_t* info,
                         const void* context) {
  // One report at a time; a fault while this thread writes one gives up the second.
  const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
  for (pid_t expected = 0; !g_writer.compare_exchange_strong(expected, self); expected = 0) {
    if (expected == self) return 1;
    const struct timespec pause { 0, 1000000 };
    ::nanosleep(&pause, nullptr);
  }

  const std::time_t now = std::time(nullptr);
  CLine path;
  BuildReportPath(path, now);
  const int fd = ::open(path.Terminated(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const bool fault =
        info && info->si_code > 0 &&
        (nSignal == SIGSEGV || nSignal == SIGBUS || nSignal == SIGFPE || nSignal == SIGILL);
    const uintptr_t access = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    const uintptr_t pc = ContextPc(context);
    const uint32_t code =
        ExceptionCodeOfSignal(nSignal, info ? info->si_code : 0, access, ContextSp(context));
    const CCivilTime c = ToLocal(now);
    CLine line;
    for (int i = 0; i < 72; ++i) line.Text("-");
    line.Text("\r\n").WriteTo(fd);
    line.Text("[").Two(c.hour).Text(":").Two(c.minute).Text(":").Two(c.second);
    line.Text("] Exception from [").Text(name ? name : "?").Text("]\r\n").WriteTo(fd);
    line.Text("Exception code: ").Hex(code, 8).Text(" ").Text(ExceptionCodeText(code));
    line.Text("\r\n").WriteTo(fd);
    // The instruction that faulted (for an illegal instruction or a division the signal's
    // address is that instruction too), with the module and the module's mapping holding it.
    const uintptr_t faultAddress =
        pc ? pc : (fault && (nSignal == SIGFPE || nSignal == SIGILL) ? access : 0);
    if (fault && faultAddress) {
      line.Text("Fault address:  ").Hex(faultAddress, 16);
      CModulePlace place;
      if (FindModulePlace(faultAddress, &place))
        line.Text(" ")
            .Hex(static_cast<unsigned>(place.section), 2)
            .Text(":")
            .Hex(place.offset, 16)
            .Text(" ")
            .Text(place.file);
      line.Text("\r\n").WriteTo(fd);
    }
    line.Text("Program: ").Text(g_program).Text(" ").Text(g_version).Text("\r\n").WriteTo(fd);
    line.Text("Process: ").Dec(::getpid()).Text("  Thread: ").Dec(self).Text("\r\n").WriteTo(fd);
    line.Text("Signal: ").Dec(nSignal).Text(" ").Text(SignalName(nSignal));
    if (info) {
      const char* how = SignalCodeName(nSignal, info->si_code);
      if (*how) line.Text(" (").Text(how).Text(")");
    }
    // The memory the program reached for, where the fault was an access.
    if (fault && (nSignal == SIGSEGV || nSignal == SIGBUS)) line.Text(" at ").Hex(access, 16);
    line.Text("\r\n").WriteTo(fd);
    line.Text("Dump: ").Text(g_dumpNote[0] ? g_dumpNote : "none").Text("\r\n").WriteTo(fd);
    if (context) {
      line.Text("\r\nRegisters:\r\n").WriteTo(fd);
      WriteRegisters(fd, context);
    }
    WriteCallStack(fd, pc);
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

// ---- An alternate signal stack for every thread ----

namespace {

// The thread's own alternate stack while it runs; the one it had before (a runtime's smaller
// one, or none) is put back when it ends.
struct CThreadAltStack {
  void* stack = nullptr;
  stack_t previous{};

  void Install() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0) return;
    if (!(current.ss_flags & SS_DISABLE) && current.ss_size >= kAltStackSize) return;
    void* memory = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return;
    stack_t own{};
    own.ss_sp = memory;
    own.ss_size = kAltStackSize;
    if (::sigaltstack(&own, nullptr) != 0) {
      ::munmap(memory, kAltStackSize);
      return;
    }
    stack = memory;
    previous = current;
  }
  ~CThreadAltStack() {
    if (!stack) return;
    stack_t current{};
    // Only while it is still this one, and not in use.
    if (::sigaltstack(nullptr, &current) != 0 || current.ss_sp != stack ||
        (current.ss_flags & SS_ONSTACK))
      return;
    if (previous.ss_flags & SS_DISABLE) {
      stack_t off{};
      off.ss_flags = SS_DISABLE;
      ::sigaltstack(&off, nullptr);
    } else {
      previous.ss_flags = 0;
      ::sigaltstack(&previous, nullptr);
    }
    ::munmap(stack, kAltStackSize);
  }
};

struct CThreadStart {
  void* (*routine)(void*);
  void* arg;
};

void* StartWithAltStack(void* pStart) {
  const CThreadStart start = *static_cast<CThreadStart*>(pStart);
  delete static_cast<CThreadStart*>(pStart);
  static thread_local CThreadAltStack altStack;
  altStack.Install();
  return start.routine(start.arg);
}

using PthreadCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

PthreadCreate NextPthreadCreate() {
  static const PthreadCreate next =
      reinterpret_cast<PthreadCreate>(::dlsym(RTLD_NEXT, "pthread_create"));
  return next;
}

}  // namespace

// Every thread of the program starts here, the libraries' too: a stack overflow on any of them
// then still has room for its report.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr,
                              void* (*routine)(void*), void* arg) noexcept {
  const PthreadCreate next = NextPthreadCreate();
  if (!next) return EAGAIN;
  auto* start = new (std::nothrow) CThreadStart{routine, arg};
  if (!start) return next(thread, attr, routine, arg);
  const int result = next(thread, attr, &StartWithAltStack, start);
  if (result != 0) delete start;
  return result;
}
