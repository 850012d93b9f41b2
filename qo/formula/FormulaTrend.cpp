#include "qo/formula/FormulaTrend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"

namespace {

using formula::detail::Param;
using formula::detail::RangeEnd;
using formula::detail::Single;
using formula::detail::SmaStepIntoRow;

size_t U(int i) { return static_cast<size_t>(i); }

// ---- directional movement ----

// The smoothed sums and ADX carried from row to row.
struct DMState {
  float plus = 0.0f;
  float minus = 0.0f;
  float range = 0.0f;
  double adx = 0.0;
};

// The prices of bar i a step reads, straight from the bars' columns.
struct DMColumns {
  const int32_t* high;
  const int32_t* low;
  const int32_t* close;
};

// One row from bar i - 1 to bar i into out (the row's seven values).
[[gnu::always_inline]] inline void DMIStep(const DMColumns& c, int i, float n, DMState& s,
                                           double* out) {
  const int32_t curHigh = c.high[i], curLow = c.low[i];
  double up = static_cast<double>(curHigh) - c.high[i - 1];
  double down = static_cast<double>(c.low[i - 1]) - curLow;
  if (up < 0) up = 0;
  if (down < 0) down = 0;
  // Which way a bar moved more goes either way at random: picked by bits, not by a branch.
  const double plusDM = formula::detail::Pick(up > down, up, 0.0);
  const double minusDM = formula::detail::Pick(down > up, down, 0.0);
  const double pc = c.close[i - 1];
  double tr = static_cast<double>(curHigh) - curLow;
  if (pc > curHigh)
    tr = pc - curLow;
  else if (pc < curLow)
    tr = curHigh - pc;
  const float trf = Single(tr);

  // Both lines come from the single-precision sums that are stored, so a run continued from the
  // stored sums draws the same lines.
  s.plus = Single(s.plus + (plusDM - s.plus) / n);
  s.minus = Single(s.minus + (minusDM - s.minus) / n);
  s.range = Single(s.range + (trf - s.range) / n);
  // A zero range only comes from zero prices; no movement then.
  const double range = s.range;
  const double plusDI = range != 0.0 ? s.plus * 100.0 / range : 0.0;
  const double minusDI = range != 0.0 ? s.minus * 100.0 / range : 0.0;

  const double sum = plusDI + minusDI;
  const float dx = sum != 0.0 ? Single(std::fabs(plusDI - minusDI) * 100.0 / sum) : 0.0f;
  s.adx = s.adx + (dx - s.adx) / n;

  out[0] = plusDI;
  out[1] = minusDI;
  out[2] = s.adx;
  out[3] = s.adx;
  out[4] = s.plus;
  out[5] = s.minus;
  out[6] = s.range;
}

// Shared body of TACalcDMI (any bar) and TACalcDMIDiff (valid bars only).
bool CalcDMI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int start,
             int end, bool validOnly) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  start = std::max(start, 0);
  end = RangeEnd(bars, rows, end);
  const float nf = static_cast<float>(n);
  DMState s;
  int first = start;
  if (start == 0) {
    if (validOnly && !TAIsValidBar(bars[0])) return false;
    if (end <= 0) return true;
    const double seed = bars[0].close * 0.0001;
    s.plus = s.minus = Single(seed);
    s.range = Single(seed * 5.0);
    s.adx = 20.0;
    const TAValueRowRef row = rows[0];
    row.SetValue(s.adx, 3);
    row.SetValue(s.plus, 4);
    row.SetValue(s.minus, 5);
    row.SetValue(s.range, 6);
    first = 1;
  } else {
    if (static_cast<int>(bars.size()) < n || start > static_cast<int>(rows.size())) return false;
    const TAValueRowCRef prev = rows[U(start - 1)];
    // A row that was never computed (a skipped bar) has nothing to go on from.
    for (int k = 3; k <= 6; ++k)
      if (TAIsMissing(prev.GetValue(k))) return false;
    s.adx = prev.GetValue(3);
    s.plus = Single(prev.GetValue(4));
    s.minus = Single(prev.GetValue(5));
    s.range = Single(prev.GetValue(6));
  }
  // Room for the seven values first, as the first row written would make it: the rows are then
  // written through the block's slots.
  if (first < end && rows.Width() < 7) rows.ReserveValues(7);
  const TARowSlots slots(rows, 7);
  const DMColumns columns{bars.Highs(), bars.Lows(), bars.Closes()};
  const int32_t* date = bars.Dates();
  for (int i = first; i < end; ++i) {
    if (validOnly &&
        !(formula::detail::UsableDate(date[i]) && formula::detail::UsableDate(date[i - 1])))
      continue;
    DMIStep(columns, i, nf, s, slots[U(i)]);
  }
  for (int i = start; i < std::min(end, n - 1); ++i)
    for (int k = 0; k <= 2; ++k) rows[U(i)].SetValue(TA_NO_VALUE, k);
  return true;
}

// ---- true range ----

// True range of bar a against the close lag bars back into values 0-2 of its row; rows of
// unusable bars (or whose earlier bar is unusable) are left as they are.
void TrueRangeRow(const TABars& bars, TAValueRows& rows, int a, int lag) {
  const TABarCRef bar = bars[U(a)];
  if (!TAIsValidBar(bar)) return;
  // 64-bit: the differences of two 32-bit prices do not overflow.
  const int64_t hl = static_cast<int64_t>(bar.high) - bar.low;
  int64_t tr = hl;
  if (a >= lag) {
    const TABarCRef prev = bars[U(a - lag)];
    if (!TAIsValidBar(prev)) return;
    const int64_t pc = prev.close;
    tr = std::max({hl, std::abs(pc - bar.high), std::abs(pc - bar.low)});
  }
  const TAValueRowRef row = rows[U(a)];
  row.SetValue(static_cast<double>(tr), 0);
  row.SetValue(TA_NO_VALUE, 1);
  row.SetValue(TA_NO_VALUE, 2);
}

}  // namespace

bool TACalcDMI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int start,
               int end) {
  return CalcDMI(bars, rows, params, start, end, false);
}

bool TACalcDMIDiff(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                   int start, int end) {
  if (!CalcDMI(bars, rows, params, start, end, true)) return false;
  const int n = Param(params, 0);
  end = RangeEnd(bars, rows, end);
  for (int i = std::max({start, n - 1, 0}); i < end; ++i) {
    const TAValueRowRef row = rows[U(i)];
    const double plusDI = row.GetValue(0);
    const double minusDI = row.GetValue(1);
    // Skipped rows keep what they had.
    if (!TAIsValidBar(bars[U(i)]) || TAIsMissing(plusDI) || TAIsMissing(minusDI)) continue;
    row.SetValue(plusDI - minusDI, 0);
    row.SetValue(plusDI, 1);
    row.SetValue(minusDI, 2);
  }
  return true;
}

// ---- average true range ----

void TATrueRange(const TABars& bars, TAValueRows& rows, int start, int end, int lag) {
  lag = std::max(lag, 1);
  end = RangeEnd(bars, rows, end);
  for (int a = std::max(start, 0); a < end; ++a) TrueRangeRow(bars, rows, a, lag);
}

bool TACalcATR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int start,
               int end) {
  const int b = Param(params, 0);
  if (bars.empty() || b < 1) return false;
  start = std::max(start, 0);
  end = RangeEnd(bars, rows, end);
  // One pass: row i's range reads only its bars and its average only the rows before it, so
  // each row's average can follow its range at once.
  for (int i = start; i < end; ++i) {
    TrueRangeRow(bars, rows, i, 1);
    SmaStepIntoRow(rows, i, 0, 0, b, rows[U(i)].GetValue(0));
  }
  return true;
}

// ---- mass index ----

bool TACalcMassIndex(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int start, int end) {
  const int b = Param(params, 0);
  const int c = Param(params, 1);
  if (bars.empty() || b < 1 || c < 1) return false;
  end = RangeEnd(bars, rows, end);
  const int firstIndex = b + c - 1;
  for (int a = std::max(start, 0); a < end; ++a) {
    const TABarCRef bar = bars[U(a)];
    if (!TAIsValidBar(bar)) continue;
    const double range = static_cast<double>(bar.high) - bar.low;
    double e1 = range;
    double e2 = range;
    if (a > 0) {
      const TAValueRowCRef prev = rows[U(a - 1)];
      e1 = ((b - 1) * prev.GetValue(1) + 2 * range) / (b + 1);
      e2 = ((b - 1) * prev.GetValue(2) + 2 * e1) / (b + 1);
    }
    const double ratio = e2 != 0.0 ? e1 / e2 : 0.0;
    double index = TA_NO_VALUE;
    if (a == firstIndex) {
      index = ratio;
      for (int r = b; r < a; ++r) index += rows[U(r)].GetValue(3);
    } else if (a > firstIndex) {
      index = rows[U(a - 1)].GetValue(0) - rows[U(a - c)].GetValue(3) + ratio;
    }
    const TAValueRowRef row = rows[U(a)];
    row.SetValue(index, 0);
    row.SetValue(e1, 1);
    row.SetValue(e2, 2);
    row.SetValue(ratio, 3);
  }
  return true;
}

// ---- vertical horizontal filter ----

bool TACalcVHF(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int start,
               int end) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  // A bar without a date or a close takes no part: its zero close would otherwise become the
  // window's lowest close and its change would count twice the distance to it.
  auto usable = [&bars](int i) {
    const TABarCRef bar = bars[U(i)];
    return TAIsValidBar(bar) && bar.close != TA_NO_INT;
  };
  start = std::max(start, 0);
  end = RangeEnd(bars, rows, end);
  // The absolute change from the previous usable close into value 1 (0 for the first usable
  // bar); the walk back crosses only the skipped bars, so a tail run reads as a full one.
  for (int i = start; i < end; ++i) {
    if (!usable(i)) continue;
    int prev = i - 1;
    while (prev >= 0 && !usable(prev)) --prev;
    const double change = prev >= 0
                              ? std::trunc(std::fabs(static_cast<double>(bars[U(i)].close) -
                                                     static_cast<double>(bars[U(prev)].close)))
                              : 0.0;
    rows[U(i)].SetValue(change, 1);
  }
  for (int a = start; a < std::min(end, n); ++a)
    if (usable(a)) rows[U(a)].SetValue(TA_NO_VALUE, 0);
  // The window of rows a - n + 1 .. a slides on: its usable closes' extremes in two queues of
  // bar indices (each close below the last, or above it), its changes in a running sum. The
  // changes are whole numbers, so the sum is the one a fresh sum over the window gives.
  const int first = std::max(start, n);
  if (first >= end) return true;
  auto close = [&bars](int i) { return static_cast<double>(bars[U(i)].close); };
  auto change = [&rows](int i) { return static_cast<int64_t>(rows[U(i)].GetValue(1)); };
  if (end - first <= 4) {
    // A few newest rows: each window summed afresh costs less than setting up the queues.
    for (int a = first; a < end; ++a) {
      if (!usable(a)) continue;
      double hi = close(a), lo = hi;
      int64_t total = 0;
      for (int i = a - n + 1; i <= a; ++i) {
        if (!usable(i)) continue;
        hi = std::max(hi, close(i));
        lo = std::min(lo, close(i));
        total += change(i);
      }
      rows[U(a)].SetValue(total != 0 ? std::fabs(hi - lo) / static_cast<double>(total) : 1.0, 0);
    }
    return true;
  }
  std::vector<int> highs, lows;
  size_t highFront = 0, lowFront = 0;
  int64_t sum = 0;
  auto enter = [&](int i) {
    if (!usable(i)) return;
    sum += change(i);
    while (highs.size() > highFront && close(highs.back()) <= close(i)) highs.pop_back();
    highs.push_back(i);
    while (lows.size() > lowFront && close(lows.back()) >= close(i)) lows.pop_back();
    lows.push_back(i);
  };
  for (int i = first - n + 1; i < first; ++i) enter(i);
  for (int a = first; a < end; ++a) {
    const int leaving = a - n;
    if (leaving >= first - n + 1 && usable(leaving)) sum -= change(leaving);
    while (highFront < highs.size() && highs[highFront] <= leaving) ++highFront;
    while (lowFront < lows.size() && lows[lowFront] <= leaving) ++lowFront;
    enter(a);
    if (!usable(a)) continue;
    const double hi = close(highs[highFront]), lo = close(lows[lowFront]);
    rows[U(a)].SetValue(sum != 0 ? std::fabs(hi - lo) / static_cast<double>(sum) : 1.0, 0);
  }
  return true;
}

// ---- close breakout ----

bool TACalcBreakoutState(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                         int start, int end) {
  const int b = Param(params, 0);
  // The window reaches back b rows; without one there is nothing to break out of.
  if (bars.empty() || b < 1) return false;
  end = RangeEnd(bars, rows, end);
  for (int a = std::max(start, 0); a < end; ++a) {
    const TABarCRef bar = bars[U(a)];
    if (!TAIsValidBar(bar)) continue;
    const double close = bar.close;
    const TAValueRowRef row = rows[U(a)];
    if (a < b) {
      row.SetValue(close, 0);
      row.SetValue(close, 1);
      row.SetValue(3.0, 2);
      continue;
    }
    const TAValueRowCRef base = rows[U(a - b)];
    double hi = std::max({base.GetValue(0), base.GetValue(1), -1.0});
    double lo = std::min({base.GetValue(0), base.GetValue(1), 100000000.0});
    for (int r = a - b + 1; r < a; ++r) {
      const double v = rows[U(r)].GetValue(1);
      hi = std::max(hi, v);
      lo = std::min(lo, v);
    }
    const TAValueRowCRef prev = rows[U(a - 1)];
    double state = prev.GetValue(2);
    if (close > hi)
      state = 1.0;
    else if (close < lo)
      state = 2.0;
    row.SetValue(prev.GetValue(1), 0);
    row.SetValue(close, 1);
    row.SetValue(state, 2);
  }
  return true;
}

// ---- n-line break ----

namespace {

void SetLineRow(TAValueRowRef row, double top, double bottom, double dir, double lineStart,
                double lineEnd, double drew) {
  row.SetValues({top, bottom, dir, lineStart, lineEnd, drew});
}

void SetMissingRow(TAValueRowRef row) { row.SetValues(std::vector<double>(6, TA_NO_VALUE)); }

// Lowest (or highest) of the line ends over n line rows searched back from row a - 1. A search
// that reaches row 0 without a line row takes row 0 as it is.
double SearchLines(const TAValueRows& rows, int a, int n, bool lowest) {
  double result = lowest ? 100000000.0 : -100000000.0;
  int from = a - 1;
  for (int k = 0; k < n && from >= 0; ++k) {
    int r = from;
    while (r > 0 && rows[U(r)].GetValue(5) != 1.0) --r;
    const double v3 = rows[U(r)].GetValue(3);
    const double v4 = rows[U(r)].GetValue(4);
    result = lowest ? std::min({result, v3, v4}) : std::max({result, v3, v4});
    from = r - 1;
  }
  return result;
}

// The lines from row `from` on; stops at the first bar that is not valid.
void TAThreeLineBreakLines(const TABars& bars, TAValueRows& rows, int n, int from, int end) {
  for (int a = std::max(from, 1); a < end; ++a) {
    const TABarCRef bar = bars[U(a)];
    if (!TAIsValidBar(bar)) return;
    const TAValueRowRef row = rows[U(a)];
    if (bar.close == TA_NO_INT) {
      SetMissingRow(row);
      continue;
    }
    const double c = bar.close;
    const double x3 = rows[U(a - 1)].GetValue(3);
    const double x4 = rows[U(a - 1)].GetValue(4);
    if (x3 < x4) {
      if (c > x4) {
        SetLineRow(row, c, x4, 1, x4, c, 1);
      } else if (c < SearchLines(rows, a, n, true)) {
        SetLineRow(row, x3, c, 2, x3, c, 1);
      } else {
        SetLineRow(row, x4, x4, 3, x3, x4, -1);
      }
    } else if (x3 > x4) {
      if (c < x4) {
        SetLineRow(row, x4, c, 2, x4, c, 1);
      } else if (c > SearchLines(rows, a, n, false)) {
        SetLineRow(row, c, x3, 1, x3, c, 1);
      } else {
        SetLineRow(row, x4, x4, 3, x3, x4, -1);
      }
    } else {
      SetLineRow(row, x3, x3, 3, x3, x4, -1);
    }
  }
}

// The rows before the first line: the first close, the closes equal to it, and the first close
// that differs, which draws the first line. Answers the number of rows written (it stops at the
// first bar that is not valid), or -1 when the first bar is not valid.
int TAThreeLineBreakSeed(const TABars& bars, TAValueRows& rows, int end) {
  if (end <= 0 || !TAIsValidBar(bars[0])) return -1;
  bool haveFirst = false;
  double f = 0.0;
  for (int i = 0; i < end; ++i) {
    const TABarCRef bar = bars[U(i)];
    if (!TAIsValidBar(bar)) return i;
    const TAValueRowRef row = rows[U(i)];
    if (!haveFirst) {
      if (bar.close == TA_NO_INT) {
        SetMissingRow(row);
      } else {
        haveFirst = true;
        f = bar.close;
        SetLineRow(row, f, f, 3, TA_NO_VALUE, TA_NO_VALUE, -1);
      }
      continue;
    }
    if (bar.close == TA_NO_INT) {
      SetLineRow(row, f, f, 3, TA_NO_VALUE, TA_NO_VALUE, -1);
      continue;
    }
    const double d = bar.close;
    if (d == f) {
      SetLineRow(row, d, d, 3, TA_NO_VALUE, TA_NO_VALUE, -1);
      continue;
    }
    SetLineRow(row, std::max(f, d), std::min(f, d), d > f ? 1 : 2, f, d, 1);
    return i + 1;
  }
  return end;
}

bool LineBreakFull(const TABars& bars, TAValueRows& rows, int n, int end) {
  const int seeded = TAThreeLineBreakSeed(bars, rows, end);
  if (seeded < 0) return false;
  TAThreeLineBreakLines(bars, rows, n, seeded, end);
  return true;
}

}  // namespace

bool TACalcLineBreak(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int start, int end) {
  const int n = Param(params, 0);
  if (bars.empty() || n <= 0) return false;
  end = RangeEnd(bars, rows, end);
  if (start > 0) {
    if (start >= end) return true;
    const TAValueRowCRef prev = rows[U(start - 1)];
    if (!TAIsMissing(prev.GetValue(3)) && !TAIsMissing(prev.GetValue(4))) {
      TAThreeLineBreakLines(bars, rows, n, start, end);
      return true;
    }
  }
  return LineBreakFull(bars, rows, n, end);
}
