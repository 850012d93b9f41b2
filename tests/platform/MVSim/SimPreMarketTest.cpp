// The FE futures exchange of the simulated market: its contract's pre-market simulated matches
// (tick list 48) with the periods' attribute, and the derived orders of its quote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MVSim/MarketStats.h"
#include "MVSim/SimRankSymbols.h"
#include "MVSim/SimOddLot.h"
#include "MVSim/SimOptionProducts.h"
#include "MVSim/SimPreMarket.h"
#include "MVSim/SimSectors.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

constexpr int kAt0830 = (8 * 60 + 30) * 60;
constexpr int kAt0845 = (8 * 60 + 45) * 60;

}  // namespace

TEST(SimPreMarket, OnlyTheFEContractHasASimulationAndDerivedOrders) {
  CSimMarket market(Seeded(5));
  const CSymbolMaster& master = market.Master();
  struct Case {
    const char* id;
    bool simulation;
    bool derived;
    const char* periods;
  };
  for (const Case& c : {Case{"TXF00.FE", true, true, "V1=08300845"},
                        Case{"FITX00.TF", false, false, ""}, Case{"2330.TW", false, false, ""},
                        Case{"TXO22200L6.TF", false, false, ""}}) {
    const SimSymbol* s = master.Find(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(HasPreMarketSim(*s), c.simulation) << c.id;
    EXPECT_EQ(HasDerivedOrders(*s), c.derived) << c.id;
    EXPECT_EQ(PreMarketPeriodAttr(*s), c.periods) << c.id;
    EXPECT_EQ(HasAuctionList(*s, kTickPreMarketSim), c.simulation) << c.id;
  }
  const SimSymbol& fe = *master.Find("txf00.fe");
  EXPECT_EQ(fe.exchange, kExchFE);
  EXPECT_EQ(fe.type, kTypeFEFuture);
  // Last but the Shanghai ranked stocks, the sector indices and the other option products, so
  // no other serial moved.
  EXPECT_EQ(&master.Symbols()[master.Symbols().size() - 1 - ShanghaiRankMembers().size() -
                              SectorDefs().size() - ExtraOptionSymbolCount()],
            &fe);
  EXPECT_TRUE(StatsMarketOf(master, fe).empty());
  // A spread of the exchange would have no simulation; its options would.
  SimSymbol spread = fe, option = fe;
  spread.subType = kSubFESpread;
  option.type = kTypeFEOption;
  EXPECT_FALSE(HasPreMarketSim(spread));
  EXPECT_TRUE(HasPreMarketSim(option));
  EXPECT_FALSE(HasDerivedOrders(option));
}

TEST(SimPreMarket, MatchesRunFromTheReferenceToTheOpeningEveryTenSeconds) {
  CSimMarket market(Seeded(5));
  const SimSymbol& fe = *market.Master().Find("TXF00.FE");
  auto day = market.Day(fe, kDay);
  ASSERT_TRUE(day);
  const std::vector<SimTick> all = PreMarketMatchesOf(5, fe, *day);
  ASSERT_EQ(all.size(), 90u);  // 08:30:00 to 08:44:50
  int64_t total = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const SimTick& t = all[i];
    EXPECT_EQ(t.time, kAt0830 + 10 * static_cast<int>(i));
    EXPECT_TRUE(fe.ticks.OnGrid(t.price)) << i;
    EXPECT_LE(t.price, day->limitUp);
    EXPECT_GE(t.price, day->limitDown);
    EXPECT_LT(t.bid, t.price);
    EXPECT_GT(t.ask, t.price);
    EXPECT_GE(t.volume, 1);
    EXPECT_LE(t.volume, 40);
    total += t.volume;
    EXPECT_EQ(t.total, total) << "the volume builds up over the matches";
  }
  EXPECT_EQ(all.back().price, day->open) << "the last match is the opening price";
  EXPECT_LT(all.back().time, fe.sessions.front().start * 60);
  // As of a moment: none before 08:30, those up to it after, the whole list from the opening.
  struct Moment {
    int seconds;
    size_t count;
  };
  for (const Moment& m : {Moment{kAt0830 - 1, 0}, Moment{kAt0830, 1}, Moment{kAt0830 + 305, 31},
                          Moment{kAt0845, 90}, Moment{13 * 3600, 90}}) {
    EXPECT_EQ(AuctionList(market, fe, kTickPreMarketSim, kDay, m.seconds).size(), m.count)
        << m.seconds;
    EXPECT_EQ(AuctionCount(market, fe, kTickPreMarketSim, kDay, m.seconds),
              static_cast<int>(m.count))
        << m.seconds;
  }
  // The seed fixes the matches; another seed gives others; a stock has none.
  CSimMarket same(Seeded(5)), other(Seeded(6));
  const auto again = AuctionList(same, *same.Master().Find("TXF00.FE"), kTickPreMarketSim, kDay,
                                 kAt0845);
  ASSERT_EQ(again.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(again[i].price, all[i].price) << i;
  const auto others = AuctionList(other, *other.Master().Find("TXF00.FE"), kTickPreMarketSim,
                                  kDay, kAt0845);
  ASSERT_EQ(others.size(), all.size());
  bool differ = false;
  for (size_t i = 0; i < all.size(); ++i) differ |= others[i].volume != all[i].volume;
  EXPECT_TRUE(differ);
  EXPECT_TRUE(
      AuctionList(market, *market.Master().Find("2330.TW"), kTickPreMarketSim, kDay, kAt0845)
          .empty());
}

TEST(SimPreMarket, TheQuoteCarriesDerivedOrdersNextToTheBestPrices) {
  CSimMarket market(Seeded(5));
  const SimSymbol& fe = *market.Master().Find("TXF00.FE");
  const SimQuote before = market.Quote(fe, kDay, kAt0845 - 60);
  for (int f : {FIELD_DERIVED_BID_PRICE, FIELD_BID_DEPTH_VOLUME, FIELD_DERIVED_ASK_PRICE,
                FIELD_ASK_DEPTH_VOLUME})
    EXPECT_EQ(before.Get(f), FIELD_NO_VALUE) << "none before the first trade: " << f;
  int changed = 0;
  int32_t lastBid = 0;
  for (int minute = 0; minute < 120; minute += 7) {
    const SimQuote q = market.Quote(fe, kDay, kAt0845 + 60 + minute * 60);
    ASSERT_GT(q.trades, 0);
    const int32_t bid = q.Get(FIELD_BEST_BID), ask = q.Get(FIELD_BEST_ASK);
    const int32_t derivedBid = q.Get(FIELD_DERIVED_BID_PRICE);
    const int32_t derivedAsk = q.Get(FIELD_DERIVED_ASK_PRICE);
    EXPECT_TRUE(derivedBid == bid || derivedBid == fe.ticks.Down(bid)) << minute;
    EXPECT_TRUE(derivedAsk == ask || derivedAsk == fe.ticks.Up(ask)) << minute;
    for (int f : {FIELD_BID_DEPTH_VOLUME, FIELD_ASK_DEPTH_VOLUME}) {
      EXPECT_GE(q.Get(f), 1) << minute;
      EXPECT_LE(q.Get(f), 30) << minute;
    }
    changed += derivedBid != lastBid;
    lastBid = derivedBid;
    // The same moment gives the same orders.
    EXPECT_EQ(market.Quote(fe, kDay, kAt0845 + 60 + minute * 60).Get(FIELD_BID_DEPTH_VOLUME),
              q.Get(FIELD_BID_DEPTH_VOLUME));
  }
  EXPECT_GT(changed, 3) << "the orders follow the trades";
  const SimQuote tsmc = market.Quote(*market.Master().Find("2330.TW"), kDay, 10 * 3600);
  EXPECT_EQ(tsmc.Get(FIELD_DERIVED_BID_PRICE), FIELD_NO_VALUE);
  EXPECT_EQ(tsmc.Get(FIELD_ASK_DEPTH_VOLUME), FIELD_NO_VALUE);
}
