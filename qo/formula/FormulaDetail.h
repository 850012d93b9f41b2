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
inline int RangeEnd(const std::vector<TABar>& bars, const std::vector<TAValueRow>& rows, int to) {
  return std::min({to, static_cast<int>(bars.size()), static_cast<int>(rows.size())});
}

// Callers index inside the range RangeEnd allows.
inline const TABar& BarAt(const std::vector<TABar>& bars, int i) {
  return bars[static_cast<size_t>(i)];
}
inline TAValueRow& RowAt(std::vector<TAValueRow>& rows, int i) {
  return rows[static_cast<size_t>(i)];
}
inline const TAValueRow& RowAt(const std::vector<TAValueRow>& rows, int i) {
  return rows[static_cast<size_t>(i)];
}

// The close of bar i as TAGetPrice reads it (a missing close counts as 0).
inline double Close(const std::vector<TABar>& bars, int i) { return TAGetPrice(BarAt(bars, i), 0); }

}  // namespace formula::detail
