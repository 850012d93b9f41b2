#include "qo/base/PeriodIterator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Filled on first use (a function-local static is initialised once, whatever thread asks).
const std::vector<int32_t>& Order() {
  static const std::vector<int32_t> order = {1,  2,  3, 4, 5,  17, 6,  7,  18, 19, 20,
                                             21, 22, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return order;
}

}  // namespace

CPeriodIterator::CPeriodIterator(int32_t code) : m_nCode(code) { Order(); }

int CPeriodIterator::GetIndex() const {
  const std::vector<int32_t>& order = Order();
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == m_nCode) return static_cast<int>(i);
  }
  return COUNT;
}

CPeriodIterator& CPeriodIterator::operator++() {
  const int index = GetIndex();
  m_nCode = index + 1 < COUNT ? Order()[static_cast<size_t>(index) + 1] : END_CODE;
  return *this;
}
