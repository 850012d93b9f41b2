// The parameter texts of the broker's web login hooks: URL decoding and attribute lookup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoUtil/EncryptEngine.h"
#include "qoUtil/StrUtil.h"

namespace {

// The position is kept by the caller and moved on by each call. A separator at the start or in the
// middle bounds an empty field, but one at the very end opens no further field: ",a" gives two
// fields and "a," gives one.
TEST(StrUtil, GetNextFieldGivesTheFieldsOneByOne) {
  const struct {
    const char* text;
    std::vector<std::string> fields;
  } cases[] = {
      {"", {}},      {"a", {"a"}},      {"a,,b", {"a", "", "b"}},
      {"a,", {"a"}}, {",a", {"", "a"}}, {"x=1,y", {"x=1", "y"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    size_t pos = 0;
    std::string field;
    while (CStrUtil::GetNextField(c.text, pos, ',', field)) got.push_back(field);
    EXPECT_EQ(got, c.fields) << c.text;
    // The call that reports the end also clears the field, so the last value is not left behind.
    EXPECT_TRUE(field.empty()) << c.text;
  }
}

TEST(UrlEncoder, DecodesEscapesAndBlanks) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a%3Dalice%26c%3Dt1", "a=alice&c=t1"},
      {"%e4%b8%AD", "\xe4\xb8\xad"},
      {"one+two", "one two"},
      // A "%" without two hex digits stays as it is.
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%41", "%zzA"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CUrlEncoder::Decode(c.in), c.out) << c.in;
  // Holds the parameter separators, a blank and a lone percent sign, all of which must survive the
  // round trip.
  const std::string text = "x&y=1 2/%";
  EXPECT_EQ(CUrlEncoder::Decode(CUrlEncoder::Encode(text)), text);
}

TEST(StrUtil, AttributesAreFoundByTheirExactName) {
  // The first of two equal names wins, and a value runs from the first equals sign to the next
  // ampersand, so c is "t=1". Looking for a must not stop at ab.
  const std::string text = "a=alice&ab=x&b=&c=t=1&a=second";
  const struct {
    const char* name;
    bool found;
    const char* value;
  } cases[] = {{"a", true, "alice"}, {"ab", true, "x"}, {"b", true, ""}, {"c", true, "t=1"},
               {"A", false, ""},     {"d", false, ""},  {"", false, ""}};
  for (const auto& c : cases) {
    // A missing name leaves the target alone, while b is found and sets it to empty; the result
    // tells the two apart.
    std::string value = "untouched";
    EXPECT_EQ(CStrUtil::GetAttr(text, c.name, value) == TRUE, c.found) << c.name;
    EXPECT_EQ(value, c.found ? c.value : "untouched") << c.name;
  }
}

// Zeros go only after a point, and a bare point goes with them, so "100" stays whole. Texts that
// are not plain numbers, such as "1.2.0", come back unchanged.
TEST(StrUtil, NumberTextsLoseTheZerosAfterTheirPoint) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"12.50", "12.5"}, {"3.000", "3"},     {"-0.10", "-0.1"},    {"100", "100"},
               {"10.", "10"},     {"1.2.0", "1.2.0"}, {"abc.00", "abc.00"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CStrUtil::TrimNumberString(c.in), c.out) << c.in;
}

}  // namespace

// Lengths count Big5 bytes, two for each Chinese character. With a limit of 16 the mark takes 2
// and leaves 14: "a" and six characters use 13, and a seventh would need 15, so it is dropped
// whole.
TEST(StrUtil, ShortTextKeepsWholeBig5CharactersAndMarksTheCut) {
  struct Case {
    const char* text;
    size_t maxBytes;
    const char* expected;
  } const cases[] = {
      {"", 16, ""},
      {"0123456789abcdef", 16, "0123456789abcdef"},   // exactly 16 bytes: unchanged
      {"0123456789abcdefg", 16, "0123456789abcd.."},  // one byte over
      {"台積電台積電台積電", 16, "台積電台積電台.."},  // 18 bytes: 7 characters and the mark
      {"台積電台積電台積", 16, "台積電台積電台積"},    // 16 bytes of double-byte characters
      {"a台積電台積電台積", 16, "a台積電台積電.."},    // the 8th character would split
      {"abc", 1, "a"},                                  // no room for the mark
  };
  for (const Case& c : cases)
    EXPECT_EQ(CStrUtil::GetShortText(c.text, c.maxBytes), c.expected) << c.text;
}
