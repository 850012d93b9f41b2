#include "qo/formula/FormulaDataSeries.h"

#include <algorithm>
#include <cstring>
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

// The bars' value columns 0 .. 3 (no formula here reads further), so a loop reads each bar's
// cells as plain arrays. A column no bar carries reads as 0.0 for every bar, as a bar that
// holds fewer values does in a column it lacks: its bars all read one zero (the mask keeps
// the index at 0), so a tail update allocates nothing for it.
class DsCells {
 public:
  static constexpr size_t kColumns = 4;
  explicit DsCells(const TABars& bars) {
    static constexpr double kZero = 0.0;
    for (size_t k = 0; k < kColumns; ++k) {
      col_[k] = bars.Extras(k);
      mask_[k] = col_[k] ? ~0 : 0;
      if (!col_[k]) col_[k] = &kZero;
    }
  }
  // Value k (below kColumns) of bar i.
  [[gnu::always_inline]] double operator()(int i, int k) const { return col_[k][i & mask_[k]]; }
  // Column k as an array of every bar's value; nullptr when no bar carries it.
  const double* Column(int k) const { return mask_[k] ? col_[k] : nullptr; }

 private:
  const double* col_[kColumns];
  int mask_[kColumns];
};

// Extra k of bar i; a value the series does not carry reads as 0.
[[gnu::always_inline]] inline double DsCell(const DsCells& cells, int i, int k) {
  return cells(i, k);
}

inline bool DsDated(const TABars& bars, int i) { return bars.Dates()[i] != 0; }

// The three value slots of rows [from, end), through the block's slots: the block's place stays
// in registers over the loop and the rows written soon are asked for ahead. The rows are widened
// to three values first, as the first row written would widen them.
inline TARowSlots DsSlots(TAValueRows& rows, int from, int end) {
  if (end > from && rows.Width() < 3) rows.ReserveValues(3);
  return TARowSlots(rows, 3);
}

[[gnu::always_inline]] inline void DsPut(const TARowSlots& rows, int i, double v0, double v1,
                                         double v2) {
  double* v = rows[static_cast<size_t>(i)];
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
  const TARowSlots slots = DsSlots(rows, std::max(from, 0), end);
  const DsCells cells(bars);
  for (int i = std::max(from, 0); i < end; ++i) {
    if (!accept(bars, i)) {
      DsPut(slots, i, kDsNone, kDsNone, kDsNone);
      continue;
    }
    double v[3];
    fill(cells, i, v);
    DsPut(slots, i, v[0], v[1], v[2]);
  }
  return true;
}

bool DsPairDiff(const TABars& bars, TAValueRows& rows, int from, int to, bool reverse) {
  return DsPerBar(bars, rows, from, to, DsDated, [reverse](const DsCells& c, int i, double* v) {
    v[0] = DsCell(c, i, 0);
    v[1] = DsCell(c, i, 1);
    v[2] = reverse ? v[1] - v[0] : v[0] - v[1];
  });
}

// Value 0 = extra k, value 1 its change from the row before.
bool DsWithChange(const TABars& bars, TAValueRows& rows, int from, int to, int k) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  const TARowSlots slots = DsSlots(rows, std::max(from, 0), end);
  const DsCells cells(bars);
  from = std::max(from, 0);
  double prev = from > 0 && from - 1 < static_cast<int>(rows.size())
                    ? RowAt(std::as_const(rows), from - 1).GetValue(0)
                    : kDsNone;
  for (int i = from; i < end; ++i) {
    if (!DsDated(bars, i)) {
      DsPut(slots, i, kDsNone, kDsNone, kDsNone);
      prev = kDsNone;
      continue;
    }
    const double v = DsCell(cells, i, k);
    const double change = i == 0 ? 0.0 : TAIsMissing(prev) ? kDsNone : v - prev;
    DsPut(slots, i, v, change, kDsNone);
    prev = v;
  }
  return true;
}

}  // namespace

bool TACopyExtra(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                 int to) {
  return DsPerBar(bars, rows, from, to, DsDated, [](const DsCells& c, int i, double* v) {
    v[0] = DsCell(c, i, 0);
    v[1] = v[2] = kDsNone;
  });
}

bool TACalcBasDifNeg(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&, int from,
                     int to) {
  return DsPerBar(
      bars, rows, from, to,
      [](const TABars& b, int i) { return b.Dates()[i] != 0 && b.Dates()[i] != TA_NO_INT; },
      [](const DsCells& c, int i, double* v) {
        v[0] = -DsCell(c, i, 0);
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
  const TARowSlots slots = DsSlots(rows, std::max(from, 0), end);
  const DsCells cells(bars);
  for (int i = std::max(from, 0); i < end; ++i) {
    if (!DsDated(bars, i)) continue;
    const double x0 = DsCell(cells, i, 0), x1 = DsCell(cells, i, 1);
    // Both 0 would divide by 0: the row keeps its missing values.
    if (x0 == 0.0 && x1 == 0.0) continue;
    DsPut(slots, i, x1 / (x0 + x1) * 100.0, kDsNone, kDsNone);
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
  return DsPerBar(bars, rows, from, to, DsDated, [](const DsCells& c, int i, double* v) {
    v[0] = DsCell(c, i, 2);
    v[1] = DsCell(c, i, 0);
    v[2] = DsCell(c, i, 1);
  });
}

bool TACalcTRIN(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  const int count = static_cast<int>(bars.size());
  const int end = RangeEnd(bars, rows, to);
  from = std::max(from, 0);
  const TARowSlots slots = DsSlots(rows, from, end);
  const DsCells cells(bars);
  // The four sums of the bar before; a bar without a date leaves them at 0.
  double s[4] = {0, 0, 0, 0};
  for (int i = 0; i < count && i < end; ++i) {
    double value = kDsNone;
    if (DsDated(bars, i)) {
      for (int k = 0; k < 4; ++k)
        s[k] = i < n ? DsCell(cells, i, k) + s[k]
                     : s[k] - DsCell(cells, i - n, k) + DsCell(cells, i, k);
      const bool divides = s[1] != 0.0 && s[2] != 0.0 && s[3] != 0.0;
      if (i == n - 1)
        value = divides && s[0] != 0.0 ? (s[0] / s[1]) / (s[2] / s[3]) : 0.0;
      else if (i >= n)
        value = divides ? (s[0] / s[1]) / (s[2] / s[3]) : 1.0;
    } else {
      s[0] = s[1] = s[2] = s[3] = 0.0;
    }
    if (i >= from) DsPut(slots, i, value, kDsNone, kDsNone);
  }
  return true;
}

namespace {

// A long run of the share average goes a block at a time: the shares of a block first (their
// divisions independent of each other), into a buffer that stays in the cache, then the
// average's chain over them in parts side by side.
constexpr int kShareBlock = 1 << 15;
constexpr int kShareChains = 4;

// The share of the first of bar i's two values, in percent (an even share when both are 0).
[[gnu::always_inline]] inline double Share(const DsCells& cells, int i) {
  const double x0 = DsCell(cells, i, 0), x1 = DsCell(cells, i, 1);
  return x0 + x1 == 0.0 ? 50.0 : x0 / (x0 + x1) * 100.0;
}

}  // namespace

bool TACalcExtraRatioEMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int from, int to) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  const int end = RangeEnd(bars, rows, to);
  from = std::max(from, 0);
  const TARowSlots slots = DsSlots(rows, from, end);
  const DsCells cells(bars);
  const int32_t* date = bars.Dates();
  // The average's step: the share of the first value in the two, weighted 2 against n - 1 for
  // the average of the row before.
  const double older = n - 1, whole = n + 1;
  auto write = [&slots](int i, double v) { DsPut(slots, i, v, kDsNone, kDsNone); };
  int gap = 0;     // the last bar without a date
  int first = -1;  // the first dated bar
  int seed = -1;   // where the average (re)starts
  double prev = kDsNone;
  int runEnd = 0;  // the end of the run of dated bars last found
  for (int i = 0; i < end; ++i) {
    if (i >= from && i > seed && first >= 0 && i >= first + n && !TAIsMissing(prev) &&
        runEnd <= i && date[i] != 0 && (gap == seed - 1 || i >= gap + n)) {
      // A run of dated bars, each row continuing the average of the row before as the general
      // way below would: its chain in parts side by side (the division of each row waits for
      // the row before). Tried once a run; a part it leaves unsettled goes the general way.
      runEnd = formula::detail::RunOfDates(date, i, end, [](int32_t d) { return d != 0; });
      thread_local std::vector<double> block;
      block.resize(kShareBlock);
      double* const r = block.data();
      for (int a = i; a < runEnd;) {
        const int length = std::min(kShareBlock, runEnd - a);
        int j = 0;
        const double* c0 = cells.Column(0);
        const double* c1 = cells.Column(1);
        if (c0 && c1) {
          // Two shares at a time, each lane dividing as the share alone does.
          using Pair = double __attribute__((vector_size(16)));
          for (; j + 2 <= length; j += 2) {
            Pair x0, x1;
            std::memcpy(&x0, c0 + a + j, sizeof x0);
            std::memcpy(&x1, c1 + a + j, sizeof x1);
            const Pair sum = x0 + x1;
            const Pair q = x0 / sum * 100.0;
            r[j] = sum[0] == 0.0 ? 50.0 : q[0];
            r[j + 1] = sum[1] == 0.0 ? 50.0 : q[1];
          }
        }
        for (; j < length; ++j) r[j] = Share(cells, a + j);
        auto fromBlock = [r, a, older, whole](int row, double p) {
          return (older * p + 2.0 * r[row - a]) / whole;
        };
        auto pairFromBlock = [r, a, older, whole](int r0, int r1, formula::detail::Lanes p) {
          return (older * p + 2.0 * formula::detail::Lanes{r[r0 - a], r[r1 - a]}) / whole;
        };
        int row = formula::detail::ChainsSideBySide<kShareChains>(fromBlock, write, n, a,
                                                                  a + length, prev, pairFromBlock);
        for (; row < a + length; ++row) {
          // A missing average before seeds again, as below.
          prev = TAIsMissing(prev) ? r[row - a] : fromBlock(row, prev);
          write(row, prev);
        }
        a += length;
      }
      i = runEnd - 1;
      continue;
    }
    double out = kDsNone;
    if (bars.Dates()[i] == 0) {
      gap = i;
    } else {
      if (first < 0) first = seed = i;
      const double r = Share(cells, i);
      if (gap == seed - 1 || i >= gap + n) {
        // A missing previous average (a gap just before, with a period of 1) seeds again.
        out = i == seed || TAIsMissing(prev) ? r : ((n - 1) * prev + 2.0 * r) / (n + 1);
      } else {
        seed = i + 1;
      }
    }
    prev = out;
    if (i >= from) DsPut(slots, i, first >= 0 && i >= first + n ? out : kDsNone, kDsNone, kDsNone);
  }
  return true;
}
