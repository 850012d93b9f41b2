/*
 * Provides the PDH performance counter calls on top of /proc and the per-thread CPU clocks. A
 * query holds counters; each collection shifts a new raw pair of readings into every counter that
 * no hook supplies, and formatting turns the difference between the last two pairs into a
 * percentage, so a value needs two collections. Collections run on the caller's thread or on a
 * collector thread owned by the query. Handles are plain numbers looked up in global tables under
 * g_pdhMutex, while the samples and counter lists have locks of their own. An installed hook is
 * asked first, both when a counter is added and when its value is read.
 */
#include "win/CpuLoad.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

#include "win/Path.h"
#include "win/Sync.h"
#include "win/TextCase.h"
#include "win/UiThread.h"

namespace {

enum class Kind { ProcessorBusy, ProcessorIdle, Thread };

// Shared by its query and the global handle table. Path, kind, cpu, tid and hooked are settled
// while the counter is being added; after that only the samples change, under m.
struct Counter {
  uintptr_t handle = 0;
  std::string path;
  Kind kind = Kind::ProcessorBusy;
  int cpu = -1;  // -1: all processors
  pid_t tid = 0;
  // Set when the hook accepted the path. Such a counter is never sampled and has no value without
  // the hook.
  bool hooked = false;
  std::mutex m;  // guards the samples
  // Raw pairs of the last two collections: (busy or idle, total) for processors, (thread CPU
  // time, wall time) in nanoseconds for threads.
  int samples = 0;
  // The latest collection failed to read the source. The older samples are kept, and the next
  // successful collection clears this.
  bool lastMissing = false;
  uint64_t prevA = 0, prevB = 0, curA = 0, curB = 0;
};

struct Query {
  uintptr_t handle = 0;
  std::mutex m;  // guards the counter list
  std::vector<std::shared_ptr<Counter>> counters;
  // Asynchronous collection.
  std::mutex asyncM;
  std::condition_variable asyncCv;
  std::thread collector;
  DWORD intervalSeconds = 0;
  HANDLE event = nullptr;
  bool stop = false;
};

std::mutex g_pdhMutex;
// The tables and the hook are allocated once and never destroyed, so they stay usable by threads
// still running while static objects are torn down.
auto& g_queries = *new std::unordered_map<uintptr_t, std::shared_ptr<Query>>;
auto& g_counters = *new std::unordered_map<uintptr_t, std::shared_ptr<Counter>>;
// Grows by 8 for each query or counter and never goes back, so the handle of a closed query is not
// given out again and its lookup fails.
uintptr_t g_nextPdhHandle = 0x5000'0000'0000;
std::mutex g_hookM;
win::PdhCounterHook& g_pdhHook = *new win::PdhCounterHook;  // empty: no hook

bool CallHook(const std::string& path, PDH_STATUS* status, double* value) {
  win::PdhCounterHook hook;
  {
    std::lock_guard lk(g_hookM);
    if (!g_pdhHook) return false;
    // The hook is copied and then called without the lock, so it may take its time or even replace
    // itself through SetPdhCounterHook. A false result means there is no hook or it does not
    // handle this path.
    hook = g_pdhHook;
  }
  return hook(path, status, value);
}

std::shared_ptr<Query> FindQuery(PDH_HQUERY query) {
  std::lock_guard lk(g_pdhMutex);
  auto it = g_queries.find(reinterpret_cast<uintptr_t>(query));
  return it == g_queries.end() ? nullptr : it->second;
}

uint64_t SteadyNs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// (idle, total) clock ticks of one "cpu" line of /proc/stat; cpu -1 is the sum line. A sampler
// asks for it dozens of times a second: the file stays open (a read from its start gives the
// figures of that moment) and is parsed in place.
bool ReadProcessorTicks(int cpu, uint64_t* idle, uint64_t* total) {
  // Opened once and shared by all threads; pread takes its own offset, so concurrent readers do
  // not disturb each other's position.
  static const int fd = open("/proc/stat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The processor lines come first: a thousand processors fit.
  thread_local std::vector<char> store(1 << 16);
  char* const buf = store.data();
  const size_t size = store.size();
  ssize_t n;
  do {
    // One byte is held back for the terminator that the string functions below rely on.
    n = pread(fd, buf, size - 1, 0);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return false;
  const size_t len = static_cast<size_t>(n);
  buf[len] = '\0';
  char name[16];
  // The trailing space is part of the match: without it "cpu1" would also match the line of
  // "cpu10".
  std::snprintf(name, sizeof name, cpu < 0 ? "cpu " : "cpu%d ", cpu);
  const size_t nameLen = std::strlen(name);
  for (const char* line = buf; *line;) {
    const char* end = std::strchr(line, '\n');
    if (!end) break;  // a line cut off by the end of the buffer
    if (std::strncmp(line, name, nameLen) == 0 && line + nameLen <= end) {
      // user nice system idle iowait irq softirq steal
      uint64_t v[8] = {};
      const char* p = line + nameLen;
      for (auto& x : v) {
        char* next = nullptr;
        x = std::strtoull(p, &next, 10);
        // Kernels that report fewer columns leave the rest at zero. For "cpu0 100 0 50 800 50 0 0
        // 0" idle becomes 800 + 50 = 850 and total 1000. Guest time follows these columns and is
        // left out because user time already contains it.
        if (next == p) break;
        p = next;
      }
      *idle = v[3] + v[4];
      *total = 0;
      for (auto x : v) *total += x;
      return true;
    }
    line = end + 1;
  }
  return false;
}

// CPU time of a thread of this process in nanoseconds.
bool ReadThreadNs(pid_t tid, uint64_t* ns) {
  // The kernel's per-thread CPU clock id for a thread id (the scheduler clock of that thread).
  const clockid_t clock = static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6);
  timespec ts{};
  if (clock_gettime(clock, &ts) == 0) {
    *ns = static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
    return true;
  }
  // Fallback with coarser figures, counted in clock ticks instead of nanoseconds.
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string text;
  if (!std::getline(in, text)) return false;
  // The thread name stands in parentheses and may itself hold spaces or a ')', so the fields are
  // counted from the last one.
  auto close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 1));
  std::vector<std::string> f;
  for (std::string x; fields >> x;) f.push_back(x);
  if (f.size() < 13) return false;  // f[0] is field 3 (state); utime is 14, stime 15
  const uint64_t ticks =
      std::strtoull(f[11].c_str(), nullptr, 10) + std::strtoull(f[12].c_str(), nullptr, 10);
  // At 100 ticks a second one tick is 10,000,000 ns, so 5 ticks give 50 ms.
  const long hz = sysconf(_SC_CLK_TCK);
  *ns = ticks * (1000000000ull / static_cast<uint64_t>(hz > 0 ? hz : 100));
  return true;
}

std::vector<pid_t> ProcessThreads() {
  std::vector<pid_t> tids;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] != '.') tids.push_back(static_cast<pid_t>(std::atoi(e->d_name)));
    }
    closedir(dir);
  }
  // readdir promises no order; sorting by thread id gives the instance numbers in counter paths a
  // definite meaning.
  std::sort(tids.begin(), tids.end());
  return tids;
}

std::string ProgramName() {
  std::string path = win::GetModulePath();
  auto slash = path.find_last_of('/');
  if (slash != std::string::npos) path.erase(0, slash + 1);
  auto dot = path.find_last_of('.');
  // A dot in first place is not taken for an extension, so the name cannot become empty that way.
  if (dot != std::string::npos && dot > 0) path.erase(dot);
  return path;
}

bool SameName(const std::string& a, const std::string& b) { return win::EqualNoCase(a, b); }

// Parses "\Object(instance)\Counter" into the counter; a status on failure.
PDH_STATUS ParseCounterPath(const std::string& path, Counter* c) {
  if (path.size() < 2 || path[0] != '\\') return PDH_CSTATUS_BAD_COUNTERNAME;
  // For "\Processor(_Total)\% Processor Time" open is 10, close 17 and sep 18, which gives
  // "Processor", "_Total" and "% Processor Time". The order test below refuses paths whose
  // parentheses come after the second backslash.
  const auto open = path.find('(');
  const auto close = path.find(')', open == std::string::npos ? 0 : open);
  const auto sep = path.find('\\', 1);
  if (open == std::string::npos || close == std::string::npos || sep == std::string::npos ||
      !(open < close && close < sep) || sep + 1 >= path.size()) {
    return PDH_CSTATUS_BAD_COUNTERNAME;
  }
  const std::string object = path.substr(1, open - 1);
  const std::string instance = path.substr(open + 1, close - open - 1);
  const std::string counter = path.substr(sep + 1);
  if (SameName(object, "Processor")) {
    if (SameName(counter, "% Processor Time")) {
      c->kind = Kind::ProcessorBusy;
    } else if (SameName(counter, "% Idle Time")) {
      c->kind = Kind::ProcessorIdle;
    } else {
      return PDH_CSTATUS_NO_COUNTER;
    }
    if (SameName(instance, "_Total")) {
      c->cpu = -1;
    } else {
      char* end = nullptr;
      const long n = std::strtol(instance.c_str(), &end, 10);
      uint64_t idle = 0, total = 0;
      // The trial read confirms that /proc/stat has a line for this processor, so a number beyond
      // the machine's processors fails here and not at the first collection.
      if (instance.empty() || *end || n < 0 ||
          !ReadProcessorTicks(static_cast<int>(n), &idle, &total)) {
        return PDH_CSTATUS_NO_INSTANCE;
      }
      c->cpu = static_cast<int>(n);
    }
    return PDH_CSTATUS_VALID_DATA;
  }
  if (SameName(object, "Thread")) {
    if (!SameName(counter, "% Processor Time")) return PDH_CSTATUS_NO_COUNTER;
    // A thread instance reads "program/index". The last slash splits it, and the program part must
    // name this process.
    const auto slash = instance.rfind('/');
    if (slash == std::string::npos) return PDH_CSTATUS_NO_INSTANCE;
    if (!SameName(instance.substr(0, slash), ProgramName())) return PDH_CSTATUS_NO_INSTANCE;
    char* end = nullptr;
    const std::string index = instance.substr(slash + 1);
    const long i = std::strtol(index.c_str(), &end, 10);
    if (index.empty() || *end || i < 0) return PDH_CSTATUS_NO_INSTANCE;
    // Index 0 stands for the UI thread, or the main thread while no UI thread is known, whatever
    // its place in the sorted list.
    if (i == 0) {
      c->tid = win::UiThreadId() ? static_cast<pid_t>(win::UiThreadId()) : getpid();
    } else {
      auto tids = ProcessThreads();
      if (static_cast<size_t>(i) >= tids.size()) return PDH_CSTATUS_NO_INSTANCE;
      // The index is resolved to a thread id once. Threads that start or end later do not move the
      // counter to another thread.
      c->tid = tids[static_cast<size_t>(i)];
    }
    c->kind = Kind::Thread;
    return PDH_CSTATUS_VALID_DATA;
  }
  return PDH_CSTATUS_NO_OBJECT;
}

void Collect(Counter& c) {
  if (c.hooked) return;
  uint64_t a = 0, b = 0;
  bool ok;
  // For a thread the total is wall time, read right after the CPU time; for a processor both
  // figures come from the same line.
  if (c.kind == Kind::Thread) {
    ok = ReadThreadNs(c.tid, &a);
    b = SteadyNs();
  } else {
    ok = ReadProcessorTicks(c.cpu, &a, &b);
  }
  // The sources are read before the lock is taken, so a reader formatting a value waits only for
  // the copying below.
  std::lock_guard lk(c.m);
  c.lastMissing = !ok;
  if (!ok) return;
  c.prevA = c.curA;
  c.prevB = c.curB;
  c.curA = a;
  c.curB = b;
  // Stops at 2, which is all that formatting needs to know.
  if (c.samples < 2) ++c.samples;
}

PDH_STATUS CollectQuery(Query& q) {
  // Held for the whole round, so PdhAddCounter waits until it is over. Each counter's own lock is
  // taken inside this one.
  std::lock_guard lk(q.m);
  if (q.counters.empty()) return PDH_NO_DATA;
  for (auto& c : q.counters) Collect(*c);
  return PDH_CSTATUS_VALID_DATA;
}

// The raw pointer stays valid because PdhCloseQuery keeps its reference until this thread has been
// joined.
void CollectorLoop(Query* q) {
  std::unique_lock lk(q->asyncM);
  while (!q->stop) {
    const auto interval = std::chrono::seconds(std::max<DWORD>(q->intervalSeconds, 1));
    // The wait comes first, so the first collection happens one interval after the start. An
    // interval of 0 counts as 1 second.
    if (q->asyncCv.wait_for(lk, interval, [q] { return q->stop; })) break;
    HANDLE event = q->event;
    // Released while collecting, so that a new interval or a close request need not wait for the
    // readings. The event was copied while the lock was still held.
    lk.unlock();
    CollectQuery(*q);
    // Signalled after the collection, so a waiter that wakes up finds the new samples in place.
    if (event) SetEvent(event);
    lk.lock();
  }
}

}  // namespace

PDH_STATUS PdhOpenQuery(LPCSTR dataSource, DWORD_PTR userData, PDH_HQUERY* query) {
  // Only live data is offered; naming a data source is refused.
  if (!query || (dataSource && *dataSource)) return PDH_INVALID_ARGUMENT;
  auto q = std::make_shared<Query>();
  std::lock_guard lk(g_pdhMutex);
  q->handle = g_nextPdhHandle;
  g_nextPdhHandle += 8;
  g_queries.emplace(q->handle, q);
  *query = reinterpret_cast<PDH_HQUERY>(q->handle);
  return PDH_CSTATUS_VALID_DATA;
}

PDH_STATUS PdhAddCounter(PDH_HQUERY query, LPCSTR path, DWORD_PTR userData, PDH_HCOUNTER* counter) {
  if (!path || !counter) return PDH_INVALID_ARGUMENT;
  auto q = FindQuery(query);
  if (!q) return PDH_INVALID_HANDLE;
  auto c = std::make_shared<Counter>();
  c->path = path;
  PDH_STATUS status = PDH_CSTATUS_VALID_DATA;
  // A null value pointer marks this as a question about the path alone. The hook's status decides
  // whether the counter is accepted; only a path it does not handle goes to the parser.
  if (CallHook(c->path, &status, nullptr)) {
    if (status != PDH_CSTATUS_VALID_DATA) return status;
    c->hooked = true;
  } else if ((status = ParseCounterPath(c->path, c.get())) != PDH_CSTATUS_VALID_DATA) {
    return status;
  }
  {
    // The global lock is dropped before the query's lock is taken, so adding a counter never holds
    // both.
    std::lock_guard glk(g_pdhMutex);
    c->handle = g_nextPdhHandle;
    g_nextPdhHandle += 8;
    g_counters.emplace(c->handle, c);
  }
  std::lock_guard lk(q->m);
  q->counters.push_back(c);
  *counter = reinterpret_cast<PDH_HCOUNTER>(c->handle);
  return PDH_CSTATUS_VALID_DATA;
}

PDH_STATUS PdhCollectQueryData(PDH_HQUERY query) {
  auto q = FindQuery(query);
  if (!q) return PDH_INVALID_HANDLE;
  return CollectQuery(*q);
}

PDH_STATUS PdhCollectQueryDataEx(PDH_HQUERY query, DWORD intervalSeconds, HANDLE newDataEvent) {
  auto q = FindQuery(query);
  if (!q) return PDH_INVALID_HANDLE;
  std::lock_guard lk(q->asyncM);
  q->intervalSeconds = intervalSeconds;
  q->event = newDataEvent;
  // The thread is started by the first call; later calls only replace the interval and event of
  // the running one.
  if (!q->collector.joinable()) {
    try {
      q->collector = std::thread(CollectorLoop, q.get());
    } catch (const std::system_error&) {
      return PDH_MEMORY_ALLOCATION_FAILURE;
    }
  } else {
    q->asyncCv.notify_all();
  }
  return PDH_CSTATUS_VALID_DATA;
}

PDH_STATUS PdhGetFormattedCounterValue(PDH_HCOUNTER counter, DWORD format, DWORD* type,
                                       PDH_FMT_COUNTERVALUE* value) {
  if (!value) return PDH_INVALID_ARGUMENT;
  // The reference taken under the lock keeps the counter alive even if its query is closed during
  // the calculation.
  std::shared_ptr<Counter> c;
  {
    std::lock_guard lk(g_pdhMutex);
    auto it = g_counters.find(reinterpret_cast<uintptr_t>(counter));
    if (it != g_counters.end()) c = it->second;
  }
  if (!c) return PDH_INVALID_HANDLE;
  if (type) *type = 0;
  double v = 0;
  PDH_STATUS status = PDH_CSTATUS_VALID_DATA;
  // Asked again on every read, so a hook installed later can also supply values for counters that
  // were parsed normally.
  if (!CallHook(c->path, &status, &v)) {
    if (c->hooked) {
      status = PDH_NO_DATA;
    } else {
      std::lock_guard lk(c->m);
      const uint64_t dA = c->curA - c->prevA;
      const uint64_t dB = c->curB - c->prevB;
      if (c->lastMissing) {
        status = PDH_CSTATUS_NO_INSTANCE;
      } else if (c->samples < 2 || dB == 0) {
        status = PDH_CALC_NEGATIVE_DENOMINATOR;
      } else if (c->kind == Kind::ProcessorBusy) {
        // Busy time is what idle leaves over: with idle up by 50 and total by 200 the result is
        // 100 * 150 / 200 = 75. The min keeps the unsigned subtraction from wrapping when dA is
        // larger than dB.
        v = 100.0 * static_cast<double>(dB - std::min(dA, dB)) / static_cast<double>(dB);
      } else {
        // For an idle counter dA is idle ticks, for a thread it is CPU time: 0.5 s of CPU over 1 s
        // of wall time gives 50.
        v = 100.0 * static_cast<double>(dA) / static_cast<double>(dB);
      }
    }
  }
  value->CStatus = static_cast<DWORD>(status);
  if (status != PDH_CSTATUS_VALID_DATA) {
    value->largeValue = 0;
    return status;
  }
  // The cap also applies to values from the hook: 125 becomes 100 unless the caller passes
  // PDH_FMT_NOCAP100.
  if (!(format & PDH_FMT_NOCAP100)) v = std::min(v, 100.0);
  // Whole-number formats round to the nearest value, so 62.5 becomes 63. LONG wins over LARGE if
  // both are given, and double is used when neither is.
  if (format & PDH_FMT_LONG) {
    value->longValue = static_cast<LONG>(std::lround(v));
  } else if (format & PDH_FMT_LARGE) {
    value->largeValue = std::llround(v);
  } else {
    value->doubleValue = v;
  }
  return PDH_CSTATUS_VALID_DATA;
}

PDH_STATUS PdhCloseQuery(PDH_HQUERY query) {
  std::shared_ptr<Query> q;
  {
    std::lock_guard lk(g_pdhMutex);
    auto it = g_queries.find(reinterpret_cast<uintptr_t>(query));
    if (it == g_queries.end()) return PDH_INVALID_HANDLE;
    // The query leaves the table first, so later calls with this handle fail while the local
    // reference keeps it alive for the shutdown below.
    q = std::move(it->second);
    g_queries.erase(it);
    for (auto& c : q->counters) g_counters.erase(c->handle);
  }
  {
    std::lock_guard lk(q->asyncM);
    // Set under asyncM, so the collector cannot check the flag, miss the wake-up and then sleep
    // through a full interval.
    q->stop = true;
    q->asyncCv.notify_all();
  }
  // Done without asyncM, which the collector needs to finish its loop. A collection in progress is
  // waited for.
  if (q->collector.joinable()) q->collector.join();
  return PDH_CSTATUS_VALID_DATA;
}

namespace win {

// An empty hook switches back to the built-in readings. A call already under way finishes on its
// own copy of the old hook.
void SetPdhCounterHook(PdhCounterHook hook) {
  std::lock_guard lk(g_hookM);
  g_pdhHook = std::move(hook);
}

}  // namespace win
