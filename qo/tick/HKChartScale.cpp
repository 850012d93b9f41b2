/*
 * Works out the geometry of the intraday chart: which column a time falls in and which tick lies
 * at a column, how the client area is divided, and the ranges and labels of the price and volume
 * scales. On the price side CalcRange sets the maximum and minimum that the mapping frame,
 * CalcLabels and then CalcLabelWidth build on. On the volume side the order is BuildMinuteBuckets,
 * CalcMaxVolume, CalcVolumeLabels, CalcVolumeLabelWidth. Most steps read an ITickChartSource, and
 * overloads taking a CStockKey wrap it in an adapter first.
 */
#include "qo/tick/HKChartScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/tick/HKChartKeySource.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kMinuteListKind = 50;
constexpr int kTickListKind = 1;
constexpr int kDay = 86400;

BOOL HkIsValue(int32_t v) { return v != FIELD_NO_VALUE; }

// Counts digits without the sign: 0 gives 1, 12345 gives 5.
int HkDecimalDigits(int64_t v) {
  v = std::llabs(v);
  int n = 1;
  while (v >= 10) {
    v /= 10;
    ++n;
  }
  return n;
}

int64_t HkPow10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Linear rule over one rect: lo at the bottom row, hi at the top; hi = lo maps to the top.
double HkLinearY(const RECT& r, double v, double lo, double hi) {
  if (hi == lo) return r.top;
  // The bottom of a RECT is exclusive, so the lowest row is bottom - 1. With top 0, bottom 101 and
  // a range of 0 to 100, the value 25 lands on row 75.
  const double y = (r.bottom - 1) - (r.bottom - 1 - r.top) * (v - lo) / (hi - lo);
  // Values outside lo to hi stick to the nearest edge. std::clamp needs its bounds in order, so
  // the rectangle must be at least one row high.
  return std::clamp(y, static_cast<double>(r.top), static_cast<double>(r.bottom - 1));
}

// Highest and lowest positive minute close of list 50; FALSE when there is none.
BOOL HkMinuteHighLow(const ITickChartSource& src, int32_t* pHigh, int32_t* pLow) {
  BOOL any = FALSE;
  const int n = src.GetTickRecordCount(kMinuteListKind);
  for (int i = 0; i < n; ++i) {
    const int32_t p = src.GetTickField(kMinuteListKind, i, FIELD_MINUTE_CLOSE);
    if (!HkIsValue(p) || p <= 0) continue;
    // The first usable close seeds both results; until then the outputs are untouched, so callers
    // may read them only after TRUE.
    if (!any) *pHigh = *pLow = p;
    *pHigh = std::max(*pHigh, p);
    *pLow = std::min(*pLow, p);
    any = TRUE;
  }
  return any;
}

// Percentages in tenths: class 2's integer table and the fine table of the other classes.
constexpr int kIndexTable[] = {20, 50, 70, 100, 150, 250, 500, 1000, 2000, 3000, 5000};
constexpr int kFineTable[] = {5,    20,    30,    40,    50,    70,    100,   150,
                              250,  500,   1000,  2000,  3000,  5000,  10000, 11500,
                              13000, 15000, 16500, 18000, 20000, 23000, 25000, 30000};

// Moves ref by a percentage given in tenths: 20000 with 20 gives 20400, with -20 gives 19600. The
// 64-bit product keeps large prices from overflowing.
int64_t HkScaled(int64_t ref, int tenths) { return ref * (1000 + tenths) / 1000; }

}  // namespace

// ---- Sessions ----

int CHKChartSessionReader::ClosingExtension(BOOL showBenchmark, int symbolType) {
  static constexpr int kLongTypes[] = {2, 3, 4, 11, 15};
  if (showBenchmark || std::find(std::begin(kLongTypes), std::end(kLongTypes), symbolType) !=
                           std::end(kLongTypes))
    return 10;
  return 7;
}

// Each value packs start and end as HHMMHHMM. 9301200 is 09:30 to 12:00: the start becomes 34200
// seconds, and with 10 extra minutes the end becomes 43800.
BOOL CHKChartSessionReader::ParseTradeTimes(const int32_t tradeTimes[2], int extensionMinutes,
                                            int starts[2], int ends[2]) {
  starts[0] = starts[1] = ends[0] = ends[1] = 0;
  int count = 0;
  for (int i = 0; i < 2; ++i) {
    const int32_t v = tradeTimes[i];
    // The first missing value ends the list, so a second session is never taken without a first.
    if (v <= 0 || v == FIELD_NO_VALUE) break;
    const int hh = v / 1000000, mm = v / 10000 % 100, eh = v / 100 % 100, em = v % 100;
    starts[i] = hh * 3600 + mm * 60;
    ends[i] = (eh * 60 + em + extensionMinutes) * 60;
    ++count;
  }
  // The extension belongs to the last session alone; with two sessions it is taken off the first
  // again, 43800 back to 43200 in the example above.
  if (count == 2) ends[0] -= extensionMinutes * 60;
  return count > 0;
}

BOOL CHKChartSessionReader::ReadSessions(int starts[2], int ends[2]) const {
  starts[0] = starts[1] = ends[0] = ends[1] = 0;
  // Trade times come from the key itself, so a part bound to a bare source gets FALSE and zeroed
  // sessions.
  CStockKey* key = GetKey();
  if (!key || !GetMode()) return FALSE;
  const int32_t times[2] = {key->GetTradeTime(0), key->GetTradeTime(1)};
  return ParseTradeTimes(
      times, ClosingExtension(GetMode()->GetShowBenchmark(), key->GetSymbolType()), starts, ends);
}

// ---- Time axis ----

void CHKChartTimeAxis::SetSessions(int s0, int s1, int e0, int e1) {
  m_sessions = HKChartSessions{s0, s1, e0, e1};
}

// Turns a time of day into a column from left to right - 1 by counting the trading seconds m
// before it. The break between sessions takes no width.
int CHKChartTimeAxis::TimeToX(int left, int right, int t) const {
  const HKChartSessions& s = m_sessions;
  // A value of -1 marks sessions that are not set.
  if (s.s0 == -1 || s.e0 == -1) return left;
  const int d0 = s.e0 - s.s0, d1 = s.e1 - s.s1;
  const int total = d0 + d1;
  if (total <= 0) return left;
  int m;
  // A second session that starts at midnight also has s1 = 0, so e1 has to be tested too before
  // this is taken as a single session. In the midnight case below, times between the morning's end
  // and the evening's start go to the left edge.
  if (s.s1 == 0 && s.e1 == 0) {
    m = std::clamp(t, s.s0, s.e0) - s.s0;
  } else if (s.e0 == kDay && s.s1 == 0) {
    // Across midnight: the evening, then the morning after.
    if (t >= s.s0 && t <= s.e0) m = t - s.s0;
    else if (t > kDay) m = total;
    else if (t <= s.e1) m = d0 + t;
    else return left;
  } else if (t < s.s0) {
    m = 0;
  } else if (t <= s.e0) {
    m = t - s.s0;
  } else if (t < s.s1) {
    // Inside the break the time stays on the column where the first session ended.
    m = d0;
  } else if (t <= s.e1) {
    m = d0 + (t - s.s1);
  } else {
    m = total;
  }
  // With sessions 34200 to 43200 and 46800 to 57600, total is 19800. For left 0 and right 331, the
  // time 46800 has m = 9000 and gives column 330 * 9000 / 19800 = 150, the same as 43200. The
  // product is taken in 64 bits before dividing.
  return left + static_cast<int>(static_cast<int64_t>(right - 1 - left) * m / total);
}

namespace {

// A tick counts only when both its time and its last price are present and non-zero; every search
// here skips the others.
BOOL HkValidTick(const ITickChartSource& src, int i) {
  const int32_t t = src.GetTickField(kTickListKind, i, FIELD_TIME);
  const int32_t p = src.GetTickField(kTickListKind, i, FIELD_LAST_PRICE);
  return t != 0 && HkIsValue(t) && p != 0 && HkIsValue(p);
}

// A valid tick with its column.
struct HkTickColumn {
  int index = -1;
  int x = 0;
  int time = 0;
};

// The ticks of list 1 a search looks at: the window [first valid, last valid], narrowed by
// evenly spaced probes while it is wider than 10 ticks, then scanned whole. Ticks are in time
// order, so the scan finds what a scan of every tick would.
class HkTickWindow {
 public:
  HkTickWindow(const ITickChartSource& src, const CHKChartTimeAxis& axis, const RECT& area)
      : m_src(src), m_axis(axis), m_area(area) {
    const int n = src.GetTickRecordCount(kTickListKind);
    m_first = 0;
    while (m_first < n && !HkValidTick(src, m_first)) ++m_first;
    m_last = n - 1;
    while (m_last >= m_first && !HkValidTick(src, m_last)) --m_last;
    // Without a valid tick m_first ends at n and m_last at n - 1, which Empty recognises; n = 0
    // gives 0 and -1. First, Last and Narrow are meant for a window that is not empty.
    m_lo = m_first;
    m_hi = m_last;
  }
  BOOL Empty() const { return m_first > m_last; }
  HkTickColumn At(int i) const {
    const int t = m_src.GetTickField(kTickListKind, i, FIELD_TIME);
    return {i, m_axis.TimeToX(m_area.left, m_area.right, t), t};
  }
  HkTickColumn First() const { return At(m_first); }
  HkTickColumn Last() const { return At(m_last); }
  // rightOf(c) tells that the target lies right of tick c: the window starts at the last probe
  // passed and ends at the first probe not passed.
  template <typename RightOf>
  void Narrow(RightOf rightOf) {
    // Relies on rightOf being true for the earlier ticks and false from some tick on. With 1001
    // ticks the stride is 100; if the probe at 300 passes and the one at 400 does not, the window
    // becomes 300 to 400, and the next round with stride 10 brings it down to 10 wide.
    while (m_hi - m_lo > 10) {
      const int width = m_hi - m_lo;
      const int count = width + 1;
      const int stride = count >= 100 ? count / 10 : count >= 40 ? count / 5 : 5;
      int lo = m_lo, hi = m_hi;
      for (int i = m_lo + stride; i < m_hi; i += stride) {
        // An invalid probe says nothing about the target's side, so it moves neither bound.
        if (!HkValidTick(m_src, i)) continue;
        if (rightOf(At(i))) {
          lo = i;
        } else {
          hi = i;
          break;
        }
      }
      // Reached when every probe was invalid. Without this stop the loop would repeat the same
      // round forever; Ticks then scans the wider window instead.
      if (lo == m_lo && hi == m_hi) break;  // no probe helped
      m_lo = lo;
      m_hi = hi;
    }
  }
  // The valid ticks of the narrowed window, oldest first.
  std::vector<HkTickColumn> Ticks() const {
    // Copies the columns out, so callers can keep pointers into the returned vector for as long as
    // they hold it.
    std::vector<HkTickColumn> out;
    for (int i = m_lo; i <= m_hi; ++i)
      if (HkValidTick(m_src, i)) out.push_back(At(i));
    return out;
  }

 private:
  const ITickChartSource& m_src;
  const CHKChartTimeAxis& m_axis;
  RECT m_area;
  int m_first = 0, m_last = -1, m_lo = 0, m_hi = -1;
};

}  // namespace

BOOL CHKChartTimeAxis::FindTickAtOrAfterX(const ITickChartSource& src, const RECT& area, int x,
                                          int* pIndex) const {
  HkTickWindow w(src, *this, area);
  if (w.Empty()) return FALSE;
  // Keep the last tick left of x and everything after it.
  w.Narrow([x](const HkTickColumn& c) { return c.x < x; });
  // Ticks are oldest first, so this finds the first one whose column reaches x. When x lies right
  // of every tick, the last valid tick is the answer.
  for (const HkTickColumn& c : w.Ticks())
    if (c.x >= x) {
      *pIndex = c.index;
      return TRUE;
    }
  *pIndex = w.Last().index;
  return TRUE;
}

BOOL CHKChartTimeAxis::FindTickNearX(const ITickChartSource& src, const RECT& area, int x,
                                     int* pIndex) const {
  HkTickWindow w(src, *this, area);
  // Right of the last tick there is nothing to find, while x left of the first tick still yields
  // the first one.
  if (w.Empty() || x > w.Last().x) return FALSE;
  // Probes in column x pass, so the window keeps the newest tick of that column.
  w.Narrow([x](const HkTickColumn& c) { return c.x <= x; });
  // Held in a local because left and right point into it.
  const auto ticks = w.Ticks();
  const HkTickColumn* left = nullptr;
  const HkTickColumn* right = nullptr;
  for (const HkTickColumn& c : ticks) {
    // Both pointers move to each further tick of column x, so the last one scanned stays.
    // Otherwise left ends as the nearest tick before x and right as the first one after it.
    if (c.x == x) left = right = &c;  // the newest in the column wins
    else if (c.x < x && (!left || left->x != x)) left = &c;
    else if (c.x > x && !right) right = &c;
  }
  // An exact column comes first, then the nearer neighbour. A tie goes right: with neighbours at
  // 100 and 110, x = 105 picks 110.
  if (left && left->x == x) {
    *pIndex = left->index;
  } else if (!left) {
    if (!right) return FALSE;
    *pIndex = right->index;
  } else if (!right) {
    *pIndex = left->index;
  } else {
    *pIndex = (x - left->x < right->x - x) ? left->index : right->index;
  }
  return TRUE;
}

BOOL CHKChartTimeAxis::FindTickAtTime(const ITickChartSource& src, const RECT& area, int x, int t,
                                      int* pIndex) const {
  HkTickWindow w(src, *this, area);
  // The column guards the left end: a position before the first tick has no answer, whatever t is.
  if (w.Empty() || x < w.First().x) return FALSE;
  const HkTickColumn last = w.Last();
  // Past the end in both column and time, the last tick is taken without a search.
  if (x >= last.x && t >= last.time) {
    *pIndex = last.index;
    return TRUE;
  }
  w.Narrow([t](const HkTickColumn& c) { return c.time < t; });
  const HkTickColumn* before = nullptr;
  const auto ticks = w.Ticks();
  for (const HkTickColumn& c : ticks) {
    // The scan runs from the oldest, so of several ticks with the same time the oldest is
    // returned.
    if (c.time == t) {
      *pIndex = c.index;
      return TRUE;
    }
    if (c.time < t) before = &c;
  }
  // With no exact match the newest tick before t is used; if t precedes all of them there is none
  // and the result is FALSE.
  if (!before) return FALSE;
  *pIndex = before->index;
  return TRUE;
}

BOOL CHKChartTimeAxis::FindTickAtOrAfterX(const CStockKey& key, const RECT& area, int x,
                                          int* pIndex) const {
  // The temporary adapter lives until the end of this full expression, which covers the whole
  // call.
  return FindTickAtOrAfterX(CHKChartKeySource(key), area, x, pIndex);
}

BOOL CHKChartTimeAxis::FindTickNearX(const CStockKey& key, const RECT& area, int x,
                                     int* pIndex) const {
  return FindTickNearX(CHKChartKeySource(key), area, x, pIndex);
}

BOOL CHKChartTimeAxis::FindTickAtTime(const CStockKey& key, const RECT& area, int x, int t,
                                      int* pIndex) const {
  return FindTickAtTime(CHKChartKeySource(key), area, x, t, pIndex);
}

// ---- Layout ----

BOOL CHKChartLayout::CalcLayout(CDC* pDC, const RECT& client, HKChartRects* out) const {
  *out = HKChartRects{};
  // This overload only measures the two sample texts in the label font; the arithmetic is in the
  // overload that takes sizes and needs no device context.
  CFontRef* font = nullptr;
  if (!GetMode() || !GetLabelFont(&font)) return FALSE;
  HKChartTextSizes text;
  int cx = 0, cy = 0;
  MeasureLabel(pDC, "0.", &cx, &cy);
  text.zeroDot = SIZE{cx, cy};
  MeasureLabel(pDC, "00:00", &cx, &cy);
  text.timeLabel = SIZE{cx, cy};
  return CalcLayout(client, text, out);
}

BOOL CHKChartLayout::CalcLayout(const RECT& client, const HKChartTextSizes& text,
                                HKChartRects* out) const {
  *out = HKChartRects{};
  // One pixel is left free on every side, then a strip as wide as "0." on the left.
  RECT r{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  r.left += text.zeroDot.cx;
  if (r.left >= r.right) return FALSE;
  const int h = text.timeLabel.cy;
  RECT axis{r.left, r.bottom - h, r.right, r.bottom};
  // Half a text height plus 3 pixels stays free above and below the chart, because the label
  // rectangles reach h / 2 beyond its edges.
  RECT chart{r.left, r.top + h / 2 + 3, r.right, axis.top - h / 2 - 3};
  if (chart.right <= chart.left || chart.bottom <= chart.top) return FALSE;
  const int width = chart.right - chart.left, height = chart.bottom - chart.top;
  // When there is no room for labels, only the chart rectangle is filled and the others stay
  // empty. The result is still TRUE, so callers must allow for empty price and volume areas.
  if (width < 3 * h || height < h) {
    out->chart = chart;
    return TRUE;
  }
  // Volume gets 33 percent of the height and price the rest: a height of 300 splits into 201 and
  // 99.
  const int priceH = height - 33 * height / 100;
  const int wp = std::max(m_priceLabelWidth, 2), wv = std::max(m_volumeLabelWidth, 2);
  // The wider label column fixes x0. Both label rectangles end there, and the narrower one starts
  // further right.
  const int x0 = chart.left + std::max(wp, wv);
  out->priceLabel = RECT{x0 - wp, chart.top - h / 2, x0, chart.top + priceH + h / 2};
  out->volumeLabel = RECT{x0 - wv, out->priceLabel.bottom, x0, chart.bottom + h / 2};
  out->chart = RECT{x0 + 3, chart.top, chart.right - 3, chart.bottom};
  out->price = RECT{out->chart.left, chart.top, out->chart.right, chart.top + priceH};
  out->volume = RECT{out->chart.left, out->price.bottom, out->chart.right, chart.bottom};
  // Starts half a time label early, so a label centred on the first column is not cut off.
  out->timeAxis = RECT{out->chart.left - text.timeLabel.cx / 2, axis.top, out->chart.right,
                       axis.bottom};
  return TRUE;
}

// ---- Price scale ----

int32_t CHKChartPriceScale::GetReferencePrice(const ITickChartSource& src) {
  // The quoted reference price wins; failing that, the first positive minute close stands in. A
  // result other than FIELD_NO_VALUE is therefore above zero, which CalcRange needs when it
  // divides by it.
  const int32_t ref = src.GetQuoteField(FIELD_REF_PRICE);
  if (HkIsValue(ref) && ref > 0) return ref;
  const int n = src.GetTickRecordCount(kMinuteListKind);
  for (int i = 0; i < n; ++i) {
    const int32_t p = src.GetTickField(kMinuteListKind, i, FIELD_MINUTE_CLOSE);
    if (HkIsValue(p) && p > 0) return p;
  }
  return FIELD_NO_VALUE;
}

int32_t CHKChartPriceScale::GetReferencePrice(const CStockKey& key) {
  return GetReferencePrice(CHKChartKeySource(key));
}

int32_t CHKChartPriceScale::GetReferencePrice() const {
  return GetSource() ? GetReferencePrice(*GetSource()) : FIELD_NO_VALUE;
}

// The class picks the percentage table in CalcRange and decides whether the scale is split at the
// reference. Type 1 is class 1 only when both price limits are known.
int CHKChartPriceScale::SymbolClass(int symbolType, BOOL bothLimits) {
  switch (symbolType) {
    case 1: return bothLimits ? 1 : 3;
    case 12: case 15: case 16: case 26: case 27: return 3;
    case 2: case 3: case 4: return 2;
    default: return 4;
  }
}

BOOL CHKChartPriceScale::IsIndexLikeType(int symbolType) {
  return symbolType == 2 || symbolType == 3 || symbolType == 4 || symbolType == 15;
}

BOOL CHKChartPriceScale::IsIndexLike() const {
  return GetSource() && IsIndexLikeType(GetSource()->GetSymbolType());
}

namespace {

BOOL HkLimit(const ITickChartSource& src, int field, int32_t* pValue) {
  *pValue = src.GetQuoteField(field);
  return HkIsValue(*pValue) && *pValue > 0;
}

}  // namespace

int CHKChartPriceScale::SymbolClassNow() const {
  const ITickChartSource* src = GetSource();
  if (!src) return 4;
  // Y scale 3 overrides the symbol's type; class 4 makes SplitKindOf answer with a plain scale.
  if (GetMode() && GetMode()->GetYScale() == 3) return 4;
  int32_t upper, lower;
  const BOOL both =
      HkLimit(*src, FIELD_UPPER_LIMIT, &upper) && HkLimit(*src, FIELD_LOWER_LIMIT, &lower);
  return SymbolClass(src->GetSymbolType(), both);
}

BOOL CHKChartPriceScale::CalcRange(BOOL* pChanged,
                                   const std::vector<std::unique_ptr<CStockKey>>& compares) {
  // Owns the adapters for the length of the call. They sit behind unique_ptr, so the raw pointers
  // in the second vector stay valid while this one grows.
  std::vector<std::unique_ptr<CHKChartKeySource>> sources;
  std::vector<const ITickChartSource*> in;
  for (const auto& c : compares) {
    if (!c) continue;
    sources.push_back(std::make_unique<CHKChartKeySource>(*c));
    in.push_back(sources.back().get());
  }
  return CalcRange(pChanged, in);
}

BOOL CHKChartPriceScale::CalcRange(BOOL* pChanged,
                                   const std::vector<const ITickChartSource*>& compares) {
  // Every early return below reports no change and leaves the previous maximum and minimum in
  // place.
  if (pChanged) *pChanged = FALSE;
  if (!GetSource() || !GetMode()) return FALSE;
  const ITickChartSource& src = *GetSource();
  const int yScale = GetMode()->GetYScale();
  const int32_t ref = GetReferencePrice(src);
  if (!HkIsValue(ref)) return FALSE;
  int32_t upper, lower;
  const BOOL hasUpper = HkLimit(src, FIELD_UPPER_LIMIT, &upper);
  const BOOL hasLower = HkLimit(src, FIELD_LOWER_LIMIT, &lower);
  const int cls = SymbolClassNow();

  // Starting from ref keeps the reference inside the range even when there are no minute closes.
  int64_t hi = ref, lo = ref;
  int32_t h, l;
  if (HkMinuteHighLow(src, &h, &l)) {
    hi = std::max<int64_t>(hi, h);
    lo = std::min<int64_t>(lo, l);
  }
  const int32_t day = src.GetQuoteField(FIELD_QUOTE_DATE);
  for (const ITickChartSource* c : compares) {
    // A comparison from another quote date is left out, as its moves would not belong to the same
    // day.
    if (!c || c->GetQuoteField(FIELD_QUOTE_DATE) != day) continue;
    const int32_t cref = GetReferencePrice(*c);
    if (!HkIsValue(cref) || c->GetQuoteField(FIELD_REF_PRICE) <= 0) continue;
    if (!HkMinuteHighLow(*c, &h, &l)) continue;
    // Projects a comparison price onto this symbol's scale by its relative move: with ref 10000, a
    // comparison going from 200 to 206 counts as 10300.
    auto scale = [&](int32_t v) {
      const int64_t s = static_cast<int64_t>(ref) * v / cref;
      return s < 1 ? int64_t{0} : s;
    };
    hi = std::max(hi, scale(h));
    lo = std::min(lo, scale(l));
  }
  if (hi <= 0 && lo <= 0) return FALSE;

  // The larger of the two deviations sets the distance, so the range grows equally on both sides
  // of ref.
  const int64_t dist = std::max(hi - ref, ref - lo);
  if (cls == 2) {
    const int64_t b =
        dist == 0 ? src.FindSpread(ref) : dist + src.FindSpread(static_cast<int32_t>(hi));
    // The table ascends, so the first fit is the tightest. With ref 20000, a high of 20350 and a
    // spread of 1, b is 351 and the 2.0 percent entry gives 19600 to 20400. If no entry fits, the
    // raw high and low stay.
    for (int t : kIndexTable) {
      if (ref + b < HkScaled(ref, t)) {
        hi = HkScaled(ref, t);
        lo = HkScaled(ref, -t);
        break;
      }
    }
  } else {
    const int64_t spread = src.FindSpread(ref);
    const int64_t c = dist + spread;
    // Stays -1 when no table entry fits, and the raw high and low are then kept.
    int64_t f = -1;
    // Moves under half a percent get a range of half a percent: with ref 10000 and c = 40, f is
    // 50.
    if (c == 0 || (c + ref) * 1000 < int64_t{1005} * ref) {
      f = ref * 5 / 1000;
    } else {
      for (int t : kFineTable)
        if (c + ref < HkScaled(ref, t)) {
          f = ref * t / 1000;
          break;
        }
    }
    if (f >= 0) {
      // Rounds the half range up to whole spreads: 52 with a spread of 5 becomes 55.
      if (spread >= 2 && f % spread) f = (f / spread + 1) * spread;
      int64_t top = src.CheckUpperPrice(static_cast<int32_t>(ref + std::max(f, spread)));
      // If the adjusted top falls back onto ref, the range would have no height, so the key's
      // upper price for ref is used.
      if (top == ref) top = src.FindUpperPrice1(ref);
      hi = top;
      // Mirrors the top around ref: with ref 10000 and top 10055 the bottom is 9945.
      lo = 2 * int64_t{ref} - top;
    }
  }
  if (IsIndexLikeType(src.GetSymbolType())) {
    // Rounds outwards to about four significant digits. A low of 19607 has five digits, so u is
    // 10: the low becomes 19600, and a high of 20404 becomes 20410.
    const int k = HkDecimalDigits(lo) - 4;
    const int64_t u = k > 0 ? HkPow10(k) : 1;
    hi = (hi + u - 1) / u * u;
    lo = lo / u * u;
  }
  // Y scale 1 confines the range to the price limits, which can make it asymmetric. Without a
  // lower limit the spread at price 0 is the floor.
  if (yScale == 1) {
    if (hasUpper) hi = std::min<int64_t>(hi, upper);
    if (hasLower) lo = std::max<int64_t>(lo, lower);
    else lo = std::max<int64_t>(lo, src.FindSpread(0));
  }
  const int32_t newMax = static_cast<int32_t>(hi), newMin = static_cast<int32_t>(lo);
  // Has to compare before the members are overwritten.
  if (pChanged) *pChanged = newMax != m_max || newMin != m_min;
  m_max = newMax;
  m_min = newMin;
  return TRUE;
}

void CHKChartPriceScale::GetRange(int32_t* pMax, int32_t* pMin) const {
  if (pMax) *pMax = m_max;
  if (pMin) *pMin = m_min;
}

void CHKChartPriceScale::CopyLabels(int32_t out[10]) const {
  std::copy(std::begin(m_labels), std::end(m_labels), out);
}

// Around ref 100, a range of 90 to 110 is symmetric and 95 to 120 asymmetric. If ref is not
// strictly inside and the distances differ, there is nothing to split at and the scale is plain.
int CHKChartPriceScale::SplitKindOf(int symbolClass, int32_t ref, int32_t max, int32_t min) {
  if (symbolClass == 4 || !HkIsValue(ref)) return kHKSplitPlain;
  const BOOL symmetric = static_cast<int64_t>(max) - ref == static_cast<int64_t>(ref) - min;
  const BOOL inside = ref > min && ref < max;
  if (!inside && !symmetric) return kHKSplitPlain;
  return symmetric ? kHKSplitSymmetric : kHKSplitAsymmetric;
}

BOOL CHKChartPriceScale::GetSplitMode(int* pKind) const {
  if (pKind) *pKind = kHKSplitPlain;
  if (!GetMode()) return FALSE;
  if (pKind) *pKind = SplitKindOf(SymbolClassNow(), GetReferencePrice(), m_max, m_min);
  return TRUE;
}

// Builds the frame that the value and row conversions share. In a plain frame upper and lower are
// both the whole area; otherwise the area is cut at the row of the reference.
BOOL CHKChartPriceScale::MappingFrameOf(const RECT& area, int32_t max, int32_t min, int32_t ref,
                                        int splitKind, int symbolType, HKChartMappingFrame* out) {
  // Both being zero stands for a range that has not been calculated.
  if (max == 0 && min == 0) return FALSE;
  if (max < min || !HkIsValue(ref)) return FALSE;
  *out = HKChartMappingFrame{area, area, max, min, ref, splitKind == kHKSplitPlain};
  if (out->linear) return TRUE;
  // Also keeps the division below from having a zero divisor.
  if (min == ref) return FALSE;
  double r = static_cast<double>(max - ref) / static_cast<double>(ref - min);
  if (symbolType == 9 && r >= 5) r = 5;
  // Splits the rows in the ratio of the two price spans. For rows 0 to 300 with max 120, ref 100
  // and min 90, r is 2 and ys is 200.
  const int ys = area.top + static_cast<int>((area.bottom - area.top - 1) * r / (r + 1));
  // Because bottom is exclusive, row ys is the last row of upper and the first of lower, so ref
  // has the same row from either side.
  out->upper.bottom = ys + 1;
  out->lower.top = ys;
  return TRUE;
}

BOOL CHKChartPriceScale::GetMappingFrame(const RECT& area, HKChartMappingFrame* out) const {
  int kind = kHKSplitPlain;
  if (!GetSource() || !GetSplitMode(&kind)) return FALSE;
  return MappingFrameOf(area, m_max, m_min, GetReferencePrice(), kind, GetSource()->GetSymbolType(),
                        out);
}

int HKChartValueToY(double v, const HKChartMappingFrame& f) {
  if (f.linear) return static_cast<int>(HkLinearY(f.upper, v, f.min, f.max));
  // The reference belongs to the upper part; both parts would put it on the shared row anyway.
  if (v >= f.ref) return static_cast<int>(HkLinearY(f.upper, v, f.ref, f.max));
  return static_cast<int>(HkLinearY(f.lower, v, f.min, f.ref));
}

int HKChartPriceToY(int32_t price, const HKChartMappingFrame& f) {
  return HKChartValueToY(static_cast<double>(price), f);
}

// Reverses HKChartValueToY. In the frame with max 120, ref 100 and the split at row 200, row 100
// gives 110. Rows outside a part are clamped, so the result stays between min and max.
double HKChartYToValue(int y, const HKChartMappingFrame& f) {
  auto inverse = [y](const RECT& r, double lo, double hi) {
    const int yy = std::clamp(y, static_cast<int>(r.top), static_cast<int>(r.bottom - 1));
    const int span = r.bottom - 1 - r.top;
    if (span <= 0) return hi;
    return lo + (hi - lo) * (r.bottom - 1 - yy) / span;
  };
  if (f.linear) return inverse(f.upper, f.min, f.max);
  if (y <= f.lower.top) return inverse(f.upper, f.ref, f.max);
  return inverse(f.lower, f.min, f.ref);
}

BOOL CHKChartPriceScale::CalcLabels(CDC* pDC, const RECT& priceArea) {
  std::fill(std::begin(m_labels), std::end(m_labels), 0);
  CFontRef* font = nullptr;
  if (!GetLabelFont(&font)) return FALSE;
  int height = 0;
  MeasureLabel(pDC, "0", nullptr, &height);
  return CalcLabels(height, priceArea);
}

BOOL CHKChartPriceScale::CalcLabels(int textHeight, const RECT& priceArea) {
  // Cleared before the checks, so a refused call leaves no labels of an earlier range. Zero marks
  // an unused slot.
  std::fill(std::begin(m_labels), std::end(m_labels), 0);
  HKChartMappingFrame f;
  if (!GetSource() || (m_max == 0 && m_min == 0) || !GetMappingFrame(priceArea, &f)) return FALSE;
  // A plain frame gets no price labels from here.
  if (f.linear || f.max <= f.min) return FALSE;
  const ITickChartSource& src = *GetSource();
  const int hl = textHeight * 108 / 100;
  // Step and count of labels over one side of the reference.
  auto side = [hl](int64_t span, int64_t spread, const RECT& r, int64_t* pStep) {
    spread = std::max<int64_t>(spread, 1);
    const int64_t n = span / spread;
    // Counts the text rows that fit on this side, at least one. The step is then the smallest
    // multiple of the spread that needs no more labels than that.
    const int64_t rows = std::max<int64_t>(1, (r.bottom - hl / 2 - r.top - 1) / (hl + 1));
    int64_t step = std::max<int64_t>(1, (n + rows - 1) / rows) * spread;
    int64_t count = span / step;
    // Cuts the side down to three labels. With span 100, spread 5 and 6 rows the step starts at 20
    // with count 5, then goes to 25 with 4 and 30 with 3. From a count of 9 the step is multiplied
    // at once.
    while (count > 3) {
      step = count / 3 < 3 ? (step / spread + 1) * spread : step * (count / 3);
      count = span / step;
    }
    *pStep = step;
    return count;
  };
  int64_t upStep, downStep;
  // Each side is stepped by the spread at its highest price: max for the upper side, ref for the
  // lower.
  const int64_t upCount = side(int64_t{f.max} - f.ref, src.FindSpread(f.max), f.upper, &upStep);
  const int64_t downCount = side(int64_t{f.ref} - f.min, src.FindSpread(f.ref), f.lower, &downStep);
  if (priceArea.bottom - priceArea.top < hl / 2) return TRUE;
  int slot = 0;
  // Slot 0 receives the reference. Three labels a side plus both ends make at most nine, so the
  // ten slots suffice.
  auto put = [&](int32_t p) {
    if (slot < 10) m_labels[slot++] = p;
  };
  const int yRef = HKChartPriceToY(f.ref, f);
  put(f.ref);
  int yPrev = yRef;
  const int yMax = HKChartPriceToY(f.max, f);
  for (int64_t k = 1; k <= upCount; ++k) {
    const int32_t p = src.CheckUpperPrice(static_cast<int32_t>(f.ref + k * upStep));
    const int y = HKChartPriceToY(p, f);
    // A label needs more than a line to the one placed before it and to the maximum's row. yPrev
    // moves only when a label is placed, so one left out does not block the next.
    if (p < f.max && yPrev - y > hl + 1 && y - yMax > hl + 1) {
      put(p);
      yPrev = y;
    }
  }
  if (yPrev - yMax > hl + 1) put(f.max);
  // The lower side starts again from the reference and works downwards by the same rule.
  yPrev = yRef;
  const int yMin = HKChartPriceToY(f.min, f);
  for (int64_t k = 1; k <= downCount; ++k) {
    const int32_t p = src.CheckLowerPrice(static_cast<int32_t>(f.ref - k * downStep));
    const int y = HKChartPriceToY(p, f);
    if (p > f.min && y - yPrev > hl + 1 && yMin - y > hl + 1) {
      put(p);
      yPrev = y;
    }
  }
  if (yMin - yPrev > hl + 1) put(f.min);
  return TRUE;
}

std::string CHKChartPriceScale::FormatIndexPriceOf(int32_t price, int decimals, int32_t ref,
                                                   int32_t max, BOOL tooltip) {
  // Drops one decimal for each digit beyond four. With two decimals, 98760 has five digits, so one
  // decimal is left and the text is 987.6; a tooltip shows one more, 987.60. The digits come from
  // ref and max, not from the price, so labels of one scale share a format.
  const int k = std::max(0, HkDecimalDigits(std::min(ref, max)) - 4);
  int shown = k < decimals ? decimals - k : 0;
  if (tooltip) shown += 1;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", shown,
                static_cast<double>(price) / static_cast<double>(HkPow10(decimals)));
  return text;
}

std::string CHKChartPriceScale::FormatIndexPrice(int32_t price, BOOL tooltip) const {
  if (!GetSource()) return std::string();
  return FormatIndexPriceOf(price, GetSource()->GetDecimalPt(), GetReferencePrice(), m_max,
                            tooltip);
}

std::string CHKChartPriceScale::PriceText(int32_t price) const {
  if (!GetSource()) return std::string();
  if (!HkIsValue(price)) return "--";
  if (IsIndexLike()) return FormatIndexPrice(price, FALSE);
  return GetSource()->GetPriceString(price);
}

// Reads m_labels, so CalcLabels has to run first.
BOOL CHKChartPriceScale::CalcLabelWidth(CDC* pDC) {
  CFontRef* font = nullptr;
  if (!GetSource() || !GetMode() || !GetLabelFont(&font)) return FALSE;
  const int32_t ref = GetReferencePrice();
  const BOOL ratio = GetMode()->GetYLabel() == 2;
  int width = 0;
  auto widen = [&](const std::string& text) {
    int cx = 0;
    MeasureLabel(pDC, text.c_str(), &cx, nullptr);
    width = std::max(width, cx);
  };
  // Without a range there are no labels to measure, so a sample or the reference price sets the
  // width.
  if (m_max == 0 && m_min == 0) {
    widen(ratio ? "00.00" : PriceText(ref));
  } else if (ratio && !HkIsValue(ref)) {
    // A ratio cannot be formed without a reference, so sample texts give the width instead.
    int a = 0, b = 0;
    MeasureLabel(pDC, "00.00", &a, nullptr);
    MeasureLabel(pDC, "0", &b, nullptr);
    width = a + b;
  } else {
    for (int32_t label : m_labels) {
      if (label == 0 || !HkIsValue(label)) continue;
      widen(ratio ? GetSource()->GetChangeRatioText(label, ref) : PriceText(label));
    }
  }
  m_labelWidth = width;
  return TRUE;
}

// ---- Volume scale ----

void CHKChartVolumeScale::Reset() {
  m_times.clear();
  m_volumes.clear();
  m_maxVolume = 0;
}

// Sums the tick volumes per minute into two parallel vectors. m_maxVolume is not touched, so
// CalcMaxVolume has to follow.
void CHKChartVolumeScale::BuildMinuteBuckets() {
  m_times.clear();
  m_volumes.clear();
  const ITickChartSource* src = GetSource();
  const int n = src ? src->GetTickRecordCount(kTickListKind) : 0;
  try {
    if (n > 0) {
      m_times.reserve(100);
      m_volumes.reserve(100);
    }
    for (int i = 0; i < n; ++i) {
      const int32_t t = src->GetTickField(kTickListKind, i, FIELD_TIME);
      const int32_t v = src->GetTickField(kTickListKind, i, FIELD_TICK_VOLUME);
      if (t == 0 || !HkIsValue(t) || !HkIsValue(v) || v <= 0) continue;
      // Rounds down to the start of the minute: 34265 becomes 34260.
      const uint32_t m = static_cast<uint32_t>(t) / 60 * 60;
      // Only the newest bucket is compared, which relies on ticks being in time order; a minute
      // that came back later would open a second bucket.
      if (!m_times.empty() && m_times.back() == m) {
        m_volumes.back() += static_cast<uint32_t>(v);
      } else {
        m_times.push_back(m);
        m_volumes.push_back(static_cast<uint32_t>(v));
      }
    }
    m_times.shrink_to_fit();
    m_volumes.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    // Half-built buckets would pair times with the wrong volumes.
    m_times.clear();
    m_volumes.clear();
  }
}

BOOL CHKChartVolumeScale::CalcMaxVolume(BOOL* pChanged) {
  const uint32_t v = m_volumes.empty() ? 0 : *std::max_element(m_volumes.begin(), m_volumes.end());
  if (pChanged) *pChanged = v != m_maxVolume;
  m_maxVolume = v;
  return TRUE;
}

void CHKChartVolumeScale::CopyBuckets(std::vector<uint32_t>* pTimes,
                                      std::vector<uint32_t>* pVolumes) const {
  if (pTimes) *pTimes = m_times;
  if (pVolumes) *pVolumes = m_volumes;
}

void CHKChartVolumeScale::CopyLabels(uint32_t out[4]) const {
  std::copy(std::begin(m_labels), std::end(m_labels), out);
}

// Needs an exact minute, so one without any counted volume gives FALSE. Negative times are treated
// as 0.
BOOL CHKChartVolumeScale::FindMinuteBucket(int t, int* pIndex) const {
  const uint32_t m = static_cast<uint32_t>(std::max(t, 0)) / 60 * 60;
  for (size_t i = 0; i < m_times.size(); ++i)
    if (m_times[i] == m) {
      if (pIndex) *pIndex = static_cast<int>(i);
      return TRUE;
    }
  return FALSE;
}

BOOL CHKChartVolumeScale::IsVolumeScaleOn(BOOL* pOn) const {
  if (pOn) *pOn = FALSE;
  if (!GetMode()) return FALSE;
  if (pOn) *pOn = GetMode()->GetVolumeScale() == 1 ? TRUE : FALSE;
  return TRUE;
}

int HKChartVolumeToY(double v, const RECT& area, double max) {
  // Without a maximum everything sits on the base row, and the division is avoided.
  if (max <= 0) return area.bottom - 1;
  // For rows 0 to 100 and a maximum of 200, a volume of 50 lands on row 75. Volumes above the
  // maximum stop at the top row.
  const int y = area.bottom - 1 - static_cast<int>((area.bottom - 1 - area.top) * v / max);
  return std::max(y, static_cast<int>(area.top));
}

double HKChartYToVolume(int y, const RECT& area, double max) {
  const int span = area.bottom - area.top - 1;
  if (span <= 0) return 0;
  const double v = (area.bottom - 1 - y) * max / span;
  // Rows below the area count as zero, while rows above it give more than max.
  return v < 0 ? 0 : v;
}

BOOL CHKChartVolumeScale::CalcVolumeLabels(CDC* pDC, const RECT& volumeArea) {
  std::fill(std::begin(m_labels), std::end(m_labels), 0u);
  CFontRef* font = nullptr;
  if (!GetLabelFont(&font)) return FALSE;
  int height = 0;
  MeasureLabel(pDC, "0", nullptr, &height);
  return CalcVolumeLabels(height, volumeArea);
}

BOOL CHKChartVolumeScale::CalcVolumeLabels(int textHeight, const RECT& area) {
  std::fill(std::begin(m_labels), std::end(m_labels), 0u);
  if (!GetMode() || area.bottom <= area.top || area.right <= area.left) return FALSE;
  const int hl = textHeight * 108 / 100;
  const int64_t v = m_maxVolume;
  // Picks the step from the maximum plus a fifth. For 12345, a is 14814 and n is 5, c keeps the
  // top two digits 14, and 14 / 4 = 3.5 selects 5. The step is 5 * 1000 = 5000, so the labels are
  // 5000 and 10000.
  const int64_t a = v * 12 / 10;
  const int n = HkDecimalDigits(a);
  int64_t c = a == 0 ? 6 : a < 5 ? a + 1 : a;
  if (n > 2) c /= HkPow10(n - 2);
  static constexpr int kSteps[] = {1, 2, 3, 5, 10, 15, 20, 25};
  int64_t e = 0;
  // c is at most 99 here, and 99 / 4 is below 25, so one of the steps always fits.
  for (int s : kSteps)
    if (static_cast<double>(c) / 4 < s) {
      e = s;
      break;
    }
  int64_t step = HkPow10(std::max(n - 2, 0)) * e;
  const int64_t rows = (area.bottom - area.top - hl / 2 - 1) / (hl + 1);
  if (rows <= 0 || step <= 0) return FALSE;
  // In a low area the step grows with the number of labels per row, then doubles until at most
  // three steps fit under the maximum.
  if (v / step / rows > 2) step *= v / step / rows;
  while (v / step > 3) step *= 2;
  // Slot 0 stays at the zero set above and stands for the base line.
  int slot = 1;
  for (int64_t i = 0; i <= v / step && slot < 4; ++i) {
    const int64_t value = i * step;
    if (value == 0) continue;  // slot 0 holds it
    // A value less than a line above the base would run into the zero label, so it is left out.
    if (area.bottom - HKChartVolumeToY(static_cast<double>(value), area, static_cast<double>(v)) >
        hl)
      m_labels[slot++] = static_cast<uint32_t>(value);
  }
  return TRUE;
}

// Formatting needs the key's id, types and lot size, so a part bound to a bare source gets an
// empty text.
std::string CHKChartVolumeScale::VolumeText(uint32_t value) const {
  CStockKey* key = GetKey();
  if (!key) return std::string();
  std::string id, text;
  key->GetID(id);
  // A missing lot size multiplies by one; a missing previous volume counts as none.
  const int32_t previous = key->GetField(FIELD_PREV_VOLUME), lot = key->GetField(FIELD_LOT_SIZE);
  FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), &text, value, FIELD_TICK_VOLUME,
                    HkIsValue(previous) ? previous : 0, HkIsValue(lot) ? lot : 1, nullptr, FALSE);
  return text;
}

BOOL CHKChartVolumeScale::CalcVolumeLabelWidth(CDC* pDC) {
  CFontRef* font = nullptr;
  if (!GetKey() || !GetLabelFont(&font)) {
    m_labelWidth = 0;
    return FALSE;
  }
  int width = 0;
  std::string previous;
  for (int i = 0; i < 4; ++i) {
    const std::string text = VolumeText(m_labels[i]);
    // Neighbouring labels can format to the same text, as unused slots do, and are then measured
    // once.
    if (i > 0 && text == previous) continue;
    previous = text;
    int cx = 0;
    MeasureLabel(pDC, text.c_str(), &cx, nullptr);
    width = std::max(width, cx);
  }
  m_labelWidth = width;
  return TRUE;
}
