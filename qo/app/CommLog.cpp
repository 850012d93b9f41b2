#include "qo/app/CommLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include <pugixml.hpp>

#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"
#include "win/Path.h"

IMPLEMENT_DYNCREATE(CCommLogRecord, CXTPReportRecord)

namespace {

constexpr UINT kCommLogRealTimeText = 37172;
constexpr UINT kCommLogActReportText = 37173;
constexpr const char kCommLogRoot[] = "CommLog";
constexpr const char kCommLogElement[] = "Log";
constexpr const char kCommLogKindAttr[] = "CommLogType";
constexpr const char kCommLogTimeAttr[] = "Time";
constexpr const char kCommLogDescAttr[] = "Desc";
// Only the program reads these files: any fixed form that reads back unchanged serves.
constexpr const char kCommLogTimeFormat[] = "%Y-%m-%d %H:%M:%S";

CTime ParseCommLogTime(const char* text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return CTime();
  return CTime(y, mo, d, h, mi, s);
}

// The closing tag that every append writes last.
constexpr const char kCommLogClose[] = "</CommLog>\n";

bool ParseCommLog(const std::string& bytes, pugi::xml_document& doc) {
  return doc.load_buffer(bytes.data(), bytes.size()) && doc.child(kCommLogRoot);
}

// A file whose last append was cut short (a writer killed inside it) keeps every whole entry:
// what follows the last one is dropped and the root closed again. An entry ends in a quote and
// "/>", which no attribute value holds (the XML library writes its quotes as references).
bool RepairedCommLog(const std::string& bytes, std::string& repaired) {
  constexpr char kEntryEnd[] = "\" />";
  const size_t root = bytes.find("<CommLog>");
  const size_t end = bytes.rfind(kEntryEnd);
  if (root == std::string::npos || end == std::string::npos || end < root) return false;
  repaired = bytes.substr(0, end + std::strlen(kEntryEnd)) + "\n" + kCommLogClose;
  return true;
}

bool LoadCommLogDocument(const std::string& path, pugi::xml_document& doc) {
  std::string bytes;
  if (!win::ReadFileBytes(path, bytes)) return false;
  if (ParseCommLog(bytes, doc)) return true;
  std::string repaired;
  return RepairedCommLog(bytes, repaired) && ParseCommLog(repaired, doc);
}

// The "Log" element of an entry as it stands in the file, one level in.
std::string CommLogElementText(const CCommLogEntry& entry) {
  pugi::xml_document doc;
  pugi::xml_node log = doc.append_child(kCommLogElement);
  log.append_attribute(kCommLogKindAttr) = static_cast<unsigned>(entry.m_nKind);
  log.append_attribute(kCommLogTimeAttr) = entry.m_time.Format(kCommLogTimeFormat).c_str();
  log.append_attribute(kCommLogDescAttr) = entry.m_strDesc.c_str();
  std::ostringstream out;
  log.print(out, "\t", pugi::format_default, pugi::encoding_utf8, 1);
  return out.str();
}

// The whole day's document with the element at its end, written at once over the old file.
BOOL RewriteCommLog(const std::string& path, const std::string& bytes, const std::string& element) {
  std::string body;
  pugi::xml_document doc;
  std::string repaired;
  if (!bytes.empty() && ParseCommLog(bytes, doc)) {
    std::ostringstream out;
    for (pugi::xml_node log : doc.child(kCommLogRoot).children())
      log.print(out, "\t", pugi::format_default, pugi::encoding_utf8, 1);
    body = out.str();
  } else if (!bytes.empty() && RepairedCommLog(bytes, repaired) && ParseCommLog(repaired, doc)) {
    body = repaired.substr(0, repaired.size() - std::strlen(kCommLogClose));
    body = body.substr(body.find("<CommLog>") + std::strlen("<CommLog>"));
    if (!body.empty() && body.front() == '\n') body.erase(0, 1);
  }
  const std::string text =
      std::string("<?xml version=\"1.0\"?>\n<CommLog>\n") + body + element + kCommLogClose;
  return win::WriteFileAtomic(path, text, 0600) ? TRUE : FALSE;
}

// Appends one entry: the element and the closing tag written in one go over the old closing
// tag, so the cost is the entry's, not the day's. A file that does not end in the closing tag
// (new, empty, cut short or written otherwise) is written whole instead.
BOOL AppendCommLogEntry(const std::string& path, const CCommLogEntry& entry) {
  // The writer thread and a direct save must not write over the same closing tag.
  static std::mutex appending;
  std::lock_guard lock(appending);
  const std::string element = CommLogElementText(entry);
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return RewriteCommLog(path, std::string(), element);
  struct stat st {};
  char tail[64] = {};
  off_t at = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const off_t size = static_cast<off_t>(sizeof tail);
    const off_t from = st.st_size > size ? st.st_size - size : 0;
    const ssize_t n = ::pread(fd, tail, static_cast<size_t>(st.st_size - from), from);
    const std::string text(tail, n > 0 ? static_cast<size_t>(n) : 0);
    const size_t close = text.rfind("</CommLog>");
    if (close != std::string::npos &&
        text.find_first_not_of(" \t\r\n", close + std::strlen("</CommLog>")) == std::string::npos)
      at = from + static_cast<off_t>(close);
  }
  if (at < 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    std::string bytes;
    win::ReadFileBytes(path, bytes);
    return RewriteCommLog(path, bytes, element);
  }
  const std::string piece = element + kCommLogClose;
  const bool ok =
      ::pwrite(fd, piece.data(), piece.size(), at) == static_cast<ssize_t>(piece.size()) &&
      ::ftruncate(fd, at + static_cast<off_t>(piece.size())) == 0;
  ::close(fd);
  return ok ? TRUE : FALSE;
}

// Temporaries of a whole rewrite are named "<file>.tmp<pid>.<n>": one whose writer is gone
// was left by a writer killed on the way and is removed.
void RemoveStaleTemporaries(const std::string& folder) {
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = item.path().filename().string();
    const size_t tmp = name.rfind(".xml.tmp");
    if (tmp == std::string::npos || !item.is_regular_file(error)) continue;
    const long pid = std::strtol(name.c_str() + tmp + std::strlen(".xml.tmp"), nullptr, 10);
    // A writer that still runs (this program or another of the user's) may be inside its write.
    if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    std::filesystem::remove(item.path(), error);
  }
}

// The writer: entries queue on the UI thread and reach their files on a thread of its own.
class CCommLogWriter {
 public:
  ~CCommLogWriter() {
    {
      std::lock_guard lock(m_lock);
      m_bStop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }
  void Post(std::string path, const CCommLogEntry& entry) {
    {
      std::lock_guard lock(m_lock);
      if (m_queue.size() >= kMaxQueued) {
        ++m_nDropped;
        return;
      }
      CCommLogEntry copy;
      copy.m_nKind = entry.m_nKind;
      copy.m_time = entry.m_time;
      copy.m_strDesc = entry.m_strDesc;
      m_queue.emplace_back(std::move(path), std::move(copy));
      if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_changed.notify_all();
  }
  void Flush() {
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_bBusy; });
  }

 private:
  // Beyond this many entries waiting for a file that cannot keep up, new ones reach the
  // windows only.
  static constexpr size_t kMaxQueued = 100000;

  void Run() {
    std::unique_lock lock(m_lock);
    for (;;) {
      m_changed.wait(lock, [this] { return m_bStop || !m_queue.empty(); });
      if (m_queue.empty()) return;
      auto [path, entry] = std::move(m_queue.front());
      m_queue.pop_front();
      m_bBusy = true;
      lock.unlock();
      AppendCommLogEntry(path, entry);
      lock.lock();
      m_bBusy = false;
      m_changed.notify_all();
    }
  }

  std::mutex m_lock;
  std::condition_variable m_changed;
  std::deque<std::pair<std::string, CCommLogEntry>> m_queue;
  bool m_bBusy = false;
  bool m_bStop = false;
  size_t m_nDropped = 0;
  std::thread m_thread;
};

CCommLogWriter& Writer() {
  static CCommLogWriter writer;
  return writer;
}

}  // namespace

std::string GetCommLogFolder() { return win::GetUserStateFolder() + "/CommLog"; }

void EnsureCommLogFolder() {
  const std::string folder = GetCommLogFolder();
  const DWORD attributes = ::GetFileAttributes(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    RemoveStaleTemporaries(folder);
    return;
  }
  win::CreateDirectories(folder);
}

void QueueCommLogEntries(int nKind, const CCommLogEntries& entries) {
  for (const auto& entry : entries)
    if (entry) Writer().Post(GetCommLogFilePath(nKind, CTime::GetCurrentTime()), *entry);
}

void FlushCommLog() { Writer().Flush(); }

std::string GetCommLogFilePath(int nKind, CTime day) {
  return GetCommLogFolder() + "/" + (nKind == 1 ? "CommActRpt" : "CommRT") + day.Format("%Y%m%d") +
         ".xml";
}

BOOL LoadSaveCommLog(BOOL bLoad, int nKind, CCommLogEntries& entries) {
  if (bLoad) {
    entries.clear();
    // What is queued belongs to the day's file already.
    FlushCommLog();
    pugi::xml_document doc;
    if (!LoadCommLogDocument(GetCommLogFilePath(nKind, CTime::GetCurrentTime()), doc)) return FALSE;
    for (pugi::xml_node log : doc.child(kCommLogRoot).children(kCommLogElement)) {
      auto entry = std::make_unique<CCommLogEntry>();
      entry->m_nKind = static_cast<int>(log.attribute(kCommLogKindAttr).as_uint());
      entry->m_time = ParseCommLogTime(log.attribute(kCommLogTimeAttr).value());
      entry->m_strDesc = log.attribute(kCommLogDescAttr).value();
      entries.push_back(std::move(entry));
    }
    return TRUE;
  }
  BOOL ok = TRUE;
  for (const auto& entry : entries) {
    if (!entry) continue;
    // The day is taken at each write: entries after midnight go to the next day's file.
    if (!AppendCommLogEntry(GetCommLogFilePath(nKind, CTime::GetCurrentTime()), *entry)) ok = FALSE;
  }
  return ok;
}

// ---- The grid record ----

std::string CCommLogRecord::KindName(int nKind) {
  return win::LoadStringText(nKind != 0 ? kCommLogActReportText : kCommLogRealTimeText);
}

CCommLogRecord::CCommLogRecord() {
  AddItem(new CXTPReportRecordItemDateTime(CTime::GetCurrentTime()));
  AddItem(new CXTPReportRecordItemText());
  AddItem(new CXTPReportRecordItemText());
}

CCommLogRecord::CCommLogRecord(std::unique_ptr<CCommLogEntry> pEntry)
    : m_pEntry(std::move(pEntry)) {
  const CCommLogEntry& entry = *m_pEntry;
  auto* time = new CXTPReportRecordItemDateTime(entry.m_time);
  time->SetFormatString("%Y/%m/%d %H:%M:%S");
  AddItem(time);
  AddItem(new CXTPReportRecordItemText(KindName(entry.m_nKind)));
  AddItem(new CXTPReportRecordItemText(entry.m_strDesc));
}

CCommLogRecord::~CCommLogRecord() = default;
