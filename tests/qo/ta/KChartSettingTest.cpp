/*
 * Pins down the main-chart and sub-chart setting records: their first values, the checks on
 * indexes and ranges, equality and copying, and the way to and from the attributes of an element.
 * Save leaves out what equals a defaults record and Load is handed the same defaults, so a round
 * trip gives back an equal record except for Y. Load also takes the page version and converts
 * values from older pages. The last tests apply defaults by frequency on top of an existing
 * record, which may leave some of its values alone.
 */
#include "qo/ta/KChartSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AttrElement.h"

namespace {

std::vector<int> MAPeriods(const CKChartMainSetting& m) {
  std::vector<int> out;
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i) out.push_back(m.GetMAPeriod(i));
  return out;
}

std::vector<int> Params(const CKChartSubSetting& s) {
  return {s.GetParam(0), s.GetParam(1), s.GetParam(2), s.GetParam(3)};
}

TEST(KChartMainSettingTest, NewRecordHoldsTheDefaults) {
  const CKChartMainSetting m;
  EXPECT_EQ(m.GetType(), 1);
  EXPECT_EQ(m.GetCoord(), 1);
  int a = 0, b = 0, c = 0;
  m.GetOXParams(a, b, c);
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 50, 3}));
  EXPECT_EQ(m.GetTLB(), 3);
  // Four of the six averages start as shown; the last two have periods but stay hidden.
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i) EXPECT_EQ(m.IsMAShown(i), i < 4) << i;
  EXPECT_EQ(MAPeriods(m), (std::vector<int>{5, 22, 65, 130, 200, 260}));
  EXPECT_EQ(m.GetMAChannelParam(0), 10);
  EXPECT_EQ(m.GetBBandParam(1), 200);
  EXPECT_EQ(m.GetSARParam(2), 2);
  EXPECT_EQ(m.GetIKHParam(2), 52);
  EXPECT_EQ(m.GetPVHAccumParam(0), 10);
  EXPECT_EQ(m.GetZGParam(), 5);
  EXPECT_EQ(m.GetZGCalcBasis(), 3);
  EXPECT_EQ(m.GetDisplayType(), CKChartMainSetting::DISPLAY_NORMAL);

  const CKChartSubSetting s;
  EXPECT_FALSE(s.IsShown());
  EXPECT_EQ(s.GetIndicatorId(0), 1000);
  EXPECT_EQ(s.GetIndicatorId(1), 1001);
  EXPECT_EQ(Params(s), (std::vector<int>{6, 12, 2, 3}));
  EXPECT_TRUE(s.IsLineShown(0) && s.IsLineShown(1));
  EXPECT_FALSE(s.IsLineShown(2) || s.IsLineShown(3));
}

// Indexes off the arrays answer -1 (false for the shown flags) and never touch the arrays; a
// few setters take only their ranges.
TEST(KChartMainSettingTest, OutOfRangeIndexesAndValues) {
  CKChartMainSetting m;
  // An untouched record to compare with: after the rejected calls below, one equality check covers
  // all the fields that equality looks at.
  const CKChartMainSetting before;
  struct Case {
    const char* what;
    int got;
  } cases[] = {
      {"OX 3", m.GetOXParam(3)},         {"OX -1", m.GetOXParam(-1)},
      {"MA 6", m.GetMAPeriod(6)},        {"MACalcType 6", m.GetMACalcType(6)},
      {"MABasisType -1", m.GetMABasisType(-1)}, {"MAChannel 4", m.GetMAChannelParam(4)},
      {"BBand 4", m.GetBBandParam(4)},   {"SAR 3", m.GetSARParam(3)},
      {"IKH 3", m.GetIKHParam(3)},       {"PVHAccum 2", m.GetPVHAccumParam(2)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, -1) << c.what;
  // A flag has no spare value for a bad index, so a caller cannot tell a hidden average from one
  // that does not exist.
  EXPECT_FALSE(m.IsMAShown(6));
  m.SetMAPeriod(6, 99);
  m.SetOXParam(3, 99);
  m.SetMAShown(-1, false);
  m.SetBBandParam(4, 99);
  // These values lie just outside the ranges and must be dropped, not clamped: 3 and -1 for the
  // calculation type, 6 for the basis type, 3 and 0 for the coordinate. The upper ends 2, 5 and 2
  // are accepted further down.
  m.SetMACalcType(0, 3);
  m.SetMABasisType(0, 6);
  m.SetMACalcType(1, -1);
  m.SetCoord(3);
  m.SetCoord(0);
  EXPECT_EQ(m, before);
  EXPECT_EQ(m.GetCoord(), 1);
  m.SetMACalcType(0, 2);
  m.SetMABasisType(0, 5);
  m.SetCoord(2);
  EXPECT_EQ(m.GetMACalcType(0), 2);
  EXPECT_EQ(m.GetMABasisType(0), 5);
  EXPECT_EQ(m.GetCoord(), 2);

  CKChartSubSetting s;
  EXPECT_EQ(s.GetIndicatorId(2), -1);
  EXPECT_EQ(s.GetParam(4), -1);
  EXPECT_FALSE(s.IsLineShown(4));
  s.SetIndicatorId(2, 5);
  s.SetParam(-1, 5);
  s.SetLineShown(4, true);
  EXPECT_EQ(s, CKChartSubSetting());
}

TEST(KChartMainSettingTest, DisplayTypeHidesButDoesNotCount) {
  CKChartMainSetting m;
  m.SetType(4);
  m.SetDisplayType(CKChartMainSetting::DISPLAY_HIDDEN);
  // While the chart is hidden the getter answers 5, but the stored 4 is kept and comes back with
  // the next display type.
  EXPECT_EQ(m.GetType(), 5);
  CKChartMainSetting plain;
  plain.SetType(4);
  // Equality looks at the stored type and not at the getter's answer, so hiding a chart does not
  // count as a change of its settings.
  EXPECT_EQ(m, plain);
  m.SetDisplayType(CKChartMainSetting::DISPLAY_MAXIMIZED);
  EXPECT_EQ(m.GetType(), 4);

  CKChartSubSetting s;
  s.SetShown(true);
  s.SetDisplayType(CKChartMainSetting::DISPLAY_HIDDEN);
  EXPECT_FALSE(s.IsShown());
  // IsShown combines the flag with the display type, while GetSubChart still gives the flag as it
  // was set.
  EXPECT_TRUE(s.GetSubChart());
  CKChartSubSetting shown;
  shown.SetShown(true);
  EXPECT_EQ(s, shown);
}

TEST(KChartMainSettingTest, EqualityAndCopy) {
  // The compare symbol counts only against a dual-symbol record.
  CKChartMainSetting a, b;
  a.SetCompareSymbol("TSE.TW");
  EXPECT_EQ(a, b);
  a.SetType(4);
  b.SetType(4);
  // The same difference in the symbol was ignored a moment ago; with type 4 on both sides it makes
  // the records unequal.
  EXPECT_NE(b, a);
  b.SetCompareSymbol("TSE.TW");
  EXPECT_EQ(b, a);

  // One field is changed at a time, so a field left out of the comparison, the copy constructor or
  // the assignment is reported by its name. A new field needs a row here and a place in all three.
  struct Change {
    const char* what;
    void (*apply)(CKChartMainSetting&);
  } changes[] = {
      {"Y", [](CKChartMainSetting& m) { m.SetY(120); }},
      {"YRatio", [](CKChartMainSetting& m) { m.SetYRatio(0.5); }},
      {"MA", [](CKChartMainSetting& m) { m.SetMAPeriod(5, 7); }},
      {"bCtrlCost", [](CKChartMainSetting& m) { m.SetCtrlCostShown(true); }},
      {"ZGParamType", [](CKChartMainSetting& m) { m.SetZGParamType(1); }},
      {"PVDisplayType", [](CKChartMainSetting& m) { m.SetPVDisplayType(2); }},
      {"TLB", [](CKChartMainSetting& m) { m.SetTLB(4); }},
  };
  for (const Change& c : changes) {
    CKChartMainSetting changed;
    c.apply(changed);
    EXPECT_NE(changed, CKChartMainSetting()) << c.what;
    CKChartMainSetting copy(changed);
    EXPECT_EQ(copy, changed) << c.what;
    CKChartMainSetting assigned;
    assigned = changed;
    EXPECT_EQ(assigned, changed) << c.what;
  }

  CKChartSubSetting s;
  s.SetParamText("GRP01");
  s.SetLabelShowType(2);
  s.SetY(30);
  CKChartSubSetting t;
  t = s;
  EXPECT_EQ(t, s);
  // Y takes part in equality for sub-charts too, although it is not saved.
  t.SetY(0);
  EXPECT_NE(t, s);
}

// A main record whose Y alone differs saves as a child without any key.
TEST(KChartMainSettingTest, SaveWritesOnlyDifferencesAndNeverY) {
  const CKChartMainSetting d;
  CKChartMainSetting m;
  m.SetY(80);
  EXPECT_NE(m, d);
  CElement out("<Main/>", TRUE);
  ASSERT_TRUE(m.Save(out.set.get(), 111, d));
  EXPECT_EQ(out.Xml(), "<Main/>");

  m.SetType(4);
  m.SetCompareSymbol("0050.TW");
  m.SetMAShown(5, true);
  m.SetMACalcType(2, 1);
  m.SetBBandParam(1, 250);
  m.SetYRatio(0.625);
  m.SetCoord(2);
  CElement out2("<Main/>", TRUE);
  ASSERT_TRUE(m.Save(out2.set.get(), 111, d));
  // A group is written whole when one of its values differs: the new 250 brings all four BBand
  // values along, and the sixth flag all six. Groups without a change, such as the periods, are
  // absent. The text is compared as one string, so the order of the attributes matters as well.
  EXPECT_EQ(out2.Xml(),
            "<Main Type=\"4\" bMA=\"1,1,1,1,0,1\" BBand=\"20,250,200,1\" YRatio=\"0.625\" "
            "Coord=\"2\" CompareSymbol=\"0050.TW\" MACalcType=\"0,0,1,0,0,0\"/>");
  CKChartMainSetting back;
  CElement in(out2.Xml());
  ASSERT_TRUE(back.Load(in.set.get(), 111, d));
  back.SetY(80);  // never stored
  EXPECT_EQ(back, m);

  CKChartSubSetting s;
  s.SetShown(true);
  s.SetIndicatorId(1, 1004);
  s.SetParamText("x");
  s.SetY(40);
  // One third has no finite decimal form, so the round trip shows that enough digits are written
  // for the value to compare equal again.
  s.SetYRatio(1.0 / 3);
  CElement sub("<Sub/>", TRUE);
  ASSERT_TRUE(s.Save(sub.set.get(), 0, 111, CKChartSubSetting()));
  CKChartSubSetting sback;
  CElement sin(sub.Xml());
  ASSERT_TRUE(sback.Load(sin.set.get(), 0, 111, CKChartSubSetting()));
  EXPECT_EQ(Attr(sin, "Y"), "<absent>");
  sback.SetY(40);
  EXPECT_EQ(sback, s) << sub.Xml();
}

// Older page versions: converted values by version threshold (107, 110).
TEST(KChartMainSettingTest, OldVersionsAreConverted) {
  const CKChartMainSetting d;
  // Up to version 107 the second and third values are multiplied by 100, so "20,2,2,1" loads as
  // 20, 200, 200, 1. From 108 on the same text is taken as it stands.
  struct Case {
    int version;
    const char* bband;
    std::vector<int> expect;
  } bbands[] = {
      {107, "20,2,2,1", {20, 200, 200, 1}},
      {108, "20,2,2,1", {20, 2, 2, 1}},
      {100, "15,3,2", {15, 300, 200, 1}},  // three values: the fourth keeps its default
      {107, nullptr, {20, 200, 200, 1}},   // absent: the defaults are not scaled again
  };
  for (const Case& c : bbands) {
    SCOPED_TRACE(testing::Message() << c.version << " " << (c.bband ? c.bband : "none"));
    CElement in(c.bband ? std::string("<Main BBand=\"") + c.bband + "\"/>" : "<Main/>");
    CKChartMainSetting m;
    ASSERT_TRUE(m.Load(in.set.get(), c.version, d));
    EXPECT_EQ((std::vector<int>{m.GetBBandParam(0), m.GetBBandParam(1), m.GetBBandParam(2),
                                m.GetBBandParam(3)}),
              c.expect);
  }

  // Up to version 109 the ids 1002 and 1030 get 3 as second and third value, 1003 only as second,
  // and 2001 gets 20 and 60 at the end. For 1016 the change stops after 107. The move from 2018 to
  // 2004 happens even at 111, so it does not hang on these thresholds.
  struct SubCase {
    int version;
    int id;
    std::vector<int> stored;
    std::vector<int> expect;
    int loadedId;
  } subs[] = {
      {107, 1016, {14, 1, 1, 1}, {14, 28, 42, 3}, 1016},
      {108, 1016, {14, 1, 1, 1}, {14, 1, 1, 1}, 1016},
      {109, 1002, {9, 1, 1, 2}, {9, 3, 3, 2}, 1002},
      {110, 1002, {9, 1, 1, 2}, {9, 1, 1, 2}, 1002},
      {109, 1003, {9, 1, 1, 2}, {9, 3, 1, 2}, 1003},
      {109, 1030, {9, 1, 1, 2}, {9, 3, 3, 2}, 1030},
      {109, 2001, {5, 10, 1, 1}, {5, 10, 20, 60}, 2001},
      {111, 2018, {5, 10, 1, 1}, {5, 10, 1, 1}, 2004},
  };
  for (const SubCase& c : subs) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.id);
    // The conversion goes by the second of the two ids; the first is 1000 in every case.
    const std::string xml = "<Sub ID=\"1000," + std::to_string(c.id) + "\" nParam=\"" +
                            std::to_string(c.stored[0]) + "," + std::to_string(c.stored[1]) +
                            "," + std::to_string(c.stored[2]) + "," +
                            std::to_string(c.stored[3]) + "\"/>";
    CElement in(xml);
    CKChartSubSetting s;
    ASSERT_TRUE(s.Load(in.set.get(), 0, c.version, CKChartSubSetting()));
    EXPECT_EQ(Params(s), c.expect);
    EXPECT_EQ(s.GetIndicatorId(1), c.loadedId);
  }
}

TEST(KChartMainSettingTest, UnreadableValuesFailTheLoad) {
  // A wrong number of values fails the load just as unreadable text does: two for OX, seven for
  // the six averages. BBand is less strict and was accepted with three values above.
  const char* mains[] = {"<Main Type=\"x\"/>", "<Main OX=\"1,2\"/>", "<Main MA=\"1,2,3,4,5,6,7\"/>",
                         "<Main YRatio=\"half\"/>", "<Main MAChannel=\"1,2\"/>",
                         "<Main bSAR=\"maybe\"/>"};
  for (const char* xml : mains) {
    CElement in(xml);
    CKChartMainSetting m;
    EXPECT_FALSE(m.Load(in.set.get(), 111, CKChartMainSetting())) << xml;
  }
  const char* subs[] = {"<Sub nParam=\"1,2,3\"/>", "<Sub ID=\"1000\"/>", "<Sub ShowLine=\"1,a,0,0\"/>"};
  for (const char* xml : subs) {
    CElement in(xml);
    CKChartSubSetting s;
    EXPECT_FALSE(s.Load(in.set.get(), 0, 111, CKChartSubSetting())) << xml;
  }
}

TEST(KChartSettingDefaultsTest, MovingAveragePeriodsByFrequency) {
  struct Case {
    int freq;
    std::vector<int> ma;
    // 1 says that the frequency has periods of its own. With 0, as for 1 and 23, the record keeps
    // the periods it was made with.
    int answer;
  } cases[] = {
      {2, {8, 17, 34, 68, 135, 270}, 1},   {3, {13, 27, 54, 81, 108, 135}, 1},
      {4, {13, 27, 54, 81, 108, 135}, 1},  {5, {9, 18, 36, 54, 72, 108}, 1},
      {6, {9, 18, 27, 36, 54, 90}, 1},     {7, {4, 9, 13, 18, 27, 45}, 1},
      {17, {9, 18, 32, 45, 63, 98}, 1},    {18, {2, 3, 6, 9, 10, 12}, 1},
      {19, {2, 6, 15, 27, 25, 30}, 1},     {22, {2, 6, 15, 27, 25, 30}, 1},
      {20, {2, 4, 6, 8, 10, 12}, 1},       {21, {3, 9, 15, 18, 20, 30}, 1},
      {8, {5, 10, 20, 60, 120, 240}, 1},   {11, {5, 10, 20, 60, 120, 240}, 1},
      {9, {4, 13, 26, 52, 104, 260}, 1},   {12, {4, 13, 26, 52, 104, 260}, 1},
      {10, {3, 6, 12, 24, 60, 120}, 1},    {16, {3, 6, 12, 24, 60, 120}, 1},
      {1, {5, 22, 65, 130, 200, 260}, 0},  {23, {5, 22, 65, 130, 200, 260}, 0},
  };
  for (const Case& c : cases) {
    // A new record for each frequency keeps the periods of the case before from hiding a missing
    // row.
    CKChartMainSetting m;
    EXPECT_EQ(ApplyMainChartDefaults(c.freq, &m), c.answer) << c.freq;
    EXPECT_EQ(MAPeriods(m), c.ma) << c.freq;
  }
}

TEST(KChartSettingDefaultsTest, SubChartParametersByIndicatorAndFrequency) {
  // An id may have its own row for a frequency and a general one for the rest: 1004 gives 8, 20,
  // 12 at 4 but 12, 26, 9 at 30. An id without defaults, such as 4242, gets 2 in all four places.
  // An expected -7 marks a value that is not written, like the last two of 2001.
  struct Case {
    int id;
    int freq;
    std::vector<int> params;
    const char* text;
  } cases[] = {
      {24, 8, {10, 2, 2, 2}, ""},        {37, 8, {0, 0, 2, 2}, "TSE.TW"},
      {1001, 8, {6, 12, 2, 2}, ""},      {1002, 2, {90, 3, 3, 2}, ""},
      {1002, 9, {5, 3, 3, 2}, ""},       {1002, 1, {9, 3, 3, 2}, ""},
      {1003, 8, {9, -7, 2, 2}, ""},      {1004, 4, {8, 20, 12, 2}, ""},
      {1004, 17, {15, 19, 10, 2}, ""},   {1004, 14, {4, 9, 3, 2}, ""},
      {1004, 30, {12, 26, 9, 2}, ""},    {1007, 8, {5, 10, 20, 2}, ""},
      {1016, 8, {14, 28, 42, 2}, ""},    {1030, 8, {9, 3, 3, 1}, ""},
      {1035, 8, {7, 14, 28, 6}, ""},     {2001, 6, {9, 36, -7, -7}, ""},
      {2001, 20, {5, 23, -7, -7}, ""},   {2001, 12, {4, 6, -7, -7}, ""},
      {2016, 8, {12, 2, 2, 2}, ""},      {4242, 8, {2, 2, 2, 2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " at " << c.freq);
    CKChartSubSetting s;
    // The id has to be in place before the defaults are applied, since they are chosen by it.
    s.SetIndicatorId(1, c.id);
    for (int i = 0; i < 4; ++i) s.SetParam(i, -7);  // a dash keeps this
    // The old text must go in every case: only 37 puts a symbol in its place, the others leave it
    // empty.
    s.SetParamText("old");
    ApplySubChartParamDefaults(c.freq, &s);
    EXPECT_EQ(Params(s), c.params);
    EXPECT_EQ(s.GetParamText(), c.text);
  }
}

}  // namespace
