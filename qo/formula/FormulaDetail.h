#pragma once
// Internal to the formula sources: parameter, bar and row access with the bounds every formula
// applies. Not for callers of the formulas.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qo/formula/FormulaLib.h"
#include "qo/formula/TABar.h"

namespace formula::detail {

// Parameter i; 0 when the set has no such parameter.
inline int Param(const std::vector<int32_t>& params, int i) {
  return i >= 0 && static_cast<size_t>(i) < params.size() ? params[static_cast<size_t>(i)] : 0;
}

// End of the rows a formula may touch: each computed row needs its bar and its row.
inline int RangeEnd(const std::vector<TABar>& bars, const TAValueRows& rows, int to) {
  return std::min({to, static_cast<int>(bars.size()), static_cast<int>(rows.size())});
}

// Callers index inside the range RangeEnd allows.
inline const TABar& BarAt(const std::vector<TABar>& bars, int i) {
  return bars[static_cast<size_t>(i)];
}
inline TAValueRowRef RowAt(TAValueRows& rows, int i) { return rows[static_cast<size_t>(i)]; }
inline TAValueRowCRef RowAt(const TAValueRows& rows, int i) { return rows[static_cast<size_t>(i)]; }

// The first n values of row, grown with 0.0 to n values when it holds fewer: writing slots 0 .. n-1
// through it leaves the row as n SetValue calls in turn would, without a bounds test per value.
// Always inline: a call in a formula's loop would spill the value it carries to the next row.
[[gnu::always_inline]] inline double* Slots(TAValueRowRef row, int n) {
  return row.values.Slots(static_cast<size_t>(n));
}

// The values of row become exactly n, to be written through the pointer (as SetValues of n).
inline double* ExactSlots(TAValueRowRef row, int n) {
  row.values.resize(static_cast<size_t>(n));
  return row.values.data();
}

// The close of bar i as TAGetPrice reads it (a missing close counts as 0).
inline double Close(const std::vector<TABar>& bars, int i) { return TAGetPrice(BarAt(bars, i), 0); }

// One row i of TASmaIntoRows: the input c into value 3, the running sum into value 4 and the
// average of n into value k, continuing the sums kept in the rows before it.
inline void SmaStepIntoRow(TAValueRows& rows, int i, int first, int k, int n, double c) {
  const TAValueRowRef row = rows[static_cast<size_t>(i)];
  // The running sum lives in the rows, so a run that starts later continues it unchanged.
  const double prev = (i > first && i > 0) ? rows[static_cast<size_t>(i - 1)].GetValue(4) : 0.0;
  const double old =
      (i >= first + n && i - n >= 0) ? rows[static_cast<size_t>(i - n)].GetValue(3) : TA_NO_VALUE;
  double sum = prev;
  if (TAIsMissing(c)) {
    // The element leaving the window still leaves the sum; a missing input adds nothing.
    if (!TAIsMissing(sum) && !TAIsMissing(old)) sum -= old;
    row.SetValue(TA_NO_VALUE, k);
  } else {
    if (i < first + n) {
      sum = (i > first) ? (TAIsMissing(prev) ? TA_NO_VALUE : prev + c) : c;
    } else if (!TAIsMissing(sum)) {
      sum = TAIsMissing(old) ? sum + c : sum - old + c;
    }
    row.SetValue(i >= first + n - 1 && !TAIsMissing(sum) ? sum / n : TA_NO_VALUE, k);
  }
  row.SetValue(c, 3);
  row.SetValue(sum, 4);
}

}  // namespace formula::detail
