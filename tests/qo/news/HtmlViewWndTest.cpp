// The HTML view base's user-key headers from the login, their cookies' address, and the cut of a
// document address's list part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "QOLog/QOLog.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/news/HtmlViewWnd.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/TestAppHost.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

constexpr char kServer[] = "web.example";
constexpr char kPage[] = "http://web.example/qozweb/dav1.aspx?a=S&c=10";

class CVersionApp : public CTestAppHost {
 public:
  std::string GetAppValue(const std::string& key) const override {
    return key == "APPVERSION" ? "6.1.2.3" : std::string();
  }
};

class HtmlViewWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_app.SetRegistryKey("QoHtmlViewTest");
    m_app.m_pszProfileName = "qozRuvo";
    QOVFini();
  }
  void TearDown() override {
    m_app.WriteProfileString("Settings", nullptr, nullptr);
    QOVFini();
    m_resources.Unload();
  }
  // A login as the service leaves it: the servers, the engine key and the record's values, and
  // the user key the program's login keeps.
  void Login(const std::string& recordValues, bool withUserKey = true) {
    const std::string xml = std::string("<Result><Data><HTMLServer>") + kServer +
                            "</HTMLServer><MVKey>k1</MVKey>" + recordValues + "</Data></Result>";
    ASSERT_TRUE(QOVDefaultLogin(xml.c_str()));
    if (withUserKey) QOVSetUserInfo(16, "alice", "");
  }

  CVersionApp m_app;
  CResourceLibrary m_resources;
};

TEST_F(HtmlViewWndTest, HeadersFollowTheLoginInOrder) {
  const std::string defaultSet = win::LoadStringText(10018);
  ASSERT_FALSE(defaultSet.empty());
  struct Case {
    const char* name;
    const char* record;   // further values of the login record
    const char* dataSet;  // the registry's "Settings" / "DataSet"; null: none
    std::string headers;
  } cases[] = {
      {"plain login", "", nullptr,
       "HELPTREE: 1\r\nMV-COOKIE: k1\r\nQOZUser: alice\r\nFullAppVersion: 6.1.2.3\r\nDataSet: " +
           defaultSet + "\r\n"},
      {"empty data set setting", "", "",
       "HELPTREE: 1\r\nMV-COOKIE: k1\r\nQOZUser: alice\r\nFullAppVersion: 6.1.2.3\r\nDataSet: " +
           defaultSet + "\r\n"},
      {"full user id", "<UserIDFull>alice@B01</UserIDFull>", "Other",
       "HELPTREE: 1\r\nMV-COOKIE: k1\r\nQOZUser: alice\r\nQOZUser2: alice@B01\r\n"
       "FullAppVersion: 6.1.2.3\r\nDataSet: Other\r\n"},
      {"init string", "<MVInitString>init=7</MVInitString>", "Other",
       "HELPTREE: 1\r\nMV-COOKIE: k1\r\nQOZUser: alice\r\nFullAppVersion: 6.1.2.3\r\n"
       "MVInitString: init=7\r\nDataSet: Other\r\n"},
      {"everything", "<UserIDFull>alice@B01</UserIDFull><MVInitString>init=7</MVInitString>",
       nullptr,
       "HELPTREE: 1\r\nMV-COOKIE: k1\r\nQOZUser: alice\r\nQOZUser2: alice@B01\r\n"
       "FullAppVersion: 6.1.2.3\r\nMVInitString: init=7\r\nDataSet: " +
           defaultSet + "\r\n"},
      {"empty full id and init string", "<UserIDFull></UserIDFull><MVInitString></MVInitString>",
       nullptr,
       "HELPTREE: 1\r\nMV-COOKIE: k1\r\nQOZUser: alice\r\nFullAppVersion: 6.1.2.3\r\nDataSet: " +
           defaultSet + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QOVFini();
    ASSERT_NO_FATAL_FAILURE(Login(c.record));
    m_app.WriteProfileString("Settings", "DataSet", c.dataSet);
    std::string headers = "old";
    EXPECT_EQ(CHtmlViewWnd::GetUserKey(kPage, headers), 1);
    EXPECT_EQ(headers, c.headers);
  }
}

TEST_F(HtmlViewWndTest, WithoutEitherKeyTheHeadersStayAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(Login("", false));
  std::string headers = "old";
  EXPECT_EQ(CHtmlViewWnd::GetUserKey(kPage, headers), 0);
  EXPECT_EQ(headers, "old");

  // The user key without the engine key: a record that names no key.
  QOVFini();
  ASSERT_TRUE(
      QOVDefaultLogin("<Result><Data><HTMLServer>web.example</HTMLServer></Data></Result>"));
  QOVSetUserInfo(16, "alice", "");
  EXPECT_EQ(CHtmlViewWnd::GetUserKey(kPage, headers), 0);
  EXPECT_EQ(headers, "old");
}

TEST_F(HtmlViewWndTest, TheEngineKeyGoesOnlyToTheHtmlServer) {
  ASSERT_NO_FATAL_FAILURE(Login(""));
  for (const char* foreign : {"http://other.example/page?x=web.example",
                              "http://web.example.evil.example/page", "https://evil.example/"}) {
    std::string headers;
    EXPECT_EQ(CHtmlViewWnd::GetUserKey(foreign, headers), 1) << foreign;
    EXPECT_EQ(headers.find("MV-COOKIE"), std::string::npos) << foreign;
    EXPECT_EQ(headers.find("HELPTREE: 1\r\nQOZUser: alice\r\n"), 0u) << foreign;
  }
  for (const char* own :
       {"http://web.example", "http://WEB.example/qozweb/a.aspx", "https://web.example?x=1"}) {
    std::string headers;
    EXPECT_EQ(CHtmlViewWnd::GetUserKey(own, headers), 1) << own;
    EXPECT_NE(headers.find("MV-COOKIE: k1\r\n"), std::string::npos) << own;
  }
}

// Every cookie is logged with its address; the engine key, the user keys and the init string
// never are.
TEST_F(HtmlViewWndTest, TheLogNamesTheCookiesButNotTheSecrets) {
  ASSERT_NO_FATAL_FAILURE(
      Login("<UserIDFull>alice@B01</UserIDFull><MVInitString>init=7</MVInitString>"));
  const std::filesystem::path folder = QoTestScratch() / "html-view-log";
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(QoLog().Open(folder.string().c_str(), "Qo", "QO", FALSE, TRUE));
  const std::string path = QoLog().GetFilePath();
  std::string headers;
  EXPECT_EQ(CHtmlViewWnd::GetUserKey(kPage, headers), 1);
  QOLogFlush();
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QoLog().Close();
  const std::string prefix = "CHtmlViewWnd::GetUserKey() : URL = http://web.example ";
  for (const char* line : {"HELPTREE = 1", "MV_COOKIE = \n", "QOZUser = \n",
                           "FullAppVersion = 6.1.2.3", "MVInitString = \n", "DataSet = "})
    EXPECT_NE(text.find(prefix + line), std::string::npos) << line << "\n" << text;
  for (const char* secret : {"k1", "alice", "init=7"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << "\n" << text;
}

TEST(HtmlViewCookies, AddressAndValuesOfTheCookies) {
  struct {
    const char* url;
    const char* server;
    const char* cookieUrl;
  } cases[] = {
      {"http://web.example/qozweb/dav1.aspx?a=S&c=10", "web.example", "http://web.example"},
      {"http://web.example:8080/qozweb/a.aspx", "web.example:8080", "http://web.example:8080"},
      // The server's name anywhere in the address counts for the cookies' address.
      {"http://other.example/p?host=web.example&x=1", "web.example",
       "http://other.example/p?host=web.example"},
      {"http://other.example/p?x=1", "web.example", "http://other.example/p?x=1"},
      {"http://other.example/p?x=1", "", "http://other.example/p?x=1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CHtmlViewWnd::CookieUrlOf(c.url, c.server), c.cookieUrl) << c.url;

  CUserKeyValues values;
  values.htmlServer = "web.example";
  values.mvKey = "k1";
  values.userKey = "alice";
  values.userIdFull = "alice@B01";
  values.fullVersion = "6.1.2.3";
  values.mvInitString = "init=7";
  values.dataSet = "Other";
  const CUserKeyHeaders own = CHtmlViewWnd::BuildUserKeyHeaders(kPage, values);
  EXPECT_EQ(own.cookieUrl, "http://web.example");
  // "QOZUser" is set again to the full user id and keeps its place.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"HELPTREE", "1"},          {"MV_COOKIE", "k1"},
      {"QOZUser", "alice@B01"},   {"FullAppVersion", "6.1.2.3"},
      {"MVInitString", "init=7"}, {"DataSet", "Other"}};
  EXPECT_EQ(own.cookies, expected);

  values.userIdFull.clear();
  const CUserKeyHeaders foreign =
      CHtmlViewWnd::BuildUserKeyHeaders("http://other.example/p", values);
  EXPECT_EQ(foreign.cookieUrl, "http://other.example/p");
  for (const auto& [name, value] : foreign.cookies) EXPECT_NE(name, "MV_COOKIE");
  EXPECT_EQ(foreign.cookies[1], std::make_pair(std::string("QOZUser"), std::string("alice")));
}

TEST(HtmlViewPrepareUrl, TheListPartBetweenBarAndListKeyGoes) {
  struct {
    const char* url;
    const char* prepared;
  } cases[] = {
      {"http://h/a.aspx?x=1|2330.TW,2317.TW&c=10", "http://h/a.aspx?x=1&c=10"},
      // Only from the first "|" to the first "&c".
      {"http://h/a|b&c=1|d&c=2", "http://h/a&c=1|d&c=2"},
      {"http://h/a.aspx?a=S&c=10", "http://h/a.aspx?a=S&c=10"},
      {"http://h/a.aspx?x=1|list", "http://h/a.aspx?x=1|list"},
      // "&c" before the "|": nothing is cut.
      {"http://h/a.aspx?a=S&c=10|list", "http://h/a.aspx?a=S&c=10|list"},
      {"|&c", "&c"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CHtmlViewWnd::PrepareUrl(c.url), c.prepared) << c.url;
}

// The login's values a page may read; its keys only while the page shown is the HTML
// server's, never a foreign site's (nor with no page at all).
TEST_F(HtmlViewWndTest, PagesReadLoginValuesAndOnlyTheServersPagesItsKeys) {
  class CPageAt : public CHtmlViewWnd {
   public:
    std::string url;
    std::string GetShownPageUrl() const override { return url; }
  } view;
  ASSERT_NO_FATAL_FAILURE(
      Login("<UserIDFull>alice@B01</UserIDFull><MVInitString>init=7</MVInitString>"));
  std::string out;
  view.GetValue("APPVERSION", "", out);
  EXPECT_EQ(out, "6.1.2.3");
  view.GetValue("USERIDFULL", "", out);
  EXPECT_EQ(out, "alice@B01");
  view.GetValue("DATASET", "", out);
  EXPECT_EQ(out, win::LoadStringText(10018));
  for (const char* foreign : {"", "http://other.example/p", "http://other.example/web.example"}) {
    view.url = foreign;
    view.GetValue("MVKEY", "", out);
    EXPECT_EQ(out, "") << foreign;
    view.GetValue("MVINITSTRING", "", out);
    EXPECT_EQ(out, "") << foreign;
  }
  view.url = kPage;
  view.GetValue("MVKEY", "", out);
  EXPECT_EQ(out, "k1");
  view.GetValue("MVINITSTRING", "", out);
  EXPECT_EQ(out, "init=7");
}

}  // namespace
