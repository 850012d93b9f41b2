// The connector's text tools: form encoding, escaping, buffers, writers and XML helpers.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <ctime>
#include <string>

#include "tsRuvo/TradeSrvBuffer.h"
#include "tsRuvo/TradeSrvFieldWriter.h"
#include "tsRuvo/TradeSrvParamBuilder.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

TEST(TextToolsTest, UrlEncodeKeepsOnlyLettersAndDigits) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a b/c", "a+b%2Fc"},          {"Az09-_.~*", "Az09%2D%5F%2E%7E%2A"},
      {"\xA4\xA4", "%A4%A4"},         // Big5 character whose bytes are neither letters nor digits
      {"\xA5\x78", "%A5x"},           // second byte a letter: stays
      {"\xE5\x8F\xB0", "%E5%8F%B0"},  // UTF-8
      {std::string("\0", 1), "%00"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

TEST(TextToolsTest, UrlDecodeStopsAtBadOrZeroEscapes) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a+b%2Fc", "a b/c"}, {"a%2fb", "a"}, {"ab%", "ab"},
      {"ab%4", "ab"},       {"x%00y", "x"}, {"%E5%8F%B0", "\xE5\x8F\xB0"},
      {"100%G1", "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlDecode(c.in), c.out) << c.in;
  EXPECT_EQ(UrlDecode(UrlEncode("u0=A1,A2&t1=x y")), "u0=A1,A2&t1=x y");
}

// Form values leave the connector as Big5: each double-byte character's first byte is escaped,
// its second byte follows the byte rules (a letter stays a letter). The form builder is where
// values take this encoding; the log line reads them back as UTF-8.
TEST(TextToolsTest, FormValuesGoOutInBig5) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"\xE5\x8F\xB0", "%A5x"},                        // A5 78: second byte "x"
      {"\xE5\xA4\xA7\xE6\x88\xB6", "%A4j%A4%E1"},      // A4 6A, A4 E1
      {"\xE8\x87\xBA\xE5\x8C\x97", "%BBO%A5%5F"},      // A5 5F: second byte "_" escaped
      {"\xE4\xB8\xAD \xE6\x96\x87", "%A4%A4+%A4%E5"},  // blank between characters
      {"A1,A2 x-y", "A1%2CA2+x%2Dy"},                  // ASCII as before
      {"x\xF0\x9F\x98\x80y", "x%3Fy"},                 // no Big5 character: "?"
      {"a\xE5", "a%3F"},                               // broken UTF-8: "?"
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeFormValue(c.in), c.out) << c.in;
    CTradeSrvParamBuilder builder;
    builder.Add("v", c.in);
    builder.AddRecordParams({"0", c.in});
    EXPECT_EQ(builder.Text(), "v=" + c.out + "&p0=0&p1=" + c.out) << c.in;
    builder.AddJoinedRecordParam("p2", {c.in, c.in});
    EXPECT_EQ(builder.Text().substr(builder.Text().rfind("&p2=")), "&p2=" + c.out + "%7C" + c.out);
  }
  for (const char* text : {"\xE8\x87\xBA\xE5\x8C\x97 A1|\xE5\x8F\xB0", "plain text", ""})
    EXPECT_EQ(DecodeFormValueForLog(EncodeFormValue(text)), text);
  // Not encoded on request: the value goes as it stands.
  CTradeSrvParamBuilder raw;
  raw.Add("v", "\xE5\x8F\xB0", FALSE);
  EXPECT_EQ(raw.Text(), "v=\xE5\x8F\xB0");
}

TEST(TextToolsTest, XmlEscapeAndJoin) {
  EXPECT_EQ(XmlEscape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&apos;f");
  EXPECT_EQ(XmlEscape("&amp;"), "&amp;amp;");
  EXPECT_EQ(XmlEscape("plain"), "plain");
  EXPECT_EQ(JoinList({"A1", "A2", ""}, ','), "A1,A2,");
  EXPECT_EQ(JoinList({}, ','), "");
}

TEST(TextToolsTest, BufferGrowsInStepsAndDropsOverlongFormats) {
  CTradeSrvBuffer buffer(4, 0);  // step 0 counts as 1024
  buffer.Append("abc");
  EXPECT_EQ(buffer.GetCapacity(), 4);
  buffer.AppendChar('d');  // 4 + 1 > 4: one step
  EXPECT_EQ(buffer.GetCapacity(), 1028);
  buffer.Append("xyz", 2);
  EXPECT_STREQ(buffer.Text(), "abcdxy");
  EXPECT_EQ(buffer.GetLength(), 6);
  buffer.AppendFormat("[%d]", 7);
  buffer.AppendFormat("%s", std::string(2048, 'q').c_str());  // does not fit in 2048: nothing
  buffer.AppendFormat("%s", std::string(2047, 'r').c_str());
  const std::string text = buffer.Text();
  EXPECT_EQ(text.substr(0, 9), "abcdxy[7]");
  EXPECT_EQ(text.size(), 9u + 2047u);
  EXPECT_EQ(text.find('q'), std::string::npos);
  buffer.Empty();
  EXPECT_STREQ(buffer.Text(), "");
}

// Past the first step a buffer at least doubles: a long text is copied a few times, not once
// per step.
TEST(TextToolsTest, BufferGrowsGeometrically) {
  CTradeSrvBuffer buffer(1024, 1024);
  const std::string row(100, 'r');
  int growths = 0;
  int undoubled = 0;  // growths short of doubling
  int capacity = 0;
  for (int i = 0; i < 10000; ++i) {  // 1 MB
    buffer.Append(row.data(), static_cast<int>(row.size()));
    if (buffer.GetCapacity() != capacity) {
      undoubled += buffer.GetCapacity() < 2 * capacity;
      capacity = buffer.GetCapacity();
      ++growths;
    }
  }
  EXPECT_EQ(buffer.GetLength(), 1000000);
  EXPECT_EQ(undoubled, 0);
  EXPECT_LE(growths, 12);  // 1 KiB doubled up to 1 MiB
}

TEST(TextToolsTest, FieldWriterWithOneOrTwoSeparators) {
  CTradeSrvFieldWriter pairs('&', '=');
  for (const char* f : {"t0", "a", "t1", "b"}) pairs.AddField(f);
  EXPECT_EQ(pairs.Text(), "t0=a&t1=b");
  pairs.Reset();
  pairs.AddField("x");
  EXPECT_EQ(pairs.Text(), "x");
  CTradeSrvFieldWriter list('|');
  for (const char* f : {"1", "", "3"}) list.AddField(f);
  EXPECT_EQ(list.Text(), "1||3");
}

TEST(TextToolsTest, ParamBuilderPairsAndRecords) {
  CTradeSrvParamBuilder builder;
  builder.Add("u9", nullptr);         // missing value: nothing, not even "&"
  builder.Add("", std::string("x"));  // no name: nothing
  builder.Add("u4", "");              // an empty value is written
  builder.Add("n", "a b,c");
  builder.Add("raw", "a b,c", FALSE);
  builder.AddInt("p0", -12);
  builder.AddChar("u6", '5');
  builder.AddRecordParams({"1", "2330", "B|"});
  builder.AddJoinedRecordParam("p1", {"1", "2330", "B"});
  EXPECT_EQ(builder.Text(),
            "u4=&n=a+b%2Cc&raw=a b,c&p0=-12&u6=5&p0=1&p1=2330&p2=B%7C&p1=1%7C2330%7CB");
  builder.SetU7Text("7");
  builder.SetU5U8U9({"a", "b"}, {"c"}, "nine");
  EXPECT_EQ(builder.GetU7Text(), "7");
  EXPECT_EQ(JoinList(builder.GetU5List(), ','), "a,b");
  EXPECT_EQ(builder.GetU8List().size(), 1u);
  EXPECT_EQ(builder.GetU9Text(), "nine");
}

TEST(TextToolsTest, DateTimeKeysCompareDateThenTime) {
  EXPECT_EQ(CompareDateTimeKeys(20261215, 93000, 20261215, 93000), 0);
  EXPECT_EQ(CompareDateTimeKeys(20261214, 235959, 20261215, 0), -1);
  EXPECT_EQ(CompareDateTimeKeys(20261216, 0, 20261215, 235959), 1);
  EXPECT_EQ(CompareDateTimeKeys(20261215, 93000, 20261215, 93001), -1);
  EXPECT_EQ(CompareDateTimeKeys(20261215, 93000.5, 20261215, 93000.25), 1);
  EXPECT_EQ(CompareDateTimeKeys(20261215, 93000.25, 20261215, 93000.25), 0);
}

TEST(TextToolsTest, ServerClockFollowsTheOffset) {
  SetServerTimeOffsetSeconds(3600);
  const std::time_t before = std::time(nullptr);
  const std::time_t server = ServerNow();
  const std::time_t after = std::time(nullptr);
  SetServerTimeOffsetSeconds(0);
  EXPECT_GE(server, before - 3600);
  EXPECT_LE(server, after - 3600);
  EXPECT_EQ(GetServerTimeOffsetSeconds(), 0);
}

TEST(TextToolsTest, XmlHelpersSelectTextsNumbersAndAttributes) {
  pugi::xml_document doc;
  const pugi::xml_node root = LoadXmlText(
      "<TSInitData><A>012</A><B>-1</B><C>1.5</C><D> 7</D><E>x<i>y</i>z</E><F/>"
      "<G v='1'/><H>99999999999</H></TSInitData>",
      doc);
  ASSERT_TRUE(root);
  EXPECT_STREQ(root.name(), "TSInitData");
  int n = -1;
  EXPECT_EQ(SelectNumber(root, "/TSInitData/A", n), 1);
  EXPECT_EQ(n, 12);
  for (const char* path : {"/TSInitData/B", "/TSInitData/C", "/TSInitData/D", "/TSInitData/F",
                           "/TSInitData/H", "/TSInitData/None", "][bad xpath"}) {
    n = -1;
    EXPECT_EQ(SelectNumber(root, path, n), 0) << path;
    EXPECT_EQ(n, -1);
  }
  std::string text;
  EXPECT_EQ(SelectText(root, "E", text), 1);
  EXPECT_EQ(text, "xyz");
  EXPECT_EQ(SelectText(root, "G/@v", text), 1);
  EXPECT_EQ(text, "1");
  const pugi::xml_node g = root.child("G");
  EXPECT_EQ(GetAttributeText(g, "v", text), 1);
  text = "kept";
  EXPECT_EQ(GetAttributeText(g, "w", text), 0);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(GetAttributeTextOr(g, "w", "dflt"), "dflt");
  EXPECT_EQ(GetAttributeTextOr(g, "v", "dflt"), "1");
  EXPECT_FALSE(LoadXmlText("", doc));
}

// A broker writes its answers in Big5 and says so; the connector reads them into UTF-8.
TEST(TextToolsTest, DocumentsAreDecodedByTheirDeclaredEncoding) {
  struct Case {
    std::string text, name;
  };
  const Case cases[] = {
      {"<?xml version='1.0' encoding='big5' ?><R N='\xA5\x78'/>", "台"},
      {"<?xml version=\"1.0\" encoding=\"BIG5\"?><R N='\xA5\x78'/>", "台"},
      {"<?xml version='1.0' encoding='utf-8'?><R N='\xE5\x8F\xB0'/>", "台"},
      {"<R N='\xE5\x8F\xB0'/>", "台"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document doc;
    ASSERT_EQ(NewDocumentFromText(c.text, doc), 1);
    EXPECT_EQ(std::string(doc.child("R").attribute("N").value()), c.name);
    EXPECT_EQ(std::string(LoadXmlText(c.text, doc).attribute("N").value()), c.name);
  }
}

// An answer under the transport's size cap is parsed only when what the parse would hold is
// bounded too: tiny elements cost many times their bytes, long values about twice theirs.
TEST(TextToolsTest, AnswersWhoseParseWouldHoldTooMuchAreRefusedUnparsed) {
  const size_t size = 36u * 1024u * 1024u;  // under the 64 MiB cap
  std::string dense = "<R>";
  dense.reserve(size + 8);
  while (dense.size() < size) dense += "<a/>";
  dense += "</R>";
  EXPECT_GT(XmlParseCost(dense), 12 * dense.size());
  std::string wide = "<R><V>" + std::string(size, 'x') + "</V></R>";
  EXPECT_LT(XmlParseCost(wide), 3 * wide.size());
  // A page of order rows costs about ten times its bytes, well under the bound at this size.
  std::string rows = "<R>";
  while (rows.size() < 4u * 1024u * 1024u) rows += "<Row No='1234' Sym='2330' Qty='1000'/>";
  rows += "</R>";

  pugi::xml_document doc;
  EXPECT_EQ(NewDocumentFromText(dense, doc), 0);
  EXPECT_FALSE(doc.first_child());
  EXPECT_FALSE(LoadXmlText(dense, doc));
  ASSERT_EQ(NewDocumentFromText(wide, doc), 1);
  EXPECT_EQ(std::string(doc.child("R").child("V").text().get()).size(), size);
  const pugi::xml_node root = LoadXmlText(rows, doc);
  ASSERT_TRUE(root);
  EXPECT_STREQ(root.first_child().attribute("Qty").value(), "1000");
}

TEST(TextToolsTest, MissingTextResourceIsEmpty) { EXPECT_EQ(LoadTextResource(nullptr, 3000), ""); }

}  // namespace
