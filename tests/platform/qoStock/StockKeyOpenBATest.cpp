// The key's instant opening figures: the engine's record of the day in progress, which the
// daily history (whole past days) does not hold; a plain key answers what it was given.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "StockKeyEngineFixture.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

namespace {

class StockKeyOpenBATest : public StockKeyEngineFixture {
 protected:
  StockKeyOpenBATest() : StockKeyEngineFixture("stock-openba") {}
};

}  // namespace

TEST_F(StockKeyOpenBATest, TodaysOpeningComesApartFromTheHistory) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(key.UpdateQuote());
  TAData2 today{};
  ASSERT_TRUE(key.GetInstant_OpenBidAsk(&today, FALSE));
  EXPECT_EQ(today.nDate, key.GetTradingDate());
  EXPECT_GT(today.dValue[0], 0);
  EXPECT_GT(today.dValue[1], 0);
  TAData2 second{};
  ASSERT_TRUE(key.GetInstant_OpenBidAsk(&second, TRUE));
  // For a key bound to the engine the flag makes no difference: both calls must fill the same
  // bytes. Both records start zeroed, so the comparison covers the whole structure.
  EXPECT_EQ(std::memcmp(&today, &second, sizeof today), 0);

  std::vector<unsigned char> history;
  int kind = 0;
  const int n = key.GetNewTAData(13, 8, "0", -1, 100, history, &kind, 1);
  ASSERT_GT(n, 0);
  ASSERT_EQ(kind, 2);
  TAData2 newest{};
  // The history is a run of packed records, oldest first, so the newest starts at (n - 1) record
  // sizes. It is copied out because a byte buffer promises no alignment for the structure.
  std::memcpy(&newest, history.data() + (n - 1) * sizeof newest, sizeof newest);
  EXPECT_LT(newest.nDate, today.nDate);
}

TEST(StockKeyOpenBAPlainTest, APlainKeyAnswersWhatItWasGiven) {
  CStockKey key("2330.TW", 1, 0);
  TAData2 r{};
  EXPECT_FALSE(key.GetInstant_OpenBidAsk(&r, FALSE));
  r.nDate = 20261216;
  r.dValue[0] = 12;
  key.SetInstantOpenBidAsk(r, TRUE);
  TAData2 got{};
  // A record set by hand is given only when the flag is TRUE; with FALSE the key still refuses, as
  // it did before the record was set.
  EXPECT_FALSE(key.GetInstant_OpenBidAsk(&got, FALSE));
  ASSERT_TRUE(key.GetInstant_OpenBidAsk(&got, TRUE));
  EXPECT_EQ(got.dValue[0], 12);

  // TA records by name, the newest count on or before a date.
  std::vector<unsigned char> recs;
  for (int d : {20261214, 20261215, 20261216}) {
    TAData2 t{};
    t.nDate = d;
    const auto* p = reinterpret_cast<const unsigned char*>(&t);
    recs.insert(recs.end(), p, p + sizeof t);
  }
  // The records go in oldest first, and the 2 passed here is the kind that reads give back.
  key.SetTAData(13, 8, "1", 2, recs);
  std::vector<unsigned char> out;
  int kind = 0;
  // Nothing was stored under the name "0", so the read finds no records although type and
  // frequency match.
  EXPECT_EQ(key.GetNewTAData(13, 8, "0", -1, 10, out, &kind, 1), 0);
  ASSERT_EQ(key.GetNewTAData(13, 8, "1", 20261215, 1, out, &kind, 1), 1);
  EXPECT_EQ(kind, 2);
  int32_t date = 0;
  // Reads the date from the first four bytes, so it relies on the date standing at the start of
  // the record.
  std::memcpy(&date, out.data(), sizeof date);
  EXPECT_EQ(date, 20261215);
  // Date -1 counts from the newest record, and asking for 10 gives the 3 there are.
  EXPECT_EQ(key.GetNewTAData(13, 8, "1", -1, 10, out, &kind, 1), 3);
}
