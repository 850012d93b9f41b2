// The money-market chart as a host of the drawing tools: off the tick axis a bar of the price and
// volume areas is a minute of the chart's own series, so the cursor, the inspector and the tip
// follow the minutes the chart draws rather than the feed's trade records.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartChequeRateWnd.h"
#include "qo/tick/TickInspectorTexts.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

// Maps between screen points and bars of the minute series m_series, so that the cursor, anchors,
// tips and hit tests work on minutes. Most entry points first ask UsesMinuteBars and hand tick
// mode and other areas to CTickChartModuleWnd. On the minute path an anchor's nTime and nBar both
// hold an index into m_series, not a clock time. The anchor's dValue is a price in the price area
// but a plain y pixel in the volume area. Entries of the series can lack a time, so the code that
// steps or searches through bars skips those.
constexpr int kCrtAreaPrice = 0;
constexpr int kCrtAreaVolume = 1;

// Both 0 and INT_MIN mark a minute without a time.
bool CrtValidTime(int t) { return t != 0 && t != INT_MIN; }

// A minute has a single rate, so the four bar values are set alike.
void CrtSetBarValues(ToolAnchor* pAnchor, int nValue) {
  pAnchor->nOpen = pAnchor->nHigh = pAnchor->nLow = pAnchor->nClose = nValue;
}

// Any area other than price gives the volume rectangle, so callers must have ruled out further
// areas with UsesMinuteBars.
const CRect& CrtAreaRect(const TickLayout& l, int nArea) {
  return nArea == kCrtAreaPrice ? l.price : l.volume;
}

// Takes seconds since midnight: 34260 gives 9 hours and 571 % 60 = 31 minutes, hence "09:31", or
// "09:31:00" with seconds. Values below 1 give "--".
std::string CrtClock(int t, bool bSeconds) {
  if (t < 1 || t == INT_MIN) return "--";
  char text[16];
  if (bSeconds)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", t / 3600, t / 60 % 60);
  return text;
}

}  // namespace

BOOL CTickChartChequeRateModuleWnd::UsesMinuteBars(int nArea) const {
  return !m_bTickMode && (nArea == kCrtAreaPrice || nArea == kCrtAreaVolume) ? TRUE : FALSE;
}

// Moves by nStep, then goes on in the same direction past minutes without a time. From 100 with
// step -1, if minute 99 has no time, it lands on 98. A step beyond the range is clamped: 237 + 5
// with nLast 239 gives 239. The range must lie within the series with nFirst <= nLast, and its
// ends are accepted without a time check.
int CTickChartChequeRateModuleWnd::StepMinuteBar(int nIndex, int nStep, int nFirst,
                                                 int nLast) const {
  int index = nIndex + nStep;
  const int dir = nStep < 0 ? -1 : 1;
  while (index > nFirst && index < nLast &&
         !CrtValidTime(static_cast<int>(m_series.times[static_cast<size_t>(index)])))
    index += dir;
  return std::clamp(index, nFirst, nLast);
}

// Scans inward from both ends for the first and last minute with a time, and sets the rectangle's
// left and right to their x positions. With no such minute both indexes are -1 and the rectangle
// is zeroed, so callers test the index before using the span.
RECT* CTickChartChequeRateModuleWnd::GetVisibleBarRange(RECT* pOut, const RECT& area, int nArea,
                                                        int* pFirst, int* pLast) {
  if (!UsesMinuteBars(nArea))
    return CTickChartModuleWnd::GetVisibleBarRange(pOut, area, nArea, pFirst, pLast);
  *pOut = area;
  int first = -1, last = -1;
  const int n = m_series.Count();
  for (int i = 0; i < n && first < 0; ++i)
    if (CrtValidTime(static_cast<int>(m_series.times[static_cast<size_t>(i)]))) first = i;
  for (int i = n - 1; i >= 0 && last < 0; --i)
    if (CrtValidTime(static_cast<int>(m_series.times[static_cast<size_t>(i)]))) last = i;
  if (!GetStockKey() || first < 0) {
    *pOut = RECT{};
  } else {
    pOut->left = XOfTime(area, static_cast<int>(m_series.times[static_cast<size_t>(first)]), FALSE);
    pOut->right = XOfTime(area, static_cast<int>(m_series.times[static_cast<size_t>(last)]), FALSE);
  }
  if (pFirst) *pFirst = first;
  if (pLast) *pLast = last;
  return pOut;
}

BOOL CTickChartChequeRateModuleWnd::PointToAnchor(int nArea, const POINT* pPoint,
                                                  ToolAnchor* pAnchor) {
  if (!UsesMinuteBars(nArea)) return CTickChartModuleWnd::PointToAnchor(nArea, pPoint, pAnchor);
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!key || !pPoint || !pAnchor || !GetToolLayout(nullptr, &l)) return FALSE;
  const CRect rc = CrtAreaRect(l, nArea);
  int first = -1, last = -1;
  RECT spanRect{};
  GetVisibleBarRange(&spanRect, rc, nArea, &first, &last);
  const CRect span(spanRect);
  if (rc.IsRectEmpty() || first < 0) return FALSE;
  const int date = GetTradingDate(key);
  if (date == 0) return FALSE;
  const int x = pPoint->x;
  int index = last;
  // Left of the drawn minutes the first one is taken, and right of them the last. In between the
  // nearest is looked up, with the last as fallback if the search finds none.
  if (x < span.left)
    index = first;
  else if (x <= span.right && (!NearestTickAtX(key, rc, x, &index) || index < 0))
    index = last;
  pAnchor->nDate = date;
  pAnchor->nTime = pAnchor->nBar = index;
  const int y = pPoint->y;
  if (nArea == kCrtAreaPrice) {
    PricePaintFrame frame;
    if (!GetToolPriceFrame(key, rc, &frame)) return FALSE;
    // y is clamped into the area before it is converted, so dragging above the chart yields the
    // price at the top edge.
    pAnchor->dValue = ToolPriceOfY(frame, std::clamp<int>(y, rc.top, rc.bottom));
    CrtSetBarValues(pAnchor, static_cast<int>(pAnchor->dValue));
  } else {
    // The bar values keep the raw y while dValue is held inside the area, whose bottom row is
    // excluded.
    CrtSetBarValues(pAnchor, y);
    pAnchor->dValue = std::clamp<int>(y, rc.top, rc.bottom - 1);
  }
  // The anchor is already filled in when this returns FALSE for a point above or below the area,
  // so a caller may still use the clamped position.
  return y >= rc.top && y <= rc.bottom ? TRUE : FALSE;
}

// Returns whether the anchor's index exists in the series; pInside tells separately whether its
// value lies in the area's height. Outside exact mode a missing index still gets an x from the
// nearest end: 250 in a series of 240 is placed at 239, yet the result is FALSE. In exact mode
// pOut->x is then left untouched.
BOOL CTickChartChequeRateModuleWnd::MinuteAnchorToXY(int nArea, const ToolAnchor& anchor,
                                                     POINT* pOut, int nMode, BOOL* pInside) {
  *pInside = FALSE;
  TickLayout l;
  if (!GetStockKey() || !GetToolLayout(nullptr, &l)) return FALSE;
  const CRect rc = CrtAreaRect(l, nArea);
  const int n = m_series.Count();
  int index = anchor.nTime;
  const BOOL found = index >= 0 && index < n ? TRUE : FALSE;
  const bool useEnd = nMode != kAnchorExact && n > 0;
  if (!found && useEnd) index = std::clamp(index, 0, n - 1);
  if (found || useEnd)
    pOut->x = XOfTime(rc, static_cast<int>(m_series.times[static_cast<size_t>(index)]), FALSE);
  if (nArea == kCrtAreaPrice) {
    *pInside = PriceToAreaY(anchor.dValue, pOut, TRUE, rc);
  } else {
    const double v = anchor.dValue;
    *pInside = v >= rc.top && v < rc.bottom ? TRUE : FALSE;
    pOut->y =
        std::clamp(static_cast<int>(v), static_cast<int>(rc.top), static_cast<int>(rc.bottom) - 1);
  }
  return found;
}

BOOL CTickChartChequeRateModuleWnd::AnchorToPoint(int nArea, POINT* pPoint,
                                                  const ToolAnchor* pAnchor, bool bClamp,
                                                  int* pInside) {
  if (!UsesMinuteBars(nArea))
    return CTickChartModuleWnd::AnchorToPoint(nArea, pPoint, pAnchor, bClamp, pInside);
  if (pInside) *pInside = FALSE;
  if (!pPoint || !pAnchor) return FALSE;
  BOOL inside = FALSE;
  const BOOL found =
      MinuteAnchorToXY(nArea, *pAnchor, pPoint, bClamp ? kAnchorClamp : kAnchorExact, &inside);
  // Inside requires both an existing minute and a visible value.
  if (pInside) *pInside = found && inside;
  return found;
}

BOOL CTickChartChequeRateModuleWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor,
                                                         POINT* pPoint) {
  if (!UsesMinuteBars(nArea))
    return CTickChartModuleWnd::AnchorToPointClamped(nArea, pAnchor, pPoint);
  if (!pPoint || !pAnchor) return FALSE;
  BOOL inside = FALSE;
  const BOOL found = MinuteAnchorToXY(nArea, *pAnchor, pPoint, kAnchorNearest, &inside);
  // pPoint holds the nearest position even when the result is FALSE.
  return found && inside;
}

BOOL CTickChartChequeRateModuleWnd::FindAnchor(int nArea, int nFreq, int nDate, int nIndex,
                                               double dValue, ToolAnchor* pAnchor, int* pInside) {
  if (!UsesMinuteBars(nArea))
    return CTickChartModuleWnd::FindAnchor(nArea, nFreq, nDate, nIndex, dValue, pAnchor, pInside);
  if (pInside) *pInside = FALSE;
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (nDate == 0 || !key || !pAnchor || !GetToolLayout(nullptr, &l)) return FALSE;
  const int today = GetTradingDate(key);
  if (today == 0) return FALSE;
  // The current trading date is written before the comparison, so an anchor from another day comes
  // back with today's date and a FALSE result.
  pAnchor->nDate = today;
  if (today != nDate) return FALSE;
  const CRect rc = CrtAreaRect(l, nArea);
  const int n = m_series.Count();
  const BOOL found = nIndex >= 0 && nIndex < n ? TRUE : FALSE;
  // An index out of range is clamped so that the anchor stays usable, but the price bar values
  // become INT_MIN and the result is FALSE.
  const int index = n > 0 ? std::clamp(nIndex, 0, n - 1) : nIndex;
  pAnchor->nTime = pAnchor->nBar = index;
  pAnchor->dValue = dValue;
  BOOL inside = FALSE;
  if (nArea == kCrtAreaPrice) {
    // No point is requested here; the call only tells whether the value is in view.
    inside = PriceToAreaY(dValue, nullptr, FALSE, rc);
    CrtSetBarValues(pAnchor,
                    found ? static_cast<int>(m_series.rates[static_cast<size_t>(index)]) : INT_MIN);
  } else {
    inside = dValue >= rc.top && dValue < rc.bottom ? TRUE : FALSE;
    CrtSetBarValues(pAnchor, static_cast<int>(dValue));
  }
  if (pInside) *pInside = found && inside;
  return found;
}

// Moves an anchor by dx minutes, or by dy in value when dx is 0; with both given, dy is ignored.
// Returns TRUE only if the anchor really changed.
BOOL CTickChartChequeRateModuleWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo,
                                               int dx, int dy, int* pNewArea, bool* pPastTop,
                                               bool* pPastBottom) {
  if (!UsesMinuteBars(nArea))
    return CTickChartModuleWnd::MoveAnchor(nArea, pFrom, pTo, dx, dy, pNewArea, pPastTop,
                                           pPastBottom);
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!pFrom || !pTo || !key || !GetToolLayout(nullptr, &l)) return FALSE;
  // Working on copies lets pFrom and pTo be the same anchor.
  const ToolAnchor in = *pFrom;
  ToolAnchor out = in;
  const CRect rc = CrtAreaRect(l, nArea);
  const int n = m_series.Count();
  auto rateOf = [&](int i) {
    return i >= 0 && i < n ? static_cast<int>(m_series.rates[static_cast<size_t>(i)]) : INT_MIN;
  };
  if (pNewArea) *pNewArea = nArea;
  if (pPastTop) *pPastTop = false;
  if (pPastBottom) *pPastBottom = false;
  if (dx != 0) {
    if (n > 0) {
      int first = 0, last = n - 1;
      RECT span{};
      GetVisibleBarRange(&span, rc, nArea, &first, &last);
      // When no minute has a time, the whole series serves as the range, so that the clamp below
      // gets valid bounds.
      if (first < 0 || last < 0) {
        first = 0;
        last = n - 1;
      }
      const int index = StepMinuteBar(std::clamp(in.nTime, first, last), dx, first, last);
      out.nBar = out.nTime = index;
      // Moving sideways in the price area snaps the value to the new minute's rate, while in the
      // volume area the y value stays put.
      if (nArea == kCrtAreaPrice) out.dValue = rateOf(index);
    }
  } else {
    // Only the price and volume areas come here: the volume area's bottom passes on as well.
    out.dValue = StepAnchorValue(nArea, rc, in.dValue, dy, pNewArea, pPastTop, pPastBottom);
  }
  if (!(out == in)) {
    out.nDate = GetTradingDate(key);
    if (nArea != kCrtAreaPrice) {
      CrtSetBarValues(&out, static_cast<int>(out.dValue));
    } else {
      const int rate = rateOf(out.nTime);
      // A minute without a positive rate can't carry a price anchor, so the whole move is undone
      // and the result is FALSE.
      if (rate > 0)
        CrtSetBarValues(&out, rate);
      else
        out = in;
    }
  }
  *pTo = out;
  SetCursorAtLastBar(IsLastBarAnchor(nArea, in.nDate, in.nTime));
  return !(out == in) ? TRUE : FALSE;
}

BOOL CTickChartChequeRateModuleWnd::IsLastBarAnchor(int nArea, int nDate, int nIndex) {
  if (!UsesMinuteBars(nArea)) return CTickChartModuleWnd::IsLastBarAnchor(nArea, nDate, nIndex);
  CStockKey* key = GetStockKey();
  if (!key || GetTradingDate(key) != nDate) return FALSE;
  // With 240 minutes only index 239 qualifies, and an empty series has no last bar.
  return m_series.Count() > 0 && nIndex + 1 == m_series.Count() ? TRUE : FALSE;
}

BOOL CTickChartChequeRateModuleWnd::MoveCursorToLastBar(BOOL bActivate) {
  if (m_bTickMode) return CTickChartModuleWnd::MoveCursorToLastBar(bActivate);
  CStockKey* key = GetStockKey();
  const int date = GetTradingDate(key);
  const int n = m_series.Count();
  if (!key || date == 0 || n == 0) return FALSE;
  if (bActivate) ActivateTool();
  // The cursor is placed on the last minute's rate before it is shown.
  MoveToolCursor(1, bActivate, static_cast<int>(m_series.rates[static_cast<size_t>(n - 1)]), date,
                 n - 1);
  ShowToolCursor(1, bActivate);
  SetCursorAtLastBar(TRUE);
  return TRUE;
}

// Narrows the index range around nTime by reading the minute times instead of feed records. The
// range must already lie in the series: for 240 minutes a *pHi of 239 is accepted and 240 is
// refused, which also rejects an empty series for any *pHi from 0 up.
BOOL CTickChartChequeRateModuleWnd::NarrowTickRange(CStockKey* pKey, int nTime, int* pLo,
                                                    int* pHi) {
  const int n = m_series.Count();
  if (!pKey || !pLo || !pHi || *pLo < 0 || *pHi >= n) return FALSE;
  return TickNarrowRange(
      MakeTimeSeries(
          n,
          [this](int i) { return static_cast<int32_t>(m_series.times[static_cast<size_t>(i)]); }),
      nTime, pLo, pHi);
}

BOOL CTickChartChequeRateModuleWnd::GetYValueText(int nArea, CStockKey* pKey, double dValue,
                                                  int nIndex, std::string* pValueText,
                                                  std::string* pTimeText, BOOL bWithUnit) {
  // The base class fills both texts first. The minute path then replaces the time, and the value
  // only in the price area, so the volume text stays as the base made it.
  if (!CTickChartModuleWnd::GetYValueText(nArea, pKey, dValue, nIndex, pValueText, pTimeText,
                                          bWithUnit))
    return FALSE;
  if (!UsesMinuteBars(nArea)) return TRUE;
  if (nArea == kCrtAreaPrice) *pValueText = FormatScalePrice(pKey, dValue);
  const int t = nIndex >= 0 && nIndex < m_series.Count()
                    ? static_cast<int>(m_series.times[static_cast<size_t>(nIndex)])
                    : INT_MIN;
  *pTimeText = t < 1 || t == INT_MIN ? "--:--" : CrtClock(t, false);
  return TRUE;
}

void CTickChartChequeRateModuleWnd::GetAnchorTipText(int nArea, const ToolAnchor* pAnchor,
                                                     std::string* pText) {
  if (!UsesMinuteBars(nArea)) {
    CTickChartModuleWnd::GetAnchorTipText(nArea, pAnchor, pText);
    return;
  }
  CStockKey* key = GetStockKey();
  const int b = pAnchor ? pAnchor->nTime : -1;
  // An index outside the series leaves *pText as it was.
  if (!pText || !key || b < 0 || b >= m_series.Count()) return;
  const size_t i = static_cast<size_t>(b);
  // The minute's rate and the day's first, high and low are scaled as the rate row.
  auto rateText = [&](int rate) {
    // Zero and negative rates mean no rate and show as dashes, so they never reach the
    // multiplication.
    if (rate < 1 || rate == INT_MIN) return std::string("--");
    std::string text;
    key->GetPriceString(rate * chequerate::kRateToPrice, text, 0);
    return chequerate::AsFourDecimals(text);
  };
  auto number = [&](double value, int field) {
    std::string text;
    // Negative volumes are shown as 0.
    FormatKeyFieldNumber(key, &text, value < 0 ? 0 : value, field);
    return text;
  };
  std::string name;
  key->GetName(name);
  // The template takes its arguments by position, so the empty eighth entry has to stay to keep
  // the total volume in ninth place.
  const std::vector<std::string> args{name,
                                      CrtClock(static_cast<int>(m_series.times[i]), false),
                                      rateText(static_cast<int>(m_series.rates[i])),
                                      number(m_series.volumes[i], FIELD_TICK_VOLUME),
                                      rateText(m_series.firstRate),
                                      rateText(m_series.highRate),
                                      rateText(m_series.lowRate),
                                      std::string(),
                                      number(m_series.totals[i], FIELD_TOTAL_VOLUME)};
  *pText = tick_texts::FillTemplate(win::LoadStringText(tick_texts::kBarTip), args);
}

// Tests the stretch of line ending at the first minute at or after x. FALSE means the test
// couldn't be made; otherwise the answer is in *pHit, and TRUE with *pHit at 0 is a plain miss.
BOOL CTickChartChequeRateModuleWnd::HitTestMinuteLine(CStockKey* pKey, const RECT& area,
                                                      const RECT& hit, int x, int* pHit) {
  *pHit = 0;
  PricePaintFrame frame;
  if (!pKey || !GetToolPriceFrame(pKey, area, &frame)) return FALSE;
  int index = -1;
  if (!TickAtOrAfterX(pKey, area, x, &index) || index < 0) return TRUE;
  auto pointOf = [&](int i) {
    return POINT{XOfTime(area, static_cast<int>(m_series.times[static_cast<size_t>(i)]), FALSE),
                 static_cast<int>(ToolYOfPrice(
                     frame, static_cast<int>(m_series.rates[static_cast<size_t>(i)])))};
  };
  // Right and bottom edges are exclusive, as is usual for a RECT.
  auto inHit = [&](const POINT& p) {
    return p.x >= hit.left && p.x < hit.right && p.y >= hit.top && p.y < hit.bottom;
  };
  const POINT p0 = pointOf(index);
  if (inHit(p0)) return *pHit = 1, TRUE;
  // p1.x serves as the "not found" mark while the loop looks back for the previous minute with
  // both a time and a positive rate. If the hit minute is 50 and 49 has rate 0, the segment runs
  // from 48 to 50, bridging the gap.
  POINT p1{INT_MIN, INT_MIN};
  for (int i = index - 1; i >= 0 && p1.x == INT_MIN; --i)
    if (CrtValidTime(static_cast<int>(m_series.times[static_cast<size_t>(i)])) &&
        m_series.rates[static_cast<size_t>(i)] > 0)
      p1 = pointOf(i);
  if (p1.x == INT_MIN) {
    // The line starts at the first session's start on the reference rate.
    if (m_sessionStarts.empty()) return TRUE;
    p1 = POINT{XOfTime(area, static_cast<int>(m_sessionStarts[0]), FALSE),
               static_cast<int>(ToolYOfPrice(frame, frame.nRefPrice))};
  }
  // When both points coincide the segment test is skipped, since the point has already been tested
  // on its own.
  if (inHit(p1) ||
      ((p1.x != p0.x || p1.y != p0.y) && SegmentCrossesRect(p1.x, p1.y, p0.x, p0.y, hit)))
    *pHit = 1;
  return TRUE;
}
