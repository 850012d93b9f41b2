// The call-auction lists of a Taiwan stock: the board's trial matches and the odd-lot lists.
#include <gtest/gtest.h>

#include "MVSim/SimOddLot.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

int Hms(int h, int m, int s) { return (h * 60 + m) * 60 + s; }

}  // namespace

TEST(SimOddLot, ListsFollowTheClockAndTheBoardsTrades) {
  CSimMarket market(Seeded(3));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  std::vector<SimTick> board;
  market.Trades(s, kDay, 86399, 0, board);
  ASSERT_FALSE(board.empty());
  auto day = market.Day(s, kDay);
  ASSERT_TRUE(day);

  // The opening call's trials: every 10 s from 08:30, the last one at the opening price.
  const auto trials = AuctionList(market, s, kTickTrialMatches, kDay, Hms(8, 59, 59));
  ASSERT_EQ(trials.size(), 180u);
  EXPECT_EQ(trials.front().time, Hms(8, 30, 0));
  EXPECT_EQ(trials.back().time, Hms(8, 59, 50));
  EXPECT_EQ(trials.back().price, day->open);
  for (size_t i = 1; i < trials.size(); ++i) {
    EXPECT_EQ(trials[i].total, trials[i - 1].total + trials[i].volume);
    EXPECT_LT(trials[i].bid, trials[i].ask);
  }
  // The closing call's trials end at the closing price.
  const auto allTrials = AuctionList(market, s, kTickTrialMatches, kDay, 86399);
  ASSERT_EQ(allTrials.size(), 210u);
  EXPECT_EQ(allTrials.back().price, day->close);

  // Odd-lot trades: whole minutes from 09:10 to 13:30 at the board's last price before them,
  // then the after-hours match at 14:30 at the close; shares 1..999 a minute.
  const auto odd = AuctionList(market, s, kTickOddTrades, kDay, 86399);
  ASSERT_GT(odd.size(), 100u);
  for (size_t i = 0; i + 1 < odd.size(); ++i) {
    const SimTick& t = odd[i];
    EXPECT_EQ(t.time % 60, 0);
    EXPECT_GE(t.time, Hms(9, 10, 0));
    EXPECT_LE(t.time, Hms(13, 30, 0));
    EXPECT_GE(t.volume, 1);
    EXPECT_LE(t.volume, 999);
    const SimTick* before = nullptr;
    for (const SimTick& b : board)
      if (b.time < t.time) before = &b;
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(t.price, before->price);
  }
  EXPECT_EQ(odd.back().time, Hms(14, 30, 0));
  EXPECT_EQ(odd.back().price, day->close);

  // The odd-lot trials come 30 s before each intraday odd-lot match.
  const auto oddTrials = AuctionList(market, s, kTickOddMatches, kDay, 86399);
  ASSERT_EQ(oddTrials.size() + 1, odd.size());
  for (size_t i = 0; i < oddTrials.size(); ++i) EXPECT_EQ(oddTrials[i].time + 30, odd[i].time);

  // As of a moment, the counts agree with the lists and need no trades built.
  for (int list : kAuctionLists)
    for (int at : {Hms(8, 0, 0), Hms(8, 45, 0), Hms(10, 0, 30), Hms(14, 29, 59), Hms(14, 30, 0)})
      EXPECT_EQ(AuctionCount(market, s, list, kDay, at),
                static_cast<int>(AuctionList(market, s, list, kDay, at).size()))
          << list << " at " << at;
  EXPECT_EQ(AuctionCount(market, s, kTickOddTrades, kDay, Hms(14, 29, 59)) + 1,
            AuctionCount(market, s, kTickOddTrades, kDay, Hms(14, 30, 0)));
}

TEST(SimOddLot, SameSeedSameListsOnlyForStocks) {
  CSimMarket a(Seeded(7));
  CSimMarket b(Seeded(7));
  CSimMarket other(Seeded(8));
  const auto listA = AuctionList(a, *a.Master().Find("2317.TW"), kTickOddTrades, kDay, 86399);
  const auto listB = AuctionList(b, *b.Master().Find("2317.TW"), kTickOddTrades, kDay, 86399);
  const auto listO =
      AuctionList(other, *other.Master().Find("2317.TW"), kTickOddTrades, kDay, 86399);
  ASSERT_EQ(listA.size(), listB.size());
  bool differs = listA.size() != listO.size();
  for (size_t i = 0; i < listA.size(); ++i) {
    EXPECT_EQ(listA[i].time, listB[i].time);
    EXPECT_EQ(listA[i].price, listB[i].price);
    EXPECT_EQ(listA[i].volume, listB[i].volume);
    if (!differs && (listA[i].time != listO[i].time || listA[i].volume != listO[i].volume))
      differs = true;
  }
  EXPECT_TRUE(differs);
  for (const char* id : {"TSE.TW", "030001.TW", "FITX00.TF", "0700.HK"}) {
    const SimSymbol& s = *a.Master().Find(id);
    for (int list : kAuctionLists) {
      EXPECT_TRUE(AuctionList(a, s, list, kDay, 86399).empty()) << id;
      EXPECT_EQ(AuctionCount(a, s, list, kDay, 86399), 0) << id;
    }
  }
}
