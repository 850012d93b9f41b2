// Typed command codes: the frame's table (type 2) and the two-way table of type 6.

#include <gtest/gtest.h>

#include "qo/pane/FieldCodeMap.h"

namespace {

TEST(FieldCodeMap, TablesMapTheirCodesAndNothingElse) {
  struct Case {
    int type;
    const char* code;
    bool found;
    int index;
  };
  const Case cases[] = {{2, "*1", true, 0},  {2, "*4", true, 3}, {2, "*5", false, 0},
                        {2, "98", false, 0}, {6, "98", true, 0}, {6, "89", true, 1},
                        {6, "*1", false, 0}, {7, "*1", false, 0}};
  for (const Case& c : cases) {
    CFieldCodeMap map;
    map.Fill(c.type, 0);
    int index = -1;
    EXPECT_EQ(map.Lookup(c.code, &index) != FALSE, c.found) << c.type << " " << c.code;
    if (c.found) {
      EXPECT_EQ(index, c.index) << c.type << " " << c.code;
    }
  }
}

TEST(FieldCodeMap, RefillReplacesAndTypeSixReadsBack) {
  CFieldCodeMap map;
  map.Fill(2, 1);
  map.Fill(6, 0);
  EXPECT_FALSE(map.Lookup("*1", nullptr));
  EXPECT_EQ(map.GetCodeText(0), "981");
  EXPECT_EQ(map.GetCodeText(1), "891");
  EXPECT_EQ(map.GetCodeText(2), "");
  map.Fill(2, 0);
  EXPECT_EQ(map.GetCodeText(0), "");
}

}  // namespace
