// The indicator formulas over 1M bars of a fixed pseudo-random walk: each formula's full run in
// ns per bar beside TA-Lib's function for the same indicator and window, both run on the same
// bars in the same rounds (when the peer is built: -DQO_TALIB_PEER=ON), held to its own target
// (at most 1.5 times TA-Lib's time in every round, printed beside it; where TA-Lib has no function
// for the indicator, the one doing the nearest work is shown for scale); the indicator's row
// preparation against 10 ns per bar; and each formula's tail update (the newest row) at 10k and
// at 1M bars, which must cost the same. The build without the peer holds its figures to TA-Lib's
// best runs saved by the build with it (--talib_save=FILE there, --talib_from=FILE here).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "qo/formula/FormulaMomentum.h"
#include "qo/formula/FormulaDataSeries.h"
#include "qo/formula/FormulaOscillator.h"
#include "qo/formula/FormulaOverlay.h"
#include "qo/formula/FormulaTrend.h"
#include "qo/formula/FormulaVolume.h"
#include "qo/formula/ParamSet.h"
#include "qo/formula/TABar.h"
#include "qo/ta/TAIndicator.h"

#if defined(QO_TALIB_PEER)
#include "ta_libc.h"
#endif
namespace {

constexpr int kBig = 1000000;
constexpr int kSmall = 10000;

// A random walk of integer prices (a fixed seed, so every run reads the same bars).
TABars MakeBars(int n) {
  TABars bars;
  bars.reserve(static_cast<size_t>(n));
  uint64_t x = 0x9E3779B97F4A7C15ull;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  int32_t close = 100000;
  for (int i = 0; i < n; ++i) {
    const int32_t open = close;
    close = std::max<int32_t>(1000, close + static_cast<int32_t>(next() % 401) - 200);
    const int32_t high = std::max(open, close) + static_cast<int32_t>(next() % 100);
    const int32_t low = std::min(open, close) - static_cast<int32_t>(next() % 100);
    const double volume = static_cast<double>(1000 + next() % 50000);
    bars.emplace_back(20000101 + i / 1000, i % 1000, open, high, low, close, volume);
  }
  // As a chart's loader does once the bars are in.
  bars.SettleColumns();
  return bars;
}

const TABars& Bars(int n) {
  static const TABars big = MakeBars(kBig);
  static const TABars small(big.begin(), big.begin() + kSmall);
  return n == kBig ? big : small;
}

// Rows as the indicator prepares them: the bar's date and time, four missing values.
TAValueRows Prepared(const TABars& bars) {
  TAValueRows rows(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    rows[i].date = bars[i].date;
    rows[i].time = bars[i].time;
    rows[i].values.assign(4, TA_NO_VALUE);
  }
  return rows;
}

using Run = bool (*)(const TABars&, TAValueRows&, int from, int to);

// The bars as TA-Lib reads them: a column of doubles per price.
struct PeerBars {
  std::vector<double> open, high, low, close, volume;
};

const PeerBars& PeerInput() {
  static const PeerBars input = [] {
    const TABars& bars = Bars(kBig);
    PeerBars p;
    for (size_t i = 0; i < bars.size(); ++i) {
      p.open.push_back(bars[i].open);
      p.high.push_back(bars[i].high);
      p.low.push_back(bars[i].low);
      p.close.push_back(bars[i].close);
      p.volume.push_back(bars[i].volume);
    }
    return p;
  }();
  return input;
}

// TA-Lib's output lines, as many as its widest function here writes.
struct PeerOut {
  std::vector<double> a = std::vector<double>(kBig), b = std::vector<double>(kBig),
                      c = std::vector<double>(kBig);
};

// One run of TA-Lib's function over all bars; false when it failed.
using PeerRun = bool (*)(const PeerBars&, PeerOut&);

// What a formula's time may be at most, in times TA-Lib's, in every round.
constexpr double kTarget = 1.5;

// Where TA-Lib has no function for the indicator, the one doing the nearest work is run beside
// it for scale, with no target.
constexpr double kScaleOnly = 0.0;

struct Formula {
  const char* name;
  Run run;
  PeerRun peer;
  const char* peerCall;          // TA-Lib's function and arguments, for the table
  const char* note;              // where the two compute different things
  double target = kTarget;  // ours / TA-Lib at most, in every round; kScaleOnly: none
};

#if defined(QO_TALIB_PEER)
constexpr bool kPeer = true;
constexpr int kLast = kBig - 1;
// Each peer call's begin index and element count: the count is checked after the first call.
int g_beg = 0, g_count = 0;
#define QO_PEER(call) [](const PeerBars& in, PeerOut& out) { return (call) == TA_SUCCESS; }
#else
constexpr bool kPeer = false;
#define QO_PEER(call) nullptr
#endif

const CTAParamSet& SarParams() {
  static const CTAParamSet set(0, 0, "SAR", {2, 2, 2}, {});
  return set;
}

// The bandwidth's bands live in rows of their own, kept between runs as the indicator keeps
// them: one set per bar count.
TAValueRows& BandRows(const TABars& bars) {
  static std::map<size_t, TAValueRows> rows;
  return rows[bars.size()];
}

// The bars as a data series: value cells from the price columns (volume, close, high, low),
// made once per bar count on the first run, which is not timed.
const TABars& SeriesOf(const TABars& b) {
  static std::map<size_t, TABars> made;
  auto it = made.find(b.size());
  if (it != made.end()) return it->second;
  TABars s(b.begin(), b.end());
  for (size_t i = 0; i < s.size(); ++i)
    s[i].extra = {b[i].volume, static_cast<double>(b[i].close), static_cast<double>(b[i].high),
                  static_cast<double>(b[i].low)};
  s.SettleColumns();
  return made.emplace(b.size(), std::move(s)).first->second;
}

const Formula kFormulas[] = {
    {"SMA20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcSimpleMA(b, r, {20, 0, 0}, f, t);
     },
     QO_PEER(TA_SMA(0, kLast, in.close.data(), 20, &g_beg, &g_count, out.a.data())),
     "SMA(close, 20)", ""},
    {"EMA20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcExpMA(b, r, {20, 1, 0}, f, t);
     },
     QO_PEER(TA_EMA(0, kLast, in.close.data(), 20, &g_beg, &g_count, out.a.data())),
     "EMA(close, 20)", ""},
    {"WMA20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcWeightedMA(b, r, {20, 2, 0}, f, t);
     },
     QO_PEER(TA_WMA(0, kLast, in.close.data(), 20, &g_beg, &g_count, out.a.data())),
     "WMA(close, 20)", ""},
    {"RSI14",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return f == 0 ? TACalcRSI(b, r, {14, 0}) : TACalcRSITail(b, r, {14, 0}, f, t);
     },
     QO_PEER(TA_RSI(0, kLast, in.close.data(), 14, &g_beg, &g_count, out.a.data())),
     "RSI(close, 14)", ""},
    {"KD9",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcKD(b, r, {9, 3, 3}, f, t);
     },
     QO_PEER(TA_STOCH(0, kLast, in.high.data(), in.low.data(), in.close.data(), 9, 3,
                      TA_MAType_SMA, 3, TA_MAType_SMA, &g_beg, &g_count, out.a.data(),
                      out.b.data())),
     "STOCH(9, 3 SMA, 3 SMA)", "same window; K and D smoothed on from the previous row"},
    {"Bollinger20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcBollinger(b, r, {20, 200, 200, 1}, 0, f, t);
     },
     QO_PEER(TA_BBANDS(0, kLast, in.close.data(), 20, 2.0, 2.0, TA_MAType_SMA, &g_beg, &g_count,
                       out.a.data(), out.b.data(), out.c.data())),
     "BBANDS(close, 20, 2, 2, SMA)", ""},
    {"ATR14",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcATR(b, r, {14}, f, t); },
     QO_PEER(TA_ATR(0, kLast, in.high.data(), in.low.data(), in.close.data(), 14, &g_beg,
                    &g_count, out.a.data())),
     "ATR(14)", "simple average of the true range vs Wilder's"},
    {"DMI14",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcDMI(b, r, {14}, f, t); },
     QO_PEER(TA_ADX(0, kLast, in.high.data(), in.low.data(), in.close.data(), 14, &g_beg,
                    &g_count, out.a.data())),
     "ADX(14)", "+DI, -DI and ADX in single precision vs ADX alone"},
    {"CCI14",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcCCI(b, r, {14, 0, 0}, f, t);
     },
     QO_PEER(TA_CCI(0, kLast, in.high.data(), in.low.data(), in.close.data(), 14, &g_beg,
                    &g_count, out.a.data())),
     "CCI(14)", ""},
    {"WilliamsR14",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcWilliamsR(b, r, {14, 0, 0}, f, t);
     },
     QO_PEER(TA_WILLR(0, kLast, in.high.data(), in.low.data(), in.close.data(), 14, &g_beg,
                      &g_count, out.a.data())),
     "WILLR(14)", ""},
    {"OBV",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return f == 0 ? TACalcOBV(b, r, {0}, t - 1) : TACalcOBVTail(b, r, f, t);
     },
     QO_PEER(TA_OBV(0, kLast, in.close.data(), in.volume.data(), &g_beg, &g_count,
                    out.a.data())),
     "OBV(close, volume)", "the full form re-bases the line at an anchor row"},
    {"SAR",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return f == 0 ? TACalcSAR(b, r, &SarParams())
                     : TACalcSARTail(b, r, &SarParams(), 0, f, t);
     },
     QO_PEER(TA_SAR(0, kLast, in.high.data(), in.low.data(), 0.02, 0.2, &g_beg, &g_count,
                    out.a.data())),
     "SAR(0.02, 0.2)", ""},
    // Williams A/D, bandwidth, ultimate oscillator, weighted price, close projection, breakout
    // states, the vertical horizontal filter and the volume oscillators.
    {"VHF42",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcVHF(b, r, {42}, f, t); },
     nullptr, "", "no TA-Lib function"},
    {"WAD",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return f == 0 ? TACalcWAD(b, r, 0) : TACalcWADTail(b, r, f, t);
     },
     nullptr, "", "no TA-Lib function (its AD is the Chaikin line)"},
    {"WADRebased",
     [](const TABars& b, TAValueRows& r, int, int t) {
       return TACalcWADAnchored(b, r, {420}, t - 1);
     },
     nullptr, "", "no TA-Lib function; re-bases every row, so its update is a full run"},
    {"BandWidth20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcBandWidth(b, r, BandRows(b), {20, 200, 200, 3}, t, f, t);
     },
     QO_PEER(TA_BBANDS(0, kLast, in.close.data(), 20, 2.0, 2.0, TA_MAType_SMA, &g_beg, &g_count,
                       out.a.data(), out.b.data(), out.c.data())),
     "BBANDS(close, 20, 2, 2, SMA)",
     "no TA-Lib function for the width: the bands, its first step, then the width, its average "
     "and %b",
     kScaleOnly},
    {"UO7-14-28",
     [](const TABars& b, TAValueRows& r, int, int t) {
       return TACalcUltimateOsc(b, r, {7, 14, 28, 6}, 0, t);
     },
     QO_PEER(TA_ULTOSC(0, kLast, in.high.data(), in.low.data(), in.close.data(), 7, 14, 28,
                       &g_beg, &g_count, out.a.data())),
     "ULTOSC(7, 14, 28)", "then smoothed over 6; no tail form, so its update is a full run"},
    {"Weighted20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcWeighted20(b, r, {10}, f, t);
     },
     nullptr, "", "no TA-Lib function"},
    {"Projection",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcExtrapolation(b, r, {3, 6}, f, t);
     },
     nullptr, "", "no TA-Lib function"},
    {"Breakout3",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcBreakoutState(b, r, {3}, f, t);
     },
     nullptr, "", "no TA-Lib function"},
    {"LineBreak3",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcLineBreak(b, r, {3}, f, t);
     },
     nullptr, "", "no TA-Lib function"},
    {"CLVVolume",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcCLVVolume(b, r, f, t); },
     nullptr, "", "no TA-Lib function"},
    {"VR26",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcVR(b, r, {26}, f == 0 ? 25 : f, t);
     },
     nullptr, "", "no TA-Lib function"},
    {"SeriesValue",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcPositiveExtra(b, r, {}, f, t);
     },
     nullptr, "", "no TA-Lib function; the bars carry no value cells here"},
    {"VolPerPrice",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcVolumePerPrice(b, r, {10}, f, t);
     },
     nullptr, "", "no TA-Lib function"},
    {"EMV14",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcEMV(b, r, {14}, f, t); },
     nullptr, "", "no TA-Lib function"},
    {"MFI14",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcMFI(b, r, {14}, f, t); },
     QO_PEER(TA_MFI(0, kLast, in.high.data(), in.low.data(), in.close.data(), in.volume.data(),
                    14, &g_beg, &g_count, out.a.data())),
     "MFI(14)", ""},
    {"VROC12",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcVROC(b, r, {12}, f, t); },
     QO_PEER(TA_ROC(0, kLast, in.volume.data(), 12, &g_beg, &g_count, out.a.data())),
     "ROC(volume, 12)", ""},
    {"VolumeOsc10",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcVolumeOsc(b, r, {10}, f, t);
     },
     nullptr, "", "no TA-Lib function"},
    // The data-series formulas, on the bars' value cells.
    {"SeriesPair",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcValuePairDiff(SeriesOf(b), r, {}, f, t);
     },
     QO_PEER(TA_SUB(0, kLast, in.high.data(), in.low.data(), &g_beg, &g_count, out.a.data())),
     "SUB(high, low)",
     "no TA-Lib function for a series' pair: two values and their difference a row against the "
     "difference",
     kScaleOnly},
    {"SeriesChange",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcOpenBidAsk(SeriesOf(b), r, {}, f, t);
     },
     QO_PEER(TA_MOM(0, kLast, in.volume.data(), 1, &g_beg, &g_count, out.a.data())),
     "MOM(volume, 1)", "no TA-Lib function for a series' change: the value and its change",
     kScaleOnly},
    {"ShareEMA10",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcExtraRatioEMA(SeriesOf(b), r, {10}, f, t);
     },
     QO_PEER(TA_EMA(0, kLast, in.close.data(), 10, &g_beg, &g_count, out.a.data())),
     "EMA(close, 10)",
     "the share of two values first; rebuilt over the whole series, so no tail form"},
    {"TRIN10",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcTRIN(SeriesOf(b), r, {10}, f, t);
     },
     QO_PEER(TA_SUM(0, kLast, in.close.data(), 10, &g_beg, &g_count, out.a.data())),
     "SUM(close, 10)",
     "no TA-Lib function for the ratio: four moving sums against one; rebuilt over the whole "
     "series",
     kScaleOnly},
};

// The share of the mapping holding p that lies on huge pages, from the process's memory map; -1
// where the system does not tell. A formula streaming rows or bars on small pages takes about
// twice its time on this machine (TA-Lib's lines lie on small pages in every run), so each
// round's figures come with the share of the rows they wrote.
double HugeShare(const void* p) {
  std::FILE* f = std::fopen("/proc/self/smaps", "r");
  if (!f) return -1.0;
  const auto at = reinterpret_cast<uintptr_t>(p);
  char line[512];
  bool in = false;
  double rss = 0.0, huge = 0.0;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long low = 0, high = 0, kb = 0;
    if (std::sscanf(line, "%lx-%lx ", &low, &high) == 2) {
      in = at >= low && at < high;
    } else if (in && std::sscanf(line, "Rss: %lu kB", &kb) == 1) {
      rss = static_cast<double>(kb);
    } else if (in && std::sscanf(line, "AnonHugePages: %lu kB", &kb) == 1) {
      huge = static_cast<double>(kb);
    }
  }
  std::fclose(f);
  return rss > 0.0 ? huge / rss : -1.0;
}

std::string PagesText(double share) {
  if (share < 0.0) return "?";
  if (share >= 0.995) return "huge";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.0f%% huge", share * 100.0);
  return buf;
}

// Each formula's least share of its rows on huge pages over its rounds.
std::map<std::string, double>& RowPages() {
  static std::map<std::string, double> pages;
  return pages;
}

// Runs of each side in one round (one repetition of a formula's benchmark).
constexpr int kRoundRuns = 20;

// The last measured figure of each benchmark, for the summary printed after the run.
std::map<std::string, double>& Results() {
  static std::map<std::string, double> results;
  return results;
}

std::string Figure(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Nanoseconds of this thread's CPU time per item of the timed loop: the machine the figures
// come from is shared, and time spent waiting for a core is not the formula's.
class LoopClock {
 public:
  LoopClock() : start_(Now()) {}
  double NsPer(double items) const { return items > 0 ? (Now() - start_) / items : 0.0; }

 private:
  static double Now() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
  }
  double start_;
};

// Keeps the best figure of the runs of one benchmark (the library runs each several times).
void Keep(const std::string& key, double ns) {
  auto it = Results().find(key);
  if (it == Results().end() || ns < it->second) Results()[key] = ns;
}

// Each formula's ratio to TA-Lib in every round (each repetition of its benchmark).
std::map<std::string, std::vector<double>>& Rounds() {
  static std::map<std::string, std::vector<double>> rounds;
  return rounds;
}

// TA-Lib's figures of an earlier run of the build with the peer (--talib_from=FILE), for the
// build without it: each formula's best run there, ns/bar. Empty when not asked for.
std::map<std::string, double>& SavedPeer() {
  static std::map<std::string, double> saved;
  return saved;
}
std::string g_savedFrom;  // the file they came from

// Takes --talib_save=FILE and --talib_from=FILE out of the arguments, before the library reads
// them; the saved file has a line "name ns/bar" per formula with a TA-Lib function.
// (The build with the peer has its own TA-Lib figures and ignores --talib_from.)
std::string g_saveTo;
bool TakePeerFileArgs(int& argc, char** argv) {
  const std::string saveFlag = "--talib_save=", fromFlag = "--talib_from=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind(saveFlag, 0) == 0) {
      g_saveTo = a.substr(saveFlag.size());
    } else if (a.rfind(fromFlag, 0) == 0) {
      g_savedFrom = a.substr(fromFlag.size());
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (g_savedFrom.empty()) return true;
  std::FILE* f = std::fopen(g_savedFrom.c_str(), "r");
  if (!f) {
    std::fprintf(stderr, "bench_formula: cannot read %s\n", g_savedFrom.c_str());
    return false;
  }
  char name[64];
  double ns = 0;
  while (std::fscanf(f, "%63s %lf", name, &ns) == 2)
    if (ns > 0) SavedPeer()[name] = ns;
  std::fclose(f);
  return true;
}

std::string Verdict(double ratio, double target) {
  if (target == kScaleOnly) return "scale";
  return ratio <= target ? "met" : "MISSED";
}

std::string TargetText(double target) {
  return target == kScaleOnly ? "none, for scale" : "<= " + Figure(target);
}

// A round runs ours and TA-Lib's kRoundRuns times over the same bars, taking turns to go first,
// each run timed alone; the best run of each is its figure in that round.
void BM_Full(benchmark::State& state, const Formula* f) {
  const TABars& bars = Bars(kBig);
  TAValueRows rows = Prepared(bars);
  // A first run of each outside the clock: the rows widen to the formula's values once, and
  // every page of both outputs is in.
  bool ok = f->run(bars, rows, 0, kBig);
  PeerOut out;
  bool peerOk = !f->peer || f->peer(PeerInput(), out);
#if defined(QO_TALIB_PEER)
  // TA-Lib wrote its line over all bars but its lookback.
  peerOk = peerOk && (!f->peer || g_count > kBig / 2);
#endif
  double best = std::numeric_limits<double>::infinity(), bestPeer = best;
  bool oursFirst = true;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == oursFirst) {
        const LoopClock clock;
        ok = f->run(bars, rows, 0, kBig) && ok;
        benchmark::DoNotOptimize(rows.Values(0));
        benchmark::ClobberMemory();
        best = std::min(best, clock.NsPer(kBig));
      } else if (f->peer) {
        const LoopClock clock;
        peerOk = f->peer(PeerInput(), out) && peerOk;
        benchmark::DoNotOptimize(out.a.data());
        benchmark::ClobberMemory();
        bestPeer = std::min(bestPeer, clock.NsPer(kBig));
      }
    }
    oursFirst = !oursFirst;
  }
  state.counters["ns/bar"] = best;
  Keep(std::string("full/") + f->name, best);
  const double pages = HugeShare(rows.Values(0));
  {
    auto it = RowPages().find(f->name);
    if (it == RowPages().end() || pages < it->second) RowPages()[f->name] = pages;
  }
  std::string label = std::string(f->name) + " " + Figure(best) + " ns/bar";
  if (f->peer) {
    state.counters["TA-Lib ns/bar"] = bestPeer;
    state.counters["ratio"] = best / bestPeer;
    Keep(std::string("peer/") + f->name, bestPeer);
    Rounds()[f->name].push_back(best / bestPeer);
    label += ", TA-Lib " + std::string(f->peerCall) + " " + Figure(bestPeer) + " ns/bar, x" +
             Figure(best / bestPeer) + " (target " + TargetText(f->target) + ") " +
             Verdict(best / bestPeer, f->target);
  }
  if (!f->peer && SavedPeer().count(f->name)) {
    const double saved = SavedPeer()[f->name];
    Rounds()[f->name].push_back(best / saved);
    label += ", x" + Figure(best / saved) + " of TA-Lib's " + Figure(saved) +
             " ns/bar saved (target " + TargetText(f->target) + ") " +
             Verdict(best / saved, f->target);
  }
  if (*f->note) label += std::string("; ") + f->note;
  if (pages >= 0.0 && pages < 0.995) label += "; rows on small pages (" + PagesText(pages) + ")";
  if (!ok) label += "; the formula failed";
  if (!peerOk) label += "; TA-Lib failed";
  state.SetLabel(label);
}

// The newest row recomputed after its bar changed, as a live chart does on every tick.
void BM_Tail(benchmark::State& state, const Formula* f) {
  const int n = static_cast<int>(state.range(0));
  const TABars& bars = Bars(n);
  TAValueRows rows = Prepared(bars);
  f->run(bars, rows, 0, n);
  bool ok = true;
  const LoopClock clock;
  for (auto _ : state) {
    rows[static_cast<size_t>(n - 1)].values.assign(4, TA_NO_VALUE);
    ok = f->run(bars, rows, n - 1, n) && ok;
    benchmark::DoNotOptimize(rows.Values(0));
  }
  const double ns = clock.NsPer(static_cast<double>(state.iterations()));
  state.counters["ns/update"] = ns;
  Keep(std::string("tail/") + f->name + "/" + std::to_string(n), ns);
  state.SetLabel(std::string(f->name) + " tail at " + std::to_string(n) + " bars " + Figure(ns) +
                 " ns" + (ok ? "" : "; the formula failed"));
}

// The indicator's row preparation before a full run: every row restamped.
void BM_RowPreparation(benchmark::State& state) {
  const TABars& bars = Bars(kBig);
  const CTAParamSet set(3001, 0, "MA", {20, 0, 0, 0}, {1, 1, 1, 1});
  CTAIndicator indicator(set, nullptr);
  bool ok = indicator.PrepareRows(bars, kBig);
  const LoopClock clock;
  for (auto _ : state) {
    ok = indicator.PrepareRows(bars, kBig) && ok;
    benchmark::ClobberMemory();
  }
  const double ns = clock.NsPer(static_cast<double>(state.iterations()) * kBig);
  state.counters["ns/bar"] = ns;
  Keep("prep", ns);
  state.SetLabel("row preparation " + Figure(ns) + " ns/bar (target <= 10)" +
                 (ns <= 10.0 ? " met" : " MISSED") + (ok ? "" : "; preparation failed"));
}
BENCHMARK(BM_RowPreparation)->Unit(benchmark::kMillisecond);

// The same into a new indicator: the rows' block allocated once.
void BM_RowPreparationFresh(benchmark::State& state) {
  const TABars& bars = Bars(kBig);
  const CTAParamSet set(3001, 0, "MA", {20, 0, 0, 0}, {1, 1, 1, 1});
  bool ok = true;
  const LoopClock clock;
  for (auto _ : state) {
    CTAIndicator indicator(set, nullptr);
    ok = indicator.PrepareRows(bars, kBig) && ok;
    benchmark::ClobberMemory();
  }
  const double ns = clock.NsPer(static_cast<double>(state.iterations()) * kBig);
  state.counters["ns/bar"] = ns;
  Keep("prepFresh", ns);
  state.SetLabel("row preparation, new rows " + Figure(ns) + " ns/bar (target <= 10)" +
                 (ns <= 10.0 ? " met" : " MISSED") + (ok ? "" : "; preparation failed"));
}
BENCHMARK(BM_RowPreparationFresh)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const int kRegistered = [] {
  for (const Formula& f : kFormulas) {
    // A fixed count, so that each repetition is one round with no shorter trial runs before it.
    benchmark::RegisterBenchmark((std::string("BM_Full/") + f.name).c_str(), BM_Full, &f)
        ->Iterations(kRoundRuns)
        ->Unit(benchmark::kMillisecond);
  }
  for (const Formula& f : kFormulas) {
    benchmark::RegisterBenchmark((std::string("BM_Tail/") + f.name).c_str(), BM_Tail, &f)
        ->Arg(kSmall)
        ->Arg(kBig)
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}();

// Every figure next to what it is held to, once the benchmarks have run.
void PrintSummary() {
  auto& r = Results();
  std::printf("\nFigures (best of the runs, ns/bar of CPU time on %d bars)\n", kBig);
  for (const char* key : {"prep", "prepFresh"}) {
    if (!r.count(key)) continue;
    std::printf("%-28s %8.2f ns/bar (target <= 10) %s\n",
                std::string(key) == "prep" ? "row preparation" : "row preparation, new rows",
                r[key], r[key] <= 10.0 ? "met" : "MISSED");
  }
  const bool full = std::any_of(std::begin(kFormulas), std::end(kFormulas), [&r](const Formula& f) {
    return r.count(std::string("full/") + f.name);
  });
  // Without the peer built, TA-Lib's figures saved by a run of the build with it stand in.
  const bool saved = !kPeer && !SavedPeer().empty();
  if (saved)
    for (const auto& [name, ns] : SavedPeer())
      if (r.count("full/" + name)) r["peer/" + name] = ns;
  if (!full) {
    // Only other benchmarks ran.
  } else if (kPeer || saved) {
    if (kPeer)
      std::printf(
          "\nEach formula beside TA-Lib's function on the same bars in the same rounds: "
          "ns/bar, ours / TA-Lib of the best runs and of the worst round, met when every "
          "round is within the target; scale: TA-Lib has no such function, its nearest shown\n");
    else
      std::printf(
          "\nTA-Lib peer not built: each formula beside TA-Lib's best run saved by the build with "
          "the peer (%s, --talib_save), ns/bar, ours / TA-Lib of our best runs and of our worst "
          "round, met when every round is within the target\n",
          g_savedFrom.c_str());
    std::printf("%-12s %8s %8s %7s %7s %7s  %-7s %-9s %s\n", "indicator", "ours", "TA-Lib",
                "ratio", "worst", "target", "", "rows", "TA-Lib's function");
  } else {
    std::printf(
        "\nTA-Lib peer not built (configure with -DQO_TALIB_PEER=ON): our figures alone, "
        "no ratio\n");
    std::printf("%-12s %10s  %-9s\n", "indicator", "ours", "rows");
  }
  for (const Formula& f : kFormulas) {
    const std::string key = std::string("full/") + f.name;
    if (!r.count(key)) continue;
    const std::string peer = std::string("peer/") + f.name;
    const std::string pages = PagesText(RowPages().count(f.name) ? RowPages()[f.name] : -1.0);
    if (!r.count(peer)) {
      std::printf("%-12s %10.2f  %-9s%s%s\n", f.name, r[key], pages.c_str(), *f.note ? " " : "",
                  f.note);
      continue;
    }
    const double ratio = r[key] / r[peer];
    const std::vector<double>& rounds = Rounds()[f.name];
    const double worst = rounds.empty() ? ratio : *std::max_element(rounds.begin(), rounds.end());
    const std::string target = f.target == kScaleOnly ? "-" : Figure(f.target) + "x";
    std::printf("%-12s %8.2f %8.2f %6.2fx %6.2fx %7s  %-7s %-9s %s (%zu rounds)%s%s\n", f.name,
                r[key], r[peer], ratio, worst, target.c_str(), Verdict(worst, f.target).c_str(),
                pages.c_str(), f.peerCall, rounds.size(), *f.note ? "; " : "", f.note);
  }
  if (full) {
    const TABars& bars = Bars(kBig);
    std::printf(
        "rows: the least share of a formula's rows on huge pages in its rounds (\"huge\": all); "
        "the bars' dates %s, closes %s\n",
        PagesText(HugeShare(bars.Dates())).c_str(), PagesText(HugeShare(bars.Closes())).c_str());
  }
  const bool tail = std::any_of(std::begin(kFormulas), std::end(kFormulas), [&r](const Formula& f) {
    return r.count(std::string("tail/") + f.name + "/" + std::to_string(kBig));
  });
  if (tail) std::printf("\nTail update of the newest row (held to: no growth with the series)\n");
  for (const Formula& f : kFormulas) {
    const std::string a = std::string("tail/") + f.name + "/" + std::to_string(kSmall);
    const std::string b = std::string("tail/") + f.name + "/" + std::to_string(kBig);
    if (!r.count(a) || !r.count(b)) continue;
    std::printf("%-28s %8.1f ns at 10k bars, %8.1f ns at 1M bars (x%.2f)\n", f.name, r[a], r[b],
                r[a] > 0 ? r[b] / r[a] : 0.0);
  }
}

// TA-Lib's best figure of each formula, for the build without the peer (--talib_from).
void SavePeerFigures() {
  if (g_saveTo.empty()) return;
  if (!kPeer) {
    std::fprintf(stderr, "bench_formula: --talib_save needs the build with the peer\n");
    return;
  }
  std::FILE* f = std::fopen(g_saveTo.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "bench_formula: cannot write %s\n", g_saveTo.c_str());
    return;
  }
  for (const Formula& formula : kFormulas) {
    const auto it = Results().find(std::string("peer/") + formula.name);
    if (it != Results().end()) std::fprintf(f, "%s %.4f\n", formula.name, it->second);
  }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (!TakePeerFileArgs(argc, argv)) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  SavePeerFigures();
  return 0;
}
