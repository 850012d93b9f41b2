#include "qo/formula/FormulaOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"

namespace {

using formula::detail::BarAt;
using formula::detail::Param;
using formula::detail::RangeEnd;
using formula::detail::RowAt;

const std::vector<int32_t> kNoParams;

const std::vector<int32_t>& ParamsOf(const CTAParamSet* pParams) {
  return pParams ? pParams->params : kNoParams;
}

// Running sum of the prices of the n bars ending at a, continued from value k of the row before.
// False when the row is to be skipped because the bar leaving the window is not usable.
bool RunningSum(const std::vector<TABar>& bars, const std::vector<TAValueRow>& rows, int a, int n,
                int kind, int k, double& sum) {
  if (a >= n && !TAIsValidBar(BarAt(bars, a - n))) return false;
  const double prev = a > 0 ? RowAt(rows, a - 1).GetValue(k) : 0.0;
  if (TAIsMissing(prev)) {
    // The row before was skipped: rebuild the sum from the usable bars of the window rather
    // than carry the missing value into it.
    sum = 0.0;
    for (int i = std::max(0, a - n + 1); i <= a; ++i)
      if (TAIsValidBar(BarAt(bars, i))) sum += TAGetPrice(BarAt(bars, i), kind);
    return true;
  }
  sum = a < n ? prev + TAGetPrice(BarAt(bars, a), kind)
              : prev - TAGetPrice(BarAt(bars, a - n), kind) + TAGetPrice(BarAt(bars, a), kind);
  return true;
}

// Value k of the nearest earlier row holding one, passing over the rows of unusable bars (left
// unwritten); missing once a usable bar's row holds none.
double PreviousValue(const std::vector<TABar>& bars, const std::vector<TAValueRow>& rows, int a,
                     int k) {
  for (int i = a - 1; i >= 0; --i) {
    const double v = RowAt(rows, i).GetValue(k);
    if (!TAIsMissing(v)) return v;
    if (TAIsValidBar(BarAt(bars, i))) break;
  }
  return TA_NO_VALUE;
}

bool SimpleMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows, int n, int kind,
              int from, int to) {
  if (bars.empty() || n < 1) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    double sum = 0.0;
    if (!RunningSum(bars, rows, a, n, kind, 1, sum)) continue;
    TAValueRow& row = RowAt(rows, a);
    row.SetValue(a >= n - 1 ? sum / n : TA_NO_VALUE, 0);
    row.SetValue(sum, 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

bool ExpMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows, int n, int kind, int from,
           int to) {
  if (bars.empty() || n < 1) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    double v = TA_NO_VALUE;
    if (a >= n - 1) {
      const double prev = a > n - 1 ? PreviousValue(bars, rows, a, 0) : TA_NO_VALUE;
      if (!TAIsMissing(prev)) {
        v = (2 * TAGetPrice(BarAt(bars, a), kind) + (n - 1) * prev) / (n + 1);
      } else {
        // The seed: the plain mean of the window, every bar counted (bar n - 1 normally; later
        // only when the seed bar itself was unusable).
        double sum = 0.0;
        for (int i = a - n + 1; i <= a; ++i) sum += TAGetPrice(BarAt(bars, i), kind);
        v = sum / n;
      }
    }
    TAValueRow& row = RowAt(rows, a);
    row.SetValue(v, 0);
    row.SetValue(TA_NO_VALUE, 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

void WriteWeighted(TAValueRow& row, double v) {
  row.SetValue(v, 0);
  row.SetValue(TA_NO_VALUE, 1);
  row.SetValue(TA_NO_VALUE, 2);
}

// Rows [from, end) of the weighted average of price kind K (fixed, so the price reads inline).
template <int K>
void WeightedRows(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows, int n,
                  double divisor, int from, int end) {
  auto price = [](const TABar& b) { return TAGetPrice(b, K); };
  int a = from;
  while (a < end) {
    // Four rows side by side when all four are averaged: their sums are independent, and each
    // is still added up in the same order.
    if (a >= n - 1 && a + 4 <= end && TAIsValidBar(BarAt(bars, a)) &&
        TAIsValidBar(BarAt(bars, a + 1)) && TAIsValidBar(BarAt(bars, a + 2)) &&
        TAIsValidBar(BarAt(bars, a + 3))) {
      const TABar* w = &BarAt(bars, a - n + 1);
      double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
      for (int k = 1; k <= n; ++k) {
        const double kd = k;
        s0 += kd * price(w[k - 1]);
        s1 += kd * price(w[k]);
        s2 += kd * price(w[k + 1]);
        s3 += kd * price(w[k + 2]);
      }
      WriteWeighted(RowAt(rows, a), s0 / divisor);
      WriteWeighted(RowAt(rows, a + 1), s1 / divisor);
      WriteWeighted(RowAt(rows, a + 2), s2 / divisor);
      WriteWeighted(RowAt(rows, a + 3), s3 / divisor);
      a += 4;
      continue;
    }
    if (TAIsValidBar(BarAt(bars, a))) {
      double v = TA_NO_VALUE;
      if (a >= n - 1) {
        double sum = 0.0;
        for (int k = 1; k <= n; ++k) sum += k * price(BarAt(bars, a - n + k));
        v = sum / divisor;
      }
      WriteWeighted(RowAt(rows, a), v);
    }
    ++a;
  }
}

bool WeightedMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows, int n, int kind,
                int from, int to) {
  if (bars.empty() || n < 1) return false;
  const double divisor = static_cast<double>(static_cast<int64_t>(n) * (n + 1) / 2);
  const int end = RangeEnd(bars, rows, to);
  from = std::max(from, 0);
  switch (kind) {
    case 0:
      WeightedRows<0>(bars, rows, n, divisor, from, end);
      break;
    case 1:
      WeightedRows<1>(bars, rows, n, divisor, from, end);
      break;
    case 2:
      WeightedRows<2>(bars, rows, n, divisor, from, end);
      break;
    case 3:
      WeightedRows<3>(bars, rows, n, divisor, from, end);
      break;
    case 4:
      WeightedRows<4>(bars, rows, n, divisor, from, end);
      break;
    case 5:
      WeightedRows<5>(bars, rows, n, divisor, from, end);
      break;
    case 7:
      WeightedRows<7>(bars, rows, n, divisor, from, end);
      break;
    default:
      WeightedRows<-1>(bars, rows, n, divisor, from, end);
      break;
  }
  return true;
}

double Median(const TABar& bar) {
  return static_cast<double>(static_cast<int64_t>(bar.high) + bar.low) * 0.5;
}

bool Alligator(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows, int from, int to) {
  if (bars.empty()) return false;
  struct Line {
    int n, shift;
  };
  static constexpr Line kLines[3] = {{13, 8}, {8, 5}, {5, 3}};
  const int end = RangeEnd(bars, rows, to);
  for (int i = std::max(from, 0); i < end; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int n = kLines[j].n, b = kLines[j].shift, seed = n + b - 1;
      double v = TA_NO_VALUE;
      if (i == seed) {
        v = Median(BarAt(bars, 0));
        for (int k = 1; k < n; ++k)
          if (TAIsValidBar(BarAt(bars, k))) v = v + (Median(BarAt(bars, k)) - v) / n;
      } else if (i > seed && TAIsValidBar(BarAt(bars, i - b))) {
        // A row whose shifted bar was unusable holds no line; continue from the last one.
        double prev = TA_NO_VALUE;
        for (int r = i - 1; r >= seed && TAIsMissing(prev); --r) prev = RowAt(rows, r).GetValue(j);
        if (!TAIsMissing(prev)) v = prev + (Median(BarAt(bars, i - b)) - prev) / n;
      }
      RowAt(rows, i).SetValue(v, j);
    }
  }
  return true;
}

// Values 0 .. 2 * bands of a Bollinger row from its mean and sum of squares.
void WriteBollinger(TAValueRow& row, double mean, double squares, int n, int bands, int up,
                    int down) {
  const double sd = std::sqrt(squares / n);
  for (int j = 0; j < 2 * bands + 1; ++j) {
    const int steps = std::abs(j - bands);
    row.SetValue(j < bands    ? mean + (up / 100.0) * steps * sd
                 : j == bands ? mean
                              : mean - (down / 100.0) * steps * sd,
                 j);
  }
}

// Whether rows a .. a + 3 are all computed in full: their bars and the bars leaving their
// windows are usable.
bool BollingerBlock(const std::vector<TABar>& bars, int a, int n) {
  for (int j = 0; j < 4; ++j) {
    if (!TAIsValidBar(BarAt(bars, a + j))) return false;
    if (a + j >= n && !TAIsValidBar(BarAt(bars, a + j - n))) return false;
  }
  return true;
}

bool Bands(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
           const std::vector<int32_t>& params, int from, int to, bool bollinger) {
  const int n = Param(params, 0), up = Param(params, 1), down = Param(params, 2);
  const int bands = Param(params, 3);
  if (bars.empty() || n < 1 || bands < 0 || bands > kMaxBandsPerSide) return false;
  const int sumIndex = 2 * bands + 1;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (bollinger && a >= n - 1 && a + 4 <= end && BollingerBlock(bars, a, n)) {
      // Four rows side by side: the running sums in turn, then the four sums of squares
      // together (independent, each added in the same order as alone).
      double mean[4], squares[4] = {0.0, 0.0, 0.0, 0.0};
      for (int j = 0; j < 4; ++j) {
        double sum = 0.0;
        RunningSum(bars, rows, a + j, n, 0, sumIndex, sum);
        RowAt(rows, a + j).SetValue(sum, sumIndex);
        mean[j] = sum / n;
      }
      const TABar* w = &BarAt(bars, a - n + 1);
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 4; ++j) {
          const TABar& b = w[i + j];
          if (!TAIsValidBar(b)) continue;
          const double d = b.close - mean[j];
          squares[j] += d * d;
        }
      }
      for (int j = 0; j < 4; ++j)
        WriteBollinger(RowAt(rows, a + j), mean[j], squares[j], n, bands, up, down);
      a += 3;
      continue;
    }
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    double sum = 0.0;
    if (!RunningSum(bars, rows, a, n, 0, sumIndex, sum)) continue;
    TAValueRow& row = RowAt(rows, a);
    if (a < n - 1) {
      for (int j = 0; j < sumIndex; ++j) row.SetValue(TA_NO_VALUE, j);
    } else if (bollinger) {
      const double mean = sum / n;
      double squares = 0.0;
      for (int i = a - n + 1; i <= a; ++i) {
        if (!TAIsValidBar(BarAt(bars, i))) continue;
        const double d = BarAt(bars, i).close - mean;
        squares += d * d;
      }
      WriteBollinger(row, mean, squares, n, bands, up, down);
    } else {
      const double mean = sum / n;
      for (int j = 0; j < sumIndex; ++j) {
        const int64_t steps = std::abs(j - bands);
        row.SetValue(j < bands    ? mean * static_cast<double>(steps * up + 100) * 0.01
                     : j == bands ? mean
                                  : mean * static_cast<double>(100 - steps * down) * 0.01,
                     j);
      }
    }
    row.SetValue(sum, sumIndex);
  }
  return true;
}

// Nearest earlier row holding the stop state, passing over the rows of unusable bars; -1 when
// there is none to continue from.
int StopStateRow(const std::vector<TABar>& bars, const std::vector<TAValueRow>& rows, int a) {
  for (int i = a - 1; i >= 0; --i) {
    if (!TAIsMissing(RowAt(rows, i).GetValue(4))) return i;
    if (TAIsValidBar(BarAt(bars, i))) break;
  }
  return -1;
}

bool StopAndReverse(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                    const CTAParamSet* pParams, int from, int to) {
  if (bars.empty()) return false;
  const std::vector<int32_t>& params = ParamsOf(pParams);
  const double start = Param(params, 0) * 10.0, step = Param(params, 1) * 10.0;
  const double maximum = Param(params, 2) * 100.0;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    const TABar& bar = BarAt(bars, a);
    if (!TAIsValidBar(bar)) continue;
    TAValueRow& row = RowAt(rows, a);
    const int state = StopStateRow(bars, rows, a);
    if (state < 0) {
      // The first usable bar opens the trend from its next bar's high.
      if (static_cast<size_t>(a) + 1 >= bars.size() || !TAIsValidBar(BarAt(bars, a + 1))) continue;
      const bool rising = BarAt(bars, a + 1).high > bar.high;
      const double stop = rising ? bar.low : bar.high;
      row.SetValue(stop, 0);
      row.SetValue(stop, 1);
      row.SetValue(start, 2);
      row.SetValue(rising ? bar.high : bar.low, 3);
      row.SetValue(rising ? 1.0 : -1.0, 4);
      continue;
    }
    const TAValueRow& prev = RowAt(rows, state);
    const double s = prev.GetValue(1);
    double f = prev.GetValue(2), e = prev.GetValue(3), d = prev.GetValue(4);
    const double x = s + (e - s) * f * 0.001;
    double carried = x;
    if (d > 0) {
      if (bar.high > e) {
        e = bar.high;
        f = f >= maximum ? maximum : f + step;
      }
      if (bar.low <= x) {
        carried = e;
        e = bar.low;
        f = start;
        d = -1;
      }
    } else {
      if (bar.low < e) {
        e = bar.low;
        f = f >= maximum ? maximum : f + step;
      }
      if (bar.high >= x) {
        carried = e;
        e = bar.high;
        f = start;
        d = 1;
      }
    }
    row.SetValue(x, 0);
    row.SetValue(carried, 1);
    row.SetValue(f, 2);
    row.SetValue(e, 3);
    row.SetValue(d, 4);
  }
  return true;
}

// (highest high + lowest low) / 2 over the valid bars of [from, to); missing when the window
// lies past the bars or holds no valid bar.
double HighLowMid(const std::vector<TABar>& bars, int from, int to) {
  const double high = TAHighest(bars, from, to, 1);
  const double low = TALowest(bars, from, to, 2);
  if (TAIsMissing(high) || TAIsMissing(low) || high == TA_HIGHEST_START || low == TA_LOWEST_START)
    return TA_NO_VALUE;
  return (high + low) * 0.5;
}

// The close as the scratch series stores the width: thousandths, truncated to 64 bits, kept in
// the 32-bit close (so the missing width lands on 0).
int32_t WidthToClose(double width) {
  const double t = std::trunc(width * 1000);
  if (!(std::fabs(t) < 9.2e18)) return 0;
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(t))));
}

}  // namespace

bool TACalcMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
              const CTAParamSet* pParams, int /*ignored*/, int from, int to) {
  if (!pParams) return false;
  const int n = Param(pParams->params, 0), kind = Param(pParams->params, 2);
  switch (Param(pParams->params, 1)) {
    case 0:
      return SimpleMA(bars, rows, n, kind, from, to);
    case 1:
      return ExpMA(bars, rows, n, kind, from, to);
    case 2:
      return WeightedMA(bars, rows, n, kind, from, to);
    default:
      return false;
  }
}

bool TACalcSimpleMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                    const std::vector<int32_t>& params, int from, int to) {
  return SimpleMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcSimpleMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                    const std::vector<int32_t>& params, int /*ignored*/, int from, int to) {
  return SimpleMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcExpMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                 const std::vector<int32_t>& params, int from, int to) {
  return ExpMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcWeightedMA(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                      const std::vector<int32_t>& params, int from, int to) {
  return WeightedMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcAlligator(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                     const CTAParamSet* /*pParams*/) {
  return Alligator(bars, rows, 0, static_cast<int>(bars.size()));
}

bool TACalcAlligatorTail(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                         const CTAParamSet* /*pParams*/, int /*ignored*/, int from, int to) {
  return Alligator(bars, rows, from, to);
}

bool TACalcEnvelope(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                    const CTAParamSet* pParams, int /*ignored*/, int from, int to) {
  return Bands(bars, rows, ParamsOf(pParams), from, to, false);
}

bool TACalcBollinger(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                     const std::vector<int32_t>& params, int /*ignored*/, int from, int to) {
  return Bands(bars, rows, params, from, to, true);
}

bool TACalcSAR(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
               const CTAParamSet* pParams) {
  return StopAndReverse(bars, rows, pParams, 0, static_cast<int>(bars.size()));
}

bool TACalcSARTail(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                   const CTAParamSet* pParams, int /*ignored*/, int from, int to) {
  return StopAndReverse(bars, rows, pParams, from, to);
}

bool TACalcPivot(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                 const CTAParamSet* /*pParams*/, int /*ignored*/, int from, int to) {
  if (bars.empty()) return false;
  from = std::max(from, 0);
  const int end = RangeEnd(bars, rows, to);
  if (from == 0 && end > 0 && TAIsValidBar(bars[0])) {
    // The first bar has no previous bar to take levels from.
    rows[0].date = bars[0].date;
    rows[0].time = bars[0].time;
    for (int k = 0; k < 5; ++k) rows[0].SetValue(TA_NO_VALUE, k);
  }
  for (int a = std::max(from, 1); a < end; ++a) {
    if (!TAIsValidBar(BarAt(bars, a)) || !TAIsValidBar(BarAt(bars, a - 1))) continue;
    const TABar& prev = BarAt(bars, a - 1);
    const int64_t h = prev.high, l = prev.low, c = prev.close;
    const double p = static_cast<double>(h + l + 2 * c) * 0.25;
    const double r = static_cast<double>(h - l);
    TAValueRow& row = RowAt(rows, a);
    row.SetValue(p + r, 0);
    row.SetValue(2 * p - l, 1);
    row.SetValue(p, 2);
    row.SetValue(2 * p - h, 3);
    row.SetValue(p - r, 4);
  }
  return true;
}

bool TACalcIchimoku(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                    const CTAParamSet* pParams, int rowCount, int from, int to, int barCount) {
  const std::vector<int32_t>& params = ParamsOf(pParams);
  const int64_t p0 = Param(params, 0), p1 = Param(params, 1), p2 = Param(params, 2);
  // A period below 1 would reach before the first bar or past the row.
  if (bars.empty() || p0 < 1 || p1 < 1 || p2 < 1) return false;
  const int64_t T = rowCount, N = barCount;
  const int end = std::min(to, static_cast<int>(rows.size()));
  for (int a = std::max(from, 0); a < end; ++a) {
    const bool hasBar = static_cast<size_t>(a) < bars.size() && TAIsValidBar(BarAt(bars, a));
    if (!hasBar && !(a >= N && a >= T)) continue;
    double v[5] = {TA_NO_VALUE, TA_NO_VALUE, TA_NO_VALUE, TA_NO_VALUE, TA_NO_VALUE};
    if (a >= p0 - 1 && a < N) v[0] = HighLowMid(bars, static_cast<int>(a - p0 + 1), a + 1);
    if (a >= p1 - 1 && a < N) v[1] = HighLowMid(bars, static_cast<int>(a - p1 + 1), a + 1);
    if (a < N - p1) {
      const int64_t lag = a + p1;
      if (lag >= static_cast<int64_t>(bars.size()) || !TAIsValidBar(bars[static_cast<size_t>(lag)]))
        continue;
      v[2] = bars[static_cast<size_t>(lag)].close;
    }
    if (a >= p1 + std::max(p0, p1) - 1 && a < T) {
      const TAValueRow& back = RowAt(rows, static_cast<int>(a - p1));
      const double conv = back.GetValue(0), base = back.GetValue(1);
      if (!TAIsMissing(conv) && !TAIsMissing(base)) v[3] = (conv + base) / 2;
    }
    if (a >= p1 + p2 - 1 && a < T)
      v[4] = HighLowMid(bars, static_cast<int>(a - p1 - p2 + 1), static_cast<int>(a - p1 + 1));
    TAValueRow& row = RowAt(rows, a);
    for (int k = 0; k < 5; ++k) row.SetValue(v[k], k);
  }
  return true;
}

bool TACalcBandWidth(const std::vector<TABar>& bars, std::vector<TAValueRow>& rows,
                     std::vector<TAValueRow>& bandRows, const std::vector<int32_t>& params,
                     int rowCount, int from, int to) {
  if (bars.empty() || Param(params, 0) < 1) return false;
  from = std::max(from, 0);
  const int end = RangeEnd(bars, rows, to);
  const int count = std::max(rowCount, end);
  bandRows.resize(static_cast<size_t>(count));
  std::vector<TABar> scratch(static_cast<size_t>(count));
  for (int i = from; i < count; ++i) RowAt(bandRows, i).values.assign(4, TA_NO_VALUE);

  const std::vector<int32_t> bandParams = {Param(params, 0), Param(params, 1), Param(params, 2), 1};
  if (!Bands(bars, bandRows, bandParams, from, end, true)) return false;

  // Widths before the range come from the earlier run, so the average's seed and its window
  // read the same scratch closes as a full run would.
  for (int i = 0; i < std::min(from, end); ++i) {
    if (!TAIsValidBar(BarAt(bars, i))) continue;
    scratch[static_cast<size_t>(i)].date = BarAt(bars, i).date;
    scratch[static_cast<size_t>(i)].close = WidthToClose(RowAt(rows, i).GetValue(0));
  }
  for (int i = from; i < end; ++i) {
    const TABar& bar = BarAt(bars, i);
    if (!TAIsValidBar(bar)) continue;
    const TAValueRow& band = RowAt(bandRows, i);
    const double upper = band.GetValue(0), mean = band.GetValue(1), lower = band.GetValue(2);
    const double width =
        !TAIsMissing(upper) && !TAIsMissing(lower) && !TAIsMissing(mean) && mean > 0
            ? (upper - lower) / mean * 100
            : TA_NO_VALUE;
    TAValueRow& row = RowAt(rows, i);
    row.SetValue(width, 0);
    scratch[static_cast<size_t>(i)].close = WidthToClose(width);
    scratch[static_cast<size_t>(i)].date = bar.date;
    row.SetValue(upper != lower && !TAIsMissing(upper) && !TAIsMissing(lower)
                     ? (bar.close - lower) / (upper - lower) * 100
                     : TA_NO_VALUE,
                 2);
  }

  // Without a period for the average its line stays missing rather than showing the bands.
  const bool averaged = ExpMA(scratch, bandRows, Param(params, 3), 0, from, end);
  for (int i = from; i < end; ++i) {
    const double v = averaged ? RowAt(bandRows, i).GetValue(0) : TA_NO_VALUE;
    RowAt(rows, i).SetValue(TAIsMissing(v) ? TA_NO_VALUE : v * 0.001, 1);
  }
  return true;
}
