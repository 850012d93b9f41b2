/*
 * Checks the text helpers for trimming, splitting, cutting UTF-8 and changing ASCII case, mainly
 * through tables of inputs and expected results. The edge cases carry the weight: empty, blank and
 * null text, separators at the ends, and limits that fall inside a character. Non-ASCII characters
 * are mostly written as byte escapes, so the checks are about exact bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

using Fields = std::vector<std::string>;
using win::SplitEmpty;

TEST(TextUtilTest, TrimTakesOnlyTheGivenCharacters) {
  struct Case {
    const char* text;
    const char* set;  // null: the default blanks
    const char* want;
  };
  // The default set is space, tab, carriage return and line feed. Vertical tab and form feed stay
  // unless they are asked for, and a set that is given replaces the default: with a blank alone,
  // outer tabs stop the trimming.
  const Case cases[] = {
      {"", nullptr, ""},
      {" \t\r\n", nullptr, ""},
      {" \ta b\r\n", nullptr, "a b"},
      {"\v x \f", nullptr, "\v x \f"},
      {"\v x \f", " \t\r\n\v\f", "x"},
      {"\t a \t", " ", "\t a \t"},
      {"  a\t ", " ", "a\t"},
      {" \xE4\xB8\xAD\xE6\x96\x87 ", nullptr, "\xE4\xB8\xAD\xE6\x96\x87"},
  };
  for (const Case& c : cases) {
    const std::string got = c.set ? win::Trim(c.text, c.set) : win::Trim(c.text);
    EXPECT_EQ(got, c.want) << '"' << c.text << '"';
  }
  EXPECT_EQ(win::TrimLeftView("  a  "), "a  ");
  EXPECT_EQ(win::TrimRightView("  a  "), "  a");
  EXPECT_EQ(win::TrimRight("id   ", " "), "id");
}

TEST(TextUtilTest, AllBlankTextLeavesAnEmptyViewInsideIt) {
  // Callers copy from the result's data(): it must never be a null pointer.
  const std::string text = "   ";
  for (std::string_view v :
       {win::TrimView(text), win::TrimLeftView(text), win::TrimRightView(text)}) {
    EXPECT_TRUE(v.empty());
    // The empty view may sit anywhere from the first byte to one past the last, both included.
    EXPECT_GE(v.data(), text.data());
    EXPECT_LE(v.data(), text.data() + text.size());
  }
}

TEST(TextUtilTest, SplitTreatsEmptyFieldsAsAsked) {
  struct Case {
    const char* text;
    SplitEmpty empty;
    Fields want;
  };
  // With Keep, the fields are one more than the separators, so "a,,b," gives four and an empty
  // text gives one. Drop removes each empty field. DropLast removes a single empty one at the end,
  // so "," still yields one.
  const Case cases[] = {
      {"", SplitEmpty::Keep, {""}},
      {"", SplitEmpty::Drop, {}},
      {"", SplitEmpty::DropLast, {}},
      {"abc", SplitEmpty::Keep, {"abc"}},
      {"abc", SplitEmpty::Drop, {"abc"}},
      {"abc", SplitEmpty::DropLast, {"abc"}},
      {"a,,b,", SplitEmpty::Keep, {"a", "", "b", ""}},
      {"a,,b,", SplitEmpty::Drop, {"a", "b"}},
      {"a,,b,", SplitEmpty::DropLast, {"a", "", "b"}},
      {",", SplitEmpty::Keep, {"", ""}},
      {",", SplitEmpty::Drop, {}},
      {",", SplitEmpty::DropLast, {""}},
      {",a", SplitEmpty::DropLast, {"", "a"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(win::Split(std::string_view(c.text), ',', c.empty), c.want)
        << '"' << c.text << "\" mode " << static_cast<int>(c.empty);
}

TEST(TextUtilTest, SplitReadsANullTextAsEmpty) {
  // Kept in a typed variable, so the call passes a null C string.
  const char* none = nullptr;
  EXPECT_EQ(win::Split(none, ','), Fields{""});
  EXPECT_EQ(win::Split(none, ',', SplitEmpty::Drop), Fields{});
  EXPECT_EQ(win::Split("x;y", ';'), (Fields{"x", "y"}));
}

TEST(TextUtilTest, SplitAnyAndSplitTrimmed) {
  // Each character of the set separates by itself, so the comma and the blank after it enclose an
  // empty field.
  EXPECT_EQ(win::SplitAny("a+b, c", "+, "), (Fields{"a", "b", "", "c"}));
  EXPECT_EQ(win::SplitAny("a+b, c", "+, ", SplitEmpty::Drop), (Fields{"a", "b", "c"}));
  EXPECT_EQ(win::SplitAny("", "+, ", SplitEmpty::Drop), Fields{});
  // Fields are trimmed first and dropped if nothing is left, hence two results here. In the next
  // line just blanks are trimmed, so the tabs remain.
  EXPECT_EQ(win::SplitTrimmed(" a , ,b ", ','), (Fields{"a", "b"}));
  EXPECT_EQ(win::SplitTrimmed("\ta\t, b ", ',', " "), (Fields{"\ta\t", "b"}));
  EXPECT_EQ(win::SplitTrimmed(" ,\r\n, ", ','), Fields{});
}

TEST(TextUtilTest, Utf8PrefixNeverEndsInsideACharacter) {
  const std::string text =
      "a\xE4\xB8\xAD"
      "b";  // "a", a three-byte character, "b"
  struct Case {
    std::size_t max;
    std::size_t want;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 5}, {9, 5}};
  // Limits 2 and 3 fall inside the character that fills bytes 1 to 3, so the cut moves back to 1.
  // Limit 4 takes it whole, and 9 is held to the text's 5 bytes.
  for (const Case& c : cases) EXPECT_EQ(win::Utf8PrefixLength(text, c.max), c.want) << c.max;

  char buf[4] = {'x', 'x', 'x', 'x'};
  // One of the four bytes goes to the terminator. The remaining three would split the character,
  // so just the "a" is copied.
  EXPECT_EQ(win::CopyUtf8Prefix(text, buf, sizeof buf), 1u);
  EXPECT_EQ(std::string(buf), "a");
  buf[0] = 'x';
  // With size 0 not even a terminator is written, and the x put there before stays.
  EXPECT_EQ(win::CopyUtf8Prefix(text, buf, 0), 0u);
  EXPECT_EQ(buf[0], 'x');
  EXPECT_EQ(win::CopyUtf8Prefix(text, nullptr, 4), 0u);
  char room[8];
  EXPECT_EQ(win::CopyUtf8Prefix(text, room, sizeof room), 5u);
  EXPECT_EQ(std::string(room), text);
}

TEST(TextUtilTest, CaseChangesOnlyAsciiLetters) {
  const std::string mixed = "aZ09_-\xC3\xA9\xE4\xB8\xAD";
  EXPECT_EQ(win::UpperAscii(mixed), "AZ09_-\xC3\xA9\xE4\xB8\xAD");
  EXPECT_EQ(win::LowerAscii(mixed), "az09_-\xC3\xA9\xE4\xB8\xAD");
  EXPECT_EQ(win::UpperAscii('q'), 'Q');
  EXPECT_EQ(win::UpperAscii('@'), '@');
  EXPECT_TRUE(win::EqualNoCase("TwStock", "TWSTOCK"));
  // The two byte pairs are the small and the capital form of one accented letter; without ASCII
  // letters in them they count as different.
  EXPECT_FALSE(win::EqualNoCase("\xC3\xA9", "\xC3\x89"));
}

}  // namespace
