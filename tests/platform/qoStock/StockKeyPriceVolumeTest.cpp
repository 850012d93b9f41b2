// What the price-volume windows read of a key bound to the engine: the day's trades as list 54
// (the records of the trades, followed through their own list changes), the dated database data
// and the information records of the price levels' names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

class StockKeyPvEngineTest : public StockKeyEngineFixture {
 protected:
  StockKeyPvEngineTest() : StockKeyEngineFixture("stock-pv-engine") {}
};

TEST_F(StockKeyPvEngineTest, TradeListOfThePriceVolumeWindowsIsTheTrades) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(TICK_TRADES));
  ASSERT_TRUE(key.UpdateTick(TICK_PV_TRADES));
  const int n = key.GetTickCurrentIndex(TICK_PV_TRADES);
  ASSERT_GT(n, 0);
  ASSERT_GE(key.GetTickCurrentIndex(TICK_TRADES), n);
  for (int i : {0, n / 2, n - 1}) {
    EXPECT_EQ(key.GetTickField(TICK_PV_TRADES, i, FIELD_LAST_PRICE),
              key.GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE));
    EXPECT_EQ(key.GetTickField(TICK_PV_TRADES, i, FIELD_TICK_VOLUME),
              key.GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME));
  }
  // A change of list 54 is the key's: it reads the new records.
  NotifyTickListChange change{};
  std::snprintf(change.szID, sizeof change.szID, "2330.TW");
  change.nTickIndex = TICK_PV_TRADES;
  change.nStart = n;
  EXPECT_EQ(key.OnMVSDataNotify(MVS_SymbolTickListChange, &change), 1);
  EXPECT_GE(key.GetTickCurrentIndex(TICK_PV_TRADES), n);
}

TEST_F(StockKeyPvEngineTest, DatedDatabaseDataAndLevelNames) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  EXPECT_EQ(key.GetDBDataDate(DB_PV_HISTORY_DATED, ""), 0);
  ASSERT_TRUE(key.UpdateDBData(DB_PV_HISTORY_DATED, ""));
  const int date = key.GetDBDataDate(DB_PV_HISTORY_DATED, "");
  EXPECT_GT(date, 20000000);
  // The date line is no item: every item is a price and a volume.
  ASSERT_GT(key.GetDBItemCount(DB_PV_HISTORY_DATED, ""), 0);
  std::vector<std::string> item;
  ASSERT_TRUE(key.GetDBItemStringArrayAt(DB_PV_HISTORY_DATED, 0, "", item));
  ASSERT_EQ(item.size(), 2u);
  EXPECT_GT(std::atof(item[0].c_str()), 0);
  // The ex-rights events carry no date line.
  ASSERT_TRUE(key.UpdateDBData(DB_EX_RIGHTS, ""));
  EXPECT_EQ(key.GetDBDataDate(DB_EX_RIGHTS, ""), 0);
  // The levels and the texts of their names.
  ASSERT_TRUE(key.UpdateDBData(DB_PRICE_LEVELS, ""));
  ASSERT_GT(key.GetDBItemCount(DB_PRICE_LEVELS, ""), 0);
  ASSERT_TRUE(key.GetDBItemStringArrayAt(DB_PRICE_LEVELS, 0, "", item));
  ASSERT_TRUE(CStockKey::AddInfoData(INFO_PRICE_LEVEL_NAMES));
  const StockInfoRecord* record = nullptr;
  ASSERT_TRUE(CStockKey::GetInfoStringArray(INFO_PRICE_LEVEL_NAMES, item[0], &record));
  ASSERT_NE(record, nullptr);
  ASSERT_GE(record->size(), 2u);
  EXPECT_FALSE((*record)[1].empty());
  EXPECT_FALSE(CStockKey::GetInfoStringArray(INFO_PRICE_LEVEL_NAMES, "none", &record));
  EXPECT_EQ(record, nullptr);
  EXPECT_FALSE(CStockKey::GetInfoStringArray(77, item[0], &record));
}

}  // namespace
