// The money market's deal feed and rate symbols: where they stand in the master, and the deals
// their trades carry (serials, classes, terms, corrections and cancellations of earlier deals).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MVSim/SimForex.h"
#include "MVSim/MarketStats.h"
#include "MVSim/SimEmerging.h"
#include "MVSim/SimMoneyMarket.h"
#include "MVSim/SimSectors.h"
#include "SimTestSupport.h"

using namespace mvsim;

TEST(SimMoneyMarket, DealFeedAndTermRatesFollowTheOptionChain) {
  CSimMarket market(Seeded(3));
  const CSymbolMaster& master = market.Master();
  const SimSymbol* feed = master.Find("sirq.tw");
  ASSERT_NE(feed, nullptr);
  // The emerging stock, the Shanghai stock, the currencies and the later additions (the sector
  // futures and indices, the electronics options) follow them; every other symbol stands before
  // them.
  int lastOther = 0;
  for (const SimSymbol& s : master.Symbols())
    if (!IsMoneyMarket(s) && !IsEmerging(s) && !IsForex(s) && s.exchange != kExchSH &&
        s.id != "FITE00.TF" && s.id != "FITF00.TF" && s.id != "A16101.TW" &&
        s.exchange != kExchFE && !FindSectorDef(s.id) && s.productCode != "TEO")
      lastOther = std::max(lastOther, static_cast<int>(s.serial));
  for (const char* id : {"SIRQ.TW", "rit01.TW", "RIT03.TW", "RIT06.TW", "RIT09.TW", "RIT12.TW",
                         "ri01.tw", "RI03.TW", "RI06.TW", "RI09.TW", "RI12.TW"}) {
    const SimSymbol* s = master.Find(id);
    ASSERT_NE(s, nullptr) << id;
    EXPECT_EQ(s->type, kTypeMoneyMarket) << id;
    EXPECT_EQ(s->exchange, kExchTW) << id;
    EXPECT_GT(s->serial, lastOther) << id << ": no serial of another symbol moved";
    EXPECT_EQ(master.FindByCode(s->code, kExchTW), s) << id;
  }
  // A rate is a fraction in millionths on a grid of thousandths of a percent.
  EXPECT_EQ(feed->decimals, 6);
  EXPECT_EQ(feed->ticks.Step(16200), 10);
  // Deal feeds are not securities of the stock market's order statistics.
  EXPECT_TRUE(StatsMarketOf(master, *feed).empty());
}

TEST(SimMoneyMarket, ADaysDealsAndTheirAmendments) {
  CSimMarket market(Seeded(3));
  const SimSymbol& feed = *market.Master().Find("SIRQ.TW");
  const auto day = market.Day(feed, kDay);
  ASSERT_TRUE(day);
  ASSERT_GT(day->ticks.size(), 60u);
  std::map<int32_t, DealFields> deals;  // by serial
  std::map<int32_t, int> kinds;
  std::set<int32_t> terms;
  for (size_t i = 0; i < day->ticks.size(); ++i) {
    const SimTick& t = day->ticks[i];
    EXPECT_GE(t.time, 9 * 3600);
    EXPECT_LE(t.time, 12 * 3600);
    EXPECT_GT(t.price, 12000);  // 1.62 % wandering a little
    EXPECT_LT(t.price, 21000);
    EXPECT_GT(t.volume, 0);
    const DealFields d = DealOf(3, feed, kDay, static_cast<int>(i));
    ++kinds[d.kind];
    EXPECT_GE(d.dealClass, 1);
    EXPECT_LE(d.dealClass, 5);
    EXPECT_GE(d.subClass, 1);
    EXPECT_LE(d.subClass, 2);
    EXPECT_GT(d.term, 0);
    terms.insert(d.term);
    if (d.kind == kDealOrdinary) {
      EXPECT_EQ(d.serial, static_cast<int32_t>(i) + 1);
      deals[d.serial] = d;
      continue;
    }
    // An amendment names a deal reported before it, with that deal's class, sub-class and term.
    ASSERT_TRUE(deals.count(d.serial)) << "record " << i << " amends serial " << d.serial;
    const DealFields& amended = deals[d.serial];
    EXPECT_EQ(amended.dealClass, d.dealClass);
    EXPECT_EQ(amended.subClass, d.subClass);
    EXPECT_EQ(amended.term, d.term);
  }
  EXPECT_GT(kinds[kDealOrdinary], kinds[kDealCorrection] + kinds[kDealCancellation]);
  EXPECT_EQ(kinds.size(), 3u) << "deals, corrections and cancellations";
  EXPECT_GT(terms.size(), 5u);
  EXPECT_TRUE(terms.count(365) || terms.count(270)) << "some terms lie past half a year";

  // The same seed, symbol, day and position give the same deal; the term rate keeps its term.
  const DealFields a = DealOf(3, feed, kDay, 7), b = DealOf(3, feed, kDay, 7);
  EXPECT_EQ(a.serial, b.serial);
  EXPECT_EQ(a.term, b.term);
  EXPECT_EQ(a.dealClass, b.dealClass);
  const SimSymbol& six = *market.Master().Find("RIT06.TW");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(DealOf(3, six, kDay, i).term, 180);
}
