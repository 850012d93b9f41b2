/*
 * Checks the way from an indicator id to a live object: the id gives a class name, the name gives
 * an indicator, and the chart settings decide which indicators land in the main and sub lists of a
 * CTAObj. The catalogue tests then compare the ids listed by family with the ids that have a
 * class, and the listed names with the string resources. Tests that use a CTAObj object declare a
 * CCalcTestDoubles ahead of it, so the doubles are destroyed after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "qo/ta/IndicatorCatalog.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "tests/qo/ta/CalcTestIndicators.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Module.h"

namespace {

// An empty reference becomes 0, so one vector states both the order of a list and the places where
// no class was found.
std::vector<int> IdsOf(const std::vector<TAIndicatorRef>& list) {
  std::vector<int> ids;
  for (const TAIndicatorRef& r : list) ids.push_back(r ? r->GetId() : 0);
  return ids;
}

}  // namespace

TEST(IndicatorFactory, ClassNamesCoverTheIdRanges) {
  // Some ids share a class: 1003 answers with the class of 1002, 1008 with that of 1007 and 3006
  // with that of 3001. Ids in the gaps, such as 54, 104 and 3500, answer with an empty name.
  struct Case {
    int id;
    const char* name;
  } cases[] = {
      {1, "CTAInd1"},
      {53, "CTAInd53"},
      {54, ""},
      {101, "CTAInd101"},
      {102, "CTAInd102"},
      {104, ""},
      {107, "CTAInd107"},
      {108, ""},
      {200, ""},
      {201, "CTAInd201"},
      {218, "CTAInd218"},
      {219, ""},
      {1002, "CTAInd1002"},
      {1003, "CTAInd1002"},
      {1007, "CTAInd1007"},
      {1008, "CTAInd1007"},
      {1036, "CTAInd1036"},
      {1037, ""},
      {2017, "CTAInd2017"},
      {2018, ""},
      {3001, "CTAInd3001"},
      {3006, "CTAInd3001"},
      {3007, "CTAInd3007"},
      {3014, "CTAInd3014"},
      {3015, ""},
      {3500, ""},
      {3513, "CTAInd3513"},
      {0, ""},
      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, GetTAIndicatorClassName(c.id)) << c.id;

  std::set<std::string> classes;
  int ids = 0;
  // The scan starts below zero and runs far past 3513, so an id that gains or loses a class by
  // accident changes the totals.
  for (int id = -5; id < 5000; ++id) {
    const std::string name = GetTAIndicatorClassName(id);
    if (name.empty()) continue;
    ++ids;
    classes.insert(name);
  }
  EXPECT_EQ(157, ids);
  // There are seven fewer classes than ids because of the ids that share one, so a new id served
  // by an existing class raises only the first total.
  EXPECT_EQ(150u, classes.size());
}

TEST(IndicatorFactory, CreatesTheClassOfTheId) {
  // Locals are destroyed in reverse order, so the doubles are still there while obj and the
  // references declared after it go away.
  CCalcTestDoubles doubles;
  CTAObj obj;
  // An id without a class name gives an empty reference, which callers have to test before use.
  EXPECT_FALSE(obj.CreateIndicator(104, 1, 1, 2, 3, 4, "", 0));
  EXPECT_FALSE(obj.CreateIndicator(0, 1, 1, 2, 3, 4, "", 0));
  // A class this build does not have.
  EXPECT_FALSE(obj.CreateIndicator(1010, 1, 10, 0, 0, 0, "", 0));

  // 102 is built although the catalogue does not list it.
  TAIndicatorRef ind102 = obj.CreateIndicator(102, 1, 0, 0, 0, 0, "", 0);
  ASSERT_TRUE(ind102);
  EXPECT_EQ(102, ind102->GetId());

  // The last argument is a bit mask in which bit i becomes flag i: 0b1010 has bits 1 and 3 set and
  // is stored as {0, 1, 0, 1}.
  TAIndicatorRef kd = obj.CreateIndicator(1002, 3, 9, 3, 3, 0, "name", 0b1010);
  TAIndicatorRef kdFast = obj.CreateIndicator(1003, 3, 9, 3, 0, 0, "", 0);
  ASSERT_TRUE(kd);
  ASSERT_TRUE(kdFast);
  // Both objects have one run-time class, so the id each of them keeps is what tells 1002 from
  // 1003.
  EXPECT_EQ(typeid(*kd), typeid(*kdFast));
  EXPECT_EQ(1002, kd->GetId());
  EXPECT_EQ(1003, kdFast->GetId());
  // The base keeps the whole set: symbol type, name, parameters and line flags.
  const CTAParamSet& a = kd->GetParamSet();
  EXPECT_EQ(3, kd->GetSymbolType());
  EXPECT_EQ("name", kd->GetName());
  EXPECT_EQ((std::vector<int32_t>{9, 3, 3, 0}), a.params);
  EXPECT_EQ((std::vector<int32_t>{0, 1, 0, 1}), a.flags);
  EXPECT_FALSE(kd->GetFlag(0));
  EXPECT_TRUE(kd->GetFlag(3));
  // Index 4 lies past the four stored flags and answers false instead of reading beyond them.
  EXPECT_FALSE(kd->GetFlag(4));
  EXPECT_EQ(&obj, kd->GetOwner());
  // Each indicator has its own copy.
  EXPECT_NE(&a, &kdFast->GetParamSet());
}

TEST(IndicatorFactory, ParamSetCopiesAndSwaps) {
  CTAParamSet a(5, 1, "x", {1, 2, 3, 4}, {1, 0, 0, 0});
  CTAParamSet b(6, 2, "y", {9}, {});
  CTAParamSet c(a);
  c = b;
  EXPECT_EQ(6, c.id);
  EXPECT_EQ("y", c.name);
  // By now c holds the values of b, so the swap gives a the id 6 and hands c the id 5 with its
  // name, parameters and flags.
  swap(a, c);
  EXPECT_EQ(6, a.id);
  EXPECT_EQ(5, c.id);
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), c.params);
  EXPECT_TRUE(c.GetFlag(0));
  EXPECT_FALSE(c.GetFlag(-1));
}

TEST(IndicatorFactory, DataTypeAndCalcKindById) {
  // Type 0 with kind 0 is the answer for ids without a data series of their own. It does not mean
  // that the id is unknown: 1004, 2001 and 3001 have classes and answer 0 just as 54 and 104 do. A
  // type is not unique to one id either, as 22, 101 and 107 all give 17.
  struct Case {
    int id, type, kind;
  } cases[] = {
      {1, 1, 5},     {4, 1, 5},     {5, 2, 4},     {41, 2, 4},    {7, 4, 4},     {8, 5, 4},
      {12, 9, 5},    {13, 10, 2},   {11, 8, 3},    {14, 11, 3},   {16, 12, 3},   {18, 13, 3},
      {19, 14, 3},   {21, 16, 2},   {22, 17, 3},   {26, 18, 3},   {27, 19, 3},   {28, 20, 2},
      {30, 21, 3},   {31, 22, 2},   {32, 23, 2},   {33, 24, 2},   {35, 25, 3},   {36, 26, 3},
      {37, 27, 2},   {38, 41, 2},   {39, 57, 2},   {40, 58, 2},   {43, 4, 4},    {44, 61, 2},
      {45, 62, 3},   {46, 63, 2},   {47, 99, 2},   {48, 69, 3},   {50, 71, 3},   {51, 88, 4},
      {52, 89, 4},   {53, 94, 4},   {101, 17, 3},  {102, 17, 3},  {103, 60, 5},  {105, 17, 3},
      {106, 60, 5},  {107, 17, 3},  {201, 28, 2},  {208, 35, 2},  {209, 36, 2},  {210, 37, 2},
      {211, 38, 2},  {213, 40, 2},  {214, 23, 2},  {215, 66, 3},  {216, 77, 3},  {217, 80, 3},
      {218, 82, 3},  {2007, 59, 2}, {2008, 19, 3}, {3501, 29, 2}, {3502, 37, 2}, {3503, 90, 2},
      {3504, 91, 2}, {3505, 28, 2}, {3506, 35, 2}, {3507, 30, 2}, {3511, 34, 2}, {3512, 92, 2},
      {3513, 93, 2}, {0, 0, 0},     {54, 0, 0},    {1004, 0, 0},  {2001, 0, 0},  {3001, 0, 0},
      {3014, 0, 0},  {104, 0, 0},   {-3, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.type, CTAObj::GetDataTypeForIndicator(c.id)) << c.id;
    EXPECT_EQ(c.kind, CTAObj::GetCalcKind(c.id)) << c.id;
  }
  // Which ids compute on their own TA data series.
  for (int id : {1, 53, 107, 218, 2007, 2008, 3501, 3513}) EXPECT_TRUE(IsTADataIndicator(id)) << id;
  for (int id : {1001, 1036, 2001, 2017, 3001, 3014}) EXPECT_FALSE(IsTADataIndicator(id)) << id;
}

TEST(IndicatorFactory, MainOverlaysInSettingOrder) {
  CCalcTestDoubles doubles;
  CTAObj obj;
  CStockKey key("2330.TW", 1, 0);
  CKChartMainSetting main;
  EXPECT_FALSE(obj.CreateMainIndicators(&key, nullptr));
  EXPECT_FALSE(obj.CreateMainIndicators(nullptr, &main));

  // Only the first and the sixth average are shown, which proves that the id comes from the
  // position in the setting and not from a running count.
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i) main.SetMAShown(i, i == 0 || i == 5);
  main.SetMAPeriod(0, 5);
  main.SetMACalcType(0, 1);
  main.SetMABasisType(0, 3);
  main.SetMAPeriod(5, 240);
  main.SetBBandShown(true);
  main.SetBBandParam(0, 20);
  main.SetBBandParam(1, 210);
  main.SetBBandParam(2, 190);
  main.SetBBandParam(3, 2);
  main.SetAlligator(true);  // no class in this build: an empty entry
  // The answer is true although one overlay has no class, so success does not promise that every
  // entry can be used.
  ASSERT_TRUE(obj.CreateMainIndicators(&key, &main));
  // Averages come first with id 3001 plus their position, so positions 0 and 5 give 3001 and 3006.
  // The empty alligator entry precedes 3009 although the bands were switched on first: the order
  // is fixed by the builder, not by the setter calls.
  ASSERT_EQ((std::vector<int>{3001, 3006, 0, 3009}), IdsOf(obj.m_mainIndicators));
  const CTAParamSet& ma = obj.m_mainIndicators[0]->GetParamSet();
  // An average passes on its period, calculation type and basis type in this order, and the fourth
  // parameter stays 0.
  EXPECT_EQ((std::vector<int32_t>{5, 1, 3, 0}), ma.params);
  // The symbol type is taken from the key, which was made with 1.
  EXPECT_EQ(1, ma.symbolType);
  EXPECT_EQ("", ma.name);
  EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0}), ma.flags);
  EXPECT_EQ((std::vector<int32_t>{240, 0, 0, 0}), obj.m_mainIndicators[1]->GetParamSet().params);
  EXPECT_EQ((std::vector<int32_t>{20, 210, 190, 2}), obj.m_mainIndicators[3]->GetParamSet().params);
}

TEST(IndicatorFactory, SubIndicatorFromItsSetting) {
  CCalcTestDoubles doubles;
  CTAObj obj;
  CStockKey key("2330.TW", 2, 0);
  CKChartSubSetting sub;
  sub.SetIndicatorId(0, 1000);
  sub.SetIndicatorId(1, 1004);
  const int params[4] = {12, 26, 9, 0};
  for (int i = 0; i < 4; ++i) sub.SetParam(i, params[i]);
  for (int i = 0; i < 4; ++i) sub.SetLineShown(i, true);
  EXPECT_FALSE(obj.CreateSubIndicator(nullptr, &sub));
  EXPECT_FALSE(obj.CreateSubIndicator(&key, nullptr));

  sub.SetShown(false);
  // A hidden sub-chart counts as handled: the answer is true and nothing is added, unlike the null
  // arguments above, which answer false.
  EXPECT_TRUE(obj.CreateSubIndicator(&key, &sub));
  EXPECT_TRUE(obj.m_subIndicators.empty());

  sub.SetShown(true);
  sub.SetLineShown(1, false);
  sub.SetIndicatorId(0, 7);  // the second id decides
  ASSERT_TRUE(obj.CreateSubIndicator(&key, &sub));
  ASSERT_EQ(1u, obj.m_subIndicators.size());
  const CTAParamSet& set = obj.m_subIndicators[0]->GetParamSet();
  EXPECT_EQ(1004, set.id);
  EXPECT_EQ(2, set.symbolType);
  EXPECT_EQ((std::vector<int32_t>{12, 26, 9, 0}), set.params);
  EXPECT_EQ((std::vector<int32_t>{1, 0, 1, 1}), set.flags);

  // An id without class still takes its place in the list.
  CKChartSubSetting old;
  old.SetIndicatorId(1, 104);
  old.SetShown(true);
  // True means that the setting was handled, not that an indicator exists. Code that walks
  // m_subIndicators has to check each reference before using it.
  ASSERT_TRUE(obj.CreateSubIndicator(&key, &old));
  EXPECT_EQ((std::vector<int>{1004, 0}), IdsOf(obj.m_subIndicators));
}

TEST(IndicatorFactory, SubSeriesNames) {
  CCalcTestDoubles doubles;
  CTAObj obj;
  CStockKey key("2330.TW", 1, 0);
  EXPECT_EQ("", obj.GetSubSeriesName(nullptr, &key));

  CKChartSubSetting s;
  s.SetIndicatorId(0, 0);
  s.SetIndicatorId(1, 38);
  s.SetParamText("GRP01");
  EXPECT_EQ("GRP01", obj.GetSubSeriesName(&s, &key));
  for (int id : {39, 40, 46}) {
    s.SetIndicatorId(1, id);
    EXPECT_EQ("GRP01", obj.GetSubSeriesName(&s, &key)) << id;
  }
  s.SetIndicatorId(1, 1004);
  // The setting still holds GRP01, but 1004 takes no series name from its text.
  EXPECT_EQ("", obj.GetSubSeriesName(&s, &key));

  // 37 looks its text up in the hub's symbol table; an empty text never asks.
  s.SetIndicatorId(1, 37);
  s.SetParamText("");
  EXPECT_EQ("", obj.GetSubSeriesName(&s, &key));
  s.SetParamText("TSE.TW");
  EXPECT_EQ("", obj.GetSubSeriesName(&s, &key));  // no hub here: the lookup fails

  // The name for 216 comes from the key and not from the setting: the number in field 184 is
  // turned into text, so 12 gives "12".
  s.SetIndicatorId(1, 216);
  EXPECT_EQ("", obj.GetSubSeriesName(&s, &key));  // the key has no field 184
  key.SetField(184, 12);
  EXPECT_EQ("12", obj.GetSubSeriesName(&s, &key));
}

TEST(IndicatorFactory, BuildsFromTheKChartSettings) {
  CCalcTestDoubles doubles;
  CTestKChartSettings mode;
  // Records are made for 9 and 8 while 9 is the current frequency, so the test can tell whether
  // the build picks the right one.
  mode.SetFreq(9);
  mode.EnsureFrequency(9);
  mode.EnsureFrequency(8);
  CKChartMainSetting* main = mode.GetMainSetting(9);
  ASSERT_NE(nullptr, main);
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i) main->SetMAShown(i, i == 2);
  main->SetMAPeriod(2, 20);
  mode.GetMainSetting(8)->SetMAShown(0, true);  // another frequency: not used
  for (int i = 0; i < IKChartSettings::SUB_COUNT; ++i) {
    CKChartSubSetting* sub = mode.GetSubSetting(9, i);
    ASSERT_NE(nullptr, sub);
    // Position 1 gets an id of its own and position 2 is hidden, so the expected 1004, 2007, 1004,
    // 1004 stand for positions 0, 1, 3 and 4.
    sub->SetIndicatorId(1, i == 1 ? 2007 : 1004);
    sub->SetShown(i != 2);
  }

  CTAObj obj;
  // The object is handed a pointer to mode, which is declared earlier and so outlives it.
  obj.SetModeData(&mode);
  CStockKey key("2330.TW", 1, 0);
  ASSERT_TRUE(obj.BuildIndicatorsFromSettings(&key));
  EXPECT_EQ((std::vector<int>{3003}), IdsOf(obj.m_mainIndicators));
  // Sub-charts 0 to 4 only; the hidden one creates nothing.
  EXPECT_EQ((std::vector<int>{1004, 2007, 1004, 1004}), IdsOf(obj.m_subIndicators));
  // The lists are appended to: the caller empties them before a rebuild.
  ASSERT_TRUE(obj.BuildIndicatorsFromSettings(&key));
  EXPECT_EQ(2u, obj.m_mainIndicators.size());
  obj.RemoveAllIndicators();
  EXPECT_TRUE(obj.m_subIndicators.empty());
}

TEST(IndicatorFactory, WithoutKChartSettingsAVolumeSubChart) {
  CCalcTestDoubles doubles;
  CTAObj obj;
  CStockKey key("2330.TW", 1, 0);
  // No mode data was set, so the build has to work from fallback records.
  ASSERT_TRUE(obj.BuildIndicatorsFromSettings(&key));
  // The main record's first three moving averages, with the daily chart's default periods.
  EXPECT_EQ((std::vector<int>{3001, 3002, 3003}), IdsOf(obj.m_mainIndicators));
  std::vector<int> periods;
  for (const TAIndicatorRef& ind : obj.m_mainIndicators) periods.push_back(ind->GetParams()[0]);
  // A new main record would give 5, 22, 65, so these periods show that the defaults of a frequency
  // were applied to it.
  EXPECT_EQ((std::vector<int>{5, 10, 20}), periods);
  ASSERT_EQ((std::vector<int>{2001}), IdsOf(obj.m_subIndicators));
  EXPECT_EQ(1, obj.m_subIndicators[0]->GetParamSet().symbolType);
}

TEST(IndicatorCatalog, EntriesByFamilyAndPosition) {
  // Position follows the catalogue's own order: 1034 stands at 8, between 1008 and 1009. The
  // family cannot be worked out from the id either, since 10 and 35 belong to family 100 and 33 to
  // family 200.
  struct Case {
    int family, index, id, helpId;
  } cases[] = {
      {1000, 0, 1001, 8801},  {1000, 7, 1008, 8808},  {1000, 8, 1034, 8834},  {1000, 9, 1009, 8809},
      {1000, 33, 1033, 8833}, {1000, 34, 1035, 8835}, {1000, 35, 1036, 8836}, {1000, 36, 0, 0},
      {2000, 0, 2001, 8851},  {2000, 16, 2017, 8867}, {2000, 17, 0, 0},       {0, 0, 1, 8651},
      {0, 9, 12, 8662},       {0, 19, 27, 8677},      {0, 23, 36, 8686},      {0, 32, 47, 8697},
      {0, 33, 45, 8695},      {0, 34, 46, 8696},      {0, 40, 53, 8703},      {0, 41, 0, 0},
      {100, 0, 10, 8660},     {100, 8, 35, 8685},     {100, 9, 101, 8721},    {100, 13, 107, 8727},
      {200, 2, 33, 8683},     {200, 3, 201, 8751},    {200, 20, 218, 8768},   {3500, 0, 3501, 8871},
      {3500, 12, 3513, 8883}, {3500, 13, 0, 0},       {7, 0, 0, 0},           {1000, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.family << "/" << c.index);
    // An unknown family or a position outside the list gives id 0, help id 0 and an empty name, so
    // the id tells whether there is an entry.
    const TAIndicatorInfo info = GetTAIndicatorInfo(c.family, c.index);
    EXPECT_EQ(c.id, info.id);
    EXPECT_EQ(c.helpId, info.helpId);
    if (!c.id) {
      EXPECT_EQ("", info.name);
    }
  }

  // Every listed indicator has a class and is listed once.
  std::set<int> seen;
  for (int family : {1000, 2000, 0, 100, 200, 3500}) {
    const TAFamilyInfo f = GetTAFamilyInfo(family);
    EXPECT_EQ(GetTAFamilySize(GetTAFamilyIndex(family)), f.count);
    for (int i = 0; i < f.count; ++i) {
      const int id = GetTAIndicatorInfo(family, i).id;
      EXPECT_FALSE(GetTAIndicatorClassName(id).empty()) << id;
      // The insert reports false for an id already in the set, which catches an indicator listed
      // twice, even in two families.
      EXPECT_TRUE(seen.insert(id).second) << id;
    }
  }
  // The family sizes 36, 17, 41, 14, 21 and 13 add up to 142. The class scan finds 157 ids, so 15
  // of them can be named but are not listed, 102 among them.
  EXPECT_EQ(142u, seen.size());
  EXPECT_EQ(0u, seen.count(102));
}

TEST(IndicatorCatalog, FamilyOrderAndSizes) {
  struct Case {
    int family, index, size;
  } cases[] = {{1000, 0, 36}, {2000, 1, 17}, {0, 2, 41}, {100, 3, 14},
               {200, 4, 21},  {3500, 5, 13}, {7, 6, 0},  {-100, 6, 0}};
  for (const Case& c : cases) {
    // An unknown family gives index 6, one past the last, and the size at that index is 0. A loop
    // over such a family therefore ends at once.
    EXPECT_EQ(c.index, GetTAFamilyIndex(c.family)) << c.family;
    EXPECT_EQ(c.size, GetTAFamilySize(c.index)) << c.family;
    EXPECT_EQ(c.size, GetTAFamilyInfo(c.family).count) << c.family;
  }
  EXPECT_EQ("", GetTAFamilyInfo(7).name);
  EXPECT_EQ(0, GetTAFamilySize(-1));
}

TEST(IndicatorCatalog, NamesComeFromTheResourceLibrary) {
  CResourceLibrary resources;
  // A fatal failure inside a helper ends only the helper, so this wrapper is needed to stop the
  // test when loading fails.
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  struct Case {
    // Text ids do not run along with the positions: in family 1000 position 9 has 44110 but
    // position 22 has 44197, so they cannot be computed from the index.
    int family, index;
    UINT nameId;
  } cases[] = {
      {1000, 0, 44101},  {1000, 8, 44109}, {1000, 9, 44110},  {1000, 22, 44197}, {1000, 26, 44202},
      {1000, 35, 44261}, {2000, 6, 44193}, {2000, 10, 44210}, {0, 32, 44223},    {0, 40, 44231},
      {100, 9, 44184},   {200, 3, 44170},  {200, 16, 44234},  {3500, 12, 44413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.family << "/" << c.index);
    const std::string text = win::LoadStringText(c.nameId);
    // Two empty texts would compare equal, so a missing resource has to be ruled out before the
    // names are compared.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, GetTAIndicatorInfo(c.family, c.index).name);
  }
  for (int family : {0, 100, 200, 1000, 2000, 3500})
    EXPECT_FALSE(GetTAFamilyInfo(family).name.empty());
  EXPECT_EQ(win::LoadStringText(44191), GetTAFamilyInfo(100).name);
  EXPECT_EQ(win::LoadStringText(44400), GetTAFamilyInfo(3500).name);
  resources.Unload();
}
