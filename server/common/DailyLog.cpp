#include "server/common/DailyLog.h"

#include <fcntl.h>
#include <unistd.h>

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
  return m_lines.size();
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void CDailyLog::WriteV(const char* pszFormat, va_list args) {
  char szMessage[kMaxMessage + 1];
  vsnprintf(szMessage, sizeof(szMessage), pszFormat, args);
  // The time stamp changes once a second; a busy writer (a notice per quote) formats it once.
  thread_local int64_t t_stampTime = -1;
  thread_local std::string t_stamp;
  const int64_t now = CTime::GetCurrentTime().GetTime();
  if (now != t_stampTime) {
    t_stamp = "[" + CTime(now).Format("%H:%M:%S") + "] - ";
    t_stampTime = now;
  }
  std::string strLine;
  strLine.reserve(t_stamp.size() + std::strlen(szMessage) + 2);
  strLine.append(t_stamp).append(szMessage).append("\r\n");
  {
    CCriticalSectionGuard lock(&m_cs);
    m_lines.push_back(std::move(strLine));
  }
  if (m_nFlushPeriod == 0) Flush(false);
}
#pragma GCC diagnostic pop

namespace {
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
  std::deque<std::string> lines;
  {
    CCriticalSectionGuard lock(&m_cs);
    lines.swap(m_lines);
  }
  if (bForce || !lines.empty()) {
    // The day is the day of writing, not of the line: lines held over midnight go to the new
    // day's file.
    if (std::FILE* pFile = OpenForAppend(win::NativePath(GetFileName()))) {
      while (!lines.empty()) {
        if (std::fwrite(lines.front().data(), 1, lines.front().size(), pFile) !=
            lines.front().size())
          break;
        lines.pop_front();
      }
      std::fclose(pFile);
    }
  }
  if (lines.empty()) return;
  // What could not be written stays pending, ahead of the lines added meanwhile.
  CCriticalSectionGuard lock(&m_cs);
  for (auto it = m_lines.begin(); it != m_lines.end(); ++it) lines.push_back(std::move(*it));
  m_lines.swap(lines);
}

void DailyLogWrite(CDailyLog* pLog, const char* pszFormat, ...) {
  if (!pLog) return;
  va_list args;
  va_start(args, pszFormat);
  pLog->WriteV(pszFormat, args);
  va_end(args);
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
