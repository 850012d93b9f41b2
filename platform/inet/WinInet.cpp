/*
 * Keeps a table of session, connection and request records behind numeric handles and turns each
 * send into one blocking transfer. Settings flow down by copy: a connection copies its session and
 * a request copies its connection, so later changes to a parent do not reach children already
 * opened. A send snapshots the request under the table's mutex, runs the transfer unlocked, then
 * looks the handle up again to store the outcome. Until a send has been answered, queries for
 * status and headers fail and the body reads as empty. URL splitting uses the same transfer
 * library but touches no handle.
 */
#include "inet/WinInet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "inet/InetTransfer.h"
#include "win/Error.h"
#include "win/SideLibrary.h"
#include "win/TextCase.h"

namespace {

enum class InetKind { Session, Connection, Request };

using InetLimits = inet::detail::TransferLimits;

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
  // Starts as the session's limits and can then be changed on its own; requests copy this field,
  // not session.limits.
  InetLimits limits;
};

struct InetRequest {
  InetConnection connection;
  std::string verb;
  std::string path;
  DWORD flags = 0;
  // Starts as the connection's limits; HttpSendRequest passes on only this copy.
  InetLimits limits;
  std::vector<std::string> headers;  // "Name: value"
  // True only when the latest send brought complete headers with a status of 200 or more.
  bool sent = false;
  long status = 0;
  std::string rawHeaders;  // the last header block as received
  std::string body;
  // Offset of the next unread byte of body. It never passes body.size(), because a read is capped
  // at what is left, and a new send sets it back to 0.
  size_t readAt = 0;
  DWORD transferError = 0;  // the transfer broke off after the headers
};

// Exactly one of the three pointers is set, the one kind names, so a check of kind is enough
// before using its pointer.
struct InetObject {
  InetKind kind;
  std::unique_ptr<InetSession> session;
  std::unique_ptr<InetConnection> connection;
  std::unique_ptr<InetRequest> request;
};

// Plain objects, not leaked ones: a library that links this layer may be unloaded.
std::mutex g_inetMutex;
// Owns the objects. A pointer into the table may be used only while g_inetMutex is held, because
// another thread's InternetCloseHandle erases the entry.
std::map<uintptr_t, InetObject> g_inetObjects;
// Raised before use, so the first handle is 0x7010. A closed handle's number is not handed out
// again, which is why a stale handle is not found instead of reaching a newer object.
uintptr_t g_inetNext = 0x7000;
// Read and written without g_inetMutex, hence atomic. A change applies to every request sent
// afterwards, including those already open.
std::atomic<DWORD> g_connectRetries{5};

// The caller holds g_inetMutex. The handle is the table's key dressed as a pointer, not an
// address, and must not be dereferenced.
HINTERNET AddInetLocked(InetObject object) {
  g_inetNext += 0x10;
  g_inetObjects.emplace(g_inetNext, std::move(object));
  return reinterpret_cast<HINTERNET>(g_inetNext);
}

// The caller holds g_inetMutex and drops the result before releasing it. A null handle needs no
// test of its own, since no entry has key 0.
InetObject* FindInetLocked(HINTERNET handle) {
  auto it = g_inetObjects.find(reinterpret_cast<uintptr_t>(handle));
  return it == g_inetObjects.end() ? nullptr : &it->second;
}

// Returns FALSE so that a BOOL function can set the error and leave in one statement; functions
// that answer a handle call it and then return nullptr themselves.
BOOL InetFail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// The transfers' library, opened by the first call that needs it and kept; null when it cannot
// be loaded (then every request and URL fails with ERROR_INTERNET_INTERNAL_ERROR).
const inet::detail::CurlEntry* Curl() {
  // Initialised once even when several threads arrive together. A failed load is kept as well:
  // later calls get the same null without another try.
  static const auto* entry = static_cast<const inet::detail::CurlEntry*>(
      win::OpenSideLibrary(inet::detail::kCurlLibrary, inet::detail::kCurlEntryName,
                           inet::detail::kCurlVersion, "the internet client's transfers"));
  return entry;
}

// On entry size is the buffer's capacity, on success the text's length without the terminating
// zero: "http" needs a size of 5 and leaves 4. On failure size is unchanged.
BOOL CopyPart(const std::string& text, LPSTR buffer, DWORD& size) {
  if (!buffer && size == 0) return TRUE;
  // A null buffer with a nonzero size is not a skipped part, so it fails like a buffer that is too
  // small.
  if (!buffer || text.size() + 1 > size) return InetFail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  size = static_cast<DWORD>(text.size());
  return TRUE;
}

}  // namespace

HINTERNET InternetOpen(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass,
                       DWORD flags) {
  if (accessType != INTERNET_OPEN_TYPE_PRECONFIG && accessType != INTERNET_OPEN_TYPE_DIRECT &&
      accessType != INTERNET_OPEN_TYPE_PROXY) {
    InetFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The proxy type is useless without a proxy name, so it is refused here and not at the first
  // send.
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
  // The session is built before the lock is taken; only the table needs guarding.
  std::lock_guard lk(g_inetMutex);
  return AddInetLocked(InetObject{InetKind::Session, std::move(s), nullptr, nullptr});
}

BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) {
  if (!buffer || length < sizeof(DWORD)) return InetFail(ERROR_INVALID_PARAMETER);
  DWORD value = 0;
  // Copied bytewise because the caller's buffer need not be aligned for a DWORD.
  std::memcpy(&value, buffer, sizeof value);
  // Handled before the handle is looked at, so whatever handle is passed, the retry count changes
  // for the whole process.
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
  // One pointer is set, so the last branch can only be a request. A new value on a session or
  // connection reaches only children opened later; on a request it counts from its next send.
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
  // A length of 0 stands for a zero-terminated URL.
  std::string text = length ? std::string(url, length) : std::string(url);
  const inet::detail::CurlEntry* curl = Curl();
  if (!curl) return InetFail(ERROR_INTERNET_INTERNAL_ERROR);
  inet::detail::UrlParts u;
  if (!curl->crackUrl(text, u)) return InetFail(ERROR_INTERNET_INVALID_URL);
  const std::string scheme = win::LowerAscii(u.scheme);
  parts->nScheme = scheme == "http"    ? INTERNET_SCHEME_HTTP
                   : scheme == "https" ? INTERNET_SCHEME_HTTPS
                                       : INTERNET_SCHEME_UNKNOWN;
  // An empty port text gives 0.
  parts->nPort = static_cast<INTERNET_PORT>(std::atoi(u.port.c_str()));
  const std::string& host = u.host;
  // An empty path becomes "/", and a query such as "a=1" gets its "?" back, so path and extra info
  // can be joined to form a request target.
  const std::string path = u.path.empty() ? std::string("/") : u.path;
  const std::string query = u.query.empty() ? std::string() : "?" + u.query;
  // nScheme and nPort are already set here, so they hold even if a buffer proves too small. The
  // first failing part ends the call and leaves the later ones unfilled.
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
  // Zeroed, so the scheme's buffer is null with size 0 and its text is skipped; nScheme is filled
  // all the same.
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
    // Tells a well-formed address of another scheme from one that did not parse, which leaves a
    // nonzero code.
    SetLastError(0);
    return FALSE;
  }
  out.nScheme = parts.nScheme;
  // Going through c_str() cuts at the terminating zero; the buffer itself is still room bytes
  // long.
  out.host = host.c_str();
  out.nPort = parts.nPort;
  out.target = std::string(path.c_str()) + extra.c_str();
  return TRUE;
}

HINTERNET InternetConnect(HINTERNET session, LPCSTR host, INTERNET_PORT port, LPCSTR user,
                          LPCSTR password, DWORD service, DWORD flags, DWORD_PTR context) {
  // A user name or password is refused instead of being dropped silently, as the connection has no
  // field to carry one.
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
  // The scheme is not known until HttpOpenRequest sees its flags, so port 0 means 80 here; a
  // caller that wants https passes its port.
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
  // RunTransfer appends the path directly after the port, so the leading slash is needed: "a/b"
  // becomes "/a/b".
  if (r->path.front() != '/') r->path = "/" + r->path;
  r->flags = flags;
  r->limits = c->connection->limits;
  if (referrer && *referrer) r->headers.push_back(std::string("Referer: ") + referrer);
  if (acceptTypes) {
    std::string accept;
    // The array ends with a null pointer. "text/html" and "text/plain" become the single header
    // "Accept: text/html, text/plain".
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
    // Splits at LF and drops a CR before it, so both line endings work and the last line needs
    // none. In "A: 1\r\nB: 2" the LF is at 5 and the next line starts at 6. Without a further LF,
    // at ends up past the text and the loop stops.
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
    // Only the name before the colon is compared. REPLACE overwrites the first header of that name
    // and appends when there is none; without the flag a second header of the same name is added.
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
  // These headers join the request itself, so they are sent again if the same handle is sent
  // again.
  if (headers && *headers &&
      !HttpAddRequestHeaders(request, headers, headersLength, HTTP_ADDREQ_FLAG_ADD))
    return FALSE;
  // Holds copies of everything the transfer needs, so no pointer into the table outlives the lock
  // and another thread may close the handle during the transfer.
  inet::detail::Transfer work;
  {
    std::lock_guard lk(g_inetMutex);
    InetObject* o = FindInetLocked(request);
    if (!o) return InetFail(ERROR_INVALID_HANDLE);
    if (o->kind != InetKind::Request) return InetFail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    const InetRequest& r = *o->request;
    const InetConnection& c = r.connection;
    work.host = c.host;
    work.port = c.port;
    work.secure = (r.flags & INTERNET_FLAG_SECURE) != 0;
    work.path = r.path;
    work.verb = r.verb;
    work.headers = r.headers;
    work.accessType = c.session.accessType;
    work.proxy = c.session.proxy;
    work.bypass = c.session.bypass;
    work.agent = c.session.agent;
    work.limits = r.limits;
  }
  const inet::detail::CurlEntry* curl = Curl();
  if (!curl) return InetFail(ERROR_INTERNET_INTERNAL_ERROR);
  work.connectRetries = g_connectRetries.load();
  // The transfer runs outside the table's lock: other threads' requests go on meanwhile.
  if (body && bodyLength) work.body.assign(static_cast<const char*>(body), bodyLength);
  const DWORD error = curl->run(work);
  // A transfer that failed after its final headers still counts as answered. With status 200 and a
  // time-out in the body, this call succeeds and ERROR_INTERNET_TIMEOUT is kept for
  // InternetReadFile.
  const bool answered = work.headersComplete && work.status >= 200;
  {
    std::lock_guard lk(g_inetMutex);
    InetObject* o = FindInetLocked(request);
    // The handle may have been closed during the transfer; the answer is then dropped. Since
    // numbers are not reused, an entry found here is the same request as before.
    if (!o) return InetFail(ERROR_INVALID_HANDLE);
    InetRequest& r = *o->request;
    // Written on failure too, so an earlier send's answer cannot be taken for this one's.
    r.sent = answered;
    r.status = answered ? work.status : 0;
    r.rawHeaders = answered ? work.rawHeaders : std::string();
    r.body = answered ? std::move(work.answer) : std::string();
    r.readAt = 0;
    r.transferError = answered ? error : 0;
  }
  // A transfer can end without an error and still bring no usable status; that is reported as an
  // invalid response.
  if (!answered) return InetFail(error ? error : ERROR_HTTP_INVALID_SERVER_RESPONSE);
  return TRUE;
}

BOOL HttpQueryInfo(HINTERNET request, DWORD infoLevel, LPVOID buffer, DWORD* length, DWORD* index) {
  if (!length) return InetFail(ERROR_INVALID_PARAMETER);
  // Filled under the lock and copied to the caller after it, so the buffer's size check needs no
  // lock.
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
  // A null buffer is a way to ask for the size. Status "200" reports 4 here, and 3 once it has
  // been copied.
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
  // Reported only when the bytes that did arrive have been handed out, and again on every later
  // read.
  if (left == 0 && r.transferError) return InetFail(r.transferError);
  // A body of 10 bytes read 4 at a time gives 4, 4, 2 and then 0 with success.
  const size_t n = std::min<size_t>(left, toRead);
  if (n) std::memcpy(buffer, r.body.data() + r.readAt, n);
  r.readAt += n;
  *read = static_cast<DWORD>(n);
  return TRUE;
}

// Children hold copies, so closing a session or connection leaves its connections and requests
// usable. Closing a request during its send does not stop the transfer; the send then fails with
// ERROR_INVALID_HANDLE.
BOOL InternetCloseHandle(HINTERNET handle) {
  std::lock_guard lk(g_inetMutex);
  auto it = g_inetObjects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == g_inetObjects.end()) return InetFail(ERROR_INVALID_HANDLE);
  g_inetObjects.erase(it);
  return TRUE;
}
