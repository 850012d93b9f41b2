// The quick report pane's settings: the round trip of every key, the pane ratio texts, the keys
// written only when they say something, the guarded setters and the layout a loaded page opens
// with by the active service's trade kinds.
#include "qo/dockpane/QuickReportModeData.h"

#include <gtest/gtest.h>

#include <string>

#include "support/AttrElement.h"

namespace {

// Exercises the quick report pane's settings by writing them to an XML element, reading them back
// and comparing getters. Loading goes through this helper when it must succeed; tests that expect
// a refusal or need old values in place call LoadAttrs themselves. A load parses, range-checks and
// then fixes the layout by the active service's trade kinds, so a layout read back can differ from
// the one in the text. The helper's check is an EXPECT, so a failed load is reported with its XML
// and the caller still gets the object.
CQuickReportModeData QrLoaded(const std::string& xml) {
  CQuickReportModeData data;
  CElement in(xml);
  EXPECT_TRUE(data.LoadAttrs(in.set.get(), 0)) << xml;
  return data;
}

TEST(QuickReportModeData, SettingsRoundTrip) {
  CQuickReportModeData data;
  // The font keys depend on this flag: with it unset, a font size of 12 is not written at all, as
  // the next test shows.
  data.SetPaneSettings(TRUE);
  data.SetFontSize(12);
  data.SetTextFontFace("Noto Sans");
  data.SetDigitFontFace("DejaVu Sans Mono");
  // Ratios are written with six decimals. 0.375 and 0.5 survive that exactly, whereas a third
  // would come back as 0.333333 and miss the double comparison.
  data.SetPaneRatio1(0.375);
  data.SetPaneRatio2(0.5);
  // Layout 16 passes the fix-up on load unchanged; 14 or 17 would come back as 0 or 1 here.
  data.SetLayout(16);
  data.SetMiniTradeDealType(5);
  data.SetSyncTradeBar(1);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(Attr(out, "PaneRatio"), "0.375000,0.500000");
  EXPECT_EQ(Attr(out, "Layout"), "16");
  EXPECT_EQ(Attr(out, "MiniTradeDealType"), "5");
  EXPECT_EQ(Attr(out, "SyncTradeBar"), "1");
  EXPECT_EQ(Attr(out, "FontSize"), "12");

  const CQuickReportModeData loaded = QrLoaded(out.Xml());
  EXPECT_EQ(loaded.GetModeId(), 15);
  EXPECT_DOUBLE_EQ(loaded.GetPaneRatio1(), 0.375);
  EXPECT_DOUBLE_EQ(loaded.GetPaneRatio2(), 0.5);
  EXPECT_EQ(loaded.GetLayout(), 16);
  EXPECT_EQ(loaded.GetMiniTradeDealType(), 5);
  EXPECT_EQ(loaded.GetSyncTradeBar(), 1);
  EXPECT_EQ(loaded.GetFontSize(), 12);
  EXPECT_EQ(loaded.GetTextFontFace(), "Noto Sans");
  EXPECT_EQ(loaded.GetDigitFontFace(), "DejaVu Sans Mono");

  CQuickReportModeData copy;
  copy.CopyFrom(loaded);
  EXPECT_DOUBLE_EQ(copy.GetPaneRatio1(), 0.375);
  EXPECT_DOUBLE_EQ(copy.GetPaneRatio2(), 0.5);
  EXPECT_EQ(copy.GetLayout(), 16);
  EXPECT_EQ(copy.GetMiniTradeDealType(), 5);
  EXPECT_EQ(copy.GetSyncTradeBar(), 1);
  EXPECT_EQ(copy.GetTextFontFace(), "Noto Sans");
}

TEST(QuickReportModeData, KeysWrittenOnlyWhenTheySaySomething) {
  CQuickReportModeData data;  // no pane settings, trade-bar sync 0
  data.SetFontSize(12);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  for (const char* key : {"SyncTradeBar", "FontSize", "TextFontFace", "DigitFontFace"})
    EXPECT_EQ(Attr(out, key), "<absent>") << key;
  EXPECT_EQ(Attr(out, "PaneRatio"), "0.000000,0.000000");
  EXPECT_EQ(Attr(out, "Layout"), "0");
  EXPECT_EQ(Attr(out, "MiniTradeDealType"), "0");
  EXPECT_FALSE(data.SaveAttrs(nullptr, 0));
  EXPECT_FALSE(data.LoadAttrs(nullptr, 0));

  // Fonts are read whenever present, and a missing sync reads as 0 over an old value.
  CQuickReportModeData loaded;
  // Starting from 1 proves that the load itself resets the value when the key is absent.
  loaded.SetSyncTradeBar(1);
  CElement in("<Mode FontSize=\"14\" TextFontFace=\"A\" DigitFontFace=\"B\"/>");
  ASSERT_TRUE(loaded.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(loaded.GetFontSize(), 14);
  EXPECT_EQ(loaded.GetTextFontFace(), "A");
  EXPECT_EQ(loaded.GetDigitFontFace(), "B");
  EXPECT_EQ(loaded.GetSyncTradeBar(), 0);
}

TEST(QuickReportModeData, PaneRatioTexts) {
  struct Case {
    const char* xml;
    double r1, r2;
  } const cases[] = {
      {"<Mode PaneRatio=\"0.25,0.75\"/>", 0.25, 0.75},
      {"<Mode PaneRatio=\"0.4\"/>", 0.4, 0},
      {"<Mode PaneRatio=\"\"/>", 0, 0},
      {"<Mode/>", 0, 0},
      {"<Mode PaneRatio=\",0.5\"/>", 0, 0.5},
      {"<Mode PaneRatio=\"0.5,\"/>", 0.5, 0},
  };
  for (const Case& c : cases) {
    CQuickReportModeData data;
    // The 9s are markers no case contains, so an expected 0 must come from the load: a missing or
    // empty part overwrites the old ratio.
    data.SetPaneRatio1(9);
    data.SetPaneRatio2(9);
    CElement in(c.xml);
    ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0)) << c.xml;
    EXPECT_DOUBLE_EQ(data.GetPaneRatio1(), c.r1) << c.xml;
    EXPECT_DOUBLE_EQ(data.GetPaneRatio2(), c.r2) << c.xml;
  }
  // A text that is no number is refused and leaves the settings as they were.
  for (const char* bad : {"<Mode PaneRatio=\"half\" Layout=\"2\"/>",
                          "<Mode PaneRatio=\"0.5,0.5,0.5\" Layout=\"2\"/>",
                          "<Mode Layout=\"two\"/>"}) {
    // The first two texts also hold a valid Layout of 2. That 12 survives shows nothing is stored
    // until the whole element has parsed.
    CQuickReportModeData data;
    data.SetPaneRatio1(0.3);
    data.SetLayout(12);
    CElement in(bad);
    EXPECT_FALSE(data.LoadAttrs(in.set.get(), 0)) << bad;
    EXPECT_DOUBLE_EQ(data.GetPaneRatio1(), 0.3) << bad;
    EXPECT_EQ(data.GetLayout(), 12) << bad;
  }
}

TEST(QuickReportModeData, GuardedSettersAndDefaults) {
  CQuickReportModeData data;
  // 19 and 7 are the highest values accepted; 20, 8 and -1 lie just outside and must leave them
  // standing.
  data.SetLayout(19);
  data.SetMiniTradeDealType(7);
  for (int bad : {20, -1}) data.SetLayout(bad);
  data.SetMiniTradeDealType(8);
  data.SetMiniTradeDealType(-1);
  EXPECT_EQ(data.GetLayout(), 19);
  EXPECT_EQ(data.GetMiniTradeDealType(), 7);

  // Out-of-range values from a page are not taken; ApplyDefaults drops the retired layouts.
  const CQuickReportModeData loaded =
      QrLoaded("<Mode Layout=\"25\" MiniTradeDealType=\"9\" PaneRatio=\"1,2\"/>");
  // A number out of range does not fail the load, unlike a text that is no number; the field just
  // stays at 0.
  EXPECT_EQ(loaded.GetLayout(), 0);
  EXPECT_EQ(loaded.GetMiniTradeDealType(), 0);
  for (int layout : {6, 7, 8}) {
    CQuickReportModeData d;
    d.SetLayout(layout);
    d.SetMiniTradeDealType(3);
    d.ApplyDefaults();
    EXPECT_EQ(d.GetLayout(), layout == 8 ? 8 : 0) << layout;
    EXPECT_EQ(d.GetMiniTradeDealType(), 3);
  }
}

TEST(QuickReportModeData, LayoutFixUpByTradeKinds) {
  using quick_report::FixLoadedLayout;
  // Without bit 0x10, layouts 9 and 14 fall to 0, and 10 and 17 to 1. Layout 5 stays if 0x10 is
  // set, else 0x01 gives 3 and 0x02 gives 4. Layout 13 tests the bits in another order, 0x01,
  // 0x02, then 0x10, so 0x12 gives 4 and not 5. With no bits, 5 and 13 stay.
  struct Case {
    int layout;
    unsigned bits;
    int fixed;
  } const cases[] = {
      {9, 0x01, 0},    {14, 0x03, 0},  {10, 0x01, 1},  {17, 0x00, 1},  {9, 0x10, 9},
      {17, 0x11, 17},  {5, 0x01, 3},   {5, 0x02, 4},   {5, 0x00, 5},   {5, 0x11, 5},
      {13, 0x03, 3},   {13, 0x02, 4},  {13, 0x10, 5},  {13, 0x00, 13}, {13, 0x12, 4},
      {0, 0x00, 0},    {11, 0x00, 11}, {19, 0x00, 19}, {3, 0x10, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FixLoadedLayout(c.layout, c.bits), c.fixed) << c.layout << " bits " << c.bits;

  // Without a trade login the active service supports no Hong Kong trading.
  EXPECT_EQ(QrLoaded("<Mode Layout=\"14\"/>").GetLayout(), 0);
  EXPECT_EQ(QrLoaded("<Mode Layout=\"17\"/>").GetLayout(), 1);
  EXPECT_EQ(QrLoaded("<Mode Layout=\"12\"/>").GetLayout(), 12);
}

}  // namespace
