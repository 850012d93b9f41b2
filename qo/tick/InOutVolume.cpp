/*
 * Splits traded volume into an inner and an outer part, gathers it into one-minute records with
 * rolling sums, and paints the shares as a ratio bar. UpdateMinuteVolumes walks a range of trades,
 * asks GetTickInOutVol for each valid trade's split, and then extends a record, recounts it or
 * opens a new one through RollNewRecord. The records and the minute ring are shared state that
 * must stay in step, because the rolling sums are kept up by subtracting what the ring slots hold.
 * GetInOutSummary combines the day's totals with the newest record's rolling sums; the drawing
 * code uses just the numbers passed to it.
 */
#include "qo/tick/InOutVolume.h"

#include <cmath>

#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"

namespace {

constexpr int kInOutList = 5;
constexpr int kMinutesPerDay = 1440;

bool ValidVolume(int32_t v) { return v != FIELD_NO_VALUE && IsValidDouble(static_cast<double>(v)); }

// The values of the first two summary entries: the day's totals.
void DayTotals(const CStockKey* pKey, int nList, int& inner, int& outer) {
  // Both totals stay 0 when either value is missing, so a caller does not get one side without the
  // other. Trade-list types read the quote's own fields; the others take the last entry of the
  // cumulative list.
  inner = outer = 0;
  int32_t a = FIELD_NO_VALUE;
  int32_t b = FIELD_NO_VALUE;
  if (nList == TICK_TRADES) {
    a = pKey->GetField(FIELD_INNER_VOLUME);
    b = pKey->GetField(FIELD_OUTER_VOLUME);
  } else if (nList == kInOutList) {
    const int n = pKey->GetTickCurrentIndex(kInOutList);
    if (n <= 0) return;
    a = pKey->GetTickField(kInOutList, n - 1, FIELD_INNER_VOLUME);
    b = pKey->GetTickField(kInOutList, n - 1, FIELD_OUTER_VOLUME);
  }
  if (a == FIELD_NO_VALUE || b == FIELD_NO_VALUE) return;
  inner = a;
  outer = b;
}

// Fills [left, right) of one tier row; a part without width is left out.
void FillPart(CDC* pDC, int left, int right, int top, int bottom, COLORREF color) {
  if (right > left && bottom > top) pDC->FillSolidRect(left, top, right - left, bottom - top, color);
}

// One tier: three parts from the left, each one pixel after the previous one's end.
void FillTier(CDC* pDC, const CRect& rc, int nWidth, const double v[3], const COLORREF colors[3],
              bool bReverse, int top, int bottom) {
  // Example: nWidth 102 and shares 25, 25, 50 give a first part from 0 to 25, a middle from 26 to
  // 51 and a last part from 52 to rc.right, counted from rc.left with the ends excluded. nWidth is
  // the full bar width, two pixels more than rc. Without a middle share the last part starts right
  // after the first.
  int ends[3];
  int starts[3];
  const int left = rc.left;
  const int firstEnd = left + static_cast<int>(v[0] * (nWidth - 2) * 0.01);
  const int middleEnd = left + static_cast<int>((v[0] + v[1]) * nWidth * 0.01);
  starts[0] = left;
  ends[0] = firstEnd;
  starts[1] = firstEnd + 1;
  ends[1] = v[1] > 0 ? middleEnd : firstEnd;
  starts[2] = (v[1] > 0 ? middleEnd : firstEnd) + 1;
  ends[2] = rc.right;
  for (int k = 0; k < 3; ++k)
    if (ends[k] > rc.right) ends[k] = rc.right;
  for (int k = 0; k < 3; ++k) {
    const int i = bReverse ? 2 - k : k;
    if (v[i] > 0) FillPart(pDC, starts[i], ends[i], top, bottom, colors[i]);
  }
}

// Scales the shares to a sum of 100. The middle one is taken as the remainder so that rounding
// cannot open a gap: 1, 1, 2 become 25, 25, 50. The middle share must be changed last, because the
// line for v[2] still tests its old value. A tier that adds up to 0 is left as it is.
void NormaliseTier(double v[3]) {
  const double s = v[0] + v[1] + v[2];
  if (s <= 0) return;
  v[0] = v[0] * 100 / s;
  v[2] = v[1] == 0 ? 100 - v[0] : v[2] * 100 / s;
  if (v[1] > 0) v[1] = 100 - v[0] - v[2];
}

}  // namespace

// Tells where a symbol type's split comes from: the trade list carries a side per trade, list 5
// carries running totals. 0 means the type has no split. GetInOutSummary repeats these types in
// its own switch, so a new type has to be added in both places.
int CInOutVolume::GetInOutTickList(int nSymbolType) {
  switch (nSymbolType) {
    case 1:
    case 6:
    case 9:
    case 12:
    case 13:
    case 16:
      return TICK_TRADES;
    case 2:
    case 3:
    case 4:
    case 11:
    case 15:
      return kInOutList;
    default:
      return 0;
  }
}

// Has to go together with emptying m_records: the first record is written to slot 0, which is
// right only while m_nRingPos is 0.
void CInOutVolume::ResetMinuteRing() {
  for (RingSlot& slot : m_ring) slot = RingSlot{};
  m_nRingPos = 0;
}

// Leaves inner and outer untouched when the tick has no usable data, so callers must set them to 0
// first. When the second value of a cumulative entry is invalid, inner has already been set and
// outer has not.
void CInOutVolume::GetTickInOutVol(const CStockKey* pKey, int tick, int& inner, int& outer) {
  if (!pKey) return;
  const int nList = GetInOutTickList(pKey->GetSymbolType());
  if (nList == TICK_TRADES) {
    if (tick < 0 || tick >= pKey->GetTickCurrentIndex(TICK_TRADES)) return;
    if (!IsValidSeconds(pKey->GetTickField(TICK_TRADES, tick, FIELD_TIME))) return;
    const int32_t v = pKey->GetTickField(TICK_TRADES, tick, FIELD_TICK_VOLUME);
    if (!ValidVolume(v)) return;
    std::string side;
    pKey->GetTickFieldString(TICK_TRADES, tick, FIELD_TRADE_SIDE, side);
    // A trade counts wholly for one side. Any other side text changes neither output, so such a
    // trade adds to a record's volume but to neither part.
    if (side == "1") {
      inner = v;
      outer = 0;
    } else if (side == "2") {
      inner = 0;
      outer = v;
    }
    return;
  }
  if (nList != kInOutList) return;
  // The cumulative list runs one behind the trades: tick i reads entry i - 1 against i - 2.
  const int d = tick - 1;
  if (d < 0 || d >= pKey->GetTickCurrentIndex(kInOutList)) return;
  // The first cumulative entry has no predecessor to subtract, so its totals are taken whole.
  if (tick == 1) {
    if (!IsValidSeconds(pKey->GetTickField(kInOutList, 0, FIELD_TIME))) return;
    const int32_t a = pKey->GetTickField(kInOutList, 0, FIELD_INNER_VOLUME);
    if (!ValidVolume(a)) return;
    inner = a;
    const int32_t b = pKey->GetTickField(kInOutList, 0, FIELD_OUTER_VOLUME);
    if (!ValidVolume(b)) return;
    outer = b;
    return;
  }
  if (!IsValidSeconds(pKey->GetTickField(kInOutList, d - 1, FIELD_TIME)) ||
      !IsValidSeconds(pKey->GetTickField(kInOutList, d, FIELD_TIME)))
    return;
  const int32_t a0 = pKey->GetTickField(kInOutList, d - 1, FIELD_INNER_VOLUME);
  const int32_t a1 = pKey->GetTickField(kInOutList, d, FIELD_INNER_VOLUME);
  if (!ValidVolume(a0) || !ValidVolume(a1)) return;
  // Example: tick 3 reads entries 1 and 2; running totals of 700 and 900 give an inner volume of
  // 200. A total that falls gives a negative result, which the adding callers test for.
  inner = a1 - a0;
  const int32_t b0 = pKey->GetTickField(kInOutList, d - 1, FIELD_OUTER_VOLUME);
  const int32_t b1 = pKey->GetTickField(kInOutList, d, FIELD_OUTER_VOLUME);
  if (!ValidVolume(b0) || !ValidVolume(b1)) return;
  outer = b1 - b0;
}

// Rebuilds the volumes from the trades in [FirstTick, EndTick) instead of adjusting them, so
// repeating it gives the same result. The range may span trades that were skipped as invalid,
// hence the same checks as in UpdateMinuteVolumes.
void CInOutVolume::RecountRecord(const CStockKey* pKey, MinuteVolumeRec& rec) {
  rec.Volume = rec.InnerVol = rec.OuterVol = 0;
  const int nType = pKey->GetSymbolType();
  const int nSub = pKey->GetSubType();
  for (int i = rec.FirstTick; i < rec.EndTick; ++i) {
    if (!IsValidSeconds(pKey->GetTickField(TICK_TRADES, i, FIELD_TIME))) continue;
    if (!IsValidPrice(pKey->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE), nType, nSub)) continue;
    const int32_t v = pKey->GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME);
    if (!ValidVolume(v)) continue;
    rec.Volume += v;
    int inner = 0;
    int outer = 0;
    GetTickInOutVol(pKey, i, inner, outer);
    if (inner >= 0 && outer >= 0) {
      rec.InnerVol += inner;
      rec.OuterVol += outer;
    }
  }
}

// Example: the last record's rolling inner sum is 100, the new minute has 30 and directly follows
// it, and the slot it takes over still holds 10 from an older minute. The new sum is 30 + 100 - 10
// = 120, and the slot then holds 30.
void CInOutVolume::RollNewRecord(MinuteVolumeRec& rec) {
  if (m_records.empty()) {
    rec.RollInner = rec.InnerVol;
    rec.RollOuter = rec.OuterVol;
    m_ring[0] = RingSlot{rec.InnerVol, rec.OuterVol};
    return;
  }
  const MinuteVolumeRec& last = m_records.back();
  int a = last.RollInner;
  int b = last.RollOuter;
  int k = (rec.Time - last.Time) / 60;
  // A negative distance means the time passed midnight: from 23:59 to 00:01 is -1438 minutes, and
  // adding 1440 gives 2.
  if (k < 0) k += kMinutesPerDay;
  // After a gap longer than the ring nothing in it belongs to the window any more, so the sums
  // start again from this minute alone.
  if (k > kRingSlots) {
    for (RingSlot& slot : m_ring) slot = RingSlot{};
    a = b = 0;
  } else {
    // The minutes skipped without trades leave the window with whatever they held.
    for (int j = 1; j < k; ++j) {
      RingSlot& slot = Slot(m_nRingPos + j);
      a -= slot.Inner;
      b -= slot.Outer;
      slot = RingSlot{};
    }
  }
  m_nRingPos += k;
  RingSlot& slot = Slot(m_nRingPos);
  rec.RollInner = rec.InnerVol + a - slot.Inner;
  rec.RollOuter = rec.OuterVol + b - slot.Outer;
  slot = RingSlot{rec.InnerVol, rec.OuterVol};
}

// Takes the half-open range [from, to) of trades. Returns 0 for a null key or a range outside the
// list, 1 when a record was changed or added, and 2 when nothing changed.
int CInOutVolume::UpdateMinuteVolumes(const CStockKey* pKey, int from, int to) {
  if (!pKey || from < 0 || from >= to) return 0;
  const int n = pKey->GetTickCurrentIndex(TICK_TRADES);
  if (n <= 0 || from >= n || to > n) return 0;
  m_records.reserve(static_cast<size_t>(n));
  const int nType = pKey->GetSymbolType();
  const int nSub = pKey->GetSubType();
  bool bChanged = false;
  for (int i = from; i < to; ++i) {
    const int32_t t = pKey->GetTickField(TICK_TRADES, i, FIELD_TIME);
    const int32_t p = pKey->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE);
    const int32_t v = pKey->GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME);
    if (!IsValidSeconds(t) || !IsValidPrice(p, nType, nSub) || !ValidVolume(v)) continue;
    // Rounds down to the start of the minute: 34265 becomes 34260.
    int minute = t - t % 60;
    if (minute < 1) minute = 1;
    bool bTaken = false;
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
      MinuteVolumeRec& rec = *it;
      // Must be tested before the minute, because a trade delivered again also matches its
      // record's minute and would be added a second time there.
      if (i >= rec.FirstTick && i < rec.EndTick) {
        // Delivered again: rebuild from the record's ticks instead of adding twice.
        if (p > rec.High) rec.High = p;
        if (p < rec.Low) rec.Low = p;
        if (i == rec.FirstTick)
          rec.Open = p;
        else if (i == rec.EndTick - 1)
          rec.Close = p;
        RecountRecord(pKey, rec);
        bChanged = true;
        bTaken = true;
        break;
      }
      if (rec.Time == minute) {
        // A new trade of the minute changes the record even at an unchanged price: its
        // volumes grow.
        if (p < rec.Low || p > rec.High || p != rec.Close || v != 0) bChanged = true;
        if (p > rec.High) rec.High = p;
        if (p < rec.Low) rec.Low = p;
        rec.Volume += v;
        rec.EndTick = i + 1;
        rec.Close = p;
        int inner = 0;
        int outer = 0;
        GetTickInOutVol(pKey, i, inner, outer);
        if (inner >= 0 && outer >= 0) {
          rec.InnerVol += inner;
          rec.OuterVol += outer;
          rec.RollInner += inner;
          rec.RollOuter += outer;
          // The slot has to grow with the rolling sums. RollNewRecord later subtracts the slot's
          // content, and a volume missing here would never leave the window.
          RingSlot& slot = Slot(m_nRingPos);
          slot.Inner += inner;
          slot.Outer += outer;
        }
        bTaken = true;
        break;
      }
    }
    if (bTaken) continue;
    MinuteVolumeRec rec;
    rec.Time = minute;
    rec.Open = rec.High = rec.Low = rec.Close = p;
    rec.Volume = v;
    GetTickInOutVol(pKey, i, rec.InnerVol, rec.OuterVol);
    rec.FirstTick = i;
    rec.EndTick = i + 1;
    // Must run before push_back, since it takes m_records.back() as the preceding record and an
    // empty list as the start.
    RollNewRecord(rec);
    m_records.push_back(rec);
    bChanged = true;
  }
  return bChanged ? 1 : 2;
}

// The result has four entries: the day's inner and outer volume, then the rolling inner and outer
// volume. The rolling pair is 0 while the tick list or the records are empty. On FALSE the vector
// is empty.
BOOL CInOutVolume::GetInOutSummary(const CStockKey* pKey, std::vector<int>& out) const {
  out.clear();
  if (!pKey) return FALSE;
  const int nType = pKey->GetSymbolType();
  switch (nType) {
    case 1: case 2: case 3: case 4: case 6: case 9: case 11: case 12: case 13: case 15: case 16:
      break;
    default:
      return FALSE;
  }
  const int nList = GetInOutTickList(nType);
  int inner = 0;
  int outer = 0;
  DayTotals(pKey, nList, inner, outer);
  out.push_back(inner);
  out.push_back(outer);
  int rollInner = 0;
  int rollOuter = 0;
  if (nList != 0 && pKey->GetTickCurrentIndex(nList) > 0 && !m_records.empty()) {
    rollInner = m_records.back().RollInner;
    rollOuter = m_records.back().RollOuter;
  }
  out.push_back(rollInner);
  out.push_back(rollOuter);
  return TRUE;
}

void CInOutVolume::DrawInOutRatioBar(CDC* pDC, const CColorScheme* pScheme,
                                     const std::string& right, const std::string& left,
                                     const double first[3], const double second[3],
                                     BOOL bSecondOnTop, CFontRef* pFont, CRect bar,
                                     BOOL bShowTexts, int nColorMode) {
  if (!pDC) return;
  const COLORREF crBack = GetSchemeColor(pScheme, 20);
  const COLORREF crText = GetSchemeColor(pScheme, 21);
  const COLORREF crUp = GetSchemeColor(pScheme, 28);
  const COLORREF crLimitDown = GetSchemeColor(pScheme, 33);
  // Colour mode 1 swaps the colours of the two outer parts; the middle part keeps the text colour.
  const COLORREF colors[3] = {nColorMode == 1 ? crLimitDown : crUp, crText,
                              nColorMode == 1 ? crUp : crLimitDown};
  pDC->FillSolidRect(&bar, GetSchemeColor(pScheme, 301));

  double p[3] = {first[0], first[1], first[2]};
  double q[3] = {second[0], second[1], second[2]};
  // Looks at the outer shares alone, so a middle share by itself still gives the empty bar.
  if (p[0] == 0 && q[0] == 0 && p[2] == 0 && q[2] == 0) {
    CRect empty(bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1);
    if (!empty.IsRectEmpty()) pDC->FillSolidRect(&empty, GetSchemeColor(pScheme, 302));
  } else {
    const bool bTwoTiers = q[0] != 0 || q[1] != 0 || q[2] != 0;
    CRect rc(bar.left + 1, bar.top + (bTwoTiers ? 0 : 1), bar.right - 1, bar.bottom - 1);
    NormaliseTier(p);
    NormaliseTier(q);
    const int w = bar.Width();
    int firstTop = rc.top;
    int firstBottom = rc.bottom;
    int secondTop = rc.bottom;
    int secondBottom = rc.bottom;
    if (bTwoTiers) {
      // The second tier takes a third of the height, and at least 4 pixels. At height 18 it gets
      // 6, and one pixel stays free between the tiers; at height 10 the rounded third of 3 is
      // raised to 4.
      int h = static_cast<int>(std::lround(rc.Height() / 3.0));
      if (h < 5) h = 4;
      if (bSecondOnTop) {
        secondTop = rc.top;
        secondBottom = rc.top + h;
        firstTop = secondBottom + 1;  // one pixel between the tiers
      } else {
        secondTop = rc.bottom - h;
        secondBottom = rc.bottom;
        firstBottom = secondTop - 1;
      }
    }
    FillTier(pDC, rc, w, p, colors, false, firstTop, firstBottom);
    if (bTwoTiers) FillTier(pDC, rc, w, q, colors, true, secondTop, secondBottom);
  }

  if (!bShowTexts || !pFont) return;
  const int boxWidth = pFont->GetLatinWidth() + 2;
  CFont* pOld = pDC->SelectObject(pFont->GetFont());
  const COLORREF oldText = pDC->SetTextColor(crText);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // The text boxes lie outside the bar, two pixels from its edges, so the caller must leave room
  // on both sides. They are filled first because the text is drawn transparently and would
  // otherwise mix with what was there.
  CRect leftBox(bar.left - 2 - boxWidth, bar.top - 1, bar.left - 2, bar.bottom + 1);
  CRect rightBox(bar.right + 2, bar.top - 1, bar.right + 2 + boxWidth, bar.bottom + 1);
  pDC->FillSolidRect(&leftBox, crBack);
  pDC->FillSolidRect(&rightBox, crBack);
  pDC->DrawText(left, &leftBox, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  pDC->DrawText(right, &rightBox, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  // The device context gets its old state back; the font in particular must not stay selected, as
  // its owner may delete it later.
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (pOld) pDC->SelectObject(pOld);
}
