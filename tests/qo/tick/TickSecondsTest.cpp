#include "qo/tick/TickSeconds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

struct Table {
  std::vector<UINT> starts, ends;
};

Table Sessions(std::vector<int> times, int tail) {
  int t[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < times.size() && i < 4; ++i) t[i] = times[i];
  Table table;
  BuildTickSessionTable(t, tail, table.starts, table.ends);
  return table;
}

TEST(TickSessionTableTest, SessionNumbersToSeconds) {
  struct Case {
    std::vector<int> times;
    int tail;
    std::vector<UINT> starts, ends;
  } cases[] = {
      // One session with a 10-minute tail.
      {{9001330}, 10, {32400}, {49200}},
      // A lunch break: only the last session gets the tail.
      {{9301200, 13001600}, 7, {34200, 46800}, {43200, 57600 + 420}},
      // A night session over midnight, then the day session.
      {{15002400, 500, 8451345}, 10, {54000, 0, 31500}, {86400, 18000, 49500 + 600}},
      // The first session number that is not valid ends the list.
      {{9001200, 0, 13301400}, 7, {32400}, {43200 + 420}},
      {{9001200, kTradeTimeNone, 13301400}, 7, {32400}, {43200 + 420}},
      {{-5, 9001200}, 7, {}, {}},
      // At most four.
      {{8000900, 9001000, 10001100, 11001200},
       7,
       {28800, 32400, 36000, 39600},
       {32400, 36000, 39600, 43200 + 420}},
  };
  for (const Case& c : cases) {
    const Table t = Sessions(c.times, c.tail);
    EXPECT_EQ(t.starts, c.starts) << c.times.front();
    EXPECT_EQ(t.ends, c.ends) << c.times.front();
  }
  const int night[4] = {15002400, 500, 8451345, 0};
  EXPECT_EQ(FirstSessionStartSeconds(night), 54000);
  const int none[4] = {0, kTradeTimeNone, -1, 0};
  EXPECT_EQ(FirstSessionStartSeconds(none), 0);
}

TEST(TickSessionTableTest, TailMinutesAndChanges) {
  EXPECT_EQ(TickTailMinutes(1, false), 7);
  EXPECT_EQ(TickTailMinutes(1, true), 10);
  for (int type : {2, 3, 4, 11, 15}) EXPECT_EQ(TickTailMinutes(type, false), 10) << type;
  for (int type : {1, 5, 6, 7, 16}) EXPECT_EQ(TickTailMinutes(type, false), 7) << type;

  const Table a = Sessions({9301200, 13001600}, 7);
  Table b = a;
  EXPECT_FALSE(TickSessionsChanged(a.starts, a.ends, b.starts, b.ends));
  b.ends[1] += 180;  // another tail
  EXPECT_TRUE(TickSessionsChanged(a.starts, a.ends, b.starts, b.ends));
  b = a;
  b.starts.pop_back();
  EXPECT_TRUE(TickSessionsChanged(a.starts, a.ends, b.starts, b.ends));
  EXPECT_EQ(TotalSessionSeconds(a.starts, a.ends), 9000u + 10800u + 420u);
}

TEST(TickSecondsTest, MergeSecondsFromSecondsPerPixel) {
  EXPECT_EQ(ChooseMergeSeconds(16200, 1920), 5);  // r = 8
  // On a 600-pixel screen.
  EXPECT_EQ(ChooseMergeSeconds(27 * 600, 600), 20);
  EXPECT_EQ(ChooseMergeSeconds(28 * 600, 600), 30);
  EXPECT_EQ(ChooseMergeSeconds(30 * 600, 600), 30);
  EXPECT_EQ(ChooseMergeSeconds(31 * 600, 600), 60);
  // Whole r: 6-8 -> 5, 9-13 -> 10, 14-18 -> 15, 19-27 -> 20, 28-29 -> 30.
  const std::map<int, int> expected = {{1, 5},   {5, 5},   {6, 5},   {8, 5},   {9, 10},
                                       {10, 10}, {13, 10}, {14, 15}, {15, 15}, {18, 15},
                                       {19, 20}, {20, 20}, {27, 20}, {28, 30}, {29, 30}};
  for (const auto& [r, seconds] : expected)
    EXPECT_EQ(ChooseMergeSeconds(r * 1000 + 999, 1000), seconds) << r;
  EXPECT_EQ(ChooseMergeSeconds(0, 1920), 0);
  EXPECT_EQ(ChooseMergeSeconds(16200, 0), 0);
}

TEST(TickSecondsTest, BucketIndexOverSessions) {
  // 09:00-12:00 and 13:30-15:00, no tail: 10800 + 5400 seconds, 5-second buckets.
  const std::vector<UINT> starts = {32400, 48600}, ends = {43200, 54000};
  const int count = 16200 / 5;
  struct Case {
    UINT t;
    int bucket;
  } cases[] = {
      {32400, 0},    {32404, 0},    {32405, 1},
      {43199, 2159}, {43200, 2160},  // a session's end: like the first second of the next one
      {48600, 2160}, {45000, -1},    // in the lunch break
      {30000, -1},                   // before the first session
      {54000, -1},                   // the end of the last session
      {60000, -1},                   // after it
      {53999, 3239},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BucketIndexOfTime(c.t, starts, ends, 5, count), c.bucket) << c.t;

  // A night session over midnight: 23:59:59 and 00:00:01 lie next to each other.
  const Table night = Sessions({15002400, 500, 8451345}, 0);
  const int n = static_cast<int>(TotalSessionSeconds(night.starts, night.ends)) / 5;
  EXPECT_EQ(BucketIndexOfTime(86399, night.starts, night.ends, 5, n), 32399 / 5);
  EXPECT_EQ(BucketIndexOfTime(86400, night.starts, night.ends, 5, n), 32400 / 5);
  EXPECT_EQ(BucketIndexOfTime(1, night.starts, night.ends, 5, n), 32400 / 5);
  EXPECT_EQ(BucketIndexOfTime(31500, night.starts, night.ends, 5, n), (32400 + 18000) / 5);
  EXPECT_EQ(BucketIndexOfTime(50000, night.starts, night.ends, 5, n),
            -1);  // between 13:45 and 15:00
}

// Ticks of a made-up day for the bucketing runs.
struct Tick {
  int32_t time, price, volume;
};

struct VectorReader {
  const std::vector<Tick>* ticks;
  const std::set<int>* excluded;
  std::vector<int> bucketed;
  int stopAfter = -1;
  int seen = 0;

  bool Stop() { return stopAfter >= 0 && seen++ >= stopAfter; }
  bool Excluded(int i) const { return excluded->count(i) != 0; }
  int32_t Volume(int j) const {
    const int32_t v = (*ticks)[static_cast<size_t>(j)].volume;
    return Excluded(j) || v < 0 || v == kTradeTimeNone ? 0 : v;
  }
  bool Read(int i, int32_t& t, int32_t& p, int32_t& v) const {
    const Tick& k = (*ticks)[static_cast<size_t>(i)];
    if (k.time < 1 || k.time > 86400 || k.price <= 0) return false;
    t = k.time;
    p = k.price;
    v = Volume(i);
    return true;
  }
  void Bucketed(int, int b) { bucketed.push_back(b); }
};

TEST(TickSecondsTest, ThreeTicksInOneBucketAndAResentTick) {
  const std::vector<UINT> starts = {32400}, ends = {48600};
  const std::vector<Tick> ticks = {{32400, 100, 10}, {32401, 105, 20}, {32403, 102, 30}};
  const std::set<int> none;
  std::vector<SecondsBar> bars(16200 / 5);
  int used = 0;
  VectorReader r{&ticks, &none, {}};
  TickBucketInput in{&starts, &ends, 5};
  EXPECT_EQ(BucketTickRange(bars, used, 0, 3, in, r), 1);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(bars[0], (SecondsBar{32400, 100, 105, 100, 102, 60, 0, 3}));

  // The same tick again changes nothing but is reported; its volume is summed afresh.
  EXPECT_EQ(BucketTickRange(bars, used, 2, 3, in, r), 1);
  EXPECT_EQ(bars[0], (SecondsBar{32400, 100, 105, 100, 102, 60, 0, 3}));
  // A later tick at the close price inside the range is no visible change.
  const std::vector<Tick> more = {ticks[0], ticks[1], ticks[2], {32404, 102, 5}};
  r.ticks = &more;
  EXPECT_EQ(BucketTickRange(bars, used, 3, 4, in, r), 2);
  EXPECT_EQ(bars[0].volume, 65);
  EXPECT_EQ(bars[0].endTick, 4);
}

// The series a straight pass gives: every accepted tick's bucket, open and time of its first
// tick, close of its last, high and low over them, volume of every tick in its index range.
std::vector<SecondsBar> StraightSeconds(const std::vector<Tick>& ticks,
                                        const std::set<int>& excluded,
                                        const std::vector<UINT>& starts,
                                        const std::vector<UINT>& ends, int merge, int count) {
  std::vector<SecondsBar> bars(static_cast<size_t>(count));
  VectorReader r{&ticks, &excluded, {}};
  std::map<int, std::vector<int>> members;
  for (int i = 0; i < static_cast<int>(ticks.size()); ++i) {
    int32_t t, p, v;
    if (excluded.count(i) || !r.Read(i, t, p, v)) continue;
    const int b = BucketIndexOfTime(static_cast<UINT>(t), starts, ends, merge, count);
    if (b >= 0) members[b].push_back(i);
  }
  for (const auto& [b, list] : members) {
    SecondsBar& bar = bars[static_cast<size_t>(b)];
    const Tick& first = ticks[static_cast<size_t>(list.front())];
    bar = {first.time,
           first.price,
           first.price,
           first.price,
           ticks[static_cast<size_t>(list.back())].price,
           0,
           static_cast<uint32_t>(list.front()),
           list.back() + 1};
    for (int i : list) {
      bar.high = std::max(bar.high, ticks[static_cast<size_t>(i)].price);
      bar.low = std::min(bar.low, ticks[static_cast<size_t>(i)].price);
    }
    for (int j = list.front(); j <= list.back(); ++j) bar.volume += r.Volume(j);
  }
  return bars;
}

std::vector<Tick> MakeDay(const std::vector<UINT>& starts, const std::vector<UINT>& ends, int n,
                          unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Tick> ticks;
  const UINT total = TotalSessionSeconds(starts, ends);
  int32_t price = 10000;
  for (int i = 0; i < n; ++i) {
    // Trading order: elapsed seconds grow; turn them back into times of day.
    UINT at = static_cast<UINT>(static_cast<uint64_t>(total) * static_cast<uint64_t>(i) / n);
    int32_t t = 0;
    for (size_t j = 0; j < starts.size(); ++j) {
      const UINT len = ends[j] - starts[j];
      if (at < len) {
        t = static_cast<int32_t>(starts[j] + at);
        break;
      }
      at -= len;
    }
    if (t == 0) t = 86400;  // midnight is the end of the session before it
    price += static_cast<int32_t>(rng() % 5) - 2;
    Tick k{t, price, static_cast<int32_t>(rng() % 50 + 1)};
    if (rng() % 97 == 0) k.price = 0;    // a tick without a price
    if (rng() % 89 == 0) k.volume = -1;  // a volume that does not count
    if (rng() % 101 == 0) k.time = 12;   // outside every session
    ticks.push_back(k);
  }
  return ticks;
}

TEST(TickSecondsTest, BucketingADayEqualsAStraightComputation) {
  struct Day {
    const char* name;
    std::vector<int> times;
  } days[] = {{"lunch break", {9301200, 13001600}},
              {"night session", {15002400, 500, 8451345}},
              {"one session", {9001330}}};
  for (const Day& day : days) {
    const Table s = Sessions(day.times, 7);
    const int merge = 5;
    const int count = static_cast<int>(TotalSessionSeconds(s.starts, s.ends)) / merge;
    const std::vector<Tick> ticks = MakeDay(s.starts, s.ends, 20000, 7);
    std::set<int> excluded = {17, 18, 5000, 19999};
    const std::vector<SecondsBar> expected =
        StraightSeconds(ticks, excluded, s.starts, s.ends, merge, count);
    const TickBucketInput in{&s.starts, &s.ends, merge};
    EXPECT_GT(std::count_if(expected.begin(), expected.end(),
                            [](const SecondsBar& b) { return !b.IsEmpty(); }),
              count / 2)
        << day.name;

    // In one pass.
    std::vector<SecondsBar> one(static_cast<size_t>(count));
    int usedOne = 0;
    VectorReader r{&ticks, &excluded, {}};
    BucketTickRange(one, usedOne, 0, static_cast<int>(ticks.size()), in, r);
    EXPECT_EQ(one, expected) << day.name;

    // As notices deliver them: uneven chunks, each chunk starting again at the last bucket's
    // end, with some ticks sent twice.
    std::vector<SecondsBar> live(static_cast<size_t>(count));
    int usedLive = 0;
    std::mt19937 rng(3);
    for (int at = 0; at < static_cast<int>(ticks.size());) {
      const int to =
          std::min<int>(static_cast<int>(ticks.size()), at + 1 + static_cast<int>(rng() % 40));
      const int from = at > 0 && rng() % 3 == 0 ? at - 1 : at;
      BucketTickRange(live, usedLive, from, to, in, r);
      at = to;
    }
    EXPECT_EQ(live, expected) << day.name;
    EXPECT_EQ(usedLive, usedOne) << day.name;

    // The newest tick first, then the whole day from 0 (the merge path re-buckets over it).
    std::vector<SecondsBar> back(static_cast<size_t>(count));
    int usedBack = 0;
    const int n = static_cast<int>(ticks.size());
    BucketTickRange(back, usedBack, n / 2, n, in, r);
    BucketTickRange(back, usedBack, 0, n, in, r);
    EXPECT_EQ(back, expected) << day.name;
  }
}

TEST(TickSecondsTest, AStoppedRunEndsBeforeTheNextTick) {
  const std::vector<UINT> starts = {32400}, ends = {48600};
  const std::vector<Tick> ticks = {{32400, 100, 1}, {32410, 101, 1}, {32420, 102, 1}};
  const std::set<int> none;
  std::vector<SecondsBar> bars(16200 / 5);
  int used = 0;
  VectorReader r{&ticks, &none, {}};
  r.stopAfter = 2;
  EXPECT_EQ(BucketTickRange(bars, used, 0, 3, TickBucketInput{&starts, &ends, 5}, r), -1);
  EXPECT_EQ(r.bucketed, (std::vector<int>{0, 2}));
  EXPECT_TRUE(bars[4].IsEmpty());
}

}  // namespace
