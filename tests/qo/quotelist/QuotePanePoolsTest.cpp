#include <gtest/gtest.h>

#include <climits>

#include "QuotePaneDataFixture.h"
#include "qo/quotelist/QuotePoolRules.h"

namespace {

using namespace qldata;

TEST(QuotePoolRulesTest, TheSubscribedWindowIsThreePagesAroundTheShownOne) {
  struct Case {
    int first, page, rows, start, count;
  };
  const Case cases[] = {
      {0, 40, 1000, 0, 120}, {400, 40, 1000, 360, 120}, {10, 40, 1000, 0, 120},
      {0, 40, 50, 0, 50},    {990, 40, 1000, 950, 50},  {5, 0, 100, 0, 0},
      {0, 40, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "/" << c.page << "/" << c.rows);
    const quotepool::RowWindow w = quotepool::SubscriptionWindow(c.first, c.page, c.rows);
    EXPECT_EQ(w.start, c.start);
    EXPECT_EQ(w.count, c.count);
  }
}

TEST(QuotePoolRulesTest, IdListsHoldWholeEntriesAndPricesKeepTheMissingMark) {
  std::string list;
  EXPECT_TRUE(quotepool::AppendIdOnce(list, "12330.TW"));
  // Part of another entry is no entry.
  EXPECT_FALSE(quotepool::ListHasId(list, "2330.TW"));
  EXPECT_TRUE(quotepool::AppendIdOnce(list, "2330.TW"));
  EXPECT_FALSE(quotepool::AppendIdOnce(list, "2330.TW"));
  EXPECT_FALSE(quotepool::AppendIdOnce(list, ""));
  EXPECT_EQ(list, "12330.TW,2330.TW,");
  quotepool::TrimTrailingCommas(list);
  EXPECT_EQ(list, "12330.TW,2330.TW");
  EXPECT_TRUE(quotepool::ListHasId(list, "2330.TW"));
  EXPECT_EQ(quotepool::SplitIds(list), (std::vector<std::string>{"12330.TW", "2330.TW"}));
  EXPECT_EQ(quotepool::ParsePrice(INT32_MIN, "12.5"), quotepool::kNoPrice);
  EXPECT_EQ(quotepool::ParsePrice(0, "--"), quotepool::kNoPrice);
  EXPECT_EQ(quotepool::ParsePrice(1250, "12.50"), 12.5);
}

// A list of fewer rows than three pages subscribes them all, each id followed by a comma, and the
// checked alert lists ride along while the message column shows.
TEST_F(QuotePaneDataTest, TheSubscriptionCarriesTheRowsAndTheAlertLists) {
  Create(5, [](CQuoteModeData& s) {
    s.SetShowMessageField(1);
    // An enabled Taiwan condition of kind 0 checks its alert list.
    s.SetAlertConditions({AlertCondition{1, 0, 1, {50}, -1}});
  });
  ASSERT_FALSE(m_pane->subscriptions.empty());
  EXPECT_EQ(m_pane->subscriptions.back(), Ids(5) + ",AL000134.TW,");
  int row = -1;
  EXPECT_TRUE(m_pane->GetVisibleKeys().Lookup(Id(4).c_str(), row));
  EXPECT_EQ(row, 4);
}

TEST_F(QuotePaneDataTest, ALongListSubscribesTheRowsAroundTheShownPage) {
  Create(1000);
  const int page = m_pane->GetPageRowCount();
  ASSERT_GT(page, 0);
  m_pane->Settings()->SetScreenStart(10 * page);
  m_pane->SubscribeVisibleRows(10 * page, FALSE);
  std::string want;
  for (int i = 9 * page; i < 12 * page; ++i) want += Id(i) + ",";
  EXPECT_EQ(m_pane->subscriptions.back(), want);
}

// Rows with one spot symbol add it once; its price text "--" is the missing price, not 0; a spot
// notice formats the rows of that spot only.
TEST_F(QuotePaneDataTest, SpotPoolHoldsEachSpotOnceWithItsPrice) {
  Create(
      4, [](CQuoteModeData&) {},
      [](CDataTestPane& p) {
        p.Key(Id(0)).SetSpotID("2330.TW");
        p.Key(Id(1)).SetSpotID("2330.TW");
        p.Key(Id(2)).SetSpotID("2317.TW");
        p.Key("2330.TW").SetField(219, 605);
      });
  m_pane->UseSpotFields({137});
  m_pane->SubscribeVisibleRows(0, FALSE);
  EXPECT_EQ(m_pane->GetSpotIds(), "2330.TW,2317.TW");
  EXPECT_EQ(m_pane->pools[CQuotePaneWnd::kSpotPool].size(), 2u);
  ASSERT_EQ(m_pane->GetSpotPrices().size(), 2u);
  EXPECT_EQ(m_pane->GetSpotPrices().at("2330.TW"), 605.0);
  EXPECT_EQ(m_pane->GetSpotPrices().at("2317.TW"), -2147483648.0);
  EXPECT_TRUE(m_pane->IsSpotSymbol("2317.TW"));
  EXPECT_FALSE(m_pane->IsSpotSymbol("317.TW"));
  EXPECT_FALSE(m_pane->IsSpotSymbol(""));
  EXPECT_EQ(m_pane->FindSpotKey(Id(1)), m_pane->PoolKey(CQuotePaneWnd::kSpotPool, "2330.TW"));
  EXPECT_EQ(m_pane->FindSpotKey(Id(3)), nullptr);
  // The spot's new price is read again on its notice.
  m_pane->Key("2317.TW").SetField(219, 42);
  m_pane->UpdateSpotPrice("2317.TW");
  EXPECT_EQ(m_pane->GetSpotPrices().at("2317.TW"), 42.0);
  // Without spot fields in the title the pool is left alone.
  Create(
      4, [](CQuoteModeData&) {}, [](CDataTestPane& p) { p.Key(Id(0)).SetSpotID("2330.TW"); });
  EXPECT_TRUE(m_pane->GetSpotIds().empty());
  EXPECT_TRUE(m_pane->pools[CQuotePaneWnd::kSpotPool].empty());
}

// A visible option row (symbol type 9) with a spot asks its key for the inner values and enters
// its spot among the visible keys; other rows do so only while the title shows field 213.
TEST_F(QuotePaneDataTest, OptionRowsSetTheirKeysUpForInnerValues) {
  Create(
      3, [](CQuoteModeData&) {},
      [](CDataTestPane& p) {
        p.Key(Id(0)).SetSymbolType(9);
        p.Key(Id(0)).SetSpotID("2330.TW");
        p.Key(Id(1)).SetSymbolType(9);  // no spot
        p.Key(Id(2)).SetSymbolType(1);
        p.Key(Id(2)).SetSpotID("2317.TW");
      });
  m_pane->SubscribeVisibleRows(0, FALSE);
  EXPECT_EQ(m_pane->Key(Id(0)).GetInnerValueFlag(), 1);
  EXPECT_EQ(m_pane->Key(Id(1)).GetInnerValueFlag(), 0);
  EXPECT_EQ(m_pane->Key(Id(2)).GetInnerValueFlag(), 0);
  int row = -1;
  EXPECT_TRUE(m_pane->GetVisibleKeys().Lookup("2330.TW", row));
  EXPECT_EQ(row, 0);
  EXPECT_FALSE(m_pane->GetVisibleKeys().Lookup("2317.TW", row));
}

// Futures of sub-exchange "T" relate to "TY.TF" without asking the pool; two rows with the same
// related symbol both map it, and its read id enters the pool once.
TEST_F(QuotePaneDataTest, ReadPoolMapsEveryRowAndHoldsEachReadIdOnce) {
  Create(
      4, [](CQuoteModeData&) {},
      [](CDataTestPane& p) {
        for (int i : {0, 1}) {
          p.Key(Id(i)).SetSymbolType(2);
          p.Key(Id(i)).SetSubExchange('T');
        }
        p.Key(Id(2)).SetSymbolType(1);
      });
  m_pane->UseReadFields({66});
  m_pane->SubscribeVisibleRows(0, FALSE);
  const auto& map = m_pane->GetReadIdMap();
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(Id(0)), "TY.TF");
  EXPECT_EQ(map.at(Id(1)), "TY.TF");
  EXPECT_EQ(m_pane->GetReadIds(), "TY.TF");
  EXPECT_TRUE(m_pane->IsReadSymbol("TY.TF"));
  // A related symbol the engine does not know is skipped.
  Create(
      2, [](CQuoteModeData&) {},
      [](CDataTestPane& p) {
        p.Key(Id(0)).SetSymbolType(2);
        p.Key(Id(0)).SetSubExchange('T');
        p.unknown.insert("TY.TF");
      });
  m_pane->UseReadFields({66});
  m_pane->SubscribeVisibleRows(0, FALSE);
  EXPECT_TRUE(m_pane->GetReadIdMap().empty());
  EXPECT_TRUE(m_pane->GetReadIds().empty());
}

// A sub-title row on the page does not end the pass of a related symbol's notice: the rows below
// it are read again too.
TEST_F(QuotePaneDataTest, ARelatedNoticeReachesTheRowsBelowASubTitle) {
  Create(
      3, [](CQuoteModeData&) {},
      [](CDataTestPane& p) {
        for (int i : {0, 1, 2}) {
          p.Key(Id(i)).SetSymbolType(2);
          p.Key(Id(i)).SetSubExchange('T');
          p.Key(Id(i)).SetReadID("TY.TF");
        }
      });
  m_pane->UseReadFields({66});
  m_pane->SubscribeVisibleRows(0, FALSE);
  ASSERT_EQ(m_pane->GetReadIdMap().size(), 3u);
  CStockKey* related = m_pane->PoolKey(CQuotePaneWnd::kReadPool, "TY.TF");
  ASSERT_NE(related, nullptr);
  m_pane->quoteReads = 0;
  m_pane->OnReadNotice(related, nullptr);
  EXPECT_EQ(m_pane->quoteReads, 3);
  m_pane->InsertSubTitleRow(1);
  m_pane->quoteReads = 0;
  m_pane->OnReadNotice(related, nullptr);
  EXPECT_EQ(m_pane->quoteReads, 3);
}

// With two grids a related notice reads again the rows of two pages from the first shown row (a
// page for every grid), not the one page the grids show.
TEST_F(QuotePaneDataTest, ARelatedNoticeLooksThroughAPageForEveryGrid) {
  const int n = 600;
  Create(
      n, [](CQuoteModeData& s) { s.SetColumn(2); },
      [n](CDataTestPane& p) {
        for (int i = 0; i < n; ++i) {
          p.Key(Id(i)).SetSymbolType(2);
          p.Key(Id(i)).SetSubExchange('T');
          p.Key(Id(i)).SetReadID("TY.TF");
        }
      });
  ASSERT_EQ(m_pane->GetGridCount(), 2);
  const int page = m_pane->GetPageRowCount();
  ASSERT_GT(page, 0);
  ASSERT_GT(n, 2 * page);
  m_pane->UseReadFields({66});
  m_pane->SubscribeVisibleRows(0, FALSE);
  // Every subscribed row (three pages) mapped, so that only the notice's own reach decides.
  m_pane->RebuildReadPool(false);
  ASSERT_EQ(m_pane->GetReadIdMap().size(), static_cast<size_t>(3 * page));
  CStockKey* related = m_pane->PoolKey(CQuotePaneWnd::kReadPool, "TY.TF");
  ASSERT_NE(related, nullptr);
  m_pane->quoteReads = 0;
  m_pane->OnReadNotice(related, nullptr);
  EXPECT_EQ(m_pane->quoteReads, 2 * page);
}

}  // namespace
