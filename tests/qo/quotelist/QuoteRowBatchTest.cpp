#include "qo/quotelist/QuoteRowBatch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, bool>> MarkedRows(CQuoteRowBatch& batch) {
  std::vector<std::pair<int, bool>> out;
  for (const CQuoteRowBatch::Row& r : batch.Take()) out.emplace_back(r.listRow, r.carriesRatio);
  return out;
}

// A row's first notice of a burst draws; later ones wait, each row once, in the order they first
// waited, carrying the ratio only when every waiting notice did; the burst's end starts afresh.
TEST(QuoteRowBatchTest, LaterNoticesOfARowWaitOnceForTheBurstsEnd) {
  CQuoteRowBatch batch;
  EXPECT_FALSE(batch.IsOpen());
  EXPECT_FALSE(batch.Defer(7, true));
  EXPECT_TRUE(batch.IsOpen());
  EXPECT_FALSE(batch.Defer(3, false));
  EXPECT_TRUE(batch.Defer(3, true));
  EXPECT_TRUE(batch.Defer(7, true));
  EXPECT_TRUE(batch.Defer(7, true));
  EXPECT_TRUE(batch.Defer(3, true));
  EXPECT_FALSE(batch.Defer(12, false));
  EXPECT_EQ(MarkedRows(batch), (std::vector<std::pair<int, bool>>{{3, true}, {7, true}}));
  EXPECT_FALSE(batch.IsOpen());
  // Drawn alone: nothing waits.
  EXPECT_FALSE(batch.Defer(3, true));
  EXPECT_TRUE(MarkedRows(batch).empty());
  EXPECT_FALSE(batch.Defer(3, true));
  EXPECT_TRUE(batch.Defer(3, false));
  EXPECT_TRUE(batch.Defer(3, true));
  EXPECT_EQ(MarkedRows(batch), (std::vector<std::pair<int, bool>>{{3, false}}));
  // A new list: nothing of the old rows waits; a negative row is never held.
  EXPECT_FALSE(batch.Defer(5, true));
  EXPECT_TRUE(batch.Defer(5, true));
  batch.Clear();
  EXPECT_TRUE(MarkedRows(batch).empty());
  EXPECT_FALSE(batch.Defer(5, true));
  EXPECT_FALSE(batch.Defer(-1, true));
  EXPECT_FALSE(batch.Defer(-1, true));
}

}  // namespace
