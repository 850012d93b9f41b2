// What the key of the simulated market's FE futures contract bound to the engine reads: the
// pre-market simulated matches (tick list 48) in the trade layout, the period of the simulation
// (extended attribute 23) and the derived orders of its quote (fields 193 to 196).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StockKeyEngineFixture.h"
#include "feed/Fields.h"
#include "feed/QuoteRecords.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

class StockKeyPreMarketTest : public StockKeyEngineFixture {
 protected:
  StockKeyPreMarketTest() : StockKeyEngineFixture("stock-premarket-engine") {}
};

TEST_F(StockKeyPreMarketTest, TheContractsSimulatedMatchesPeriodAndDerivedOrders) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("TXF00.FE"));
  EXPECT_EQ(key.GetExchID(), 3);
  EXPECT_EQ(key.GetSymbolType(), 6);
  EXPECT_EQ(key.GetSubType(), 0);
  std::string period;
  ASSERT_TRUE(key.GetExtAttrField(23, "V1", period));
  EXPECT_EQ(period, "08300845");
  EXPECT_FALSE(key.GetExtAttrField(23, "V2", period));

  // The whole simulation by the engine's morning: 08:30:00 to 08:44:50, every 10 seconds.
  ASSERT_TRUE(key.UpdateTick(TICK_PRE_MARKET_SIM));
  ASSERT_EQ(key.GetTickCurrentIndex(TICK_PRE_MARKET_SIM), 90);
  int total = 0;
  for (int i = 0; i < 90; ++i) {
    EXPECT_EQ(key.GetTickField(TICK_PRE_MARKET_SIM, i, FIELD_TIME), 8 * 3600 + 30 * 60 + 10 * i);
    const int price = key.GetTickField(TICK_PRE_MARKET_SIM, i, FIELD_LAST_PRICE);
    EXPECT_GT(price, 0) << i;
    EXPECT_LT(key.GetTickField(TICK_PRE_MARKET_SIM, i, FIELD_BEST_BID), price) << i;
    EXPECT_GT(key.GetTickField(TICK_PRE_MARKET_SIM, i, FIELD_BEST_ASK), price) << i;
    const int volume = key.GetTickField(TICK_PRE_MARKET_SIM, i, FIELD_TICK_VOLUME);
    EXPECT_GE(volume, 1) << i;
    total += volume;
  }
  EXPECT_EQ(key.GetTickField(TICK_PRE_MARKET_SIM, 89, FIELD_TOTAL_VOLUME), total);
  ASSERT_TRUE(key.UpdateQuote());
  EXPECT_EQ(key.GetTickField(TICK_PRE_MARKET_SIM, 89, FIELD_LAST_PRICE),
            key.GetField(FIELD_OPEN_PRICE))
      << "the last match is the opening";

  // The derived orders beside the best prices, as prices of the contract and volumes.
  const int bid = key.GetField(FIELD_BEST_BID), ask = key.GetField(FIELD_BEST_ASK);
  const int derivedBid = key.GetField(FIELD_DERIVED_BID_PRICE);
  const int derivedAsk = key.GetField(FIELD_DERIVED_ASK_PRICE);
  EXPECT_TRUE(derivedBid == bid || derivedBid == bid - 1) << derivedBid << " " << bid;
  EXPECT_TRUE(derivedAsk == ask || derivedAsk == ask + 1) << derivedAsk << " " << ask;
  EXPECT_GE(key.GetField(FIELD_BID_DEPTH_VOLUME), 1);
  EXPECT_GE(key.GetField(FIELD_ASK_DEPTH_VOLUME), 1);
  std::string text;
  key.GetFieldString(FIELD_DERIVED_BID_PRICE, text, 0);
  EXPECT_EQ(text, std::to_string(derivedBid)) << "a whole-point price";

  // A stock has neither.
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  ASSERT_TRUE(stock.UpdateQuote());
  EXPECT_EQ(stock.GetField(FIELD_DERIVED_BID_PRICE), FIELD_NO_VALUE);
  stock.UpdateTick(TICK_PRE_MARKET_SIM);
  EXPECT_EQ(stock.GetTickCurrentIndex(TICK_PRE_MARKET_SIM), 0);
  EXPECT_FALSE(stock.GetExtAttrField(23, "V1", period));
}

}  // namespace
