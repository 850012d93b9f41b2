// The groups of the simulated market's symbols, as the tick pane's group strip reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MVSim/SimGroups.h"
#include "SimTestSupport.h"

using namespace mvsim;

namespace {

// "group:entry" of every membership, in order.
std::vector<std::string> Codes(const std::vector<SymbolGroupEntry>& list) {
  std::vector<std::string> out;
  for (const SymbolGroupEntry& e : list) out.push_back(e.groupCode + ":" + e.code);
  return out;
}

}  // namespace

TEST(SimGroups, SymbolsBelongToTheirIndustriesAndConcepts) {
  CSimMarket market(Seeded(2));
  struct Case {
    const char* id;
    std::vector<std::string> codes;
  };
  // Each list is compared as a whole, so the order of the entries counts as much as their codes;
  // the future and the two indices must give an empty list, not a placeholder entry.
  const Case cases[] = {
      {"2330.TW",
       {"G04510:G14510063", "G04010:G14010050", "G04010:G14010070", "G04010:G14010081",
        "G00020:G10020001", "G00030:G10030050"}},
      // Two industries: the one of the order list's sub-groups gets its own strip entry.
      {"2317.TW",
       {"G04510:G14510064", "G04510:G14510031", "G04010:G14010050", "G04010:G14010070",
        "G04010:G14010060", "G00020:G10020002", "G00030:G10030050"}},
      {"0056.TW", {"G04510:G14510090", "G04010:G14010045"}},
      {"0700.HK", {"G04010:G14010087", "G03020:G13020010"}},
      {"601318.SH", {"G04010:G14010089", "G02030:G12030040"}},
      {"FITX00.TF", {}},
      {"TSE.TW", {}},
      {"TXF00.FE", {}},
  };
  for (const Case& c : cases) {
    const SimSymbol* s = market.Master().Find(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(Codes(SymbolGroupsOf(*s)), c.codes) << c.id;
  }
  // The strip shows names, which the codes above do not cover; the first entry must be the
  // industry one, since the checks read index 0.
  const auto tsmc = SymbolGroupsOf(*market.Master().Find("2330.TW"));
  EXPECT_EQ(tsmc[0].groupName, "產業類別");
  EXPECT_EQ(tsmc[0].name, "半導體業");
  for (const SymbolGroupEntry& e : tsmc) {
    EXPECT_FALSE(e.groupName.empty()) << e.code;
    EXPECT_FALSE(e.name.empty()) << e.code;
    EXPECT_LE(e.code.size(), 16u) << "fits the record's code";
  }
}

TEST(SimGroups, AStockWithoutEntriesGetsAnIndustryFromItsCodeAlone) {
  SimSettings a = Seeded(2), b = Seeded(9);
  // Both markets need the same symbol count, because every stock found in one is looked up by id
  // in the other. The live test's 243 symbols hold 25 generated ones, so 345 should hold 127,
  // enough for the bound of 100 below.
  a.symbols = b.symbols = 345;
  CSimMarket one(a), other(b);
  int drawn = 0;
  std::vector<std::string> seen;
  for (const SimSymbol& s : one.Master().Symbols()) {
    // A search limited to position 0 makes this a prefix test: generated stocks carry this name
    // prefix, and symbols of other types are skipped.
    if (s.name.rfind("模擬", 0) != 0 || s.type != kTypeStock) continue;
    const auto groups = SymbolGroupsOf(s);
    // Exactly one entry, and the assertion also guards the reads of the first element below.
    ASSERT_EQ(groups.size(), 1u) << s.id;
    EXPECT_EQ(groups[0].groupCode, "G04510") << s.id;
    EXPECT_EQ(Codes(SymbolGroupsOf(*other.Master().Find(s.id))), Codes(groups))
        << s.id << ": the seed does not move a stock's industry";
    if (std::find(seen.begin(), seen.end(), groups[0].code) == seen.end())
      seen.push_back(groups[0].code);
    ++drawn;
  }
  // Without this bound the loop would pass even if the name prefix matched no symbol at all.
  EXPECT_GT(drawn, 100);
  EXPECT_GE(seen.size(), 4u) << "the industries spread over the generated stocks";
}
