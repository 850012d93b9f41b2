#include "server/common/DailyLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "win/Path.h"
#include "win/Time.h"

CDailyLog::CDailyLog(const std::string& strFolder, const std::string& strName, int nFlushPeriod)
    : m_strFolder(strFolder), m_strName(strName), m_nFlushPeriod(nFlushPeriod) {
  InitializeCriticalSection(&m_cs);
  InitializeCriticalSection(&m_fileCs);
  // Private, with the parents made for it: the logs are one user's.
  win::CreateDirectories(m_strFolder, 0700);
  CDailyLogFlusher::Instance().Register(this);
}

CDailyLog::~CDailyLog() {
  Flush(false);
  CDailyLogFlusher::Instance().Unregister(this);
  DeleteCriticalSection(&m_fileCs);
  DeleteCriticalSection(&m_cs);
}

std::string CDailyLog::GetFileName() const {
  std::string strDay = CTime::GetCurrentTime().Format("%m%d");
  return m_strFolder + "\\" + m_strName + strDay + ".log";
}

size_t CDailyLog::GetPendingCount() {
  CCriticalSectionGuard lock(&m_cs);
  return m_lineEnds.size();
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void CDailyLog::WriteV(const char* pszFormat, va_list args) {
  char szMessage[kMaxMessage + 1];
  vsnprintf(szMessage, sizeof(szMessage), pszFormat, args);
  WriteText(szMessage);
}

void CDailyLog::WriteText(std::string_view strMessage) {
  strMessage = strMessage.substr(0, kMaxMessage);
  // The time stamp changes once a second; a busy writer (a notice per quote) formats it once.
  thread_local int64_t t_stampTime = -1;
  thread_local std::string t_stamp;
  const int64_t now = CTime::GetCurrentTime().GetTime();
  if (now != t_stampTime) {
    t_stamp = "[" + CTime(now).Format("%H:%M:%S") + "] - ";
    t_stampTime = now;
  }
  bool bFull = false;
  {
    CCriticalSectionGuard lock(&m_cs);
    m_pending.append(t_stamp).append(strMessage).append("\r\n");
    m_lineEnds.push_back(m_pending.size());
    bFull = m_pending.size() >= kFlushBytes;
  }
  if (m_nFlushPeriod == 0) {
    Flush(false);
  } else if (bFull && TryEnterCriticalSection(&m_fileCs)) {
    // Written by this writer unless a flush runs (which takes these lines, or the next writer
    // does): at a line per notice a period's lines were hundreds of megabytes, whose buffer
    // grew by copies and fresh pages under the lock the writers wait for.
    Flush(false);
    LeaveCriticalSection(&m_fileCs);
  }
}
#pragma GCC diagnostic pop

namespace {
constexpr size_t kDailyLogKeptBytes = size_t{1} << 26;

// A new day's file is created readable by its owner only (0600), never opened up and narrowed.
std::FILE* OpenForAppend(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "ab");
  if (!file) ::close(fd);
  return file;
}
}  // namespace

void CDailyLog::Flush(bool bForce) {
  CCriticalSectionGuard fileLock(&m_fileCs);
  std::string& text = m_spare;
  std::vector<size_t>& ends = m_spareEnds;
  text.clear();
  ends.clear();
  {
    CCriticalSectionGuard lock(&m_cs);
    text.swap(m_pending);
    ends.swap(m_lineEnds);
  }
  size_t nWritten = 0;  // lines
  if (bForce || !ends.empty()) {
    // The day is the day of writing, not of the line: lines held over midnight go to the new
    // day's file.
    if (std::FILE* pFile = OpenForAppend(win::NativePath(GetFileName()))) {
      const size_t nBytes = std::fwrite(text.data(), 1, text.size(), pFile);
      // A line cut short counts as not written.
      nWritten = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), nBytes) -
                                     ends.begin());
      std::fclose(pFile);
    }
  }
  if (nWritten == ends.size()) {
    // A burst's space is let go once the lines are back to a quarter of it.
    if (text.capacity() > kDailyLogKeptBytes && text.size() < text.capacity() / 4) {
      std::string().swap(text);
      std::vector<size_t>().swap(ends);
    }
    return;
  }
  // What could not be written stays pending, ahead of the lines added meanwhile.
  const size_t nFrom = nWritten ? ends[nWritten - 1] : 0;
  CCriticalSectionGuard lock(&m_cs);
  const size_t nKept = text.size() - nFrom;
  m_pending.insert(0, text, nFrom, nKept);
  for (size_t& end : m_lineEnds) end += nKept;
  m_lineEnds.insert(m_lineEnds.begin(), ends.begin() + static_cast<std::ptrdiff_t>(nWritten),
                    ends.end());
  for (size_t i = 0; i < ends.size() - nWritten; ++i) m_lineEnds[i] -= nFrom;
}

void DailyLogWrite(CDailyLog* pLog, const char* pszFormat, ...) {
  if (!pLog) return;
  va_list args;
  va_start(args, pszFormat);
  pLog->WriteV(pszFormat, args);
  va_end(args);
}

CDailyLogText& CDailyLogText::operator<<(std::string_view text) {
  const size_t n = std::min(text.size(), sizeof(m_sz) - m_nLength);
  std::memcpy(m_sz + m_nLength, text.data(), n);
  m_nLength += n;
  return *this;
}

CDailyLogText& CDailyLogText::operator<<(int nValue) {
  char sz[16];
  const auto [end, ec] = std::to_chars(sz, sz + sizeof(sz), nValue);
  return *this << std::string_view(sz, static_cast<size_t>(end - sz));
}

CDailyLogFlusher& CDailyLogFlusher::Instance() {
  // Built on first use, so it outlives every writer made after it.
  static CDailyLogFlusher s_flusher;
  return s_flusher;
}

CDailyLogFlusher::CDailyLogFlusher() { InitializeCriticalSection(&m_cs); }

CDailyLogFlusher::~CDailyLogFlusher() {
  m_pWorker.reset();
  m_entries.clear();
  DeleteCriticalSection(&m_cs);
}

BOOL CDailyLogFlusher::Register(CDailyLog* pLog) {
  if (!pLog || pLog->GetFlushPeriod() == 0) return TRUE;
  CCriticalSectionGuard lock(&m_cs);
  m_entries.push_back({pLog, CTime::GetCurrentTime().GetTime() + pLog->GetFlushPeriod()});
  if (m_pWorker) return TRUE;
  m_pWorker = std::make_unique<CPeriodicWorker>(this);
  m_pWorker->SetPeriod(kPeriodMs);
  return m_pWorker->Start();
}

BOOL CDailyLogFlusher::Unregister(CDailyLog* pLog) {
  std::unique_ptr<CPeriodicWorker> pWorker;
  BOOL bFound = FALSE;
  {
    CCriticalSectionGuard lock(&m_cs);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it->pLog == pLog) {
        m_entries.erase(it);
        bFound = TRUE;
        break;
      }
    }
    if (m_entries.empty()) pWorker = std::move(m_pWorker);
  }
  // Stopped outside the lock: its tick may be waiting for it.
  pWorker.reset();
  return bFound;
}

bool CDailyLogFlusher::HasWorker() {
  CCriticalSectionGuard lock(&m_cs);
  return m_pWorker != nullptr;
}

int CDailyLogFlusher::OnTick() {
  CCriticalSectionGuard lock(&m_cs);
  time_t now = CTime::GetCurrentTime().GetTime();
  for (const Entry& entry : m_entries) {
    if (entry.due <= now) entry.pLog->Flush(false);
  }
  return 0;
}
