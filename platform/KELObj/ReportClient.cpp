/*
 * Turns a configured host text into a server address and posts URL-encoded forms to pages of that
 * server. ParseServerHost fills the address that PostForm later connects to, so scheme, port and
 * path are settled before any network call. PostForm blocks its caller until the whole answer is
 * read or a step fails.
 */
#include <cstdlib>
#include <cstring>

#include "KELObj/ReportService.h"
#include "inet/WinInet.h"

namespace kelobj {

namespace {

// Closes an internet handle on every path.
struct CInetHandle {
  HINTERNET h = nullptr;
  ~CInetHandle() {
    if (h) InternetCloseHandle(h);
  }
};

std::string Escape(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be undefined for isalnum and would index
  // before the digits table.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Byte 0xE4 splits into 14 and 4 and becomes "%E4"; a space becomes "%20".
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// The report server answers at once; a server that does not is taken as gone.
constexpr DWORD kTimeoutMs = 10000;
constexpr DWORD kMaxAnswer = 8 * 1024 * 1024;

}  // namespace

// Works on a local address, so a refused text leaves *out untouched.
bool ParseServerHost(const std::string& hostText, const std::string& path, CServerAddress* out) {
  CServerAddress address;
  address.path = path;
  std::string text = hostText;
  const size_t scheme = text.find("://");
  if (scheme != std::string::npos) {
    const std::string name = text.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    address.secure = name == "https";
    // Only the default for the scheme; an explicit port below replaces it. Without a scheme the
    // struct's port 80 and plain HTTP stay.
    address.port = address.secure ? 443 : 80;
    text = text.substr(scheme + 3);
  }
  if (text.empty() || text.find('/') != std::string::npos) return false;
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    address.host = text;
  } else {
    address.host = text.substr(0, colon);
    char* end = nullptr;
    // The whole rest must be a number: "80x" stops at 'x' and is refused, and "host:" yields 0,
    // which the range test refuses.
    const long port = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (address.host.empty() || *end || port <= 0 || port > 65535) return false;
    address.port = static_cast<int>(port);
  }
  *out = address;
  return true;
}

bool PostForm(const CServerAddress& server, const std::string& page, const CForm& form,
              std::string* answer) {
  std::string body;
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    body += Escape(name) + "=" + Escape(value);
  }
  // Destructors run in reverse order, so the request closes before its connection and the
  // connection before the session, on early returns too.
  CInetHandle session;
  session.h = InternetOpen("KELObj", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (!session.h) return false;
  CInetHandle connection;
  connection.h =
      InternetConnect(session.h, server.host.c_str(), static_cast<INTERNET_PORT>(server.port),
                      nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection.h) return false;
  DWORD timeout = kTimeoutMs;
  InternetSetOption(connection.h, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOption(connection.h, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
  InternetSetOption(connection.h, INTERNET_OPTION_TOTAL_TIMEOUT, &timeout, sizeof timeout);
  DWORD maxAnswer = kMaxAnswer;
  InternetSetOption(connection.h, INTERNET_OPTION_MAX_ANSWER_SIZE, &maxAnswer, sizeof maxAnswer);
  // Path "TDS" and page "rptQuery.aspx" give "/TDS/rptQuery.aspx"; an empty path adds no second
  // slash.
  const std::string target = "/" + (server.path.empty() ? std::string() : server.path + "/") + page;
  CInetHandle request;
  request.h = HttpOpenRequest(
      connection.h, "POST", target.c_str(), "HTTP/1.1", nullptr, nullptr,
      INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI | (server.secure ? INTERNET_FLAG_SECURE : 0), 0);
  if (!request.h) return false;
  const char* type = "Content-Type: application/x-www-form-urlencoded";
  HttpAddRequestHeaders(request.h, type, static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD);
  if (!HttpSendRequest(request.h, nullptr, 0, body.data(), static_cast<DWORD>(body.size())))
    return false;
  // A sent request succeeds for an error page too, so the status is checked before *answer is
  // touched.
  char status[32] = {};
  DWORD statusSize = sizeof status;
  if (!HttpQueryInfo(request.h, HTTP_QUERY_STATUS_CODE, status, &statusSize, nullptr) ||
      std::atoi(status) != 200)
    return false;
  answer->clear();
  char buffer[8192];
  for (;;) {
    DWORD read = 0;
    // A successful read of 0 bytes marks the end. A read that fails midway returns false with the
    // part received so far left in *answer.
    if (!InternetReadFile(request.h, buffer, sizeof buffer, &read)) return false;
    if (read == 0) break;
    answer->append(buffer, read);
  }
  return true;
}

}  // namespace kelobj
