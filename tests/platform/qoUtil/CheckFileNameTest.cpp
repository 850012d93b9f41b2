// Which names may stand as file names, and which reason a refused one gets.

#include <gtest/gtest.h>

#include "qoUtil/CheckFileName.h"

namespace {

TEST(CheckFileNameTest, RefusesWhatNoFileNameMayHold) {
  struct Case {
    const char* name;
    int flag;
    int reason;
  } cases[] = {
      {"Morning", 0, CCheckFileName::kOk},
      {"盤中.看盤", 0, CCheckFileName::kOk},
      {"", 0, CCheckFileName::kEmpty},
      {"a*b", 0, CCheckFileName::kBadChar},
      {"a?b", 1, CCheckFileName::kBadChar},
      {"a\\b", 0, CCheckFileName::kBadChar},
      {"a/b", 0, CCheckFileName::kBadChar},
      {"C:", 0, CCheckFileName::kBadChar},
      {"tab\there", 0, CCheckFileName::kBadChar},
      {"end.", 0, CCheckFileName::kBadEnd},
      {"..", 0, CCheckFileName::kBadEnd},
      {"end.", 1, CCheckFileName::kOk},
      {"end ", 1, CCheckFileName::kBadEnd},
      {"CON", 0, CCheckFileName::kReserved},
      {"nul.txt", 0, CCheckFileName::kReserved},
      {"com1", 1, CCheckFileName::kReserved},
      {"LPT9", 0, CCheckFileName::kReserved},
      {"COM0", 0, CCheckFileName::kOk},
      {"CONSOLE", 0, CCheckFileName::kOk},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCheckFileName::CheckName(c.name, c.flag), c.reason) << c.name << " " << c.flag;
}

}  // namespace
