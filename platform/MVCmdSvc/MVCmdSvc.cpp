#include "MVCmdSvc/MVCmdSvc.h"

#include <atomic>

#include "QOLog/QOLog.h"

namespace {
std::atomic<bool> g_bReported{false};

// The library's own log, opened on first use in the process's log folder.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "CmdSvc");
  (void)opened;
  return log;
}

void ReportNotAvailable() {
  if (!g_bReported.exchange(true))
    Log().Write(QOLOG_INFO, "MVCmdSvc: the command service is not available on this system");
}
}  // namespace

int MVCmdSvr::mvCmdSvcInit(int, LPCSTR, LPCSTR, LPCSTR) {
  ReportNotAvailable();
  return 0;
}

int MVCmdSvr::mvCmdSvcConnect(LPCSTR, LPCSTR) {
  ReportNotAvailable();
  return 0;
}

// Nothing was started, so there is nothing to end.
int MVCmdSvr::mvCmdSvcDisconnect() { return 0; }

int MVCmdSvr::mvCmdSvcFini() { return 0; }
