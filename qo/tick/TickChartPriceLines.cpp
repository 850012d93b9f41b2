// The price lines of the intraday chart: strokes through each record's new extremes so that
// one continuous pen path shows the whole range traded at every x.

#include <algorithm>
#include <climits>

#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace tickpaint {

// Draws price lines onto a DC as one continuous pen path, then binds that drawing to the chart's
// records, pens and axes. DrawPriceSeries and DrawTickPrice create the pens, select the flat one
// and pack callbacks into an input struct; DrawOhlcPriceLine and DrawTickPriceLine walk the
// records and move the day's extremes through pointers to the window's members. The strokes
// continue from the DC's current position, so the order of the calls matters. Here low + 1 is
// needed because LineTo leaves out its end pixel, and the final MoveTo lets the next stroke start
// at the close.
void StrokeFullBar(CDC* pDC, int x, const OhlcY& y) {
  pDC->LineTo(x, y.open);
  pDC->MoveTo(x, y.high);
  pDC->LineTo(x, y.low + 1);
  pDC->MoveTo(x, y.close);
}

// The tail is line width + 2 long unless that would pass the area's right edge. With width 2 and
// right edge 100, a record at x 90 gets a tail of 4, while one at x 97 gets 100 - 97 - 1 = 2 and
// ends at 99. At or beyond the edge the length is 0, never negative.
void StrokeFullBarTail(CDC* pDC, int x, const OhlcY& y, int nLineWidth, int nAreaRight) {
  StrokeFullBar(pDC, x, y);
  int tail = nLineWidth + 2;
  if (nAreaRight - 1 < x + nLineWidth + 2) tail = std::max(0, nAreaRight - x - 1);
  pDC->LineTo(x + tail, y.close);
}

// Screen y grows downwards, so a larger y is a lower price. Against a previous high at 40 and low
// at 60, a record spanning 45 to 70 draws to 70, one spanning 30 to 55 draws to 30, one spanning
// 30 to 70 needs the full bar, and one spanning 45 to 55 draws to its close. Except after a full
// bar, the pen stays at the point reached, which may not be the close.
void StrokeCompact(CDC* pDC, int x, const OhlcY& y, int nPrevHighY, int nPrevLowY) {
  if (y.high >= nPrevHighY) {
    pDC->LineTo(x, y.low > nPrevLowY ? y.low : y.close);
  } else if (y.low > nPrevLowY) {
    StrokeFullBar(pDC, x, y);
  } else {
    pDC->LineTo(x, y.high);
  }
}

void StrokeClose(CDC* pDC, int x, const OhlcY& y) { pDC->LineTo(x, y.close); }

namespace {

bool IsSetTime(int t) { return t != 0 && t != INT_MIN; }

// Selects a pen only when the direction changes.
class CDirectionPens {
 public:
  // Flat counts as already selected, so the caller must select it into the DC first; otherwise the
  // first flat stroke would use whatever pen was there. A null up or down pen falls back to flat.
  CDirectionPens(CDC* pDC, CPen* flat, CPen* up, CPen* down)
      : m_pDC(pDC), m_flat(flat), m_up(up ? up : flat), m_down(down ? down : flat),
        m_current(flat) {}
  void Select(int nClose, int nBefore) {
    CPen* pen = nClose > nBefore ? m_up : nClose < nBefore ? m_down : m_flat;
    if (pen && pen != m_current) {
      m_pDC->SelectObject(pen);
      m_current = pen;
    }
  }

 private:
  CDC* m_pDC;
  CPen* m_flat;
  CPen* m_up;
  CPen* m_down;
  CPen* m_current;
};

}  // namespace

// Works one record behind: when a record is accepted, the one before it is stroked, and the last
// is stroked after the loop, where it can get the tail. With records A, B and C, reading C strokes
// B, compared with A. Until the first record is accepted, a placeholder at the reference level
// stands in for the previous one.
void DrawOhlcPriceLine(CDC* pDC, const PriceLineInput& in, const PriceExtremes& ext) {
  if (!pDC || !in.read || !in.xOfTime || !in.yOfPrice || !in.inSession || in.count <= 0) return;
  auto validPrice = [&](int p) { return in.validPrice ? in.validPrice(p) : p != INT_MIN; };
  const bool oddLot = in.kind == PriceLineKind::kOddLot;
  const bool seconds = in.kind == PriceLineKind::kSeconds;

  // The first record inside a session: the line leaves the reference level there.
  OhlcRecord rec;
  int firstTime = INT_MIN;
  for (int i = 0; i < in.count; ++i) {
    if (!in.read(i, &rec)) continue;
    if (oddLot && in.excluded && in.excluded(i)) continue;
    if (!IsSetTime(rec.time) || !validPrice(rec.close) || !in.inSession(rec.time)) continue;
    firstTime = rec.time;
    break;
  }
  // Without a placed record in a session nothing more is drawn, the extremes stay as they are and
  // afterLoop does not run.
  if (firstTime == INT_MIN) return;
  // Minute and odd-lot lines leave the reference level at the start of the minute, so 34215
  // becomes 34200. Seconds buckets keep their exact time.
  const int firstX = in.xOfTime(seconds ? firstTime : firstTime - firstTime % 60);
  pDC->LineTo(firstX, in.refY);

  CDirectionPens pens(pDC, in.flat, in.up, in.down);
  // The placeholder has all four rows on the reference level, and both closes start at the
  // reference price, so the first direction is flat. When startIndex is above 0, the pen still
  // travels from here to the start record, so that record has to lie left of the clip box for this
  // segment to stay out of sight.
  OhlcY prev{in.refY, in.refY, in.refY, in.refY};
  int prevHighY = in.refY;
  int prevLowY = in.refY;
  int prevX = firstX;
  int prevClose = in.refPrice;
  int beforeClose = in.refPrice;
  bool latched = false;
  bool drawn = false;
  const bool fullRepaint = in.startIndex <= 0;

  for (int i = std::max(in.startIndex, 0); i < in.count; ++i) {
    if (!in.read(i, &rec) || !IsSetTime(rec.time)) continue;
    // The session test applies until one record passes it; after that, records outside the
    // sessions are drawn as well.
    if (!latched) {
      if (!in.inSession(rec.time)) continue;
      latched = true;
    }
    if (!validPrice(rec.close)) continue;
    const int x = in.xOfTime(rec.time);
    const int closeY = in.yOfPrice(rec.close);
    // A record whose x or close row is below 1 is dropped before it can touch the extremes or
    // become the previous record.
    if (x < 1 || closeY < 1) continue;
    // Missing prices are filled in this order because high and low fall back on the open, which
    // must be usable by then. A record with only a close of 500 becomes 500 in all four.
    if (!validPrice(rec.open)) rec.open = rec.close;
    if (!validPrice(rec.high)) rec.high = std::max(rec.close, rec.open);
    if (!validPrice(rec.low)) rec.low = std::min(rec.close, rec.open);
    if (ext.maxPrice && rec.high > *ext.maxPrice && x >= prevX) {
      *ext.maxPrice = rec.high;
      if (ext.maxPos) *ext.maxPos = rec.time;
    }
    if (ext.minPrice && rec.low < *ext.minPrice) {
      // A record that would step back in x is dropped. The test is repeated here so that such a
      // record cannot set the low, just as the condition above keeps it from setting the high.
      if (x < prevX) continue;
      *ext.minPrice = rec.low;
      if (ext.minPos) *ext.minPos = rec.time;
    }
    if (x < prevX) continue;

    // The previous record, now that the next one tells where the pen goes on.
    if (seconds) {
      if (!(fullRepaint && rec.time == firstTime)) pens.Select(prevClose, beforeClose);
      StrokeFullBar(pDC, prevX, prev);
      drawn = true;
    } else if (oddLot && !drawn) {
      StrokeFullBar(pDC, prevX, prev);
      drawn = true;
    } else if (in.chart == 4) {
      pens.Select(prevClose, beforeClose);
      StrokeClose(pDC, prevX, prev);
      drawn = true;
    } else if (in.chart == 6 || in.chart == 5) {
      pens.Select(prevClose, beforeClose);
      StrokeFullBar(pDC, prevX, prev);
      drawn = true;
    } else if (!(fullRepaint && rec.time == firstTime && !oddLot)) {
      // On a full repaint the first record skips this branch, so the placeholder is not stroked
      // and drawn stays false. That is how the code after the loop recognises a line with a single
      // record.
      pens.Select(prevClose, beforeClose);
      StrokeCompact(pDC, prevX, prev, prevHighY, prevLowY);
      drawn = true;
    }

    const OhlcY cur{in.yOfPrice(rec.open), in.yOfPrice(rec.high), in.yOfPrice(rec.low), closeY};
    // These rows must be taken from prev before cur replaces it. They then describe the record
    // before the pending one, which is what StrokeCompact compares against.
    prevHighY = in.chart == 4 ? prev.close : prev.high;
    prevLowY = in.chart == 4 ? prev.close : prev.low;
    prev = cur;
    prevX = x;
    beforeClose = prevClose;
    prevClose = rec.close;
  }

  if (in.afterLoop) in.afterLoop();

  // The pending last record is stroked here. Its direction is that of its close against the close
  // before it, since both were shifted at the end of the loop body. Odd-lot lines keep the pen
  // they have and get no tail.
  if (in.chart == 4) {
    pens.Select(prevClose, beforeClose);
    StrokeClose(pDC, prevX, prev);
  } else if (oddLot) {
    if (in.chart == 6 || in.chart == 5) {
      StrokeFullBar(pDC, prevX, prev);
    } else if (drawn) {
      StrokeCompact(pDC, prevX, prev, prevHighY, prevLowY);
    } else {
      StrokeFullBar(pDC, prevX, prev);
    }
  } else if (seconds || in.chart == 6 || in.chart == 5 || drawn) {
    pens.Select(prevClose, beforeClose);
    StrokeFullBarTail(pDC, prevX, prev, in.lineWidth, in.areaRight);
  } else {
    // Reached when no stroke was made in the loop: the lone record, or the placeholder if none was
    // accepted, becomes a plain bar without a tail.
    StrokeFullBar(pDC, prevX, prev);
  }
}

// Requires the flat pen to be selected already. Excluded trades and those without a price are
// skipped but still use up their slot, so the x of later trades does not shift.
void DrawTickPriceLine(CDC* pDC, const TickLineInput& in, const PriceExtremes& ext) {
  if (!pDC || !in.price || !in.yOfPrice || in.firstVisibleTick < 0 ||
      in.firstVisibleTick >= in.endIndex)
    return;
  CDirectionPens pens(pDC, in.flat, in.up, in.down);
  bool started = false;
  int prevX = 0;
  int prevY = 0;
  int prevPrice = 0;
  // A slot width of zero or less counts as 1, so x still grows with each trade. With area left 50
  // and slot width 3, the trade four after the first visible one lies at 50 + 1 + 12 = 63.
  const int slot = std::max(in.slotWidth, 1);
  for (int i = in.firstVisibleTick; i < in.endIndex; ++i) {
    if (in.excluded && in.excluded(i)) continue;
    const int price = in.price(i);
    if (price == 0 || price == INT_MIN) continue;
    const int x = in.areaLeft + 1 + (i - in.firstVisibleTick) * slot;
    const int y = in.yOfPrice(price);
    // The first usable point only places the pen. A zero row, here or on the point before, also
    // lifts it, so no line is drawn to or from that point.
    if (!started || x == 0 || y == 0 || prevY == 0) {
      pDC->MoveTo(x, y);
      started = true;
    } else if (x >= 0 && y >= 0) {
      if (x < prevX) continue;
      pens.Select(price, prevPrice);
      pDC->LineTo(x, y);
      // Positions are tick indices here. An extreme recorded before the first visible tick has
      // scrolled out and gives way to the next price drawn, even a less extreme one: with the high
      // 1000 at tick 10 and the first visible tick 20, a price of 995 takes over.
      if (ext.maxPrice && (price > *ext.maxPrice || (ext.maxPos && *ext.maxPos < in.firstVisibleTick))) {
        *ext.maxPrice = price;
        if (ext.maxPos) *ext.maxPos = i;
      }
      if (ext.minPrice && (price < *ext.minPrice || (ext.minPos && *ext.minPos < in.firstVisibleTick))) {
        *ext.minPrice = price;
        if (ext.minPos) *ext.minPos = i;
      }
    }
    prevX = x;
    prevY = y;
    prevPrice = price;
  }
}

}  // namespace tickpaint

// ---- CTickChartWnd: the price lines ----

namespace {

constexpr int kPriceLineSlotFlat = 78;
constexpr int kPriceLineSlotUp = 76;
constexpr int kPriceLineSlotDown = 77;
constexpr int kPriceLineSlotOddLot = 612;
constexpr int kPriceLineLeadIn = 10;

}  // namespace

void CTickChartWnd::DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                 const CRect& rcLower, int nRefPrice, int nCount, BOOL bLinear) {
  DrawPriceSeries(pDC, pKey, PriceSeries::kMinute, rcArea, rcLower, nRefPrice, nCount, bLinear);
}

void CTickChartWnd::DrawSecsPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                  const CRect& rcLower, int nRefPrice, int nCount, BOOL bLinear) {
  DrawPriceSeries(pDC, pKey, PriceSeries::kSeconds, rcArea, rcLower, nRefPrice, nCount, bLinear);
}

void CTickChartWnd::DoDrawOddPriceData(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                       const CRect& rcLower, int nRefPrice, int nCount,
                                       BOOL bLinear) {
  DrawPriceSeries(pDC, pKey, PriceSeries::kOddLot, rcArea, rcLower, nRefPrice, nCount, bLinear);
}

// The rectangles are passed by value because the lead-in moves their left edges; the caller's
// areas must not change.
void CTickChartWnd::DrawPriceSeries(CDC* pDC, CStockKey* pKey, PriceSeries series, CRect rcArea,
                                    CRect rcLower, int nRefPrice, int nCount, BOOL bLinear) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || nCount <= 0 || !GetScheme() || !mode || m_nSessionCount <= 0 ||
      m_sessionStarts.empty() || m_sessionEnds.empty())
    return;
  const int lineWidth = mode->GetLineWidth();
  const bool oddLot = series == PriceSeries::kOddLot;
  const bool seconds = series == PriceSeries::kSeconds;
  // The reader and timeOf index the bars unchecked, so the count is cut to what the vector holds.
  // If that gives 0, lastIndex becomes -1 and DrawOhlcPriceLine returns at once.
  if (seconds && nCount > static_cast<int>(m_secondsBars.size()))
    nCount = static_cast<int>(m_secondsBars.size());
  const int style = seconds || oddLot ? PS_ENDCAP_FLAT : PS_SOLID;
  const bool directions = !oddLot && mode->GetLineColor() == 2;
  CPen flat, up, down;
  // All pens are created before the DC is touched, so a failure can return without restoring
  // anything.
  if (!flat.CreatePen(style, lineWidth,
                      GetSchemeColor(GetScheme(), oddLot ? kPriceLineSlotOddLot : kPriceLineSlotFlat)))
    return;
  if (directions && (!up.CreatePen(style, lineWidth, GetSchemeColor(GetScheme(), kPriceLineSlotUp)) ||
                     !down.CreatePen(style, lineWidth,
                                     GetSchemeColor(GetScheme(), kPriceLineSlotDown))))
    return;
  const int top = m_paintFrame.nTop;
  const int bottom = m_paintFrame.nBottom;
  // Captures the rectangles by reference, so calls made after the lead-in use the moved left
  // edges.
  auto yOf = [&](int price) {
    return YOfPrice(price, rcArea, rcLower, nRefPrice, top, bottom, bLinear);
  };
  // The pens are locals, so from here on each way out has to select the old pen back before they
  // are destroyed.
  CPen* oldPen = pDC->SelectObject(&flat);

  // The lead-in: the line leaves the reference level at the first session's start.
  const int refY = yOf(nRefPrice);
  pDC->MoveTo(XOfTime(rcArea, static_cast<int>(m_sessionStarts[0]), FALSE), refY);
  // Chart 3 starts directly at the session start. Other charts draw ten pixels along the reference
  // level and move the area's left edge by as much, which leaves the time axis to the right of the
  // lead-in.
  if (mode->GetChart() != 3) {
    pDC->LineTo(pDC->GetCurrentPosition().x + kPriceLineLeadIn, refY);
    rcArea.left += kPriceLineLeadIn;
    rcLower.left += kPriceLineLeadIn;
  }
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) {
    pDC->SelectObject(oldPen);
    return;
  }

  const int listKind = oddLot ? 60 : m_nMinuteListKind;
  auto timeOf = [&](int i) {
    return seconds ? m_secondsBars[static_cast<size_t>(i)].time
                   : GetTickField(pKey, listKind, i, FIELD_TIME);
  };
  const int lastIndex = nCount <= INT_MIN ? -1 : nCount - 1;
  int start = 0;
  const char* step = "DrawMinPrice";
  if (seconds) {
    // SearchStrip starts its walk back from this index at the next notice, so it has to name the
    // last record of this paint. The odd-lot branch stores none, since SearchStrip starts odd-lot
    // walks from the newest record.
    m_drawCache.secondsAnchor.lastIndex = lastIndex;
    start = FindSeriesStart(pDC, m_drawCache.secondsAnchor, rcArea, lineWidth,
                            tickpaint::StartRule::kFourPoint, timeOf);
    step = "DrawSecsPrice";
  } else if (oddLot) {
    start = FindSeriesStart(pDC, m_drawCache.oddLotAnchor, rcArea, 3,
                            tickpaint::StartRule::kOnePointPlain, timeOf);
    step = "DoDrawOddPriceData";
  } else {
    m_drawCache.priceAnchor.lastIndex = lastIndex;
    start = FindSeriesStart(pDC, m_drawCache.priceAnchor, rcArea, lineWidth,
                            tickpaint::StartRule::kFourPoint, timeOf);
  }

  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  const LONGLONG started = tickpaint::PaintCounter();
  tickpaint::PriceLineInput in;
  in.kind = seconds ? tickpaint::PriceLineKind::kSeconds
            : oddLot ? tickpaint::PriceLineKind::kOddLot
                     : tickpaint::PriceLineKind::kMinute;
  in.chart = mode->GetChart();
  in.lineWidth = lineWidth;
  in.areaRight = rcArea.right;
  in.count = nCount;
  in.startIndex = start;
  in.refPrice = nRefPrice;
  in.refY = refY;
  in.flat = &flat;
  in.up = directions ? &up : &flat;
  in.down = directions ? &down : &flat;
  in.read = [&](int i, tickpaint::OhlcRecord* r) {
    if (seconds) {
      const SecondsBar& b = m_secondsBars[static_cast<size_t>(i)];
      *r = {b.time, b.open, b.high, b.low, b.close};
    } else {
      *r = {GetTickField(pKey, listKind, i, FIELD_TIME),
            GetTickField(pKey, listKind, i, FIELD_MINUTE_OPEN),
            GetTickField(pKey, listKind, i, FIELD_MINUTE_HIGH),
            GetTickField(pKey, listKind, i, FIELD_MINUTE_LOW),
            GetTickField(pKey, listKind, i, FIELD_MINUTE_CLOSE)};
    }
    return true;
  };
  in.xOfTime = [&](int t) { return XOfTime(rcArea, t, FALSE); };
  in.yOfPrice = yOf;
  in.validPrice = [type, sub](int p) { return IsValidPrice(p, type, sub); };
  // Both ends of a session count as inside. The smallest of the three sizes limits the loop, so
  // neither vector is read past its end.
  in.inSession = [this](int t) {
    const int n = std::min<int>({m_nSessionCount, static_cast<int>(m_sessionStarts.size()),
                                 static_cast<int>(m_sessionEnds.size())});
    for (int j = 0; j < n; ++j)
      if (static_cast<int>(m_sessionStarts[j]) <= t && t <= static_cast<int>(m_sessionEnds[j]))
        return true;
    return false;
  };
  if (oddLot) in.excluded = [this](int i) { return IsExcludedTick(i) != FALSE; };
  in.afterLoop = [&] { LogSeriesTiming(step, pDC, start, nCount, started); };
  // The extremes are updated in place. A partial repaint compares just the records from start on,
  // so the members must still carry what earlier paints found.
  tickpaint::DrawOhlcPriceLine(pDC, in, {&m_nMaxPrice, &m_nMaxPos, &m_nMinPrice, &m_nMinPos});
  pDC->SelectObject(oldPen);
}

void CTickChartWnd::DrawTickPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                  const CRect& rcLower, int nRefPrice, int nEnd, BOOL bLinear) {
  if (!pDC || !pKey || m_nFirstVisibleTick >= nEnd) return;
  CTickModeData* mode = GetModeData();
  const int lineWidth = mode ? mode->GetLineWidth() : 2;
  CPen flat, up, down;
  const bool directions = mode && mode->GetLineColor() == 2;
  if (!flat.CreatePen(PS_SOLID, lineWidth, GetSchemeColor(GetScheme(), kPriceLineSlotFlat))) return;
  if (directions &&
      (!up.CreatePen(PS_SOLID, lineWidth, GetSchemeColor(GetScheme(), kPriceLineSlotUp)) ||
       !down.CreatePen(PS_SOLID, lineWidth, GetSchemeColor(GetScheme(), kPriceLineSlotDown))))
    return;
  const int top = m_paintFrame.nTop;
  const int bottom = m_paintFrame.nBottom;
  tickpaint::TickLineInput in;
  in.firstVisibleTick = m_nFirstVisibleTick;
  in.endIndex = nEnd;
  in.slotWidth = m_nSlotWidth;
  in.areaLeft = rcArea.left;
  in.flat = &flat;
  // Null makes CDirectionPens use the flat pen for each direction.
  in.up = directions ? &up : nullptr;
  in.down = directions ? &down : nullptr;
  in.price = [&](int i) { return GetTickField(pKey, m_nTickListKind, i, FIELD_LAST_PRICE); };
  in.yOfPrice = [&](int price) {
    return YOfPrice(price, rcArea, rcLower, nRefPrice, top, bottom, bLinear);
  };
  in.excluded = [this](int i) { return IsExcludedTick(i) != FALSE; };
  // Selected before the call because DrawTickPriceLine takes flat as the current pen, and replaced
  // by the old pen afterwards, before the locals are destroyed.
  CPen* oldPen = pDC->SelectObject(&flat);
  tickpaint::DrawTickPriceLine(pDC, in, {&m_nMaxPrice, &m_nMaxPos, &m_nMinPrice, &m_nMinPos});
  pDC->SelectObject(oldPen);
}
