// The today-deal rows of a holding: sell and buy quantities as whole lots of the holding
// block's differences, the sell row before the buy row, and the eight grid columns.

#include <gtest/gtest.h>

#include "qo/report/QotReportCol.h"
#include "qo/report/ViewTodayDeal.h"
#include "qoTrade/Order.h"

namespace {

COrder TodayDealHolding(int sell, int sellLess, int buy, int buyLess) {
  COrder h;
  h.m_strSymbol = "2330";
  h.m_dPrice = 0;
  h.m_nHolding[TODAY_DEAL_SELL_WORD] = sell;
  h.m_nHolding[TODAY_DEAL_SELL_LESS_WORD] = sellLess;
  h.m_nHolding[TODAY_DEAL_BUY_WORD] = buy;
  h.m_nHolding[TODAY_DEAL_BUY_LESS_WORD] = buyLess;
  return h;
}

TEST(TodayDealRows, QuantitiesAreWholeLotsOfTheDifferences) {
  struct Case {
    int sell, sellLess, buy, buyLess;
    int sellQty, buyQty;
  } cases[] = {
      {1999, 1000, 0, 0, 0, 0},      // 999 shares: no lot
      {2500, 1000, 0, 0, 1000, 0},   // 1500 shares: one lot
      {0, 0, 3200, 1000, 0, 2000},   // buy side
      {1000, 3500, 0, 0, -2000, 0},  // negative: truncated toward zero, no row
  };
  for (const Case& c : cases) {
    const COrder h = TodayDealHolding(c.sell, c.sellLess, c.buy, c.buyLess);
    EXPECT_EQ(GetTodayDealSellQty(h), c.sellQty) << c.sell - c.sellLess;
    EXPECT_EQ(GetTodayDealBuyQty(h), c.buyQty) << c.buy - c.buyLess;
  }
}

TEST(TodayDealRows, AHoldingWithBothDifferencesGivesASellRowThenABuyRow) {
  const auto orders = MakeTodayDealOrders(TodayDealHolding(5000, 2000, 4000, 1000), 1);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0]->m_nOrderType, 5);
  EXPECT_EQ(orders[0]->m_nSide, 'S');
  EXPECT_EQ(orders[0]->m_nVolume, 3000);
  EXPECT_EQ(orders[1]->m_nOrderType, 6);
  EXPECT_EQ(orders[1]->m_nSide, 'B');
  EXPECT_EQ(orders[1]->m_nVolume, 3000);
  for (const auto& o : orders) {
    EXPECT_EQ(o->m_nTradeType, 1);
    EXPECT_EQ(o->m_nPriceType, 0);
    EXPECT_EQ(o->m_strSymbol, "2330");
  }
  EXPECT_TRUE(MakeTodayDealOrders(TodayDealHolding(999, 0, 999, 0), 0).empty());
}

TEST(TodayDealRows, TheGridHasItsEightColumns) {
  int count = 0;
  const ReportColumnDef* defs = GetTodayDealColumns(&count);
  ASSERT_EQ(count, 8);
  EXPECT_EQ(defs[0].pColumnClass, RUNTIME_CLASS(CQotRepColCheck));
  EXPECT_EQ(defs[6].pColumnClass, RUNTIME_CLASS(CQotRepColVol));
  EXPECT_EQ(defs[7].pColumnClass, RUNTIME_CLASS(CQotRepColPrice));
  EXPECT_EQ(defs[7].nWidth, 240);
  for (int i = 0; i < count; ++i) EXPECT_EQ(defs[i].nItemIndex, i);
}

}  // namespace
