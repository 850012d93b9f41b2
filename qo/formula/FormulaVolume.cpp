#include "qo/formula/FormulaVolume.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qo/formula/FormulaDetail.h"
#include "qo/formula/FormulaLib.h"
#include "qo/formula/FormulaOverlay.h"

namespace {

using formula::detail::BarAt;
using formula::detail::Close;
using formula::detail::Param;
using formula::detail::RangeEnd;
using formula::detail::RowAt;

bool Valid(const TABars& bars, int i) {
  return i >= 0 && static_cast<size_t>(i) < bars.size() && TAIsValidBar(BarAt(bars, i));
}

double High(const TABars& bars, int i) { return TAGetPrice(BarAt(bars, i), 1); }
double Low(const TABars& bars, int i) { return TAGetPrice(BarAt(bars, i), 2); }
double Open(const TABars& bars, int i) {
  const int32_t o = BarAt(bars, i).open;
  return o == TA_NO_INT ? 0.0 : static_cast<double>(o);
}
// A missing volume counts as none traded.
double Volume(const TABars& bars, int i) { return TAGetPrice(BarAt(bars, i), 7); }

void WriteLine(TAValueRows& rows, int i, double v) {
  RowAt(rows, i).SetValues({v, TA_NO_VALUE, TA_NO_VALUE});
}

// Williams accumulation/distribution step of bar i against the close p before it.
double WilliamsStep(const TABars& bars, int i, double p) {
  const double c = Close(bars, i);
  if (c > p) return c - std::min(Low(bars, i), p);
  if (c < p) return c - std::max(High(bars, i), p);
  return 0.0;
}

// volume x (close - open) / (high - low), 0 for a bar without range.
double Intensity(const TABars& bars, int i) {
  const double range = High(bars, i) - Low(bars, i);
  return range == 0.0 ? 0.0 : Volume(bars, i) * (Close(bars, i) - Open(bars, i)) / range;
}

// volume x (2 close - low - high) / (high - low), 0 for a bar without range.
double AccDist(const TABars& bars, int i) {
  const double h = High(bars, i), l = Low(bars, i);
  return h == l ? 0.0 : Volume(bars, i) * (2 * Close(bars, i) - l - h) / (h - l);
}

// A cumulative step of bar i given the last usable bar p before it (-1 for none) and the last
// value written; false leaves the row unwritten and the running value as it was.
using StepFn = bool (*)(const TABars& bars, int i, int p, double last, double* out);

// The line from the first usable bar at or after startBar (first value from `first`), each later
// usable bar stepping from the last value written, so a skipped bar never breaks the line.
bool Cumulative(const TABars& bars, TAValueRows& rows, int startBar,
                double (*first)(const TABars&, int), StepFn step) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, static_cast<int>(bars.size()));
  bool started = false;
  double last = 0.0;
  int prevBar = -1;
  for (int i = std::max(startBar, 0); i < end; ++i) {
    if (!Valid(bars, i)) continue;
    double v = 0.0;
    if (!started) {
      v = first(bars, i);
      started = true;
    } else if (!step(bars, i, prevBar, last, &v)) {
      prevBar = i;
      continue;
    }
    WriteLine(rows, i, v);
    last = v;
    prevBar = i;
  }
  return true;
}

// The incremental form: continues from value 0 of the nearest earlier row that holds one.
bool CumulativeTail(const TABars& bars, TAValueRows& rows, int from, int to, StepFn step) {
  if (bars.empty() || from < 1) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int i = from; i < end; ++i) {
    if (!Valid(bars, i)) continue;
    int p = i - 1;
    while (p >= 0 && !Valid(bars, p)) --p;
    double last = TA_NO_VALUE;
    for (int r = i - 1; r >= 0 && TAIsMissing(last); --r) last = RowAt(rows, r).GetValue(0);
    // Nothing earlier to go on from: only the full form can start the line.
    if (TAIsMissing(last)) return false;
    double v = 0.0;
    if (step(bars, i, p, last, &v)) WriteLine(rows, i, v);
  }
  return true;
}

double Zero(const TABars&, int) { return 0.0; }
double One(const TABars&, int) { return 1.0; }
double VolumeTimesClose(const TABars& bars, int i) { return Volume(bars, i) * Close(bars, i); }

bool WadStep(const TABars& bars, int i, int p, double last, double* out) {
  *out = last + (p >= 0 ? WilliamsStep(bars, i, Close(bars, p)) : 0.0);
  return true;
}

bool AdStep(const TABars& bars, int i, int, double last, double* out) {
  *out = last + AccDist(bars, i);
  return true;
}

bool IntensityStep(const TABars& bars, int i, int, double last, double* out) {
  *out = last + Intensity(bars, i);
  return true;
}

bool ChangeSumStep(const TABars& bars, int i, int p, double last, double* out) {
  if (p != i - 1) return false;
  *out = last + Volume(bars, i) * (Close(bars, i) - Close(bars, p));
  return true;
}

bool PvtStep(const TABars& bars, int i, int p, double last, double* out) {
  if (p != i - 1) return false;
  const double pc = Close(bars, p);
  *out = pc == 0.0 ? last : last + (Close(bars, i) - pc) / pc * Volume(bars, i);
  return true;
}

template <bool kNegative>
bool VolumeIndexStep(const TABars& bars, int i, int p, double last, double* out) {
  if (p != i - 1) return false;
  const double pc = Close(bars, p);
  const double v = Volume(bars, i), pv = Volume(bars, p);
  const bool moves = kNegative ? pv > v : v > pv;
  *out = (pc != 0.0 && moves) ? last * (1 + (Close(bars, i) - pc) / pc) : last;
  return true;
}

// The largest multiple of the spacing within the last `count` rows up to the anchor, as a row
// index when the anchor is taken as the last row.
int AnchorRow(int anchor, int count, int spacing) {
  const int lowest = anchor - count + 1;
  int g = anchor;
  if (spacing < 1) {
    g = lowest;
  } else {
    while (g % spacing != 0 && g > lowest) --g;
  }
  return count + g - anchor - 1;
}

// True when a window sum just taken down from `before` has nearly cancelled to a value other
// than 0: it then holds the rounding of every value that ever left the window rather than the
// window's own total (fractional volumes, flows in thirds), and is added afresh. A sum below a
// thousandth of the one before is rare; sums of whole numbers cancel exactly to 0.
bool NearlyCancelled(double sum, double before) { return sum != 0.0 && sum < 1e-3 * before; }

// Adds the volume of bar m to the side its close moved against the bar before; both must be
// usable.
void TAAddVolumeBySide(const TABars& bars, int m, double* pUp, double* pDown, double* pSame) {
  if (!Valid(bars, m) || !Valid(bars, m - 1)) return;
  const double c = Close(bars, m), p = Close(bars, m - 1);
  if (c > p)
    *pUp += Volume(bars, m);
  else if (c == p)
    *pSame += Volume(bars, m);
  else
    *pDown += Volume(bars, m);
}

}  // namespace

bool TACalcVolumeMA(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                    int from, int to) {
  if (bars.empty()) return false;
  std::vector<double> work(10, 0.0);
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!Valid(bars, a)) continue;
    for (int j = 0; j < 5; ++j) {
      const int d = Param(params, j);
      if (d <= 0) continue;
      const size_t k = static_cast<size_t>(j);
      const double prev = a > 0 ? RowAt(rows, a - 1).GetValue(5 + j) : 0.0;
      double sum;
      if (a < d && !TAIsMissing(prev)) {
        sum = Volume(bars, a) + prev;
      } else if (a >= d && !TAIsMissing(prev) && Valid(bars, a - d)) {
        sum = prev - Volume(bars, a - d) + Volume(bars, a);
      } else {
        // A skipped bar sits in or just left the window, so the carried sum does not hold
        // exactly the window's bars: add the usable bars of the window afresh.
        sum = 0.0;
        for (int i = std::max(a - d + 1, 0); i <= a; ++i)
          if (Valid(bars, i)) sum += Volume(bars, i);
      }
      work[k] = a >= d - 1 ? sum / d : TA_NO_VALUE;
      work[5 + k] = sum;
    }
    RowAt(rows, a).SetValues(work);
  }
  return true;
}

bool TACalcOBV(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
               int anchor) {
  if (bars.empty()) return false;
  const int count = RangeEnd(bars, rows, static_cast<int>(bars.size()));
  if (count < 1) return true;
  RowAt(rows, 0).SetValues({0.0, TA_NO_VALUE, TA_NO_VALUE});
  // The line is walked twice rather than kept: once up to the anchor row for the offset, then
  // written re-based. Both walks add the same volumes in the same order.
  // Each step picks the change without a branch (closes move at random): u - v is u + (-v), and
  // the line never holds -0, so adding 0 for an unchanged close keeps it as is. It reads only the
  // closes and the volumes.
  const formula::detail::Prices<0> close(bars);
  const formula::detail::Prices<7> volume(bars);
  auto change = [](double c, double before, double v) {
    const uint64_t rose = 0 - static_cast<uint64_t>(c > before);
    const uint64_t fell = 0 - static_cast<uint64_t>(c < before);
    return std::bit_cast<double>((std::bit_cast<uint64_t>(v) & rose) |
                                 (std::bit_cast<uint64_t>(-v) & fell));
  };
  const int r = AnchorRow(anchor, count, Param(params, 0));
  double offset = 0.0;
  if (r >= 0 && r < count) {
    double u = 0.0;
    double before = close(0);
    for (int i = 1; i <= r; ++i) {
      const double c = close(i);
      u += change(c, before, volume(i));
      before = c;
    }
    offset = -u;
  }
  double u = 0.0;
  double before = close(0);
  for (int i = 1; i < count; ++i) {
    const double c = close(i);
    u += change(c, before, volume(i));
    before = c;
    double* out = formula::detail::ExactSlots(rows, i, 3);
    out[0] = u + offset;
    out[1] = offset;
    out[2] = 0.0;
  }
  return true;
}

bool TACalcOBVTail(const TABars& bars, TAValueRows& rows, int from, int to) {
  if (bars.empty() || from < 1) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int i = from; i < end; ++i) {
    double u = RowAt(rows, i - 1).GetValue(0);
    if (TAIsMissing(u)) return false;
    if (Close(bars, i) > Close(bars, i - 1))
      u += Volume(bars, i);
    else if (Close(bars, i) < Close(bars, i - 1))
      u -= Volume(bars, i);
    RowAt(rows, i).SetValues({u, TA_NO_VALUE, TA_NO_VALUE});
  }
  return true;
}

bool TACalcWAD(const TABars& bars, TAValueRows& rows, int startBar) {
  return Cumulative(bars, rows, startBar, Zero, WadStep);
}

bool TACalcWADTail(const TABars& bars, TAValueRows& rows, int from, int to) {
  return CumulativeTail(bars, rows, from, to, WadStep);
}

bool TACalcWADAnchored(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                       int anchor) {
  if (bars.empty()) return false;
  const int count = RangeEnd(bars, rows, static_cast<int>(bars.size()));
  if (count < 1) return true;
  RowAt(rows, 0).SetValues({0.0, 0.0, TA_NO_VALUE});
  std::vector<double> line(static_cast<size_t>(count), 0.0);
  for (int i = 1; i < count; ++i)
    line[static_cast<size_t>(i)] =
        line[static_cast<size_t>(i - 1)] + WilliamsStep(bars, i, Close(bars, i - 1));
  const int r = AnchorRow(anchor, count, Param(params, 0));
  const double offset = (r >= 0 && r < count) ? -line[static_cast<size_t>(r)] : 0.0;
  for (int i = 1; i < count; ++i) {
    const double v = line[static_cast<size_t>(i)] + offset;
    RowAt(rows, i).SetValues({v, v, 0.0});
  }
  return true;
}

bool TACalcCLVVolume(const TABars& bars, TAValueRows& rows, int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!Valid(bars, a)) continue;
    const double h = High(bars, a), l = Low(bars, a), c = Close(bars, a);
    WriteLine(rows, a, h == l ? 0.0 : Volume(bars, a) * ((c - l) - (h - c)) / (h - l));
  }
  return true;
}

bool TACalcAD(const TABars& bars, TAValueRows& rows, int startBar) {
  return Cumulative(bars, rows, startBar, AccDist, AdStep);
}

bool TACalcADTail(const TABars& bars, TAValueRows& rows, int from, int to) {
  return CumulativeTail(bars, rows, from, to, AdStep);
}

bool TACalcVR(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
              int to) {
  const int n = Param(params, 0);
  if (bars.empty() || n < 1) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int t = std::max(from, n - 1); t < end; ++t) {
    if (t < n) {
      RowAt(rows, t).SetValues(std::vector<double>(6, TA_NO_VALUE));
      continue;
    }
    // After the first window a row needs its bar and the bar before it.
    if (t > n && (!Valid(bars, t) || !Valid(bars, t - 1))) continue;
    double up = 0.0, down = 0.0, same = 0.0;
    const TAValueRowCRef prev = RowAt(rows, t - 1);
    const bool carried = t > n && !TAIsMissing(prev.GetValue(1)) &&
                         !TAIsMissing(prev.GetValue(4)) && !TAIsMissing(prev.GetValue(5));
    bool afresh = !carried;
    if (carried) {
      TAAddVolumeBySide(bars, t, &up, &down, &same);
      up += prev.GetValue(1);
      down += prev.GetValue(2);
      same += prev.GetValue(3);
      const double leaving = prev.GetValue(4);
      const int side = static_cast<int>(prev.GetValue(5));
      double* sum = side == 10 ? &up : (side == 100 ? &down : (side == 1000 ? &same : nullptr));
      if (sum) {
        const double before = *sum;
        *sum -= leaving;
        // Else a window without falls could read a huge or negative ratio instead of 1000.
        afresh = NearlyCancelled(*sum, before);
      }
    }
    if (afresh) {
      // The first window, the row before holds no window to go on from (its bars were not
      // usable), or a sum cancelled: add the whole window afresh.
      up = down = same = 0.0;
      for (int m = t; m > t - n; --m) TAAddVolumeBySide(bars, m, &up, &down, &same);
    }
    const int out = t - n + 1;
    if (!Valid(bars, t - n) || !Valid(bars, out)) continue;
    const double ratio = down + same == 0.0 ? 1000.0 : (up + same / 2) * 100 / (down + same / 2);
    const double c = Close(bars, out), p = Close(bars, t - n);
    const double side = c > p ? 10.0 : (c == p ? 1000.0 : 100.0);
    RowAt(rows, t).SetValues({ratio, up, down, same, Volume(bars, out), side});
  }
  return true;
}

bool TACalcVolumePerPrice(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                          int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max({from, Param(params, 0) - 1, 0}); a < end; ++a) {
    if (!Valid(bars, a)) continue;
    const double c = Close(bars, a);
    WriteLine(rows, a, c == 0.0 ? TA_NO_VALUE : Volume(bars, a) / c);
  }
  return true;
}

bool TACalcVolumeChangeSum(const TABars& bars, TAValueRows& rows, int startBar) {
  return Cumulative(bars, rows, startBar, VolumeTimesClose, ChangeSumStep);
}

bool TACalcVolumeChangeSumTail(const TABars& bars, TAValueRows& rows, int from, int to) {
  return CumulativeTail(bars, rows, from, to, ChangeSumStep);
}

bool TACalcEMV(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  if (bars.empty()) return false;
  const int start = std::max(from, 0);
  const int end = RangeEnd(bars, rows, to);
  if (end <= start) return true;
  std::vector<double> entries;
  entries.reserve(static_cast<size_t>(end - start));
  for (int i = start; i < end; ++i) {
    if (!Valid(bars, i) || (i > 0 && !Valid(bars, i - 1))) {
      entries.push_back(TA_NO_VALUE);
      continue;
    }
    const TAValueRowRef row = RowAt(rows, i);
    if (i == 0) {
      entries.push_back(TA_NO_VALUE);
      row.SetValue(TA_NO_VALUE, 0);
      row.SetValue(TA_NO_VALUE, 2);
      continue;
    }
    const double h = High(bars, i), l = Low(bars, i);
    const double mid = (h + l) / 2 - (High(bars, i - 1) + Low(bars, i - 1)) / 2;
    const double v = Volume(bars, i);
    const double x = v == 0.0 ? 0.0 : mid * (h - l) / v;
    row.SetValue(x, 0);
    row.SetValue(TA_NO_VALUE, 2);
    entries.push_back(x);
  }
  TASmaIntoRows(entries, 1, rows, 1, Param(params, 0), start, end);
  return true;
}

bool TACalcMFI(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
               int to) {
  const int b = Param(params, 0);
  if (bars.empty() || b < 1) return false;
  const int end = RangeEnd(bars, rows, to);
  // The typical price and the two sums of the row just written stay in registers for the next
  // row, as it would read them back: the same values in the same order.
  double carriedTp = 0.0, carriedP = 0.0, carriedN = 0.0;
  int carriedRow = -2;
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!Valid(bars, a)) continue;
    const double tp = TAGetPrice(BarAt(bars, a), 3);
    const double raw = a >= 1 ? tp * Volume(bars, a) : 0.0;
    double pos = 0.0, neg = 0.0, p = 0.0, n = 0.0;
    if (a >= 1) {
      double prevTp = carriedTp, prevP = carriedP, prevN = carriedN;
      if (carriedRow != a - 1) {
        const TAValueRowCRef prev = RowAt(rows, a - 1);
        prevTp = prev.GetValue(1);
        prevP = prev.GetValue(2);
        prevN = prev.GetValue(3);
      }
      // Up or down goes either way at random: chosen by bits, not by a branch.
      const bool up = tp > prevTp;
      pos = formula::detail::Pick(up, raw, 0.0);
      neg = formula::detail::Pick(up, 0.0, raw);
      // The flows the window's earlier rows hold, added afresh.
      auto windowSums = [&] {
        p = n = 0.0;
        for (int i = std::max(a - b + 1, 0); i < a; ++i) {
          const TAValueRowCRef r = RowAt(rows, i);
          if (!TAIsMissing(r.GetValue(4))) p += r.GetValue(4);
          if (!TAIsMissing(r.GetValue(5))) n += r.GetValue(5);
        }
      };
      if (TAIsMissing(prevP) || TAIsMissing(prevN)) {
        // A skipped row before carries no sums: the row leaving the window later then takes
        // out only what was put in.
        windowSums();
      } else {
        p = prevP;
        n = prevN;
        if (a > b) {
          const TAValueRowCRef old = RowAt(rows, a - b);
          if (!TAIsMissing(old.GetValue(4))) p -= old.GetValue(4);
          if (!TAIsMissing(old.GetValue(5))) n -= old.GetValue(5);
          // Else an idle window could read 0 or 100 instead of 50, or a sum turn negative.
          if (NearlyCancelled(p, prevP) || NearlyCancelled(n, prevN)) windowSums();
        }
      }
      p += pos;
      n += neg;
    }
    double index = TA_NO_VALUE;
    if (a >= b) index = p + n == 0.0 ? 50.0 : p / (p + n) * 100;
    double* out = formula::detail::ExactSlots(rows, a, 6);
    out[0] = index;
    out[1] = tp;
    out[2] = p;
    out[3] = n;
    out[4] = pos;
    out[5] = neg;
    carriedTp = tp;
    carriedP = p;
    carriedN = n;
    carriedRow = a;
  }
  return true;
}

bool TACalcNVI(const TABars& bars, TAValueRows& rows, int startBar) {
  return Cumulative(bars, rows, startBar, One, VolumeIndexStep<true>);
}

bool TACalcNVITail(const TABars& bars, TAValueRows& rows, int from, int to) {
  return CumulativeTail(bars, rows, from, to, VolumeIndexStep<true>);
}

bool TACalcPVI(const TABars& bars, TAValueRows& rows, int startBar) {
  return Cumulative(bars, rows, startBar, One, VolumeIndexStep<false>);
}

bool TACalcPVITail(const TABars& bars, TAValueRows& rows, int from, int to) {
  return CumulativeTail(bars, rows, from, to, VolumeIndexStep<false>);
}

bool TACalcPVT(const TABars& bars, TAValueRows& rows, int startBar) {
  return Cumulative(bars, rows, startBar, Zero, PvtStep);
}

bool TACalcPVTTail(const TABars& bars, TAValueRows& rows, int from, int to) {
  return CumulativeTail(bars, rows, from, to, PvtStep);
}

bool TACalcIntradayIntensity(const TABars& bars, TAValueRows& rows, int startBar) {
  return Cumulative(bars, rows, startBar, Intensity, IntensityStep);
}

bool TACalcIntradayIntensityTail(const TABars& bars, TAValueRows& rows, int from, int to) {
  return CumulativeTail(bars, rows, from, to, IntensityStep);
}

bool TACalcVROC(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params, int from,
                int to) {
  const int b = Param(params, 0);
  if (bars.empty() || b < 0) return false;
  const int end = RangeEnd(bars, rows, to);
  const int32_t* date = bars.Dates();
  const double* volume = bars.Volumes();
  // A missing volume counts as none traded, as TAGetPrice reads it.
  auto traded = [volume](int i) { return volume[i] == TA_NO_VALUE ? 0.0 : volume[i]; };
  // Rows already three values wide are written through the block's slots (the block's place in
  // registers, the rows written soon asked for ahead); narrower ones widen on their first write.
  const bool wide = rows.Width() >= 3;
  const TARowExactSlots slots(rows, wide ? 3 : 0);
  auto write = [&](int a, double v) {
    double* out = wide ? slots[static_cast<size_t>(a)] : formula::detail::ExactSlots(rows, a, 3);
    out[0] = v;
    out[1] = TA_NO_VALUE;
    out[2] = TA_NO_VALUE;
  };
  int a = std::max(from, 0);
  for (; a < end && a < b; ++a) write(a, TA_NO_VALUE);
  auto usable = [date](int i) { return formula::detail::UsableDate(date[i]); };
  auto one = [&](int r) {
    if (!usable(r) || !usable(r - b)) return;
    const double old = traded(r - b);
    write(r, old == 0.0 ? 0.0 : (traded(r) - old) / old * 100);
  };
#if defined(__SSE2__)
  // Two rows at a time where both bars and their lags are usable (the usual case), each lane as
  // a row alone computes it: a missing volume as 0, and 0 where the volume before was 0. The
  // usable tests are and-ed, not branched on one by one.
  if (wide) {
    const __m128d none = _mm_set1_pd(TA_NO_VALUE), zero = _mm_setzero_pd(),
                  hundred = _mm_set1_pd(100.0);
    // A long run over rows of four slots writes the pairs' whole rows straight to memory (the
    // fourth slot, past the row's three values, gets a missing value): their line is then not
    // read before it is written, which took longer than the arithmetic, and rows that would not
    // stay in the caches anyway push nothing else out of them. Shorter runs keep rows cached.
    const bool stream = rows.Width() == 4 && end - a >= formula::detail::kStreamedRows &&
                        reinterpret_cast<uintptr_t>(rows.Values(0)) % 16 == 0;
    for (; a + 2 <= end; a += 2) {
      if (!(usable(a) & usable(a + 1) & usable(a - b) & usable(a + 1 - b))) {
        one(a);
        one(a + 1);
        continue;
      }
      __m128d now = _mm_loadu_pd(volume + a), old = _mm_loadu_pd(volume + a - b);
      now = _mm_andnot_pd(_mm_cmpeq_pd(now, none), now);
      old = _mm_andnot_pd(_mm_cmpeq_pd(old, none), old);
      __m128d change = _mm_mul_pd(_mm_div_pd(_mm_sub_pd(now, old), old), hundred);
      change = _mm_andnot_pd(_mm_cmpeq_pd(old, zero), change);
      if (stream) {
        double* r0 = slots.Unfetched(static_cast<size_t>(a));
        slots.Unfetched(static_cast<size_t>(a) + 1);
        _mm_stream_pd(r0, _mm_unpacklo_pd(change, none));
        _mm_stream_pd(r0 + 2, none);
        _mm_stream_pd(r0 + 4, _mm_unpackhi_pd(change, none));
        _mm_stream_pd(r0 + 6, none);
        continue;
      }
      double* r0 = slots[static_cast<size_t>(a)];
      double* r1 = slots[static_cast<size_t>(a + 1)];
      _mm_storel_pd(r0, change);
      _mm_storeu_pd(r0 + 1, none);
      _mm_storeh_pd(r1, change);
      _mm_storeu_pd(r1 + 1, none);
    }
    if (stream) _mm_sfence();
  }
#else
  // Rows side by side where every bar of them and of their lags is usable (the usual case):
  // the divisions go two at a time, each lane as a row alone divides.
  using Pair = double __attribute__((vector_size(16)));
  constexpr int kSide = 8;
  for (; a + kSide <= end; a += kSide) {
    bool all = true;
    for (int j = 0; j < kSide; ++j) all = all && usable(a + j) && usable(a + j - b);
    if (!all) {
      for (int j = 0; j < kSide; ++j) one(a + j);
      continue;
    }
    double v[kSide];
    for (int j = 0; j < kSide; j += 2) {
      const Pair now = {traded(a + j), traded(a + j + 1)};
      const Pair old = {traded(a + j - b), traded(a + j + 1 - b)};
      const Pair change = (now - old) / old * 100;
      for (int k = 0; k < 2; ++k) v[j + k] = formula::detail::Pick(old[k] == 0.0, 0.0, change[k]);
    }
    for (int j = 0; j < kSide; ++j) write(a + j, v[j]);
  }
#endif
  for (; a < end; ++a) one(a);
  return true;
}

bool TACalcVolumeOsc(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>& params,
                     int from, int to) {
  const int n = Param(params, 0);
  if (!TACalcSimpleMA(bars, rows, {n, 0, 7}, from, to)) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!Valid(bars, a)) continue;
    const TAValueRowRef row = RowAt(rows, a);
    const double average = row.GetValue(0);
    double v = TA_NO_VALUE;
    if (a >= n - 1 && !TAIsMissing(average)) {
      const double volume = Volume(bars, a);
      // The running sum of fractional volumes keeps a rounding rest once the window traded
      // nothing: such a window reads 0, not -100.
      auto idle = [&] {
        for (int i = std::max(a - n + 1, 0); i < a; ++i)
          if (Valid(bars, i) && Volume(bars, i) != 0.0) return false;
        return true;
      };
      v = average == 0.0 || (volume == 0.0 && idle()) ? 0.0 : (volume - average) / average * 100;
    }
    row.SetValue(v, 0);
    row.SetValue(TA_NO_VALUE, 2);
  }
  return true;
}

bool TACalcPositiveExtra(const TABars& bars, TAValueRows& rows, const std::vector<int32_t>&,
                         int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!Valid(bars, a)) continue;
    const double* cells = bars.Extras(0);
    const double x = cells ? cells[a] : 0.0;
    WriteLine(rows, a, x != 0.0 ? x : TA_NO_VALUE);
  }
  return true;
}

bool TACalcExtraDiffSum(const TABars& bars, TAValueRows& rows, int from, int to) {
  if (bars.empty()) return false;
  const int end = RangeEnd(bars, rows, to);
  auto cell = [&](int a, size_t k) {
    const double* cells = bars.Extras(k);
    return cells && !TAIsMissing(cells[a]) ? cells[a] : 0.0;
  };
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!Valid(bars, a)) continue;
    // Skipped rows hold nothing: go on from the last row that holds a total.
    double last = 0.0;
    for (int r = a - 1; r >= 0; --r) {
      const double v = RowAt(rows, r).GetValue(0);
      if (!TAIsMissing(v)) {
        last = v;
        break;
      }
    }
    WriteLine(rows, a, last + cell(a, 0) - cell(a, 1));
  }
  return true;
}
