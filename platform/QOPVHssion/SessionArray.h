#pragma once
// The price-volume rows of the tick pane's price-volume windows: CSession, one price (or, after
// fnShrink, a range of prices) with the volume traded there, and CSessionArray, the rows of a
// source or of what a window shows. Rows are kept in ascending price order; fnSortByVolumeEx adds
// a volume order that the order flag 0 of fnGetSession reads. Plain values, UI thread only.

#include <vector>

#include "win/Types.h"

class CSession {
 public:
  CSession() = default;
  // The last two values travel with the row and are never read here.
  CSession(long nPrice, long nTop, long nBottom, double dVolume, double dExtra1, double dExtra2)
      : m_nPrice(nPrice),
        m_nTop(nTop),
        m_nBottom(nBottom),
        m_dVolume(dVolume),
        m_dExtra1(dExtra1),
        m_dExtra2(dExtra2) {}

  long GetPrice() const { return m_nPrice; }
  // The highest and lowest price the row stands for (both its price for one price).
  long GetTop() const { return m_nTop; }
  long GetBottom() const { return m_nBottom; }
  double GetVolume() const { return m_dVolume; }
  double GetExtra1() const { return m_dExtra1; }
  double GetExtra2() const { return m_dExtra2; }

 private:
  friend class CSessionArray;
  long m_nPrice = 0;
  long m_nTop = 0;
  long m_nBottom = 0;
  double m_dVolume = 0.0;
  double m_dExtra1 = 0.0;
  double m_dExtra2 = 0.0;
};

class CSessionArray {
 public:
  // Rows an array takes at most: a feed that would add more is refused (0).
  static constexpr int kMaxRows = 65536;

  CSessionArray() = default;
  virtual ~CSessionArray() = default;

  void fnRemoveAll();
  // One trade: its volume goes to the row of its price (a new row when none). fnReplaceTick
  // serves symbols whose prices may be 0 or negative; fnReplaceTickVerT takes prices above 0
  // only. 0 for a refused trade (missing price, a volume that is negative or not a number, a
  // full array), else 1.
  int fnReplaceTick(long nPrice, double dVolume, double dExtra1, double dExtra2);
  int fnReplaceTickVerT(long nPrice, double dVolume, double dExtra1, double dExtra2);
  // One history row, merged with a row of the same price (volumes added, the range widened to
  // hold both); the same refusals, and the VerT form's for a range end not above 0.
  int fnAddRange(const CSession& row);
  int fnAddRangeVerT(const CSession& row);
  // The other array's rows added to this one, volumes of equal prices combined.
  void fnAppendArray(const CSessionArray& other);

  int fnGetSize() const { return static_cast<int>(m_rows.size()); }
  // Order flag 1: ascending price (index 0 the lowest); 0: the volume order of the last
  // fnSortByVolumeEx (the price order before one). An empty row outside 0 .. size - 1.
  CSession fnGetSession(int nIndex, int nOrderFlag) const;
  // nRows rows remain: neighbouring prices, from the lowest, merge in nRows runs as even as can
  // be (the longer ones first); a merged row takes the price of its largest volume (the higher
  // price of equal ones), the range of all and their summed volume. Nothing for nRows below 1 or
  // an array that already fits.
  void fnShrink(int nRows);
  // The volume order: the largest volume first, equal volumes the higher price first.
  void fnSortByVolumeEx();
  // The largest row volume; 0 for an empty array.
  double fnGetMaxVolume() const;

 private:
  static bool IsUsableVolume(double dVolume);
  // Merges a row into the row of its price or inserts it in price order; false when full.
  bool Merge(const CSession& row);

  std::vector<CSession> m_rows;    // ascending price
  std::vector<int> m_volumeOrder;  // indexes of m_rows; empty until fnSortByVolumeEx
};
