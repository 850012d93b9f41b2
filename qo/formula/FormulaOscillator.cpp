#include "qo/formula/FormulaOscillator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"

namespace {

using formula::detail::BarAt;
using formula::detail::Param;
using formula::detail::RangeEnd;
using formula::detail::RowAt;

// Rows [from, to) that have both a bar and a row.
void ClampRange(const TABars& bars, const TAValueRows& rows, int& from, int& to) {
  from = std::max(from, 0);
  to = RangeEnd(bars, rows, to);
}

int CommonCount(const TABars& bars, const TAValueRows& rows) {
  return static_cast<int>(std::min(bars.size(), rows.size()));
}

// ---- relative strength ----

struct RsiState {
  double gain = 0.0;
  double loss = 0.0;
  double rsi = TA_NO_VALUE;
};

double RsiOf(const RsiState& s, double prevRsi) {
  const double sum = s.gain + s.loss;
  return sum == 0.0 ? prevRsi : s.gain / sum * 100.0;
}

// One row of period n past its seed row, from the state of the row before, for a close that
// moved by d since that row's.
[[gnu::always_inline]] inline RsiState RsiNext(double d, int n, const RsiState& prev) {
  RsiState s;
  s.gain = prev.gain + (std::max(d, 0.0) - prev.gain) / n;
  // std::max(-d, 0.0) without the branch the compiler makes of it: the sign of a change is
  // random.
  s.loss = prev.loss + (formula::detail::Pick(d > 0.0, 0.0, -d) - prev.loss) / n;
  s.rsi = RsiOf(s, prev.rsi);
  return s;
}

// One row j of one period n, from the state of row j - 1.
RsiState RsiStep(const TABars& bars, int j, int n, const RsiState& prev) {
  RsiState s;
  if (n < 1 || j < n) return s;
  if (j == n) {
    double gains = 0.0, losses = 0.0;
    for (int m = 1; m <= n; ++m) {
      if (!TAIsValidBar(BarAt(bars, m - 1)) || !TAIsValidBar(BarAt(bars, m))) continue;
      const double d = static_cast<double>(BarAt(bars, m).close) - BarAt(bars, m - 1).close;
      if (d > 0) gains += d;
      if (d < 0) losses -= d;
    }
    s.gain = gains / n;
    s.loss = losses / n;
    s.rsi = RsiOf(s, prev.rsi);
    return s;
  }
  // A pair with an unusable bar restarts the averages from 0.
  if (!TAIsValidBar(BarAt(bars, j)) || !TAIsValidBar(BarAt(bars, j - 1))) {
    s.rsi = 0.0;
    return s;
  }
  return RsiNext(static_cast<double>(BarAt(bars, j).close) - BarAt(bars, j - 1).close, n, prev);
}

void RsiRun(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
            int to, RsiState prev[2]) {
  const int n[2] = {Param(params, 0), Param(params, 1)};
  // Past both seed rows, a row whose bar and the one before are usable takes one step of each
  // period with the states in registers; the seeds and the broken pairs go through RsiStep.
  const int steady = std::max({n[0], n[1], 0}) + 1;
  const int32_t* date = bars.Dates();
  const int32_t* close = bars.Closes();
  RsiState s0 = prev[0], s1 = prev[1];
  for (int j = from; j < to; ++j) {
    if (j >= steady && formula::detail::UsableDate(date[j]) &&
        formula::detail::UsableDate(date[j - 1])) {
      const double d = static_cast<double>(close[j]) - close[j - 1];
      s0 = n[0] >= 1 ? RsiNext(d, n[0], s0) : RsiState();
      s1 = n[1] >= 1 ? RsiNext(d, n[1], s1) : RsiState();
    } else {
      s0 = RsiStep(bars, j, n[0], s0);
      s1 = RsiStep(bars, j, n[1], s1);
    }
    double* out = formula::detail::ExactSlots(rows, j, 7);
    out[0] = s0.rsi;
    out[1] = s1.rsi;
    out[2] = TA_NO_VALUE;
    out[3] = s0.gain;
    out[4] = s1.gain;
    out[5] = s0.loss;
    out[6] = s1.loss;
  }
  prev[0] = s0;
  prev[1] = s1;
}

// ---- stochastic family ----

// Raw value of row a over n bars; `flat` is what a flat window (or a row before the span) gives.
double RawValue(const TABars& bars, int a, int n, double flat) {
  if (a < n - 1) return flat;
  // TAHighest of the highs and TALowest of the lows in one walk over the window.
  double hh = TA_HIGHEST_START, ll = TA_LOWEST_START;
  for (int i = a - n + 1; i <= a; ++i) {
    const TABarCRef b = BarAt(bars, i);
    if (!TAIsValidBar(b)) continue;
    // A price equal to the missing value reads as 0, as TAGetPrice gives it.
    const double h = b.high == TA_NO_INT ? 0.0 : static_cast<double>(b.high);
    const double l = b.low == TA_NO_INT ? 0.0 : static_cast<double>(b.low);
    // Prices are whole numbers, never NaN: max and min pick the same values as >= and <=.
    hh = std::max(hh, h);
    ll = std::min(ll, l);
  }
  if (hh == ll) return flat;
  return (BarAt(bars, a).close - ll) / (hh - ll) * 100.0;
}

// The smoothed value a row continues from. A row left unwritten (its bar had no date) would feed
// the missing value into the smoothing, so the nearest earlier stored value carries on instead.
double PreviousSmoothed(const TAValueRows& rows, int a, int line) {
  for (int r = a - 1; r >= 0; --r) {
    const double v = rows[static_cast<size_t>(r)].GetValue(line);
    if (!TAIsMissing(v)) return v;
  }
  return 50.0;
}

enum class Stoch { KD, Fast, KDJ };

// Rows from which a run of usable bars takes KD's blocks, the rows of a block and the parts of
// its chains side by side.
constexpr int kStochRun = 1 << 13;
constexpr int kStochBlock = 1 << 14;
constexpr int kStochChains = 4;

// KD's rows over [a, runEnd) of usable bars, continuing K and D from the row before (carriedK,
// carriedD of row a - 1, every bar of row a's window usable): a block at a time, its raw values
// first, then K's chain over them and D's over the Ks, each in parts side by side
// (formula::detail::ChainsSideBySide; a smoothing of s weighs the row before by (s - 1) / s, as an
// average of 2s - 1 does). Every row is the value StochRun's loop gives it; a missing K or D ends
// the run after its row. Returns the row after the last written; the carried values become its
// row's (carriedRow -2 after a missing one). Out of line: a tail update of one row never comes
// here, and its loop stays as small as before.
[[gnu::noinline]] int KDBlocks(const TABars& bars, TAValueRows& rows, int n, int s1, int s2, int a,
                               int runEnd, double& carriedK, double& carriedD, int& carriedRow) {
  const int32_t* high = bars.Highs();
  const int32_t* low = bars.Lows();
  const int32_t* close = bars.Closes();
  auto h = [high](int i) { return high[i] == TA_NO_INT ? 0.0 : static_cast<double>(high[i]); };
  auto l = [low](int i) { return low[i] == TA_NO_INT ? 0.0 : static_cast<double>(low[i]); };
  std::vector<double> raws, ks, ds, highs, lows;
  const TARowSlots slots(rows, 3);
  const size_t span = static_cast<size_t>(kStochBlock) + static_cast<size_t>(n);
  raws.resize(span);
  ks.resize(span);
  ds.resize(span);
  highs.resize(span);
  lows.resize(span);
  double* const rv = raws.data();
  // The highs' and lows' maxima and minima from the start of each stretch of n bars and to
  // its end; their places then hold the block's Ks and Ds.
  double* const hp = ks.data();
  double* const hs = ds.data();
  double* const lp = highs.data();
  double* const ls = lows.data();
  double* const kv = hp;
  double* const dv = hs;
  // The period of the average a smoothing of s goes as, for the parts' warm-up; a smoothing past
  // 2^20 rows leaves no run long enough for parts (and 2s - 1 within an int).
  auto period = [](int s) { return 2 * std::min(s, 1 << 20) - 1; };
  bool broken = false;
  while (a < runEnd && !broken) {
    const int b = a, e = std::min(runEnd, a + kStochBlock);
    // Each window's highest high and lowest low as RawValue takes them (the highest from
    // TA_HIGHEST_START, the lowest from TA_LOWEST_START), from the maxima and minima of the
    // stretches of n bars it spans, without a branch a row: the bars of the block's windows
    // are all usable.
    const int lo = b - n + 1, len = e - lo;
    for (int i = 0, at = 0; i < len; ++i, at = at + 1 == n ? 0 : at + 1) {
      hp[i] = at == 0 ? h(lo + i) : std::max(hp[i - 1], h(lo + i));
      lp[i] = at == 0 ? l(lo + i) : std::min(lp[i - 1], l(lo + i));
    }
    for (int i = len - 1; i >= 0; --i) {
      const bool last = i == len - 1 || (i + 1) % n == 0;
      hs[i] = last ? h(lo + i) : std::max(hs[i + 1], h(lo + i));
      ls[i] = last ? l(lo + i) : std::min(ls[i + 1], l(lo + i));
    }
    for (int r = b; r < e; ++r) {
      const int j = r - lo, first = j - n + 1;
      const double hh = std::max(TA_HIGHEST_START, std::max(hs[first], hp[j]));
      const double ll = std::min(TA_LOWEST_START, std::min(ls[first], lp[j]));
      rv[r - b] = hh == ll ? 50.0 : (close[r] - ll) / (hh - ll) * 100.0;
    }
    auto kStep = [rv, b, s1](int r, double prev) { return ((s1 - 1) * prev + rv[r - b]) / s1; };
    auto dStep = [kv, b, s2](int r, double prev) { return ((s2 - 1) * prev + kv[r - b]) / s2; };
    auto keepK = [kv, b](int r, double v) { kv[r - b] = v; };
    auto keepD = [dv, b](int r, double v) { dv[r - b] = v; };
    double k = carriedK;
    int r = formula::detail::ChainsSideBySide<kStochChains>(kStep, keepK, period(s1), b, e, k);
    int kEnd = e;
    for (; r < e; ++r) {
      k = kStep(r, k);
      kv[r - b] = k;
      if (TAIsMissing(k)) {
        kEnd = r + 1;
        break;
      }
    }
    double d = carriedD;
    r = formula::detail::ChainsSideBySide<kStochChains>(dStep, keepD, period(s2), b, kEnd, d);
    int dEnd = kEnd;
    for (; r < kEnd; ++r) {
      d = dStep(r, d);
      dv[r - b] = d;
      if (TAIsMissing(d)) {
        dEnd = r + 1;
        break;
      }
    }
    for (r = b; r < dEnd; ++r) {
      double* out = slots[static_cast<size_t>(r)];
      out[0] = kv[r - b];
      out[1] = dv[r - b];
      out[2] = rv[r - b];
    }
    carriedK = kv[dEnd - 1 - b];
    carriedD = dv[dEnd - 1 - b];
    carriedRow = TAIsMissing(carriedK) || TAIsMissing(carriedD) ? -2 : dEnd - 1;
    broken = dEnd < e;
    a = dEnd;
  }
  return a;
}

bool StochRun(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to, Stoch kind) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  // Smoothing periods below 1 would divide by zero; the settings never offer them.
  const int s1 = std::max(Param(params, 1), 1);
  const int s2 = std::max(Param(params, 2), 1);
  const int jMode = Param(params, 3);
  ClampRange(bars, rows, from, to);
  const int32_t* date = bars.Dates();
  const int32_t* high = bars.Highs();
  const int32_t* low = bars.Lows();
  const int32_t* close = bars.Closes();
  auto usable = [date](int i) { return formula::detail::UsableDate(date[i]); };
  // The window's highest high and lowest low as RawValue takes them, carried from the row before
  // while every bar of the window is usable: the bar entering can only raise or lower them, and
  // the window is walked afresh only when the bar leaving it held one of them.
  auto h = [high](int i) { return high[i] == TA_NO_INT ? 0.0 : static_cast<double>(high[i]); };
  auto l = [low](int i) { return low[i] == TA_NO_INT ? 0.0 : static_cast<double>(low[i]); };
  int unusable = -1;  // the last bar before the row found unusable
  for (int i = std::max(from - n + 1, 0); i < from; ++i)
    if (!usable(i)) unusable = i;
  double hh = 0.0, ll = 0.0;
  int window = -2;  // the row hh and ll belong to
  auto raw = [&](int a) {
    if (a < n - 1 || unusable > a - n) {
      window = -2;
      return RawValue(bars, a, n, 50.0);
    }
    if (window == a - 1 && h(a - n) != hh && l(a - n) != ll) {
      hh = std::max(hh, h(a));
      ll = std::min(ll, l(a));
    } else {
      hh = TA_HIGHEST_START;
      ll = TA_LOWEST_START;
      for (int i = a - n + 1; i <= a; ++i) {
        hh = std::max(hh, h(i));
        ll = std::min(ll, l(i));
      }
    }
    window = a;
    if (hh == ll) return 50.0;
    return (close[a] - ll) / (hh - ll) * 100.0;
  };
  // K and D of the row just written, for the next row as PreviousSmoothed would read them back.
  double carriedK = 0.0, carriedD = 0.0;
  int carriedRow = -2;
  for (int a = from; a < to; ++a) {
    if (kind == Stoch::KD && carriedRow == a - 1 && a > n - 1 && unusable <= a - n &&
        to - a >= kStochRun && rows.Width() >= 3 && usable(a)) {
      // A long run of usable bars continuing K and D from the row before: a block at a time.
      const int runEnd = formula::detail::RunOfDates(date, a, to, formula::detail::UsableDate);
      a = KDBlocks(bars, rows, n, s1, s2, a, runEnd, carriedK, carriedD, carriedRow);
      // The next row walks its window afresh.
      window = -2;
      --a;  // the loop's step goes to the row after the last written
      continue;
    }
    if (!usable(a)) {
      unusable = a;
      continue;
    }
    const TAValueRowRef row = RowAt(rows, a);
    const double rsv = raw(a);
    const double rsvLine = a < n - 1 ? TA_NO_VALUE : rsv;
    const bool seeded = a >= n - 1;
    if (kind == Stoch::Fast) {
      if (a < n - 2) {
        row.SetValue(TA_NO_VALUE, 0);
        row.SetValue(TA_NO_VALUE, 1);
      } else {
        const double prev = seeded ? PreviousSmoothed(rows, a, 1) : 50.0;
        row.SetValue(rsv, 0);
        row.SetValue((rsv + (s1 - 1) * prev) / s1, 1);
      }
      row.SetValue(TA_NO_VALUE, 2);
      continue;
    }
    if (a < n - 2) {
      const int lines = kind == Stoch::KDJ ? 4 : 3;
      for (int i = 0; i < lines; ++i) row.SetValue(TA_NO_VALUE, i);
      continue;
    }
    const bool carried = seeded && carriedRow == a - 1;
    const double kPrev = carried ? carriedK : seeded ? PreviousSmoothed(rows, a, 0) : 50.0;
    const double dPrev = carried ? carriedD : seeded ? PreviousSmoothed(rows, a, 1) : 50.0;
    const double k = ((s1 - 1) * kPrev + rsv) / s1;
    const double d = ((s2 - 1) * dPrev + k) / s2;
    // Only a value that is not missing is what PreviousSmoothed would read back.
    carriedRow = TAIsMissing(k) || TAIsMissing(d) ? -2 : a;
    carriedK = k;
    carriedD = d;
    if (kind == Stoch::KD) {
      double* out = formula::detail::Slots(row, 3);
      out[0] = k;
      out[1] = d;
      out[2] = rsvLine;
    } else {
      row.SetValue(k, 0);
      row.SetValue(d, 1);
      const double j = jMode == 1 ? 3 * k - 2 * d : (jMode == 2 ? 3 * d - 2 * k : TA_NO_VALUE);
      row.SetValue(j, 2);
      row.SetValue(rsvLine, 3);
    }
  }
  return true;
}

// ---- commodity channel index ----

// Typical price of bar i; an undated bar counts as 0.
double TypicalPrice(const TABarCRef b) {
  if (!TAIsDatedBar(b)) return 0.0;
  return static_cast<double>(static_cast<int64_t>(b.high) + b.low + b.close) * 0.3333333333333333;
}

// One line of period e into value `line` of the dated rows [max(f, from), to), where the average
// starts afresh at f = from - 2e + 1 (or 0). The last e typical prices and deviations are kept in
// rings, so a run costs the same whatever the length of the series.
void CciLine(const TABars& bars, TAValueRows& rows, int e, int line, int from, int to) {
  const int f = std::max(0, from - 2 * e + 1);
  if (e < 1) {
    for (int k = std::max(f, from); k < to; ++k)
      if (TAIsDatedBar(BarAt(bars, k))) RowAt(rows, k).SetValue(TA_NO_VALUE, line);
    return;
  }
  // An average needs e elements from f on; without them every row of the line is missing.
  const bool averaged = to - f >= e;
  std::vector<double> tpRing(static_cast<size_t>(e), 0.0), devRing(static_cast<size_t>(e), 0.0);
  double sum = 0.0;
  size_t slot = 0;  // i % e
  for (int i = f; i < to; ++i, slot = slot + 1 == tpRing.size() ? 0 : slot + 1) {
    const double tp = TypicalPrice(BarAt(bars, i));
    double sma = TA_NO_VALUE;
    if (averaged) {
      sum += tp;
      if (i > f + e - 1) sum -= tpRing[slot];  // the price e rows back leaves the window
      if (i >= f + e - 1) sma = sum / e;
    }
    tpRing[slot] = tp;
    devRing[slot] = std::fabs(sma - tp);
    if (i < from || !TAIsDatedBar(BarAt(bars, i))) continue;
    double v = TA_NO_VALUE;
    if (i - f + 1 >= 2 * e - 1) {
      // The deviations of rows i - e + 1 .. i, oldest first.
      double md = 0.0;
      size_t s = slot + 1 == tpRing.size() ? 0 : slot + 1;
      for (int l = 0; l < e; ++l, s = s + 1 == devRing.size() ? 0 : s + 1) md += devRing[s];
      md /= e;
      v = md == 0.0 ? 0.0 : (tp - sma) / (0.015 * md);
    }
    RowAt(rows, i).SetValue(v, line);
  }
}

}  // namespace

bool TACalcRSI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params) {
  if (bars.empty()) return false;
  RsiState prev[2];
  RsiRun(bars, rows, params, 0, CommonCount(bars, rows), prev);
  return true;
}

bool TACalcRSITail(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                   int from, int to) {
  const int longer = std::max(Param(params, 0), Param(params, 1));
  if (bars.empty() || static_cast<int>(bars.size()) < longer) return false;
  // The seed row averages the first changes afresh; only rows after it continue the smoothing.
  if (from <= 0 || from <= longer) return false;
  ClampRange(bars, rows, from, to);
  if (from > CommonCount(bars, rows)) return false;
  const int n[2] = {Param(params, 0), Param(params, 1)};
  for (int a = from; a < to; ++a) {
    // An undated bar's row keeps what the preparation gave it.
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    const TAValueRowCRef before = RowAt(rows, a - 1);
    // After an undated bar the pair is broken and the averages restart from 0 whatever the row
    // before holds; otherwise they go on from it.
    const bool pair = TAIsValidBar(BarAt(bars, a - 1));
    RsiState cur[2];
    for (int k = 0; k < 2; ++k) {
      RsiState prev;
      prev.rsi = before.GetValue(k);
      prev.gain = before.GetValue(3 + k);
      prev.loss = before.GetValue(5 + k);
      if (pair && (TAIsMissing(prev.gain) || TAIsMissing(prev.loss))) return false;
      cur[k] = RsiStep(bars, a, n[k], prev);
    }
    RowAt(rows, a).SetValues(
        {cur[0].rsi, cur[1].rsi, TA_NO_VALUE, cur[0].gain, cur[1].gain, cur[0].loss, cur[1].loss});
  }
  return true;
}

bool TACalcKD(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to) {
  return StochRun(bars, rows, params, from, to, Stoch::KD);
}

bool TACalcKDFast(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                  int from, int to) {
  return StochRun(bars, rows, params, from, to, Stoch::Fast);
}

bool TACalcKDJ(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  return StochRun(bars, rows, params, from, to, Stoch::KDJ);
}

bool TACalcRSV(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  ClampRange(bars, rows, from, to);
  for (int a = from; a < to; ++a) {
    if (!TAIsValidBar(BarAt(bars, a))) continue;
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(RawValue(bars, a, n, TA_NO_VALUE), 0);
    row.SetValue(TA_NO_VALUE, 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

bool TACalcWilliamsR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to) {
  if (bars.empty()) return false;
  ClampRange(bars, rows, from, to);
  // Each window's highest high and lowest low carry on from the row before: the bar entering
  // can only raise or lower them, and the window is walked afresh only when the bar leaving it
  // held one of them.
  struct Window {
    int n;
    int32_t hh, ll;
    int row;  // the row whose window they are; -2 for none
  };
  Window windows[3];
  for (int k = 0; k < 3; ++k) windows[k] = {Param(params, k), 0, 0, -2};
  // Only the dates, highs, lows and closes are read; the walks keep their extremes in locals.
  const int32_t* date = bars.Dates();
  const int32_t* high = bars.Highs();
  const int32_t* low = bars.Lows();
  const int32_t* close = bars.Closes();
  for (int a = from; a < to; ++a) {
    if (date[a] == 0) continue;
    double* out = formula::detail::Slots(RowAt(rows, a), 3);
    for (int k = 0; k < 3; ++k) {
      Window& w = windows[k];
      const int n = w.n;
      double v = TA_NO_VALUE;
      if (n >= 1 && a >= n - 1) {
        // Every bar of the window counts, dated or not.
        int32_t hh, ll;
        if (w.row == a - 1 && high[a - n] != w.hh && low[a - n] != w.ll) {
          hh = std::max(w.hh, high[a]);
          ll = std::min(w.ll, low[a]);
        } else {
          hh = high[a - n + 1];
          ll = low[a - n + 1];
          for (int i = a - n + 2; i <= a; ++i) {
            hh = std::max(hh, high[i]);
            ll = std::min(ll, low[i]);
          }
        }
        w.hh = hh;
        w.ll = ll;
        w.row = a;
        v = hh == ll
                ? -50.0
                : -100.0 * (static_cast<double>(hh) - close[a]) / (static_cast<double>(hh) - ll);
      }
      out[k] = v;
    }
  }
  return true;
}

bool TACalcPSY(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  if (bars.empty()) return false;
  ClampRange(bars, rows, from, to);
  for (int a = from; a < to; ++a) {
    if (!TAIsDatedBar(BarAt(bars, a))) continue;
    for (int k = 0; k < 2; ++k) {
      const int d = Param(params, k);
      double v = TA_NO_VALUE;
      if (d >= 1 && a >= d) {
        int ups = 0;
        for (int j = a - d + 1; j <= a; ++j) {
          const int32_t c = BarAt(bars, j).close, pc = BarAt(bars, j - 1).close;
          if (c != 0 && pc != 0 && c > pc) ++ups;
        }
        v = ups * 100.0 / d;
      }
      RowAt(rows, a).SetValue(v, k);
    }
  }
  return true;
}

bool TACalcCCI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  if (bars.empty()) return false;
  ClampRange(bars, rows, from, to);
  if (from >= to) return true;
  for (int line = 0; line < 3; ++line) CciLine(bars, rows, Param(params, line), line, from, to);
  return true;
}

// The ultimate oscillator's values smoothed a block at a time (128 KB of them), in parts side by
// side.
constexpr int kUltimateBlock = 1 << 14;
constexpr int kUltimateChains = 4;

bool TACalcUltimateOsc(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                       int from, int to) {
  if (bars.empty()) return false;
  ClampRange(bars, rows, from, to);
  const int64_t pa = Param(params, 0), pb = Param(params, 1), pc = Param(params, 2);
  const int64_t w = pa * pb + pc * (pa + pb);
  const int64_t longest = std::max({pa, pb, pc});
  const int first = static_cast<int>(std::max<int64_t>(from, longest));
  const int n = Param(params, 3);
  // A period of -1 would divide by zero.
  if (w <= 0 || first >= to || n == -1) return true;
  const int32_t* low = bars.Lows();
  const int32_t* high = bars.Highs();
  const int32_t* close = bars.Closes();
  const int32_t* date = bars.Dates();
  // One oscillator value per dated bar; the smoothed values fill the rows from to - 1 back.
  int count = 0;
  for (int i = first; i < to; ++i) count += date[i] != 0;
  if (count == 0) return true;
  // Bar j's buying pressure and true range against the close before it: whole numbers, so the
  // windows' sums run on from bar to bar (the newest added, the oldest taken off) and stay the
  // numbers a sum over the window gives.
  auto pressure = [&](int j) {
    const int64_t prevClose = close[j - 1];
    return close[j] - std::min<int64_t>(low[j], prevClose);
  };
  auto range = [&](int j) {
    const int64_t prevClose = close[j - 1];
    return std::max<int64_t>(high[j], prevClose) - std::min<int64_t>(low[j], prevClose);
  };
  struct Window {
    int64_t n, bp = 0, tr = 0;
  };
  Window windows[3] = {{pa}, {pb}, {pc}};
  for (Window& win : windows) {
    for (int64_t j = first - win.n + 1; j <= first; ++j) {
      win.bp += pressure(static_cast<int>(j));
      win.tr += range(static_cast<int>(j));
    }
  }
  // The pressures and ranges of the last bars (at least the longest window's), so the bar
  // leaving a window is not worked out again for each window.
  size_t ringSize = 1;
  while (ringSize < static_cast<size_t>(longest) + 1) ringSize *= 2;
  const size_t mask = ringSize - 1;
  thread_local std::vector<int64_t> rings;
  rings.resize(2 * ringSize);
  int64_t* const bpRing = rings.data();
  int64_t* const trRing = bpRing + ringSize;
  for (int64_t j = std::max<int64_t>(first - longest + 1, 1); j <= first; ++j) {
    bpRing[static_cast<size_t>(j) & mask] = pressure(static_cast<int>(j));
    trRing[static_cast<size_t>(j) & mask] = range(static_cast<int>(j));
  }
  auto ratio = [](const Window& win) {
    if (win.n <= 0 || win.tr == 0) return 0.0;
    return static_cast<double>(win.bp) / static_cast<double>(win.tr);
  };
  // The exponential average of the values in the order they come, seeded with the first. The
  // values go a block at a time into a buffer that stays in the cache, and each block's average
  // then runs in parts side by side (each row's division waits for the row before).
  const double older = n - 1, whole = n + 1;
  const int lowest = std::max(from - 1, 0);
  thread_local std::vector<double> block;
  block.resize(kUltimateBlock);
  double* const u = block.data();
  double smooth = 0.0;
  int k = 0;  // values before the block
  int i = first;
  while (i < to) {
    int filled = 0;
    for (; i < to && filled < kUltimateBlock; ++i) {
      if (i > first) {
        const int64_t bpNew = pressure(i), trNew = range(i);
        for (Window& win : windows) {
          if (win.n <= 0) continue;
          const size_t old = static_cast<size_t>(i - win.n) & mask;
          win.bp += bpNew - bpRing[old];
          win.tr += trNew - trRing[old];
        }
        bpRing[static_cast<size_t>(i) & mask] = bpNew;
        trRing[static_cast<size_t>(i) & mask] = trNew;
      }
      if (date[i] == 0) continue;
      const double ga = ratio(windows[0]), gb = ratio(windows[1]), gc = ratio(windows[2]);
      u[filled++] =
          (pb * pc * ga + pa * pc * gb + pa * pb * gc) * 100.0 / static_cast<double>(w);
    }
    const int base = to - count + k;  // the row of the block's first value
    auto put = [&rows, base, lowest](int j, double v) {
      if (base + j >= lowest) formula::detail::Slots(RowAt(rows, base + j), 1)[0] = v;
    };
    auto step = [u, older, whole](int j, double prev) { return (older * prev + 2 * u[j]) / whole; };
    int j = 0;
    if (k == 0 && filled > 0) {
      smooth = u[0];
      put(0, smooth);
      j = 1;
    }
    j = formula::detail::ChainsSideBySide<kUltimateChains>(step, put, n, j, filled, smooth);
    for (; j < filled; ++j) {
      smooth = step(j, smooth);
      put(j, smooth);
    }
    k += filled;
  }
  return true;
}

bool TACalcUltimateOscTail(const TABars&, TAValueRows&, const std::vector<int32_t>&, int, int) {
  return false;
}

bool TACalcBodyPosition(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                        int from, int to) {
  if (bars.empty()) return false;
  const int p0 = Param(params, 0);
  if (p0 == 0) return true;
  from = std::max(from, p0 - 1);
  ClampRange(bars, rows, from, to);
  for (int a = from; a < to; ++a) {
    const TABarCRef b = BarAt(bars, a);
    if (!TAIsValidBar(b) || b.close == 0) continue;
    const int64_t range = static_cast<int64_t>(b.high) - b.low;
    const int64_t num = static_cast<int64_t>(b.close) + b.high - b.low - b.open;
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(
        range == 0 ? 50.0 : static_cast<double>(num) / static_cast<double>(2 * range) * 100.0, 0);
    row.SetValue(0.0, 1);
    row.SetValue(0.0, 2);
  }
  return true;
}

bool TACalcHighReach(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to) {
  if (bars.empty()) return false;
  const int first = Param(params, 0) - 1;
  // Row 0 has no previous close.
  int start = std::max({from, first, 1});
  int end = to;
  ClampRange(bars, rows, start, end);
  for (int a = start; a < end; ++a) {
    const TABarCRef b = BarAt(bars, a);
    const TABarCRef p = BarAt(bars, a - 1);
    if (!TAIsValidBar(b) || !TAIsValidBar(p)) continue;
    const int64_t up = static_cast<int64_t>(b.high) - p.close;
    const int64_t tr =
        std::max({static_cast<int64_t>(b.high) - b.low, up, static_cast<int64_t>(p.close) - b.low});
    const TAValueRowRef row = RowAt(rows, a);
    row.SetValue(tr == 0 ? 0.0 : static_cast<double>(up) / static_cast<double>(tr) * 100.0, 0);
    row.SetValue(TA_NO_VALUE, 1);
    row.SetValue(TA_NO_VALUE, 2);
  }
  const int lead = std::min(first, static_cast<int>(rows.size()));
  for (int a = 0; a < lead; ++a)
    for (int i = 0; i < 3; ++i) RowAt(rows, a).SetValue(TA_NO_VALUE, i);
  return true;
}
