/*
 * Sends one POST through the internet client and keeps what came back. Open creates the session
 * handle, SetHeader collects request headers, and SendPost then connects, applies the limits,
 * sends, and reads status, headers and body in that order. Header lists are flat vectors with
 * names at even and values at odd positions. A failing step in SendPost is logged and ends it with
 * 0, with the system error code kept for GetLastErrorCode.
 */
#include "tsRuvo/TradeSrvHttpSession.h"

#include <cstdlib>
#include <cstring>

#include "QOLog/QOLog.h"
#include "inet/WinInet.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "win/Error.h"
#include "win/TextCase.h"

namespace {

constexpr size_t kSessionUrlMax = 2047;
constexpr DWORD kSessionHeaderBuffer = 1024;
constexpr DWORD kSessionReadPiece = 4096;

// Closes its handle when it goes out of scope, so each early return in SendPost releases what was
// opened up to then.
struct SessionHandle {
  HINTERNET h = nullptr;
  ~SessionHandle() {
    if (h) InternetCloseHandle(h);
  }
};

}  // namespace

CTradeSrvHttpSession::CTradeSrvHttpSession() = default;

CTradeSrvHttpSession::~CTradeSrvHttpSession() {
  if (m_session) InternetCloseHandle(m_session);
}

BOOL CTradeSrvHttpSession::Open(const std::string& proxy, const std::string& bypass) {
  // A session already open is kept, and the proxy arguments of a further call have no effect.
  if (m_session) return TRUE;
  // The no-cache-write flag of the original has nothing to switch off: nothing is cached.
  if (!proxy.empty()) {
    m_session = InternetOpen("RIVUR", INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), bypass.c_str(),
                             INTERNET_FLAG_NO_CACHE_WRITE);
  } else {
    m_session = InternetOpen("RIVUR", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                             INTERNET_FLAG_NO_CACHE_WRITE);
  }
  if (!m_session) m_lastError = GetLastError();
  return m_session != nullptr;
}

void CTradeSrvHttpSession::SetHeader(const std::string& name, const std::string& value) {
  if (name.empty()) return;
  // Names are compared exactly here, so "Accept" and "accept" become two entries, while
  // GetAnswerHeader ignores case. The bound i + 1 keeps the value's index inside the vector.
  for (size_t i = 0; i + 1 < m_requestHeaders.size(); i += 2) {
    if (m_requestHeaders[i] == name) {
      m_requestHeaders[i + 1] = value;
      return;
    }
  }
  m_requestHeaders.push_back(name);
  m_requestHeaders.push_back(value);
}

std::string CTradeSrvHttpSession::GetAnswerHeader(const std::string& name) const {
  for (size_t i = 0; i + 1 < m_answerHeaders.size(); i += 2) {
    if (win::EqualNoCase(m_answerHeaders[i], name)) return m_answerHeaders[i + 1];
  }
  return {};
}

int CTradeSrvHttpSession::SendPost(const std::string& url, const char* body, int length,
                                   const char* user, const char* password, int timeoutMs) {
  CQOLog& log = TradeSrvGeneralLog();
  // Open must have succeeded before; otherwise the call ends here without a log line or a new
  // error code.
  if (!m_session) return 0;
  const std::string address = url.substr(0, kSessionUrlMax);
  HttpUrlParts parts;
  if (!CrackHttpUrl(address, parts)) {
    // Another scheme is no failure of a step: no system error code then.
    m_lastError = GetLastError();
    log.Write(QOLOG_ERROR, "CrackUrl not http protocol");
    return 0;
  }
  SessionHandle connection;
  connection.h = InternetConnect(m_session, parts.host.c_str(), parts.nPort, user, password,
                                 INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection.h) {
    m_lastError = GetLastError();
    log.Write(QOLOG_ERROR, "InternetConnect Host=%s Port=%d Error=%d", parts.host.c_str(),
              parts.nPort, static_cast<int>(m_lastError));
    return 0;
  }
  // The same number of milliseconds bounds the connecting, each wait for data and the post as a
  // whole. The options are set on the connection before the request is opened from it.
  if (timeoutMs != 0) {
    DWORD value = static_cast<DWORD>(timeoutMs);
    InternetSetOption(connection.h, INTERNET_OPTION_CONNECT_TIMEOUT, &value, sizeof value);
    InternetSetOption(connection.h, INTERNET_OPTION_RECEIVE_TIMEOUT, &value, sizeof value);
    // The idle bound alone lets a server that drips a byte now and then hold the post forever.
    InternetSetOption(connection.h, INTERNET_OPTION_TOTAL_TIMEOUT, &value, sizeof value);
  }
  if (m_maxAnswerSize != 0) {
    // Held by the internet client as it comes: past the limit the transfer ends (12030).
    DWORD value = m_maxAnswerSize;
    InternetSetOption(connection.h, INTERNET_OPTION_MAX_ANSWER_SIZE, &value, sizeof value);
  }
  // Asks for no repeated connection attempts. The option is set on the null handle, not on this
  // connection.
  DWORD retries = 0;
  InternetSetOption(nullptr, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries);

  // TLS follows the scheme, never the port.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  const std::string& object = parts.target;
  // Declared after the connection, so it is destroyed first: the request handle closes before the
  // connection it belongs to.
  SessionHandle request;
  request.h =
      HttpOpenRequest(connection.h, "POST", object.c_str(), "HTTP/1.1", nullptr, nullptr, flags, 0);
  if (!request.h) {
    m_lastError = GetLastError();
    log.Write(QOLOG_ERROR, "HttpOpenRequest Url=%s Error=%d", object.c_str(),
              static_cast<int>(m_lastError));
    return 0;
  }
  for (size_t i = 0; i + 1 < m_requestHeaders.size(); i += 2) {
    const std::string line = m_requestHeaders[i] + ": " + m_requestHeaders[i + 1];
    // The length -1 tells the client that the line is zero-terminated. The two flags together
    // replace a header that is already there and add one that is not.
    HttpAddRequestHeaders(request.h, line.c_str(), static_cast<DWORD>(-1),
                          HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE);
  }
  // A negative length is sent as 0, since the cast to an unsigned DWORD would turn it into a huge
  // size. The body's const is cast away only to fit the call's parameter type.
  if (!HttpSendRequest(request.h, nullptr, 0, const_cast<char*>(body),
                       static_cast<DWORD>(length > 0 ? length : 0))) {
    m_lastError = GetLastError();
    log.Write(QOLOG_ERROR, "HttpSendRequest Error: code= %d URL=%s", static_cast<int>(m_lastError),
              address.c_str());
    return 0;
  }

  char statusText[64] = {};
  DWORD statusSize = sizeof statusText;
  m_httpStatus = 0;
  if (HttpQueryInfo(request.h, HTTP_QUERY_STATUS_CODE, statusText, &statusSize, nullptr)) {
    m_httpStatus = std::atoi(statusText);
    if (m_httpStatus != 200) {
      log.Write(QOLOG_ERROR, "nHttpStatus != 200, nHttpStatus = %d", m_httpStatus);
      return m_httpStatus;
    }
  } else {
    log.Write(QOLOG_ERROR, "HttpQueryInfo Error: code= %d URL=%s", static_cast<int>(GetLastError()),
              address.c_str());
  }

  // Answer headers that do not fit the buffer are lost, as they were before.
  char raw[kSessionHeaderBuffer];
  // Goes in as the buffer's capacity and comes back as the length of the text, which is why the
  // string below is built from it.
  DWORD rawSize = sizeof raw;
  m_answerHeaders.clear();
  if (HttpQueryInfo(request.h, HTTP_QUERY_RAW_HEADERS_CRLF, raw, &rawSize, nullptr)) {
    const std::string text(raw, rawSize);
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      at = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The status line, such as "HTTP/1.1 200 OK", and the empty closing line hold no ": " and
      // are skipped. "Content-Type: text/html" gives "Content-Type" and, two characters after the
      // colon's position, "text/html". Only the first ": " splits, so a value may contain another.
      const size_t colon = line.find(": ");
      if (colon == std::string::npos || colon == 0) continue;
      m_answerHeaders.push_back(line.substr(0, colon));
      m_answerHeaders.push_back(line.substr(colon + 2));
    }
  } else {
    log.Write(QOLOG_ERROR, "HttpQueryInfo Error: code= %d URL=%s", static_cast<int>(GetLastError()),
              address.c_str());
  }

  m_answer.clear();
  char piece[kSessionReadPiece];
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(request.h, piece, sizeof piece, &read)) {
      // The answer broke off: what came is not the answer.
      m_lastError = GetLastError();
      log.Write(QOLOG_ERROR, "InternetReadFile Error: code= %d URL=%s",
                static_cast<int>(m_lastError), address.c_str());
      m_answer.clear();
      return 0;
    }
    // A successful read of 0 bytes marks the end of the answer. A piece may be shorter than the
    // buffer without being the last one, so only the count read is appended.
    if (read == 0) break;
    m_answer.append(piece, read);
  }
  return m_httpStatus;
}
