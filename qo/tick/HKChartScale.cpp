#include "qo/tick/HKChartScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"

namespace {

constexpr int kMinuteListKind = 50;
constexpr int kTickListKind = 1;
constexpr int kDay = 86400;

BOOL HkIsValue(int32_t v) { return v != FIELD_NO_VALUE; }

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
  const double y = (r.bottom - 1) - (r.bottom - 1 - r.top) * (v - lo) / (hi - lo);
  return std::clamp(y, static_cast<double>(r.top), static_cast<double>(r.bottom - 1));
}

// Highest and lowest positive minute close of list 50; FALSE when there is none.
BOOL HkMinuteHighLow(const ITickChartSource& src, int32_t* pHigh, int32_t* pLow) {
  BOOL any = FALSE;
  const int n = src.GetTickRecordCount(kMinuteListKind);
  for (int i = 0; i < n; ++i) {
    const int32_t p = src.GetTickField(kMinuteListKind, i, FIELD_MINUTE_CLOSE);
    if (!HkIsValue(p) || p <= 0) continue;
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

int64_t HkScaled(int64_t ref, int tenths) { return ref * (1000 + tenths) / 1000; }

}  // namespace

// ---- Sessions and the time axis ----

int HKChartClosingExtension(BOOL showBenchmark, int symbolType) {
  static constexpr int kLongTypes[] = {2, 3, 4, 11, 15};
  if (showBenchmark || std::find(std::begin(kLongTypes), std::end(kLongTypes), symbolType) !=
                           std::end(kLongTypes))
    return 10;
  return 7;
}

BOOL HKChartReadSessions(const int32_t tradeTimes[2], int extensionMinutes, HKChartSessions* out) {
  int starts[2] = {0, 0}, ends[2] = {0, 0};
  int count = 0;
  for (int i = 0; i < 2; ++i) {
    const int32_t v = tradeTimes[i];
    if (v <= 0 || v == FIELD_NO_VALUE) break;
    const int hh = v / 1000000, mm = v / 10000 % 100, eh = v / 100 % 100, em = v % 100;
    starts[i] = hh * 3600 + mm * 60;
    ends[i] = (eh * 60 + em + extensionMinutes) * 60;
    ++count;
  }
  if (count == 2) ends[0] -= extensionMinutes * 60;
  out->s0 = starts[0];
  out->s1 = starts[1];
  out->e0 = ends[0];
  out->e1 = ends[1];
  return count > 0;
}

int HKChartTimeToX(const HKChartSessions& s, int left, int right, int t) {
  if (s.s0 == -1 || s.e0 == -1) return left;
  const int d0 = s.e0 - s.s0, d1 = s.e1 - s.s1;
  const int total = d0 + d1;
  if (total <= 0) return left;
  int m;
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
    m = d0;
  } else if (t <= s.e1) {
    m = d0 + (t - s.s1);
  } else {
    m = total;
  }
  return left + static_cast<int>(static_cast<int64_t>(right - 1 - left) * m / total);
}

namespace {

struct HkTickColumn {
  int index;
  int x;
  int time;
};

// The valid ticks of list 1 with their columns, oldest first.
std::vector<HkTickColumn> HkTickColumns(const ITickChartSource& src, const HKChartSessions& s,
                                        const RECT& area) {
  std::vector<HkTickColumn> out;
  const int n = src.GetTickRecordCount(kTickListKind);
  for (int i = 0; i < n; ++i) {
    const int32_t t = src.GetTickField(kTickListKind, i, FIELD_TIME);
    const int32_t p = src.GetTickField(kTickListKind, i, FIELD_LAST_PRICE);
    if (t == 0 || !HkIsValue(t) || p == 0 || !HkIsValue(p)) continue;
    out.push_back({i, HKChartTimeToX(s, area.left, area.right, t), t});
  }
  return out;
}

}  // namespace

BOOL HKChartFindTickAtOrAfterX(const ITickChartSource& src, const HKChartSessions& s,
                               const RECT& area, int x, int* pIndex) {
  const auto ticks = HkTickColumns(src, s, area);
  if (ticks.empty()) return FALSE;
  for (const HkTickColumn& c : ticks)
    if (c.x >= x) {
      *pIndex = c.index;
      return TRUE;
    }
  *pIndex = ticks.back().index;
  return TRUE;
}

BOOL HKChartFindTickNearX(const ITickChartSource& src, const HKChartSessions& s, const RECT& area,
                          int x, int* pIndex) {
  const auto ticks = HkTickColumns(src, s, area);
  if (ticks.empty() || x > ticks.back().x) return FALSE;
  const HkTickColumn* left = nullptr;
  const HkTickColumn* right = nullptr;
  for (const HkTickColumn& c : ticks) {
    if (c.x == x) left = right = &c;  // the newest in the column wins
    else if (c.x < x && (!left || left->x != x)) left = &c;
    else if (c.x > x && !right) right = &c;
  }
  if (left && left->x == x) {
    *pIndex = left->index;
  } else if (!left) {
    *pIndex = right->index;
  } else {
    *pIndex = (x - left->x < right->x - x) ? left->index : right->index;
  }
  return TRUE;
}

BOOL HKChartFindTickAtTime(const ITickChartSource& src, const HKChartSessions& s, const RECT& area,
                           int x, int t, int* pIndex) {
  const auto ticks = HkTickColumns(src, s, area);
  if (ticks.empty() || x < ticks.front().x) return FALSE;
  if (x >= ticks.back().x && t >= ticks.back().time) {
    *pIndex = ticks.back().index;
    return TRUE;
  }
  const HkTickColumn* before = nullptr;
  for (const HkTickColumn& c : ticks) {
    if (c.time == t) {
      *pIndex = c.index;
      return TRUE;
    }
    if (c.time < t) before = &c;
  }
  if (!before) return FALSE;
  *pIndex = before->index;
  return TRUE;
}

// ---- Symbol classes ----

int HKChartSymbolClass(int symbolType, BOOL bothLimits) {
  switch (symbolType) {
    case 1: return bothLimits ? 1 : 3;
    case 12: case 15: case 16: case 26: case 27: return 3;
    case 2: case 3: case 4: return 2;
    default: return 4;
  }
}

BOOL HKChartIsIndexLike(int symbolType) {
  return symbolType == 2 || symbolType == 3 || symbolType == 4 || symbolType == 15;
}

// ---- Layout ----

BOOL HKChartCalcLayout(const RECT& client, const HKChartTextSizes& text, int priceLabelWidth,
                       int volumeLabelWidth, HKChartRects* out) {
  *out = HKChartRects{};
  RECT r{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  r.left += text.zeroDot.cx;
  if (r.left >= r.right) return FALSE;
  const int h = text.timeLabel.cy;
  RECT axis{r.left, r.bottom - h, r.right, r.bottom};
  RECT chart{r.left, r.top + h / 2 + 3, r.right, axis.top - h / 2 - 3};
  if (chart.right <= chart.left || chart.bottom <= chart.top) return FALSE;
  const int width = chart.right - chart.left, height = chart.bottom - chart.top;
  if (width < 3 * h || height < h) {
    out->chart = chart;
    return TRUE;
  }
  const int priceH = height - 33 * height / 100;
  const int wp = std::max(priceLabelWidth, 2), wv = std::max(volumeLabelWidth, 2);
  const int x0 = chart.left + std::max(wp, wv);
  out->priceLabel = RECT{x0 - wp, chart.top - h / 2, x0, chart.top + priceH + h / 2};
  out->volumeLabel = RECT{x0 - wv, out->priceLabel.bottom, x0, chart.bottom + h / 2};
  out->chart = RECT{x0 + 3, chart.top, chart.right - 3, chart.bottom};
  out->price = RECT{out->chart.left, chart.top, out->chart.right, chart.top + priceH};
  out->volume = RECT{out->chart.left, out->price.bottom, out->chart.right, chart.bottom};
  out->timeAxis = RECT{out->chart.left - text.timeLabel.cx / 2, axis.top, out->chart.right,
                       axis.bottom};
  return TRUE;
}

// ---- Price range and mapping ----

int32_t HKChartReferencePrice(const ITickChartSource& src) {
  const int32_t ref = src.GetQuoteField(FIELD_REF_PRICE);
  if (HkIsValue(ref) && ref > 0) return ref;
  const int n = src.GetTickRecordCount(kMinuteListKind);
  for (int i = 0; i < n; ++i) {
    const int32_t p = src.GetTickField(kMinuteListKind, i, FIELD_MINUTE_CLOSE);
    if (HkIsValue(p) && p > 0) return p;
  }
  return FIELD_NO_VALUE;
}

BOOL HKChartCalcRange(const HKChartRangeInput& in, int32_t* pMax, int32_t* pMin, BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  if (!in.src) return FALSE;
  const ITickChartSource& src = *in.src;
  const int32_t ref = HKChartReferencePrice(src);
  if (!HkIsValue(ref)) return FALSE;
  const int32_t upper = src.GetQuoteField(FIELD_UPPER_LIMIT);
  const int32_t lower = src.GetQuoteField(FIELD_LOWER_LIMIT);
  const BOOL hasUpper = HkIsValue(upper) && upper > 0, hasLower = HkIsValue(lower) && lower > 0;
  int cls = HKChartSymbolClass(src.GetSymbolType(), hasUpper && hasLower);
  if (in.yScale == 3) cls = 4;

  int64_t hi = ref, lo = ref;
  int32_t h, l;
  if (HkMinuteHighLow(src, &h, &l)) {
    hi = std::max<int64_t>(hi, h);
    lo = std::min<int64_t>(lo, l);
  }
  const int32_t day = src.GetQuoteField(FIELD_QUOTE_DATE);
  for (const ITickChartSource* c : in.compares) {
    if (!c || c->GetQuoteField(FIELD_QUOTE_DATE) != day) continue;
    const int32_t cref = HKChartReferencePrice(*c);
    if (!HkIsValue(cref) || c->GetQuoteField(FIELD_REF_PRICE) <= 0) continue;
    if (!HkMinuteHighLow(*c, &h, &l)) continue;
    auto scale = [&](int32_t v) {
      const int64_t s = static_cast<int64_t>(ref) * v / cref;
      return s < 1 ? int64_t{0} : s;
    };
    hi = std::max(hi, scale(h));
    lo = std::min(lo, scale(l));
  }
  if (hi <= 0 && lo <= 0) return FALSE;

  const int64_t dist = std::max(hi - ref, ref - lo);
  if (cls == 2) {
    const int64_t b = dist == 0 ? src.FindSpread(ref) : dist + src.FindSpread(static_cast<int32_t>(hi));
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
    int64_t f = -1;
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
      if (spread >= 2 && f % spread) f = (f / spread + 1) * spread;
      int64_t top = src.CheckUpperPrice(static_cast<int32_t>(ref + std::max(f, spread)));
      if (top == ref) top = src.FindUpperPrice1(ref);
      hi = top;
      lo = 2 * int64_t{ref} - top;
    }
  }
  if (HKChartIsIndexLike(src.GetSymbolType())) {
    const int k = HkDecimalDigits(lo) - 4;
    const int64_t u = k > 0 ? HkPow10(k) : 1;
    hi = (hi + u - 1) / u * u;
    lo = lo / u * u;
  }
  if (in.yScale == 1) {
    if (hasUpper) hi = std::min<int64_t>(hi, upper);
    if (hasLower) lo = std::max<int64_t>(lo, lower);
    else lo = std::max<int64_t>(lo, src.FindSpread(0));
  }
  const int32_t newMax = static_cast<int32_t>(hi), newMin = static_cast<int32_t>(lo);
  if (pChanged) *pChanged = newMax != *pMax || newMin != *pMin;
  *pMax = newMax;
  *pMin = newMin;
  return TRUE;
}

int HKChartSplitKind(int symbolClass, int32_t ref, int32_t max, int32_t min) {
  if (symbolClass == 4 || !HkIsValue(ref)) return kHKSplitPlain;
  const BOOL symmetric = static_cast<int64_t>(max) - ref == static_cast<int64_t>(ref) - min;
  const BOOL inside = ref > min && ref < max;
  if (!inside && !symmetric) return kHKSplitPlain;
  return symmetric ? kHKSplitSymmetric : kHKSplitAsymmetric;
}

BOOL HKChartGetMappingFrame(const RECT& area, int32_t max, int32_t min, int32_t ref, int splitKind,
                            int symbolType, HKChartMappingFrame* out) {
  if (max == 0 && min == 0) return FALSE;
  if (max < min || !HkIsValue(ref)) return FALSE;
  *out = HKChartMappingFrame{area, area, max, min, ref, splitKind == kHKSplitPlain};
  if (out->linear) return TRUE;
  if (min == ref) return FALSE;
  double r = static_cast<double>(max - ref) / static_cast<double>(ref - min);
  if (symbolType == 9 && r >= 5) r = 5;
  const int ys = area.top + static_cast<int>((area.bottom - area.top - 1) * r / (r + 1));
  out->upper.bottom = ys + 1;
  out->lower.top = ys;
  return TRUE;
}

int HKChartValueToY(double v, const HKChartMappingFrame& f) {
  if (f.linear) return static_cast<int>(HkLinearY(f.upper, v, f.min, f.max));
  if (v >= f.ref) return static_cast<int>(HkLinearY(f.upper, v, f.ref, f.max));
  return static_cast<int>(HkLinearY(f.lower, v, f.min, f.ref));
}

int HKChartPriceToY(int32_t price, const HKChartMappingFrame& f) {
  return HKChartValueToY(static_cast<double>(price), f);
}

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

BOOL HKChartCalcPriceLabels(const ITickChartSource& src, const HKChartMappingFrame& f,
                            const RECT& priceArea, int textHeight, int32_t labels[10]) {
  std::fill(labels, labels + 10, 0);
  if (f.linear || f.max <= f.min) return FALSE;
  const int hl = textHeight * 108 / 100;
  // Step and count of labels over one side of the reference.
  auto side = [hl](int64_t span, int64_t spread, const RECT& r, int64_t* pStep) {
    spread = std::max<int64_t>(spread, 1);
    const int64_t n = span / spread;
    const int64_t rows = std::max<int64_t>(1, (r.bottom - hl / 2 - r.top - 1) / (hl + 1));
    int64_t step = std::max<int64_t>(1, (n + rows - 1) / rows) * spread;
    int64_t count = span / step;
    while (count > 3) {
      step = count / 3 < 3 ? (step / spread + 1) * spread : step * (count / 3);
      count = span / step;
    }
    *pStep = step;
    return count;
  };
  int64_t upStep, downStep;
  const int64_t upCount = side(int64_t{f.max} - f.ref, src.FindSpread(f.max), f.upper, &upStep);
  const int64_t downCount = side(int64_t{f.ref} - f.min, src.FindSpread(f.ref), f.lower, &downStep);
  if (priceArea.bottom - priceArea.top < hl / 2) return TRUE;
  int slot = 0;
  auto put = [&](int32_t p) {
    if (slot < 10) labels[slot++] = p;
  };
  const int yRef = HKChartPriceToY(f.ref, f);
  put(f.ref);
  int yPrev = yRef;
  const int yMax = HKChartPriceToY(f.max, f);
  for (int64_t k = 1; k <= upCount; ++k) {
    const int32_t p = src.CheckUpperPrice(static_cast<int32_t>(f.ref + k * upStep));
    const int y = HKChartPriceToY(p, f);
    if (p < f.max && yPrev - y > hl + 1 && y - yMax > hl + 1) {
      put(p);
      yPrev = y;
    }
  }
  if (yPrev - yMax > hl + 1) put(f.max);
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

std::string HKChartFormatIndexPrice(int32_t price, int decimals, int32_t ref, int32_t max,
                                    BOOL tooltip) {
  const int k = std::max(0, HkDecimalDigits(std::min(ref, max)) - 4);
  int shown = k < decimals ? decimals - k : 0;
  if (tooltip) shown += 1;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", shown,
                static_cast<double>(price) / static_cast<double>(HkPow10(decimals)));
  return text;
}

// ---- Volume ----

void HKChartBuildMinuteBuckets(const ITickChartSource& src, HKChartBuckets* out) {
  out->times.clear();
  out->volumes.clear();
  const int n = src.GetTickRecordCount(kTickListKind);
  if (n > 0) {
    out->times.reserve(100);
    out->volumes.reserve(100);
  }
  for (int i = 0; i < n; ++i) {
    const int32_t t = src.GetTickField(kTickListKind, i, FIELD_TIME);
    const int32_t v = src.GetTickField(kTickListKind, i, FIELD_TICK_VOLUME);
    if (t == 0 || !HkIsValue(t) || !HkIsValue(v) || v <= 0) continue;
    const uint32_t m = static_cast<uint32_t>(t) / 60 * 60;
    if (!out->times.empty() && out->times.back() == m) {
      out->volumes.back() += static_cast<uint32_t>(v);
    } else {
      out->times.push_back(m);
      out->volumes.push_back(static_cast<uint32_t>(v));
    }
  }
}

uint32_t HKChartMaxVolume(const HKChartBuckets& b) {
  return b.volumes.empty() ? 0 : *std::max_element(b.volumes.begin(), b.volumes.end());
}

int HKChartFindMinuteBucket(const HKChartBuckets& b, int t) {
  const uint32_t m = static_cast<uint32_t>(std::max(t, 0)) / 60 * 60;
  for (size_t i = 0; i < b.times.size(); ++i)
    if (b.times[i] == m) return static_cast<int>(i);
  return -1;
}

int HKChartVolumeToY(double v, const RECT& area, double max) {
  if (max <= 0) return area.bottom - 1;
  const int y = area.bottom - 1 - static_cast<int>((area.bottom - 1 - area.top) * v / max);
  return std::max(y, static_cast<int>(area.top));
}

double HKChartYToVolume(int y, const RECT& area, double max) {
  const int span = area.bottom - area.top - 1;
  if (span <= 0) return 0;
  const double v = (area.bottom - 1 - y) * max / span;
  return v < 0 ? 0 : v;
}

BOOL HKChartCalcVolumeLabels(uint32_t maxVolume, const RECT& area, int textHeight,
                             uint32_t labels[4]) {
  std::fill(labels, labels + 4, 0u);
  if (area.bottom <= area.top || area.right <= area.left) return FALSE;
  const int hl = textHeight * 108 / 100;
  const int64_t v = maxVolume;
  const int64_t a = v * 12 / 10;
  const int n = HkDecimalDigits(a);
  int64_t c = a == 0 ? 6 : a < 5 ? a + 1 : a;
  if (n > 2) c /= HkPow10(n - 2);
  static constexpr int kSteps[] = {1, 2, 3, 5, 10, 15, 20, 25};
  int64_t e = 0;
  for (int s : kSteps)
    if (static_cast<double>(c) / 4 < s) {
      e = s;
      break;
    }
  int64_t step = HkPow10(std::max(n - 2, 0)) * e;
  const int64_t rows = (area.bottom - area.top - hl / 2 - 1) / (hl + 1);
  if (rows <= 0 || step <= 0) return FALSE;
  if (v / step / rows > 2) step *= v / step / rows;
  while (v / step > 3) step *= 2;
  int slot = 1;
  for (int64_t i = 0; i <= v / step && slot < 4; ++i) {
    const int64_t value = i * step;
    if (value == 0) continue;  // slot 0 holds it
    if (area.bottom - HKChartVolumeToY(static_cast<double>(value), area, static_cast<double>(v)) >
        hl)
      labels[slot++] = static_cast<uint32_t>(value);
  }
  return TRUE;
}
