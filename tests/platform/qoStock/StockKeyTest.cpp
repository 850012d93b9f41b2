// Symbol keys over the real engine and the simulated market, and the key's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MVSim/AlertFeed.h"
#include "feed/DBData.h"
#include "MVSim/RankingFeed.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "qoStock/LiveKeys.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVObj2/MVSymbol.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/ProxyLog.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "support/SimEngine.h"

namespace {

constexpr int kDate = 20261216;  // a Wednesday

NotifySymbolQuote QuoteNotice(const char* id, std::initializer_list<std::pair<int, int>> fields) {
  NotifySymbolQuote q{};
  std::strncpy(q.szID, id, sizeof q.szID - 1);
  for (const auto& [f, v] : fields) {
    q.anFieldID[q.nCount] = static_cast<int16_t>(f);
    q.anValue[q.nCount] = v;
    ++q.nCount;
  }
  return q;
}

TEST(StockKeyRules, RecordKeyTakesQuoteNoticesOfItsOwnSymbolOnly) {
  CStockKey key("2330.TW", 1, 0);
  const NotifySymbolQuote mine = QuoteNotice("2330.tw", {{FIELD_LAST_PRICE, 60500}});
  const NotifySymbolQuote other = QuoteNotice("2317.TW", {{FIELD_LAST_PRICE, 1}});
  EXPECT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, &other), 0);
  EXPECT_EQ(key.GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  EXPECT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, &mine), 1);
  EXPECT_EQ(key.GetField(FIELD_LAST_PRICE), 60500);
  EXPECT_TRUE(key.IsQuoteUpdated());
  // Not a symbol notice, or no record: not the key's.
  EXPECT_EQ(key.OnMVSDataNotify(MVS_ServerTime, &mine), 0);
  EXPECT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, nullptr), 0);
  // A tick-list notice for a list the key does not follow.
  NotifyTickListChange list{};
  std::strcpy(list.szID, "2330.TW");
  list.nTickIndex = TICK_STATS_ALL;
  EXPECT_EQ(key.OnMVSDataNotify(MVS_SymbolTickListChange, &list), 0);
}

TEST(StockKeyRules, SpreadPricesStepAcrossZeroOnTheMirroredGrid) {
  // No spread rule: a tick of 1 everywhere; below 0 the grid is the mirror of the one above.
  CStockAttr attr("FITX00/FITX03", 2, 0);
  struct Case {
    int32_t price, up, down;
  };
  for (const Case& c : {Case{5, 6, 4}, Case{0, 1, -1}, Case{-1, 0, -2}, Case{-7, -6, -8}}) {
    EXPECT_EQ(attr.FindUpperPrice2(c.price), c.up) << c.price;
    EXPECT_EQ(attr.FindLowerPrice2(c.price), c.down) << c.price;
  }
  EXPECT_EQ(attr.FindUpperPrice2(FIELD_NO_VALUE), FIELD_NO_VALUE);
}

TEST(StockKeyRules, FieldTextsByKind) {
  CStockKey key("2330.TW", 1, 0);
  key.SetDecimalPt(2);
  struct Case {
    int field;
    int32_t value;
    const char* text;
  } cases[] = {{FIELD_LAST_PRICE, 60500, "605.00"}, {FIELD_TIME, 9 * 3600 + 5 * 60 + 7, "09:05:07"},
               {FIELD_CHANGE_RATIO, -123, "-1.23"}, {FIELD_TOTAL_VOLUME, 4567, "4567"},
               {FIELD_TRADE_SIDE, '1', "1"},        {FIELD_BID_ORDERS, FIELD_NO_VALUE, "--"}};
  for (const Case& c : cases) {
    if (c.value != FIELD_NO_VALUE) key.SetField(c.field, c.value);
    std::string text;
    EXPECT_EQ(key.GetFieldString(c.field, text), c.value) << c.field;
    EXPECT_EQ(text, c.text) << c.field;
  }
  std::string text;
  EXPECT_EQ(key.GetDoubleFieldString(FIELD_ASK_ORDERS, text), -2147483648.0);
  EXPECT_EQ(key.GetTickField(TICK_TRADES, 0, FIELD_TIME), FIELD_NO_VALUE);
  EXPECT_EQ(key.GetTickCurrentIndex(TICK_TRADES), 0);
}

// The number of a field made from its value is the one its text reads as, to the last bit; the
// fields whose text is not a number of the value alone give none.
TEST(StockKeyRules, FieldNumbersAreTheNumbersOfTheirTexts) {
  for (int decimals : {0, 2, 9})
    for (int32_t value : {0, -1, 60500, 2147483647, -987654321}) {
      CStockKey key("2330.TW", 1, 0);
      key.SetDecimalPt(decimals);
      for (int field : {FIELD_LAST_PRICE, FIELD_CHANGE_RATIO, FIELD_TOTAL_VOLUME, FIELD_STRIKE,
                        FIELD_BID_ORDERS}) {
        if (field != FIELD_BID_ORDERS) key.SetField(field, value);
        std::string text;
        key.GetFieldString(field, text);
        const double want = text == "--" ? FIELD_NO_VALUE : std::strtod(text.c_str(), nullptr);
        double number = 0;
        ASSERT_TRUE(key.GetFieldNumber(field, number)) << field;
        EXPECT_EQ(number, want) << field << " " << text;
      }
    }
  CStockKey key("2330.TW", 1, 0);
  key.SetField(FIELD_TIME, 9 * 3600);
  key.SetField(FIELD_TRADE_SIDE, '1');
  double number = 0;
  for (int field : {FIELD_TIME, FIELD_TRADE_SIDE, FIELD_SYMBOL_ID})
    EXPECT_FALSE(key.GetFieldNumber(field, number)) << field;
}

// Price texts are written from the integer: they must read as "%.*f" of the quotient does, for
// every decimal count, sign and size (the edges, and a walk over the int range).
TEST(StockKeyRules, PriceTextsReadAsTheQuotientPrinted) {
  CStockKey key("2330.TW", 1, 0);
  std::vector<int32_t> values = {0,      1,         -1,         5,          -5,         9,
                                 10,     -10,       99,         100,        -100,       60500,
                                 -60500, 123456789, -123456789, 2147483647, -2147483647};
  for (int64_t v = -2147483647; v <= 2147483647; v += 7919 * 7919 + 13) values.push_back(v);
  for (int dec = 0; dec <= 9; ++dec) {
    key.SetDecimalPt(dec);
    for (int32_t v : values) {
      char want[48];
      double div = 1;
      for (int i = 0; i < dec; ++i) div *= 10;
      std::snprintf(want, sizeof want, "%.*f", dec, v / div);
      std::string text;
      key.GetPriceString(v, text);
      ASSERT_EQ(text, want) << v << " with " << dec << " decimals";
    }
  }
  // Decimal counts outside 0..9 are held to it.
  key.SetDecimalPt(12);
  std::string text;
  key.GetPriceString(-1234567890, text);
  EXPECT_EQ(text, "-1.234567890");
}

TEST(StockKeyRules, ExtendedAttributeTextsArePairsByName) {
  struct Case {
    const char* text;
    const char* name;
    bool found;
    const char* value;
  } cases[] = {{"V1=2330.TW,2317.TW;V2=C", "V1", true, "2330.TW,2317.TW"},
               {"V1=2330.TW;V2=C", "v2", true, "C"},
               {" V3 = 12.5 ;V4=", "V3", true, "12.5"},
               {"V1=a;V4=", "V4", true, ""},
               {"V1=a", "V2", false, ""},
               {"--", "V1", false, ""},
               {"", "V1", false, ""},
               {"V1=a", "", false, ""}};
  for (const Case& c : cases) {
    std::string out = "old";
    EXPECT_EQ(CStockKey::ParseExtAttr(c.text, c.name, out) != FALSE, c.found) << c.text;
    EXPECT_EQ(out, c.value) << c.text << " " << c.name;
  }
}

TEST(StockKeyRules, ChangeTextsAgainstTheReference) {
  CStockKey key("2330.TW", 1, 0);
  key.SetDecimalPt(2);
  struct Case {
    int32_t price, reference;
    int32_t result;
    const char* change;
    const char* ratio;
  } cases[] = {
      {60500, 60000, 500, "5.00", "0.83"},
      {59500, 60000, -500, "-5.00", "-0.83"},
      {60000, 60000, 0, "0.00", "0.00"},
      // Half a hundredth of a percent rounds away from zero on both sides.
      {801, 800, 1, "0.01", "0.13"},
      {799, 800, -1, "-0.01", "-0.13"},
      {FIELD_NO_VALUE, 60000, FIELD_NO_VALUE, "--", "--"},
      {60500, FIELD_NO_VALUE, FIELD_NO_VALUE, "--", "--"},
      // Far-apart prices do not wrap.
      {2147483647, -2147483647, FIELD_NO_VALUE, "--", "-200.00"},
  };
  for (const Case& c : cases) {
    std::string change = "old", ratio = "old";
    EXPECT_EQ(key.GetPriceChangeString(c.price, c.reference, change, 1), c.result) << c.price;
    EXPECT_EQ(change, c.change) << c.price;
    EXPECT_EQ(key.GetPriceChangeRatioString(c.price, c.reference, ratio), c.result) << c.price;
    EXPECT_EQ(ratio, c.ratio) << c.price;
  }
  // Without a reference the change is the price; the ratio has none.
  std::string change, ratio;
  EXPECT_EQ(key.GetPriceChangeString(60500, 0, change), 60500);
  EXPECT_EQ(change, "605.00");
  EXPECT_EQ(key.GetPriceChangeRatioString(60500, 0, ratio), FIELD_NO_VALUE);
  EXPECT_EQ(ratio, "--");
}

TEST(StockKeyRules, WholeNumberAttributesAndDroppedDatabaseTypes) {
  CStockKey key("2330.TW", 1, 0);
  struct Case {
    const char* text;
    bool found;
    int value;
  } cases[] = {{"V1=7", true, 7},    {"V1= -3 ", true, -3},       {"V1=10;V2=x", true, 10},
               {"V1=abc", false, 0}, {"V1=5x", false, 0},         {"V1=", false, 0},
               {"V2=4", false, 0},   {"V1=99999999999", false, 0}};
  for (const Case& c : cases) {
    key.SetExtAttrText(8, c.text);
    int n = -99;
    EXPECT_EQ(key.GetExtAttrIntField(8, "V1", n) != FALSE, c.found) << c.text;
    EXPECT_EQ(n, c.found ? c.value : -99) << c.text << ": untouched when not read";
  }
  // Every name of a type goes; other types stay.
  key.SetDBItems(47, {{"20250401"}, {"20250402"}});
  key.SetDBBlock(47, "block");
  key.SetDBDataDate(47, 20250402);
  key.SetDBItems(2, {{"cdp"}});
  key.RemoveDBDataType(47);
  std::string block;
  EXPECT_EQ(key.GetDBItemCount(47, "202504"), 0);
  EXPECT_EQ(key.GetDBBlockData(47, block, ""), 0);
  EXPECT_EQ(key.GetDBDataDate(47, ""), 0);
  EXPECT_EQ(key.GetDBItemCount(2, ""), 1);
}

TEST(StockKeyRules, QuoteDataFollowsTheQuoteAttributeAndMakesTheQuoteValid) {
  CStockKey key("2330.TW", 1, 0);
  BYTE attr[STOCK_QUOTE_ATTR_SIZE] = {};
  const int length = key.GetQuoteAttrAndLength(attr);
  QuoteRequest req;
  std::memcpy(&req, attr, sizeof req);
  ASSERT_GT(req.nFields, 0);
  ASSERT_EQ(length, req.nFields * 4);
  // The attribute carries what a list row shows first.
  std::vector<int> kinds(req.anFieldKind, req.anFieldKind + req.nFields);
  for (int f : {FIELD_LAST_PRICE, FIELD_REF_PRICE, FIELD_TOTAL_VOLUME, FIELD_CHANGE_RATIO})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), f), kinds.end()) << f;

  std::vector<BYTE> data(static_cast<size_t>(length), 0);
  for (int i = 0; i < req.nFields; ++i) {
    const int32_t v = req.anFieldKind[i] == FIELD_HIGH_PRICE ? FIELD_NO_VALUE : 1000 + i;
    std::memcpy(data.data() + i * 4, &v, 4);
  }
  key.SetField(FIELD_HIGH_PRICE, 5);  // a value the read says is gone
  // Too short data, or an attribute asking for more than it may, changes nothing.
  EXPECT_FALSE(key.SetQuoteData(data.data(), attr, length - 1));
  QuoteRequest bad = req;
  bad.nFields = 25;
  EXPECT_FALSE(key.SetQuoteData(data.data(), &bad, length));
  EXPECT_FALSE(key.IsQuoteValid());
  EXPECT_EQ(key.GetField(FIELD_HIGH_PRICE), 5);

  ASSERT_TRUE(key.SetQuoteData(data.data(), attr, length, false));
  EXPECT_TRUE(key.IsQuoteValid());
  EXPECT_FALSE(key.IsQuoteUpdated());
  for (int i = 0; i < req.nFields; ++i) {
    const int f = req.anFieldKind[i];
    EXPECT_EQ(key.GetField(f), f == FIELD_HIGH_PRICE ? FIELD_NO_VALUE : 1000 + i) << f;
  }
  ASSERT_TRUE(key.SetQuoteData(data.data(), attr, length, true));
  EXPECT_TRUE(key.IsQuoteUpdated());
}

TEST(StockKeyRules, TextFieldsOfARecordKey) {
  CStockKey put("TXO22400X6.TF", 3, 2);
  put.SetName("put");
  put.SetSpotID("FITX00.TF");
  CStockKey plain("2330.TW", 1, 0);
  struct Case {
    const CStockKey* key;
    int field;
    int32_t value;
    const char* text;
  } cases[] = {{&put, FIELD_SYMBOL_ID, 0, "TXO22400X6.TF"},
               {&put, FIELD_SYMBOL_NAME, 0, "put"},
               {&put, FIELD_CALL_PUT, 0, "P"},
               {&put, FIELD_UNDERLYING, 0, "FITX00.TF"},
               {&plain, FIELD_SYMBOL_NAME, FIELD_NO_VALUE, ""},
               {&plain, FIELD_CALL_PUT, FIELD_NO_VALUE, ""},
               {&plain, FIELD_UNDERLYING, FIELD_NO_VALUE, ""}};
  for (const Case& c : cases) {
    std::string text = "old";
    EXPECT_EQ(c.key->GetFieldString(c.field, text), c.value) << c.field;
    EXPECT_EQ(text, c.text) << c.field;
  }
  plain.SetLotSize(1000);
  EXPECT_EQ(plain.GetStockInfoString(186), "1000");
  EXPECT_EQ(put.GetStockInfoString(186), "");
  // A record key has no engine behind it: no related key, no extended attributes but the side
  // its kind gives.
  EXPECT_EQ(put.GetRelatedStockKey(), nullptr);
  std::string value = "old";
  EXPECT_FALSE(put.GetExtAttrField(101, "V1", value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(put.GetExtAttrField(101, "v4", value));
  EXPECT_EQ(value, "P");
  EXPECT_FALSE(plain.GetExtAttrField(101, "V4", value));
  EXPECT_EQ(value, "");
}

TEST(StockKeyRules, WarrantFiguresAgainstTheUnderlyingPrice) {
  CStockKey warrant("030001.TW", 1, 2);
  warrant.SetDecimalPt(2);
  warrant.SetField(FIELD_LAST_PRICE, 1250);
  CStockKey stock("2330.TW", 1, 0);
  stock.SetDecimalPt(2);
  stock.SetField(FIELD_REF_PRICE, 121000);  // no trade yet: the reference counts
  std::string text;
  // Its own price serves any key; without a strike the other figures are not given.
  EXPECT_DOUBLE_EQ(warrant.GetWarrantFieldString(FIGURE_UNDERLYING_PRICE, nullptr, 0, text), 12.5);
  EXPECT_EQ(text, "12.50");
  EXPECT_EQ(warrant.GetWarrantFieldString(FIGURE_MONEYNESS, &stock, 0, text), -2147483648.0);
  EXPECT_EQ(text, "--");

  warrant.SetField(FIELD_STRIKE, 110000);
  EXPECT_DOUBLE_EQ(warrant.GetWarrantFieldString(FIGURE_STRIKE, &stock, 0, text), 1100.0);
  EXPECT_EQ(text, "1100.00");
  // A call is in the money by (price - strike) / strike; a caller's price wins over the key.
  EXPECT_NEAR(warrant.GetWarrantFieldString(FIGURE_MONEYNESS, &stock, 0, text), 10.0, 1e-9);
  EXPECT_EQ(text, "10.00");
  EXPECT_NEAR(warrant.GetWarrantFieldString(FIGURE_MONEYNESS, &stock, 1045, text), -5.0, 1e-9);
  EXPECT_EQ(text, "-5.00");
  // A put the other way round; a figure the market cannot give is none.
  CStockKey put("TXO22400X6.TF", 3, 2);
  put.SetField(FIELD_STRIKE, 22400);
  put.SetDecimalPt(0);
  EXPECT_NEAR(put.GetWarrantFieldString(FIGURE_MONEYNESS, nullptr, 22176, text), 1.0, 1e-9);
  EXPECT_EQ(put.GetWarrantFieldString(FIGURE_MONEYNESS, nullptr, 0, text), -2147483648.0);
  // An option's own figures come from the option calculation, which has no pricer here.
  EXPECT_EQ(put.GetOptFieldString(137, nullptr, 22176, text), -2147483648.0);
  EXPECT_EQ(text, "--");
  text.clear();
  EXPECT_EQ(put.GetOptFieldString(FIGURE_MONEYNESS, nullptr, 22176, text), -2147483648.0);
  EXPECT_EQ(text, "--");
}

// Paging asks for bars around a point in either direction; the newest bar serves date -1.
TEST(StockKeyRules, HistoryAroundAPoint) {
  CStockKey key("2330.TW", 1, 0);
  std::vector<QOHistData> days;
  for (int d : {20261201, 20261202, 20261203, 20261204, 20261207}) {
    QOHistData r{};
    r.nDate = d;
    r.nClose = d % 100;
    days.push_back(r);
  }
  key.SetHistData(8, days);
  struct Case {
    int date, count, direction, inclusive;
    std::vector<int> closes;
  } cases[] = {
      {-1, 2, 1, 0, {4, 7}},          {-1, 1, 0, 0, {7}},  // the newest, whatever the flags
      {20261203, 2, 1, 1, {2, 3}},    {20261203, 2, 1, 0, {1, 2}},
      {20261203, 9, 0, 1, {3, 4, 7}}, {20261203, 9, 0, 0, {4, 7}},
      {20261205, 1, 1, 1, {4}},       {20261205, 1, 0, 1, {7}},  // between two bars
      {20261130, 3, 1, 1, {}},        {20261208, 3, 0, 1, {}},   // beyond either end
      {20261203, 0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<QOHistData> out;
    const int n = key.GetNewHistData(8, c.date, 0, c.count, 0, out, c.direction, c.inclusive);
    std::vector<int> closes;
    for (const QOHistData& r : out) closes.push_back(r.nClose);
    EXPECT_EQ(n, static_cast<int>(out.size()));
    EXPECT_EQ(closes, c.closes) << c.date << " count " << c.count << " dir " << c.direction
                                << " incl " << c.inclusive;
  }
  std::vector<QOHistData> k;
  ASSERT_EQ(key.GetNewKData(8, -1, 0, 0, 1, 0, 0, k), 1);
  EXPECT_EQ(k.back().nDate, 20261207);
  EXPECT_EQ(key.GetNewKData(9, -1, 0, 0, 1, 0, 0, k), 0) << "no weekly bars held";
}

TEST(StockKeyRules, ADuplicateStaysAsItWasAndGoesOnAnotherThread) {
  CStockKey source("2330.TW", 1, 0);
  source.SetField(FIELD_REF_PRICE, 100000);
  const std::vector<int> fields = {FIELD_TIME, FIELD_LAST_PRICE};
  source.SetTickList(TICK_TRADES, fields, {32400, 100000, 32401, 100500});
  auto copy = std::make_unique<CStockKey>();
  ASSERT_TRUE(copy->fnDupCopy(&source));
  // The source goes on taking data; the copy keeps the day as it was.
  source.SetTickList(TICK_TRADES, fields, {32400, 100000, 32401, 100500, 32402, 101000});
  source.SetField(FIELD_REF_PRICE, 99000);
  std::string id;
  copy->GetID(id);
  EXPECT_EQ(id, "2330.TW");
  EXPECT_EQ(copy->GetField(FIELD_REF_PRICE), 100000);
  // Read and freed on a worker thread while the UI thread makes and drops keys of its own.
  int32_t sum = 0;
  std::thread worker([&sum, key = std::move(copy)]() mutable {
    for (int i = 0; i < key->GetTickCurrentIndex(TICK_TRADES); ++i)
      sum += key->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE) / 100;
    key.reset();
  });
  for (int i = 0; i < 200; ++i) CStockKey other("2317.TW", 1, 0);
  worker.join();
  EXPECT_EQ(sum, 1000 + 1005);
}

TEST(StockKeyRules, WithoutEngineNothingIsSetUp) {
  CStockkeyPoolMgr pool;
  EXPECT_FALSE(pool.AddPoolStockKey("2330.TW", 0, 1, 1));
  EXPECT_EQ(pool.GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_EQ(pool.AddQuoteListWithData("2330.TW,2317.TW,"), 0);
  CStockKey key;
  EXPECT_FALSE(key.Setup("2330.TW"));
  EXPECT_FALSE(key.UpdateQuote());
  EXPECT_FALSE(key.UpdateTick(TICK_TRADES));
  EXPECT_FALSE(CStockKey::SetExchInfo());
  EXPECT_FALSE(key.SetupFixPage("P1"));
}

class StockKeyEngineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(Speed());
    m_wnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_wnd.GetSafeHwnd()));
  }
  void TearDown() override {
    qoStockFini();
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  // Simulated seconds per real second.
  virtual int Speed() const { return 1; }
  std::filesystem::path m_base;
  CRecordingWnd m_wnd{"stock-engine"};
};

TEST_F(StockKeyEngineTest, PoolKeyReadsAttributesQuoteAndTrades) {
  CStockkeyPoolMgr pool;
  ASSERT_TRUE(pool.Init(""));
  ASSERT_TRUE(pool.AddPoolStockKey("2330.tw", 0, 1, 1));
  EXPECT_FALSE(pool.AddPoolStockKey("NOPE.TW"));
  CStockKey* key = pool.GetPoolStockKey("2330.TW");
  ASSERT_NE(key, nullptr);
  std::string id, name;
  key->GetID(id);
  key->GetName(name);
  EXPECT_EQ(id, "2330.TW");
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(key->GetExchID(), 1);
  EXPECT_EQ(key->GetSymbolType(), 1);
  std::string currency;
  key->GetCurrency(currency);
  EXPECT_EQ(currency, "TWD");
  EXPECT_EQ(key->GetTradeTime(0), 9001330);
  EXPECT_EQ(key->GetTradeTime(1), 0);
  EXPECT_TRUE(key->IsQuoteValid());
  EXPECT_NE(key->GetField(FIELD_REF_PRICE), FIELD_NO_VALUE);
  EXPECT_NE(key->GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  // The trading day is the quote's; the history holds the whole days before it.
  EXPECT_EQ(key->GetTradingDate(), 20261216);
  EXPECT_EQ(key->GetHistAckDate(8), 20261215);

  // An hour of trades at 10:00: the list holds them in time order, the last one at the quote's.
  const int n = key->GetTickCurrentIndex(TICK_TRADES);
  ASSERT_GT(n, 10);
  EXPECT_EQ(key->GetTickField(TICK_TRADES, 0, FIELD_TIME), 9 * 3600);
  EXPECT_LE(key->GetTickField(TICK_TRADES, n - 1, FIELD_TIME), 10 * 3600);
  EXPECT_EQ(key->GetTickField(TICK_TRADES, n - 1, FIELD_TOTAL_VOLUME),
            key->GetField(FIELD_TOTAL_VOLUME));
  EXPECT_EQ(key->GetTickField(TICK_TRADES, n, FIELD_TIME), FIELD_NO_VALUE);
  EXPECT_FALSE(key->IsTickUpdated(TICK_TRADES) && key->GetTickCurrentIndex(TICK_TRADES) == 0);

  // A copy a worker may read: the same attributes, sessions and trades, not bound to the engine.
  auto copy = std::make_unique<CStockKey>();
  ASSERT_TRUE(copy->fnDupCopy(key));
  EXPECT_FALSE(copy->IsSetup());
  EXPECT_EQ(copy->GetTradeTime(0), 9001330);
  EXPECT_EQ(copy->GetSymbolType(), 1);
  EXPECT_EQ(copy->GetTickCurrentIndex(TICK_TRADES), n);
  EXPECT_EQ(copy->GetTickField(TICK_TRADES, n - 1, FIELD_TOTAL_VOLUME),
            key->GetTickField(TICK_TRADES, n - 1, FIELD_TOTAL_VOLUME));
  EXPECT_FALSE(copy->fnDupCopy(nullptr));
  copy.reset();

  // Price grid of a stock at 605: steps of 1.00.
  EXPECT_TRUE(CStockAttr::SetSpreadInfo());
  EXPECT_EQ(key->FindSpread(60500), 100);
  EXPECT_EQ(key->FindUpperPrice(60500), 60600);
  EXPECT_EQ(key->FindLowerPrice(50000), 49950);  // below 500 the step is 0.50
  EXPECT_EQ(key->CheckUpperPrice(60520), 60600);
  CStockAttr::FreeSpreadInfo();

  ASSERT_TRUE(pool.DelPoolStockKey("2330.TW"));
  EXPECT_EQ(pool.GetPoolStockKey("2330.TW"), nullptr);
}

TEST_F(StockKeyEngineTest, AMoveOfTheBestLevelBringsTheDeeperLevelsFromTheEngine) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateQuote());
  const int level2 = FIELD_BID_PRICE1 + 1;
  ASSERT_NE(key.GetField(level2), FIELD_NO_VALUE);
  // A notice that leaves the best level alone is taken as it stands.
  NotifySymbolQuote q = QuoteNotice("2330.TW", {{level2, 1}, {FIELD_BID_SIDE_TOTAL, 2}});
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, &q), 1);
  EXPECT_EQ(key.GetField(level2), 1);
  // One that moves it (it has room for the best level only) reads the rest of the book.
  q = QuoteNotice("2330.TW", {{FIELD_BID_PRICE1, key.GetField(FIELD_BID_PRICE1)}});
  // The market runs: a read straddling one of its trades is taken again.
  std::pair<int, int> got, want;
  for (int attempt = 0; attempt < 3 && (attempt == 0 || got != want); ++attempt) {
    ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, &q), 1);
    CStockKey fresh;
    ASSERT_TRUE(fresh.Setup("2330.TW"));
    ASSERT_TRUE(fresh.UpdateQuote());
    got = {key.GetField(level2), key.GetField(FIELD_BID_SIDE_TOTAL)};
    want = {fresh.GetField(level2), fresh.GetField(FIELD_BID_SIDE_TOTAL)};
  }
  EXPECT_EQ(got, want);
  EXPECT_NE(got.second, 2);
}

TEST_F(StockKeyEngineTest, ATradeNoticeBringsTheQuoteOfAKeyThatFollowsIt) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateQuote());
  // The key's quote goes stale (a change notice the engine dropped for the round's trades).
  NotifySymbolQuote q = QuoteNotice("2330.TW", {{FIELD_LAST_PRICE, 1}, {FIELD_BID_PRICE1 + 2, 1}});
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, &q), 1);
  ASSERT_EQ(key.GetField(FIELD_LAST_PRICE), 1);
  // A trade notice names the trade list only.
  q = QuoteNotice("2330.TW", {{1, key.GetTickCurrentIndex(TICK_TRADES)}});
  const std::vector<int> fields = {FIELD_LAST_PRICE, FIELD_BID_PRICE1 + 2, FIELD_TOTAL_VOLUME};
  // The market runs: a read straddling one of its trades is taken again.
  std::vector<int> got, want;
  for (int attempt = 0; attempt < 3 && (got.empty() || got != want); ++attempt) {
    ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolTick, &q), 1);
    CStockKey fresh;
    ASSERT_TRUE(fresh.Setup("2330.TW"));
    ASSERT_TRUE(fresh.UpdateQuote());
    got.clear();
    want.clear();
    for (int field : fields) {
      got.push_back(key.GetField(field));
      want.push_back(fresh.GetField(field));
    }
  }
  EXPECT_EQ(got, want);
  EXPECT_NE(got[0], 1);
  // A key that does not follow the quote is left as it is.
  CStockKey plain;
  ASSERT_TRUE(plain.Setup("2330.TW"));
  q = QuoteNotice("2330.TW", {{FIELD_LAST_PRICE, 1}});
  ASSERT_EQ(plain.OnMVSDataNotify(MVS_SymbolTick, &q), 1);
  EXPECT_EQ(plain.GetField(FIELD_LAST_PRICE), 1);
}

TEST_F(StockKeyEngineTest, ChartMinutesAreTheMinuteBarsStampedWithTheirStart) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(TICK_MINUTES));
  ASSERT_TRUE(key.UpdateTick(TICK_CHART_MINUTES));
  const int n = key.GetTickCurrentIndex(TICK_CHART_MINUTES);
  ASSERT_GT(n, 10);
  EXPECT_EQ(n, key.GetTickCurrentIndex(TICK_MINUTES));
  // The first minute of the day starts at 09:00; each record is the bar of list 51 a minute
  // earlier, with the day's volume summed up to it.
  EXPECT_EQ(key.GetTickField(TICK_CHART_MINUTES, 0, FIELD_TIME), 9 * 3600);
  int64_t cumulative = 0;
  for (int i = 0; i < n; ++i) {
    const int bar = key.GetTickField(TICK_MINUTES, i, FIELD_TIME);
    EXPECT_EQ(key.GetTickField(TICK_CHART_MINUTES, i, FIELD_TIME), bar - 60) << i;
    EXPECT_EQ(key.GetTickField(TICK_CHART_MINUTES, i, FIELD_MINUTE_CLOSE),
              key.GetTickField(TICK_MINUTES, i, FIELD_LAST_PRICE))
        << i;
    EXPECT_EQ(key.GetTickField(TICK_CHART_MINUTES, i, FIELD_MINUTE_HIGH),
              key.GetTickField(TICK_MINUTES, i, FIELD_HIGH_PRICE))
        << i;
    cumulative += key.GetTickField(TICK_CHART_MINUTES, i, FIELD_MINUTE_VOLUME);
    EXPECT_EQ(key.GetTickField(TICK_CHART_MINUTES, i, FIELD_MINUTE_CUM_VOLUME), cumulative) << i;
  }
  // Both read from the engine's one list: dropping one keeps the other current.
  key.RemoveTickID(TICK_CHART_MINUTES);
  EXPECT_EQ(key.GetTickCurrentIndex(TICK_CHART_MINUTES), 0);
  EXPECT_EQ(key.GetTickCurrentIndex(TICK_MINUTES), n);
}

// The odd-lot lists are three views of the engine's odd-lot trades: entry i of each is the
// same match; the odd-lot quote fields are those of the newest match; a stock has the
// after-hours odd-lot session beside its regular one, an index none.
TEST_F(StockKeyEngineTest, OddLotListsAndQuoteFollowTheNewestMatch) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  EXPECT_EQ(key.GetOddTradeTime(0), 9001330);
  EXPECT_EQ(key.GetOddTradeTime(1), 13401430);
  EXPECT_EQ(key.GetOddTradeTime(2), 0);
  ASSERT_TRUE(key.UpdateTick(TICK_ODD_TRADES));
  ASSERT_TRUE(key.UpdateTick(TICK_ODD_MINUTES));
  ASSERT_TRUE(key.UpdateTick(TICK_ODD_PRICE_DIFF));
  const int n = key.GetTickCurrentIndex(TICK_ODD_TRADES);
  ASSERT_GT(n, 10);
  EXPECT_EQ(key.GetTickCurrentIndex(TICK_ODD_MINUTES), n);
  EXPECT_EQ(key.GetTickCurrentIndex(TICK_ODD_PRICE_DIFF), n);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(key.GetTickField(TICK_ODD_MINUTES, i, FIELD_MINUTE_CLOSE),
              key.GetTickField(TICK_ODD_TRADES, i, FIELD_LAST_PRICE))
        << i;
    EXPECT_EQ(key.GetTickField(TICK_ODD_PRICE_DIFF, i, FIELD_TIME),
              key.GetTickField(TICK_ODD_TRADES, i, FIELD_TIME))
        << i;
    // The trades are read in the trade layout as well, for the odd-lot time and sales.
    EXPECT_EQ(key.GetTickField(TICK_ODD_TRADES, i, FIELD_TOTAL_VOLUME),
              key.GetTickField(TICK_ODD_MINUTES, i, FIELD_MINUTE_CUM_VOLUME))
        << i;
    EXPECT_EQ(key.GetTickField(TICK_ODD_TRADES, i, FIELD_ODD_PRICE_DIFF),
              key.GetTickField(TICK_ODD_PRICE_DIFF, i, FIELD_ODD_PRICE_DIFF))
        << i;
    const int side = key.GetTickField(TICK_ODD_TRADES, i, FIELD_TRADE_SIDE);
    EXPECT_TRUE(side == '1' || side == '2') << i;
  }
  EXPECT_EQ(key.GetField(FIELD_ODD_LAST),
            key.GetTickField(TICK_ODD_TRADES, n - 1, FIELD_LAST_PRICE));
  EXPECT_EQ(key.GetField(FIELD_ODD_TIME), key.GetTickField(TICK_ODD_TRADES, n - 1, FIELD_TIME));
  EXPECT_EQ(key.GetField(FIELD_ODD_TOTAL_VOLUME),
            key.GetTickField(TICK_ODD_MINUTES, n - 1, FIELD_MINUTE_CUM_VOLUME));
  EXPECT_EQ(key.GetField(FIELD_ODD_PREV_PRICE),
            key.GetTickField(TICK_ODD_TRADES, n - 2, FIELD_LAST_PRICE));
  EXPECT_NE(key.GetField(FIELD_ODD_REF_PRICE), FIELD_NO_VALUE);
  std::string text;
  key.GetFieldString(FIELD_ODD_TIME, text);
  EXPECT_EQ(text.size(), 8u);  // hh:mm:ss
  // Dropping one view keeps the others current.
  key.RemoveTickID(TICK_ODD_TRADES);
  EXPECT_EQ(key.GetTickCurrentIndex(TICK_ODD_MINUTES), n);

  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  EXPECT_EQ(index.GetOddTradeTime(0), 0);
}

// A key that reads a stock's odd-lot trades takes its odd-lot quote along: the newest match,
// the odd-lot book in the symbol's price texts; its quote reads keep it. A key that does not
// read them, and an index, take none.
TEST_F(StockKeyEngineTest, OddLotTradesBringTheOddLotQuote) {
  CStockKey plain;
  ASSERT_TRUE(plain.Setup("2330.TW"));
  ASSERT_TRUE(plain.UpdateQuote());
  EXPECT_EQ(plain.GetField(FIELD_ODD_BID_PRICE1), FIELD_NO_VALUE);

  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(TICK_ODD_TRADES));
  const int n = key.GetTickCurrentIndex(TICK_ODD_TRADES);
  ASSERT_GT(n, 0);
  EXPECT_EQ(key.GetField(FIELD_ODD_LAST),
            key.GetTickField(TICK_ODD_TRADES, n - 1, FIELD_LAST_PRICE));
  const int32_t bid = key.GetField(FIELD_ODD_BID_PRICE1);
  ASSERT_GT(bid, 0);
  EXPECT_LT(bid, key.GetField(FIELD_ODD_ASK_PRICE1));
  EXPECT_GT(key.GetField(FIELD_ODD_BID_VOLUME1), 0);
  std::string text, board;
  key.GetFieldString(FIELD_ODD_BID_PRICE1, text);
  key.GetPriceString(bid, board);
  EXPECT_EQ(text, board);
  ASSERT_TRUE(key.UpdateQuote());
  EXPECT_GT(key.GetField(FIELD_ODD_BID_PRICE1), 0);

  CStockKey index;
  ASSERT_TRUE(index.Setup("TSE.TW"));
  index.UpdateTick(TICK_ODD_TRADES);
  ASSERT_TRUE(index.UpdateQuote());
  EXPECT_EQ(index.GetField(FIELD_ODD_BID_PRICE1), FIELD_NO_VALUE);
}

TEST_F(StockKeyEngineTest, QuoteListsShareKeysAndDropThemWithTheLastList) {
  CStockkeyPoolMgr pool;
  const int a = pool.AddQuoteListWithData("2330.TW,2317.TW,NOPE.TW,");
  ASSERT_NE(a, 0);
  const int b = pool.AddQuoteListWithData("2317.TW,");
  ASSERT_NE(b, 0);
  EXPECT_EQ(pool.GetPoolCount(), 2);
  CStockKey* shared = pool.GetPoolStockKey("2317.TW");
  ASSERT_TRUE(pool.RemoveQuoteListWithData(a));
  EXPECT_EQ(pool.GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_EQ(pool.GetPoolStockKey("2317.TW"), shared);
  ASSERT_TRUE(pool.UpdateQuoteListWithData(b, ""));  // an empty list drops it
  EXPECT_EQ(pool.GetPoolCount(), 0);
  EXPECT_FALSE(pool.RemoveQuoteListWithData(b));
}

TEST_F(StockKeyEngineTest, TablesAndNoticeEntry) {
  ASSERT_TRUE(CStockKey::SetExchInfo());
  std::string name;
  EXPECT_TRUE(CStockKey::GetExchName(1, name));
  EXPECT_FALSE(name.empty());
  EXPECT_FALSE(CStockKey::GetExchName(99, name));
  EXPECT_TRUE(CStockKey::SetSymbolTypeInfo());
  // A kind the engine does not serve is remembered empty.
  EXPECT_EQ(CStockKey::GetInfoArray(18), nullptr);
  EXPECT_TRUE(CStockKey::AddInfoData(18));
  ASSERT_NE(CStockKey::GetInfoArray(18), nullptr);
  EXPECT_TRUE(CStockKey::GetInfoArray(18)->empty());
  // The option products are served: a record of six fields each, the product symbol fourth.
  EXPECT_TRUE(CStockKey::AddInfoData(17));
  ASSERT_NE(CStockKey::GetInfoArray(17), nullptr);
  ASSERT_EQ(CStockKey::GetInfoArray(17)->size(), 2u);
  EXPECT_EQ(CStockKey::GetInfoArray(17)->front().at(4), "TXO00.TF");
  // Shutdown frees the tables.
  qoStockFini();
  EXPECT_TRUE(CStockKey::GetExchInfo().empty());
  EXPECT_EQ(CStockKey::GetInfoArray(18), nullptr);

  // The library's entry brings every set-up key of the symbol up to date.
  CStockKey a, b;
  ASSERT_TRUE(a.Setup("2330.TW"));
  ASSERT_TRUE(b.Setup("2317.TW"));
  const NotifySymbolQuote q = QuoteNotice("2330.TW", {{FIELD_LAST_PRICE, 12345}});
  EXPECT_EQ(qoStockMVSDataNotify(nullptr, MVS_SymbolChange, reinterpret_cast<LPARAM>(&q)), 1);
  EXPECT_EQ(a.GetField(FIELD_LAST_PRICE), 12345);
  EXPECT_EQ(b.GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  // Taking it again changes nothing more and still answers that it is the key's.
  EXPECT_EQ(a.OnMVSDataNotify(MVS_SymbolChange, &q), 1);
  EXPECT_EQ(a.GetField(FIELD_LAST_PRICE), 12345);
}

// The library's entry finds the keys of a notice's symbol by id or read id, letter case ignored,
// under the names they have now; a copy made for a worker and a key that is gone are not
// reached. A pool hands a notice to its own keys of the symbol only.
TEST_F(StockKeyEngineTest, NoticesReachTheKeysOfTheirSymbolUnderTheirNamesNow) {
  auto send = [](const char* id, int price) {
    const NotifySymbolQuote q = QuoteNotice(id, {{FIELD_LAST_PRICE, price}});
    return qoStockMVSDataNotify(nullptr, MVS_SymbolChange, reinterpret_cast<LPARAM>(&q));
  };
  CStockKey a, b, c;
  ASSERT_TRUE(a.Setup("2330.TW"));
  ASSERT_TRUE(b.Setup("2317.TW"));
  ASSERT_TRUE(c.Setup("2454.TW"));
  EXPECT_EQ(send("2330.tw", 1), 1);
  EXPECT_EQ(a.GetField(FIELD_LAST_PRICE), 1);
  EXPECT_EQ(b.GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);

  b.SetReadID("RD.TW");
  send("rd.TW", 2);
  EXPECT_EQ(b.GetField(FIELD_LAST_PRICE), 2);
  send("2317.TW", 3);  // its own id still names it
  EXPECT_EQ(b.GetField(FIELD_LAST_PRICE), 3);
  c.SetID("NEW.TW");
  send("2454.TW", 4);
  EXPECT_EQ(c.GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  send("NEW.TW", 5);
  EXPECT_EQ(c.GetField(FIELD_LAST_PRICE), 5);
  {
    CStockKey copy;
    ASSERT_TRUE(copy.fnDupCopy(&a));
    auto gone = std::make_unique<CStockKey>();
    ASSERT_TRUE(gone->Setup("2330.TW"));
    gone.reset();
    send("2330.TW", 6);
    EXPECT_EQ(a.GetField(FIELD_LAST_PRICE), 6);
    EXPECT_EQ(copy.GetField(FIELD_LAST_PRICE), 1);
  }

  CStockkeyPoolMgr mine, other;
  ASSERT_TRUE(mine.AddPoolStockKey("2330.TW", 0, 0, 0));
  ASSERT_TRUE(other.AddPoolStockKey("2317.TW", 0, 0, 0));
  const NotifySymbolQuote q = QuoteNotice("2330.TW", {{FIELD_LAST_PRICE, 7}});
  EXPECT_EQ(other.DoMVSDataNotify(MVS_SymbolChange, &q), 0);
  EXPECT_EQ(mine.DoMVSDataNotify(MVS_SymbolChange, &q), 1);
  EXPECT_EQ(mine.GetPoolStockKey("2330.TW")->GetField(FIELD_LAST_PRICE), 7);
  EXPECT_EQ(a.GetField(FIELD_LAST_PRICE), 6);  // a key of no pool: only the library's entry
  EXPECT_EQ(mine.DoMVSDataNotify(MVS_ServerTime, &q), 0);
}

// The hub hands a notice to its windows and then to the library's entry: a key that a window
// gave the notice to (and changed since) is not given it again in that walk; in the next one an
// identical notice is the key's like any other.
TEST_F(StockKeyEngineTest, TheWalkSkipsAKeyAWindowGaveTheSameNotice) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  const NotifySymbolQuote q = QuoteNotice("2330.TW", {{FIELD_LAST_PRICE, 100}});
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, &q), 1);  // the window's key
  key.SetField(FIELD_LAST_PRICE, 999);                      // and what the window did with it
  qoStockMVSDataNotify(nullptr, MVS_SymbolChange, reinterpret_cast<LPARAM>(&q));
  EXPECT_EQ(key.GetField(FIELD_LAST_PRICE), 999);
  // The next walk takes the identical notice.
  qoStockMVSDataNotify(nullptr, MVS_SymbolChange, reinterpret_cast<LPARAM>(&q));
  EXPECT_EQ(key.GetField(FIELD_LAST_PRICE), 100);
}

// A window hands a trade notice to its key and then asks the key for the new quote: the read the
// key made for the notice stands for that one ask, while the hub's walk of the notice is under
// way. A second ask, an ask after the walk and one after the key took other values read the
// engine again.
TEST_F(StockKeyEngineTest, AnAskForTheQuoteRightAfterATradeNoticeTakesTheNoticesRead) {
  auto market = mvsim::SharedMarket((m_base / "Config").string());
  const int day = mvsim::DayFromYmd(kDate);
  const mvsim::SimSymbol& s = *market->Master().Find("2330.TW");
  auto volumeAt = [&](int seconds) {
    return market->Quote(s, day, seconds).Get(FIELD_TOTAL_VOLUME);
  };
  const int t1 = 10 * 3600 + 600, t2 = 10 * 3600 + 1800, t3 = 10 * 3600 + 3000;
  ASSERT_LT(volumeAt(t1), volumeAt(t2));
  ASSERT_LT(volumeAt(t2), volumeAt(t3));
  market->Clock().Freeze(day, t1);
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateQuote());
  const NotifySymbolQuote trade = QuoteNotice("2330.TW", {{1, 5}});
  auto at = [&](int seconds) { market->Clock().Freeze(day, seconds); };

  at(t2);
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolTick, &trade), 1);
  ASSERT_EQ(key.GetField(FIELD_TOTAL_VOLUME), volumeAt(t2));
  at(t3);
  EXPECT_TRUE(key.UpdateQuote());
  EXPECT_EQ(key.GetField(FIELD_TOTAL_VOLUME), volumeAt(t2));
  EXPECT_TRUE(key.UpdateQuote());
  EXPECT_EQ(key.GetField(FIELD_TOTAL_VOLUME), volumeAt(t3));

  // The walk of the notice ends (the key took it already); then the ask reads.
  at(t1);
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolTick, &trade), 1);
  qoStockMVSDataNotify(nullptr, MVS_SymbolTick, reinterpret_cast<LPARAM>(&trade));
  at(t2);
  EXPECT_TRUE(key.UpdateQuote());
  EXPECT_EQ(key.GetField(FIELD_TOTAL_VOLUME), volumeAt(t2));

  // A quote change after the trade notice brings the change's values: the ask reads.
  at(t1);
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolTick, &trade), 1);
  const NotifySymbolQuote change = QuoteNotice("2330.TW", {{FIELD_TOTAL_VOLUME, 1}});
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolChange, &change), 1);
  at(t3);
  EXPECT_TRUE(key.UpdateQuote());
  EXPECT_EQ(key.GetField(FIELD_TOTAL_VOLUME), volumeAt(t3));
  // So does one after the key's values were set by hand.
  at(t1);
  ASSERT_EQ(key.OnMVSDataNotify(MVS_SymbolTick, &trade), 1);
  key.SetField(FIELD_TOTAL_VOLUME, 2);
  EXPECT_TRUE(key.UpdateQuote());
  EXPECT_EQ(key.GetField(FIELD_TOTAL_VOLUME), volumeAt(t1));
}

// The live keys answer by name through many keys coming and going (their filter of names is made
// anew as names leave): each key that is there under its names now, none that left.
TEST(StockKeyRules, TheLiveKeysFindTheirKeysThroughManyComingAndGoing) {
  CLiveKeys& live = CLiveKeys::Instance();
  auto name = [](int i) { return "K" + std::to_string(i) + ".TW"; };
  std::vector<std::unique_ptr<CStockKey>> keys;
  for (int i = 0; i < 1200; ++i) keys.push_back(std::make_unique<CStockKey>(name(i), 1, 0));
  for (int i = 0; i < 1200; ++i) ASSERT_EQ(live.Find(name(i)).size(), 1u) << i;
  // Most leave; a few stay, one takes a read id, one a new id.
  for (int i = 0; i < 1200; ++i)
    if (i % 100 != 0) keys[static_cast<size_t>(i)].reset();
  keys[100]->SetReadID("RD.TW");
  keys[200]->SetID("NEW.TW");
  for (int i = 0; i < 1200; ++i) {
    const bool stays = i % 100 == 0 && i != 200;
    ASSERT_EQ(live.Find(name(i)).size(), stays ? 1u : 0u) << i;
  }
  ASSERT_EQ(live.Find("rd.tw").size(), 1u);
  EXPECT_EQ(live.Find("rd.tw")[0], keys[100].get());
  ASSERT_EQ(live.Find("NEW.TW").size(), 1u);
  EXPECT_EQ(live.Find("NEW.TW")[0], keys[200].get());
  EXPECT_TRUE(live.Find("K1.TW").empty());
  // Names filed after the filter was made anew are found too.
  CStockKey late("LATE.TW", 1, 0);
  EXPECT_EQ(live.Find("late.TW").size(), 1u);
}

// List symbols: an alert list's key reads the symbol of each alert as text, a ranking key (kind
// 1) its entries, read whole again as the ranking is made anew.
TEST_F(StockKeyEngineTest, ListSymbolKeysReadTheSymbolsTheirRecordsName) {
  auto market = mvsim::SharedMarket((m_base / "Config").string());
  const int day = mvsim::DayFromYmd(kDate);
  market->Clock().Freeze(day, 11 * 3600);
  CStockKey alerts;
  ASSERT_TRUE(alerts.Setup("AL000135.TW"));
  std::string text;
  alerts.GetName(text);
  EXPECT_EQ(text, "弱勢");
  ASSERT_TRUE(alerts.UpdateTick(TICK_ALERTS2));
  const auto ticks = mvsim::AlertTicks(*market, "AL000135.TW", TICK_ALERTS2, day, 11 * 3600);
  ASSERT_EQ(alerts.GetTickCurrentIndex(TICK_ALERTS2), static_cast<int>(ticks.size()));
  for (size_t i = 0; i < ticks.size(); ++i) {
    const int n = static_cast<int>(i);
    EXPECT_EQ(alerts.GetTickFieldString(TICK_ALERTS2, n, FIELD_ALERT_SYMBOL, text), 0);
    EXPECT_EQ(text, ticks[i].symbol);
    EXPECT_EQ(alerts.GetTickField(TICK_ALERTS2, n, FIELD_TIME), ticks[i].time);
  }
  EXPECT_EQ(alerts.GetTickFieldString(TICK_ALERTS2, static_cast<int>(ticks.size()),
                                      FIELD_ALERT_SYMBOL, text),
            FIELD_NO_VALUE);
  // New alerts are appended as the market moves.
  market->Clock().Freeze(day, 12 * 3600);
  ASSERT_TRUE(alerts.UpdateTick(TICK_ALERTS2));
  const auto noon = mvsim::AlertTicks(*market, "AL000135.TW", TICK_ALERTS2, day, 12 * 3600);
  ASSERT_GT(noon.size(), ticks.size());
  ASSERT_EQ(alerts.GetTickCurrentIndex(TICK_ALERTS2), static_cast<int>(noon.size()));
  alerts.GetTickFieldString(TICK_ALERTS2, static_cast<int>(noon.size()) - 1, FIELD_ALERT_SYMBOL,
                            text);
  EXPECT_EQ(text, noon.back().symbol);

  CStockKey plain;
  EXPECT_FALSE(plain.Setup("RK000001.TW", 2)) << "other kinds are not served";
  CStockKey ranking;
  ASSERT_TRUE(ranking.Setup("RK000001.TW", CStockKey::kKeyKindRanking));
  ASSERT_TRUE(ranking.UpdateQuote());
  auto entries = [&] {
    std::vector<std::string> ids;
    for (int i = 0; i < ranking.GetTickCurrentIndex(TICK_RANKING); ++i) {
      std::string id;
      ranking.GetTickFieldString(TICK_RANKING, i, FIELD_RANK_SYMBOL, id);
      ids.push_back(id);
    }
    return ids;
  };
  auto expected = [&](int seconds) {
    std::vector<std::string> ids;
    for (const auto& e : mvsim::Ranking(*market, "RK000001.TW", day, seconds))
      ids.push_back(e.symbol);
    return ids;
  };
  ASSERT_TRUE(ranking.UpdateTick(TICK_RANKING));
  ASSERT_FALSE(entries().empty());
  EXPECT_EQ(entries(), expected(12 * 3600));
  EXPECT_EQ(ranking.GetFieldString(FIELD_RANK_TIME, text), 12 * 3600);
  EXPECT_EQ(text, "12:00:00");
  // A later ranking of as many entries in another order replaces the one read.
  int later = 12 * 3600 + 60;
  while (expected(later) == expected(12 * 3600) && later < 13 * 3600) later += 60;
  ASSERT_NE(expected(later), expected(12 * 3600));
  market->Clock().Freeze(day, later);
  ASSERT_TRUE(ranking.UpdateTick(TICK_RANKING));
  EXPECT_EQ(entries(), expected(later));
}

TEST_F(StockKeyEngineTest, DerivedSymbolsKnowStrikeSideAndUnderlying) {
  CStockKey warrant;
  ASSERT_TRUE(warrant.Setup("030001.TW"));
  ASSERT_TRUE(warrant.UpdateQuote());
  std::string text;
  EXPECT_EQ(warrant.GetFieldString(FIELD_CALL_PUT, text), 0);
  EXPECT_EQ(text, "C");
  EXPECT_EQ(warrant.GetFieldString(FIELD_UNDERLYING, text), 0);
  EXPECT_EQ(text, "2330.TW");
  // The strike is in the stock's price scale: 1100 with two decimals.
  EXPECT_EQ(warrant.GetField(FIELD_STRIKE), 110000);
  EXPECT_EQ(warrant.GetFieldString(FIELD_STRIKE, text), 110000);
  EXPECT_EQ(text, "1100.00");

  // The related key is the underlying, set up and read, and the same key on every call.
  CStockKey* related = warrant.GetRelatedStockKey();
  ASSERT_NE(related, nullptr);
  EXPECT_EQ(warrant.GetRelatedStockKey(), related);
  related->GetID(text);
  EXPECT_EQ(text, "2330.TW");
  double price = 0;
  ASSERT_TRUE(related->GetStockValue(price));
  const double moneyness = warrant.GetWarrantFieldString(FIGURE_MONEYNESS, nullptr, 0, text);
  EXPECT_NEAR(moneyness, (price - 1100.0) * 100 / 1100.0, 1e-9);
  EXPECT_NE(text, "--");
  // A stock has nothing it is derived from.
  CStockKey stock;
  ASSERT_TRUE(stock.Setup("2330.TW"));
  EXPECT_EQ(stock.GetRelatedStockKey(), nullptr);
  EXPECT_EQ(stock.GetFieldString(FIELD_CALL_PUT, text), FIELD_NO_VALUE);
  EXPECT_EQ(stock.GetStockInfoString(186), "1000");

  // An index option's strike keeps the future's scale; a put.
  CStockKey put;
  ASSERT_TRUE(put.Setup("TXO22400X6.TF"));
  EXPECT_EQ(put.GetFieldString(FIELD_CALL_PUT, text), 0);
  EXPECT_EQ(text, "P");
  put.GetFieldString(FIELD_STRIKE, text);
  EXPECT_EQ(std::atof(text.c_str()), 22400.0);

  // The simulated market keeps no extended attributes but the group of an underlying's warrants:
  // the engine answers an empty record.
  std::string raw = "old";
  EXPECT_TRUE(CStockKey::ReadExtAttrText("030001.TW", 101, raw));
  EXPECT_EQ(raw, "");
  std::string value = "old";
  EXPECT_FALSE(warrant.GetExtAttrField(102, "V1", value));
  EXPECT_EQ(value, "");
  EXPECT_TRUE(warrant.GetExtAttrField(101, "V4", value));
  EXPECT_EQ(value, "C");
  CStaticKey statics;
  EXPECT_FALSE(statics.GetExtAttrField("2317.TW", 16, "V1", value));
  EXPECT_EQ(value, "");
  // 2330 has a warrant: its group is the symbol lists' warrant group.
  EXPECT_TRUE(statics.GetExtAttrField("2330.TW", 16, "V1", value));
  EXPECT_EQ(value, "G01.G0103");
}

// The market's order statistics through the engine: read with the key, kept current by notices.
class StockKeyStatsTest : public StockKeyEngineTest {
 protected:
  int Speed() const override { return kLiveSpeed; }  // a minute every 3 s
};

TEST_F(StockKeyStatsTest, MarketStatisticsListsReadAndFollowNotices) {
  // The same seed and day make the same market: the expected records.
  mvsim::SimSettings settings;
  settings.seed = 7;
  settings.date = kDate;
  const mvsim::CSimMarket sim(settings);
  const auto stats = sim.Stats(*sim.Master().Find("TSE.TW"), mvsim::DayFromYmd(kDate));
  ASSERT_TRUE(stats);
  auto expectRecords = [&](const CStockKey& key, int tickID) {
    const auto& list = *stats->List(tickID);
    const int n = key.GetTickCurrentIndex(tickID);
    ASSERT_LE(n, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i) {
      const mvsim::StatsRecord& r = list[static_cast<size_t>(i)];
      ASSERT_EQ(key.GetTickField(tickID, i, FIELD_TIME), r.time) << tickID << " " << i;
      ASSERT_EQ(key.GetTickField(tickID, i, FIELD_BID_ORDERS), r.figures.bidOrders);
      ASSERT_EQ(key.GetTickField(tickID, i, FIELD_ASK_ORDER_VOL), r.figures.askVolume);
      ASSERT_EQ(key.GetTickField(tickID, i, FIELD_TRADES), r.figures.trades);
      ASSERT_EQ(key.GetTickField(tickID, i, FIELD_TRADE_VOL), r.figures.tradeVolume);
      ASSERT_EQ(key.GetTickField(tickID, i, FIELD_LIMIT_BID_ORDER_VOL), r.figures.limitBidVolume);
    }
  };

  std::vector<NotifyTickListChange> changes;
  m_wnd.onMessage = [&](CRecordingWnd& wnd, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
    if (msg != WM_MV_NOTIFY) return false;
    BYTE data[MV_NOTIFY_DATA_SIZE] = {};
    int type = MVS_Invalid;
    MVGetNotify(static_cast<int>(lParam), data, &type);
    if (type == MVS_SymbolTickListChange) {
      NotifyTickListChange change;
      std::memcpy(&change, data, sizeof change);
      changes.push_back(change);
    }
    qoStockMVSDataNotify(wnd.GetSafeHwnd(), static_cast<WPARAM>(type),
                         reinterpret_cast<LPARAM>(data));
    return true;
  };

  CStockkeyPoolMgr pool;
  ASSERT_TRUE(pool.AddPoolStockKey("TSE.TW", 0, 1, 1));
  CStockKey* key = pool.GetPoolStockKey("TSE.TW");
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->UpdateTick(TICK_STATS_ALL, 0, 0));
  ASSERT_TRUE(key->UpdateTick(TICK_STATS_MARKET, 0, 0));
  const int first = key->GetTickCurrentIndex(TICK_STATS_ALL);
  ASSERT_GE(first, 60);  // the session's first hour is over at 10:00
  EXPECT_EQ(key->GetTickField(TICK_STATS_ALL, 0, FIELD_TIME), 9 * 3600 + 60);
  EXPECT_GT(key->GetTickField(TICK_STATS_ALL, first - 1, FIELD_BID_ORDERS), 0);
  expectRecords(*key, TICK_STATS_ALL);
  expectRecords(*key, TICK_STATS_MARKET);

  // The lists grow as the minutes pass: the notices name their lists, the key reads the rest.
  // A notice may name only records the key already had while the key reads more: wait for
  // both the growth and a notice naming the new records.
  auto named = [&] {
    for (const NotifyTickListChange& c : changes)
      if (c.nTickIndex == TICK_STATS_ALL && c.nStart + c.nCount > first) return true;
    return false;
  };
  EXPECT_TRUE(PumpUntil(
      [&] { return key->GetTickCurrentIndex(TICK_STATS_ALL) >= first + 5 && named(); }, 40000));
  for (const NotifyTickListChange& c : changes) EXPECT_STREQ(c.szID, "TSE.TW");
  expectRecords(*key, TICK_STATS_ALL);
  expectRecords(*key, TICK_STATS_MARKET);
  // A list the key does not follow stays away.
  EXPECT_EQ(key->GetTickCurrentIndex(TICK_STATS_WARRANT), 0);
  EXPECT_EQ(key->GetTickField(TICK_STATS_WARRANT, 0, FIELD_TIME), FIELD_NO_VALUE);
}

}  // namespace

// A record key's lists are its owner's: asking again for a snapshot list keeps its records and
// their texts.
TEST(StockKeyRules, ARecordKeyKeepsItsSnapshotListWhenAskedAgain) {
  CStockKey key("2330.TW", 1, 0);
  key.SetTickList(53, {49, 50}, {100, 101, 200, 201});
  key.SetTickTexts(53, {FIELD_SYMBOL_ID}, {"2317.TW", "2454.TW"});
  key.UpdateNotsequenceTick(53);
  ASSERT_EQ(key.GetTickCurrentIndex(53), 2);
  std::string code;
  key.GetTickFieldString(53, 1, FIELD_SYMBOL_ID, code);
  EXPECT_EQ(code, "2454.TW");
  EXPECT_EQ(key.GetTickField(53, 1, 50), 201);
}

// The HT tables' lists of a stock: the trades with the code of each, and the statistics by
// minute in the statistics fields.
TEST_F(StockKeyEngineTest, HTListsReadTheTradesWithTheirCodeAndTheStatistics) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateTick(TICK_TRADES));
  ASSERT_TRUE(key.UpdateTick(39));
  ASSERT_TRUE(key.UpdateTick(40));
  const int n = key.GetTickCurrentIndex(39);
  ASSERT_GT(n, 0);
  EXPECT_EQ(n, key.GetTickCurrentIndex(TICK_TRADES));
  std::string code;
  key.GetTickFieldString(39, n - 1, FIELD_SYMBOL_ID, code);
  EXPECT_EQ(code, "2330.TW");
  EXPECT_EQ(key.GetTickField(39, n - 1, FIELD_LAST_PRICE),
            key.GetTickField(TICK_TRADES, n - 1, FIELD_LAST_PRICE));
  const int m = key.GetTickCurrentIndex(40);
  ASSERT_GT(m, 0);
  int bids = 0;
  for (int i = 0; i < n; ++i) bids += key.GetTickField(TICK_TRADES, i, FIELD_TRADE_SIDE) == '1';
  EXPECT_EQ(key.GetTickField(40, m - 1, FIELD_BID_ORDERS), bids);
}

TEST_F(StockKeyEngineTest, SymbolCategoriesComeFromTheEngine) {
  CStockKey::FreeInfoData();
  EXPECT_EQ(CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES), nullptr);
  ASSERT_TRUE(CStockKey::AddInfoData(INFO_SYMBOL_CATEGORIES));
  const StockInfoArray* rows = CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES);
  ASSERT_NE(rows, nullptr);
  // The key text of each record is its category value; its second text is the name.
  std::vector<std::string> ids;
  for (const StockInfoRecord& row : *rows) {
    ASSERT_EQ(row.size(), 2u);
    EXPECT_FALSE(row[1].empty()) << row[0];
    ids.push_back(row[0]);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // A further request keeps the records it holds.
  CStockKey::SetInfoRecords(INFO_SYMBOL_CATEGORIES, {{"9", "stale"}});
  ASSERT_TRUE(CStockKey::AddInfoData(INFO_SYMBOL_CATEGORIES));
  EXPECT_EQ(CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES)->size(), 1u);
  // The engine's notice of changed records reads them again; a kind not added is refused and
  // one the engine does not serve keeps its rows.
  ASSERT_TRUE(CStockKey::SetInfoData(INFO_SYMBOL_CATEGORIES));
  EXPECT_EQ(CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES)->size(), 6u);
  EXPECT_FALSE(CStockKey::SetInfoData(99));
  EXPECT_EQ(CStockKey::GetInfoArray(99), nullptr);
  CStockKey::SetInfoRecords(27, {{"a", "b"}});
  ASSERT_TRUE(CStockKey::SetInfoData(27));
  EXPECT_EQ(CStockKey::GetInfoArray(27)->size(), 1u);
  CStockKey::FreeInfoData();
}

TEST_F(StockKeyEngineTest, ContinuousMonthKeyReadsItsContractAndProductsComeWithTheirCodes) {
  CStockkeyPoolMgr pool;
  ASSERT_TRUE(pool.Init(""));
  ASSERT_TRUE(pool.AddPoolStockKey("FITX*1.TF", 0, 1, 1));
  ASSERT_TRUE(pool.AddPoolStockKey("FITX00.TF", 0, 1, 1));
  EXPECT_FALSE(pool.AddPoolStockKey("FITX*2.TF")) << "the market has one month";
  CStockKey* continuous = pool.GetPoolStockKey("fitx*1.tf");
  CStockKey* contract = pool.GetPoolStockKey("FITX00.TF");
  ASSERT_NE(continuous, nullptr);
  ASSERT_NE(contract, nullptr);
  ASSERT_NE(continuous, contract) << "each id keeps a key of its own";
  std::string id, read, name, contractName;
  continuous->GetID(id);
  continuous->GetReadID(read, 0);
  continuous->GetName(name);
  contract->GetName(contractName);
  EXPECT_EQ(id, "FITX*1.TF");
  EXPECT_EQ(read, "FITX00.TF");
  EXPECT_EQ(name, contractName);
  EXPECT_TRUE(continuous->IsMyID("FITX*1.TF"));
  EXPECT_TRUE(continuous->IsMyID("FITX00.TF"));
  contract->GetReadID(read, 0);
  EXPECT_EQ(read, "FITX00.TF") << "a contract reads itself";
  // Both read the same quote.
  continuous->UpdateQuote();
  contract->UpdateQuote();
  ASSERT_NE(contract->GetField(FIELD_LAST_PRICE), FIELD_NO_VALUE);
  EXPECT_EQ(continuous->GetField(FIELD_REF_PRICE), contract->GetField(FIELD_REF_PRICE));
  EXPECT_EQ(continuous->GetField(FIELD_LAST_PRICE), contract->GetField(FIELD_LAST_PRICE));

  // The product code of a future or an option, nothing for a stock.
  const std::pair<const char*, const char*> codes[] = {
      {"FITX*1.TF", "TX"}, {"FIMTX*1.TF", "MTX"},    {"FITE*1.TF", "TE"},
      {"FITF*1.TF", "TF"}, {"TXO22400L6.TF", "TXO"}, {"2330.TW", ""}};
  for (const auto& [symbol, code] : codes) {
    ASSERT_TRUE(pool.AddPoolStockKey(symbol)) << symbol;
    std::string text = "x";
    const int32_t v = pool.GetPoolStockKey(symbol)->GetFieldString(FIELD_PROD_CODE, text, 0);
    // A symbol without a product has no value there (the field's no-value text).
    if (*code) EXPECT_EQ(text, code) << symbol;
    EXPECT_EQ(v, *code ? 0 : FIELD_NO_VALUE) << symbol;
  }

  // The products' table: code, name, multiplier.
  ASSERT_TRUE(CStockKey::AddInfoData(INFO_PRODUCTS));
  const StockInfoArray* rows = CStockKey::GetInfoArray(INFO_PRODUCTS);
  ASSERT_NE(rows, nullptr);
  std::vector<std::string> multipliers;
  for (const StockInfoRecord& row : *rows) {
    ASSERT_GE(row.size(), 3u);
    multipliers.push_back(row[0] + "=" + row[2]);
  }
  EXPECT_EQ(multipliers, (std::vector<std::string>{"TX=200", "MTX=50", "TE=200", "TF=200",
                                                   "TXO=50", "TEO=1000"}));
  CStockKey::FreeInfoData();
}
