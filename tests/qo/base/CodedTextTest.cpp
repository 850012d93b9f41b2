// Coded tag-value texts: head and body split at 0x05, fields at 0x07, tag and value at 0x06.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/CodedText.h"

namespace {

using Fields = std::map<int, std::string>;

// The map's entries for the tags asked; a null map reads as no entries and not ok.
bool Holds(const CIntStringMap* map, const Fields& want, int count) {
  if (!map || map->GetCount() != count) return false;
  for (const auto& [tag, value] : want) {
    std::string got;
    if (!map->Lookup(tag, got) || got != value) return false;
  }
  return true;
}

TEST(CodedTextTest, SplitKeepsEveryPieceInOrder) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\x07" "b", {"a", "b"}},
      {"\x07", {"", ""}},
      {"a\x07\x07" "b\x07", {"a", "", "b", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces = {"stale"};
    SplitText(c.text, pieces, '\x07');
    EXPECT_EQ(pieces, c.pieces) << "text of " << c.text.size() << " bytes";
  }
}

TEST(CodedTextTest, FieldsNeedExactlyOneTagMark) {
  CIntStringMap map;
  EXPECT_FALSE(ParseCodedField(nullptr, "1\x06" "A"));
  EXPECT_FALSE(ParseCodedField(&map, ""));
  EXPECT_FALSE(ParseCodedField(&map, "1A"));
  EXPECT_FALSE(ParseCodedField(&map, "1\x06" "A\x06" "B"));
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_TRUE(ParseCodedField(&map, "2\x06  B \t"));
  EXPECT_TRUE(ParseCodedField(&map, "2\x06" "C"));  // taken, the first value stays
  EXPECT_TRUE(ParseCodedField(&map, "x\x06" "D"));  // no number: tag 0
  EXPECT_TRUE(ParseCodedField(&map, "99999999999\x06" "E"));  // held within int
  EXPECT_TRUE(Holds(&map, {{2, "B"}, {0, "D"}, {2147483647, "E"}}, 3));
}

TEST(CodedTextTest, HeadAndBody) {
  struct Case {
    const char* name;
    std::string text;
    bool head;
    Fields headFields;
    int headCount;
    bool body;
    Fields bodyFields;
    int bodyCount;
  } cases[] = {
      {"head of two, body of one", "1\x06" "A\x07" "2\x06" "B\x05" "9\x06" "Z", true,
       {{1, "A"}, {2, "B"}}, 2, true, {{9, "Z"}}, 1},
      {"starts with the mark", "\x05" "1\x06" "A", false, {}, 0, false, {}, 0},
      {"no mark", "1\x06" "A", false, {}, 0, false, {}, 0},
      {"two marks", "1\x06" "A\x05" "2\x06" "B\x05" "3\x06" "C", true, {{1, "A"}}, 1, false, {}, 0},
      {"ends in the mark", "1\x06" "A\x05", true, {{1, "A"}}, 1, false, {}, 0},
      {"blanks and a repeated tag", "1\x06 A \x07" "1\x06" "B\x05" "2\x06 x\x07" "2\x06y", true,
       {{1, "A"}}, 1, true, {{2, "x"}}, 1},
      {"malformed fields skipped", "1A\x07" "2\x06" "B\x06" "C\x07" "3\x06" "C\x05" "junk", true,
       {{3, "C"}}, 1, true, {}, 0},
      {"nothing of the tag form", "abc\x05" "def", true, {}, 0, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CIntStringMap> head = ParseCodedHead(c.text);
    EXPECT_EQ(head != nullptr, c.head);
    if (c.head) EXPECT_TRUE(Holds(head.get(), c.headFields, c.headCount));
    std::unique_ptr<CIntStringMap> body = ParseCodedBody(c.text);
    EXPECT_EQ(body != nullptr, c.body);
    if (c.body) EXPECT_TRUE(Holds(body.get(), c.bodyFields, c.bodyCount));
  }
}

}  // namespace
