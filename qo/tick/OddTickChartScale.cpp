// The odd-lot chart's price and volume scales and the rectangles a new record repaints.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/tick/OddTickChart.h"
#include "qo/tick/TickChartAxisDetail.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"

namespace {

// Times are seconds of the day; 0 counts as no time, while 86400, the end of the day, is accepted.
bool OddValidTime(int t) { return t >= 1 && t <= 86400; }

}  // namespace

// ---- Base price and scale kind ----

BOOL COddTickChart::GetBasePrice(CStockKey* pKey, int* pPrice) {
  *pPrice = FIELD_NO_VALUE;
  if (!pKey) return FALSE;
  const BOOL negatives = AllowsNegativePrices(pKey);
  const int reference = GetQuoteField(pKey, FIELD_ODD_REF_PRICE);
  // Unless negative prices are allowed, a reference of zero or below is treated as absent and the
  // odd-lot tick records are searched for a price instead.
  if (reference != FIELD_NO_VALUE && (negatives || reference >= 1)) {
    *pPrice = reference;
    return TRUE;
  }
  const int n = GetTickRecordCount(pKey, kOddTickSet);
  for (int i = 0; i < n; ++i) {
    const int price = GetTickField(pKey, kOddTickSet, i, FIELD_LAST_PRICE);
    if (negatives || TickIsValidPrice(price, FALSE)) {
      *pPrice = price;
      return price != FIELD_NO_VALUE;
    }
  }
  return FALSE;
}

// Returns FIELD_NO_VALUE when there is no base price; pFound may be null.
int COddTickChart::GetRefPrice(CStockKey* pKey, BOOL* pFound) {
  int price = FIELD_NO_VALUE;
  const BOOL found = GetBasePrice(pKey, &price);
  if (pFound) *pFound = found;
  return price;
}

int COddTickChart::GetBasePriceText(CStockKey* pKey, std::string* pOut) {
  pOut->clear();
  int price = FIELD_NO_VALUE;
  if (!GetBasePrice(pKey, &price)) return FIELD_NO_VALUE;
  pKey->GetPriceString(price, *pOut, 0);
  return price;
}

// On FALSE the outputs are not written, so callers keep what they put there. The limits count as
// usable only if the upper and the lower one are both valid prices.
BOOL COddTickChart::GetScaleKind(CStockKey* pKey, int* pScaleKind, int* pSubKind) {
  CTickModeData* mode = GetModeData();
  if (!mode || !pKey) return FALSE;
  const BOOL limits = TickIsValidPrice(GetQuoteField(pKey, FIELD_UPPER_LIMIT), FALSE) &&
                      TickIsValidPrice(GetQuoteField(pKey, FIELD_LOWER_LIMIT), FALSE);
  const oddchart::ScaleKind kind =
      oddchart::PriceScaleKind(mode->GetChartCoordTypeForOdd(), GetSubKindBySymbol(pKey), limits);
  *pScaleKind = kind.scaleKind;
  if (pSubKind) *pSubKind = kind.rangeKind;
  return TRUE;
}

// ---- Price range ----

BOOL COddTickChart::CalcPriceRange(BOOL* pChanged) {
  // The old bounds are saved before the reset because they are merged back in below. INT_MIN as
  // maximum and INT_MAX as minimum stand for "no range".
  if (pChanged) *pChanged = FALSE;
  CStockKey* key = GetStockKey();
  const int oldMax = m_nPriceMax;
  const int oldMin = m_nPriceMin;
  ResetPriceRange();
  int scaleKind = 0, rangeKind = 4;
  if (key && GetScaleKind(key, &scaleKind, &rangeKind)) {
    if (scaleKind == 0)
      CalcPriceRangeByKind(key);
    else if (scaleKind == 1 && !CalcLimitPriceRange(key))
      CalcPriceRangeByKind(key);
  }
  const bool oldValid = oldMax != INT_MIN && oldMax != FIELD_NO_VALUE && oldMin != INT_MAX;
  const bool newValid = m_nPriceMax != INT_MIN && m_nPriceMin != INT_MAX;
  BOOL changed = FALSE;
  // A failed calculation restores the old range and reports no change, yet returns FALSE. With a
  // valid old range of 100 to 110, a new 98 to 108 becomes 98 to 110 and counts as changed; 102 to
  // 108 leaves it as it was.
  if (!newValid) {
    m_nPriceMax = oldMax;
    m_nPriceMin = oldMin;
  } else if (oldValid) {
    // Between resets the range only grows.
    if (m_nPriceMax > oldMax) changed = TRUE; else m_nPriceMax = oldMax;
    if (m_nPriceMin < oldMin) changed = TRUE; else m_nPriceMin = oldMin;
  } else {
    changed = TRUE;
  }
  if (pChanged) *pChanged = changed;
  return newValid ? TRUE : FALSE;
}

BOOL COddTickChart::CalcPriceRangeByKind(CStockKey* pKey) {
  int base = FIELD_NO_VALUE;
  if (!GetModeData() || !GetBasePrice(pKey, &base)) return FALSE;
  int max = 0, min = 0;
  if (!GetPriceHighLow(pKey, &max, &min)) return FALSE;
  if ((max == -1 && min == -1) || (max == 0 && min == 0)) return FALSE;
  // A single price would give a range without height, so it is opened on both sides by the price
  // spread, or by 1 where the spread is smaller.
  if (max == min) {
    const int value = max;
    max = value + std::max(pKey->FindSpread(value), 1);
    min = value - std::max(pKey->FindSpread(max), 1);
  }
  WidenPriceRange(pKey, &max, &min);
  // Where negative prices are not allowed, widening must not push the minimum to zero or below, so
  // it is held at the spread found for price 1, and at 1 at least.
  if (!AllowsNegativePrices(pKey)) min = std::max(min, std::max(pKey->FindSpread(1), 1));
  const bool storedMax = m_nPriceMax != INT_MIN && m_nPriceMax != FIELD_NO_VALUE;
  const bool storedMin = m_nPriceMin != INT_MAX && m_nPriceMin != FIELD_NO_VALUE;
  m_nPriceMax = storedMax ? std::max(m_nPriceMax, max) : max;
  m_nPriceMin = storedMin ? std::min(m_nPriceMin, min) : min;
  return TRUE;
}

// Combines the odd-lot and board-lot minute lists, so the scale has room for both. A cache start
// of -1, which OddUpdateRect sets when it finds no earlier point, means scanning from record 0.
// Later starts skip older records, which CalcPriceRange makes up for by merging with the previous
// range.
BOOL COddTickChart::GetPriceHighLow(CStockKey* pKey, int* pMax, int* pMin) {
  const int start = std::max(m_priceCache.nStart, 0);
  int max60 = 0, min60 = 0, max50 = 0, min50 = 0;
  if (!GetTickRangeHighLow(pKey, start, GetTickRecordCount(pKey, kOddMinuteSet) - 1, &max60,
                           &min60))
    return FALSE;
  if (!GetBoardLotHighLow(pKey, start, GetTickRecordCount(pKey, kBoardLotMinuteSet) - 1, &max50,
                          &min50))
    return FALSE;
  *pMax = std::max(max60, max50);
  *pMin = std::min(min60, min50);
  return TRUE;
}

namespace {

// The high and low of a minute list from a start: the rule of both minute lists.
BOOL OddSeriesHighLow(COddTickChart& wnd, CStockKey* pKey, int list, int first, int last,
                      int base, int* pMax, int* pMin) {
  *pMax = base;
  *pMin = base;
  const int n = wnd.GetTickRecordCount(pKey, list);
  if (n <= 0) return TRUE;
  last = std::min(last, n - 1);
  int start = first;
  // From record 0 the base price takes part in the range. From a later start the first valid high
  // replaces it: with base 100 and a first record of high 103 and low 101, the result is 103 and
  // 101, not 103 and 100. If no valid high follows, both bounds stay at the base.
  if (first > 0) {
    start = -1;
    for (int i = first; i <= last; ++i) {
      const int high = wnd.GetTickField(pKey, list, i, FIELD_MINUTE_HIGH);
      if (TickIsValidPrice(high, FALSE)) {
        start = i;
        *pMax = *pMin = high;
        break;
      }
    }
    if (start < 0) return TRUE;
  }
  for (int i = start; i <= last; ++i) {
    const int high = wnd.GetTickField(pKey, list, i, FIELD_MINUTE_HIGH);
    const int low = wnd.GetTickField(pKey, list, i, FIELD_MINUTE_LOW);
    if (TickIsValidPrice(high, FALSE) && (*pMax == FIELD_NO_VALUE || high > *pMax)) *pMax = high;
    if (TickIsValidPrice(low, FALSE) && (*pMin == FIELD_NO_VALUE || low < *pMin)) *pMin = low;
  }
  return TRUE;
}

}  // namespace

BOOL COddTickChart::GetTickRangeHighLow(CStockKey* pKey, int nFirst, int nLast, int* pMax,
                                        int* pMin) {
  int base = FIELD_NO_VALUE;
  if (!GetBasePrice(pKey, &base)) return FALSE;
  return OddSeriesHighLow(*this, pKey, kOddMinuteSet, nFirst, nLast, base, pMax, pMin);
}

BOOL COddTickChart::GetBoardLotHighLow(CStockKey* pKey, int nFirst, int nLast, int* pMax,
                                       int* pMin) {
  int base = FIELD_NO_VALUE;
  if (!GetBasePrice(pKey, &base)) return FALSE;
  return OddSeriesHighLow(*this, pKey, kBoardLotMinuteSet, nFirst, nLast, base, pMax, pMin);
}

void COddTickChart::WidenPriceRange(CStockKey* pKey, int* pMax, int* pMin) {
  if (!pKey || *pMax == FIELD_NO_VALUE || *pMin == FIELD_NO_VALUE) return;
  // Half a percent is added outwards, so the factor depends on the sign: 10100 becomes 10150, and
  // a maximum of -1010 becomes -1004, which is higher. Zero stays zero.
  const double up = *pMax > 0 ? 1.005 : 0.995;
  const double down = *pMin > 0 ? 0.995 : 1.005;
  *pMax = static_cast<int>(*pMax * up);
  *pMin = static_cast<int>(*pMin * down);
  // Negative prices are checked by magnitude with the opposite function, because a higher negative
  // price has a smaller magnitude. The limits are applied last, so neither the widening nor this
  // check can carry the range past them.
  CTickChartKeySource src(*this, pKey);
  *pMax = *pMax >= 0 ? src.CheckUpperPrice(*pMax) : -src.CheckLowerPrice(-*pMax);
  *pMin = *pMin >= 0 ? src.CheckLowerPrice(*pMin) : -src.CheckUpperPrice(-*pMin);
  oddchart::CapByLimits(GetQuoteField(pKey, FIELD_UPPER_LIMIT),
                        GetQuoteField(pKey, FIELD_LOWER_LIMIT),
                        GetQuoteField(pKey, FIELD_ODD_UPPER_LIMIT),
                        GetQuoteField(pKey, FIELD_ODD_LOWER_LIMIT), pMax, pMin);
}

// The members are written only on success, so CalcPriceRange can fall back to CalcPriceRangeByKind
// without stale limits being merged in.
BOOL COddTickChart::CalcLimitPriceRange(CStockKey* pKey) {
  int max = 0, min = 0;
  if (!oddchart::LimitPriceRange(GetQuoteField(pKey, FIELD_UPPER_LIMIT),
                                 GetQuoteField(pKey, FIELD_LOWER_LIMIT),
                                 GetQuoteField(pKey, FIELD_ODD_UPPER_LIMIT),
                                 GetQuoteField(pKey, FIELD_ODD_LOWER_LIMIT), &max, &min))
    return FALSE;
  m_nPriceMax = max;
  m_nPriceMin = min;
  return TRUE;
}

BOOL COddTickChart::SplitAreas(const RECT& area, RECT* pUpper, RECT* pLower, int nSplitY) {
  // The cut is the height of a "0" in the chart font when the high and low prices are shown. It
  // stays 0 when they are off, or when there is no font or window to measure with.
  int cut = 0;
  CTickModeData* mode = GetModeData();
  if (mode && mode->GetShowHighLowPriceForOdd()) {
    CFontRef* font = nullptr;
    if (GetChartFont(&font, FALSE) && GetSafeHwnd()) {
      CClientDC dc(this);
      CSize size;
      font->GetTextExtent(size, &dc, "0");
      cut = size.cy;
    }
  }
  return TickSplitAreas(area, cut, pUpper, pLower, nSplitY);
}

// ---- Volume scale ----

BOOL COddTickChart::CalcVolumeRange(BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  CStockKey* key = GetStockKey();
  const int n = key ? GetTickRecordCount(key, kOddMinuteSet) : 0;
  if (n <= 0) return FALSE;
  // Starting from the stored maximum means the value only grows here, so records before the cache
  // start need not be read again. A missing volume is skipped.
  int max = m_nVolumeMax;
  for (int i = std::max(m_volumeCache.nStart, 0); i < n; ++i) {
    const int v = GetTickField(key, kOddMinuteSet, i, FIELD_MINUTE_VOLUME);
    if (v != FIELD_NO_VALUE && v > max) max = v;
  }
  if (max > m_nVolumeMax && pChanged) *pChanged = TRUE;
  m_nVolumeMax = max;
  return TRUE;
}

BOOL COddTickChart::HasVolumeScale(int* pOut) {
  if (pOut) *pOut = 0;
  if (!GetModeData()) return FALSE;
  if (pOut) *pOut = 1;
  return TRUE;
}

// *pMax is filled in even when the result is FALSE; a negative maximum gives no step.
BOOL COddTickChart::GetVolumeScaleMax(int* pMax, int* pStep) {
  *pMax = m_nVolumeMax;
  *pStep = 0;
  int has = 0;
  if (!HasVolumeScale(&has) || m_nVolumeMax < 0) return FALSE;
  return oddchart::VolumeScaleStep(m_nVolumeMax, pStep);
}

// The grid is cleared first, so after a failure its zeros mean "no label" to
// CalcOddVolumeLabelWidth. A maximum of 1000 has step 500 and gives 500, 1000, 1500 and 2000.
BOOL COddTickChart::CalcVolumeLabels(CDC*) {
  std::fill(std::begin(m_nVolumeGrid), std::end(m_nVolumeGrid), 0);
  int max = 0, step = 0;
  if (!GetVolumeScaleMax(&max, &step) || step <= 0) return FALSE;
  for (int i = 0; i < 4; ++i) m_nVolumeGrid[i] = step * (i + 1);
  return TRUE;
}

namespace {

// The volume at the scale's top: the maximum and a fifth, up to a whole step.
int OddVolumeTop(int nMax, int nStep) {
  const int64_t a = static_cast<int64_t>(nMax) * 12 / 10;
  // Rounds up to a whole step: maximum 1000 and step 500 give 1200, then (1200 + 499) / 500 = 3
  // steps, so 1500. The sum is done in 64 bits and cut to INT_MAX on return, and the top is at
  // least 1 so that a zero volume still has a scale.
  int64_t top = nStep > 0 ? (a + nStep - 1) / nStep * nStep : a;
  if (top <= 0) top = 1;
  return static_cast<int>(std::min<int64_t>(top, INT_MAX));
}

}  // namespace

// This and VolumeOfRow must take their top from the same OddVolumeTop call, or a row converted
// back to a volume would not match the drawn one.
int COddTickChart::YOfVolumeValue(int nVolume, const RECT& area, int nMax, int nStep) const {
  return YOfVolume(nVolume, area, TRUE, OddVolumeTop(nMax, nStep));
}

double COddTickChart::VolumeOfRow(double y, const RECT& area, int nMax, int nStep) const {
  return VolumeOfY(y, area, TRUE, OddVolumeTop(nMax, nStep));
}

// Needs the grid from CalcVolumeLabels. The width is zeroed first, so a missing key, font or
// window leaves 0, as does a grid without positive values; otherwise 2 pixels are added to the
// widest label.
BOOL COddTickChart::CalcOddVolumeLabelWidth(CDC* pDC) {
  m_nVolumeLabelWidth = 0;
  CStockKey* key = GetStockKey();
  CFontRef* font = nullptr;
  if (!key || !GetChartFont(&font, FALSE)) return FALSE;
  std::unique_ptr<CClientDC> own;
  // The temporary device context is owned by this function and lives until it returns, since pDC
  // points to it during the measuring below.
  if (!pDC) {
    if (!GetSafeHwnd()) return FALSE;
    own = std::make_unique<CClientDC>(this);
    pDC = own.get();
  }
  int width = 0;
  for (int value : m_nVolumeGrid) {
    if (value <= 0) continue;
    CSize size;
    font->GetTextExtent(size, pDC, FormatVolumeLabel(key, value, nullptr).c_str());
    width = std::max<int>(width, size.cx);
  }
  m_nVolumeLabelWidth = width > 0 ? width + 2 : 0;
  return TRUE;
}

// ---- Recomputation ----

BOOL COddTickChart::RecalcAllScales(CDC* pDC, CStockKey* pKey, BOOL) {
  if (!pKey) return FALSE;
  BOOL changed = FALSE;
  CalcPriceRange(&changed);
  CalcPriceGrid(pDC);
  CalcPriceLabelWidth(pDC);
  CalcVolumeRange(&changed);
  CalcVolumeLabels(pDC);
  CalcOddVolumeLabelWidth(pDC);
  return TRUE;
}

BOOL COddTickChart::CalcPriceValue(RECT* pInvalid, BOOL* pRangeChanged) {
  BOOL changed = FALSE;
  CalcPriceRange(&changed);
  if (pRangeChanged) *pRangeChanged = changed;
  // A new range moves the points already drawn, so the whole client area is invalid.
  // GetPriceUpdateRect, and with it the move of the price cache, is skipped in that case.
  if (changed) {
    CalcPriceGrid(nullptr);
    CalcPriceLabelWidth(nullptr);
    CRect client;
    if (GetSafeHwnd()) GetClientRect(&client);
    *pInvalid = client;
    return TRUE;
  }
  return GetPriceUpdateRect(pInvalid);
}

// The range is computed from the cache start left by an earlier call, before GetVolumeUpdateRect
// moves it. A larger maximum rescales the bars already drawn, hence the whole client area.
BOOL COddTickChart::CalcVolSepLabel(RECT* pInvalid) {
  BOOL changed = FALSE;
  CalcVolumeRange(&changed);
  if (changed) {
    CalcVolumeLabels(nullptr);
    CalcOddVolumeLabelWidth(nullptr);
    CRect client;
    if (GetSafeHwnd()) GetClientRect(&client);
    *pInvalid = client;
    return TRUE;
  }
  return GetVolumeUpdateRect(pInvalid);
}

// ---- Repaint rectangles ----

namespace {

// The x range a new record of a list repaints, walking back over the records with valid times
// from the cache's last entry; the cache moves to the new start.
template <typename TimeOf>
CRect OddUpdateRect(const CRect& area, int count, TimeOf timeOf,
                    const std::function<int(int)>& xOfTime, int* pStart, int* pX, int* pLast) {
  CRect out;
  int newest = -1;
  for (int i = count - 1; i >= 0; --i)
    if (OddValidTime(timeOf(i))) {
      newest = i;
      break;
    }
  // Without a single valid time the rectangle is empty and the cache keeps its values.
  if (newest < 0) return out;
  const int xLast = xOfTime(timeOf(newest));
  int first = INT_MIN;
  // The smaller index is taken so that records arriving together are all covered: with the last
  // entry at 4 and the newest at 9, the walk begins at 3 rather than 7.
  const int from = std::max(std::min(newest - 2, *pLast - 1), 0);
  for (int i = from; i >= 0; --i) {
    const int t = timeOf(i);
    if (!OddValidTime(t)) continue;
    const int x = xOfTime(t);
    // Two points are looked for: the first at least 1 pixel left of the newest, which becomes the
    // left edge, then an older one at least 2 pixels further left, which becomes the cache start.
    // With records 2 to 5 at x 14, 16, 18, 20 and a last entry of 4, the left edge is 16, the
    // start is record 2 and the right edge is 22.
    if (first == INT_MIN) {
      if (x <= xLast - 1) first = x;
      continue;
    }
    if (x <= first - 2) {
      *pStart = i;
      *pX = x;
      break;
    }
  }
  // With no point left of the newest, the strip begins at the area's left edge and the start
  // becomes -1, which readers of the cache turn into record 0. If only the second point is
  // missing, the old start and x remain.
  if (first == INT_MIN) {
    *pStart = -1;
    *pX = area.left;
    first = area.left;
  }
  *pLast = newest;
  out.SetRect(std::max<int>(area.left, first), area.top,
              std::min<int>(xLast + 2, area.right), area.bottom);
  return out;
}

}  // namespace

BOOL COddTickChart::GetPriceUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return FALSE;
  CRect price = m_rcArea[oddchart::kAreaPrice];
  price.left += 10;
  if (mode->GetShowTickChartForOdd()) {
    RECT board;
    GetBoardLotUpdateRect(&board);
  }
  CRect rect = OddUpdateRect(
      price, GetTickRecordCount(key, kOddMinuteSet),
      [&](int i) { return GetTickField(key, kOddTickSet, i, FIELD_TIME); },
      [&](int t) { return TimeToX(price, t, FALSE); }, &m_priceCache.nStart, &m_priceCache.nX,
      &m_priceCache.nLast);
  if (mode->GetShowOddPriceDifForOdd()) {
    RECT dif;
    // The price difference line has its own records and cache, so its strip can differ; the union
    // covers both, and a failed call adds nothing.
    if (GetPriceDifUpdateRect(&dif)) rect.UnionRect(&rect, &dif);
  }
  *pOut = rect;
  return TRUE;
}

// Uses m_volumeCache rather than the price cache, because CalcVolumeRange reads its start and the
// two are advanced by separate calls.
BOOL COddTickChart::GetVolumeUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData()) return FALSE;
  CRect volume = m_rcArea[oddchart::kAreaVolume];
  volume.left += 10;
  *pOut = OddUpdateRect(
      volume, GetTickRecordCount(key, kOddMinuteSet),
      [&](int i) { return GetTickField(key, kOddTickSet, i, FIELD_TIME); },
      [&](int t) { return TimeToX(volume, t, FALSE); }, &m_volumeCache.nStart,
      &m_volumeCache.nX, &m_volumeCache.nLast);
  return TRUE;
}

// Board-lot records have times of their own, so positions found here belong in m_boardCache and
// can't be exchanged with those of the odd-lot series.
BOOL COddTickChart::GetBoardLotUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData()) return FALSE;
  CRect price = m_rcArea[oddchart::kAreaPrice];
  price.left += 10;
  *pOut = OddUpdateRect(
      price, GetTickRecordCount(key, kBoardLotMinuteSet),
      [&](int i) { return GetTickField(key, kBoardLotMinuteSet, i, FIELD_TIME); },
      [&](int t) { return TimeToX(price, t, TRUE); }, &m_boardCache.nStart, &m_boardCache.nX,
      &m_boardCache.nLast);
  return TRUE;
}

BOOL COddTickChart::GetPriceDifUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  // Unlike the other update rectangles, this one computes the areas afresh from the client
  // rectangle instead of reading m_rcArea, so it needs a window. The inner block releases the
  // device context before the records are walked.
  if (!key || !GetModeData() || !GetSafeHwnd()) return FALSE;
  CRect areas[oddchart::kAreaCount];
  {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!CalcAreas(&dc, client, areas)) return FALSE;
  }
  CRect price = areas[oddchart::kAreaPrice];
  price.left += 10;
  *pOut = OddUpdateRect(
      price, GetTickRecordCount(key, kPriceDifSet),
      [&](int i) { return GetTickField(key, kPriceDifSet, i, FIELD_TIME); },
      [&](int t) { return TimeToX(price, t, FALSE); }, &m_difCache.nStart, &m_difCache.nX,
      &m_difCache.nLast);
  return TRUE;
}
