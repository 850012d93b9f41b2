// The simulated market's stock news through the database provider: headline records of a
// symbol over days up to a date, the same for the same seed, and their articles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVSim/SimMarket.h"
#include "support/TestEnv.h"

using namespace mvsim;

namespace {

struct NewsProvider {
  std::shared_ptr<CSimMarket> market;
  std::unique_ptr<IDBProxy> db;
  NewsProvider(const std::string& name, int seed) {
    const auto folder = QoTestScratch() / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "MVSim.ini")
        << "[Market]\nSeed=" << seed << "\nDate=20261216\nStartTime=110000\n";
    market = SharedMarket(folder.string());
    db.reset(MVDBProxyFactory());
    EXPECT_EQ(db->Init(folder.string().c_str(), "app", "", "TW"), 1);
  }
  ~NewsProvider() { db->Terminate(); }

  // The headline records of the query, as one block of bytes; "null" when there is no object.
  std::string Headlines(const char* id, const char* date, int days) {
    IDBStockNewsSymbol* news = db->GetStockNewsSymbol(id, date, days, 0);
    if (!news) return "null";
    news->AddRef();
    void* records = nullptr;
    SHORT count = 0;
    EXPECT_EQ(news->GetHeadline("", &records, &count), 1);
    // The block stays the object's.
    std::string bytes(static_cast<const char*>(records), static_cast<size_t>(count) * 126);
    news->Release();
    return bytes;
  }
};

std::string Text(const std::string& block, size_t record, size_t offset, size_t width) {
  const char* p = block.data() + record * 126 + offset;
  return std::string(p, strnlen(p, width));
}

TEST(SimStockNewsTest, HeadlinesFollowTheSeedAndTheQuery) {
  NewsProvider a("news_a", 5), b("news_b", 5), other("news_c", 6);
  const std::string month = a.Headlines("2330.TW", "20261216", 30);
  ASSERT_FALSE(month.empty());
  ASSERT_EQ(month.size() % 126, 0u);
  EXPECT_EQ(b.Headlines("2330.TW", "20261216", 30), month) << "same seed, same headlines";
  EXPECT_NE(other.Headlines("2330.TW", "20261216", 30), month);
  EXPECT_NE(a.Headlines("2317.TW", "20261216", 30), month);

  // Newest first, every record names the symbol, a provider, its date within the days asked.
  std::string previous = "99999999999999";
  for (size_t i = 0; i < month.size() / 126; ++i) {
    EXPECT_EQ(Text(month, i, 0, 20), "2330.TW");
    const std::string provider = Text(month, i, 20, 5);
    EXPECT_TRUE(provider == "01" || provider == "02") << provider;
    const std::string when = Text(month, i, 25, 9) + Text(month, i, 34, 8);
    EXPECT_EQ(when.size(), 14u);
    EXPECT_LE(when, previous);
    EXPECT_GE(Text(month, i, 25, 9), "20261117");
    EXPECT_LE(Text(month, i, 25, 9), "20261216");
    previous = when;
    EXPECT_FALSE(Text(month, i, 44, 82).empty());
  }
  // Fewer days give the newest part of the same headlines.
  const std::string week = a.Headlines("2330.TW", "20261216", 7);
  EXPECT_EQ(month.compare(0, week.size(), week), 0);

  struct Case {
    const char* id;
    const char* date;
    int days;
  } refused[] = {{"NOPE.TW", "20261216", 5}, {"2330.TW", "2026121", 5}, {"2330.TW", "20261216", 0}};
  for (const Case& c : refused) EXPECT_EQ(a.Headlines(c.id, c.date, c.days), "null") << c.id;
}

TEST(SimStockNewsTest, AnArticleBelongsToItsHeadline) {
  NewsProvider p("news_d", 5);
  const std::string block = p.Headlines("2330.TW", "20261216", 30);
  ASSERT_GE(block.size(), 126u);
  int16_t number = 0;
  std::memcpy(&number, block.data() + 42, sizeof number);
  IDBStockNewsSymbol* news = p.db->GetStockNewsSymbol("2330.TW", "20261216", 30, 0);
  ASSERT_NE(news, nullptr);
  news->AddRef();
  void* text = nullptr;
  const int date = std::atoi(Text(block, 0, 25, 9).c_str());
  ASSERT_EQ(news->GetDetail("", 1, date, number, 0, &text), 1);
  EXPECT_EQ(std::string(static_cast<char*>(text)).rfind(Text(block, 0, 44, 82), 0), 0u);
  std::free(text);
  EXPECT_EQ(news->GetDetail("", 1, date, 99, 0, &text), 0) << "no such article that day";
  news->Release();
}

}  // namespace
