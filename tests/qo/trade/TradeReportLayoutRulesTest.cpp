// The trade report pane's layout arithmetic: the stacked and side-by-side places, the splitter's
// drag bounds and stored ratio, and the columns each layout shows.

#include <gtest/gtest.h>

#include <algorithm>

#include "qo/trade/TradeReportLayoutRules.h"

namespace {

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

TEST(TradeReportLayoutRules, StackedSplitsTheRestInHalfWithoutARatio) {
  // Rest 0..600 x 50..250 (200 high), band 20: the order grid takes (200 - 20 - 7) / 2 = 86.
  const TradeReportStackedRects r = PlaceTradeReportStacked(CRect(0, 50, 600, 250), FALSE, 0, 20);
  EXPECT_EQ(r.rcOrder, CRect(0, 50, 600, 136));
  EXPECT_EQ(r.rcSplitter, CRect(0, 137, 600, 141));
  EXPECT_EQ(r.rcBand, CRect(0, 142, 600, 162));
  EXPECT_EQ(r.rcMatch, CRect(0, 162, 600, 250));

  // Too low for the band: the order grid gets nothing rather than a negative height.
  const TradeReportStackedRects low = PlaceTradeReportStacked(CRect(0, 50, 600, 60), FALSE, 0, 20);
  EXPECT_EQ(low.rcOrder.Height(), 0);
  EXPECT_GE(low.rcMatch.bottom, low.rcMatch.top);
}

TEST(TradeReportLayoutRules, StackedWithARatioEndsTheOrderGridAboveTheSplitter) {
  const TradeReportStackedRects r = PlaceTradeReportStacked(CRect(0, 50, 600, 250), TRUE, 200, 20);
  EXPECT_EQ(r.rcOrder, CRect(0, 50, 600, 199));
  EXPECT_EQ(r.rcSplitter, CRect(0, 200, 600, 204));
  EXPECT_EQ(r.rcMatch.top, 225);
}

TEST(TradeReportLayoutRules, SideBySidePutsTheSplitterInTheMiddleOrAtItsBoundedPlace) {
  struct Case {
    const char* name;
    BOOL known;
    int left;
    int expected;
  } cases[] = {
      {"middle without a ratio", FALSE, 0, 10 + (400 - 4) / 2},
      {"stored place", TRUE, 150, 150},
      {"left of the rest", TRUE, -30, 10},
      {"past the right", TRUE, 900, 410 - 4},
  };
  for (const Case& c : cases) {
    const TradeReportSideRects r = PlaceTradeReportSide(CRect(10, 30, 410, 130), c.known, c.left);
    EXPECT_EQ(r.rcSplitter, CRect(c.expected, 30, c.expected + 4, 130)) << c.name;
    EXPECT_EQ(r.rcOrder, CRect(10, 30, std::max(10, c.expected - 1), 130)) << c.name;
    EXPECT_EQ(r.rcMatch.left, c.expected + 5) << c.name;
    EXPECT_EQ(r.rcMatch.right, std::max(410, c.expected + 5)) << c.name;
  }
}

TEST(TradeReportLayoutRules, ADragBeyondTheClientStopsAtTheBoundAndStoresItsFraction) {
  // Stacked: between the top area (bottom 48) and the client bottom less the band (300 - 20).
  EXPECT_EQ(TradeReportDragStackedTop(-50, 48, 300, 20), 48);
  EXPECT_EQ(TradeReportDragStackedTop(120, 48, 300, 20), 120);
  EXPECT_EQ(TradeReportDragStackedTop(999, 48, 300, 20), 280);
  EXPECT_DOUBLE_EQ(TradeReportSplitterRatio(280, 300), 280.0 / 300);
  // Side by side: between the client left and the right less the splitter.
  EXPECT_EQ(TradeReportDragSideLeft(-5, 0, 800), 0);
  EXPECT_EQ(TradeReportDragSideLeft(2000, 0, 800), 796);
  EXPECT_DOUBLE_EQ(TradeReportSplitterRatio(796, 800), 796.0 / 800);
  // A client without size stores no ratio.
  EXPECT_EQ(TradeReportSplitterRatio(10, 0), 0.0);
  // And a stored ratio gives the splitter back where it was.
  EXPECT_EQ(TradeReportStackedSplitter(CRect(0, 0, 600, 300), 280.0 / 300),
            CRect(0, 280, 600, 284));
  EXPECT_EQ(TradeReportSideSplitter(CRect(0, 0, 800, 200), 796.0 / 800, 24),
            CRect(796, 24, 800, 200));
}

TEST(TradeReportLayoutRules, ColumnPlansByLayoutMarketAndGrid) {
  // Orders only: a fixed list on the order grid, nothing on the match grid.
  TradeReportColumnPlan stock0 = GetTradeReportColumnPlan(0, 0, FALSE, FALSE);
  EXPECT_TRUE(stock0.bHideAll);
  EXPECT_EQ(stock0.shown, (std::vector<int>{2, 3, 4, 5, 6, 12, 8, 7, 10, 14, 13, 0}));
  const TradeReportColumnPlan match0 = GetTradeReportColumnPlan(0, 0, TRUE, FALSE);
  EXPECT_TRUE(match0.bHideAll);
  EXPECT_TRUE(match0.shown.empty());
  const TradeReportColumnPlan fut0 = GetTradeReportColumnPlan(0, 1, FALSE, FALSE);
  EXPECT_EQ(fut0.shown, (std::vector<int>{1, 2, 3, 4, 10, 5, 6, 8, 11, 14, 0}));
  EXPECT_EQ(fut0.nCaptionColumn, 6);
  EXPECT_EQ(fut0.nCaption, 61138u);

  // Simulated trading never shows the stock order grid's column 6 in layouts 0 and 2.
  for (int layout : {0, 2}) {
    const TradeReportColumnPlan sim = GetTradeReportColumnPlan(layout, 0, FALSE, TRUE);
    if (sim.bHideAll)
      EXPECT_FALSE(Has(sim.shown, 6)) << layout;
    else
      EXPECT_TRUE(Has(sim.hidden, 6)) << layout;
  }
  // Side by side: stock column 11 always hidden, the match grid's column 4 only in simulation.
  const TradeReportColumnPlan stock2 = GetTradeReportColumnPlan(2, 0, FALSE, FALSE);
  EXPECT_FALSE(stock2.bHideAll);
  EXPECT_EQ(stock2.hidden, (std::vector<int>{11}));
  EXPECT_TRUE(GetTradeReportColumnPlan(2, 0, TRUE, FALSE).hidden.empty());
  EXPECT_EQ(GetTradeReportColumnPlan(2, 0, TRUE, TRUE).hidden, (std::vector<int>{4}));
  EXPECT_EQ(GetTradeReportColumnPlan(2, 1, FALSE, FALSE).hidden, (std::vector<int>{9}));
  // Stacked stock: every column by its flag.
  EXPECT_TRUE(GetTradeReportColumnPlan(1, 0, FALSE, TRUE).hidden.empty());
  // Hong Kong: the same lists stacked and side by side.
  for (int layout : {1, 2}) {
    EXPECT_EQ(GetTradeReportColumnPlan(layout, 2, FALSE, FALSE).shown,
              (std::vector<int>{0, 1, 6, 7, 5, 8, 13, 9, 12, 16}));
    EXPECT_EQ(GetTradeReportColumnPlan(layout, 2, TRUE, FALSE).shown,
              (std::vector<int>{7, 10, 3, 2, 5, 4, 6, 12}));
  }
}

TEST(TradeReportLayoutRules, NumberCellsByMarketAndTheirDisplayByLayout) {
  EXPECT_EQ(GetTradeReportAdjustedCells(0), (std::vector<int>{7, 11}));
  EXPECT_EQ(GetTradeReportAdjustedCells(1), (std::vector<int>{5, 9}));
  EXPECT_EQ(GetTradeReportAdjustedCells(2), (std::vector<int>{9, 14}));
  EXPECT_TRUE(GetTradeReportAdjustedCells(3).empty());
  EXPECT_EQ(GetTradeReportCellDisplay(0), 0);
  EXPECT_EQ(GetTradeReportCellDisplay(1), 1);
  EXPECT_EQ(GetTradeReportCellDisplay(2), 1);
}

}  // namespace
