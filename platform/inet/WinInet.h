#pragma once
// The part of the Windows internet client the program uses, on libcurl: a session (proxy
// settings), a connection (host and port), an HTTP request (verb, path, flags, headers), its
// sending, the status and raw answer headers, and the reading of the answer body.
//
// How it maps:
// - A request runs as one libcurl transfer in HttpSendRequest, in the caller's thread (no thread
//   of its own, no connection kept between requests). The answer body is held by the request
//   handle and handed out by InternetReadFile.
// - HttpSendRequest succeeds once a complete status line and header block arrived. When the
//   transfer broke off after that (a dropped connection, a time-out), InternetReadFile hands out
//   what arrived and then fails with the transfer's error, so a cut answer never reads as whole.
// - TLS: a request opened with INTERNET_FLAG_SECURE speaks https, with certificate and host-name
//   verification against the system's trusted authorities; there is no flag to switch them off.
// - Time-outs: the connect time-out bounds the connection set-up; the receive time-out bounds
//   any wait in which no byte moves (whole seconds, rounded up); the total time-out (this
//   layer's own option) bounds the whole request, connection, sending and answer together, in
//   milliseconds. 0 means none.
// - The answer limit (this layer's own option) bounds the answer body in bytes: a declared
//   length past it fails the request, and a body that grows past it ends the transfer as a
//   broken-off one; the bytes past it are never held. 0 means none.
// - INTERNET_OPEN_TYPE_PRECONFIG takes the system's settings (the proxy environment variables);
//   INTERNET_OPEN_TYPE_DIRECT uses no proxy; INTERNET_OPEN_TYPE_PROXY the given proxy, except for
//   the hosts of the bypass list (separated by ";" or blanks; "<local>" is ignored).
// - The answer is not unpacked: a gzip body comes as the server sent it.
// - Handles come from a table: a stale or foreign handle gives ERROR_INVALID_HANDLE.
// Failures set the last error (GetLastError) to a code below.

#include <cstdint>
#include <string>

#include "win/Types.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;

constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
constexpr DWORD INTERNET_OPEN_TYPE_PROXY = 3;

constexpr DWORD INTERNET_SERVICE_HTTP = 3;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
constexpr DWORD INTERNET_FLAG_KEEP_CONNECTION = 0x00400000;
constexpr DWORD INTERNET_FLAG_NO_UI = 0x00000200;

constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 2;
constexpr DWORD INTERNET_OPTION_CONNECT_RETRIES = 3;
constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;
constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;
// This layer's own options, numbered apart from the Windows ones.
constexpr DWORD INTERNET_OPTION_TOTAL_TIMEOUT = 0x10001;
constexpr DWORD INTERNET_OPTION_MAX_ANSWER_SIZE = 0x10002;

constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
constexpr DWORD HTTP_QUERY_RAW_HEADERS_CRLF = 22;

constexpr DWORD HTTP_ADDREQ_FLAG_ADD = 0x20000000;
constexpr DWORD HTTP_ADDREQ_FLAG_REPLACE = 0x80000000;

enum INTERNET_SCHEME : int {
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_HTTP = 1,
  INTERNET_SCHEME_HTTPS = 4,
};

// Failure codes (GetLastError).
constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_INVALID_OPTION = 12009;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
constexpr DWORD ERROR_INTERNET_SEC_CERT_ERRORS = 12055;
constexpr DWORD ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157;
constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
constexpr DWORD ERROR_HTTP_INVALID_QUERY_REQUEST = 12154;

// A URL's parts. The caller gives buffers and their sizes (including room for the terminating
// zero); a part that does not fit fails the call with ERROR_INSUFFICIENT_BUFFER. A null buffer
// with size 0 skips that part.
struct URL_COMPONENTSA {
  DWORD dwStructSize;
  LPSTR lpszScheme;
  DWORD dwSchemeLength;
  INTERNET_SCHEME nScheme;
  LPSTR lpszHostName;
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPSTR lpszUrlPath;  // the path
  DWORD dwUrlPathLength;
  LPSTR lpszExtraInfo;  // "?" and the query, or empty
  DWORD dwExtraInfoLength;
};

HINTERNET InternetOpen(LPCSTR agent, DWORD accessType, LPCSTR proxy, LPCSTR proxyBypass,
                       DWORD flags);
// Null handle: the process-wide default (CONNECT_RETRIES is process-wide only). Values are DWORDs.
BOOL InternetSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length);
// Splits and canonicalises (dot segments, escapes of blanks and controls) the URL. Schemes other
// than http and https give nScheme INTERNET_SCHEME_UNKNOWN; a URL without a port gets its
// scheme's default.
BOOL InternetCrackUrl(LPCSTR url, DWORD length, DWORD flags, URL_COMPONENTSA* parts);
// Ours, not of the internet client: an http or https address cut into what a connection and its
// request need, without the caller's part buffers. FALSE when the address does not parse
// (GetLastError says why) or has another scheme (the last error is then 0).
struct HttpUrlParts {
  INTERNET_SCHEME nScheme = INTERNET_SCHEME_UNKNOWN;
  std::string host;
  INTERNET_PORT nPort = 0;
  std::string target;  // the path and "?" with the query
};
BOOL CrackHttpUrl(const std::string& url, HttpUrlParts& out);
// Only INTERNET_SERVICE_HTTP; the host is not contacted until a request is sent.
HINTERNET InternetConnect(HINTERNET session, LPCSTR host, INTERNET_PORT port, LPCSTR user,
                          LPCSTR password, DWORD service, DWORD flags, DWORD_PTR context);
HINTERNET HttpOpenRequest(HINTERNET connection, LPCSTR verb, LPCSTR path, LPCSTR version,
                          LPCSTR referrer, LPCSTR* acceptTypes, DWORD flags, DWORD_PTR context);
// "Name: value" lines separated by CR LF; length -1 for a zero-terminated text. With
// HTTP_ADDREQ_FLAG_REPLACE a header of the same name (ignoring case) is replaced.
BOOL HttpAddRequestHeaders(HINTERNET request, LPCSTR headers, DWORD length, DWORD modifiers);
BOOL HttpSendRequest(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID body,
                     DWORD bodyLength);
// The status code as decimal text, or the raw answer headers (status line and header lines, each
// ending with CR LF, and an empty line). A buffer too small: ERROR_INSUFFICIENT_BUFFER and the
// size needed in *length (with the terminating zero); otherwise *length is the text's length.
BOOL HttpQueryInfo(HINTERNET request, DWORD infoLevel, LPVOID buffer, DWORD* length, DWORD* index);
// Up to toRead bytes of the answer body; *read 0 at its end.
BOOL InternetReadFile(HINTERNET request, LPVOID buffer, DWORD toRead, DWORD* read);
BOOL InternetCloseHandle(HINTERNET handle);
