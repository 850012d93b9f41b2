// The signal pane's settings: what a new object holds, the condition records and their text,
// the condition alerts put into the active alerts, the defaults brought in line, and a save and
// load that keeps every key (and the ones it does not know).

#include "qo/alert/SignalModeData.h"

#include <gtest/gtest.h>

#include "support/AttrElement.h"

namespace {

// The saved XML serves as a comparison of whole settings: two objects with the same text hold the
// same saved keys.
std::string Saved(const CModeData& data) {
  CElement out("<Mode/>", TRUE);
  EXPECT_TRUE(data.SaveAttrs(out.set.get(), 0));
  return out.Xml();
}

TEST(SignalModeDataTest, NewSettingsHoldTheDefaults) {
  const CSignalModeData data;
  EXPECT_EQ(data.GetModeId(), 8);
  EXPECT_EQ(data.GetType(), 1);
  EXPECT_EQ(data.GetSpeed(), 2);
  EXPECT_EQ(data.GetShowTab(), 1);
  EXPECT_EQ(data.GetRotate(), 0);
  EXPECT_EQ(data.GetCycleTime(), 3);
  EXPECT_EQ(data.GetShowDB(), 1);
  EXPECT_EQ(data.GetAllFieldSort(), (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(data.GetSelectField(), (std::vector<UINT>{2, 3, 4, 5, 6}));
  // No hub in this program: the first Taiwan alert.
  EXPECT_EQ(data.GetAlertID(), (std::vector<std::string>{"AL000001.TW"}));
  EXPECT_EQ(data.GetAlertSelectID(), data.GetAlertID());
  // The six market switches are all on: with values of 0 or 1, only six ones add up to 6.
  EXPECT_EQ(data.GetTSE() + data.GetOTC() + data.GetHKSTOCK() + data.GetHKFUTOPT() +
                data.GetSHSHANGHAI() + data.GetSHSHENZHEN(),
            6);
  EXPECT_EQ(data.GetFilterByExch(), 0);
  EXPECT_TRUE(data.GetExchID().empty());
  EXPECT_TRUE(data.GetConditions().empty());
  for (int i = 0; i < CSignalModeData::kMarketCount; ++i) {
    EXPECT_EQ(data.GetFilterByPrice(i), 0);
    EXPECT_EQ(data.GetAvgVol(i), 0);
  }
}

TEST(SignalModeDataTest, MarketAccessorsIgnoreIndicesOutsideTheSixMarkets) {
  CSignalModeData data;
  // The two indices just outside 0 to 5. Setters do nothing there, and getters answer -1, which
  // differs from the 0 an unset market holds.
  for (int i : {-1, 6}) {
    data.SetPrice(i, 12);
    data.SetFilterByAvgVol(i, 1);
    EXPECT_EQ(data.GetPrice(i), -1);
    EXPECT_EQ(data.GetFilterByPrice(i), -1);
    EXPECT_EQ(data.GetFilterByAvgVol(i), -1);
    EXPECT_EQ(data.GetAvgVol(i), -1);
  }
  data.SetPrice(5, 1250);
  EXPECT_EQ(data.GetPrice(5), 1250);
}

TEST(SignalModeDataTest, ConditionTextKeepsOnlyRecordsWithValues) {
  // A record holds the market, the row within it, the on switch, the values and the place in the
  // alert list. The second one has no values and is left out of the text, so list[2] comes back as
  // read[1]. The place is not written either; the records compare equal because it is -1 on both
  // sides.
  std::vector<AlertCondition> list = {
      {1, 0, 1, {150}, -1}, {1, 1, 0, {}, -1}, {7, 0, 0, {20, 4}, -1}};
  const std::string text = CSignalModeData::FormatCondition(list);
  EXPECT_EQ(text, "1,0,1,150;7,0,0,20,4");
  const std::vector<AlertCondition> read = CSignalModeData::ParseCondition(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], list[0]);
  EXPECT_EQ(read[1], list[2]);
  EXPECT_TRUE(CSignalModeData::ParseCondition("").empty());
}

TEST(SignalModeDataTest, EnabledConditionsReplaceTheConditionAlerts) {
  CSignalModeData data;
  // AL000134.TW and AL000058.HK are condition alerts that are already active. They are taken out
  // and put back behind the ordinary ids, which keep their order.
  data.SetAlertID({"AL000001.TW", "AL000134.TW", "AL000058.HK", "AL000002.TW"});
  data.SetConditions(
      {{8, 1, 1, {3}, -1}, {1, 0, 1, {100}, -1}, {7, 0, 0, {15}, -1}, {7, 1, 1, {4}, -1}});
  data.ApplyConditions();
  // Markets 1, 7, 8 in that order, after the ids that are no condition alerts.
  EXPECT_EQ(data.GetAlertID(),
            (std::vector<std::string>{"AL000001.TW", "AL000002.TW", "AL000134.TW", "AL000058.HK",
                                      "AL000065.SH"}));
  // The records stay in their own order and only learn where their alert went: the one for market
  // 1 is at 2, the one for market 7 at 3 and the one for market 8 at 4.
  const std::vector<AlertCondition>& c = data.GetConditions();
  EXPECT_EQ(c[1].nListIndex, 2);
  EXPECT_EQ(c[3].nListIndex, 3);
  EXPECT_EQ(c[0].nListIndex, 4);
  EXPECT_EQ(c[2].nListIndex, -1) << "a condition that is off gets no alert";
}

TEST(SignalModeDataTest, DefaultsRepairTheColumnsAndFollowTheExchanges) {
  CSignalModeData data;
  // Three columns are not a full set of eight, so the default order has to replace them.
  data.SetAllFieldSort({0, 1, 2});
  data.SetHKSTOCK(0);
  data.SetHKFUTOPT(0);
  data.SetSHSHENZHEN(0);
  // These codes turn on the switches cleared above and the exchange filter, even though the
  // switches were set to 0 explicitly.
  data.SetExchID({7, 9});
  data.SetAlertID({});
  data.ApplyDefaults();
  EXPECT_EQ(data.GetAllFieldSort(), (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(data.GetHKSTOCK(), 1);
  EXPECT_EQ(data.GetHKFUTOPT(), 1);
  EXPECT_EQ(data.GetSHSHENZHEN(), 1);
  EXPECT_EQ(data.GetFilterByExch(), 1);
  EXPECT_EQ(data.GetAlertID(), (std::vector<std::string>{"AL000001.TW"}));

  CSignalModeData kept;
  // Unusual but complete: each of the eight columns appears once, so ApplyDefaults must leave the
  // order alone.
  kept.SetAllFieldSort({0, 1, 6, 5, 4, 3, 2, 7});
  kept.SetExchID({1});
  kept.ApplyDefaults();
  EXPECT_EQ(kept.GetAllFieldSort(), (std::vector<UINT>{0, 1, 6, 5, 4, 3, 2, 7}));
  EXPECT_EQ(kept.GetFilterByExch(), 0) << "code 1 sets nothing";
}

TEST(SignalModeDataTest, SaveLoadAndCopyKeepEveryKey) {
  CSignalModeData data;
  data.SetType(2);
  data.SetSpeed(3);
  data.SetRotate(1);
  data.SetCycleTime(40);
  data.SetShowDB(0);
  data.SetAllFieldSort({0, 1, 6, 5, 4, 3, 2, 7});
  data.SetSelectField({6, 3});
  data.SetAlertSelectID({"AL000003.TW", "AL000057.HK"});
  data.SetAlertID({"AL000057.HK"});
  data.SetExchID({1, 7});
  data.SetOTC(0);
  data.SetFilterByPrice(4, 1);
  data.SetPrice(4, 1550);
  data.SetAvgVol(5, 300);
  data.SetSymbolList(1);
  data.SetWatchListID(CListID(1, "ID_2"));
  data.SetConditions({{1, 0, 1, {120}, -1}});
  // An attribute that the settings do not know must survive a load and a save, so that saving does
  // not lose it.
  CElement element("<Mode Later=\"x\"/>");
  CSignalModeData withUnknown;
  ASSERT_TRUE(withUnknown.LoadAttrs(element.set.get(), 0));
  const std::string unknownXml = Saved(withUnknown);
  EXPECT_NE(unknownXml.find("Later=\"x\""), std::string::npos);

  const std::string xml = Saved(data);
  CElement in(xml);
  CSignalModeData loaded;
  ASSERT_TRUE(loaded.LoadAttrs(in.set.get(), 0));
  // Comparing the text covers every key that is saved. The watch list and the conditions are also
  // compared directly, which would reveal a value lost already in the first save.
  EXPECT_EQ(Saved(loaded), xml);
  EXPECT_EQ(loaded.GetWatchListID().GetText(), "1,ID_2");
  EXPECT_EQ(loaded.GetConditions(), data.GetConditions());

  CSignalModeData copy;
  copy.CopyFrom(loaded);
  EXPECT_EQ(Saved(copy), xml);

  // A column list that is not all numbers makes the whole load fail.
  CElement bad("<Mode AllFieldSort=\"0,x\"/>");
  CSignalModeData refused;
  EXPECT_FALSE(refused.LoadAttrs(bad.set.get(), 0));
}

}  // namespace
