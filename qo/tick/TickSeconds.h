#pragma once
// The seconds series of the intraday chart and the session table it runs on, as plain functions
// over explicit inputs: the window (CTickChartWnd) and its bucketing worker both use them, the
// window reading ticks through its data-access operations, the worker through its own copy of
// the symbol key.
//
// A bucket holds the trades of `mergeSeconds` seconds of trading time; trading time runs over the
// sessions in table order, so the breaks between sessions (a lunch break, the hours between a
// night session and the day session) take no buckets.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "win/Types.h"

// One bucket of the seconds series. time 0 marks an empty bucket.
struct SecondsBar {
  int32_t time = 0;  // earliest tick time in the bucket, seconds of the day
  int32_t open = 0;
  int32_t high = 0;
  int32_t low = 0;
  int32_t close = 0;
  int32_t volume = 0;
  uint32_t firstTick = 0;  // index of the first tick in the bucket
  int32_t endTick = 0;     // one past the index of the last tick

  bool IsEmpty() const { return time == 0; }
  bool operator==(const SecondsBar&) const = default;
};

// Bucket lengths the chart chooses from, in seconds; 60 means the minute chart.
inline constexpr int kSecondsBarMinuteLength = 60;
// A full rebuild over more ticks than this runs on the worker thread.
inline constexpr int kBucketJobMinTicks = 3000;

// ---- Session table ----

// The empty marker of the symbol key's session numbers.
inline constexpr int kTradeTimeNone = static_cast<int>(0x80000000u);

// A session number HHMMhhmm that names a session: above 0 and not the empty marker.
inline bool IsValidTradeTime(int tradeTime) { return tradeTime > 0 && tradeTime != kTradeTimeNone; }

// Minutes of empty axis after the day's last session: 10 with the benchmark lines on, else 10 for
// futures, options and the index-like symbol types 4, 11 and 15, else 7.
int TickTailMinutes(int symbolType, bool showBenchmark);

// The session table from up to four session numbers (HHMMhhmm, in trading order; the first one
// that is not valid ends the list): starts and ends in seconds of the day, the last end
// followed by tailMinutes of empty axis. A session running to midnight ends at 86400, the one
// after it starts at 0. Returns the number of sessions.
int BuildTickSessionTable(const int tradeTimes[4], int tailMinutes, std::vector<UINT>& starts,
                          std::vector<UINT>& ends);

// Seconds of the day of the first session start among the session numbers (the first one above
// 0 and not the empty marker); 0 when there is none.
int FirstSessionStartSeconds(const int tradeTimes[4]);

// TRUE when the table differs from the saved copy: another number of starts or of ends, a start
// that differs, or an end at an index below the number of ends that differs.
BOOL TickSessionsChanged(const std::vector<UINT>& savedStarts, const std::vector<UINT>& savedEnds,
                         const std::vector<UINT>& starts, const std::vector<UINT>& ends);

// Sum of end - start over all sessions (unsigned, as the table holds them).
UINT TotalSessionSeconds(const std::vector<UINT>& starts, const std::vector<UINT>& ends);

// ---- Bucket length and index ----

// The bucket length for total seconds of trading drawn over maxRes pixels: r = total / maxRes
// seconds per pixel; 5 up to r 5, 60 above 30, else the step of {5, 10, 15, 20, 30} r is nearest
// to from below unless r reaches four fifths of the way to the next one. 0 when total or maxRes
// is not above 0 (the caller keeps its length then).
int ChooseMergeSeconds(int totalSeconds, int maxRes);

// Trading seconds elapsed before time t over the sessions in table order: within session j,
// t - start j plus the lengths of the sessions before it; a time inside no session gives the
// total length of all sessions. The comparisons are unsigned, as the table is.
UINT ElapsedTradingSeconds(UINT t, const std::vector<UINT>& starts, const std::vector<UINT>& ends);

// Bucket index of time t: elapsed trading seconds / mergeSeconds; -1 when that is not below
// barCount (a time outside every session, or at the very end of the last one) or mergeSeconds
// is not above 0.
int BucketIndexOfTime(UINT t, const std::vector<UINT>& starts, const std::vector<UINT>& ends,
                      int mergeSeconds, int barCount);

// ---- Merging ticks into buckets ----

// Merges tick i (time t, price p, volume v already counted as 0 when not valid) into bar.
// volumeOf(j) gives the counted volume of tick j, used when the bucket's tick range grows over
// ticks not seen one by one (skipped or re-sent ticks). TRUE when the bucket changed visibly.
template <class VolumeOf>
bool MergeTickIntoBar(SecondsBar& bar, int i, int32_t t, int32_t p, int32_t v,
                      VolumeOf&& volumeOf) {
  auto sum = [&](int from, int to) {  // counted volumes of ticks from .. to - 1
    int64_t total = 0;
    for (int j = from; j < to; ++j) total += volumeOf(j);
    return total;
  };
  auto clamp32 = [](int64_t x) {
    return static_cast<int32_t>(std::clamp<int64_t>(x, 0, INT32_MAX));
  };
  if (bar.IsEmpty()) {
    bar = SecondsBar{t, p, p, p, p, v, static_cast<uint32_t>(i), i + 1};
    return true;
  }
  const int first = static_cast<int>(bar.firstTick);
  if (first <= i && i < bar.endTick) {
    // A tick already in the bucket, sent again.
    bar.high = std::max(bar.high, p);
    bar.low = std::min(bar.low, p);
    if (i == first)
      bar.open = p;
    else if (i == bar.endTick - 1)
      bar.close = p;
    bar.volume = clamp32(sum(first, bar.endTick));
    return true;
  }
  const bool changed = !(bar.low <= p && p <= bar.high && p == bar.close);
  if (i >= bar.endTick) {
    bar.high = std::max(bar.high, p);
    bar.low = std::min(bar.low, p);
    bar.close = p;
    bar.volume = clamp32(bar.volume + sum(bar.endTick, i + 1));
    bar.endTick = i + 1;
  } else {
    // An earlier tick, when re-bucketing from an earlier start.
    bar.time = std::min(bar.time, t);
    bar.open = p;
    bar.high = std::max(bar.high, p);
    bar.low = std::min(bar.low, p);
    bar.volume = clamp32(bar.volume + sum(i, first));
    bar.firstTick = static_cast<uint32_t>(i);
  }
  return changed;
}

// What one bucketing run reads of the ticks and how it accepts them. The window and the worker
// differ in both (see TickChartSeconds.cpp).
struct TickBucketInput {
  const std::vector<UINT>* starts = nullptr;
  const std::vector<UINT>* ends = nullptr;
  int mergeSeconds = 5;
};

// Buckets ticks start .. count - 1 into bars. reader supplies, for a tick index:
//   bool Stop()                      checked before each tick; true ends the run (returns -1)
//   bool Excluded(int i)             the tick is left out of every series
//   bool Read(int i, int32_t& t, int32_t& p, int32_t& v)   false skips the tick (invalid time or
//                                                         price); v comes back counted
//   int32_t Volume(int j)            the counted volume of tick j (0 for excluded ones)
//   void Bucketed(int i, int bucket) the tick went into that bucket
// used becomes max(used, bucket + 1). Returns 1 when a bucket changed visibly, 2 when none did,
// -1 when stopped.
template <class Reader>
int BucketTickRange(std::vector<SecondsBar>& bars, int& used, int start, int count,
                    const TickBucketInput& in, Reader& reader) {
  bool changed = false;
  const int barCount = static_cast<int>(bars.size());
  for (int i = start; i < count; ++i) {
    if (reader.Stop()) return -1;
    if (reader.Excluded(i)) continue;
    int32_t t = 0, p = 0, v = 0;
    if (!reader.Read(i, t, p, v)) continue;
    const int b =
        BucketIndexOfTime(static_cast<UINT>(t), *in.starts, *in.ends, in.mergeSeconds, barCount);
    if (b < 0) continue;
    reader.Bucketed(i, b);
    used = std::max(used, b + 1);
    if (MergeTickIntoBar(bars[static_cast<size_t>(b)], i, t, p, v,
                         [&reader](int j) { return reader.Volume(j); }))
      changed = true;
  }
  return changed ? 1 : 2;
}
