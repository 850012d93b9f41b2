#pragma once
// The data side of the sector pane that needs no window: the catalogue of markets, sector
// groups and their members read from the engine's information table 26, the conversion of the
// older group ids, the display order of the sectors and its sorting, and the test whether a
// data notice concerns a key.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qoStock/StockKey.h"

class CSectorModeData;

// The markets, groups and members of information table 26. A group key is the market id, a
// comma and the group index ("1,2"); a market whose records have group flag "0" has one group
// with an empty index ("4,").
struct SectorCatalogue {
  static constexpr int kInfoKind = 26;

  std::vector<std::string> m_marketIDs;                            // in the order they first appear
  std::map<std::string, std::vector<std::string>> m_marketGroups;  // market id -> group keys
  std::map<std::string, std::vector<std::string>> groupMembers;    // group key -> member ids
  std::map<std::string, std::string> marketNames;
  std::map<std::string, std::string> groupNames;
  std::map<std::string, std::string> m_memberNameMap;  // member id -> name

  // Records with fewer than 5 fields are skipped; null rows give an empty catalogue.
  static SectorCatalogue Build(const StockInfoArray* rows);
  bool Empty() const { return m_marketIDs.empty(); }
  // A name of the maps; empty when it has none.
  std::string MarketName(const std::string& id) const;
  std::string GroupName(const std::string& key) const;
  const std::vector<std::string>* Members(const std::string& key) const;
};

// A non-empty GroupID of an older page becomes GroupIdx / GroupSubIdx (the four known ids;
// another changes nothing), and GroupID is emptied in every case.
void ConvertLegacyGroupID(CSectorModeData& data);

// One display row: the row of the pane's sector list it shows and its sort keys.
struct SectorOrderEntry {
  int listIndex = 0;
  double value = 0;
  std::string name;
};

// Grid columns the pane, the grid and the sort name.
enum SectorGridColumn {
  kColumnShare = 6,
  kColumnRefShare = 7,
  kColumnShareDiff = 8,
  kColumnBar = 9
};

// Sort directions of the grid.
enum SectorSortDirection { kSortNone = 0, kSortDescending = 1, kSortAscending = 2 };

// The order of a new group: row i shows list row i.
std::vector<SectorOrderEntry> IdentityOrder(int count);

// What the sort of a column reads of one display row.
struct SectorSortSource {
  // The key of the entry's list row: the name (column 0) and the quote fields; false when the
  // row has no key.
  std::function<bool(int listIndex, std::string& name)> name;
  std::function<bool(int listIndex, int field, int32_t& value)> field;
  // The grid's computed values (array 1 reference share, 2 share difference) by display row.
  std::function<double(int array, int row)> gridValue;
};

// Fills the entries' sort keys for a grid column (type: the bar column's measure) and sorts
// them in the direction. Columns 1 to 5 read quote fields 47, 48, 78, 79, 52; column 6 the
// volume (missing or below -10000 counts as 0), every value then scaled to its share of the
// total in percent; 7 and 8 the grid's arrays; 9 by type. Column 0 sorts by name, the others by
// value; equal keys keep no particular order.
void SortSectorOrder(std::vector<SectorOrderEntry>& order, int column, int type, int direction,
                     const SectorSortSource& source);

// The next sort state of a header click on `column` with the state (column, direction): a new
// column starts descending; the same one goes descending, ascending, none (column -1).
void NextSortState(int clicked, int& column, int& direction);

// Whether a data notice (type, record) concerns a symbol of these ids: the record starts with
// the symbol id (compared without case); types 3, 4 and 5 always then, 6 only for the trade
// list (tick index 1 at byte 20); other types never.
bool IsSectorNotice(int type, const void* record, const std::string& id, const std::string& readId);
