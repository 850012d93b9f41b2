// The tick pane's group strip data: groups from the engine's records, their order by the
// exchange's list, split sub-groups, sorted entries and the menu numbering.
#include "qo/tick/TickGroups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The engine's 72-byte group records: a group record (flag set) before each of its entries.
class CGroupRecords {
 public:
  CGroupRecords& Group(const std::string& code, const std::string& name) {
    return Add(code, name, 1);
  }
  CGroupRecords& Entry(const std::string& code, const std::string& name) {
    return Add(code, name, 0);
  }
  const void* Data() const { return m_bytes.data(); }
  int Count() const { return static_cast<int>(m_bytes.size() / CTickGroupList::kRecordSize); }

 private:
  CGroupRecords& Add(const std::string& code, const std::string& name, int32_t flag) {
    std::vector<char> record(CTickGroupList::kRecordSize, 0);
    std::memcpy(record.data() + 2, code.data(), code.size());
    std::memcpy(record.data() + 19, name.data(), name.size());
    std::memcpy(record.data() + 68, &flag, sizeof flag);
    m_bytes.insert(m_bytes.end(), record.begin(), record.end());
    return *this;
  }
  std::vector<char> m_bytes;
};

std::vector<std::string> Codes(const CTickGroupList& list) {
  std::vector<std::string> out;
  for (const TickGroup& g : list.Groups()) out.push_back(g.code);
  return out;
}

std::vector<std::string> EntryCodes(const TickGroup& group) {
  std::vector<std::string> out;
  for (const auto& e : group.items) out.push_back(e.first);
  return out;
}

TEST(TickGroupsTest, ListedStockGroupsFollowTheOrderListAndSplitTheListedSubGroup) {
  CGroupRecords records;
  records.Group("G04010", "Concept").Entry("G14010999", "Other")
      .Group("G04010", "Concept").Entry("G14010070", "Second")
      .Group("G04010", "Concept").Entry("G14010050", "First")
      .Group("G04510", "Industry").Entry("G14510001", "Chips")
      .Group("G04510", "Industry").Entry("G14510064", "Foundry")
      .Group("G09999", "Not listed").Entry("G19999001", "Dropped");
  CTickGroupList list;
  list.Build(records.Data(), records.Count(), 1);
  // G04510 first by the order list, its sub-group right after it, the unlisted group dropped.
  EXPECT_EQ(Codes(list), (std::vector<std::string>{"G04510", "G04510:G14510064", "G04010"}));
  const auto& groups = list.Groups();
  EXPECT_EQ(EntryCodes(groups[0]), (std::vector<std::string>{"G14510001"}));
  EXPECT_EQ(groups[1].name, "Industry");
  EXPECT_EQ(EntryCodes(groups[1]), (std::vector<std::string>{"G14510064"}));
  EXPECT_EQ(groups[1].GroupCode(), "G04510");
  // The priority text puts G14010050 and G14010070 first, in its order.
  EXPECT_EQ(EntryCodes(groups[2]),
            (std::vector<std::string>{"G14010050", "G14010070", "G14010999"}));
  // Numbered across the groups: 1, 2, then 3 to 5.
  EXPECT_EQ(groups[0].nLastIndex, 0);
  EXPECT_EQ(groups[1].nLastIndex, 1);
  EXPECT_EQ(groups[2].nLastIndex, 4);
}

TEST(TickGroupsTest, MenuIdsAreContinuousAcrossGroups) {
  CGroupRecords records;
  records.Group("A1", "a").Entry("A11", "x").Group("A1", "a").Entry("A12", "y")
      .Group("B1", "b").Entry("B11", "p").Group("B1", "b").Entry("B12", "q")
      .Group("B1", "b").Entry("B13", "r");
  CTickGroupList list;
  list.Build(records.Data(), records.Count(), 3);  // an exchange without an order list
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.CommandOf(0, 0), 1);
  EXPECT_EQ(list.CommandOf(0, 1), 2);
  EXPECT_EQ(list.CommandOf(1, 0), 3);
  EXPECT_EQ(list.CommandOf(1, 2), 5);
  int group = -1;
  int entry = -1;
  ASSERT_TRUE(list.FindCommand(4, &group, &entry));
  EXPECT_EQ(group, 1);
  EXPECT_EQ(entry, 1);
  ASSERT_TRUE(list.FindCommand(1, &group, &entry));
  EXPECT_EQ(group, 0);
  EXPECT_EQ(entry, 0);
  EXPECT_FALSE(list.FindCommand(6, &group, &entry)) << "beyond the last entry";
  EXPECT_FALSE(list.FindCommand(0, &group, &entry));
}

TEST(TickGroupsTest, EntriesWithoutTheirGroupRecordAreDropped) {
  CGroupRecords records;
  records.Entry("X1", "first record").Group("G1", "g").Entry("G11", "kept")
      .Entry("G12", "after an entry");
  CTickGroupList list;
  list.Build(records.Data(), records.Count(), 3);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(EntryCodes(list.Groups()[0]), (std::vector<std::string>{"G11"}));
  list.Build(nullptr, 0, 1);
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
