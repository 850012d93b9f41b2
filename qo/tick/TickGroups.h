#pragma once
// The industry and concept groups of the tick pane's symbol, as its group strip shows them: built
// from the quote engine's group records, ordered by the exchange's order list, the listed
// sub-groups split off as entries of their own, each group's entries sorted by the priority
// text, and numbered across all groups for the strip's menu (command ids 1 to 100).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

struct TickGroup {
  int nLastIndex = -1;
  BYTE bHover = 0;
  CRect rect;
  // A group code ("G04510"), or for a split sub-group the list item ("G04510:G14510064").
  std::string code;
  std::string name;
  // (code, name) of the sub-groups; item 0 is what the strip shows.
  std::vector<std::pair<std::string, std::string>> items;

  // The code up to the first ':'.
  std::string GroupCode() const { return code.substr(0, code.find(':')); }
};

class CTickGroupList {
 public:
  // One 72-byte record of the engine's answer: the code at offset 2, the name at 19, a 32-bit
  // flag at 68 (non-zero: the record opens a group).
  static constexpr int kRecordSize = 72;

  // The groups of the records for a symbol of the exchange; what was there goes.
  void Build(const void* pRecords, int nCount, int nExchange);
  void Clear();

  std::vector<TickGroup>& Groups() { return m_groups; }
  const std::vector<TickGroup>& Groups() const { return m_groups; }
  int GetCount() const { return static_cast<int>(m_groups.size()); }
  // Exactly one group and its code is empty.
  bool IsSingleEmpty() const { return m_groups.size() == 1 && m_groups[0].code.empty(); }
  // The group and entry of a menu command id (1-based over all entries); false beyond the last.
  bool FindCommand(int nId, int* pGroup, int* pEntry) const;
  // The menu command id of an entry.
  int CommandOf(int nGroup, int nEntry) const;

  // The order list and priority text of an exchange; empty for exchanges without.
  static std::string GetOrderList(int nExchange);
  static std::string GetPriorityText(int nExchange);

 private:
  void Reorder(const std::vector<std::string>& order);
  void SplitSubGroups(const std::vector<std::string>& order);
  void SortEntries(const std::string& priority);
  void Number();

  std::vector<TickGroup> m_groups;
  std::map<std::string, int> m_index;
};
