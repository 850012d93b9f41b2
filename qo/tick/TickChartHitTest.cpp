// Which lines of the intraday chart pass under the mouse, and the tooltip that names their
// symbols while the mouse rests on the price area.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/tick/TickChartAxisDetail.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Messages.h"
#include "win/ToolTips.h"

namespace {

// Finds the chart lines under the mouse as a bit mask and turns that mask into the names a tooltip
// shows. OnToolHitTest determines the region, HitTestLines tests the pane's symbol and then the
// benchmarks, and the mask travels inside the tool id until OnNotify passes it to LineTipText.
// Minute and tick mode have separate tests, and benchmark prices are first converted to the main
// symbol's scale. The line tests report a hit through pHit; their return value only says whether
// the test could be set up. HitTestLines and LineTipText must agree on two mask bits per line.
constexpr int kHtRegionNone = 0;
constexpr int kHtRegionPrice = 2;
constexpr int kHtRegionVolume = 3;
constexpr int kHtRegionIndicator = 4;
// Must stay the sum of the price and volume codes, because HitTestRegion adds them.
constexpr int kHtRegionBoth = 5;
constexpr int kHtTipWidth = 500;

// Zero, negative values and INT_MIN all count as missing, for times and prices alike.
bool HtValidTime(int t) { return t > 0 && t != INT_MIN; }
bool HtValidPrice(int p) { return p > 0 && p != INT_MIN; }

// Right and bottom edges are outside, as with PtInRect.
bool HtIn(const RECT& rc, int x, int y) {
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

}  // namespace

int CTickChartWnd::HitTestRegion(int x, int y) {
  TickLayout l;
  if (!GetToolLayout(nullptr, &l) || !l.chart.PtInRect(CPoint(x, y))) return kHtRegionNone;
  int region = 0;
  if (!l.price.IsRectEmpty() && l.price.PtInRect(CPoint(x, y))) region += kHtRegionPrice;
  if (!l.volume.IsRectEmpty() && l.volume.PtInRect(CPoint(x, y))) region += kHtRegionVolume;
  // The indicator counts only where neither price nor volume matched, so its code is never added
  // to theirs.
  if (region == 0 && !l.indicator.IsRectEmpty() && l.indicator.PtInRect(CPoint(x, y)))
    region = kHtRegionIndicator;
  return region;
}

// Decides by the side of the line on which each corner lies. For a segment from (0, 0) to (10, 0)
// and a rectangle from (4, -1) to (6, 1), the upper corners give +10 and the lower ones -10, so
// the signs sum to 0 and the line passes through.
BOOL CTickChartWnd::SegmentCrossesRect(int x0, int y0, int x1, int y1, const RECT& rect) {
  const POINT corners[4] = {{rect.left, rect.top},
                            {rect.right, rect.top},
                            {rect.left, rect.bottom},
                            {rect.right, rect.bottom}};
  int sum = 0;
  for (const POINT& c : corners) {
    // One factor is widened first, so the products are formed in 64 bits.
    const long long side = static_cast<long long>(c.x - x0) * (y1 - y0) -
                           static_cast<long long>(c.y - y0) * (x1 - x0);
    sum += side > 0 ? 1 : side < 0 ? -1 : 0;
  }
  // All four corners on one side: the line misses the rectangle.
  if (sum == 4 || sum == -4) return FALSE;
  // The corners are tested against the endless line, so its y range is compared as well. The x
  // range is not, so callers must pass the segment that belongs to the mouse's column.
  return std::max(y0, y1) >= rect.top && rect.bottom >= std::min(y0, y1) ? TRUE : FALSE;
}

BOOL CTickChartWnd::HitTestMinuteLine(CStockKey* pKey, const RECT& area, const RECT& hit, int x,
                                      int* pHit) {
  *pHit = 0;
  PricePaintFrame frame;
  if (!pKey || !GetToolPriceFrame(pKey, area, &frame)) return FALSE;
  // The symbol's own prices need no conversion, and a missing lead-in is no hit.
  return HtMinuteSeries(pKey, frame, area, hit, x, nullptr, FALSE, pHit);
}

// Prepares what a benchmark test needs: the benchmark's reference price and the frame of the main
// symbol, in whose scale the benchmark is drawn. Both references must be positive. On FALSE the
// output may be only partly filled and must not be used.
BOOL CTickChartWnd::GetBenchHitFrame(CStockKey* pBenchKey, const RECT& area,
                                     BenchHitFrame* pOut) {
  pOut->key = GetStockKey();
  BOOL found = FALSE;
  pOut->benchRef = pBenchKey ? GetRefPrice(pBenchKey, &found) : 0;
  if (!pOut->key || !pBenchKey || !found || !HtValidPrice(pOut->benchRef)) return FALSE;
  return GetToolPriceFrame(pOut->key, area, &pOut->frame) && pOut->frame.nRefPrice > 0;
}

BOOL CTickChartWnd::HitTestBenchMinuteLine(CStockKey* pBenchKey, const RECT& area,
                                           const RECT& hit, int x, int* pHit) {
  *pHit = 0;
  BenchHitFrame bench;
  if (!GetBenchHitFrame(pBenchKey, area, &bench)) return FALSE;
  CStockKey* key = bench.key;
  const int benchRef = bench.benchRef;
  const PricePaintFrame& frame = bench.frame;
  // Converts a benchmark price to the main symbol's scale and cuts it toward zero, so 1234.9
  // becomes 1234. It captures locals by reference and is valid only during this call.
  const std::function<int(int)> toMain = [&](int price) {
    return static_cast<int>(
        std::trunc(BenchPriceToMain(pBenchKey, price, benchRef, key, frame.nRefPrice)));
  };
  return HtMinuteSeries(pBenchKey, frame, area, hit, x, &toMain, TRUE, pHit);
}

// Tests three shapes in turn: the minute's point, the segment from the previous usable minute, and
// the vertical span of the column. It returns TRUE on every path and only ever sets pHit to 1, so
// the caller must clear it first.
BOOL CTickChartWnd::HtMinuteSeries(CStockKey* pKey, const PricePaintFrame& frame,
                                   const RECT& area, const RECT& hit, int x,
                                   const std::function<int(int)>* pToMain,
                                   BOOL bHitWithoutLeadIn, int* pHit) {
  CTickChartKeySource src(*this, pKey);
  const int list = m_nMinuteListKind;
  // A minute's price is its close; its bar spans its high and low.
  auto timeOf = [&](int i) { return GetTickField(pKey, list, i, FIELD_TIME); };
  auto priceOf = [&](int i) { return GetTickField(pKey, list, i, FIELD_MINUTE_CLOSE); };
  auto yOf = [&](int price) {
    return static_cast<int>(ToolYOfPrice(frame, pToMain ? (*pToMain)(price) : price));
  };
  TickSeries minutes = MakeTimeSeries(GetTickRecordCount(pKey, list), timeOf);
  // The search may stop only on minutes with both a time and a price, since the point below needs
  // both.
  minutes.usable = [&](int i) { return HtValidTime(timeOf(i)) && HtValidPrice(priceOf(i)); };
  int index = -1;
  // Right of the newest usable minute there is no line, which is a completed test without a hit.
  if (!::TickAtOrAfterX(minutes, AxisSessions(), {&src, list}, area, x, &index) || index < 0)
    return TRUE;
  const int t0 = timeOf(index);
  if (!HtValidTime(t0)) return TRUE;
  const POINT p0{XOfTime(area, t0, FALSE), yOf(priceOf(index))};
  if (HtIn(hit, p0.x, p0.y)) return *pHit = 1, TRUE;
  // INT_MIN in x marks that no earlier usable minute was found.
  POINT p1{INT_MIN, INT_MIN};
  for (int i = index - 1; i >= 0; --i)
    if (HtValidTime(timeOf(i)) && HtValidPrice(priceOf(i))) {
      p1 = POINT{XOfTime(area, timeOf(i), FALSE), yOf(priceOf(i))};
      break;
    }
  if (p1.x == INT_MIN) {
    // The lead-in from the first session's start at the reference price; a benchmark without
    // one is taken as hit.
    if (m_sessionStarts.empty()) {
      if (bHitWithoutLeadIn) *pHit = 1;
      return TRUE;
    }
    p1 = POINT{XOfTime(area, static_cast<int>(m_sessionStarts[0]), FALSE),
               static_cast<int>(ToolYOfPrice(frame, frame.nRefPrice))};
  }
  if (HtIn(hit, p1.x, p1.y)) return *pHit = 1, TRUE;
  // Equal points are excluded because a segment of no length gives 0 for every corner and would be
  // judged by its y alone.
  if ((p1.x != p0.x || p1.y != p0.y) && SegmentCrossesRect(p1.x, p1.y, p0.x, p0.y, hit))
    return *pHit = 1, TRUE;
  // The column of the minute: its bar and the other records under the same x.
  int low = p0.y, high = p0.y;
  auto widen = [&](int i) {
    for (int field : {FIELD_MINUTE_CLOSE, FIELD_MINUTE_HIGH, FIELD_MINUTE_LOW}) {
      const int p = GetTickField(pKey, list, i, field);
      if (!HtValidPrice(p)) continue;
      low = std::min(low, yOf(p));
      high = std::max(high, yOf(p));
    }
  };
  widen(index);
  const int n = GetTickRecordCount(pKey, list);
  // Several minutes can share a pixel column in a narrow chart. The scan goes forward and ends at
  // the first record without a time or in another column.
  for (int i = index + 1; i < n; ++i) {
    const int t = timeOf(i);
    if (!HtValidTime(t) || XOfTime(area, t, FALSE) != p0.x) break;
    widen(i);
  }
  // A column without height is just the point p0, which was tested above.
  if (low == high) return TRUE;
  if (HtIn(hit, p0.x, low) || HtIn(hit, p0.x, high) ||
      SegmentCrossesRect(p0.x, low, p0.x, high, hit))
    *pHit = 1;
  return TRUE;
}

BOOL CTickChartWnd::HitTestTickLine(CStockKey* pKey, const RECT& area, const RECT& hit, int x,
                                    int* pHit) {
  *pHit = 0;
  PricePaintFrame frame;
  if (!pKey || !GetToolPriceFrame(pKey, area, &frame)) return FALSE;
  const int n = GetTickRecordCount(pKey, m_nTickListKind);
  const int index = VisibleTickAtX(area, x, n);
  // Ticks scrolled out on the left, or an x past the newest tick, have no line to hit.
  if (index < std::max(m_nFirstVisibleTick, 0) || index > n - 1) return TRUE;
  auto priceOf = [&](int i) { return GetTickField(pKey, m_nTickListKind, i, FIELD_LAST_PRICE); };
  auto yOf = [&](int price) { return static_cast<int>(ToolYOfPrice(frame, price)); };
  if (!HtValidPrice(priceOf(index))) return TRUE;
  const POINT p0{XOfVisibleTick(area, index), yOf(priceOf(index))};
  if (HtIn(hit, p0.x, p0.y)) return *pHit = 1, TRUE;
  // Default start for a line with no earlier usable visible tick: the reference price, one pixel
  // inside the left edge. The loop below replaces it with the nearest earlier tick that has a
  // price.
  POINT p1{area.left + 1, yOf(frame.nRefPrice)};
  for (int i = index - 1; i >= std::max(m_nFirstVisibleTick, 0); --i)
    if (HtValidPrice(priceOf(i))) {
      p1 = POINT{XOfVisibleTick(area, i), yOf(priceOf(i))};
      break;
    }
  if (HtIn(hit, p1.x, p1.y) ||
      ((p1.x != p0.x || p1.y != p0.y) && SegmentCrossesRect(p1.x, p1.y, p0.x, p0.y, hit)))
    *pHit = 1;
  return TRUE;
}

BOOL CTickChartWnd::HitTestBenchTickLine(CStockKey* pBenchKey, const RECT& area,
                                         const RECT& hit, int x, int* pHit) {
  *pHit = 0;
  BenchHitFrame bench;
  if (!GetBenchHitFrame(pBenchKey, area, &bench)) return FALSE;
  CStockKey* key = bench.key;
  const int benchRef = bench.benchRef;
  const PricePaintFrame& frame = bench.frame;
  const int n = GetTickRecordCount(pBenchKey, m_nTickListKind);
  int low = -1, high = -1, last = -1, slot = -1;
  // Here high is the tick drawn at this slot, low the one drawn at the slot to its left, and last
  // the end of the ticks belonging to this slot.
  if (n <= 0 || !SlotTickRange(pBenchKey, area, x, n, &low, &high, &last, &slot) || high < 0)
    return TRUE;
  auto priceOf = [&](int i) {
    return GetTickField(pBenchKey, m_nTickListKind, i, FIELD_LAST_PRICE);
  };
  auto yOf = [&](int price) {
    return static_cast<int>(ToolYOfPrice(
        frame, static_cast<int>(std::trunc(
                   BenchPriceToMain(pBenchKey, price, benchRef, key, frame.nRefPrice)))));
  };
  if (!HtValidPrice(priceOf(high))) return TRUE;
  const int sx = XOfSlot(area, slot);
  const POINT p0{sx, yOf(priceOf(high))};
  if (HtIn(hit, p0.x, p0.y)) return *pHit = 1, TRUE;
  // The joining segment needs two different ticks. Without an earlier one nothing is tested in its
  // place; there is no lead-in from the reference price here.
  if (low >= 0 && low != high && HtValidPrice(priceOf(low))) {
    const POINT p1{XOfSlot(area, slot - 1), yOf(priceOf(low))};
    if (HtIn(hit, p1.x, p1.y) ||
        ((p1.x != p0.x || p1.y != p0.y) && SegmentCrossesRect(p1.x, p1.y, p0.x, p0.y, hit)))
      return *pHit = 1, TRUE;
  }
  // The slot's column: the ticks after the high one up to the slot's last.
  int top = p0.y, bottom = p0.y;
  // Further ticks of the same slot share its x, so they stretch the line into a vertical stroke
  // from top to bottom.
  for (int i = high + 1; i <= last && i < n; ++i) {
    if (!HtValidPrice(priceOf(i))) continue;
    top = std::min(top, yOf(priceOf(i)));
    bottom = std::max(bottom, yOf(priceOf(i)));
  }
  if (top == bottom) return TRUE;
  if (HtIn(hit, sx, top) || HtIn(hit, sx, bottom) || SegmentCrossesRect(sx, top, sx, bottom, hit))
    *pHit = 1;
  return TRUE;
}

// The symbol is worth 1 and the benchmarks 4, 16, 64 and so on. A hit on the symbol and the second
// benchmark gives 1 + 16 = 17.
int CTickChartWnd::HitTestLines(const RECT& /*chart*/, const RECT& hit, POINT point) {
  CStockKey* key = GetStockKey();
  TickLayout l;
  PricePaintFrame frame;
  if (!key || !GetToolLayout(nullptr, &l) || !GetToolPriceFrame(key, l.price, &frame)) return 0;
  int own = 0;
  if (m_bTickMode) {
    if (GetTickRecordCount(key, m_nTickListKind) <= 0) return 0;
    HitTestTickLine(key, l.price, hit, point.x, &own);
  } else {
    HitTestMinuteLine(key, l.price, hit, point.x, &own);
  }
  int mask = own ? 1 : 0;
  const auto* benches = IsBenchmarkShown() ? ToolBenchKeys() : nullptr;
  if (!benches) return mask;
  int digit = 4;
  for (const auto& bench : *benches) {
    int hitBench = 0;
    if (bench) {
      if (m_bTickMode)
        HitTestBenchTickLine(bench.get(), l.price, hit, point.x, &hitBench);
      else
        HitTestBenchMinuteLine(bench.get(), l.price, hit, point.x, &hitBench);
    }
    if (hitBench) mask += digit;
    // Past the sixteenth digit the 32-bit mask has no room.
    if (digit > (INT_MAX >> 2)) break;
    // The digit also moves on for a null benchmark, so places in the mask match places in the
    // list, as LineTipText expects.
    digit <<= 2;
  }
  return mask;
}

INT_PTR CTickChartWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* self = const_cast<CTickChartWnd*>(this);
  TickLayout l;
  // A result of -1 tells the framework that there is no tool at this point.
  if (!self->GetStockKey() || !self->GetToolLayout(nullptr, &l)) return -1;
  // With exclusive right and bottom edges this covers 2 by 2 pixels: x = 100 gives columns 99 and
  // 100.
  const CRect hit(point.x - 1, point.y - 1, point.x + 1, point.y + 1);
  CRect meet;
  if (!meet.IntersectRect(&hit, &l.chart)) return -1;
  const int region = self->HitTestRegion(point.x, point.y);
  int mask = 0;
  if (region == kHtRegionPrice || region == kHtRegionBoth)
    mask = self->HitTestLines(l.chart, hit, POINT{point.x, point.y});
  if (mask == 0) return -1;
  // A new id every three pixels, so the tip asks for its text again as the mouse moves.
  const uint32_t id = (static_cast<uint32_t>(region) +
                       1000u * static_cast<uint32_t>((point.y / 3) % 100) +
                       10u * static_cast<uint32_t>((point.x / 3) % 100)) *
                          65536u +
                      static_cast<uint32_t>(mask);
  if (pTI) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = id;
    pTI->rect = hit;
    // The tip asks for its text by notification, so names are gathered in OnNotify and not on
    // every mouse move.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return static_cast<INT_PTR>(id);
}

std::string CTickChartWnd::LineTipText(UINT_PTR nToolId) {
  CStockKey* key = GetStockKey();
  if (!key) return std::string();
  // Only the low byte: the symbol and the first three benchmarks can be named.
  unsigned mask = static_cast<unsigned>(nToolId & 0xFF);
  if (mask == 0) return std::string();
  std::string text;
  if (mask & 1) key->GetName(text);
  // Moves past the symbol's two bits; each benchmark then takes the next two. After three
  // benchmarks the byte is used up and the rest go unnamed.
  mask >>= 2;
  if (const auto* benches = ToolBenchKeys())
    for (const auto& bench : *benches) {
      const bool named = mask & 1;
      // Shifted before the skip below, so an unnamed or null benchmark does not displace those
      // after it.
      mask >>= 2;
      if (!named || !bench) continue;
      std::string name;
      bench->GetName(name);
      if (!text.empty()) text += "\r\n";
      text += name;
    }
  return text;
}

BOOL CTickChartWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || (hdr->code != TTN_NEEDTEXTA && hdr->code != TTN_NEEDTEXTW))
    return CTickChildWnd::OnNotify(wParam, lParam, pResult);
  CToolTipCtrl* tip = win::GetThreadToolTip();
  // Without a tooltip control the request is left unanswered.
  if (!tip) return FALSE;
  // A maximum width lets the tip show one name per line, split at the CR LF that LineTipText
  // inserts.
  tip->SetMaxTipWidth(kHtTipWidth);
  tip->ModifyStyle(0, TTS_NOPREFIX);
  // The id in the request is the one OnToolHitTest built, so the names match the lines found then,
  // without a second hit test.
  m_tipText.Answer(hdr, LineTipText(win::GetToolTipRequestId(hdr)), pResult);
  return TRUE;
}
