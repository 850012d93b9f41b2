// What keys bound to the simulated market's engine read of the lists beside the trades: the
// single-price orders of 601318.SH (tick list 32), the corrected trades of 0700.HK (28), the
// block trades of 2330.TW (53, 43, 42) and the board mark of 3105.TW.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "StockKeyEngineFixture.h"
#include "feed/Fields.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimTickNotes.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

// The market PrepareSimMarket sets up.
constexpr uint64_t kEngineSeed = 7;
// Year, month and day as one number, 16 December 2026, which DayFromYmd turns into a day. Together
// with the seed it has to match what the engine runs on: the corrected trades test builds its own
// market from these two values and compares it row by row with what the key read.
constexpr int kEngineDate = 20261216;

class StockKeyTradeListsTest : public StockKeyEngineFixture {
 protected:
  StockKeyTradeListsTest() : StockKeyEngineFixture("stock-tradelists-engine") {}
};

TEST_F(StockKeyTradeListsTest, SingleBAOrdersAndCorrectedTrades) {
  CStockKey sh;
  ASSERT_TRUE(sh.Setup("601318.SH"));
  ASSERT_TRUE(sh.UpdateTick(TICK_SINGLE_BA_ORDERS));
  // The value is used as a row count: valid rows are 0 to n - 1.
  const int n = sh.GetTickCurrentIndex(TICK_SINGLE_BA_ORDERS);
  ASSERT_GT(n, 10) << "the engine's 10:00 is half an hour into the session";
  int lastTime = 0;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(sh.GetTickField(TICK_SINGLE_BA_ORDERS, i, FIELD_EXPRICE_POSITION), i);
    // Read as a number, the time is in seconds since midnight, so 9 * 3600 + 30 * 60 = 34200 is
    // 09:30:00. Taking the larger of that and the previous row's time checks the opening and the
    // order at once; orders in the same second pass.
    const int time = sh.GetTickField(TICK_SINGLE_BA_ORDERS, i, FIELD_TIME);
    EXPECT_GE(time, std::max(lastTime, 9 * 3600 + 30 * 60)) << i;
    lastTime = time;
    EXPECT_GT(sh.GetTickField(TICK_SINGLE_BA_ORDERS, i, FIELD_LAST_PRICE), 0) << i;
    EXPECT_GE(sh.GetTickField(TICK_SINGLE_BA_ORDERS, i, FIELD_TICK_VOLUME), 1) << i;
  }
  std::string text;
  sh.GetTickFieldString(TICK_SINGLE_BA_ORDERS, 0, FIELD_TIME, text);
  EXPECT_EQ(text.size(), 8u) << text;  // hh:mm:ss
  // The first order must fall before 10:00, so the hour is padded to two digits.
  EXPECT_EQ(text.substr(0, 2), "09");
  sh.GetTickFieldString(TICK_SINGLE_BA_ORDERS, 0, FIELD_LAST_PRICE, text);
  EXPECT_NE(text.find('.'), std::string::npos) << "a price of two decimals: " << text;

  // The Hong Kong stock's corrected trades so far, as the market makes them for the engine's
  // seed and moment.
  CStockKey hk;
  ASSERT_TRUE(hk.Setup("0700.HK"));
  ASSERT_TRUE(hk.UpdateTick(TICK_TRADES));
  ASSERT_TRUE(hk.UpdateTick(TICK_EXPRICE));
  // This count goes to CorrectedTradesOf as its limit, so the expected list covers the trades the
  // key has read and not the whole day.
  const int trades = hk.GetTickCurrentIndex(TICK_TRADES);
  ASSERT_GT(trades, 0);
  mvsim::SimSettings settings;
  settings.seed = kEngineSeed;
  settings.date = kEngineDate;
  // A second market, separate from the engine the key reads. The same seed and date must yield the
  // same day, which is what makes its trades usable as the expected values.
  mvsim::CSimMarket market(settings);
  const mvsim::SimSymbol& symbol = *market.Master().Find("0700.HK");
  const std::vector<int> expected = mvsim::CorrectedTradesOf(
      kEngineSeed, symbol, *market.Day(symbol, mvsim::DayFromYmd(kEngineDate)), trades);
  ASSERT_EQ(hk.GetTickCurrentIndex(TICK_EXPRICE), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const int at = static_cast<int>(i);
    hk.GetTickFieldString(TICK_EXPRICE, at, FIELD_EXPRICE_KIND, text);
    EXPECT_EQ(text, "標");
    // In list 32 this field was the row's own number; here it has to equal the entry
    // CorrectedTradesOf gives, in the same order.
    EXPECT_EQ(hk.GetTickField(TICK_EXPRICE, at, FIELD_EXPRICE_POSITION), expected[i]);
  }
  // The whole day's, for the mark's text when none has come yet.
  const std::vector<int> day = mvsim::CorrectedTradesOf(
      kEngineSeed, symbol, *market.Day(symbol, mvsim::DayFromYmd(kEngineDate)), 100000);
  // Three holds for this seed and date; changing either constant can change it.
  EXPECT_EQ(day.size(), 3u);
  CStockKey tsmc;
  ASSERT_TRUE(tsmc.Setup("2330.TW"));
  // The results of these two updates are not checked, because the rule here is that both lists
  // stay empty for this stock.
  tsmc.UpdateTick(TICK_EXPRICE);
  tsmc.UpdateTick(TICK_SINGLE_BA_ORDERS);
  EXPECT_EQ(tsmc.GetTickCurrentIndex(TICK_EXPRICE), 0);
  EXPECT_EQ(tsmc.GetTickCurrentIndex(TICK_SINGLE_BA_ORDERS), 0);
}

TEST_F(StockKeyTradeListsTest, BlockTradesNameTheirInstrumentAndShareBands) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  // The quote has to be loaded first, since the block rows below are compared with its best bid
  // and ask.
  ASSERT_TRUE(key.UpdateQuote());
  ASSERT_TRUE(key.UpdateNotsequenceTick(TICK_BLOCK_QUOTES));
  const int quotes = key.GetTickCurrentIndex(TICK_BLOCK_QUOTES);
  ASSERT_GE(quotes, 1);
  ASSERT_LE(quotes, 3);
  std::string code;
  for (int i = 0; i < quotes; ++i) {
    key.GetTickFieldString(TICK_BLOCK_QUOTES, i, FIELD_SYMBOL_ID, code);
    EXPECT_EQ(code, "2330.TW");
    // A block bid may equal the market's best bid but not exceed it, and a block ask may equal the
    // best ask but not undercut it.
    EXPECT_LE(key.GetTickField(TICK_BLOCK_QUOTES, i, FIELD_BEST_BID), key.GetField(FIELD_BEST_BID));
    EXPECT_GE(key.GetTickField(TICK_BLOCK_QUOTES, i, FIELD_BEST_ASK), key.GetField(FIELD_BEST_ASK));
    EXPECT_GE(key.GetTickField(TICK_BLOCK_QUOTES, i, FIELD_BID_TOTAL), 500);
    EXPECT_GE(key.GetTickField(TICK_BLOCK_QUOTES, i, FIELD_ASK_TOTAL), 500);
  }
  // Read again whole: the same rows, not twice as many.
  ASSERT_TRUE(key.UpdateNotsequenceTick(TICK_BLOCK_QUOTES));
  EXPECT_EQ(key.GetTickCurrentIndex(TICK_BLOCK_QUOTES), quotes);

  ASSERT_TRUE(key.UpdateTick(TICK_BLOCK_MATCHED));
  const int matched = key.GetTickCurrentIndex(TICK_BLOCK_MATCHED);
  ASSERT_GT(matched, 0) << "an hour of trading has matched pairs";
  std::set<int> bandsSeen;
  int lastBand = -1;
  for (int i = 0; i < matched; ++i) {
    key.GetTickFieldString(TICK_BLOCK_MATCHED, i, FIELD_SYMBOL_ID, code);
    EXPECT_EQ(code, "2330.TW");
    const int band = key.GetTickField(TICK_BLOCK_MATCHED, i, FIELD_BAND_GROUP);
    EXPECT_GE(band, 1);
    // Rows of one band must be adjacent. Bands 1, 1, 2 insert 1 and 2 once each; 1, 2, 1 fails on
    // the third row, because 1 is already in the set. Starting lastBand at -1 makes the first row
    // count as a new band.
    if (band != lastBand)
      EXPECT_TRUE(bandsSeen.insert(band).second) << "a pair's fills are one band";
    lastBand = band;
    EXPECT_GT(key.GetTickField(TICK_BLOCK_MATCHED, i, FIELD_LAST_PRICE), 0);
    EXPECT_GE(key.GetTickField(TICK_BLOCK_MATCHED, i, FIELD_TIME), 9 * 3600);
  }
  ASSERT_TRUE(key.UpdateNotsequenceTick(TICK_BLOCK_DECLARED));
  const int open = key.GetTickCurrentIndex(TICK_BLOCK_DECLARED);
  // No open declarations at all also passes: 0 is even and the loop below does not run.
  EXPECT_EQ(open % 2, 0) << "a buying and a selling row a pair";
  std::string side;
  for (int i = 0; i < open; ++i) {
    key.GetTickFieldString(TICK_BLOCK_DECLARED, i, FIELD_BROKER_SIDE, side);
    EXPECT_EQ(side, i % 2 == 0 ? "0" : "1") << i;
  }

  // The full-delivery stock's board mark, which the market tags read.
  CStockKey full;
  ASSERT_TRUE(full.Setup("3105.TW"));
  ASSERT_TRUE(full.UpdateQuote());
  // The mark is a character code, so '1' is compared as 49 and not as 1.
  EXPECT_EQ(full.GetField(FIELD_MARKET_STATE), '1');
  EXPECT_EQ(key.GetField(FIELD_MARKET_STATE), '0');
}

}  // namespace
