#include "inet/WinInet.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/Error.h"
#include "win/TextCase.h"

namespace {

enum class InetKind { Session, Connection, Request };

struct InetLimits {
  DWORD connectMs = 60000;
  DWORD receiveMs = 0;
  DWORD totalMs = 0;    // the whole request; 0: none
  DWORD maxAnswer = 0;  // bytes of the answer body; 0: none
};

struct InetSession {
  DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG;
  std::string proxy;
  std::string bypass;
  std::string agent;
  InetLimits limits;
};

struct InetConnection {
  InetSession session;  // copied: a connection outlives nothing it needs
  std::string host;
  INTERNET_PORT port = 0;
  InetLimits limits;
};

struct InetRequest {
  InetConnection connection;
  std::string verb;
  std::string path;
  DWORD flags = 0;
  InetLimits limits;
  std::vector<std::string> headers;  // "Name: value"
  bool sent = false;
  long status = 0;
  std::string rawHeaders;  // the last header block as received
  bool headersComplete = false;
  std::string body;
  size_t readAt = 0;
  DWORD transferError = 0;  // the transfer broke off after the headers
};

struct InetObject {
  InetKind kind;
  std::unique_ptr<InetSession> session;
  std::unique_ptr<InetConnection> connection;
  std::unique_ptr<InetRequest> request;
};

// Plain objects, not leaked ones: a library that links this layer may be unloaded.
std::mutex g_inetMutex;
std::map<uintptr_t, InetObject> g_inetObjects;
uintptr_t g_inetNext = 0x7000;
std::atomic<DWORD> g_connectRetries{5};

HINTERNET AddInetLocked(InetObject object) {
  g_inetNext += 0x10;
  g_inetObjects.emplace(g_inetNext, std::move(object));
  return reinterpret_cast<HINTERNET>(g_inetNext);
}

InetObject* FindInetLocked(HINTERNET handle) {
  auto it = g_inetObjects.find(reinterpret_cast<uintptr_t>(handle));
  return it == g_inetObjects.end() ? nullptr : &it->second;
}

BOOL InetFail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// libcurl's global state, given back when this layer's library is unloaded.
struct InetCurlGlobal {
  std::once_flag once;
  bool started = false;
  ~InetCurlGlobal() {
    if (started) curl_global_cleanup();
  }
};
InetCurlGlobal g_inetCurl;

void InitCurlOnce() {
  std::call_once(g_inetCurl.once,
                 [] { g_inetCurl.started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
}

DWORD InetErrorFromCurl(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_URL_MALFORMAT:
      return ERROR_INTERNET_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return ERROR_INTERNET_SEC_CERT_ERRORS;
    case CURLE_SSL_CONNECT_ERROR:
      return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SEND_ERROR:
      return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_OUT_OF_MEMORY:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_INTERNET_CONNECTION_ABORTED;
  }
}

size_t InetWriteBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<InetRequest*>(user);
  const size_t n = size * count;
  // An answer past the limit is not held: a short count ends the transfer.
  if (r->limits.maxAnswer && r->body.size() + n > r->limits.maxAnswer) {
    return 0;
  }
  r->body.append(data, n);
  return n;
}

size_t InetWriteHeader(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<InetRequest*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  // A new status line starts a new block (an interim "100 Continue" is followed by the real one).
  if (line.compare(0, 5, "HTTP/") == 0) {
    r->rawHeaders.clear();
    r->headersComplete = false;
  }
  r->rawHeaders += line;
  if (line == "\r\n" || line == "\n") {
    const char* sp = std::strchr(r->rawHeaders.c_str(), ' ');
    const int code = sp ? std::atoi(sp + 1) : 0;
    r->headersComplete = code >= 200;
  }
  return n;
}

std::string CurlNoProxyList(const std::string& bypass) {
  std::string out;
  std::string item;
  auto flush = [&] {
    if (!item.empty() && item != "<local>") out += (out.empty() ? "" : ",") + item;
    item.clear();
  };
  for (char c : bypass) {
    if (c == ';' || c == ' ' || c == ',' || c == '\t') {
      flush();
    } else {
      item += c;
    }
  }
  flush();
  return out;
}

// Runs the request's transfer; answers the curl code.
CURLcode RunTransfer(InetRequest& r, const std::string& body) {
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  const InetConnection& c = r.connection;
  std::string host = c.host;
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  const bool secure = (r.flags & INTERNET_FLAG_SECURE) != 0;
  std::string url =
      (secure ? "https://" : "http://") + host + ":" + std::to_string(c.port) + r.path;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  // Certificate and host-name checks are libcurl's defaults; they are stated so they stay on.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!c.session.agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, c.session.agent.c_str());
  if (c.session.accessType == INTERNET_OPEN_TYPE_DIRECT) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  } else if (c.session.accessType == INTERNET_OPEN_TYPE_PROXY) {
    curl_easy_setopt(curl, CURLOPT_PROXY, c.session.proxy.c_str());
    const std::string noProxy = CurlNoProxyList(c.session.bypass);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
  }
  if (r.limits.connectMs) {
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.limits.connectMs));
  }
  if (r.limits.receiveMs) {
    // No byte in either direction for that long ends the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>((r.limits.receiveMs + 999) / 1000));
  }
  if (r.limits.maxAnswer) {
    // A declared length past the limit fails before any of the body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.limits.maxAnswer));
  }
  if (r.verb == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  } else if (r.verb != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, r.verb.c_str());
    if (!body.empty()) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    }
  }
  curl_slist* list = nullptr;
  // Only the caller's headers: no "Accept" of libcurl's own, no "Expect: 100-continue".
  list = curl_slist_append(list, "Accept:");
  list = curl_slist_append(list, "Expect:");
  for (const std::string& h : r.headers) list = curl_slist_append(list, h.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, InetWriteHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, InetWriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);

  CURLcode code = CURLE_OK;
  const auto start = std::chrono::steady_clock::now();
  for (DWORD attempt = 0;; ++attempt) {
    r.rawHeaders.clear();
    r.headersComplete = false;
    r.body.clear();
    if (r.limits.totalMs) {
      // Retries share the one deadline of the request.
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
      const long left = static_cast<long>(r.limits.totalMs) - static_cast<long>(spent);
      if (left <= 0) {
        code = CURLE_OPERATION_TIMEDOUT;
        break;
      }
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
    }
    code = curl_easy_perform(curl);
    if (code != CURLE_COULDNT_CONNECT || attempt >= g_connectRetries.load()) break;
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  return code;
}

BOOL CopyPart(const std::string& text, LPSTR buffer, DWORD& size) {
  if (!buffer && size == 0) return TRUE;
  if (!buffer || text.size() + 1 > size) return InetFail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  size = static_cast<DWORD>(text.size());
  return TRUE;
}

std::string CurlUrlPart(CURLU* u, CURLUPart part, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, flags) != CURLUE_OK || !value) return {};
  std::string out = value;
  curl_free(value);
  return out;
}

}  // namespace

HINTERNET InternetOpen(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass,
                       DWORD flags) {
  if (accessType != INTERNET_OPEN_TYPE_PRECONFIG && accessType != INTERNET_OPEN_TYPE_DIRECT &&
      accessType != INTERNET_OPEN_TYPE_PROXY) {
    InetFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (accessType == INTERNET_OPEN_TYPE_PROXY && (!proxy || !*proxy)) {
    InetFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto s = std::make_unique<InetSession>();
  s->accessType = accessType;
  if (agent) s->agent = agent;
  if (accessType == INTERNET_OPEN_TYPE_PROXY) {
    s->proxy = proxy;
    if (proxyBypass) s->bypass = proxyBypass;
  }
  std::lock_guard lk(g_inetMutex);
  return AddInetLocked(InetObject{InetKind::Session, std::move(s), nullptr, nullptr});
}

BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) {
  if (!buffer || length < sizeof(DWORD)) return InetFail(ERROR_INVALID_PARAMETER);
  DWORD value = 0;
  std::memcpy(&value, buffer, sizeof value);
  if (option == INTERNET_OPTION_CONNECT_RETRIES) {
    g_connectRetries = value;
    return TRUE;
  }
  if (option != INTERNET_OPTION_CONNECT_TIMEOUT && option != INTERNET_OPTION_RECEIVE_TIMEOUT &&
      option != INTERNET_OPTION_SEND_TIMEOUT && option != INTERNET_OPTION_TOTAL_TIMEOUT &&
      option != INTERNET_OPTION_MAX_ANSWER_SIZE) {
    return InetFail(ERROR_INTERNET_INVALID_OPTION);
  }
  if (!handle) return TRUE;  // process-wide defaults of time-outs are not kept
  std::lock_guard lk(g_inetMutex);
  InetObject* o = FindInetLocked(handle);
  if (!o) return InetFail(ERROR_INVALID_HANDLE);
  InetLimits& t = o->session      ? o->session->limits
                  : o->connection ? o->connection->limits
                                  : o->request->limits;
  if (option == INTERNET_OPTION_CONNECT_TIMEOUT) {
    t.connectMs = value;
  } else if (option == INTERNET_OPTION_TOTAL_TIMEOUT) {
    t.totalMs = value;
  } else if (option == INTERNET_OPTION_MAX_ANSWER_SIZE) {
    t.maxAnswer = value;
  } else {
    // Sending and receiving share the one idle bound of the transfer.
    t.receiveMs = value;
  }
  return TRUE;
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
BOOL InternetCrackUrl(LPCSTR url, DWORD length, DWORD flags, URL_COMPONENTSA* parts) {
  if (!url || !parts) return InetFail(ERROR_INVALID_PARAMETER);
  std::string text = length ? std::string(url, length) : std::string(url);
  CURLU* u = curl_url();
  if (!u) return InetFail(ERROR_NOT_ENOUGH_MEMORY);
  std::unique_ptr<CURLU, void (*)(CURLU*)> hold(u, curl_url_cleanup);
  // A browser escapes blanks and resolves dot segments; so does libcurl's parser with these.
  if (curl_url_set(u, CURLUPART_URL, text.c_str(),
                   CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE | CURLU_ALLOW_SPACE) != CURLUE_OK) {
    return InetFail(ERROR_INTERNET_INVALID_URL);
  }
  const std::string scheme = win::LowerAscii(CurlUrlPart(u, CURLUPART_SCHEME));
  parts->nScheme = scheme == "http"    ? INTERNET_SCHEME_HTTP
                   : scheme == "https" ? INTERNET_SCHEME_HTTPS
                                       : INTERNET_SCHEME_UNKNOWN;
  const std::string port = CurlUrlPart(u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  parts->nPort = static_cast<INTERNET_PORT>(std::atoi(port.c_str()));
  std::string host = CurlUrlPart(u, CURLUPART_HOST);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  std::string path = CurlUrlPart(u, CURLUPART_PATH);
  if (path.empty()) path = "/";
  std::string query = CurlUrlPart(u, CURLUPART_QUERY);
  if (!query.empty()) query = "?" + query;
  if (!CopyPart(scheme, parts->lpszScheme, parts->dwSchemeLength)) return FALSE;
  if (!CopyPart(host, parts->lpszHostName, parts->dwHostNameLength)) return FALSE;
  if (!CopyPart(path, parts->lpszUrlPath, parts->dwUrlPathLength)) return FALSE;
  if (!CopyPart(query, parts->lpszExtraInfo, parts->dwExtraInfoLength)) return FALSE;
  return TRUE;
}
#pragma GCC diagnostic pop

BOOL CrackHttpUrl(const std::string& url, HttpUrlParts& out) {
  out = HttpUrlParts{};
  // Escaping may lengthen a part to three times its length.
  const DWORD room = static_cast<DWORD>(url.size() * 3 + 16);
  std::string host(room, '\0'), path(room, '\0'), extra(room, '\0');
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host.data();
  parts.dwHostNameLength = room;
  parts.lpszUrlPath = path.data();
  parts.dwUrlPathLength = room;
  parts.lpszExtraInfo = extra.data();
  parts.dwExtraInfoLength = room;
  if (!InternetCrackUrl(url.c_str(), 0, 0, &parts)) return FALSE;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
    SetLastError(0);
    return FALSE;
  }
  out.nScheme = parts.nScheme;
  out.host = host.c_str();
  out.nPort = parts.nPort;
  out.target = std::string(path.c_str()) + extra.c_str();
  return TRUE;
}

HINTERNET InternetConnect(HINTERNET session, LPCSTR host, INTERNET_PORT port, LPCSTR user,
                          LPCSTR password, DWORD service, DWORD flags, DWORD_PTR context) {
  if (!host || !*host || service != INTERNET_SERVICE_HTTP || (user && *user) ||
      (password && *password)) {
    InetFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lk(g_inetMutex);
  InetObject* s = FindInetLocked(session);
  if (!s) {
    InetFail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (s->kind != InetKind::Session) {
    InetFail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  auto c = std::make_unique<InetConnection>();
  c->session = *s->session;
  c->host = host;
  c->port = port ? port : INTERNET_DEFAULT_HTTP_PORT;
  c->limits = s->session->limits;
  return AddInetLocked(InetObject{InetKind::Connection, nullptr, std::move(c), nullptr});
}

HINTERNET HttpOpenRequest(HINTERNET connection, LPCSTR verb, LPCSTR path, LPCSTR version,
                          LPCSTR referrer, LPCSTR* acceptTypes, DWORD flags, DWORD_PTR context) {
  std::lock_guard lk(g_inetMutex);
  InetObject* c = FindInetLocked(connection);
  if (!c) {
    InetFail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (c->kind != InetKind::Connection) {
    InetFail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  auto r = std::make_unique<InetRequest>();
  r->connection = *c->connection;
  r->verb = verb && *verb ? verb : "GET";
  r->path = path && *path ? path : "/";
  if (r->path.front() != '/') r->path = "/" + r->path;
  r->flags = flags;
  r->limits = c->connection->limits;
  if (referrer && *referrer) r->headers.push_back(std::string("Referer: ") + referrer);
  if (acceptTypes) {
    std::string accept;
    for (LPCSTR* t = acceptTypes; *t; ++t) accept += (accept.empty() ? "" : ", ") + std::string(*t);
    if (!accept.empty()) r->headers.push_back("Accept: " + accept);
  }
  return AddInetLocked(InetObject{InetKind::Request, nullptr, nullptr, std::move(r)});
}

BOOL HttpAddRequestHeaders(HINTERNET request, LPCSTR headers, DWORD length, DWORD modifiers) {
  if (!headers) return InetFail(ERROR_INVALID_PARAMETER);
  std::string text =
      length == static_cast<DWORD>(-1) ? std::string(headers) : std::string(headers, length);
  std::lock_guard lk(g_inetMutex);
  InetObject* o = FindInetLocked(request);
  if (!o) return InetFail(ERROR_INVALID_HANDLE);
  if (o->kind != InetKind::Request) return InetFail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // A line break inside a value would start a header of the caller's choosing: refused above
    // by the split; a line without a name is refused here.
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string::npos) return InetFail(ERROR_INVALID_PARAMETER);
    const std::string name = win::LowerAscii(line.substr(0, colon));
    auto& list = o->request->headers;
    auto same = std::find_if(list.begin(), list.end(), [&](const std::string& h) {
      return win::LowerAscii(h.substr(0, h.find(':'))) == name;
    });
    if ((modifiers & HTTP_ADDREQ_FLAG_REPLACE) && same != list.end()) {
      *same = line;
    } else {
      list.push_back(line);
    }
  }
  return TRUE;
}

BOOL HttpSendRequest(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID body,
                     DWORD bodyLength) {
  if (headers && *headers &&
      !HttpAddRequestHeaders(request, headers, headersLength, HTTP_ADDREQ_FLAG_ADD))
    return FALSE;
  InetRequest work;
  {
    std::lock_guard lk(g_inetMutex);
    InetObject* o = FindInetLocked(request);
    if (!o) return InetFail(ERROR_INVALID_HANDLE);
    if (o->kind != InetKind::Request) return InetFail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    work = *o->request;
  }
  // The transfer runs outside the table's lock: other threads' requests go on meanwhile.
  const std::string bytes =
      body && bodyLength ? std::string(static_cast<const char*>(body), bodyLength) : std::string();
  const CURLcode code = RunTransfer(work, bytes);
  const bool answered = work.headersComplete && work.status >= 200;
  DWORD error = 0;
  if (code != CURLE_OK) error = InetErrorFromCurl(code);
  {
    std::lock_guard lk(g_inetMutex);
    InetObject* o = FindInetLocked(request);
    if (!o) return InetFail(ERROR_INVALID_HANDLE);
    InetRequest& r = *o->request;
    r.sent = answered;
    r.status = answered ? work.status : 0;
    r.rawHeaders = answered ? work.rawHeaders : std::string();
    r.body = answered ? std::move(work.body) : std::string();
    r.readAt = 0;
    r.transferError = answered ? error : 0;
  }
  if (!answered) return InetFail(error ? error : ERROR_HTTP_INVALID_SERVER_RESPONSE);
  return TRUE;
}

BOOL HttpQueryInfo(HINTERNET request, DWORD infoLevel, LPVOID buffer, DWORD* length, DWORD* index) {
  if (!length) return InetFail(ERROR_INVALID_PARAMETER);
  std::string text;
  {
    std::lock_guard lk(g_inetMutex);
    InetObject* o = FindInetLocked(request);
    if (!o) return InetFail(ERROR_INVALID_HANDLE);
    if (o->kind != InetKind::Request) return InetFail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    const InetRequest& r = *o->request;
    if (!r.sent) return InetFail(ERROR_HTTP_HEADER_NOT_FOUND);
    if (infoLevel == HTTP_QUERY_STATUS_CODE) {
      text = std::to_string(r.status);
    } else if (infoLevel == HTTP_QUERY_RAW_HEADERS_CRLF) {
      text = r.rawHeaders;
    } else {
      return InetFail(ERROR_HTTP_INVALID_QUERY_REQUEST);
    }
  }
  if (!buffer || *length < text.size() + 1) {
    *length = static_cast<DWORD>(text.size() + 1);
    return InetFail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *length = static_cast<DWORD>(text.size());
  return TRUE;
}

BOOL InternetReadFile(HINTERNET request, LPVOID buffer, DWORD toRead, DWORD* read) {
  if (!read || (!buffer && toRead)) return InetFail(ERROR_INVALID_PARAMETER);
  *read = 0;
  std::lock_guard lk(g_inetMutex);
  InetObject* o = FindInetLocked(request);
  if (!o) return InetFail(ERROR_INVALID_HANDLE);
  if (o->kind != InetKind::Request) return InetFail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  InetRequest& r = *o->request;
  const size_t left = r.body.size() - r.readAt;
  if (left == 0 && r.transferError) return InetFail(r.transferError);
  const size_t n = std::min<size_t>(left, toRead);
  if (n) std::memcpy(buffer, r.body.data() + r.readAt, n);
  r.readAt += n;
  *read = static_cast<DWORD>(n);
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
  std::lock_guard lk(g_inetMutex);
  auto it = g_inetObjects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == g_inetObjects.end()) return InetFail(ERROR_INVALID_HANDLE);
  g_inetObjects.erase(it);
  return TRUE;
}
