// The CDP levels the simulated market serves among a symbol's price levels: the previous
// trading day's high, low and close turned into the four levels, with their names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimTickOverlay.h"
#include "feed/DBData.h"
#include "support/TestEnv.h"

namespace {

// The wanted prices follow from CDP = (high + low + 2 * close) / 4: AH is CDP plus the day's
// range, NH twice CDP less the low, NL twice CDP less the high, AL CDP less the range. For 11000,
// 10000, 10900 that gives 10700, then 11700, 11400, 10400 and 9700.
TEST(SimTickOverlay, CdpLevelsOfAHighLowAndClose) {
  struct Case {
    int32_t high, low, close;
    std::vector<int32_t> want;  // AH, NH, NL, AL
  } cases[] = {
      {11000, 10000, 10500, {11500, 11000, 10000, 9500}},
      {11000, 10000, 10900, {11700, 11400, 10400, 9700}},  // CDP 10700
      {500, 500, 500, {500, 500, 500, 500}},               // a day at one price
      {0, 10000, 10500, {}},                               // no high: none
  };
  for (const Case& c : cases) {
    const auto levels = mvsim::CdpLevelsOf(c.high, c.low, c.close);
    std::vector<int32_t> got;
    for (const auto& l : levels) got.push_back(l.price);
    EXPECT_EQ(got, c.want) << c.high << "/" << c.low << "/" << c.close;
  }
  const auto levels = mvsim::CdpLevelsOf(11000, 10000, 10500);
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_STREQ(levels[0].name, "AH");
  EXPECT_STREQ(levels[3].name, "AL");
}

TEST(SimTickOverlay, ServedWithThePriceLevelsAndNamed) {
  const auto folder = QoTestScratch() / "db-cdp";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the market is opened from the folder.
  std::ofstream(folder / "MVSim.ini") << "[Market]\nSeed=3\nDate=20261216\nStartTime=110000\n";
  const std::string config = folder.string();
  auto market = mvsim::SharedMarket(config);
  std::unique_ptr<IDBProxy> db(MVDBProxyFactory());
  ASSERT_EQ(db->Init(config.c_str(), "app", "", "TW"), 1);
  IDBSymbol* symbol = db->GetSymbol("2330.TW");
  ASSERT_NE(symbol, nullptr);
  void* data = nullptr;
  int size = 0;
  ASSERT_EQ(symbol->GetDBData("", DB_PRICE_LEVELS, &data, &size), 1);
  // Copied by its size, so the text needs no terminating zero; the block is the caller's to free.
  const std::string block(static_cast<const char*>(data), static_cast<size_t>(size));
  std::free(data);
  std::map<std::string, double> byName;
  size_t at = 0;
  // One level a line, name and price parted by a tab; a last line without a newline still counts.
  while (at < block.size()) {
    const size_t end = block.find('\n', at);
    const std::string line =
        block.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) byName[line.substr(0, tab)] = std::atof(line.c_str() + tab + 1);
    at = end == std::string::npos ? block.size() : end + 1;
  }
  // Checked first, since operator[] below would add a missing name with price 0.
  for (const char* name : {"AH", "NH", "NL", "AL"}) ASSERT_EQ(byName.count(name), 1u) << name;
  // The gaps are high - CDP, high - low and CDP - low, so strict order needs a previous day that
  // moved in price.
  EXPECT_GT(byName["AH"], byName["NH"]);
  EXPECT_GT(byName["NH"], byName["NL"]);
  EXPECT_GT(byName["NL"], byName["AL"]);
  ASSERT_EQ(db->GetInfoData(INFO_PRICE_LEVEL_NAMES, &data, &size), 1);
  const std::string names(static_cast<const char*>(data), static_cast<size_t>(size));
  std::free(data);
  EXPECT_NE(names.find("AH\t"), std::string::npos);
  EXPECT_NE(names.find("AL\t"), std::string::npos);
  db->Terminate();
}

}  // namespace
