/*
 * Finds price extremes over bars and smooths arrays of doubles for the indicator formulas. The
 * array averages start afresh on each call, so a caller passes enough earlier elements: TACalcMTM
 * does so for TASmaOfArray, and TACalcTRIX feeds TAEmaOfArray its own output to smooth three
 * times. TASmaIntoRows instead resumes from values 3 and 4 of earlier rows, which must still be in
 * place.
 */
#include "qo/formula/FormulaLib.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "qo/formula/FormulaDetail.h"

double TAHighest(const TABars& bars, int from, int to, int kind) {
  if (to < 0 || bars.size() < static_cast<size_t>(to)) return TA_NO_VALUE;
  double result = TA_HIGHEST_START;
  for (int i = std::max(from, 0); i < to; ++i) {
    const TABarCRef bar = bars[static_cast<size_t>(i)];
    if (!TAIsValidBar(bar)) continue;
    const double p = TAGetPrice(bar, kind);
    if (p >= result) result = p;
  }
  return result;
}

double TALowest(const TABars& bars, int from, int to, int kind) {
  if (to < 0 || bars.size() < static_cast<size_t>(to)) return TA_NO_VALUE;
  double result = TA_LOWEST_START;
  for (int i = std::max(from, 0); i < to; ++i) {
    const TABarCRef bar = bars[static_cast<size_t>(i)];
    if (!TAIsValidBar(bar)) continue;
    const double p = TAGetPrice(bar, kind);
    if (p <= result) result = p;
  }
  return result;
}

void TASmaOfArray(const std::vector<double>& src, std::vector<double>& dst, int start, int end,
                  int n) {
  start = std::max(start, 0);
  if (end <= start) return;
  if (dst.size() < static_cast<size_t>(end)) dst.resize(static_cast<size_t>(end), TA_NO_VALUE);
  // Elements past the source cannot be averaged.
  const int srcEnd = std::min(end, static_cast<int>(src.size()));
  if (n < 1 || srcEnd - start < n) {
    std::fill(dst.begin() + start, dst.begin() + end, TA_NO_VALUE);
    return;
  }
  // Inputs are summed without a test for missing, so start must lie past any missing ones.
  double sum = 0.0;
  for (int i = start; i < start + n - 1; ++i) {
    sum += src[static_cast<size_t>(i)];
    dst[static_cast<size_t>(i)] = TA_NO_VALUE;
  }
  for (int i = start + n - 1; i < srcEnd; ++i) {
    sum += src[static_cast<size_t>(i)];
    // With start 0 and n 3, element 2 averages 0 to 2 with nothing leaving; element 3 is the first
    // to drop one, src[0].
    if (i > start + n - 1) sum -= src[static_cast<size_t>(i - n)];
    dst[static_cast<size_t>(i)] = sum / n;
  }
  std::fill(dst.begin() + srcEnd, dst.begin() + end, TA_NO_VALUE);
}

void TASmaIntoRows(const std::vector<double>& array, int first, TAValueRows& rows, int k, int n,
                   int start, int end) {
  if (n < 1) return;
  start = std::max(start, 0);
  end = std::min(end, static_cast<int>(rows.size()));
  // Rows go in ascending order because each step reads the sum of row i - 1 and the input of row i
  // - n. A short array ends the run early and leaves the later rows untouched.
  for (int i = start; i < end && static_cast<size_t>(i - start) < array.size(); ++i)
    formula::detail::SmaStepIntoRow(rows, i, first, k, n, array[static_cast<size_t>(i - start)]);
}

bool TAEmaOfArray(const std::vector<double>& a, std::vector<double>& out, int n) {
  // A period of -1 would divide by zero; the others are taken as given.
  if (a.empty() || n == -1) return false;
  out.resize(a.size());
  out[0] = a[0];
  // For n = 3, a previous average of 10 and an input of 14 give (2 * 10 + 2 * 14) / 4 = 12.
  for (size_t i = 1; i < a.size(); ++i) out[i] = ((n - 1) * out[i - 1] + 2 * a[i]) / (n + 1);
  return true;
}

bool TAAbsChanges(const std::vector<double>& a, std::vector<double>& out, int start, int end,
                  TAValueRows& rows, int k) {
  if (a.empty()) return false;
  start = std::max(start, 0);
  end = std::min({end, static_cast<int>(a.size()), static_cast<int>(rows.size())});
  for (int i = start; i < end; ++i) {
    const double x =
        i > 0 ? std::trunc(std::fabs(a[static_cast<size_t>(i)] - a[static_cast<size_t>(i - 1)]))
              : 0.0;
    rows[static_cast<size_t>(i)].SetValue(x, k);
    // If out came in empty, its element x belongs to row start + x, the layout TASmaIntoRows
    // expects.
    out.push_back(x);
  }
  return true;
}
