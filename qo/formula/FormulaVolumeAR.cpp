/*
 * Computes two ratios of upward to downward reach through one shared loop, which differs only in
 * the price it measures from. Each row sums its whole window afresh and reads no earlier row, so a
 * run can start anywhere, at a cost of rows times window length.
 */
#include "qo/formula/FormulaVolumeAR.h"

#include <algorithm>

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"

namespace {

using formula::detail::BarAt;

constexpr double kNoDownRatio = 1000.0;

enum class Ratio { AR, BR };

bool RatioRun(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to, Ratio kind) {
  if (bars.empty()) return false;
  const int n = params.empty() ? 0 : params[0];
  const int end = std::min({to, static_cast<int>(bars.size()), static_cast<int>(rows.size())});
  for (int a = std::max(from, 0); a < end; ++a) {
    const TABarCRef bar = BarAt(bars, a);
    // The skipped bar's row stays as it was, yet later windows still sum its prices.
    if (!TAIsDatedBar(bar)) continue;
    double value;
    if (a < n - 1) {
      value = TA_NO_VALUE;
    } else if (bar.close == 0) {
      value = -1.0;
    } else if (n < 1) {
      value = kNoDownRatio;
    } else {
      // Sums in double: a long window of large prices overflows 32 bits.
      double up = 0.0, down = 0.0;
      if (kind == Ratio::AR) {
        for (int k = a - n + 1; k <= a; ++k) {
          const TABarCRef b = BarAt(bars, k);
          up += static_cast<double>(b.high) - b.open;
          down += static_cast<double>(b.open) - b.low;
        }
      } else {
        // Starting at 1 keeps k - 1 valid. With n = 1, row 0 sums nothing and gets 1000.
        for (int k = std::max(a - n + 1, 1); k <= a; ++k) {
          const TABarCRef b = BarAt(bars, k);
          const double prev = BarAt(bars, k - 1).close;
          up += b.high - prev;
          down += prev - b.low;
        }
      }
      // Only an exact zero is caught. For BR, a previous close of 100, high 98 and low 90 give -2
      // * 100 / 10 = -20.
      value = down == 0.0 ? kNoDownRatio : up * 100.0 / down;
    }
    const TAValueRowRef row = rows[static_cast<size_t>(a)];
    row.SetValue(value, 0);
    row.SetValue(0.0, 1);
    row.SetValue(0.0, 2);
  }
  return true;
}

}  // namespace

bool TACalcAR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to) {
  return RatioRun(bars, rows, params, from, to, Ratio::AR);
}

bool TACalcBR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to) {
  return RatioRun(bars, rows, params, from, to, Ratio::BR);
}
