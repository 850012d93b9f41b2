// The odd-lot quote of a Taiwan stock as of a moment: the last match and the day's figures, the
// book round the board's prices, the waiting trial match and the after-hours shares.
#include <gtest/gtest.h>

#include <algorithm>

#include "MVSim/SimOddLot.h"
#include "MVSim/SimOddQuote.h"
#include "SimTestSupport.h"
#include "feed/OddQuoteFields.h"

using namespace mvsim;

namespace {

int OqHms(int h, int m, int s) { return (h * 60 + m) * 60 + s; }

}  // namespace

TEST(SimOddQuote, LastMatchDayFiguresAndTheBook) {
  CSimMarket market(Seeded(5));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  const int noon = OqHms(12, 0, 0);
  const auto matches = market.OddLotMatches(s, kDay, noon);
  ASSERT_FALSE(matches.empty());
  auto field = [&](int id) { return OddQuoteField(market, s, kDay, noon, id); };
  const SimQuote board = market.Quote(s, kDay, noon);
  EXPECT_EQ(field(FIELD_ODD_LAST), matches.back().price);
  EXPECT_EQ(field(FIELD_ODD_VOLUME), matches.back().volume);
  EXPECT_EQ(field(FIELD_ODD_TOTAL_VOLUME), matches.back().cumVolume);
  EXPECT_EQ(field(FIELD_ODD_REF_PRICE), board.Get(FIELD_REF_PRICE));
  EXPECT_EQ(field(FIELD_ODD_CHANGE), matches.back().price - board.Get(FIELD_REF_PRICE));
  int32_t high = 0, low = INT32_MAX;
  int64_t inner = 0, outer = 0;
  for (const OddLotMatch& m : matches) {
    high = std::max(high, m.price);
    low = std::min(low, m.price);
    if (m.side == '1') inner += m.volume;
    if (m.side == '2') outer += m.volume;
  }
  EXPECT_EQ(field(FIELD_ODD_HIGH), high);
  EXPECT_EQ(field(FIELD_ODD_LOW), low);
  EXPECT_EQ(field(FIELD_ODD_INNER_VOLUME), inner);
  EXPECT_EQ(field(FIELD_ODD_OUTER_VOLUME), outer);
  // Five levels a side, stepping away from each other inside the limits; 1 to 999 shares each
  // and totals that hold at least the five levels.
  EXPECT_EQ(field(FIELD_ODD_BID), field(827));
  EXPECT_EQ(field(FIELD_ODD_ASK), field(837));
  EXPECT_LT(field(827), field(837));
  int64_t bids = 0, asks = 0;
  for (int k = 0; k < 5; ++k) {
    if (k > 0) {
      EXPECT_EQ(field(827 + k), s.ticks.Down(field(826 + k))) << k;
      EXPECT_EQ(field(837 + k), s.ticks.Up(field(836 + k))) << k;
    }
    EXPECT_GE(field(827 + k), board.Get(FIELD_LOWER_LIMIT));
    EXPECT_LE(field(837 + k), board.Get(FIELD_UPPER_LIMIT));
    for (int q : {field(832 + k), field(842 + k)}) {
      EXPECT_GE(q, 1);
      EXPECT_LE(q, 999);
    }
    bids += field(832 + k);
    asks += field(842 + k);
  }
  EXPECT_GE(field(FIELD_ODD_BID_TOTAL), bids);
  EXPECT_GE(field(FIELD_ODD_ASK_TOTAL), asks);
  // Same seed, same quote.
  CSimMarket again(Seeded(5));
  const SimSymbol& s2 = *again.Master().Find("2330.TW");
  for (int id : kOddQuoteFields)
    EXPECT_EQ(OddQuoteField(again, s2, kDay, noon, id), field(id)) << id;
}

TEST(SimOddQuote, TrialWaitsBetweenItsTimeAndTheMatch) {
  CSimMarket market(Seeded(5));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  const auto matches = market.OddLotMatches(s, kDay, OqHms(12, 0, 0));
  ASSERT_GE(matches.size(), 2u);
  const int match = matches[1].time;
  const int waiting = match - 10;
  const auto trials = AuctionList(market, s, kTickOddMatches, kDay, waiting);
  ASSERT_FALSE(trials.empty());
  EXPECT_EQ(OddQuoteField(market, s, kDay, waiting, FIELD_ODD_TRIAL_TIME), trials.back().time);
  EXPECT_EQ(OddQuoteField(market, s, kDay, waiting, FIELD_ODD_MATCH_PRICE), trials.back().price);
  EXPECT_EQ(OddQuoteField(market, s, kDay, waiting, FIELD_ODD_TICK_VOLUME), trials.back().volume);
  // Once matched the trial is gone.
  EXPECT_EQ(OddQuoteField(market, s, kDay, match, FIELD_ODD_TRIAL_TIME), FIELD_NO_VALUE);
  EXPECT_EQ(OddQuoteField(market, s, kDay, match, FIELD_ODD_LAST), matches[1].price);
}

TEST(SimOddQuote, BeforeTheFirstMatchAfterHoursAndOtherSymbols) {
  CSimMarket market(Seeded(5));
  const SimSymbol& s = *market.Master().Find("2330.TW");
  const int open = OqHms(9, 0, 0);
  EXPECT_GT(OddQuoteField(market, s, kDay, open, FIELD_ODD_REF_PRICE), 0);
  EXPECT_EQ(OddQuoteField(market, s, kDay, open, FIELD_ODD_LAST), FIELD_NO_VALUE);
  EXPECT_EQ(OddQuoteField(market, s, kDay, open, 827), FIELD_NO_VALUE);
  // The after-hours shares come with the 14:30 match.
  const int before = OqHms(14, 29, 59);
  const int after = OqHms(14, 30, 0);
  EXPECT_EQ(OddQuoteField(market, s, kDay, before, FIELD_ODD_FOOTER_COUNT), FIELD_NO_VALUE);
  const auto all = market.OddLotMatches(s, kDay, after);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(OddQuoteField(market, s, kDay, after, FIELD_ODD_FOOTER_COUNT), all.back().volume);
  // A field outside the odd-lot quote and a symbol without odd lots answer nothing.
  EXPECT_EQ(OddQuoteField(market, s, kDay, after, FIELD_LAST_PRICE), FIELD_NO_VALUE);
  const SimSymbol& index = *market.Master().Find("TSE.TW");
  for (int id : kOddQuoteFields)
    EXPECT_EQ(OddQuoteField(market, index, kDay, OqHms(12, 0, 0), id), FIELD_NO_VALUE) << id;
}
