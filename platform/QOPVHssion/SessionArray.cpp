/*
 * Gathers traded volume per price in one vector sorted by ascending price, with no price held
 * twice. Trades, history rows and whole arrays all go through Merge, which finds the place by
 * binary search and either adds to the row there or inserts a new one. A second vector of row
 * indexes holds the volume order. Changing the rows empties it, so a caller sorts again after
 * feeding or shrinking and before reading by volume.
 */
#include "QOPVHssion/SessionArray.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The lowest 32-bit value marks a missing price, also where long has 64 bits.
constexpr long kPvNoValue = -2147483648L;

bool PvRowBefore(const CSession& a, long nPrice) { return a.GetPrice() < nPrice; }

}  // namespace

// NaN or infinity would spoil a row's sum for good, and NaN would also break the comparison in
// fnSortByVolumeEx.
bool CSessionArray::IsUsableVolume(double dVolume) {
  return std::isfinite(dVolume) && dVolume >= 0.0;
}

bool CSessionArray::Merge(const CSession& row) {
  auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row.m_nPrice, PvRowBefore);
  if (it != m_rows.end() && it->m_nPrice == row.m_nPrice) {
    // The row keeps the extra values it was created with; those of the later row are dropped.
    it->m_dVolume += row.m_dVolume;
    it->m_nTop = std::max(it->m_nTop, row.m_nTop);
    it->m_nBottom = std::min(it->m_nBottom, row.m_nBottom);
  } else {
    // A full array still takes volume for prices it already has; only a new price is refused.
    if (fnGetSize() >= kMaxRows) return false;
    m_rows.insert(it, row);
  }
  // A new row or volume leaves the volume order behind.
  m_volumeOrder.clear();
  return true;
}

void CSessionArray::fnRemoveAll() {
  m_rows.clear();
  m_volumeOrder.clear();
}

int CSessionArray::fnReplaceTick(long nPrice, double dVolume, double dExtra1, double dExtra2) {
  if (nPrice == kPvNoValue || !IsUsableVolume(dVolume)) return 0;
  return Merge(CSession(nPrice, nPrice, nPrice, dVolume, dExtra1, dExtra2)) ? 1 : 0;
}

int CSessionArray::fnReplaceTickVerT(long nPrice, double dVolume, double dExtra1, double dExtra2) {
  if (nPrice <= 0) return 0;
  return fnReplaceTick(nPrice, dVolume, dExtra1, dExtra2);
}

int CSessionArray::fnAddRange(const CSession& row) {
  if (row.m_nPrice == kPvNoValue || !IsUsableVolume(row.m_dVolume)) return 0;
  CSession kept = row;
  // A range always holds its own price.
  kept.m_nTop = std::max(row.m_nTop, row.m_nPrice);
  kept.m_nBottom = std::min(row.m_nBottom, row.m_nPrice);
  return Merge(kept) ? 1 : 0;
}

int CSessionArray::fnAddRangeVerT(const CSession& row) {
  if (row.m_nPrice <= 0 || row.m_nTop <= 0 || row.m_nBottom <= 0) return 0;
  return fnAddRange(row);
}

void CSessionArray::fnAppendArray(const CSessionArray& other) {
  // A copy first: the other array may be this one.
  const std::vector<CSession> rows = other.m_rows;
  // Stops at the first refused row; rows merged before it stay.
  for (const CSession& row : rows)
    if (!Merge(row)) break;
}

CSession CSessionArray::fnGetSession(int nIndex, int nOrderFlag) const {
  if (nIndex < 0 || nIndex >= fnGetSize()) return CSession();
  // The sizes match only after a sort with no change since, because each change empties the order.
  if (nOrderFlag == 0 && m_volumeOrder.size() == m_rows.size())
    return m_rows[static_cast<size_t>(m_volumeOrder[static_cast<size_t>(nIndex)])];
  return m_rows[static_cast<size_t>(nIndex)];
}

void CSessionArray::fnShrink(int nRows) {
  const int n = fnGetSize();
  if (nRows < 1 || n <= nRows) return;
  // nRows runs as even as can be; the longer ones from the lowest price.
  const int base = n / nRows;
  // 10 rows into 4 give base 2 and longer 2, so runs of 3, 3, 2 and 2.
  const int longer = n % nRows;
  std::vector<CSession> merged;
  merged.reserve(static_cast<size_t>(nRows));
  for (int run = 0, first = 0; run < nRows; ++run) {
    const int last = first + base + (run < longer ? 1 : 0);
    CSession row = m_rows[static_cast<size_t>(first)];
    double largest = row.m_dVolume;
    for (int i = first + 1; i < last; ++i) {
      const CSession& r = m_rows[static_cast<size_t>(i)];
      // Prices ascend, so the later of equal volumes is the higher price.
      if (r.m_dVolume >= largest) {
        // The extra values move together with the price they belong to.
        largest = r.m_dVolume;
        row.m_nPrice = r.m_nPrice;
        row.m_dExtra1 = r.m_dExtra1;
        row.m_dExtra2 = r.m_dExtra2;
      }
      row.m_dVolume += r.m_dVolume;
      row.m_nTop = std::max(row.m_nTop, r.m_nTop);
      row.m_nBottom = std::min(row.m_nBottom, r.m_nBottom);
    }
    merged.push_back(row);
    first = last;
  }
  m_rows = std::move(merged);
  m_volumeOrder.clear();
}

void CSessionArray::fnSortByVolumeEx() {
  m_volumeOrder.resize(m_rows.size());
  std::iota(m_volumeOrder.begin(), m_volumeOrder.end(), 0);
  std::stable_sort(m_volumeOrder.begin(), m_volumeOrder.end(), [this](int a, int b) {
    const CSession& ra = m_rows[static_cast<size_t>(a)];
    const CSession& rb = m_rows[static_cast<size_t>(b)];
    if (ra.m_dVolume != rb.m_dVolume) return ra.m_dVolume > rb.m_dVolume;
    return ra.m_nPrice > rb.m_nPrice;
  });
}

double CSessionArray::fnGetMaxVolume() const {
  double largest = 0.0;
  for (const CSession& row : m_rows) largest = std::max(largest, row.m_dVolume);
  return largest;
}
