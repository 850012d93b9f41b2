// The recent-page list: most recent first, one entry per page title, capacity cut to nine,
// removal rules.

#include <gtest/gtest.h>

#include "qo/document/RecentPageList.h"

namespace {

std::vector<std::string> Entries(const CRecentPageList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetEntry(i));
  return out;
}

TEST(RecentPageList, NewestFirstAndAFullListDropsTheOldest) {
  CRecentPageList list;
  ASSERT_TRUE(list.Init(8, "demo"));
  for (int i = 1; i <= 9; ++i) list.AddToFront("C:\\qo\\Recent\\Page" + std::to_string(i) + ".qol");
  ASSERT_EQ(list.GetCount(), 8);
  EXPECT_EQ(list.GetEntry(0), "C:\\qo\\Recent\\Page9.qol");
  EXPECT_EQ(list.GetEntry(7), "C:\\qo\\Recent\\Page2.qol");
  EXPECT_EQ(list.GetEntry(8), "");
  EXPECT_EQ(list.GetEntry(-1), "");
}

TEST(RecentPageList, ASameTitleMovesUpInsteadOfBeingListedTwice) {
  CRecentPageList list;
  list.Init(8, "");
  list.AddToFront("A\\Alpha.qol");
  list.AddToFront("A\\Beta.qol");
  list.AddToFront("A\\Gamma.qol");
  // Another folder, another case: the same page title.
  list.AddToFront("B\\BETA.old.qol");
  list.AddToFront("B\\beta.qol");
  // "BETA.old" is a title of its own; "beta" replaces "Beta" and goes on top.
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"B\\beta.qol", "B\\BETA.old.qol",
                                                     "A\\Gamma.qol", "A\\Alpha.qol"}));
}

TEST(RecentPageList, CapacityIsCutToNine) {
  CRecentPageList list;
  list.Init(20, "");
  EXPECT_EQ(list.GetCapacity(), 9);
  list.Init(0, "");
  list.AddToFront("A\\x.qol");
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(RecentPageList, RemoveTakesListedPathsOnly) {
  CRecentPageList list;
  list.Init(8, "");
  list.AddToFront("A\\One.qol");
  list.AddToFront("A\\Two.qol");
  list.AddToFront("A\\Three.qol");
  EXPECT_FALSE(list.Remove(""));
  EXPECT_FALSE(list.Remove("http://host/A\\Two.qol"));
  EXPECT_FALSE(list.Remove("A\\Four.qol"));
  EXPECT_TRUE(list.Remove("a\\two.QOL"));
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"A\\Three.qol", "A\\One.qol"}));
  list.RemoveAt(0);
  list.RemoveAt(5);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"A\\One.qol"}));
}

TEST(RecentPageList, SectionFollowsTheAccountSwitch) {
  CRecentPageList list;
  list.Init(8, "alice");
  EXPECT_EQ(list.GetSection(TRUE), "alice-Setting");
  EXPECT_EQ(list.GetSection(FALSE), "Setting");
  list.Init(8, "");
  EXPECT_EQ(list.GetSection(TRUE), "Setting");
}

}  // namespace
