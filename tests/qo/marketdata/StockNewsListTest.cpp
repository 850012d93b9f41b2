// A symbol's news headlines: comparing lists and finding a headline again, the notices of a
// query, and the headlines the engine serves from the simulated market.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/StockNewsList.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/SimEngine.h"
#include "tests/support/UiTest.h"

namespace fs = std::filesystem;

namespace {

StockNewsRecord Headline(const char* title, int16_t number, const char* date = "20261216") {
  StockNewsRecord r{};
  std::strncpy(r.data, "2330.TW", 19);
  std::strncpy(r.data + 20, "01", 4);
  std::strncpy(r.data + 25, date, 8);
  std::strncpy(r.data + 34, "093000", 7);
  std::memcpy(r.data + 42, &number, sizeof number);
  std::strncpy(r.data + 44, title, 81);
  return r;
}

// A list holding given headlines, as the engine would have delivered them.
class HeldNewsList : public CStockNewsList {
 public:
  explicit HeldNewsList(const std::vector<StockNewsRecord>& items) {
    for (const StockNewsRecord& r : items) AppendItem(r.data);
  }
};

TEST(StockNewsListTest, ListsCompareAndFindHeadlinesByTheirKeys) {
  const StockNewsRecord a = Headline("A", 1), b = Headline("B", 2), c = Headline("C", 3),
                        d = Headline("D", 4);
  EXPECT_TRUE(HeldNewsList({}).IsSame(HeldNewsList({}))) << "two empty lists";
  EXPECT_TRUE(HeldNewsList({a, b}).IsSame(HeldNewsList({a, b})));
  EXPECT_FALSE(HeldNewsList({a, b}).IsSame(HeldNewsList({b, a})));
  EXPECT_FALSE(HeldNewsList({a}).IsSame(HeldNewsList({a, b})));

  // Only the keys, number and headline take part: bytes after the headline's end do not.
  StockNewsRecord padded = a;
  padded.data[125] = 'x';
  EXPECT_EQ(HeldNewsList({b, a}).FindItem(padded.data), 1);
  StockNewsRecord renumbered = a;
  renumbered.data[42] = 9;
  EXPECT_EQ(HeldNewsList({a}).FindItem(renumbered.data), -1);

  // After a reload the first headline moved to index 3.
  const HeldNewsList reloaded({d, c, b, a});
  EXPECT_EQ(reloaded.FindItem(a.data), 3);
  EXPECT_EQ(reloaded.FindItem(nullptr), -1);
  StockNewsRecord out{};
  EXPECT_TRUE(reloaded.GetItem(3, out.data));
  EXPECT_EQ(std::memcmp(out.data, a.data, sizeof out.data), 0);
  EXPECT_FALSE(reloaded.GetItem(4, out.data));
  EXPECT_FALSE(reloaded.GetItem(0, nullptr));
}

TEST(StockNewsListTest, RefusedSetupAndClearingAListNeverSetUp) {
  CStockNewsList list;
  EXPECT_FALSE(list.Setup("", "20261216", 5));
  EXPECT_FALSE(list.Setup("2330.TW", "20261216", 0));
  EXPECT_FALSE(list.Setup("2330.TW", nullptr, 5));
  EXPECT_EQ(list.GetCount(), 0);
  list.ClearHeadlines();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetDetail(0, 0, 0), 0);
  std::string text = "old";
  EXPECT_FALSE(list.GetDetailText(0, 0, &text));
  EXPECT_TRUE(text.empty());
}

class StockNewsEngineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    base = PrepareSimMarket(600);
    fs::create_directories(base / "lists");
    ASSERT_TRUE(engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engineWnd.GetSafeHwnd()));
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData((base / "lists").string()));
  }
  void TearDown() override {
    hub.reset();
    StopSimEngine();
    engineWnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

  fs::path base;
  CRecordingWnd engineWnd{"engine"};
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CStockMgr> hub;
};

TEST_F(StockNewsEngineTest, HeadlinesOfASymbolAndTheNoticesOfItsQuery) {
  CStockNewsList* made = nullptr;
  ASSERT_TRUE(hub->NewNewsList("2330.TW", "20261216", 30, &made));
  std::unique_ptr<CStockNewsList> list(made);
  ASSERT_GT(list->GetCount(), 0);
  StockNewsRecord first{};
  ASSERT_TRUE(list->GetItem(0, first.data));
  EXPECT_STREQ(first.data, "2330.TW");

  // A second list of the same query holds the same headlines.
  CStockNewsList again;
  ASSERT_TRUE(again.Setup("2330.TW", "20261216", 30));
  EXPECT_TRUE(again.IsSame(*list));
  EXPECT_EQ(list->GetDetail(0, 0, 0), 1) << "the market has the article";
  // The article's text begins with its headline (byte 44 of the record).
  std::string article;
  ASSERT_TRUE(list->GetDetailText(0, 0, &article));
  EXPECT_EQ(article.rfind(std::string(first.data + 44), 0), 0u) << article;
  EXPECT_FALSE(list->GetDetailText(list->GetCount(), 0, &article));
  EXPECT_TRUE(article.empty());

  // The engine's notices: a query's (symbol, selector, count) and a headline's (symbol, date,
  // count, number at byte 48).
  char notice[64] = {};
  std::strncpy(notice, "2330.TW", 19);
  std::strncpy(notice + 20, "20261216", 11);
  int32_t count = 30;
  std::memcpy(notice + 32, &count, sizeof count);
  EXPECT_TRUE(list->IsSameQuery(notice));
  EXPECT_TRUE(list->IsSame(again)) << "reloaded from the engine";
  count = 29;
  std::memcpy(notice + 32, &count, sizeof count);
  EXPECT_FALSE(list->IsSameQuery(notice));

  char headline[64] = {};
  std::strncpy(headline, "2330.TW", 19);
  std::memcpy(headline + 20, first.data + 25, 8);
  count = 30;
  std::memcpy(headline + 32, &count, sizeof count);
  std::memcpy(headline + 48, first.data + 42, 2);
  EXPECT_TRUE(list->MatchesNotice(0, headline));
  headline[48] ^= 0x40;
  EXPECT_FALSE(list->MatchesNotice(0, headline));

  EXPECT_FALSE(hub->NewNewsList("NOPE.TW", "20261216", 30, &made));
  EXPECT_EQ(made, nullptr);
  list->ClearHeadlines();
  EXPECT_EQ(list->GetCount(), 0);
}

}  // namespace
