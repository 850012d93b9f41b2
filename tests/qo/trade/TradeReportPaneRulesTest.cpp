// The trade report pane's market, tab, layout and account choices, and its column sets.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "qo/report/QotReportCol.h"
#include "qo/trade/TradeReportPaneColumns.h"
#include "qo/trade/TradeReportPaneRules.h"

namespace {

// Checks the plain functions behind the trade report pane: integers, account keys and strings go
// in, and a tab state, a layout, an index into a list or a column table comes out, with no window
// made. Markets are numbered 0 to 2 and are a different numbering from account types, and most of
// the cases turn on how one maps to the other. The tests share no state, so they can run in any
// order.
TEST(TradeReportPaneRulesTest, AccountTypesByMarketAndTheMarketOfAnAccount) {
  struct Case {
    int type;
    BOOL stock, futopt, hk;
    int market;
  } cases[] = {
      {0, TRUE, TRUE, TRUE, 0},     {1, TRUE, FALSE, FALSE, 0}, {4, TRUE, FALSE, FALSE, 0},
      {2, FALSE, TRUE, FALSE, 1},   {3, FALSE, FALSE, TRUE, 2}, {5, FALSE, FALSE, FALSE, 0},
      {-1, FALSE, FALSE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(TradeReportMarketAccepts(0, c.type), c.stock);
    EXPECT_EQ(TradeReportMarketAccepts(1, c.type), c.futopt);
    EXPECT_EQ(TradeReportMarketAccepts(2, c.type), c.hk);
    // Types 5 and -1 give market 0 although no market accepts them, and type 0 gives market 0
    // although all three accept it. A result of 0 therefore does not show that the stock market
    // takes the type; only TradeReportMarketAccepts answers that.
    EXPECT_EQ(TradeReportMarketOfType(c.type), c.market);
  }
  // Market 3 lies past the last one and refuses even type 0, which markets 0 to 2 accept.
  EXPECT_FALSE(TradeReportMarketAccepts(3, 0));
  EXPECT_EQ(TradeReportMarketOfSyncType(2), 1);
  EXPECT_EQ(TradeReportMarketOfSyncType(0), -1) << "a view-sync of type 0 presses no tab";
  // The result is an account type, not a market number: type 3 is the one that market 2 alone
  // accepts.
  EXPECT_EQ(TradeReportLastTradeType(2), 3);
}

TEST(TradeReportPaneRulesTest, MarketTabsFollowTheListedAccounts) {
  // Visible and enabled are separate answers. With futures accounts only, tab 1 is enabled but
  // hidden, like its two neighbours. Type 9 in the third case belongs to no market, so it opens no
  // tab.
  struct Case {
    const char* name;
    std::vector<int> types;
    BOOL visible[3], enabled[3];
  } cases[] = {
      {"only futures: all hidden", {2, 2}, {FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE}},
      {"only type 0: all three", {0}, {TRUE, TRUE, TRUE}, {TRUE, TRUE, TRUE}},
      {"stock and Hong Kong", {1, 3, 9}, {TRUE, FALSE, TRUE}, {TRUE, FALSE, TRUE}},
      {"none", {}, {FALSE, FALSE, FALSE}, {FALSE, FALSE, FALSE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradeReportTabState tabs[3];
    ComputeTradeReportTabs(c.types, tabs);
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(tabs[m].bVisible, c.visible[m]) << m;
      EXPECT_EQ(tabs[m].bEnabled, c.enabled[m]) << m;
    }
  }
  EXPECT_FALSE(TradeReportNewsIconShown(1));
  EXPECT_TRUE(TradeReportNewsIconShown(2));
}

TEST(TradeReportPaneRulesTest, LayoutButtonAndDockingChanges) {
  EXPECT_EQ(TradeReportToggleLayout(0), 2);
  EXPECT_EQ(TradeReportToggleLayout(2), 0);
  EXPECT_EQ(TradeReportToggleLayout(1), 1) << "stacked is never changed by the button";
  EXPECT_EQ(TradeReportToggleLayout(7), 2) << "out of range is orders only";
  EXPECT_EQ(TradeReportEffectiveLayout(-1), 0);
  // Positions 0 and 1 stack the grids from any layout listed here. Positions 2 and 3 turn stacked
  // into side by side, and positions 4 and -1 leave the layout as it was.
  struct Case {
    int layout, position, expected;
  } cases[] = {
      {0, 0, 1}, {2, 1, 1}, {1, 1, 1},
      {1, 2, 2}, {1, 3, 2}, {0, 2, 0},  // docked at the top, orders only stays
      {2, 3, 2}, {1, 4, 1}, {0, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TradeReportLayoutForDock(c.layout, c.position), c.expected)
        << c.layout << " at " << c.position;
  EXPECT_EQ(TradeReportInitialLayout(0), 1);
  EXPECT_EQ(TradeReportInitialLayout(1), 1);
  EXPECT_EQ(TradeReportInitialLayout(3), 2);
}

TEST(TradeReportPaneRulesTest, AccountChoices) {
  // The choices below return an index into this list, or -1. Its order matters, because without a
  // usable last-traded id the first account that the market accepts is taken.
  const std::vector<TradeReportAccountKey> accounts = {
      {"S1", 1}, {"F1", 2}, {"A0", 0}, {"F2", 2}, {"s1", 4}};
  EXPECT_EQ(ChooseTradeReportAccount(accounts, 1, TRUE, "F2"), 3) << "last traded wins";
  EXPECT_EQ(ChooseTradeReportAccount(accounts, 1, FALSE, "F2"), 1) << "view-sync off: first";
  EXPECT_EQ(ChooseTradeReportAccount(accounts, 1, TRUE, "S1"), 1)
      << "a last-traded id of another market is not taken";
  EXPECT_EQ(ChooseTradeReportAccount(accounts, 2, FALSE, ""), 2) << "type 0 serves Hong Kong";
  // The last-traded id is in the list, but market 0 does not accept type 2, so nothing is chosen.
  EXPECT_EQ(ChooseTradeReportAccount({{"F1", 2}}, 0, TRUE, "F1"), -1);
  EXPECT_EQ(FindTradeReportAccount(accounts, "F1", 2), 1);
  EXPECT_EQ(FindTradeReportAccount(accounts, "F1", 0), -1) << "the key holds the type";
  EXPECT_EQ(FindTradeReportMainAccount(accounts, "S1"), 4) << "any case, the last wins";
  EXPECT_EQ(FindTradeReportMainAccount(accounts, ""), -1);
}

TEST(TradeReportPaneRulesTest, QueryRefusalTexts) {
  EXPECT_EQ(TradeReportQueryRefusal(0, 3), 37449u);
  EXPECT_EQ(TradeReportQueryRefusal(2, 0), 37450u);
  EXPECT_EQ(TradeReportQueryRefusal(3, 2), 37451u);
}

TEST(TradeReportPaneColumnsTest, EveryMarketHasItsTwoSets) {
  struct Case {
    int market;
    BOOL match;
    int count, checkItem;
  } cases[] = {
      {0, FALSE, 20, 2}, {0, TRUE, 9, -1},  {1, FALSE, 18, 1},
      {1, TRUE, 8, -1},  {2, FALSE, 18, 0}, {2, TRUE, 13, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.market * 2 + c.match);
    int n = 0;
    const ReportColumnDef* defs = GetTradeReportColumns(c.market, c.match, &n);
    ASSERT_NE(defs, nullptr);
    ASSERT_EQ(n, c.count);
    // Positions in a table need not follow the cell indexes, so the indexes are gathered in a set.
    // For 18 columns it must hold 18 different values with 17 as the largest.
    std::set<int> items;
    // Stays -1 for the match tables, which have no check column.
    int nCheck = -1;
    for (int i = 0; i < n; ++i) {
      items.insert(defs[i].nItemIndex);
      if (defs[i].pColumnClass == RUNTIME_CLASS(CQotRepColCheck)) {
        nCheck = defs[i].nItemIndex;
        EXPECT_EQ(defs[i].nWidth, 19);
        EXPECT_EQ(defs[i].nIcon, 8);
        EXPECT_EQ(defs[i].bEditable, 1);
      } else {
        EXPECT_EQ(defs[i].pColumnClass, RUNTIME_CLASS(CQotReportCol));
      }
    }
    EXPECT_EQ(static_cast<int>(items.size()), n) << "each cell index once";
    EXPECT_EQ(*items.rbegin(), n - 1);
    EXPECT_EQ(nCheck, c.checkItem);
  }
  // Starts at a wrong value to show that an unknown market sets the count to 0 as well as
  // returning null.
  int n = 5;
  EXPECT_EQ(GetTradeReportColumns(3, FALSE, &n), nullptr);
  EXPECT_EQ(n, 0);
}

TEST(TradeReportPaneColumnsTest, FlagsOfTheNamedColumns) {
  int n = 0;
  const ReportColumnDef* stock = GetTradeReportColumns(0, FALSE, &n);
  // 51002, the order number: not sortable, left, not fitted.
  EXPECT_EQ(stock[3].nCaption, 51002u);
  EXPECT_EQ(stock[3].nWidth, 57);
  EXPECT_EQ(stock[3].bSortable, 0);
  EXPECT_EQ(stock[3].nAlignment, 4);
  // A right-aligned price, a hidden-by-default column and the last one.
  EXPECT_EQ(stock[7].nAlignment, 6);
  EXPECT_EQ(stock[7].bVisible, 1);
  EXPECT_EQ(stock[8].bVisible, 0);
  EXPECT_EQ(stock[19].nCaption, 51027u);
  EXPECT_EQ(stock[19].nWidth, 38);
  EXPECT_EQ(stock[19].bSortable, 0);
  EXPECT_EQ(stock[19].bFitToContent, 0);
  // The futures table lists cell 14 before 12 and 13.
  const ReportColumnDef* fut = GetTradeReportColumns(1, FALSE, &n);
  // Position and cell index part here: position 12 shows cell 14 and position 13 shows cell 12.
  // Code that reads a record's cell has to go by nItemIndex, not by the place in the table.
  EXPECT_EQ(fut[12].nItemIndex, 14);
  EXPECT_EQ(fut[12].nCaption, 51031u);
  EXPECT_EQ(fut[13].nItemIndex, 12);
  const ReportColumnDef* hk = GetTradeReportColumns(2, FALSE, &n);
  // The last of the 18 columns, yet sortable, unlike the last stock column: the flags belong to
  // the column and not to its position.
  EXPECT_EQ(hk[17].nCaption, 51023u);
  EXPECT_EQ(hk[17].bSortable, 1);
  EXPECT_EQ(hk[17].bVisible, 0);
  EXPECT_EQ(hk[17].nWidth, 60);
}

}  // namespace
