#pragma once
// The utility library's log manager: one log of the process that the trading views and checks
// write their entries to. The program hands it its trading log at start.

#include "QOLog/QOLog.h"
#include "win/Types.h"

class CQoLogMgr {
 public:
  // The log the entries go to (not owned; null stops logging).
  static void Init(CQOLog* log);
  static CQOLog* GetLog();
  // One entry: "<class>\t<tag>\t<message>" at QOLOG_INFO.
  static void WriteLog(LPCSTR className, LPCSTR tag, LPCSTR message);
  // A procedure of the user's (a query) begins or ends: "PROC_START\t<name>", "PROC_END\t<name>"
  // at QOLOG_INFO; the entries between them belong to it.
  static void WriteProcStart(LPCSTR procName);
  static void WriteProcEnd(LPCSTR procName);
};
