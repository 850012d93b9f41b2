/*
 * Turns the flat records of the engine's table into maps of markets, groups and members, and works
 * out the display order of a group's sectors. Build reads the records once, in their order, and
 * relies on those of one market and one group standing together. SortSectorOrder first fills the
 * entries' keys through the callbacks it is given and then sorts them, while NextSortState works
 * out the column and direction after a header click. No state is kept between calls.
 */
#include "qo/sector/SectorCatalogue.h"

#include <algorithm>
#include <cstring>

#include "feed/Fields.h"
#include "qo/sector/SectorModeData.h"
#include "win/TextCase.h"

namespace {

constexpr size_t kMinFields = 5;
constexpr const char* kNoGroup = "0";

// An older id with the market id and group key that replace it. The key has the form Build makes,
// market, comma, index, so G10010030 leads to market "1" and key "1,3".
struct LegacyGroup {
  const char* id;
  const char* market;
  const char* group;
};
constexpr LegacyGroup kLegacyGroups[] = {
    {"G10010020", "1", "1,1"},
    {"G10010025", "1", "1,2"},
    {"G10010030", "1", "1,3"},
    {"G10010040", "1", "1,4"},
};

// The quote fields of grid columns 1 to 5.
constexpr int kColumnFields[] = {FIELD_TIME, FIELD_LAST_PRICE, FIELD_CHANGE, FIELD_CHANGE_RATIO,
                                 FIELD_TOTAL_VOLUME};
constexpr int32_t kLowestVolume = -10000;

constexpr size_t kNoticeIdSize = 20;
constexpr size_t kTickIndexOffset = 20;
constexpr int kTradeList = 1;

std::string Lookup(const std::map<std::string, std::string>& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? std::string() : it->second;
}

}  // namespace

SectorCatalogue SectorCatalogue::Build(const StockInfoArray* rows) {
  SectorCatalogue c;
  if (!rows) return c;
  std::string market, key, groupIndex, groupName;
  std::vector<std::string> pendingGroups, pendingMembers;
  // Stores what was gathered under the market and key still in force, so it must run before those
  // change. Empty lists are not stored, and clear() makes the moved-from vectors usable again.
  auto flush = [&] {
    if (!pendingGroups.empty()) c.m_marketGroups[market] = std::move(pendingGroups);
    if (!pendingMembers.empty()) c.groupMembers[key] = std::move(pendingMembers);
    pendingGroups.clear();
    pendingMembers.clear();
  };
  for (const StockInfoRecord& r : *rows) {
    const size_t n = r.size();
    // The member's id and name are counted from the end, so group fields may stand before them.
    // With fewer than five fields r[4] would lie past the end.
    if (n < kMinFields) continue;
    const std::string& member = r[n - 2];
    c.m_memberNameMap[member] = r[n - 1];
    // The test for an empty m_marketIDs lets the first record open a market even if its market id
    // is empty, as the local market also starts empty.
    if (c.m_marketIDs.empty() || r[1] != market) {
      flush();
      market = r[1];
      const bool hasGroup = r[2] != kNoGroup;
      groupName = hasGroup ? r[3] : std::string();
      groupIndex = hasGroup ? r[4] : std::string();
      key = market + "," + groupIndex;
      c.m_marketIDs.push_back(market);
      c.marketNames[market] = r[0];
    } else if (r[4] == groupIndex || r[2] == kNoGroup) {
      // The key was listed when its group began, so a further record of the group adds only its
      // member.
      pendingMembers.push_back(member);
      continue;
    } else {
      if (!pendingMembers.empty()) c.groupMembers[key] = std::move(pendingMembers);
      pendingMembers.clear();
      groupName = r[3];
      groupIndex = r[4];
      key = market + "," + groupIndex;
    }
    pendingGroups.push_back(key);
    c.groupNames[key] = groupName;
    pendingMembers.push_back(member);
  }
  // No later record closes the last market and group, so they are stored here.
  flush();
  return c;
}

std::string SectorCatalogue::MarketName(const std::string& id) const {
  return Lookup(marketNames, id);
}

std::string SectorCatalogue::GroupName(const std::string& key) const {
  return Lookup(groupNames, key);
}

const std::vector<std::string>* SectorCatalogue::Members(const std::string& key) const {
  auto it = groupMembers.find(key);
  return it == groupMembers.end() ? nullptr : &it->second;
}

void ConvertLegacyGroupID(CSectorModeData& data) {
  const std::string id = win::UpperAscii(data.GetGroupID());
  if (id.empty()) return;
  for (const LegacyGroup& g : kLegacyGroups)
    if (id == g.id) {
      data.SetGroupIdx(g.market);
      data.SetGroupSubIdx(g.group);
    }
  data.SetGroupID(std::string());
}

std::vector<SectorOrderEntry> IdentityOrder(int count) {
  std::vector<SectorOrderEntry> order(static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < order.size(); ++i) order[i].listIndex = static_cast<int>(i);
  return order;
}

void SortSectorOrder(std::vector<SectorOrderEntry>& order, int column, int type, int direction,
                     const SectorSortSource& source) {
  // The volume of column 6 and of the bar column's volume share: a row without a key takes the
  // volume of the row before it, as the value does.
  double total = 0;
  // Starts without a value, so rows ahead of the first key count as 0 and add nothing to the
  // total.
  int32_t volume = FIELD_NO_VALUE;
  auto shareValue = [&](SectorOrderEntry& e) {
    int32_t v = 0;
    if (source.field && source.field(e.listIndex, FIELD_TOTAL_VOLUME, v)) volume = v;
    if (volume == FIELD_NO_VALUE || volume < kLowestVolume) {
      e.value = 0;
    } else {
      e.value = volume;
      total += volume;
    }
  };
  auto fieldValue = [&](SectorOrderEntry& e, int field) {
    int32_t v = 0;
    if (source.field && source.field(e.listIndex, field, v)) e.value = v;
  };
  // All keys are read before the sort, because gridValue takes the present display row and sorting
  // moves the rows.
  for (size_t i = 0; i < order.size(); ++i) {
    SectorOrderEntry& e = order[i];
    const int row = static_cast<int>(i);
    if (column == 0) {
      std::string name;
      if (source.name && source.name(e.listIndex, name)) e.name = name;
    } else if (column >= 1 && column <= 5) {
      fieldValue(e, kColumnFields[column - 1]);
    } else if (column == kColumnShare) {
      shareValue(e);
    } else if (column == kColumnRefShare || column == kColumnShareDiff) {
      if (source.gridValue) e.value = source.gridValue(column == kColumnRefShare ? 1 : 2, row);
    } else if (column == kColumnBar) {
      if (type == 1) fieldValue(e, FIELD_CHANGE_RATIO);
      if (type == 2) shareValue(e);
      if (type == 3 && source.gridValue) e.value = source.gridValue(2, row);
    }
  }
  // Only shareValue adds to the total, so other columns stay unscaled. Volumes 300, 100 and 100
  // become 60, 20 and 20.
  if (total != 0)
    for (SectorOrderEntry& e : order) e.value = e.value / total * 100;
  if (direction == kSortNone) return;
  const bool descending = direction == kSortDescending;
  // Both comparisons are strict, since std::sort requires that equal keys compare false either
  // way.
  std::sort(order.begin(), order.end(),
            [column, descending](const SectorOrderEntry& a, const SectorOrderEntry& b) {
              if (column == 0) {
                const int c = std::strcmp(a.name.c_str(), b.name.c_str());
                return descending ? c > 0 : c < 0;
              }
              return descending ? a.value > b.value : a.value < b.value;
            });
}

// From (3, descending) a click on 3 gives ascending and the next one column -1; a click on 5 gives
// (5, descending).
void NextSortState(int clicked, int& column, int& direction) {
  if (clicked != column) direction = kSortNone;
  direction = direction == kSortNone         ? kSortDescending
              : direction == kSortDescending ? kSortAscending
                                             : kSortNone;
  column = direction == kSortNone ? -1 : clicked;
}

bool IsSectorNotice(int type, const void* record, const std::string& id,
                    const std::string& readId) {
  if (!record) return false;
  const char* bytes = static_cast<const char*>(record);
  // The id may fill all 20 bytes without a terminator, so its length is bounded.
  const std::string named(bytes, strnlen(bytes, kNoticeIdSize));
  const std::string upper = win::UpperAscii(named);
  if (named.empty() || (upper != win::UpperAscii(id) && upper != win::UpperAscii(readId)))
    return false;
  switch (type) {
    case 3:
    case 4:
    case 5:
      return true;
    case 6: {
      int16_t list = 0;
      // Copied bytewise, as the record need not be aligned for a 16-bit read.
      std::memcpy(&list, bytes + kTickIndexOffset, sizeof list);
      return list == kTradeList;
    }
    default:
      return false;
  }
}
