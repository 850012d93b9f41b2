/*
 * Builds the chart's minute points from raw ticks and does its geometry with plain numbers and
 * rectangles. LoadSessionTimes has to fill the sessions first, because BuildSeries drops late
 * ticks by them. BuildSeries reads ticks through the callbacks of BATickReader, merges them into
 * one point a minute and ends by rounding the value scale. SplitPlot then divides the plot, and
 * the mapping functions turn minutes and values into pixels; axis, lines and bars fit together
 * only when they get the same sessions and scale.
 */
#include "qo/tick/TickBAChartRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "feed/Fields.h"

namespace bachart {

namespace {

constexpr int kBaKindTrades = 1;
constexpr int kBaKindStats = 2;
constexpr int kBaKindSubLess1 = 36;
constexpr int kBaKindSubLess2 = 37;
constexpr int kBaSlotBarUp = 132;
constexpr int kBaSlotBarDown = 133;

bool BaValidSeconds(int t) { return t >= 1 && t <= 86400; }

// A missing figure adds nothing.
double BaFigure(int v) { return v == FIELD_NO_VALUE ? 0.0 : static_cast<double>(v); }

// Ticks after the first session's end (Taiwan) or the second's (Hong Kong) are left out.
bool BaAfterSessions(int exchange, int t, const BASessions& s) {
  if (exchange >= 7 && exchange <= 9) return !BaValidSeconds(t) || t > s.ends[1];
  if (exchange >= 1 && exchange <= 3) return !BaValidSeconds(t) || t > s.ends[0];
  return false;
}

int BaField(const BATickReader& in, int kind, int index, int field) {
  return in.field ? in.field(kind, index, field) : FIELD_NO_VALUE;
}

// Both times set and the entry's later.
bool BaIsPastTime(int entry, int tickTime) {
  return entry != 0 && tickTime != 0 && entry > tickTime;
}

}  // namespace

// ---- Symbol rules ----

int TickListKindOf(int symbolType, bool extended) {
  switch (symbolType) {
    case 2:
    case 4:
    case 6:
    case 9:
      return kBaKindStats;
    case 1:
      return kBaKindTrades;
    case 12:
    case 16:
    case 18:
    case 23:
    case 24:
      return extended ? kBaKindTrades : -1;
    default:
      return -1;
  }
}

BOOL HasSubMarketChoice(int symbolType) {
  return symbolType == 2 || symbolType == 3 || symbolType == 4 || symbolType == 11;
}

BOOL IsIndexLike(int symbolType) { return symbolType == 2 || symbolType == 11; }

int SessionEndExtension(int symbolType) {
  return symbolType == 2 || symbolType == 3 || symbolType == 11 ? 10 : 5;
}

int UnitStringIdOf(int symbolType) {
  if (symbolType == 2) return 39104;
  if (symbolType == 6 || symbolType == 9) return 39102;
  return 39100;
}

// The base names the first series, the other names follow and the difference comes after them.
// Index-like types so use 40431 to 40434, types 6 and 9 use 40438 to 40440 and the rest 40435 to
// 40437, which ties the bases to SeriesCount.
int SeriesStringBase(int symbolType) {
  if (IsIndexLike(symbolType)) return 40431;
  if (symbolType == 6 || symbolType == 9) return 40438;
  return 40435;
}

int SeriesCount(int symbolType) { return IsIndexLike(symbolType) ? 3 : 2; }

std::string FormatSeriesValue(int symbolType, double value, bool oneDecimal) {
  if (symbolType == 2) value *= 0.0001;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", oneDecimal ? 1 : 0, value);
  return text;
}

int MinuteOfTime(int t) {
  // Still in seconds: 32465 becomes 32460. Times under 60 give 1, because a minute of 0 counts as
  // unset elsewhere.
  const int minute = t - t % 60;
  return minute <= 1 ? 1 : minute;
}

// ---- Sessions ----

void LoadSessionTimes(const int tradeTimes[kMaxSessions], int e, BASessions* s) {
  bool second = false;
  for (int i = 0; i < kMaxSessions; ++i) {
    const int t = tradeTimes[i];
    // The key answers 0 for a session the symbol does not have, the engine -1.
    if (t <= 0) break;
    // The number packs start and end as HHMMhhmm: 9001330 is 09:00 to 13:30, so the start is 32400
    // and, with e 5, the end is 48900.
    const int HH = t / 1000000, MM = t / 10000 % 100, hh = t / 100 % 100, mm = t % 100;
    s->starts[i] = i == 0 ? (HH * 60 + MM) * 60 : HH * 3600;
    s->ends[i] = (e + hh * 60 + mm) * 60;
    if (i == 1) second = true;
  }
  // Only the last session keeps the extension.
  if (second) s->ends[0] -= e * 60;
}

int SessionCountOf(const int tradeTimes[kMaxSessions]) {
  if (tradeTimes[2] > 0) return 3;
  if (tradeTimes[1] > 0) return 2;
  return 1;
}

// ---- Series building ----

BOOL ReadTradeSide(const BATickReader& in, int index, double* bid, double* ask, double* trade,
                   double* difference, BOOL* noPositive) {
  if (TickListKindOf(in.symbolType, false) != kBaKindTrades) return FALSE;
  const int t = BaField(in, kBaKindTrades, index, FIELD_TIME);
  if (!BaValidSeconds(t)) return FALSE;
  *bid = *ask = *trade = *difference = 0;
  const std::string side = in.text ? in.text(kBaKindTrades, index, FIELD_TRADE_SIDE) : "";
  const int code = std::atoi(side.c_str());
  const double quantity = BaFigure(BaField(in, kBaKindTrades, index, FIELD_TICK_VOLUME));
  if (code == 2) *bid = quantity;
  if (code == 1) *ask = quantity;
  if (BaAfterSessions(in.exchange, t, in.sessions)) return FALSE;
  *difference = *bid - *ask;
  if (*difference > 0) *noPositive = FALSE;
  return TRUE;
}

BOOL ReadSubMarketValues(const BATickReader& in, int tickTime, BOOL withTrade, double* bid,
                         double* ask, double* trade, int* position) {
  if (!in.count || !in.field) return FALSE;
  if (in.request) in.request(kSubMarketTickList);
  const int n = in.count(kSubMarketTickList);
  *bid = *ask = *trade = 0;
  // Resumes where the previous tick's walk stopped, so a whole build passes the list once. Ticks
  // have to come in time order, since the walk does not go back.
  int i = std::max(*position, 0);
  for (; i < n; ++i) {
    const int t = BaField(in, kSubMarketTickList, i, FIELD_TIME);
    if (t == 0 || t == FIELD_NO_VALUE || t % 60 != 0) continue;
    // Stops at the first entry later than the tick and leaves it for the next call. For a tick at
    // 32465 the entry at 32460 is still read and the one at 32520 stops the walk.
    if (BaIsPastTime(t, tickTime)) break;
    // Each field less the two excluded parts at the same entry.
    auto net = [&](int field) {
      double v = BaFigure(BaField(in, kSubMarketTickList, i, field));
      // The three lists are read with one index, so their entries have to line up. A missing
      // figure subtracts nothing.
      for (int less : {kBaKindSubLess1, kBaKindSubLess2}) {
        if (in.request) in.request(less);
        v -= BaFigure(BaField(in, less, i, field));
      }
      return v;
    };
    *bid = net(FIELD_BID_ORDERS);
    *ask = net(FIELD_ASK_ORDERS);
    if (withTrade) *trade = net(FIELD_TRADES);
  }
  *position = i;
  return TRUE;
}

// Works in steps: without reset it goes on at the tick after the last one merged. FALSE means no
// new ticks or a failed read, and the scale is then not recomputed.
BOOL BuildSeries(const BATickReader& in, BOOL reset, BASeries* s) {
  if (reset) s->Clear();
  std::vector<BAChartPoint>& points = s->points;
  int c = points.empty() ? 0 : points.back().endTick;
  s->noPositiveDifference = TRUE;
  const int kind = TickListKindOf(in.symbolType, false);
  if (kind == -1 || !in.count) return FALSE;
  const int n = in.count(kind);
  double hi = 0, lo = 0;
  if (n > 0) {
    if (c >= n) return FALSE;
    try {
      // A tick adds one point at most, so n is enough and the push_back calls below do not have to
      // allocate.
      points.reserve(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      s->Clear();
      return FALSE;
    }
    const bool indexLike = IsIndexLike(in.symbolType);
    const bool subMarket = in.subMarket == 2 && HasSubMarketChoice(in.symbolType);
    int position = 0;
    for (; c < n; ++c) {
      const int t = BaField(in, kind, c, FIELD_TIME);
      if (!BaValidSeconds(t)) continue;
      const int minute = MinuteOfTime(t);
      BAChartPoint* same = nullptr;
      for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (it->minute == minute) {
          same = &*it;
          break;
        }
      if (kind == kBaKindTrades) {
        double bid = 0, ask = 0, trade = 0, dif = 0;
        // A skipped tick does not move endTick, so skipped ticks at the end of the list are read
        // again by the next call.
        if (!ReadTradeSide(in, c, &bid, &ask, &trade, &dif, &s->noPositiveDifference)) continue;
        if (same) {
          same->bidValue += bid;
          same->askValue += ask;
          same->tradeValue += trade;
          same->difference += dif;
          same->endTick = c + 1;
        } else {
          // Running totals over the day.
          BAChartPoint p{minute, c, c + 1, bid, ask, trade, dif};
          if (!points.empty()) {
            const BAChartPoint& last = points.back();
            // The new minute starts from the totals so far: after bid 500 and ask 300 a bid of 20
            // gives 520, 300 and a difference of 220.
            p.bidValue += last.bidValue;
            p.askValue += last.askValue;
            p.tradeValue += last.tradeValue;
            p.difference += last.difference;
          }
          points.push_back(p);
        }
      } else {
        double bid = 0, ask = 0, trade = 0;
        if (subMarket) {
          if (!ReadSubMarketValues(in, t, indexLike, &bid, &ask, &trade, &position)) return FALSE;
        } else {
          bid = BaFigure(BaField(in, kind, c, FIELD_BID_ORDERS));
          ask = BaFigure(BaField(in, kind, c, FIELD_ASK_ORDERS));
          if (indexLike) trade = BaFigure(BaField(in, kind, c, FIELD_TRADES));
        }
        if (BaAfterSessions(in.exchange, t, in.sessions)) continue;
        const double dif = bid - ask;
        if (dif > 0) s->noPositiveDifference = FALSE;
        // The last tick of a minute wins.
        if (same) {
          same->bidValue = bid;
          same->askValue = ask;
          if (indexLike) same->tradeValue = trade;
          same->difference = dif;
          same->endTick = c + 1;
        } else {
          points.push_back(BAChartPoint{minute, c, c + 1, bid, ask, trade, dif});
        }
      }
      const BAChartPoint& newest = points.back();
      hi = std::max({hi, newest.bidValue, newest.askValue});
      lo = std::min({lo, newest.bidValue, newest.askValue});
      if (indexLike) {
        hi = std::max(hi, newest.tradeValue);
        lo = std::min(lo, newest.tradeValue);
      }
      s->maxAbsDifference =
          std::max(s->maxAbsDifference, static_cast<int>(std::fabs(newest.difference)));
    }
  }
  s->valueMax = hi * 1.07;
  s->valueMin = lo - lo * 0.07;
  RoundValueScale(&s->valueMin, &s->valueMax);
  return TRUE;
}

// ---- Value scale ----

void RoundValueScale(double* valueMin, double* valueMax) {
  const double top = *valueMax;
  long long b = 1;
  if (top > 100 && top < 1000)
    b = 10;
  else if (top >= 1000 && top < 100000)
    b = 100;
  else if (top >= 100000)
    b = 1000;
  // The rounding unit grows with the top: 50 for a top of 520, 500 from 1000 on, 5000 from 100000
  // on.
  const long long u = 5 * b;
  const long long low = static_cast<long long>(*valueMin);
  if (low % u != 0) *valueMin = static_cast<double>(low / u * u);
  const long long span = static_cast<long long>(*valueMax - *valueMin);
  // The span is rounded up, then the top rises by 1 until a fifth of the span is a multiple of u
  // too, so that the labels are round. From 0, a top of 520 becomes 550 and then 750, with labels
  // every 150.
  if (span % u != 0) *valueMax = *valueMin + static_cast<double>((span / u + 1) * u);
  while (static_cast<long long>((*valueMax - *valueMin) * 0.2) % u != 0) *valueMax += 1;
  *valueMin = std::trunc(*valueMin);
  *valueMax = std::trunc(*valueMax);
}

void ScaleSpan(double valueMin, double valueMax, double* hi, double* lo) {
  *hi = std::max(std::fabs(valueMin), valueMax);
  *lo = std::max(valueMin, 0.0);
}

int StripHeight(double valueMin, double valueMax, int plotHeight) {
  double hi = 0, lo = 0;
  ScaleSpan(valueMin, valueMax, &hi, &lo);
  const double range = hi - lo;
  if (range <= 0) return 0;
  // A sixth of the range in pixels: a range from 0 to 1000 on a plot 300 high gives 166 * 300 /
  // 1000, so 49.
  return static_cast<int>(std::trunc(lo + range / 6) * plotHeight / range);
}

void SplitPlot(const RECT& plot, double valueMin, double valueMax, RECT* lineRect, RECT* barRect) {
  const int hs = StripHeight(valueMin, valueMax, plot.bottom - plot.top);
  *lineRect = RECT{plot.left, plot.top, plot.right, plot.bottom - hs};
  *barRect = RECT{plot.left, plot.bottom - 2 * hs, plot.right, plot.bottom};
}

int ValueToY(double value, double valueMin, double valueMax, const RECT& rect) {
  double hi = 0, lo = 0;
  ScaleSpan(valueMin, valueMax, &hi, &lo);
  // An empty scale puts every value on the bottom row.
  if (hi - lo <= 0) return rect.bottom - 1;
  const int y =
      static_cast<int>(rect.bottom - 1 - (value - valueMin) * (rect.bottom - rect.top) / (hi - lo));
  // Scaling by the full height from the last row puts the highest value one row above the
  // rectangle: with top 0 and bottom 251, a value of 1000 on a scale of 0 to 1000 gives -1, which
  // the clamp makes 0.
  return std::clamp(y, static_cast<int>(rect.top), static_cast<int>(rect.bottom));
}

// Measures from 0, not from valueMin, and spans the rows from top to bottom - 1, so valueMax falls
// exactly on the top row. With top 0, bottom 251 and valueMax 1000, 600 lands on row 100.
int ValueToLineY(double v, double valueMin, double valueMax, const RECT& lineRect) {
  (void)valueMin;
  const int bottom = lineRect.bottom - 1;
  if (valueMax == 0) return bottom;
  const int y = bottom - static_cast<int>((bottom - lineRect.top) * v / valueMax);
  return std::clamp(y, static_cast<int>(lineRect.top), bottom);
}

// ---- Time axis and points ----

int MapTimeToX(int t, int start, int end, const RECT& rect) {
  const long long width = rect.right - rect.left;
  const long long span = end - start;
  const long long x = (span == 0 ? 0 : width * (t - start) / span) + rect.left + 1;
  return static_cast<int>(std::clamp<long long>(x, rect.left, rect.right - 1));
}

void SessionRects(const RECT& plot, const BASessions& s, int count, RECT out[kMaxSessions]) {
  for (int i = 0; i < kMaxSessions; ++i) out[i] = plot;
  if (count <= 1) return;
  const long long W = plot.right - plot.left;
  const long long s0 = s.ends[0] - s.starts[0], s1 = s.ends[1] - s.starts[1];
  const long long s2 = count >= 3 ? s.ends[2] - s.starts[2] : 0;
  const long long total = s0 + s1 + s2;
  if (total <= 0) return;
  // Widths follow the session lengths and the breaks take no room: lengths of 9000 and 10800
  // seconds split a plot 550 wide at 250.
  const int a = static_cast<int>(plot.left + W * s0 / total);
  out[0].right = a;
  out[1].left = a;
  if (count == 2) return;
  const int b = static_cast<int>(a + W * s1 / total);
  out[1].right = b;
  out[2].left = b;
}

int RecordToX(const BASessions& s, int count, int index, int minute, const RECT& rect,
              int lineLeft) {
  if (index == 0 || minute <= 0) return lineLeft + 1;
  if (count <= 1) return MapTimeToX(minute, s.starts[0], s.ends[0], rect);
  const long long s0 = s.ends[0] - s.starts[0], s1 = s.ends[1] - s.starts[1];
  const long long s2 = count >= 3 ? s.ends[2] - s.starts[2] : 0;
  const long long total = s0 + s1 + s2;
  long long offset = 0;
  // Counts trading seconds only, so the break is left out. With sessions 9:30 to 12:00 and 13:00
  // to 16:00, 14:00 is 9000 + 3600 = 12600 of 19800 seconds, 350 columns on a width of 550.
  if (minute >= s.starts[0] && minute <= s.ends[0])
    offset = minute - s.starts[0];
  else if (count >= 3 && minute >= s.starts[1] && minute <= s.ends[1])
    offset = s0 + minute - s.starts[1];
  else if (count >= 3)
    offset = s0 + s1 + minute - s.starts[2];
  else
    offset = s0 + minute - s.starts[1];
  const long long W = rect.right - rect.left;
  if (total <= 0) return rect.left + 1;
  return static_cast<int>(W * offset / total + rect.left + 1);
}

std::vector<BAHourMark> TimeAxisMarks(const RECT& plot, const RECT& labelRow, const BASessions& s,
                                      int count,
                                      const std::function<int(const std::string&)>& textWidth) {
  std::vector<BAHourMark> marks;
  RECT rects[kMaxSessions];
  SessionRects(plot, s, count, rects);
  const int s0 = s.ends[0] - s.starts[0], s1 = s.ends[1] - s.starts[1];
  const int s2 = count >= 3 ? s.ends[2] - s.starts[2] : 0;
  const int total = s0 + (count >= 2 ? s1 : 0) + s2;
  const int K = count <= 1 ? s0 / 3600 : total / 3600 + 1;
  const int h0 = s0 / 3600, h01 = (s0 + s1) / 3600;
  int prevRight = labelRow.left;
  // k counts the full hours along the axis, with h0 and h01 marking where the later sessions take
  // over. Sessions 9:00 to 12:00 and 13:00 to 16:00 give h0 3 and K 7: k 0 to 3 are 9 to 12, k 4
  // to 7 are 13 to 16.
  for (int k = 0; k <= K; ++k) {
    if (k == 0 && s.starts[0] % 3600 != 0) continue;
    int session = 0;
    int hour = s.starts[0] / 3600 + k;
    if (count == 2 && k > h0) {
      session = 1;
      hour = s.starts[1] / 3600 - h0 - 1 + k;
    } else if (count >= 3 && k > h0) {
      if (k <= h01) {
        session = 1;
        hour = s.starts[1] / 3600 - h0 - 1 + k;
      } else {
        session = 2;
        hour = s.starts[2] / 3600 - h01 - 1 + k;
      }
    }
    if ((session == 1 && hour == s.ends[0] / 3600) || (session == 2 && hour == s.ends[1] / 3600))
      continue;
    BAHourMark m;
    m.hour = hour;
    char text[16];
    std::snprintf(text, sizeof text, "%d:00", hour);
    m.text = text;
    const int width = textWidth ? textWidth(m.text) : 0;
    m.x = MapTimeToX(hour * 3600, s.starts[session], s.ends[session], rects[session]);
    m.labelX = m.x - width / 2;
    // The first hour of the second session lies at the seam with the first, where no line is
    // drawn; with two sessions its label is dropped too, as it would meet that of the first
    // session's end.
    const bool joinStep = count >= 2 && k == h0 + 1;
    if (prevRight < 0 || prevRight < m.labelX) {
      m.label = !(count == 2 && joinStep);
      prevRight = m.labelX + width;
    }
    m.line = k != 0 && plot.bottom - plot.top > 0 && !joinStep;
    marks.push_back(m);
  }
  return marks;
}

// ---- Difference bars ----

RECT DifferenceBar(const RECT& barRect, int x, int d, int maxAbsDifference, int* slot) {
  // Bars grow from the middle line and are held to half the area. In an area from 202 to 300 with
  // a largest difference of 400, 200 gives 24 rows up, 227 to 251, and -200 gives 251 to 275.
  const int half = (barRect.bottom - barRect.top) / 2;
  const int mid = barRect.top + half;
  // Nothing to scale by: a zero-height bar.
  const long long scale = maxAbsDifference > 0 ? maxAbsDifference : 0;
  if (d < 0) {
    *slot = kBaSlotBarDown;
    const long long h = scale ? (barRect.bottom - mid) * static_cast<long long>(-d) / scale : 0;
    return RECT{x, mid, x + 1, mid + static_cast<int>(std::min<long long>(h, half))};
  }
  *slot = kBaSlotBarUp;
  const long long h = scale ? (mid - barRect.top) * static_cast<long long>(d) / scale : 0;
  return RECT{x, mid - static_cast<int>(std::min<long long>(h, half)), x + 1, mid};
}

// ---- Drawing-tool areas ----

void AreaValueRanges(double valueMin, double valueMax, BAValueRange ranges[2]) {
  ranges[0] = {static_cast<int>(valueMin), static_cast<int>(valueMax)};
  // The lower area takes a fifth of the span below the bottom: a scale of 0 to 1000 gives it -200
  // to 0.
  ranges[1] = {static_cast<int>(valueMin - (valueMax - valueMin) * 0.2),
               static_cast<int>(valueMin)};
}

RECT AreaRectOf(int area, const RECT& lineRect, const RECT& barRect) {
  if (area == 0) return lineRect;
  RECT r = area == 1 ? barRect : lineRect;
  // Area 1 begins under the lines, leaving out the strip where bars and lines overlap; numbers
  // other than 0 and 1 cover lines and bars together.
  if (area == 1)
    r.top = lineRect.bottom;
  else if (barRect.right > barRect.left && barRect.bottom > barRect.top)
    r.bottom = barRect.bottom;
  return r;
}

double AreaValueToY(double value, int low, int high, const RECT& rect) {
  if (high == low) return rect.bottom;
  double y = rect.bottom - (value - low) / (high - low) * (rect.bottom - rect.top);
  y = std::min(y, static_cast<double>(rect.bottom - 1));
  return std::max(y, static_cast<double>(rect.top));
}

double AreaYToValue(int y, int low, int high, const RECT& rect) {
  const int h = rect.bottom - rect.top;
  if (h == 0) return low;
  // Inverse of AreaValueToY: on rows 0 to 250 with values 0 to 1000, row 100 gives 600 and 600
  // gives row 100.
  const double v = low + static_cast<double>(rect.bottom - y) / h * (high - low);
  return std::clamp(v, static_cast<double>(std::min(low, high)),
                    static_cast<double>(std::max(low, high)));
}

}  // namespace bachart
