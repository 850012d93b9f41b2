// The internet client's transfers on libcurl (inet/InetTransfer.h), in a library of their own
// that exports one entry function.

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "inet/InetTransfer.h"
#include "win/Error.h"

namespace {

using inet::detail::Transfer;
using inet::detail::UrlParts;

// libcurl's global state, given back when the library is unloaded.
struct CurlGlobal {
  std::once_flag once;
  // Set only by a successful curl_global_init, so the destructor's cleanup is paired with one.
  bool started = false;
  ~CurlGlobal() {
    if (started) curl_global_cleanup();
  }
};
CurlGlobal g_curl;

// Threads that start their first transfer together wait here until one of them has finished the
// initialisation, so none uses libcurl half set up.
void InitCurlOnce() {
  std::call_once(g_curl.once,
                 [] { g_curl.started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
}

DWORD ErrorFromCurl(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return 0;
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
    // Also takes the codes of an answer past the limit (the short count from WriteBody, or a
    // declared length that is too large) and of a handle that could not be made.
    default:
      return ERROR_INTERNET_CONNECTION_ABORTED;
  }
}

// Called by libcurl for each piece of the body, with the Transfer as user. Any return other than
// the piece's size makes libcurl stop with a write error. With a limit of 100 and 90 bytes held, a
// piece of 10 is taken; one of 11 is refused whole and the 90 stay.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // An answer past the limit is not held: a short count ends the transfer.
  if (t->limits.maxAnswer && t->answer.size() + n > t->limits.maxAnswer) {
    return 0;
  }
  t->answer.append(data, n);
  return n;
}

// libcurl calls this once for each complete header line, the status line and the closing empty
// line included, so no line has to be pieced together.
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  // A new status line starts a new block (an interim "100 Continue" is followed by the real one).
  if (line.compare(0, 5, "HTTP/") == 0) {
    t->rawHeaders.clear();
    t->headersComplete = false;
  }
  t->rawHeaders += line;
  if (line == "\r\n" || line == "\n") {
    // The code follows the first space of the block: "HTTP/1.1 404 Not Found" gives 404, as atoi
    // stops at the next blank. A 1xx block leaves headersComplete false, so an interim answer
    // alone does not count.
    const char* sp = std::strchr(t->rawHeaders.c_str(), ' ');
    const int code = sp ? std::atoi(sp + 1) : 0;
    t->headersComplete = code >= 200;
  }
  return n;
}

// Turns the bypass list into the comma-separated form libcurl expects: "a;<local> b" becomes
// "a,b". Separators in a row produce empty items, which flush drops.
std::string NoProxyList(const std::string& bypass) {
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
  // The last item has no separator after it, so it is added here.
  flush();
  return out;
}

// Runs t as one blocking transfer, with repeated tries at connecting, and fills its status,
// headers and answer through the callbacks. The status is set even when an error is returned, so
// the caller can tell a broken-off answer from none.
DWORD RunTransfer(Transfer& t) {
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return ErrorFromCurl(CURLE_FAILED_INIT);
  std::string host = t.host;
  // An IPv6 host needs brackets to keep its colons apart from the port's: "::1" becomes "[::1]".
  // This puts back what CrackUrl takes off.
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  std::string url =
      (t.secure ? "https://" : "http://") + host + ":" + std::to_string(t.port) + t.path;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Transfers run in the callers' threads, so libcurl must not use signals, which act on the whole
  // process, for its time-outs.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, t.secure ? "https" : "http");
  // A redirect is not followed; the caller receives the 3xx answer itself.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  // Certificate and host-name checks are libcurl's defaults; they are stated so they stay on.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!t.agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, t.agent.c_str());
  // The preconfigured type takes neither branch, which leaves libcurl to read the proxy
  // environment variables.
  if (t.accessType == INTERNET_OPEN_TYPE_DIRECT) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  } else if (t.accessType == INTERNET_OPEN_TYPE_PROXY) {
    curl_easy_setopt(curl, CURLOPT_PROXY, t.proxy.c_str());
    const std::string noProxy = NoProxyList(t.bypass);
    // libcurl copies string options, so noProxy may go out of scope before the transfer runs.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
  }
  if (t.limits.connectMs) {
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.limits.connectMs));
  }
  if (t.limits.receiveMs) {
    // No byte in either direction for that long ends the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up to whole seconds: 1500 ms gives 2. Rounding down would turn 500 ms into 0, which
    // switches the check off.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>((t.limits.receiveMs + 999) / 1000));
  }
  if (t.limits.maxAnswer) {
    // A declared length past the limit fails before any of the body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxAnswer));
  }
  if (t.verb == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The explicit size lets the body contain zero bytes. libcurl does not copy POSTFIELDS, so
    // t.body must stay unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t.body.data());
  } else if (t.verb != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, t.verb.c_str());
    if (!t.body.empty()) {
      // Giving post fields makes libcurl send a body; CURLOPT_CUSTOMREQUEST keeps the caller's
      // verb on the request line.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t.body.data());
    }
  }
  curl_slist* list = nullptr;
  // Only the caller's headers: no "Accept" of libcurl's own, no "Expect: 100-continue".
  list = curl_slist_append(list, "Accept:");
  // A name with nothing after the colon removes libcurl's own header; a caller's "Accept: ..."
  // appended below is still sent.
  list = curl_slist_append(list, "Expect:");
  for (const std::string& h : t.headers) list = curl_slist_append(list, h.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);

  CURLcode code = CURLE_OK;
  const auto start = std::chrono::steady_clock::now();
  // Only a failed connection is tried again, because then the server has seen nothing of the
  // request. Five retries allow six attempts, one after another without a pause.
  for (DWORD attempt = 0;; ++attempt) {
    // Cleared for each attempt, so the results come from the last one alone.
    t.rawHeaders.clear();
    t.headersComplete = false;
    t.answer.clear();
    if (t.limits.totalMs) {
      // Retries share the one deadline of the request.
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
      const long left = static_cast<long>(t.limits.totalMs) - static_cast<long>(spent);
      // Must end the loop here: a time-out of 0 would mean no limit to libcurl. With a total of
      // 1000 ms and 300 spent, the next attempt gets 700.
      if (left <= 0) {
        code = CURLE_OPERATION_TIMEDOUT;
        break;
      }
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
    }
    code = curl_easy_perform(curl);
    if (code != CURLE_COULDNT_CONNECT || attempt >= t.connectRetries) break;
  }
  long status = 0;
  // Read before the cleanup below, which frees the handle. The header list is likewise freed only
  // now, since libcurl uses it during the transfer.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  t.status = status;
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  return ErrorFromCurl(code);
}

// libcurl allocates the text and curl_free releases it, hence the copy. A part the URL lacks, such
// as a query, comes back empty and is not an error.
std::string UrlPart(CURLU* u, CURLUPart part, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, flags) != CURLUE_OK || !value) return {};
  std::string out = value;
  curl_free(value);
  return out;
}

bool CrackUrl(const std::string& text, UrlParts& parts) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), curl_url_cleanup);
  if (!u) return false;
  // A browser escapes blanks and resolves dot segments; so does libcurl's parser with these.
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(),
                   CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE | CURLU_ALLOW_SPACE) != CURLUE_OK) {
    return false;
  }
  parts.scheme = UrlPart(u.get(), CURLUPART_SCHEME);
  // With this flag an https URL without a port gives "443".
  parts.port = UrlPart(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  parts.host = UrlPart(u.get(), CURLUPART_HOST);
  // "[::1]" is stored as "::1"; the size test leaves a bare "[]" alone.
  if (parts.host.size() > 2 && parts.host.front() == '[' && parts.host.back() == ']')
    parts.host = parts.host.substr(1, parts.host.size() - 2);
  parts.path = UrlPart(u.get(), CURLUPART_PATH);
  parts.query = UrlPart(u.get(), CURLUPART_QUERY);
  return true;
}

// The values follow the field order of CurlEntry. Both sides of the library boundary rely on the
// same layout of CurlEntry, Transfer and UrlParts, so a change to one of them needs a new
// kCurlVersion.
constexpr inet::detail::CurlEntry kEntry{inet::detail::kCurlVersion, RunTransfer, CrackUrl};

}  // namespace

// C linkage keeps the exported name equal to kCurlEntryName. The entry is static, so the pointer
// holds as long as the library stays loaded; Curl() casts it back to its type.
extern "C" __attribute__((visibility("default"))) const void* QoInetCurlEntry() {
  return &kEntry;
}
