// What the bid/ask table reads of a Hong Kong stock's key bound to the engine: the broker queue
// of tick list 29 (the list it reads for the dealer quotes, 9), read afresh on every request, and
// the brokers' names of information kind 7.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StockKeyEngineFixture.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

class StockKeyQueueEngineTest : public StockKeyEngineFixture {
 protected:
  StockKeyQueueEngineTest() : StockKeyEngineFixture("stock-queue-engine") {}
};

TEST_F(StockKeyQueueEngineTest, HongKongQueueAndBrokerNames) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("0700.HK"));
  EXPECT_EQ(key.ModifyHKTickID(TICK_DEALER_QUOTES), TICK_HK_BROKER_QUEUE);
  EXPECT_EQ(key.ModifyHKTickID(TICK_TRADES), TICK_TRADES);
  ASSERT_TRUE(key.UpdateNotsequenceTick(TICK_HK_BROKER_QUEUE));
  const int n = key.GetTickCurrentIndex(TICK_HK_BROKER_QUEUE);
  ASSERT_GT(n, 0);
  EXPECT_EQ(key.GetTickField(TICK_HK_BROKER_QUEUE, 0, FIELD_BROKER_SIDE), '0');
  EXPECT_EQ(key.GetTickField(TICK_HK_BROKER_QUEUE, 0, FIELD_QUEUE_LEVEL), 0);
  EXPECT_GE(key.GetTickField(TICK_HK_BROKER_QUEUE, 0, FIELD_QUEUE_COUNT), 1);
  EXPECT_NE(key.GetTickField(TICK_HK_BROKER_QUEUE, 0, FIELD_QUEUE_BROKER), FIELD_NO_VALUE);
  EXPECT_EQ(key.GetTickField(TICK_HK_BROKER_QUEUE, n - 1, FIELD_BROKER_SIDE), '1');
  // A snapshot: asked again, the key holds one queue (the bids all before the asks), not the
  // new one after the old.
  ASSERT_TRUE(key.UpdateTick(TICK_HK_BROKER_QUEUE));
  bool asks = false, bidAfterAsk = false;
  for (int i = 0; i < key.GetTickCurrentIndex(TICK_HK_BROKER_QUEUE); ++i) {
    const int side = key.GetTickField(TICK_HK_BROKER_QUEUE, i, FIELD_BROKER_SIDE);
    bidAfterAsk = bidAfterAsk || (asks && side == '0');
    asks = asks || side == '1';
  }
  EXPECT_FALSE(bidAfterAsk);

  // A Taiwan stock has no queue.
  CStockKey tw;
  ASSERT_TRUE(tw.Setup("2330.TW"));
  EXPECT_EQ(tw.ModifyHKTickID(TICK_DEALER_QUOTES), TICK_DEALER_QUOTES);
  tw.UpdateNotsequenceTick(TICK_HK_BROKER_QUEUE);
  EXPECT_EQ(tw.GetTickCurrentIndex(TICK_HK_BROKER_QUEUE), 0);

  ASSERT_TRUE(CStockKey::AddInfoData(INFO_HK_BROKERS));
  const StockInfoArray* brokers = CStockKey::GetInfoArray(INFO_HK_BROKERS);
  ASSERT_NE(brokers, nullptr);
  ASSERT_FALSE(brokers->empty());
  ASSERT_EQ(brokers->front().size(), 3u);
  EXPECT_EQ(brokers->front()[0], "0001");
}

}  // namespace
