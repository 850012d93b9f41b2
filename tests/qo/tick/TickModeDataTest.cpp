// Settings of the tick page: saved keys, defaults of absent keys, range rules, copies, resets,
// the page type and the child order.
#include "qo/tick/TickModeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/PaneRecord.h"
#include "qo/quote/BenchmarkList.h"
#include "support/AttrElement.h"
#include "support/UiTest.h"

namespace {

using Ids = std::vector<unsigned>;

class TickModeDataTest : public UiTest {};

// Saves onto an empty Mode element and returns the whole XML, so a comparison covers the keys,
// their values and their order. A failed save is recorded without stopping, and the text is still
// returned.
std::string SavedTick(const CTickModeData& data) {
  CElement out("<Mode/>", TRUE);
  EXPECT_TRUE(data.SaveAttrs(out.set.get(), 0));
  return out.Xml();
}

// Hands back the result of the load unchecked, so a test can also expect failure. The object is
// not reset first: values set before the call show whether the load wrote a key or passed it by.
BOOL LoadTick(CTickModeData& data, const std::string& xml) {
  CElement in(xml);
  return data.LoadAttrs(in.set.get(), 0);
}

TEST_F(TickModeDataTest, SettingsTableCreatesTheClassForMode1) {
  CRuntimeClass* pClass = GetModeDataClassTable()->GetClass(1);
  ASSERT_NE(pClass, nullptr);
  EXPECT_STREQ(pClass->m_lpszClassName, "CTickModeData");
  // CreateObject gives a heap object to the caller. The smart pointer frees it even when the
  // ASSERT below leaves the test early; data only borrows it.
  std::unique_ptr<CObject> object(pClass->CreateObject());
  auto* data = DYNAMIC_DOWNCAST(CTickModeData, object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetModeId(), 1);
  EXPECT_TRUE(data->UsesList());
  EXPECT_EQ(data->GetPageType(), 4);
  EXPECT_EQ(data->GetSubchart(), 3);
  EXPECT_EQ(data->GetFreq(), 8);
  EXPECT_EQ(data->GetRankType(), 1);
  EXPECT_EQ(data->GetBenchmarkIndex(), 1);
  // Stops here on null because the next lines dereference the list. Indexes 0 and 1 have a list
  // whose kind equals the index; index 2 yields null, so callers must check before use.
  ASSERT_NE(data->GetBenchmarkList(0), nullptr);
  EXPECT_EQ(data->GetBenchmarkList(0)->GetKind(), 0);
  EXPECT_EQ(data->GetBenchmarkList(1)->GetKind(), 1);
  EXPECT_EQ(data->GetBenchmarkList(2), nullptr);
}

TEST_F(TickModeDataTest, DefaultPageLeavesOutTheConditionalKeysAndReadsTheirDefaults) {
  CTickModeData data;
  const std::string xml = SavedTick(data);
  EXPECT_EQ(
      xml,
      "<Mode ShowTitle=\"1\" ShowGroupInfo=\"0\" LockSymbol=\"0\" Layout=\"4\" Subchart=\"3\" "
      "ShowTab=\"1\" TabAlignType=\"2\" Chart=\"1\" YScale=\"1\" Percent=\"5\" YScaleL=\"0\" "
      "YScaleU=\"0\" YLabel=\"1\" LineColor=\"1\" ShowBenchmark=\"1\" Volume=\"2\" "
      "VolumeScale=\"1\" ShowInd=\"1\" Ind=\"0\" PVHFreq=\"1\" BestBuySellQdtType=\"3\" "
      "PVHZoom=\"0\" FreqType=\"8\" OddTSSimulate=\"0\" Rotate=\"0\" CycleTime=\"5\" "
      "LineWidth=\"2\" RotatePaneID=\"\" SelectRotatePaneID=\"\" SymbolRotate=\"0\" "
      "SymbolCycleTime=\"5\" ShowSymbolID=\"1\" TickDerivedGridSortedCol=\"-1\" "
      "TickDerivedGridSortedState=\"0\" TickCompareGridSortedCol=\"-1\" "
      "TickCompareGridSortedState=\"0\" UseUserFont=\"0\" UseUserList=\"0\" "
      "UseUserSymbol=\"0\" UserSubMode=\"0\" BAVertical=\"0\" BAShow=\"1\" RankType=\"1\" "
      "ShowMOPrice=\"0\" ShowAlertPrice=\"0\" HtmlSetting=\"\" SyncTradeBar=\"0\" "
      "BAMarket=\"1\" NoUpDown=\"0\" TSEMarket=\"1\" SubMarket=\"1\" OpenBAMarket=\"1\" "
      "StockSimBtnState=\"0\" OddPriceDif=\"0\" OddPrice=\"0\" ShowTickChartForOdd=\"1\" "
      "ShowHighLowPriceForOdd=\"0\" ChartCoordTypeForOdd=\"0\" ShowOddPriceDifForOdd=\"1\"/>");

  // Four values are moved off their defaults first, so the load must actively write the default of
  // an absent key: ShowAvgLine goes from 0 back to 1, HTType from 2 back to 0. Keys that were
  // simply skipped would keep the values set here.
  CTickModeData back;
  back.SetShowMaxMinPrice(5);
  back.SetShowAvgLine(0);
  back.SetPreMarketSim(0);
  back.SetHTType(2);
  ASSERT_TRUE(LoadTick(back, xml));
  EXPECT_EQ(back.GetShowMaxMinPrice(), 0);
  EXPECT_EQ(back.GetShowCDP(), 0);
  EXPECT_EQ(back.GetShowAvgLine(), 1);
  EXPECT_EQ(back.GetShowPriceDiff(), 0);
  EXPECT_EQ(back.GetLatestAtTop(), 0);
  EXPECT_EQ(back.GetPreMarketSim(), 1);
  EXPECT_EQ(back.GetHTType(), 0);
  EXPECT_EQ(SavedTick(back), xml);
}

TEST_F(TickModeDataTest, PaneSettingsRoundTripEveryKey) {
  CTickModeData data;
  // Both the saving and the loading object switch this on. The saved text then opens with the
  // font, symbol and list keys, none of which appear in the default page's text.
  data.SetPaneSettings(TRUE);
  data.SetFontSize(14);
  data.SetTextFontFace("T");
  data.SetDigitFontFace("D");
  // The second argument forces the symbol in. Without force the same text is refused while no
  // symbol table is there to tell its kind.
  ASSERT_TRUE(data.SetSymbolID("2330.TW", TRUE, FALSE));
  // The list is saved as its type number, a comma and its text, here "2,G,Sub".
  CListID list(LIST_TYPE_GROUP, "G,Sub");
  data.SetListID(&list);
  data.SetShowTitle(0);
  data.SetShowGroupInfo(1);
  data.SetLockSymbol(1);
  data.SetLayout(2);
  data.SetSubchart(7);
  data.SetTabAlignType(1);
  data.SetPercent(9);
  data.SetShowBenchmark(false);
  data.SetInd(4);
  data.SetPVHFreq(2);
  // 4 here and 6 for PVHZoom are the highest values these setters take; 5 and 7 would be ignored
  // and the round trip would only see defaults.
  data.SetBestBuySellQdtType(4);
  data.SetPVHZoom(6);
  data.SetFreqType(3);
  data.SetRotate(1);
  data.SetRotatePaneID({3, 9, 12});
  data.SetSelectRotatePaneID({9});
  // Column and state are kept apart for each grid id: (4, 1) for the derived grid must not leak
  // into (2, 2) for the compare grid.
  data.SetGridSort(4, 1, CTickModeData::kDerivedGridId);
  data.SetGridSort(2, 2, CTickModeData::kCompareGridId);
  data.SetUserSubMode(1);
  data.SetRankType(2);
  data.SetShowCDP(1);
  data.SetShowAvgLine(0);
  data.SetHtmlSetting("css=1");
  data.SetSyncTradeBar(3);
  data.SetLatestAtTop(1);
  data.SetPreMarketSim(0);
  data.SetHTType(5);
  data.SetOddPrice(7);
  data.SetShowTickChartForOdd(false);
  const std::string xml = SavedTick(data);
  // With a start position of 0, rfind can match only at the front, so a result of 0 means that the
  // text begins with this prefix.
  EXPECT_EQ(xml.rfind("<Mode FontSize=\"14\" TextFontFace=\"T\" DigitFontFace=\"D\" "
                      "SymbolID=\"2330.TW\" WatchListID=\"2,G,Sub\" ShowTitle=\"0\"",
                      0),
            0u)
      << xml;

  CTickModeData back;
  back.SetPaneSettings(TRUE);
  ASSERT_TRUE(LoadTick(back, xml));
  // Runs before the active rotation ids are read. They then equal the selected ids {9}, not the
  // full rotation list {3, 9, 12}.
  back.AfterLoad();
  std::string symbol;
  back.GetSymbolID(symbol);
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(back.GetSelectRotatePaneID(), (Ids{9}));
  EXPECT_EQ(back.GetActiveRotatePaneID(), (Ids{9}));
  int column = 0;
  int state = 0;
  back.GetGridSort(&column, &state, CTickModeData::kCompareGridId);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(state, 2);
  EXPECT_TRUE(back.GetOddPrice());
  EXPECT_EQ(back.GetSyncTradeBar(), 3);
  EXPECT_EQ(SavedTick(back), xml);
}

TEST_F(TickModeDataTest, MissingRequiredKeyFailsAndLeavesTheLaterKeys) {
  CTickModeData data;
  // These two differ from the 1 and 0 in the XML below. Finding them unchanged afterwards shows
  // that the load stopped at the missing key and did not go on.
  data.SetPVHFreq(2);
  data.SetRotate(1);
  // Everything required but "Ind"; the keys read before it take their new values.
  EXPECT_FALSE(
      LoadTick(data,
               "<Mode LockSymbol=\"1\" ShowTitle=\"0\" Layout=\"1\" Subchart=\"5\" "
               "ShowTab=\"0\" Chart=\"1\" YScale=\"1\" Percent=\"5\" YScaleL=\"0\" "
               "YScaleU=\"0\" YLabel=\"1\" LineColor=\"1\" ShowBenchmark=\"0\" "
               "Volume=\"2\" VolumeScale=\"1\" ShowInd=\"1\" PVHFreq=\"1\" Rotate=\"0\"/>"));
  // A failed load is not rolled back: the object now holds a mix of new values and old ones, so a
  // caller that needs the old page must keep its own copy.
  EXPECT_TRUE(data.GetLockSymbol());
  EXPECT_EQ(data.GetLayout(), 1);
  EXPECT_EQ(data.GetSubchart(), 5);
  EXPECT_FALSE(data.GetShowBenchmark());
  EXPECT_EQ(data.GetStoredPVHFreq(), 2);
  EXPECT_EQ(data.GetRotate(), 1);
}

TEST_F(TickModeDataTest, RangeCheckedKeysIgnoreAndRepair) {
  CTickModeData data;
  // A value out of range is ignored, not clamped: PVHZoom 7 leaves the default 0 instead of
  // becoming 6, and BestBuySellQdtType 5 leaves 3 instead of 4.
  data.SetTabAlignType(3);
  EXPECT_EQ(data.GetTabAlignType(), 2);
  data.SetTabAlignType(1);
  EXPECT_EQ(data.GetTabAlignType(), 1);
  data.SetPVHZoom(7);
  EXPECT_EQ(data.GetPVHZoom(), 0);
  data.SetBestBuySellQdtType(5);
  EXPECT_EQ(data.GetBestBuySellQdtType(), 3);
  data.SetRankType(0);
  EXPECT_EQ(data.GetRankType(), 1);

  // A page saved without the four keys stores their missing values; the getters repair them.
  const std::string required =
      "LockSymbol=\"0\" ShowTitle=\"1\" Layout=\"4\" Subchart=\"3\" ShowTab=\"1\" Chart=\"1\" "
      "YScale=\"1\" Percent=\"5\" YScaleL=\"0\" YScaleU=\"0\" YLabel=\"1\" LineColor=\"1\" "
      "ShowBenchmark=\"1\" Volume=\"2\" VolumeScale=\"1\" ShowInd=\"1\" Ind=\"0\"";
  // Loading does not go through the setters' range rule, so the stored value and the getter can
  // differ: an absent RankType is stored as 0 but read as 1. Code that needs a usable value must
  // take the plain getter.
  CTickModeData loaded;
  ASSERT_TRUE(LoadTick(loaded, "<Mode " + required + " PVHZoom=\"9\"/>"));
  EXPECT_EQ(loaded.GetStoredRankType(), 0);
  EXPECT_EQ(loaded.GetRankType(), 1);
  EXPECT_EQ(loaded.GetStoredPVHFreq(), 0);
  EXPECT_EQ(loaded.GetPVHFreq(), 1);
  EXPECT_EQ(loaded.GetPVHZoom(), 0);
  EXPECT_EQ(loaded.GetBestBuySellQdtType(), 3);
  EXPECT_EQ(loaded.GetTabAlignType(), 2);

  // Setters that report a change.
  EXPECT_FALSE(data.SetShowTitle(1));
  EXPECT_TRUE(data.SetShowTitle(0));
  EXPECT_FALSE(data.SetShowTitle(0));
  // Ind starts at 0, so 2 is a change the first time and none the second.
  EXPECT_TRUE(data.SetInd(2));
  EXPECT_FALSE(data.SetInd(2));
}

TEST_F(TickModeDataTest, PageTypeOverrideCopiesAndResets) {
  CTickModeData data;
  EXPECT_EQ(data.GetPageType(), 4);
  data.SetPageType(1);
  EXPECT_EQ(data.GetPageType(), 1);
  // Zero is not a page type here but removes the override, which brings the computed type 4 back.
  data.SetPageType(0);
  EXPECT_EQ(data.GetPageType(), 4);

  CTickModeData source;
  source.SetLayout(5);
  source.SetPageType(1);
  source.SetUserSubMode(1);
  source.SetSubchart(9);
  source.SetSymbolID("2317.TW", TRUE, FALSE);
  CTickModeData target;
  // The override and the user sub-mode belong to the target: after the copy it keeps 2 and 0, not
  // the source's 1 and 1, while layout, sub-chart and symbol come across.
  target.SetPageType(2);
  target.CopyFrom(source);
  EXPECT_EQ(target.GetLayout(), 5);
  EXPECT_EQ(target.GetSubchart(), 9);
  EXPECT_EQ(target.GetForcedPageType(), 2);
  EXPECT_EQ(target.GetUserSubMode(), 0);
  std::string symbol;
  target.GetSymbolID(symbol);
  EXPECT_EQ(symbol, "2317.TW");
  // Both settings share the benchmark lists.
  EXPECT_EQ(target.GetBenchmarkList(0), source.GetBenchmarkList(0));

  CTickModeData resets;
  resets.SetRotatePaneID({1, 2});
  resets.SetSelectRotatePaneID({2});
  // The sub-mode decides what ResetAll may touch. With 1 the rotation lists survive; with 0 the
  // same call empties both. The two calls must come in this order, as the second needs lists that
  // are still filled.
  resets.SetUserSubMode(1);
  resets.ResetAll();
  EXPECT_EQ(resets.GetRotatePaneID(), (Ids{1, 2}));
  resets.SetUserSubMode(0);
  resets.ResetAll();
  EXPECT_TRUE(resets.GetRotatePaneID().empty());
  EXPECT_TRUE(resets.GetSelectRotatePaneID().empty());
}

TEST_F(TickModeDataTest, ChildOrderAndGridSortRecords) {
  CTickModeData data;
  // Holds each id from 0 to 47 exactly once, with some moved behind an anchor, such as 21 behind 5
  // and 30 behind 6.
  Ids expected = {0,  1,  2,  3,  4,  5,  21, 6,  30, 7,  31, 8,  22, 9,  10, 11,
                  12, 13, 14, 20, 15, 16, 17, 25, 24, 23, 32, 33, 34, 35, 18, 19,
                  26, 27, 28, 29, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47};
  EXPECT_EQ(data.GetPaneIDOrder(), expected);
  // An id whose anchor is missing is taken out and not put back.
  data.MovePaneIDAfter(3, 99);
  EXPECT_EQ(data.GetPaneIDOrder().size(), 47u);

  // The 7s are markers. For an id that is not a known grid neither output is written, so callers
  // must initialise both variables. The derived grid still reports its defaults -1 and 0, so the
  // sort given for id 20 did not land there.
  int column = 7;
  int state = 7;
  data.SetGridSort(1, 1, 20);
  data.GetGridSort(&column, &state, 20);
  EXPECT_EQ(column, 7);
  EXPECT_EQ(state, 7);
  data.GetGridSort(&column, &state, CTickModeData::kDerivedGridId);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(state, 0);
}

TEST_F(TickModeDataTest, ParameterTextsSetListAndSymbol) {
  CTickModeData data;
  // Forced symbols are stored as given; an empty text is refused without force.
  EXPECT_FALSE(data.SetSymbolID("", FALSE, FALSE));
  // Without a symbol table no kind is known: refused.
  EXPECT_FALSE(data.SetSymbolID("2330.TW", FALSE, FALSE));

  // A semicolon ends the part that counts, and a bar splits it into symbol and list. This text
  // gives the list "1,Mine"; "5,x" stands behind the semicolon and has no effect.
  data.ParseParam("2330.TW|1,Mine;ignored|5,x", FALSE);
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "1,Mine");
  // A parameter without a list leaves the list alone.
  data.ParseParam("2317.TW", FALSE);
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "1,Mine");
  // Nothing stands in front of the semicolon here, so there is no list to take and the earlier one
  // stays.
  data.ParseParam(";5,a", FALSE);
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "1,Mine");
}

}  // namespace
