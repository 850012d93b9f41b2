/*
 * Checks how the settings of the bid/ask pane are read from an XML element, repaired, queried,
 * copied and written back. Tests pass the attribute set of a CElement to LoadAttrs and read the
 * result through getters; the saving ones hand a second element to SaveAttrs and look at the raw
 * attribute texts. Loading and repairing are two steps: LoadAttrs takes a stored frequency even if
 * it is no valid one, and ApplyDefaults corrects it later. No window is opened here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/PaneRecord.h"
#include "qo/bidask/BidAskModeData.h"
#include "support/AttrElement.h"

namespace {

// The ten chart ids expected where no list was given: from GetChartIDs after a load without
// "ChartID", and from GetTabChartIDs even on settings never loaded.
const std::vector<UINT> kAllKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(BidAskModeDataTest, MissingKeysTakeTheirDefaultsAndUnknownOnesSurviveASave) {
  CElement in(
      R"(<Mode Index="7" Init="1" ID="OTC.TW" Freq="101" Future="x,y" ShowCol="1,0,1,1,1,1,1,1,1,1,1,1,0" Spare="2"/>)");
  CBidAskModeData data;
  // Set before the load, so that the check further down can tell a kept value from one reset to 0.
  data.SetBidAskSet(2, 9);
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(data.GetID(), "OTC.TW");
  EXPECT_EQ(data.GetFreq(), 101);
  EXPECT_EQ(data.GetType(), 5);
  EXPECT_EQ(data.GetDataMode(), 1);
  EXPECT_EQ(data.GetCycleTime(), 5);
  EXPECT_EQ(data.GetLineWidth(), 2);
  EXPECT_EQ(data.GetUpDownLimit(), 1);
  EXPECT_EQ(data.GetShowChart(), 1);
  EXPECT_EQ(data.GetChartIDs(), kAllKinds);
  EXPECT_EQ(data.GetSelectChartIDs(), kAllKinds);
  // "ShowCol" is positional with thirteen entries. Its second and last are 0, which hides columns
  // 1 and 12.
  EXPECT_EQ(data.IsColumnShown(1), 0);
  EXPECT_EQ(data.IsColumnShown(12), 0);
  // "BidAskSet" absent: the values stay as they were.
  EXPECT_EQ(data.GetBidAskSet(2), 9);

  data.SetType(7);
  data.SetShowTab(0);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  // "Future" and "Spare" mean nothing to the settings and are written back unchanged. "Init" was
  // in the input too, but is not carried over.
  EXPECT_EQ(Attr(out, "Future"), "x,y");
  EXPECT_EQ(Attr(out, "Spare"), "2");
  EXPECT_EQ(Attr(out, "Init"), "<absent>");
  EXPECT_EQ(Attr(out, "Type"), "7");
  EXPECT_EQ(Attr(out, "ShowTab"), "0");
  EXPECT_EQ(Attr(out, "ShowTable"), "<absent>");
  EXPECT_EQ(Attr(out, "ShowTitle"), "<absent>");
  EXPECT_EQ(Attr(out, "DataMode"), "1");
  EXPECT_EQ(Attr(out, "BidAskSet"), "0,0,9,0");

  // Reading the saved element into fresh settings proves that both directions agree on key names
  // and formats.
  CBidAskModeData back;
  ASSERT_TRUE(back.LoadAttrs(out.set.get(), 0));
  EXPECT_EQ(back.GetType(), 7);
  EXPECT_EQ(back.GetShowTab(), 0);
  EXPECT_EQ(back.GetBidAskSet(2), 9);
  EXPECT_EQ(back.IsColumnShown(1), 0);
  EXPECT_EQ(back.GetOtherAttrs(), data.GetOtherAttrs());
}

TEST(BidAskModeDataTest, ShowTableOffWithTabOnWritesOnlyShowTable) {
  CBidAskModeData data;
  data.SetShowTable(0);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(Attr(out, "ShowTable"), "0");
  EXPECT_EQ(Attr(out, "ShowTab"), "<absent>");
  // The id lists of settings never loaded are empty and saved so.
  EXPECT_EQ(Attr(out, "ChartID"), "");
  EXPECT_EQ(Attr(out, "ID"), "TSE.TW");
  EXPECT_EQ(Attr(out, "Freq"), "105");
}

TEST(BidAskModeDataTest, StoredFrequenciesMapAndRepair) {
  // The short forms 1 and 5 become 101 and 105 during the load. 3 and 104 load as they stand, and
  // only ApplyDefaults turns them into 105.
  struct Case {
    const char* stored;
    int loaded;
    int repaired;
  } cases[] = {{"1", 101, 101}, {"5", 105, 105},   {"115", 115, 115},
               {"3", 3, 105},   {"101", 101, 101}, {"104", 104, 105}};
  for (const Case& c : cases) {
    CElement in(std::string("<Mode ID=\"TSE.TW\" Freq=\"") + c.stored + "\"/>");
    CBidAskModeData data;
    ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0)) << c.stored;
    EXPECT_EQ(data.GetFreq(), c.loaded) << c.stored;
    data.ApplyDefaults();
    EXPECT_EQ(data.GetFreq(), c.repaired) << c.stored;
  }
}

TEST(BidAskModeDataTest, LoadFailsWithoutIdOrFreqOrOnABadValue) {
  // The reasons differ: no ID, no Freq, a type that is no number, two column flags instead of
  // thirteen, and a negative chart id.
  for (const char* xml : {R"(<Mode Freq="105"/>)", R"(<Mode ID="TSE.TW"/>)",
                          R"(<Mode ID="TSE.TW" Freq="105" Type="abc"/>)",
                          R"(<Mode ID="TSE.TW" Freq="105" ShowCol="1,1"/>)",
                          R"(<Mode ID="TSE.TW" Freq="105" ChartID="1,-2"/>)"}) {
    CElement in(xml);
    CBidAskModeData data;
    EXPECT_FALSE(data.LoadAttrs(in.set.get(), 0)) << xml;
  }
  // Keys read before the failure keep their new values.
  CElement in(R"(<Mode ShowTitle="0" ID="OTC.TW"/>)");
  CBidAskModeData data;
  EXPECT_FALSE(data.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(data.GetShowTitle(), 0);
  EXPECT_EQ(data.GetID(), "OTC.TW");
}

TEST(BidAskModeDataTest, ApplyDefaultsRepairsTheTypeAndShowsTheTable) {
  // With {0, 0, 5} neither chart nor table is shown, so the table is switched on. With {1, 0, 0}
  // the chart is there and the table may stay hidden. Types 0 and 11 become 5, while 10 is kept.
  struct Case {
    int chart, table, type;
    int wantTable, wantType;
  } cases[] = {{0, 0, 5, 1, 5}, {1, 0, 0, 0, 5}, {0, 1, 11, 1, 5}, {1, 1, 10, 1, 10}};
  for (const Case& c : cases) {
    CBidAskModeData data;
    data.SetShowChart(c.chart);
    data.SetShowTable(c.table);
    data.SetType(c.type);
    data.ApplyDefaults();
    EXPECT_EQ(data.GetShowTable(), c.wantTable);
    EXPECT_EQ(data.GetShowChart(), c.chart);
    EXPECT_EQ(data.GetType(), c.wantType);
  }
}

TEST(BidAskModeDataTest, TabChartIdsFollowTheSelection) {
  CBidAskModeData data;
  EXPECT_TRUE(data.GetChartIDs().empty());
  EXPECT_EQ(data.GetTabChartIDs(), kAllKinds);
  data.SetChartIDs({2, 4});
  data.SetSelectChartIDs({4});
  EXPECT_EQ(data.GetTabChartIDs(), std::vector<UINT>({4}));
  // The selection comes first, then the chart ids, and with both empty the full list of ten.
  data.SetSelectChartIDs({});
  EXPECT_EQ(data.GetTabChartIDs(), std::vector<UINT>({2, 4}));
}

TEST(BidAskModeDataTest, IndexedValuesOutsideTheirRange) {
  CBidAskModeData data;
  // Columns run from 0 to 12. Writing to 13 or -1 changes nothing, and reading there answers 1, as
  // for a shown column.
  data.ShowColumn(13, 0);
  data.ShowColumn(-1, 0);
  data.ShowColumn(11, 0);
  EXPECT_EQ(data.IsColumnShown(13), 1);
  EXPECT_EQ(data.IsColumnShown(-1), 1);
  EXPECT_EQ(data.IsColumnShown(11), 0);
  // These values have indexes 0 to 3; outside them a read answers 0.
  data.SetBidAskSet(4, 7);
  data.SetBidAskSet(3, 7);
  EXPECT_EQ(data.GetBidAskSet(4), 0);
  EXPECT_EQ(data.GetBidAskSet(3), 7);
}

TEST(BidAskModeDataTest, CopyTakesEverySettingAndTheKeptAttributes) {
  CElement in(R"(<Mode ID="OTC.TW" Freq="115" Later="1" ChartID="3"/>)");
  CBidAskModeData src;
  ASSERT_TRUE(src.LoadAttrs(in.set.get(), 0));
  // Changed after the load, so the copy has to take the current values and not just the loaded
  // attributes.
  src.SetTopDownSize(120, 80);
  src.ShowColumn(4, 0);
  src.SetFontSize(15);
  CBidAskModeData copy;
  copy.CopyFrom(src);
  EXPECT_EQ(copy.GetID(), "OTC.TW");
  EXPECT_EQ(copy.GetFreq(), 115);
  int top = 0, down = 0;
  copy.GetTopDownSize(top, down);
  EXPECT_EQ(top, 120);
  EXPECT_EQ(down, 80);
  EXPECT_EQ(copy.IsColumnShown(4), 0);
  EXPECT_EQ(copy.GetChartIDs(), std::vector<UINT>({3}));
  EXPECT_EQ(copy.GetFontSize(), 15);
  EXPECT_EQ(copy.GetModeId(), 7);
  EXPECT_EQ(copy.GetOtherAttrs(), src.GetOtherAttrs());
  // The default list is the copy's own, not the source's "ChartID".
  copy.SetChartIDs({});
  EXPECT_EQ(copy.GetTabChartIDs(), kAllKinds);
}

TEST(BidAskModeDataTest, TheSettingsClassTableCreatesThemForPaneTypeSeven) {
  CPaneRecord record;
  CModeData* data = record.CreateModeData(7);
  ASSERT_NE(data, nullptr);
  EXPECT_NE(DYNAMIC_DOWNCAST(CBidAskModeData, data), nullptr);
  EXPECT_EQ(data->GetModeId(), 7);
  // The settings can also be created under this second class name. CreateObject leaves the new
  // object to its caller, hence the unique_ptr.
  std::unique_ptr<CObject> unused(CRuntimeClass::CreateObject("CBidAskModeData_Unused"));
  EXPECT_NE(DYNAMIC_DOWNCAST(CBidAskModeData, unused.get()), nullptr);
}

}  // namespace
