#pragma once
// The log library. Each library of the program opens its own log object in the installation's
// log folder and writes printf-style lines with a level; a line is written only when its level
// bit is in the process-wide level mask (QOLogInit). Levels are the QOLOG_* constants below.
//
// Files: <folder>/<prefix>_<module>_<yyyymmdd>.log, one per local day ("Log/Qo_QO_20261216.log");
// when a day's file reaches the size limit the day goes on in <...>_<yyyymmdd>_1.log, _2 and so
// on. A log opened without the daily switch writes <prefix>_<module>.log. Lines are UTF-8:
//
//   2026-12-16 09:30:01.123 [4711] [64] QO App InitInstance
//
// (local time to the millisecond, thread id, level, text without its trailing line breaks).
// Each line is whole in one append, so lines of several threads, objects or processes never mix.
//
// Write formats the line in the caller and queues it; one writer thread of the process appends
// queued lines to their files, so a caller never waits for the disk. A log opened write-through
// writes in the caller instead. Lines of one log reach its file in the order they were written.
//
// The encryption switch is kept and answered (QOLogIsEncrypt) but files are written in the
// clear; nothing secret may be logged in the first place.

#include <cstdarg>
#include <memory>
#include <string>

#include "win/Types.h"

namespace qolog_detail {
struct LogFile;
}

#if defined(__GNUC__)
#define QOLOG_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define QOLOG_PRINTF(fmt, first)
#endif

// Line levels, one bit each; the number is what a line and the level mask carry.
constexpr int QOLOG_ERROR = 8;     // a failure: something the caller asked for did not happen
constexpr int QOLOG_WARNING = 16;  // something unusual that the caller got over
constexpr int QOLOG_INFO = 64;     // a notable event: start, end, settings, a choice made
constexpr int QOLOG_TRACE = 256;   // detailed traces, off in the default mask (255)

// Settings of every log of the process:
//   folder     default folder of logs opened without one (Windows-style or native);
//   maxFileMB  size limit of one file in megabytes (0: none);
//   levelMask  levels written (a line of level L is written when L & levelMask);
//   encrypt    kept, see above;
//   purge      remove files older than keepDays days when a log opens a day's file;
//   keepDays   days kept, today included.
// Before QOLogInit every level is written, without size limit or purge.
void QOLogInit(const char* folder, int maxFileMB, int levelMask, BOOL encrypt, BOOL purge,
               int keepDays);
// Ends logging: later lines are dropped until the next QOLogInit. Lines queued before are kept.
void QOLogFini();
// Appends every queued line of every log to its file before it returns (readers of log files,
// the end of the process).
void QOLogFlush();
int QOLogGetLevelMask();
BOOL QOLogIsEncrypt();

class CQOLog {
 public:
  CQOLog();
  ~CQOLog();
  CQOLog(const CQOLog&) = delete;
  CQOLog& operator=(const CQOLog&) = delete;

  // folder null or empty: the folder of QOLogInit. The folder is created when missing.
  // daily: one file per day (else one file); writeThrough: every line is written in the caller and
  // reaches the disk before Write returns (for records that must survive a crash, at a cost). FALSE when the folder
  // cannot be created or a name is empty.
  BOOL Open(const char* folder, const char* prefix, const char* module, BOOL daily = TRUE,
            BOOL writeThrough = FALSE);
  void Close();
  BOOL IsOpen() const;

  BOOL IsLevelOn(int level) const;
  void Write(int level, const char* format, ...) QOLOG_PRINTF(3, 4);
  void WriteV(int level, const char* format, va_list args) QOLOG_PRINTF(3, 0);

  // The file the next line goes to (native); empty when not open. Queued lines are appended
  // first, so a reader of that file sees every line written before.
  std::string GetFilePath() const;

 private:
  // Shared with the writer thread, which may still hold it while this object goes.
  std::shared_ptr<qolog_detail::LogFile> m;
};
