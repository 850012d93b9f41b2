/*
 * Covers loading XML from bytes and files, and the scoped colour settings of a device context.
 * Loading decodes the bytes to UTF-8 by byte order mark, declaration or the program's code page,
 * and the tests read a value back through CXmlUtil to see the outcome. A failed load leaves the
 * document empty, whatever it held before.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "support/UiTest.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/ColorText.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Path.h"

namespace {

const std::string kStock = "\xE8\x82\xA1\xE7\xA5\xA8";  // 股票, in both Big5 and GB2312

// The result of the lookup is not checked; a missing attribute shows up as an empty name in the
// caller's comparison.
std::string NameOf(CXmlDoc& doc) {
  std::string name;
  CXmlUtil::GetAttr(doc.GetRootElement(), "Name", name);
  return name;
}

class XmlDocTest : public ::testing::Test {
 protected:
  void TearDown() override { SetXmlCodePage(0); }
};

TEST_F(XmlDocTest, BytesAreDecodedByTheDeclarationOrTheProgramCodePage) {
  SetXmlCodePage(win::CP_BIG5);
  struct Case {
    std::string bytes;
    bool ok;
  };
  // The page is Big5 throughout, so the GB2312 case shows that a declaration overrides it. The
  // last case has neither mark nor declaration, and its bytes are not valid UTF-8, so it falls
  // back to the page.
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"big5\"?>\n<Page Name=\"" + win::Utf8ToBig5(kStock) +
           "\"/>",
       true},
      {"<?xml version='1.0' encoding='GB2312'?><Page Name=\"" + win::Utf8ToGb2312(kStock) + "\"/>",
       true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Page Name=\"" + kStock + "\"/>", true},
      {"\xEF\xBB\xBF<Page Name=\"" + kStock + "\"/>", true},
      // No declaration: UTF-8 when it is valid UTF-8, else the program's code page.
      {"<Page Name=\"" + kStock + "\"/>", true},
      {"<Page Name=\"" + win::Utf8ToBig5(kStock) + "\"/>", true},
  };
  for (const Case& k : cases) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadStringA(k.bytes)) << k.bytes;
    EXPECT_EQ(NameOf(doc), kStock) << k.bytes;
  }
}

TEST_F(XmlDocTest, BrokenUtf8BecomesReplacementCharacters) {
  // Only UTF-8 text reaches the values, so a writer never meets a byte it cannot carry.
  const std::string broken = "x\xFF" + kStock + "\xE8\x82y";
  // FF can never occur in UTF-8 and becomes one replacement character. E8 82 begins a three-byte
  // character that the y cuts short: the two bytes become one replacement together, and the y is
  // kept.
  const std::string expected = "x\xEF\xBF\xBD" + kStock + "\xEF\xBF\xBDy";
  for (const std::string& head : {std::string("\xEF\xBB\xBF"),
                                  std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>")}) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadStringA(head + "<Page Name=\"" + broken + "\"/>"));
    EXPECT_EQ(NameOf(doc), expected) << head;
  }
}

TEST_F(XmlDocTest, BadTextLeavesTheDocumentEmpty) {
  CXmlDoc doc;
  // A good load comes first, so the checks below show that a failed one also drops the earlier
  // content.
  ASSERT_TRUE(doc.LoadStringA("<Page/>"));
  // In turn: an unclosed element, no text, no element, an encoding that is not supported, and two
  // root elements.
  for (const char* bad :
       {"<Page>", "", "just text", "<?xml version=\"1.0\" encoding=\"ebcdic\"?><a/>", "<a/><b/>"}) {
    EXPECT_FALSE(doc.LoadStringA(bad)) << bad;
    EXPECT_FALSE(doc.IsLoaded()) << bad;
    // No set can be made over an empty document; Create returns null.
    EXPECT_FALSE(CAttrSetPtr(CXmlAttrSet::Create(doc, FALSE)));
  }
}

TEST_F(XmlDocTest, FilesAndResources) {
  const std::string path = std::string(getenv("HOME")) + "/doc.xml";
  ASSERT_TRUE(win::WriteFileAtomic(path,
                                   "<?xml version=\"1.0\" encoding=\"big5\"?>\n<Root V=\"7\">"
                                   "<Item>hello</Item></Root>\n"));
  CXmlDoc doc;
  ASSERT_TRUE(CXMLHelper::ParseXMLFile(path, doc));
  int v = 0;
  EXPECT_TRUE(CXmlUtil::GetAttr(doc.GetRootElement(), "V", v));
  EXPECT_EQ(v, 7);
  std::string text;
  EXPECT_TRUE(CXmlUtil::GetValue(doc.GetRootElement(), "Item", text));
  EXPECT_EQ(text, "hello");
  EXPECT_FALSE(CXmlUtil::GetValue(doc.GetRootElement(), "None", text));
  EXPECT_FALSE(CXmlUtil::GetAttr(doc.GetRootElement(), "None", v));

  // The document still holds the file read above, and the failed load has to empty it.
  EXPECT_FALSE(doc.LoadFile(path + ".missing"));
  EXPECT_FALSE(doc.IsLoaded());
  EXPECT_FALSE(doc.LoadRes(999999));
}

class ColorTextTest : public UiTest {};

TEST_F(ColorTextTest, ScopesPutTheOldValuesBack) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // Distinct starting values, so that a scope that restores a fixed default or the wrong setting
  // is noticed.
  dc.SetTextColor(RGB(1, 2, 3));
  dc.SetBkColor(RGB(4, 5, 6));
  dc.SetBkMode(OPAQUE);
  {
    CColorText text(&dc, RGB(255, 0, 0));
    CColorBk bk(&dc, RGB(0, 255, 0));
    CBkMode mode(&dc, TRANSPARENT);
    EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    CColorText none(nullptr, RGB(9, 9, 9));  // no DC: nothing to do
  }
  // The scopes ended with the block, and each has put back the value it replaced.
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

}  // namespace
