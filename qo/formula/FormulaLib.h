#pragma once
// What every indicator formula shares: the price selector, the usable-bar tests and the
// routines several formulas use. A formula keeps nothing between calls; an incremental run reads
// what it needs back from the rows written before its start (running sums in the state values).

#include <cstdint>
#include <vector>

#include "qo/formula/TABar.h"

// Bounds returned by TAHighest / TALowest for a window without a bar.
inline constexpr double TA_HIGHEST_START = 2.2250738585072014e-308;
inline constexpr double TA_LOWEST_START = 1.7976931348623157e308;

inline bool TAIsMissing(double v) { return v == TA_NO_VALUE; }
// The two tests of a usable bar: a valid bar has a date above 0; a dated bar any date but 0.
// Bar is a TABar or a view of one in a TABars.
template <typename Bar>
inline bool TAIsValidBar(const Bar& bar) {
  return bar.date > 0 && bar.date != TA_NO_INT;
}
template <typename Bar>
inline bool TAIsDatedBar(const Bar& bar) {
  return bar.date != 0;
}

// Price by kind: 0 close, 1 high, 2 low, 3 (H+L+C)/3, 4 (H+L+2C)/4, 5 (O+H+L+C)/4, 7 volume,
// others 0. The integer prices are added before scaling; a missing price reads as 0.
template <typename Bar>
inline double TAGetPrice(const Bar& bar, int kind) {
  // Sums in 64 bits: the same as the 32-bit sums wherever those do not overflow.
  const int64_t o = bar.open, h = bar.high, l = bar.low, c = bar.close;
  double price = 0.0;
  switch (kind) {
    case 0:
      price = static_cast<double>(c);
      break;
    case 1:
      price = static_cast<double>(h);
      break;
    case 2:
      price = static_cast<double>(l);
      break;
    case 3:
      price = static_cast<double>(h + l + c) * 0.3333333333333333;
      break;
    case 4:
      price = static_cast<double>(h + l + 2 * c) * 0.25;
      break;
    case 5:
      price = static_cast<double>(o + h + l + c) * 0.25;
      break;
    case 7:
      price = bar.volume;
      break;
    default:
      return 0.0;
  }
  return price == TA_NO_VALUE ? 0.0 : price;
}

// Highest / lowest price over the valid bars in [from, to). The missing value when the series
// has fewer than `to` bars; the start bound when the window is empty or has no valid bar.
double TAHighest(const TABars& bars, int from, int to, int kind);
double TALowest(const TABars& bars, int from, int to, int kind);

// dst[start, end) = rolling simple average of n over src; missing until n elements are in, and
// throughout when [start, end) holds fewer than n. dst grows to end when shorter.
void TASmaOfArray(const std::vector<double>& src, std::vector<double>& dst, int start, int end,
                  int n);

// Simple average of n of array (array[i - start] belongs to row i) into value k of rows
// [start, end), continuing the running sum kept in the rows: value 3 holds the input, value 4
// the running sum. `first` is the row of the first element of the line.
void TASmaIntoRows(const std::vector<double>& array, int first, TAValueRows& rows, int k, int n,
                   int start, int end);

// Exponential average of n of the whole array into out (resized); false for an empty array (and
// for n = -1, which has no average).
bool TAEmaOfArray(const std::vector<double>& a, std::vector<double>& out, int n);

// |a[i] - a[i-1]| truncated to a whole number (0 for i = 0) for i in [start, end), written to
// value k of row i and appended to out. False for an empty array.
bool TAAbsChanges(const std::vector<double>& a, std::vector<double>& out, int start, int end,
                  TAValueRows& rows, int k);
