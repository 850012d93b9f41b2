// The symbol attribute page the simulated market serves as database type 15.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MVDBSP/DBProxy.h"
#include "MVSim/SimMarket.h"
#include "feed/DBData.h"
#include "support/TestEnv.h"

namespace {

// Starts a database provider on a small market configuration and reads one symbol's DB_ATTR_PAGE
// block, which must be HTML holding the symbol's id in a table cell.
TEST(SimAttrPageDB, ServedAsTheSymbolsHtmlBody) {
  const auto folder = QoTestScratch() / "db-attr-page";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "MVSim.ini") << "[Market]\nSeed=3\nDate=20261216\nStartTime=110000\n";
  const std::string config = folder.string();
  auto market = mvsim::SharedMarket(config);
  std::unique_ptr<IDBProxy> db(MVDBProxyFactory());
  ASSERT_EQ(db->Init(config.c_str(), "app", "", "TW"), 1);
  IDBSymbol* symbol = db->GetSymbol("2330.TW");
  ASSERT_NE(symbol, nullptr);
  void* data = nullptr;
  int size = 0;
  ASSERT_EQ(symbol->GetDBData("", DB_ATTR_PAGE, &data, &size), 1);
  ASSERT_NE(data, nullptr);
  // The text is built from the returned size, not a terminator, and copied before the buffer is
  // freed.
  const std::string page(static_cast<const char*>(data), static_cast<size_t>(size));
  std::free(data);
  // With position 0, rfind can match only at the start, so this tests a prefix.
  EXPECT_EQ(page.rfind("<body>", 0), 0u);
  EXPECT_NE(page.find("<td>2330.TW</td>"), std::string::npos);
}

}  // namespace
