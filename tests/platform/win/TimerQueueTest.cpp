#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "WaitLimit.h"
#include "support/TestTime.h"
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
  HANDLE gate = nullptr;  // when set, callbacks wait until it is signalled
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
  if (probe->gate) WaitForSingleObject(probe->gate, INFINITE);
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

using qo_test::kLimit;

// Lets ms pass on the timer machinery's own clock: a one-shot timer of the queue (null: the
// default queue) due after ms has run. A run that was due before it has been handed out by then.
void PassTimerTime(HANDLE queue, DWORD ms) {
  Probe marker;
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, queue, CountCallback, &marker, ms, 0, 0));
  ASSERT_TRUE(WaitUntil([&] { return marker.calls == 1; }));
  DeleteTimerQueueTimer(queue, t, INVALID_HANDLE_VALUE);
}

TEST(TimerQueue, PeriodicAndOneShotTimersFireAsArmed) {
  HANDLE q = CreateTimerQueue();
  ASSERT_NE(q, nullptr);
  Probe periodic, once;
  HANDLE t1 = nullptr, t2 = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t1, q, CountCallback, &periodic, 10, 20, WT_EXECUTEDEFAULT));
  ASSERT_TRUE(CreateTimerQueueTimer(&t2, q, CountCallback, &once, 10, 0, WT_EXECUTEDEFAULT));
  EXPECT_TRUE(WaitUntil([&] { return periodic.calls >= 5; }));
  EXPECT_TRUE(WaitUntil([&] { return once.calls == 1; }));
  // A spent one-shot is not re-armed.
  EXPECT_TRUE(ChangeTimerQueueTimer(q, t2, 0, 0));
  PassTimerTime(q, 50);
  EXPECT_EQ(once.calls, 1);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
  const int after = periodic.calls;
  PassTimerTime(nullptr, 60);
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
  PassTimerTime(q, 30);
  EXPECT_EQ(probe.calls, 0);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ChangeTimerQueueTimer(q, t, 15, 60000));
  EXPECT_TRUE(WaitUntil([&] { return probe.calls == 1; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 14ms);
  // Pushed far out again: no second run.
  ASSERT_TRUE(ChangeTimerQueueTimer(q, t, 60000, 60000));
  PassTimerTime(q, 40);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
}

TEST(TimerQueue, DeleteTimerWaitsOnlyWhenAskedTo) {
  HANDLE q = CreateTimerQueue();
  // Callbacks held at a gate still run while the deletes below are made.
  Probe slow;
  slow.gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &slow, 0, 100000, 0));
  ASSERT_TRUE(WaitUntil([&] { return slow.running == 1; }));
  // Without a completion event: returns at once and says a callback still runs.
  EXPECT_FALSE(DeleteTimerQueueTimer(q, t, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
  EXPECT_EQ(slow.calls, 0);
  EXPECT_FALSE(DeleteTimerQueueTimer(q, t, nullptr));  // already gone
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetEvent(slow.gate);
  EXPECT_TRUE(WaitUntil([&] { return slow.calls == 1; }));
  CloseHandle(slow.gate);

  // With INVALID_HANDLE_VALUE: returns only after the running callback has returned.
  Probe slow2;
  slow2.sleepMs = 150;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &slow2, 0, 100000, 0));
  ASSERT_TRUE(WaitUntil([&] { return slow2.running == 1; }));
  EXPECT_TRUE(DeleteTimerQueueTimer(q, t, INVALID_HANDLE_VALUE));
  EXPECT_EQ(slow2.calls, 1);
  EXPECT_EQ(slow2.running, 0);

  // With an event: set once the callback has returned.
  Probe slow3;
  slow3.gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &slow3, 0, 100000, 0));
  ASSERT_TRUE(WaitUntil([&] { return slow3.running == 1; }));
  EXPECT_FALSE(DeleteTimerQueueTimer(q, t, done));
  EXPECT_EQ(WaitForSingleObject(done, 0), WAIT_TIMEOUT) << "set before the callback returned";
  SetEvent(slow3.gate);
  EXPECT_EQ(WaitForSingleObject(done, kLimit), WAIT_OBJECT_0);
  EXPECT_EQ(slow3.calls, 1);
  CloseHandle(done);
  CloseHandle(slow3.gate);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
}

TEST(TimerQueue, CallbackMayDeleteItsOwnTimer) {
  HANDLE q = CreateTimerQueue();
  Probe probe;
  probe.queue = q;
  // The period is long enough that the first run has deleted the timer before a second is due.
  ASSERT_TRUE(CreateTimerQueueTimer(&probe.timer, q, DeleteSelfCallback, &probe, 5, 200, 0));
  ASSERT_TRUE(WaitUntil([&] { return probe.selfDeleteResult != -1; }));
  EXPECT_FALSE(probe.selfDeleteResult);
  EXPECT_EQ(probe.selfDeleteError, static_cast<DWORD>(ERROR_IO_PENDING));
  PassTimerTime(q, 450);  // two more periods
  EXPECT_EQ(probe.calls, 1);
  EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
}

TEST(TimerQueue, SlowCallbacksOfOneTimerOverlap) {
  HANDLE q = CreateTimerQueue();
  Probe probe;
  probe.gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);  // the first run is still running
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, q, CountCallback, &probe, 0, 30, 0));
  EXPECT_TRUE(WaitUntil([&] { return probe.maxRunning >= 2; }));
  // Deleting the queue waits for every running callback.
  std::atomic<int> runningAfterDelete{-1};
  std::thread deleter([&] {
    EXPECT_TRUE(DeleteTimerQueueEx(q, INVALID_HANDLE_VALUE));
    runningAfterDelete = probe.running.load();
  });
  SetEvent(probe.gate);
  deleter.join();
  EXPECT_EQ(runningAfterDelete.load(), 0);
  CloseHandle(probe.gate);
}

TEST(TimerQueue, DefaultQueueAndBadArguments) {
  Probe probe;
  HANDLE t = nullptr;
  ASSERT_TRUE(CreateTimerQueueTimer(&t, nullptr, CountCallback, &probe, 0, 0, 0));
  EXPECT_TRUE(WaitUntil([&] { return probe.calls == 1; }));
  EXPECT_TRUE(DeleteTimerQueueTimer(nullptr, t, INVALID_HANDLE_VALUE));

  EXPECT_FALSE(CreateTimerQueueTimer(&t, nullptr, nullptr, &probe, 0, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(DeleteTimerQueueEx(nullptr, nullptr));  // the default queue stays
  HANDLE bogus = reinterpret_cast<HANDLE>(uintptr_t{0x1234});
  EXPECT_FALSE(CreateTimerQueueTimer(&t, bogus, CountCallback, &probe, 0, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
