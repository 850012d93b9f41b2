#pragma once
// Private to the internet client: the transfers themselves. libcurl and the libraries it pulls
// in (TLS, Kerberos, LDAP, SSH ...) are heavy to load and bind, and a start makes no request
// before its login, so they live in a library of their own (libqoInetCurl.so, curl/), opened by
// the first call that needs it. The handles, options and headers stay in WinInet.cpp.

#include <string>
#include <vector>

#include "inet/WinInet.h"

namespace inet::detail {

struct TransferLimits {
  DWORD connectMs = 60000;
  DWORD receiveMs = 0;
  DWORD totalMs = 0;    // the whole request; 0: none
  DWORD maxAnswer = 0;  // bytes of the answer body; 0: none
};

// One request's transfer: what to send, and what came back.
struct Transfer {
  std::string host;
  INTERNET_PORT port = 0;
  bool secure = false;
  std::string path;
  std::string verb;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG;
  std::string proxy;
  std::string bypass;
  std::string agent;
  TransferLimits limits;
  DWORD connectRetries = 5;

  long status = 0;
  std::string rawHeaders;  // the last header block as received
  bool headersComplete = false;
  std::string answer;
};

// A URL's parts as the parser gives them (the host without IPv6 brackets, the port filled in
// from the scheme, the query without its "?").
struct UrlParts {
  std::string scheme;
  std::string host;
  std::string port;
  std::string path;
  std::string query;
};

// What the library exports, through its one function (kCurlEntryName).
struct CurlEntry {
  int version;  // kCurlVersion: a library of another build is refused
  // Runs the transfer; answers 0 or the ERROR_INTERNET_* code it ended with.
  DWORD (*run)(Transfer& transfer);
  // Splits a URL as a browser would (blanks escaped, dot segments resolved); false: malformed.
  bool (*crackUrl)(const std::string& url, UrlParts& parts);
};

constexpr int kCurlVersion = 1;
constexpr char kCurlLibrary[] = "libqoInetCurl.so";
constexpr char kCurlEntryName[] = "QoInetCurlEntry";
using CurlEntryFunction = const CurlEntry* (*)();

}  // namespace inet::detail
