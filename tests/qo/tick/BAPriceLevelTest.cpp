// The bid/ask table's price levels: fresh levels, sorting within the last index, resets.
#include "qo/tick/BAPriceLevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a table in which level i has volume i + 1, so a volume still tells which level it came
// from. The last index is set separately, because SetSize does not change it.
CBAPriceLevelArray LevelTable(const std::vector<int>& prices, int nLast) {
  CBAPriceLevelArray table;
  table.SetSize(static_cast<int>(prices.size()));
  for (size_t i = 0; i < prices.size(); ++i)
    table[static_cast<int>(i)].Set(prices[i], static_cast<int>(i) + 1);
  table.SetLastIndex(nLast);
  return table;
}

// Reads up to the table's size rather than its last index, so the checks also see the entries that
// sorting and resetting must leave alone.
std::vector<int> LevelPrices(const CBAPriceLevelArray& table) {
  std::vector<int> out;
  for (int i = 0; i < table.GetSize(); ++i) out.push_back(table.GetAt(i).GetPrice());
  return out;
}

TEST(BAPriceLevelTest, FreshLevelsAreInvalidAndEmpty) {
  const CBAPriceLevel level;
  EXPECT_EQ(level.GetPrice(), CBAPriceLevel::kInvalidPrice);
  EXPECT_EQ(level.GetVolume(), 0);
  CBAPriceLevelArray table;
  EXPECT_EQ(table.GetLastIndex(), -1);
  table.SetSize(2);
  table[0].Set(100, 5);
  // Growing the table must keep level 0 and give the added levels the fresh state, an invalid
  // price with volume 0.
  table.SetSize(4);
  EXPECT_EQ(table.GetAt(0).GetPrice(), 100);
  EXPECT_EQ(table.GetAt(3).GetPrice(), CBAPriceLevel::kInvalidPrice);
  EXPECT_EQ(table.GetAt(3).GetVolume(), 0);
  // Sizing leaves the last index to the owner.
  EXPECT_EQ(table.GetLastIndex(), -1);
  table.SetSize(0);
  EXPECT_EQ(table.GetSize(), 0);
}

// Equal prices answer 1 in either order, and the differing volumes 1 and 9 play no part. A caller
// cannot detect equality from the result, and swapping the arguments does not always flip the
// sign.
TEST(BAPriceLevelTest, ComparisonNeverAnswersEqual) {
  CBAPriceLevel low, high, same, invalid;
  low.Set(-5, 1);
  high.Set(7, 1);
  same.Set(7, 9);
  struct Case {
    const char* name;
    const CBAPriceLevel* a;
    const CBAPriceLevel* b;
    int result;
  } const cases[] = {
      {"lower first", &low, &high, -1},
      {"higher first", &high, &low, 1},
      {"equal", &high, &same, 1},
      {"equal the other way", &same, &high, 1},
      {"invalid below all", &invalid, &low, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ComparePriceLevels(c.a, c.b), c.result) << c.name;
}

// The last index is inclusive: 2 sorts the first three entries and leaves 5 and 1 in place. With
// -1 or 0 there is nothing to order.
TEST(BAPriceLevelTest, SortOrdersOnlyTheValidEntries) {
  struct Case {
    const char* name;
    std::vector<int> prices;
    int last;
    std::vector<int> sorted;
  } const cases[] = {
      {"none valid", {30, 10, 20}, -1, {30, 10, 20}},
      {"one valid", {30, 10, 20}, 0, {30, 10, 20}},
      {"beyond the last stay", {30, 10, 20, 5, 1}, 2, {10, 20, 30, 5, 1}},
      {"negative and invalid first", {4, -3, CBAPriceLevel::kInvalidPrice}, 2,
       {CBAPriceLevel::kInvalidPrice, -3, 4}},
      {"equal prices side by side", {20, 10, 20, 15}, 3, {10, 15, 20, 20}},
  };
  for (const Case& c : cases) {
    CBAPriceLevelArray table = LevelTable(c.prices, c.last);
    table.Sort(ComparePriceLevels);
    EXPECT_EQ(LevelPrices(table), c.sorted) << c.name;
  }
}

// TRUE extends the reset to the whole table, FALSE stops at the last index, and a last index of -1
// prevents even the TRUE form. Reset levels get price 0, not kInvalidPrice, and the last index
// stays as it was.
TEST(BAPriceLevelTest, ResetZeroesTheValidEntriesOrAll) {
  CBAPriceLevelArray none = LevelTable({1, 2, 3}, -1);
  none.ResetLevels(TRUE);
  EXPECT_EQ(LevelPrices(none), (std::vector<int>{1, 2, 3}));
  CBAPriceLevelArray some = LevelTable({1, 2, 3, 4, 5}, 2);
  some.ResetLevels(FALSE);
  EXPECT_EQ(LevelPrices(some), (std::vector<int>{0, 0, 0, 4, 5}));
  EXPECT_EQ(some.GetAt(0).GetVolume(), 0);
  EXPECT_EQ(some.GetAt(3).GetVolume(), 4);
  EXPECT_EQ(some.GetLastIndex(), 2);
  some.ResetLevels(TRUE);
  EXPECT_EQ(LevelPrices(some), (std::vector<int>{0, 0, 0, 0, 0}));
}

}  // namespace
