// The simulated market's generated symbols: a master filled up to a count with Taiwan stocks
// made from the seed, after the built-in symbols and those of a symbol file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "MVSim/MarketStats.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimTypes.h"
#include "SimTestSupport.h"
#include "support/TestEnv.h"

using namespace mvsim;

TEST(GeneratedSymbols, FillTheMasterAfterTheOthersAndFollowTheSeed) {
  CSymbolMaster plain, a, same, other;
  plain.Load(true, std::string());
  a.Load(true, std::string(), 5000, 7);
  same.Load(true, std::string(), 5000, 7);
  other.Load(true, std::string(), 5000, 8);
  const size_t builtIn = plain.Symbols().size();
  ASSERT_EQ(a.Symbols().size(), 5000u);
  ASSERT_EQ(other.Symbols().size(), 5000u);

  // The built-in symbols first, unchanged, with their serials.
  for (size_t i = 0; i < builtIn; ++i) {
    EXPECT_EQ(a.Symbols()[i].id, plain.Symbols()[i].id);
    EXPECT_EQ(a.Symbols()[i].serial, plain.Symbols()[i].serial);
    EXPECT_EQ(a.Symbols()[i].base, plain.Symbols()[i].base);
  }
  // Then stocks 1000.TW, 1001.TW, ... past the codes the built-in ones hold (1101.TW).
  EXPECT_EQ(a.Symbols()[builtIn].id, "1000.TW");
  EXPECT_EQ(a.Find("1101.TW")->name, "台泥");
  EXPECT_EQ(a.Find("1100.TW")->serial + 1, a.Find("1102.TW")->serial);
  std::set<std::string> ids;
  int otc = 0, differ = 0;
  for (size_t i = builtIn; i < a.Symbols().size(); ++i) {
    const SimSymbol& s = a.Symbols()[i];
    const SimSymbol& t = same.Symbols()[i];
    const SimSymbol& o = other.Symbols()[i];
    ASSERT_TRUE(ids.insert(s.id).second) << s.id;
    EXPECT_EQ(s.serial, static_cast<int>(i) + 1);
    EXPECT_EQ(s.exchange, kExchTW);
    EXPECT_EQ(s.type, kTypeStock);
    EXPECT_EQ(s.name, "模擬" + s.code);
    ASSERT_TRUE(s.subType == kSubListed || s.subType == kSubOtc) << s.id;
    otc += s.subType == kSubOtc;
    EXPECT_EQ(s.driver, s.subType == kSubOtc ? "OTC.TW" : "TSE.TW");
    EXPECT_GE(s.base, 10);
    EXPECT_LE(s.base, 1000);
    EXPECT_GE(s.dailyVolume, 500);
    EXPECT_LE(s.dailyVolume, 50000);
    EXPECT_GE(s.ticksPerMinute, 0.5);
    EXPECT_LE(s.ticksPerMinute, 10);
    EXPECT_EQ(s.sessions.size(), 1u);
    // The same seed, the same symbol; another seed, the same ids at other levels.
    EXPECT_EQ(s.id, t.id);
    EXPECT_EQ(s.base, t.base);
    EXPECT_EQ(s.ticksPerMinute, t.ticksPerMinute);
    EXPECT_EQ(s.volatility, t.volatility);
    EXPECT_EQ(s.id, o.id);
    differ += s.base != o.base;
  }
  EXPECT_GT(otc, 1000);
  EXPECT_LT(otc, 2500);
  EXPECT_GT(differ, 4000);
  // Codes go on with five digits once the four-digit ones are taken.
  CSymbolMaster big;
  big.Load(false, std::string(), 9100, 1);
  EXPECT_EQ(big.Symbols().back().id, "10099.TW");
  // Looked up by code, in any case.
  EXPECT_EQ(a.FindByCode("4321", kExchTW), a.Find("4321.TW"));
  EXPECT_EQ(a.FindByCode("fitx00", kExchTF), a.Find("FITX00.TF"));
  EXPECT_EQ(a.FindByCode("4321", kExchTF), nullptr);
}

TEST(GeneratedSymbols, SettingSymbolFileAndMarket) {
  const auto folder = QoTestScratch() / "generated";
  std::filesystem::create_directories(folder);
  {
    std::ofstream ini(folder / "MVSim.ini");
    ini << "[Market]\nSeed=9\nDate=20261216\nStartTime=100000\nSymbols=245\n"
           "SymbolFile=Symbols.ini\n";
    std::ofstream symbols(folder / "Symbols.ini");
    symbols << "[1000.TW]\nName=檔案股\nBase=50\n";
  }
  const SimSettings settings = SimSettings::Load(folder.string());
  EXPECT_EQ(settings.symbols, 245);
  CSimMarket market(settings);
  const CSymbolMaster& master = market.Master();
  ASSERT_EQ(master.Symbols().size(), 245u);
  // The file's symbol keeps its place and its code; generation goes on after it.
  EXPECT_EQ(master.Find("1000.TW")->name, "檔案股");
  EXPECT_EQ(master.Symbols().back().id, "1026.TW");  // 218 built in, 1 from the file, 26 made
  // A generated stock trades like any other, inside its limits, following its driver's day.
  const SimSymbol& s = *master.Find("1020.TW");
  const SimQuote q = market.Quote(s, kDay, 10 * 3600);
  EXPECT_GT(q.trades, 0);
  EXPECT_TRUE(s.ticks.OnGrid(q.Get(FIELD_LAST_PRICE)));
  EXPECT_LE(q.Get(FIELD_LAST_PRICE), q.Get(FIELD_UPPER_LIMIT));
  EXPECT_GE(q.Get(FIELD_LAST_PRICE), q.Get(FIELD_LOWER_LIMIT));

  // Out of range: none, or the master's most; without the built-in ones there is no driver.
  {
    std::ofstream ini(folder / "MVSim.ini");
    ini << "[Market]\nSymbols=-5\n";
  }
  EXPECT_EQ(SimSettings::Load(folder.string()).symbols, 0);
  {
    std::ofstream ini(folder / "MVSim.ini");
    ini << "[Market]\nSymbols=40000\n";
  }
  EXPECT_EQ(SimSettings::Load(folder.string()).symbols, 30000);
  CSymbolMaster alone;
  alone.Load(false, std::string(), 10, 9);
  ASSERT_EQ(alone.Symbols().size(), 10u);
  EXPECT_EQ(alone.Symbols().front().id, "1000.TW");
  EXPECT_TRUE(alone.Symbols().front().driver.empty());
}

TEST(GeneratedSymbols, LeaveTheOtherSymbolsDaysAsTheyWere) {
  // A symbol's days come from the seed and its id alone: 1,000 generated symbols beside the
  // built-in ones change none of their plans, trades or quotes. The market's order statistics
  // add up their members, so they grow with the count.
  SimSettings many = Seeded(4);
  many.symbols = 1000;
  CSimMarket alone(Seeded(4)), crowded(many);
  for (const char* id :
       {"2330.TW", "6488.TW", "030001.TW", "TSE.TW", "FITXN00.TF", "TXO22200L6.TF", "0700.HK"}) {
    const SimSymbol& a = *alone.Master().Find(id);
    const SimSymbol& c = *crowded.Master().Find(id);
    EXPECT_EQ(a.serial, c.serial) << id;
    for (int day : {kDay - 1, kDay}) {
      auto da = alone.Day(a, day), dc = crowded.Day(c, day);
      ASSERT_TRUE(da && dc) << id;
      EXPECT_EQ(da->reference, dc->reference) << id;
      EXPECT_EQ(da->close, dc->close) << id;
      ASSERT_EQ(da->ticks.size(), dc->ticks.size()) << id;
      for (size_t i = 0; i < da->ticks.size(); ++i) {
        ASSERT_EQ(da->ticks[i].time, dc->ticks[i].time) << id << " #" << i;
        ASSERT_EQ(da->ticks[i].price, dc->ticks[i].price) << id << " #" << i;
        ASSERT_EQ(da->ticks[i].volume, dc->ticks[i].volume) << id << " #" << i;
        ASSERT_EQ(da->ticks[i].side, dc->ticks[i].side) << id << " #" << i;
      }
    }
    // The index's own statistics in its quote add up its members, like its lists below.
    auto fieldsOf = [](const CSimMarket& market, const SimSymbol& s) {
      SimQuote q = market.Quote(s, kDay, 11 * 3600);
      if (s.type == kTypeIndex && IsStatsMarket(s))
        for (int f : {FIELD_BID_ORDERS, FIELD_BID_ORDER_VOL, FIELD_ASK_ORDERS, FIELD_ASK_ORDER_VOL,
                      FIELD_TRADES, FIELD_TRADE_VOL, FIELD_BID_AVG_ORDER, FIELD_ASK_AVG_ORDER,
                      FIELD_TRADE_AVG})
          q.fields[static_cast<size_t>(f)] = FIELD_NO_VALUE;
      return q.fields;
    };
    EXPECT_EQ(fieldsOf(alone, a), fieldsOf(crowded, c)) << id;
  }
  const auto few = alone.Stats(*alone.Master().Find("TSE.TW"), kDay);
  const auto more = crowded.Stats(*crowded.Master().Find("TSE.TW"), kDay);
  ASSERT_TRUE(few && more);
  const auto& last = few->List(kTickStatsMarket)->back().figures;
  const auto& lastMore = more->List(kTickStatsMarket)->back().figures;
  EXPECT_GT(lastMore.tradeVolume, last.tradeVolume);
}
