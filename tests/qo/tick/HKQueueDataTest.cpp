// The Hong Kong bid/ask queue as the page's queue modules decode it: both series layouts as
// tables, series that end early or hold impossible counts (dropped whole, nothing read past the
// end), and the broker table's row texts with their spread rows and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/tick/HKQueueData.h"
#include "qo/tick/TickBATableHKDataWnd.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kHqNone = FIELD_NO_VALUE;

// Bid levels of 2 and 1 brokers, one ask level of 1 broker, then brokers 12 34 | 56 | 78 and the
// order counts 5..9 (bid) and 1..5 (ask).
const std::vector<int32_t> kHqBrokerSeries = {2,  1,  100, 11, 2, 99, 12, 1, 101, 13, 1, 12, 34,
                                            56, 78, 5,   6,  7, 8,  9,  1, 2,   3,  4, 5};

std::vector<int32_t> HqHead(const std::vector<int32_t>& v, size_t n) {
  return std::vector<int32_t>(v.begin(), v.begin() + static_cast<long>(n));
}

TEST(HKQueueDataTest, BrokerLayoutSeries) {
  struct Case {
    const char* name;
    std::vector<int32_t> series;
    bool ok;
    int bidLevels, askLevels;
    std::vector<int> bidCounts, askCounts;  // order counts of levels 0..4
  } cases[] = {
      {"whole series", kHqBrokerSeries, true, 2, 1, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 5}},
      {"ask counts cut", HqHead(kHqBrokerSeries, 20), true, 2, 1, {5, 6, 7, 8, 9}, {0, 0, 0, 0, 0}},
      {"bid counts cut: no ask counts", HqHead(kHqBrokerSeries, 17), true, 2, 1,
       {5, 6, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"brokers past the end", HqHead(kHqBrokerSeries, 13), false, 0, 0, {}, {}},
      {"levels past the end", HqHead(kHqBrokerSeries, 6), false, 0, 0, {}, {}},
      {"empty series", {}, false, 0, 0, {}, {}},
      {"negative broker count", {1, 0, 100, 1, -3, 7}, false, 0, 0, {}, {}},
      {"absurd level count", {2000000000, 0, 1, 2, 3}, false, 0, 0, {}, {}},
      {"no levels", {0, 0}, true, 0, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CHKQueueData q;
    EXPECT_EQ(q.Decode(c.series, CHKQueueData::kBrokerLayout, nullptr) != FALSE, c.ok) << c.name;
    EXPECT_EQ(q.GetLevelCount(0), c.bidLevels) << c.name;
    EXPECT_EQ(q.GetLevelCount(1), c.askLevels) << c.name;
    for (size_t i = 0; i < c.bidCounts.size(); ++i) {
      EXPECT_EQ(q.GetOrderCount(static_cast<int>(i), 0), c.bidCounts[i]) << c.name << " bid " << i;
      EXPECT_EQ(q.GetOrderCount(static_cast<int>(i), 1), c.askCounts[i]) << c.name << " ask " << i;
    }
    if (!c.ok) {
      EXPECT_EQ(q.GetTotalBrokers(), 0) << c.name;
      EXPECT_TRUE(q.GetBrokerNumbers().empty()) << c.name;
    }
  }
}

TEST(HKQueueDataTest, BrokerLayoutLevelsAndBrokers) {
  CHKQueueData q;
  ASSERT_TRUE(q.Decode(kHqBrokerSeries, CHKQueueData::kBrokerLayout, nullptr));
  EXPECT_EQ(q.GetTotalBrokers(), 4);
  EXPECT_EQ(q.GetBrokerTotal(0), 3);
  EXPECT_EQ(q.GetBrokerTotal(1), 1);
  struct Broker {
    int level, side, j, id;
  } brokers[] = {{0, 0, 0, 12}, {0, 0, 1, 34},    {1, 0, 0, 56},  {0, 1, 0, 78},
                 {0, 0, 2, kHqNone}, {2, 0, 0, kHqNone}, {0, 2, 0, kHqNone}, {0, 1, -1, kHqNone}};
  for (const Broker& b : brokers)
    EXPECT_EQ(q.GetBrokerId(b.level, b.side, b.j), b.id) << b.level << "/" << b.side << "/" << b.j;
  EXPECT_EQ(q.GetLevelStart(1, 0), 2);
  EXPECT_EQ(q.GetLevelStart(0, 1), 3);
  EXPECT_EQ(q.GetLevelStart(1, 1), kHqNone);
  EXPECT_EQ(q.GetBrokerCount(5, 0), 0);
  std::string text;
  EXPECT_EQ(q.GetLevelValueText(1, 0, text), 12);
  EXPECT_EQ(text, "12");
  EXPECT_EQ(q.GetLevelValueText(1, 1, text), kHqNone);
  EXPECT_EQ(text, "--");
  EXPECT_EQ(q.GetOrderCount(0, 2), 0);
  const CHKQueueLevel* level = q.GetLevel(0, 1);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->m_nPrice, 101);
  // A failed decode afterwards leaves nothing of the earlier queue.
  EXPECT_FALSE(q.Decode(HqHead(kHqBrokerSeries, 12), CHKQueueData::kBrokerLayout, nullptr));
  EXPECT_EQ(q.GetLevelCount(0), 0);
  EXPECT_EQ(q.GetBrokerId(0, 0, 0), kHqNone);
}

TEST(HKQueueDataTest, PriceLayoutSeries) {
  // Two bid levels and one ask level: prices at 3 and 4, pairs from 5, broker counts 1 0 | 2.
  const std::vector<int32_t> both = {0, 2, 1, 100, 101, 10, 1, 20, 2, 30, 3, 1, 0, 2, 7, 8, 9};
  CHKQueueData q;
  ASSERT_TRUE(q.Decode(both, CHKQueueData::kPriceLayout, nullptr));
  EXPECT_EQ(q.GetLayout(), CHKQueueData::kPriceLayout);
  EXPECT_EQ(q.GetPairsEnd(), 11);
  EXPECT_EQ(q.GetLevel(0, 0)->m_nPrice, 100);
  EXPECT_EQ(q.GetLevel(1, 0)->m_nPrice, 100);  // no price steps without attributes
  EXPECT_EQ(q.GetLevel(0, 1)->m_nPrice, 101);
  EXPECT_EQ(q.GetLevel(1, 0)->m_nValue, 20);
  EXPECT_EQ(q.GetLevel(0, 1)->m_nValue, 30);
  EXPECT_EQ(q.GetOrderCount(0, 0), 1);
  EXPECT_EQ(q.GetOrderCount(1, 0), 2);
  EXPECT_EQ(q.GetOrderCount(0, 1), 3);
  EXPECT_EQ(q.GetBrokerId(0, 0, 0), 7);
  EXPECT_EQ(q.GetBrokerId(1, 0, 0), kHqNone);
  EXPECT_EQ(q.GetBrokerId(0, 1, 0), 8);
  EXPECT_EQ(q.GetBrokerId(0, 1, 1), 9);
  EXPECT_EQ(q.GetBrokerId(0, 1, 2), kHqNone);

  // Only bid levels: the first price and the first pair are both at 3.
  ASSERT_TRUE(q.Decode({0, 1, 0, 100, 4, 1, 55}, CHKQueueData::kPriceLayout, nullptr));
  EXPECT_EQ(q.GetLevel(0, 0)->m_nPrice, 100);
  EXPECT_EQ(q.GetLevel(0, 0)->m_nValue, 100);
  EXPECT_EQ(q.GetOrderCount(0, 0), 4);
  EXPECT_EQ(q.GetBrokerId(0, 0, 0), 55);

  // A sixth level has value 0 and no order count (one side: the first pair is the first price).
  std::vector<int32_t> six = {0, 6, 0};
  for (int i = 0; i < 5; ++i) {
    six.push_back(10 + i);
    six.push_back(1 + i);
  }
  for (int i = 0; i < 6; ++i) six.push_back(0);
  ASSERT_TRUE(q.Decode(six, CHKQueueData::kPriceLayout, nullptr));
  EXPECT_EQ(q.GetLevel(0, 0)->m_nPrice, 10);
  EXPECT_EQ(q.GetLevel(4, 0)->m_nValue, 14);
  EXPECT_EQ(q.GetLevel(5, 0)->m_nValue, 0);
  EXPECT_EQ(q.GetOrderCount(5, 0), 0);

  struct Bad {
    const char* name;
    std::vector<int32_t> series;
  } bad[] = {
      {"empty", {}},
      {"no level counts", {0, 2}},
      {"pairs past the end", {0, 2, 1, 100, 101, 10, 1}},
      {"broker counts past the end", HqHead(both, 12)},
      {"brokers past the end", HqHead(both, 16)},
      {"negative level count", {0, -1, 0, 5}},
      {"negative broker count", {0, 1, 0, 100, 4, -1, 55}},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(q.Decode(b.series, CHKQueueData::kPriceLayout, nullptr)) << b.name;
    EXPECT_EQ(q.GetLevelCount(0), 0) << b.name;
    EXPECT_EQ(q.GetLevelCount(1), 0) << b.name;
  }
}

TEST(HKQueueDataTest, BrokerRowTextsWithSpreadRowsAndNames) {
  // Bid levels of 2, 0 and 3 brokers; no ask levels.
  const std::vector<int32_t> series = {3, 0, 100, 1, 2, 99, 1, 0, 98, 1, 3, 12, 35, 50, 59, 99};
  const StockInfoArray table = {
      {}, {"0010", "0019", "Alpha"}, {"0030", "0040"}, {"0050", "0059", "Gamma"}};
  CTickBATableHKDataWnd w;
  ASSERT_TRUE(w.GetQueue().Decode(series, CHKQueueData::kBrokerLayout, nullptr));
  w.SetBrokerTable(&table);
  EXPECT_EQ(w.CountRows(0), 8);
  EXPECT_EQ(w.CountRows(1), 0);
  w.BuildRowTexts(0, &w.m_bidRowNumbers);
  w.BuildRowTexts(1, &w.m_askRowNumbers);
  const std::vector<std::string> numbers = {"0012", "0035", "-1s",  "",
                                            "-2s",  "0050", "0059", "0099"};
  const std::vector<std::string> names = {"Alpha", "", "-1s", "", "-2s", "Gamma", "Gamma", ""};
  EXPECT_EQ(w.m_bidRowNumbers, numbers);
  EXPECT_EQ(w.m_bidRowNames, names);
  EXPECT_TRUE(w.m_askRowNumbers.empty());
  EXPECT_TRUE(w.m_askRowNames.empty());

  struct Find {
    const char* number;
    int record;  // index in the table, -1 none
  } finds[] = {{"12", 1}, {"0010", 1}, {"0019", 1}, {"0020", -1}, {"0035", 2}, {"0059", 3}, {"9", -1}};
  for (const Find& f : finds) {
    const StockInfoRecord* rec = CTickBATableHKDataWnd::FindBroker(&table, f.number);
    EXPECT_EQ(rec, f.record < 0 ? nullptr : &table[static_cast<size_t>(f.record)]) << f.number;
  }
  EXPECT_EQ(CTickBATableHKDataWnd::FindBroker(nullptr, "0012"), nullptr);

  // One ask level with one broker: a single row, no spread row.
  ASSERT_TRUE(w.GetQueue().Decode({0, 1, 101, 1, 1, 7}, CHKQueueData::kBrokerLayout, nullptr));
  w.ClearQueue();
  w.SetBrokerTable(&table);
  w.BuildRowTexts(1, &w.m_askRowNumbers);
  EXPECT_EQ(w.m_askRowNumbers, std::vector<std::string>({"0007"}));
  EXPECT_EQ(w.m_askRowNames, std::vector<std::string>({""}));
}

}  // namespace

namespace {

// Another list than the broker queue is read as a flat series in the price layout, the deeper
// levels' prices stepped by the symbol's price rule; other exchanges give nothing.
TEST(HKQueueDataTest, KeySeriesInThePriceLayout) {
  constexpr int kFlatList = 40;
  CStockKey key("0700.HK", 16, 201);
  key.SetExchID(7);
  key.SetDecimalPt(2);
  key.SetTickList(kFlatList, {FIELD_LAST_PRICE}, {0, 2, 1, 1990, 2010, 10, 1, 20, 2, 30, 3, 0, 0, 1, 77});
  CHKQueueData q;
  ASSERT_TRUE(q.Parse(&key, kFlatList));
  EXPECT_EQ(q.GetLayout(), CHKQueueData::kPriceLayout);
  EXPECT_EQ(q.GetLevel(0, 0)->m_nPrice, 1990);
  EXPECT_EQ(q.GetLevel(1, 0)->m_nPrice, key.FindLowerPrice(1990));
  EXPECT_EQ(q.GetLevel(0, 1)->m_nPrice, 2010);
  EXPECT_EQ(q.GetBrokerId(0, 1, 0), 77);
  key.SetExchID(1);
  EXPECT_FALSE(q.Parse(&key, kFlatList));
  EXPECT_EQ(q.GetLevelCount(0), 0);
  EXPECT_FALSE(q.Parse(nullptr, kFlatList));
}

}  // namespace
