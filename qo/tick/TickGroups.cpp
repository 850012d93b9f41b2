/*
 * Turns a block of fixed-size records into an ordered, numbered list of groups, and maps entries
 * to menu command ids and back. Build reads the records, then reorders the groups, splits off
 * sub-groups, sorts the entries and numbers them. Numbering comes last because the earlier steps
 * move entries between places. m_index gives a group code's position in m_groups and is rebuilt
 * when that order changes.
 */
#include "qo/tick/TickGroups.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

struct ExchangeOrder {
  int nExchange;
  const char* list;
};

constexpr char kListedOrder[] =
    "G04510,G04510:G14510064,G04510:G14510067,G04010,G00020,G00030,G00040,G04510:G14510065,"
    "G04210,G04410,G05010";
constexpr ExchangeOrder kOrders[] = {
    {1, kListedOrder},
    {2, kListedOrder},
    {7, "G04010,G03020,G04210,G04410,G05012"},
    {8, "G04010,G02030,G04210,G04410,G05011"},
    {9, "G04010,G02030,G04210,G04410,G05011"},
    {10, "G01420,G04010"},
    {11, "G01320,G04010"},
    {12, "G01520,G04010"},
};
constexpr char kListedPriority[] =
    "G04510:G14510063;G04010:G14010050,G14010070,G14010060,G14010020,G14010045";

constexpr int kCodeOffset = 2;
constexpr int kCodeSize = 17;
constexpr int kNameOffset = 19;
constexpr int kNameSize = 49;
constexpr int kFlagOffset = 68;

// A field may fill its whole size without a terminator, so strnlen stops at the field's end.
std::string RecordText(const char* record, int offset, int size) {
  const char* p = record + offset;
  return std::string(p, strnlen(p, static_cast<size_t>(size)));
}

}  // namespace

std::string CTickGroupList::GetOrderList(int nExchange) {
  for (const ExchangeOrder& o : kOrders)
    if (o.nExchange == nExchange) return o.list;
  return std::string();
}

std::string CTickGroupList::GetPriorityText(int nExchange) {
  return nExchange == 1 || nExchange == 2 ? kListedPriority : std::string();
}

void CTickGroupList::Clear() {
  m_groups.clear();
  m_index.clear();
}

void CTickGroupList::Build(const void* pRecords, int nCount, int nExchange) {
  Clear();
  const std::string orderText = GetOrderList(nExchange);
  const auto* bytes = static_cast<const char*>(pRecords);
  for (int i = 0; bytes && i < nCount; ++i) {
    const char* record = bytes + static_cast<size_t>(i) * kRecordSize;
    int32_t flag = 0;
    std::memcpy(&flag, record + kFlagOffset, sizeof flag);
    const std::string code = RecordText(record, kCodeOffset, kCodeSize);
    const std::string name = RecordText(record, kNameOffset, kNameSize);
    // A group missing from a non-empty order list is dropped, and its entries with it, since their
    // lookup below then fails.
    if (flag != 0) {
      // The engine repeats a group's record before each of its entries.
      if ((!orderText.empty() && orderText.find(code) == std::string::npos) || m_index.count(code))
        continue;
      m_index[code] = static_cast<int>(m_groups.size());
      TickGroup group;
      group.code = code;
      group.name = name;
      m_groups.push_back(group);
    } else if (i > 0) {
      // An entry joins the group whose record stands directly before it: in A, a1, A, a2 both
      // entries land in A.
      const std::string before =
          RecordText(bytes + static_cast<size_t>(i - 1) * kRecordSize, kCodeOffset, kCodeSize);
      auto it = m_index.find(before);
      if (it != m_index.end()) m_groups[static_cast<size_t>(it->second)].items.emplace_back(code, name);
    }
  }
  const std::vector<std::string> order =
      orderText.empty() ? std::vector<std::string>() : win::Split(orderText, ',');
  if (!order.empty() && m_index.size() == m_groups.size()) Reorder(order);
  SplitSubGroups(order);
  SortEntries(GetPriorityText(nExchange));
  Number();
}

// List items that share a group, such as G04510 and G04510:G14510064, place it once. Groups the
// list does not name follow in arrival order.
void CTickGroupList::Reorder(const std::vector<std::string>& order) {
  std::vector<int> positions;
  for (const std::string& item : order) {
    auto it = m_index.find(item.substr(0, item.find(':')));
    if (it == m_index.end()) continue;
    if (std::find(positions.begin(), positions.end(), it->second) == positions.end())
      positions.push_back(it->second);
  }
  for (int i = 0; i < static_cast<int>(m_groups.size()); ++i)
    if (std::find(positions.begin(), positions.end(), i) == positions.end()) positions.push_back(i);
  std::vector<TickGroup> sorted;
  m_index.clear();
  for (int pos : positions) {
    m_index[m_groups[static_cast<size_t>(pos)].code] = static_cast<int>(sorted.size());
    sorted.push_back(m_groups[static_cast<size_t>(pos)]);
  }
  m_groups.swap(sorted);
}

void CTickGroupList::SplitSubGroups(const std::vector<std::string>& order) {
  auto findGroup = [&](const std::string& code) {
    return std::find_if(m_groups.begin(), m_groups.end(),
                        [&](const TickGroup& g) { return win::EqualNoCase(g.code, code); });
  };
  for (size_t n = 0; n < order.size(); ++n) {
    const std::string& item = order[n];
    const size_t colon = item.find(':');
    if (colon == std::string::npos) continue;
    auto group = findGroup(item.substr(0, colon));
    if (group == m_groups.end()) continue;
    const std::string sub = item.substr(colon + 1);
    auto entry = std::find_if(group->items.begin(), group->items.end(),
                              [&](const auto& e) { return win::EqualNoCase(e.first, sub); });
    if (entry == group->items.end()) continue;
    TickGroup split;
    split.code = item;
    split.name = group->name;
    split.items.push_back(*entry);
    group->items.erase(entry);
    // The new group goes right behind the nearest earlier list item that is present, or to the end
    // if there is none. For G04510:G14510067 that is G04510:G14510064 if it was split off, else
    // G04510.
    size_t at = m_groups.size();
    if (n == 0) {
      at = 0;
    } else {
      for (size_t k = n; k-- > 0;) {
        auto earlier = findGroup(order[k]);
        if (earlier == m_groups.end()) continue;
        at = static_cast<size_t>(earlier - m_groups.begin()) + 1;
        break;
      }
    }
    // The insert may move the vector's storage, so group and entry must not be used after it.
    m_groups.insert(m_groups.begin() + static_cast<std::ptrdiff_t>(at), split);
  }
  m_index.clear();
  for (size_t i = 0; i < m_groups.size(); ++i) m_index[m_groups[i].code] = static_cast<int>(i);
}

// An entry ranks by where its code occurs in the priority text. npos is the largest size_t, so
// unlisted codes fall behind listed ones. An empty code counts as unlisted, because find would
// otherwise place it at 0.
void CTickGroupList::SortEntries(const std::string& priority) {
  auto before = [&](const std::pair<std::string, std::string>& a,
                    const std::pair<std::string, std::string>& b) {
    const size_t pa = a.first.empty() ? std::string::npos : priority.find(a.first);
    const size_t pb = b.first.empty() ? std::string::npos : priority.find(b.first);
    if (pa != std::string::npos || pb != std::string::npos) return pa < pb;
    return win::CompareNoCase(a.first, b.first) < 0;
  };
  for (TickGroup& group : m_groups) std::stable_sort(group.items.begin(), group.items.end(), before);
}

// Groups of 3 and 2 entries get last indexes 2 and 4. An empty group repeats the value before it,
// or -1 at the front, so FindCommand passes over it.
void CTickGroupList::Number() {
  int last = -1;
  for (TickGroup& group : m_groups) {
    last += static_cast<int>(group.items.size());
    group.nLastIndex = last;
  }
}

// With last indexes 2 and 4, id 4 is index 3 and so entry 0 of the second group. On failure the
// outputs stay unwritten.
bool CTickGroupList::FindCommand(int nId, int* pGroup, int* pEntry) const {
  const int index = nId - 1;
  int first = 0;
  for (size_t i = 0; i < m_groups.size() && index >= 0; ++i) {
    if (index <= m_groups[i].nLastIndex) {
      if (pGroup) *pGroup = static_cast<int>(i);
      if (pEntry) *pEntry = index - first;
      return true;
    }
    first = m_groups[i].nLastIndex + 1;
  }
  return false;
}

// Inverse of FindCommand: group 1, entry 0 behind a last index of 2 gives 2 + 0 + 2 = 4. The
// caller must pass an existing group, as nothing is checked here.
int CTickGroupList::CommandOf(int nGroup, int nEntry) const {
  if (nGroup <= 0) return nEntry + 1;
  return m_groups[static_cast<size_t>(nGroup - 1)].nLastIndex + nEntry + 2;
}
