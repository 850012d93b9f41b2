// The alert catalogue of the symbol-list manager: its groups as kind 12 beside the market's
// groups, and the alert definitions of one market handed out as an array the caller owns.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "qoSymbol/SymbolListMgr.h"

namespace {

// Zeroing the record first and copying at most size - 1 bytes keeps szID terminated; a longer id
// is cut short. Market and category are narrowed to 16 bits.
AlertDefRecord CatalogDef(int market, const char* id, int category) {
  AlertDefRecord r{};
  r.nMarket = static_cast<int16_t>(market);
  std::strncpy(r.szID, id, sizeof r.szID - 1);
  r.nCategory = static_cast<int16_t>(category);
  return r;
}

TEST(AlertCatalogTest, GroupsAndDefinitionsByMarket) {
  CQOSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init(""));
  const int marketGroups = mgr.GetGroupCount(1, nullptr);
  EXPECT_EQ(mgr.GetGroupCount(12, nullptr), 0);
  AlertDefRecord* records = nullptr;
  int count = -1;
  // Count starts at -1, so the 0 below shows that a failing call still writes it.
  EXPECT_FALSE(mgr.GetBaseAttrs(1, 21, &records, &count, 1));
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(count, 0);

  // One group with two sub-groups, one of them empty, and a market 7 definition placed between two
  // of market 1, so that filtering and order both show.
  mgr.SetAlertCatalog(
      {{"A1", "台灣", {{"A101", "價", {"AL1.TW", "AL2.TW"}}, {"A102", "空", {}}}}},
      {CatalogDef(1, "AL1.TW", 0), CatalogDef(7, "AL9.HK", 1), CatalogDef(1, "AL2.TW", 2)});
  EXPECT_EQ(mgr.GetGroupCount(1, nullptr), marketGroups) << "the market's groups stay";
  ASSERT_EQ(mgr.GetGroupCount(12, nullptr), 1);
  GroupInfo info{};
  ASSERT_TRUE(mgr.GetGroupInfo(12, nullptr, 0, &info));
  EXPECT_STREQ(info.szName, "台灣");
  HSYMGROUP handle = nullptr;
  ASSERT_TRUE(mgr.GetGroupHandle(12, info.szKey, &handle, 0));
  EXPECT_EQ(mgr.GetGroupCount(12, handle), 1) << "a sub-group without alerts is left out";
  HSYMGROUP sub = nullptr;
  ASSERT_TRUE(mgr.GetGroupHandle(12, "A101", &sub, 0));
  ASSERT_EQ(mgr.GetGroupSymbolCount(sub), 2);
  SymbolInfo member{};
  ASSERT_TRUE(mgr.GetGroupSymbolInfo(sub, 1, &member));
  EXPECT_STREQ(member.szID, "AL2.TW");

  ASSERT_TRUE(mgr.GetBaseAttrs(1, 21, &records, &count, 1));
  // Ownership is taken before the next ASSERT, which returns from the test on failure and would
  // otherwise leak the array.
  std::unique_ptr<AlertDefRecord[]> owned(records);
  // Of the three definitions the market 7 one is dropped, so index 1 is AL2.TW with category 2.
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(owned[0].szID, "AL1.TW");
  EXPECT_EQ(owned[1].nCategory, 2);
  EXPECT_FALSE(mgr.GetBaseAttrs(1, 20, &records, &count, 1)) << "only kind 21";
  EXPECT_FALSE(mgr.GetBaseAttrs(8, 21, &records, &count, 1));
}

}  // namespace
