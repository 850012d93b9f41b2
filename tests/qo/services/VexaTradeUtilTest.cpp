// The trading utility plug-ins reach through the host object: number texts, price comparisons,
// tick stepping without a tick table, the trading plug-ins' log levels and the neutral answers
// without the trading model's data.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/services/VexaTradeUtil.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "support/FileText.h"
#include "support/TestEnv.h"

TEST(VexaTradeUtil, NumberTextsAndPriceComparisons) {
  CVexaTradeUtil util;
  struct Format {
    double value;
    const char* text;
  } formats[] = {{2.0, "2"}, {2.05, "2.05"}, {0.1234, "0.123"}, {12.5, "12.5"}, {-3.0, "-3"}};
  for (const Format& f : formats) EXPECT_EQ(util.FormatNumber3(f.value), f.text) << f.value;
  struct Numeric {
    const char* text;
    BOOL numeric;
  } texts[] = {{"1.2.3", FALSE}, {"abc", FALSE}, {"-5", TRUE}, {"a1", TRUE},
               {"", FALSE},      {"--1", FALSE}, {"3.5", TRUE}};
  for (const Numeric& t : texts) EXPECT_EQ(util.IsNumericText(t.text), t.numeric) << t.text;
  EXPECT_TRUE(util.IsEqualPrice(1.00005, 1.0));
  EXPECT_FALSE(util.IsEqualPrice(1.0002, 1.0));
  EXPECT_TRUE(util.IsGreaterOrEqualPrice(1.00005, 1.0001));
  EXPECT_FALSE(util.IsGreaterOrEqualPrice(0.9, 1.0));
  EXPECT_TRUE(util.IsLessOrEqualPrice(0.9, 1.0));
  EXPECT_FALSE(util.IsLessOrEqualPrice(1.1, 1.0));
  // A second text skips the tick table: one point up or down.
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "A", 1, 10.5), 11.5);
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "A", 0, 10.5), 9.5);
  // Without the trading model's pool there is no key.
  EXPECT_DOUBLE_EQ(util.GetNextTickPrice("2330.TW", "", 1, 10.5), 0.0);
  EXPECT_EQ(util.GetSymbolFieldText("2330.TW", 6), "--");
  EXPECT_DOUBLE_EQ(util.GetInfoValue("2330.TW"), 1.0);
  EXPECT_EQ(util.ShowQuickTradeMessage(3, nullptr, 0, 0), 0);
  EXPECT_EQ(util.ShowQuickTradeMessage(-1, nullptr, 0, 0), 0);
  IVexaStockKeyPool* pool = util.GetStockKeyPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetField("2330.TW", 6), IVexaStockKeyPool::kNoKey);
  EXPECT_EQ(pool->FindSpread("2330.TW", 100), IVexaStockKeyPool::kNoKey);
  EXPECT_EQ(pool->GetTickCount("2330.TW", 0), 0);
  EXPECT_EQ(util.GetOrderUtil()->GetReadID("2330.TW"), "2330.TW");
  std::string message;
  EXPECT_EQ(util.GetOrderUtil()->CheckDisposalStock(TRUE, "2330.TW", 0, message, 0), 0);
}

TEST(VexaTradeUtil, TheLogWriterWritesAtTheLevelOfItsKind) {
  const auto folder = QoTestScratch() / "trade-util-log";
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(QoWebTradeLog().Open(folder.string().c_str(), "WT", "ZOvudo", FALSE, TRUE));
  CVexaTradeUtil util;
  IVexaLogWriter* log = util.GetLogWriter();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->WriteLog(3, "kind three"), 1);
  EXPECT_EQ(log->WriteLog(1, "kind one"), 1);
  EXPECT_EQ(log->WriteLog(9, "kind nine"), 1);
  QOLogFlush();
  const std::string text = ReadFolder(folder);
  QoWebTradeLog().Close();
  EXPECT_NE(text.find("[8] kind three"), std::string::npos) << text;
  EXPECT_NE(text.find("[128] kind one"), std::string::npos) << text;
  EXPECT_NE(text.find("[256] kind nine"), std::string::npos) << text;
}

TEST(VexaTradeUtil, TheInfoValueIsTheThirdColumnOfTheLastRowOfTheProductCode) {
  using Rows = std::vector<std::vector<std::string>>;
  const Rows rows = {{"TXF", "x", "200"}, {"MXF", "x", "50"}, {"TXF", "short"},
                     {"TXF", "y", "250", "extra"}};
  struct Case {
    const char* name;
    const Rows* rows;
    const char* code;
    double value;
  } cases[] = {
      {"last full row of the code wins", &rows, "TXF", 250.0},
      {"another code", &rows, "MXF", 50.0},
      {"a code of no row", &rows, "ZZZ", 1.0},
      {"an empty code", &rows, "", 1.0},
      {"no table", nullptr, "TXF", 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CVexaTradeUtil::FindInfoValue(c.rows, c.code), c.value) << c.name;
}

TEST(VexaTradeUtil, TheVolumeUnitTextFollowsTheDealKindAndTradeType) {
  CVexaTradeUtil util;
  IVexaOrderUtil* orders = util.GetOrderUtil();
  const std::string lots = orders->GetVolUnitTypeString(DEAL_STOCK, NX_TT_NORMAL, "2330.TW", 0);
  const std::string shares = orders->GetVolUnitTypeString(DEAL_STOCK, NX_TT_ODD, "2330.TW", 0);
  EXPECT_EQ(lots, TradeLoadString(TXT_UNIT_LOT));
  EXPECT_EQ(shares, TradeLoadString(TXT_UNIT_SHARE));
  EXPECT_NE(lots, shares);
}
