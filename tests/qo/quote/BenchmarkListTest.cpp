// Benchmark symbol lists: entries and flags, flags carried between lists, the per-symbol store.
#include "qo/quote/BenchmarkList.h"

#include <gtest/gtest.h>

#include "qoStock/StockData.h"
#include "qoStock/StockKey.h"
#include "support/ResourceLibrary.h"

namespace {

TEST(BenchmarkListTest, EntriesFlagsAndCopies) {
  CBenchmarkList list(0);
  list.Add("TSE.TW", TRUE);
  list.Add("OTC.TW", FALSE);
  list.Add("2330.TW", TRUE);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetOnCount(), 2);
  list.SetOn(1, TRUE);
  EXPECT_TRUE(list.IsOn(1));
  EXPECT_EQ(list.GetSymbol(2), "2330.TW");

  // Copies are deep.
  CBenchmarkList copy(1);
  copy = list;
  copy.SetOn(0, FALSE);
  EXPECT_EQ(copy.GetKind(), 0);
  EXPECT_TRUE(list.IsOn(0));
}

TEST(BenchmarkListTest, FlagsGoOnlyToListsOfTheSameKind) {
  CBenchmarkList source(0);
  source.Add("A", FALSE);
  source.Add("B", TRUE);
  CBenchmarkList target(0);
  target.Add("B", FALSE);
  target.Add("C", TRUE);
  target.Add("A", TRUE);
  ASSERT_TRUE(source.ApplyFlagsTo(&target));
  EXPECT_TRUE(target.IsOn(0));   // B takes the source's on
  EXPECT_TRUE(target.IsOn(1));   // C is not in the source: unchanged
  EXPECT_FALSE(target.IsOn(2));  // A takes the source's off

  CBenchmarkList other(1);
  other.Add("A", TRUE);
  EXPECT_FALSE(source.ApplyFlagsTo(&other));
  EXPECT_TRUE(other.IsOn(0));
  EXPECT_FALSE(source.ApplyFlagsTo(nullptr));
}

// The store names are resource strings.
class BenchmarkStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_resources.Load()); }
  void TearDown() override { m_resources.Unload(); }
  CResourceLibrary m_resources;
};

TEST_F(BenchmarkStoreTest, StoreKeepsOrderAndFlagsPerSymbolAndKind) {
  ASSERT_FALSE(CBenchmarkList::GetStoreName(0).empty());
  EXPECT_NE(CBenchmarkList::GetStoreName(0), CBenchmarkList::GetStoreName(1));
  CStockKey key("2330.TW", 1, 0);
  CBenchmarkList list(1);
  list.Add("TSE.TW", TRUE);
  list.Add("2317.TW", FALSE);
  list.SaveToStock(&key);
  // Saving again replaces, it does not append.
  list.SaveToStock(&key);
  // The saved lists outlast a restart of the program.
  fnReloadStockFile();

  CBenchmarkList back(1);
  back.Add("stale", TRUE);
  back.LoadFromStock(&key);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetSymbol(0), "TSE.TW");
  EXPECT_TRUE(back.IsOn(0));
  EXPECT_EQ(back.GetSymbol(1), "2317.TW");
  EXPECT_FALSE(back.IsOn(1));

  // Kind 0 of the same symbol is a list of its own; another symbol has none.
  CBenchmarkList kind0(0);
  kind0.LoadFromStock(&key);
  EXPECT_EQ(kind0.GetCount(), 0);
  CStockKey otherKey("2317.TW", 1, 0);
  CBenchmarkList otherList(1);
  otherList.LoadFromStock(&otherKey);
  EXPECT_EQ(otherList.GetCount(), 0);

  // Kinds other than 0 and 1 are neither stored nor loaded; a null key does nothing.
  CBenchmarkList odd(2);
  odd.Add("X", TRUE);
  odd.SaveToStock(&key);
  odd.LoadFromStock(&key);
  EXPECT_EQ(odd.GetCount(), 1);
  back.LoadFromStock(nullptr);
  EXPECT_EQ(back.GetCount(), 2);
}

}  // namespace
