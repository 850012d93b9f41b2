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
            "HELPTREE: 1\r\nMV-COOKIE: K3Y\r\nQOZUser: amy\r\nQOZUser2: amy@broker\r\n"
            "FullAppVersion: 6.1.2.3\r\nMVInitString: init\r\nFeatures: @Vexa@\r\n"
            "DataSet: TW\r\n");
  EXPECT_EQ(h.site, "http://other.example/p");
  // The full user id takes the user's cookie; no group cookie without a group.
  EXPECT_EQ(h.cookies, (Cookies{{"HELPTREE", "1"},
                                {"MV_COOKIE", "K3Y"},
                                {"QOZUser", "amy@broker"},
                                {"FullAppVersion", "6.1.2.3"},
                                {"MVInitString", "init"},
                                {"Features", "@Vexa@"},
                                {"DataSet", "TW"}}));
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
