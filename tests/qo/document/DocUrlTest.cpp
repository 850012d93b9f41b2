// Document addresses: splitting, building, comparing, and the help address.

#include <gtest/gtest.h>

#include "qo/document/DocUrl.h"

namespace {

TEST(DocUrl, ParseSplitsSchemeSuffixPathAndQuery) {
  struct Case {
    const char* text;
    int type;
    const char* suffix;
    const char* path;
    const char* query;
  } cases[] = {
      {"page://User\\Data\\a.qop", URL_PAGE, "", "User\\Data\\a.qop", ""},
      {"page://", URL_PAGE, "", "", ""},
      {"HTTP://www.x.com/a?b=1", URL_HTTP, "", "www.x.com/a", "b=1"},
      {"module://8", URL_MODULE, "", "8", ""},
      {"ohttp/help://h.x.com/qo/index.htm?Ver=1", URL_OHTTP, "help", "h.x.com/qo/index.htm",
       "Ver=1"},
      {"ohttp/://a", URL_OHTTP, "", "a", ""},
      {"OHTTPS/win/2://s.x.com", URL_OHTTPS, "win/2", "s.x.com", ""},
      {"http-f10://f10/2330", URL_HTTP_F10, "", "f10/2330", ""},
      {"Http2://a?", URL_HTTP2, "", "a", ""},
      // Everything after the first '?' is the query, later '?' and "://" included.
      {"page://a?b=1?c=http://d", URL_PAGE, "", "a", "b=1?c=http://d"},
      {"http://a://b", URL_HTTP, "", "a://b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CDocUrl url;
    ASSERT_TRUE(url.Parse(c.text));
    EXPECT_EQ(url.GetType(), c.type);
    EXPECT_EQ(url.GetText(), c.text);  // as given, capitals kept
    EXPECT_EQ(url.GetSuffix(), c.suffix);
    EXPECT_EQ(url.GetPath(), c.path);
    EXPECT_EQ(url.GetQuery(), c.query);
  }
}

TEST(DocUrl, FailedParseLeavesTheAddressAsItWas) {
  const char* failures[] = {"",          "://www.x.com", "www.x.com",  "page:/a",  "ftp://a",
                            "pages://a", "/page://a",    "http-F://a", " page://a"};
  for (const char* text : failures) {
    SCOPED_TRACE(text);
    CDocUrl url;
    ASSERT_TRUE(url.Parse("module://7?x=1"));
    url.SetExtra("key");
    EXPECT_FALSE(url.Parse(text));
    EXPECT_EQ(url.GetType(), URL_MODULE);
    EXPECT_EQ(url.GetText(), "module://7?x=1");
    EXPECT_EQ(url.GetPath(), "7");
    EXPECT_EQ(url.GetQuery(), "x=1");
    EXPECT_EQ(url.GetExtra(), "key");
  }
  // A scheme with a '/' leaves its suffix behind even when the scheme is unknown.
  CDocUrl url;
  EXPECT_FALSE(url.Parse("ftp/win://a"));
  EXPECT_EQ(url.GetSuffix(), "win");
  EXPECT_EQ(url.GetType(), URL_NONE);
  EXPECT_EQ(url.GetText(), "");
}

TEST(DocUrl, ParseAndClearKeepTheOwnersExtra) {
  CDocUrl url;
  url.SetExtra("store-key");
  ASSERT_TRUE(url.Parse("ohttp/help://a?b"));
  EXPECT_EQ(url.GetExtra(), "store-key");

  CDocUrl copy(url);
  CDocUrl assigned;
  assigned = url;
  for (const CDocUrl* u : {&copy, &assigned}) {
    EXPECT_EQ(u->GetText(), "ohttp/help://a?b");
    EXPECT_EQ(u->GetType(), URL_OHTTP);
    EXPECT_EQ(u->GetSuffix(), "help");
    EXPECT_EQ(u->GetPath(), "a");
    EXPECT_EQ(u->GetQuery(), "b");
    EXPECT_EQ(u->GetExtra(), "store-key");
  }

  url.Clear();
  EXPECT_EQ(url.GetType(), URL_NONE);
  EXPECT_EQ(url.GetText(), "");
  EXPECT_EQ(url.GetPath(), "");
  EXPECT_EQ(url.GetQuery(), "");
  EXPECT_EQ(url.GetExtra(), "");
  EXPECT_EQ(url.GetSuffix(), "help");
}

TEST(DocUrl, BuildGivesTheAddressOfEachType) {
  struct Case {
    int type;
    const char* query;
    const char* expected;
  } cases[] = {
      {URL_PAGE, "", "page://p/a"},
      {URL_HTTP, "q=1", "http://p/a?q=1"},
      {URL_MODULE, "", "module://p/a"},
      {URL_OHTTP, "q=1", "http://p/a?q=1"},  // the plain web address
      {URL_OHTTPS, "", "https://p/a"},
      {URL_HTTP_F10, "q=1", ""},
      {URL_HTTP2, "q=1", "http2://p/a?q=1"},
      {URL_NONE, "q=1", ""},
      {8, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(CDocUrl::Build(c.type, "p/a", c.query), c.expected);
  }
  // The module address of view number 0.
  EXPECT_EQ(CDocUrl::Build(URL_MODULE, "0", ""), "module://0");
}

TEST(DocUrl, SetFromPartsTakesOnlyDocumentTypes) {
  for (int type : {URL_PAGE, URL_HTTP, URL_MODULE, URL_HTTP2}) {
    SCOPED_TRACE(type);
    CDocUrl url;
    ASSERT_TRUE(url.Parse("page://old?x"));
    ASSERT_TRUE(url.SetFromParts(type, "new", "y=2"));
    EXPECT_EQ(url.GetType(), type);
    EXPECT_EQ(url.GetPath(), "new");
    EXPECT_EQ(url.GetQuery(), "y=2");
    EXPECT_EQ(url.GetText(), GetUrlSchemeName(type) + "://new?y=2");
  }
  for (int type : {URL_NONE, URL_OHTTP, URL_OHTTPS, URL_HTTP_F10, 8}) {
    SCOPED_TRACE(type);
    CDocUrl url;
    ASSERT_TRUE(url.Parse("page://old?x"));
    EXPECT_FALSE(url.SetFromParts(type, "new", "y=2"));
    EXPECT_EQ(url.GetType(), URL_PAGE);
    EXPECT_EQ(url.GetText(), "page://old?x");
    EXPECT_EQ(url.GetPath(), "old");
    EXPECT_EQ(url.GetQuery(), "x");
  }
  CDocUrl noQuery;
  ASSERT_TRUE(noQuery.SetFromParts(URL_PAGE, ""));
  EXPECT_EQ(noQuery.GetText(), "page://");
}

TEST(DocUrl, SameMeansTypePathAndQueryWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"page://User\\A.qop?X=1", "PAGE://user\\a.QOP?x=1", true},
      {"ohttp/help://a?b", "ohttp://A?B", true},  // the suffix is not compared
      {"page://a", "page://a?", true},
      {"page://a", "module://a", false},
      {"ohttp://a", "http://a", false},
      {"page://a?x=1", "page://a?x=2", false},
      {"page://a", "page://b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    CDocUrl a, b;
    ASSERT_TRUE(a.Parse(c.a));
    ASSERT_TRUE(b.Parse(c.b));
    b.SetExtra("other");
    EXPECT_EQ(a.IsSame(b), c.same);
    EXPECT_EQ(b.IsSame(a), c.same);
    EXPECT_EQ(a.IsNotSame(b), !c.same);
    EXPECT_EQ(a.IsSameText(c.b), c.same);
    EXPECT_EQ(a.IsNotSameText(c.b), !c.same);
  }
  // A type-0 address is the same as nothing, itself included.
  CDocUrl empty, other;
  EXPECT_FALSE(empty.IsSame(other));
  EXPECT_FALSE(empty.IsSameText("page://"));
  CDocUrl page;
  ASSERT_TRUE(page.Parse("page://a"));
  EXPECT_FALSE(page.IsSameText("a"));
  EXPECT_TRUE(page.IsNotSameText("a"));
}

TEST(DocUrl, UrlTextSchemeNamesAndHelpAddress) {
  EXPECT_TRUE(IsUrlText("page://a"));
  EXPECT_TRUE(IsUrlText("x://"));
  EXPECT_FALSE(IsUrlText("://a"));
  EXPECT_FALSE(IsUrlText("C:\\User\\a.qop"));
  EXPECT_FALSE(IsUrlText(""));

  const char* names[] = {"", "page", "http", "module", "ohttp", "ohttps", "http-F10", "http2"};
  for (int type = 0; type < 8; ++type) EXPECT_EQ(GetUrlSchemeName(type), names[type]);
  EXPECT_EQ(GetUrlSchemeName(8), "");
  EXPECT_EQ(GetUrlSchemeName(-1), "");

  EXPECT_EQ(BuildHelpUrl("h.x.com/qo", "Ver=1"), "ohttp/help://h.x.com/qo?Ver=1");
  EXPECT_EQ(BuildHelpUrl("h.x.com/qo", ""), "ohttp/help://h.x.com/qo");
  // The help address reads back as a web address for the window named "help".
  CDocUrl help;
  ASSERT_TRUE(help.Parse(BuildHelpUrl("h.x.com/qo", "Ver=1")));
  EXPECT_EQ(help.GetType(), URL_OHTTP);
  EXPECT_EQ(help.GetSuffix(), "help");
  EXPECT_EQ(CDocUrl::Build(help.GetType(), help.GetPath(), help.GetQuery()),
            "http://h.x.com/qo?Ver=1");
}

}  // namespace
