#pragma once
// Private to the report service's object library: its connection to the report server (the
// loopback broker's "rpt*.aspx" pages), the report login sessions, and the services it installs
// in the client library (KELProxy) while connected. Used by the message service (QoNoteObj) for
// its fills, which the same server answers for a logged-in account.

#include <map>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "KELProxy/ReportRecords.h"

namespace kelobj {

using CForm = std::vector<std::pair<std::string, std::string>>;

// "[https://]host[:port]" and the path folder of the report server ("127.0.0.1:8080", "TDS");
// an https server is reached over TLS with its certificate checked.
struct CServerAddress {
  std::string host;
  int port = 80;
  std::string path;
  bool secure = false;
};
// Splits a host text; false for an empty host, another scheme or a bad port.
bool ParseServerHost(const std::string& hostText, const std::string& path, CServerAddress* out);
// Posts a form to a page of the server; false when it cannot be reached or answers no 200.
bool PostForm(const CServerAddress& server, const std::string& page, const CForm& form,
              std::string* answer);

// One block of a report answer, its records already checked (ReportRecords.h).
struct CBlock {
  std::string kind;
  std::vector<unsigned char> header;
  int recordSize = 0;
  int recordCount = 0;
  std::vector<unsigned char> records;
  int date = 0;
};
// The blocks of a "rptQuery.aspx" answer; false (and a code) when the answer refuses or is no
// answer. Rows that are short or garbled are skipped with a log line.
bool ParseQueryAnswer(const std::string& xml, std::vector<CBlock>* blocks, int* code);

// The fills of a "rptMsg.aspx" answer, checked as above.
struct CFillAnswer {
  MSG_STATUS_REC status{};
  bool full = true;
  std::vector<MSG_MATCH_REC> fills;
};
bool ParseFillAnswer(const std::string& xml, CFillAnswer* answer, int* code);

// While connected: posts a page for a logged-in account with its session token. False when not
// connected or the account has no report login.
bool PostSessionPage(const std::string& page, const std::string& account, CForm form,
                     std::string* answer);

}  // namespace kelobj
