// The property exchange of settings trees (values read as attributes or child elements, missing
// ones taken from their defaults, texts that are no number refused, sections written in compact
// or element form) and the comparisons of the list sorter.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/ListCtrl.h"
#include "toolkit/PropExchange.h"

namespace {

// In this test FALSE means that text was found but could not be used. An absent name still returns
// TRUE and yields the default.
TEST(PropExchangeTest, LoadingReadsAttributesOrElementsAndFallsBackToDefaults) {
  CXTPPropExchangeXMLNode px(TRUE, "View-0");
  ASSERT_TRUE(
      px.LoadFromString("<View-0 ViewUrl='https://a.example/' ServiceType='1' Count='-3'>"
                        "<Footer>42</Footer><Tab Class='CViewQuery'/><Bad>12x</Bad></View-0>"));
  // Each start value differs from the one expected later, so a call that leaves its target
  // untouched fails the test.
  std::string url = "old";
  DWORD type = 9;
  int count = 0, footer = 0, missing = 5, bad = 7;
  EXPECT_TRUE(PX_String(&px, "ViewUrl", url));
  EXPECT_EQ(url, "https://a.example/");
  EXPECT_TRUE(PX_DWord(&px, "ServiceType", type));
  EXPECT_EQ(type, 1u);
  EXPECT_TRUE(PX_Int(&px, "Count", count));
  EXPECT_EQ(count, -3);
  EXPECT_TRUE(PX_Int(&px, "Footer", footer));  // a child element's text
  EXPECT_EQ(footer, 42);
  EXPECT_TRUE(PX_Int(&px, "Missing", missing, 11));
  EXPECT_EQ(missing, 11);
  EXPECT_FALSE(PX_Int(&px, "Bad", bad, 4));  // no number: refused, the default taken
  EXPECT_EQ(bad, 4);
  DWORD negative = 1;
  // The same "-3" that PX_Int accepted is refused for an unsigned target, so it is not wrapped to
  // a huge number and the default 2 is stored.
  EXPECT_FALSE(PX_DWord(&px, "Count", negative, 2));
  EXPECT_EQ(negative, 2u);
  // The caller owns the returned section, and the result is null when a loaded document has no
  // such child.
  std::unique_ptr<CXTPPropExchange> tab(px.GetSection("Tab"));
  ASSERT_NE(tab, nullptr);
  std::string cls;
  EXPECT_TRUE(PX_String(tab.get(), "Class", cls));
  EXPECT_EQ(cls, "CViewQuery");
  EXPECT_EQ(px.GetSection("Nothing"), nullptr);
  EXPECT_FALSE(px.LoadFromString("<Other/>"));  // another root
  // The root name is right here, so the refusal comes from the broken markup.
  EXPECT_FALSE(px.LoadFromString("<View-0"));
  EXPECT_TRUE(PX_String(&px, "ViewUrl", url));  // still the document it had
  EXPECT_EQ(url, "https://a.example/");
}

TEST(PropExchangeTest, StoringWritesCompactAttributesOrElementsAndReadsBack) {
  CXTPPropExchangeXMLNode out(FALSE, "Layout");
  // The characters &, < and > must be escaped in an attribute, and the comparison after reloading
  // shows they survive the round trip.
  std::string url = "https://a.example/?x=1&y=<2>";
  DWORD type = 1;
  BOOL footer = TRUE;
  EXPECT_TRUE(PX_String(&out, "ViewUrl", url));
  EXPECT_TRUE(PX_DWord(&out, "ServiceType", type));
  // While storing, asking for a section that does not exist yet creates it, whereas loading
  // returns null.
  std::unique_ptr<CXTPPropExchange> section(out.GetSection("View-1"));
  ASSERT_NE(section, nullptr);
  // This affects the section alone: Footer becomes a child element while the root's ServiceType
  // stays an attribute.
  section->SetCompactMode(FALSE);
  EXPECT_TRUE(PX_Bool(section.get(), "Footer", footer));
  const std::string xml = out.GetXML();
  EXPECT_NE(xml.find("ServiceType=\"1\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Footer>1</Footer>"), std::string::npos) << xml;

  CXTPPropExchangeXMLNode in(TRUE, "Layout");
  ASSERT_TRUE(in.LoadFromString(xml));
  std::string back;
  EXPECT_TRUE(PX_String(&in, "ViewUrl", back));
  EXPECT_EQ(back, url);
  std::unique_ptr<CXTPPropExchange> again(in.GetSection("View-1"));
  ASSERT_NE(again, nullptr);
  BOOL flag = FALSE;
  EXPECT_TRUE(PX_Bool(again.get(), "Footer", flag));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(PX_String(nullptr, "ViewUrl", back));
}

TEST(ListSortTest, TextsCompareAsTextsNumbersOrValues) {
  struct Case {
    const char* a;
    const char* b;
    int type;
    int sign;
  };
  // Number sorting skips the grouping comma: "1,200" counts as 1200 and beats 950, where stopping
  // at the comma would give 1. Value sorting compares two numbers numerically, puts a number
  // before a text, and compares two texts as texts.
  const Case cases[] = {
      {"100", "9", xtSortString, -1},    {"100", "9", xtSortNumber, 1},
      {"1,200", "950", xtSortNumber, 1}, {"x", "3", xtSortNumber, -1},  // no number counts 0
      {"1,200", "950", xtSortValue, 1},  {"-5", "2", xtSortValue, -1},
      {"12", "abc", xtSortValue, -1},    {"abc", "abd", xtSortValue, -1},
      {"7", "7.0", xtSortValue, 0},
  };
  for (const Case& c : cases) {
    const int r = CXTSortClass::Compare(c.a, c.b, c.type);
    // Only the sign of the result matters, so it is reduced to -1, 0 or 1; a result of 5 gives 1 -
    // 0 = 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b << " type " << c.type;
  }
}

TEST(PropExchangeTest, RepeatedSectionsPointsAndValuesWrittenInPlace) {
  CXTPPropExchangeXMLNode px(TRUE, "GroupDocs");
  // The Other element between the two GroupDoc elements shows that GetSections selects by name
  // across a gap and keeps document order, so index 1 is ID 501.
  ASSERT_TRUE(px.LoadFromString(
      "<GroupDocs IconSize='90,24' Bad='9'><GroupDoc ID='500' QueryView='500,0'/>"
      "<Other/><GroupDoc ID='501' QueryView='501,-3' InitView='0'/></GroupDocs>"));
  CSize icon;
  EXPECT_TRUE(PX_Size(&px, "IconSize", icon));
  EXPECT_EQ(icon.cx, 90);
  EXPECT_EQ(icon.cy, 24);
  CPoint bad(1, 1);
  EXPECT_FALSE(PX_Point(&px, "Bad", bad, CPoint(7, 8)));  // no "x,y": the default
  EXPECT_EQ(bad.x, 7);
  CPoint missing;
  EXPECT_TRUE(PX_Point(&px, "Missing", missing, CPoint(2, 3)));
  EXPECT_EQ(missing.y, 3);

  auto groups = px.GetSections("GroupDoc");
  ASSERT_EQ(groups.size(), 2u);
  CPoint query;
  EXPECT_TRUE(PX_Point(groups[1].get(), "QueryView", query));
  EXPECT_EQ(query.x, 501);
  EXPECT_EQ(query.y, -3);
  EXPECT_TRUE(px.GetSections("None").empty());

  // A loaded section turned around writes into the same document.
  groups[1]->SetLoading(FALSE);
  int init = 4;
  EXPECT_TRUE(PX_Int(groups[1].get(), "InitView", init));
  // Fetching the sections again reads from the shared document, not through the object that wrote.
  // They load because only groups[1] was switched to storing.
  auto again = px.GetSections("GroupDoc");
  int read = 0;
  EXPECT_TRUE(PX_Int(again[1].get(), "InitView", read));
  EXPECT_EQ(read, 4);
  EXPECT_NE(px.GetXML().find("InitView=\"4\""), std::string::npos);
}

}  // namespace
