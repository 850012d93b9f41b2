// The trade report pane's settings a main frame keeps in its registry configuration.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/document/UserRegConfig.h"
#include "qo/trade/TradeReportModeData.h"
#include "support/TestAppHost.h"
#include "win/RuntimeClass.h"

namespace {

// The application as far as the registry configuration asks it: its company and product keys.
// An application whose registry keys are the test's own.
class CRegistryApp : public CTestAppHost {
 public:
  // The keys are set in the constructor because SetUp opens the configuration straight after the
  // fixture is built, and they must be in place by then.
  CRegistryApp() {
    m_strAppId = "QOZ";
    m_strCompany = "TradeReportTest";
    m_strProduct = "qoz";
  }
};

class TradeReportModeDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(config.Open(3)); }

  // Declared ahead of config, so it is constructed first and destroyed last: the configuration has
  // an application for the whole of its own life.
  CRegistryApp app;
  CUserRegConfig config;
};

TEST_F(TradeReportModeDataTest, TheRatiosAndTheLayoutGoToTheCommonSection) {
  CTradeReportModeData data;
  // Zero means that no ratio is stored, so a new object starts with both splitters unset and the
  // orders layout.
  EXPECT_EQ(data.GetStackedRatio(), 0.0);
  EXPECT_EQ(data.GetSideRatio(), 0.0);
  EXPECT_EQ(data.GetLayout(), TRADE_REPORT_LAYOUT_ORDERS);
  data.SetStackedRatio(0.3);
  data.SetSideRatio(0.6);
  data.SetLayout(TRADE_REPORT_LAYOUT_SIDE);
  ASSERT_TRUE(data.SaveSettings(&config));
  // Both ratios share one text value, the stacked one first, each with six decimals. Swapping the
  // two would silently exchange the splitters of the layouts.
  EXPECT_EQ(config.LoadString("Setting", "PaneRatio", ""), "0.300000,0.600000");
  // The default of -1 is no layout, so a value that was not written fails here instead of passing
  // as a valid index.
  EXPECT_EQ(config.LoadInt("Setting", "Layout", -1), 2);

  CTradeReportModeData loaded;
  ASSERT_TRUE(loaded.LoadSettings(&config));
  EXPECT_DOUBLE_EQ(loaded.GetStackedRatio(), 0.3);
  EXPECT_DOUBLE_EQ(loaded.GetSideRatio(), 0.6);
  EXPECT_EQ(loaded.GetLayout(), 2);
  ASSERT_TRUE(loaded.SaveSettings(&config));
  EXPECT_EQ(config.LoadString("Setting", "PaneRatio", ""), "0.300000,0.600000") << "same text";

  // A stored index out of range is kept; the pane falls back itself.
  config.SaveInt("Setting", "Layout", 5);
  ASSERT_TRUE(loaded.LoadSettings(&config));
  // Loading does not apply the range check of SetLayout: 5 comes through here, while the last test
  // shows SetLayout ignoring 3 and -1.
  EXPECT_EQ(loaded.GetLayout(), 5);

  EXPECT_FALSE(loaded.SaveSettings(nullptr));
  EXPECT_FALSE(loaded.LoadSettings(nullptr));
  EXPECT_EQ(loaded.GetLayout(), 5) << "nothing changed without a configuration";
}

TEST_F(TradeReportModeDataTest, RatioTextsReadAsFarAsTheyAreNumbers) {
  struct Case {
    const char* text;
    double stacked, side;
  } cases[] = {
      {"", 0.0, 0.0},          {"0.250000", 0.25, 0.0},     {"0.300000,0.600000", 0.3, 0.6},
      {"  .5x,abc", 0.5, 0.0}, {"-1e-1,+2.5E0", -0.1, 2.5}, {",0.7", 0.0, 0.7},
      {"junk", 0.0, 0.0},
  };
  for (const Case& c : cases) {
    double stacked = 9, side = 9;
    // Each side of the comma is read as a leading number: "  .5x" skips the blanks, takes 0.5 and
    // stops at the x, and "abc" gives 0. Nothing is clamped, so -0.1 and 2.5 come out as they
    // stand. The 9s put in beforehand show that both outputs are written even for "junk".
    CTradeReportModeData::ParsePaneRatio(c.text, stacked, side);
    EXPECT_DOUBLE_EQ(stacked, c.stacked) << c.text;
    EXPECT_DOUBLE_EQ(side, c.side) << c.text;
  }
  // Nothing stored: both splitters unset.
  config.SaveString("Setting", "PaneRatio", "");
  CTradeReportModeData data;
  // A ratio set beforehand proves that loading an empty text resets it to 0 and does not leave the
  // old 0.4 standing.
  data.SetStackedRatio(0.4);
  ASSERT_TRUE(data.LoadSettings(&config));
  EXPECT_EQ(data.GetStackedRatio(), 0.0);
  EXPECT_EQ(data.GetSideRatio(), 0.0);
}

TEST_F(TradeReportModeDataTest, OnlyKnownLayoutsAreSetAndCopiesTakeEverything) {
  CTradeReportModeData data;
  data.SetLayout(TRADE_REPORT_LAYOUT_STACKED);
  // An index outside the known layouts, on either side, is ignored and not clamped, so the stacked
  // layout set before stays.
  data.SetLayout(3);
  data.SetLayout(-1);
  EXPECT_EQ(data.GetLayout(), TRADE_REPORT_LAYOUT_STACKED);

  data.SetStackedRatio(0.2);
  data.SetSideRatio(0.8);
  data.SetSyncTradeBar(7);
  data.SetUseUserFont(TRUE);
  CTradeReportModeData copy;
  copy.CopyFrom(data);
  EXPECT_EQ(copy.GetStackedRatio(), 0.2);
  EXPECT_EQ(copy.GetSideRatio(), 0.8);
  EXPECT_EQ(copy.GetLayout(), TRADE_REPORT_LAYOUT_STACKED);
  EXPECT_EQ(copy.GetSyncTradeBar(), 7) << "the base part too";
  EXPECT_TRUE(copy.GetUseUserFont());
  CTradeReportModeData constructed(data);
  EXPECT_EQ(constructed.GetSideRatio(), 0.8);

  // Made by class name, as every settings class.
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTradeReportModeData"));
  // A null here means that the class cannot be found by its name. The unique_ptr owns the object
  // made.
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CModeData)));
}

}  // namespace
