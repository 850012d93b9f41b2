// The database data of the price-volume windows: a symbol's price-volume history of the past
// days with its date, its price levels, and the information block of the levels' names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimPriceHistory.h"
#include "feed/DBData.h"
#include "support/TestEnv.h"

using namespace mvsim;

namespace {

struct PvhProvider {
  std::string config;
  std::shared_ptr<CSimMarket> market;
  std::unique_ptr<IDBProxy> db;
  explicit PvhProvider(const std::string& name) {
    const auto folder = QoTestScratch() / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "MVSim.ini") << "[Market]\nSeed=3\nDate=20261216\nStartTime=110000\n";
    config = folder.string();
    market = SharedMarket(config);
    db.reset(MVDBProxyFactory());
    EXPECT_EQ(db->Init(config.c_str(), "app", "", "TW"), 1);
  }
  ~PvhProvider() { db->Terminate(); }
};

std::vector<std::vector<std::string>> PvhLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    std::string cell;
    while (std::getline(row, cell, '\t')) cells.push_back(cell);
    lines.push_back(cells);
  }
  return lines;
}

std::string PvhBlock(IDBSymbol* symbol, int kind) {
  void* data = nullptr;
  int size = 0;
  if (!symbol->GetDBData("", static_cast<SHORT>(kind), &data, &size) || !data) return {};
  std::string text(static_cast<const char*>(data), static_cast<size_t>(size));
  std::free(data);
  return text;
}

TEST(SimPriceHistory, PastDaysTradesSummedByPriceWithTheNewestDate) {
  PvhProvider p("db-pvh");
  IDBSymbol* tsmc = p.db->GetSymbol("2330.TW");
  ASSERT_NE(tsmc, nullptr);
  for (int kind : {DB_PV_HISTORY, DB_PV_HISTORY_DATED}) {
    const auto lines = PvhLines(PvhBlock(tsmc, kind));
    ASSERT_GT(lines.size(), 2u) << kind;
    // The day before the market's (a Wednesday): Tuesday.
    EXPECT_EQ(lines[0], std::vector<std::string>{"#DATE=20261215"}) << kind;
  }
  // The rows are the five trading days before, in shares, prices ascending.
  const SimSymbol* s = p.market->Master().Find("2330.TW");
  ASSERT_NE(s, nullptr);
  std::map<int32_t, int64_t> want;
  int d = DayFromYmd(20261216);
  for (int n = 0; n < kPriceVolumeHistoryDays; ++n) {
    d = PrevTradingDay(d);
    for (const SimTick& t : p.market->Day(*s, d)->ticks) want[t.price] += t.volume;
  }
  const auto lines = PvhLines(PvhBlock(tsmc, DB_PV_HISTORY));
  ASSERT_EQ(lines.size(), want.size() + 1);
  size_t i = 1;
  double last = 0;
  for (const auto& [price, volume] : want) {
    ASSERT_EQ(lines[i].size(), 2u);
    const double shown = std::atof(lines[i][0].c_str());
    EXPECT_NEAR(shown * 100, price, 0.5) << i;
    EXPECT_GT(shown, last);
    last = shown;
    EXPECT_EQ(std::atoll(lines[i][1].c_str()), volume * s->lotSize) << i;
    ++i;
  }
  // The same market gives the same block.
  EXPECT_EQ(PvhBlock(tsmc, DB_PV_HISTORY), PvhBlock(p.db->GetSymbol("2330.TW"), DB_PV_HISTORY));
}

TEST(SimPriceHistory, PriceLevelsAndTheirNames) {
  PvhProvider p("db-levels");
  const auto levels = PvhLines(PvhBlock(p.db->GetSymbol("2330.TW"), DB_PRICE_LEVELS));
  // Nine levels of the past days and the four CDP levels of the day before.
  ASSERT_EQ(levels.size(), 13u);
  void* data = nullptr;
  int size = 0;
  ASSERT_EQ(p.db->GetInfoData(INFO_PRICE_LEVEL_NAMES, &data, &size), 1);
  const auto names = PvhLines(std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
  std::free(data);
  std::map<std::string, double> byName;
  for (const auto& l : levels) {
    ASSERT_EQ(l.size(), 2u);
    byName[l[0]] = std::atof(l[1].c_str());
    EXPECT_GT(byName[l[0]], 0) << l[0];
  }
  // Every level has its name's text; highs above lows, the average between.
  ASSERT_EQ(names.size(), 13u);
  for (const auto& n : names) EXPECT_EQ(byName.count(n[0]), 1u) << n[0];
  for (const char* span : {"5", "20", "60"}) {
    const std::string k(span);
    EXPECT_GE(byName["H" + k], byName["MA" + k]) << k;
    EXPECT_GE(byName["MA" + k], byName["L" + k]) << k;
  }
  EXPECT_GE(byName["H60"], byName["H5"]);
  EXPECT_LE(byName["L60"], byName["L5"]);
  // Other information kinds stay unserved.
  EXPECT_EQ(p.db->GetInfoData(1, &data, &size), 0);
}

}  // namespace
