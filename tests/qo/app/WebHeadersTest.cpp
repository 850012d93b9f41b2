// The headers and cookies handed to an embedded web page.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/app/WebHeaders.h"

namespace {

using Cookies = std::vector<std::pair<std::string, std::string>>;

CWebHeaderValues HeaderValues() {
  CWebHeaderValues v;
  v.htmlServer = "http://web.example/qo";
  v.mvKey = "K3Y";
  v.userName = "amy";
  v.fullVersion = "6.1.2.3";
  v.features = "@ZK10@";
  v.dataSet = "TW";
  return v;
}

constexpr int kHttp = 2;
constexpr int kPage = 1;

}  // namespace

TEST(WebHeaders, ThePagesOfTheOwnServerGetTheGroup) {
  const CWebHeaders h =
      BuildWebHeaderText("http://web.example/qo/news/a.aspx?x=1&a=grp7", kHttp, HeaderValues());
  EXPECT_EQ(h.headers,
            "QozGroup: GRP7\r\nHELPTREE: 1\r\nMV-COOKIE: K3Y\r\nQOZUser: amy\r\n"
            "FullAppVersion: 6.1.2.3\r\nFeatures: @ZK10@\r\nDataSet: TW\r\n");
  EXPECT_EQ(h.site, "http://web.example/qo");
  EXPECT_EQ(h.cookies, (Cookies{{"HELPTREE", "1"},
                                {"MV_COOKIE", "K3Y"},
                                {"QozGroup", "GRP7"},
                                {"QOZUser", "amy"},
                                {"FullAppVersion", "6.1.2.3"},
                                {"Features", "@ZK10@"},
                                {"DataSet", "TW"}}));
}

TEST(WebHeaders, OtherPagesAndTheOptionalValues) {
  CWebHeaderValues values = HeaderValues();
  values.userIdFull = "amy@broker";
  values.mvInitString = "init";
  values.features.clear();
  const CWebHeaders h = BuildWebHeaderText("http://other.example/p/q.htm", kHttp, values);
  EXPECT_EQ(h.headers,
            "HELPTREE: 1\r\nQOZUser: amy\r\nQOZUser2: amy@broker\r\n"
            "FullAppVersion: 6.1.2.3\r\nMVInitString: init\r\nFeatures: @Vexa@\r\n"
            "DataSet: TW\r\n");
  EXPECT_EQ(h.site, "http://other.example/p");
  // The full user id takes the user's cookie; no group cookie without a group; no session key
  // for another site.
  EXPECT_EQ(h.cookies, (Cookies{{"HELPTREE", "1"},
                                {"QOZUser", "amy@broker"},
                                {"FullAppVersion", "6.1.2.3"},
                                {"MVInitString", "init"},
                                {"Features", "@Vexa@"},
                                {"DataSet", "TW"}}));
}

// The session key goes to the HTML server's own pages and nowhere else.
TEST(WebHeaders, TheSessionKeyGoesOnlyToTheOwnServer) {
  const struct {
    const char* url;
    bool key;
  } cases[] = {
      {"http://web.example/qo", true},
      {"http://web.example/qo/a.htm", true},
      {"HTTP://WEB.EXAMPLE/qo?x=1", true},
      {"http://web.example/qox/a.htm", false},
      {"http://web.example.evil/qo/a.htm", false},
      {"http://evil.example/?http://web.example/qo", false},
      {"https://other.example/qo", false},
  };
  for (const auto& c : cases) {
    const CWebHeaders h = BuildWebHeaderText(c.url, kHttp, HeaderValues());
    EXPECT_EQ(h.headers.find("MV-COOKIE") != std::string::npos, c.key) << c.url;
    bool cookie = false;
    for (const auto& [name, value] : h.cookies) cookie = cookie || name == "MV_COOKIE";
    EXPECT_EQ(cookie, c.key) << c.url;
  }
}

TEST(WebHeaders, TheCookieSiteAndTheGroup) {
  const struct {
    const char* url;
    int type;
    const char* site;
  } sites[] = {
      {"http://web.example/qo/a/b", kHttp, "http://web.example/qo"},
      {"http://x.example/a/b.htm", kHttp, "http://x.example/a"},
      {"ohttp://x.example/a/b", 4, "ohttp://x.example/a"},
      {"nohost", kHttp, "nohost"},
      {"page://x/y", kPage, ""},
  };
  for (const auto& c : sites)
    EXPECT_EQ(WebCookieSite(c.url, c.type, "http://web.example/qo"), c.site) << c.url;
  EXPECT_EQ(WebGroupOf("http://h/p?b=1&a=x9&a=y"), "X9");
  EXPECT_EQ(WebGroupOf("http://h/p?data=1"), "1");  // "DATA=1" holds "A="
  EXPECT_EQ(WebGroupOf("http://h/p?b=1"), "");
}
