#pragma once
// The communication log: day-by-day XML files of the connections' events, kind 0 for the
// real-time data connection and kind 1 for the active reports. Each entry is a time, a kind and
// a one-line description, appended to the day's file of its kind ("CommRT<yyyymmdd>.xml",
// "CommActRpt<yyyymmdd>.xml") in the user's "CommLog" folder. The folder is the user's own
// (beside the logs), not the installation's, which may be shared. UI thread, except the writer
// that the frame manager's entries go through.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/ReportRecord.h"
#include "win/Time.h"

// One entry.
struct CCommLogEntry {
  int m_nKind = -1;  // 0 real-time, 1 active reports
  CTime m_time;
  std::string m_strDesc;
  int m_nValue = 0;  // the writer's value, kept in memory only
};
using CCommLogEntries = std::vector<std::unique_ptr<CCommLogEntry>>;

// The user's "CommLog" folder (native, without a trailing separator).
std::string GetCommLogFolder();
// Creates it (private) when it is not a directory; in one that exists, removes the temporaries
// that writers killed on the way left.
void EnsureCommLogFolder();
// Hands copies of the entries to the writer thread, for today's file of nKind (the day taken
// now); the call does not wait for the file.
void QueueCommLogEntries(int nKind, const CCommLogEntries& entries);
// Waits until the writer has written every entry handed to it.
void FlushCommLog();
// The day's file of a kind: "CommActRpt" for kind 1, "CommRT" for every other kind.
std::string GetCommLogFilePath(int nKind, CTime day);

// bLoad TRUE: empties entries and appends one entry per "Log" element of today's file of the
// kind (after the writer's queue); a missing or unreadable file yields none, and one whose last
// entry was cut short yields the entries before it. bLoad FALSE: appends every entry to today's
// file of nKind, one at a time, each written in one piece over the file's closing tag (a file
// without one is rewritten whole, at once), so that a writer killed on the way leaves every
// earlier entry readable; the array keeps its entries. FALSE when a file could not be written.
BOOL LoadSaveCommLog(BOOL bLoad, int nKind, CCommLogEntries& entries);

// The grid record of one entry: its time ("%Y/%m/%d %H:%M:%S"), the kind's name and the
// description. It owns its entry.
class CCommLogRecord : public CXTPReportRecord {
  DECLARE_DYNCREATE(CCommLogRecord)

 public:
  // The current time, two empty texts and no entry.
  CCommLogRecord();
  explicit CCommLogRecord(std::unique_ptr<CCommLogEntry> pEntry);
  ~CCommLogRecord() override;

  const CCommLogEntry* GetEntry() const { return m_pEntry.get(); }
  // String 37173 for a non-zero kind, 37172 for kind 0.
  static std::string KindName(int nKind);

 private:
  std::unique_ptr<CCommLogEntry> m_pEntry;
};
