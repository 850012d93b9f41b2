#pragma once
// Walks the program's list of frequency codes: 1, 2, 3, 4, 5, 17, 6, 7, 18 to 22, 8 to 16.
// The end code is 23.

class CPeriodIterator {
 public:
  static constexpr int END_CODE = 23;
  explicit CPeriodIterator(int pos = 0) : m_nPos(pos) {}
  static CPeriodIterator Begin() { return CPeriodIterator(0); }
  static CPeriodIterator End() { return CPeriodIterator(kCount); }
  int operator*() const { return m_nPos < kCount ? kCodes[m_nPos] : END_CODE; }
  CPeriodIterator& operator++() {
    if (m_nPos < kCount) ++m_nPos;
    return *this;
  }
  bool operator!=(const CPeriodIterator& o) const { return m_nPos != o.m_nPos; }
  bool operator==(const CPeriodIterator& o) const { return m_nPos == o.m_nPos; }

 private:
  static constexpr int kCount = 22;
  static constexpr int kCodes[kCount] = {1,  2,  3, 4, 5,  17, 6,  7,  18, 19, 20,
                                         21, 22, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  int m_nPos;
};
