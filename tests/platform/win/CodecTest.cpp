/*
 * Checks conversion between UTF-8 and the Big5, GB2312 and GBK code pages, along with the validity
 * test, byte counting and cutting that build on the same notion of a character. Literals with
 * Chinese text are taken as UTF-8, so the file has to stay in that encoding, while expected code
 * page bytes are spelled out as hex or escapes. Encoding failures show up as a question mark and
 * decoding failures as U+FFFD, so bad input still gives a result with the good characters around
 * it kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/Codec.h"

namespace {

// The loop variable is unsigned because a plain char may be negative from 0x80 up, and the shift
// would then index before the table. The byte 0xa5 gives index 10 and then 5, hence "a5".
std::string BytesHex(const std::string& bytes) {
  static const char d[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

struct Big5Case {
  const char* text;
  const char* big5Hex;
};

TEST(CodecTest, Big5RoundTripOfTraditionalChineseTexts) {
  const Big5Case cases[] = {
      {"台積電", "a578bf6eb971"}, {"元大台灣50", "a4b8a46aa578c6573530"}, {"委買", "a965b652"},
      {"成交價", "a6a8a5e6bbf9"}, {"ABC 123", "41424320313233"},          {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string big5 = win::Utf8ToBig5(c.text);
    EXPECT_EQ(BytesHex(big5), c.big5Hex);
    EXPECT_EQ(win::Big5ToUtf8(big5), c.text);
    // The general functions, given the code page, must agree with the dedicated Big5 pair in both
    // directions.
    EXPECT_EQ(win::ToCodePage(c.text, win::CP_BIG5), big5);
    EXPECT_EQ(win::FromCodePage(big5, win::CP_BIG5), c.text);
  }
}

TEST(CodecTest, GbRoundTripsAndTheDifferenceBetweenGb2312AndGbk) {
  const std::string gb = win::Utf8ToGb2312("台积电");
  EXPECT_EQ(BytesHex(gb), "cca8bbfdb5e7");
  EXPECT_EQ(win::Gb2312ToUtf8(gb), "台积电");
  EXPECT_EQ(win::FromCodePage(gb, win::CP_GB2312), "台积电");
  // Traditional forms exist in GBK but not in GB2312.
  EXPECT_EQ(win::Utf8ToGb2312("台積電"), "\xcc\xa8??");
  // Only the middle character is lost: its three UTF-8 bytes become one question mark, and the
  // last one still encodes as b5 e7.
  EXPECT_EQ(win::Utf8ToGb2312("台積电"), "\xcc\xa8?\xb5\xe7");
  EXPECT_EQ(win::FromCodePage(win::ToCodePage("台積電", win::CP_GBK), win::CP_GBK), "台積電");
}

TEST(CodecTest, UnencodableCharactersBecomeQuestionMarks) {
  // The literal is split because a hex escape takes in every hex digit that follows, so the B
  // would otherwise become part of \x80.
  EXPECT_EQ(win::Utf8ToBig5("A\xF0\x9F\x98\x80"
                            "B"),
            "A?B");                                             // an emoji
  EXPECT_EQ(win::Utf8ToBig5("委\xFF買"), "\xa9\x65?\xb6\x52");  // a broken UTF-8 byte
  EXPECT_EQ(win::Utf8ToGb2312("价\xE2\x82"), "\xbc\xdb?");      // cut sequence at the end
}

TEST(CodecTest, BrokenInputBytesDecodeToReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(win::Big5ToUtf8("\xa5\x78\xff"
                            "A"),
            "台" + fffd + "A");
  EXPECT_EQ(win::Big5ToUtf8("A\xa5"), "A" + fffd);  // lead byte without its trail byte
  // The two bytes of the overlong form give a single replacement character, and decoding picks up
  // again at the z.
  EXPECT_EQ(win::FromCodePage("a\xC0\x80z", win::CP_UTF8), "a" + fffd + "z");
  EXPECT_EQ(win::FromCodePage("a\xE6\x88", win::CP_UTF8), "a" + fffd);  // cut short: one
}

TEST(CodecTest, IsValidUtf8) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ascii", true},
      {"成交價", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC0\x80", false},          // overlong zero
      {"\xE0\x80\xAF", false},      // overlong slash
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE6\x88", false},          // cut short
      {"\xa5\x78\xbf\x6e", false},  // Big5 bytes
      {"\x80", false},              // lone continuation byte
  };
  // The bytes are printed as hex on failure, since most of these inputs aren't readable text.
  for (const auto& c : cases) EXPECT_EQ(win::IsValidUtf8(c.bytes), c.valid) << BytesHex(c.bytes);
}

TEST(CodecTest, ByteCountsPerCodePage) {
  // Four Chinese characters at two bytes each plus two digits make 10; in UTF-8 they take three
  // bytes each, so 14.
  EXPECT_EQ(win::CodePageByteCount("元大台灣50", win::CP_BIG5), 10u);
  EXPECT_EQ(win::CodePageByteCount("元大台灣50", win::CP_UTF8), 14u);
  EXPECT_EQ(win::CodePageByteCount("台积电", win::CP_GB2312), 6u);
  EXPECT_EQ(win::CodePageByteCount("", win::CP_BIG5), 0u);
}

TEST(CodecTest, CutToBytesNeverSplitsACharacter) {
  struct Case {
    const char* text;
    // The limit counts bytes in the case's code page, not in the UTF-8 text passed in.
    std::size_t max;
    UINT cp;
    const char* expected;
  } cases[] = {
      {"元大台灣50", 5, win::CP_BIG5, "元大"},  // 5 would split 台
      {"元大台灣50", 4, win::CP_BIG5, "元大"},
      {"元大台灣50", 9, win::CP_BIG5, "元大台灣5"},
      {"元大台灣50", 10, win::CP_BIG5, "元大台灣50"},
      {"元大台灣50", 100, win::CP_BIG5, "元大台灣50"},
      {"元大台灣50", 1, win::CP_BIG5, ""},
      {"元大台灣50", 0, win::CP_BIG5, ""},
      {"A成交價", 3, win::CP_BIG5, "A成"},
      {"成交價", 4, win::CP_UTF8, "成"},
      {"成交價", 6, win::CP_UTF8, "成交"},
      {"台积电", 5, win::CP_GB2312, "台积"},
      {"a\xF0\x9F\x98\x80z", 2, win::CP_BIG5, "a\xF0\x9F\x98\x80"},  // '?' costs one byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " max " + std::to_string(c.max));
    // With Big5 and a limit of 5, the first two characters use 4 bytes and the third would reach
    // 6, so the cut falls after the second. The result stays UTF-8: in the emoji case the a and
    // the question mark fill the limit of 2, yet the emoji itself is returned with all four of its
    // bytes.
    const std::string cut = win::CutToBytes(c.text, c.max, c.cp);
    EXPECT_EQ(cut, c.expected);
    EXPECT_LE(win::CodePageByteCount(cut, c.cp), c.max);
  }
}

}  // namespace
