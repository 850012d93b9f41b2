// The services' request queue: handles, one worker in order, and what cancelling and releasing
// do to a request that waits or runs.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "KELObj/RequestQueue.h"

namespace {

using namespace std::chrono_literals;

// A latch the test opens, and the notices the queue sent.
struct CProbe {
  // Guards the fields below, which the queue's callbacks and the test thread share.
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  std::vector<DWORD> notices;
  std::vector<int> ran;

  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    cv.notify_all();
  }
  // Has no time limit: a request blocked here holds up the queue until Open is called.
  void WaitOpen() {
    std::unique_lock lock(mutex);
    cv.wait(lock, [this] { return open; });
  }
  void Ran(int n) {
    std::lock_guard lock(mutex);
    ran.push_back(n);
    cv.notify_all();
  }
  void Notice(DWORD handle) {
    std::lock_guard lock(mutex);
    notices.push_back(handle);
    cv.notify_all();
  }
  // Counts notices that came before the call too; false after five seconds, so a lost notice fails
  // the test instead of hanging it.
  bool WaitNotices(size_t n) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, 5s, [&] { return notices.size() >= n; });
  }
  bool WaitRan(size_t n) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, 5s, [&] { return ran.size() >= n; });
  }
};

struct CAnswer {
  int value = 0;
};

TEST(RequestQueueTest, RequestsRunInOrderAndTheirAnswersAreAnnounced) {
  // Declared before the queue and so destroyed after it, since the queue's callbacks hold
  // references to it.
  CProbe probe;
  kelobj::CRequestQueue<CAnswer> queue([&](DWORD handle) { probe.Notice(handle); });
  const DWORD first = queue.Submit([&](CAnswer& a) { a.value = 1; probe.Ran(1); });
  const DWORD second = queue.Submit([&](CAnswer& a) { a.value = 2; probe.Ran(2); });
  // Zero is what Submit returns when it refuses a request.
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  ASSERT_TRUE(probe.WaitNotices(2));
  EXPECT_EQ(probe.notices, (std::vector<DWORD>{first, second}));
  EXPECT_EQ(probe.ran, (std::vector<int>{1, 2}));
  ASSERT_NE(queue.FindDone(second), nullptr);
  EXPECT_EQ(queue.FindDone(second)->value, 2);
  queue.Release(second);
  EXPECT_EQ(queue.FindDone(second), nullptr);
  EXPECT_NE(queue.FindDone(first), nullptr);  // released one by one
}

TEST(RequestQueueTest, ACancelledRequestDoesNotRunAndARunningOneGoesUnannounced) {
  CProbe probe;
  kelobj::CRequestQueue<CAnswer> queue([&](DWORD handle) { probe.Notice(handle); });
  const DWORD running = queue.Submit([&](CAnswer& a) {
    probe.Ran(1);
    probe.WaitOpen();
    a.value = 1;
  });
  const DWORD waiting = queue.Submit([&](CAnswer&) { probe.Ran(2); });
  // Without this wait the first request might still be queued when cancelled, and the test would
  // not reach the running case.
  ASSERT_TRUE(probe.WaitRan(1));
  queue.Cancel(waiting);
  queue.Cancel(running);
  // Serves as a marker: requests run in order, so its notice proves the earlier two are finished
  // with, and their missing notices can be checked without sleeping.
  const DWORD after = queue.Submit([&](CAnswer&) { probe.Ran(3); });
  // Opened only after both cancels, so the first request is still blocked when it is cancelled.
  probe.Open();
  ASSERT_TRUE(probe.WaitNotices(1));
  EXPECT_EQ(probe.notices, (std::vector<DWORD>{after}));
  EXPECT_EQ(probe.ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(queue.FindDone(waiting), nullptr);
  // A request cancelled while it ran keeps its answer until released.
  ASSERT_NE(queue.FindDone(running), nullptr);
  // The 1 was stored after Cancel, once the latch opened, so cancelling neither interrupts the
  // work nor discards its answer.
  EXPECT_EQ(queue.FindDone(running)->value, 1);
}

TEST(RequestQueueTest, ARequestReleasedWhileItRunsIsDroppedWhenDone) {
  CProbe probe;
  kelobj::CRequestQueue<CAnswer> queue([&](DWORD handle) { probe.Notice(handle); });
  const DWORD running = queue.Submit([&](CAnswer&) {
    probe.Ran(1);
    probe.WaitOpen();
  });
  ASSERT_TRUE(probe.WaitRan(1));
  // The request is blocked in WaitOpen here, so there is no finished answer to drop yet.
  queue.Release(running);
  const DWORD after = queue.Submit([&](CAnswer&) { probe.Ran(2); });
  probe.Open();
  // Once the later request is announced the released one has ended, so the null below means
  // dropped, not merely unfinished.
  ASSERT_TRUE(probe.WaitNotices(1));
  EXPECT_EQ(probe.notices, (std::vector<DWORD>{after}));
  EXPECT_EQ(queue.FindDone(running), nullptr);
  queue.Stop();
  EXPECT_EQ(queue.Submit([](CAnswer&) {}), 0u);  // a stopped queue takes no request
}

}  // namespace
