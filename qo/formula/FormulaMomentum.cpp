#include "qo/formula/FormulaMomentum.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"
#include "qo/formula/FormulaOverlay.h"

namespace {

using formula::detail::BarAt;
using formula::detail::Close;
using formula::detail::Param;
using formula::detail::RangeEnd;
using formula::detail::RowAt;

// The close as a whole number for the formulas that add closes before scaling; a missing close
// counts as 0, as TAGetPrice has it.
int64_t IntClose(const TABars& bars, int i) {
  const int32_t c = BarAt(bars, i).close;
  return c == TA_NO_INT ? 0 : c;
}

// Value k of the nearest row before a that holds one, passing over the rows of bars the
// formula skipped (they keep what the preparation gave them); missing when there is none.
double PreviousState(const TABars& bars, const TAValueRows& rows, int a, int k,
                     bool (*usable)(const TABarCRef&)) {
  for (int i = a - 1; i >= 0; --i) {
    const double v = rows[static_cast<size_t>(i)].GetValue(k);
    if (!TAIsMissing(v)) return v;
    if (usable(BarAt(bars, i))) break;
  }
  return TA_NO_VALUE;
}

// Percentage distance of the close from its simple average over the j bars ending at a; missing
// for a window that does not fit or whose closes sum to 0.
double Bias(const TABars& bars, int a, int j) {
  if (j < 1 || a < j - 1) return TA_NO_VALUE;
  double sum = 0.0;
  for (int i = a - j + 1; i <= a; ++i) sum += Close(bars, i);
  if (sum == 0.0) return TA_NO_VALUE;
  return j * (Close(bars, a) - sum / j) * 100 / sum;
}

}  // namespace

bool TACalcMACD(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to) {
  const int fastN = Param(params, 0), slowN = Param(params, 1), signalN = Param(params, 2);
  if (bars.empty() || fastN < 1 || slowN < 1 || signalN < 1) return false;
  const int warmUp = std::max(fastN, slowN);
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    const double price = TAGetPrice(BarAt(bars, a), 4);
    // The averages go on from the last row that holds them; rows of skipped bars hold none, and
    // reading their missing values would wreck every later average.
    const double prevFast = PreviousState(bars, rows, a, 3, TAIsValidBar);
    double fast, slow, dif, signal;
    if (TAIsMissing(prevFast)) {
      fast = slow = price;
      dif = 0.0;
      signal = 0.0;
    } else {
      const double prevSlow = PreviousState(bars, rows, a, 4, TAIsValidBar);
      const double prevSignal = PreviousState(bars, rows, a, 5, TAIsValidBar);
      fast = prevFast + (price - prevFast) * 2 / (fastN + 1);
      slow = prevSlow + (price - prevSlow) * 2 / (slowN + 1);
      dif = fast - slow;
      signal = prevSignal + (dif - prevSignal) * 2 / (signalN + 1);
    }
    if (a < warmUp)
      RowAt(rows, a).SetValues({TA_NO_VALUE, TA_NO_VALUE, TA_NO_VALUE, fast, slow, signal});
    else
      RowAt(rows, a).SetValues({dif, signal, dif - signal, fast, slow, signal});
  }
  return true;
}

bool TACalcBias(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    for (int k = 0; k < 3; ++k) RowAt(rows, a).SetValue(Bias(bars, a, Param(params, k)), k);
  }
  return true;
}

bool TACalcBiasDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsDatedBar(BarAt(bars, a))) continue;
    const double first = Bias(bars, a, Param(params, 0));
    const double second = Bias(bars, a, Param(params, 1));
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(TAIsMissing(first) || TAIsMissing(second) ? TA_NO_VALUE : first - second, 0);
    row.SetValue(TA_NO_VALUE, 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

bool TACalcMAOsc(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                 int from, int to) {
  if (bars.empty()) return false;
  const int n0 = Param(params, 0), n1 = Param(params, 1);
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    const TAValueRowRef row = RowAt(rows, a);
    const int periods[2] = {n0, n1};
    for (int j = 0; j < 2; ++j) {
      const int d = periods[j], k = j + 1;
      if (d < 1) continue;
      const double close = Close(bars, a);
      const double prev = a > 0 ? RowAt(rows, a - 1).GetValue(k) : TA_NO_VALUE;
      double sum = 0.0;
      if (a == 0) {
        sum = close;
      } else if (TAIsMissing(prev)) {
        // The row before was skipped, so no bar left the sum there: rebuild it from the usable
        // closes of the window instead of carrying a stale or missing sum on.
        for (int i = std::max(0, a - d + 1); i <= a; ++i)
          if (TAIsValidBar(BarAt(bars, i))) sum += Close(bars, i);
      } else if (a >= d && TAIsValidBar(BarAt(bars, a - d))) {
        sum = prev - Close(bars, a - d) + close;
      } else {
        // Before the window is full, or its leaving bar was skipped and so never added.
        sum = prev + close;
      }
      row.SetValue(sum, k);
    }
    const bool defined = n0 >= 1 && n1 >= 1 && a >= std::max(n0, n1) - 1;
    row.SetValue(defined ? row.GetValue(1) / n0 - row.GetValue(2) / n1 : TA_NO_VALUE, 0);
  }
  return true;
}

bool TACalcMTM(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  const int b = Param(params, 0);
  if (bars.empty() || b < 0) return false;
  const int start = std::max(from, 0);
  const int end = RangeEnd(bars, rows, to);
  if (end <= start) return true;
  // The scratch arrays restart 2b bars before the first row, enough for its average.
  const int c = start >= 2 * b ? start - 2 * b + 1 : 0;
  // Element x of the arrays belongs to row base + x, so a tail update costs the same whatever
  // the length of the series. (A period of 0 puts c after start.)
  const int base = std::min(c, start);
  std::vector<double> momentum(static_cast<size_t>(end - base), 0.0);
  for (int i = c; i < end; ++i) {
    if (!TAIsDatedBar(BarAt(bars, i))) continue;
    momentum[static_cast<size_t>(i - base)] =
        i < b ? TA_NO_VALUE : Close(bars, i) - Close(bars, i - b);
  }
  std::vector<double> average(static_cast<size_t>(end - base), TA_NO_VALUE);
  TASmaOfArray(momentum, average, b + c - base, end - base, b);
  for (int a = start; a < end; ++a) {
    if (!TAIsDatedBar(BarAt(bars, a))) continue;
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(momentum[static_cast<size_t>(a - base)], 0);
    row.SetValue(average[static_cast<size_t>(a - base)], 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

bool TACalcSecondDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to) {
  const int b = Param(params, 0);
  if (bars.empty() || b < 0) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsDatedBar(BarAt(bars, a))) continue;
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(
        a < 2 * b ? TA_NO_VALUE : Close(bars, a) - 2 * Close(bars, a - b) + Close(bars, a - 2 * b),
        0);
    row.SetValue(TA_NO_VALUE, 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

bool TACalcDPO(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  const int b = Param(params, 0);
  if (!TACalcSimpleMA(bars, rows, {b, 0, 0}, from, to)) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    const TAValueRowRef row = RowAt(rows, a);
    const double average = row.GetValue(0);
    double v = TA_NO_VALUE;
    if (a >= b + b / 2) {
      // The average of half a period and one bar back; the average itself moves to value 2.
      const double back = RowAt(rows, a - b / 2 - 1).GetValue(2);
      if (!TAIsMissing(back)) v = Close(bars, a) - back;
    }
    row.SetValue(v, 0);
    row.SetValue(average, 2);
  }
  return true;
}

bool TACalcROCRatio(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to) {
  const int b = Param(params, 0);
  if (bars.empty() || b < 0) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    double v = TA_NO_VALUE;
    if (a >= b && TAIsValidBar(BarAt(bars, a)) && TAIsValidBar(BarAt(bars, a - b))) {
      const double base = Close(bars, a - b);
      v = base == 0.0 ? 1.0 : Close(bars, a) / base * 100;
    }
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(v, 0);
    row.SetValue(TA_NO_VALUE, 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

bool TACalcROC(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  const int b = Param(params, 0), c = Param(params, 1);
  if (bars.empty() || b < 0 || c < 0) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    double rate = TA_NO_VALUE;
    double f = TA_NO_VALUE;
    if (a >= b && TAIsValidBar(BarAt(bars, a)) && TAIsValidBar(BarAt(bars, a - b))) {
      const double base = Close(bars, a - b);
      rate = base == 0.0 ? 0.0 : (Close(bars, a) - base) / base;
      // The average goes on from the last row that has one (rows of unusable bars have none);
      // without one it starts at the rate, as on row b.
      double prev = TA_NO_VALUE;
      for (int r = a - 1; r >= b && TAIsMissing(prev); --r) prev = RowAt(rows, r).GetValue(2);
      f = TAIsMissing(prev) ? rate : (prev * (c - 1) + 2 * rate) / (c + 1);
    }
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(rate, 0);
    row.SetValue(a < b + c ? TA_NO_VALUE : f, 1);
    row.SetValue(f, 2);
  }
  return true;
}

bool TACalcTRIX(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to) {
  if (bars.empty()) return false;
  const int periods[2] = {Param(params, 0), Param(params, 1)};
  if (periods[0] < 0 || periods[1] < 0) return false;
  // Bars that cannot be used count as a close of 0.
  std::vector<double> closes;
  closes.reserve(bars.size());
  for (const TABarCRef bar : bars) closes.push_back(TAIsValidBar(bar) ? TAGetPrice(bar, 0) : 0.0);
  const int start = std::max(from, 0);
  const int end = RangeEnd(bars, rows, to);
  for (int k = 0; k < 2; ++k) {
    const int p = periods[k];
    std::vector<double> e1, e2, e3;
    if (!TAEmaOfArray(closes, e1, p) || !TAEmaOfArray(e1, e2, p) || !TAEmaOfArray(e2, e3, p))
      return false;
    for (int j = start; j < end; ++j) {
      double v = TA_NO_VALUE;
      if (j >= std::max(p, 1)) {
        const double prev = e3[static_cast<size_t>(j - 1)];
        if (prev != 0.0) v = (e3[static_cast<size_t>(j)] - prev) / prev * 100;
      }
      RowAt(rows, j).SetValue(v, k);
    }
  }
  for (int j = start; j < end; ++j) RowAt(rows, j).SetValue(TA_NO_VALUE, 2);
  return true;
}

bool TACalcMAMomentum(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to) {
  const int n = Param(params, 0), lag = Param(params, 1);
  if (lag < 0) return false;
  if (!TACalcSimpleMA(bars, rows, {n, 0, 0}, from, to)) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    const TAValueRowRef row = RowAt(rows, a);
    const double average = row.GetValue(0);
    double v = TA_NO_VALUE;
    if (a >= lag + n - 1 && !TAIsMissing(average)) {
      const double back = RowAt(rows, a - lag).GetValue(2);
      if (!TAIsMissing(back)) v = average - back;
    }
    row.SetValue(v, 0);
    row.SetValue(average, 2);
  }
  return true;
}

bool TACalcExtrapolation(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&,
                         int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 6); a < end; ++a) {
    if (!TAIsDatedBar(BarAt(bars, a))) continue;
    auto c = [&](int i) { return IntClose(bars, i); };
    const TAValueRowRef row = RowAt(rows, a);
    for (int k = 0; k < 4; ++k) {
      const int i = a - 3 + k;
      row.SetValue(static_cast<double>(2 * c(i) - c(i - 3)), k);
    }
    const int64_t three = c(a) + c(a - 1) + c(a - 2);
    const int64_t six = three + c(a - 3) + c(a - 4) + c(a - 5);
    row.SetValue(static_cast<double>(three) * 0.3333333333333333 -
                     static_cast<double>(six) * 0.16666666666666666,
                 4);
  }
  return true;
}

bool TACalcWeighted20(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to) {
  const int b = Param(params, 0);
  if (bars.empty() || b < 0) return false;
  const int start = std::max(from, 0);
  const int end = RangeEnd(bars, rows, to);
  // The list restarts b + 20 bars back, so an incremental run has the b values it averages.
  const int first = std::max(start - b - 20, 0);
  // Each bar's price once, for the twenty windows that weigh it.
  const int lowest = std::max(first - 20, 0);
  std::vector<double> prices(static_cast<size_t>(std::max(end - lowest, 0)));
  {
    const int32_t* open = bars.Opens();
    const int32_t* high = bars.Highs();
    const int32_t* low = bars.Lows();
    const int32_t* close = bars.Closes();
    for (int i = lowest; i < end; ++i)
      prices[static_cast<size_t>(i - lowest)] =
          (open[i] * 0.01 + high[i] * 0.01 + low[i] * 0.01 + 3 * (close[i] * 0.01)) / 6;
  }
  const double* price = prices.data();
  const int32_t* date = bars.Dates();
  const int32_t* close = bars.Closes();
  // The bars that get a weighted price, in order.
  std::vector<int> at;
  for (int i = std::max(first, b + 20); i < end; ++i)
    if (date[i] != 0) at.push_back(i);
  // Each sum adds its terms in the same order as alone; four rows side by side, as each waits
  // for its own additions only.
  const size_t count = at.size();
  std::vector<double> weighted(count);
  auto weigh = [&](size_t j) {
    const double* p = price + (at[j] - 20 - lowest);
    double sum = p[0];
    for (int n = 2; n <= 20; ++n) sum += n * p[n];
    weighted[j] = sum / 210;
  };
  size_t j = 0;
  for (; j + 4 <= count; j += 4) {
    const double* p[4];
    double sum[4];
    for (int r = 0; r < 4; ++r) {
      p[r] = price + (at[j + static_cast<size_t>(r)] - 20 - lowest);
      sum[r] = p[r][0];
    }
    for (int n = 2; n <= 20; ++n)
      for (int r = 0; r < 4; ++r) sum[r] += n * p[r][n];
    for (int r = 0; r < 4; ++r) weighted[j + static_cast<size_t>(r)] = sum[r] / 210;
  }
  for (; j < count; ++j) weigh(j);
  // From the (b + 1)-th value on each row is written, with the mean of the b values before it.
  for (size_t k = static_cast<size_t>(b); k < count; ++k) {
    double mean = TA_NO_VALUE;
    if (b > 0) {
      double total = 0.0;
      for (size_t m = k - static_cast<size_t>(b); m < k; ++m) total += weighted[m];
      mean = total / b;
    }
    const int i = at[k];
    const TAValueRowRef row = RowAt(rows, i);
    row.SetValue(weighted[k], 0);
    row.SetValue(mean, 1);
    row.SetValue(close[i] * 0.01, 2);
  }
  return true;
}
