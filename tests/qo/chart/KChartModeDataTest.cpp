/*
 * Checks the settings object of the K-line chart through its public calls and through the XML it
 * saves and loads. Most tests build a fresh object, change it and compare either its getters or
 * its saved text, where equal text stands for equal state. The records are kept per frequency
 * code, so the helpers walk one list of codes and compare the main record and the sub-chart
 * records of each. A fixture with a running hub serves the tests that need real symbols and watch
 * lists. The last test feeds the installation's own pages through load, show, save and reload, and
 * expects the same bytes.
 */
#include "qo/chart/KChartModeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneRecord.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/AttrElement.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/Codec.h"
#include "win/Path.h"
#include "win/RuntimeClass.h"

namespace {

// The page version that SaveXml and LoadXml pass when a test names none. It lies above 108, so a
// load with it does not spread a single main chart over the frequencies as an old page's load
// does.
constexpr int kVersion = 111;
// The frequency codes 1 to 22, each once, though not in numeric order. Loops over this table are
// what back the claims about every frequency, so a code left out here would go unchecked.
constexpr int kPeriods[] = {1, 2, 3, 4, 5, 17, 6, 7, 18, 19, 20, 21, 22, 8, 9, 10, 11, 12, 13, 14,
                            15, 16};

// Packs the four parameters into a vector so that one EXPECT_EQ compares them and prints them
// together. The pointer is dereferenced unchecked, so a caller must know that the sub-chart index
// is valid; GetSubSetting answers null for 6 or -1.
std::vector<int> Params(const CKChartSubSetting* s) {
  return {s->GetParam(0), s->GetParam(1), s->GetParam(2), s->GetParam(3)};
}

// Saves into a new element opened for writing and returns its text. A failed save is recorded as a
// test failure, but the text gathered so far is still returned, so the caller's comparison runs as
// well.
std::string SaveXml(const CKChartModeData& data, int version = kVersion) {
  CElement out("<Mode/>", TRUE);
  EXPECT_TRUE(data.SaveAttrs(out.set.get(), version));
  return out.Xml();
}

// Parses the text into an element opened for reading and reports whether the load was accepted. It
// expects nothing itself, because some tests want the load to be refused.
bool LoadXml(CKChartModeData& data, const std::string& xml, int version = kVersion) {
  CElement in(xml);
  return data.LoadAttrs(in.set.get(), version) != FALSE;
}

// Every per-frequency record of two objects.
void ExpectSameRecords(const CKChartModeData& a, const CKChartModeData& b) {
  for (int freq : kPeriods) {
    // The dereferenced records are compared by value. Comparing the pointers would fail even for
    // equal settings, since each object holds its own records.
    EXPECT_EQ(*a.GetMainSetting(freq), *b.GetMainSetting(freq)) << freq;
    for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
      EXPECT_EQ(*a.GetSubSetting(freq, i), *b.GetSubSetting(freq, i)) << freq << "/" << i;
  }
}

// Pins the values a new object starts with. Other tests lean on them: the zoom test starts from
// index 3, and the saved text of a new object is compared in full.
TEST(KChartModeDataTest, NewObjectDefaults) {
  // The object is made by its class name through the runtime class registry, so this also fails if
  // the class is no longer registered for creation by name.
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CKChartModeData"));
  auto* data = dynamic_cast<CKChartModeData*>(object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetModeId(), 10);
  EXPECT_TRUE(data->GetShowTitle());
  EXPECT_FALSE(data->IsSymbolLocked());
  EXPECT_FALSE(data->GetLockSymbol()) << "the lock is not reported through the base";
  EXPECT_EQ(data->GetFreq(), 8);
  EXPECT_EQ(data->GetZoomIndex(), 3);
  EXPECT_EQ(data->GetBarWidth(), 8);
  EXPECT_TRUE(data->GetShowGrid());
  EXPECT_EQ(data->GetLineWidth(), 1);
  EXPECT_EQ(data->GetSymbolCycleTime(), 5);
  EXPECT_TRUE(data->GetShowSymbolID());
  EXPECT_FALSE(data->GetShowHighLowPrice());
  EXPECT_EQ(data->GetInspWndWidth(), 165);
  EXPECT_FALSE(data->GetFixedShowInspectWnd());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(data->GetShowPan(i), 1) << i;
  EXPECT_TRUE(data->IsScaleStripShown() && data->IsBottomMarksShown() && data->IsOverlayShown() &&
              data->IsMALinesShown());
  EXPECT_EQ(data->GetNullSize(8), 3);
  EXPECT_EQ(data->GetNullSize(1), 3);
  EXPECT_FALSE(data->IsLayoutLoaded());
  EXPECT_EQ(data->GetChartType(8), 1);
  // The main chart plus the three sub-charts shown by default, at positions 0, 1 and 2.
  EXPECT_EQ(data->CountShownCharts(), 4);

  // Every frequency: the template's sub-charts with that frequency's parameters.
  struct SubCase {
    int freq, index;
    bool shown;
    int family, id;
    std::vector<int> params;
  } subs[] = {
      {8, 0, true, 2000, 2001, {5, 10, 2, 3}},   {8, 1, true, 1000, 1004, {12, 26, 9, 2}},
      {8, 2, true, 1000, 1002, {9, 3, 3, 2}},      {2, 1, true, 1000, 1004, {18, 32, 12, 2}},
      {2, 2, true, 1000, 1002, {90, 3, 3, 2}},     {9, 0, true, 2000, 2001, {4, 6, 2, 3}},
      {8, 3, false, 1000, 1001, {6, 12, 0, 0}},    {1, 5, false, 1000, 1001, {6, 12, 0, 0}},
  };
  // The same indicator gets different parameters by frequency: 1004 starts with 12, 26, 9 at code
  // 8 but with 18, 32, 12 at code 2. Each row therefore names the frequency as well as the
  // position.
  for (const SubCase& c : subs) {
    SCOPED_TRACE(testing::Message() << c.freq << "/" << c.index);
    const CKChartSubSetting* sub = data->GetSubSetting(c.freq, c.index);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->IsShown(), c.shown);
    EXPECT_EQ(sub->GetIndicatorId(0), c.family);
    EXPECT_EQ(sub->GetIndicatorId(1), c.id);
    EXPECT_EQ(Params(sub), c.params);
  }
  // Code 19 has moving average periods of its own, which makes it a good probe for frequency
  // defaults. The test of older pages looks at the same value after a load.
  EXPECT_EQ(data->GetMainSetting(19)->GetMAPeriod(3), 27);
  EXPECT_EQ(data->GetMainSetting(1)->GetMAPeriod(0), 5) << "tick keeps the record's periods";
}

// Indexes and values outside their ranges: answered as none, ignored or repaired.
TEST(KChartModeDataTest, OutOfRangeAccessors) {
  CKChartModeData d;
  EXPECT_EQ(d.GetShowPan(-1), 0);
  EXPECT_EQ(d.GetShowPan(4), 0);
  // Writes outside positions 0 to 3 have to leave the four valid entries alone, which the loop
  // below confirms.
  d.SetShowPan(4, 0);
  d.SetShowPan(-1, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.GetShowPan(i), 1);
  EXPECT_EQ(d.GetSubSetting(8, 6), nullptr);
  EXPECT_EQ(d.GetSubSetting(8, -1), nullptr);
  EXPECT_FALSE(d.IsSubChartShown(8, 6));
  EXPECT_EQ(d.GetSubY(8, 6), 0);
  // The write to position 6 is dropped, so the ratio still reads as 0.0 and not as 0.5.
  d.SetSubYRatio(8, 6, 0.5);
  EXPECT_EQ(d.GetSubYRatio(8, 6), 0.0);
  // A code the settings do not hold gets a default record.
  ASSERT_NE(d.GetMainSetting(99), nullptr);
  // The record for an unknown code equals a default-constructed one. It carries no
  // frequency-specific parameters, unlike the records of the known codes.
  EXPECT_EQ(*d.GetMainSetting(99), CKChartMainSetting());
  EXPECT_EQ(*d.GetSubSetting(99, 0), CKChartSubSetting());

  struct Area {
    int set, got;
  } areas[] = {{0, 0}, {6, 6}, {7, 0}, {-1, 0}, {3, 3}};
  // The order of the rows matters: 6 is accepted, then 7 must give 0. A setter that merely ignored
  // a bad value would still answer 6 there.
  for (const Area& a : areas) {
    d.SetSelectedArea(a.set);
    EXPECT_EQ(d.GetSelectedArea(), a.got) << a.set;
  }

  // The flag is set once and then read under different frequencies. It is reported at 8, 12 and 16
  // but not at 7, 17 or 1, and because 8 answers 1 right after 7 answered 0, changing the
  // frequency hides the flag without clearing it.
  d.SetShowDR(1);
  struct DR {
    int freq, got;
  } drs[] = {{7, 0}, {8, 1}, {12, 1}, {16, 1}, {17, 0}, {1, 0}};
  for (const DR& c : drs) {
    d.SetFreq(c.freq);
    EXPECT_EQ(d.GetShowDR(), c.got) << c.freq;
  }

  // Code 1 keeps a size of its own, while the other size is shared: the 4 set through code 8 is
  // read back through code 2, and the 7 stays with code 1.
  d.SetNullSize(1, 7);
  d.SetNullSize(8, 4);
  EXPECT_EQ(d.GetNullSize(1), 7);
  EXPECT_EQ(d.GetNullSize(2), 4);

  // Index 2 is accepted and index 3 is not. The getter and the setter for all frequencies have to
  // agree on that limit.
  int value = 0;
  EXPECT_FALSE(d.GetOXParam(3, value));
  EXPECT_EQ(d.SetOXParamForAllFreqs(3, 9), 0);
  EXPECT_EQ(d.SetOXParamForAllFreqs(2, 9), 1);
  ASSERT_TRUE(d.GetOXParam(2, value));
  EXPECT_EQ(value, 9);
  // Type 7 is refused, so the record keeps 1; type 3 is then taken by every frequency. Coordinate
  // 5 is refused in the same way and leaves 1.
  d.SetTypeForAllFreqs(7);
  EXPECT_EQ(d.GetMainSetting(8)->GetType(), 1);
  d.SetTypeForAllFreqs(3);
  for (int freq : kPeriods) EXPECT_EQ(d.GetChartType(freq), 3) << freq;
  d.SetCoordForAllFreqs(5);
  EXPECT_EQ(d.GetMainSetting(8)->GetCoord(), 1);
}

// The zoom index runs from 0 to 20 and selects the bar width from a table. A step answers 1 when
// the index moved and 0 when it was already at the end.
TEST(KChartModeDataTest, ZoomStopsAtBothEnds) {
  struct Case {
    int from;
    bool in;
    int answer, to, width;
  } cases[] = {
      {3, true, 1, 4, 10}, {20, true, 0, 20, 54}, {19, true, 1, 20, 54},
      {0, false, 0, 0, 3}, {1, false, 1, 0, 3},   {12, false, 1, 11, 24},
  };
  // Each row starts from a new object at index 3 and steps to its starting index, so only one of
  // the two loops runs. For 19, sixteen steps in lead there and the tested step reaches 20 with
  // width 54. A starting index outside 0 to 20 would never be reached, and the loop would not end.
  for (const Case& c : cases) {
    CKChartModeData d;
    while (d.GetZoomIndex() < c.from) d.ZoomIn();
    while (d.GetZoomIndex() > c.from) d.ZoomOut();
    EXPECT_EQ(c.in ? d.ZoomIn() : d.ZoomOut(), c.answer) << c.from;
    EXPECT_EQ(d.GetZoomIndex(), c.to) << c.from;
    EXPECT_EQ(d.GetBarWidth(), c.width) << c.from;
    // Wherever the row ended, a reset returns to the default width of 8.
    EXPECT_EQ(d.ResetZoom(), 1);
    EXPECT_EQ(d.GetBarWidth(), 8);
  }
}

// The answered chart type is worked out from what is shown as well as from the stored type. Type 5
// stands for a chart of sub-charts only, with the main chart hidden.
TEST(KChartModeDataTest, ChartTypeAndMaximisedAreas) {
  CKChartModeData d;
  d.GetMainSetting(8)->SetType(5);
  EXPECT_EQ(d.GetChartType(8), 5);
  EXPECT_FALSE(d.IsMainChartShown(8));
  // Hides the first five positions while the stored type is still 5. With none of these shown, the
  // answer falls back to 1 and the main chart counts as shown again.
  for (int i = 0; i < 5; ++i) d.GetSubSetting(8, i)->SetShown(false);
  // The sixth sub-chart alone does not make a chart of sub-charts only.
  d.GetSubSetting(8, 5)->SetShown(true);
  EXPECT_EQ(d.GetChartType(8), 1);
  // The main chart and the sixth sub-chart: the latter is counted here even though it cannot make
  // up a chart on its own.
  EXPECT_EQ(d.CountShownCharts(), 2);

  CKChartModeData m;
  EXPECT_FALSE(m.HasMaximizedArea(8));
  // The second argument picks the main chart and the third a sub-chart, with -1 for not chosen.
  // Maximising sub-chart 2 hides the main chart and the other sub-charts at frequency 8 and leaves
  // frequency 9 untouched.
  m.SetAreaMaximized(8, -1, 2);
  EXPECT_TRUE(m.HasMaximizedArea(8));
  EXPECT_FALSE(m.HasMaximizedArea(9));
  EXPECT_EQ(m.GetChartType(8), 5) << "the main chart is hidden";
  EXPECT_FALSE(m.IsSubChartShown(8, 0));
  EXPECT_TRUE(m.IsSubChartShown(8, 2));
  EXPECT_EQ(m.GetSubSetting(8, 2)->GetDisplayType(), CKChartMainSetting::DISPLAY_MAXIMIZED);
  m.RestoreAreas(8);
  EXPECT_FALSE(m.HasMaximizedArea(8));
  EXPECT_EQ(m.GetChartType(8), 1);

  // The opposite choice maximises the main chart, and then none of the six sub-charts may be
  // shown, including the three that are shown by default.
  m.SetAreaMaximized(8, 1, -1);
  EXPECT_EQ(m.GetMainSetting(8)->GetDisplayType(), CKChartMainSetting::DISPLAY_MAXIMIZED);
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) EXPECT_FALSE(m.IsSubChartShown(8, i));
  m.RestoreAreas(8);
  // Other combinations change nothing.
  m.SetAreaMaximized(8, 1, 2);
  m.SetAreaMaximized(8, -1, 6);
  m.SetAreaMaximized(8, -1, -1);
  EXPECT_FALSE(m.HasMaximizedArea(8));
}

// Sets values that differ from the defaults, so that a member forgotten in any of the copy routes
// shows up as a default in the copy.
TEST(KChartModeDataTest, CopyAndAssignmentCarryEverything) {
  CKChartModeData from;
  from.SetFreq(9);
  from.SetLockSymbol(TRUE);
  from.SetSymbolID("2330.TW", TRUE, FALSE);
  CListID list(LIST_TYPE_USER, "ID_2");
  from.SetListID(&list);
  from.SetSymbolRotate(true);
  from.SetInspWndWidth(120);
  from.SetShowPan(2, 0);
  from.SetOverlayShown(false);
  from.SetCompareSymbolForAllFreqs("TSE.TW");
  from.GetMainSetting(9)->SetBBandShown(true);
  from.GetSubSetting(9, 4)->SetShown(true);
  from.GetParamMap().SetParams(1004, 1, 2, 3, 4, "", 0, {1, 0, 1, 0});
  from.SetFontSize(18);

  // The copy constructor, the assignment and CopyFrom are separate ways in, and the loop holds all
  // three to the same result. A new setting has to be carried by each of them.
  CKChartModeData copy(from);
  CKChartModeData assigned;
  assigned = from;
  CKChartModeData copied;
  copied.CopyFrom(from);
  for (CKChartModeData* to : {&copy, &assigned, &copied}) {
    EXPECT_EQ(to->GetFreq(), 9);
    EXPECT_TRUE(to->IsSymbolLocked());
    std::string symbol;
    ASSERT_TRUE(to->GetSymbolID(symbol));
    EXPECT_EQ(symbol, "2330.TW");
    EXPECT_EQ(to->GetListID(FALSE)->GetID(), "ID_2");
    EXPECT_TRUE(to->GetSymbolRotate());
    EXPECT_EQ(to->GetInspWndWidth(), 120);
    EXPECT_EQ(to->GetShowPan(2), 0);
    EXPECT_FALSE(to->IsOverlayShown());
    ASSERT_TRUE(to->GetCompareSymbol(symbol));
    EXPECT_EQ(symbol, "TSE.TW");
    EXPECT_TRUE(to->GetParamMap().HasEntry(1004));
    EXPECT_EQ(to->GetFontSize(), 18);
    ExpectSameRecords(*to, from);
    // The saved text also catches written settings that have no getter check above.
    EXPECT_EQ(SaveXml(*to), SaveXml(from));
  }
  // The copies are their own.
  copy.GetMainSetting(9)->SetBBandShown(false);
  // Changing a record in the copy must not reach the source, so the records are duplicated and not
  // shared by pointer.
  EXPECT_TRUE(from.GetMainSetting(9)->GetBBandShown());
}

// A new object writes no per-frequency child; reading that back reproduces every frequency's
// defaults.
TEST(KChartModeDataTest, NewObjectSavesNoFrequencyChildren) {
  const CKChartModeData fresh;
  const std::string xml = SaveXml(fresh);
  // The exact text fixes the order of the attributes and also which are left out: with no symbol,
  // no list and the default zoom, nothing is written for them.
  EXPECT_EQ(xml,
            "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"8\" ShowGrid=\"1\" LineWidth=\"1\" "
            "SymbolRotate=\"0\" SymbolCycleTime=\"5\" ShowSymbolID=\"1\" ShowHighLowPrice=\"0\" "
            "FixedShowInspectWnd=\"0\" InspWndWidth=\"165\" ShowPan=\"1,1,1,1\" ShowDR=\"0\"/>");
  CKChartModeData loaded;
  // The target is altered first. If the load skipped frequencies without a child, type 4 and the
  // hidden sub-chart would survive; missing children have to put the defaults back.
  loaded.GetMainSetting(8)->SetType(4);
  loaded.GetSubSetting(2, 1)->SetShown(false);
  ASSERT_TRUE(LoadXml(loaded, xml));
  EXPECT_TRUE(loaded.IsLayoutLoaded());
  ExpectSameRecords(loaded, fresh);
  EXPECT_EQ(SaveXml(loaded), xml);
}

// Settings written and read back give the same bytes again.
TEST(KChartModeDataTest, ChangedSettingsRoundTripByteForByte) {
  // Touches plain attributes, the symbol, the list, fonts and records of several frequencies, so
  // that one save covers the attributes and the child elements together.
  CKChartModeData d;
  d.SetPaneSettings(TRUE);
  d.SetFontSize(16);
  d.SetTextFontFace("Text");
  d.SetDigitFontFace("Digits");
  d.SetSymbolID("2330.TW", TRUE, FALSE);
  CListID list(LIST_TYPE_USER, "ID_3");
  d.SetListID(&list);
  // One step from index 3, which is written as StatusIdx 4 and read back as zoom index 4.
  d.ZoomIn();
  d.SetShowTitle(0);
  d.SetLockSymbol(1);
  d.SetFreq(5);
  d.SetShowGrid(0);
  d.SetLineWidth(3);
  d.SetShowPan(3, 0);
  d.SetShowDR(1);
  // Only the size of code 1 changes, so TickNullSize is written and NullSize stays out because the
  // shared size still has its default.
  d.SetNullSize(1, 6);
  d.SetUseUserFont(TRUE);
  d.SetUserDualSymbol(1);
  d.SetSyncTradeBar(2);
  d.SetTypeForAllFreqs(4);
  d.SetCompareSymbolForAllFreqs("0050.TW");
  d.GetMainSetting(5)->SetYRatio(0.6);
  d.GetMainSetting(5)->SetMAShown(5, true);
  d.GetMainSetting(16)->SetBBandParam(1, 250);
  d.GetSubSetting(5, 0)->SetYRatio(0.2);
  d.GetSubSetting(5, 3)->SetShown(true);
  d.GetSubSetting(5, 3)->SetIndicatorId(1, 38);
  d.GetSubSetting(5, 3)->SetParamText("GRP01");
  d.GetSubSetting(1, 5)->SetLineShown(3, true);

  const std::string xml = SaveXml(d);
  CElement in(xml);
  EXPECT_EQ(Attr(in, "SymbolID"), "2330.TW");
  EXPECT_EQ(Attr(in, "WatchListID"), "1,ID_3");
  EXPECT_EQ(Attr(in, "StatusIdx"), "4");
  EXPECT_EQ(Attr(in, "TickNullSize"), "6");
  EXPECT_EQ(Attr(in, "NullSize"), "<absent>");
  // The number in a child's name is the frequency code minus one: code 5 is stored as Main4 and
  // Sub4, and code 8 as Main7.
  CAttrSetPtr main4(in.set->GetChild("Main4"));
  ASSERT_TRUE(main4);
  EXPECT_EQ(Attr(in, "Freq"), "5");
  std::string text;
  ASSERT_TRUE(main4->GetAttrText("YRatio", text));
  EXPECT_EQ(text, "0.6");
  // The sub-charts of one frequency share an element name and are told apart by Index, so the
  // search needs both.
  CAttrSetPtr sub4(in.set->GetChildByKey("Sub4", "Index", "3"));
  ASSERT_TRUE(sub4);
  EXPECT_FALSE(CAttrSetPtr(in.set->GetChildByKey("Sub4", "Index", "5"))) << "an unchanged one";
  EXPECT_FALSE(CAttrSetPtr(in.set->GetChild("Main"))) << "the template is never written";

  CKChartModeData back;
  back.SetPaneSettings(TRUE);
  ASSERT_TRUE(LoadXml(back, xml));
  // Equal text alone would not show a setting that is neither written nor read, so the records and
  // a number of getters are compared as well.
  EXPECT_EQ(SaveXml(back), xml);
  ExpectSameRecords(back, d);
  EXPECT_FALSE(back.GetShowTitle());
  EXPECT_TRUE(back.IsSymbolLocked());
  EXPECT_EQ(back.GetFreq(), 5);
  EXPECT_EQ(back.GetZoomIndex(), 4);
  EXPECT_EQ(back.GetNullSize(1), 6);
  EXPECT_TRUE(back.GetUseUserFont());
  EXPECT_EQ(back.GetSyncTradeBar(), 2);
  EXPECT_EQ(back.GetShowPan(3), 0);
  EXPECT_EQ(back.GetTextFontFace(), "Text");
}

// Attributes of other writers come back as read; callers without a page version (0) mean the
// current form, so nothing is converted as from an old page.
TEST(KChartModeDataTest, UnknownAttributesAndUnversionedCallers) {
  // Changing the main record of code 8 makes Main7 the first child, and the insertion below
  // searches for exactly that spot to add an attribute to the root element.
  CKChartModeData d;
  d.GetMainSetting(8)->SetBBandParam(1, 250);
  std::string xml = SaveXml(d, 0);
  xml.insert(xml.find("><Main7"), " Other=\"a&amp;b\"");
  CKChartModeData back;
  ASSERT_TRUE(LoadXml(back, xml, 0));
  EXPECT_EQ(back.GetMainSetting(8)->GetBBandParam(1), 250);
  EXPECT_EQ(SaveXml(back, 0), xml);
  // Attributes the object does not know are part of its state, so a copy has to write them too.
  // The escaped ampersand must come out escaped again.
  CKChartModeData copy(back);
  EXPECT_EQ(SaveXml(copy, 0), xml);
}

// Covers loads that convert or repair what they read, and loads that are refused. The version
// argument decides between them: 108 spreads the single charts over all frequencies and 109 does
// not.
TEST(KChartModeDataTest, OlderPagesAndRepairsOnLoad) {
  const std::string head = "<Mode ShowTitle=\"1\" LockSymbol=\"0\" ";
  // A stored tick frequency comes back as one minute.
  CKChartModeData tick;
  ASSERT_TRUE(LoadXml(tick, head + "Freq=\"1\"/>"));
  EXPECT_EQ(tick.GetFreq(), 2);

  // Before per-frequency settings, the single main chart and sub-charts go to every frequency.
  CKChartModeData old;
  ASSERT_TRUE(LoadXml(old,
                      head + "Freq=\"8\"><Main Type=\"4\" MA=\"7,8,9,10,11,12\"/>"
                             "<Sub Index=\"4\" SubChart=\"1\" ID=\"1000,1009\"/></Mode>",
                      108));
  // Type 4, first period 7 and indicator 1009 were each given once in the text, and every code has
  // to carry them, including the codes other than the page's current one.
  for (int freq : kPeriods) {
    EXPECT_EQ(old.GetChartType(freq), 4) << freq;
    EXPECT_EQ(old.GetMainSetting(freq)->GetMAPeriod(0), 7) << freq;
    EXPECT_EQ(old.GetSubSetting(freq, 4)->GetIndicatorId(1), 1009) << freq;
    EXPECT_TRUE(old.IsSubChartShown(freq, 4)) << freq;
  }
  // From 109 on the template is only read; missing frequencies take their own defaults.
  CKChartModeData newer;
  // The same template element as before, one version later. Type 4 is not taken over, and code 19
  // has its own fourth period of 27.
  ASSERT_TRUE(LoadXml(newer, head + "Freq=\"8\"><Main Type=\"4\"/></Mode>", 109));
  EXPECT_EQ(newer.GetChartType(8), 1);
  EXPECT_EQ(newer.GetMainSetting(19)->GetMAPeriod(3), 27);

  struct Case {
    std::string attrs;
    bool ok;
    int zoom;
  } cases[] = {
      {"Freq=\"8\" StatusIdx=\"20\"", true, 20},
      {"Freq=\"8\" StatusIdx=\"21\"", true, 3},  // off the bar-width table
      {"Freq=\"8\" StatusIdx=\"-1\"", true, 3},
      {"StatusIdx=\"5\"", false, 5},             // the frequency is required
      {"Freq=\"8\" ShowPan=\"1,0\"", false, 3},
      {"Freq=\"x\"", false, 3},
  };
  // An index off the table is repaired to 3 and the load still succeeds, whereas a missing or
  // unreadable frequency or a short ShowPan list refuses it. The zoom is compared only after a
  // successful load.
  for (const Case& c : cases) {
    CKChartModeData d;
    EXPECT_EQ(LoadXml(d, head + c.attrs + "/>"), c.ok) << c.attrs;
    if (c.ok) {
      EXPECT_EQ(d.GetZoomIndex(), c.zoom) << c.attrs;
    }
  }
  // An unreadable per-frequency child fails the load.
  CKChartModeData bad;
  // Main7 carries a single period where the list holds six. The whole load is refused and the
  // layout does not count as loaded.
  EXPECT_FALSE(LoadXml(bad, head + "Freq=\"8\"><Main7 MA=\"1\"/></Mode>"));
  EXPECT_FALSE(bad.IsLayoutLoaded());
}

// A chart description is a comma-separated list: M with type and coordinate, S with position,
// indicator and parameters. It acts on the records of code 8 even while the current frequency is
// another one, here 5.
TEST(KChartModeDataTest, ChartDescriptionSetsTheDailyChart) {
  CKChartModeData d;
  d.SetFreq(5);
  d.GetMainSetting(8)->SetType(4);
  d.GetMainSetting(8)->SetCoord(2);
  // The part after the semicolon is the description. Type 9 and coordinate 5 are out of range, so
  // both fall to 1 instead of keeping the 4 and 2 set before.
  d.ParseParam(";M_9_5", FALSE);
  EXPECT_EQ(d.GetMainSetting(8)->GetType(), 1);
  EXPECT_EQ(d.GetMainSetting(8)->GetCoord(), 1);

  // M_3_2 gives type 3 and coordinate 2. S1_1004_12_26_9 shows position 1 with indicator 1004 and
  // hides the rest. The family 1000 is derived from the indicator, and the fourth parameter stays
  // 2 because the text gives only three.
  d.ParseSymbolParam("M_3_2,S1_1004_12_26_9");
  EXPECT_EQ(d.GetMainSetting(8)->GetType(), 3);
  EXPECT_EQ(d.GetMainSetting(8)->GetCoord(), 2);
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    EXPECT_EQ(d.IsSubChartShown(8, i), i == 1) << i;
  const CKChartSubSetting* sub = d.GetSubSetting(8, 1);
  EXPECT_EQ(sub->GetIndicatorId(0), 1000);
  EXPECT_EQ(sub->GetIndicatorId(1), 1004);
  EXPECT_EQ(Params(sub), (std::vector<int>{12, 26, 9, 2}));

  struct Case {
    const char* spec;
    int index;
    int family, id;
    std::vector<int> p;
    const char* text;
  } cases[] = {
      {"S0_2003_5", 0, 2000, 2003, {5, 0, 0}, ""},
      {"S4", 4, 0, 27, {0, 0, 0}, ""},
      {"S2_38_1_2_3_GRP07", 2, 0, 38, {1, 2, 3}, "GRP07"},
  };
  // Parameters left out become 0, so S0_2003_5 gives 5, 0, 0. An item without an indicator, as in
  // S4, gets 27, and text after the three numbers is kept as the parameter text. With no M item
  // the type is 1.
  for (const Case& c : cases) {
    CKChartModeData e;
    e.ParseSymbolParam(c.spec);
    EXPECT_EQ(e.GetMainSetting(8)->GetType(), 1) << c.spec;
    const CKChartSubSetting* s = e.GetSubSetting(8, c.index);
    EXPECT_TRUE(s->IsShown()) << c.spec;
    EXPECT_EQ(s->GetIndicatorId(0), c.family) << c.spec;
    EXPECT_EQ(s->GetIndicatorId(1), c.id) << c.spec;
    EXPECT_EQ((std::vector<int>{s->GetParam(0), s->GetParam(1), s->GetParam(2)}), c.p) << c.spec;
    EXPECT_EQ(s->GetParamText(), c.text) << c.spec;
  }
  // An item for a position that is no sub-chart only hides the others; N shows the sixth of the
  // current frequency.
  CKChartModeData n;
  n.SetFreq(9);
  n.ParseSymbolParam("S9_1004,N");
  // The S item acts on code 8, so that is where all six must be hidden, while N acted on code 9.
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) EXPECT_FALSE(n.IsSubChartShown(8, i)) << i;
  EXPECT_TRUE(n.IsLastSubChartShown(9));
}

// Symbols and lists over the hub: "Mine" holds 2330.TW and 2317.TW.
class KChartModeDataHubTest : public UiTest {
 protected:
  // The hub must run before the list can be added. The list is stored with type 1, which is why
  // the tests name it as "1,ID_2" in parameter text.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_hub.Start("kmodedata"));
    ASSERT_TRUE(m_hub->GetSymbolListMgr()->AddSymbolList("ID_2", 1, "Mine", "2330.TW,2317.TW", 0));
  }
  void TearDown() override { m_hub.Stop(); }
  // Answers an empty string when the object has no symbol, which lets the tests compare against ""
  // without looking at the getter's result.
  static std::string Symbol(CKChartModeData& d) {
    std::string symbol;
    d.GetSymbolID(symbol);
    return symbol;
  }

  CScratchHub m_hub;
};

// Parameter text may hold a symbol, a list or both, separated by a bar. A list without a symbol
// supplies its first one.
TEST_F(KChartModeDataHubTest, ParametersNameTheSymbolAndTheList) {
  struct Case {
    const char* text;
    BOOL keepLocked;
    bool locked;
    const char* symbol;
    const char* list;
  } cases[] = {
      {"2317.TW", FALSE, false, "2317.TW", ""},
      {"2317.TW|1,ID_2", FALSE, false, "2317.TW", "ID_2"},
      {"1,ID_2", FALSE, false, "2330.TW", "ID_2"},  // the list's first symbol
      {"NOPE.XX", FALSE, false, "1101.TW", ""},     // not in the symbol table
      {"2317.TW", TRUE, true, "1101.TW", ""},       // a locked symbol stays
      {"2317.TW", FALSE, true, "2317.TW", ""},
      {"2317.TW", TRUE, false, "2317.TW", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CKChartModeData d;
    // Every row starts from a known symbol that is not in the list, so reading 1101.TW afterwards
    // means that the text did not change it. The lock is set after this call.
    ASSERT_TRUE(d.SetSymbolID("1101.TW", FALSE, TRUE));
    d.SetLockSymbol(c.locked);
    // The old symbol stays only when the object is locked and the caller asks to respect the lock.
    // Either condition alone lets the new symbol in.
    d.ParseParam(c.text, c.keepLocked);
    EXPECT_EQ(Symbol(d), c.symbol);
    EXPECT_EQ(d.GetListID(FALSE)->GetID(), c.list);
  }
  // The symbol part of a list message also fills the compare symbol (no engine: no benchmark,
  // so the watch list's first symbol).
  CKChartModeData d;
  CListID mine(LIST_TYPE_USER, "ID_2");
  d.SetListID(&mine);
  d.ParseListParam("2317.TW");
  EXPECT_EQ(Symbol(d), "2317.TW");
  std::string compare;
  ASSERT_TRUE(d.GetCompareSymbol(compare));
  EXPECT_EQ(compare, "2330.TW");
  // The compare symbol reaches the other frequencies too, not just the current one.
  EXPECT_EQ(d.GetMainSetting(20)->GetCompareSymbol(), "2330.TW");
  // An unknown symbol refuses the whole call: the frequency stays at 8 even though 5 would have
  // been valid.
  EXPECT_FALSE(d.SetSymbolAndFreq("NOPE.XX", 5));
  EXPECT_EQ(d.GetFreq(), 8);
  EXPECT_TRUE(d.SetSymbolAndFreq("1101.TW", 5));
  EXPECT_EQ(d.GetFreq(), 5);
}

// Resets keep what the user fixed; a symbol filled in after a load without one is dropped.
TEST_F(KChartModeDataHubTest, ResetsAndAfterLoad) {
  CKChartModeData d;
  CListID mine(LIST_TYPE_USER, "ID_2");
  d.SetListID(&mine);
  ASSERT_TRUE(d.SetSymbolID("2317.TW", FALSE, TRUE));
  d.SetInspWndWidth(90);
  d.SetCompareSymbolForAllFreqs("0050.TW");
  // These two flags decide what a reset spares: the first protects the watch list, the second the
  // compare symbol. The symbol and the inspect width are reset in either case.
  d.SetUseUserList(TRUE);
  d.SetUserDualSymbol(1);
  d.ResetAll();
  EXPECT_EQ(Symbol(d), "");
  EXPECT_EQ(d.GetListID(FALSE)->GetID(), "ID_2");
  EXPECT_EQ(d.GetInspWndWidth(), CKChartModeData::DEFAULT_INSPECT_WIDTH);
  EXPECT_EQ(d.GetMainSetting(8)->GetCompareSymbol(), "0050.TW");
  // With both flags cleared, the same reset drops the list and the compare symbol as well.
  d.SetUseUserList(FALSE);
  d.SetUserDualSymbol(0);
  d.ResetAll();
  // The emptied user list id: the list manager answers it with its default list.
  EXPECT_EQ(d.GetListID(FALSE)->GetType(), LIST_TYPE_USER);
  EXPECT_NE(d.GetListID(FALSE)->GetID(), "ID_2");
  EXPECT_EQ(d.GetMainSetting(8)->GetCompareSymbol(), "");

  // Loaded without a symbol, then given the list's first one by the defaults: dropped again.
  CKChartModeData loaded;
  ASSERT_TRUE(LoadXml(loaded, "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"8\" "
                              "WatchListID=\"1,ID_2\"/>"));
  loaded.ApplyDefaults();
  EXPECT_EQ(Symbol(loaded), "2330.TW");
  // The object remembers that its text held no symbol, so AfterLoad removes the one ApplyDefaults
  // took from the list. The call belongs after the defaults, since there is nothing to drop before
  // them.
  loaded.AfterLoad();
  EXPECT_EQ(Symbol(loaded), "");
  // Sub-charts whose parameters went missing get their defaults back.
  loaded.GetSubSetting(9, 1)->SetParam(2, -1);
  // The -1 stored above marks a missing parameter, and the whole set is put back as 9, 18, 5, 2,
  // the defaults of that indicator at code 9.
  loaded.ApplyDefaults();
  EXPECT_EQ(Params(loaded.GetSubSetting(9, 1)), (std::vector<int>{9, 18, 5, 2}));
}

// The parameter table holds one record per indicator and takes part in two directions: it supplies
// values to a sub-chart that switches indicator, and it collects the values currently in use.
TEST(KChartModeDataTest, IndicatorParametersAndOverlayStore) {
  CKChartModeData d;
  d.GetParamMap().SetParams(1004, 10, 20, 5, 2, "", 1, {1, 1, 0, 0});
  CKChartSubSetting sub;
  sub.SetIndicatorId(1, 1004);
  // The table's 10, 20, 5 win over the 12, 26, 9 that code 8 would give by default, and the label
  // setting comes along. Indicator 1002 has no record, so the defaults of code 2 apply further
  // down.
  d.ApplySubChartDefaults(8, &sub);
  EXPECT_EQ(Params(&sub), (std::vector<int>{10, 20, 5, 2}));
  EXPECT_EQ(sub.GetLabelShowType(), 1);
  sub.SetIndicatorId(1, 1002);
  d.ApplySubChartDefaults(2, &sub);
  EXPECT_EQ(Params(&sub), (std::vector<int>{90, 3, 3, 2}));

  int p[4] = {}, label = 0, lines[4] = {};
  std::string text;
  EXPECT_FALSE(d.GetSubChartParams(8, 6, 1004, p[0], p[1], p[2], p[3], text, label, lines));
  // Shown with that indicator: its own values.
  ASSERT_TRUE(d.GetSubChartParams(8, 1, 1004, p[0], p[1], p[2], p[3], text, label, lines));
  // A sub-chart that already shows the indicator answers with its own values, even though the
  // table holds 10, 20, 5 for 1004.
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{12, 26, 9}));
  // Another indicator without a table record: a fresh record's defaults of that frequency.
  ASSERT_TRUE(d.GetSubChartParams(9, 1, 1002, p[0], p[1], p[2], p[3], text, label, lines));
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{5, 3, 3, 2}));

  CKChartModeData s;
  CKChartMainSetting* main = s.GetMainSetting(8);
  main->SetBBandShown(true);
  s.GetSubSetting(8, 3)->SetIndicatorId(1, 1004);  // hidden: the shown 1004 wins
  s.GetSubSetting(8, 3)->SetParam(0, 99);
  // Stores what the current frequency shows, which is code 8 in a new object. Band lines were
  // switched on above so that 3002 is among the stored records.
  s.StoreOverlayParamsForCurrentFreq();
  const CIndicatorParamMap& map = s.GetParamMap();
  for (int id : {3001, 3002, 3003, 3004, 3009, 2001, 1004, 1002}) EXPECT_TRUE(map.HasEntry(id)) << id;
  for (int id : {3005, 3006, 3008, 3010}) EXPECT_FALSE(map.HasEntry(id)) << id;
  std::vector<int> flags;
  ASSERT_TRUE(map.GetParams(3002, p[0], p[1], p[2], p[3], text, label, flags));
  EXPECT_EQ(p[0], 10);
  ASSERT_TRUE(map.GetParams(1004, p[0], p[1], p[2], p[3], text, label, flags));
  // The visible sub-chart's 12 and not the hidden one's 99. Letting hidden sub-charts write as
  // well would make the result depend on their position.
  EXPECT_EQ(p[0], 12);
}

// A chart style is the settings saved under a key with a check flag, and both come back through
// the output arguments of the load.
TEST(KChartModeDataTest, ChartStyleRoundTrip) {
  CKChartModeData d;
  d.SetFreq(9);
  d.GetMainSetting(9)->SetType(6);
  d.GetSubSetting(9, 4)->SetShown(true);
  CElement out("<Modes/>", TRUE);
  ASSERT_TRUE(d.SaveChartStyle(out.set.get(), kVersion, "Mine", 1));
  CKChartModeData back;
  std::string key;
  int check = 0;
  // Parsed again from the text, so the load sees only what was really written.
  CElement in(out.Xml());
  ASSERT_TRUE(back.LoadChartStyle(in.set.get(), kVersion, key, check));
  EXPECT_EQ(key, "Mine");
  EXPECT_EQ(check, 1);
  EXPECT_EQ(back.GetFreq(), 9);
  EXPECT_TRUE(back.IsLayoutLoaded());
  EXPECT_EQ(back.GetChartType(9), 6);
  EXPECT_TRUE(back.IsSubChartShown(9, 4));
  // Without the template child the style does not load.
  CElement none("<Modes StrKey=\"x\" Freq=\"8\" BCheck=\"0\"/>");
  EXPECT_FALSE(back.LoadChartStyle(none.set.get(), kVersion, key, check));
}

// ---- The installation's pages ----

// The K-line settings elements of a page by their place (page, area, tab); empty text for a
// K-line tab without settings of its own.
std::map<std::string, std::string> KLineModes(IAttrSet* root) {
  std::map<std::string, std::string> out;
  // Pages, areas and tabs are numbered without gaps from 0, and each loop stops at the first index
  // not found. The set has to be opened for reading: one opened for writing makes the child it is
  // asked for, and the walk would not end.
  for (int p = 0;; ++p) {
    CAttrSetPtr page(root->GetChildByKey("Pages", "Index", std::to_string(p)));
    if (!page) break;
    for (int a = 0;; ++a) {
      CAttrSetPtr pane(page->GetChildByKey("Pane", "Index", std::to_string(a)));
      if (!pane) break;
      for (int m = 0;; ++m) {
        CAttrSetPtr modes(pane->GetChildByKey("Modes", "Index", std::to_string(m)));
        if (!modes) break;
        CAttrSetPtr param(modes->GetChild("Param"));
        int type = 0;
        // A tab without a readable mode, or with another mode, is passed over, and the walk goes
        // on with the next tab.
        if (!param || !param->GetAttrInt("Mode", type) || type != CKChartModeData::kModeId)
          continue;
        std::string xml;
        // A missing settings element leaves the text empty, yet the place is still entered in the
        // map. Callers count on that to find the K-line tabs without settings of their own.
        if (CAttrSetPtr mode{modes->GetChildByKey("Mode", "Index", "10")}) mode->GetXml(xml);
        out[std::to_string(p) + "/" + std::to_string(a) + "/" + std::to_string(m)] = xml;
      }
    }
  }
  return out;
}

// The whole page as files keep it.
std::string SavePageXml(CPageSet& set) {
  CXmlDoc doc;
  EXPECT_TRUE(doc.LoadStringA("<Page/>"));
  CAttrSetPtr out(CXmlAttrSet::Create(doc, TRUE));
  std::string xml;
  // The conditions are chained so that nothing is saved into a null set and no text is taken from
  // a failed save. A failure is recorded and the text so far is returned.
  EXPECT_TRUE(out && set.Save(out.get()) && out->GetSaveXml(xml));
  return xml;
}

// A K-line tab without settings of its own charts with a new object's, which the pane frame
// completes and makes the pane's once the tab is shown, and the chart's layout fills in; the page
// then saves them.
void ShowKLineTabs(CPageSet& set, int& shown) {
  // The count goes out through a reference because the ASSERT macros need a function that returns
  // void.
  shown = 0;
  for (int p = 0; p < set.GetPageCount(); ++p) {
    for (int a = 0; a < CPageItem::kMaxAreas; ++a) {
      auto* records = set.GetPage(p)->GetRecords(a);
      if (!records) continue;
      for (const auto& record : *records) {
        if (!record || record->GetMode() != CKChartModeData::kModeId) continue;
        CModeData* data = record->GetCurrentModeData();
        // Only a tab with no current settings gets a new object; creating one regardless would
        // replace settings that were loaded.
        if (!data) data = record->CreateModeData(CKChartModeData::kModeId);
        ASSERT_NE(data, nullptr);
        // Settings that already belong to the pane are neither changed nor counted, so the count
        // is the number of tabs completed here. A second pass over the same pages finds none.
        if (data->HasPaneSettings()) continue;
        data->ApplyDefaults();
        data->SetPaneSettings(TRUE);
        // What a laid-out chart leaves in them: each area's share of the chart's height.
        auto* kline = DYNAMIC_DOWNCAST(CKChartModeData, data);
        ASSERT_NE(kline, nullptr);
        const int freq = kline->GetFreq();
        // The divisor is a floating-point number; with whole numbers the share would be 0. At
        // about 0.601 and 0.199 the shares are not round, so the later comparison also tests how
        // such fractions are written and read.
        kline->SetMainYRatio(freq, 229 / 381.0);
        for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
          if (kline->IsSubChartShown(freq, i)) kline->SetSubYRatio(freq, i, 76 / 381.0);
        ++shown;
      }
    }
  }
}

// Every installation page that holds a K-line pane: a stored K-line settings element reads and
// writes back to the same bytes; the page saved with every K-line tab's settings, read back and
// saved again gives the same bytes, so an unchanged page stays as it was written.
TEST(KChartModeDataTest, InstallationPagesRoundTripByteForByte) {
  // Files keep Big5 whatever resource library the test program holds; back to it at the end.
  struct CodePage {
    // The code page is a global setting, so a guard object sets it and puts it back. Its
    // destructor also runs when an ASSERT leaves the test early, which a plain call at the end
    // would miss.
    CodePage() { SetXmlCodePage(win::CP_BIG5); }
    ~CodePage() { SetXmlCodePage(0); }
  } big5;
  // The pages are looked for beside the test program. If the folder does not exist, the directory
  // iterator throws and the test fails.
  const std::filesystem::path folder = std::filesystem::path(win::GetModuleFolder()) / "System";
  int pages = 0, kpanes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".qop") continue;
    ++pages;
    SCOPED_TRACE(entry.path().string());
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadFile(entry.path().string()));
    CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
    ASSERT_TRUE(root);
    int version = 0;
    // Each page brings its own version, and the same number is used for loading and saving, so old
    // pages are compared in the form they were stored in.
    ASSERT_TRUE(root->GetAttrInt("Version", version));
    const std::map<std::string, std::string> modes = KLineModes(root.get());
    kpanes += static_cast<int>(modes.size());
    for (const auto& [place, original] : modes) {
      // Places with empty text have nothing to compare here, but they have been counted as K-line
      // tabs already.
      if (original.empty()) continue;  // charted with a new object's settings: see below
      CElement in(original);
      CKChartModeData data;
      data.SetPaneSettings(TRUE);
      ASSERT_TRUE(data.LoadAttrs(in.set.get(), version)) << place;
      CElement out("<Mode Index=\"10\"/>", TRUE);
      // Both calls write into the same element, and the comparison covers their combined text,
      // including the order of the attributes.
      data.SaveInitAttr(out.set.get(), version);
      ASSERT_TRUE(data.SaveAttrs(out.set.get(), version));
      EXPECT_EQ(out.Xml(), original) << place;
    }
    if (modes.empty()) continue;

    CPageSet set;
    ASSERT_TRUE(set.Load(root.get(), TRUE));
    {
      // Never shown, a tab without settings of its own gets none written.
      CXmlDoc unshown;
      // Saved before any tab is shown, so the text tells whether merely loading and saving a page
      // adds settings.
      ASSERT_TRUE(unshown.LoadStringA(SavePageXml(set)));
      CAttrSetPtr page(CXmlAttrSet::Create(unshown, FALSE));
      ASSERT_TRUE(page);
      const std::map<std::string, std::string> kept = KLineModes(page.get());
      ASSERT_EQ(kept.size(), modes.size());
      for (const auto& [place, original] : modes) {
        if (original.empty()) {
          // The sizes were compared but not the places; a place that moved makes at() throw and so
          // fails the test as well.
          EXPECT_EQ(kept.at(place), "") << place;
        }
      }
    }
    int shown = 0;
    ShowKLineTabs(set, shown);
    // Exactly the tabs with empty text must have been completed: more would mean stored settings
    // were not recognised, fewer that a tab was missed.
    EXPECT_EQ(shown, std::count_if(modes.begin(), modes.end(),
                                   [](const auto& mode) { return mode.second.empty(); }));
    const std::string written = SavePageXml(set);
    CXmlDoc reread;  // a write set would make the children it is asked for
    ASSERT_TRUE(reread.LoadStringA(written));
    CAttrSetPtr back(CXmlAttrSet::Create(reread, FALSE));
    ASSERT_TRUE(back);
    const std::map<std::string, std::string> saved = KLineModes(back.get());
    ASSERT_EQ(saved.size(), modes.size());
    for (const auto& [place, xml] : saved) {
      EXPECT_NE(xml, "") << place << ": the shown tab's settings are saved";
      // The leading space makes the search match the attribute's whole name and not the end of a
      // longer one.
      EXPECT_NE(xml.find(" Freq="), std::string::npos) << place;
    }
    CPageSet again;
    ASSERT_TRUE(again.Load(back.get(), TRUE));
    ShowKLineTabs(again, shown);
    EXPECT_EQ(shown, 0) << "the saved settings are the pane's own";
    // The first save may add settings to the page, so the original bytes are no measure here. What
    // must hold is that a second load and save changes nothing more.
    EXPECT_EQ(SavePageXml(again), written);
  }
  // Without these two checks, an empty folder or pages without K-line tabs would let the loop pass
  // having compared nothing.
  EXPECT_GT(pages, 0);
  EXPECT_GT(kpanes, 0) << "the installation charts somewhere";
}

}  // namespace
