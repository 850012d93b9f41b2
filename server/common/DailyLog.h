#pragma once
// Text logs of the engine libraries kept apart from the log library: one file per module name and
// local calendar day, "<folder>\<name><mmdd>.log", lines "[HH:MM:SS] - text\r\n". Lines wait in
// memory and are written by the library's flusher, or at once for a writer without a flush
// period. Each shared library that links this code keeps its own flusher.

#include <cstdarg>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/common/PeriodicWorker.h"
#include "win/Sync.h"
#include "win/Types.h"

#if defined(__GNUC__)
#define MV_DAILYLOG_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define MV_DAILYLOG_PRINTF(fmt, first)
#endif

class CDailyLog {
 public:
  // Creates the folder and its parents (private, 0700; an existing one is fine) and registers
  // with the flusher. Files are created 0600.
  // nFlushPeriod in seconds; 0 writes every line at once.
  CDailyLog(const std::string& strFolder, const std::string& strName, int nFlushPeriod);
  // Flush(false), then unregisters.
  ~CDailyLog();
  CDailyLog(const CDailyLog&) = delete;
  CDailyLog& operator=(const CDailyLog&) = delete;

  // Appends one line (the message cut to 1023 characters); written at once without a flush
  // period, and with one once kFlushBytes are pending.
  void WriteV(const char* pszFormat, va_list args) MV_DAILYLOG_PRINTF(2, 0);
  // The same for a message made already (a writer on a per-notice road formats its own).
  void WriteText(std::string_view strMessage);
  // Writes the pending lines to today's file. Lines stay pending when the file cannot be opened.
  void Flush(bool bForce);

  // The file lines written now go to (Windows-style path, as the flusher builds it).
  std::string GetFileName() const;
  const std::string& GetFolder() const { return m_strFolder; }
  const std::string& GetName() const { return m_strName; }
  int GetFlushPeriod() const { return m_nFlushPeriod; }
  size_t GetPendingCount();

  static constexpr int kMaxMessage = 1023;
  // Pending bytes at which the writer that reaches them writes them out without waiting for the
  // period (a writer with a period; a flush under way takes them instead).
  static constexpr size_t kFlushBytes = size_t{4} << 20;

 private:
  std::string m_strFolder;
  std::string m_strName;
  CRITICAL_SECTION m_cs;      // the pending lines: a writer never waits for the file
  CRITICAL_SECTION m_fileCs;  // one flush at a time, so lines reach the file in order
  // The pending lines one after the other, and where each ends: a busy writer (a line per
  // notice, hundreds of thousands a second) makes no allocation of its own per line, and the
  // space written out is kept for the next lines.
  std::string m_pending;
  std::vector<size_t> m_lineEnds;
  std::string m_spare;  // under m_fileCs: the buffer being written, then kept for reuse
  std::vector<size_t> m_spareEnds;
  int m_nFlushPeriod;
};

// printf-style line to a writer; nothing for a null writer.
void DailyLogWrite(CDailyLog* pLog, const char* pszFormat, ...) MV_DAILYLOG_PRINTF(2, 3);

// Builds a message of texts and numbers without a format, cut as WriteV cuts: for a line
// written at every notice, where printf's parsing was most of its cost.
class CDailyLogText {
 public:
  CDailyLogText& operator<<(std::string_view text);
  CDailyLogText& operator<<(int nValue);
  std::string_view View() const { return {m_sz, m_nLength}; }

 private:
  char m_sz[CDailyLog::kMaxMessage];
  size_t m_nLength = 0;
};

// Flushes the writers that have a flush period: every 5 seconds, each writer whose due time
// (registration time plus its period) has passed. Its thread exists only while such a writer is
// registered.
class CDailyLogFlusher : public CWorkerTask {
 public:
  // The library's one flusher.
  static CDailyLogFlusher& Instance();

  CDailyLogFlusher();
  ~CDailyLogFlusher() override;

  // 1 when registered (or not needed: flush period 0) and the flushing thread runs.
  BOOL Register(CDailyLog* pLog);
  // Whether the writer was registered; the thread stops with the last writer.
  BOOL Unregister(CDailyLog* pLog);
  bool HasWorker();

  int OnStart() override { return 0; }
  int OnTick() override;
  void OnEnd() override {}

  static constexpr int kPeriodMs = 5000;

 private:
  struct Entry {
    CDailyLog* pLog;  // not owned: each log unregisters itself
    time_t due;
  };
  CRITICAL_SECTION m_cs;  // the entries and the worker
  std::vector<Entry> m_entries;
  std::unique_ptr<CPeriodicWorker> m_pWorker;
};
