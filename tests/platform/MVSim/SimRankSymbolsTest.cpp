// The Shanghai board rankings: their rows against a straight computation from the members'
// trades, their order, and the re-ranking as the day goes on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MVSim/SimMarket.h"
#include "MVSim/SimRankSymbols.h"
#include "SimTestSupport.h"

namespace {

using namespace mvsim;

// The tests recompute the board rankings from the members' own trades and compare the result with
// the rows BoardRanking returns. gtest builds a fresh fixture for each test, so each one starts
// from its own market with seed 1. SideVolumes supplies the straight sums, keyed by the code that
// the rows carry, and the total-order and accumulated rankings are checked against it. The other
// tests cover the look-up of ranking ids, the standing of a ranking within a minute, the grouping
// of members under industries, and the largest single trade of a side.
class SimRankSymbolsTest : public ::testing::Test {
 protected:
  CSimMarket m_market{Seeded(1)};

  // The members of a market that traded by the moment, with each side's volume summed here.
  std::map<std::string, std::pair<int64_t, int64_t>> SideVolumes(char market, int seconds) const {
    // In each pair, first sums the trades marked '2', compared below with the buying rankings, and
    // second sums the trades with any other mark.
    std::map<std::string, std::pair<int64_t, int64_t>> out;
    for (const SimShanghaiMember& m : ShanghaiRankMembers()) {
      const std::string id = m.id;
      // 'A' keeps the codes starting with 6; any other market letter keeps those starting with 9.
      if (id[0] != (market == 'A' ? '6' : '9')) continue;
      std::vector<SimTick> trades;
      m_market.Trades(*m_market.Master().Find(id), kDay, seconds, 0, trades);
      // A member without trades gets no entry, so a ranking row for it fails the look-up in the
      // tests instead of matching a zero.
      if (trades.empty()) continue;
      auto& v = out[id.substr(0, 6)];
      for (const SimTick& t : trades) (t.side == '2' ? v.first : v.second) += t.volume;
    }
    return out;
  }
};

TEST_F(SimRankSymbolsTest, RankSymbolsAreListsOfShanghaiAndTheirMembersTrade) {
  for (const SimBoardRankSymbol& r : BoardRankSymbols()) {
    const SimSymbol* s = m_market.Master().FindList(r.id);
    ASSERT_NE(s, nullptr) << r.id;
    EXPECT_EQ(s->subType, kSubBoardRank);
    EXPECT_EQ(s->exchange, kExchSH);
  }
  for (const SimShanghaiMember& m : ShanghaiRankMembers()) {
    const SimSymbol* s = m_market.Master().Find(m.id);
    ASSERT_NE(s, nullptr) << m.id;
    EXPECT_GT(m_market.TradeCount(*s, kDay, 14 * 3600), 0) << m.id;
  }
  // The look-up disregards case. An id that names no ranking gives nullptr here and an empty
  // ranking below.
  EXPECT_EQ(FindBoardRankSymbol("01ab.sh"), FindBoardRankSymbol("01AB.SH"));
  EXPECT_EQ(FindBoardRankSymbol("05AB.SH"), nullptr);
  EXPECT_TRUE(BoardRanking(m_market, "05AB.SH", kDay, 14 * 3600).rows.empty());
}

TEST_F(SimRankSymbolsTest, TotalOrderRowsAreEachSidesVolumeBestFirstAtTheMinute) {
  const int at = 10 * 3600 + 30 * 60 + 42;  // made at 10:30:00
  const int minute = 10 * 3600 + 30 * 60;
  for (const auto& [id, market, buy] :
       {std::tuple{"01AB.SH", 'A', true}, {"01AA.SH", 'A', false}, {"01BB.SH", 'B', true}}) {
    SCOPED_TRACE(id);
    const SimBoardRanking r = BoardRanking(m_market, id, kDay, at);
    EXPECT_EQ(r.seconds, minute);
    // The sums are taken at 10:30:00 (37800), not at 10:30:42 (37842); otherwise trades of those
    // 42 seconds would count here but not in the rows.
    const auto sides = SideVolumes(market, minute);
    ASSERT_FALSE(r.rows.empty());
    EXPECT_LE(r.rows.size(), static_cast<size_t>(kBoardRankSize));
    std::set<std::string> seen;
    for (size_t i = 0; i < r.rows.size(); ++i) {
      const SimBoardRankRow& row = r.rows[i];
      // This has to stop the test before sides.at below, which throws for a code without an entry.
      ASSERT_TRUE(sides.count(row.code)) << row.code;
      const auto& [bought, sold] = sides.at(row.code);
      EXPECT_EQ(row.volume, buy ? bought : sold) << row.code;
      EXPECT_EQ(row.amountLots, row.volume);
      EXPECT_GT(row.orders, 0);
      EXPECT_TRUE(seen.insert(row.code).second);
      // Equal volumes may stand in either order, so only a rise from one row to the next fails.
      if (i > 0) EXPECT_GE(r.rows[i - 1].volume, row.volume);
    }
  }
}

TEST_F(SimRankSymbolsTest, TheRankingIsMadeAgainAsTheMarketMoves) {
  // Within a minute the ranking stands; later in the day the volumes have grown and the order
  // is made again from them.
  const SimBoardRanking early = BoardRanking(m_market, "01AB.SH", kDay, 9 * 3600 + 45 * 60 + 5);
  // 09:45:05 and 09:45:55 share a minute, so both calls must give the same rows.
  const SimBoardRanking same = BoardRanking(m_market, "01AB.SH", kDay, 9 * 3600 + 45 * 60 + 55);
  const SimBoardRanking late = BoardRanking(m_market, "01AB.SH", kDay, 14 * 3600 + 30 * 60);
  EXPECT_EQ(early.rows, same.rows);
  ASSERT_FALSE(late.rows.empty());
  // Whole rows are compared, so grown volumes are enough to make them differ even where the order
  // of the codes stays the same.
  EXPECT_NE(early.rows, late.rows);
  for (size_t i = 1; i < late.rows.size(); ++i)
    EXPECT_GE(late.rows[i - 1].volume, late.rows[i].volume);
  // Before the Shanghai opening nothing has traded.
  EXPECT_TRUE(BoardRanking(m_market, "01AB.SH", kDay, 9 * 3600 + 10 * 60).rows.empty());
  // The same seed, the same rows.
  CSimMarket again{Seeded(1)};
  EXPECT_EQ(BoardRanking(again, "01AB.SH", kDay, 14 * 3600 + 30 * 60).rows, late.rows);
}

TEST_F(SimRankSymbolsTest, IndustriesSumTheirMembersAndListThemInTheirOrder) {
  const SimBoardRanking r = BoardRanking(m_market, "02A.SH", kDay, 14 * 3600);
  ASSERT_FALSE(r.rows.empty());
  // The members of all industries lie in one flat list, block after block, and next is where the
  // current industry's block starts. With blocks of 3 and 2 members it goes 0, 3, 5 and must end
  // at the size of the list.
  size_t next = 0;
  std::set<std::string> keys;
  for (const SimIndustry& i : ShanghaiIndustries()) keys.insert(i.key);
  for (size_t i = 0; i < r.rows.size(); ++i) {
    const SimBoardRankRow& industry = r.rows[i];
    EXPECT_TRUE(keys.count(industry.code)) << industry.code;
    if (i > 0) EXPECT_GE(r.rows[i - 1].volume, industry.volume);
    ASSERT_GT(industry.members, 0);
    // Checked before the block is read, as a member count that is too large would index past the
    // end.
    ASSERT_LE(next + static_cast<size_t>(industry.members), r.members.size());
    int64_t sum = 0;
    for (int m = 0; m < industry.members; ++m) {
      const SimBoardRankRow& member = r.members[next + static_cast<size_t>(m)];
      // The order starts afresh with each industry: the first member of a block is not compared
      // with the last of the block before.
      if (m > 0) EXPECT_GE(r.members[next + static_cast<size_t>(m) - 1].volume, member.volume);
      EXPECT_EQ(member.code[0], '6');
      sum += member.volume;
    }
    EXPECT_EQ(industry.volume, sum);
    next += static_cast<size_t>(industry.members);
  }
  // No member may be left over that belongs to no industry row.
  EXPECT_EQ(next, r.members.size());
  EXPECT_NE(IndustryInfoRows().find("SHI01\t銀行業\n"), std::string::npos);
}

TEST_F(SimRankSymbolsTest, SingleOrdersAreTheLargestTradeOfASideWithItsTimeAndPrice) {
  const int at = 11 * 3600;
  const SimBoardRanking r = BoardRanking(m_market, "03AB.SH", kDay, at);
  ASSERT_FALSE(r.rows.empty());
  for (const SimBoardRankRow& row : r.rows) {
    std::vector<SimTick> trades;
    // Rows carry the bare code, so the suffix is put back to find the symbol.
    m_market.Trades(*m_market.Master().Find(row.code + ".SH"), kDay, at, 0, trades);
    int32_t biggest = 0;
    for (const SimTick& t : trades)
      if (t.side == '2') biggest = std::max(biggest, t.volume);
    EXPECT_EQ(row.volume, biggest) << row.code;
    EXPECT_NE(row.price, FIELD_NO_VALUE);
    // The length is asserted first so that the index below is valid; a time reads like 10:45:07.
    ASSERT_EQ(row.time.size(), 8u);
    EXPECT_EQ(row.time[2], ':');
  }
  // The accumulated ranking is the side's whole volume.
  const SimBoardRanking acc = BoardRanking(m_market, "04AA.SH", kDay, at);
  // 11:00:00 is already a full minute, so the same moment serves the ranking and the sums.
  const auto sides = SideVolumes('A', at);
  ASSERT_FALSE(acc.rows.empty());
  for (const SimBoardRankRow& row : acc.rows) EXPECT_EQ(row.volume, sides.at(row.code).second);
}

}  // namespace
