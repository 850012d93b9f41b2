// Coordinate arithmetic of the chart model and the services built on it for the drawing tools
// and the crosshair. Every drawing step maps bars and values through these few functions, so a
// bar, its grid line, its label and a tool anchor land on the same pixel.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qo/ta/TADate.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/ToolAnchor.h"
#include "qo/ta/ToolItemAnchor.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

namespace {

using ta::detail::KeyOf;

// Range sentinel of values that were never set; reported as 0.
constexpr double kRangeSentinel = 1000000000.0;
// The indicator whose narrow range means "no meaningful value".
constexpr int kNarrowRangeId = 1031;
// Date of a stored anchor that has none.
constexpr int32_t kNoAnchorDate = -10;

// The main series' view numbers and records.
struct SeriesView {
  TADataSeriesRef main;
  const QOHistData* hist = nullptr;
  int S = 0, V = 0, F = 0, R = 0, A = 0;
  int allocated = 0;

  // Record i, null outside the series' room.
  const QOHistData* At(int i) const { return i >= 0 && i < allocated ? &hist[i] : nullptr; }
  int Last() const { return V + R - 1; }
};

bool GetView(const CTAObj& obj, SeriesView& view) {
  view.main = obj.GetMainData();
  if (!view.main) return false;
  view.hist = view.main->GetHist();
  view.allocated = view.main->GetAllocatedCount();
  if (!view.hist || view.allocated <= 0) return false;
  view.S = view.main->GetS();
  view.V = view.main->GetV();
  view.F = view.main->GetF();
  view.R = view.main->GetR();
  view.A = view.main->GetA();
  return true;
}

// The anchor takes the bar's date, time and prices.
void FillAnchorBar(ToolAnchor& anchor, const QOHistData& rec, int32_t nTime) {
  anchor.nDate = rec.nDate;
  anchor.nTime = nTime;
  anchor.nOpen = rec.nOpen;
  anchor.nHigh = rec.nHigh;
  anchor.nLow = rec.nLow;
  anchor.nClose = rec.nClose;
}

// Into [bottom, top]; the bottom wins when the range is inverted.
double ClampToRange(double v, double top, double bottom) {
  return std::max(std::min(v, top), bottom);
}

double DropSentinel(double v) {
  const double whole = std::trunc(v);
  return whole == kRangeSentinel || whole == -kRangeSentinel ? 0.0 : v;
}

double LogOrZero(double v) {
  const double l = std::log(v);
  return l > 0.0 ? l : 0.0;
}

// Doubles become pixel coordinates only inside a range that cannot overflow an int.
int ToPixel(double d) {
  if (std::isnan(d)) return 0;
  return static_cast<int>(std::clamp(d, -1e9, 1e9));
}

// Whether two dates and times fall on the same bar for a frequency, and whether the last match
// (rather than the first) is the one wanted.
bool SameBar(int nFrequency, int32_t d1, int32_t t1, int32_t d2, int32_t t2, bool& bLast) {
  bLast = false;
  switch (nFrequency) {
    case 1:
      return d1 == d2 && t1 == t2;
    case 8:
    case 11:
      return d1 == d2;
    case 9:
    case 12:
      bLast = true;
      return ta::WeekStart(d1) == ta::WeekStart(d2);
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
      bLast = true;
      return d1 / 100 == d2 / 100;
    default:
      return d1 == d2 && t1 / 100 == t2 / 100;
  }
}

}  // namespace

// ---- pure mappings ----

int CTAObj::BarToX(const RECT& rcPlot, int nIndex, int nFirst, int nLast) {
  if (nFirst < 0 || nLast < 0 || nFirst > nLast) return 0;
  // Whole pixels per slot: the remainder stays empty at the right end.
  const int w = (rcPlot.right - rcPlot.left) / (nLast - nFirst + 1);
  return ToPixel(w * (nIndex - nFirst + 0.5) + rcPlot.left);
}

int CTAObj::ValueToY(double dValue, const RECT& rcPlot, double dTop, double dBottom, bool bLog) {
  if (bLog) {
    dValue = LogOrZero(dValue);
    dTop = LogOrZero(dTop);
    dBottom = LogOrZero(dBottom);
  }
  // A flat range has no scale: everything sits on the bottom row.
  if (dTop == dBottom) return rcPlot.bottom;
  return ToPixel((rcPlot.bottom - rcPlot.top) * (dTop - dValue) / (dTop - dBottom) + 0.5 +
                 rcPlot.top);
}

double CTAObj::YToValue(const RECT& rcPlot, int y, double dTop, double dBottom, bool bLog) {
  if (bLog) {
    dTop = LogOrZero(dTop);
    dBottom = LogOrZero(dBottom);
  }
  const int h = rcPlot.bottom - rcPlot.top;
  const double v = h == 0 ? dBottom : dBottom + (rcPlot.bottom - y) * (dTop - dBottom) / h;
  return bLog ? std::exp(v) : v;
}

int CTAObj::XToBarOffset(const RECT& rcPlot, int x, int nSlots) {
  if (nSlots <= 0) return 0;
  const int w = (rcPlot.right - rcPlot.left) / nSlots;
  return w > 0 ? (x - rcPlot.left) / w : 0;
}

int CTAObj::FindBarForTime(int nFrequency, int32_t nDate, int32_t nTime, const QOHistData* pRecords,
                           int nCount, int) {
  if (nDate <= 0 || !pRecords) return -1;
  int found = -1;
  for (int i = 0; i < nCount; ++i) {
    const QOHistData& rec = pRecords[i];
    if (rec.nDate <= 0) continue;
    // Tick bars carry their tick time in the sequence field.
    const int32_t t = nFrequency == 1 ? rec.nSeq : rec.nTime;
    bool bLast = false;
    if (!SameBar(nFrequency, rec.nDate, t, nDate, nTime, bLast)) continue;
    found = i;
    if (!bLast) break;
  }
  return found;
}

int FindDateInList(const TADateTime* pList, int nStart, int nEnd, int32_t nDate, int32_t nTime,
                   int nFrequency, int nCount) {
  if (!pList || nDate <= 0) return -1;
  nEnd = std::min(nEnd, nCount - 1);
  int found = -1;
  for (int i = std::max(nStart, 0); i <= nEnd; ++i) {
    if (pList[i].nDate <= 0) continue;
    bool bLast = false;
    if (!SameBar(nFrequency, pList[i].nDate, pList[i].nTime, nDate, nTime, bLast)) continue;
    found = i;
    if (!bLast) break;
  }
  return found;
}

// ---- anchors ----

bool CTAObj::GetCursorBarInfo(const CStockAttr* pAttr, int nArea, const RECT& rcArea, int nMargin,
                              bool bLog, POINT pt, ToolAnchor* pAnchor, bool* pBeyond) const {
  SeriesView view;
  if (!pAnchor || !GetView(*this, view)) return false;
  if (pBeyond) *pBeyond = false;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  if (view.V != 0 && view.S != 0) {
    int off;
    if (pt.x > plot.right)
      off = view.V + view.R;
    else if (pt.x < plot.left)
      off = 0;
    else
      off = XToBarOffset(plot, pt.x, view.S);
    if (off < 0) off = 0;
    if (off >= view.V + view.R) {
      if (pBeyond) *pBeyond = true;
      off = view.V + view.R - 1;
    }
    pAnchor->nBar = off;
    if (const QOHistData* rec = view.At(view.F + off))
      FillAnchorBar(*pAnchor, *rec, GetBarTime(KeyOf(pAttr), view.hist, view.F + off));
  }
  if (nArea < 0 || nArea >= AREA_COUNT) return true;
  const double top = m_areaMax[nArea], bottom = m_areaMin[nArea];
  double value;
  if (nArea == 0) {
    value = YToValue(plot, pt.y, top, bottom, bLog);
  } else {
    const size_t i = static_cast<size_t>(nArea - 1);
    const CTAIndicator* ind = i < m_subIndicators.size() ? m_subIndicators[i].get() : nullptr;
    if (!ind) return true;
    if (ind->GetId() == kNarrowRangeId && top - bottom <= 2)
      value = 0.0;
    else
      value = ind->YToValue(pt.y, plot.top, plot.bottom, top, bottom);
  }
  pAnchor->dValue = DropSentinel(ClampToRange(value, top, bottom));
  return true;
}

bool CTAObj::FormatAreaValue(const CStockAttr* pAttr, int nArea, double dValue,
                             std::string* pText) const {
  if (!pText) return false;
  if (nArea == 0) {
    if (!pAttr) return false;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", m_areaDecimals[0],
                  dValue / std::pow(10.0, pAttr->GetDecimalPt()));
    *pText = buf;
    return true;
  }
  if (nArea < 1 || nArea >= AREA_COUNT) return false;
  const size_t i = static_cast<size_t>(nArea - 1);
  CTAIndicator* ind = i < m_subIndicators.size() ? m_subIndicators[i].get() : nullptr;
  if (!ind) return false;
  ind->FormatScaleValue(pAttr, GetFrequency(KeyOf(pAttr)), dValue, pText, 0);
  return true;
}

namespace {

// y of a value in an area: area 0 on its own range, a sub-chart through its indicator. False
// for a sub-chart without indicator.
bool AreaValueToY(const CTAObj& obj, int nArea, const CRect& plot, double dValue, bool bLog,
                  int& y) {
  if (nArea == 0) {
    y = CTAObj::ValueToY(dValue, plot, obj.m_areaMax[0], obj.m_areaMin[0], bLog);
    return true;
  }
  if (nArea < 1 || nArea >= CTAObj::AREA_COUNT) return false;
  const size_t i = static_cast<size_t>(nArea - 1);
  const CTAIndicator* ind = i < obj.m_subIndicators.size() ? obj.m_subIndicators[i].get() : nullptr;
  if (!ind) return false;
  y = ind->ValueToY(dValue, plot.top, plot.bottom);
  return true;
}

// The value at y in an area; false for a sub-chart without indicator.
bool AreaYToValue(const CTAObj& obj, int nArea, const CRect& plot, int y, bool bLog,
                  double& value) {
  if (nArea == 0) {
    value = CTAObj::YToValue(plot, y, obj.m_areaMax[0], obj.m_areaMin[0], bLog);
    return true;
  }
  if (nArea < 1 || nArea >= CTAObj::AREA_COUNT) return false;
  const size_t i = static_cast<size_t>(nArea - 1);
  const CTAIndicator* ind = i < obj.m_subIndicators.size() ? obj.m_subIndicators[i].get() : nullptr;
  if (!ind) return false;
  value = ind->YToValue(y, plot.top, plot.bottom, obj.m_areaMax[nArea], obj.m_areaMin[nArea]);
  return true;
}

}  // namespace

bool CTAObj::BarValueToPoint(int nArea, const RECT& rcArea, int nMargin, POINT* pPoint,
                             const ToolAnchor& anchor, bool bLog) const {
  SeriesView view;
  if (!pPoint || !GetView(*this, view)) return false;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  int y = 0;
  if (!AreaValueToY(*this, nArea, plot, anchor.dValue, bLog, y)) return false;
  const int off = std::max(std::min(anchor.nBar, view.Last()), 0);
  pPoint->x = BarToX(plot, view.F + off, view.F, view.F + view.S - 1);
  if (y >= plot.top && y <= plot.bottom) pPoint->y = y;
  return true;
}

bool CTAObj::AnchorToPoint(int nArea, const RECT& rcArea, int nMargin, POINT* pPoint,
                           const ToolAnchor& anchor, bool bClamp, const bool* pKeepOutside,
                           bool bLog) const {
  SeriesView view;
  if (!pPoint || !GetView(*this, view)) return false;
  int off = anchor.nBar;
  const bool exists = view.F + off >= 0 && off < view.V + view.R;
  if (bClamp && !(pKeepOutside && *pKeepOutside)) off = std::max(std::min(off, view.Last()), 0);
  if (!exists && !bClamp) {
    pPoint->x = pPoint->y = 0;
    return false;
  }
  const CRect plot = GetPlotRect(rcArea, nMargin);
  int y = 0;
  if (!AreaValueToY(*this, nArea, plot, anchor.dValue, bLog, y)) return exists;
  pPoint->x = BarToX(plot, view.F + off, view.F, view.F + view.S - 1);
  pPoint->y = y;
  return exists;
}

bool CTAObj::AnchorToPointInRange(int nArea, const RECT& rcArea, int nMargin, int nFirst, int nLast,
                                  const ToolItemAnchor& drag, POINT* pPoint, int* pState,
                                  bool bLog) const {
  if (drag.nBarPos == -1) {
    if (pState) *pState = 0;
    return false;
  }
  if (!pPoint) return false;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  int y = 0;
  if (!AreaValueToY(*this, nArea, plot, drag.dValue, bLog, y)) return false;
  pPoint->x = BarToX(plot, drag.nBarPos, nFirst, nLast);
  pPoint->y = y;
  if (pState) *pState = 1;
  return true;
}

bool CTAObj::FindBarByTime(const CStockAttr* pAttr, bool bIgnoreRange, int32_t nDate, int32_t nTime,
                           double dValue, ToolAnchor* pAnchor, bool* pVisible) const {
  SeriesView view;
  if (!pAnchor || !GetView(*this, view)) return false;
  if (nDate == kNoAnchorDate) {
    // No bar to read: the offset stays and the prices are cleared.
    pAnchor->nDate = nDate;
    pAnchor->nTime = nTime;
    pAnchor->dValue = dValue;
    pAnchor->nOpen = pAnchor->nHigh = pAnchor->nLow = pAnchor->nClose = 0;
  } else {
    CStockKey* key = KeyOf(pAttr);
    const int end = std::min(view.F + view.V + view.R, view.allocated);
    int found = -1;
    for (int i = 0; i < end && found < 0; ++i)
      if (view.hist[i].nDate == nDate && GetBarTime(key, view.hist, i) == nTime) found = i;
    if (found < 0) {
      if (pVisible) *pVisible = false;
      return true;
    }
    pAnchor->nBar = found - view.F;
    FillAnchorBar(*pAnchor, view.hist[found], nTime);
    pAnchor->dValue = dValue;
  }
  if (pVisible) {
    if (pAnchor->nBar < 0) {
      // Bars left of the view are kept visible only on intraday charts.
      const int freq = GetFrequency(KeyOf(pAttr));
      *pVisible = CFrequencyUtility::IsTick(freq) || CFrequencyUtility::IsMin(freq);
    } else {
      const double top = m_areaMax[0], bottom = m_areaMin[0];
      *pVisible =
          bIgnoreRange || !(dValue > top || dValue < bottom || (top == 0.0 && bottom == 0.0));
    }
  }
  return true;
}

bool CTAObj::MoveAnchor(const CStockAttr* pAttr, int nArea, int nAreaCount, const RECT& rcArea,
                        const ToolAnchor& cur, ToolAnchor* pOut, int nBarStep, int nPixelStep,
                        bool bLog, bool* pAtNewest, int* pState, int* pNewArea, bool* pHitBottom,
                        bool* pHitTop) const {
  SeriesView view;
  if (!pOut || !GetView(*this, view) || nArea < 0 || nArea >= AREA_COUNT) return false;
  *pOut = cur;
  if (pNewArea) *pNewArea = nArea;
  if (pHitBottom) *pHitBottom = false;
  if (pHitTop) *pHitTop = false;
  const int last = view.Last();
  if (cur.nBar >= last && nBarStep > 0) {
    if (pState) *pState = 1;
    if (pAtNewest) *pAtNewest = true;
    return true;
  }
  if (cur.nBar <= 0 && nBarStep < 0) {
    if (pState) *pState = 0;
    return true;
  }

  const int off = std::max(std::min(cur.nBar + nBarStep, last), 0);
  const QOHistData* rec = view.At(view.F + off);
  pOut->nBar = off;
  if (rec) FillAnchorBar(*pOut, *rec, GetBarTime(KeyOf(pAttr), view.hist, view.F + off));
  if (pAtNewest) *pAtNewest = off == last;
  const int32_t close = rec ? rec->nClose : 0;

  const double top = m_areaMax[nArea], bottom = m_areaMin[nArea];
  const CRect rc(rcArea.left + 1, rcArea.top, rcArea.right - 1, rcArea.bottom - 1);
  int y = 0;
  if (nPixelStep != 0) {
    y = ValueToY(pOut->dValue, rc, top, bottom, bLog) + nPixelStep;
    y = std::max(std::min(y, rcArea.bottom - 2), static_cast<int>(rcArea.top));
    pOut->dValue = YToValue(rc, y, top, bottom, bLog);
  } else if (nArea == 0) {
    pOut->dValue = close;
  } else {
    const size_t i = static_cast<size_t>(nArea - 1);
    const CTAIndicator* ind = i < m_subIndicators.size() ? m_subIndicators[i].get() : nullptr;
    if (ind && ind->GetId() == kNarrowRangeId) {
      if (top - bottom <= 2)
        pOut->dValue = 0.0;
      else if (pOut->dValue < bottom && close != TA_NO_INT)
        pOut->dValue = close;
    }
  }
  if (nBarStep == 0 || nArea != 0)
    pOut->dValue = ClampToRange(pOut->dValue, top, bottom);
  else
    pOut->dValue = close != 0 ? close : cur.dValue;

  if (nPixelStep > 0 && y >= rcArea.bottom - 2) {
    if (pHitBottom) *pHitBottom = true;
    if (pNewArea && nArea + 1 < nAreaCount) *pNewArea = nArea + 1;
  } else if (nPixelStep < 0 && y <= rcArea.top) {
    if (pHitTop) *pHitTop = true;
    if (pNewArea && nArea > 0) *pNewArea = nArea - 1;
  }
  if (pState) *pState = 2;
  return !(*pOut == cur);
}

bool CTAObj::DragAnchor(int nArea, int nScrollMax, const RECT& rcArea, int nMargin,
                        const ToolItemAnchor& src, ToolItemAnchor* pOut, POINT ptPrev,
                        POINT* pPtNew, bool* pAtNewest, int* pState, int* pNewArea,
                        bool* pHitBottom, bool* pHitTop, bool bLog) const {
  SeriesView view;
  if (!pOut || !pPtNew || !GetView(*this, view) || nArea < 0 || nArea >= AREA_COUNT) return false;
  *pOut = src;
  if (pNewArea) *pNewArea = nArea;
  if (pHitBottom) *pHitBottom = false;
  if (pHitTop) *pHitTop = false;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  double before = 0.0, after = 0.0;
  if (!AreaYToValue(*this, nArea, plot, ptPrev.y, bLog, before) ||
      !AreaYToValue(*this, nArea, plot, pPtNew->y, bLog, after))
    return false;
  const int slotChange =
      XToBarOffset(plot, pPtNew->x, view.S) - XToBarOffset(plot, ptPrev.x, view.S);
  const int last = view.Last();
  if (src.nBarPos >= last && slotChange > 0) {
    if (pState) *pState = 0;
    if (pAtNewest) *pAtNewest = true;
    return true;
  }
  if (src.nBarPos <= 0 && slotChange < 0) {
    if (pState) *pState = 1;
    return true;
  }

  const int moved = src.nBarPos + slotChange;
  pOut->nBarPos = std::max(std::min(moved, last), 0);
  if (pAtNewest) *pAtNewest = pOut->nBarPos == last;
  pOut->dValue += after - before;
  if (nArea == 0) pOut->dValue = std::max(pOut->dValue, 0.0);

  // The pointer may not leave the scroll range: it is held on the edge bar.
  bool inside = true;
  const int maxOffset = nScrollMax - m_rightIndex;
  if (moved > maxOffset || moved < 0) {
    pOut->nBarPos = moved > maxOffset ? maxOffset : 0;
    pPtNew->x = BarToX(plot, pOut->nBarPos, 0, view.S - 1);
    inside = false;
  }

  const int dy = pPtNew->y - ptPrev.y;
  if (bLog && dy != 0) {
    int y = ValueToY(src.dValue, plot, m_areaMax[nArea], m_areaMin[nArea], bLog) + dy;
    if (y < 0) --y;
    if (nArea == 0) pOut->dValue = YToValue(plot, y, m_areaMax[0], m_areaMin[0], bLog);
    if (dy > 0 && y >= plot.bottom - 1) {
      if (pHitBottom) *pHitBottom = true;
    } else if (dy < 0 && y <= plot.top) {
      if (pHitTop) *pHitTop = true;
      if (pNewArea && nArea > 0) *pNewArea = nArea - 1;
    }
  }
  if (pState) *pState = 2;
  return inside;
}

// ---- bars by date and time ----

bool CTAObj::GetAnchorBarTime(const CStockAttr* pAttr, int nWindowFirst,
                              ToolItemAnchor* pPoint) const {
  SeriesView view;
  if (!pPoint || !GetView(*this, view)) return false;
  const int p = pPoint->nBarPos;
  if (p < nWindowFirst - view.F || p > view.V + view.R + nWindowFirst - 1) return false;
  const int i = view.F + p - nWindowFirst;
  const QOHistData* rec = i < view.F + view.V + view.A ? view.At(i) : nullptr;
  if (!rec) return false;
  pPoint->nDate = rec->nDate;
  pPoint->nTime = GetBarTime(KeyOf(pAttr), view.hist, i);
  return true;
}

bool CTAObj::GetVisibleBarXRange(const RECT& rcArea, int nMargin, RECT* pOut) const {
  SeriesView view;
  if (!pOut || !GetView(*this, view)) return false;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  *pOut = rcArea;
  pOut->left = BarToX(plot, 0, 0, view.S - 1);
  pOut->right = BarToX(plot, view.V - 1, 0, view.S - 1);
  return true;
}

bool CTAObj::IsAnchorVisible(const CStockAttr* pAttr, const ToolAnchor& anchor) const {
  SeriesView view;
  if (!GetView(*this, view)) return false;
  CStockKey* key = KeyOf(pAttr);
  const int end = std::min(view.F + view.V + view.R, view.allocated);
  for (int i = std::max(view.F, 0); i < end; ++i)
    if (view.hist[i].nDate == anchor.nDate && GetBarTime(key, view.hist, i) == anchor.nTime)
      return true;
  return false;
}

bool CTAObj::FindBarIndex(const CStockAttr* pAttr, int32_t nDate, int32_t nTime,
                          bool* pAtNewest) const {
  SeriesView view;
  if (!GetView(*this, view)) return false;
  CStockKey* key = KeyOf(pAttr);
  const int count = view.F + view.V + view.R;
  const int end = std::min(count, view.allocated);
  for (int i = 0; i < end; ++i) {
    if (view.hist[i].nDate != nDate || GetBarTime(key, view.hist, i) != nTime) continue;
    if (pAtNewest) *pAtNewest = i == count - 1;
    return true;
  }
  return false;
}

bool CTAObj::GetEdgeBarTime(const CStockAttr* pAttr, int32_t* pClose, int32_t* pDate,
                            int32_t* pTime, bool bNewest) const {
  SeriesView view;
  if (!GetView(*this, view)) return false;
  if (bNewest && view.F + view.V < 1) return false;
  const int i = bNewest ? view.F + view.V - 1 : view.F;
  const QOHistData* rec = view.At(i);
  if (!rec) return false;
  if (pClose) *pClose = rec->nClose;
  if (pDate) *pDate = rec->nDate;
  if (pTime) *pTime = GetBarTime(KeyOf(pAttr), view.hist, i);
  return true;
}

void CTAObj::SetCursorToNewest() {
  TADataSeriesRef main = GetMainData();
  if (main) m_anchorIndex = main->GetF() + main->GetV() + main->GetR() - 1;
}

bool CTAObj::GetSubChartEdgeValue(const CStockAttr* pAttr, int nSub, double* pValue, int32_t* pDate,
                                  int32_t* pTime, bool bNewest) const {
  if (nSub < 0 || nSub >= static_cast<int>(m_subIndicators.size()) || nSub + 1 >= AREA_COUNT)
    return false;
  const CTAIndicator* ind = m_subIndicators[static_cast<size_t>(nSub)].get();
  if (!ind) return false;
  int32_t close = 0, date = 0, time = 0;
  if (!GetEdgeBarTime(pAttr, &close, &date, &time, bNewest)) return false;
  if (pDate) *pDate = date;
  if (pTime) *pTime = time;
  SeriesView view;
  GetView(*this, view);
  const int index = bNewest ? view.F + view.V - 1 : view.F;
  const bool narrow = m_areaMax[nSub + 1] - m_areaMin[nSub + 1] <= 2;
  double value = 0.0;
  for (int r = std::min(index, ind->GetRowCount() - 1); r >= 0; --r) {
    const TAValueRowCRef row = ind->GetRow(r);
    if (row.GetDate() == 0) continue;
    // The narrow-range indicator shows no value in its mode 3 unless its range opened up.
    if (ind->GetId() != kNarrowRangeId || row.GetValue(2) != 3 || !narrow) value = row.GetValue(0);
    break;
  }
  if (pValue) *pValue = value == TA_NO_VALUE ? 0.0 : value;
  return true;
}
