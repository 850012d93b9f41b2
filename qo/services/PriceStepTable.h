#pragma once
// The price-step table of the program: by price-step kind, the decimals the table's prices carry
// and either one fixed step or up to 16 price ranges each with its own step. Built on first use;
// the market's price-step definitions are not served here yet, so the table holds no kinds and
// Find answers null (callers then use the symbol's own decimals).

#include <array>
#include <cstdint>
#include <map>

struct CPriceStepRange {
  int32_t nLow = 0;
  int32_t nHigh = 0x7FFFFFFF;  // 0x7FFFFFFF: open upwards
  int16_t nStep = 0;
};

struct CPriceStepEntry {
  int16_t nDecimals = 0;
  int16_t nFixedStep = 0;  // 0: the ranges apply
  std::array<CPriceStepRange, 16> ranges{};
  int nRangeCount = 0;

  // The range (0 to 15) whose low <= price < high (an open high takes every price above its
  // low); 16 when none does.
  int FindRange(int32_t price) const;
};

class CPriceStepTable {
 public:
  // The program's table, built on first use.
  static CPriceStepTable& Instance();
  // The entry of a kind; null for kind 0 and for kinds the table does not hold.
  const CPriceStepEntry* Find(int nKind) const;
  // Puts an entry in (the loader of the market's definitions; tests).
  void SetEntry(int nKind, const CPriceStepEntry& entry) { m_entries[nKind] = entry; }
  void Clear() { m_entries.clear(); }

 private:
  CPriceStepTable();
  std::map<int, CPriceStepEntry> m_entries;
};
