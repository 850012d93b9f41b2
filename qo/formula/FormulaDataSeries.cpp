#include "qo/formula/FormulaDataSeries.h"

#include <algorithm>
#include <vector>

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"

namespace {

using formula::detail::BarAt;
using formula::detail::Param;
using formula::detail::RangeEnd;
using formula::detail::RowAt;
using formula::detail::Slots;

constexpr double kDsNone = TA_NO_VALUE;

// Extra k of bar i; a value the series does not carry reads as 0.
inline double DsExtra(const TABars& bars, int i, int k) {
  const std::vector<double>& e = BarAt(bars, i).GetExtras();
  return static_cast<size_t>(k) < e.size() ? e[static_cast<size_t>(k)] : 0.0;
}

inline bool DsDated(const TABars& bars, int i) { return bars.Dates()[i] != 0; }
inline bool DsValid(const TABars& bars, int i) { return bars.Dates()[i] > 0; }

inline void DsPut(TAValueRows& rows, int i, double v0, double v1, double v2) {
  double* v = Slots(RowAt(rows, i), 3);
  v[0] = v0;
  v[1] = v1;
  v[2] = v2;
}

// The per-bar copies: f(bars, i, out) fills the three values of a bar the test accepts; a
// rejected bar gets three missing values.
template <class Accept, class Fill>
bool DsPerBar(const TABars& bars, TAValueRows& rows, int from, int to, Accept accept, Fill fill) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int i = std::max(from, 0); i < end; ++i) {
    if (!accept(bars, i)) {
      DsPut(rows, i, kDsNone, kDsNone, kDsNone);
      continue;
    }
    double v[3];
    fill(bars, i, v);
    DsPut(rows, i, v[0], v[1], v[2]);
  }
  return true;
}

bool DsPairDiff(const TABars& bars, TAValueRows& rows, int from, int to, bool reverse) {
  return DsPerBar(bars, rows, from, to, DsDated, [reverse](const TABars& b, int i, double* v) {
    v[0] = DsExtra(b, i, 0);
    v[1] = DsExtra(b, i, 1);
    v[2] = reverse ? v[1] - v[0] : v[0] - v[1];
  });
}

// Value 0 = extra k, value 1 its change from the row before.
bool DsWithChange(const TABars& bars, TAValueRows& rows, int from, int to, int k) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  from = std::max(from, 0);
  double prev = from > 0 && from - 1 < static_cast<int>(rows.size())
                    ? RowAt(std::as_const(rows), from - 1).GetValue(0)
                    : kDsNone;
  for (int i = from; i < end; ++i) {
    if (!DsDated(bars, i)) {
      DsPut(rows, i, kDsNone, kDsNone, kDsNone);
      prev = kDsNone;
      continue;
    }
    const double v = DsExtra(bars, i, k);
    const double change = i == 0 ? 0.0 : TAIsMissing(prev) ? kDsNone : v - prev;
    DsPut(rows, i, v, change, kDsNone);
    prev = v;
  }
  return true;
}

}  // namespace

bool TACopyExtra(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                 int to) {
  return DsPerBar(bars, rows, from, to, DsDated, [](const TABars& b, int i, double* v) {
    v[0] = DsExtra(b, i, 0);
    v[1] = v[2] = kDsNone;
  });
}

bool TACalcBasDifNeg(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                     int to) {
  return DsPerBar(
      bars, rows, from, to,
      [](const TABars& b, int i) { return b.Dates()[i] != 0 && b.Dates()[i] != TA_NO_INT; },
      [](const TABars& b, int i, double* v) {
        v[0] = -DsExtra(b, i, 0);
        v[1] = v[2] = kDsNone;
      });
}

bool TACalcValuePairDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&,
                         int from, int to) {
  return DsPairDiff(bars, rows, from, to, false);
}

bool TACalcBidAsk(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                  int to) {
  return DsPairDiff(bars, rows, from, to, false);
}

bool TACalcAvgBidAsk(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                     int to) {
  return DsPairDiff(bars, rows, from, to, false);
}

bool TACalcInOut(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                 int to) {
  return DsPairDiff(bars, rows, from, to, true);
}

bool TACalcInOutAlt(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                    int to) {
  return DsPairDiff(bars, rows, from, to, true);
}

bool TACalcInOutRatio(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                      int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int i = std::max(from, 0); i < end; ++i) {
    if (!DsDated(bars, i)) continue;
    const double x0 = DsExtra(bars, i, 0), x1 = DsExtra(bars, i, 1);
    // Both 0 would divide by 0: the row keeps its missing values.
    if (x0 == 0.0 && x1 == 0.0) continue;
    DsPut(rows, i, x1 / (x0 + x1) * 100.0, kDsNone, kDsNone);
  }
  return true;
}

bool TACalcOpenBidAsk(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                      int to) {
  return DsWithChange(bars, rows, from, to, 0);
}

bool TACalcOpenBidAskSecond(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&,
                            int from, int to) {
  return DsWithChange(bars, rows, from, to, 1);
}

bool TACalcExtraTriple(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                       int to) {
  return DsPerBar(bars, rows, from, to, DsDated, [](const TABars& b, int i, double* v) {
    v[0] = DsExtra(b, i, 2);
    v[1] = DsExtra(b, i, 0);
    v[2] = DsExtra(b, i, 1);
  });
}

bool TACalcPositiveExtra(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&,
                         int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int i = std::max(from, 0); i < end; ++i) {
    if (!DsValid(bars, i)) continue;
    const double x0 = DsExtra(bars, i, 0);
    DsPut(rows, i, x0 == 0.0 ? kDsNone : x0, kDsNone, kDsNone);
  }
  return true;
}

bool TACalcExtraDiffSum(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&,
                        int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  from = std::max(from, 0);
  // The sum goes on from the newest row before `from` that holds one: a bar without a date in
  // between adds nothing instead of adding its missing value.
  double sum = 0.0;
  for (int j = std::min(from, static_cast<int>(rows.size())) - 1; j >= 0; --j) {
    const double v = RowAt(std::as_const(rows), j).GetValue(0);
    if (!TAIsMissing(v)) {
      sum = v;
      break;
    }
  }
  for (int i = from; i < end; ++i) {
    if (!DsValid(bars, i)) continue;
    sum += DsExtra(bars, i, 0) - DsExtra(bars, i, 1);
    DsPut(rows, i, sum, kDsNone, kDsNone);
  }
  return true;
}

bool TACalcTRIN(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  const int count = static_cast<int>(bars.size());
  const int end = RangeEnd(bars, rows, to);
  from = std::max(from, 0);
  std::vector<double> s[4];
  for (auto& v : s) v.assign(static_cast<size_t>(count), 0.0);
  auto ratio = [&](int i, double zero) {
    const size_t u = static_cast<size_t>(i);
    if (s[1][u] == 0.0 || s[2][u] == 0.0 || s[3][u] == 0.0) return zero;
    return (s[0][u] / s[1][u]) / (s[2][u] / s[3][u]);
  };
  for (int i = 0; i < count; ++i) {
    const size_t u = static_cast<size_t>(i);
    double value = kDsNone;
    if (DsDated(bars, i)) {
      for (int k = 0; k < 4; ++k) {
        if (i < n)
          s[k][u] = DsExtra(bars, i, k) + (i > 0 ? s[k][u - 1] : 0.0);
        else
          s[k][u] = s[k][u - 1] - DsExtra(bars, i - n, k) + DsExtra(bars, i, k);
      }
      if (i == n - 1)
        value = s[0][u] == 0.0 ? 0.0 : ratio(i, 0.0);
      else if (i >= n)
        value = ratio(i, 1.0);
    }
    if (i >= from && i < end) DsPut(rows, i, value, kDsNone, kDsNone);
  }
  return true;
}

bool TACalcExtraRatioEMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int from, int to) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  const int count = static_cast<int>(bars.size());
  std::vector<double> out(static_cast<size_t>(count), kDsNone);
  int gap = 0;     // the last bar without a date
  int first = -1;  // the first dated bar
  int seed = -1;   // where the average (re)starts
  for (int i = 0; i < count; ++i) {
    const size_t u = static_cast<size_t>(i);
    if (bars.Dates()[i] == 0) {
      gap = i;
      continue;
    }
    if (first < 0) first = seed = i;
    const double x0 = DsExtra(bars, i, 0), x1 = DsExtra(bars, i, 1);
    const double r = x0 + x1 == 0.0 ? 50.0 : x0 / (x0 + x1) * 100.0;
    if (gap == seed - 1 || i >= gap + n) {
      // A missing previous average (a gap just before, with a period of 1) seeds again.
      if (i == seed || TAIsMissing(out[u - 1]))
        out[u] = r;
      else
        out[u] = ((n - 1) * out[u - 1] + 2.0 * r) / (n + 1);
    } else {
      seed = i + 1;
    }
  }
  const int end = RangeEnd(bars, rows, to);
  for (int i = std::max(from, 0); i < end; ++i) {
    const bool shown = first >= 0 && i >= first + n;
    DsPut(rows, i, shown ? out[static_cast<size_t>(i)] : kDsNone, kDsNone, kDsNone);
  }
  return true;
}
