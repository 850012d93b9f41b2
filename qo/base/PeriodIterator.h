#pragma once
// Walks the chart periods (frequency codes) in their display order: 1 to 5, 17, 6, 7, 18 to 22,
// 8 to 16. The end code is 23. All iterators share one order list, filled once.

#include <cstdint>
#include <utility>

class CPeriodIterator {
 public:
  static constexpr int32_t END_CODE = 23;
  static constexpr int COUNT = 22;

  explicit CPeriodIterator(int32_t code);
  CPeriodIterator(const CPeriodIterator&) = default;
  CPeriodIterator& operator=(const CPeriodIterator&) = default;

  static CPeriodIterator Begin() { return CPeriodIterator(1); }
  static CPeriodIterator End() { return CPeriodIterator(END_CODE); }

  bool operator!=(const CPeriodIterator& o) const { return m_nCode != o.m_nCode; }
  bool operator==(const CPeriodIterator& o) const { return m_nCode == o.m_nCode; }
  // The code after this one in the order; the end code after the last one or for a code that
  // is not in the order.
  CPeriodIterator& operator++();
  // The iterator itself: callers read its code.
  const CPeriodIterator& operator*() const { return *this; }

  int32_t GetCode() const { return m_nCode; }
  // Position 0 to 21 in the order; 22 for a code that is not in it.
  int GetIndex() const;

  void swap(CPeriodIterator& o) noexcept { std::swap(m_nCode, o.m_nCode); }

 private:
  int32_t m_nCode;
};
