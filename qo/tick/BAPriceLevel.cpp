#include "qo/tick/BAPriceLevel.h"

#include <algorithm>

int ComparePriceLevels(const void* pFirst, const void* pSecond) {
  const auto* a = static_cast<const CBAPriceLevel*>(pFirst);
  const auto* b = static_cast<const CBAPriceLevel*>(pSecond);
  return a->GetPrice() < b->GetPrice() ? -1 : 1;
}

void CBAPriceLevelArray::SetSize(int nCount, int /*nGrowBy*/) {
  if (nCount <= 0) {
    std::vector<CBAPriceLevel>().swap(m_levels);
    return;
  }
  m_levels.resize(static_cast<size_t>(nCount));
}

CBAPriceLevel CBAPriceLevelArray::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSize()) return {};
  return m_levels[static_cast<size_t>(nIndex)];
}

void CBAPriceLevelArray::Sort(Compare compare) {
  if (!compare || m_nLastIndex < 0) return;
  const int end = std::min(m_nLastIndex + 1, GetSize());
  // A comparison that never answers 0 is no order for a sort that expects one; "answers below
  // 0" is: equal prices simply stay side by side.
  std::stable_sort(m_levels.begin(), m_levels.begin() + end,
                   [compare](const CBAPriceLevel& a, const CBAPriceLevel& b) {
                     return compare(&a, &b) < 0;
                   });
}

void CBAPriceLevelArray::ResetLevels(BOOL bAll) {
  if (m_nLastIndex < 0) return;
  const int end = bAll ? GetSize() : std::min(m_nLastIndex + 1, GetSize());
  for (int i = 0; i < end; ++i) m_levels[static_cast<size_t>(i)].Set(0, 0);
}
