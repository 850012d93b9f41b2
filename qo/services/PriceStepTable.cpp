#include "qo/services/PriceStepTable.h"

#include "qo/base/AppLog.h"

int CPriceStepEntry::FindRange(int32_t price) const {
  for (int i = 0; i < nRangeCount && i < 16; ++i) {
    const CPriceStepRange& r = ranges[static_cast<size_t>(i)];
    if (price >= r.nLow && (r.nHigh == 0x7FFFFFFF || price < r.nHigh)) return i;
  }
  return 16;
}

CPriceStepTable::CPriceStepTable() {
  QoLog().Write(QOLOG_INFO,
                "CPriceStepTable: the market's price-step definitions are not available");
}

CPriceStepTable& CPriceStepTable::Instance() {
  static CPriceStepTable table;
  return table;
}

const CPriceStepEntry* CPriceStepTable::Find(int nKind) const {
  if (nKind == 0) return nullptr;
  auto it = m_entries.find(nKind);
  return it == m_entries.end() ? nullptr : &it->second;
}
