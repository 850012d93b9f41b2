// The computing of the Hong Kong page's modules without windows: in/out ratio texts and the
// strip's text row places, the quote summary's averages, ratios, spreads and scrolling.
#include "qo/tick/TickQuoteHKModuleRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/Messages.h"

namespace {

using namespace hk_module;

TEST(HKModuleRatioTest, RatioTexts) {
  struct Case {
    const char* name;
    const char* field80;
    bool ticks, volume;
    const char* left;
    const char* right;
  } cases[] = {
      {"54.70% splits", "54.70%", true, true, "45.30", "54.70%"},
      {"no ticks", "54.70%", false, true, "0.00%", "0.00%"},
      {"no volume", "54.70%", true, false, "0.00%", "0.00%"},
      {"empty field", "", true, true, "0.00%", "0.00%"},
      {"dash field", "--", true, true, "0.00%", "0.00%"},
      {"all outer", "100.00%", true, true, "0.00", "100.00%"},
  };
  for (const Case& c : cases) {
    std::string left, right;
    InOutRatioTexts(c.field80, c.ticks, c.volume, &left, &right);
    EXPECT_EQ(left, c.left) << c.name;
    EXPECT_EQ(right, c.right) << c.name;
  }
}

TEST(HKModuleRatioTest, InformationChangesRedrawForTheirSymbolTypesTable) {
  struct Case {
    int table, symbolType;
    bool redraws;
  } cases[] = {{1, 12, true}, {5, 27, true}, {1, 27, false}, {5, 12, false},
               {1, 2, false}, {3, 12, false}, {-1, 12, false}};
  for (const Case& c : cases)
    EXPECT_EQ(InfoChangeRefreshes(c.table, c.symbolType), c.redraws)
        << "table " << c.table << ", symbol type " << c.symbolType;
}

TEST(HKModuleRatioTest, RefreshUntilARealRatio) {
  EXPECT_TRUE(RatioNeedsRefresh("0.00%", "0.00%"));
  EXPECT_TRUE(RatioNeedsRefresh("100.00%", "0.00%"));
  EXPECT_FALSE(RatioNeedsRefresh("45.30", "54.70%"));
}

TEST(HKModuleRatioTest, TextRowPlaces) {
  RatioRowWidths w;
  w.nLeft = 3;
  w.nRight = 197;
  w.nHalf = 100;
  w.w9 = 6;
  w.wCaptionIn = 12;
  w.wCaptionOut = 12;
  w.wLeftText = 30;
  w.wRightText = 36;
  const RatioRowPlaces p = PlaceRatioRow(w);
  EXPECT_EQ(p.captionIn[0], 3);
  EXPECT_EQ(p.captionIn[1], 3 + 12 + 2);
  EXPECT_EQ(p.leftText[0], 17);
  EXPECT_EQ(p.leftText[1], 17 + 9 + 36);
  // Right-aligned at the row's end: 197 - 36 is right of both lower bounds.
  EXPECT_EQ(p.rightText[0], 161);
  EXPECT_EQ(p.rightText[1], 197);
  EXPECT_EQ(p.captionOut[0], 100);
  EXPECT_EQ(p.captionOut[1], 155);

  // A narrow row: the right percentage is pushed right past the half and the caption.
  w.nRight = 120;
  const RatioRowPlaces narrow = PlaceRatioRow(w);
  EXPECT_EQ(narrow.rightText[0], 12 + 100 + 6);
  EXPECT_EQ(narrow.captionOut[1], narrow.rightText[0] - 6);
}

TEST(HKModuleSummaryTest, AverageClose) {
  const std::vector<std::string> closes = {"10", "20", "30", "40", "50",
                                           "60", "70", "80", "90", "100"};
  // History already holds today: the first ten closes.
  EXPECT_EQ(AverageCloseText(closes, 10, 200, 20270104, 20270104), "55.000");
  // Today not in the history yet: the price and nine closes.
  EXPECT_EQ(AverageCloseText(closes, 10, 200, 20270104, 20270101), "65.000");
  // No price: the ten closes again.
  EXPECT_EQ(AverageCloseText(closes, 10, 0, 20270104, 20270101), "55.000");
  // Twenty days from ten records: a close is missing.
  EXPECT_EQ(AverageCloseText(closes, 20, 200, 20270104, 20270101), "--");
}

TEST(HKModuleSummaryTest, RatioPriceOverAndSpreads) {
  EXPECT_EQ(RatioText(0.05, true, "0.05", "x", "/10k"), "500.0/10k");
  EXPECT_EQ(RatioText(2.5, true, "2.50", "x", "/10k"), "2.50x");
  EXPECT_EQ(RatioText(0, false, "--", "x", "/10k"), "--");
  EXPECT_EQ(PriceOverText(30.0, 2.0), "15.000");
  EXPECT_EQ(PriceOverText(30.0, 0), "--");
  EXPECT_EQ(SpreadText(3000, 5, 2), "0.050");
  EXPECT_EQ(SpreadText(3000, 5, 0), "0.500");
  EXPECT_EQ(SpreadText(0, 5, 2), "--");
}

TEST(HKModuleSummaryTest, ScrollRows) {
  struct Case {
    const char* name;
    UINT code, thumb;
    int first, visible, target;
  } cases[] = {
      {"line down at 12 of 10 stays", SB_LINEDOWN, 0, 12, 10, 12},
      {"line down at 5 of 10", SB_LINEDOWN, 0, 5, 10, 6},
      {"line up at 0 stays 0", SB_LINEUP, 0, 0, 10, 0},
      {"page up clamps", SB_PAGEUP, 0, 4, 10, 0},
      {"page down from 0", SB_PAGEDOWN, 0, 0, 10, 10},
      {"page down near the end", SB_PAGEDOWN, 0, 5, 10, 12},
      {"thumb 7", SB_THUMBPOSITION, 7, 0, 10, 7},
      {"thumb 22 ignored", SB_THUMBPOSITION, 22, 3, 10, -1},
      {"other code", SB_ENDSCROLL, 0, 3, 10, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollFirstRow(c.code, c.thumb, c.first, c.visible, 22), c.target) << c.name;
}

}  // namespace
