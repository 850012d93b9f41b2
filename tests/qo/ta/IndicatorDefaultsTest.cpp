/*
 * Checks how an indicator id turns into default parameters: from the built-in table, through a map
 * that is asked before the table, and through clamping into ranges. Lookup and LookupMap bring
 * both sources into the same Outputs record, whose preset values show whether a call wrote
 * anything. The information lists belong to CStockKey as static state, so the test that uses them
 * frees them at its start and end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/ta/IndicatorDefaults.h"
#include "qoStock/StockKey.h"

namespace {

// The presets differ from what a successful lookup is expected to give, so a field left unwritten,
// or written although the answer is false, shows up in the comparison.
struct Outputs {
  int p[4] = {-7, -7, -7, -7};
  std::string text = "preset";
  int extra = -7;
  std::vector<int> flags = {9};
};

bool Lookup(int id, Outputs& o) {
  return GetDefaultIndicatorParams(id, o.p[0], o.p[1], o.p[2], o.p[3], o.text, o.extra, o.flags);
}

bool LookupMap(const CIndicatorParamMap& map, int id, Outputs& o) {
  return map.GetParams(id, o.p[0], o.p[1], o.p[2], o.p[3], o.text, o.extra, o.flags);
}

struct DefaultCase {
  int id;
  int p[4];
  const char* text;
  int flags[4];
};

}  // namespace

TEST(IndicatorDefaults, TableRecordsGiveTheirDefaults) {
  const DefaultCase cases[] = {
      {3001, {5, 0, 0, 0}, "", {1, 1, 0, 0}},      {3006, {240, 0, 0, 0}, "", {1, 1, 0, 0}},
      {3009, {20, 200, 200, 1}, "", {0, 0, 0, 0}}, {3012, {9, 26, 52, 0}, "", {0, 0, 0, 0}},
      {3015, {0, 0, 0, 0}, "", {0, 0, 0, 0}},      {1003, {9, 3, 0, 0}, "", {0, 0, 0, 0}},
      {1034, {3, 6, 0, 0}, "", {0, 0, 0, 0}},      {1035, {7, 14, 28, 6}, "", {0, 0, 0, 0}},
      {1036, {10, 0, 0, 0}, "", {0, 0, 0, 0}},     {2005, {26, 0, 0, 0}, "", {0, 0, 0, 0}},
      {37, {0, 0, 0, 0}, "TSE.TW", {0, 0, 0, 0}},  {107, {10, 0, 0, 0}, "", {0, 0, 0, 0}},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.id);
    // A new record for each id keeps the results of one lookup from standing in for those of the
    // next.
    Outputs o;
    ASSERT_TRUE(Lookup(c.id, o));
    // Plain arrays would be compared by address, so both sides are copied into vectors of four.
    EXPECT_EQ(std::vector<int>(c.p, c.p + 4), std::vector<int>(o.p, o.p + 4));
    EXPECT_EQ(c.text, o.text);
    EXPECT_EQ(0, o.extra);
    EXPECT_EQ(std::vector<int>(c.flags, c.flags + 4), o.flags);
  }
}

TEST(IndicatorDefaults, ExcludedAndUnknownIdsLeaveOutputsAlone) {
  // 1002, 1004, 1030 and 2001 have records but answer not found; the rest have none.
  for (int id : {1002, 1004, 1030, 2001, 3007, 0, 104, 1017, -1}) {
    SCOPED_TRACE(id);
    Outputs o;
    EXPECT_FALSE(Lookup(id, o));
    EXPECT_EQ(std::vector<int>(4, -7), std::vector<int>(o.p, o.p + 4));
    EXPECT_EQ("preset", o.text);
    EXPECT_EQ(-7, o.extra);
    // The single 9 must survive: a failed lookup may neither clear nor resize the caller's vector.
    EXPECT_EQ(std::vector<int>{9}, o.flags);
  }
  // The records are there all the same: their ranges are known.
  TAParamSpec spec{};
  ASSERT_TRUE(GetIndicatorParamSpec(1004, 2, spec));
  EXPECT_EQ(9, spec.def);
  EXPECT_EQ(60, TA_DEFAULT_PARAM_COUNT);
  // Ties position 16 of the table to id 1004. A record inserted ahead of it breaks this check even
  // when lookups by id still work.
  EXPECT_EQ(1004, TADefaultParamTable[16].id);
  EXPECT_EQ(26, TADefaultParamTable[16].param[1]);
}

TEST(IndicatorDefaults, SeriesTextFollowsTheInformationList) {
  CStockKey::FreeInfoData();
  Outputs o;
  ASSERT_TRUE(Lookup(38, o));
  EXPECT_EQ("", o.text);  // no list of kind 8

  CStockKey::AddInfoData(8);
  CStockKey::AddInfoData(24);
  // The engine serves no records here; the test fills the library's list in place.
  auto* list8 = const_cast<StockInfoArray*>(CStockKey::GetInfoArray(8));
  auto* list24 = const_cast<StockInfoArray*>(CStockKey::GetInfoArray(24));
  ASSERT_NE(nullptr, list8);
  ASSERT_NE(nullptr, list24);
  ASSERT_TRUE(Lookup(38, o));
  EXPECT_EQ("", o.text);  // empty list

  // For 38 only the third text of the first entry counts, so GRP01 is the answer and GRP02 is
  // passed over.
  list8->push_back({"a", "b", "GRP01", "d"});
  list8->push_back({"x", "y", "GRP02"});
  list24->push_back({"a", "b"});  // a first entry without a third text
  ASSERT_TRUE(Lookup(38, o));
  EXPECT_EQ("GRP01", o.text);
  ASSERT_TRUE(Lookup(46, o));
  EXPECT_EQ("", o.text);
  (*list8)[0][2] = "GRP09";
  // The entry was changed in place and the answer follows it, so the text is read from the list at
  // each lookup and not remembered.
  ASSERT_TRUE(Lookup(38, o));
  EXPECT_EQ("GRP09", o.text);
  // 39 reads kind 10, which is not there.
  ASSERT_TRUE(Lookup(39, o));
  EXPECT_EQ("", o.text);
  CStockKey::FreeInfoData();
}

TEST(IndicatorDefaults, ParametersClampIntoTheirRanges) {
  // For 3001 the range of position 0 is 1 to 720, so 0 becomes 1, 721 becomes 720 and 30 stays.
  // Without a range even a negative value comes back as it was, such as -5 for the unknown id
  // 9999.
  struct Case {
    int id, index, value, expected;
  } cases[] = {
      {3001, 0, 0, 1},       {3001, 0, 721, 720},   {3001, 0, 30, 30},
      {3009, 1, 5000, 1000}, {3008, 3, 0, 1},       {1002, 0, 1, 2},
      {2001, 0, -3, 0},      {1036, 0, 3000, 2160}, {3001, 1, 99, 99},  // no range: kept
      {3015, 0, -4, -4},     {9999, 0, -5, -5},     {3001, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << "/" << c.index << "/" << c.value);
    EXPECT_EQ(c.expected, ClampIndicatorParam(c.id, c.index, c.value));
  }
}

TEST(IndicatorDefaults, UserParamsGrowOnSet) {
  TAUserParams u;
  EXPECT_EQ(0, u.GetId());
  EXPECT_EQ(0, u.GetParam(0));
  EXPECT_FALSE(u.GetFlag(0));
  // Value first, then index. Writing index 3 of an empty list fills the gap with zeros and gives
  // four entries.
  u.SetParam(42, 3);
  EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 42}), u.params);
  EXPECT_EQ(0, u.GetParam(7));
  EXPECT_EQ(0, u.GetParam(-1));
  // Flags are stored as 0 or 1, so the value 5 at index 2 is kept as 1.
  u.SetFlag(5, 2);
  EXPECT_EQ((std::vector<int32_t>{0, 0, 1}), u.flags);
  EXPECT_TRUE(u.GetFlag(2));
  EXPECT_FALSE(u.GetFlag(3));

  TAUserParams v(1004, "t", 3, {1, 2}, {1});
  TAUserParams w;
  w = v;
  v.SetText("changed");
  EXPECT_EQ("t", w.GetText());
  EXPECT_EQ(1004, w.GetId());
  EXPECT_EQ(3, w.GetExtra());
}

TEST(IndicatorDefaults, MapEntryWinsOverTheTable) {
  CIndicatorParamMap map;
  map.SetParams(3001, 7, 0, 0, 0, "", 0, {1});
  Outputs o;
  ASSERT_TRUE(LookupMap(map, 3001, o));
  EXPECT_EQ(7, o.p[0]);
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), o.flags);  // always four
  // The map has no entry for 3002, so the table answers with its 10.
  ASSERT_TRUE(LookupMap(map, 3002, o));
  EXPECT_EQ(10, o.p[0]);
  EXPECT_EQ((std::vector<int>{1, 1, 0, 0}), o.flags);

  // An id only the map knows; one neither knows.
  map.SetParams(1004, 12, 26, 9, 0, "x", 2, {0, 1, 0, 1, 1});
  // The table alone refuses 1004, but a map entry is enough to make it found. Five flags went in
  // and the first four come out.
  ASSERT_TRUE(LookupMap(map, 1004, o));
  EXPECT_EQ((std::vector<int>{12, 26, 9, 0}), std::vector<int>(o.p, o.p + 4));
  EXPECT_EQ("x", o.text);
  EXPECT_EQ(2, o.extra);
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), o.flags);
  Outputs untouched;
  EXPECT_FALSE(LookupMap(map, 1002, untouched));
  EXPECT_EQ(-7, untouched.p[0]);

  // Copies are deep; Clear empties only this map.
  CIndicatorParamMap copy(map);
  map.SetParams(3001, 8, 0, 0, 0, "", 0, {});
  // The copy was taken while 3001 held 7, so the later 8 must not reach it.
  ASSERT_TRUE(LookupMap(copy, 3001, o));
  EXPECT_EQ(7, o.p[0]);
  map.Clear();
  EXPECT_EQ(0, map.GetCount());
  EXPECT_EQ(2, copy.GetCount());
  ASSERT_TRUE(LookupMap(map, 3001, o));
  EXPECT_EQ(5, o.p[0]);
}
