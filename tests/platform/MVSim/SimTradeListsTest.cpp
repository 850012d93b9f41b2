// The lists the simulated market makes beside a day's trades: one Hong Kong stock's corrected
// trades (tick list 28), a Shanghai symbol's single-price bid/ask orders (32), the block trades of the
// HT tables (53, 43, 42), and the board mark a full-delivery stock's quote carries.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MVSim/SimBlockTrades.h"
#include "MVSim/SimTickNotes.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

constexpr int kAt1100 = 11 * 3600;

struct Fixture {
  CSimMarket market{Seeded(5)};
  const SimSymbol& Find(const char* id) { return *market.Master().Find(id); }
  std::shared_ptr<const DayData> Day(const SimSymbol& s) { return market.Day(s, kDay); }
};

}  // namespace

TEST(SimTradeLists, WhichSymbolsHaveWhichListsAndTheBoardMark) {
  Fixture f;
  struct Case {
    const char* id;
    bool corrected;
    bool singleBA;
    bool block;
    char board;
  };
  for (const Case& c : {Case{"0700.HK", true, false, false, '0'},
                        Case{"2317.TW", false, false, true, '0'},
                        Case{"2330.TW", false, false, true, '0'},
                        Case{"0050.TW", false, false, true, '0'},
                        Case{"3105.TW", false, false, true, '1'},
                        Case{"601318.SH", false, true, false, '0'},
                        Case{"0005.HK", false, false, false, '0'},
                        Case{"TSE.TW", false, false, false, '0'},
                        Case{"FITX00.TF", false, false, false, '0'}}) {
    const SimSymbol& s = f.Find(c.id);
    EXPECT_EQ(HasCorrectedTrades(s), c.corrected) << c.id;
    EXPECT_EQ(HasSingleBAOrders(s), c.singleBA) << c.id;
    EXPECT_EQ(HasBlockTrades(s), c.block) << c.id;
    EXPECT_EQ(f.market.Quote(s, kDay, kAt1100).Get(FIELD_MARKET_STATE), c.board) << c.id;
  }
}

TEST(SimTradeLists, ThreeCorrectedTradesADayAppearWithTheirTrades) {
  Fixture f;
  const SimSymbol& s = f.Find("0700.HK");
  auto day = f.Day(s);
  ASSERT_TRUE(day);
  const int n = static_cast<int>(day->ticks.size());
  const std::vector<int> all = CorrectedTradesOf(5, s, *day, n);
  ASSERT_EQ(all.size(), 3u);
  for (size_t k = 0; k < all.size(); ++k) {
    EXPECT_GT(all[k], 0) << "never the opening trade";
    EXPECT_LT(all[k], n - 1) << "never the closing trade";
    if (k > 0) EXPECT_LT(all[k - 1], all[k]);
  }
  // As of a trade count: only those of trades that happened.
  EXPECT_TRUE(CorrectedTradesOf(5, s, *day, all[0]).empty());
  EXPECT_EQ(CorrectedTradesOf(5, s, *day, all[0] + 1), std::vector<int>{all[0]});
  EXPECT_EQ(CorrectedTradesOf(5, s, *day, all[2]).size(), 2u);
  // The seed fixes them; another symbol has none.
  CSimMarket other(Seeded(6));
  const SimSymbol& s6 = *other.Master().Find("0700.HK");
  EXPECT_NE(CorrectedTradesOf(6, s6, *other.Day(s6, kDay), n), all);
  const SimSymbol& tsmc = f.Find("2330.TW");
  EXPECT_TRUE(CorrectedTradesOf(5, tsmc, *f.Day(tsmc), 100000).empty());
}

TEST(SimTradeLists, SingleBAOrdersComeWithTheTradesAtTheirBestPrices) {
  Fixture f;
  const SimSymbol& s = f.Find("601318.SH");
  auto day = f.Day(s);
  ASSERT_TRUE(day);
  const int n = static_cast<int>(day->ticks.size());
  ASSERT_GT(n, 100);
  const std::vector<SingleBAOrder> all = SingleBAOrdersOf(5, s, *day, n);
  ASSERT_GT(all.size(), 50u);
  // Each order at the best bid or ask of a trade of its time, 1 to 50 lots, in time order.
  std::multimap<int, const SimTick*> byTime;
  for (const SimTick& t : day->ticks) byTime.emplace(t.time, &t);
  std::map<int, int> perTime;
  for (size_t i = 0; i < all.size(); ++i) {
    const SingleBAOrder& o = all[i];
    if (i > 0) EXPECT_LE(all[i - 1].time, o.time) << i;
    EXPECT_GE(o.volume, 1) << i;
    EXPECT_LE(o.volume, 50) << i;
    bool atBest = false;
    for (auto [it, end] = byTime.equal_range(o.time); it != end; ++it)
      atBest |= o.price == it->second->bid || o.price == it->second->ask;
    EXPECT_TRUE(atBest) << i;
    ++perTime[o.time];
  }
  int runs = 0;
  for (const auto& [time, count] : perTime) runs += count >= 3;
  EXPECT_GT(runs, 0) << "some times hold three orders or more (the window numbers them)";
  // The orders of fewer trades are the first of them; a stock has none.
  const std::vector<SingleBAOrder> part = SingleBAOrdersOf(5, s, *day, n / 2);
  ASSERT_LT(part.size(), all.size());
  for (size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i].volume, all[i].volume) << i;
  const SimSymbol& tsmc = f.Find("2330.TW");
  EXPECT_TRUE(SingleBAOrdersOf(5, tsmc, *f.Day(tsmc), 1000).empty());
}

TEST(SimTradeLists, BlockQuotesLieOutsideTheBestPricesInsideTheLimits) {
  Fixture f;
  const SimSymbol& s = f.Find("2330.TW");
  auto day = f.Day(s);
  ASSERT_TRUE(day);
  EXPECT_TRUE(BlockQuotesOf(5, s, *day, 0).empty()) << "none before the first trade";
  int changed = 0;
  std::vector<BlockQuote> last;
  for (int trades = 1; trades < static_cast<int>(day->ticks.size()); trades += 37) {
    const SimTick& t = day->ticks[static_cast<size_t>(trades - 1)];
    const std::vector<BlockQuote> quotes = BlockQuotesOf(5, s, *day, trades);
    ASSERT_GE(quotes.size(), 1u);
    ASSERT_LE(quotes.size(), 3u);
    for (const BlockQuote& q : quotes) {
      EXPECT_LE(q.bid, t.bid) << trades;
      EXPECT_GE(q.ask, t.ask) << trades;
      EXPECT_GE(q.bid, day->limitDown);
      EXPECT_LE(q.ask, day->limitUp);
      EXPECT_TRUE(s.ticks.OnGrid(q.bid) && s.ticks.OnGrid(q.ask)) << trades;
      for (int32_t v : {q.bidVolume, q.askVolume}) {
        EXPECT_GE(v, 500);
        EXPECT_LE(v, 3000);
      }
    }
    changed += !last.empty() && last.front().bidVolume != quotes.front().bidVolume;
    last = quotes;
  }
  EXPECT_GT(changed, 3) << "drawn anew as the trades go on";
}

TEST(SimTradeLists, BlockPairsAreDeclaredThenMatchedInFills) {
  Fixture f;
  const SimSymbol& s = f.Find("2330.TW");
  auto day = f.Day(s);
  ASSERT_TRUE(day);
  const int n = static_cast<int>(day->ticks.size());
  const std::vector<BlockRow> matched = BlockMatchedOf(5, s, *day, n);
  ASSERT_GT(matched.size(), 5u);
  // Every pair seen open at some moment is matched later in fills summing to its volume, at
  // its price, no earlier than it was declared; its rows are one band.
  std::map<int, BlockRow> declared;  // pair -> its buying row
  std::set<int> everOpen;
  for (int trades = 0; trades <= n; trades += 5) {
    for (const BlockRow& r : BlockDeclaredOf(5, s, *day, trades)) {
      if (r.side == 0) declared[r.pair] = r;
      everOpen.insert(r.pair);
    }
    // Both sides of each open pair, side by side.
    const std::vector<BlockRow> open = BlockDeclaredOf(5, s, *day, trades);
    ASSERT_EQ(open.size() % 2, 0u);
    for (size_t i = 0; i + 1 < open.size(); i += 2) {
      EXPECT_EQ(open[i].pair, open[i + 1].pair);
      EXPECT_EQ(open[i].side, 0);
      EXPECT_EQ(open[i + 1].side, 1);
      EXPECT_EQ(open[i].volume, open[i + 1].volume);
    }
  }
  ASSERT_GT(everOpen.size(), 5u);
  std::map<int, int32_t> filled;
  int lastTime = 0, lastPair = 0;
  for (const BlockRow& r : matched) {
    EXPECT_GE(r.time, lastTime) << "in the order of matching";
    if (r.pair != lastPair) EXPECT_EQ(filled.count(r.pair), 0u) << "a pair's fills are adjacent";
    lastTime = r.time;
    lastPair = r.pair;
    filled[r.pair] += r.volume;
    auto d = declared.find(r.pair);
    if (d == declared.end()) continue;  // declared and matched between two samples
    EXPECT_EQ(r.price, d->second.price);
    EXPECT_GE(r.time, d->second.time);
  }
  for (const auto& [pair, row] : declared)
    if (filled.count(pair)) EXPECT_EQ(filled[pair], row.volume) << pair;
  // The matches of fewer trades are the first of them.
  const std::vector<BlockRow> part = BlockMatchedOf(5, s, *day, n / 2);
  ASSERT_LT(part.size(), matched.size());
  for (size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i].volume, matched[i].volume) << i;
  const SimSymbol& hk = f.Find("0700.HK");
  EXPECT_TRUE(BlockMatchedOf(5, hk, *f.Day(hk), 100000).empty());
}


