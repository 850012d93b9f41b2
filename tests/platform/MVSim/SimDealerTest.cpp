// The broker queue of the simulated Hong Kong stocks: which symbols have it, how it follows the
// day's trades, the records the feed writes and the brokers' names.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MVSim/SimClock.h"
#include "MVSim/SimDealer.h"
#include "SimTestSupport.h"
#include "feed/QuoteRecords.h"

using namespace mvsim;

TEST(SimDealer, HongKongStocksQueueBrokersByLevel) {
  CSimMarket market(Seeded(5));
  const SimSymbol& hk = *market.Master().Find("0700.HK");
  EXPECT_TRUE(HasBrokerQueue(hk));
  EXPECT_FALSE(HasBrokerQueue(*market.Master().Find("2330.TW")));
  EXPECT_FALSE(HasBrokerQueue(*market.Master().Find("HSI.HK")));
  EXPECT_TRUE(BrokerQueueOf(5, *market.Master().Find("2330.TW"), kDay, 10).empty());

  // Before the first trade there is no queue; after it both sides hold levels from 0 on, the
  // best one with a broker, each level with one count.
  EXPECT_TRUE(BrokerQueueOf(5, hk, kDay, 0).empty());
  const auto queue = BrokerQueueOf(5, hk, kDay, 40);
  ASSERT_FALSE(queue.empty());
  std::set<int> sides;
  for (size_t i = 0; i < queue.size(); ++i) {
    const BrokerQueueEntry& e = queue[i];
    sides.insert(e.side);
    EXPECT_GE(e.count, 1);
    if (i > 0 && queue[i - 1].side == e.side) {
      EXPECT_GE(e.level, queue[i - 1].level);
      EXPECT_LE(e.level, queue[i - 1].level + 1);
      if (queue[i - 1].level == e.level) EXPECT_EQ(queue[i - 1].count, e.count);
    } else {
      EXPECT_EQ(e.level, 0);
      EXPECT_NE(e.broker, FIELD_NO_VALUE);
    }
  }
  EXPECT_EQ(sides, (std::set<int>{0, 1}));
  // The same seed and trades give the same queue; another trade another one.
  const auto again = BrokerQueueOf(5, hk, kDay, 40);
  ASSERT_EQ(again.size(), queue.size());
  for (size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(again[i].broker, queue[i].broker);
  const auto next = BrokerQueueOf(5, hk, kDay, 41);
  bool differs = next.size() != queue.size();
  for (size_t i = 0; !differs && i < queue.size(); ++i) differs = next[i].broker != queue[i].broker;
  EXPECT_TRUE(differs);
}

TEST(SimDealer, FeedRecordsAndBrokerNames) {
  CSimMarket market(Seeded(5));
  const SimSymbol& hk = *market.Master().Find("0700.HK");
  const SimMoment at{kDay, 11 * 3600};
  const int n = BrokerQueueCount(market, hk, at);
  ASSERT_GT(n, 0);
  std::vector<SimBrokerQueueRecord> records(static_cast<size_t>(n) + 1);
  auto* out = reinterpret_cast<unsigned char*>(records.data());
  EXPECT_EQ(WriteBrokerQueue(market, hk, at, 0, n + 1, sizeof(SimBrokerQueueRecord), out), n);
  EXPECT_EQ(records[0].nSide, '0');
  EXPECT_EQ(records[0].nLevel, 0);
  EXPECT_EQ(records[static_cast<size_t>(n) - 1].nSide, '1');
  // From an index on, and nothing past the end.
  EXPECT_EQ(WriteBrokerQueue(market, hk, at, n - 1, 5, sizeof(SimBrokerQueueRecord), out), 1);
  EXPECT_EQ(WriteBrokerQueue(market, hk, at, n, 5, sizeof(SimBrokerQueueRecord), out), 0);
  // Before the Hong Kong opening: nothing queued.
  EXPECT_EQ(BrokerQueueCount(market, hk, SimMoment{kDay, 9 * 3600}), 0);

  // Every broker number of a queue falls in a range of the names table, four digits each.
  const std::string rows = HKBrokerInfoRows();
  EXPECT_EQ(rows.substr(0, 10), "0001\t0499\t");
  for (const SimBrokerQueueRecord& r : records) {
    if (r.nBroker == FIELD_NO_VALUE || r.nSide == 0) continue;
    EXPECT_GE(r.nBroker, 1);
    EXPECT_LE(r.nBroker, 8999);
  }
}
