#pragma once
// The price levels of one side of the bid/ask detail table: a level is a price (the key's
// integer price value) and its volume; a side's table keeps its valid levels at entries 0 to
// its last index, sorted by price. Levels of equal price are kept apart.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/Types.h"

class CBAPriceLevel {
 public:
  static constexpr int32_t kInvalidPrice = INT32_MIN;

  CBAPriceLevel() = default;
  CBAPriceLevel(const CBAPriceLevel&) = default;
  CBAPriceLevel& operator=(const CBAPriceLevel&) = default;
  virtual ~CBAPriceLevel() = default;

  void Set(int nPrice, int nVolume) {
    m_nPrice = nPrice;
    m_nVolume = nVolume;
  }
  int GetPrice() const { return m_nPrice; }
  int GetVolume() const { return m_nVolume; }

 private:
  int32_t m_nPrice = kInvalidPrice;
  int32_t m_nVolume = 0;
};

// -1 when the first level's price is the lower one, +1 otherwise (never 0).
int ComparePriceLevels(const void* pFirst, const void* pSecond);

class CBAPriceLevelArray {
 public:
  using Compare = int (*)(const void*, const void*);

  // New entries are fresh levels; 0 frees every entry. The last index is the owner's to set.
  void SetSize(int nCount, int nGrowBy = -1);
  int GetSize() const { return static_cast<int>(m_levels.size()); }
  // A copy of an entry; a fresh level outside the table.
  CBAPriceLevel GetAt(int nIndex) const;
  CBAPriceLevel& operator[](int nIndex) { return m_levels[static_cast<size_t>(nIndex)]; }

  int GetLastIndex() const { return m_nLastIndex; }
  // The valid levels: entries 0 to the last index.
  int GetCount() const { return m_nLastIndex + 1; }
  void SetLastIndex(int nIndex) { m_nLastIndex = nIndex; }
  // Orders entries 0 to the last index by the comparison (an entry goes first when the
  // comparison of it with the other answers below 0); nothing without valid entries.
  void Sort(Compare compare);
  // Zeroes the valid entries, or every entry with bAll; nothing while the table has none.
  void ResetLevels(BOOL bAll);

 private:
  std::vector<CBAPriceLevel> m_levels;
  int m_nLastIndex = -1;
};
