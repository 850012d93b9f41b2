// The order of matched symbols: by where the typed text stands in each symbol's match key (code,
// exchange and name joined), then by the keys; over a symbol table of the simulated market.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/quicktrade/SymbolRanking.h"
#include "qoSymbol/SymbolTableMgr.h"

namespace {

class SymbolRankingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(m_table.RebuildSymbolTable("", -1), 0); }
  CSymbolTableMgr m_table;
};

using Ids = std::vector<std::string>;

TEST_F(SymbolRankingTest, MatchKeys) {
  EXPECT_EQ(BuildSymbolMatchKey("2330.TW", &m_table), "2330TW台積電");
  EXPECT_EQ(BuildSymbolMatchKey("9999.TW", &m_table), "9999TW");  // no name known
  EXPECT_EQ(BuildSymbolMatchKey("2330", &m_table), "2330");       // no exchange: itself
  EXPECT_EQ(BuildSymbolMatchKey(".TW", &m_table), ".TW");
}

TEST_F(SymbolRankingTest, MatchedSymbolsByWhereTheTextStandsAsTyped) {
  struct Case {
    const char* name;
    Ids matched;
    const char* typed;
    Ids want;
  } cases[] = {
      {"earlier position first",
       {"1101.TW", "2330.TW", "0050.TW"},
       "0",
       {"0050.TW", "1101.TW", "2330.TW"}},
      {"ties by key", {"2412.TW", "2317.TW", "2330.TW"}, "2", {"2317.TW", "2330.TW", "2412.TW"}},
      {"a name counts", {"2330.TW", "2317.TW"}, "鴻海", {"2330.TW", "2317.TW"}},
      // The text as typed: a dot or small letters are not found, which comes first (-1).
      {"not found comes first", {"2330.TW", "0700.HK"}, "HK", {"2330.TW", "0700.HK"}},
      {"dots kept", {"0700.HK", "2330.TW"}, "23.3", {"0700.HK", "2330.TW"}},
      {"one entry as it is", {"zzz"}, "a", {"zzz"}},
      {"position before text", {"1234.TW", "2330.TW"}, "23", {"2330.TW", "1234.TW"}},
      {"ties without case", {"ABD.X", "abc.X"}, "q", {"abc.X", "ABD.X"}},
      // The point first: the whole text is the key, where "23" stands at 1.
      {"point first", {".23", "23"}, "23", {"23", ".23"}},
  };
  for (const Case& c : cases) {
    Ids sorted = {"kept"};
    EXPECT_EQ(SortSymbolMatches(c.matched, sorted, c.typed, &m_table), 1) << c.name;
    Ids want = {"kept"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(sorted, want) << c.name << ": appended after what the list held";
  }
  Ids sorted = {"kept"};
  EXPECT_EQ(SortSymbolMatches({}, sorted, "2", &m_table), 0);
  EXPECT_EQ(sorted, Ids{"kept"});
}

TEST_F(SymbolRankingTest, MatchedSymbolsWithoutAHubRankByCodeAndExchangeOnly) {
  // No table and no market-data hub in this process: names are not looked up.
  ASSERT_EQ(BuildSymbolMatchKey("2317.TW"), "2317TW");
  Ids sorted;
  EXPECT_EQ(SortSymbolMatches({"2330.TW", "2317.TW"}, sorted, "鴻海"), 1);
  EXPECT_EQ(sorted, (Ids{"2317.TW", "2330.TW"})) << "neither matches: by key";
}

TEST_F(SymbolRankingTest, SearchResultsRankWithoutRegardToCase) {
  Ids out;
  RankSymbolIds({"2454.TW", "0700.HK", "2330.TW"}, out, "tw", &m_table);
  // "hk" has no "TW": first; the two TW codes stand at 4 and sort by key.
  EXPECT_EQ(out, (Ids{"0700.HK", "2330.TW", "2454.TW"}));
  RankSymbolIds({"5347.TW"}, out, "x", &m_table);
  EXPECT_EQ(out, Ids{"5347.TW"});
}

}  // namespace
