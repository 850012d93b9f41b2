#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "qo/pane/PaneToolData.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"

namespace {

const CToolDataStore& Store() { return *g_pToolDataStore; }

// A trend line on area X; the third point unused.
const char kLineItem[] = "1:X:0:0:5#100#102.5#0;9#100#108.0#0;0#0#0.0#0:-1:0#1#-1#-1";

ToolDataList Parse(const std::string& name, const std::string& text, BOOL* pOk = nullptr) {
  ToolDataList list;
  const BOOL ok = Store().ParseSection(name, text, list);
  if (pOk) *pOk = ok;
  return list;
}

ToolItem LineItem() {
  ToolItem item;
  item.nKind = 3;
  item.strAreaKey = "MACD";
  item.nFrequency = -7;
  item.bAllAreas = true;
  item.anchors = {{{12, -40, 102.125, 3}, {-5, 2, -0.5, -1}, {INT_MAX, INT_MIN, 1e6, 0}}};
  item.nReserved = 42;
  item.lineStyle.nPenStyle = 4;
  item.lineStyle.nPenWidth = 5;
  item.lineStyle.crFill = 0x00FF00;
  item.lineStyle.crLine = 0x123456;
  return item;
}

ToolItem CommentItem(const std::string& text) {
  ToolItem item;
  item.nKind = ToolItem::kCommentTool;
  item.strAreaKey = "Main";
  item.anchors[0] = {7, 8, 99.25, 1};
  item.nReserved = 2;
  item.textStyle.nFlags = 5;
  item.textStyle.nAlign = 2;
  item.textStyle.crText = 0x0000FF;
  item.textStyle.strText = text;
  item.textStyle.nSize = 16;
  return item;
}

class ToolDataTest : public ::testing::Test {
 protected:
  // Comment bytes follow the page files' code page; pin the Taiwan edition's.
  void SetUp() override { SetXmlCodePage(950); }
  void TearDown() override { SetXmlCodePage(0); }
};

TEST_F(ToolDataTest, ReadsTheLineItemOfItsSectionOnly) {
  BOOL ok = FALSE;
  ToolDataList list = Parse("A", std::string("[A]") + kLineItem + "[B]19:Y:0:0:::::", &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(list.size(), 1u);
  const ToolItem& item = list[0];
  EXPECT_EQ(item.nKind, 1);
  EXPECT_EQ(item.strAreaKey, "X");
  EXPECT_EQ(item.nFrequency, 0);
  EXPECT_FALSE(item.bAllAreas);
  EXPECT_EQ(item.anchors[0].nDate, 5);
  EXPECT_EQ(item.anchors[0].nTime, 100);
  EXPECT_DOUBLE_EQ(item.anchors[0].dValue, 102.5);
  EXPECT_EQ(item.anchors[0].nBarPos, 0);
  EXPECT_EQ(item.anchors[1].nDate, 9);
  EXPECT_DOUBLE_EQ(item.anchors[1].dValue, 108.0);
  EXPECT_EQ(item.anchors[2].nDate, 0);
  EXPECT_DOUBLE_EQ(item.anchors[2].dValue, 0.0);
  EXPECT_EQ(item.nReserved, -1);
  EXPECT_EQ(item.lineStyle.nPenStyle, 0);
  EXPECT_EQ(item.lineStyle.nPenWidth, 1);
  EXPECT_EQ(item.lineStyle.crFill, -1);
  EXPECT_EQ(item.lineStyle.crLine, -1);

  // Written back, it reads the way a new item's text is written.
  EXPECT_EQ(Store().FormatItem(item),
            "1:X:0:0:5#100#102.500000#0;9#100#108.000000#0;0#0#0.000000#0:-1:0#1#-1#-1");
}

TEST_F(ToolDataTest, MissingSectionAppendsNothingAndKeepsTheList) {
  ToolDataList list(1, LineItem());
  EXPECT_TRUE(Store().ParseSection("A", "", list));
  EXPECT_TRUE(Store().ParseSection("C", std::string("[A]") + kLineItem, list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], LineItem());

  // Appends after what the list held.
  EXPECT_TRUE(Store().ParseSection("A", std::string("[A]") + kLineItem, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].strAreaKey, "X");
}

TEST_F(ToolDataTest, ThreeValuePointGetsItsFlagFromCoordinateAndValue) {
  struct Case {
    const char* point;
    int flag;
  } cases[] = {{"5#1#2.5", -1}, {"-3#0#-0.25", -1}, {"0#1#2.5", 0}, {"5#1#0.0", 0}, {"0#0#0", 0}};
  for (const Case& c : cases) {
    ToolItem item;
    item.anchors[0].nBarPos = 77;
    EXPECT_TRUE(Store().ParseItem(
        std::string("1:X:0:0:") + c.point + ";1#2#3#4;0#0#0#0:-1:0#1#-1#-1", &item))
        << c.point;
    EXPECT_EQ(item.anchors[0].nBarPos, c.flag) << c.point;
    EXPECT_EQ(item.anchors[1].nBarPos, 4) << c.point;
  }
}

TEST_F(ToolDataTest, EmptyPieceIsANewItemAndATrailingBarAddsNone) {
  const std::string text = std::string("[A]") + kLineItem + "||" + kLineItem + "|";
  BOOL ok = TRUE;
  ToolDataList list = Parse("A", text, &ok);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].strAreaKey, "X");
  EXPECT_EQ(list[1], ToolItem());
  EXPECT_EQ(list[2].strAreaKey, "X");
  // The empty piece is not a complete item.
  EXPECT_FALSE(ok);
}

TEST_F(ToolDataTest, ItemsRoundTripWithEveryField) {
  const ToolItem items[] = {ToolItem(), LineItem(), CommentItem("a:b|c[d]e;f#g?h"),
                            CommentItem("台積電 突破"),
                            // Not in Big5: stored as UTF-8 rather than turned into "?".
                            CommentItem("note \xF0\x9F\x93\x88 简体"), CommentItem("")};
  for (const ToolItem& item : items) {
    const std::string text = Store().FormatItem(item);
    ToolItem back;
    EXPECT_TRUE(Store().ParseItem(text, &back)) << text;
    EXPECT_EQ(back.textStyle.strText, item.textStyle.strText) << text;
    EXPECT_EQ(back, item) << text;
  }

  // The value keeps six digits after the point.
  ToolItem fine = LineItem();
  fine.anchors[0].dValue = 102.1234567;
  const std::string text = Store().FormatItem(fine);
  EXPECT_NE(text.find(":12#-40#102.123457#3;"), std::string::npos) << text;
  ToolItem back;
  EXPECT_TRUE(Store().ParseItem(text, &back));
  EXPECT_DOUBLE_EQ(back.anchors[0].dValue, 102.123457);
}

TEST_F(ToolDataTest, CommentTextIsBase64OfItsCodePageBytes) {
  // "中" is A4 A4 in Big5.
  const std::string text = Store().FormatItem(CommentItem("中"));
  EXPECT_EQ(text, "19:Main:0:0:7#8#99.250000#1;0#0#0.000000#0;0#0#0.000000#0:2:5?2?255?pKQ=?16");

  // The same text as the older program wrote it reads back.
  ToolItem item;
  EXPECT_TRUE(Store().ParseItem(text, &item));
  EXPECT_EQ(item.textStyle.strText, "中");

  // Text after a zero byte is not kept, as in the files of the Windows editions.
  EXPECT_EQ(Store().FormatItem(CommentItem(std::string("ab\0cd", 5))),
            Store().FormatItem(CommentItem("ab")));
}

TEST_F(ToolDataTest, BigFiveCommentWhoseBytesAreValidUtf8ReadsAsBigFive) {
  // "癒" is C2 A1 in Big5, which as UTF-8 would be "¡".
  const std::string text = Store().FormatItem(CommentItem("癒"));
  EXPECT_NE(text.find("?wqE=?"), std::string::npos) << text;
  ToolItem back;
  EXPECT_TRUE(Store().ParseItem(text, &back));
  EXPECT_EQ(back.textStyle.strText, "癒");

  // Every two-byte Big5 character whose bytes also form one UTF-8 character.
  int checked = 0;
  for (int lead = 0xC2; lead <= 0xDF; ++lead) {
    for (int trail = 0xA1; trail <= 0xBF; ++trail) {
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string big5 = win::FromCodePage(bytes, win::CP_BIG5);
      if (win::ToCodePage(big5, win::CP_BIG5) != bytes) continue;
      ++checked;
      ToolItem item;
      EXPECT_TRUE(Store().ParseItem(Store().FormatItem(CommentItem(big5 + "x")), &item));
      EXPECT_EQ(item.textStyle.strText, big5 + "x") << std::hex << lead << trail;
    }
  }
  EXPECT_GT(checked, 800);
}

// The Base64 field of a comment item's text as FormatItem writes it.
std::string StoredComment(const std::string& text) {
  const std::string item = Store().FormatItem(CommentItem(text));
  const size_t end = item.rfind('?');
  const size_t start = item.rfind('?', end - 1) + 1;
  return item.substr(start, end - start);
}

std::string ReadComment(const std::string& stored) {
  ToolItem item;
  EXPECT_TRUE(Store().ParseItem(
      "19:Main:0:0:7#8#99.250000#1;0#0#0.000000#0;0#0#0.000000#0:2:5?2?255?" + stored + "?16",
      &item))
      << stored;
  return item.textStyle.strText;
}

// A text Big5 holds is stored in Big5 as it always was; any other is stored marked as UTF-8 (the
// byte 0xFF, which no Big5 or UTF-8 text holds, then its UTF-8 bytes), so it is not mistaken for
// Big5 however its bytes read there.
TEST_F(ToolDataTest, CommentTextsRoundTripWithTheirEncodingMarked) {
  struct Case {
    const char* what;
    std::string text;
    const char* stored;
  } cases[] = {
      {"Big5 text", "\xE4\xB8\xAD", "pKQ="},                                               // 中
      {"Big5 text whose bytes read as UTF-8", "\xE7\x99\x92x", "wqF4"},                    // 癒x
      {"Big5 lacks it, UTF-8 reads as Big5", "\xE4\xBB\xAC\xE4\xBB\xAC", "/+S7rOS7rA=="},  // 们们
      {"Big5 lacks it, one character", "\xC3\xA9", "/8Op"},                                // é
      {"Big5 lacks it, no Big5 reading", "\xE7\xAE\x80\xE4\xBD\x93 \xF0\x9F\x93\x88",
       "/+eugOS9kyDwn5OI"},  // 简体 and a chart emoji
      {"ASCII", "abc", "YWJj"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredComment(c.text), c.stored) << c.what;
    EXPECT_EQ(ReadComment(c.stored), c.text) << c.what;
  }

  // Simplified characters Big5 lacks, each doubled: their UTF-8 bytes often read as Big5 text.
  int checked = 0;
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const std::string ch = win::FromCodePage(
          std::string{static_cast<char>(lead), static_cast<char>(trail)}, win::CP_GB2312);
      if (win::FromCodePage(win::ToCodePage(ch, win::CP_BIG5), win::CP_BIG5) == ch) continue;
      ++checked;
      ToolItem back;
      ASSERT_TRUE(Store().ParseItem(Store().FormatItem(CommentItem(ch + ch)), &back));
      EXPECT_EQ(back.textStyle.strText, ch + ch) << std::hex << lead << trail;
    }
  }
  EXPECT_GT(checked, 1000);

  // The mainland edition's code page holds those, and marks what it lacks the same way.
  SetXmlCodePage(win::CP_GBK);
  EXPECT_EQ(StoredComment("\xE4\xBB\xAC\xE4\xBB\xAC"), "w8fDxw==");
  EXPECT_EQ(ReadComment("w8fDxw=="), "\xE4\xBB\xAC\xE4\xBB\xAC");
  EXPECT_EQ(StoredComment("\xF0\x9F\x93\x88"), "//Cfk4g=");
  EXPECT_EQ(ReadComment("//Cfk4g="), "\xF0\x9F\x93\x88");
}

// Texts stored before the mark existed read back as they did.
TEST_F(ToolDataTest, CommentsStoredWithoutTheMarkReadAsBefore) {
  struct Case {
    const char* what;
    const char* stored;
    std::string text;
  } cases[] = {
      {"Big5 bytes", "pXi/brlx", "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB"},  // 台積電
      {"Big5 bytes that are valid UTF-8", "wqE=", "\xE7\x99\x92"},         // 癒
      {"UTF-8 bytes that are no Big5 text", "dXAg8J+TiA==", "up \xF0\x9F\x93\x88"},
      {"a character Big5 lacked, written as ?", "Pw==", "?"},
      {"two of them", "Pz8=", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadComment(c.stored), c.text) << c.what;
}

TEST_F(ToolDataTest, SectionsOfAListRoundTripThroughTheText) {
  ToolDataList list = {LineItem(), CommentItem("hi | there"), ToolItem()};
  std::string text = Store().ReplaceSection("K", "", Store().BuildSectionText(list));
  text = Store().ReplaceSection("Main", text, Store().BuildSectionText({CommentItem("x")}));
  ToolDataList back = Parse("K", text);
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(back[i], list[i]) << i;
  ASSERT_EQ(Parse("Main", text).size(), 1u);
  EXPECT_EQ(Store().BuildSectionText({}), "");
}

TEST_F(ToolDataTest, ReplaceSectionRemovesAppendsAndReplaces) {
  const std::string text = "[A]a1|a2[B]b1[C]c1";
  EXPECT_EQ(Store().ReplaceSection("B", text, ""), "[A]a1|a2[C]c1");
  EXPECT_EQ(Store().ReplaceSection("A", text, ""), "[B]b1[C]c1");
  EXPECT_EQ(Store().ReplaceSection("C", text, ""), "[A]a1|a2[B]b1");
  EXPECT_EQ(Store().ReplaceSection("B", text, "n1|n2"), "[A]a1|a2[B]n1|n2[C]c1");
  EXPECT_EQ(Store().ReplaceSection("D", text, "d1"), text + "[D]d1");
  EXPECT_EQ(Store().ReplaceSection("D", text, ""), text);
  EXPECT_EQ(Store().ReplaceSection("D", "", "d1"), "[D]d1");
  EXPECT_EQ(Store().ReplaceSection("D", "", ""), "");
}

// A name that also occurs inside another section's name or in an area name is not taken there:
// that would read the wrong chart's tools and, on writing, drop the other section.
TEST_F(ToolDataTest, SectionIsFoundByItsWholeHeader) {
  const std::string text =
      "[KLine]1:K:0:0:0#0#0#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1"
      "[Sub]2:K:0:0:0#0#0#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1"
      "[K]3:X:0:0:0#0#0#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1";
  ToolDataList list = Parse("K", text);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].nKind, 3);

  const std::string replaced = Store().ReplaceSection("K", text, "4:X:0:0:::::");
  EXPECT_EQ(replaced.substr(0, text.find("[K]")), text.substr(0, text.find("[K]")));
  EXPECT_EQ(replaced.substr(text.find("[K]")), "[K]4:X:0:0:::::");
  ASSERT_EQ(Parse("KLine", replaced).size(), 1u);
  EXPECT_EQ(Parse("KLine", replaced)[0].nKind, 1);
}

// Malformed item texts: FALSE, the rest of the section still read, and what can be read is kept.
TEST_F(ToolDataTest, MalformedItemsAreReportedAndReadAsFarAsTheyGo) {
  struct Case {
    const char* text;
    int toolId;
    int pointX;  // first coordinate of point 1
    int width;
  } cases[] = {
      {"", 0, 0, 1},
      {"1:X", 1, 0, 1},
      {"1:X:0:0:5#100#102.5#0", 1, 5, 1},
      {"abc:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1", 0, 5, 1},
      {"2x:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1", 2, 5, 1},
      {"99999999999:X:0:0:0#0#0#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1", INT_MAX, 0, 1},
      // Too many points, a point of two values, a short extra part.
      {"1:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0;9#9#9#9:-1:0#3#-1#-1", 1, 5, 3},
      {"1:X:0:0:5#1;6#1#1#0;0#0#0#0:-1:0#2#-1#-1", 1, 0, 2},
      {"1:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:0#4", 1, 5, 4},
      // An area name holding ":" as another program may have written it.
      {"1:X:Y:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1", 1, 0, 1},
      // Broken Base64 and a short comment part.
      {"19:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:1?2?3?YWJj!?12", 19, 5, 1},
      {"19:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:1?2", 19, 5, 1},
  };
  for (const Case& c : cases) {
    ToolItem item;
    EXPECT_FALSE(Store().ParseItem(c.text, &item)) << c.text;
    EXPECT_EQ(item.nKind, c.toolId) << c.text;
    EXPECT_EQ(item.anchors[0].nDate, c.pointX) << c.text;
    EXPECT_EQ(item.lineStyle.nPenWidth, c.width) << c.text;

    BOOL ok = TRUE;
    ToolDataList list =
        Parse("A", std::string("[A]") + kLineItem + "|" + c.text + "|" + kLineItem + "[B]", &ok);
    EXPECT_FALSE(ok) << c.text;
    ASSERT_EQ(list.size(), 3u) << c.text;
    EXPECT_EQ(list[0].strAreaKey, "X");
    EXPECT_EQ(list[2].anchors[1].nDate, 9);
  }

  ToolItem comment;
  Store().ParseItem("19:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:1?2", &comment);
  EXPECT_EQ(comment.textStyle.nAlign, 2);
  EXPECT_EQ(comment.textStyle.crText, 255);
  EXPECT_EQ(comment.textStyle.nSize, 12);
  // Base64 of five characters is no whole number of groups: no text.
  Store().ParseItem("19:X:0:0:5#1#1#0;0#0#0#0;0#0#0#0:-1:1?2?3?YWJj!?12", &comment);
  EXPECT_EQ(comment.textStyle.strText, "");
  EXPECT_EQ(comment.textStyle.nSize, 12);

  EXPECT_FALSE(Store().ParseItem(kLineItem, nullptr));
}

TEST_F(ToolDataTest, NumbersAreReadLeniently) {
  ToolItem item;
  EXPECT_FALSE(
      Store().ParseItem("  -12abc: A :+7:2:3#4#1.5e2#2.9;1#1#1#-2.9;0#0#0#1e300:-1:0#1", &item));
  EXPECT_EQ(item.nKind, -12);
  EXPECT_EQ(item.strAreaKey, " A ");
  EXPECT_EQ(item.nFrequency, 7);
  EXPECT_TRUE(item.bAllAreas);
  EXPECT_DOUBLE_EQ(item.anchors[0].dValue, 150.0);
  EXPECT_EQ(item.anchors[0].nBarPos, 2);
  EXPECT_EQ(item.anchors[1].nBarPos, -2);
  EXPECT_EQ(item.anchors[2].nBarPos, INT_MAX);
}

// What the text cannot carry is refused and reported instead of corrupting other sections.
TEST_F(ToolDataTest, TextsThatCannotBeCarriedAreRefused) {
  ToolItem bad = LineItem();
  for (const char* area : {"A:B", "A|B", "A[B", "A]B"}) {
    bad.strAreaKey = area;
    EXPECT_FALSE(CToolDataStore::IsValidAreaName(area)) << area;
    EXPECT_EQ(Store().FormatItem(bad), "") << area;
  }
  EXPECT_TRUE(CToolDataStore::IsValidAreaName("MA#5;10?"));

  int skipped = -1;
  const std::string line = Store().BuildSectionText({LineItem(), bad, LineItem()}, &skipped);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(line, Store().FormatItem(LineItem()) + "|" + Store().FormatItem(LineItem()));

  const std::string text = "[A]a1[B]b1";
  EXPECT_EQ(Store().ReplaceSection("A]", text, "x"), text);
  EXPECT_EQ(Store().ReplaceSection("[B", text, "x"), text);
  EXPECT_EQ(Store().ReplaceSection("A", text, "x[C]y"), text);
  ToolDataList list;
  EXPECT_FALSE(Store().ParseSection("A]", text, list));
  EXPECT_TRUE(list.empty());
}

TEST(ValueJoinerTest, JoinsValuesAndGroupsOfFour) {
  CValueJoiner plain(':');
  plain.AddInt(-3);
  plain.AddText("");
  plain.AddFloat(0.5);
  EXPECT_EQ(plain.GetText(), "-3::0.500000");

  CValueJoiner groups(';', '#');
  for (int i = 0; i < 9; ++i) groups.AddInt(i);
  EXPECT_EQ(groups.GetText(), "0#1#2#3;4#5#6#7;8");
  groups.Reset();
  EXPECT_EQ(groups.GetCount(), 0);
  groups.AddInt(1);
  groups.AddInt(2);
  EXPECT_EQ(groups.GetText(), "1#2");
}

}  // namespace

TEST_F(ToolDataTest, CommentBase64ThatIsNotWholeGroupsOrHasStrayCharacters) {
  struct Case {
    const char* encoded;
    const char* text;
  } cases[] = {
      {"YWJj", "abc"},
      {"YWI=", "ab"},
      {"YQ==", "a"},
      {"YWJjZA", ""},       // not a multiple of four: nothing
      {"YW*jZGVm", "def"},  // the group with a stray character is skipped
      {"\xC3\xA9"
       "AAZGVm",
       "def"},  // a byte of 128 or more too
  };
  for (const Case& c : cases) {
    ToolItem item;
    Store().ParseItem(
        std::string("19:M:0:0:0#0#0#0;0#0#0#0;0#0#0#0:-1:0?0?255?") + c.encoded + "?12", &item);
    EXPECT_EQ(item.textStyle.strText, c.text) << c.encoded;
  }
}

TEST_F(ToolDataTest, FiveFieldsWithTwoOlderAnchorsReadWithDefaultsForTheRest) {
  ToolItem item;
  Store().ParseItem("1:2:8:0:20240102#0#101.5;20240105#0#99.25", &item);
  EXPECT_EQ(item.nKind, 1);
  EXPECT_EQ(item.anchors[0].nBarPos, -1);
  EXPECT_EQ(item.anchors[1].nBarPos, -1);
  EXPECT_EQ(item.anchors[1].dValue, 99.25);
  EXPECT_EQ(item.anchors[2], ToolItemAnchor());
  EXPECT_EQ(item.nReserved, -1);
  EXPECT_EQ(item.lineStyle, ToolLineStyle());
}
