#include "QOLog/QOLog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "win/Path.h"
#include "win/Thread.h"
#include "win/Time.h"

namespace {

struct Settings {
  std::mutex mutex;
  std::string folder;
  int64_t maxBytes = 0;
  bool purge = false;
  int keepDays = 0;
};
Settings& g_settings = *new Settings;
std::atomic<int> g_levelMask{-1};
std::atomic<bool> g_encrypt{false};
std::atomic<bool> g_finished{false};

// A name part that stays a plain file name.
std::string SafePart(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) {
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
  }
  if (!out.empty() && out[0] == '.') out[0] = '_';
  return out;
}

int DateNumber(const SYSTEMTIME& t) { return t.wYear * 10000 + t.wMonth * 100 + t.wDay; }

// yyyymmdd of the local day `days` before the given one.
int DaysBefore(int date, int days) {
  CTime noon(date / 10000, date / 100 % 100, date % 100, 12, 0, 0);
  CTime then = noon - CTimeSpan(days, 0, 0, 0);
  return then.GetYear() * 10000 + then.GetMonth() * 100 + then.GetDay();
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void QOLogInit(const char* folder, int maxFileMB, int levelMask, BOOL encrypt, BOOL purge,
               int keepDays) {
  {
    std::lock_guard lk(g_settings.mutex);
    g_settings.folder = folder ? win::NativePath(folder) : std::string();
    g_settings.maxBytes = maxFileMB > 0 ? static_cast<int64_t>(maxFileMB) << 20 : 0;
    g_settings.purge = purge && keepDays > 0;
    g_settings.keepDays = keepDays;
  }
  g_levelMask = levelMask;
  g_encrypt = encrypt != FALSE;
  g_finished = false;
}

void QOLogFini() { g_finished = true; }
int QOLogGetLevelMask() { return g_levelMask; }
BOOL QOLogIsEncrypt() { return g_encrypt ? TRUE : FALSE; }

namespace qolog_detail {

// One log's file and its queue. fileMutex guards the file state and is held while lines are
// appended; queueMutex guards only the queued lines, so a writer of lines never waits for the disk.
// A flush takes fileMutex before it takes the queue, so batches reach the file in order.
struct LogFile : std::enable_shared_from_this<LogFile> {
  struct Line {
    int date;
    std::string text;
  };

  std::mutex fileMutex;
  std::atomic<bool> open{false};
  std::string folder, prefix, module;
  bool daily = true;
  std::atomic<bool> writeThrough{false};
  int fd = -1;
  int date = 0;  // day of the open file
  int part = 0;
  int64_t size = 0;
  std::string path;
  std::string unwritten;  // lines of this flush for fd, appended in one write

  std::mutex queueMutex;
  std::vector<Line> queued;
  size_t queuedBytes = 0;
  bool inWriterList = false;

  void Queue(int day, std::string line);
  void Flush() {
    std::lock_guard lk(fileMutex);
    FlushLocked();
  }
  // Appends the queued lines; fileMutex held.
  void FlushLocked() {
    std::vector<Line> lines;
    {
      std::lock_guard q(queueMutex);
      lines.swap(queued);
      queuedBytes = 0;
    }
    for (auto& line : lines) Append(line.date, line.text);
    WriteOut();
  }
  // Adds a line to the bytes for the current file; fileMutex held.
  void Append(int day, const std::string& line) {
    if (!open || !Prepare(day, line.size())) return;
    unwritten += line;
    size += static_cast<int64_t>(line.size());
  }
  void WriteOut() {
    if (unwritten.empty()) return;
    if (fd < 0 || !WriteAll(fd, unwritten)) {
      size -= static_cast<int64_t>(unwritten.size());
    } else if (writeThrough) {
      ::fdatasync(fd);
    }
    unwritten.clear();
  }

  std::string Stem() const { return prefix.empty() ? module : prefix + "_" + module; }

  // GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  std::string PathFor(int day, int n) const {
    std::string name = Stem();
    if (daily) name += "_" + std::to_string(day);
    if (n > 0) name += "_" + std::to_string(n);
    return folder + "/" + name + ".log";
  }
#pragma GCC diagnostic pop

  void CloseFile() {
    WriteOut();
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // Removes this log's day files older than the kept days; other files are left alone.
  void Purge(int today, int keepDays) {
    int oldestKept = DaysBefore(today, keepDays - 1);
    std::string head = Stem() + "_";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> doomed;
    while (dirent* e = ::readdir(dir)) {
      std::string name = e->d_name;
      if (name.size() < head.size() + 8 + 4 || name.compare(0, head.size(), head) != 0 ||
          name.compare(name.size() - 4, 4, ".log") != 0)
        continue;
      std::string rest = name.substr(head.size(), name.size() - head.size() - 4);
      std::string day = rest.substr(0, 8);
      std::string tail = rest.substr(8);
      if (!AllDigits(day) || !(tail.empty() || (tail[0] == '_' && AllDigits(tail.substr(1)))))
        continue;
      if (std::stoi(day) < oldestKept) doomed.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (auto& p : doomed) ::unlink(p.c_str());
  }

  // Makes fd the file for the day with room for `incoming` bytes.
  bool Prepare(int today, size_t incoming) {
    int64_t maxBytes;
    bool purge;
    int keepDays;
    {
      std::lock_guard lk(g_settings.mutex);
      maxBytes = g_settings.maxBytes;
      purge = g_settings.purge;
      keepDays = g_settings.keepDays;
    }
    int day = daily ? today : 0;
    if (fd >= 0 && day != date) CloseFile();
    if (fd < 0) {
      date = day;
      // After a restart the day goes on in its last part, so lines stay in order.
      part = 0;
      struct stat st {};
      while (::stat(PathFor(date, part + 1).c_str(), &st) == 0) ++part;
      if (daily && purge) Purge(today, keepDays);
    }
    for (;;) {
      if (fd < 0) {
        path = PathFor(date, part);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        struct stat st {};
        size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
      }
      if (maxBytes <= 0 || size == 0 || size + static_cast<int64_t>(incoming) <= maxBytes)
        return true;
      CloseFile();
      ++part;
    }
  }
};

}  // namespace qolog_detail

namespace {

using qolog_detail::LogFile;

// A log with more queued than this writes in the caller: memory stays bounded when the disk
// cannot keep up.
constexpr size_t kMaxQueuedBytes = 4u << 20;

// The writer thread of the process. Never stopped: it only waits while nothing is queued, and the
// queue is written out at exit.
struct Writer {
  // Once kDenseBatches batches in a row came within kDense of the one before, a batch waits
  // until kGather after the one before (Run).
  static constexpr std::chrono::milliseconds kDense{1};
  static constexpr int kDenseBatches = 16;
  static constexpr std::chrono::milliseconds kGather{10};
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::vector<std::shared_ptr<LogFile>> logs;  // logs with queued lines
  bool started = false;
  int busy = 0;  // batches taken by the thread and not yet written

  void Run() {
    std::unique_lock lk(mutex);
    auto lastTaken = std::chrono::steady_clock::now() - kGather;
    int dense = 0;  // batches in a row that came within kDense of the one before
    for (;;) {
      wake.wait(lk, [this] { return !logs.empty(); });
      // A steady stream of lines (a line per posted notice at thousands of symbols) is
      // gathered for a while, its logs staying in the list, so that their writers do not wake
      // this thread for each: tens of thousands of wake-ups a second took the processors from
      // the threads that make the lines. Lines after a pause, and a short burst, go at once.
      const auto now = std::chrono::steady_clock::now();
      dense = now - lastTaken < kDense ? dense + 1 : 0;
      if (dense >= kDenseBatches) {
        lk.unlock();
        std::this_thread::sleep_until(lastTaken + kGather);
        lk.lock();
      }
      lastTaken = std::chrono::steady_clock::now();
      std::vector<std::shared_ptr<LogFile>> batch;
      batch.swap(logs);
      ++busy;
      lk.unlock();
      for (auto& log : batch) {
        {
          std::lock_guard q(log->queueMutex);
          log->inWriterList = false;
        }
        log->Flush();
      }
      batch.clear();
      lk.lock();
      --busy;
      idle.notify_all();
    }
  }
  void Add(std::shared_ptr<LogFile> log) {
    std::lock_guard lk(mutex);
    if (!started) {
      started = true;
      std::thread([this] { Run(); }).detach();
      std::atexit(QOLogFlush);
    }
    logs.push_back(std::move(log));
    wake.notify_one();
  }
};
Writer& g_writer = *new Writer;

}  // namespace

void qolog_detail::LogFile::Queue(int day, std::string line) {
  bool wake = false;
  bool full = false;
  {
    std::lock_guard q(queueMutex);
    queuedBytes += line.size();
    queued.push_back({day, std::move(line)});
    full = queuedBytes > kMaxQueuedBytes;
    if (!inWriterList) inWriterList = wake = true;
  }
  if (full) Flush();
  if (wake) g_writer.Add(shared_from_this());
}

void QOLogFlush() {
  std::vector<std::shared_ptr<LogFile>> logs;
  {
    std::lock_guard lk(g_writer.mutex);
    logs.swap(g_writer.logs);
  }
  for (auto& log : logs) {
    {
      std::lock_guard q(log->queueMutex);
      log->inWriterList = false;
    }
    log->Flush();
  }
  // A batch the thread has taken is written by the time it is idle.
  std::unique_lock lk(g_writer.mutex);
  g_writer.idle.wait(lk, [] { return g_writer.busy == 0; });
}

CQOLog::CQOLog() : m(std::make_shared<LogFile>()) {}
CQOLog::~CQOLog() { Close(); }

BOOL CQOLog::Open(const char* folder, const char* prefix, const char* module, BOOL daily,
                  BOOL writeThrough) {
  std::string dir;
  if (folder && *folder) {
    dir = win::NativePath(folder);
  } else {
    std::lock_guard lk(g_settings.mutex);
    dir = g_settings.folder;
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::string mod = SafePart(module);
  // The folder holds one user's logs: private, and so are the parents made for it.
  if (dir.empty() || mod.empty() || !win::CreateDirectories(dir, 0700)) return FALSE;
  std::lock_guard lk(m->fileMutex);
  // Lines queued so far belong to the file open until now.
  m->FlushLocked();
  m->CloseFile();
  m->folder = dir;
  m->prefix = SafePart(prefix);
  m->module = mod;
  m->daily = daily != FALSE;
  m->writeThrough = writeThrough != FALSE;
  m->open = true;
  return TRUE;
}

void CQOLog::Close() {
  std::lock_guard lk(m->fileMutex);
  m->FlushLocked();
  m->CloseFile();
  m->open = false;
}

BOOL CQOLog::IsOpen() const { return m->open ? TRUE : FALSE; }

BOOL CQOLog::IsLevelOn(int level) const {
  return !g_finished && (level & g_levelMask) != 0 ? TRUE : FALSE;
}

void CQOLog::Write(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteV(level, format, args);
  va_end(args);
}

void CQOLog::WriteV(int level, const char* format, va_list args) {
  if (!format || !IsLevelOn(level)) return;
  std::string text;
  {
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof small) {
      text.assign(small, static_cast<size_t>(n));
    } else {
      text.resize(static_cast<size_t>(n) + 1);
      std::vsnprintf(text.data(), text.size(), format, args);
      text.resize(static_cast<size_t>(n));
    }
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();

  SYSTEMTIME now = win::LocalTimeNow();
  char head[80];
  std::snprintf(head, sizeof head, "%04u-%02u-%02u %02u:%02u:%02u.%03u [%u] [%d] ", now.wYear,
                now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                GetCurrentThreadId(), level);
  std::string line = head + text + "\n";

  if (!m->open) return;
  if (!m->writeThrough) {
    m->Queue(DateNumber(now), std::move(line));
    return;
  }
  std::lock_guard lk(m->fileMutex);
  m->FlushLocked();
  m->Append(DateNumber(now), line);
  m->WriteOut();
}

std::string CQOLog::GetFilePath() const {
  std::lock_guard lk(m->fileMutex);
  m->FlushLocked();
  if (!m->open) return {};
  int day = m->daily ? DateNumber(win::LocalTimeNow()) : 0;
  if (m->fd >= 0 && day == m->date) return m->path;
  return m->PathFor(day, 0);
}
