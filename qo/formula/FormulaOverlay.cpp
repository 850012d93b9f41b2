#include "qo/formula/FormulaOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"

namespace {

using formula::detail::BarAt;
using formula::detail::Param;
using formula::detail::Pick;
using formula::detail::RangeEnd;
using formula::detail::RowAt;

const std::vector<int32_t> kNoParams;

const std::vector<int32_t>& ParamsOf(const CTAParamSet* pParams) {
  return pParams ? pParams->params : kNoParams;
}

// Two doubles side by side, each lane computed as a double alone would be.
using DoublePair = double __attribute__((vector_size(16)));

[[gnu::always_inline]] inline DoublePair LoadPair(const double* p) {
  DoublePair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

[[gnu::always_inline]] inline DoublePair Sqrt(DoublePair v) {
#if defined(__SSE2__)
  return _mm_sqrt_pd(v);
#else
  return DoublePair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// Price i of a column of whole prices as the running sums add it: a missing price as 0.
[[gnu::always_inline]] inline int64_t WholePrice(const int32_t* column, int i) {
  return column[i] == TA_NO_INT ? 0 : column[i];
}

// True when a running sum of whole prices over windows of n bars may go on from `sum` in
// integers: sum is a whole number below 2^52 in size and not missing, and the window short
// enough that every sum and every step on the way stays below 2^53, where doubles add whole
// numbers exactly. The integer sums then equal the doubles' to the last bit.
inline bool WholeRun(double sum, int n) {
  return n <= (1 << 19) && !TAIsMissing(sum) && std::fabs(sum) < 0x1p52 && sum == std::trunc(sum);
}

// Running sum of the prices of the n bars ending at a, continued from value k of the row before.
// False when the row is to be skipped because the bar leaving the window is not usable.
bool RunningSum(const TABars& bars, const TAValueRows& rows, int a, int n, int kind, int k,
                double& sum) {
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

// RunningSum, continuing `carried` (the sum just written to row carriedRow) instead of reading
// it back when that row is a - 1: the same values added in the same order.
template <int K>
[[gnu::always_inline]] inline bool NextSum(const TABars& bars, const TAValueRows& rows, int a,
                                           int n, int k, int carriedRow, double carried,
                                           double& sum) {
  if (carriedRow != a - 1 || TAIsMissing(carried)) return RunningSum(bars, rows, a, n, K, k, sum);
  const formula::detail::Prices<K> price(bars);
  if (a >= n && !formula::detail::UsableDate(bars.Dates()[a - n])) return false;
  sum = a < n ? carried + price(a) : carried - price(a - n) + price(a);
  return true;
}

// Value k of the nearest earlier row holding one, passing over the rows of unusable bars (left
// unwritten); missing once a usable bar's row holds none.
double PreviousValue(const TABars& bars, const TAValueRows& rows, int a, int k) {
  for (int i = a - 1; i >= 0; --i) {
    const double v = RowAt(rows, i).GetValue(k);
    if (!TAIsMissing(v)) return v;
    if (TAIsValidBar(BarAt(bars, i))) break;
  }
  return TA_NO_VALUE;
}

// Rows [from, end) of the simple average of price kind K (fixed, so the price reads inline).
template <int K>
void SimpleRows(const TABars& bars, TAValueRows& rows, int n, int from, int end) {
  // The sum just written to row a - 1 stays in a register: the next row continues it without
  // waiting for the store to come back, and adds the same values in the same order.
  double carried = 0.0;
  int carriedRow = -2;
  const int32_t* date = bars.Dates();
  const formula::detail::Prices<K> price(bars);
  const double divisor = n;
  for (int a = from; a < end; ++a) {
    if (carriedRow == a - 1 && a >= n && rows.Width() >= 3) {
      // The steady run: each row continues the sum of the row before, as NextSum would, until
      // a bar passed over or a missing sum sends a row the general way below.
      const formula::detail::RowTriples slots(rows, a, end);
      double sum = carried;
      if constexpr (K == 0 || K == 1 || K == 2) {
        if (WholeRun(sum, n)) {
          // Whole prices: the sums in integers, as exact as the doubles and off the doubles'
          // chain of additions.
          const int32_t* column = K == 0 ? bars.Closes() : K == 1 ? bars.Highs() : bars.Lows();
          int64_t whole = static_cast<int64_t>(sum);
          for (; a < end; ++a) {
            if (whole == TA_NO_INT || !formula::detail::UsableDate(date[a]) ||
                !formula::detail::UsableDate(date[a - n]))
              break;
            whole = whole - WholePrice(column, a - n) + WholePrice(column, a);
            sum = static_cast<double>(whole);
            slots.Put(a, sum / divisor, sum, TA_NO_VALUE);
          }
        }
      }
      for (; a < end; ++a) {
        if (TAIsMissing(sum) || !formula::detail::UsableDate(date[a]) ||
            !formula::detail::UsableDate(date[a - n]))
          break;
        sum = sum - price(a - n) + price(a);
        slots.Put(a, sum / divisor, sum, TA_NO_VALUE);
      }
      carried = sum;
      carriedRow = a - 1;
      if (a >= end) break;
    }
    if (!formula::detail::UsableDate(date[a])) continue;
    double sum = 0.0;
    if (!NextSum<K>(bars, rows, a, n, 1, carriedRow, carried, sum)) continue;
    double* v = formula::detail::Slots(RowAt(rows, a), 3);
    v[0] = a >= n - 1 ? sum / n : TA_NO_VALUE;
    v[1] = sum;
    v[2] = TA_NO_VALUE;
    carried = sum;
    carriedRow = a;
  }
}

// Calls Rows<K> for a price kind known only at run time; kinds without a price run as -1.
template <template <int> class Rows, typename... Args>
void ByPriceKind(int kind, Args&&... args) {
  switch (kind) {
    case 0:
      return Rows<0>::Run(std::forward<Args>(args)...);
    case 1:
      return Rows<1>::Run(std::forward<Args>(args)...);
    case 2:
      return Rows<2>::Run(std::forward<Args>(args)...);
    case 3:
      return Rows<3>::Run(std::forward<Args>(args)...);
    case 4:
      return Rows<4>::Run(std::forward<Args>(args)...);
    case 5:
      return Rows<5>::Run(std::forward<Args>(args)...);
    case 7:
      return Rows<7>::Run(std::forward<Args>(args)...);
    default:
      return Rows<-1>::Run(std::forward<Args>(args)...);
  }
}

template <int K>
struct SimpleRowsOf {
  static void Run(const TABars& bars, TAValueRows& rows, int n, int from, int end) {
    SimpleRows<K>(bars, rows, n, from, end);
  }
};

bool SimpleMA(const TABars& bars, TAValueRows& rows, int n, int kind, int from, int to) {
  if (bars.empty() || n < 1) return false;
  ByPriceKind<SimpleRowsOf>(kind, bars, rows, n, std::max(from, 0), RangeEnd(bars, rows, to));
  return true;
}

// One row of the exponential average of price kind K past its seed: the row's price weighted 2
// against n - 1 for the value of the row before.
template <int K>
class ExpStep {
 public:
  ExpStep(const TABars& bars, int n) : price_(bars), older_(n - 1), whole_(n + 1) {}
  [[gnu::always_inline]] double operator()(int a, double prev) const {
    return (2 * price_(a) + older_ * prev) / whole_;
  }

 private:
  const formula::detail::Prices<K> price_;
  const double older_, whole_;
};

// An average's row: its value, then two missing values.
[[gnu::always_inline]] inline void WriteAverage(const TARowSlots& slots, int a, double v) {
  double* out = slots[static_cast<size_t>(a)];
  out[0] = v;
  out[1] = TA_NO_VALUE;
  out[2] = TA_NO_VALUE;
}

[[gnu::always_inline]] inline void WriteAverage(const formula::detail::RowTriples& rows, int a,
                                               double v) {
  rows.Put(a, v, TA_NO_VALUE, TA_NO_VALUE);
}

// Rows [a, end) of usable bars, each continuing v from the row before; v becomes the value of
// the last row written. Stops after a row whose value is missing, which the next row may not
// continue. The row after the last written.
template <class Step, class Slots>
int ExpRun(const Step& step, const Slots& slots, int a, int end, double& v) {
  for (; a < end && !TAIsMissing(v); ++a) {
    v = step(a, v);
    WriteAverage(slots, a, v);
  }
  return a;
}

// Chains of a long run computed side by side: each value waits for the one before it (a
// division), so one chain leaves the core idle most of the time.
constexpr int kExpChains = 4;

// ExpRun over a long run, its parts computed side by side (formula::detail::ChainsSideBySide).
// The row after the last row settled; v its value.
template <int kChains = kExpChains, class Step, class Slots>
int ExpRunSideBySide(const Step& step, const Slots& slots, int n, int a, int end, double& v) {
  return formula::detail::ChainsSideBySide<kChains>(
      step, [&slots](int r, double x) { WriteAverage(slots, r, x); }, n, a, end, v);
}

// Rows [from, end) of the exponential average of price kind K.
template <int K>
void ExpRows(const TABars& bars, TAValueRows& rows, int n, int from, int end) {
  auto price = [](const TABarCRef b) { return TAGetPrice(b, K); };
  const ExpStep<K> step(bars, n);
  const int32_t* date = bars.Dates();
  // Value 0 of the row just written, kept for the next row as PreviousValue would read it back
  // (a missing value there ends the walk, its bar being usable).
  double carried = TA_NO_VALUE;
  int carriedRow = -2;
  // The end of the run of usable bars last found.
  int usableTo = from;
  for (int a = from; a < end; ++a) {
    if (carriedRow == a - 1 && a > n - 1 && !TAIsMissing(carried) && rows.Width() >= 3) {
      // A run of usable bars continuing the value just written: the general way below would
      // take the same steps.
      if (usableTo <= a) {
        usableTo = formula::detail::RunOfDates(date, a, end, formula::detail::UsableDate);
      }
      // Cached stores: stored past the caches, the parts' rows side by side (four places of
      // the rows written at once) took longer than the lines read first.
      const TARowSlots slots(rows, 3);
      const int settled = ExpRunSideBySide(step, slots, n, a, usableTo, carried);
      a = ExpRun(step, slots, settled, usableTo, carried);
      carriedRow = a - 1;
      if (a >= end) break;
    }
    const TABarCRef bar = BarAt(bars, a);
    if (!TAIsValidBar(bar)) continue;
    double v = TA_NO_VALUE;
    if (a >= n - 1) {
      const double prev = a <= n - 1            ? TA_NO_VALUE
                          : carriedRow == a - 1 ? carried
                                                : PreviousValue(bars, rows, a, 0);
      if (!TAIsMissing(prev)) {
        v = (2 * price(bar) + (n - 1) * prev) / (n + 1);
      } else {
        // The seed: the plain mean of the window, every bar counted (bar n - 1 normally; later
        // only when the seed bar itself was unusable).
        double sum = 0.0;
        for (int i = a - n + 1; i <= a; ++i) sum += price(BarAt(bars, i));
        v = sum / n;
      }
    }
    double* out = formula::detail::Slots(RowAt(rows, a), 3);
    out[0] = v;
    out[1] = TA_NO_VALUE;
    out[2] = TA_NO_VALUE;
    carried = v;
    carriedRow = a;
  }
}

template <int K>
struct ExpRowsOf {
  static void Run(const TABars& bars, TAValueRows& rows, int n, int from, int end) {
    ExpRows<K>(bars, rows, n, from, end);
  }
};

bool ExpMA(const TABars& bars, TAValueRows& rows, int n, int kind, int from, int to) {
  if (bars.empty() || n < 1) return false;
  ByPriceKind<ExpRowsOf>(kind, bars, rows, n, std::max(from, 0), RangeEnd(bars, rows, to));
  return true;
}

inline void WriteWeighted(TAValueRowRef row, double v) {
  double* out = formula::detail::Slots(row, 3);
  out[0] = v;
  out[1] = TA_NO_VALUE;
  out[2] = TA_NO_VALUE;
}

// Rows computed side by side by the weighted average.
constexpr int kWeightedSide = 8;

// Longest window the weighted average sums in integers: a weight is at most 2^11 and a price
// at most 2^31 in size, so every product and every partial sum stays below 2^53.
constexpr int kExactWeightedWindow = 2048;

// Rows [from, end) of the weighted average of an integer price (close, high or low) over a
// window of at most kExactWeightedWindow. The double sums of WeightedRows are exact there, so
// they equal these integer sums bit for bit; the integer sums run on from row to row (one step
// a row instead of n products).
template <int K>
void WeightedRowsExact(const TABars& bars, TAValueRows& rows, int n, double divisor, int from,
                       int end) {
  static_assert(K == 0 || K == 1 || K == 2);
  const int32_t* column = K == 0 ? bars.Closes() : K == 1 ? bars.Highs() : bars.Lows();
  const int32_t* date = bars.Dates();
  // A missing price reads as 0, as TAGetPrice reads it.
  auto price = [column](int i) -> int64_t { return column[i] == TA_NO_INT ? 0 : column[i]; };
  int a = from;
  for (; a < end && a < n - 1; ++a)
    if (formula::detail::UsableDate(date[a])) WriteWeighted(RowAt(rows, a), TA_NO_VALUE);
  if (a >= end) return;
  int64_t weighted = 0, plain = 0;
  for (int k = 1; k <= n; ++k) {
    const int64_t p = price(a - n + k);
    weighted += k * p;
    plain += p;
  }
  if (formula::detail::UsableDate(date[a]))
    WriteWeighted(RowAt(rows, a), static_cast<double>(weighted) / divisor);
  // Every weight drops by one and the bar entering row a gets weight n.
  auto next = [&](int a) {
    const int64_t p = price(a);
    weighted += n * p - plain;
    plain += p - price(a - n);
    return static_cast<double>(weighted);
  };
  // One row at a time until a row has made the rows wide enough for its three values.
  for (++a; a < end && rows.Width() < 3; ++a) {
    const double sum = next(a);
    if (formula::detail::UsableDate(date[a])) WriteWeighted(RowAt(rows, a), sum / divisor);
  }
  const formula::detail::RowTriples slots(rows, a, end);
  // The sums of kWeightedSide rows are divided together (the divisions, not the sums, bound
  // this loop), then the rows of usable bars written; every bar of the window counts.
  for (; a + kWeightedSide <= end; a += kWeightedSide) {
    double values[kWeightedSide];
    for (int j = 0; j < kWeightedSide; ++j) values[j] = next(a + j);
    for (int j = 0; j < kWeightedSide; ++j) values[j] /= divisor;
    for (int j = 0; j < kWeightedSide; ++j)
      if (formula::detail::UsableDate(date[a + j])) WriteAverage(slots, a + j, values[j]);
  }
  for (; a < end; ++a) {
    const double sum = next(a);
    if (formula::detail::UsableDate(date[a])) WriteAverage(slots, a, sum / divisor);
  }
}

// Rows [from, end) of the weighted average of price kind K (fixed, so the price reads inline).
template <int K>
void WeightedRows(const TABars& bars, TAValueRows& rows, int n, double divisor, int from, int end) {
  if constexpr (K == 0 || K == 1 || K == 2) {
    if (n <= kExactWeightedWindow) return WeightedRowsExact<K>(bars, rows, n, divisor, from, end);
  }
  const formula::detail::Prices<K> price(bars);
  const int32_t* date = bars.Dates();
  // The prices of a block's window, once a block is computed (a few periods).
  std::vector<double> window;
  int a = from;
  while (a < end) {
    // Rows side by side when all of them are averaged: their sums are independent, and each
    // is still added up in the same order.
    bool block = a >= n - 1 && a + kWeightedSide <= end;
    for (int j = 0; block && j < kWeightedSide; ++j)
      block = formula::detail::UsableDate(date[a + j]);
    if (block) {
      window.resize(static_cast<size_t>(n + kWeightedSide - 1));
      for (size_t i = 0; i < window.size(); ++i) window[i] = price(a - n + 1 + static_cast<int>(i));
      const double* p = window.data();
      double s[kWeightedSide] = {};
      for (int k = 1; k <= n; ++k) {
        const double kd = k;
        for (int j = 0; j < kWeightedSide; ++j) s[j] += kd * p[k - 1 + j];
      }
      for (int j = 0; j < kWeightedSide; ++j) WriteWeighted(RowAt(rows, a + j), s[j] / divisor);
      a += kWeightedSide;
      continue;
    }
    if (formula::detail::UsableDate(date[a])) {
      double v = TA_NO_VALUE;
      if (a >= n - 1) {
        double sum = 0.0;
        for (int k = 1; k <= n; ++k) sum += k * price(a - n + k);
        v = sum / divisor;
      }
      WriteWeighted(RowAt(rows, a), v);
    }
    ++a;
  }
}

bool WeightedMA(const TABars& bars, TAValueRows& rows, int n, int kind, int from, int to) {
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

double Median(const TABarCRef bar) {
  return static_cast<double>(static_cast<int64_t>(bar.high) + bar.low) * 0.5;
}

bool Alligator(const TABars& bars, TAValueRows& rows, int from, int to) {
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

// How far each band of a Bollinger row lies from the mean, in standard deviations: value j
// of the row is mean + factor * sd above the mean and mean - factor * sd below it, each factor
// worked out once as (width / 100.0) * steps.
class BandFactors {
 public:
  BandFactors(int bands, int up, int down) : bands_(bands) {
    for (int j = 0; j < 2 * bands + 1; ++j) {
      const int steps = std::abs(j - bands);
      factor_[j] = j < bands ? (up / 100.0) * steps : (down / 100.0) * steps;
    }
  }

  // Values 0 .. 2 * bands of a row, then the running sum.
  void Write(double* out, double mean, double sd, double sum) const {
    if (bands_ == 1) {
      // The usual three lines, with no loop around four stores.
      out[0] = mean + factor_[0] * sd;
      out[1] = mean;
      out[2] = mean - factor_[2] * sd;
      out[3] = sum;
      return;
    }
    for (int j = 0; j < bands_; ++j) out[j] = mean + factor_[j] * sd;
    out[bands_] = mean;
    for (int j = bands_ + 1; j <= 2 * bands_; ++j) out[j] = mean - factor_[j] * sd;
    out[2 * bands_ + 1] = sum;
  }

 private:
  int bands_;
  double factor_[2 * kMaxBandsPerSide + 1];
};

// Rows computed side by side by the Bollinger bands: six pairs of sums of squares fill the
// vector registers with the means beside them (eight rows a block took 5% longer).
constexpr int kBollingerSide = 12;

// The means and standard deviations of the kBollingerSide rows of a block from their sums and
// the closes c of bars [a - n + 1, a + kBollingerSide): mean[j] = sums[j] / n, sd[j] the root of
// the mean of (c[i + j] - mean[j])^2 over i < n, added in the order of i. Written in pairs: the
// divisions and roots take the most time, and a pair costs what one does; left alone, the
// compiler divides one at a time and adds the squares one lane at a time.
void MeanAndDeviation(const double* c, int n, const double* sums, double* mean, double* sd) {
  constexpr int kPairs = kBollingerSide / 2;
  const DoublePair count = {static_cast<double>(n), static_cast<double>(n)};
  DoublePair m[kPairs], squares[kPairs];
  for (int k = 0; k < kPairs; ++k) {
    m[k] = LoadPair(sums + 2 * k) / count;
    squares[k] = DoublePair{0.0, 0.0};
  }
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < kPairs; ++k) {
      const DoublePair d = LoadPair(c + i + 2 * k) - m[k];
      squares[k] += d * d;
    }
  }
  for (int k = 0; k < kPairs; ++k) {
    const DoublePair root = Sqrt(squares[k] / count);
    std::memcpy(mean + 2 * k, &m[k], sizeof m[k]);
    std::memcpy(sd + 2 * k, &root, sizeof root);
  }
}

// A block's rows: the routine that computes them and how many it takes.
struct BollingerBlock {
  void (*meanAndDeviation)(const double* c, int n, const double* sums, double* mean, double* sd);
  int rows;
};

#if defined(__x86_64__) && defined(__GNUC__)
// Rows side by side on processors with 256-bit vectors: twice the rows of a block, four to a
// lane group (six groups of sums of squares and their means fill the registers as the pairs do).
// Each lane makes the same subtractions, products, sums, division and root in the same order,
// so the same bits. Only "avx" is asked for, without fused multiply-adds: no product is folded
// into its sum.
constexpr int kBollingerWide = 2 * kBollingerSide;
using DoubleQuad = double __attribute__((vector_size(32)));

[[gnu::target("avx")]] void MeanAndDeviationWide(const double* c, int n, const double* sums,
                                                 double* mean, double* sd) {
  constexpr int kQuads = kBollingerWide / 4;
  const double nd = static_cast<double>(n);
  const DoubleQuad count = {nd, nd, nd, nd};
  DoubleQuad m[kQuads], squares[kQuads];
  for (int k = 0; k < kQuads; ++k) {
    std::memcpy(&m[k], sums + 4 * k, sizeof m[k]);
    m[k] = m[k] / count;
    squares[k] = DoubleQuad{0.0, 0.0, 0.0, 0.0};
  }
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < kQuads; ++k) {
      DoubleQuad x;
      std::memcpy(&x, c + i + 4 * k, sizeof x);
      const DoubleQuad d = x - m[k];
      squares[k] += d * d;
    }
  }
  for (int k = 0; k < kQuads; ++k) {
    const DoubleQuad root = __builtin_ia32_sqrtpd256(squares[k] / count);
    std::memcpy(mean + 4 * k, &m[k], sizeof m[k]);
    std::memcpy(sd + 4 * k, &root, sizeof root);
  }
}

// Chosen on the first call, by what the processor has (its features read first: the first call
// may come before the library's own start-up).
const BollingerBlock& Block() {
  static const BollingerBlock block = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") ? BollingerBlock{MeanAndDeviationWide, kBollingerWide}
                                         : BollingerBlock{MeanAndDeviation, kBollingerSide};
  }();
  return block;
}
#else
constexpr int kBollingerWide = kBollingerSide;
const BollingerBlock& Block() {
  static const BollingerBlock block{MeanAndDeviation, kBollingerSide};
  return block;
}
#endif

// Closes of bars [a - n + 1, a + side) into closes.
void BollingerWindow(const TABars& bars, int a, int n, int side, std::vector<double>& closes) {
  closes.resize(static_cast<size_t>(n + side - 1));
  const int32_t* w = bars.Closes() + (a - n + 1);
  for (size_t i = 0; i < closes.size(); ++i) closes[i] = w[i];
}

bool Bands(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
           int to, bool bollinger) {
  const int n = Param(params, 0), up = Param(params, 1), down = Param(params, 2);
  const int bands = Param(params, 3);
  if (bars.empty() || n < 1 || bands < 0 || bands > kMaxBandsPerSide) return false;
  const int sumIndex = 2 * bands + 1;
  const int end = RangeEnd(bars, rows, to);
  const BandFactors factors(bands, up, down);
  const int32_t* date = bars.Dates();
  const int32_t* close = bars.Closes();
  double carried = 0.0;
  int carriedRow = -2;
  // The block's window, once a block is computed (a few periods: a tail update has none).
  std::vector<double> closes;
  // The last unusable bar below `scanned`, for the blocks' test that every bar of their window
  // is usable.
  int scanned = 0, unusable = -1;
  const BollingerBlock& blocks = Block();
  const int side = blocks.rows;
  for (int a = std::max(from, 0); a < end; ++a) {
    bool block = bollinger && a >= n - 1 && a + side <= end &&
                 rows.Width() >= static_cast<size_t>(sumIndex + 1);
    if (block) {
      for (scanned = std::max(scanned, a - n); scanned < a + side; ++scanned)
        if (!formula::detail::UsableDate(date[scanned])) unusable = scanned;
      // Every bar from the one leaving row a's window on is usable, so each of the rows is
      // computed in full, with no bar passed over.
      block = unusable < std::max(a - n, 0);
    }
    if (block) {
      // Rows side by side: the running sums in turn, then the sums of squares together
      // (independent, each added in the same order as alone).
      double mean[kBollingerWide], sums[kBollingerWide], sd[kBollingerWide];
      if (carriedRow == a - 1 && WholeRun(carried, n)) {
        // In integers the running sum does not hold up the block.
        int64_t sum = static_cast<int64_t>(carried);
        for (int j = 0; j < side; ++j) {
          const int r = a + j;
          sum = r < n ? sum + WholePrice(close, r)
                      : sum - WholePrice(close, r - n) + WholePrice(close, r);
          sums[j] = static_cast<double>(sum);
        }
        carried = sums[side - 1];
        carriedRow = a + side - 1;
      } else {
        for (int j = 0; j < side; ++j) {
          NextSum<0>(bars, rows, a + j, n, sumIndex, carriedRow, carried, sums[j]);
          carried = sums[j];
          carriedRow = a + j;
        }
      }
      BollingerWindow(bars, a, n, side, closes);
      blocks.meanAndDeviation(closes.data(), n, sums, mean, sd);
      const TARowSlots slots(rows, static_cast<size_t>(sumIndex + 1));
      for (int j = 0; j < side; ++j)
        factors.Write(slots[static_cast<size_t>(a + j)], mean[j], sd[j], sums[j]);
      a += side - 1;
      continue;
    }
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    double sum = 0.0;
    if (!NextSum<0>(bars, rows, a, n, sumIndex, carriedRow, carried, sum)) continue;
    carried = sum;
    carriedRow = a;
    const TAValueRowRef row = RowAt(rows, a);
    if (a < n - 1) {
      double* out = formula::detail::Slots(row, sumIndex + 1);
      for (int j = 0; j < sumIndex; ++j) out[j] = TA_NO_VALUE;
      out[sumIndex] = sum;
    } else if (bollinger) {
      const double mean = sum / n;
      double squares = 0.0;
      for (int i = a - n + 1; i <= a; ++i) {
        if (!TAIsValidBar(BarAt(bars, i))) continue;
        const double d = BarAt(bars, i).close - mean;
        squares += d * d;
      }
      factors.Write(formula::detail::Slots(row, sumIndex + 1), mean, std::sqrt(squares / n), sum);
    } else {
      const double mean = sum / n;
      double* out = formula::detail::Slots(row, sumIndex + 1);
      for (int j = 0; j < sumIndex; ++j) {
        const int64_t steps = std::abs(j - bands);
        out[j] = j < bands    ? mean * static_cast<double>(steps * up + 100) * 0.01
                 : j == bands ? mean
                              : mean * static_cast<double>(100 - steps * down) * 0.01;
      }
      out[sumIndex] = sum;
    }
  }
  return true;
}

// Nearest earlier row holding the stop state, passing over the rows of unusable bars; -1 when
// there is none to continue from.
int StopStateRow(const TABars& bars, const TAValueRows& rows, int a) {
  for (int i = a - 1; i >= 0; --i) {
    if (!TAIsMissing(RowAt(rows, i).GetValue(4))) return i;
    if (TAIsValidBar(BarAt(bars, i))) break;
  }
  return -1;
}

bool StopAndReverse(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int from,
                    int to) {
  if (bars.empty()) return false;
  const std::vector<int32_t>& params = ParamsOf(pParams);
  const double start = Param(params, 0) * 10.0, step = Param(params, 1) * 10.0;
  const double maximum = Param(params, 2) * 100.0;
  const int end = RangeEnd(bars, rows, to);
  // Only the dates, highs and lows are read.
  const int32_t* dates = bars.Dates();
  const int32_t* highs = bars.Highs();
  const int32_t* lows = bars.Lows();
  // Values 1 .. 4 of the row just written stay in registers for the next row, which would read
  // them back as its stop state.
  double kept[4] = {0.0, 0.0, 0.0, TA_NO_VALUE};
  int keptRow = -2;
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!formula::detail::UsableDate(dates[a])) continue;
    const TAValueRowRef row = RowAt(rows, a);
    double s, f, e, d;
    if (keptRow == a - 1 && !TAIsMissing(kept[3])) {
      s = kept[0];
      f = kept[1];
      e = kept[2];
      d = kept[3];
    } else {
      const int state = StopStateRow(bars, rows, a);
      if (state < 0) {
        // The first usable bar opens the trend from its next bar's high.
        if (static_cast<size_t>(a) + 1 >= bars.size() || !formula::detail::UsableDate(dates[a + 1]))
          continue;
        const bool rising = highs[a + 1] > highs[a];
        const double stop = rising ? lows[a] : highs[a];
        double* out = formula::detail::Slots(row, 5);
        out[0] = stop;
        out[1] = stop;
        out[2] = start;
        out[3] = rising ? highs[a] : lows[a];
        out[4] = rising ? 1.0 : -1.0;
        kept[0] = out[1];
        kept[1] = out[2];
        kept[2] = out[3];
        kept[3] = out[4];
        keptRow = a;
        continue;
      }
      const TAValueRowCRef prev = RowAt(rows, state);
      s = prev.GetValue(1);
      f = prev.GetValue(2);
      e = prev.GetValue(3);
      d = prev.GetValue(4);
    }
    const double high = highs[a], low = lows[a];
    const double x = s + (e - s) * f * 0.001;
    double carried = x;
    // A new extreme comes at random, so it is taken without a branch; the direction holds for
    // many bars and a reversal is rare, so those keep their branches.
    const double grown = f >= maximum ? maximum : f + step;
    if (d > 0) {
      const bool extreme = high > e;
      e = Pick(extreme, high, e);
      f = Pick(extreme, grown, f);
      if (low <= x) {
        carried = e;
        e = low;
        f = start;
        d = -1;
      }
    } else {
      const bool extreme = low < e;
      e = Pick(extreme, low, e);
      f = Pick(extreme, grown, f);
      if (high >= x) {
        carried = e;
        e = high;
        f = start;
        d = 1;
      }
    }
    double* out = formula::detail::Slots(row, 5);
    out[0] = x;
    out[1] = carried;
    out[2] = f;
    out[3] = e;
    out[4] = d;
    kept[0] = carried;
    kept[1] = f;
    kept[2] = e;
    kept[3] = d;
    keptRow = a;
  }
  return true;
}

// (highest high + lowest low) / 2 over the valid bars of [from, to); missing when the window
// lies past the bars or holds no valid bar.
double HighLowMid(const TABars& bars, int from, int to) {
  const double high = TAHighest(bars, from, to, 1);
  const double low = TALowest(bars, from, to, 2);
  if (TAIsMissing(high) || TAIsMissing(low) || high == TA_HIGHEST_START || low == TA_LOWEST_START)
    return TA_NO_VALUE;
  return (high + low) * 0.5;
}

// The close as the scratch series stores the width: thousandths, truncated to 64 bits, kept in
// the 32-bit close (so the missing width lands on 0).
int32_t WidthToClose(double width) {
  // The conversion to 64 bits truncates as std::trunc would.
  const double t = width * 1000;
  if (!(std::fabs(t) < 9.2e18)) return 0;
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(t))));
}

// Where the bandwidth's average goes: value 0 of the band row (values 1 and 2 missing, the
// running sum kept), and in thousandths into line 1 of the indicator's row.
struct BandWidthAverages {
  const TARowSlots& band;
  const TARowSlots& lines;
  TAValueRows& rows;
  bool wide;
  // The row's three lines; a row holding fewer values grows with zeros first.
  [[gnu::always_inline]] double* Line(int a) const {
    return wide && rows.Count(static_cast<size_t>(a)) >= 3
               ? lines[static_cast<size_t>(a)]
               : formula::detail::Slots(rows[static_cast<size_t>(a)], 3);
  }
  // The same for a row whose lines were just written (it holds three values or more).
  [[gnu::always_inline]] double* WrittenLine(int a) const {
    return wide ? lines[static_cast<size_t>(a)]
                : formula::detail::Slots(rows[static_cast<size_t>(a)], 3);
  }
};

// The bandwidth's average runs over short periods (few rows of warm-up a chain), so more of its
// chains go side by side than a price average's, as many as a block of rows still takes.
constexpr int kBandWidthChains = 6;

[[gnu::always_inline]] inline void WriteAverage(const BandWidthAverages& out, int a, double v) {
  WriteAverage(out.band, a, v);
  out.WrittenLine(a)[1] = TAIsMissing(v) ? TA_NO_VALUE : v * 0.001;
}

}  // namespace

bool TACalcMA(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int /*ignored*/,
              int from, int to) {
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

bool TACalcSimpleMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to) {
  return SimpleMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcSimpleMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int /*ignored*/, int from, int to) {
  return SimpleMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcExpMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                 int from, int to) {
  return ExpMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcWeightedMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                      int from, int to) {
  return WeightedMA(bars, rows, Param(params, 0), Param(params, 2), from, to);
}

bool TACalcAlligator(const TABars& bars, TAValueRows& rows, const CTAParamSet* /*pParams*/) {
  return Alligator(bars, rows, 0, static_cast<int>(bars.size()));
}

bool TACalcAlligatorTail(const TABars& bars, TAValueRows& rows, const CTAParamSet* /*pParams*/,
                         int /*ignored*/, int from, int to) {
  return Alligator(bars, rows, from, to);
}

bool TACalcEnvelope(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams,
                    int /*ignored*/, int from, int to) {
  return Bands(bars, rows, ParamsOf(pParams), from, to, false);
}

bool TACalcBollinger(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int /*ignored*/, int from, int to) {
  return Bands(bars, rows, params, from, to, true);
}

bool TACalcSAR(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams) {
  return StopAndReverse(bars, rows, pParams, 0, static_cast<int>(bars.size()));
}

bool TACalcSARTail(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams,
                   int /*ignored*/, int from, int to) {
  return StopAndReverse(bars, rows, pParams, from, to);
}

bool TACalcPivot(const TABars& bars, TAValueRows& rows, const CTAParamSet* /*pParams*/,
                 int /*ignored*/, int from, int to) {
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
    const TABarCRef prev = BarAt(bars, a - 1);
    const int64_t h = prev.high, l = prev.low, c = prev.close;
    const double p = static_cast<double>(h + l + 2 * c) * 0.25;
    const double r = static_cast<double>(h - l);
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(p + r, 0);
    row.SetValue(2 * p - l, 1);
    row.SetValue(p, 2);
    row.SetValue(2 * p - h, 3);
    row.SetValue(p - r, 4);
  }
  return true;
}

bool TACalcIchimoku(const TABars& bars, TAValueRows& rows, const CTAParamSet* pParams, int rowCount,
                    int from, int to, int barCount) {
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
      const TAValueRowCRef back = RowAt(rows, static_cast<int>(a - p1));
      const double conv = back.GetValue(0), base = back.GetValue(1);
      if (!TAIsMissing(conv) && !TAIsMissing(base)) v[3] = (conv + base) / 2;
    }
    if (a >= p1 + p2 - 1 && a < T)
      v[4] = HighLowMid(bars, static_cast<int>(a - p1 - p2 + 1), static_cast<int>(a - p1 + 1));
    const TAValueRowRef row = RowAt(rows, a);
    for (int k = 0; k < 5; ++k) row.SetValue(v[k], k);
  }
  return true;
}

bool TACalcBandWidth(const TABars& bars, TAValueRows& rows, TAValueRows& bandRows,
                     const std::vector<int32_t>& params, int rowCount, int from, int to) {
  if (bars.empty() || Param(params, 0) < 1) return false;
  from = std::max(from, 0);
  const int end = RangeEnd(bars, rows, to);
  const int count = std::max(rowCount, end);
  bandRows.resize(static_cast<size_t>(count));
  bandRows.ReserveValues(4);
  const std::vector<int32_t> bandParams = {Param(params, 0), Param(params, 1), Param(params, 2), 1};
  const int32_t* date = bars.Dates();
  const int32_t* close = bars.Closes();
  auto usable = [date](int i) { return formula::detail::UsableDate(date[i]); };
  // The widths as a series of closes (thousandths, as WidthToClose keeps them) on the bars'
  // dates; a skipped bar is a bar without date and close. Rows before the range give theirs
  // from the earlier run, so the average's seed and its window read what a full run reads.
  auto widthPrice = [](double width) {
    const int32_t c = WidthToClose(width);
    return c == TA_NO_INT ? 0.0 : static_cast<double>(c);
  };
  const int n = Param(params, 3);
  // Rows as wide as the three lines take them through the block's slots (every line of a row
  // is written before the call ends); narrower rows grow one at a time.
  const bool wide = rows.Width() >= 3;
  const TARowSlots lines(rows, wide ? 3 : 0);
  const TARowSlots band(bandRows, 4);
  const TARowSlots averages(bandRows, 3);
  const BandWidthAverages out{averages, lines, rows, wide};
  constexpr int kBlock = 8192;
  // The widths of the block and of the n - 1 rows before it, which a seed's window reaches back
  // to: widths[i - base] for row i.
  const int history = std::max(n - 1, 0);
  std::vector<double> widths(static_cast<size_t>(std::min(end - from, kBlock) + history), 0.0);
  int base = from - history;
  auto price = [&](int i) -> double {
    if (i >= from) return widths[static_cast<size_t>(i - base)];
    return usable(i) ? widthPrice(RowAt(rows, i).GetValue(0)) : 0.0;
  };
  auto reset = [&](int a, int b) {
    for (int i = a; i < b; ++i) {
      double* slots = band[static_cast<size_t>(i)];
      for (int k = 0; k < 4; ++k) slots[k] = TA_NO_VALUE;
    }
  };
  const double older = n - 1, whole = n + 1;
  const double* range = widths.data();
  const auto step = [range, &base, older, whole](int a, double prev) {
    return (2 * range[a - base] + older * prev) / whole;
  };
  double carried = TA_NO_VALUE;
  int carriedRow = -2;

  // Each block of rows goes through every step while its rows are still in the cache: the
  // bands, the widths and %b, then the average. The bands and the average go on from the rows
  // before a block as from the rows before a tail, so the blocks add up to one run.
  for (int first = from; first < end; first += kBlock) {
    const int last = std::min(end, first + kBlock);
    if (first > from) {
      // The block's window reaches back into the block before.
      const int newBase = first - history;
      std::copy(widths.begin() + (newBase - base), widths.begin() + (first - base), widths.begin());
      base = newBase;
    }
    reset(first, last);
    if (!Bands(bars, bandRows, bandParams, first, last, true)) return false;
    // A row's width and %b from its bands, each missing where its bands do not give it.
    auto widthRow = [&](int i, double upper, double mean, double lower, double width, double pct) {
      double* line = out.Line(i);
      if (!(!TAIsMissing(upper) && !TAIsMissing(lower) && !TAIsMissing(mean) && mean > 0))
        width = TA_NO_VALUE;
      widths[static_cast<size_t>(i - base)] = widthPrice(width);
      line[0] = width;
      line[2] = upper != lower && !TAIsMissing(upper) && !TAIsMissing(lower) ? pct : TA_NO_VALUE;
      // Without a period for the average its line stays missing rather than showing the bands.
      if (n < 1) line[1] = TA_NO_VALUE;
    };
    for (int i = first; i < last;) {
      if (i + 1 < last && usable(i) && usable(i + 1)) {
        // Two rows side by side: their divisions go together, each lane as a row alone would
        // divide (a lane whose bands give no width or %b divides for nothing).
        const double* b0 = bandRows.Values(static_cast<size_t>(i));
        const double* b1 = bandRows.Values(static_cast<size_t>(i) + 1);
        const DoublePair upper = {b0[0], b1[0]}, mean = {b0[1], b1[1]}, lower = {b0[2], b1[2]};
        const DoublePair spread = upper - lower;
        const DoublePair width = spread / mean * 100;
        const DoublePair c = {static_cast<double>(close[i]), static_cast<double>(close[i + 1])};
        const DoublePair pct = (c - lower) / spread * 100;
        // The tests of widthRow on both lanes at once, without a branch.
        const DoublePair none = {TA_NO_VALUE, TA_NO_VALUE}, zero = {0.0, 0.0};
        const auto known = (upper != none) & (lower != none);
        const DoublePair w = (known & (mean != none) & (mean > zero)) ? width : none;
        const DoublePair b = (known & (upper != lower)) ? pct : none;
        for (int j = 0; j < 2; ++j) {
          double* line = out.Line(i + j);
          widths[static_cast<size_t>(i + j - base)] = widthPrice(w[j]);
          line[0] = w[j];
          line[2] = b[j];
          if (n < 1) line[1] = TA_NO_VALUE;
        }
        i += 2;
        continue;
      }
      if (!usable(i)) {
        // No average either: the average's line is missing on a skipped row, and its close in
        // the series of widths is 0.
        out.Line(i)[1] = TA_NO_VALUE;
        widths[static_cast<size_t>(i - base)] = 0.0;
        ++i;
        continue;
      }
      const double* bands = bandRows.Values(static_cast<size_t>(i));
      const double upper = bands[0], mean = bands[1], lower = bands[2];
      widthRow(i, upper, mean, lower, (upper - lower) / mean * 100,
               (close[i] - lower) / (upper - lower) * 100);
      ++i;
    }
    if (n < 1) continue;
    // The exponential average of the widths, as the average of a price series computes it:
    // seeded with the plain mean of the first window, each usable row continuing the last
    // value written.
    int usableTo = first;
    for (int a = first; a < last; ++a) {
      if (carriedRow == a - 1 && a > n - 1 && !TAIsMissing(carried)) {
        // A run of usable rows continuing the value just written: side by side where it is
        // long, as the averages of prices go.
        if (usableTo <= a) {
          usableTo = a;
          while (usableTo < last && usable(usableTo)) ++usableTo;
        }
        const int settled = ExpRunSideBySide<kBandWidthChains>(step, out, n, a, usableTo, carried);
        a = ExpRun(step, out, settled, usableTo, carried);
        carriedRow = a - 1;
        if (a >= last) break;
      }
      if (!usable(a)) continue;
      double v = TA_NO_VALUE;
      if (a >= n - 1) {
        double prev = TA_NO_VALUE;
        if (a > n - 1) {
          if (carriedRow == a - 1) {
            prev = carried;
          } else {
            for (int i = a - 1; i >= 0; --i) {
              const double before = RowAt(bandRows, i).GetValue(0);
              if (!TAIsMissing(before)) {
                prev = before;
                break;
              }
              if (usable(i)) break;
            }
          }
        }
        if (!TAIsMissing(prev)) {
          v = step(a, prev);
        } else {
          double sum = 0.0;
          for (int i = a - n + 1; i <= a; ++i) sum += price(i);
          v = sum / n;
        }
      }
      WriteAverage(out, a, v);
      carried = v;
      carriedRow = a;
    }
  }
  reset(std::max(from, end), count);
  return true;
}
