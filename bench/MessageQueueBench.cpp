// The platform's posted-message queue against a naive peer that posts one toolkit event per
// message, side by side in one run. A feed thread hands 388-byte notices to the UI thread (ours:
// a ring slot and a posted message carrying its index; the peer: a heap event carrying the
// bytes). Printed: flood throughput and messages per CPU-second (target: ours >= 10x the peer's),
// and the p99 latency of a paced feed at 50,000 messages a second (target: ours no
// worse than the peer's). Beside them the same flood with no queue at all: what any queue's
// ratio to the peer can be at most in that round.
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
#include <thread>
#include <vector>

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

// What both sides do with a notice on the UI thread: read it and note its latency.
struct Sink {
  std::vector<int64_t> latencyNs;
  int handled = 0;
  int64_t checksum = 0;
  void Take(const Notice& n) {
    latencyNs.push_back(NowNs() - n.postedNs);
    checksum += n.body[static_cast<size_t>(handled) % n.body.size()];
    ++handled;
  }
};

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
  double seconds = 0, cpu = 0, uiCpu = 0, feedCpu = 0, p50us = 0, p99us = 0;
  int count = 0;
};

void RunUiLoop() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

// Feeds `count` notices (paced at `perSecond`, 0 for a flood) and runs the UI thread's turns
// (`ui`, the toolkit's loop unless told) until all arrived. post(i, notice) hands one over from
// the feed thread.
template <typename Post, typename Ui = void (*)()>
Result Run(Sink& sink, int count, int perSecond, Post post, Ui ui = RunUiLoop) {
  sink = Sink{};
  sink.latencyNs.reserve(static_cast<size_t>(count));
  const double cpu0 = CpuSeconds();
  const double ui0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const int64_t t0 = NowNs();
  double feedCpu = 0;
  std::thread feed([&] {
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
  });
  while (sink.handled < count) ui();
  const double uiCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - ui0;
  feed.join();
  Result r;
  r.uiCpu = uiCpu;
  r.feedCpu = feedCpu;
  r.seconds = static_cast<double>(NowNs() - t0) * 1e-9;
  r.cpu = CpuSeconds() - cpu0;
  r.count = count;
  std::sort(sink.latencyNs.begin(), sink.latencyNs.end());
  r.p50us = static_cast<double>(sink.latencyNs[sink.latencyNs.size() / 2]) / 1000.0;
  r.p99us = static_cast<double>(sink.latencyNs[sink.latencyNs.size() * 99 / 100]) / 1000.0;
  return r;
}

void Print(const char* name, const Result& r) {
  std::printf("  %-6s %9.0f msg/s  %9.0f msg per CPU-s  (UI thread %.3f us/msg, feed thread %.3f "
              "us/msg)  p50 %8.1f us  p99 %8.1f us\n",
              name, r.count / r.seconds, r.count / r.cpu, r.uiCpu * 1e6 / r.count,
              r.feedCpu * 1e6 / r.count, r.p50us, r.p99us);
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

  if (argc > 1 && std::strcmp(argv[1], "--ours-only") == 0) {
    // For profiling our side alone.
    for (int i = 0; i < 50; ++i) Run(sink, kFlood, 0, ours);
    return 0;
  }
  constexpr int kPaced = 50000;  // one second at 50,000 a second
  // A first round of each warms the allocator and the loop.
  Run(sink, 5000, 0, ours);
  Run(sink, 5000, 0, naive);
  const Result floodOurs = Run(sink, kFlood, 0, ours);
  const Result floodPeer = Run(sink, kFlood, 0, naive);
  const Result floodBareRun = floodBare();
  const Result pacedOurs = Run(sink, kPaced, 50000, ours);
  const Result pacedPeer = Run(sink, kPaced, 50000, naive);

  std::printf("Flood of %d notices of %d bytes, feed thread to UI thread:\n", kFlood, kNoticeBytes);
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
  std::printf("Paced at 50,000 notices a second for one second:\n");
  Print("ours", pacedOurs);
  Print("peer", pacedPeer);
  std::printf("  p99 latency ours %.1f us, peer %.1f us (target: ours <= peer)\n", pacedOurs.p99us,
              pacedPeer.p99us);
  wnd.DestroyWindow();
  return 0;
}
