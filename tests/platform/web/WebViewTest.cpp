/*
 * Checks a web view over a real host window, and before that the text helpers that need no page.
 * The fixture attaches the view to the window and registers callbacks that append what they hear
 * to vectors; a test then starts a load, pumps messages until a vector or a script result shows
 * the expected state, and compares. Loopback servers record the requests that reach them, which
 * shows what really went out. The engine belongs to the process and not to a test, so the test of
 * blank content compares with the state it found.
 */
#include "web/WebView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/web/WebTestUtil.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

// Eval passes this through QoScaledMs before RunScript gets it; PumpUntil and Print get it as it
// stands.
constexpr int kLoad = 30000;  // a first page starts the engine; under the sanitizers that is slow

// ---- Helpers without a page ----

TEST(WebUtilTest, OriginOfNamesHttpOriginsOnly) {
  // An origin is scheme, host and port: the host goes to lower case, a missing port becomes 80 or
  // 443 by the scheme, path and query fall away, and blanks around the address are ignored. Other
  // schemes, and http without a host, give an empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"http://Example.COM/path?q=1", "http://example.com:80"},
      {"https://a.example/", "https://a.example:443"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"  https://h.example:8443/x ", "https://h.example:8443"},
      {"http://[::1]:9000/", "http://[::1]:9000"},
      {"file:///tmp/page.html", ""},
      {"about:blank", ""},
      {"data:text/html,hi", ""},
      {"javascript:alert(1)", ""},
      {"http://", ""},
      {"", ""},
  };
  for (const auto& [url, origin] : cases) EXPECT_EQ(origin, web::OriginOf(url)) << url;
}

TEST(WebUtilTest, BridgeOriginsComeFromTheWebSection) {
  const std::string ini = (QoTestScratch() / "bridge.ini").string();
  {
    // The inner block closes the stream, so the text is on disk before ReadBridgeOrigins opens the
    // file.
    std::ofstream f(ini);
    f << "[App]\nBridgeOrigins=http://wrong.example\n"
      << "[Web]\nBridgeOrigins = https://a.example:8443, http://B.example ,file:///x, junk,"
         "https://a.example:8443/again\n";
  }
  EXPECT_EQ((std::vector<std::string>{"https://a.example:8443", "http://b.example:80"}),
            web::ReadBridgeOrigins(ini));
  {
    // Opening the file again truncates it, so the first list is gone and the section is there
    // without its key.
    std::ofstream f(ini);
    f << "[Web]\nOther=1\n";
  }
  EXPECT_TRUE(web::ReadBridgeOrigins(ini).empty());
  EXPECT_TRUE(web::ReadBridgeOrigins((QoTestScratch() / "missing.ini").string()).empty());
}

TEST(WebUtilTest, HeaderLinesKeepOnlyProperHeaders) {
  using H = std::vector<std::pair<std::string, std::string>>;
  // Six lines give three headers. A bare \n ends a line as \r\n does, and blanks around a value
  // are cut while those inside stay. Lines without a colon, with an empty name or with a space in
  // the name are dropped; an empty value, as for X, is kept.
  EXPECT_EQ((H{{"HELPTREE", "1"}, {"MV-COOKIE", "a b"}, {"X", ""}}),
            web::ParseHeaders("HELPTREE: 1\r\nMV-COOKIE:  a b \nno colon here\r\n: empty name\r\n"
                              "Bad Name: x\r\nX:\r\n"));
  EXPECT_TRUE(web::ParseHeaders("").empty());
}

TEST(WebUtilTest, ScriptStringsCannotEndTheLiteral) {
  // The result carries its own double quotes, so it can be put into a script as a whole literal.
  EXPECT_EQ("\"a\\\"b\\n\\\\c\"", web::ScriptString("a\"b\n\\c"));
  EXPECT_EQ("\"x\\u2028y\"", web::ScriptString("x\xE2\x80\xA8y"));  // ends a line in old script
  EXPECT_EQ("\"\\u4e2d\"", web::ScriptString("\xE4\xB8\xAD"));
  // The length 3 is given because a string built from the bare literal would end at the null byte
  // and never test it.
  EXPECT_EQ(std::string("\"a\\u0000b\""), web::ScriptString(std::string("a\0b", 3)));
}

// ---- A view over a window ----

// Whether the engine's libraries are mapped into this process.
bool EngineMapped() {
  // Linux lists each mapping of the process here with the path of its file. If the list cannot be
  // opened the loop does not run and the answer is false.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libQt6WebEngineCore") != std::string::npos ||
        line.find("libqoWebEngine") != std::string::npos)
      return true;
  return false;
}

class WebViewTest : public UiTest {
 protected:
  void SetUp() override {
    // This comes before any page because Qt WebEngine reads these flags as it starts. Flags
    // already set in the environment are kept.
    PrepareBrowserEnv();
    UiTest::SetUp();
    ASSERT_TRUE(m_host.CreateTop(10, 10, 400, 300));
    ASSERT_TRUE(m_view.Attach(m_host.m_hWnd));
    web::WebEvents events;
    events.documentComplete = [this](const std::string& url) { m_completed.push_back(url); };
    events.navigateError = [this](const std::string& url, int status) {
      m_errors.emplace_back(url, status);
    };
    events.titleChange = [this](const std::string& title) { m_titles.push_back(title); };
    // Returning true cancels the navigation. The address is recorded first, so m_before also holds
    // cancelled ones. An empty m_cancel cancels nothing; it is tested before the call because
    // calling an empty std::function throws.
    events.beforeNavigate = [this](const std::string& url, bool) {
      m_before.push_back(url);
      return m_cancel && m_cancel(url);
    };
    events.bridgeCall = [this](const std::string& name, const std::vector<std::string>& args,
                               std::string* result) {
      // Recorded before the name is checked, so m_calls also counts calls that are then answered
      // with false, which the page sees as null.
      m_calls.emplace_back(name, args);
      if (name != "Echo") return false;
      *result = "echo:";
      // The arguments are joined with a bar: x"y and 2 give echo:x"y|2.
      for (size_t i = 0; i < args.size(); ++i) *result += (i ? "|" : "") + args[i];
      return true;
    };
    m_view.SetEvents(std::move(events));
  }
  void TearDown() override {
    // The callbacks write into vectors declared after m_view and so destroyed before it; the view
    // is detached while they still exist.
    m_view.Detach();
    // The window can be gone already: one test destroys it itself, and gtest runs TearDown even
    // when SetUp failed.
    if (m_host.m_hWnd) m_host.DestroyWindow();
  }

  // A script that fails or runs out of time marks the test as failed but does not end it; the
  // caller still gets whatever is in out. Results are compared as text, so scripts wrap numbers in
  // String().
  std::string Eval(const std::string& script) {
    std::string out;
    EXPECT_TRUE(m_view.RunScript(script, &out, QoScaledMs(kLoad))) << script;
    return out;
  }
  // The completions are counted over the whole test and never reset, so each further load waits
  // for a higher n.
  bool Completed(size_t n) {
    return PumpUntil([&] { return m_completed.size() >= n; }, kLoad);
  }

  CRecordingWnd m_host{"host"};
  web::CWebView m_view;
  std::vector<std::string> m_completed;
  std::vector<std::pair<std::string, int>> m_errors;
  std::vector<std::string> m_titles;
  std::vector<std::string> m_before;
  std::function<bool(const std::string&)> m_cancel;
  std::vector<std::pair<std::string, std::vector<std::string>>> m_calls;
};

TEST_F(WebViewTest, BlankContentStartsNoEngine) {
  // An earlier test in the same process may have started the engine, so the test asks for no
  // change rather than for a stopped engine.
  const bool before = web::EngineStarted();
  EXPECT_TRUE(m_view.Navigate("about:blank"));
  EXPECT_TRUE(m_view.Navigate("  ABOUT:BLANK "));
  EXPECT_TRUE(m_view.SetHtml(""));
  EXPECT_TRUE(m_view.SetHtml(" \r\n\t"));
  // Addresses the view does not load start nothing either.
  EXPECT_FALSE(m_view.Navigate("javascript:alert(1)"));
  EXPECT_FALSE(m_view.Navigate("data:text/html,<b>x</b>"));
  EXPECT_FALSE(m_view.Navigate("about:config"));
  // Handles what the calls above may have posted, so that a late start would show in the checks
  // below.
  PumpPosted();
  EXPECT_FALSE(m_view.HasPage());
  EXPECT_EQ(before, web::EngineStarted());
  // Until some view shows a page, nothing of the engine is even loaded.
  if (!before) EXPECT_FALSE(EngineMapped());
  EXPECT_EQ("about:blank", m_view.GetUrl());
  EXPECT_FALSE(m_view.RunScript("1"));
  EXPECT_FALSE(m_view.FireEvent("OnData", {}));
  EXPECT_EQ("", m_view.GetBodyHtml());
  EXPECT_TRUE(m_completed.empty());
}

// What a view is told before it has a page goes with it to the page.
TEST_F(WebViewTest, SettingsGivenBeforeThePageHoldForIt) {
  m_view.SetScrollBars(false);
  m_view.SetSelectable(false);
  m_view.SetDropTarget(false);
  m_view.SetBridgeOrigins({});
  ASSERT_FALSE(m_view.HasPage());
  ASSERT_TRUE(m_view.SetHtml("<html><body><p>text</p></body></html>"));
  // The page exists as soon as SetHtml returns, before its text has loaded.
  ASSERT_TRUE(m_view.HasPage());
  // The script runs once the page has loaded, after the style went in.
  const std::string css = Eval(
      "(function(){var s=document.getElementById('qo-control-style');"
      "return s?s.textContent:'';})()");
  EXPECT_NE(std::string::npos, css.find("user-select:none")) << css;
  EXPECT_NE(std::string::npos, css.find("overflow:hidden")) << css;
  EXPECT_FALSE(m_view.IsDropTarget());
  // The empty origin list given before the page existed holds too: there is no bridge object.
  EXPECT_EQ("undefined", Eval("typeof window.qoExternal"));
}

TEST_F(WebViewTest, NavigateSendsHeadersWithTheNavigationOnly) {
  CLoopServer server;
  server.Serve("/page",
               "<html><head><title>Page</title></head><body><img src='/img.png'></body></html>");
  server.Serve("/img.png", "not really", 200, "image/png");
  // The line without a colon is dropped and does not spoil the headers around it.
  ASSERT_TRUE(m_view.Navigate(server.Url("/page"),
                              "HELPTREE: 1\r\nMV-COOKIE: k1\r\nbroken line\r\nQOZUser: alice\r\n"));
  ASSERT_TRUE(Completed(1));
  // The picture is a request of its own and needs its own wait; without it the [0] below could
  // index an empty list.
  ASSERT_TRUE(PumpUntil([&] { return !server.Seen("/img.png").empty(); }, kLoad));

  std::vector<SeenRequest> page = server.Seen("/page");
  ASSERT_EQ(1u, page.size());
  EXPECT_EQ("GET", page[0].method);
  EXPECT_EQ("1", page[0].Header("HELPTREE"));
  EXPECT_EQ("k1", page[0].Header("MV-COOKIE"));
  EXPECT_EQ("alice", page[0].Header("QOZUser"));
  // The page's own requests go without them: the user keys are for the address asked for.
  EXPECT_FALSE(server.Seen("/img.png")[0].Has("MV-COOKIE"));

  EXPECT_EQ(server.Url("/page"), m_completed[0]);
  EXPECT_EQ(server.Url("/page"), m_view.GetUrl());
  EXPECT_EQ("Page", m_view.GetTitle());
  EXPECT_FALSE(m_titles.empty());
  EXPECT_EQ("Page", m_titles.back());
  // Exactly one entry: loading the picture is not a navigation the host is asked about.
  EXPECT_EQ(std::vector<std::string>{server.Url("/page")}, m_before);
  EXPECT_TRUE(m_errors.empty());
}

// The login's cookies go with the pages of their address and the pages' own requests.
TEST_F(WebViewTest, SessionCookiesGoWithTheRequestsOfTheirAddress) {
  CLoopServer server;
  server.Serve("/qozweb/page", "<html><body><img src='/qozweb/img.png'></body></html>");
  server.Serve("/qozweb/img.png", "not really", 200, "image/png");
  ASSERT_TRUE(web::SetSessionCookie(server.Origin(), "HELPTREE", "1"));
  ASSERT_TRUE(web::SetSessionCookie(server.Origin(), "QOZUser", "alice"));
  // Set again: the later value holds.
  ASSERT_TRUE(web::SetSessionCookie(server.Origin(), "QOZUser", "alice@B01"));
  EXPECT_FALSE(web::SetSessionCookie("file:///tmp/page.html", "HELPTREE", "1"));
  EXPECT_FALSE(web::SetSessionCookie("about:blank", "HELPTREE", "1"));
  EXPECT_FALSE(web::SetSessionCookie(server.Origin(), "", "1"));

  ASSERT_TRUE(m_view.Navigate(server.Url("/qozweb/page")));
  ASSERT_TRUE(Completed(1));
  ASSERT_TRUE(PumpUntil([&] { return !server.Seen("/qozweb/img.png").empty(); }, kLoad));
  // The picture's request is checked because the engine makes it by itself, with no headers from
  // the caller.
  const std::string cookies = server.Seen("/qozweb/img.png")[0].Header("Cookie");
  EXPECT_NE(std::string::npos, cookies.find("HELPTREE=1")) << cookies;
  EXPECT_NE(std::string::npos, cookies.find("QOZUser=alice@B01")) << cookies;
  // The semicolon is needed: QOZUser=alice alone is also the beginning of the later value.
  EXPECT_EQ(std::string::npos, cookies.find("QOZUser=alice;")) << cookies;
}

TEST_F(WebViewTest, PostDataMakesAPost) {
  CLoopServer server;
  server.Serve("/form", "<html><body>ok</body></html>");
  // The third argument turns the load into a POST. The body goes out as given, with %20 still
  // encoded, and the form content type is added although the caller names none.
  ASSERT_TRUE(m_view.Navigate(server.Url("/form"), "X-Extra: 1", "a=1&b=x%20y"));
  ASSERT_TRUE(Completed(1));
  std::vector<SeenRequest> seen = server.Seen("/form");
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("POST", seen[0].method);
  EXPECT_EQ("a=1&b=x%20y", seen[0].body);
  EXPECT_EQ("application/x-www-form-urlencoded", seen[0].Header("Content-Type"));
  EXPECT_EQ("1", seen[0].Header("X-Extra"));
}

TEST_F(WebViewTest, FireEventPassesTextsUnchanged) {
  ASSERT_TRUE(m_view.SetHtml(
      "<html><body><script>function OnData(){window.got=Array.prototype.slice.call(arguments);}"
      "</script></body></html>"));
  EXPECT_TRUE(m_view.HasPage());
  // Each text would break a call pasted together carelessly: quotes, line ends, a trailing
  // backslash, a closing script tag, an end of the call itself, U+2028 and an empty argument.
  const std::vector<std::string> args = {
      "it's \"quoted\"",
      "line1\nline2\r\n",
      "back\\slash\\",
      "</script><script>window.pwned=1</script>",
      "');window.pwned=1;//",
      "\xE4\xB8\xAD\xE6\x96\x87\xE2\x80\xA8sep",
      "",
  };
  // Fired at once: the page is still loading and gets the call once it has.
  ASSERT_TRUE(m_view.FireEvent("OnData", args));
  // Until the call arrives the script yields "undefined", so the loop goes on until all seven
  // arguments are there.
  ASSERT_TRUE(
      PumpUntil([&] { return Eval("String(window.got && window.got.length)") == "7"; }, kLoad));
  for (size_t i = 0; i < args.size(); ++i)
    EXPECT_EQ(args[i], Eval("window.got[" + std::to_string(i) + "]")) << i;

  // A hostile name is a name, not script; a page without the function ignores the call.
  EXPECT_TRUE(m_view.FireEvent("x');window.pwned=1;//", {"a"}));
  EXPECT_TRUE(m_view.FireEvent("NoSuchFunction", {"a"}));
  // Waiting for this last call gives the two before it their time to run, so the look at
  // window.pwned does not come too early.
  EXPECT_TRUE(m_view.FireEvent("OnData", {"after"}));
  ASSERT_TRUE(PumpUntil([&] { return Eval("window.got[0]") == "after"; }, kLoad));
  EXPECT_EQ("undefined", Eval("typeof window.pwned"));
  EXPECT_FALSE(m_view.FireEvent("", {}));
}

TEST_F(WebViewTest, PrintsThePageIntoAPdfFile) {
  EXPECT_FALSE(m_view.Print(DEVMODE()));  // no page yet
  ASSERT_TRUE(m_view.SetHtml("<html><body><p>printed</p></body></html>"));
  DEVMODE settings;
  settings.outputFile = (QoTestScratch() / "").string() + "web_print.pdf";
  // Removes a file left by an earlier run, so the %PDF found below can only come from this print.
  std::remove(settings.outputFile.c_str());
  ASSERT_TRUE(m_view.Print(settings, kLoad));
  std::ifstream in(settings.outputFile, std::ios::binary);
  // Filled with null bytes: a missing or shorter file leaves some of them in place and the
  // comparison fails.
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  std::remove(settings.outputFile.c_str());
  // Without a file to write there is nothing to print into.
  settings.outputFile.clear();
  EXPECT_FALSE(m_view.Print(settings, kLoad));
}

TEST_F(WebViewTest, BridgeOnlyForAllowedOrigins) {
  CLoopServer allowed;
  CLoopServer other;
  const std::string page = "<html><head><title>P</title></head><body>page</body></html>";
  allowed.Serve("/p", page);
  other.Serve("/p", page);
  m_view.SetBridgeOrigins({allowed.Origin()});

  ASSERT_TRUE(m_view.Navigate(allowed.Url("/p")));
  ASSERT_TRUE(Completed(1));
  EXPECT_EQ("object", Eval("typeof window.qoExternal"));
  // The closing '' makes the script's own value an empty text instead of the promise; the answer
  // is picked up later from window.answer. The number 2 reaches the host as text.
  Eval("window.qoExternal.call('Echo', 'x\"y', 2).then(function(r){window.answer=r;}); ''");
  ASSERT_TRUE(PumpUntil([&] { return Eval("String(window.answer)") == "echo:x\"y|2"; }, kLoad));
  ASSERT_EQ(1u, m_calls.size());
  EXPECT_EQ("Echo", m_calls[0].first);
  EXPECT_EQ((std::vector<std::string>{"x\"y", "2"}), m_calls[0].second);
  // A name the host does not know answers null.
  Eval(
      "window.qoExternal.call('Nope').then(function(r){window.nope=(r===null)?'null':'value';});'"
      "'");
  ASSERT_TRUE(PumpUntil([&] { return Eval("String(window.nope)") == "null"; }, kLoad));
  // The page loses its place on the list: whatever it still holds gets no further answers.
  m_view.SetBridgeOrigins({other.Origin()});
  // The page still holds the bridge object it got earlier, so the list has to be applied to each
  // call and not only when a page loads.
  Eval("window.qoExternal.call('Echo', 'late').then(function(r){window.late=r;}); ''");
  // A refused call gets no answer or a null one; a later script runs after whatever came.
  PumpPosted();
  EXPECT_EQ("true", Eval("String(window.late === undefined || window.late === null)"));
  // Echo and Nope are the two; the late call must not have reached the host.
  EXPECT_EQ(2u, m_calls.size());
  // Allowed again, so that what the frame lacks below is due to its being a frame and not to the
  // list.
  m_view.SetBridgeOrigins({allowed.Origin()});

  // Not even to a frame of the allowed page.
  allowed.Serve("/framed", "<html><body><iframe id=f src='/p'></iframe></body></html>");
  ASSERT_TRUE(m_view.Navigate(allowed.Url("/framed")));
  ASSERT_TRUE(Completed(2));
  // The completion counted above does not speak for the frame, so its text is polled; the script
  // may read it because frame and page share an origin.
  ASSERT_TRUE(PumpUntil(
      [&] {
        return Eval(
                   "(function(){var d=document.getElementById('f').contentDocument;"
                   "return d&&d.body?d.body.textContent:'';})()") == "page";
      },
      kLoad));
  EXPECT_EQ("object", Eval("typeof window.qoExternal"));
  EXPECT_EQ("undefined undefined",
            Eval("(function(){var w=document.getElementById('f').contentWindow;"
                 "return typeof w.qoExternal+' '+typeof w.qt;})()"));

  // Another origin: no bridge object, no transport.
  ASSERT_TRUE(m_view.Navigate(other.Url("/p")));
  ASSERT_TRUE(Completed(3));
  EXPECT_EQ("undefined", Eval("typeof window.qoExternal"));
  EXPECT_EQ("undefined", Eval("typeof qt"));
  EXPECT_EQ("P", Eval("document.title"));

  // A text gets the origin of its base address, and none without one.
  ASSERT_TRUE(m_view.SetHtml(page, allowed.Url("/")));
  EXPECT_EQ("object", Eval("typeof window.qoExternal"));
  ASSERT_TRUE(m_view.SetHtml(page));
  EXPECT_EQ("undefined", Eval("typeof window.qoExternal"));
  EXPECT_EQ(2u, m_calls.size());
}

TEST_F(WebViewTest, FailedNavigationsReachTheHost) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
  ASSERT_TRUE(m_view.Navigate(refused));
  ASSERT_TRUE(PumpUntil([&] { return !m_errors.empty(); }, kLoad));
  EXPECT_EQ(refused, m_errors[0].first);
  // A load that got no answer has a negative status; one the server answered with an error, as
  // below, has the HTTP status.
  EXPECT_LT(m_errors[0].second, 0);
  EXPECT_FALSE(m_view.IsLoading());

  CLoopServer server;
  ASSERT_TRUE(m_view.Navigate(server.Url("/gone")));
  ASSERT_TRUE(PumpUntil([&] { return m_errors.size() >= 2; }, kLoad));
  EXPECT_EQ(server.Url("/gone"), m_errors[1].first);
  EXPECT_EQ(404, m_errors[1].second);
}

TEST_F(WebViewTest, HostCanCancelANavigation) {
  CLoopServer server;
  server.Serve("/ok", "<html><body>ok</body></html>");
  m_cancel = [](const std::string& url) { return url.find("/blocked") != std::string::npos; };
  ASSERT_TRUE(m_view.Navigate(server.Url("/ok")));
  ASSERT_TRUE(Completed(1));
  // Navigate still returns true: the host's refusal does not show in its result, and the page
  // before stays in place.
  ASSERT_TRUE(m_view.Navigate(server.Url("/blocked")));
  // The refused load ends at once: the next script does not wait for it.
  EXPECT_EQ("ok", Eval("document.body.textContent"));
  EXPECT_FALSE(m_view.IsLoading());
  // A load after it: had the refused one gone out, it would have reached the server first.
  server.Serve("/next", "<html><body>next</body></html>");
  ASSERT_TRUE(m_view.Navigate(server.Url("/next")));
  ASSERT_TRUE(Completed(2));
  EXPECT_FALSE(server.Seen("/next").empty());
  EXPECT_TRUE(server.Seen("/blocked").empty());
  // These are /ok and /next; the cancelled load is not told as completed.
  EXPECT_EQ(2u, m_completed.size());
}

TEST_F(WebViewTest, ViewFollowsTheWindow) {
  ASSERT_TRUE(m_view.SetHtml("<html><body style='margin:0'>x</body></html>"));
  // The size the fixture gave the host window: the view fills it.
  EXPECT_EQ("400x300", Eval("window.innerWidth+'x'+window.innerHeight"));
  m_host.MoveWindow(10, 10, 320, 200);
  // The page learns its new size some time after MoveWindow returns, so it is polled; the same
  // goes for hiding and showing.
  EXPECT_TRUE(PumpUntil(
      [&] { return Eval("window.innerWidth+'x'+window.innerHeight") == "320x200"; }, kLoad));
  m_host.ShowWindow(SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return Eval("document.visibilityState") == "hidden"; }, kLoad));
  m_host.ShowWindow(SW_SHOW);
  EXPECT_TRUE(PumpUntil([&] { return Eval("document.visibilityState") == "visible"; }, kLoad));
}

TEST_F(WebViewTest, LongTextsAreShownWhole) {
  // Past what a data: address carries (2 MB once percent-encoded).
  std::string filler;
  // One round adds 10 bytes, so the text has 1.2 million and would pass the limit unencoded.
  // Percent-encoding the brackets and the three bytes of the character makes at least 24 of them,
  // about 2.9 million in all.
  for (int i = 0; i < 120000; ++i) filler += "<i>\xE5\xA0\xB1</i>";
  ASSERT_TRUE(m_view.SetHtml("<html><body><p>" + filler + "</p><p id=end>end</p></body></html>"));
  EXPECT_EQ("end", Eval("document.getElementById('end').textContent"));
  // The last element shows that the end arrived, this count that nothing in between was lost.
  EXPECT_EQ("120000", Eval("String(document.getElementsByTagName('i').length)"));
}

TEST_F(WebViewTest, PageGoesWithItsWindowOrDetach) {
  ASSERT_TRUE(m_view.SetHtml("<html><body>x</body></html>"));
  EXPECT_EQ("x", Eval("document.body.textContent"));
  m_view.Detach();
  EXPECT_FALSE(m_view.HasPage());
  EXPECT_FALSE(m_view.RunScript("1"));
  // A detached view can be attached again, here to the same window, and then takes new content.
  ASSERT_TRUE(m_view.Attach(m_host.m_hWnd));
  ASSERT_TRUE(m_view.SetHtml("<html><body>again</body></html>"));
  EXPECT_EQ("again", Eval("document.body.textContent"));

  // The window destroyed under the view takes the page along.
  m_host.DestroyWindow();
  EXPECT_TRUE(PumpUntil([&] { return !m_view.HasPage(); }));
  EXPECT_FALSE(m_view.RunScript("1"));
}

}  // namespace
