#pragma once
// A benchmark's latency figures. A percentile of few samples is one of their largest (the p99 of
// 50 samples is the largest but one), so the median and the p99 are printed only over at least
// 1,000 samples; the largest sample and the count always.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kMinPercentileSamples = 1000;

// The counters' names; an empty name is not printed.
struct LatencyNames {
  std::string count, max, p50, p99;
};

struct LatencyFigures {
  std::size_t count = 0;
  double max = 0, p50 = 0, p99 = 0;  // in the printed unit; p50 and p99 only with percentiles
  bool percentiles = false;          // count >= kMinPercentileSamples
};

// samples in any unit, perUnit of them to one printed unit (1e6 for nanoseconds as ms).
template <typename T>
LatencyFigures LatencyCounters(benchmark::State& state, std::vector<T> samples, double perUnit,
                               const LatencyNames& names) {
  LatencyFigures f;
  f.count = samples.size();
  if (!names.count.empty()) state.counters[names.count] = static_cast<double>(f.count);
  if (samples.empty()) return f;
  std::sort(samples.begin(), samples.end());
  auto at = [&](std::size_t i) { return static_cast<double>(samples[i]) / perUnit; };
  f.max = at(f.count - 1);
  if (!names.max.empty()) state.counters[names.max] = f.max;
  if (f.count < kMinPercentileSamples) return f;
  f.percentiles = true;
  f.p50 = at(f.count / 2);
  f.p99 = at(std::min(f.count - 1, f.count * 99 / 100));
  if (!names.p50.empty()) state.counters[names.p50] = f.p50;
  if (!names.p99.empty()) state.counters[names.p99] = f.p99;
  return f;
}
