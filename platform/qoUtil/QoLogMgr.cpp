/*
 * Passes entries to one process-wide log through an atomic pointer, which Init may change while
 * other threads write. Null names and messages are written as empty texts.
 */
#include "qoUtil/QoLogMgr.h"

#include <atomic>

namespace {
std::atomic<CQOLog*> g_log{nullptr};
}

void CQoLogMgr::Init(CQOLog* log) { g_log = log; }

CQOLog* CQoLogMgr::GetLog() { return g_log; }

void CQoLogMgr::WriteLog(LPCSTR className, LPCSTR tag, LPCSTR message) {
  // Read once, so the null test and the write use the same log even if Init runs between them.
  CQOLog* log = g_log;
  if (!log) return;
  log->Write(QOLOG_INFO, "%s\t%s\t%s", className ? className : "", tag ? tag : "",
             message ? message : "");
}

void CQoLogMgr::WriteProcStart(LPCSTR procName) {
  if (CQOLog* log = g_log) log->Write(QOLOG_INFO, "PROC_START\t%s", procName ? procName : "");
}

void CQoLogMgr::WriteProcEnd(LPCSTR procName) {
  if (CQOLog* log = g_log) log->Write(QOLOG_INFO, "PROC_END\t%s", procName ? procName : "");
}
