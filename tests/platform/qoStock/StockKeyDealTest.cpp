// What a money-market symbol's key bound to the engine reads of its trades: each record a deal
// with its serial, class, sub-class, term and record kind (fields 220 to 224) beside time, rate
// and amount; other symbols' trades have no deal fields. An emerging stock's key reads its unit
// and its dealers' quotes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "StockKeyEngineFixture.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

class StockKeyDealEngineTest : public StockKeyEngineFixture {
 protected:
  StockKeyDealEngineTest() : StockKeyEngineFixture("stock-deal-engine") {}
};

TEST_F(StockKeyDealEngineTest, MoneyMarketTradesAreDeals) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("SIRQ.TW"));
  EXPECT_EQ(key.GetSymbolType(), 32);
  ASSERT_TRUE(key.UpdateTick(TICK_TRADES));
  const int n = key.GetTickCurrentIndex(TICK_TRADES);
  ASSERT_GT(n, 20);  // an hour of deals by 10:00
  struct Deal {
    int cls, sub, term;
  };
  std::map<int, Deal> deals;
  int amendments = 0;
  for (int i = 0; i < n; ++i) {
    const int time = key.GetTickField(TICK_TRADES, i, FIELD_TIME);
    EXPECT_GE(time, 9 * 3600) << i;
    EXPECT_LE(time, 10 * 3600) << i;
    EXPECT_GT(key.GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE), 0) << i;
    EXPECT_GT(key.GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME), 0) << i;
    const int serial = key.GetTickField(TICK_TRADES, i, FIELD_DEAL_SERIAL);
    const Deal d{key.GetTickField(TICK_TRADES, i, FIELD_DEAL_CLASS),
                 key.GetTickField(TICK_TRADES, i, FIELD_DEAL_SUB_CLASS),
                 key.GetTickField(TICK_TRADES, i, FIELD_DEAL_TERM)};
    EXPECT_GT(serial, 0) << i;
    EXPECT_TRUE(d.cls >= 1 && d.cls <= 5) << i;
    EXPECT_TRUE(d.sub >= 1 && d.sub <= 2) << i;
    EXPECT_GT(d.term, 0) << i;
    const int kind = key.GetTickField(TICK_TRADES, i, FIELD_DEAL_RECORD_KIND);
    if (kind == 0) {
      EXPECT_FALSE(deals.count(serial)) << "a deal's serial is its own";
      deals[serial] = d;
      continue;
    }
    // A correction or cancellation names an earlier deal and keeps its class and term.
    ASSERT_TRUE(kind == 1 || kind == 2) << i;
    ++amendments;
    ASSERT_TRUE(deals.count(serial)) << i;
    EXPECT_EQ(deals[serial].cls, d.cls);
    EXPECT_EQ(deals[serial].sub, d.sub);
    EXPECT_EQ(deals[serial].term, d.term);
  }
  EXPECT_GT(amendments, 0);

  // A stock's trades stay plain trade records.
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  ASSERT_TRUE(stock.UpdateTick(TICK_TRADES));
  ASSERT_GT(stock.GetTickCurrentIndex(TICK_TRADES), 0);
  EXPECT_EQ(stock.GetTickField(TICK_TRADES, 0, FIELD_DEAL_SERIAL), FIELD_NO_VALUE);
  EXPECT_GT(stock.GetTickField(TICK_TRADES, 0, FIELD_LAST_PRICE), 0);
}

}  // namespace

namespace {

TEST_F(StockKeyDealEngineTest, EmergingStockUnitAndDealerQuotes) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("7610.TW"));
  EXPECT_EQ(key.GetSymbolType(), 12);
  ASSERT_TRUE(key.UpdateQuote());
  EXPECT_EQ(key.GetField(FIELD_SYMBOL_UNIT), 1000);
  EXPECT_EQ(key.ModifyHKTickID(TICK_DEALER_QUOTES), TICK_DEALER_QUOTES);
  ASSERT_TRUE(key.UpdateNotsequenceTick(TICK_DEALER_QUOTES));
  const int n = key.GetTickCurrentIndex(TICK_DEALER_QUOTES);
  ASSERT_GE(n, 6);
  EXPECT_EQ(key.GetTickField(TICK_DEALER_QUOTES, 0, FIELD_BROKER_SIDE), '0');
  EXPECT_EQ(key.GetTickField(TICK_DEALER_QUOTES, n - 1, FIELD_BROKER_SIDE), '1');
  std::string code;
  EXPECT_EQ(key.GetTickFieldString(TICK_DEALER_QUOTES, 0, FIELD_BROKER_CODE, code), 0);
  EXPECT_EQ(code.size(), 4u);
  EXPECT_GE(key.GetTickField(TICK_DEALER_QUOTES, 0, FIELD_BROKER_VOLUME), 1);
  EXPECT_GE(key.GetTickField(TICK_DEALER_QUOTES, 0, FIELD_ODD_VOLUME), 0);
  // Buyers bid at or below the last trade; sellers at or above it.
  const int last = key.GetField(FIELD_LAST_PRICE);
  ASSERT_GT(last, 0);
  EXPECT_LE(key.GetTickField(TICK_DEALER_QUOTES, 0, FIELD_LAST_PRICE), last);
  EXPECT_GE(key.GetTickField(TICK_DEALER_QUOTES, n - 1, FIELD_LAST_PRICE), last);
  // Read again, the key holds one set of quotes, not the new ones after the old.
  ASSERT_TRUE(key.UpdateTick(TICK_DEALER_QUOTES));
  EXPECT_LE(key.GetTickCurrentIndex(TICK_DEALER_QUOTES), 16);

  // A listed stock has neither.
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  ASSERT_TRUE(stock.UpdateQuote());
  EXPECT_EQ(stock.GetField(FIELD_SYMBOL_UNIT), FIELD_NO_VALUE);
  stock.UpdateNotsequenceTick(TICK_DEALER_QUOTES);
  EXPECT_EQ(stock.GetTickCurrentIndex(TICK_DEALER_QUOTES), 0);
}

}  // namespace
