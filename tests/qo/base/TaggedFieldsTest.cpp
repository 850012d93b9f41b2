// Tagged-field texts of pushed messages: fields before the first 0x05, separated by 0x07, each a
// number, 0x06 and a value.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qo/base/TaggedFields.h"

namespace {

TEST(TaggedFieldsTest, FieldsBeforeTheEndMarkAreReadByNumber) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    std::map<int, std::string> fields;
  } cases[] = {
      {"two fields",
       "3\x06OR\x07"
       "4\x06"
       "ACC\x05rest\x07"
       "5\x06no",
       true,
       {{3, "OR"}, {4, "ACC"}}},
      {"an empty value", "7\x06\x05", true, {{7, ""}}},
      {"no end mark", "3\x06OR", false, {}},
      {"nothing before the mark",
       "\x05"
       "3\x06OR",
       false,
       {}},
      {"parts without a tag or a number",
       "x\x06y\x07"
       "3OR\x07"
       "9\x06ok\x05",
       true,
       {{9, "ok"}}},
      {"a number twice keeps the last",
       "1\x06"
       "a\x07"
       "1\x06"
       "b\x05",
       true,
       {{1, "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<int, std::string> fields{{99, "stale"}};
    EXPECT_EQ(ParseTaggedFields(c.text, fields), c.ok ? TRUE : FALSE);
    EXPECT_EQ(fields, c.fields);
  }
}

}  // namespace
