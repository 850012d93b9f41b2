// The simulated market's odd-lot trading: its sessions, and the matches a stock's day makes.

#include <gtest/gtest.h>

#include "MVSim/SimOddLot.h"
#include "SimTestSupport.h"

using namespace mvsim;

// Stocks trade odd lots in the regular session and after hours; other kinds have none.
TEST(SimOddLot, StocksHaveTheRegularAndTheAfterHoursSession) {
  CSimMarket market(Seeded(3));
  const auto stock = OddLotSessionsOf(*market.Master().Find("2330.TW"));
  ASSERT_EQ(stock.size(), 2u);
  EXPECT_EQ(stock[0].Span(), 9001330);
  EXPECT_EQ(stock[1].Span(), 13401430);
  EXPECT_TRUE(OddLotSessionsOf(*market.Master().Find("TSE.TW")).empty());
}

// One match at the end of each board-lot minute, at most a step from that minute's close and
// inside the limits; the bar of a match runs from the match before; the volumes add up; the
// after-hours match comes only at 14:30; the same seed gives the same matches.
TEST(SimOddLot, MatchesFollowTheBoardLotMinutes) {
  CSimMarket market(Seeded(11));
  CSimMarket again(Seeded(11));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  const int noon = 12 * 3600;
  const auto bars = market.DayMinutes(s, kDay, noon);
  const auto odd = market.OddLotMatches(s, kDay, noon);
  ASSERT_FALSE(bars.empty());
  ASSERT_EQ(odd.size(), bars.size());
  const SimQuote q = market.Quote(s, kDay, noon);
  int64_t cum = 0;
  for (size_t i = 0; i < odd.size(); ++i) {
    const OddLotMatch& m = odd[i];
    EXPECT_EQ(m.time, (bars[i].time / 100 * 60 + bars[i].time % 100) * 60) << i;
    EXPECT_TRUE(m.price == bars[i].close || m.price == s.ticks.Up(bars[i].close) ||
                m.price == s.ticks.Down(bars[i].close))
        << i;
    EXPECT_EQ(m.priceDiff, m.price - bars[i].close) << i;
    EXPECT_LE(m.price, q.Get(FIELD_UPPER_LIMIT));
    EXPECT_GE(m.price, q.Get(FIELD_LOWER_LIMIT));
    EXPECT_EQ(m.open, i == 0 ? m.price : odd[i - 1].price) << i;
    EXPECT_EQ(m.prevPrice, i == 0 ? 0 : odd[i - 1].price) << i;
    EXPECT_EQ(m.high, std::max(m.open, m.close));
    EXPECT_EQ(m.low, std::min(m.open, m.close));
    EXPECT_GE(m.volume, 1);
    EXPECT_LT(m.volume, 1000);
    cum += m.volume;
    EXPECT_EQ(m.cumVolume, cum);
  }
  const auto same = again.OddLotMatches(*again.Master().Find("2330.TW"), kDay, noon);
  ASSERT_EQ(same.size(), odd.size());
  for (size_t i = 0; i < odd.size(); ++i) EXPECT_EQ(same[i].price, odd[i].price) << i;

  const auto beforeAfterHours = market.OddLotMatches(s, kDay, 14 * 3600 + 29 * 60 + 59);
  const auto afterHours = market.OddLotMatches(s, kDay, 14 * 3600 + 30 * 60);
  ASSERT_EQ(afterHours.size(), beforeAfterHours.size() + 1);
  EXPECT_EQ(afterHours.back().time, 14 * 3600 + 30 * 60);
  EXPECT_TRUE(market.OddLotMatches(*market.Master().Find("TSE.TW"), kDay, noon).empty());
  EXPECT_TRUE(market.OddLotMatches(s, kDay, 9 * 3600).empty());
}
