#pragma once
// Internal to the formula sources: parameter, bar and row access with the bounds every formula
// applies. Not for callers of the formulas.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
// The SSE2 header alone: with <immintrin.h> (every instruction set's) in the formulas' sources
// the Bollinger bands' loop compiled to code 5% slower.
#include <emmintrin.h>
#endif

#include "qo/formula/FormulaLib.h"
#include "qo/formula/TABar.h"

namespace formula::detail {

// Parameter i; 0 when the set has no such parameter.
inline int Param(const std::vector<int32_t>& params, int i) {
  return i >= 0 && static_cast<size_t>(i) < params.size() ? params[static_cast<size_t>(i)] : 0;
}

// End of the rows a formula may touch: each computed row needs its bar and its row.
inline int RangeEnd(const TABars& bars, const TAValueRows& rows, int to) {
  return std::min({to, static_cast<int>(bars.size()), static_cast<int>(rows.size())});
}

// Callers index inside the range RangeEnd allows.
[[gnu::always_inline]] inline TABarCRef BarAt(const TABars& bars, int i) {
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

// Row i's values become exactly n, to be written through the pointer (as SetValues of n).
[[gnu::always_inline]] inline double* ExactSlots(TAValueRows& rows, int i, int n) {
  return rows.ExactValues(static_cast<size_t>(i), static_cast<size_t>(n));
}

// Rows from which a formula's long run stores whole rows straight to memory: two megabytes of
// rows of four values, well past what the caches keep of one series beside its bars.
constexpr int kStreamedRows = 1 << 16;

// The first three values of rows already three wide, for a formula's loop over rows [from, end):
// each row's count is raised to three as TARowSlots raises it, and the slots past the three keep
// their values. The rows are stored through the caches, with the rows ahead asked for: stored
// past the caches, three slots of a row of four fill only part of each line, and this machine's
// processor merges such lines with memory at three times the cost of the plain stores (the
// simple and the weighted average of 1M bars 6.1 ns a bar against 2.0 to 2.3).
class RowTriples {
 public:
  RowTriples(TAValueRows& rows, int /*from*/, int /*end*/) : slots_(rows, 3) {}
  RowTriples(const RowTriples&) = delete;
  RowTriples& operator=(const RowTriples&) = delete;
  [[gnu::always_inline]] void Put(int i, double v0, double v1, double v2) const {
    double* v = slots_[static_cast<size_t>(i)];
    v[0] = v0;
    v[1] = v1;
    v[2] = v2;
  }

 private:
  const TARowSlots slots_;
};

// v rounded to single precision. GCC 12 at -O2 and above vectorizes two such roundings side by
// side and then folds the vector's (double)(float)x back to x, so the sums a formula carries in
// single precision would be stored and used unrounded. The empty asm takes the float as it is
// in its register; the compiler cannot see through it, and each rounding stays a rounding.
[[gnu::always_inline]] inline float Single(double v) {
  float f = static_cast<float>(v);
#if defined(__x86_64__) || defined(__i386__)
  asm("" : "+x"(f));
#elif defined(__aarch64__)
  asm("" : "+w"(f));
#else
  asm("" : "+m"(f));
#endif
  return f;
}

// True for a usable bar's date (TAIsValidBar of the date column's entry).
inline bool UsableDate(int32_t date) { return date > 0 && date != TA_NO_INT; }

// The first row from a on (end at most) whose date fails ok(date): a long run of dates is tested
// eight at a time, and-ed without a branch, instead of one branch a date.
template <class Ok>
[[gnu::always_inline]] inline int RunOfDates(const int32_t* date, int a, int end, const Ok& ok) {
  for (; a + 8 <= end; a += 8) {
    bool all = true;
    for (int j = 0; j < 8; ++j) all &= ok(date[a + j]);
    if (!all) break;
  }
  while (a < end && ok(date[a])) ++a;
  return a;
}

// Price kind K of bar i as TAGetPrice computes it, read from only the columns the kind needs:
// a loop over many bars then streams those columns and not the others.
template <int K>
class Prices {
 public:
  explicit Prices(const TABars& bars)
      : o_(bars.Opens()),
        h_(bars.Highs()),
        l_(bars.Lows()),
        c_(bars.Closes()),
        v_(bars.Volumes()) {}
  [[gnu::always_inline]] double operator()(int i) const {
    double price;
    if constexpr (K == 0) {
      price = static_cast<double>(static_cast<int64_t>(c_[i]));
    } else if constexpr (K == 1) {
      price = static_cast<double>(static_cast<int64_t>(h_[i]));
    } else if constexpr (K == 2) {
      price = static_cast<double>(static_cast<int64_t>(l_[i]));
    } else if constexpr (K == 3) {
      price = static_cast<double>(static_cast<int64_t>(h_[i]) + l_[i] + c_[i]) * 0.3333333333333333;
    } else if constexpr (K == 4) {
      price = static_cast<double>(static_cast<int64_t>(h_[i]) + l_[i] +
                                  2 * static_cast<int64_t>(c_[i])) *
              0.25;
    } else if constexpr (K == 5) {
      price = static_cast<double>(static_cast<int64_t>(o_[i]) + h_[i] + l_[i] + c_[i]) * 0.25;
    } else if constexpr (K == 7) {
      price = v_[i];
    } else {
      return 0.0;
    }
    return price == TA_NO_VALUE ? 0.0 : price;
  }

 private:
  const int32_t* o_;
  const int32_t* h_;
  const int32_t* l_;
  const int32_t* c_;
  const double* v_;
};

// yes or no by its bits, without a branch: for a test that goes either way at random.
[[gnu::always_inline]] inline double Pick(bool take, double yes, double no) {
  const uint64_t mask = 0 - static_cast<uint64_t>(take);
  return std::bit_cast<double>((std::bit_cast<uint64_t>(yes) & mask) |
                               (std::bit_cast<uint64_t>(no) & ~mask));
}

// The close of bar i as TAGetPrice reads it (a missing close counts as 0).
inline double Close(const TABars& bars, int i) { return TAGetPrice(BarAt(bars, i), 0); }

// A chain of values over a long run of rows, each row's value step(row, value of the row before),
// split into kChains parts computed side by side: each value waits for the one before it (a
// division), so one chain leaves the core idle most of the time. write(row, value) stores a row.
// Every part but the first starts from a guess some rows before its first row; the gap to the
// true values shrinks by (n - 1) / (n + 1) a row, and once both give the same value on a row they
// give the same values on every row after it. A part whose value on the row before its first row
// is not the true one (the previous part's last), or that met a missing value, is left to the
// caller: the rows from it on are then computed again one after another. Returns the row after
// the last row settled (a when the run is too short to split); v becomes its value.
// pairStep, where given, takes two rows' steps at once: pairStep(r0, r1, {value before r0, value
// before r1}) gives the two values as step gives each (two lanes of one vector, so a division of
// each pair goes at once).
using Lanes = double __attribute__((vector_size(16)));
struct NoPairStep {};

template <int kChains, class Step, class Write, class PairStep = NoPairStep>
int ChainsSideBySide(const Step& step, const Write& write, int n, int a, int end, double& v,
                     const PairStep& pairStep = {}) {
  // Enough rows for the gap to fall from the whole price to far below the last bit of a double.
  const int64_t warm = 32 * (static_cast<int64_t>(n) + 1);
  const int length = end - a;
  if (n < 1 || length < 8 * kChains * warm || TAIsMissing(v)) return a;
  const int part = length / kChains;
  int first[kChains + 1];
  for (int k = 0; k <= kChains; ++k) first[k] = k == kChains ? end : a + k * part;
  double chain[kChains];
  double joined[kChains];  // each part's value on the row before its first
  chain[0] = v;
  joined[0] = v;
  for (int k = 1; k < kChains; ++k) {
    const int start = first[k] - static_cast<int>(warm);
    chain[k] = step(start, 0.0);
    for (int i = start + 1; i < first[k]; ++i) chain[k] = step(i, chain[k]);
    joined[k] = chain[k];
  }
  bool missing[kChains] = {};
  for (int i = 0; i < part; ++i) {
    if constexpr (!std::is_same_v<PairStep, NoPairStep> && kChains % 2 == 0) {
      for (int k = 0; k < kChains; k += 2) {
        const int r0 = first[k] + i, r1 = first[k + 1] + i;
        const Lanes next = pairStep(r0, r1, Lanes{chain[k], chain[k + 1]});
        chain[k] = next[0];
        chain[k + 1] = next[1];
        missing[k] |= TAIsMissing(chain[k]);
        missing[k + 1] |= TAIsMissing(chain[k + 1]);
        write(r0, chain[k]);
        write(r1, chain[k + 1]);
      }
    } else {
      for (int k = 0; k < kChains; ++k) {
        const int r = first[k] + i;
        chain[k] = step(r, chain[k]);
        missing[k] |= TAIsMissing(chain[k]);
        write(r, chain[k]);
      }
    }
  }
  // The last part's rows beyond the others' length.
  const int last = kChains - 1;
  for (int r = first[last] + part; r < end; ++r) {
    chain[last] = step(r, chain[last]);
    missing[last] |= TAIsMissing(chain[last]);
    write(r, chain[last]);
  }
  for (int k = 0; k < kChains; ++k) {
    if (missing[k] || !(joined[k] == v)) return first[k];
    v = chain[k];
  }
  return end;
}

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
