// A futures contract's own order statistics (lists 2 and 33), by the market statistics' model.
#include <gtest/gtest.h>

#include "MVSim/MarketStats.h"
#include "MVSim/SimBidAsk.h"
#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"

using namespace mvsim;

TEST(SimBidAsk, DayFuturesCountTheirOwnOrdersMinuteByMinute) {
  CSimMarket a(Seeded(5)), b(Seeded(5));
  const CSymbolMaster& master = a.Master();
  EXPECT_TRUE(HasOwnOrderStats(*master.Find("FITX00.TF")));
  // A night session, an index, a stock, an option: none of their own.
  for (const char* id : {"FITXN00.TF", "TSE.TW", "2330.TW", "TXO22600L6.TF"})
    EXPECT_FALSE(HasOwnOrderStats(*master.Find(id))) << id;
  const SimSymbol& future = *master.Find("FITX00.TF");
  EXPECT_TRUE(IsStatsMarket(future));
  auto day = a.Stats(future, kDay);
  auto twin = b.Stats(*b.Master().Find("FITX00.TF"), kDay);
  ASSERT_TRUE(day && twin);
  const auto& list = *day->List(kTickStatsMarket);
  // 08:45 to 13:45: a record per minute, cumulative, the same figures in list 33.
  ASSERT_EQ(list.size(), 300u);
  EXPECT_EQ(list.front().time, 8 * 3600 + 46 * 60);
  for (size_t r = 0; r < list.size(); ++r) {
    ASSERT_EQ(list[r].figures, (*day->List(kTickStatsAll))[r].figures) << r;
    ASSERT_EQ(list[r].figures, (*twin->List(kTickStatsMarket))[r].figures) << r;
    if (r == 0) continue;
    ASSERT_GE(list[r].figures.bidOrders, list[r - 1].figures.bidOrders) << r;
    ASSERT_GE(list[r].figures.askOrders, list[r - 1].figures.askOrders) << r;
    ASSERT_GE(list[r].figures.trades, list[r - 1].figures.trades) << r;
  }
  // Every trade of the day counts once; both sides took orders.
  auto data = a.Day(future, kDay);
  ASSERT_TRUE(data);
  EXPECT_EQ(list.back().figures.trades, static_cast<int64_t>(data->ticks.size()));
  EXPECT_GT(list.back().figures.bidOrders, list.back().figures.trades / 2);
  EXPECT_GT(list.back().figures.askOrders, list.back().figures.trades / 2);
  for (int kind : {kTickStatsStocks, kTickStatsFunds, kTickStatsEtf, kTickStatsWarrant})
    EXPECT_TRUE(day->List(kind)->empty()) << kind;
  // As of 09:00:30 the records of the minutes that ended by then.
  EXPECT_EQ(a.StatsCount(future, kTickStatsMarket, kDay, 9 * 3600 + 30), 15);
}
