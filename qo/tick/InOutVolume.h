#pragma once
// Inner and outer volume of a symbol's day: the trades the data service flags as traded at the
// bid (1, inner) or at the ask (2, outer), one record per minute that had a valid trade, and a
// rolling sum over the last 16 minutes kept in a ring of minute slots. Every tick-pane child
// window carries one; quote tables fold the trades after a symbol change and on each tick notice
// and read the four-value summary (day inner, day outer, last 16 minutes inner and outer).
//
// UI thread only.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CColorScheme;
class CFontRef;
class CStockKey;

struct MinuteVolumeRec {
  int Time = 0;  // the minute's start in seconds since midnight (at least 1)
  int Open = 0;
  int High = 0;
  int Low = 0;
  int Close = 0;
  int Volume = 0;
  int InnerVol = 0;
  int OuterVol = 0;
  int FirstTick = 0;  // tick indexes of the minute in the trade list, end exclusive
  int EndTick = 0;
  int RollInner = 0;  // inner and outer volume of the 16 minutes ending with this one
  int RollOuter = 0;
};

class CInOutVolume {
 public:
  static constexpr int kRingSlots = 16;
  struct RingSlot {
    int Inner = 0;
    int Outer = 0;
  };

  // Clears the 16 slots and puts the ring position back to 0.
  void ResetMinuteRing();
  // Empties the minute records (owners do it with ResetMinuteRing when the symbol changes).
  void ClearRecords() { m_records.clear(); }

  // Folds ticks from .. to - 1 of the trade list (list 1) of the key into the minute records:
  // 0 for a bad range, no key or no trades; 1 when a record changed or was added; 2 otherwise.
  int UpdateMinuteVolumes(const CStockKey* pKey, int from, int to);

  // Inner and outer volume of one tick; the outputs stay untouched when the tick does not
  // qualify (callers preset them to 0).
  static void GetTickInOutVol(const CStockKey* pKey, int tick, int& inner, int& outer);

  // Empties out; FALSE for no key or a symbol type without these statistics; else appends the
  // day's inner and outer volume and the rolling inner and outer of the last record.
  BOOL GetInOutSummary(const CStockKey* pKey, std::vector<int>& out) const;

  // The tick list a symbol type's statistics read: 1, 5 or 0 (none).
  static int GetInOutTickList(int nSymbolType);

  // A bar of two tiers of three proportions (first, middle, third part each), second tier at the
  // bottom or on top; with bShowTexts the left and right text sit in boxes beside the bar.
  // nColorMode 1 draws the third part up-coloured and the first down-coloured, 0 the reverse.
  static void DrawInOutRatioBar(CDC* pDC, const CColorScheme* pScheme, const std::string& right,
                                const std::string& left, const double first[3],
                                const double second[3], BOOL bSecondOnTop, CFontRef* pFont,
                                CRect bar, BOOL bShowTexts, int nColorMode);

  const std::vector<MinuteVolumeRec>& GetRecords() const { return m_records; }
  int GetRingPos() const { return m_nRingPos; }
  const RingSlot& GetSlot(int nPos) const { return m_ring[SlotIndex(nPos)]; }

 private:
  static int SlotIndex(int nPos) { return ((nPos % kRingSlots) + kRingSlots) % kRingSlots; }
  RingSlot& Slot(int nPos) { return m_ring[SlotIndex(nPos)]; }
  // Sets the rolling values of a record about to be appended and moves the ring on.
  void RollNewRecord(MinuteVolumeRec& rec);
  // Rebuilds a record's volumes from its tick range (a tick delivered again).
  static void RecountRecord(const CStockKey* pKey, MinuteVolumeRec& rec);

  std::vector<MinuteVolumeRec> m_records;  // oldest first
  RingSlot m_ring[kRingSlots];
  int m_nRingPos = 0;  // counts minutes; the slot of a minute is the position modulo 16
};
