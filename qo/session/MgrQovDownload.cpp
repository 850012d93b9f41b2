// The data-service manager's download of a changed configuration file: one GET over the
// internet client with the system's proxy settings, a bounded answer, the old file kept in the
// backup folder and the new one put in its place whole.
#include <memory>
#include <string>

#include "inet/WinInet.h"
#include "qo/base/AppLog.h"
#include "qo/session/MgrQov.h"
#include "win/Path.h"

namespace {

// A configuration file is small; a bigger answer is no configuration file.
constexpr DWORD kConfigMaxBytes = 16 * 1024 * 1024;
constexpr DWORD kConfigTotalTimeoutMs = 30000;
constexpr DWORD kConfigConnectTimeoutMs = 10000;
constexpr DWORD kConfigReceiveTimeoutMs = 15000;

struct CInetHandleCloser {
  void operator()(void* handle) const {
    if (handle) InternetCloseHandle(handle);
  }
};
using CInetHandle = std::unique_ptr<void, CInetHandleCloser>;

bool FetchConfigFile(const std::string& url, std::string& body) {
  char scheme[16] = {}, host[256] = {}, path[2048] = {}, extra[2048] = {};
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszScheme = scheme;
  parts.dwSchemeLength = sizeof scheme;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  parts.lpszExtraInfo = extra;
  parts.dwExtraInfoLength = sizeof extra;
  if (!InternetCrackUrl(url.c_str(), 0, 0, &parts) || parts.nScheme == INTERNET_SCHEME_UNKNOWN)
    return false;
  CInetHandle session(InternetOpen("qozRuvo", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return false;
  DWORD total = kConfigTotalTimeoutMs, connect = kConfigConnectTimeoutMs,
        receive = kConfigReceiveTimeoutMs, limit = kConfigMaxBytes;
  InternetSetOption(session.get(), INTERNET_OPTION_TOTAL_TIMEOUT, &total, sizeof total);
  InternetSetOption(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  InternetSetOption(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
  InternetSetOption(session.get(), INTERNET_OPTION_MAX_ANSWER_SIZE, &limit, sizeof limit);
  CInetHandle connection(InternetConnect(session.get(), host, parts.nPort, nullptr, nullptr,
                                         INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return false;
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                      (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  const std::string target = std::string(path) + extra;
  CInetHandle request(HttpOpenRequest(connection.get(), "GET", target.c_str(), nullptr, nullptr,
                                      nullptr, flags, 0));
  if (!request || !HttpSendRequest(request.get(), nullptr, 0, nullptr, 0)) return false;
  char status[16] = {};
  DWORD length = sizeof status;
  if (!HttpQueryInfo(request.get(), HTTP_QUERY_STATUS_CODE, status, &length, nullptr) ||
      std::string(status) != "200")
    return false;
  body.clear();
  char piece[16384];
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(request.get(), piece, sizeof piece, &read)) return false;
    if (read == 0) return true;
    body.append(piece, read);
  }
}

}  // namespace

BOOL CMgrQov::DownloadConfigFile(const std::string& url, const std::string& target,
                                 const std::string& backup) {
  std::string body;
  if (!FetchConfigFile(url, body)) {
    QoLog().Write(QOLOG_ERROR, "MgrQov DownloadConfigFile: %s failed", url.c_str());
    return FALSE;
  }
  const std::string native = win::NativePath(target);
  const size_t slash = native.find_last_of('/');
  if (slash != std::string::npos) win::CreateDirectories(native.substr(0, slash), 0755);
  // The file as it was stays in the backup folder.
  std::string old;
  if (!backup.empty() && win::ReadFileBytes(native, old))
    win::WriteFileAtomic(win::NativePath(backup) + "/" + native.substr(slash + 1), old, 0644);
  if (!win::WriteFileAtomic(native, body, 0644)) {
    QoLog().Write(QOLOG_ERROR, "MgrQov DownloadConfigFile: %s cannot be written", target.c_str());
    return FALSE;
  }
  return TRUE;
}
