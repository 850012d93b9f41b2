// Typed command codes: the frame's table (type 2) and the two-way table of type 6.

#include <gtest/gtest.h>

#include "qo/pane/FieldCodeMap.h"

#include <vector>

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

TEST(FieldCodeMap, TheKLineTableFollowsTheKeyboard) {
  struct Case {
    int variant;
    const char* code;
    int index;  // -1: not in the map
  };
  for (const Case& c : std::vector<Case>{{0, "*00", 0},
                                         {0, "*09", 6},
                                         {0, "*07", 7},
                                         {0, "*71", 22},
                                         {0, "*90", 28},
                                         {0, "/07", -1},
                                         {0, "*23", -1},
                                         {1, "*01", -1},
                                         {1, "/01", 1},
                                         {1, "/28", 2},
                                         {1, "/02", -1},
                                         {1, "/23", 29},
                                         {1, "/26", 30},
                                         {2, "*00", -1},
                                         {2, "/00", -1}}) {
    CFieldCodeMap map;
    map.Fill(3, c.variant);
    int index = -1;
    const bool found = map.Lookup(c.code, &index) != FALSE;
    EXPECT_EQ(found, c.index >= 0) << c.variant << " " << c.code;
    if (found) EXPECT_EQ(index, c.index) << c.variant << " " << c.code;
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
