// The Notify log's digest of grown tick lists: one line a period, with the notices, symbols and
// records counted in it.
#include "server/MVProxy2/NotifyLogDigest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NotifyLogDigestTest, CountsAPeriodAndToldItWhenTheNextNoticeComesAfterIt) {
  CNotifyLogDigest digest(60);
  EXPECT_EQ(digest.Take(1000), "") << "nothing counted, nothing to say";
  const time_t t0 = 1000;
  EXPECT_EQ(digest.Add("2330.TW", 1, t0), "");
  EXPECT_EQ(digest.Add("2330.TW", 2, t0 + 10), "");
  EXPECT_EQ(digest.Add("TSE.TW", 1, t0 + 59), "");
  // The first notice a period after the first: the period's line; that notice opens the next.
  EXPECT_EQ(digest.Add("2317.TW", 4, t0 + 61),
            "OnSymbolTickListChange(Grown Count=3, Symbols=2, Records=4, Secs=61)");
  EXPECT_EQ(digest.Add("2317.TW", 1, t0 + 70), "");
  // At the end what is left is told once.
  EXPECT_EQ(digest.Take(t0 + 80),
            "OnSymbolTickListChange(Grown Count=2, Symbols=1, Records=5, Secs=19)");
  EXPECT_EQ(digest.Take(t0 + 90), "");
}

// Thousands of symbols, each told many times, the empty id among them: each counts once in its
// period, and the next period counts afresh.
TEST(NotifyLogDigestTest, EachOfThousandsOfSymbolsCountsOncePerPeriod) {
  CNotifyLogDigest digest(60);
  const time_t t0 = 1000;
  // The second round in the other order: each id's place learned another one after it.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5000; ++i) {
      const int s = round == 1 ? 4999 - i : i;
      digest.Add((std::to_string(7000 + s) + ".TW").c_str(), 1, t0);
    }
  }
  digest.Add("", 1, t0);
  digest.Add(nullptr, 1, t0);
  EXPECT_EQ(digest.Add("7000.TW", 1, t0 + 60),
            "OnSymbolTickListChange(Grown Count=15002, Symbols=5001, Records=15002, Secs=60)");
  for (int i = 0; i < 3; ++i) digest.Add((std::to_string(7000 + i) + ".TW").c_str(), 1, t0 + 61);
  EXPECT_EQ(digest.Take(t0 + 62),
            "OnSymbolTickListChange(Grown Count=4, Symbols=3, Records=4, Secs=2)");
}

}  // namespace
