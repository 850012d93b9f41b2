// The sector pane's data side without windows: the catalogue read from information table 26,
// the older group ids, the display order's sort and the header clicks' sort states, and which
// data notices concern a key.

#include "qo/sector/SectorCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/sector/SectorModeData.h"

namespace {

using Ids = std::vector<std::string>;

StockInfoArray CatalogueRows() {
  return {
      {"台股", "1", "1", "上市", "1", "IX063.TW", "半導體類"},
      {"台股", "1", "1", "上市", "1", "IX064.TW", "零組件類"},
      {"台股", "1", "1", "上櫃", "2", "OX063.TW", "櫃半導體"},
      {"short", "9", "1", "x"},  // fewer than five fields
      {"港股", "3", "1", "行業", "1", "HX010.HK", "資訊科技"},
      {"無組", "4", "0", "ignored", "7", "A.TW", "甲"},
      {"無組", "4", "0", "ignored", "8", "B.TW", "乙"},
  };
}

}  // namespace

TEST(SectorCatalogue, MarketsGroupsAndMembersInTableOrder) {
  const StockInfoArray rows = CatalogueRows();
  const SectorCatalogue c = SectorCatalogue::Build(&rows);
  EXPECT_EQ(c.m_marketIDs, (Ids{"1", "3", "4"}));
  EXPECT_EQ(c.m_marketGroups.at("1"), (Ids{"1,1", "1,2"}));
  EXPECT_EQ(c.groupMembers.at("1,1"), (Ids{"IX063.TW", "IX064.TW"}));
  EXPECT_EQ(c.groupMembers.at("1,2"), (Ids{"OX063.TW"}));
  EXPECT_EQ(c.GroupName("1,2"), "上櫃");
  EXPECT_EQ(c.MarketName("3"), "港股");
  EXPECT_EQ(c.m_memberNameMap.at("HX010.HK"), "資訊科技");
  // A market whose records have no group of their own: one key of the id and a comma.
  EXPECT_EQ(c.m_marketGroups.at("4"), (Ids{"4,"}));
  EXPECT_EQ(c.groupMembers.at("4,"), (Ids{"A.TW", "B.TW"}));
  EXPECT_EQ(c.GroupName("4,"), "");
  EXPECT_EQ(c.Members("9,1"), nullptr);
  EXPECT_TRUE(SectorCatalogue::Build(nullptr).Empty());
}

TEST(SectorCatalogue, OlderGroupIdsConvertAndAreEmptied) {
  struct Case {
    const char* id;
    const char* market;
    const char* group;
  };
  for (const Case& c :
       {Case{"G10010030", "1", "1,3"}, Case{"g10010025", "1", "1,2"}, Case{"G99", "3", "3,1"}}) {
    CSectorModeData data;
    data.SetGroupIdx("3");
    data.SetGroupSubIdx("3,1");
    data.SetGroupID(c.id);
    ConvertLegacyGroupID(data);
    EXPECT_EQ(data.GetGroupIdx(), c.market) << c.id;
    EXPECT_EQ(data.GetGroupSubIdx(), c.group) << c.id;
    EXPECT_EQ(data.GetGroupID(), "") << c.id;
  }
}

namespace {

// Four sectors: list row i with its name, volume and change ratio; list row 3 has no key.
struct Sector {
  const char* name;
  int32_t volume;
  int32_t ratio;
};
const Sector kSectors[] = {{"b", 300, 120}, {"d", FIELD_NO_VALUE, -50}, {"a", 100, 30}};

SectorSortSource Source() {
  SectorSortSource s;
  s.name = [](int i, std::string& name) {
    if (i < 0 || i >= 3) return false;
    name = kSectors[i].name;
    return true;
  };
  s.field = [](int i, int field, int32_t& value) {
    if (i < 0 || i >= 3) return false;
    value = field == FIELD_TOTAL_VOLUME ? kSectors[i].volume : kSectors[i].ratio;
    return true;
  };
  s.gridValue = [](int array, int row) { return array * 10.0 + row; };
  return s;
}

std::vector<int> ListRows(const std::vector<SectorOrderEntry>& order) {
  std::vector<int> rows;
  for (const SectorOrderEntry& e : order) rows.push_back(e.listIndex);
  return rows;
}

}  // namespace

TEST(SectorCatalogue, SortByNameRatioAndVolumeShare) {
  auto order = IdentityOrder(3);
  SortSectorOrder(order, 0, 1, kSortAscending, Source());
  EXPECT_EQ(ListRows(order), (std::vector<int>{2, 0, 1}));  // a, b, d
  order = IdentityOrder(3);
  SortSectorOrder(order, 4, 1, kSortDescending, Source());
  EXPECT_EQ(ListRows(order), (std::vector<int>{0, 2, 1}));
  // Column 6: the volume's share of the total in percent; a missing volume counts as 0.
  order = IdentityOrder(3);
  SortSectorOrder(order, 6, 1, kSortDescending, Source());
  EXPECT_EQ(ListRows(order), (std::vector<int>{0, 2, 1}));
  EXPECT_DOUBLE_EQ(order[0].value, 75.0);
  EXPECT_DOUBLE_EQ(order[1].value, 25.0);
  EXPECT_DOUBLE_EQ(order[2].value, 0.0);
  // The bar column by type 3 reads the grid's differences.
  order = IdentityOrder(3);
  SortSectorOrder(order, 9, 3, kSortDescending, Source());
  EXPECT_EQ(ListRows(order), (std::vector<int>{2, 1, 0}));
}

TEST(SectorCatalogue, AColumnOfMissingVolumesIsNotScaled) {
  SectorSortSource none = Source();
  none.field = [](int, int, int32_t& value) {
    value = -20000;  // below -10000: no volume
    return true;
  };
  auto order = IdentityOrder(3);
  SortSectorOrder(order, 6, 1, kSortNone, none);
  for (const SectorOrderEntry& e : order) EXPECT_EQ(e.value, 0.0);
  EXPECT_EQ(ListRows(order), (std::vector<int>{0, 1, 2})) << "no direction: the order stays";
}

TEST(SectorCatalogue, HeaderClicksCycleDescendingAscendingNone) {
  int column = -1, direction = kSortNone;
  NextSortState(4, column, direction);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(direction, kSortDescending);
  NextSortState(4, column, direction);
  EXPECT_EQ(direction, kSortAscending);
  NextSortState(4, column, direction);
  EXPECT_EQ(direction, kSortNone);
  EXPECT_EQ(column, -1);
  // Another column while one is sorted starts again descending.
  NextSortState(4, column, direction);
  NextSortState(2, column, direction);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(direction, kSortDescending);
}

TEST(SectorCatalogue, NoticesConcernTheirKeyByIdOrReadId) {
  char record[64] = {};
  std::strcpy(record, "ix063.tw");
  EXPECT_TRUE(IsSectorNotice(4, record, "IX063.TW", ""));
  EXPECT_TRUE(IsSectorNotice(3, record, "X", "IX063.TW"));
  EXPECT_FALSE(IsSectorNotice(4, record, "IX064.TW", ""));
  EXPECT_FALSE(IsSectorNotice(11, record, "IX063.TW", ""));
  EXPECT_FALSE(IsSectorNotice(4, nullptr, "IX063.TW", ""));
  // A list change concerns the key only for its trade list.
  const int16_t trades = 1, other = 3;
  std::memcpy(record + 20, &other, sizeof other);
  EXPECT_FALSE(IsSectorNotice(6, record, "IX063.TW", ""));
  std::memcpy(record + 20, &trades, sizeof trades);
  EXPECT_TRUE(IsSectorNotice(6, record, "IX063.TW", ""));
}
