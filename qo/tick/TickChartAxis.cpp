// The time axis, the slot axis, the tick lookups and the chart area layout of the intraday
// tick chart.
#include "qo/tick/TickChartAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/tick/TickChartAxisDetail.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "win/Dc.h"

namespace {

// Converts between times, ticks and pixels, and divides the window into its areas. The time axis
// lays the sessions end to end without their breaks: AxisElapsed turns a clock time into seconds
// along that axis, and AxisXOfTime scales them to pixels. The slot axis instead gives each shown
// tick a fixed width, counted from the first visible tick. The tick lookups search a TickSeries by
// the position its times have on the time axis, so they rely on records in trading order. The free
// functions work on the data passed to them; the CTickChartWnd methods collect the window's state,
// wrap the key in a short-lived source and forward to them.
struct AxisKept {
  int start;
  int end;
  int len;
};

// The first four sessions with a length; the axis leaves breaks out.
int AxisKeptSessions(const TickSessions& s, AxisKept out[4]) {
  // The limit of four matches the caller's array, and the array sizes guard against a count that
  // is larger than they are.
  const int n =
      std::min({s.count, 4, static_cast<int>(s.starts.size()), static_cast<int>(s.ends.size())});
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    const int start = static_cast<int>(s.starts[i]);
    const int end = static_cast<int>(s.ends[i]);
    // Sessions without a length are dropped, so an index into out need not be the session's index
    // in s.
    if (end - start == 0) continue;
    out[kept++] = {start, end, end - start};
  }
  return kept;
}

// Zero is treated as a missing time, the same as FIELD_NO_VALUE.
bool AxisValidTime(int32_t t) { return t != 0 && t != FIELD_NO_VALUE; }

}  // namespace

// ---- ITickChartSource defaults ----

int32_t ITickChartSource::CheckUpperPrice(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  // A step of at least 1 keeps the remainder below from dividing by zero.
  const int32_t step = std::max<int32_t>(FindSpread(price), 1);
  const int32_t r = price % step;
  if (r == 0) return price;
  // In C++ the remainder takes the sign of the price, hence the two cases. With a step of 5, 1003
  // goes up to 1005, and -1003 has remainder -3 and goes up to -1000.
  return r > 0 ? price - r + step : price - r;
}

int32_t ITickChartSource::CheckLowerPrice(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  const int32_t step = std::max<int32_t>(FindSpread(price), 1);
  const int32_t r = price % step;
  if (r == 0) return price;
  // The mirror of CheckUpperPrice: with a step of 5, 1003 goes down to 1000 and -1003 down to
  // -1005.
  return r > 0 ? price - r : price - r - step;
}

int32_t ITickChartSource::FindUpperPrice1(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  const int32_t on = CheckUpperPrice(price);
  // For a price between two steps, rounding up is already the move to the next price. Only a price
  // on a step moves a whole one: with a step of 5, 1003 gives 1005 and 1005 gives 1010.
  if (on != price) return on;
  return price + std::max<int32_t>(FindSpread(price), 1);
}

int32_t ITickChartSource::FindLowerPrice1(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  // Suppose the step is 5 from 1000 upwards and 1 below: 1003 rounds down to 1000, while 1000
  // itself is on a step and goes to 999, because the step is asked for 999.
  const int32_t on = CheckLowerPrice(price);
  if (on != price) return on;
  // At a band's lower edge the step below it is the smaller one.
  return price - std::max<int32_t>(FindSpread(price - 1), 1);
}

std::string ITickChartSource::GetPriceString(int32_t price) const {
  if (price == FIELD_NO_VALUE) return "--";
  // The price is an integer scaled by the decimals: with 2 decimals 12345 reads "123.45". The
  // clamp bounds the length of the text in the fixed buffer.
  const int dec = std::clamp(GetDecimalPt(), 0, 9);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", dec, price / std::pow(10.0, dec));
  return buf;
}

std::string ITickChartSource::GetChangeRatioText(int32_t price, int32_t ref) const {
  return TickChangeRatioText(CStockAttr(), price, ref);
}

// ---- Time axis ----

int AxisTotalSessionSeconds(const TickSessions& s) {
  // Adds up the sessions without the limit of four that AxisKeptSessions has.
  int total = 0;
  const int n =
      std::min({s.count, static_cast<int>(s.starts.size()), static_cast<int>(s.ends.size())});
  for (int i = 0; i < n; ++i) total += static_cast<int>(s.ends[i]) - static_cast<int>(s.starts[i]);
  return total;
}

// Returns the seconds along the joined axis, or -1 when the time can't be placed, and puts the
// axis length into pTotal. A caller needs both to get a position. The clip flag matters only when
// a single session is kept.
int AxisElapsed(const TickSessions& s, int t, BOOL clip, const TickMinuteRef& minutes,
                int* pTotal) {
  if (pTotal) *pTotal = 0;
  // A first session starting or ending at -1 counts as sessions not being set.
  if (s.count <= 0 || s.starts.empty() || s.ends.empty() || static_cast<int>(s.starts[0]) == -1 ||
      static_cast<int>(s.ends[0]) == -1)
    return -1;
  AxisKept k[4];
  const int kept = AxisKeptSessions(s, k);
  int total = 0;
  for (int i = 0; i < kept; ++i) total += k[i].len;
  if (kept == 0 || total <= 0) return -1;
  if (pTotal) *pTotal = total;

  if (kept == 1) {
    // With clip, a time after the close goes back to 0, the left edge; without it, the clamp holds
    // it at the close.
    if (clip && t > k[0].end) return 0;
    return std::clamp(t, k[0].start, k[0].end) - k[0].start;
  }
  int before = 0;
  for (int j = 0; j < kept; ++j) {
    // Take sessions of 32400 to 43200 and 46800 to 57600. A time of 47400 is 600 seconds into the
    // second and gives 10800 + 600 = 11400. The end of the first and the start of the second both
    // give 10800, so two clock times share one position there.
    if (k[j].start <= t && t <= k[j].end) return before + t - k[j].start;
    before += k[j].len;
  }
  // A time in a break, once the day has started, sits at the start of the next session.
  if (!minutes.src) return -1;
  int32_t first = FIELD_NO_VALUE;
  if (minutes.src->GetTickRecordCount(minutes.minuteListKind) > 0)
    first = minutes.src->GetTickField(minutes.minuteListKind, 0, FIELD_TIME);
  // The day counts as started once the first minute record is not later than t. In the example
  // above, 45000 lies in the break, before the start at 46800, and gives 10800.
  if (first > 0 && first != FIELD_NO_VALUE && first <= t) {
    before = 0;
    for (int j = 0; j < kept; ++j) {
      if (t < k[j].start) return before;
      before += k[j].len;
    }
  }
  if (k[0].start < k[1].start) {
    if (t < k[0].start) return 0;
    if (t > k[kept - 1].end) return k[kept - 1].end - k[kept - 1].len;
    return k[0].len;
  }
  // The second session starts at or before the first: the day runs over midnight.
  if (k[0].end == 86400 && k[1].start == 0) {
    if (s.count == 3 && t < k[0].start && kept >= 3 && t > k[2].end) return 0;
    return k[0].len + k[1].len;
  }
  if (t > k[0].end) return k[0].len;
  return k[0].len + k[1].len;
}

int AxisXOfTime(const TickSessions& s, const RECT& area, int t, BOOL clip,
                const TickMinuteRef& minutes) {
  // The right edge of a RECT lies outside it, so the last usable pixel is one to the left.
  const int right1 = area.right - 1;
  int total = 0;
  const int elapsed = AxisElapsed(s, t, clip, minutes, &total);
  // A time that can't be placed is put at the left edge, so a caller can't tell it from the
  // opening by the position alone.
  if (elapsed < 0 || total <= 0) return area.left;
  // With left 100, right 701 and 11400 of 21600 seconds elapsed, this gives 100 + 600 * 11400 /
  // 21600 = 416. The product is taken in 64 bits, and the result is held at the last pixel.
  const int64_t x = area.left + static_cast<int64_t>(right1 - area.left) * elapsed / total;
  return static_cast<int>(std::min<int64_t>(x, right1));
}

int AxisTimeOfX(const TickSessions& s, double x, const RECT& area) {
  AxisKept k[4];
  const int kept = AxisKeptSessions(s, k);
  int total = 0;
  for (int i = 0; i < kept; ++i) total += k[i].len;
  // This has to come before k[0] and k[kept - 1] are read.
  if (kept == 0) return 0;
  const int right1 = area.right - 1;
  if (x <= area.left) return k[0].start;
  if (x >= right1) return k[kept - 1].end;
  // The way back is only as fine as a pixel: for the 416 above, 316 * 21600 / 600 = 11376 seconds,
  // which is 47376 and not the 47400 it came from.
  const int r = static_cast<int>((x - area.left) * total / (right1 - area.left));
  // The comparison includes the end, so a position where two sessions meet reads as the end of the
  // earlier one.
  if (r <= k[0].len) return k[0].start + r;
  int before = 0;
  for (int j = 0; j < kept; ++j) {
    if (before + k[j].len >= r) return k[j].start + (r - before);
    before += k[j].len;
  }
  return 0;
}

int AxisSessionOfTime(const TickSessions& s, int t) {
  // The result is an index into the sessions as given, including those without a length. A time
  // after the last end belongs to the last session; one before the first session or in a break
  // gives -1.
  const int n =
      std::min({s.count, static_cast<int>(s.starts.size()), static_cast<int>(s.ends.size())});
  if (n <= 0) return -1;
  for (int i = 0; i < n; ++i)
    if (static_cast<int>(s.starts[i]) <= t && t <= static_cast<int>(s.ends[i])) return i;
  if (t > static_cast<int>(s.ends[n - 1])) return n - 1;
  return -1;
}

BOOL AxisFindMinuteRecord(const ITickChartSource* src, int minuteListKind, int* pTime,
                          int* pIndex) {
  *pIndex = -1;
  *pTime = *pTime / 60 * 60;
  // The outputs are already written here, so the caller's time is rounded to the minute even
  // without a source.
  if (!src) return FALSE;
  // Minute records are in time order: the newest ones are the ones looked up most.
  for (int i = src->GetTickRecordCount(minuteListKind) - 1; i >= 0; --i) {
    // Only the asked time is rounded, not the record's, so a record matches only when it is
    // stamped exactly on the minute.
    if (src->GetTickField(minuteListKind, i, FIELD_TIME) == *pTime) {
      *pIndex = i;
      return TRUE;
    }
  }
  return FALSE;
}

// ---- Slot axis ----

int SlotX(const TickSlots& sl, const RECT& area, int slot) {
  // The extra pixel steps over the frame. With left 10 and width 4, slot 3 lies at 10 + 1 + 12 =
  // 23. A negative slot is drawn at slot 0.
  return area.left + 1 + (slot < 0 ? 0 : slot * sl.slotWidth);
}

int SlotXOfVisibleTick(const TickSlots& sl, const RECT& area, int tick) {
  // Ticks scrolled out on the left get a negative slot and so fall on the first one.
  return SlotX(sl, area, tick - sl.firstVisibleTick);
}

int SlotXOfTime(const TickSlots& sl, const RECT& area, int time) {
  const int n = sl.Count();
  // The first slot that reaches the time wins, so of several slots with equal times the leftmost
  // gives the position.
  for (int i = 0; i < n; ++i)
    if (sl.TimeAt(i) >= time) return SlotX(sl, area, i);
  return SlotX(sl, area, -1);
}

int SlotAtX(const TickSlots& sl, const RECT& area, int x) {
  const int n = sl.Count();
  if (n == 0 || sl.slotWidth <= 0) return -1;
  if (x <= SlotXOfTime(sl, area, sl.TimeAt(0))) return 0;
  // The position of the newest time is that of the leftmost slot carrying it. If the last two of
  // ten slots share a time, a point on slot 8 already gives slot 9.
  if (x >= SlotXOfTime(sl, area, sl.TimeAt(n - 1))) return n - 1;
  const int d = x - area.left - 1;
  // Rounds up, so the pixels between two slots belong to the right one. With left 10 and width 4,
  // x = 23 gives d = 12 and slot 3, and x = 24 gives d = 13 and slot 4.
  const int slot = (d + sl.slotWidth - 1) / sl.slotWidth;
  return std::clamp(slot, 0, n - 1);
}

int SlotVisibleTickAtX(const TickSlots& sl, const RECT& area, int x, int tickCount) {
  if (tickCount <= 0) return -1;
  const int slot = SlotAtX(sl, area, x);
  if (slot < 0) return -1;
  // Slots may reach past the records there are, so the answer stops at the newest tick.
  return std::min(tickCount - 1, slot + sl.firstVisibleTick);
}

int SlotNearestAtX(const TickSlots& sl, const RECT& area, int x) {
  const int n = sl.Count();
  if (n == 0 || sl.slotWidth <= 0) return -1;
  // Outside the slots there is no nearest one, whereas SlotAtX answers with the end slot there.
  if (x < SlotX(sl, area, 0) || x > SlotX(sl, area, n - 1)) return -1;
  const int d = x - area.left - 1;
  int slot = d / sl.slotWidth;
  // A point halfway between goes right. With left 10 and width 4, x = 25 is 2 pixels from slot 3
  // at 23 and from slot 4 at 27, and gives 4.
  if (d % sl.slotWidth != 0 && x - SlotX(sl, area, slot) >= SlotX(sl, area, slot + 1) - x) ++slot;
  return std::clamp(slot, 0, n - 1);
}

int SlotNearestVisibleTickAtX(const TickSlots& sl, const RECT& area, int x, int tickCount) {
  if (tickCount <= 0) return -1;
  const int slot = SlotNearestAtX(sl, area, x);
  if (slot < 0) return -1;
  // The first visible tick may be -1, meaning not scrolled yet, so the sum is held at 0 or above.
  return std::max(0, std::min(tickCount - 1, slot + sl.firstVisibleTick));
}

int SlotWidthForClient(int width) {
  // The result is at least 1 even for a width of 0, so slot positions can be divided by it.
  if (width <= 100) return 1;
  if (width <= 200) return 2;
  return 4;
}

BOOL SlotScrollToNewest(int n, int w, BOOL areaEmpty, int slotWidth, int* pFirst, BOOL* pChanged) {
  const int old = *pFirst;
  if (pChanged) *pChanged = FALSE;
  // Fewer ticks than the first visible index means the position no longer fits the list. It falls
  // back to -1, from which the first tick is worked out anew.
  if (n < *pFirst) *pFirst = -1;
  if (areaEmpty) {
    // Without an area only the reset above can have changed the position, and that is still
    // reported.
    if (pChanged) *pChanged = *pFirst != old;
    return FALSE;
  }
  if (w <= 0 || slotWidth <= 0) {
    *pFirst = -1;
  } else {
    // Slots in 80 % of the width: the newest tick comes back to there once it reaches the edge.
    const int fill = ((w - 1) * 80 / 100 - 1) / slotWidth;
    const int capacity = (w - 1) / slotWidth;
    int first = *pFirst;
    // For w = 401 and slots of 4, fill is 79 and capacity 100. With 50 ticks the view starts at 0.
    // With 150 and no position yet, it starts at 150 - 79 - 1 = 70 and stays there until tick
    // count 170 reaches the capacity, when it jumps to 170 - 79 = 91. Between jumps the chart
    // fills up without moving.
    if (n < fill)
      first = 0;
    else if (first == -1)
      first = std::max(n - fill - 1, 0);
    else if (n - first >= capacity || n - first < fill)
      first = n - fill;
    *pFirst = std::max(first, 0);
  }
  if (pChanged) *pChanged = *pFirst != old;
  return TRUE;
}

BOOL SlotKeepNewestVisible(int n, int w, int slotWidth, int* pFirst) {
  if (n < *pFirst) *pFirst = -1;
  if (w <= 0 || slotWidth <= 0) {
    *pFirst = -1;
    return TRUE;
  }
  const int capacity = (w - 1) / slotWidth;
  // Moves only as far as needed and leaves no free space: with a capacity of 100, 250 ticks and a
  // first tick of 120, the view moves to 150.
  if (n - *pFirst >= capacity) *pFirst = n - capacity;
  *pFirst = std::max(*pFirst, 0);
  return TRUE;
}

// ---- Tick lookups ----

TickSeries MakeTradeSeries(const ITickChartSource& src, int kind) {
  // The count is taken once, while times and prices are read through a reference to the source on
  // each call. The source must therefore outlive the series.
  TickSeries ts;
  ts.count = src.GetTickRecordCount(kind);
  ts.time = [&src, kind](int i) { return src.GetTickField(kind, i, FIELD_TIME); };
  ts.usable = [&src, kind](int i) {
    // A trade needs a price as well as a time to be usable, unlike the records of MakeTimeSeries.
    const int32_t p = src.GetTickField(kind, i, FIELD_LAST_PRICE);
    return AxisValidTime(src.GetTickField(kind, i, FIELD_TIME)) && p != 0 && p != FIELD_NO_VALUE;
  };
  return ts;
}

TickSeries MakeTimeSeries(int count, std::function<int32_t(int)> time) {
  TickSeries ts;
  ts.count = count;
  ts.time = time;
  // The function is copied into both members, so this series doesn't depend on the caller's
  // object.
  ts.usable = [time](int i) { return AxisValidTime(time(i)); };
  return ts;
}

namespace {

int AxisFirstUsable(const TickSeries& ts, int from, int to) {
  // Only the lower end is clamped; the caller has to keep the upper one below the count.
  for (int i = std::max(from, 0); i <= to; ++i)
    if (ts.usable(i)) return i;
  return -1;
}

int AxisLastUsable(const TickSeries& ts, int from, int to) {
  for (int i = to; i >= std::max(from, 0); --i)
    if (ts.usable(i)) return i;
  return -1;
}

// The smallest usable index in [lo, hi] whose key is at least k; -1 when none. The keys of the
// usable records do not fall with the index (the records come in trading order).
int AxisLowerBound(const TickSeries& ts, int lo, int hi, int64_t k,
                   const std::function<int64_t(int)>& key) {
  int ans = -1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    int m = mid;
    while (m <= hi && !ts.usable(m)) ++m;
    if (m > hi) {
      // Nothing from mid to hi is usable, so that half can be dropped without a comparison.
      hi = mid - 1;
      continue;
    }
    if (key(m) >= k) {
      ans = m;
      // The records from mid up to m are unusable, so the search can go on below mid and not just
      // below m.
      hi = mid - 1;
    } else {
      lo = m + 1;
    }
  }
  return ans;
}

}  // namespace

BOOL TickNarrowRange(const TickSeries& ts, int t, int* pLo, int* pHi) {
  // The probes are counted from the original lower bound, because *pLo moves during the loop.
  const int lo0 = *pLo;
  const int span = *pHi - *pLo;
  if (span <= 0) return FALSE;
  // With bounds 0 and 200 the step is 20. If t falls between the records 47 and 48, probes up to
  // 40 raise the lower bound and the probe at 60 sets the upper one, leaving 40 to 60. A probe
  // with exactly the time t moves neither bound.
  const int step = span >= 100 ? (span + 1) / 10 : span >= 40 ? (span + 1) / 5 : 5;
  BOOL moved = FALSE;
  for (int k = 0;; ++k) {
    const int probe = std::min(lo0 + k * step, *pHi);
    const int32_t time = ts.time(probe);
    if (AxisValidTime(time)) {
      if (time < t && probe != *pLo) {
        *pLo = probe;
        moved = TRUE;
      } else if (time > t) {
        if (probe != *pHi) moved = TRUE;
        *pHi = probe;
        break;
      }
    }
    if (probe >= *pHi) break;
  }
  return moved;
}

BOOL TickAtOrAfterX(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                    const RECT& area, int x, int* pIndex) {
  *pIndex = -1;
  if (ts.count <= 0) return FALSE;
  auto xOf = [&](int i) -> int64_t { return AxisXOfTime(s, area, ts.time(i), FALSE, m); };
  const int last = AxisLastUsable(ts, 0, ts.count - 1);
  if (last < 0) return FALSE;
  // A position beyond either end is drawn to the record at that end, so this lookup finds
  // something whenever a usable record exists.
  if (xOf(last) < x) {
    *pIndex = last;
    return TRUE;
  }
  const int first = AxisFirstUsable(ts, 0, last);
  if (x < xOf(first)) {
    *pIndex = first;
    return TRUE;
  }
  // Several records can share a pixel; the search returns the earliest of them.
  const int i = AxisLowerBound(ts, first, last, x, xOf);
  if (i < 0) return FALSE;
  *pIndex = i;
  return TRUE;
}

namespace {

BOOL AxisNearestAtX(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                    const RECT& area, int x, BOOL leftIsFalse, int* pIndex) {
  *pIndex = -1;
  if (ts.count <= 0) return FALSE;
  auto xOf = [&](int i) -> int64_t { return AxisXOfTime(s, area, ts.time(i), FALSE, m); };
  const int last = AxisLastUsable(ts, 0, ts.count - 1);
  // Right of the newest record there is no answer, in contrast to TickAtOrAfterX.
  if (last < 0 || xOf(last) < x) return FALSE;
  const int first = AxisFirstUsable(ts, 0, last);
  if (x < xOf(first)) {
    if (leftIsFalse) return FALSE;
    *pIndex = first;
    return TRUE;
  }
  const int right = AxisLowerBound(ts, first, last, x, xOf);
  if (right < 0) return FALSE;
  if (xOf(right) == x) {
    *pIndex = right;
    return TRUE;
  }
  // The left neighbour is the latest record before the right one, and the right one is the
  // earliest on its pixel.
  const int left = AxisLastUsable(ts, first, right - 1);
  // Ties go to the right.
  *pIndex = left >= 0 && x - xOf(left) < xOf(right) - x ? left : right;
  return TRUE;
}

}  // namespace

// Left of the first usable record, this gives that record.
BOOL TickNearestAtX(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                    const RECT& area, int x, int* pIndex) {
  return AxisNearestAtX(ts, s, m, area, x, FALSE, pIndex);
}

// Differs from TickNearestAtX only on the left: before the first usable record it finds nothing.
BOOL TickRecordAtX(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                   const RECT& area, int x, int* pIndex) {
  return AxisNearestAtX(ts, s, m, area, x, TRUE, pIndex);
}

BOOL TickOfTime(const TickSeries& ts, const TickSessions& s, const TickMinuteRef& m,
                const RECT& area, int x, int time, int* pIndex) {
  *pIndex = -1;
  if (ts.count <= 0) return FALSE;
  auto xOf = [&](int i) -> int64_t { return AxisXOfTime(s, area, ts.time(i), FALSE, m); };
  const int last = AxisLastUsable(ts, 0, ts.count - 1);
  if (last < 0) return FALSE;
  // Right of the newest tick the answer is that tick, but only if it isn't later than the asked
  // time.
  if (xOf(last) < x && ts.time(last) <= time) {
    *pIndex = last;
    return TRUE;
  }
  const int first = AxisFirstUsable(ts, 0, last);
  if (x < xOf(first)) return FALSE;
  const int session = AxisSessionOfTime(s, time);
  // A time in a break or before the opening has no session, so nothing is found.
  if (session < 0) return FALSE;
  const int start = static_cast<int>(s.starts[session]);
  const int end = static_cast<int>(s.ends[session]);
  // Trading order is the axis order: the ticks of a session are the ones whose elapsed
  // seconds fall in its stretch, and the answer is the last one not after the time.
  auto elapsedOf = [&](int i) -> int64_t { return AxisElapsed(s, ts.time(i), FALSE, m); };
  // A time after the close is cut to the session's end. The search then looks for the first tick
  // beyond the target, and the loop walks back from the one before it.
  const int64_t target = AxisElapsed(s, std::min(time, end), FALSE, m);
  const int after = AxisLowerBound(ts, first, last, target + 1, elapsedOf);
  // Ticks at a session's end and at the next one's start share their elapsed seconds.
  const int64_t startElapsed = AxisElapsed(s, start, FALSE, m);
  for (int i = after < 0 ? last : after - 1; i >= first; --i) {
    if (!ts.usable(i)) continue;
    const int ct = ts.time(i);
    // The clock time has to be checked as well. With sessions ending at 43200 and starting at
    // 46800, ticks at those two times both have 10800 elapsed seconds; asked for 46800, the one at
    // 43200 is passed over.
    if (ct >= start && ct <= std::min(time, end)) {
      *pIndex = i;
      return TRUE;
    }
    // Once a tick lies before the session's stretch, the earlier ones do too.
    if (elapsedOf(i) < startElapsed) break;
  }
  return FALSE;
}

int TickLastNotAfter(const TickSeries& ts, int from, int to, int time) {
  for (int i = std::max(from, 0); i <= to && i < ts.count; ++i) {
    // Records that aren't usable don't end the scan, so the index returned may itself be one of
    // them.
    if (ts.usable(i) && ts.time(i) > time) return i == 0 ? to : i - 1;
  }
  return to;
}

BOOL TickVisibleRange(const TickSeries& ts, const TickSlots& sl, int tickCount, int* pFirst,
                      int* pLast) {
  *pFirst = *pLast = -1;
  const int n = sl.Count();
  if (n == 0) return FALSE;
  *pFirst = TickLastNotAfter(ts, 0, tickCount - 1, sl.TimeAt(0));
  *pLast = TickLastNotAfter(ts, *pFirst, tickCount - 1, sl.TimeAt(n - 1));
  return *pFirst >= 0 && *pLast >= 0;
}

BOOL TickSlotRange(const TickSeries& ts, const TickSlots& sl, const RECT& area, int x,
                   int tickCount, int* pLow, int* pHigh, int* pLast, int* pSlotIndex) {
  *pLow = *pHigh = *pLast = -1;
  const int n = sl.Count();
  const int slot = SlotAtX(sl, area, x);
  if (slot < 0 || tickCount <= 0) return FALSE;
  const int first = std::max(sl.firstVisibleTick, 0);
  if (pSlotIndex) *pSlotIndex = sl.firstVisibleTick + slot;
  // The first slot stands for a single tick. In the other slots low is the tick before the range,
  // high a usable tick within it, and last its end.
  if (slot == 0 || n == 1) {
    *pLow = *pHigh = *pLast = first;
    return TRUE;
  }
  if (slot == n - 1) {
    *pLow = TickLastNotAfter(ts, first, tickCount - 1, sl.TimeAt(slot - 1));
    *pLast = tickCount - 1;
    // The newest slot takes the last usable tick as high, while the middle slots take the first
    // one after low.
    const int high = AxisLastUsable(ts, *pLow + 1, *pLast);
    *pHigh = high >= 0 ? high : *pLast;
    return TRUE;
  }
  *pLast = TickLastNotAfter(ts, first, tickCount - 1, sl.TimeAt(slot));
  // Slots with the same time are treated as one. With ticks at 100, 105, 105, 110 and 115, one per
  // slot, slot 2 has last = 2; going back past slot 1 to slot 0 gives low = 0, so the range covers
  // the ticks 1 and 2.
  int prev = slot - 1;
  while (prev > 0 && sl.TimeAt(prev) == sl.TimeAt(slot)) --prev;
  *pLow = TickLastNotAfter(ts, first, tickCount - 1, sl.TimeAt(prev));
  // Without a tick of its own the range would be empty, so low steps back by one, though not past
  // the first visible tick.
  if (*pLow == *pLast) *pLow = std::max(*pLow - 1, first);
  const int high = AxisFirstUsable(ts, *pLow + 1, *pLast);
  *pHigh = high >= 0 ? high : *pLast;
  return TRUE;
}

BOOL TickRecordRange(const TickSeries& ts, BOOL tickMode, const TickSlots& sl, BOOL hasClip, int tr,
                     int totalSessionSeconds, int* pFirst, int* pLast) {
  if (ts.count <= 0) return FALSE;
  if (tickMode) {
    const int n = sl.Count();
    if (n == 0) return FALSE;
    // Scanning down from the end: the earliest record of the trailing run at or after t.
    auto atOrAfter = [&](int t) {
      int found = ts.count - 1;
      for (int i = ts.count - 1; i >= 0; --i) {
        if (ts.time(i) < t) break;
        found = i;
      }
      return found;
    };
    *pFirst = atOrAfter(sl.TimeAt(0));
    *pLast = atOrAfter(sl.TimeAt(n - 1));
    return TRUE;
  }
  // With tr at 0 no valid time fits the window below, so first stays 0 and the range runs over the
  // whole series.
  if (!hasClip) tr = 0;
  // The window is a thousandth of the trading time: for 21600 seconds that is 21, so tr = 47400
  // accepts times from 47379 on.
  int low = tr - static_cast<int>(totalSessionSeconds * 0.001);
  if (low < 1) low = 0;
  // Long series are sampled: 2500 records give a stride of 2. The scan may step over the records
  // in the window, and then the range starts at the beginning.
  const int stride = std::max(1, static_cast<int>(ts.count * 0.001));
  int first = 0;
  for (int i = ts.count - 1; i >= 0; i -= stride) {
    const int32_t t = ts.time(i);
    if (AxisValidTime(t) && t >= low && t <= tr) {
      first = i;
      break;
    }
  }
  while (first < ts.count && !AxisValidTime(ts.time(first))) ++first;
  int last = ts.count - 1;
  while (last >= 0 && !AxisValidTime(ts.time(last))) --last;
  // Both ends have moved inwards to records with a time; the outputs are written only if such
  // records exist.
  if (first >= ts.count || last < 0) return FALSE;
  *pFirst = first;
  *pLast = last;
  return TRUE;
}

// ---- Chart area layout ----

BOOL LayoutTickChart(const RECT& rect, const TickLayoutInput& in, TickLayout* out) {
  *out = TickLayout{};
  CRect r(rect);
  if (r.IsRectEmpty()) return FALSE;
  r.DeflateRect(1, 1);
  r.left += 10;
  if (r.left > r.right) return FALSE;
  const int h = in.textHeight;
  const int w = in.timeTextWidth;
  if (h < 0) return FALSE;
  out->time = CRect(r.left, r.bottom - h, r.right, r.bottom);
  // The labels reach half a text height past the chart's upper and lower edge, and this margin
  // leaves room for them.
  CRect chart(r.left, r.top + h / 2 + 3, r.right, out->time.top - (h / 2 + 3));
  if (chart.IsRectEmpty()) {
    out->time.SetRectEmpty();
    return FALSE;
  }
  out->chart = chart;
  // Too small for labels: the call succeeds with only the chart rectangle set. A caller must
  // therefore check an area for being empty and not rely on the result alone.
  if (chart.Width() < 3 * h || chart.Height() < h) {
    out->time.SetRectEmpty();
    return TRUE;
  }

  const int H = chart.Height();
  const int e = h / 2;
  const int pw = std::max(in.priceLabelWidth, 2);
  const int vw = std::max(in.volumeLabelWidth, 2);
  const int iw = std::max(in.indicatorLabelWidth, 2);
  const int q22 = H * 22 / 100;
  const int cl = chart.left;
  int col = pw;
  int rightEdge = chart.right - 3;
  CRect price = chart, volume, indicator;
  CRect priceLabels, volumeLeft, volumeRight, indicatorLabels;
  // An overlay top of -1 stands for the middle of the price area. The bottom of that area has to
  // be final before this is called.
  auto overlayTop = [&](const CRect& p) {
    return in.volumeOverlayTop != -1 ? in.volumeOverlayTop : (p.top + p.bottom) / 2;
  };

  switch (in.volumeMode) {
    case 1:
      if (!in.indicatorShown) {
        col = std::max(pw, vw);
        // Of 300 pixels the volume gets 99 and the price 201.
        price.bottom = chart.top + H - H * 33 / 100;
        volume = CRect(cl, price.bottom, chart.right, chart.bottom);
        priceLabels = CRect(cl, chart.top - e, cl + col, price.bottom + e);
        volumeLeft = CRect(cl, price.bottom + e, cl + col, chart.bottom + e);
      } else {
        col = std::max({pw, vw, iw});
        if (chart.Width() < col) return FALSE;
        // Of 300 pixels the volume gets 22 percent, or 66, the price 300 - 132 = 168, and the
        // indicator what is left down to the chart's bottom, so rounding leaves no gap.
        price.bottom = chart.top + H - 2 * q22;
        volume = CRect(cl, price.bottom, chart.right, price.bottom + q22);
        indicator = CRect(cl, volume.bottom, chart.right, chart.bottom);
        priceLabels = CRect(cl, chart.top - e, cl + col, price.bottom + e);
        volumeLeft = CRect(cl, price.bottom + e, cl + col, volume.bottom + e);
        indicatorLabels = CRect(cl, volume.bottom + e, cl + col, chart.bottom + e);
      }
      break;
    case 2:
      if (in.indicatorShown) {
        col = std::max(pw, iw);
        price.bottom = chart.bottom - q22;
        indicator = CRect(cl, price.bottom, chart.right, chart.bottom);
        indicatorLabels = CRect(cl, price.bottom + e, cl + col, chart.bottom + e);
        volumeRight = CRect(r.right - vw, overlayTop(price) - e, r.right, price.bottom + e);
        rightEdge = volumeRight.left - 3;
      } else {
        // The overlay's labels have no column of their own: zero width at the right edge.
        volumeRight = CRect(r.right, overlayTop(price) - e, r.right, price.bottom + e);
        rightEdge = volumeRight.left - 3;
      }
      // In this mode the volume shares the lower part of the price area instead of having a strip
      // of its own.
      volume = CRect(cl, overlayTop(price), chart.right, price.bottom);
      priceLabels = CRect(cl, chart.top - e, cl + col, price.bottom + e);
      break;
    default:
      if (in.indicatorShown) {
        col = std::max(pw, iw);
        price.bottom = chart.bottom - q22;
        indicator = CRect(cl, price.bottom, chart.right, chart.bottom);
        indicatorLabels = CRect(cl, price.bottom + e, cl + col, chart.bottom + e);
      }
      priceLabels = CRect(cl, chart.top - e, cl + col, price.bottom + e);
      break;
  }

  // Only now does the chart give up the label column; the label rectangles above were built from
  // the old left edge in cl.
  chart.left = cl + col + 3;
  chart.right = rightEdge;
  for (CRect* a : {&price, &volume, &indicator}) {
    // Areas this mode doesn't use stay all zero.
    if (a->IsRectEmpty()) continue;
    a->left = chart.left;
    a->right = chart.right;
  }
  out->chart = chart;
  out->price = price;
  out->priceLabels = priceLabels;
  out->volume = volume;
  out->volumeLabelsLeft = volumeLeft;
  out->volumeLabelsRight = volumeRight;
  out->indicator = indicator;
  out->indicatorLabels = indicatorLabels;
  // Starts half a time label further left, which leaves room for a text centred on the chart's
  // left edge.
  out->time.left = chart.left - w / 2;
  out->time.right = chart.right;
  return TRUE;
}

BOOL CalcTickChartLayout(const RECT& client, BOOL showCDP, int starWidth,
                         const std::function<BOOL(const RECT&, TickLayout*)>& layout,
                         TickLayout* out) {
  CRect rect(client);
  const int strip = static_cast<int>(1.5 * starWidth);
  // The strip is taken off before the layout, so no other area reaches into it. A star width of 8
  // makes it 12 pixels wide.
  if (showCDP) rect.right = client.right - strip;
  if (!layout(rect, out)) return FALSE;
  // Cleared after the layout and not before, because LayoutTickChart resets the whole structure.
  // The strip's height needs the finished price area as well.
  out->cdp.SetRectEmpty();
  if (showCDP)
    out->cdp = CRect(client.right - strip, out->price.top, client.right, out->price.bottom);
  return TRUE;
}

CRect TickLabelBox(const RECT& area, int textHeight) {
  return CRect(area.left + 2, area.top + 2, area.right - 1, area.top + 2 + textHeight);
}

// ---- CTickChartWnd: time axis ----

int CTickChartWnd::XOfTime(const RECT& area, int nTime, BOOL bClip) {
  CStockKey* key = GetStockKey();
  // Without a key there are no minute records, so with several sessions a time in a break can't be
  // placed and lands at the left edge.
  if (!key) return AxisXOfTime(AxisSessions(), area, nTime, bClip, {});
  CTickChartKeySource src(*this, key);
  return AxisXOfTime(AxisSessions(), area, nTime, bClip, {&src, m_nMinuteListKind});
}

int CTickChartWnd::TimeOfX(double x, const RECT& area) {
  return AxisTimeOfX(AxisSessions(), x, area);
}

int CTickChartWnd::SessionOfTime(int nTime) { return AxisSessionOfTime(AxisSessions(), nTime); }

BOOL CTickChartWnd::FindMinuteRecord(int* pTime, int* pIndex) {
  CStockKey* key = GetStockKey();
  // The call is made even without a source, so that the time is still rounded and the index set to
  // -1.
  if (!key) return AxisFindMinuteRecord(nullptr, m_nMinuteListKind, pTime, pIndex);
  CTickChartKeySource src(*this, key);
  return AxisFindMinuteRecord(&src, m_nMinuteListKind, pTime, pIndex);
}

// ---- CTickChartWnd: slot axis ----

int CTickChartWnd::XOfSlot(const RECT& area, int nSlot) const {
  return SlotX(AxisSlots(), area, nSlot);
}

int CTickChartWnd::XOfVisibleTick(const RECT& area, int nTick) const {
  return SlotXOfVisibleTick(AxisSlots(), area, nTick);
}

int CTickChartWnd::XOfSlotTime(const RECT& area, int nTime) const {
  return SlotXOfTime(AxisSlots(), area, nTime);
}

int CTickChartWnd::SlotAtX(const RECT& area, int x) const {
  // The leading colons pick the free function; the plain name would mean this method.
  return ::SlotAtX(AxisSlots(), area, x);
}

int CTickChartWnd::VisibleTickAtX(const RECT& area, int x, int nTickCount) const {
  return SlotVisibleTickAtX(AxisSlots(), area, x, nTickCount);
}

int CTickChartWnd::NearestSlotAtX(const RECT& area, int x) const {
  return SlotNearestAtX(AxisSlots(), area, x);
}

int CTickChartWnd::NearestVisibleTickAtX(const RECT& area, int x, int nTickCount) const {
  return SlotNearestVisibleTickAtX(AxisSlots(), area, x, nTickCount);
}

BOOL CTickChartWnd::SetSlotWidth(int nWidth) {
  if (nWidth == 0) {
    CRect client;
    // Without a window the width stays 0, which gives slots of one pixel.
    if (GetSafeHwnd()) GetClientRect(&client);
    nWidth = client.Width();
  }
  m_nSlotWidth = SlotWidthForClient(nWidth);
  return TRUE;
}

BOOL CTickChartWnd::ScrollToNewest(CStockKey* pKey, BOOL* pChanged) {
  const int n = GetTickRecordCount(pKey, m_nTickListKind);
  RECT price{};
  const BOOL area = GetPriceAreaRect(nullptr, &price);
  // An empty area keeps the scroll position, except when the list has become shorter than it.
  const BOOL empty = !area || CRect(price).IsRectEmpty();
  return SlotScrollToNewest(n, price.right - price.left, empty, m_nSlotWidth, &m_nFirstVisibleTick,
                            pChanged);
}

BOOL CTickChartWnd::KeepNewestVisible(CStockKey* pKey) {
  const int n = GetTickRecordCount(pKey, m_nTickListKind);
  RECT price{};
  // The getter also fails for an area that has a width but no height, so the rectangle is cleared;
  // the position then goes back to -1.
  if (!GetPriceAreaRect(nullptr, &price)) price = RECT{};
  return SlotKeepNewestVisible(n, price.right - price.left, m_nSlotWidth, &m_nFirstVisibleTick);
}

BOOL CTickChartWnd::VisibleTickRange(CStockKey* pKey, int nTickCount, int* pFirst, int* pLast) {
  *pFirst = *pLast = -1;
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  return TickVisibleRange(MakeTradeSeries(src, m_nTickListKind), AxisSlots(), nTickCount, pFirst,
                          pLast);
}

int CTickChartWnd::LastTickNotAfter(CStockKey* pKey, int nFrom, int nTo, int nTime) {
  // Gives the same answer as a range in which no tick is later than the time.
  if (!pKey) return nTo;
  CTickChartKeySource src(*this, pKey);
  return TickLastNotAfter(MakeTradeSeries(src, m_nTickListKind), nFrom, nTo, nTime);
}

BOOL CTickChartWnd::SlotTickRange(CStockKey* pKey, const RECT& area, int x, int nTickCount,
                                  int* pLowTick, int* pHighTick, int* pLastTick, int* pSlotIndex) {
  *pLowTick = *pHighTick = *pLastTick = -1;
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  return TickSlotRange(MakeTradeSeries(src, m_nTickListKind), AxisSlots(), area, x, nTickCount,
                       pLowTick, pHighTick, pLastTick, pSlotIndex);
}

// ---- CTickChartWnd: tick lookups ----

BOOL CTickChartWnd::NarrowTickRange(CStockKey* pKey, int nTime, int* pLo, int* pHi) {
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  return TickNarrowRange(MakeTradeSeries(src, m_nTickListKind), nTime, pLo, pHi);
}

BOOL CTickChartWnd::TickAtOrAfterX(CStockKey* pKey, const RECT& area, int x, int* pIndex) {
  *pIndex = -1;
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  // The source serves twice here: for the trades, and for the minute records that decide where a
  // time in a break belongs.
  return ::TickAtOrAfterX(MakeTradeSeries(src, m_nTickListKind), AxisSessions(),
                          {&src, m_nMinuteListKind}, area, x, pIndex);
}

BOOL CTickChartWnd::NearestTickAtX(CStockKey* pKey, const RECT& area, int x, int* pIndex) {
  *pIndex = -1;
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  return TickNearestAtX(MakeTradeSeries(src, m_nTickListKind), AxisSessions(),
                        {&src, m_nMinuteListKind}, area, x, pIndex);
}

BOOL CTickChartWnd::TickOfTime(CStockKey* pKey, const RECT& area, int x, int nTime, int* pIndex) {
  *pIndex = -1;
  if (!pKey) return FALSE;
  CTickChartKeySource src(*this, pKey);
  return ::TickOfTime(MakeTradeSeries(src, m_nTickListKind), AxisSessions(),
                      {&src, m_nMinuteListKind}, area, x, nTime, pIndex);
}

// The indicator calculator hands its series to these; until it exists nothing is found.
BOOL CTickChartWnd::CalcRecordAtX(const TickSeries* pSeries, const RECT& area, int x, int* pIndex) {
  *pIndex = -1;
  if (!pSeries) return FALSE;
  CStockKey* key = GetStockKey();
  // The lookup still works without a key, only without minute records to place times in a break.
  if (!key) return TickRecordAtX(*pSeries, AxisSessions(), {}, area, x, pIndex);
  CTickChartKeySource src(*this, key);
  return TickRecordAtX(*pSeries, AxisSessions(), {&src, m_nMinuteListKind}, area, x, pIndex);
}

BOOL CTickChartWnd::CalcLongRecordAtX(const TickSeries* pSeries, const RECT& area, int x,
                                      int* pIndex) {
  return CalcRecordAtX(pSeries, area, x, pIndex);
}

BOOL CTickChartWnd::CalcVisibleRange(CDC* pDC, const TickSeries* pSeries, int* pFirst, int* pLast) {
  if (!m_bIndicatorShown || !m_pIndicatorCalc || !pSeries || pSeries->count <= 0) return FALSE;
  int tr = 0;
  BOOL clip = FALSE;
  if (pDC) {
    CRect box, area;
    pDC->GetClipBox(&box);
    if (GetIndicatorAreaRect(pDC, &area)) {
      // Turns the last pixel to be repainted into a time. If the indicator area is empty, clip
      // stays FALSE and the range isn't narrowed.
      tr = TimeOfX(box.right - 1, area);
      clip = TRUE;
    }
  }
  return TickRecordRange(*pSeries, m_bTickMode, AxisSlots(), clip, tr,
                         AxisTotalSessionSeconds(AxisSessions()), pFirst, pLast);
}

BOOL CTickChartWnd::CalcLongVisibleRange(CDC* pDC, const TickSeries* pSeries, int* pFirst,
                                         int* pLast) {
  if (!m_bIndicatorShown || !m_pIndicatorCalc || !pSeries || pSeries->count <= 0) return FALSE;
  // In tick mode the caller's range stands for the long series.
  if (m_bTickMode) return TRUE;
  return CalcVisibleRange(pDC, pSeries, pFirst, pLast);
}

// ---- CTickChartWnd: layout ----

BOOL CTickChartWnd::GetChartFont(CFontRef** ppOut, BOOL bTextFace) {
  *ppOut = nullptr;
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  *ppOut = mode->GetSmallerFont(bTextFace ? 0 : 1);
  return *ppOut != nullptr;
}

BOOL CTickChartWnd::LayoutAreas(CDC* pDC, const RECT& rect, TickLayout* pOut) {
  *pOut = TickLayout{};
  CFontRef* font = nullptr;
  if (CRect(rect).IsRectEmpty() || !GetChartFont(&font, FALSE)) return FALSE;
  CSize size;
  // One sample text gives both the height that the layout's margins come from and the width of a
  // time label.
  font->GetTextExtent(size, pDC, "00:00");
  TickLayoutInput in;
  in.textHeight = size.cy;
  in.timeTextWidth = size.cx;
  in.priceLabelWidth = m_nPriceLabelWidth;
  in.volumeLabelWidth = m_nVolumeLabelWidth;
  in.indicatorLabelWidth = m_nIndicatorLabelWidth;
  in.volumeOverlayTop = m_nVolumeOverlayTop;
  in.volumeMode = m_nVolumeMode;
  in.indicatorShown = m_bIndicatorShown;
  return LayoutTickChart(rect, in, pOut);
}

BOOL CTickChartWnd::CalcLayout(CDC* pDC, const RECT& client, TickLayout* pOut) {
  CTickModeData* mode = GetModeData();
  const BOOL cdp = mode && mode->GetShowCDP();
  int star = 0;
  CFontRef* font = nullptr;
  // If the font is missing, the star width stays 0, but LayoutAreas asks for the same font and
  // makes the whole layout fail.
  if (cdp && GetChartFont(&font, FALSE)) {
    CSize size;
    font->GetTextExtent(size, pDC, "*");
    star = size.cx;
  }
  return CalcTickChartLayout(
      client, cdp, star,
      [this, pDC](const RECT& r, TickLayout* o) { return LayoutAreas(pDC, r, o); }, pOut);
}

namespace {

// The layout of the window's client area.
BOOL AxisClientLayout(CTickChartWnd& wnd, CDC* pDC, TickLayout* pOut) {
  CRect client;
  // Without a window the rectangle stays empty and the layout returns FALSE.
  if (wnd.GetSafeHwnd()) wnd.GetClientRect(&client);
  return wnd.CalcLayout(pDC, client, pOut);
}

// An empty area counts as a failure even when the layout worked, for instance the volume area in a
// mode without volume. The output is written either way.
BOOL AxisAreaOut(BOOL ok, const CRect& area, RECT* pOut) {
  *pOut = ok ? area : CRect();
  return ok && !area.IsRectEmpty();
}

}  // namespace

BOOL CTickChartWnd::GetChartRect(CDC* pDC, RECT* pOut) {
  // Each of these getters lays the whole client area out again, so the answer follows the current
  // label widths and modes without a cache to refresh.
  TickLayout l;
  return AxisAreaOut(AxisClientLayout(*this, pDC, &l), l.chart, pOut);
}

BOOL CTickChartWnd::GetPriceAreaRect(CDC* pDC, RECT* pOut) {
  TickLayout l;
  return AxisAreaOut(AxisClientLayout(*this, pDC, &l), l.price, pOut);
}

BOOL CTickChartWnd::GetVolumeAreaRect(CDC* pDC, RECT* pOut) {
  TickLayout l;
  return AxisAreaOut(AxisClientLayout(*this, pDC, &l), l.volume, pOut);
}

BOOL CTickChartWnd::GetIndicatorAreaRect(CDC* pDC, RECT* pOut) {
  TickLayout l;
  const BOOL ok = AxisClientLayout(*this, pDC, &l);
  // This getter alone returns the inset area, so times read from it with TimeOfX start where the
  // data does.
  if (ok) InsetDataAreas(&l.indicator, nullptr, nullptr, nullptr);
  return AxisAreaOut(ok, l.indicator, pOut);
}

BOOL CTickChartWnd::MeasureLabel(CDC* pDC, const RECT& area, const std::string& text, RECT* pOut) {
  // Without a font the height stays 0 and the box is flat, but the call still succeeds.
  int height = 0;
  CFontRef* font = nullptr;
  if (GetChartFont(&font, TRUE)) {
    CSize size;
    font->GetTextExtent(size, pDC, text);
    height = size.cy;
  }
  *pOut = TickLabelBox(area, height);
  return TRUE;
}

BOOL CTickChartWnd::GetChartAndTimeRect(CDC* pDC, RECT* pChart, RECT* pTime) {
  TickLayout l;
  const BOOL ok = AxisClientLayout(*this, pDC, &l);
  *pChart = l.chart;
  *pTime = l.time;
  // In a window too small for labels the chart is set and the time strip is empty, so this returns
  // FALSE with the chart rectangle filled in.
  return ok && !l.chart.IsRectEmpty() && !l.time.IsRectEmpty();
}

void CTickChartWnd::InsetDataAreas(RECT* pA, RECT* pB, RECT* pC, RECT* pD) {
  CTickModeData* mode = GetModeData();
  // The tick-by-tick chart starts at the frame: its first slot is the first tick.
  if (!mode || mode->GetChart() == 3) return;
  for (RECT* r : {pA, pB, pC, pD})
    if (r) r->left += 10;
}
