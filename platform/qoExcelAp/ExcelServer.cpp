#include "qoExcelAp/ExcelServer.h"

#include "QOLog/QOLog.h"

namespace {

// The library's own log, opened on first use in the process's log folder.
CQOLog& Log() {
  static CQOLog log;
  static const bool opened = log.Open(nullptr, "Qo", "ExcelAp");
  (void)opened;
  return log;
}

BOOL LinkNotAvailable(const char* link, LPCSTR lpszServerName) {
  Log().Write(QOLOG_INFO, "qoExcelAp %s(%s): the spreadsheet link is not available on this system",
              link, lpszServerName ? lpszServerName : "");
  return FALSE;
}

}  // namespace

BOOL InitExcelServer(BOOL, int) { return FALSE; }

void FiniExcelServer() {}

BOOL DDEQuote(LPCSTR lpszServerName, LPCSTR) {
  return LinkNotAvailable("DDEQuote", lpszServerName);
}

BOOL DDEKLine(LPCSTR lpszServerName) { return LinkNotAvailable("DDEKLine", lpszServerName); }

BOOL DDEHist(LPCSTR lpszServerName) { return LinkNotAvailable("DDEHist", lpszServerName); }

BOOL ddeQuoteSeltitle(CWnd*, LPCSTR lpszName, LPCSTR, LPCSTR, int) {
  return LinkNotAvailable("ddeQuoteSeltitle", lpszName);
}
