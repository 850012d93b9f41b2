// A market index's quote carries its market list's order statistics as of the quote's moment.
#include <gtest/gtest.h>

#include "MVSim/MarketStats.h"
#include "MVSim/SimIndexStats.h"
#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"
#include "feed/Fields.h"

using namespace mvsim;

TEST(SimIndexStats, TheIndexQuoteHoldsTheMarketListAsOfItsMoment) {
  CSimMarket market(Seeded(5));
  for (const char* id : {"TSE.TW", "OTC.TW"}) {
    const SimSymbol& index = *market.Master().Find(id);
    auto day = market.Stats(index, kDay);
    ASSERT_TRUE(day) << id;
    const std::vector<StatsRecord>& list = *day->List(kTickStatsMarket);
    ASSERT_GT(list.size(), 60u) << id;
    // 10:00:30 falls inside the minute that ends at 10:01: the record of 10:00 holds.
    const SimQuote q = market.Quote(index, kDay, 10 * 3600 + 30);
    const StatsRecord* at = nullptr;
    for (const StatsRecord& r : list)
      if (r.time <= q.time) at = &r;
    ASSERT_NE(at, nullptr) << id;
    const StatsFigures& f = at->figures;
    EXPECT_EQ(q.Get(FIELD_BID_ORDERS), f.bidOrders) << id;
    EXPECT_EQ(q.Get(FIELD_BID_ORDER_VOL), f.bidVolume) << id;
    EXPECT_EQ(q.Get(FIELD_ASK_ORDERS), f.askOrders) << id;
    EXPECT_EQ(q.Get(FIELD_ASK_ORDER_VOL), f.askVolume) << id;
    EXPECT_EQ(q.Get(FIELD_TRADES), f.trades) << id;
    EXPECT_EQ(q.Get(FIELD_TRADE_VOL), f.tradeVolume) << id;
    EXPECT_EQ(q.Get(FIELD_BID_AVG_ORDER), AverageHundredths(f.bidVolume, f.bidOrders)) << id;
    EXPECT_EQ(q.Get(FIELD_TRADE_AVG), AverageHundredths(f.tradeVolume, f.trades)) << id;
    EXPECT_GT(f.bidOrders, 0) << id;
    // A later moment holds as much or more: the figures are the day's so far.
    const SimQuote later = market.Quote(index, kDay, 12 * 3600);
    EXPECT_GE(later.Get(FIELD_TRADES), q.Get(FIELD_TRADES)) << id;
    // Before the first minute has ended there is no record.
    EXPECT_EQ(market.Quote(index, kDay, 9 * 3600 + 10).Get(FIELD_BID_ORDERS), FIELD_NO_VALUE) << id;
  }
  // A stock keeps its own book's figures and no averages; another index has none.
  EXPECT_EQ(market.Quote(*market.Master().Find("2330.TW"), kDay, 36000).Get(FIELD_TRADE_AVG),
            FIELD_NO_VALUE);
  EXPECT_EQ(market.Quote(*market.Master().Find("HSI.HK"), kDay, 36000).Get(FIELD_BID_ORDERS),
            FIELD_NO_VALUE);
}

TEST(SimIndexStats, AveragesAreHundredthsRoundedAndMissingWithoutACount) {
  struct Case {
    int64_t volume, count;
    int32_t want;
  } cases[] = {{1000, 3, 33333},       {2, 3, 67}, {1, 200, 1}, {1, 201, 0}, {5, 0, FIELD_NO_VALUE},
               {-1, 3, FIELD_NO_VALUE}};
  for (const Case& c : cases)
    EXPECT_EQ(AverageHundredths(c.volume, c.count), c.want) << c.volume << "/" << c.count;
}
