// The utility library's name check: which typed names may become a file or an entry of a file
// of names.

#include <gtest/gtest.h>

#include <string>

#include "qoUtil/CheckFileName.h"

namespace {

TEST(CheckFileName, PlainNamesPassAndPathsOrControlCharactersDoNot) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"My pages", true}, {"台積電 (2330)", true},
      {"a&b's", true},    {".hidden", true},
      {"", false},        {"a/b", false},
      {"a\\b", false},    {"c:", false},
      {"what?", false},   {"*", false},
      {"\"q\"", false},   {"<x>", false},
      {"a|b", false},     {"tab\there", false},
      {"end.", false},    {"end ", false},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_EQ(CCheckFileName::CheckName(c.name, 1, &reason) != FALSE, c.valid) << c.name;
    EXPECT_EQ(reason.empty(), c.valid) << c.name << ": a refusal says why";
  }
}

}  // namespace
