// Messages: sent at once, posted in order, across threads, timers, painting and modal loops.

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Surface.h"
#include "win/WinApp.h"
#include "win/Wnd.h"
#include "win/detail/PostQueueTestSeam.h"

// Functions run on the UI thread from the toolkit's queue (the library's own, as its input code
// and its cross-process calls use it).
namespace win::detail {
bool RunLaterOnUi(std::function<void()> fn);
}

namespace {

using MessageTest = UiTest;

constexpr UINT kMsgA = WM_USER + 1;
constexpr UINT kMsgB = WM_USER + 2;
constexpr UINT kMsgC = WM_APP + 3;

TEST_F(MessageTest, SentAtOncePostedLaterInOrder) {
  std::vector<RecordedMsg> log;
  CRecordingWnd a("a", &log), b("b", &log);
  ASSERT_TRUE(a.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_TRUE(b.CreateTop(0, 0, 10, 10, WS_POPUP));
  log.clear();

  EXPECT_TRUE(a.PostMessage(kMsgA, 1));
  EXPECT_TRUE(b.PostMessage(kMsgB, 2));
  EXPECT_TRUE(a.PostMessage(kMsgC, 3));
  a.SendMessage(kMsgB, 4);
  // The sent one ran inside SendMessage; the posted ones wait for the loop.
  EXPECT_EQ(Sequence(log, {kMsgA, kMsgB, kMsgC}), (std::vector<std::string>{"a:1026"}));
  PumpUntil([&] { return a.Count(kMsgC) == 1; });
  EXPECT_EQ(Sequence(log, {kMsgA, kMsgB, kMsgC}),
            (std::vector<std::string>{"a:1026", "a:1025", "b:1026", "a:32771"}));
  EXPECT_EQ(a.Last(kMsgA)->wParam, 1u);
  EXPECT_EQ(a.Last(kMsgC)->wParam, 3u);
}

TEST_F(MessageTest, PeekMessageFindsAndRemovesByWindowAndRange) {
  std::vector<RecordedMsg> log;
  CRecordingWnd a("a", &log), b("b", &log);
  ASSERT_TRUE(a.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_TRUE(b.CreateTop(0, 0, 10, 10, WS_POPUP));
  EXPECT_TRUE(a.PostMessage(kMsgA, 1));
  EXPECT_TRUE(b.PostMessage(kMsgB, 2));
  EXPECT_TRUE(a.PostMessage(kMsgB, 3));
  EXPECT_TRUE(a.PostMessage(kMsgC, 4));
  MSG m{};
  // Looking leaves the message where it is.
  ASSERT_TRUE(PeekMessage(&m, a.m_hWnd, kMsgB, kMsgB, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 3u);
  ASSERT_TRUE(PeekMessage(&m, a.m_hWnd, kMsgB, kMsgB, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&m, a.m_hWnd, kMsgB, kMsgB, PM_REMOVE));
  // No window and no range: the oldest of all.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 1u);
  log.clear();
  PumpUntil([&] { return a.Count(kMsgC) == 1; });
  EXPECT_EQ(Sequence(log, {kMsgA, kMsgB, kMsgC}),
            (std::vector<std::string>{"a:1025", "b:1026", "a:32771"}));
  EXPECT_TRUE(ClipCursor(nullptr));
  const RECT rc{0, 0, 5, 5};
  EXPECT_FALSE(ClipCursor(&rc));
}

TEST_F(MessageTest, SendReturnsTheHandlersResult) {
  CRecordingWnd w("w");
  w.onMessage = [](CRecordingWnd&, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
    if (msg != kMsgA) return false;
    *r = static_cast<LRESULT>(wp) * 100 + lp;
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  EXPECT_EQ(w.SendMessage(kMsgA, 4, 2), 402);
  // Unhandled numbered messages answer 0 through DefWindowProc.
  EXPECT_EQ(w.SendMessage(kMsgB, 4, 2), 0);
}

TEST_F(MessageTest, PostsFromAnotherThreadArriveInOrder) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  HWND h = w.m_hWnd;
  std::thread worker([h] {
    for (WPARAM i = 0; i < 200; ++i) PostMessage(h, kMsgA, i, 0);
  });
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return w.Count(kMsgA) == 200; }));
  WPARAM expect = 0;
  for (const RecordedMsg& r : w.m_log) {
    if (r.msg == kMsgA) {
      EXPECT_EQ(r.wParam, expect++);
    }
  }
}

// Two threads take turns posting, each waiting for the other's post before its own: the
// messages arrive in the order they were posted, across the threads too, while the loop runs.
TEST_F(MessageTest, PostsFromTwoThreadsInTurnArriveInTheirTurns) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  const HWND h = w.m_hWnd;
  constexpr int kTurns = 1500;  // more than one run of the queue's slots
  std::atomic<int> turn{0};
  auto poster = [&](int parity) {
    for (int i = parity; i < 2 * kTurns; i += 2) {
      while (turn.load(std::memory_order_acquire) != i) std::this_thread::yield();
      PostMessage(h, kMsgA, static_cast<WPARAM>(i), 0);
      turn.store(i + 1, std::memory_order_release);
    }
  };
  std::thread even(poster, 0), odd(poster, 1);
  const bool all = PumpUntil([&] { return w.Count(kMsgA) == 2 * kTurns; });
  even.join();
  odd.join();
  ASSERT_TRUE(all) << w.Count(kMsgA);
  WPARAM expect = 0;
  for (const RecordedMsg& r : w.m_log) {
    if (r.msg == kMsgA) EXPECT_EQ(r.wParam, expect++);
  }
}

// Thousands of messages waiting at once (more than the queue holds in one piece, several times
// over so its pieces are used again): PeekMessage finds one deep inside and takes it out, and
// the rest arrive in order.
TEST_F(MessageTest, ThousandsWaitingKeepTheirOrderAndPeekReachesThem) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  constexpr WPARAM kWaiting = 5000, kDeep = 4321;
  for (int round = 0; round < 3; ++round) {
    w.m_log.clear();
    for (WPARAM i = 0; i < kWaiting; ++i)
      ASSERT_TRUE(w.PostMessage(i == kDeep ? kMsgC : kMsgA, i, round));
    MSG m{};
    ASSERT_TRUE(PeekMessage(&m, w.m_hWnd, kMsgC, kMsgC, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, kDeep);
    ASSERT_TRUE(PeekMessage(&m, w.m_hWnd, kMsgC, kMsgC, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&m, w.m_hWnd, kMsgC, kMsgC, PM_NOREMOVE));
    ASSERT_TRUE(PumpUntil([&] { return w.Count(kMsgA) == static_cast<int>(kWaiting) - 1; }));
    EXPECT_EQ(w.Count(kMsgC), 0);
    WPARAM expect = 0;
    for (const RecordedMsg& r : w.m_log) {
      if (r.msg != kMsgA) continue;
      if (expect == kDeep) ++expect;
      EXPECT_EQ(r.wParam, expect++);
      EXPECT_EQ(r.lParam, round);
    }
  }
}

// A burst larger than the queue keeps for reuse (70 pieces of 1,024 messages) arrives whole and
// in order, and the queue goes on taking messages after it.
TEST_F(MessageTest, ABurstBeyondWhatTheQueueKeepsArrivesWholeAndInOrder) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  constexpr int kBurst = 70 * 1024, kAfter = 3000;
  for (int i = 0; i < kBurst; ++i) ASSERT_TRUE(w.PostMessage(kMsgA, static_cast<WPARAM>(i)));
  ASSERT_TRUE(PumpUntil([&] { return w.Count(kMsgA) == kBurst; })) << w.Count(kMsgA);
  for (int i = kBurst; i < kBurst + kAfter; ++i)
    ASSERT_TRUE(w.PostMessage(kMsgA, static_cast<WPARAM>(i)));
  ASSERT_TRUE(PumpUntil([&] { return w.Count(kMsgA) == kBurst + kAfter; }));
  WPARAM expect = 0;
  for (const RecordedMsg& r : w.m_log) {
    if (r.msg == kMsgA) EXPECT_EQ(r.wParam, expect++);
  }
}

// Counts for PausePosterUntilTaken, which runs in a signal handler.
struct PausedPosts {
  std::atomic<int> posted{0};  // posts returned
  std::atomic<int> taken{0};   // messages handled
  std::atomic<bool> holding{false};  // one poster held at a time, the others post on
  std::atomic<int> finished{0};      // posters done: with one left, nobody else posts
  int posters = 0;
};
std::atomic<PausedPosts*> g_pausedPosts{nullptr};

// Holds the poster it interrupts, wherever it is in a post, until the loop has taken more
// messages than had been posted when it came (the others' posts go on meanwhile): as the system
// puts a poster aside and the loop empties the queue past what the poster last read of it. A
// post held after taking its ticket (or in a lock) holds the others up too, hence the
// millisecond's limit.
void PausePosterUntilTaken(int) {
  const int savedErrno = errno;
  PausedPosts* p = g_pausedPosts.load(std::memory_order_acquire);
  if (p && p->finished.load(std::memory_order_acquire) < p->posters - 1 &&
      !p->holding.exchange(true, std::memory_order_acq_rel)) {
    const int until = p->posted.load(std::memory_order_acquire) + p->posters + 1;
    timespec from{}, now{};
    clock_gettime(CLOCK_MONOTONIC, &from);
    now = from;
    while (p->taken.load(std::memory_order_acquire) < until &&
           (now.tv_sec - from.tv_sec) * 1000000000L + (now.tv_nsec - from.tv_nsec) < 1000000) {
      const timespec rest{0, 10000};
      nanosleep(&rest, nullptr);
      clock_gettime(CLOCK_MONOTONIC, &now);
    }
    p->holding.store(false, std::memory_order_release);
  }
  errno = savedErrno;
}

// Posters interrupted in turn, each time held until the loop has emptied the queue past the post
// it was in: every post is still taken (none refused as if the queue were full) and arrives
// once, in its thread's order.
TEST_F(MessageTest, PostersHeldAnywhereInAPostLoseNoPost) {
  constexpr int kPosters = 8, kEach = 2000, kRounds = 4;
  constexpr int kSeqBits = 16;
  constexpr auto kInterruptEvery = std::chrono::microseconds(50);
  // A rest after each post keeps the loop up with the posters: the queue is near empty.
  constexpr auto kRest = std::chrono::microseconds(20);
  const int signal = SIGRTMIN + 4;
  struct sigaction hold {}, before{};
  hold.sa_handler = PausePosterUntilTaken;
  hold.sa_flags = SA_RESTART;
  sigemptyset(&hold.sa_mask);
  ASSERT_EQ(sigaction(signal, &hold, &before), 0);
  PausedPosts counts;
  counts.posters = kPosters;
  g_pausedPosts.store(&counts, std::memory_order_release);
  struct Restore {
    int signal;
    struct sigaction before;
    ~Restore() {
      g_pausedPosts.store(nullptr, std::memory_order_release);
      sigaction(signal, &before, nullptr);
    }
  } restore{signal, before};

  CRecordingWnd w("w");
  std::vector<int> next(kPosters, 0);
  int outOfOrder = 0;
  w.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != kMsgA) return false;
    const int poster = static_cast<int>(wp >> kSeqBits);
    const int seq = static_cast<int>(wp & ((WPARAM{1} << kSeqBits) - 1));
    if (seq != next[poster]) ++outOfOrder;
    next[poster] = seq + 1;
    counts.taken.fetch_add(1, std::memory_order_release);
    *r = 0;
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  const HWND hwnd = w.m_hWnd;
  for (int round = 0; round < kRounds; ++round) {
    std::fill(next.begin(), next.end(), 0);
    counts.posted = 0;
    counts.taken = 0;
    counts.finished = 0;
    std::atomic<int> refused{0};
    std::atomic<int>& finished = counts.finished;
    std::atomic<DWORD> refusal{0};
    std::vector<std::thread> posters;
    for (int k = 0; k < kPosters; ++k) {
      posters.emplace_back([&, k] {
        for (int i = 0; i < kEach; ++i) {
          if (!PostMessage(hwnd, kMsgA, (static_cast<WPARAM>(k) << kSeqBits) | i, 0)) {
            refusal.store(GetLastError(), std::memory_order_relaxed);
            refused.fetch_add(1, std::memory_order_relaxed);
          }
          counts.posted.fetch_add(1, std::memory_order_release);
          std::this_thread::sleep_for(kRest);
        }
        finished.fetch_add(1, std::memory_order_release);
      });
    }
    // Interrupts the posters in turn, each at whatever point of its post it has reached.
    std::thread interrupter([&] {
      for (int k = 0; finished.load(std::memory_order_acquire) < kPosters; k = (k + 1) % kPosters) {
        pthread_kill(posters[static_cast<size_t>(k)].native_handle(), signal);
        std::this_thread::sleep_for(kInterruptEvery);
      }
    });
    const bool all = PumpUntil([&] {
      return finished.load(std::memory_order_acquire) == kPosters &&
             counts.taken.load() == kPosters * kEach - refused.load(std::memory_order_relaxed);
    });
    interrupter.join();
    for (auto& t : posters) t.join();
    ASSERT_TRUE(all) << "round " << round << ": " << counts.taken.load();
    ASSERT_EQ(refused.load(), 0) << "round " << round << ", error " << refusal.load();
    EXPECT_EQ(outOfOrder, 0) << "round " << round;
    EXPECT_EQ(next, std::vector<int>(kPosters, kEach)) << "round " << round;
  }
}

// Workers hand data over through posted messages while the loop runs: what a worker wrote
// before posting is all there when its message arrives, in each worker's order (with the thread
// sanitizer, the queue is what orders the two threads).
TEST_F(MessageTest, PostsHandOverWhatTheWorkerWroteWhileTheLoopRuns) {
  struct Handed {
    int worker;
    int seq;
    std::string text;
  };
  constexpr int kWorkers = 4, kEach = 2000;
  auto textOf = [](int worker, int seq) {
    return "worker " + std::to_string(worker) + " item " + std::to_string(seq);
  };
  std::vector<int> next(kWorkers, 0);
  int received = 0;
  bool ordered = true, whole = true;
  std::atomic<int> refused{0};
  CRecordingWnd w("w");
  w.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
    if (msg != kMsgA) return false;
    std::unique_ptr<Handed> h(reinterpret_cast<Handed*>(lp));
    ordered = ordered && h->seq == next[h->worker]++;
    whole = whole && h->text == textOf(h->worker, h->seq);
    ++received;
    *r = 0;
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  HWND hwnd = w.m_hWnd;
  std::vector<std::thread> workers;
  for (int k = 0; k < kWorkers; ++k) {
    workers.emplace_back([hwnd, k, textOf, &refused] {
      for (int i = 0; i < kEach; ++i) {
        auto* h = new Handed{k, i, textOf(k, i)};
        if (!PostMessage(hwnd, kMsgA, 0, reinterpret_cast<LPARAM>(h))) {
          delete h;
          refused.fetch_add(1);
        }
        std::this_thread::yield();  // spread the posts over the loop's turns
      }
    });
  }
  const bool all =
      PumpUntil([&] { return received == kWorkers * kEach - refused.load(); });
  for (auto& t : workers) t.join();
  EXPECT_EQ(refused.load(), 0);
  EXPECT_TRUE(all) << received;
  EXPECT_TRUE(ordered);
  EXPECT_TRUE(whole);
}

// A flood gathers runs while the drain waits for it: the drain still ends, and a message posted
// alone well after the flood (the loop asleep by then, in a loop with no timer of its own) wakes
// it. The watchdog timer only ends a loop that was never woken.
TEST_F(MessageTest, AMessageAfterAFloodStillWakesTheLoop) {
  constexpr UINT_PTR kWatchdog = 7;
  CRecordingWnd w("w");
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg == kMsgB) self.EndModalLoop(1);
    if (msg == WM_TIMER && wp == kWatchdog) self.EndModalLoop(2);
    *r = 0;
    return msg == kMsgB || msg == WM_TIMER;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  HWND h = w.m_hWnd;
  w.SetTimer(kWatchdog, 20000, nullptr);
  std::thread worker([h] {
    for (WPARAM i = 0; i < 3000; ++i) PostMessage(h, kMsgA, i, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessage(h, kMsgB, 0, 0);
  });
  const int ended = w.RunModalLoop(MLF_NOKICKIDLE);
  worker.join();
  w.KillTimer(kWatchdog);
  EXPECT_EQ(ended, 1) << "the late message did not wake the loop";
  EXPECT_EQ(w.Count(kMsgA), 3000);
  WPARAM expect = 0;
  for (const RecordedMsg& r : w.m_log)
    if (r.msg == kMsgA) EXPECT_EQ(r.wParam, expect++);
}

// A thread posting alone in bursts takes the queue's tickets without the locked add while the
// drain waits for its runs; another thread's post, the UI thread's own, and a post after the
// flooder has ended take them back. Nothing is lost, each thread's messages keep their order,
// and a message posted after its thread saw the flooder's n-th posted comes after that one.
TEST_F(MessageTest, AFloodersPostsAndOtherThreadsKeepTheOrderTheyWerePostedIn) {
  constexpr int kBursts = 500, kBurst = 64, kTotal = kBursts * kBurst;
  constexpr int kMarks = 150, kMarkEvery = 197;  // the other thread's posts, after so many
  constexpr int kOwnEvery = 5000;                // the UI thread posts to itself
  // Only a post can wake these loops (no timer of their own but the watchdog): one the drain
  // missed leaves the flooder waiting for it until the watchdog ends the loop.
  constexpr UINT_PTR kWatchdog = 7;
  CRecordingWnd w("w");
  int floodNext = 0, floodOutOfOrder = 0, marks = 0, marksEarly = 0, own = 0, late = 0;
  std::atomic<int> taken{0};  // the flood's messages handled
  WPARAM lastMark = 0;
  bool allIn = false;
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    *r = 0;
    if (msg == kMsgA) {
      if (static_cast<int>(wp) != floodNext) ++floodOutOfOrder;
      floodNext = static_cast<int>(wp) + 1;
      taken.store(floodNext, std::memory_order_release);
      if (floodNext % kOwnEvery == 0) self.PostMessage(kMsgC, 0, 0);
    } else if (msg == kMsgB) {
      // wp: how many of the flooder's posts had returned when this one was posted.
      if (static_cast<int>(wp) > floodNext || wp < lastMark) ++marksEarly;
      lastMark = wp;
      ++marks;
    } else if (msg == kMsgC) {
      (wp == 0 ? own : late)++;
      if (wp == 1) self.EndModalLoop(1);
    } else if (msg == WM_TIMER && wp == kWatchdog) {
      self.EndModalLoop(2);
    } else {
      return false;
    }
    if (!allIn && floodNext == kTotal && marks == kMarks) {
      allIn = true;
      self.EndModalLoop(1);
    }
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  const HWND h = w.m_hWnd;
  w.SetTimer(kWatchdog, 20000, nullptr);
  std::atomic<int> published{0};
  std::atomic<bool> giveUp{false};
  std::thread flooder([&] {
    for (int b = 0, n = 0; b < kBursts; ++b) {
      for (int i = 0; i < kBurst; ++i, ++n) {
        PostMessage(h, kMsgA, static_cast<WPARAM>(n), 0);
        published.store(n + 1, std::memory_order_release);
      }
      // The drain runs dry and waits for the next run, which comes while it waits.
      while (taken.load(std::memory_order_acquire) < n && !giveUp.load(std::memory_order_acquire))
        std::this_thread::yield();
    }
  });
  std::thread other([&] {
    for (int k = 1; k <= kMarks; ++k) {
      int seen = published.load(std::memory_order_acquire);
      while (seen < k * kMarkEvery && seen < kTotal) {
        std::this_thread::yield();
        seen = published.load(std::memory_order_acquire);
      }
      PostMessage(h, kMsgB, static_cast<WPARAM>(seen), 0);
    }
  });
  const int ended = w.RunModalLoop(MLF_NOKICKIDLE);
  giveUp.store(true, std::memory_order_release);
  flooder.join();
  other.join();
  ASSERT_EQ(ended, 1) << "a post did not wake the loop: " << floodNext << " of the flood, "
                      << marks << " of the other thread's";
  // The flooder's thread is gone, and may have owned the tickets when it ended.
  std::thread([h] { PostMessage(h, kMsgC, 1, 0); }).join();
  EXPECT_EQ(w.RunModalLoop(MLF_NOKICKIDLE), 1) << "the post after the flood did not wake the loop";
  w.KillTimer(kWatchdog);
  EXPECT_EQ(floodOutOfOrder, 0);
  EXPECT_EQ(marksEarly, 0) << "a message came before one posted ahead of it";
  EXPECT_EQ(own, kTotal / kOwnEvery);
}

// Whether thread `tid` of this program waits in poll with a timeout: the loop's wait, with
// nothing ready to dispatch (a wait that would not block passes no time in the call).
bool WaitsInPoll(pid_t tid) {
  std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long nr = -1;
  std::string fds, count, timeout;
  if (!(f >> nr >> fds >> count >> timeout)) return false;  // "running"
#ifdef SYS_poll
  if (nr == SYS_poll) return static_cast<int>(std::stoul(timeout, nullptr, 16)) != 0;
#endif
  return nr == SYS_ppoll;
}

// The flooder's plain post held between its check of the claim and its ticket (see below).
struct HeldPlainPost {
  pid_t uiThread = 0;
  int loopWaitsLimitMs = 0;
  std::atomic<bool> armed{true};
  std::atomic<bool> held{false};  // the owner is inside its plain post
};
std::atomic<HeldPlainPost*> g_heldPlainPost{nullptr};

void HoldPlainPost() {
  HeldPlainPost* h = g_heldPlainPost.load(std::memory_order_acquire);
  if (!h || !h->armed.exchange(false, std::memory_order_acq_rel)) return;
  h->held.store(true, std::memory_order_release);
  // The loop drains what came before and gives its claim up, this post still unseen.
  WaitUntil([] { return !win::detail::PostedDrainClaimedForTest(); });
  // Then the loop waits, having looked at the queue for the last time; unless the drain waits
  // for this post to end (its barrier): then the limit passes.
  WaitUntil([h] { return WaitsInPoll(h->uiThread); }, h->loopWaitsLimitMs);
}

// The flooder, owning the tickets and posting plainly (the claim held, nobody woken), is held
// inside a post after it found the claim held while the loop drains the queue dry, gives the
// claim up and goes to wait. The post then ends: the drain that gave the claim up must see it
// (it waits for the post in progress), or nobody ever wakes the loop for it. Every later post
// comes too, in order. Only a post or the watchdog can end this loop.
TEST_F(MessageTest, APlainPostCaughtAsTheDrainGivesItsClaimUpStillArrives) {
  if (!win::detail::PostersCanOwnForTest())
    GTEST_SKIP() << "no process-wide memory barrier here (membarrier): nobody posts plainly";
  HeldPlainPost hold;
  hold.uiThread = static_cast<pid_t>(::syscall(SYS_gettid));
  hold.loopWaitsLimitMs = 200;
  if (!std::ifstream("/proc/self/task/" + std::to_string(hold.uiThread) + "/syscall"))
    GTEST_SKIP() << "the loop's wait cannot be seen here (/proc/self/task/*/syscall)";
  constexpr int kMaxLead = 4096, kLater = 200;
  constexpr UINT_PTR kWatchdog = 7;
  g_heldPlainPost.store(&hold, std::memory_order_release);
  win::detail::SetPlainPostTestHook(&HoldPlainPost);
  struct Unhook {
    ~Unhook() {
      win::detail::SetPlainPostTestHook(nullptr);
      g_heldPlainPost.store(nullptr, std::memory_order_release);
    }
  } unhook;

  CRecordingWnd w("w");
  std::atomic<int> taken{0};
  int outOfOrder = 0;
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    *r = 0;
    if (msg == kMsgA) {
      if (static_cast<int>(wp) != taken.load(std::memory_order_relaxed)) ++outOfOrder;
      taken.store(static_cast<int>(wp) + 1, std::memory_order_release);
    } else if (msg == kMsgB) {
      self.EndModalLoop(1);
    } else if (msg == WM_TIMER && wp == kWatchdog) {
      self.EndModalLoop(2);
    } else {
      return false;
    }
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  const HWND h = w.m_hWnd;
  std::atomic<int> heldSeq{-1}, posted{0};
  std::atomic<bool> giveUp{false};
  // The loop does not run until the flooder is held: its first post claims the drain, the next
  // ones find the claim held, and it soon owns the tickets and posts plainly.
  std::thread flooder([&] {
    int n = 0;
    for (; n < kMaxLead && heldSeq.load(std::memory_order_relaxed) < 0; ++n) {
      PostMessage(h, kMsgA, static_cast<WPARAM>(n), 0);
      if (hold.held.load(std::memory_order_acquire)) heldSeq.store(n, std::memory_order_release);
      posted.store(n + 1, std::memory_order_release);
    }
    if (heldSeq.load(std::memory_order_acquire) < 0) return;
    // Nothing else posted until the held message came: no later post wakes the loop for it.
    while (taken.load(std::memory_order_acquire) < n && !giveUp.load(std::memory_order_acquire))
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    for (int i = 0; i < kLater; ++i, ++n) PostMessage(h, kMsgA, static_cast<WPARAM>(n), 0);
    posted.store(n, std::memory_order_release);
    PostMessage(h, kMsgB, 0, 0);
  });
  WaitUntil([&] {
    return hold.held.load(std::memory_order_acquire) ||
           posted.load(std::memory_order_acquire) == kMaxLead;
  });
  int ended = 0;
  if (hold.held.load()) {
    w.SetTimer(kWatchdog, static_cast<UINT>(QoScaledMs(1500)), nullptr);
    ended = w.RunModalLoop(MLF_NOKICKIDLE);
    w.KillTimer(kWatchdog);
  }
  giveUp.store(true, std::memory_order_release);
  flooder.join();
  ASSERT_TRUE(hold.held.load()) << "the flooder never posted plainly";
  const int lead = heldSeq.load();
  EXPECT_EQ(ended, 1) << "the post held as the drain gave its claim up did not wake the loop ("
                      << taken.load() << " of " << lead + 1 << " before it taken)";
  // What a failed run left queued is taken before the window goes.
  PumpUntil([&] { return taken.load() == posted.load(); });
  EXPECT_EQ(taken.load(), lead + 1 + kLater);
  EXPECT_EQ(outOfOrder, 0);
}

// The drain of posted messages runs ahead of the toolkit's events waiting with it: a message
// posted before a toolkit event is handled before it, from any thread, and a toolkit event
// waiting when messages come is handled after them (posted messages before other work, as on
// Windows).
TEST_F(MessageTest, PostedMessagesGoBeforeTheToolkitsEventsWaitingWithThem) {
  std::vector<std::string> order;
  CRecordingWnd w("w");
  w.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg == kMsgA) order.push_back("msg" + std::to_string(wp));
    *r = 0;
    return msg == kMsgA;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  const HWND h = w.m_hWnd;
  const auto call = [&order](int n) {
    return [&order, n] { order.push_back("call" + std::to_string(n)); };
  };
  for (const bool fromWorker : {false, true}) {
    order.clear();
    const auto queue = [&] {
      ASSERT_TRUE(win::detail::RunLaterOnUi(call(1)));
      ASSERT_TRUE(PostMessage(h, kMsgA, 1, 0));
      ASSERT_TRUE(win::detail::RunLaterOnUi(call(2)));
      ASSERT_TRUE(PostMessage(h, kMsgA, 2, 0));
    };
    if (fromWorker)
      std::thread(queue).join();
    else
      queue();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"msg1", "msg2", "call1", "call2"}))
        << (fromWorker ? "from a worker" : "from the UI thread");
  }
}

// Posts that come one at a time, each a moment after the one before was handled, wake the loop
// again and again ahead of the toolkit's own work: its timers still get their turns while they
// come.
TEST_F(MessageTest, ATrickleOfPostsLeavesTheLoopItsTimers) {
  constexpr UINT_PTR kTick = 8;
  constexpr int kTicks = 5;
  std::atomic<int> handled{0};
  std::atomic<bool> stop{false};
  int ticks = 0;
  CRecordingWnd w("w");
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    *r = 0;
    if (msg == kMsgA) {
      handled.fetch_add(1, std::memory_order_release);
      return true;
    }
    if (msg == WM_TIMER && wp == kTick && ++ticks == kTicks) self.EndModalLoop(1);
    return msg == WM_TIMER;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  const HWND h = w.m_hWnd;
  ASSERT_TRUE(w.SetTimer(kTick, 10, nullptr));
  // The posts go on for at most this long; the ticks must all come while they do.
  constexpr auto kTrickleFor = std::chrono::seconds(10);
  std::atomic<bool> trickleEnded{false};
  std::thread worker([&] {
    const auto end = std::chrono::steady_clock::now() + kTrickleFor;
    int posted = 0;
    while (!stop.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < end) {
      while (handled.load(std::memory_order_acquire) < posted &&
             !stop.load(std::memory_order_acquire))
        std::this_thread::yield();
      // A moment after the drain before ran dry.
      const auto at = std::chrono::steady_clock::now() + std::chrono::microseconds(3);
      while (std::chrono::steady_clock::now() < at) {
      }
      if (!PostMessage(h, kMsgA, 0, 0)) break;
      ++posted;
    }
    trickleEnded.store(true, std::memory_order_release);
  });
  const int ended = w.RunModalLoop(MLF_NOKICKIDLE);
  const bool endedFirst = trickleEnded.load(std::memory_order_acquire);
  stop.store(true, std::memory_order_release);
  worker.join();
  w.KillTimer(kTick);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(endedFirst) << "the timer's ticks waited for the posts to stop";
  EXPECT_GT(handled.load(), kTicks);
}

// A posted message's pt is where the pointer is: the mouse's and the keys' messages read it
// afresh, others may take the place read a moment before in the same step of the coarse clock,
// never one older than that.
TEST_F(MessageTest, PostedMessagesCarryThePointersPlace) {
  std::vector<std::pair<UINT, POINT>> seen;
  CRecordingWnd w("w");
  w.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kMsgA || msg == WM_KEYDOWN || msg == WM_MOUSEMOVE) {
      const DWORD pos = GetMessagePos();
      seen.emplace_back(msg, POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))});
    }
    return false;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  auto postAndTake = [&](UINT msg) {
    seen.clear();
    EXPECT_TRUE(w.PostMessage(msg, 0, 0));
    PumpUntil([&] { return !seen.empty(); });
    return seen.empty() ? POINT{-1, -1} : seen.back().second;
  };
  auto at = [](POINT p, int x, int y) { return p.x == x && p.y == y; };

  SetCursorPos(300, 200);
  PumpPosted();
  EXPECT_PRED3(at, postAndTake(kMsgA), 300, 200);
  // Moved at once after a run that read the place: the pointer's and the keys' messages see
  // the new one.
  SetCursorPos(340, 260);
  EXPECT_PRED3(at, postAndTake(WM_KEYDOWN), 340, 260);
  SetCursorPos(360, 280);
  EXPECT_PRED3(at, postAndTake(WM_MOUSEMOVE), 360, 280);
  // Past a step of the coarse clock every message sees where the pointer is.
  SetCursorPos(380, 300);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_PRED3(at, postAndTake(kMsgA), 380, 300);
}

TEST_F(MessageTest, SendFromAnotherThreadRunsOnTheUiThreadAndReturns) {
  CRecordingWnd w("w");
  const std::thread::id ui = std::this_thread::get_id();
  bool onUi = false;
  w.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != kMsgA) return false;
    onUi = std::this_thread::get_id() == ui;
    *r = static_cast<LRESULT>(wp) * 2;
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  HWND h = w.m_hWnd;
  std::atomic<LRESULT> result{-1};
  std::thread worker([&] { result = SendMessage(h, kMsgA, 21, 0); });
  EXPECT_TRUE(PumpUntil([&] { return result.load() != -1; }));
  worker.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_TRUE(onUi);

  // A stale handle fails at once, without waiting for the UI thread.
  w.DestroyWindow();
  std::thread late([&] { result = SendMessage(h, kMsgA, 5, 0); });
  late.join();
  EXPECT_EQ(result.load(), 0);
}

TEST_F(MessageTest, SendFromAnotherThreadIsServedInsideAModalLoop) {
  CRecordingWnd w("w");
  w.onMessage = [](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != kMsgA) return false;
    self.EndModalLoop(static_cast<int>(wp));
    *r = 99;
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  HWND h = w.m_hWnd;
  std::atomic<LRESULT> result{-1};
  std::thread worker([&] { result = SendMessage(h, kMsgA, 7, 0); });
  EXPECT_EQ(w.RunModalLoop(MLF_NOIDLEMSG), 7);
  worker.join();
  EXPECT_EQ(result.load(), 99);
}

TEST_F(MessageTest, TimedOutSendNeverRunsLater) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  HWND h = w.m_hWnd;
  LRESULT ok = 1;
  DWORD_PTR answer = 123;
  std::thread worker([&] { ok = SendMessageTimeout(h, kMsgA, 0, 0, SMTO_NORMAL, 30, &answer); });
  worker.join();  // the UI thread is not pumping: the call times out
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(answer, 123u);
  PumpPosted();
  EXPECT_EQ(w.Count(kMsgA), 0);
}

TEST_F(MessageTest, PostToADestroyedWindowFailsAndQueuedOnesAreDropped) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  HWND h = w.m_hWnd;
  EXPECT_TRUE(PostMessage(h, kMsgA, 1, 0));
  w.DestroyWindow();
  EXPECT_FALSE(PostMessage(h, kMsgA, 2, 0));
  PumpPosted();
  EXPECT_EQ(w.Count(kMsgA), 0);
}

TEST_F(MessageTest, PreTranslateMessageSeesPostedMessagesFirst) {
  struct CFilterWnd : CRecordingWnd {
    using CRecordingWnd::CRecordingWnd;
    BOOL PreTranslateMessage(MSG* m) override { return m->message == kMsgB; }
  };
  CFilterWnd parent("parent");
  CRecordingWnd child("child");
  ASSERT_TRUE(parent.CreateTop(0, 0, 50, 50, WS_POPUP));
  ASSERT_TRUE(child.CreateChild(&parent, 1, 0, 0, 10, 10));
  child.PostMessage(kMsgA);
  child.PostMessage(kMsgB);
  child.PostMessage(kMsgC);
  ASSERT_TRUE(PumpUntil([&] { return child.Count(kMsgC) == 1; }));
  // The parent's filter swallowed kMsgB on its way to the child; sent messages bypass it.
  EXPECT_EQ(child.Messages({kMsgA, kMsgB, kMsgC}), (std::vector<UINT>{kMsgA, kMsgC}));
  child.SendMessage(kMsgB);
  EXPECT_EQ(child.Count(kMsgB), 1);
}

TEST_F(MessageTest, TimersFireUntilKilledAndDieWithTheirWindow) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  EXPECT_EQ(w.SetTimer(5, 10, nullptr), 5u);
  ASSERT_TRUE(PumpUntil([&] { return w.Count(WM_TIMER) >= 3; }));
  EXPECT_EQ(w.Last(WM_TIMER)->wParam, 5u);
  EXPECT_TRUE(w.KillTimer(5));
  EXPECT_FALSE(w.KillTimer(5));
  int fired = w.Count(WM_TIMER);
  PumpTimerTicks(3, 10);
  EXPECT_EQ(w.Count(WM_TIMER), fired);

  // The same id replaces the earlier period.
  w.SetTimer(6, 100000, nullptr);
  w.SetTimer(6, 10, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return w.Count(WM_TIMER) > fired; }));

  // A timer procedure gets the tick instead of the window.
  static int procCalls = 0;
  static HWND procWnd = nullptr;
  procCalls = 0;
  w.SetTimer(7, 10, [](HWND h, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER && id == 7) {
      ++procCalls;
      procWnd = h;
    }
  });
  ASSERT_TRUE(PumpUntil([] { return procCalls >= 1; }));
  EXPECT_EQ(procWnd, w.m_hWnd);

  HWND h = w.m_hWnd;
  w.DestroyWindow();
  EXPECT_FALSE(KillTimer(h, 6));
  PumpTimerTicks(3, 10);  // nothing fires for the dead window
}

TEST_F(MessageTest, InvalidationsCoalesceIntoOnePaint) {
  CRecordingWnd w("w");
  RECT painted{};
  BOOL erase = TRUE;
  COLORREF fill = RGB(0, 255, 0);
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg != WM_PAINT) return false;
    CPaintDC dc(&self);
    painted = dc.m_ps.rcPaint;
    erase = dc.m_ps.fErase;
    dc.FillSolidRect(&dc.m_ps.rcPaint, fill);
    return true;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 100, 80));
  ASSERT_TRUE(PumpUntil([&] { return w.Count(WM_PAINT) >= 1; }));
  PumpPosted();
  EXPECT_FALSE(w.GetUpdateRect(nullptr));
  w.Clear();
  fill = RGB(255, 0, 0);

  CRect r1(10, 10, 20, 20), r2(30, 5, 40, 15);
  w.InvalidateRect(&r1, FALSE);
  w.InvalidateRect(&r2, FALSE);
  CRect pending;
  EXPECT_TRUE(w.GetUpdateRect(&pending));
  EXPECT_EQ(pending, CRect(10, 5, 40, 20));
  EXPECT_EQ(w.Count(WM_PAINT), 0);
  ASSERT_TRUE(PumpUntil([&] { return w.Count(WM_PAINT) == 1; }));
  PumpPosted();
  EXPECT_EQ(w.Count(WM_PAINT), 1);
  EXPECT_EQ(CRect(painted), CRect(10, 5, 40, 20));
  EXPECT_FALSE(erase);
  EXPECT_EQ(w.Count(WM_ERASEBKGND), 0);
  EXPECT_EQ(w.GetSurface().GetPixel(10, 5), RGB(255, 0, 0));
  EXPECT_EQ(w.GetSurface().GetPixel(39, 19), RGB(255, 0, 0));
  EXPECT_EQ(w.GetSurface().GetPixel(40, 19), RGB(0, 255, 0));
  EXPECT_EQ(w.GetSurface().GetPixel(9, 19), RGB(0, 255, 0));

  // UpdateWindow paints at once; an erase request sends WM_ERASEBKGND from BeginPaint.
  w.Clear();
  w.Invalidate(TRUE);
  w.UpdateWindow();
  EXPECT_EQ(w.Messages({WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(CRect(painted), CRect(0, 0, 100, 80));
  EXPECT_TRUE(erase);  // nobody erased: the default has no background brush

  // Validated before the loop came round: no paint.
  w.Clear();
  w.Invalidate();
  w.ValidateRect(nullptr);
  PumpPosted();
  EXPECT_EQ(w.Count(WM_PAINT), 0);
}

TEST_F(MessageTest, TheClassBrushErasesTheBackground) {
  CRecordingWnd w("w");
  LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_BTNFACE));
  ASSERT_TRUE(w.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
  w.UpdateWindow();  // the first paint, of the whole window
  {
    CClientDC dc(&w);
    dc.FillSolidRect(0, 0, 20, 20, RGB(1, 2, 3));
  }
  CRect part(5, 5, 10, 10);
  w.InvalidateRect(&part, TRUE);
  w.UpdateWindow();  // no OnPaint of its own: DefWindowProc begins and ends the paint
  EXPECT_EQ(w.Count(WM_ERASEBKGND), 2);
  EXPECT_EQ(w.GetSurface().GetPixel(5, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(w.GetSurface().GetPixel(9, 9), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(w.GetSurface().GetPixel(10, 10), RGB(1, 2, 3));
  EXPECT_FALSE(w.GetUpdateRect(nullptr));
}

TEST_F(MessageTest, HiddenWindowsPaintWhenShown) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 40, 40, WS_POPUP));
  w.Invalidate();
  PumpPosted();
  EXPECT_EQ(w.Count(WM_PAINT), 0);
  w.ShowWindow(SW_SHOW);
  EXPECT_TRUE(PumpUntil([&] { return w.Count(WM_PAINT) == 1; }));
}

TEST_F(MessageTest, ClientDcDrawsIntoTheBackingImage) {
  CRecordingWnd w("w");
  ASSERT_TRUE(w.CreateTop(0, 0, 30, 20));
  {
    CClientDC dc(&w);
    dc.FillSolidRect(2, 3, 4, 5, RGB(0, 0, 255));
  }
  EXPECT_EQ(w.GetSurface().Width(), 30);
  EXPECT_EQ(w.GetSurface().GetPixel(2, 3), RGB(0, 0, 255));
  EXPECT_EQ(w.GetSurface().GetPixel(5, 7), RGB(0, 0, 255));
  EXPECT_EQ(w.GetSurface().GetPixel(6, 8), RGB(255, 255, 255));
  // Resizing keeps what was drawn.
  w.MoveWindow(0, 0, 50, 40);
  EXPECT_EQ(w.GetSurface().Width(), 50);
  EXPECT_EQ(w.GetSurface().GetPixel(2, 3), RGB(0, 0, 255));
}

TEST_F(MessageTest, ScrollWindowMovesPixelsAndInvalidatesWhatItUncovers) {
  CRecordingWnd w("w"), kid("kid");
  ASSERT_TRUE(w.CreateTop(0, 0, 40, 40, WS_POPUP));
  ASSERT_TRUE(kid.CreateChild(&w, 1, 5, 25, 10, 10, WS_CHILD));
  {
    CClientDC dc(&w);
    dc.FillSolidRect(0, 20, 40, 5, RGB(0, 0, 255));  // a band at rows 20..24
  }
  w.ValidateRect(nullptr);
  w.ScrollWindow(0, -10);
  EXPECT_EQ(w.GetSurface().GetPixel(3, 10), RGB(0, 0, 255));
  EXPECT_EQ(w.GetSurface().GetPixel(3, 14), RGB(0, 0, 255));
  EXPECT_NE(w.GetSurface().GetPixel(3, 15), RGB(0, 0, 255));
  CRect update;
  EXPECT_TRUE(w.GetUpdateRect(&update));
  EXPECT_EQ(update, CRect(0, 30, 40, 40));
  CRect kidRect;
  kid.GetWindowRect(&kidRect);
  w.ScreenToClient(&kidRect);
  EXPECT_EQ(kidRect.TopLeft(), CPoint(5, 15));

  // Inside a rectangle only, sideways; children stay.
  w.ValidateRect(nullptr);
  CRect part(10, 0, 30, 20);
  w.ScrollWindow(5, 0, &part);
  EXPECT_TRUE(w.GetUpdateRect(&update));
  EXPECT_EQ(update, CRect(10, 0, 15, 20));
  EXPECT_EQ(w.GetSurface().GetPixel(31, 12), RGB(0, 0, 255));  // outside: untouched
  kid.GetWindowRect(&kidRect);
  w.ScreenToClient(&kidRect);
  EXPECT_EQ(kidRect.TopLeft(), CPoint(5, 15));
}

TEST_F(MessageTest, ModalLoopRunsUntilEndModalLoopAndKicksIdle) {
  CRecordingWnd w("w");
  w.onMessage = [](CRecordingWnd& self, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
    if (msg == kMsgA) {
      self.EndModalLoop(static_cast<int>(lp));
      return true;
    }
    if (msg == WM_KICKIDLE) {
      *r = FALSE;  // enough idle work
      return true;
    }
    return false;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  w.PostMessage(kMsgA, 0, 12);
  EXPECT_EQ(w.RunModalLoop(MLF_NOIDLEMSG), 12);
  EXPECT_GE(w.Count(WM_KICKIDLE), 1);

  // Destroyed inside its loop: the loop ends and says -1.
  CRecordingWnd v("v");
  ASSERT_TRUE(v.CreateTop(0, 0, 10, 10, WS_POPUP));
  v.PostMessage(WM_CLOSE);
  EXPECT_EQ(v.RunModalLoop(MLF_NOKICKIDLE | MLF_NOIDLEMSG), -1);
  EXPECT_EQ(v.m_hWnd, nullptr);
}

TEST_F(MessageTest, AModalLoopInsideAHandlerGoesOnWithTheQueue) {
  std::vector<RecordedMsg> log;
  CRecordingWnd w("w", &log);
  bool inLoop = false;
  std::vector<UINT> seenInLoop;
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (inLoop && (msg == kMsgB || msg == kMsgC)) seenInLoop.push_back(msg);
    if (msg == kMsgA) {
      inLoop = true;
      EXPECT_EQ(self.RunModalLoop(MLF_NOIDLEMSG | MLF_NOKICKIDLE), 5);
      inLoop = false;
      return true;
    }
    if (msg == kMsgC) self.EndModalLoop(static_cast<int>(wp));
    return false;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  // Queued behind the message whose handler runs the loop.
  w.PostMessage(kMsgA);
  for (int i = 0; i < 3; ++i) w.PostMessage(kMsgB);
  w.PostMessage(kMsgC, 5);
  ASSERT_TRUE(PumpUntil([&] { return w.Count(kMsgC) == 1 && !inLoop; }));
  EXPECT_EQ(seenInLoop, (std::vector<UINT>{kMsgB, kMsgB, kMsgB, kMsgC}));
}

// A modal loop run inside a posted message's handler waits for input with the queue still
// claimed by the drain it runs in: a message another thread posts meanwhile wakes it all the
// same. Both loops are modal loops with no timer of their own but the watchdog, which only ends
// a loop that was never woken.
TEST_F(MessageTest, APostFromAnotherThreadWakesAModalLoopInsideAPostedMessage) {
  constexpr UINT_PTR kWatchdog = 7;
  CRecordingWnd w("w");
  int inner = 0;
  std::thread worker;
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    *r = 0;
    if (msg == kMsgA) {
      const HWND h = self.m_hWnd;
      worker = std::thread([h] {
        // Well after the loop below began to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PostMessage(h, kMsgB, 0, 0);
      });
      inner = self.RunModalLoop(MLF_NOIDLEMSG | MLF_NOKICKIDLE);
      self.EndModalLoop(inner);
      return true;
    }
    if (msg == kMsgB) self.EndModalLoop(1);
    if (msg == WM_TIMER && wp == kWatchdog) self.EndModalLoop(2);
    return msg == kMsgB || msg == WM_TIMER;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  w.SetTimer(kWatchdog, 3000, nullptr);
  w.PostMessage(kMsgA);
  const int outer = w.RunModalLoop(MLF_NOIDLEMSG | MLF_NOKICKIDLE);
  if (worker.joinable()) worker.join();
  w.KillTimer(kWatchdog);
  EXPECT_EQ(inner, 1) << "the other thread's post did not wake the modal loop";
  EXPECT_EQ(outer, 1);
}

TEST_F(MessageTest, ASendFromAnotherThreadGoesBeforeAFloodOfPostedMessages) {
  CRecordingWnd w("w");
  int postedWhenSent = -1;
  w.onMessage = [&](CRecordingWnd& self, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kMsgB) postedWhenSent = self.Count(kMsgA);
    return false;
  };
  ASSERT_TRUE(w.CreateTop(0, 0, 10, 10, WS_POPUP));
  const HWND h = w.m_hWnd;
  constexpr int kFlood = 5000;
  std::atomic<bool> posted{false};
  std::thread worker([&] {
    for (int i = 0; i < kFlood; ++i) PostMessage(h, kMsgA, 0, 0);
    posted = true;
    SendMessage(h, kMsgB, 0, 0);
  });
  while (!posted) std::this_thread::yield();
  ASSERT_TRUE(PumpUntil([&] { return w.Count(kMsgA) == kFlood && w.Count(kMsgB) == 1; }));
  worker.join();
  EXPECT_GE(postedWhenSent, 0);
  EXPECT_LT(postedWhenSent, kFlood);
}

}  // namespace
