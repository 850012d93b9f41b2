// The intraday chart's repaint strips: after a trade notice that leaves the scales alone only
// the right end of each changed series is repainted, from the anchor its drawing restarts at.
#include "qo/tick/TickChartRepaint.h"

#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickIndicatorCalc.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"

namespace tickrepaint {

// Works out which strip of the chart has to be repainted after new data and, for series on the
// time axis, from which record the drawing restarts. The Calc methods check their preconditions,
// describe a series by count, times and line width, and pass it through RpTimeStrip to
// SearchStrip, which returns the strip and updates the series' anchor in m_drawCache.
// DrawPriceSeries hands the same anchors to its start search, so a strip has to be calculated
// before the paint that relies on it. In tick mode the strips come straight from the slots,
// without an anchor. CalcPriceUpdateRect joins the strips that touch the price area.
bool SearchStrip(const StripInput& in, SeriesAnchor* pAnchor, Strip* pOut) {
  int newest = -1;
  for (int i = in.count - 1; i >= 0; --i)
    if (in.xOf(i) != kNoX) {
      newest = i;
      break;
    }
  if (newest < 0) return false;
  // Records without a valid time have no x, so the newest one that can be placed sets the strip's
  // right end.
  const int xLast = in.xOf(newest);
  int start = 0;
  if (in.oddLot)
    start = newest - 1;
  else
    start = std::min(newest, std::max(pAnchor->lastIndex - 1, 0));
  int threshold = in.oddLot ? xLast - 1 : std::max(xLast - in.lineWidth, 0);
  const int wanted = in.oddLot ? 2 : 4;
  int qualified = 0;
  int x1 = in.areaLeft;
  // The first record far enough left gives the strip's left edge and tightens the limit; the
  // fourth (the second for odd lots) becomes the anchor. With one pixel per record, x equal to the
  // index, line width 2, last painted 99 and newest 100, the walk starts at 98, which qualifies.
  // The limit drops to 96, so 97 is passed over and 96, 95 and 94 follow. The strip starts at 98
  // and the anchor is record 94.
  for (int i = start; i >= 0; --i) {
    const int x = in.xOf(i);
    if (x == kNoX || x > threshold) continue;
    if (++qualified == 1) {
      x1 = x;
      threshold = x - (in.oddLot ? 3 : in.lineWidth);
    }
    if (qualified == wanted) {
      pAnchor->anchorIndex = i;
      pAnchor->anchorX = x;
      break;
    }
  }
  // No record lies far enough left: -1 restarts the drawing at the first record, and x1 still
  // holds the area's left edge, so the strip begins there.
  if (qualified == 0) {
    pAnchor->anchorIndex = -1;
    pAnchor->anchorX = in.areaLeft;
  }
  // Both ends are held inside the area; xLast is reported unclamped.
  pOut->left = std::max(in.areaLeft, x1);
  pOut->right = std::min(in.areaRight, xLast + in.extra);
  pOut->xLast = xLast;
  return true;
}

}  // namespace tickrepaint

namespace {

constexpr int kRpAvgList = 55;
constexpr int kRpOddLotList = 60;
constexpr int kRpOddDiffList = 62;

// Accepts 1 to 86400. Zero is rejected along with INT_MIN, so a record at 0 seconds gets no place
// on the axis.
bool RpValidSeconds(int t) { return t != INT_MIN && t > 0 && t <= 86400; }

CRect RpStripRect(const tickrepaint::Strip& s, const CRect& area) {
  return CRect(s.left, area.top, s.right, area.bottom);
}

// The area's full height between left and right, both kept inside the area.
CRect RpSpan(const CRect& area, int left, int right) {
  // The explicit int is needed because CRect's members are LONG, and std::max and std::min do not
  // deduce one type from two.
  return CRect(std::max<int>(area.left, left), area.top, std::min<int>(area.right, right),
               area.bottom);
}

// A series laid on the chart's time axis: its records' times of day, how wide its line is and
// how far right of the newest record the strip reaches.
struct RpSeries {
  int count = 0;
  std::function<int(int)> timeOf;
  int lineWidth = 1;
  int extra = 0;
  bool oddLot = false;
  bool toMinute = false;  // a record sits at the start of its minute
};

// Turns times into x values for SearchStrip, with kNoX for an invalid time. The anchor must not be
// null. On failure pOut is left alone, which is why the callers empty it first.
BOOL RpTimeStrip(CTickChartWnd* wnd, const CRect& area, const RpSeries& series,
                 SeriesAnchor* anchor, RECT* pOut) {
  tickrepaint::StripInput in;
  in.count = series.count;
  in.xOf = [&](int i) {
    const int t = series.timeOf(i);
    if (!RpValidSeconds(t)) return tickrepaint::kNoX;
    // With toMinute a record at 34215 is placed at 34200.
    return wnd->XOfTime(area, series.toMinute ? t - t % 60 : t, FALSE);
  };
  in.lineWidth = series.lineWidth;
  in.areaLeft = area.left;
  in.areaRight = area.right;
  in.extra = series.extra;
  in.oddLot = series.oddLot;
  tickrepaint::Strip strip;
  if (!tickrepaint::SearchStrip(in, anchor, &strip)) return FALSE;
  *pOut = RpStripRect(strip, area);
  return TRUE;
}

}  // namespace

// ---- Time-axis strips ----

BOOL CTickChartWnd::CalcMinuteUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  TickLayout l;
  if (!key || !mode || !GetToolLayout(nullptr, &l)) return FALSE;
  const int lw = mode->GetLineWidth();
  RpSeries series;
  series.count = GetTickRecordCount(key, m_nMinuteListKind);
  series.timeOf = [&](int i) { return GetTickField(key, m_nMinuteListKind, i, FIELD_TIME); };
  series.lineWidth = lw;
  // Must reach past the tail that StrokeFullBarTail draws right of the newest record. At line
  // width 2 the tail is 4 pixels long and this allows 8.
  series.extra = 3 * lw + 2;
  // This is the anchor whose lastIndex DrawPriceSeries stores when it paints the minute line.
  return RpTimeStrip(this, l.price, series, &m_drawCache.priceAnchor, pOut);
}

BOOL CTickChartWnd::CalcSecondsUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CTickModeData* mode = GetModeData();
  TickLayout l;
  if (!GetStockKey() || !mode || !GetToolLayout(nullptr, &l)) return FALSE;
  const int lw = mode->GetLineWidth();
  RpSeries series;
  // The used count may differ from the vector's size; the smaller one keeps the index in timeOf
  // valid.
  series.count = std::min(m_nSecondsBarsUsed, static_cast<int>(m_secondsBars.size()));
  series.timeOf = [&](int i) { return m_secondsBars[static_cast<size_t>(i)].time; };
  series.lineWidth = lw;
  series.extra = 3 * lw + 2;
  return RpTimeStrip(this, l.price, series, &m_drawCache.secondsAnchor, pOut);
}

BOOL CTickChartWnd::CalcAverageUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  TickLayout l;
  if (!key || !mode || !mode->GetShowAvgLine() || !GetToolLayout(nullptr, &l)) return FALSE;
  // List 55 supplies the times when it has records, otherwise the minute list does.
  const int list = GetTickRecordCount(key, kRpAvgList) > 0 ? kRpAvgList : m_nMinuteListKind;
  const int lw = mode->GetLineWidth();
  RpSeries series;
  series.count = GetTickRecordCount(key, list);
  series.timeOf = [&](int i) { return GetTickField(key, list, i, FIELD_TIME); };
  series.lineWidth = lw;
  series.extra = 3 * lw + 2;
  return RpTimeStrip(this, l.price, series, &m_drawCache.averageAnchor, pOut);
}

namespace {

// Line width keeps its default here, because SearchStrip uses fixed distances of 1 and 3 pixels
// for odd lots.
BOOL RpOddStrip(CTickChartWnd* wnd, SeriesAnchor* anchor, RECT* pOut,
                const std::function<int(int)>& timeOf, int count, const CRect& area) {
  RpSeries series;
  series.count = count;
  series.timeOf = timeOf;
  series.extra = 2;
  series.oddLot = true;
  return RpTimeStrip(wnd, area, series, anchor, pOut);
}

}  // namespace

BOOL CTickChartWnd::CalcOddLotUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  TickLayout l;
  // Odd-lot records are placed by time of day, so there is no strip while the axis runs by tick.
  if (!key || !GetModeData() || IsTickAxis() || !GetToolLayout(nullptr, &l)) return FALSE;
  return RpOddStrip(
      this, &m_drawCache.oddLotAnchor, pOut,
      [&](int i) { return GetTickField(key, kRpOddLotList, i, FIELD_TIME); },
      GetTickRecordCount(key, kRpOddLotList), l.price);
}

BOOL CTickChartWnd::CalcOddDiffUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (!key || !GetModeData() || IsTickAxis() || !GetToolLayout(nullptr, &l)) return FALSE;
  // Has an anchor of its own, so the odd-lot price strip and this one do not overwrite each
  // other's restart point.
  return RpOddStrip(
      this, &m_drawCache.oddDiffAnchor, pOut,
      [&](int i) { return GetTickField(key, kRpOddDiffList, i, FIELD_TIME); },
      GetTickRecordCount(key, kRpOddDiffList), l.price);
}

BOOL CTickChartWnd::CalcVolumeUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  TickLayout l;
  if (!key || !mode || !GetToolLayout(nullptr, &l)) return FALSE;
  // In volume mode 2 the strip is taken from the price area instead of the volume area.
  const CRect area = m_nVolumeMode == 2 ? l.price : l.volume;
  if (area.IsRectEmpty()) return FALSE;
  const int lw = mode->GetLineWidth();
  if (m_bTickMode) {
    const int n = GetTickRecordCount(key, m_nTickListKind);
    if (n <= 0 || m_nFirstVisibleTick < 0) return FALSE;
    // Covers the last two trades, with two pixels of margin on either side. The maximum keeps the
    // index from falling before the first visible tick, also when there is just one trade.
    const int x0 = XOfVisibleTick(area, std::max(m_nFirstVisibleTick, n - 2));
    const int xLast = XOfVisibleTick(area, n - 1);
    *pOut = RpSpan(area, x0 - 2, xLast + 2);
    return TRUE;
  }
  RpSeries series;
  series.count = GetTickRecordCount(key, m_nMinuteListKind);
  series.timeOf = [&](int i) { return GetTickField(key, m_nMinuteListKind, i, FIELD_TIME); };
  series.lineWidth = lw;
  series.extra = 2 * lw;
  // Volume records are placed at the start of their minute, unlike those of the price line.
  series.toMinute = true;
  return RpTimeStrip(this, area, series, &m_drawCache.volumeAnchor, pOut);
}

BOOL CTickChartWnd::CalcIndicatorUpdateRect(CStockKey* pKey, RECT* pOut) {
  ::SetRectEmpty(pOut);
  CTickModeData* mode = GetModeData();
  const CTickIndicatorCalc* calc = m_pIndicatorCalc.get();
  TickLayout l;
  if (!pKey || !mode || !calc || !m_bIndicatorShown || !GetToolLayout(nullptr, &l) ||
      l.indicator.IsRectEmpty())
    return FALSE;
  const int lw = mode->GetLineWidth();
  const CRect& area = l.indicator;
  if (m_bTickMode) {
    TickSeries series;
    int first = -1, last = -1;
    if (!GetToolIndicatorRange(&series, &first, &last)) return FALSE;
    const int xLast = XOfSlotTime(area, series.time(last));
    int x0 = XOfSlotTime(area, series.time(first));
    // With one point, or with both ends in the same column, the strip is widened to the area's
    // left edge.
    if (first == last || x0 == xLast) x0 = area.left;
    *pOut = RpSpan(area, x0, xLast + 2 * lw);
    return TRUE;
  }
  const MinuteIndicatorPoint* points = calc->GetMinutePoints();
  RpSeries minutes;
  // Null points give a count of 0. SearchStrip then finds no newest record and returns false
  // without calling timeOf, so the null pointer is not read.
  minutes.count = points ? calc->GetMinutePointCount() : 0;
  minutes.timeOf = [&](int i) { return points[i].time; };
  minutes.lineWidth = lw;
  minutes.extra = 2 * lw;
  return RpTimeStrip(this, area, minutes, &m_drawCache.indicatorAnchor, pOut);
}

BOOL CTickChartWnd::CalcBenchUpdateRect(CStockKey* pBenchKey, RECT* pOut) {
  ::SetRectEmpty(pOut);
  CTickModeData* mode = GetModeData();
  const auto* benches = ToolBenchKeys();
  TickLayout l;
  if (!pBenchKey || !mode || !benches || !GetToolLayout(nullptr, &l)) return FALSE;
  // The key is matched by pointer, not by symbol. Its position in the list selects the anchor and
  // last index, and a key that is not in the list gets no strip.
  size_t position = 0;
  while (position < benches->size() && (*benches)[position].get() != pBenchKey) ++position;
  if (position == benches->size()) return FALSE;
  std::vector<SeriesAnchor>& anchors = m_drawCache.benchAnchors;
  if (anchors.size() < benches->size()) anchors.resize(benches->size());
  if (m_drawCache.benchLastIndex.size() < benches->size())
    m_drawCache.benchLastIndex.resize(benches->size(), -1);
  // Taken after the resize, since growing the vector may move its elements and leave an earlier
  // reference dangling.
  SeriesAnchor& anchor = anchors[position];
  // The last index is kept in a vector of its own and has to be copied in before SearchStrip reads
  // it. A new entry holds -1, which starts the walk at record 0.
  anchor.lastIndex = m_drawCache.benchLastIndex[position];
  const int lw = mode->GetLineWidth();
  const CRect& area = l.price;
  if (m_bTickMode) {
    const int n = GetTickRecordCount(pBenchKey, m_nTickListKind);
    if (n <= 0 || m_visibleTickTimes.empty()) return FALSE;
    const int newest = GetTickField(pBenchKey, m_nTickListKind, n - 1, FIELD_TIME);
    if (!RpValidSeconds(newest)) return FALSE;
    const int xLast = XOfSlotTime(area, newest);
    // Back to the earliest of the benchmark's trades that the visible slots cover.
    const int firstShown = static_cast<int>(m_visibleTickTimes.front());
    int earliest = newest;
    // Trades with an invalid time are passed over, while the first one older than the visible
    // slots ends the walk. If even the newest is older, earliest stays at newest and the strip is
    // widened to the left edge below.
    for (int i = n - 1; i >= 0; --i) {
      const int t = GetTickField(pBenchKey, m_nTickListKind, i, FIELD_TIME);
      if (!RpValidSeconds(t)) continue;
      if (t < firstShown) break;
      earliest = t;
    }
    int x0 = XOfSlotTime(area, earliest);
    if (x0 == xLast) x0 = area.left;
    *pOut = RpSpan(area, x0, xLast + 2 * lw);
    return TRUE;
  }
  RpSeries series;
  series.count = GetTickRecordCount(pBenchKey, m_nMinuteListKind);
  series.timeOf = [&](int i) { return GetTickField(pBenchKey, m_nMinuteListKind, i, FIELD_TIME); };
  series.lineWidth = lw;
  series.extra = 2 * lw;
  return RpTimeStrip(this, area, series, &anchor, pOut);
}

// ---- The price area's strip ----

BOOL CTickChartWnd::CalcPriceUpdateRect(RECT* pOut) {
  ::SetRectEmpty(pOut);
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  TickLayout l;
  if (!key || !mode || !GetToolLayout(nullptr, &l)) return FALSE;
  CRect result;
  if (m_bTickMode) {
    const int n = GetTickRecordCount(key, m_nTickListKind);
    const int slots = static_cast<int>(m_visibleTickTimes.size());
    // No ticks to show counts as success: TRUE with the rectangle still empty.
    if (n <= 0 || slots <= 0 || m_nFirstVisibleTick < 0) return TRUE;
    // The slots before the newest that carry its time repaint with it.
    const UINT newest = m_visibleTickTimes.back();
    int j = 0;
    // Counts the neighbours that share the newest time. With slot times 100, 105, 105, 105 and 40
    // trades, j becomes 2 and the strip starts at trade 37. Slots with time 0 neither count nor
    // end the run.
    for (int s = slots - 2; s >= 0; --s) {
      const UINT t = m_visibleTickTimes[static_cast<size_t>(s)];
      if (t == 0) continue;
      if (t != newest) break;
      ++j;
    }
    const int x0 = XOfVisibleTick(l.price, std::max(m_nFirstVisibleTick, n - 1 - j));
    const int xLast = XOfVisibleTick(l.price, n - 1);
    result = RpSpan(l.price, x0 - 2, xLast + 2);
    if (const auto* benches = ToolBenchKeys(); benches && IsBenchmarkShown())
      for (const auto& bench : *benches) {
        CRect strip;
        if (!bench || !CalcBenchUpdateRect(bench.get(), &strip)) continue;
        CRect meet;
        // A benchmark strip that meets the price strip can move the left edge further left; the
        // right edge stays.
        if (meet.IntersectRect(&strip, &result)) result.left = std::min(result.left, strip.left);
      }
    // The time labels under the new ticks.
    CFontRef* font = nullptr;
    // Half the width of a label is added on each side because the rectangle is centred on the
    // tick. Without a font the width is unknown, so the whole time area is joined.
    if (GetChartFont(&font, FALSE) && font) {
      CSize size;
      font->GetTextExtent(size, nullptr, "00:00");
      const CRect time(x0 - size.cx / 2, l.time.top, xLast + size.cx / 2, l.time.bottom);
      result.UnionRect(&result, &time);
    } else {
      result.UnionRect(&result, &l.time);
    }
  } else {
    // UnionRect ignores an empty rectangle, so the first strip found becomes the result as it is.
    CRect strip;
    if (IsSecondsChart() && CalcSecondsUpdateRect(&strip)) result.UnionRect(&result, &strip);
    // The price line's own strip joins too: without the average line nothing else would
    // cover the newest minute.
    if (!IsSecondsChart() && CalcMinuteUpdateRect(&strip)) result.UnionRect(&result, &strip);
    if (mode->GetShowAvgLine() && CalcAverageUpdateRect(&strip)) result.UnionRect(&result, &strip);
  }
  CRect odd;
  // Runs for both axes, but the two odd-lot methods return FALSE on a tick axis and then add
  // nothing.
  if (mode->GetOddPrice() && CalcOddLotUpdateRect(&odd)) result.UnionRect(&result, &odd);
  if (mode->GetOddPriceDif() && CalcOddDiffUpdateRect(&odd)) result.UnionRect(&result, &odd);
  *pOut = result;
  return TRUE;
}
