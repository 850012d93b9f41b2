// Typed command codes: the tables of the six window kinds, the keyboard variants and the code
// that needs an entitlement.

#include <gtest/gtest.h>

#include "qo/pane/FieldCodeMap.h"
#include "support/TestAppHost.h"

#include <vector>

namespace {

// Fills a fresh CFieldCodeMap for a window kind and a keyboard variant, then looks typed codes up
// in it. Fill has to run before Lookup, which reports a hit through its return value and the entry
// through the index pointer; LookupCodeText does the same with a text. The last test sets up an
// application host first, because the answer for "*34" depends on the product mode.
TEST(FieldCodeMap, TablesMapTheirCodesAndNothingElse) {
  struct Case {
    int type;
    const char* code;
    bool found;
    int index;
  };
  // An index can't be worked out from the digits: in kind 4 "*70" gives 30, "*71" gives 71 and
  // "*72" gives 31. Kinds 0 and 7 lie just outside the six and must match nothing.
  const Case cases[] = {{1, "*21", true, 0},  {1, "*33", true, 12}, {1, "*34", true, 13},
                        {1, "*35", false, 0}, {1, "*36", true, 15}, {1, "*20", false, 0},
                        {2, "*1", true, 0},   {2, "*4", true, 3},   {2, "*5", false, 0},
                        {2, "98", false, 0},  {4, "*41", true, 1},  {4, "*55", true, 15},
                        {4, "*70", true, 30}, {4, "*71", true, 71}, {4, "*72", true, 31},
                        {4, "*76", true, 35}, {4, "*77", false, 0}, {4, "*86", true, 45},
                        {4, "*98", true, 43}, {4, "*79", true, 79}, {4, "*99", true, 99},
                        {4, "/41", false, 0}, {4, "*40", false, 0}, {5, "*71", true, 0},
                        {5, "*79", true, 1},  {5, "*72", false, 0}, {6, "98", true, 0},
                        {6, "89", true, 1},   {6, "*1", false, 0},  {0, "*1", false, 0},
                        {7, "*1", false, 0},  {7, "98", false, 0}};
  for (const Case& c : cases) {
    CFieldCodeMap map;
    map.Fill(c.type, 0);
    int index = -1;
    EXPECT_EQ(map.Lookup(c.code, &index) != FALSE, c.found) << c.type << " " << c.code;
    // The index is compared on a hit only; the 0 in the rows of unknown codes is filler.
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
  // Variant 0 takes the "*" form and variant 1 the "/" form, with different entries: "*23" is
  // unknown under 0, while "/23" gives 29 under 1.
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

TEST(FieldCodeMap, TheTickTableTakesTheSlashFormUnderAnyOtherKeyboard) {
  // Both variants reach the entries that "*70" and "*98" have under variant 0, with the same
  // indexes 30 and 43.
  for (int variant : {1, 2}) {
    CFieldCodeMap map;
    map.Fill(4, variant);
    int index = -1;
    EXPECT_TRUE(map.Lookup("/70", &index));
    EXPECT_EQ(index, 30);
    EXPECT_TRUE(map.Lookup("/98", &index));
    EXPECT_EQ(index, 43);
    EXPECT_FALSE(map.Lookup("*41", &index));
  }
}

TEST(FieldCodeMap, RefillReplacesAndCodeTextsReadBack) {
  CFieldCodeMap map;
  map.Fill(2, 1);
  map.Fill(6, 0);
  EXPECT_FALSE(map.Lookup("*1", nullptr));
  std::string text = "x";
  EXPECT_TRUE(map.LookupCodeText("98", &text));
  // The last digit is not the index: "98" has index 0 and "89" index 1, yet both texts end in 1.
  EXPECT_EQ(text, "981");
  EXPECT_TRUE(map.LookupCodeText("89", &text));
  EXPECT_EQ(text, "891");
  // Set again so that the miss below is seen to clear the text.
  text = "x";
  EXPECT_FALSE(map.LookupCodeText("12", &text));
  EXPECT_EQ(text, "");
  map.Fill(3, 0);
  EXPECT_TRUE(map.LookupCodeText("*05", &text));
  // A hit may carry an empty text, so only the return value tells a known code from an unknown
  // one.
  EXPECT_EQ(text, "");
}

// Product mode 0 refuses feature 14: the page view's "*34" is then unknown though the table
// holds it.
TEST(FieldCodeMap, TheEntitledCodeNeedsItsFeature) {
  CTestAppHost app;
  CFieldCodeMap map;
  map.Fill(1, 0);
  // "*21" to "*36" without "*35" makes 15 entries, "*34" among them, so the refusal comes from
  // Lookup and not from Fill.
  EXPECT_EQ(map.GetCount(), 15u);
  int index = -1;
  EXPECT_FALSE(map.Lookup("*34", &index));
  EXPECT_TRUE(map.Lookup("*33", &index));
  EXPECT_EQ(index, 12);
}

}  // namespace
