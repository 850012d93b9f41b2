// The holding pages' rules: which holdings a view shows, the order a clicked cell prepares, the
// Hong Kong page's figures, the query date and the web query page's address.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "qo/report/QuickWebQueryDlg.h"
#include "qo/report/StockHoldingRules.h"
#include "qoTrade/Order.h"

namespace {

// A board-lot stock holding (1000 shares a lot) with the figures given as (index, value).
COrder RuleHolding(std::initializer_list<std::pair<int, int>> figures,
                   int tradeType = NX_TT_NORMAL) {
  // The base figures 7, side S and 1.5 act as markers: a test that still finds them after a rule
  // has run knows the rule left that field alone.
  COrder o;
  o.m_nDealType = DEAL_STOCK;
  o.m_nTradeType = tradeType;
  o.m_strSymbol = "2330";
  o.m_nSide = 'S';
  o.m_nVolume = 7;
  o.m_dPrice = 1.5;
  // Figures not listed keep whatever a new COrder starts with, and the tests count on that being
  // zero. The index is used as given, so it must lie within m_nHolding; the highest one used here
  // is 19.
  for (const auto& [index, value] : figures) o.m_nHolding[index] = value;
  return o;
}

// Each quantity is its own figure less the part of h4 that the other figure cannot cover. With h0
// 5000, h3 3000 and h4 4000, h4 exceeds h3 by 1000, so the first quantity drops to 4000, while h0
// covers all of h4 and the second stays 3000.
TEST(StockHoldingRulesTest, SellQuantitiesSwapTheRolesOfH0AndH3) {
  struct Case {
    int h0, h3, h4, sell, sell2;
  } cases[] = {
      {5000, 3000, 1000, 5000, 3000},  // h4 below both: each its own figure
      {5000, 3000, 4000, 4000, 3000},  // h4 past h3: h0 + h3 - h4
      {2000, 6000, 3000, 2000, 5000},  // h4 past h0: h3 + h0 - h4
      {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const COrder o = RuleHolding({{0, c.h0}, {3, c.h3}, {4, c.h4}});
    EXPECT_EQ(CalcHoldingSellQty(o), c.sell) << c.h0 << " " << c.h3 << " " << c.h4;
    EXPECT_EQ(CalcHoldingSellQty2(o), c.sell2) << c.h0 << " " << c.h3 << " " << c.h4;
  }
}

// Whole lots are counted figure by figure, not from a total: h0 999 and h6 500 make 1499 shares
// together, yet the holding is empty. h3 and h5 count by their difference, so equal amounts cancel
// while either one alone keeps the holding.
TEST(StockHoldingRulesTest, CreditKindViewLeavesOutHoldingsWithoutWholeLots) {
  struct Case {
    const char* name;
    COrder order;
    bool empty;
  } cases[] = {
      {"nothing", RuleHolding({}), true},
      {"only h1", RuleHolding({{1, 5000}}), true},
      {"odd shares only", RuleHolding({{0, 999}, {6, 500}}), true},
      {"h5 cancels h3", RuleHolding({{3, 2000}, {5, 2000}}), true},
      {"a lot held", RuleHolding({{0, 1000}}), false},
      {"h0 and h5 cancel, h0 still a lot", RuleHolding({{0, 1000}, {5, 1000}}), false},
      {"h3 alone", RuleHolding({{3, 1000}}), false},
      {"margin h6", RuleHolding({{6, 3000}}), false},
      {"margin h7", RuleHolding({{7, 1000}}), false},
      {"short h12", RuleHolding({{12, 1000}}), false},
      {"short h13", RuleHolding({{13, 2000}}), false},
      {"only h5", RuleHolding({{5, 1000}}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEmptyTT3Holding(c.order) != 0, c.empty) << c.name;
    // The view must accept exactly the holdings the emptiness check rejects, so a change to one
    // that misses the other fails here.
    EXPECT_EQ(AcceptsHoldingRow(HOLDING_VIEW_TT3, c.order) != 0, !c.empty) << c.name;
  }
}

TEST(StockHoldingRulesTest, ViewsTakeTheirHoldings) {
  const COrder odd = RuleHolding({{19, 25}});
  // Five whole lots and no h18 or h19: enough for the lot view, nothing for the odd-lot view.
  const COrder none = RuleHolding({{0, 5000}});
  const COrder foreign = RuleHolding({}, NX_TT_FOREIGN);
  // Odd lots: h18 or h19 above 0, whatever the rest.
  EXPECT_TRUE(AcceptsHoldingRow(HOLDING_VIEW_TT1, odd));
  EXPECT_TRUE(AcceptsHoldingRow(HOLDING_VIEW_TT1, RuleHolding({{18, 3}})));
  EXPECT_FALSE(AcceptsHoldingRow(HOLDING_VIEW_TT1, none));
  // Views 3 and 4 take every holding they are given.
  EXPECT_TRUE(AcceptsHoldingRow(HOLDING_VIEW_TT9, RuleHolding({})));
  EXPECT_TRUE(AcceptsHoldingRow(HOLDING_VIEW_HK, RuleHolding({})));
  // An unknown view number is refused even for a holding that has whole lots.
  EXPECT_FALSE(AcceptsHoldingRow(7, none));
  // Trade type 9 belongs to view 3 only.
  EXPECT_TRUE(IsHoldingOfView(HOLDING_VIEW_TT9, foreign));
  EXPECT_FALSE(IsHoldingOfView(HOLDING_VIEW_TT9, none));
  EXPECT_FALSE(IsHoldingOfView(HOLDING_VIEW_TT3, foreign));
  EXPECT_FALSE(IsHoldingOfView(HOLDING_VIEW_TT1, foreign));
  EXPECT_TRUE(IsHoldingOfView(HOLDING_VIEW_TT3, none));
  // The Hong Kong view does not look at the trade type, so type 9 passes here too.
  EXPECT_TRUE(IsHoldingOfView(HOLDING_VIEW_HK, foreign));
}

// The rule depends on view, column, hedge setting and whether prices are given. Sides 83 and 66
// are the character codes of S and B; sells take the first price, 101.5, and the buys of columns
// 13 and 18 the second, 99.5. Column 7 gives h6 less h10: 6000 - 500 = 5500. Views 2 and 3 set
// their trade type, 11 or 9, even when the column prepares nothing else.
TEST(StockHoldingRulesTest, ClickedCellsPrepareTheirOrders) {
  const HOLDING_ORDER_PRICES key{TRUE, 101.5, 99.5};
  // The flag decides, not the prices: with FALSE the order keeps its 1.5 instead of taking the
  // zeros.
  const HOLDING_ORDER_PRICES noKey{FALSE, 0, 0};
  // h0 5000, h2 2000, h3 3000, h4 1000, h5 4000, h6 6000, h7 7000, h10 500, h12 9000, h13 8000,
  // h14 1000, h19 37.
  const COrder base = RuleHolding({{0, 5000},
                                   {2, 2000},
                                   {3, 3000},
                                   {4, 1000},
                                   {5, 4000},
                                   {6, 6000},
                                   {7, 7000},
                                   {10, 500},
                                   {12, 9000},
                                   {13, 8000},
                                   {14, 1000},
                                   {19, 37}});
  struct Case {
    const char* name;
    int view, column, hedge;
    HOLDING_ORDER_PRICES prices;
    int volume, side, orderType, tradeType;
    double price;
  } cases[] = {
      // Unchanged: 7 shares, side S, cash, board lots, price 1.5.
      {"view 1 without a key", 1, 1, 1, noKey, 7, 'S', 0, 0, 1.5},
      {"view 1 column 1 no hedge", 1, 1, 0, key, 4000, 83, 0, 0, 101.5},
      {"view 1 column 1 hedge", 1, 1, 1, key, 5000, 83, 0, 0, 101.5},
      {"view 1 column 3 no hedge", 1, 3, 0, key, 7, 'S', 0, 0, 1.5},
      {"view 1 column 3 hedge", 1, 3, 1, key, 3000, 83, 0, 0, 101.5},
      {"view 1 column 5 hedge 1", 1, 5, 1, key, 7, 'S', 0, 0, 1.5},
      {"view 1 column 5 hedge 2", 1, 5, 2, key, 2000, 66, 0, 0, 1.5},
      {"view 1 column 7", 1, 7, 0, key, 5500, 83, 5, 0, 101.5},
      {"view 1 column 12", 1, 12, 0, key, 7000, 83, 6, 0, 101.5},
      {"view 1 column 13", 1, 13, 0, key, 8000, 66, 6, 0, 99.5},
      {"view 1 column 18", 1, 18, 0, key, 8000, 66, 5, 0, 99.5},
      {"view 1 other column", 1, 2, 0, key, 7, 'S', 0, 0, 1.5},
      {"view 2 without a key", 2, 1, 0, noKey, 7, 'S', 0, 0, 1.5},
      {"view 2 column 1", 2, 1, 0, key, 37, 83, 0, 11, 101.5},
      {"view 2 other column", 2, 2, 0, key, 7, 'S', 0, 11, 1.5},
      {"view 3 column 1", 3, 1, 0, key, 5000, 83, 0, 9, 101.5},
      {"view 3 other column", 3, 4, 0, key, 7, 'S', 0, 9, 1.5},
      {"view 4 column 4", 4, 4, 0, key, 7, 83, 0, 0, 101.5},
      {"view 4 column 4 without a key", 4, 4, 0, noKey, 7, 83, 0, 0, 1.5},
      {"view 4 other column", 4, 1, 0, key, 7, 'S', 0, 0, 1.5},
  };
  for (const Case& c : cases) {
    // The rule writes into the order it is given, so each case starts from a fresh copy.
    COrder o = base;
    ApplyHoldingOrderRule(c.view, c.column, c.hedge, c.prices, o);
    EXPECT_EQ(o.m_nVolume, c.volume) << c.name;
    EXPECT_EQ(o.m_nSide, c.side) << c.name;
    EXPECT_EQ(o.m_nOrderType, c.orderType) << c.name;
    EXPECT_EQ(o.m_nTradeType, c.tradeType) << c.name;
    EXPECT_DOUBLE_EQ(o.m_dPrice, c.price) << c.name;
  }
}

TEST(StockHoldingRulesTest, BuyBackNeverGoesBelowNothing) {
  // lots(h5) - lots(h2) = 1 - 3: quantity 0.
  COrder o = RuleHolding({{2, 3000}, {5, 1000}});
  // The difference is -2 lots, which is held at 0 instead of becoming a negative volume. The side
  // still turns to buy.
  ApplyHoldingOrderRule(HOLDING_VIEW_TT3, 5, 2, HOLDING_ORDER_PRICES{TRUE, 10, 9}, o);
  EXPECT_EQ(o.m_nVolume, 0);
  EXPECT_EQ(o.m_nSide, 66);
}

// h1 becomes h3, and h2 becomes h0 + h3 - h4 less the remaining volume: 100 + 20 - 30 - 40 = 50.
// h2 may go negative, and it does not decide the row: with only h4 at 10 it is -10 and there is no
// row.
TEST(StockHoldingRulesTest, HongKongFiguresOfTheHoldingPage) {
  struct Case {
    int h0, h3, h4, remain;
    int h1, h2;
    bool row;
  } cases[] = {
      {10, 0, 10, 0, 0, 0, true},  // h0 alone still makes a row
      {0, 0, 10, 0, 0, -10, false},    {0, 5, 0, 0, 5, 5, true},
      {100, 20, 30, 40, 20, 50, true}, {0, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The 99s in h1 and h2 are stale values that must be overwritten, also when the holding makes
    // no row.
    COrder o = RuleHolding({{0, c.h0}, {1, 99}, {2, 99}, {3, c.h3}, {4, c.h4}});
    o.m_nRemainVol = c.remain;
    EXPECT_EQ(PrepareHKHoldingFigures(o) != 0, c.row) << c.h0 << " " << c.h3 << " " << c.h4;
    EXPECT_EQ(o.m_nHolding[1], c.h1);
    EXPECT_EQ(o.m_nHolding[2], c.h2);
  }
}

TEST(StockHoldingRulesTest, QueryDateIsTheLocalCalendarDay) {
  // 2026-12-18 16:30 UTC is 2026-12-19 00:30 in Taipei.
  EXPECT_EQ(HoldingQueryDate(1797611400), 20261219);
  // One second before midnight in Taipei, 23:59:59, still belongs to the 18th. The date is packed
  // as year, month and day digits.
  EXPECT_EQ(HoldingQueryDate(1797609600 - 1), 20261218);
}

TEST(StockHoldingRulesTest, WebQueryAddressCarriesTheSignedParametersInOrder) {
  // These values are already percent-encoded and must reach the address unchanged; encoding them
  // again would turn %2B into %252B.
  const WEB_QUERY_SIGNATURE sig{"c%2Bv", "202612191305", "e%3D"};
  EXPECT_EQ(BuildWebQueryAddress("https://b.example/q.aspx", "u1", "B2", sig, WEB_QUERY_ORDER),
            "https://b.example/q.aspx?a=u1&b=B2&c=c%2Bv&d=202612191305&e=e%3D&item=1");
  EXPECT_EQ(BuildWebQueryAddress("https://b.example/q.aspx", "u1", "B2", sig, WEB_QUERY_MATCH),
            "https://b.example/q.aspx?a=u1&b=B2&c=c%2Bv&d=202612191305&e=e%3D&item=2");
  // Another kind gets no suffix; an engine that failed leaves c, d and e empty.
  EXPECT_EQ(BuildWebQueryAddress("https://b.example/q.aspx", "u1", "B2", {}, 5),
            "https://b.example/q.aspx?a=u1&b=B2&c=&d=&e=");
  // A user text cannot add parameters of its own.
  const std::string url =
      BuildWebQueryAddress("https://b.example/q.aspx", "u&item=9", "x y", sig, WEB_QUERY_ORDER);
  // The ampersand in the user text has to be escaped, or the text would bring a second item
  // parameter besides the address's own item=1.
  EXPECT_EQ(url.find("&item=9"), std::string::npos) << url;
  EXPECT_EQ(url.find(' '), std::string::npos) << url;
}

}  // namespace
