// The intraday chart's seconds series over a busy day: 200,000 trades in 09:00-13:30, bucketed
// into 5-second buckets (a 1920-pixel screen) the way the bucketing worker does it, reading each
// tick through its snapshot of the symbol key. Printed beside it, measured in the same run: the
// same merge over a flat array of ticks (what the merge itself costs, without the key's reads),
// and the snapshot the UI thread takes of the key when it starts the worker.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qo/tick/TickSeconds.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace {

// Times one bucketing routine through two interchangeable readers, and separately the copying of
// the key, over one synthetic day. TheDay builds that day on first use, holding the same ticks in
// flat vectors and in the key, and the benchmarks share it. Bucket runs the merge with the reader
// it is given. The flat-array run leaves its figure in Results and must come before the key run
// for that run's label to show it.
constexpr int kTicks = 200000;

struct Day {
  std::vector<UINT> starts, ends;
  int mergeSeconds = 5;
  int count = 0;
  std::vector<int32_t> time, price, volume;
  CStockKey key{"2330.TW", 1, 0};
};

// Built on the first call and never freed, so the pointers that the readers and TickBucketInput
// take into it stay valid. The fixed seed repeats the same ticks.
Day& TheDay() {
  static Day* day = [] {
    auto* d = new Day;
    const int times[4] = {9001330, 0, 0, 0};
    BuildTickSessionTable(times, 7, d->starts, d->ends);
    const int total = static_cast<int>(TotalSessionSeconds(d->starts, d->ends));
    d->mergeSeconds = ChooseMergeSeconds(total, 1920);
    d->count = total / d->mergeSeconds;
    std::mt19937 rng(1);
    int32_t p = 100000;
    std::vector<int32_t> records;
    for (int i = 0; i < kTicks; ++i) {
      // Spreads the ticks evenly, about 12 a second, never going back in time: i = 100000 gives
      // 32400 + 8100 = 40500. The product needs 64 bits, since 16200 * 199999 is about 3.24
      // billion, past int32_t.
      const int32_t t = 32400 + static_cast<int32_t>(static_cast<int64_t>(16200) * i / kTicks);
      p += static_cast<int32_t>(rng() % 5) * 50 - 100;
      const int32_t v = static_cast<int32_t>(rng() % 20 + 1);
      d->time.push_back(t);
      d->price.push_back(p);
      d->volume.push_back(v);
      records.insert(records.end(), {t, p, v});
    }
    // The records are flat triples, so their order must match this field list.
    d->key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, records);
    return d;
  }();
  return *day;
}

// The worker's reads: list 1 of the key, any time above 0, volumes above 0.
struct KeyReader {
  const CStockKey* key;
  bool Stop() const { return false; }
  bool Excluded(int) const { return false; }
  int32_t Volume(int j) const {
    const int32_t v = key->GetTickField(TICK_TRADES, j, FIELD_TICK_VOLUME);
    return v > 0 ? v : 0;
  }
  // Returns false for a tick without a usable time or price; t and p may be overwritten by then,
  // but v is set only on success.
  bool Read(int i, int32_t& t, int32_t& p, int32_t& v) const {
    t = key->GetTickField(TICK_TRADES, i, FIELD_TIME);
    if (t <= 0) return false;
    p = key->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE);
    if (p <= 0 || p == FIELD_NO_VALUE) return false;
    v = Volume(i);
    return true;
  }
  void Bucketed(int, int) const {}
};

struct ArrayReader {
  const Day* day;
  bool Stop() const { return false; }
  bool Excluded(int) const { return false; }
  int32_t Volume(int j) const { return day->volume[static_cast<size_t>(j)]; }
  bool Read(int i, int32_t& t, int32_t& p, int32_t& v) const {
    t = day->time[static_cast<size_t>(i)];
    p = day->price[static_cast<size_t>(i)];
    v = day->volume[static_cast<size_t>(i)];
    return true;
  }
  void Bucketed(int, int) const {}
};

std::map<std::string, double>& Results() {
  static std::map<std::string, double> results;
  return results;
}

std::string Figure(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Call it once the loop has ended, when iterations() is the full count: 10 iterations in 8 ms give
// 8,000,000 / (10 * 200,000) = 4 ns.
double NsPerTick(std::chrono::steady_clock::time_point start, benchmark::State& state) {
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  return ns / (static_cast<double>(state.iterations()) * kTicks);
}

template <class Reader>
double Bucket(benchmark::State& state, Reader reader) {
  Day& d = TheDay();
  const TickBucketInput in{&d.starts, &d.ends, d.mergeSeconds};
  std::vector<SecondsBar> bars(static_cast<size_t>(d.count));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Each iteration starts from empty bars; this reset is inside the timed span, so it counts in
    // both readers' figures.
    std::fill(bars.begin(), bars.end(), SecondsBar{});
    int used = 0;
    benchmark::DoNotOptimize(BucketTickRange(bars, used, 0, kTicks, in, reader));
    benchmark::ClobberMemory();
  }
  return NsPerTick(start, state);
}

void BM_FlatArrayPeer(benchmark::State& state) {
  const double ns = Bucket(state, ArrayReader{&TheDay()});
  Results()["array"] = ns;
  state.counters["ns/tick"] = ns;
  state.SetLabel("merge over a flat array (peer) " + Figure(ns) + " ns/tick");
}
BENCHMARK(BM_FlatArrayPeer)->Unit(benchmark::kMillisecond);

void BM_WorkerBucketsADay(benchmark::State& state) {
  const double ns = Bucket(state, KeyReader{&TheDay().key});
  state.counters["ns/tick"] = ns;
  // The entry is missing when a filter leaves the peer out; the label then omits the comparison.
  const auto peer = Results().find("array");
  state.SetLabel(
      "200,000-tick day through the key snapshot " + Figure(ns) + " ns/tick" +
      (peer != Results().end() ? " (flat-array peer " + Figure(peer->second) + ")" : ""));
}
BENCHMARK(BM_WorkerBucketsADay)->Unit(benchmark::kMillisecond);

void BM_JobSnapshot(benchmark::State& state) {
  Day& d = TheDay();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Constructing and destroying the copy is timed too. The cost of the whole key is spread over
    // its ticks, so 1 ns/tick means 0.2 ms a snapshot.
    CStockKey copy;
    benchmark::DoNotOptimize(copy.fnDupCopy(&d.key));
  }
  const double ns = NsPerTick(start, state);
  state.counters["ns/tick"] = ns;
  state.SetLabel("key snapshot for the worker (UI thread) " + Figure(ns) + " ns/tick");
}
BENCHMARK(BM_JobSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
