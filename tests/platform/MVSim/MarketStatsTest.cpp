// Order statistics of the market symbols: per-minute cumulative figures built from the members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MVSim/SimMarket.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

// A weekend day after kDay: Stats gives null for it, while StatsCount falls back to the list of
// the trading day before, so both answers are pinned.
const int kSaturday = DayFromYmd(20261219);

// The figures as a list, for element-wise checks.
std::vector<int64_t> Values(const StatsFigures& f) {
  // The fixed order lets the growth check below compare two records figure by figure; a figure
  // left out here would go unchecked for shrinking.
  return {f.bidOrders,   f.bidVolume,      f.askOrders,      f.askVolume,      f.trades,
          f.tradeVolume, f.limitBidOrders, f.limitBidVolume, f.limitAskOrders, f.limitAskVolume};
}

// The left operand is taken by value, so += changes a copy and the records of the day stay as they
// are.
StatsFigures Sum(StatsFigures a, const StatsFigures& b) { return a += b; }

}  // namespace

TEST(MarketStats, MembersAndListKinds) {
  CSimMarket market(Seeded(3));
  const CSymbolMaster& master = market.Master();
  struct Case {
    const char* id;
    const char* market;
  } cases[] = {{"2330.TW", "TSE.TW"}, {"0050.TW", "TSE.TW"}, {"030001.TW", "TSE.TW"},
               {"6488.TW", "OTC.TW"}, {"TSE.TW", ""},        {"FITX00.TF", ""},
               {"TXO22600L6.TF", ""}, {"0700.HK", ""}};
  // An empty market means the symbol counts in no statistics. TSE.TW itself gets one too, so an
  // index never enters its own sum.
  for (const Case& c : cases)
    EXPECT_EQ(StatsMarketOf(master, *master.Find(c.id)), c.market) << c.id;
  EXPECT_TRUE(IsStatsMarket(*master.Find("OTC.TW")));
  EXPECT_FALSE(IsStatsMarket(*master.Find("HSI.HK")));
  // The kinds are 2 and the run 33 to 37; the false cases next to them, 1, 3, 32 and 38, hold both
  // borders.
  for (int kind : {2, 33, 34, 35, 36, 37}) EXPECT_TRUE(IsStatsKind(kind)) << kind;
  for (int kind : {1, 3, 32, 38, 51}) EXPECT_FALSE(IsStatsKind(kind)) << kind;

  // Only the market symbols have lists, and only on trading days.
  EXPECT_EQ(market.Stats(*master.Find("2330.TW"), kDay), nullptr);
  EXPECT_EQ(market.Stats(*master.Find("TSE.TW"), kSaturday), nullptr);
  // 86400 lies past the last second of the day, so a zero here comes from the symbol or the kind
  // and not from an early clock.
  EXPECT_EQ(market.StatsCount(*master.Find("2330.TW"), kTickStatsAll, kDay, 86400), 0);
  EXPECT_EQ(market.StatsCount(*master.Find("TSE.TW"), kTickTrades, kDay, 86400), 0);
}

TEST(MarketStats, DeterministicCumulativeAndPartsAddUp) {
  // Two separate markets share seed 11, so equal figures must follow from the seed and not from
  // one market's stored state.
  CSimMarket a(Seeded(11)), b(Seeded(11)), other(Seeded(12));
  const SimSymbol& tse = *a.Master().Find("TSE.TW");
  auto day = a.Stats(tse, kDay);
  auto same = b.Stats(*b.Master().Find("TSE.TW"), kDay);
  ASSERT_TRUE(day && same);
  EXPECT_EQ(day->day, kDay);
  for (int kind : kStatsKinds) {
    const auto& list = *day->List(kind);
    const auto& twin = *same->List(kind);
    ASSERT_EQ(list.size(), 270u) << kind;  // 09:00 to 13:30, every member part present
    ASSERT_EQ(twin.size(), list.size());
    for (size_t r = 0; r < list.size(); ++r) {
      // A record carries the end of its minute: r = 0 is stamped 09:01 and r = 269 is 09:00 plus
      // 270 minutes, 13:30.
      ASSERT_EQ(list[r].time, 9 * 3600 + static_cast<int>(r + 1) * 60);
      ASSERT_EQ(list[r].figures, twin[r].figures) << kind << " " << r;
      if (r == 0) continue;
      const auto now = Values(list[r].figures), before = Values(list[r - 1].figures);
      // Equal neighbours are allowed, since a figure may stand still for a minute; it may just
      // never fall.
      for (size_t k = 0; k < now.size(); ++k) ASSERT_GE(now[k], before[k]) << kind << " " << r;
    }
  }
  EXPECT_NE(day->List(kTickStatsAll)->back().figures,
            other.Stats(*other.Master().Find("TSE.TW"), kDay)->List(kTickStatsAll)->back().figures);

  // Every 13th record is sampled, from 0 to 260; the closing record, 269, is looked at separately
  // below.
  for (size_t r = 0; r < 270; r += 13) {
    const StatsFigures& all = (*day->List(kTickStatsAll))[r].figures;
    const StatsFigures& stocks = (*day->List(kTickStatsStocks))[r].figures;
    const StatsFigures& funds = (*day->List(kTickStatsFunds))[r].figures;
    // The lists nest: all is stocks plus funds, and funds is ETFs plus warrants, so a member
    // counted in two parts or in none breaks one of the sums.
    EXPECT_EQ(all, Sum(stocks, funds));
    EXPECT_EQ(funds, Sum((*day->List(kTickStatsEtf))[r].figures,
                         (*day->List(kTickStatsWarrant))[r].figures));
    // Every security is a member: the market totals are the same figures.
    EXPECT_EQ((*day->List(kTickStatsMarket))[r].figures, all);
    // Every trade has an order on each side; limit parts are parts.
    EXPECT_GE(all.bidOrders, all.trades);
    EXPECT_GE(all.askOrders, all.trades);
    // Volumes must be strictly greater, unlike the order counts above: even in the first minute
    // some ordered volume stays unfilled.
    EXPECT_GT(all.bidVolume, all.tradeVolume);
    EXPECT_GT(all.askVolume, all.tradeVolume);
    EXPECT_LE(all.limitBidOrders, all.bidOrders);
    EXPECT_LE(all.limitAskVolume, all.askVolume);
  }
  const StatsFigures& close = day->List(kTickStatsAll)->back().figures;
  EXPECT_GT(close.limitBidOrders, 0);
  EXPECT_GT(close.limitAskOrders, 0);
  EXPECT_LT(close.limitBidOrders, close.bidOrders / 4);
}

// Recounts each record from the members' own ticks, so the statistics are held against the trade
// data and not against themselves.
TEST(MarketStats, TradesAreTheMembersTradesUpToEachMinute) {
  CSimMarket market(Seeded(5));
  const CSymbolMaster& master = market.Master();
  for (const char* id : {"TSE.TW", "OTC.TW"}) {
    const SimSymbol& m = *master.Find(id);
    auto day = market.Stats(m, kDay);
    ASSERT_TRUE(day);
    const auto& all = *day->List(kTickStatsAll);
    // These are the records ending at 09:01, 10:00, 12:21 and 13:30. A trade at 09:01:00 exactly
    // belongs to the second record, hence the one second taken off the first.
    for (size_t r : {size_t{0}, size_t{59}, size_t{200}, size_t{269}}) {
      // A record holds the trades before its minute's end; the last one the closing trades too.
      const int asOf = all[r].time - (r == 269 ? 0 : 1);
      int64_t trades = 0, volume = 0;
      for (const SimSymbol& s : master.Symbols()) {
        if (StatsMarketOf(master, s) != id) continue;
        const int n = market.TradeCount(s, kDay, asOf);
        trades += n;
        // A tick's total is the day's volume so far, so the last tick counted gives the member's
        // whole volume. With n = 0 there is no such tick, and n - 1 would index far out of range.
        if (n > 0) volume += market.Day(s, kDay)->ticks[static_cast<size_t>(n - 1)].total;
      }
      EXPECT_EQ(all[r].figures.trades, trades) << id << " " << r;
      EXPECT_EQ(all[r].figures.tradeVolume, volume) << id << " " << r;
    }
  }
  // The OTC market has common stocks only: no ETF or warrant records.
  auto otc = market.Stats(*master.Find("OTC.TW"), kDay);
  EXPECT_TRUE(otc->List(kTickStatsFunds)->empty());
  EXPECT_TRUE(otc->List(kTickStatsEtf)->empty());
  EXPECT_TRUE(otc->List(kTickStatsWarrant)->empty());
  // With no funds in this market, the stocks alone must make up the whole.
  EXPECT_EQ(otc->List(kTickStatsStocks)->back().figures, otc->List(kTickStatsAll)->back().figures);
}

TEST(MarketStats, CountsAsOfTheMoment) {
  CSimMarket market(Seeded(5));
  const SimSymbol& tse = *market.Master().Find("TSE.TW");
  const SimSymbol& otc = *market.Master().Find("OTC.TW");
  struct Case {
    int day, seconds, kind, count;
  } cases[] = {
      {kDay, 8 * 3600, kTickStatsAll, 0},
      {kDay, 9 * 3600 + 59, kTickStatsAll, 0},
      {kDay, 9 * 3600 + 60, kTickStatsAll, 1},  // the first minute is over
      {kDay, 10 * 3600 + 30, kTickStatsMarket, 60},
      {kDay, 13 * 3600 + 29 * 60 + 59, kTickStatsWarrant, 269},
      {kDay, 13 * 3600 + 30 * 60, kTickStatsWarrant, 270},  // with the closing trades
      {kDay, 86399, kTickStatsStocks, 270},
      {kSaturday, 10 * 3600, kTickStatsEtf, 270},  // Friday's whole list
  };
  // A minute counts once it has ended: at 10:00:30 sixty are over, at 13:29:59 it is 269. On the
  // Saturday the time of day plays no part, so 10:00 already gives all 270.
  for (const Case& c : cases)
    EXPECT_EQ(market.StatsCount(tse, c.kind, c.day, c.seconds), c.count)
        << c.day << " " << c.seconds << " " << c.kind;
  // An empty list counts zero even at the day's end, though the same market's stock list is full.
  EXPECT_EQ(market.StatsCount(otc, kTickStatsEtf, kDay, 86400), 0);
  EXPECT_EQ(market.StatsCount(otc, kTickStatsStocks, kDay, 86400), 270);
}
