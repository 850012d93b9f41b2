#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "win/Sync.h"
#include "win/Thread.h"
#include "win/TimerQueue.h"

namespace {

using namespace std::chrono_literals;

struct Probe {
  std::atomic<int> calls{0};
  std::atomic<int> running{0};
  std::atomic<int> maxRunning{0};
  std::atomic<int> sleepMs{0};
  HANDLE queue = nullptr;
  HANDLE timer = nullptr;
  std::atomic<BOOL> selfDeleteResult{-1};
  std::atomic<DWORD> selfDeleteError{0};
};

void CountCallback(PVOID p, BOOLEAN) {
  auto* probe = static_cast<Probe*>(p);
  int now = ++probe->running;
  int seen = probe->maxRunning.load();
  while (now > seen && !probe->maxRunning.compare_exchange_weak(seen, now)) {
  }
  if (probe->sleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(probe->sleepMs));
  ++probe->calls;
  --probe->running;
}

void DeleteSelfCallback(PVOID p, BOOLEAN) {
  auto* probe = static_cast<Probe*>(p);
  ++probe->calls;
  BOOL ok = DeleteTimerQueueTimer(probe->queue, probe->timer, INVALID_HANDLE_VALUE);
  probe->selfDeleteError = GetLastError();
  probe->selfDeleteResult = ok;
}

bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(TimerQueue, PeriodicAndOneShotTimersFireAsArmed) {
  HANDLE q = CreateTimerQueue();
  ASSERT_NE(q, nullptr);
  Probe periodic, once;
  HANDLE t1 = nullptr, t2 = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t1, q, CountCallback, &periodic, 10, 20, WT_EXECUTEDEFAULT));
  ASSERT_TRUE(CreateTimerQueueTimer(&t2, q, CountCallback, &once, 10, 0, WT_EXECUTEDEFAULT));
  EXPECT_TRUE(WaitFor([&] { return periodic.calls >= 5; }));
  EXPECT_EQ(once.calls, 1);
  // A spent one-shot is not re-armed.
  EXPECT_TRUE(ChangeTimerQueueTimer(q, t2, 0, 0));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(once.calls, 1);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
  const int after = periodic.calls;
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(periodic.calls, after);
  // Every handle of the deleted queue is stale.
  EXPECT_FALSE(ChangeTimerQueueTimer(q, t1, 10, 10));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(TimerQueue, ChangeMovesTheNextRun) {
  HANDLE q = CreateTimerQueue();
  Probe probe;
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &probe, 60000, 60000, 0));
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(probe.calls, 0);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ChangeTimerQueueTimer(q, t, 15, 60000));
  EXPECT_TRUE(WaitFor([&] { return probe.calls == 1; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 14ms);
  // Pushed far out again: no second run.
  ASSERT_TRUE(ChangeTimerQueueTimer(q, t, 60000, 60000));
  std::this_thread::sleep_for(40ms);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
}

TEST(TimerQueue, DeleteTimerWaitsOnlyWhenAskedTo) {
  HANDLE q = CreateTimerQueue();
  Probe slow;
  slow.sleepMs = 150;
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &slow, 0, 100000, 0));
  ASSERT_TRUE(WaitFor([&] { return slow.running == 1; }));
  // Without a completion event: returns at once and says a callback still runs.
  EXPECT_FALSE(DeleteTimerQueueTimer(q, t, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
  EXPECT_EQ(slow.calls, 0);
  EXPECT_FALSE(DeleteTimerQueueTimer(q, t, nullptr));  // already gone
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(WaitFor([&] { return slow.calls == 1; }));

  // With INVALID_HANDLE_VALUE: returns only after the running callback has returned.
  Probe slow2;
  slow2.sleepMs = 150;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &slow2, 0, 100000, 0));
  ASSERT_TRUE(WaitFor([&] { return slow2.running == 1; }));
  EXPECT_TRUE(DeleteTimerQueueTimer(q, t, INVALID_HANDLE_VALUE));
  EXPECT_EQ(slow2.calls, 1);
  EXPECT_EQ(slow2.running, 0);

  // With an event: set once the callback has returned.
  Probe slow3;
  slow3.sleepMs = 100;
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &slow3, 0, 100000, 0));
  ASSERT_TRUE(WaitFor([&] { return slow3.running == 1; }));
  EXPECT_FALSE(DeleteTimerQueueTimer(q, t, done));
  EXPECT_EQ(WaitForSingleObject(done, 3000), WAIT_OBJECT_0);
  EXPECT_EQ(slow3.calls, 1);
  CloseHandle(done);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
}

TEST(TimerQueue, CallbackMayDeleteItsOwnTimer) {
  HANDLE q = CreateTimerQueue();
  Probe probe;
  probe.queue = q;
  ASSERT_TRUE(CreateTimerQueueTimer(&probe.timer, q, DeleteSelfCallback, &probe, 5, 5, 0));
  ASSERT_TRUE(WaitFor([&] { return probe.selfDeleteResult != -1; }));
  EXPECT_FALSE(probe.selfDeleteResult);
  EXPECT_EQ(probe.selfDeleteError, static_cast<DWORD>(ERROR_IO_PENDING));
  std::this_thread::sleep_for(40ms);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
}

TEST(TimerQueue, SlowCallbacksOfOneTimerOverlap) {
  HANDLE q = CreateTimerQueue();
  Probe probe;
  probe.sleepMs = 120;
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &probe, 0, 30, 0));
  EXPECT_TRUE(WaitFor([&] { return probe.maxRunning >= 2; }));
  // Deleting the queue waits for every running callback.
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
  EXPECT_EQ(probe.running, 0);
}

TEST(TimerQueue, DefaultQueueAndBadArguments) {
  Probe probe;
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, nullptr, CountCallback, &probe, 0, 0, 0));
  EXPECT_TRUE(WaitFor([&] { return probe.calls == 1; }));
  EXPECT_TRUE(DeleteTimerQueueTimer(nullptr, t, INVALID_HANDLE_VALUE));

  EXPECT_FALSE(CreateTimerQueueTimer(&t, nullptr, nullptr, &probe, 0, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(DeleteTimerQueueEx(nullptr, nullptr));  // the default queue stays
  HANDLE bogus = reinterpret_cast<HANDLE>(uintptr_t{0x1234});
  EXPECT_FALSE(CreateTimerQueueTimer(&t, bogus, CountCallback, &probe, 0, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
