/*
 * Builds spread rule tables from hand-made engine records and checks what lookups by id and by
 * price return. Records count in ten-thousandths, while a built rule counts prices and ticks in
 * units of its own last decimal. Build replaces the whole content, so a test may reuse one table.
 */
#include "qo/services/SpreadRuleTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "feed/SymbolAttr.h"

namespace {

SpreadRuleRecord Rule(int id, std::vector<std::pair<int32_t, int32_t>> bands) {
  SpreadRuleRecord r{};
  // Value initialization sets nBands to zero, which the loop uses as the next free slot; the list
  // must fit in aBand.
  r.nRuleID = static_cast<int16_t>(id);
  for (const auto& [lower, step] : bands) {
    r.aBand[r.nBands].nLower = lower;
    r.aBand[r.nBands].nStep = step;
    ++r.nBands;
  }
  return r;
}

TEST(SpreadRuleTable, BandsEndWhereTheNextStartsAndTheLastIsOpen) {
  // The Taiwan stock bands as the engine keeps them (prices x 10000): 0.01 below 10, 0.05 below
  // 50, 0.1 above.
  const SpreadRuleRecord records[] = {Rule(1, {{0, 100}, {100000, 500}, {500000, 1000}})};
  CSpreadRuleTable table;
  table.Build(records, 1);
  // The smallest step, 100 of 10000, needs two decimals, so the values shrink by 100: the bound
  // 100000 becomes 1000 and the step 500 becomes tick 5.
  const CSpreadRule* rule = table.Find(1);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->nDecimals, 2);
  EXPECT_EQ(rule->nFixedTick, 0);
  struct Case {
    int32_t price;
    int band;
    int32_t tick;
  } cases[] = {{0, 0, 1}, {999, 0, 1}, {1000, 1, 5}, {4999, 1, 5}, {5000, 2, 10},
               {2147483646, 2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    const int band = rule->FindBand(c.price);
    ASSERT_EQ(band, c.band);
    EXPECT_EQ(rule->bands[band].nTick, c.tick);
  }
  EXPECT_EQ(rule->bands[2].nUpper, CSpreadRule::kOpenUpper);
  // A price below the first band yields kBandCount, which is no valid index into bands.
  EXPECT_EQ(rule->FindBand(-1), CSpreadRule::kBandCount);
}

TEST(SpreadRuleTable, UnknownIdsAndRepeatedIds) {
  const SpreadRuleRecord records[] = {Rule(7, {{0, 10000}}), Rule(3, {{0, 1}}),
                                      Rule(7, {{0, 5000}})};
  CSpreadRuleTable table;
  table.Build(records, 3);
  EXPECT_EQ(table.Find(99), nullptr);
  EXPECT_EQ(table.Find(0), nullptr);
  ASSERT_NE(table.Find(3), nullptr);
  EXPECT_EQ(table.Find(3)->nDecimals, 4);
  // The later record of id 7 replaces the earlier one.
  ASSERT_NE(table.Find(7), nullptr);
  // 5000 of 10000 is 0.5, hence one decimal and a tick of 5.
  EXPECT_EQ(table.Find(7)->nDecimals, 1);
  EXPECT_EQ(table.Find(7)->bands[0].nTick, 5);
  // An id is compared as 16 bits.
  EXPECT_EQ(table.Find(7 + 65536), table.Find(7));
  table.Build(nullptr, 0);
  EXPECT_EQ(table.Find(7), nullptr);
}

TEST(SpreadRuleTable, WithoutAnEngineTheProgramTableStaysEmpty) {
  CSpreadRuleTable* table = GetSpreadRuleTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Find(1), nullptr);
  EXPECT_EQ(GetSpreadRuleTable(), table);
}

}  // namespace
