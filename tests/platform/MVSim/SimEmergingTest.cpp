// The emerging stock of the simulated market: its unit field and the dealers' quotes that follow
// its trades, and the records the feed writes.
#include <gtest/gtest.h>

#include <vector>

#include "MVSim/MarketStats.h"
#include "MVSim/SimRankSymbols.h"
#include "MVSim/SimClock.h"
#include "MVSim/SimEmerging.h"
#include "MVSim/SimOptionProducts.h"
#include "MVSim/SimSectors.h"
#include "SimTestSupport.h"
#include "feed/QuoteRecords.h"

using namespace mvsim;

TEST(SimEmerging, DealersQuoteAroundTheLastTradeAndFollowTheTrades) {
  CSimMarket market(Seeded(4));
  const SimSymbol& emg = *market.Master().Find("7610.TW");
  EXPECT_TRUE(IsEmerging(emg));
  EXPECT_EQ(emg.type, 12);
  EXPECT_EQ(SymbolUnitField(emg), 1000);
  EXPECT_EQ(SymbolUnitField(*market.Master().Find("2330.TW")), FIELD_NO_VALUE);
  EXPECT_TRUE(StatsMarketOf(market.Master(), emg).empty()) << "not a listed or OTC security";
  EXPECT_TRUE(DealerQuotesOf(4, *market.Master().Find("2330.TW"), kDay, 10, 108500).empty());
  EXPECT_TRUE(DealerQuotesOf(4, emg, kDay, 0, 8650).empty()) << "no quotes before a trade";

  const int32_t last = 8650;
  const auto quotes = DealerQuotesOf(4, emg, kDay, 12, last);
  ASSERT_GE(quotes.size(), 6u);
  int sides[2] = {0, 0};
  for (size_t i = 0; i < quotes.size(); ++i) {
    const DealerQuoteEntry& q = quotes[i];
    ++sides[q.side];
    EXPECT_FALSE(q.code.empty());
    EXPECT_GE(q.lots, 1);
    EXPECT_GE(q.oddShares, 0);
    EXPECT_LT(q.oddShares, 1000);
    EXPECT_TRUE(emg.ticks.OnGrid(q.price));
    // Buyers bid at or below the last trade, best first; sellers offer at or above it.
    if (q.side == 0) EXPECT_LE(q.price, last);
    if (q.side == 1) EXPECT_GE(q.price, last);
    if (i > 0 && quotes[i - 1].side == q.side) {
      if (q.side == 0) EXPECT_LE(q.price, quotes[i - 1].price);
      if (q.side == 1) EXPECT_GE(q.price, quotes[i - 1].price);
    } else if (i > 0) {
      EXPECT_EQ(quotes[i - 1].side, 0) << "the buying side comes first";
    }
  }
  EXPECT_GE(sides[0], 3);
  EXPECT_GE(sides[1], 3);
  // Another trade, other quotes; the same trade count, the same.
  const auto again = DealerQuotesOf(4, emg, kDay, 12, last);
  ASSERT_EQ(again.size(), quotes.size());
  for (size_t i = 0; i < quotes.size(); ++i) EXPECT_EQ(again[i].code, quotes[i].code);
  const auto next = DealerQuotesOf(4, emg, kDay, 13, last);
  bool differs = next.size() != quotes.size();
  for (size_t i = 0; !differs && i < quotes.size(); ++i)
    differs = next[i].code != quotes[i].code || next[i].lots != quotes[i].lots;
  EXPECT_TRUE(differs);

  // The feed's records as of a moment: as many as counted, the code in its text.
  const SimMoment at{kDay, 11 * 3600};
  const int n = DealerQuoteCount(market, emg, at);
  ASSERT_GT(n, 0);
  std::vector<SimDealerQuoteRecord> records(static_cast<size_t>(n) + 1);
  EXPECT_EQ(WriteDealerQuotes(market, emg, at, 0, n + 1, sizeof(SimDealerQuoteRecord),
                              reinterpret_cast<unsigned char*>(records.data())),
            n);
  EXPECT_EQ(records[0].nSide, '0');
  EXPECT_EQ(records[static_cast<size_t>(n) - 1].nSide, '1');
  EXPECT_GT(records[0].nPrice, 0);
  EXPECT_NE(records[0].szCode[0], '\0');
  EXPECT_EQ(DealerQuoteCount(market, emg, SimMoment{kDay, 8 * 3600}), 0) << "before the open";
}

TEST(SimEmerging, PostedQuotesAreWholeLotsOfNamedDealers) {
  CSimMarket market(Seeded(4));
  const SimSymbol* posted = market.Master().Find("A16101.TW");
  ASSERT_NE(posted, nullptr);
  EXPECT_TRUE(IsPosted(*posted));
  EXPECT_TRUE(IsDealerBoard(*posted));
  EXPECT_FALSE(IsEmerging(*posted));
  EXPECT_EQ(posted->type, 27);
  EXPECT_EQ(SymbolUnitField(*posted), FIELD_NO_VALUE) << "the unit field is the emerging board's";
  EXPECT_TRUE(StatsMarketOf(market.Master(), *posted).empty());
  // After every symbol but the FE contract, the Shanghai ranked stocks, the sector indices and
  // the other option products: the serials of all the others stay.
  const auto& all = market.Master().Symbols();
  EXPECT_EQ(&all[all.size() - 2 - ShanghaiRankMembers().size() - SectorDefs().size() -
                 ExtraOptionSymbolCount()],
            posted);

  const std::string names = PostedDealerInfoRows();
  const auto quotes = DealerQuotesOf(4, *posted, kDay, 7, 10150);
  ASSERT_GE(quotes.size(), 6u);
  for (const DealerQuoteEntry& q : quotes) {
    EXPECT_EQ(q.oddShares, 0) << q.code;
    EXPECT_GE(q.lots, 1) << q.code;
    EXPECT_NE(names.find(q.code + "\t"), std::string::npos) << q.code << " has a name";
  }
  const SimMoment at{kDay, 11 * 3600};
  EXPECT_GT(DealerQuoteCount(market, *posted, at), 0);
}
