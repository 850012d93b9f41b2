// The order queues at the best prices of the simulated Taiwan stocks and the book's levels 6 to
// 10: the list layout, how they follow the trades, the feed's records.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "MVSim/SimClock.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimOrderQueue.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

// Walks the commands after the volumes; false when one is malformed.
bool CommandsWellFormed(const std::vector<int32_t>& list, size_t p, int orders) {
  int n = 0;
  while (p < list.size()) {
    const int type = list[p];
    if (type == 5) {
      if (p + 1 >= list.size() || list[p + 1] < orders) return false;
      p += 2;
    } else if (type == 1 || type == 4) {
      if (p + 1 >= list.size()) return false;
      p += 2 + static_cast<size_t>(list[p + 1]);
    } else if (type == 3) {
      if (p + 1 >= list.size()) return false;
      const int k = list[p + 1];
      for (int i = 0; i < k; ++i)
        if (list[p + 2 + 2 * static_cast<size_t>(i)] >= orders) return false;
      p += 2 + 2 * static_cast<size_t>(k);
    } else {
      return false;
    }
    if (++n > 5) return false;
  }
  return p == list.size();
}

}  // namespace

TEST(SimOrderQueue, TheBestLevelsOrdersAndTheirChanges) {
  CSimMarket market(Seeded(5));
  const SimSymbol& tsmc = *market.Master().Find("2330.TW");
  EXPECT_TRUE(HasOrderQueue(tsmc));
  EXPECT_FALSE(HasOrderQueue(*market.Master().Find("0700.HK")));
  EXPECT_FALSE(HasOrderQueue(*market.Master().Find("TSE.TW")));
  const SimMoment at{kDay, 11 * 3600};
  const SimQuote q = market.Quote(tsmc, at.day, at.seconds);
  for (int list : {TICK_ORDER_QUEUE_BID, TICK_ORDER_QUEUE_ASK}) {
    SCOPED_TRACE(list);
    const bool bid = list == TICK_ORDER_QUEUE_BID;
    const auto values = OrderQueueOf(5, tsmc, at.day, q.trades, bid ? 0 : 1,
                                     q.Get(bid ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1),
                                     q.Get(bid ? FIELD_BID_VOLUME1 : FIELD_ASK_VOLUME1));
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values[0], q.Get(bid ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1));
    const int orders = values[1];
    ASSERT_GT(orders, 0);
    ASSERT_GE(values.size(), static_cast<size_t>(orders) + 2);
    // The orders add up to the level's volume.
    const int64_t sum = std::accumulate(values.begin() + 2, values.begin() + 2 + orders, int64_t{0});
    EXPECT_EQ(sum, q.Get(bid ? FIELD_BID_VOLUME1 : FIELD_ASK_VOLUME1));
    EXPECT_TRUE(CommandsWellFormed(values, static_cast<size_t>(orders) + 2, orders));
    // What the feed counts and writes is that list.
    EXPECT_EQ(OrderQueueCount(market, tsmc, list, at), static_cast<int>(values.size()));
    std::vector<int32_t> records(values.size() + 1);
    auto* out = reinterpret_cast<unsigned char*>(records.data());
    EXPECT_EQ(WriteOrderQueue(market, tsmc, list, at, 0, static_cast<int>(records.size()),
                              sizeof(int32_t), out),
              static_cast<int>(values.size()));
    records.pop_back();
    EXPECT_EQ(records, values);
  }
  // Same seed and trades, same queue; the next trade another one; none before the opening.
  const auto a = OrderQueueOf(5, tsmc, kDay, 40, 0, 5800, 300);
  EXPECT_EQ(a, OrderQueueOf(5, tsmc, kDay, 40, 0, 5800, 300));
  EXPECT_NE(a, OrderQueueOf(5, tsmc, kDay, 41, 0, 5800, 300));
  EXPECT_TRUE(OrderQueueOf(5, tsmc, kDay, 0, 0, 5800, 300).empty());
  EXPECT_EQ(OrderQueueCount(market, tsmc, TICK_ORDER_QUEUE_BID, SimMoment{kDay, 8 * 3600}), 0);
  EXPECT_EQ(OrderQueueCount(market, tsmc, TICK_TRADES, at), 0);
}

TEST(SimOrderQueue, SomeTradesShowEveryKindOfChange) {
  CSimMarket market(Seeded(5));
  const SimSymbol& tsmc = *market.Master().Find("2330.TW");
  bool kinds[6] = {};
  for (int trades = 1; trades <= 200; ++trades) {
    const auto v = OrderQueueOf(5, tsmc, kDay, trades, trades % 2, 5800, 900);
    ASSERT_TRUE(CommandsWellFormed(v, static_cast<size_t>(v[1]) + 2, v[1])) << trades;
    for (size_t p = static_cast<size_t>(v[1]) + 2; p < v.size();) {
      const int type = v[p];
      kinds[type] = true;
      p += type == 5 ? 2 : type == 3 ? 2 + 2 * static_cast<size_t>(v[p + 1])
                                     : 2 + static_cast<size_t>(v[p + 1]);
    }
  }
  for (int type : {1, 3, 4, 5}) EXPECT_TRUE(kinds[type]) << type;
}

TEST(SimOrderQueue, TheBookGoesOnToTenLevels) {
  CSimMarket market(Seeded(5));
  const SimSymbol& tsmc = *market.Master().Find("2330.TW");
  const SimQuote q = market.Quote(tsmc, kDay, 11 * 3600);
  int32_t bid = q.Get(FIELD_BID_PRICE1 + 4), ask = q.Get(FIELD_ASK_PRICE1 + 4);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const int32_t b = q.Get(FIELD_BID_PRICE6 + k), a = q.Get(FIELD_ASK_PRICE6 + k);
    if (b != FIELD_NO_VALUE) {
      EXPECT_LT(b, bid);
      EXPECT_GT(q.Get(FIELD_BID_VOLUME6 + k), 0);
      bid = b;
    }
    if (a != FIELD_NO_VALUE) {
      EXPECT_GT(a, ask);
      EXPECT_GT(q.Get(FIELD_ASK_VOLUME6 + k), 0);
      ask = a;
    }
  }
  EXPECT_NE(q.Get(FIELD_BID_PRICE6), FIELD_NO_VALUE);
  EXPECT_NE(q.Get(FIELD_ASK_PRICE6 + 4), FIELD_NO_VALUE);
}
