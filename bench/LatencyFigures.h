#pragma once
// A benchmark's latency figures. A percentile of few samples is one of their largest (the p99 of
// 50 samples is the largest but one), so the median and the p99 are printed only over at least
// 1,000 samples; the largest sample and the count always.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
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
LatencyFigures LatencyOf(std::vector<T> samples, double perUnit) {
  LatencyFigures f;
  f.count = samples.size();
  if (samples.empty()) return f;
  std::sort(samples.begin(), samples.end());
  auto at = [&](std::size_t i) { return static_cast<double>(samples[i]) / perUnit; };
  f.max = at(f.count - 1);
  if (f.count < kMinPercentileSamples) return f;
  f.percentiles = true;
  f.p50 = at(f.count / 2);
  f.p99 = at(std::min(f.count - 1, f.count * 99 / 100));
  return f;
}

// The figures as text for a printed line: "p50 X, p99 Y, max Z unit of N", or without
// percentiles "max Z unit of N (too few for percentiles)".
inline std::string LatencyText(const LatencyFigures& f, const char* unit) {
  char buf[160];
  if (f.percentiles)
    std::snprintf(buf, sizeof buf, "p50 %.1f %s, p99 %.1f %s, max %.1f %s of %zu", f.p50, unit,
                  f.p99, unit, f.max, unit, f.count);
  else
    std::snprintf(buf, sizeof buf, "max %.1f %s of %zu (too few for percentiles)", f.max, unit,
                  f.count);
  return buf;
}

// The same as the benchmark's counters; an empty name is left out.
template <typename T>
LatencyFigures LatencyCounters(benchmark::State& state, std::vector<T> samples, double perUnit,
                               const LatencyNames& names) {
  const LatencyFigures f = LatencyOf(std::move(samples), perUnit);
  if (!names.count.empty()) state.counters[names.count] = static_cast<double>(f.count);
  if (f.count == 0) return f;
  if (!names.max.empty()) state.counters[names.max] = f.max;
  if (!f.percentiles) return f;
  if (!names.p50.empty()) state.counters[names.p50] = f.p50;
  if (!names.p99.empty()) state.counters[names.p99] = f.p99;
  return f;
}
