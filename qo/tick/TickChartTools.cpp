// The intraday chart as a host of the drawing tools: its three areas, the bar and value under a
// point, where an anchor lies on screen, how the arrow keys move an anchor, and the tool cursor
// kept on the newest tick.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>

#include "feed/Fields.h"
#include "qo/chart/ToolMgr.h"
#include "qo/tick/TickChartAxisDetail.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickIndicatorCalc.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"

namespace {

constexpr int kTtAreaPrice = 0;
constexpr int kTtAreaVolume = 1;
constexpr int kTtAreaIndicator = 2;
constexpr int kTtAreaCount = 3;
constexpr const char* kTtAreaKeys[kTtAreaCount] = {"1", "2", "3"};

bool TtValidArea(int nArea) { return nArea >= 0 && nArea < kTtAreaCount; }
// Seconds of the day, where 0 is rejected and 86400 is the last value accepted.
bool TtValidTime(int t) { return t >= 1 && t <= 86400; }
// Tick fields can hold 0 or INT_MIN where there is no value, so both count as missing here and in
// TtHasPrice.
bool TtHasTime(int t) { return t != 0 && t != INT_MIN; }
bool TtHasPrice(int p) { return p != 0 && p != INT_MIN; }

// Every index other than price and volume yields the indicator rectangle, so callers check
// TtValidArea first or pass a constant. The reference points into l and lives only as long as it
// does.
const CRect& TtAreaRect(const TickLayout& l, int nArea) {
  return nArea == kTtAreaPrice ? l.price : nArea == kTtAreaVolume ? l.volume : l.indicator;
}

// The same number in the anchor's four bar values.
void TtSetBarValues(ToolAnchor* pAnchor, int nValue) {
  pAnchor->nOpen = pAnchor->nHigh = pAnchor->nLow = pAnchor->nClose = nValue;
}

// A price as the tools store it: the double rounded to an integer.
int TtPriceOf(double dValue) {
  // The cast drops the fraction; the 0.0001 only lifts values a hair below a whole number.
  // 99.99995 becomes 100, while 99.5 becomes 99.
  return static_cast<int>(dValue >= 0 ? dValue + 0.0001 : dValue - 0.0001);
}

}  // namespace

// ---- Layout, frames and series ----

BOOL CTickChartWnd::GetToolLayout(CDC* pDC, TickLayout* pOut) {
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  if (!CalcLayout(pDC, client, pOut)) return FALSE;
  // Only the three data areas are inset, not l.chart, so a point can lie in the chart and still
  // hit no area.
  InsetDataAreas(&pOut->price, &pOut->volume, &pOut->indicator, nullptr);
  return TRUE;
}

// The price range and reference may already be written when this fails, while the two rectangles
// are set only on success, so use pFrame only after TRUE.
BOOL CTickChartWnd::GetToolPriceFrame(CStockKey* pKey, const RECT& priceArea,
                                      PricePaintFrame* pFrame) {
  RECT upper{}, lower{};
  if (!pKey || !GetPricePaintFrame(pKey, priceArea, &upper, &lower, &pFrame->nTop,
                                   &pFrame->nBottom, &pFrame->nRefPrice, &pFrame->bSingle))
    return FALSE;
  pFrame->rcUpper = upper;
  pFrame->rcLower = lower;
  return TRUE;
}

// Takes the same frame values as ToolPriceOfY, so a price can be turned into a pixel row, shifted
// and turned back. StepPrice depends on using one frame for both directions.
double CTickChartWnd::ToolYOfPrice(const PricePaintFrame& f, double dPrice) const {
  return YOfPriceD(dPrice, f.rcUpper, f.rcLower, f.nRefPrice, f.nTop, f.nBottom, f.bSingle);
}

double CTickChartWnd::ToolPriceOfY(const PricePaintFrame& f, double y) const {
  return PriceOfY(y, f.rcUpper, f.rcLower, f.nRefPrice, f.nTop, f.nBottom, f.bSingle);
}

BOOL CTickChartWnd::IsTickAxis() const {
  const CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  const int chart = mode->GetChart();
  // Chart 3 has a tick axis whatever m_bTickMode says; chart 1 has one only in tick mode. This
  // picks between tick points and minute points for the indicator, so it can differ from
  // m_bTickMode alone.
  return chart == 3 || (chart == 1 && m_bTickMode) ? TRUE : FALSE;
}

BOOL CTickChartWnd::HasAvgTickList() {
  CStockKey* key = GetStockKey();
  return key && GetTickRecordCount(key, 55) > 0 ? TRUE : FALSE;
}

// Picks the tick or minute points and wraps them as a series. The series reads through the raw
// points pointer of m_pIndicatorCalc, so use it only while those points stay in place. With no
// calculator or no points, both indexes are -1 and the result is FALSE.
BOOL CTickChartWnd::GetToolIndicatorRange(TickSeries* pSeries, int* pFirst, int* pLast) {
  *pFirst = *pLast = -1;
  const CTickIndicatorCalc* calc = m_pIndicatorCalc.get();
  if (!calc) return FALSE;
  if (IsTickAxis()) {
    const TickIndicatorPoint* points = calc->GetTickPoints();
    *pSeries = MakeTimeSeries(points ? calc->GetTickPointCount() : 0,
                              [points](int i) { return points[i].time; });
  } else {
    const MinuteIndicatorPoint* points = calc->GetMinutePoints();
    *pSeries = MakeTimeSeries(points ? calc->GetMinutePointCount() : 0,
                              [points](int i) { return points[i].time; });
  }
  if (pSeries->count <= 0) return FALSE;
  *pFirst = 0;
  *pLast = pSeries->count - 1;
  const BOOL ok = IsTickAxis() ? CalcVisibleRange(nullptr, pSeries, pFirst, pLast)
                               : CalcLongVisibleRange(nullptr, pSeries, pFirst, pLast);
  if (!ok) return FALSE;
  // The range never names a point the series lacks.
  if (*pFirst < 0 || *pLast < 0 || *pLast < *pFirst || *pLast >= pSeries->count) return FALSE;
  return TRUE;
}

// Turns a cursor index into a tick record index. Outside the indicator area the index already is
// one and comes back unchanged; in the indicator area it is a point index, which is matched to a
// tick through the point's time.
int CTickChartWnd::GetCursorValue(int nIndex) {
  CToolMgr* tools = GetToolMgr();
  const int area = tools ? tools->GetActiveArea(this) : -1;
  if (area < 0 || area > 2) return nIndex;
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!key || !GetToolLayout(nullptr, &l) || area != 2 || !m_pIndicatorCalc) return nIndex;
  TickSeries series;
  int first = -1, last = -1;
  if (!GetToolIndicatorRange(&series, &first, &last)) return nIndex;
  // An index beyond the points gives -1, unlike the earlier exits, which hand nIndex back.
  if (nIndex < 0 || nIndex >= series.count) return -1;
  const int time = series.time(nIndex);
  if (IsTickAxis()) return FirstVisibleTickAtOrAfter(key, time);
  int found = -1;
  // On a time axis the tick is looked up from both the time and its x in the price area, since
  // points and ticks have separate indexes.
  return TickOfTime(key, l.price, XOfTime(l.price, time, FALSE), time, &found) ? found : -1;
}

// A tick axis places a point by its slot, a time axis by the clock. The const_cast is there
// because XOfTime is not a const method.
int CTickChartWnd::ToolIndicatorX(const RECT& area, int nTime) const {
  if (IsTickAxis()) return XOfSlotTime(area, nTime);
  return const_cast<CTickChartWnd*>(this)->XOfTime(area, nTime, FALSE);
}

int CTickChartWnd::GetTradingDate(CStockKey* pKey) {
  if (!pKey) return 0;
  const int stamp = GetQuoteField(pKey, FIELD_QUOTE_DATE);
  if (stamp == 0 || stamp == INT_MIN) return 0;
  // Going through uint32_t keeps a stamp above INT_MAX, which arrives as a negative int, from
  // becoming a time before 1970.
  const time_t t = static_cast<time_t>(static_cast<uint32_t>(stamp));
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  // Packs the local date as year, month and day digits; tm_year counts from 1900 and tm_mon from
  // 0. Callers take 0 to mean that no trading date is known.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int CTickChartWnd::FirstVisibleTickAtOrAfter(CStockKey* pKey, int nTime) {
  const int n = GetTickRecordCount(pKey, m_nTickListKind);
  // Scans forward from the first visible record, so a match that has scrolled off to the left is
  // not returned. A record with time 0 never matches a positive nTime.
  for (int i = std::max(m_nFirstVisibleTick, 0); i < n; ++i)
    if (GetTickField(pKey, m_nTickListKind, i, FIELD_TIME) >= nTime) return i;
  return -1;
}

// ---- Areas ----

BOOL CTickChartWnd::GetAreaRect(RECT* pRect, int /*nArea*/) {
  // The area index is ignored: every area gets the rectangle of the whole chart.
  if (!pRect) return FALSE;
  return GetChartRect(nullptr, pRect);
}

int CTickChartWnd::GetAreaCount() const {
  return 1 + (m_nVolumeMode != 0 ? 1 : 0) + (m_bIndicatorShown ? 1 : 0);
}

// For an invalid area the key is still filled with that of the price area, so only the return
// value tells whether nArea was good.
BOOL CTickChartWnd::GetAreaKey(int nArea, std::string* pKey) const {
  if (!pKey) return FALSE;
  *pKey = TtValidArea(nArea) ? kTtAreaKeys[nArea] : kTtAreaKeys[0];
  return TtValidArea(nArea) ? TRUE : FALSE;
}

int CTickChartWnd::FindAreaByKey(const char* pKey, bool /*bFlag*/) const {
  if (!pKey) return -1;
  for (int i = 0; i < kTtAreaCount; ++i)
    if (std::strcmp(pKey, kTtAreaKeys[i]) == 0) return i;
  return -1;
}

// Narrows a copy of area horizontally to its first and last bar and returns pOut; top and bottom
// stay unless the result is emptied. Indexes are tick records for price and volume, points for the
// indicator, and -1 where nothing was found. pFirst and pLast may be null.
RECT* CTickChartWnd::GetVisibleBarRange(RECT* pOut, const RECT& area, int nArea, int* pFirst,
                                        int* pLast) {
  *pOut = area;
  int first = -1, last = -1;
  auto done = [&]() {
    if (pFirst) *pFirst = first;
    if (pLast) *pLast = last;
    return pOut;
  };
  if (!TtValidArea(nArea)) return done();
  CStockKey* key = GetStockKey();
  const int n = key ? GetTickRecordCount(key, m_nTickListKind) : 0;
  if (!key || (m_bTickMode && n <= 0)) {
    *pOut = RECT{};
    return done();
  }
  if (nArea != kTtAreaIndicator) {
    // In tick mode the left edge stays that of the area, and only the right edge moves in to the
    // newest tick.
    if (m_bTickMode) {
      first = m_nFirstVisibleTick;
      last = n - 1;
      pOut->right = XOfVisibleTick(area, last);
      return done();
    }
    // Records without a time are trimmed from both ends only. Times 0, 34200, 0, 34260, 0 give
    // first 1 and last 3, and the untimed record between them stays in the range.
    for (int i = 0; i < n; ++i)
      if (TtHasTime(GetTickField(key, m_nTickListKind, i, FIELD_TIME))) {
        first = i;
        break;
      }
    for (int i = n - 1; i >= 0; --i)
      if (TtHasTime(GetTickField(key, m_nTickListKind, i, FIELD_TIME))) {
        last = i;
        break;
      }
    if (first < 0) {
      *pOut = RECT{};
      return done();
    }
    auto xOf = [&](int i) {
      int t = GetTickField(key, m_nTickListKind, i, FIELD_TIME);
      // Volume is placed by whole minutes, so a tick at 34265 is drawn at 34260. AnchorToXY does
      // the same, which keeps span and anchors aligned.
      if (nArea == kTtAreaVolume) t -= t % 60;
      return XOfTime(area, t, FALSE);
    };
    pOut->left = xOf(first);
    pOut->right = xOf(last);
    return done();
  }
  if (!m_pIndicatorCalc) {
    *pOut = RECT{};
    return done();
  }
  TickSeries series;
  if (!GetToolIndicatorRange(&series, &first, &last)) {
    if (first < 0 || last < 0) {
      // No points, or no range: the area itself.
      first = last = -1;
    }
    return done();
  }
  // The rectangle is emptied here but first and last keep their values, which lets PointToAnchor
  // tell this case from a single bar.
  if (!TtValidTime(series.time(last))) {
    *pOut = RECT{};
    return done();
  }
  pOut->left = ToolIndicatorX(area, series.time(first));
  pOut->right = ToolIndicatorX(area, series.time(last));
  return done();
}

// Tests the point against the areas directly and, with bNearest, falls back to its row when it
// lies outside the chart. pInfo gets its rectangles only on a direct hit; the row fallback leaves
// them untouched.
int CTickChartWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bNearest) {
  if (!pPoint) return -1;
  TickLayout l;
  if (!GetToolLayout(nullptr, &l)) return -1;
  if (pInfo) pInfo->nFreqCode = 1;
  if (l.chart.PtInRect(*pPoint)) {
    // Should two rectangles overlap, the first in this order wins, so price goes before volume.
    for (int area : {kTtAreaPrice, kTtAreaVolume, kTtAreaIndicator}) {
      const CRect& rc = TtAreaRect(l, area);
      if (rc.IsRectEmpty() || !rc.PtInRect(*pPoint)) continue;
      if (pInfo) {
        pInfo->rcArea = rc;
        RECT span{};
        GetVisibleBarRange(&span, rc, area, nullptr, nullptr);
        pInfo->rcPlot = span;
      }
      return area;
    }
    // A point inside the chart but between the inset areas belongs to none, even with bNearest.
    return -1;
  }
  if (!bNearest) return -1;
  const int y = pPoint->y;
  if (y < l.chart.top) return kTtAreaPrice;
  if (y >= l.chart.bottom) {
    // The area that closes the chart at its bottom.
    for (int area : {kTtAreaPrice, kTtAreaIndicator, kTtAreaVolume}) {
      const CRect& rc = TtAreaRect(l, area);
      if (!rc.IsRectEmpty() && rc.bottom == l.chart.bottom) return area;
    }
    return -1;
  }
  auto inRows = [y](const CRect& rc) { return !rc.IsRectEmpty() && y >= rc.top && y < rc.bottom; };
  if (inRows(l.price)) return kTtAreaPrice;
  if (inRows(l.indicator)) return kTtAreaIndicator;
  // Every row outside price and indicator counts as volume, without a test of the volume
  // rectangle.
  return kTtAreaVolume;
}

BOOL CTickChartWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  if (!TtValidArea(nArea)) return FALSE;
  TickLayout l;
  if (!GetToolLayout(nullptr, &l)) return FALSE;
  // With a null pInfo the call merely checks that the index is valid and a layout can be made.
  if (!pInfo) return TRUE;
  const CRect& rc = TtAreaRect(l, nArea);
  pInfo->rcArea = rc;
  RECT span{};
  GetVisibleBarRange(&span, rc, nArea, nullptr, nullptr);
  pInfo->rcPlot = span;
  pInfo->nFreqCode = 1;
  return TRUE;
}

// Gives the area above or below, or nArea itself when there is none. Callers compare the result
// with the area they passed to learn whether a border can be crossed.
int CTickChartWnd::NextArea(int nArea, BOOL bUp) const {
  // GetAreaCount counts volume in every non-zero mode, but only mode 1 makes it a stop here. In
  // other modes a step down from price goes to the indicator if that is shown.
  const BOOL ownVolume = m_nVolumeMode == 1;
  switch (nArea) {
    case kTtAreaPrice:
      if (bUp) return kTtAreaPrice;
      return ownVolume ? kTtAreaVolume : m_bIndicatorShown ? kTtAreaIndicator : kTtAreaPrice;
    case kTtAreaVolume:
      if (bUp) return kTtAreaPrice;
      return m_bIndicatorShown ? kTtAreaIndicator : kTtAreaVolume;
    case kTtAreaIndicator:
      if (bUp) return ownVolume ? kTtAreaVolume : kTtAreaPrice;
      return kTtAreaIndicator;
    default:
      return nArea;
  }
}

// ---- Anchors ----

BOOL CTickChartWnd::PriceToAreaY(double dPrice, POINT* pOut, BOOL bSetY, const RECT& priceArea) {
  const int price = TtPriceOf(dPrice);
  const BOOL inside = price >= m_nPriceMin && price <= m_nPriceMax ? TRUE : FALSE;
  if (bSetY && pOut) {
    PricePaintFrame frame;
    if (inside && GetToolPriceFrame(GetStockKey(), priceArea, &frame))
      pOut->y = static_cast<int>(ToolYOfPrice(frame, price));
    else
      pOut->y = priceArea.bottom;
  }
  return inside;
}

// Fills an anchor from a screen point: x selects the bar, y the value. Despite its name, nTime
// receives a record or point index, not a clock time. FALSE can mean a failure, but also a
// complete anchor whose y was outside the area, and pAnchor may be partly written after a failure.
BOOL CTickChartWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!key || !pPoint || !pAnchor || !TtValidArea(nArea) || !GetToolLayout(nullptr, &l))
    return FALSE;
  const CRect rc = TtAreaRect(l, nArea);
  int first = -1, last = -1;
  RECT spanRect{};
  GetVisibleBarRange(&spanRect, rc, nArea, &first, &last);
  const CRect span(spanRect);
  // A single bar gives a span of zero width, which counts as empty; first equal to last lets that
  // case through.
  if (rc.IsRectEmpty() || (span.IsRectEmpty() && first != last)) return FALSE;
  const int date = GetTradingDate(key);
  if (date == 0) return FALSE;
  pAnchor->nDate = date;
  const int x = pPoint->x;
  const int n = GetTickRecordCount(key, m_nTickListKind);
  int index = -1, bar = -1;
  TickSeries series;
  int sFirst = -1, sLast = -1;
  if (m_bTickMode) {
    if (n <= 0) return FALSE;
    if (x < span.left) {
      bar = 0;
      index = m_nFirstVisibleTick;
    } else if (x <= span.right) {
      index = NearestVisibleTickAtX(rc, x, n);
      bar = NearestSlotAtX(rc, x);
    } else {
      // Slots count from the first visible tick, records from the start of the list. With 150
      // records and the first visible at 100, the newest tick is index 149 in slot 49.
      bar = n - m_nFirstVisibleTick - 1;
      index = n - 1;
    }
    if (nArea == kTtAreaIndicator) {
      if (!GetToolIndicatorRange(&series, &sFirst, &sLast)) return FALSE;
      // Indicator points have their own indexes, so the slot is turned into a tick time and the
      // first point at or after it is taken. For points at 34200, 34260 and 34320, time 34230
      // selects the second; a time past them all selects the last visible one.
      const int t = bar >= 0 && bar < static_cast<int>(m_visibleTickTimes.size())
                        ? static_cast<int>(m_visibleTickTimes[static_cast<size_t>(bar)])
                        : GetTickField(key, m_nTickListKind, index, FIELD_TIME);
      int point = sLast;
      for (int i = sFirst; i <= sLast; ++i)
        if (series.time(i) >= t) {
          point = i;
          break;
        }
      bar = index = point;
    }
  } else if (nArea == kTtAreaIndicator) {
    if (!GetToolIndicatorRange(&series, &sFirst, &sLast)) return FALSE;
    if (x < span.left) {
      index = sFirst;
    } else if (x <= span.right) {
      if (!CalcLongRecordAtX(&series, rc, x, &index) || index < 0) index = sLast;
    } else {
      index = sLast;
    }
    bar = index;
  } else {
    if (x < span.left) {
      index = first;
    } else if (x <= span.right) {
      if (!NearestTickAtX(key, rc, x, &index) || index < 0) index = n - 1;
    } else {
      index = last;
    }
    bar = index;
  }
  // The first and last indexes are -1 when no record has a time, and an index taken from them ends
  // here.
  if (index < 0) return FALSE;
  pAnchor->nTime = index;
  pAnchor->nBar = bar;
  if (nArea == kTtAreaIndicator) {
    const CTickIndicatorCalc* calc = m_pIndicatorCalc.get();
    if (!calc || calc->GetLineCount() == 0 || index >= series.count) return FALSE;
  }
  const int y = pPoint->y;
  const BOOL inside = y >= rc.top && y <= rc.bottom ? TRUE : FALSE;
  if (nArea == kTtAreaPrice) {
    TtSetBarValues(pAnchor, GetTickField(key, m_nTickListKind, index, FIELD_LAST_PRICE));
    PricePaintFrame frame;
    if (!GetToolPriceFrame(key, rc, &frame)) return FALSE;
    // A point dragged above or below the area still gets the price at the nearest edge, though the
    // method then returns FALSE.
    const int yy = std::clamp<int>(y, rc.top, rc.bottom);
    pAnchor->dValue = ToolPriceOfY(frame, yy);
    TtSetBarValues(pAnchor, static_cast<int>(pAnchor->dValue));
  } else {
    // In volume and indicator areas the value is a pixel row, not a data value. The bar values
    // keep the raw row, while dValue is held inside the area.
    TtSetBarValues(pAnchor, y);
    pAnchor->dValue = std::clamp<int>(y, rc.top, rc.bottom - 1);
  }
  return inside;
}

// Returns whether the anchor's own bar is in range; *pInside also requires its value to be in
// range. AnchorToPointClamped folds both into its return value.
BOOL CTickChartWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                                  int* pInside) {
  if (pInside) *pInside = FALSE;
  if (!pPoint || !pAnchor) return FALSE;
  BOOL inside = FALSE;
  const BOOL found = AnchorToXY(nArea, *pAnchor, pPoint, bClamp ? kAnchorClamp : kAnchorExact,
                                &inside);
  if (pInside) *pInside = found && inside;
  return found;
}

BOOL CTickChartWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  if (!pPoint || !pAnchor) return FALSE;
  BOOL inside = FALSE;
  const BOOL found = AnchorToXY(nArea, *pAnchor, pPoint, kAnchorNearest, &inside);
  return found && inside;
}

// Finds the screen position of an anchor. Every mode but kAnchorExact moves a missing bar to the
// nearest end, yet the result still reports the original index: with 100 records, index 120 gets
// the x of record 99 and returns FALSE. In exact mode a missing bar leaves x untouched, though y
// is still set.
BOOL CTickChartWnd::AnchorToXY(int nArea, const ToolAnchor& anchor, POINT* pOut, int nMode,
                              BOOL* pInside) {
  *pInside = FALSE;
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!TtValidArea(nArea) || !key || !GetToolLayout(nullptr, &l)) return FALSE;
  const int n = GetTickRecordCount(key, m_nTickListKind);
  if (m_bTickMode && n <= 0) return FALSE;
  const CRect rc = TtAreaRect(l, nArea);
  const bool useEnd = nMode != kAnchorExact;
  int index = anchor.nTime;
  BOOL found = FALSE;
  if (nArea == kTtAreaIndicator) {
    TickSeries series;
    int first = -1, last = -1;
    if (!GetToolIndicatorRange(&series, &first, &last)) return FALSE;
    found = index >= first && index <= last;
    if (!found && useEnd) index = std::clamp(index, first, last);
    if (found || useEnd) pOut->x = ToolIndicatorX(rc, series.time(index));
  } else if (m_bTickMode) {
    const int first = std::max(m_nFirstVisibleTick, 0);
    found = index >= first && index <= n - 1;
    if (!found && useEnd) index = std::clamp(index, first, n - 1);
    if (found || useEnd) pOut->x = XOfVisibleTick(rc, index);
  } else {
    found = index >= 0 && index < n;
    // Outside tick mode the list may be empty here, and std::clamp needs a lower bound no greater
    // than the upper one.
    if (!found && useEnd && n > 0) index = std::clamp(index, 0, n - 1);
    if (found || (useEnd && n > 0)) {
      int t = GetTickField(key, m_nTickListKind, index, FIELD_TIME);
      if (nArea == kTtAreaVolume) t -= t % 60;
      pOut->x = XOfTime(rc, t, FALSE);
    }
  }
  if (nArea == kTtAreaPrice) {
    *pInside = PriceToAreaY(anchor.dValue, pOut, TRUE, rc);
  } else {
    const double v = anchor.dValue;
    *pInside = v >= rc.top && v < rc.bottom ? TRUE : FALSE;
    // The value is already a row in these areas, so it needs no price frame, only limiting to top
    // through bottom - 1.
    pOut->y = *pInside ? static_cast<int>(v)
                       : std::clamp(static_cast<int>(v), static_cast<int>(rc.top),
                                    static_cast<int>(rc.bottom) - 1);
  }
  return found;
}

// Rebuilds an anchor from a stored index and value, for the current trading date only. pAnchor
// gets today's date even when nDate differs and the call fails. The result tells whether nIndex
// itself was in range, not whether a usable neighbour was found.
BOOL CTickChartWnd::FindAnchor(int nArea, int /*nFreq*/, int nDate, int nIndex, double dValue,
                               ToolAnchor* pAnchor, int* pInside) {
  if (pInside) *pInside = FALSE;
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (nDate == 0 || !TtValidArea(nArea) || !key || !pAnchor || !GetToolLayout(nullptr, &l))
    return FALSE;
  const int today = GetTradingDate(key);
  if (today == 0) return FALSE;
  pAnchor->nDate = today;
  const int n = GetTickRecordCount(key, m_nTickListKind);
  if (today != nDate || (m_bTickMode && n <= 0)) return FALSE;
  const CRect rc = TtAreaRect(l, nArea);
  int lo = 0, hi = n - 1;
  if (nArea == kTtAreaIndicator) {
    TickSeries series;
    if (!GetToolIndicatorRange(&series, &lo, &hi)) return FALSE;
  } else if (m_bTickMode) {
    lo = std::max(m_nFirstVisibleTick, 0);
  }
  const BOOL found = nIndex >= lo && nIndex <= hi ? TRUE : FALSE;
  // With no records hi is -1, below lo, and std::clamp would be undefined, so the index is kept
  // and found is FALSE.
  const int index = hi < lo ? nIndex : std::clamp(nIndex, lo, hi);
  // On a tick axis the bar is relative to the first visible tick: with lo 100, index 105 is bar 5.
  // Indicator anchors use the point index for both fields.
  pAnchor->nBar = nArea == kTtAreaIndicator ? index : index - lo;
  pAnchor->nTime = index;
  pAnchor->dValue = dValue;
  BOOL inside = FALSE;
  if (nArea != kTtAreaPrice) {
    inside = dValue >= rc.top && dValue < rc.bottom ? TRUE : FALSE;
    TtSetBarValues(pAnchor, static_cast<int>(dValue));
  } else {
    inside = PriceToAreaY(dValue, nullptr, FALSE, rc);
    int at = index;
    int price = GetTickField(key, m_nTickListKind, at, FIELD_LAST_PRICE);
    if (!TtHasPrice(price)) {
      // The last earlier tick that traded.
      at = -1;
      for (int i = index - 1; i >= 0; --i) {
        const int p = GetTickField(key, m_nTickListKind, i, FIELD_LAST_PRICE);
        if (TtHasPrice(p)) {
          at = i;
          price = p;
          break;
        }
      }
      // Without any earlier trade the anchor gets index and bar -1 and INT_MIN as its price, which
      // also skips the percent limit below.
      if (at < 0) price = INT_MIN;
      pAnchor->nTime = at;
      pAnchor->nBar = at < 0 ? -1 : at - lo;
    }
    // On a percent scale the bar values are held within the range around the reference price;
    // dValue keeps the value passed in. Without a reference price there is nothing to limit
    // against.
    if (TtHasPrice(price) && IsPercentScale(key)) {
      BOOL refFound = FALSE;
      const int ref = GetRefPrice(key, &refFound);
      CTickModeData* mode = GetModeData();
      CTickChartKeySource src(*this, key);
      int pmax = 0, pmin = 0;
      if (refFound && TickPercentRange(src, ref, mode ? mode->GetPercent() : 5, TRUE, &pmax, &pmin))
        price = std::clamp(price, pmin, pmax);
    }
    TtSetBarValues(pAnchor, price);
  }
  if (pInside) *pInside = found && inside;
  return found;
}

// Moves a price by whole price steps. Positive nSteps goes down the screen, to lower prices. The
// value comes back unchanged when there is no price range or frame, or when it already lies at the
// edge it would move towards.
double CTickChartWnd::StepPrice(double dValue, int nSteps, int* pNewArea, bool* pPastBottom,
                                bool* pPastTop) {
  if (pNewArea) *pNewArea = kTtAreaPrice;
  if (pPastBottom) *pPastBottom = false;
  if (pPastTop) *pPastTop = false;
  CStockKey* key = GetStockKey();
  TickLayout l;
  PricePaintFrame frame;
  if (nSteps == 0 || !key || m_nPriceMax == INT_MIN || m_nPriceMin == INT_MAX ||
      !GetToolLayout(nullptr, &l) || !GetToolPriceFrame(key, l.price, &frame))
    return dValue;
  const double y0 = ToolYOfPrice(frame, dValue);
  if ((nSteps > 0 && y0 >= l.price.bottom) || (nSteps < 0 && y0 <= l.price.top)) return dValue;
  const int p = static_cast<int>(dValue);
  const double fraction = dValue - p;
  int next = nSteps > 0 ? key->FindLowerPrice1(p) : key->FindUpperPrice1(p);
  for (int i = 1; i < std::abs(nSteps); ++i)
    next = nSteps > 0 ? key->FindLowerPrice(next) : key->FindUpperPrice(next);
  // Kept from before the clamp, which would hide that the step went below the lowest price.
  const int unlimited = next;
  double price = std::clamp(next, m_nPriceMin, m_nPriceMax);
  // The fraction below a whole price is carried along only where the price step is 1.
  if (key->FindSpread(p) == 1) price += fraction;
  double y1 = ToolYOfPrice(frame, price);
  // At least one pixel in the direction of the move.
  if (nSteps > 0)
    y1 = std::max(y1, y0 + 1);
  else
    y1 = std::min(y1, y0 - 1);
  // The result comes from the pixel row, so it can fall between two price steps. From row 120.0, a
  // step that maps to 120.3 is pushed to 121 and then turned back into a price.
  const double result = ToolPriceOfY(frame, y1);
  // Only the bottom can be crossed, since NextArea has nothing above price; pPastTop therefore
  // stays false.
  if (unlimited < m_nPriceMin) {
    const int area = NextArea(kTtAreaPrice, FALSE);
    if (pNewArea) *pNewArea = area;
    if (pPastBottom) *pPastBottom = area != kTtAreaPrice;
  }
  return result;
}

// Moves an anchor by bars or by value, never both: dy is ignored when dx is not 0. It works on
// copies and writes *pTo at the end, so pFrom and pTo may be the same object. TRUE means the
// anchor changed.
BOOL CTickChartWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                               int* pNewArea, bool* pPastTop, bool* pPastBottom) {
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!pFrom || !pTo || !TtValidArea(nArea) || !key || !GetToolLayout(nullptr, &l)) return FALSE;
  const ToolAnchor in = *pFrom;
  ToolAnchor out = in;
  const CRect rc = TtAreaRect(l, nArea);
  const int n = GetTickRecordCount(key, m_nTickListKind);
  auto timeOf = [&](int i) { return GetTickField(key, m_nTickListKind, i, FIELD_TIME); };
  auto priceOf = [&](int i) { return GetTickField(key, m_nTickListKind, i, FIELD_LAST_PRICE); };
  auto percentLimit = [&](int price) {
    if (!TtHasPrice(price) || !IsPercentScale(key)) return price;
    BOOL found = FALSE;
    const int ref = GetRefPrice(key, &found);
    CTickModeData* mode = GetModeData();
    CTickChartKeySource src(*this, key);
    int pmax = 0, pmin = 0;
    if (found && TickPercentRange(src, ref, mode ? mode->GetPercent() : 5, TRUE, &pmax, &pmin))
      return std::clamp(price, pmin, pmax);
    return price;
  };
  if (pNewArea) *pNewArea = nArea;
  if (pPastTop) *pPastTop = false;
  if (pPastBottom) *pPastBottom = false;
  if (dx != 0) {
    if (nArea == kTtAreaIndicator) {
      TickSeries series;
      int first = -1, last = -1;
      if (GetToolIndicatorRange(&series, &first, &last)) {
        int next = in.nTime + dx;
        // Points with time 0 are stepped over one at a time in the direction of the move, until a
        // timed point or an end of the range.
        const int dir = dx < 0 ? -1 : 1;
        while (next > first && next < last && series.time(next) == 0) next += dir;
        next = std::clamp(next, first, last);
        out.nBar = out.nTime = next;
      }
    } else if (m_bTickMode) {
      if (n > 0) {
        const int first = std::max(m_nFirstVisibleTick, 0);
        const int index = std::clamp(in.nTime + dx, first, n - 1);
        out.nTime = index;
        out.nBar = index - first;
        if (nArea == kTtAreaPrice) out.dValue = priceOf(index);
      }
    } else if (n > 0) {
      int first = 0, last = n - 1;
      RECT span{};
      GetVisibleBarRange(&span, rc, nArea, &first, &last);
      // No record has a time in this case, so the whole list serves as the range.
      if (first < 0 || last < 0) {
        first = 0;
        last = n - 1;
      }
      const int dir = dx < 0 ? -1 : 1;
      int index = std::clamp(in.nTime, 0, n - 1);
      if (nArea == kTtAreaVolume) {
        // By whole minutes: the first tick of another minute.
        const int minute = timeOf(index) - timeOf(index) % 60;
        // Ticks of the starting minute and ticks without a time are passed over. From 34265, a
        // tick at 34290 is still minute 34260 and is skipped, while 34325 falls in minute 34320
        // and stops the loop. As dx is not 0, i reaches an end sooner or later.
        int i = in.nTime + dx;
        for (;; i += dx) {
          if (i <= first || i >= last) break;
          const int t = timeOf(i);
          const int m = t - t % 60;
          if (m != 0 && std::abs(m - minute) >= 60) break;
        }
        index = std::clamp(i, first, last);
      } else {
        index = in.nTime + dx;
        while (index > first && index < last && timeOf(index) == 0) index += dir;
        index = std::clamp(index, first, last);
        out.dValue = percentLimit(priceOf(index));
      }
      out.nBar = out.nTime = index;
    }
  } else {
    out.dValue = StepAnchorValue(nArea, rc, in.dValue, dy, pNewArea, pPastTop, pPastBottom);
  }
  const bool moved = !(out == in);
  if (moved) {
    out.nDate = GetTradingDate(key);
    if (nArea != kTtAreaPrice) {
      TtSetBarValues(&out, static_cast<int>(out.dValue));
    } else {
      // The bar values come from the tick under the anchor, while dValue keeps the moved value. If
      // that tick has no price, the whole move is undone and the method returns FALSE.
      const int price = percentLimit(priceOf(out.nTime));
      if (TtHasPrice(price))
        TtSetBarValues(&out, price);
      else
        out = in;
    }
  }
  *pTo = out;
  SetCursorAtLastBar(IsLastBarAnchor(nArea, in.nDate, in.nTime));
  return !(out == in) ? TRUE : FALSE;
}

// For price, dy counts price steps; elsewhere it counts pixels. The flags are written only when a
// border is reached outside the price area, so the caller must clear them first, as MoveAnchor
// does.
double CTickChartWnd::StepAnchorValue(int nArea, const RECT& rc, double dValue, int dy,
                                      int* pNewArea, bool* pPastTop, bool* pPastBottom) {
  if (nArea == kTtAreaPrice) {
    int area = kTtAreaPrice;
    bool bottom = false, top = false;
    const double value = StepPrice(dValue, dy, &area, &bottom, &top);
    if (pNewArea) *pNewArea = area;
    if (pPastBottom) *pPastBottom = bottom;
    if (pPastTop) *pPastTop = top;
    return value;
  }
  const double value = dValue + dy;
  int area = nArea;
  // With top 200, moving from row 201 by -1 gives 200, which asks for the area above; the returned
  // value is still held at 201. Only volume looks downwards, because nothing lies below the
  // indicator.
  if (value < rc.top + 1) {
    area = NextArea(nArea, TRUE);
    if (pPastTop) *pPastTop = area != nArea;
  } else if (nArea == kTtAreaVolume && value > rc.bottom - 1) {
    area = NextArea(nArea, FALSE);
    if (pPastBottom) *pPastBottom = area != nArea;
  }
  if (pNewArea) *pNewArea = area;
  return std::clamp<double>(value, rc.top + 1, rc.bottom - 1);
}

// Both the bar and the value must be in view, and nFreq must be a tick frequency.
BOOL CTickChartWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int nFreq, int nArea) {
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!pAnchor || !TtValidArea(nArea) || !key || !CFrequencyUtility::IsTick(nFreq) ||
      !GetToolLayout(nullptr, &l))
    return FALSE;
  const CRect rc = TtAreaRect(l, nArea);
  BOOL barShown = FALSE;
  if (nArea == kTtAreaIndicator) {
    TickSeries series;
    int first = -1, last = -1;
    barShown = GetToolIndicatorRange(&series, &first, &last) && pAnchor->nTime >= first &&
               pAnchor->nTime <= last;
  } else if (IsTickAxis()) {
    const int n = GetTickRecordCount(key, m_nTickListKind);
    barShown = pAnchor->nTime >= m_nFirstVisibleTick && pAnchor->nTime <= n - 1;
  } else {
    int first = -1, last = -1;
    RECT span{};
    GetVisibleBarRange(&span, rc, nArea, &first, &last);
    // On a time axis nBar is a record index, so it compares directly with the visible range. On a
    // tick axis nBar is a slot, which is why the branch above uses nTime.
    barShown = pAnchor->nBar >= first && pAnchor->nBar <= last;
  }
  BOOL valueShown = FALSE;
  if (nArea == kTtAreaPrice)
    valueShown = PriceToAreaY(pAnchor->dValue, nullptr, FALSE, rc);
  else
    valueShown = pAnchor->dValue > rc.top && pAnchor->dValue <= rc.bottom;
  return barShown && valueShown ? TRUE : FALSE;
}

// The index is compared with the count of its own list: tick records for price and volume, tick or
// minute points for the indicator. With 100 entries only index 99 qualifies, and an anchor of
// another date never does.
BOOL CTickChartWnd::IsLastBarAnchor(int nArea, int nDate, int nIndex) {
  CStockKey* key = GetStockKey();
  if (!TtValidArea(nArea) || !key || GetTradingDate(key) != nDate) return FALSE;
  int count = 0;
  if (nArea != kTtAreaIndicator) {
    count = GetTickRecordCount(key, m_nTickListKind);
  } else if (m_pIndicatorCalc) {
    count = IsTickAxis() ? m_pIndicatorCalc->GetTickPointCount()
                         : m_pIndicatorCalc->GetMinutePointCount();
  }
  return count > 0 && nIndex + 1 == count ? TRUE : FALSE;
}

void CTickChartWnd::ScrollToAnchor(int nArea, int /*nFlag*/, int nDate, int nIndex,
                                   double /*dValue*/) {
  // The only effect is on the last-bar state of the cursor; flag and value are not used.
  SetCursorAtLastBar(IsLastBarAnchor(nArea, nDate, nIndex));
}

// ---- The tool cursor on the newest tick ----

BOOL CTickChartWnd::MoveCursorToLastBar(BOOL bActivate) {
  CStockKey* key = GetStockKey();
  // GetTradingDate answers 0 for a null key, so it may run before the key is tested.
  const int date = GetTradingDate(key);
  if (!key || date == 0) return FALSE;
  int index = -1;
  int price = INT_MIN;
  // Walks back past records without a price, so the cursor lands on the last actual trade. If
  // there is none, index -1 and price INT_MIN are passed on and the method still returns TRUE.
  for (int i = GetTickRecordCount(key, m_nTickListKind) - 1; i >= 0; --i) {
    const int p = GetTickField(key, m_nTickListKind, i, FIELD_LAST_PRICE);
    if (TtHasPrice(p)) {
      index = i;
      price = p;
      break;
    }
  }
  if (bActivate) ActivateTool();
  MoveToolCursor(1, bActivate, price, date, index);
  ShowToolCursor(1, bActivate);
  SetCursorAtLastBar(TRUE);
  return TRUE;
}

// Selecting ends a running drag before the tool is activated and its cursor put on the newest
// trade. Deselecting only clears the last-bar state.
void CTickChartWnd::OnSelect(BOOL bSelect) {
  if (bSelect) {
    CancelToolDrag();
    ActivateTool();
    MoveCursorToLastBar(TRUE);
    CToolMgr* mgr = GetToolMgr();
    if (mgr && mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR) {
      ITickPaneHost* host = FindPaneHost();
      if (!host) return;
      // The anchor may sit on an indicator point, so GetCursorValue turns its index into a tick
      // index before the other panes are told to scroll.
      host->BroadcastScrollToTick(GetCursorValue(m_cursorAnchor.nTime));
    } else if (!mgr) {
      return;
    }
  }
  SetCursorAtLastBar(bSelect);
}
