/*
 * Runs WinINet-style calls against HTTP servers on the loopback interface, so both sides of an
 * exchange can be checked in one process. A request test builds its handles with OpenPost, sends
 * with HttpSendRequest, and where an answer is expected reads it through Query and ReadAll;
 * InetHandles closes everything at scope end. Server callbacks write into locals of the test,
 * which are read only after the send has returned. Error codes are checked right after the failing
 * call, because a later call may overwrite them. Other tests cover how the libcurl side library is
 * loaded, how addresses are cut into parts, and how unusable handles are refused.
 */
#include "inet/WinInet.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <dlfcn.h>

#include <cstdlib>

#include "inet/InetTransfer.h"
#include "support/LoopbackHttpServer.h"
#include "win/Error.h"
#include "win/SideLibrary.h"

namespace {

// Owns the handles of one request and closes them from the inside out: request, connection,
// session. Null members are skipped, so a setup that stopped halfway still releases what it got.
// Pass it by reference; a copy would close the same handles a second time.
struct InetHandles {
  HINTERNET session = nullptr;
  HINTERNET connection = nullptr;
  HINTERNET request = nullptr;
  ~InetHandles() {
    if (request) InternetCloseHandle(request);
    if (connection) InternetCloseHandle(connection);
    if (session) InternetCloseHandle(session);
  }
};

// Opens a POST to 127.0.0.1:port/path through a session of the given access type.
void OpenPost(InetHandles& h, int port, const char* path, DWORD flags = 0,
              DWORD access = INTERNET_OPEN_TYPE_DIRECT, const char* proxy = nullptr,
              const char* bypass = nullptr, const char* host = "127.0.0.1") {
  // A failed ASSERT_ returns from this helper only: the later handles stay null and the calling
  // test carries on. gtest also needs a void function for it, which is why the handles come back
  // through h.
  h.session = InternetOpen("test", access, proxy, bypass, 0);
  ASSERT_NE(h.session, nullptr);
  h.connection = InternetConnect(h.session, host, static_cast<INTERNET_PORT>(port), nullptr,
                                 nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(h.connection, nullptr);
  // The caller's flags are added to reload and keep-connection, so passing INTERNET_FLAG_SECURE is
  // enough to turn the request into a TLS one.
  h.request = HttpOpenRequest(h.connection, "POST", path, "HTTP/1.1", nullptr, nullptr,
                              INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | flags, 0);
  ASSERT_NE(h.request, nullptr);
}

// Drains the answer and reports through ok how the last read ended. Bytes that came before a
// failure are still returned, which the dropped-connection test relies on.
std::string ReadAll(HINTERNET request, BOOL* ok) {
  std::string out;
  // Much smaller than the answers: 5003 bytes need at least 715 reads, and even the 8 bytes of
  // <Result> need two, so joining the pieces is tested as well.
  char piece[7];
  for (;;) {
    DWORD read = 0;
    *ok = InternetReadFile(request, piece, sizeof piece, &read);
    // A successful read of zero bytes is the end of the answer; a failed read also ends the loop,
    // but leaves ok FALSE.
    if (!*ok || read == 0) break;
    out.append(piece, read);
  }
  return out;
}

// Asks twice, as WinINet intends: the call without a buffer must fail and report the size needed,
// the second fills the text.
std::string Query(HINTERNET request, DWORD level) {
  DWORD size = 0;
  EXPECT_FALSE(HttpQueryInfo(request, level, nullptr, &size, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  std::string text(size, '\0');
  EXPECT_TRUE(HttpQueryInfo(request, level, text.data(), &size, nullptr));
  // On success size holds the length without the terminator, so the string is cut to it. For
  // status 200 that leaves three characters; a stray zero byte at the end would break the
  // comparisons with plain literals.
  text.resize(size);
  return text;
}

TEST(InetRequest, PostsHeadersAndBodyAndReadsTheAnswer) {
  CLoopbackHttpServer s;
  // The two "none" values tell a header that never arrived from one that arrived empty.
  std::string seenBody, seenType, seenAccept = "none", seenExpect = "none", seenX;
  s.server.Post("/p/page.aspx", [&](const httplib::Request& req, httplib::Response& res) {
    seenBody = req.body;
    seenType = req.get_header_value("Content-Type");
    if (req.has_header("Accept")) seenAccept = req.get_header_value("Accept");
    if (req.has_header("Expect")) seenExpect = req.get_header_value("Expect");
    seenX = req.get_header_value("X-One") + "|" + req.get_header_value("X-Two");
    res.set_header("X-Answer", "yes");
    res.set_content(std::string(5000, 'a') + "end", "text/xml");
  });
  InetHandles h;
  OpenPost(h, s.port, "/p/page.aspx?x=1");
  const std::string body = "a=1&b=%20";
  // A length of -1 means the text ends at its zero byte. One call may carry several headers
  // separated by CRLF.
  ASSERT_TRUE(HttpAddRequestHeaders(h.request, "X-One: 1\r\nX-Two: 2\r\n", static_cast<DWORD>(-1),
                                    HTTP_ADDREQ_FLAG_ADD));
  // Replaces the value 2 set just above, so the server must see X-Two once with 3 and the joined
  // text becomes 1|3.
  ASSERT_TRUE(HttpAddRequestHeaders(h.request, "X-Two: 3", static_cast<DWORD>(-1),
                                    HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE));
  ASSERT_TRUE(HttpAddRequestHeaders(h.request, "Content-Type: application/x-www-form-urlencoded",
                                    static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD));
  ASSERT_TRUE(HttpSendRequest(h.request, nullptr, 0, const_cast<char*>(body.data()),
                              static_cast<DWORD>(body.size())));
  EXPECT_EQ(Query(h.request, HTTP_QUERY_STATUS_CODE), "200");
  const std::string raw = Query(h.request, HTTP_QUERY_RAW_HEADERS_CRLF);
  // Searching backwards from position 0 can match only at the start, so this checks a prefix.
  EXPECT_EQ(raw.rfind("HTTP/1.1 200", 0), 0u) << raw;
  // The CRLF on both sides proves a whole header line, not a part of a longer one.
  EXPECT_NE(raw.find("\r\nX-Answer: yes\r\n"), std::string::npos) << raw;
  BOOL ok = FALSE;
  const std::string answer = ReadAll(h.request, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(answer, std::string(5000, 'a') + "end");
  EXPECT_EQ(seenBody, body);
  EXPECT_EQ(seenType, "application/x-www-form-urlencoded");
  // libcurl adds an Accept header by itself, and Expect for some larger posts. Both must be held
  // back, since the caller asked for neither.
  EXPECT_EQ(seenAccept, "none");
  EXPECT_EQ(seenExpect, "none");
  EXPECT_EQ(seenX, "1|3");
}

// An HTTP error status is still an answer: the send succeeds and the caller has to read the status
// to notice the 500.
TEST(InetRequest, StatusOtherThan200IsHandedOut) {
  CLoopbackHttpServer s;
  s.server.Post("/x", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("boom", "text/plain");
  });
  InetHandles h;
  OpenPost(h, s.port, "/x");
  ASSERT_TRUE(HttpSendRequest(h.request, nullptr, 0, nullptr, 0));
  EXPECT_EQ(Query(h.request, HTTP_QUERY_STATUS_CODE), "500");
}

TEST(InetRequest, DroppedConnectionFailsTheReadAfterWhatArrived) {
  CLoopbackHttpServer s;
  s.server.Post("/cut", [](const httplib::Request&, httplib::Response& res) {
    // Promises 1000 bytes but delivers 8. The first call has offset 0 and writes <Result>; the
    // next has offset 8 and returns false, leaving 992 bytes owed. The client can tell the cut
    // from a normal end only by that missing length.
    res.set_content_provider(1000, "text/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;  // drops the connection after the first piece
      sink.write("<Result>", 8);
      return true;
    });
  });
  InetHandles h;
  OpenPost(h, s.port, "/cut");
  ASSERT_TRUE(HttpSendRequest(h.request, nullptr, 0, nullptr, 0));
  BOOL ok = TRUE;
  const std::string answer = ReadAll(h.request, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CONNECTION_ABORTED);
  EXPECT_EQ(answer, "<Result>");
}

TEST(InetRequest, SilentServerTimesOut) {
  CLoopbackHttpServer s;
  s.server.Post("/never", [&](const httplib::Request&, httplib::Response& res) {
    // Holds the answer back until the server is released, so the client's own timeout has to end
    // the wait.
    s.WaitForRelease();
    res.set_content("late", "text/plain");
  });
  InetHandles h;
  OpenPost(h, s.port, "/never");
  DWORD ms = 1000;
  // Set on the request handle in milliseconds, before the send, since the send itself waits for
  // the answer.
  ASSERT_TRUE(InternetSetOption(h.request, INTERNET_OPTION_RECEIVE_TIMEOUT, &ms, sizeof ms));
  EXPECT_FALSE(HttpSendRequest(h.request, nullptr, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
  DWORD size = 16;
  // Sixteen bytes are plenty for a status code, so the query fails for want of an answer, not for
  // want of room.
  char status[16];
  EXPECT_FALSE(HttpQueryInfo(h.request, HTTP_QUERY_STATUS_CODE, status, &size, nullptr));
}

TEST(InetRequest, RefusedConnectionAndTlsToPlainServerFail) {
  int closedPort = 0;
  {
    // Borrows a port from a server that is gone at the closing brace, so nothing should be
    // listening there when the request is made.
    CLoopbackHttpServer gone;
    closedPort = gone.port;
  }
  DWORD retries = 0;
  // A null handle addresses the process-wide default instead of one request. With no retries the
  // refused connection is reported at once.
  ASSERT_TRUE(
      InternetSetOption(nullptr, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries));
  {
    InetHandles h;
    OpenPost(h, closedPort, "/x");
    EXPECT_FALSE(HttpSendRequest(h.request, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
  }
  // The secure flag speaks TLS whatever the port: a plain server cannot answer it.
  CLoopbackHttpServer s;
  // Stays false because the TLS handshake fails before any HTTP request can reach the handler.
  bool reached = false;
  s.server.Post("/x", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content("plain", "text/plain");
  });
  InetHandles h;
  OpenPost(h, s.port, "/x", INTERNET_FLAG_SECURE);
  EXPECT_FALSE(HttpSendRequest(h.request, nullptr, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_SECURITY_CHANNEL_ERROR);
  EXPECT_FALSE(reached);
}

TEST(InetRequest, ProxySessionGoesThroughTheProxyUnlessBypassed) {
  CLoopbackHttpServer proxy;
  std::string target;
  // Matches any target, as a proxy receives the full address instead of a bare path.
  proxy.server.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
    target = req.target;
    res.set_content("via proxy", "text/plain");
  });
  const std::string proxyAddress = "127.0.0.1:" + std::to_string(proxy.port);
  {
    InetHandles h;
    // Names under .invalid never resolve, so this send can succeed only if the name is left to the
    // proxy.
    OpenPost(h, 8123, "/page.aspx", 0, INTERNET_OPEN_TYPE_PROXY, proxyAddress.c_str(), "",
             "broker.invalid");
    ASSERT_TRUE(HttpSendRequest(h.request, nullptr, 0, nullptr, 0));
    EXPECT_EQ(target, "http://broker.invalid:8123/page.aspx");
  }
  // A bypassed host is reached directly (here: a closed port of an unresolvable name).
  target.clear();
  InetHandles h;
  // The bypass list is separated by semicolons. <local> covers names without a dot, so
  // broker.invalid is matched by its own entry.
  OpenPost(h, 8123, "/page.aspx", 0, INTERNET_OPEN_TYPE_PROXY, proxyAddress.c_str(),
           "<local>;broker.invalid", "broker.invalid");
  EXPECT_FALSE(HttpSendRequest(h.request, nullptr, 0, nullptr, 0));
  // The failed send alone would not prove the bypass; the empty target shows that the proxy was
  // never asked.
  EXPECT_TRUE(target.empty());
}

// RTLD_NOLOAD returns a handle only if the library is already in the process, so asking does not
// load it. A handle obtained this way still counts as a reference, hence the dlclose.
bool Loaded(const char* soname) {
  void* lib = ::dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (lib) ::dlclose(lib);
  return lib != nullptr;
}

// A process that makes no request never loads libcurl: the first call that needs it opens the
// transfers' library. Run in a fresh process of its own (other tests here have loaded it).
TEST(InetTransfers, LibcurlLoadsWithTheFirstCallThatNeedsIt) {
  // This style runs the test binary anew for the child. A plain fork would inherit any libcurl
  // already loaded by an earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child folds its checks into one exit code, as that is what the parent examines.
  EXPECT_EXIT(
      {
        bool ok = !Loaded("libcurl.so.4") && !Loaded(inet::detail::kCurlLibrary);
        // Handles alone need no transfer.
        HINTERNET session = InternetOpen("test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        ok = ok && session && !Loaded("libcurl.so.4");
        InternetCloseHandle(session);
        HttpUrlParts parts;
        ok = ok && CrackHttpUrl("http://h.example/a", parts) && parts.host == "h.example";
        ok = ok && Loaded("libcurl.so.4") && Loaded(inet::detail::kCurlLibrary);
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(InetTransfers, LibraryOfAnotherBuildOrMissingIsRefused) {
  struct Case {
    const char* file;
    int version;
  };
  // One case fails on the file, the other on the version: the real library is asked for with a
  // number one too high.
  const Case cases[] = {
      {"libqoNoSuchLibrary.so", inet::detail::kCurlVersion},
      {inet::detail::kCurlLibrary, inet::detail::kCurlVersion + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::OpenSideLibrary(c.file, inet::detail::kCurlEntryName, c.version, "a test's"),
              nullptr)
        << c.file;
  }
  // The same file opens with the right version, so the refusal above was due to the number alone.
  EXPECT_NE(win::OpenSideLibrary(inet::detail::kCurlLibrary, inet::detail::kCurlEntryName,
                                 inet::detail::kCurlVersion, "a test's"),
            nullptr);
}

TEST(InetUrl, CrackUrlSplitsAndCanonicalises) {
  struct Case {
    const char* url;
    INTERNET_SCHEME scheme;
    const char* host;
    INTERNET_PORT port;
    const char* path;
    const char* extra;
  };
  // The third row combines several rules: the scheme is matched in any case, the host keeps its
  // capitals, /a/../b c folds to /b%20c, and the query goes to the extra part. Without a port the
  // scheme decides (80, 443, 21), and an empty path becomes a slash.
  const Case cases[] = {
      {"http://h.example/a/page.aspx", INTERNET_SCHEME_HTTP, "h.example", 80, "/a/page.aspx", ""},
      {"https://h.example/x", INTERNET_SCHEME_HTTPS, "h.example", 443, "/x", ""},
      {"HTTPS://H.example:8443/a/../b c?q=1", INTERNET_SCHEME_HTTPS, "H.example", 8443, "/b%20c",
       "?q=1"},
      {"http://127.0.0.1:9000", INTERNET_SCHEME_HTTP, "127.0.0.1", 9000, "/", ""},
      {"ftp://h.example/file", INTERNET_SCHEME_UNKNOWN, "h.example", 21, "/file", ""},
  };
  for (const Case& c : cases) {
    char scheme[16], host[64], path[64], extra[64];
    // Made afresh for each address, because the length fields are both input and output: buffer
    // size going in, text length coming out.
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
    ASSERT_TRUE(InternetCrackUrl(c.url, 0, 0, &parts)) << c.url;
    EXPECT_EQ(parts.nScheme, c.scheme) << c.url;
    EXPECT_STREQ(host, c.host);
    EXPECT_EQ(parts.nPort, c.port) << c.url;
    EXPECT_STREQ(path, c.path);
    EXPECT_STREQ(extra, c.extra);
  }
  URL_COMPONENTSA parts{};
  EXPECT_FALSE(InternetCrackUrl("not a url", 0, 0, &parts));
  // Four bytes cannot hold the 14 characters of longer.example, so the call must fail instead of
  // cutting the host short.
  char tiny[4];
  parts.lpszHostName = tiny;
  parts.dwHostNameLength = sizeof tiny;
  EXPECT_FALSE(InternetCrackUrl("http://longer.example/", 0, 0, &parts));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

// The buffer-free cut: a long path of blanks (escaped to three times its length) fits, another
// scheme is refused with no system error, a garbled address with its error.
TEST(InetCrackHttpUrl, CutsHttpAddressesAndRefusesTheRest) {
  HttpUrlParts parts;
  const std::string blanks(3000, ' ');
  ASSERT_TRUE(CrackHttpUrl("https://h.example:8443/a/../b" + blanks + "?q=1", parts));
  EXPECT_EQ(parts.nScheme, INTERNET_SCHEME_HTTPS);
  EXPECT_EQ(parts.host, "h.example");
  EXPECT_EQ(parts.nPort, 8443);
  EXPECT_EQ(parts.target.substr(0, 5), "/b%20");
  // Two characters for /b, three for each of the 3000 blanks and four for ?q=1, so 9006 in all;
  // path and query share one string here.
  EXPECT_EQ(parts.target.size(), 2 + 3 * blanks.size() + 4);
  ASSERT_TRUE(CrackHttpUrl("http://127.0.0.1", parts));
  EXPECT_EQ(parts.nPort, 80);
  EXPECT_EQ(parts.target, "/");

  EXPECT_FALSE(CrackHttpUrl("ftp://h.example/file", parts));
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_TRUE(parts.host.empty());
  EXPECT_FALSE(CrackHttpUrl("not a url", parts));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INVALID_URL));
}

TEST(InetHandlesTable, StaleAndWrongHandlesAreRefused) {
  HINTERNET session = InternetOpen("t", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  ASSERT_NE(session, nullptr);
  // The session is alive but of the wrong kind, as a request needs a connection. That gives a
  // different error from the closed handle below.
  EXPECT_EQ(HttpOpenRequest(session, "POST", "/", nullptr, nullptr, nullptr, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  EXPECT_TRUE(InternetCloseHandle(session));
  // A second close is refused, and the old value must not work as a parent for a new connection
  // either.
  EXPECT_FALSE(InternetCloseHandle(session));
  EXPECT_EQ(InternetConnect(session, "h", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
