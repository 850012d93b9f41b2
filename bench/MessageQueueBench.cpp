// The platform's posted-message queue against a naive peer that posts one toolkit event per
// message, side by side in one run. A feed thread hands 388-byte notices to the UI thread (ours:
// a ring slot and a posted message carrying its index; the peer: a heap event carrying the
// bytes). Printed: flood throughput and messages per CPU-second (target: ours >= 10x the peer's),
// and the p99 latency of a paced feed at 50,000 messages a second (target: ours no
// worse than the peer's). Beside them the same flood with no queue at all: what any queue's
// ratio to the peer can be at most in that round. Both figures are taken over runs of the two
// sides in turn, so that both meet the same stretches of the machine: a neighbour's burst, a
// kernel worker, a late wake-up of an idle processor by the host.
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/resource.h>

#include "LatencyFigures.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kNoticeBytes = 388;
constexpr UINT kNoticeMsg = WM_USER + 100;
constexpr int kRing = 1 << 16;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

double CpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Notice {
  int64_t postedNs = 0;
  std::array<char, kNoticeBytes - sizeof(int64_t)> body{};
};

// When a notice was posted and when the UI thread took it.
struct Timing {
  int64_t postedNs;
  int64_t takenNs;
};

// What both sides do with a notice on the UI thread: read it and note its times. The times are
// written into memory touched before the run: a page first touched while notices wait would
// count against whichever side met it.
struct Sink {
  std::vector<Timing> times;
  int handled = 0;
  int64_t checksum = 0;
  void Take(const Notice& n) {
    times[static_cast<size_t>(handled)] = Timing{n.postedNs, NowNs()};
    checksum += n.body[static_cast<size_t>(handled) % n.body.size()];
    ++handled;
  }
};

// What the scheduler did to a thread: times put aside, time runnable but waiting for a processor.
struct SchedStat {
  long involuntary = 0;
  int64_t waitNs = 0;
  long migrations = 0;  // moves to another processor
};

SchedStat ThreadSched() {
  SchedStat s;
  rusage u{};
  if (::getrusage(RUSAGE_THREAD, &u) == 0) s.involuntary = u.ru_nivcsw;
  if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
    long long run = 0, wait = 0;
    if (std::fscanf(f, "%lld %lld", &run, &wait) == 2) s.waitNs = wait;
    std::fclose(f);
  }
  // Only with the scheduler's debug figures in the kernel; none otherwise.
  if (FILE* f = std::fopen("/proc/thread-self/sched", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "se.nr_migrations : %ld", &s.migrations) == 1) break;
    std::fclose(f);
  }
  return s;
}

SchedStat operator-(SchedStat a, SchedStat b) {
  return SchedStat{a.involuntary - b.involuntary, a.waitNs - b.waitNs,
                   a.migrations - b.migrations};
}
SchedStat operator+(SchedStat a, SchedStat b) {
  return SchedStat{a.involuntary + b.involuntary, a.waitNs + b.waitNs,
                   a.migrations + b.migrations};
}

// Time the host took this process's processors away (steal), in clock ticks, summed over the
// processors it may run on.
long StealTicks() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  FILE* f = std::fopen("/proc/stat", "r");
  if (!f) return 0;
  long total = 0;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    int cpu = -1;
    unsigned long long v[8] = {};
    if (std::sscanf(line, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &v[0], &v[1],
                    &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) == 9 &&
        cpu >= 0 && cpu < CPU_SETSIZE && CPU_ISSET(cpu, &set))
      total += static_cast<long>(v[7]);
  }
  std::fclose(f);
  return total;
}

// ---- Ours: a ring written by the feed thread, PostMessage with the slot index ----
class CNoticeWnd : public CWnd {
 public:
  std::vector<Notice> ring = std::vector<Notice>(kRing);
  Sink* sink = nullptr;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != kNoticeMsg) return CWnd::WindowProc(msg, wParam, lParam);
    sink->Take(ring[static_cast<size_t>(lParam) % kRing]);
    return 0;
  }
};

// ---- The peer: one heap event per notice ----
const QEvent::Type kPeerEvent = static_cast<QEvent::Type>(QEvent::User + 0x2a0);
class PeerEvent : public QEvent {
 public:
  explicit PeerEvent(const Notice& n) : QEvent(kPeerEvent), notice(n) {}
  Notice notice;
};
class PeerReceiver : public QObject {
 public:
  Sink* sink = nullptr;
  bool event(QEvent* e) override {
    if (e->type() != kPeerEvent) return QObject::event(e);
    sink->Take(static_cast<PeerEvent*>(e)->notice);
    return true;
  }
};

struct Result {
  double seconds = 0, cpu = 0, uiCpu = 0, feedCpu = 0;
  LatencyFigures latency;  // in us
  int count = 0;
  std::vector<Timing> times;  // in the order taken
  SchedStat uiSched, feedSched;
  long steal = 0;
  int slices = 1;  // runs it was gathered from
  // Of the slices: how many ran with both threads on one processor at the end.
  int sharedCpu = 0;
};

// One side's slices as one result: sums, and the latencies over every notice of them.
Result Gather(const std::vector<Result>& runs) {
  Result all;
  all.slices = 0;
  for (const Result& r : runs) {
    all.seconds += r.seconds;
    all.cpu += r.cpu;
    all.uiCpu += r.uiCpu;
    all.feedCpu += r.feedCpu;
    all.count += r.count;
    all.uiSched = all.uiSched + r.uiSched;
    all.feedSched = all.feedSched + r.feedSched;
    all.steal += r.steal;
    all.slices += r.slices;
    all.sharedCpu += r.sharedCpu;
    all.times.insert(all.times.end(), r.times.begin(), r.times.end());
  }
  std::vector<int64_t> latencyNs;
  latencyNs.reserve(all.times.size());
  for (const Timing& t : all.times) latencyNs.push_back(t.takenNs - t.postedNs);
  all.latency = LatencyOf(std::move(latencyNs), 1000.0);
  return all;
}

void RunUiLoop() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

// Feeds `count` notices (paced at `perSecond`, 0 for a flood) and runs the UI thread's turns
// (`ui`, the toolkit's loop unless told) until all arrived. post(i, notice) hands one over from
// the feed thread.
template <typename Post, typename Ui = void (*)()>
Result Run(Sink& sink, int count, int perSecond, Post post, Ui ui = RunUiLoop) {
  sink = Sink{};
  sink.times.assign(static_cast<size_t>(count), Timing{0, 0});
  const long steal0 = StealTicks();
  const SchedStat uiSched0 = ThreadSched();
  const double cpu0 = CpuSeconds();
  const double ui0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const int64_t t0 = NowNs();
  double feedCpu = 0;
  SchedStat feedSched;
  int feedLastCpu = -1;
  std::thread feed([&] {
    const SchedStat feedSched0 = ThreadSched();
    const double feed0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    Notice n;
    for (int i = 0; i < count; ++i) {
      if (perSecond > 0) {
        const int64_t due = t0 + static_cast<int64_t>(i) * 1000000000LL / perSecond;
        while (NowNs() < due) std::this_thread::yield();
      }
      n.body[static_cast<size_t>(i) % n.body.size()] = static_cast<char>(i);
      n.postedNs = NowNs();
      post(i, n);
    }
    feedCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - feed0;
    feedSched = ThreadSched() - feedSched0;
    feedLastCpu = ::sched_getcpu();
  });
  while (sink.handled < count) ui();
  const double uiCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - ui0;
  const int uiLastCpu = ::sched_getcpu();
  feed.join();
  Result r;
  r.sharedCpu = uiLastCpu == feedLastCpu ? 1 : 0;
  r.uiSched = ThreadSched() - uiSched0;
  r.feedSched = feedSched;
  r.steal = StealTicks() - steal0;
  r.uiCpu = uiCpu;
  r.feedCpu = feedCpu;
  r.seconds = static_cast<double>(NowNs() - t0) * 1e-9;
  r.cpu = CpuSeconds() - cpu0;
  r.count = count;
  std::vector<int64_t> latencyNs;
  latencyNs.reserve(sink.times.size());
  for (const Timing& t : sink.times) latencyNs.push_back(t.takenNs - t.postedNs);
  r.latency = LatencyOf(std::move(latencyNs), 1000.0);
  r.times = std::move(sink.times);
  return r;
}

// What a paced run's tail is made of. A notice posted after the one before it was taken found the
// UI thread waiting (its latency is the wake-up's); one posted earlier waited behind others.
// Late runs: notices taken one after another, each later than 100 us.
void PrintTail(const char* name, const Result& r) {
  static constexpr int64_t kBoundsUs[] = {10, 20, 30, 50, 100, 200, 500, 1000, 2000, 5000};
  constexpr size_t kBins = std::size(kBoundsUs) + 1;
  std::array<int, kBins> woken{}, queued{};
  struct LateRun {
    size_t first = 0, count = 0;
    int64_t maxNs = 0;
  };
  std::vector<LateRun> late;
  bool inLate = false;
  for (size_t i = 0; i < r.times.size(); ++i) {
    const int64_t ns = r.times[i].takenNs - r.times[i].postedNs;
    size_t bin = 0;
    while (bin < std::size(kBoundsUs) && ns >= kBoundsUs[bin] * 1000) ++bin;
    const bool afterWait = i == 0 || r.times[i].postedNs > r.times[i - 1].takenNs;
    (afterWait ? woken : queued)[bin]++;
    if (ns > 100000) {
      if (!inLate) late.push_back(LateRun{i, 0, 0});
      late.back().count++;
      late.back().maxNs = std::max(late.back().maxNs, ns);
    }
    inLate = ns > 100000;
  }
  std::printf(
      "  %s tail: UI thread put aside %ld times, %.0f us waiting for a processor; feed "
      "thread %ld, %.0f us; steal %ld ticks; began at %.6f s\n",
      name, r.uiSched.involuntary, r.uiSched.waitNs / 1e3, r.feedSched.involuntary,
      r.feedSched.waitNs / 1e3, r.steal, r.times[0].postedNs / 1e9);
  std::printf("    us     ");
  for (int64_t b : kBoundsUs) std::printf(" <%-5lld", static_cast<long long>(b));
  std::printf(" more\n    woken  ");
  for (int n : woken) std::printf(" %-6d", n);
  std::printf("\n    queued ");
  for (int n : queued) std::printf(" %-6d", n);
  std::vector<int64_t> wokenNs;
  for (size_t i = 0; i < r.times.size(); ++i)
    if (i == 0 || r.times[i].postedNs > r.times[i - 1].takenNs)
      wokenNs.push_back(r.times[i].takenNs - r.times[i].postedNs);
  // Percentiles of at least kMinPercentileSamples, as every latency here; fewer: the largest.
  std::sort(wokenNs.begin(), wokenNs.end());
  if (wokenNs.size() >= kMinPercentileSamples) {
    std::printf("\n    woken, percentiles 1 10 50 90 99 99.9 (us) of %zu:", wokenNs.size());
    for (double pc : {0.01, 0.1, 0.5, 0.9, 0.99, 0.999})
      std::printf(" %.1f", wokenNs[static_cast<size_t>(pc * (wokenNs.size() - 1))] / 1e3);
  } else if (!wokenNs.empty()) {
    std::printf("\n    woken: max %.1f us of %zu (too few for percentiles)", wokenNs.back() / 1e3,
                wokenNs.size());
  }
  size_t lateCount = 0;
  for (const LateRun& l : late) lateCount += l.count;
  std::printf("\n    %zu late runs, %zu notices;", late.size(), lateCount);
  std::sort(late.begin(), late.end(),
            [](const LateRun& a, const LateRun& b) { return a.count > b.count; });
  for (size_t i = 0; i < late.size() && i < 6; ++i)
    std::printf(" [at %.1f ms: %zu, max %.0f us]",
                (r.times[late[i].first].postedNs - r.times[0].postedNs) / 1e6, late[i].count,
                late[i].maxNs / 1e3);
  std::printf("\n");
}

void Print(const char* name, const Result& r) {
  std::printf("  %-6s %9.0f msg/s  %9.0f msg per CPU-s  (UI thread %.3f us/msg, feed thread %.3f "
              "us/msg)  %s\n",
              name, r.count / r.seconds, r.count / r.cpu, r.uiCpu * 1e6 / r.count,
              r.feedCpu * 1e6 / r.count, LatencyText(r.latency, "us").c_str());
  // Where the threads ran: a side whose two threads share a processor hands its lines over in
  // one cache, and its cost a message changes with it.
  std::printf("         %d runs, %d of them ending with both threads on one processor; put aside "
              "UI %ld, feed %ld times; moved UI %ld, feed %ld times\n",
              r.slices, r.sharedCpu, r.uiSched.involuntary, r.feedSched.involuntary,
              r.uiSched.migrations, r.feedSched.migrations);
}

// Runs the sides' turns `rounds` times, the first side turning from round to round (the order
// given, then shifted by one each round), and gathers each side's runs.
template <size_t N, typename RunOne>
std::array<Result, N> InTurns(int rounds, int firstShift, RunOne runOne) {
  std::array<std::vector<Result>, N> runs;
  for (int k = 0; k < rounds; ++k)
    for (size_t i = 0; i < N; ++i) {
      const size_t side = (i + static_cast<size_t>(k + firstShift)) % N;
      runs[side].push_back(runOne(side));
    }
  std::array<Result, N> gathered;
  for (size_t i = 0; i < N; ++i) gathered[i] = Gather(runs[i]);
  return gathered;
}

}  // namespace

int main(int argc, char** argv) {
  win::EnsureUiApp();
  ::PumpWaitingMessages();
  Sink sink;
  CNoticeWnd wnd;
  wnd.sink = &sink;
  wnd.CreateEx(0, "QueueBench", "queue", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  const HWND hwnd = wnd.GetSafeHwnd();
  PeerReceiver peer;
  peer.sink = &sink;

  // The ring is as large as a flood can run ahead of the UI thread in this benchmark.
  constexpr int kFlood = kRing;  // one ring's worth: no slot is reused before it is read
  auto ours = [&](int i, const Notice& n) {
    wnd.ring[static_cast<size_t>(i) % kRing] = n;
    ::PostMessage(hwnd, kNoticeMsg, 0, i);
  };
  auto naive = [&](int, const Notice& n) { QCoreApplication::postEvent(&peer, new PeerEvent(n)); };
  // No queue: the feed writes the same ring slot and publishes a count; the UI thread takes what
  // was published and, finding nothing, waits as our drain does in a flood. Only the work both
  // sides share is left, with the fewest wake-ups and the least traffic between the threads.
  std::atomic<int> published{0};
  auto bare = [&](int i, const Notice& n) {
    wnd.ring[static_cast<size_t>(i) % kRing] = n;
    published.store(i + 1, std::memory_order_release);
  };
  auto bareUi = [&] {
    const int upTo = published.load(std::memory_order_acquire);
    if (upTo == sink.handled) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      return;
    }
    while (sink.handled < upTo) sink.Take(wnd.ring[static_cast<size_t>(sink.handled) % kRing]);
  };
  auto floodBare = [&] {
    published = 0;
    return Run(sink, kFlood, 0, bare, bareUi);
  };

  bool peerFirst = false, tail = false, each = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ours-only") == 0) {
      // For profiling our side alone.
      for (int k = 0; k < 50; ++k) Run(sink, kFlood, 0, ours);
      return 0;
    }
    // Which paced run goes first: alternated from round to round, both meet the same conditions.
    if (std::strcmp(argv[i], "--peer-first") == 0) peerFirst = true;
    if (std::strcmp(argv[i], "--tail") == 0) tail = true;
    if (std::strcmp(argv[i], "--each") == 0) each = true;
  }
  // Five seconds at 50,000 a second. The p99 of a second of each side moved by 5-10 % from run to
  // run either way (the host's late wake-ups come in clusters), more than the two queues differ:
  // five seconds in fifty slices of 0.1 s bring it within 2-3 %.
  constexpr int kPaced = 250000;
  constexpr int kPerSecond = 50000;
  // The floods: this many turns of the three (one flood of each a turn).
  constexpr int kFloodTurns = 5;
  // The paced second of each side in this many slices, in turns.
  constexpr int kPacedSlices = 50;
  // A first flood of each warms the allocator, the loop and the queue's segments: the figures are
  // a running program's, not its first burst's.
  Run(sink, kFlood, 0, ours);
  Run(sink, kFlood, 0, naive);
  enum { kOurs, kPeer, kBare };
  if (each) std::printf("Each flood in the order run:\n");
  const std::array<Result, 3> flood = InTurns<3>(kFloodTurns, 0, [&](size_t side) {
    static constexpr const char* kNames[] = {"ours", "peer", "bare"};
    Result r = side == kOurs   ? Run(sink, kFlood, 0, ours)
               : side == kPeer ? Run(sink, kFlood, 0, naive)
                               : floodBare();
    if (each) Print(kNames[side], r);
    return r;
  });
  const Result& floodOurs = flood[kOurs];
  const Result& floodPeer = flood[kPeer];
  const Result& floodBareRun = flood[kBare];
  const std::array<Result, 2> paced =
      InTurns<2>(kPacedSlices, peerFirst ? 1 : 0, [&](size_t side) {
        return side == kOurs ? Run(sink, kPaced / kPacedSlices, kPerSecond, ours)
                             : Run(sink, kPaced / kPacedSlices, kPerSecond, naive);
      });
  const Result& pacedOurs = paced[kOurs];
  const Result& pacedPeer = paced[kPeer];

  std::printf("Flood of %d notices of %d bytes, feed thread to UI thread, %d floods of each side "
              "in turns:\n",
              kFlood, kNoticeBytes, kFloodTurns);
  Print("ours", floodOurs);
  Print("peer", floodPeer);
  const double ratio = (floodOurs.count / floodOurs.cpu) / (floodPeer.count / floodPeer.cpu);
  std::printf("  messages per CPU-second, ours / peer: %.1fx (target >= 10x) %s\n", ratio,
              ratio >= 10.0 ? "within" : "UNDER");
  Print("bare", floodBareRun);
  const double ceiling =
      (floodBareRun.count / floodBareRun.cpu) / (floodPeer.count / floodPeer.cpu);
  std::printf("  no queue at all, the work both sides share: %.1fx the peer's messages per "
              "CPU-second, the most any queue reaches in this round; ours %.0f%% of it\n",
              ceiling, 100.0 * (floodOurs.count / floodOurs.cpu) /
                           (floodBareRun.count / floodBareRun.cpu));
  std::printf("Paced at 50,000 notices a second for %d seconds, in %d slices of each side in "
              "turns (%s first):\n",
              kPaced / kPerSecond, kPacedSlices, peerFirst ? "the peer" : "ours");
  Print("ours", pacedOurs);
  Print("peer", pacedPeer);
  if (tail) {
    PrintTail("ours", pacedOurs);
    PrintTail("peer", pacedPeer);
  }
  if (pacedOurs.latency.percentiles && pacedPeer.latency.percentiles)
    std::printf("  p99 latency ours %.1f us, peer %.1f us (target: ours <= peer)\n",
                pacedOurs.latency.p99, pacedPeer.latency.p99);
  else
    std::printf("  latency ours %s, peer %s (too few notices for a p99)\n",
                LatencyText(pacedOurs.latency, "us").c_str(),
                LatencyText(pacedPeer.latency, "us").c_str());
  wnd.DestroyWindow();
  return 0;
}
