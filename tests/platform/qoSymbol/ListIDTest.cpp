/*
 * Checks the list id, a one-digit type and an id string, and its text form "type,id". Parsing and
 * writing that text must mirror each other, a change of id must discard the name and symbols held
 * with it, and equality is stricter than the group comparison. The ids are plain values here, so
 * no test needs a file or a symbol table.
 */
#include <gtest/gtest.h>

#include "qoSymbol/ListID.h"

namespace {

TEST(ListIDTest, TextFormsParseAndRoundTrip) {
  struct Case {
    const char* text;
    bool ok;
    int type;
    const char* id;
  } cases[] = {
      {"1,ID_1", true, 1, "ID_1"},
      {"2,G01,G0101", true, 2, "G01,G0101"},  // only the first comma separates
      {"5,2330.TW,2317.TW", true, 5, "2330.TW,2317.TW"},
      {"6,", true, 6, ""},
      {"0,", true, 0, ""},
      {"", false, 0, ""},
      {"1", false, 0, ""},
      {"1;ID_1", false, 0, ""},
      {"A,ID_1", false, 0, ""},
      {"12,ID", false, 0, ""},  // one digit only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from a valid value that no case uses, so a parse that failed halfway would show as a
    // changed type or id.
    CListID id(3, "untouched");
    EXPECT_EQ(id.FromString(c.text) != FALSE, c.ok);
    if (c.ok) {
      EXPECT_EQ(id.GetType(), c.type);
      EXPECT_EQ(id.GetID(), c.id);
      EXPECT_EQ(id.GetText(), c.text);
    } else {
      EXPECT_EQ(id.GetType(), 3) << "a failed parse leaves the id as it was";
      EXPECT_EQ(id.GetID(), "untouched");
    }
  }
  CListID bare;
  EXPECT_TRUE(bare.FromStringForList("MyList"));
  EXPECT_EQ(bare.GetText(), "1,MyList");
}

TEST(ListIDTest, SetDataDropsDerivedDataOnlyForANewId) {
  CListID id(1, "ID_1");
  id.SetNameAndList("Mine", "2330.TW,2317.TW");
  id.SetData(1, "ID_1", 1);
  EXPECT_EQ(id.GetName(), "Mine") << "same id keeps its name";
  id.SetData(1, "ID_2", 1);
  EXPECT_EQ(id.GetName(), "");
  EXPECT_EQ(id.GetSymbolList(), "");

  CListID copy = id;
  EXPECT_EQ(copy, id);
  copy.SetNameAndList("Other", "");
  EXPECT_EQ(copy, id) << "name and symbols do not take part in equality";
  // The id text stays "ID_2" and only the type goes from 1 to 2, so the type alone must break
  // equality.
  copy.SetData(2, "ID_2", 1);
  EXPECT_NE(copy, id);
}

TEST(ListIDTest, IsEqualGroup) {
  struct Case {
    CListID a, b;
    bool same;
  } cases[] = {
      {{2, "G01,G0101"}, {2, "G01,G0102"}, true},
      {{2, "G01,G0101"}, {2, "G02,G0201"}, false},
      {{2, "G01,G0101"}, {3, "G01,R1"}, false},  // a group kind of its own
      {{3, "R,1"}, {3, "R,2"}, true},
      {{1, "ID_1"}, {1, "ID_2"}, true},  // user lists are one group
      {{0, ""}, {1, "ID_2"}, true},      // with the default list
      {{1, "ID_1"}, {6, "ACC"}, false},
      {{6, "A1"}, {6, "A2"}, true},
      {{2, "G01"}, {2, "G01,G0101"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.GetText() + " vs " + c.b.GetText());
    EXPECT_EQ(c.a.IsEqualGroup(c.b) != FALSE, c.same);
    // The relation must hold both ways round, which matters for mixed pairs such as type 0 against
    // type 1.
    EXPECT_EQ(c.b.IsEqualGroup(c.a) != FALSE, c.same);
  }
}

}  // namespace
