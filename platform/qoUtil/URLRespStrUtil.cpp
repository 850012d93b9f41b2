/*
 * Runs one blocking GET through a session, a connection and a request handle, each opened from the
 * one before. A failing step sets error and returns an empty string; since an empty body is also a
 * valid answer, callers must look at error to tell the two apart. The handles are locals, so every
 * return closes those already open, in reverse order.
 */
#include "qoUtil/URLRespStrUtil.h"

#include <memory>

#include "inet/WinInet.h"

namespace {

constexpr DWORD kDefaultMaxBytes = 16 * 1024 * 1024;
constexpr DWORD kTotalTimeoutMs = 30000;
constexpr DWORD kConnectTimeoutMs = 10000;
constexpr DWORD kReceiveTimeoutMs = 15000;

// Lets unique_ptr own an internet handle, which must be closed with InternetCloseHandle and not
// with delete.
struct CInetHandleCloser {
  void operator()(void* handle) const {
    if (handle) InternetCloseHandle(handle);
  }
};
using CInetHandle = std::unique_ptr<void, CInetHandleCloser>;

}  // namespace

std::string CURLRespStrUtil::GetRespStr(const std::string& url, std::string& error,
                                        const std::string& key) {
  return GetRespStr(url, error, key, 0);
}

std::string CURLRespStrUtil::GetRespStr(const std::string& url, std::string& error,
                                        const std::string& key, unsigned long nMaxBytes) {
  error.clear();
  HttpUrlParts parts;
  if (!CrackHttpUrl(url, parts)) {
    error = "bad address";
    return {};
  }
  CInetHandle session(InternetOpen("qozRuvo", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) {
    error = "no internet session";
    return {};
  }
  // The limits are set on the session before the connection and the request are opened from it, so
  // they are in place when the request is sent.
  DWORD total = kTotalTimeoutMs, connect = kConnectTimeoutMs, receive = kReceiveTimeoutMs,
        limit = nMaxBytes ? static_cast<DWORD>(nMaxBytes) : kDefaultMaxBytes;
  InternetSetOption(session.get(), INTERNET_OPTION_TOTAL_TIMEOUT, &total, sizeof total);
  InternetSetOption(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  InternetSetOption(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
  InternetSetOption(session.get(), INTERNET_OPTION_MAX_ANSWER_SIZE, &limit, sizeof limit);
  CInetHandle connection(InternetConnect(session.get(), parts.host.c_str(), parts.nPort, nullptr,
                                         nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) {
    error = "no connection";
    return {};
  }
  // The answer is fetched anew rather than taken from the cache, and is not stored there.
  // Encryption follows the scheme of the address: only https adds the secure flag.
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                      (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  CInetHandle request(HttpOpenRequest(connection.get(), "GET", parts.target.c_str(), nullptr,
                                      nullptr, nullptr, flags, 0));
  if (!request) {
    error = "no request";
    return {};
  }
  // The key is a header line of its own: a line break in it would add headers.
  if (!key.empty() && key.find_first_of("\r\n") == std::string::npos) {
    // Reached only for a key without line breaks; with any other key the GET still goes out, but
    // without this header.
    const std::string header = "MVKEY: " + key + "\r\n";
    HttpAddRequestHeaders(request.get(), header.c_str(), static_cast<DWORD>(header.size()),
                          HTTP_ADDREQ_FLAG_ADD);
  }
  if (!HttpSendRequest(request.get(), nullptr, 0, nullptr, 0)) {
    error = "the request failed";
    return {};
  }
  // The status is asked for as text. The zeroed buffer keeps it a terminated string even if the
  // query writes nothing; error is then "status " with no number.
  char status[16] = {};
  DWORD length = sizeof status;
  // Other success codes are refused too: a 204 gives "status 204".
  if (!HttpQueryInfo(request.get(), HTTP_QUERY_STATUS_CODE, status, &length, nullptr) ||
      std::string(status) != "200") {
    error = std::string("status ") + status;
    return {};
  }
  std::string body;
  char piece[16384];
  for (;;) {
    DWORD read = 0;
    // A failure midway drops what was collected, so a caller never gets part of a body.
    if (!InternetReadFile(request.get(), piece, sizeof piece, &read)) {
      error = "the answer broke off";
      return {};
    }
    // A successful read of 0 bytes marks the end. A body of 40000 bytes takes at least three reads
    // of up to 16384 before it.
    if (read == 0) return body;
    body.append(piece, read);
  }
}
