// The symbol data store's file: values outlast a restart; a damaged line costs only itself.
#include "qoStock/StockData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "qoStock/StockKey.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "win/Path.h"

namespace {

std::string StoreFilePath() {
  const char* x = std::getenv("XDG_CONFIG_HOME");
  return std::string(x ? x : "") + "/qozRuvo/stockdata";
}

TEST(StockDataTest, ValuesOutlastARestartAndOddTextsSurvive) {
  ASSERT_NE(std::getenv("XDG_CONFIG_HOME"), nullptr);
  CStockKey key("2330.TW", 1, 0);
  const std::string name = "bench\tmark";
  fnRemoveStockDataInt(&key, name);
  fnRemoveStockDataStrings(&key, name);
  fnRemoveStockDataInts(&key, name);
  fnSetStockDataInt(&key, name, -7);
  for (const char* text : {"TSE.TW", "a\\b\nc\r", ""}) fnAppendStockDataString(&key, name, text);
  fnAppendStockDataInt(&key, name, 1);
  fnAppendStockDataInt(&key, name, 0);
  ASSERT_TRUE(fnUpdateStockFile(&key));

  // A value changed but never written is gone after the restart.
  fnSetStockDataInt(&key, name, 99);
  fnReloadStockFile();
  int value = 0;
  ASSERT_TRUE(fnGetStockDataInt(&key, name, &value));
  EXPECT_EQ(value, -7);
  std::vector<std::string> texts;
  ASSERT_TRUE(fnGetStockDataStrings(&key, name, &texts));
  EXPECT_EQ(texts, (std::vector<std::string>{"TSE.TW", "a\\b\nc\r", ""}));
  std::vector<int> flags;
  ASSERT_TRUE(fnGetStockDataInts(&key, name, &flags));
  EXPECT_EQ(flags, (std::vector<int>{1, 0}));
  EXPECT_FALSE(fnUpdateStockFile(nullptr));
}

TEST(StockDataTest, DamagedLinesAreSkipped) {
  ASSERT_TRUE(win::CreateDirectories(StoreFilePath().substr(0, StoreFilePath().rfind('/'))));
  ASSERT_TRUE(win::WriteFileAtomic(StoreFilePath(),
                                   "# comment\n"
                                   "X.TW\tn\tn\t1\tx\n"      // not a number: the array is dropped
                                   "X.TW\ti\ti\t12abc\n"     // neither is this
                                   "X.TW\tk\t?\t1\n"         // unknown kind
                                   "X.TW\tgood\ti\t5\n"
                                   "X.TW\tgood\tn\t1\t0\t1"  // last line without a newline
                                   ));
  fnReloadStockFile();
  CStockKey key("X.TW", 1, 0);
  int value = 0;
  std::vector<int> ints;
  EXPECT_FALSE(fnGetStockDataInts(&key, "n", &ints));
  EXPECT_FALSE(fnGetStockDataInt(&key, "i", &value));
  EXPECT_FALSE(fnGetStockDataInt(&key, "k", &value));
  ASSERT_TRUE(fnGetStockDataInt(&key, "good", &value));
  EXPECT_EQ(value, 5);
  ASSERT_TRUE(fnGetStockDataInts(&key, "good", &ints));
  EXPECT_EQ(ints, (std::vector<int>{1, 0, 1}));
}

// The store's path is the user's: a per-cent sign in it is text in the log, never a conversion.
TEST(StockDataTest, AFailedWriteLogsItsPathAsItStands) {
  const std::filesystem::path logs = QoTestScratch() / "stock-logs";
  std::filesystem::remove_all(logs);
  QOLogInit(logs.c_str(), 0, -1, FALSE, FALSE, 0);
  // A file where the configuration folder should be: the store cannot be written.
  const std::string config = (QoTestScratch() / "cfg-100%d-%x").string();
  ASSERT_TRUE(win::WriteFileAtomic(config, "not a folder"));
  const std::string saved = std::getenv("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  CStockKey key("2330.TW", 1, 0);
  const BOOL written = fnUpdateStockFile(&key);
  setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  QOLogFlush();
  QOLogInit(nullptr, 0, -1, FALSE, FALSE, 0);
  EXPECT_FALSE(written);
  EXPECT_NE(ReadFolder(logs).find("could not be written: " + config + "/qozRuvo/stockdata\n"),
            std::string::npos)
      << ReadFolder(logs);
}

}  // namespace
