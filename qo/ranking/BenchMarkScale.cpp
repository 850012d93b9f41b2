#include "qo/ranking/BenchMarkScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace benchmark {

namespace {

bool BmValid(int32_t price) { return price != FIELD_NO_VALUE && price > 0; }

int64_t BmPow10(int n) {
  int64_t v = 1;
  for (int i = 0; i < n; ++i) v *= 10;
  return v;
}

int32_t BmTrunc(double v) { return static_cast<int32_t>(v); }

// A step and a count of levels for g units of size u over span, with n rows that fit and at
// most m levels; the outside rule counts one level fewer on every recount.
struct BmFit {
  int64_t step = 1;
  int64_t count = 0;
};

BmFit BmFitLevels(int64_t g, int64_t u, int n, int m, int64_t span, bool outsideRule) {
  BmFit f;
  if (u <= 0) u = 1;
  const int64_t rows = std::max(n, 1);
  f.step = std::max<int64_t>((g + rows - 1) / rows * u, u);
  f.count = span / f.step;
  while (f.count > m) {
    if (f.count / m < 3)
      f.step += u;
    else
      f.step *= f.count / m;
    f.count = span / f.step - (outsideRule ? 1 : 0);
  }
  return f;
}

int BmRows(int partHeight, int h) { return h + 1 > 0 ? (partHeight - h / 2 - 1) / (h + 1) : 0; }

int32_t BmYOf(const PriceScale& s, int32_t price) {
  int y = s.top;
  PriceToY(s, price, &y);
  return y;
}

// Collects levels; a level is kept only when its y lies more than gap pixels from the last kept.
struct BmLevels {
  std::array<int32_t, kGridLevelCount> v{};
  int n = 0;
  int lastY = 3000;
  bool Full() const { return n >= kGridLevelCount; }
  void Put(int32_t price, int y) {
    if (Full()) return;
    v[n++] = price;
    lastY = y;
  }
  bool Spaced(int y, int gap) const { return std::abs(y - lastY) > gap; }
};

}  // namespace

bool IsIndexLike(int t) { return t == 2 || t == 3 || t == 4 || t == 15; }

// ---- Sessions and axes ----

int ClosingExtension(BOOL bShowBenchmark, int nSymbolType) {
  if (bShowBenchmark) return 10;
  return IsIndexLike(nSymbolType) || nSymbolType == kSymbolTypeFuture ? 10 : 7;
}

Sessions CalcSessions(const int tradeTimes[2], int e) {
  Sessions s;
  s.start = {0, 0};
  s.end = {0, 0};
  int count = 0;
  for (int i = 0; i < 2; ++i) {
    const int tt = tradeTimes[i];
    if (tt <= 0 || tt == FIELD_NO_VALUE) break;
    const int hh0 = tt / 1000000, mm0 = tt / 10000 % 100, hh1 = tt / 100 % 100, mm1 = tt % 100;
    s.start[i] = hh0 * 3600 + mm0 * 60;
    s.end[i] = (hh1 * 60 + mm1 + e) * 60;
    ++count;
  }
  if (count == 2) s.end[0] -= e * 60;
  return s;
}

int TimeToX(const Sessions& s, int t, int left, int right) {
  if (s.start[0] < 0 || s.end[0] < 0) return left;
  const int s1 = s.start[0], e1 = s.end[0], s2 = s.start[1], e2 = s.end[1];
  const int64_t l0 = e1 - s1;
  const int64_t l = l0 + (e2 - s2);
  int64_t f = 0;
  if (s2 == 0 && e2 == 0)
    f = std::clamp(t, s1, std::max(s1, e1)) - s1;
  else if (t >= s1 && t <= e1)
    f = t - s1;
  else if (t >= s2 && t <= e2)
    f = l0 + (t - s2);
  else if (s1 < s2)
    f = t < s1 ? 0 : l0;
  else
    f = (e1 == 86400 && s2 == 0) ? 0 : (t <= e1 ? l : l0);
  if (l == 0) return left;
  return left + static_cast<int>(static_cast<int64_t>(right - 1 - left) * f / l);
}

int TickStepForWidth(int w) {
  if (w <= 100) return 1;
  return w > 200 ? 4 : 2;
}

int TickToX(int i, int first, int step, int left) {
  if (i < first) return left + 1;
  return left + 1 + (i - first) * step;
}

int CalcFirstTick(int first, int cur, int w, int step) {
  if (first > cur) first = -1;
  if (w < 0) return -1;
  if (step <= 0) step = 1;
  const int n = (w * 80 / 100 - 1) / step;
  if (cur < n)
    first = 0;
  else if (first == -1)
    first = std::max(cur - n - 1, 0);
  else if (cur - first >= w / step || cur - first < n)
    first = cur - n;
  return std::max(first, 0);
}

int TrimFirstTick(int first, int cur, int w, int step) {
  if (step <= 0) step = 1;
  if (first >= 0 && w >= 0 && cur - first >= w / step) first = std::max(cur - w / step, 0);
  return first;
}

// ---- Table columns ----

ColumnFit FitColumns(int a, int g, int w) {
  ColumnFit f;
  int n = 3;
  if (a > 0 && (w - g * (n - 1)) / a >= n) {
    f.count = n;
    f.width = (w - g * (n - 1)) / n;
    f.gap = g;
    return f;
  }
  f.gap = 1;
  if (a <= 0) return f;
  // Recounted with the latest count while that gives fewer columns.
  int next = (w - (n - 1)) / a;
  while (next < n && next > 0) {
    n = next;
    next = (w - (n - 1)) / a;
  }
  f.count = std::clamp(std::min(n, next), 0, 3);
  f.width = a;
  if (f.count > 1) f.gap = std::min(g, (w - a * f.count) / (f.count - 1));
  return f;
}

// ---- Price grid ----

int32_t IPriceGrid::AtOrAbove(int32_t p) const {
  if (p < 0) return -AtOrBelow(-p);
  const int32_t s = std::max(Spread(p), 1);
  const int32_t r = p % s;
  return r == 0 ? p : p - r + s;
}

int32_t IPriceGrid::AtOrBelow(int32_t p) const {
  if (p < 0) return -AtOrAbove(-p);
  const int32_t s = std::max(Spread(p), 1);
  return p - p % s;
}

int32_t IPriceGrid::NextAbove(int32_t p) const {
  const int32_t on = AtOrAbove(p);
  return on != p ? on : p + std::max(Spread(p), 1);
}

int32_t CAttrPriceGrid::Spread(int32_t price) const { return m_attr.FindSpread(price); }

// ---- Price range ----

bool RangeInput::LimitsValid() const {
  return upper != FIELD_NO_VALUE && lower != FIELD_NO_VALUE && upper != 0 && lower != 0;
}

RangeChoice ChooseRangeMethod(const RangeInput& in) {
  static constexpr int kKind3Types[] = {1, 6, 7, 9, 10, 11, 12, 15, 16, 26, 27};
  const int t = in.nSymbolType;
  int natural = 4;
  if (t == kSymbolTypeStock && in.LimitsValid())
    natural = 1;
  else if (t == 2 || t == 3 || t == 4)
    natural = 2;
  else if (std::find(std::begin(kKind3Types), std::end(kKind3Types), t) != std::end(kKind3Types))
    natural = 3;
  // The data method has no kind 1: a stock without limits scales symmetrically.
  const int dataNatural = natural == 1 ? 3 : natural;
  switch (in.nYScale) {
    case 1:
      if (natural == 1) return {RangeMethod::kLimits, 0};
      return {RangeMethod::kData, t == 15 ? 4 : dataNatural};
    case 2:
      if (in.LimitsValid()) return {RangeMethod::kLimits, 0};
      return {RangeMethod::kData, 3};
    case 3:
      return {RangeMethod::kData, 4};
    case 4:
      return {RangeMethod::kPercent, 0};
    case 5:
      return {RangeMethod::kData, dataNatural};
    default:
      return {RangeMethod::kNone, 0};
  }
}

void ForexRound(const RangeInput& in, PriceRange* r) {
  if (in.nSymbolType != kSymbolTypeForex || !in.pGrid) return;
  const int32_t tick = std::max(in.pGrid->Spread(r->high), 1);
  const int32_t b = 10 * tick;
  r->high = (r->high / b + 1) * b;
  r->low = r->low % b == 0 ? r->low - b : r->low / b * b;
  r->low = std::max(r->low, 0);
  if (r->high - r->low < 20 * tick) {
    r->high += b / 2;
    r->low = std::max(r->low - b / 2, 0);
  }
}

BOOL DataRange(const RangeInput& in, int nKind, int32_t high, int32_t low, PriceRange* pOut) {
  *pOut = {};
  const IPriceGrid* grid = in.pGrid;
  const int32_t ref = in.reference;
  if (!grid || !BmValid(ref)) return FALSE;
  if (high <= 0 && low <= 0) return FALSE;
  const double dref = ref;
  if (nKind == 2) {
    static constexpr int kSteps[] = {2, 5, 7, 10, 15, 25, 50, 100, 200, 300, 500};
    const int64_t dev = std::max<int64_t>(high - ref, ref - low) + grid->Spread(high);
    for (int p : kSteps) {
      if (dref * (1 + p / 100.0) > dref + static_cast<double>(dev)) {
        high = BmTrunc(dref * (1 + p / 100.0));
        low = BmTrunc(dref * (1 - p / 100.0));
        break;
      }
    }
  } else if (nKind == 3) {
    static constexpr double kSteps[] = {0.5,  2,    3,    4,    5,    7,    10,   15,
                                        25,   50,   100,  200,  300,  500,  1000, 1150,
                                        1300, 1500, 1650, 1800, 2000, 2300, 2500, 3000};
    const int32_t s = std::max(grid->Spread(ref), 1);
    const int64_t dev = std::max<int64_t>(high - ref, ref - low) + s;
    int64_t half = -1;
    if (dev == 0 || (dref + static_cast<double>(dev)) / dref < 1.005) {
      const int64_t raw = static_cast<int64_t>(std::ceil(dref * 0.5 / 100));
      half = (raw + s - 1) / s * s;
    } else {
      for (double p : kSteps) {
        if (static_cast<double>(ref + dev) < BmTrunc(dref * (1 + p / 100))) {
          half = BmTrunc(dref * p / 100);
          if (s >= 2) half = (half + s - 1) / s * s;
          break;
        }
      }
    }
    if (half >= 0) {
      high = grid->AtOrAbove(static_cast<int32_t>(ref + std::max<int64_t>(half, s)));
      if (high == ref) high = grid->NextAbove(ref);
      low = 2 * ref - high;
    }
  } else {
    if ((high == -1 && low == -1) || (high == 0 && low == 0)) return FALSE;
    if (high == low) {
      high += std::max(grid->Spread(high), 1);
      low -= std::max(grid->Spread(high), 1);
    }
    PriceRange r{high, low};
    ForexRound(in, &r);
    high = r.high;
    low = r.low;
  }
  // Widening.
  // Half a percent outwards (as high + high x 0.005, which keeps 10200 -> 10251 exact).
  high = BmTrunc(high + (high >= 0 ? 1 : -1) * high * 0.005);
  low = BmTrunc(low - (low >= 0 ? 1 : -1) * low * 0.005);
  high = grid->AtOrAbove(high);
  low = grid->AtOrBelow(low);
  if (in.LimitsValid()) {
    high = std::min(high, in.upper);
    low = std::max(low, in.lower);
  }
  low = std::max(low, grid->Spread(0));
  if (IsIndexLike(in.nSymbolType)) {
    const int digits = DigitCount(low);
    const int64_t m = digits > 4 ? BmPow10(digits - 4) : 1;
    high = static_cast<int32_t>((high + m - 1) / m * m);
    low = static_cast<int32_t>(low / m * m);
  }
  if (in.nYScale == 1) {
    if (BmValid(in.upper)) high = std::min(high, in.upper);
    low = BmValid(in.lower) ? std::max(low, in.lower) : std::max(low, grid->Spread(0));
  }
  pOut->high = high;
  pOut->low = low;
  return TRUE;
}

PriceRange PercentScale(const RangeInput& in) {
  const double ref = in.reference;
  return {BmTrunc(ref * (1 + in.nPercent / 100.0) + 0.0001),
          BmTrunc(ref * (1 - in.nPercent / 100.0) + 0.0001)};
}

BOOL PercentRange(const RangeInput& in, PriceRange* pOut) {
  *pOut = {};
  const IPriceGrid* grid = in.pGrid;
  const int32_t ref = in.reference;
  if (!grid || !BmValid(ref)) return FALSE;
  const double p = in.nPercent;
  const double up = ref * (1 + p / 100);
  const int32_t d = std::max(grid->Spread(BmTrunc(up)), 1);
  int32_t high =
      up >= 2.0 * d ? BmTrunc(BmTrunc(up) + 0.0001) / d * d : (BmTrunc(up) + d - 1) / d * d;
  while (high > ref && (high - ref) * 100.0 / ref > p) high -= d;
  const double down = ref * (1 - p / 100);
  const int32_t c = std::max(grid->Spread(BmTrunc(down)), 1);
  int32_t low = BmTrunc(down) / c * c;
  while (low < ref && (ref - low) * 100.0 / ref > p) low += c;
  low = std::max(low, grid->Spread(0));
  PriceRange r{high, low};
  ForexRound(in, &r);
  *pOut = r;
  return TRUE;
}

// ---- Centring and mappings ----

Centring GetCentring(int nSymbolType, int nDecimals, int32_t ref, const PriceRange& r) {
  if (r.Empty()) return kCentringNone;
  if (!BmValid(ref)) return kCentringOutside;
  const int64_t above = static_cast<int64_t>(r.high) - ref;
  int64_t below = static_cast<int64_t>(ref) - r.low;
  const bool inside = r.low < ref && ref < r.high;
  if (nSymbolType == kSymbolTypeBond) {
    if (!inside) return kCentringOutside;
    if (nDecimals >= 1 && r.low == BmPow10(nDecimals - 1)) below -= BmPow10(nDecimals - 1);
    return above == below ? kCentringSymmetric : kCentringInside;
  }
  if (above == below) return kCentringSymmetric;
  return inside ? kCentringInside : kCentringOutside;
}

namespace {

int BmLinearY(int top, int bottom, int32_t low, int32_t high, int32_t p) {
  if (high == low) return top;
  const int64_t y = (bottom - 1) - static_cast<int64_t>(bottom - 1 - top) *
                                       (static_cast<int64_t>(p) - low) /
                                       (static_cast<int64_t>(high) - low);
  return static_cast<int>(std::clamp<int64_t>(y, top, std::max(top, bottom - 1)));
}

}  // namespace

BOOL SplitY(const PriceScale& s, int* pY0) {
  const int64_t above = static_cast<int64_t>(s.range.high) - s.reference;
  const int64_t below = static_cast<int64_t>(s.reference) - s.range.low;
  if (above <= 0 || below <= 0) return FALSE;
  double r = static_cast<double>(above) / static_cast<double>(below);
  if (s.nSymbolType == kSymbolTypeBond && above / below >= 5) r = 5;
  *pY0 = s.top + static_cast<int>((s.bottom - s.top - 1) * r / (r + 1));
  return TRUE;
}

BOOL PriceToY(const PriceScale& s, int32_t p, int* pY) {
  if (!s.split) {
    *pY = BmLinearY(s.top, s.bottom, s.range.low, s.range.high, p);
    return TRUE;
  }
  int y0 = 0;
  if (!SplitY(s, &y0)) return FALSE;
  if (p >= s.reference)
    *pY = BmLinearY(s.top, y0 + 1, s.reference, s.range.high, std::min(p, s.range.high));
  else
    *pY = BmLinearY(y0, s.bottom, s.range.low, s.reference, std::max(p, s.range.low));
  return TRUE;
}

// ---- Grid levels ----

std::array<int32_t, kGridLevelCount> CalcGridLevels(const GridInput& in) {
  BmLevels out;
  const PriceRange& rg = in.range;
  if (rg.Empty() || !in.pGrid) return out.v;
  if (rg.high == rg.low) {
    if (in.percent && in.scale.range.high != in.scale.range.low) out.v[0] = rg.high;
    return out.v;
  }
  const int h = in.nRowHeight;
  const PriceScale& sc = in.scale;
  const int t = sc.nSymbolType;
  const bool fx = t == kSymbolTypeForex;
  const bool index = IsIndexLike(t);
  const int yHigh = BmYOf(sc, rg.high);
  const int yLow = BmYOf(sc, rg.low);

  if (in.centring == kCentringOutside || !sc.split) {
    if (index) return out.v;
    // In the percent method only the part between the rounded bounds counts.
    const int height = in.percent ? yLow - yHigh + 1 : sc.bottom - sc.top;
    const int n = BmRows(height, h);
    const int64_t span = static_cast<int64_t>(rg.high) - rg.low;
    if (fx) {
      const int64_t u = in.nDecimals >= 5 ? BmPow10(in.nDecimals - 3) : 10;
      const BmFit f = BmFitLevels(span / u, u, n, 8, span, true);
      int64_t v = (static_cast<int64_t>(rg.low) + 9) / 10 * 10;
      for (; v <= rg.high && !out.Full(); v += f.step) {
        const int y = BmYOf(sc, static_cast<int32_t>(v));
        if (out.Spaced(y, h + 1)) out.Put(static_cast<int32_t>(v), y);
      }
      return out.v;
    }
    const int64_t u = std::max(in.pGrid->Spread(rg.high), 1);
    const BmFit f = BmFitLevels(span / u, u, n, 7, span, true);
    for (int64_t j = 0; j <= f.count + 1 && out.n < kGridLevelCount - 1; ++j) {
      const int64_t v = rg.low + j * f.step;
      if (v >= rg.high) break;
      const int y = BmYOf(sc, static_cast<int32_t>(v));
      if (y - yHigh > h + 1 && out.Spaced(y, h + 1)) out.Put(static_cast<int32_t>(v), y);
    }
    out.Put(rg.high, yHigh);
    return out.v;
  }

  // Centring symmetric or inside: the split scale.
  if (fx) return out.v;
  int y0 = 0;
  if (!SplitY(sc, &y0)) return out.v;
  const int32_t ref = sc.reference;
  int upperH = y0 + 1 - sc.top;
  int lowerH = sc.bottom - y0;
  if (in.percent) {
    upperH = y0 + 1 - yHigh;
    lowerH = yLow + 1 - y0;
  }
  if (index) {
    const int h2 = 2 * h;
    const int digits = DigitCount(std::min(ref, rg.high));
    const int64_t u = digits > 4 ? BmPow10(digits - 4) : 1;
    const int64_t rref = (ref + u / 2) / u * u;
    const int64_t upSpan = rg.high - rref;
    const BmFit up = BmFitLevels(upSpan / u, u, BmRows(upperH, h2), 3, upSpan, false);
    out.lastY = std::min(y0 + 1 + h2 + 2, sc.bottom + h);
    for (int64_t k = 0; k <= up.count && out.n < kGridLevelCount - 1; ++k) {
      const int64_t v = rref + k * up.step;
      if (v > rg.high) break;
      const int y = BmYOf(sc, static_cast<int32_t>(v));
      if (out.Spaced(y, h2 + 1)) out.Put(static_cast<int32_t>(v), y);
    }
    if (out.Spaced(yHigh, h2 + 1)) out.Put(rg.high, yHigh);
    const int64_t downSpan = rref - rg.low;
    const BmFit down = BmFitLevels(downSpan / u, u, BmRows(lowerH, h2), 3, downSpan, false);
    out.lastY = BmYOf(sc, static_cast<int32_t>(rref));
    for (int64_t k = 1; k <= down.count && out.n < kGridLevelCount - 1; ++k) {
      const int64_t v = rref - k * down.step;
      if (v < rg.low) break;
      const int y = BmYOf(sc, static_cast<int32_t>(v));
      if (out.Spaced(y, h2 + 1)) out.Put(static_cast<int32_t>(v), y);
    }
    if (out.Spaced(yLow, h2 + 1)) out.Put(rg.low, yLow);
    return out.v;
  }
  if (sc.bottom - sc.top < h / 2) return out.v;
  const int64_t uUp = std::max(in.pGrid->Spread(rg.high), 1);
  const int64_t upSpan = static_cast<int64_t>(rg.high) - ref;
  const BmFit up = BmFitLevels(upSpan / uUp, uUp, BmRows(upperH, h), 3, upSpan, false);
  const int64_t uDown = std::max(in.pGrid->Spread(ref), 1);
  const int64_t downSpan = static_cast<int64_t>(ref) - rg.low;
  const BmFit down = BmFitLevels(downSpan / uDown, uDown, BmRows(lowerH, h), 3, downSpan, false);
  out.Put(ref, BmYOf(sc, ref));
  for (int64_t k = 1; k <= up.count && out.n < kGridLevelCount - 2; ++k) {
    const int32_t v = in.pGrid->AtOrAbove(static_cast<int32_t>(ref + k * up.step));
    if (v >= rg.high) continue;
    const int y = BmYOf(sc, v);
    if (out.Spaced(y, h + 1) && y - yHigh > h + 1) out.Put(v, y);
  }
  if (out.Spaced(yHigh, h + 1)) out.Put(rg.high, yHigh);
  out.lastY = y0 - 1;
  for (int64_t k = 1; k <= down.count && out.n < kGridLevelCount - 1; ++k) {
    const int32_t v = in.pGrid->AtOrBelow(static_cast<int32_t>(ref - k * down.step));
    if (v <= rg.low) continue;
    const int y = BmYOf(sc, v);
    if (out.Spaced(y, h + 1) && yLow - y > h + 1) out.Put(v, y);
  }
  if (out.Spaced(yLow, h + 1)) out.Put(rg.low, yLow);
  return out.v;
}

int DigitCount(int64_t value) {
  int n = 0;
  for (; value > 0; value /= 10) ++n;
  return n;
}

std::string FormatIndexPrice(int32_t price, int32_t reference, int32_t rangeHigh, int nDecimals) {
  int32_t b = rangeHigh;
  if (!BmValid(reference) || reference < rangeHigh) b = BmValid(reference) ? reference : 0;
  const int k = b > 0 ? std::max(DigitCount(b) - 4, 0) : 0;
  const int d = std::max(nDecimals, 0);
  const double v = price / static_cast<double>(BmPow10(d));
  char buf[64];
  if (d > k)
    std::snprintf(buf, sizeof buf, "%.*f", d - k, v);
  else
    std::snprintf(buf, sizeof buf, "%.f", v);
  return buf;
}

}  // namespace benchmark
