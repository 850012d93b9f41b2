// The indicator formulas over 1M bars of a fixed pseudo-random walk: each formula's full run in
// ns per bar against its target (three times the reference C library's figure for the same
// indicator and window), the indicator's row preparation against 10 ns per bar, and each
// formula's tail update (the newest row) at 10k and at 1M bars, which must cost the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qo/formula/FormulaOscillator.h"
#include "qo/formula/FormulaOverlay.h"
#include "qo/formula/FormulaTrend.h"
#include "qo/formula/FormulaVolume.h"
#include "qo/formula/ParamSet.h"
#include "qo/formula/TABar.h"
#include "qo/ta/TAIndicator.h"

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

struct Formula {
  const char* name;
  Run run;
  double reference;  // the reference library's ns/bar
  const char* note;  // where the two compute different things
};

const CTAParamSet& SarParams() {
  static const CTAParamSet set(0, 0, "SAR", {2, 2, 2}, {});
  return set;
}

const Formula kFormulas[] = {
    {"SMA20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcSimpleMA(b, r, {20, 0, 0}, f, t);
     },
     1.26, ""},
    {"EMA20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcExpMA(b, r, {20, 1, 0}, f, t);
     },
     2.42, ""},
    {"WMA20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcWeightedMA(b, r, {20, 2, 0}, f, t);
     },
     1.24, ""},
    {"RSI14",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return f == 0 ? TACalcRSI(b, r, {14, 0}) : TACalcRSITail(b, r, {14, 0}, f, t);
     },
     6.17, ""},
    {"KD9",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcKD(b, r, {9, 3, 3}, f, t);
     },
     7.0, "vs STOCH: same window, K and D smoothed on from the previous row"},
    {"Bollinger20",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcBollinger(b, r, {20, 200, 200, 1}, 0, f, t);
     },
     6.4, ""},
    {"ATR14",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcATR(b, r, {14}, f, t); }, 7.4,
     "simple average of the true range vs Wilder's: the loop compared"},
    {"DMI14",
     [](const TABars& b, TAValueRows& r, int f, int t) { return TACalcDMI(b, r, {14}, f, t); }, 9.8,
     "vs ADX: +DI, -DI and ADX in single precision"},
    {"CCI14",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcCCI(b, r, {14, 0, 0}, f, t);
     },
     17.8, ""},
    {"WilliamsR14",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return TACalcWilliamsR(b, r, {14, 0, 0}, f, t);
     },
     5.3, ""},
    {"OBV",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return f == 0 ? TACalcOBV(b, r, {0}, t - 1) : TACalcOBVTail(b, r, f, t);
     },
     0.86, "the full form re-bases the line at an anchor row: two passes"},
    {"SAR",
     [](const TABars& b, TAValueRows& r, int f, int t) {
       return f == 0 ? TACalcSAR(b, r, &SarParams())
                     : TACalcSARTail(b, r, &SarParams(), 0, f, t);
     },
     2.95, ""},
};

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

void BM_Full(benchmark::State& state, const Formula* f) {
  const TABars& bars = Bars(kBig);
  TAValueRows rows = Prepared(bars);
  bool ok = true;
  const LoopClock clock;
  for (auto _ : state) {
    ok = f->run(bars, rows, 0, kBig) && ok;
    benchmark::DoNotOptimize(rows.Values(0));
    benchmark::ClobberMemory();
  }
  const double ns = clock.NsPer(static_cast<double>(state.iterations()) * kBig);
  const double target = 3.0 * f->reference;
  state.counters["ns/bar"] = ns;
  Keep(std::string("full/") + f->name, ns);
  std::string label = std::string(f->name) + " " + Figure(ns) + " ns/bar (target <= " +
                      Figure(target) + " = 3 x TA-Lib " + Figure(f->reference) + ")" +
                      (ns <= target ? " met" : " MISSED");
  if (*f->note) label += std::string("; ") + f->note;
  if (!ok) label += "; the formula failed";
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
    benchmark::RegisterBenchmark((std::string("BM_Full/") + f.name).c_str(), BM_Full, &f)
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
  std::printf("\nFigures (best of the runs, ns/bar of CPU time on %d bars; targets: 3 x TA-Lib for the same indicator and window)\n",
              kBig);
  for (const char* key : {"prep", "prepFresh"}) {
    if (!r.count(key)) continue;
    std::printf("%-28s %8.2f ns/bar (target <= 10) %s\n",
                std::string(key) == "prep" ? "row preparation" : "row preparation, new rows",
                r[key], r[key] <= 10.0 ? "met" : "MISSED");
  }
  for (const Formula& f : kFormulas) {
    const std::string key = std::string("full/") + f.name;
    if (!r.count(key)) continue;
    const double target = 3.0 * f.reference;
    std::printf("%-28s %8.2f ns/bar (target <= %.2f = 3 x TA-Lib %.2f) %s%s%s\n", f.name, r[key],
                target, f.reference, r[key] <= target ? "met" : "MISSED", *f.note ? "; " : "",
                f.note);
  }
  std::printf("\nTail update of the newest row (held to: no growth with the series)\n");
  for (const Formula& f : kFormulas) {
    const std::string a = std::string("tail/") + f.name + "/" + std::to_string(kSmall);
    const std::string b = std::string("tail/") + f.name + "/" + std::to_string(kBig);
    if (!r.count(a) || !r.count(b)) continue;
    std::printf("%-28s %8.1f ns at 10k bars, %8.1f ns at 1M bars (x%.2f)\n", f.name, r[a], r[b],
                r[a] > 0 ? r[b] / r[a] : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
