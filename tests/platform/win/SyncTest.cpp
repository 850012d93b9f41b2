/*
 * Checks the Win32-style waitable objects, critical sections, lock classes and interlocked calls
 * within one process. Most tests change an object's state and then poll it with a zero time-out,
 * which shows the state without blocking but also takes an auto-reset event, a semaphore count or
 * a mutex when it succeeds, so the order of the checks matters. Ownership is probed from
 * short-lived threads, since the owner itself could enter again. Where a thread must already be
 * waiting, the test watches the waiter count instead of sleeping for a guessed time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "WaitLimit.h"
#include "support/TestTime.h"
#include "win/Sync.h"
#include "win/Thread.h"
#include "win/Time.h"
#include "win/detail/SyncObjects.h"

namespace {

using qo_test::kLimit;

// One row per reset mode; the rows differ in what the first successful wait leaves behind.
struct EventCase {
  const char* what;
  BOOL manual;
  DWORD secondWait;  // result of a second wait after one successful wait
};

TEST(SyncEvent, AutoResetWakesOnceManualStaysSignalled) {
  const EventCase cases[] = {{"auto", FALSE, WAIT_TIMEOUT}, {"manual", TRUE, WAIT_OBJECT_0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE e = CreateEvent(nullptr, c.manual, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    // The wait before this one used up the auto-reset event, so it times out here; the manual one
    // is still set.
    EXPECT_EQ(WaitForSingleObject(e, 0), c.secondWait);
    // Resetting succeeds for the auto-reset event too, although it is already clear.
    EXPECT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(e));
  }
}

TEST(SyncEvent, TimeoutWaitsAtLeastTheGivenTime) {
  HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ULONGLONG start = GetTickCount64();
  EXPECT_EQ(WaitForSingleObject(e, 60), WAIT_TIMEOUT);
  // Just the lower bound is checked, as a busy machine may return much later.
  EXPECT_GE(GetTickCount64() - start, 60u);
  CloseHandle(e);
}

// An auto-reset event set once releases exactly one of several waiters; a manual one all.
TEST(SyncEvent, SetReleasesOneWaiterOrAll) {
  for (BOOL manual : {FALSE, TRUE}) {
    SCOPED_TRACE(manual ? "manual" : "auto");
    HANDLE e = CreateEvent(nullptr, manual, FALSE, nullptr);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
      waiters.emplace_back([&] {
        if (WaitForSingleObject(e, kLimit) == WAIT_OBJECT_0) ++woken;
      });
    }
    // All three must be waiting before the set. A thread that came late would make the counts
    // below depend on timing.
    ASSERT_TRUE(WaitUntil([&] { return win::detail::WaitersOn(e) == 3; }));
    SetEvent(e);
    if (manual) {
      EXPECT_TRUE(WaitUntil([&] { return woken == 3; }));
      EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0) << "stays signalled";
    } else {
      // One goes, the set is used up by it, and the other two still wait.
      ASSERT_TRUE(WaitUntil([&] { return woken == 1; }));
      EXPECT_EQ(win::detail::WaitersOn(e), 2);
      EXPECT_EQ(woken.load(), 1);
      EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
      // Each set is followed by a wait for its thread. Two sets in a row could fall together on an
      // event that is still signalled and would then free one thread instead of two.
      for (int more = 2; more <= 3; ++more) {
        SetEvent(e);
        EXPECT_TRUE(WaitUntil([&] { return woken == more; }));
      }
    }
    for (auto& t : waiters) t.join();
    CloseHandle(e);
  }
}

TEST(SyncWait, MultipleAnyReturnsLowestSignalledIndex) {
  HANDLE h[3] = {CreateEvent(nullptr, FALSE, FALSE, nullptr),
                 CreateEvent(nullptr, FALSE, FALSE, nullptr),
                 CreateEvent(nullptr, FALSE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 20), WAIT_TIMEOUT);
  // Set in the order 2, 1 to show that the index decides and not the time of the set. Each wait
  // takes one event: first 1, then 2, then nothing is left.
  SetEvent(h[2]);
  SetEvent(h[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_TIMEOUT);

  // Nothing is signalled at this point, so the wait below normally has to block and be woken by
  // the set.
  std::thread later([&] {
    Sleep(30);
    SetEvent(h[0]);
  });
  EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, kLimit), WAIT_OBJECT_0);
  later.join();
  for (HANDLE x : h) CloseHandle(x);
}

// Waiting for all takes nothing until every object is signalled, then takes them together.
TEST(SyncWait, MultipleAllTakesNothingUntilAllAreSignalled) {
  HANDLE h[2] = {CreateEvent(nullptr, FALSE, TRUE, nullptr),
                 CreateEvent(nullptr, FALSE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(2, h, TRUE, 30), WAIT_TIMEOUT);
  // This check takes the event itself, so it has to be set again before the second half.
  EXPECT_EQ(WaitForSingleObject(h[0], 0), WAIT_OBJECT_0) << "the first event was consumed";
  SetEvent(h[0]);

  std::thread later([&] {
    Sleep(30);
    SetEvent(h[1]);
  });
  // Returns once h[1] is set as well; the two polls after the join find both events used up.
  EXPECT_EQ(WaitForMultipleObjects(2, h, TRUE, kLimit), WAIT_OBJECT_0);
  later.join();
  EXPECT_EQ(WaitForSingleObject(h[0], 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(h[1], 0), WAIT_TIMEOUT);
  for (HANDLE x : h) CloseHandle(x);
}

TEST(SyncWait, BadArgumentsAndClosedHandlesFail) {
  HANDLE e = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  // The same handle twice is refused when waiting for all.
  HANDLE twice[2] = {e, e};
  EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
  // One more than the limit, all of them the same open and signalled handle, so the count alone is
  // at fault.
  std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, e);
  EXPECT_EQ(WaitForMultipleObjects(many.size(), many.data(), FALSE, 0), WAIT_FAILED);

  EXPECT_TRUE(CloseHandle(e));
  // Clears the code left by the argument checks, so that the one read next belongs to the closed
  // handle.
  SetLastError(0);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(SetEvent(e));
  EXPECT_FALSE(CloseHandle(e));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A handle of another kind is not an event.
  HANDLE m = CreateMutex(nullptr, FALSE, nullptr);
  EXPECT_FALSE(SetEvent(m));
  EXPECT_FALSE(ReleaseSemaphore(m, 1, nullptr));
  CloseHandle(m);
}

// Closing the last handle while another thread waits leaves that wait intact: it runs to its
// time-out instead of failing.
TEST(SyncWait, CloseDuringWaitKeepsTheObjectForTheWaiter) {
  HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  // The start value means that the wait has not returned. The loop below also stops when it
  // changes, so a wait that fails at once does not hold up the test.
  std::atomic<DWORD> result{0xdead};
  std::thread waiter([&] { result = WaitForSingleObject(e, 200); });
  ASSERT_TRUE(WaitUntil([&] { return win::detail::WaitersOn(e) == 1 || result != 0xdead; }));
  EXPECT_TRUE(CloseHandle(e));
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_TIMEOUT);
}

TEST(SyncMutex, RecursiveOwnershipAndRelease) {
  // Created owned by this thread, which counts as the first of its two holds.
  HANDLE m = CreateMutex(nullptr, TRUE, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // owner again: count 2

  std::atomic<DWORD> other{0};
  std::atomic<BOOL> foreignRelease{TRUE};
  // Another thread can neither release the mutex nor take it while this one owns it.
  std::thread t([&] {
    foreignRelease = ReleaseMutex(m);
    other = WaitForSingleObject(m, 0);
  });
  t.join();
  EXPECT_FALSE(foreignRelease.load());
  EXPECT_EQ(other.load(), WAIT_TIMEOUT);

  // The count goes from 2 to 1, so the next thread still times out. The second release brings it
  // to 0, and a third is refused because nobody owns the mutex any more.
  EXPECT_TRUE(ReleaseMutex(m));
  std::thread t2([&] { other = WaitForSingleObject(m, 0); });
  t2.join();
  EXPECT_EQ(other.load(), WAIT_TIMEOUT) << "still held once";
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  CloseHandle(m);
}

TEST(SyncMutex, OwnerThreadEndingAbandonsIt) {
  HANDLE m = CreateMutex(nullptr, FALSE, nullptr);
  // The thread ends while it owns the mutex and never releases it.
  std::thread t([&] { EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); });
  t.join();
  // An abandoned mutex is still handed to the waiter: the result differs from a normal one, but
  // the caller owns it and must release it.
  EXPECT_EQ(WaitForSingleObject(m, kLimit), WAIT_ABANDONED_0);
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
}

// A thread-local made before the thread's first mutex ends after the thread's list of owned
// mutexes (as a static of the main thread does); its destructor may still take one.
struct LateLocker {
  HANDLE mutex = nullptr;
  DWORD* result = nullptr;
  ~LateLocker() {
    // A locker that was never given a mutex does nothing.
    if (!mutex) return;
    *result = WaitForSingleObject(mutex, 0);
    // Without this release the mutex would be left owned by an ended thread, and the test's last
    // wait would report it abandoned.
    ReleaseMutex(mutex);
  }
};

TEST(SyncMutex, TakenAfterTheThreadsOwnListEnded) {
  HANDLE m = CreateMutex(nullptr, FALSE, nullptr);
  // Written by the locker's destructor, which runs before join returns, so a plain variable is
  // enough.
  DWORD late = WAIT_FAILED;
  std::thread t([&] {
    // Must be reached before the first wait on this thread: thread-locals end in reverse order of
    // their construction, which is what makes this one outlive the list.
    thread_local LateLocker locker;
    locker.mutex = m;
    locker.result = &late;
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(m));
  });
  t.join();
  EXPECT_EQ(late, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0) << "released, not abandoned";
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
}

TEST(SyncSemaphore, CountsAndRefusesToPassItsMaximum) {
  // Starts at 1 with a maximum of 2. The first wait brings it to 0 and the second times out.
  HANDLE s = CreateSemaphore(nullptr, 1, 2, nullptr);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
  LONG previous = -1;
  // Adds 2 to a count of 0 and hands back the 0. One more would make 3, so that call fails and
  // adds nothing: exactly two waits succeed afterwards.
  EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(s, 1, &previous));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
  CloseHandle(s);
  // A start count above the maximum gives no semaphore at all.
  EXPECT_EQ(CreateSemaphore(nullptr, 3, 2, nullptr), nullptr);
}

TEST(SyncNamed, SameNameInProcessOpensTheSameObject) {
  HANDLE a = CreateEvent(nullptr, TRUE, FALSE, "QoSyncTestEvent");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE b = CreateEvent(nullptr, FALSE, TRUE, "QoSyncTestEvent");  // flags ignored
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_NE(b, nullptr);
  // Two different handles to one object, so each needs its own close.
  EXPECT_NE(a, b);
  // The second call asked for a signalled event, but the existing one is clear and stays so.
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);
  SetEvent(a);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0) << "manual reset, as first created";
  // Names share one space across kinds.
  EXPECT_EQ(CreateSemaphore(nullptr, 1, 1, "QoSyncTestEvent"), nullptr);
  CloseHandle(a);
  CloseHandle(b);
  // Once every handle is closed the name is free again.
  HANDLE c = CreateEvent(nullptr, FALSE, FALSE, "QoSyncTestEvent");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  // The new event starts clear: nothing of the signalled one that had this name is left.
  EXPECT_EQ(WaitForSingleObject(c, 0), WAIT_TIMEOUT);
  CloseHandle(c);
}

TEST(SyncCriticalSection, RecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  // The owner may enter again, and this counts: two leaves are needed before another thread gets
  // in.
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  std::atomic<BOOL> other{TRUE};
  std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
  EXPECT_FALSE(other.load());
  LeaveCriticalSection(&cs);
  std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
  EXPECT_FALSE(other.load()) << "entered twice, left once";
  LeaveCriticalSection(&cs);
  // This thread does get in, so it must leave before it ends; the section is deleted right after.
  std::thread([&] {
    other = TryEnterCriticalSection(&cs);
    if (other) LeaveCriticalSection(&cs);
  }).join();
  EXPECT_TRUE(other.load());
  DeleteCriticalSection(&cs);
}

TEST(SyncCriticalSection, GuardLeavesOnEveryWayOut) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  // Tries from a new thread, because the calling thread would get in again even while it holds the
  // section. It leaves at once, so a probe changes nothing for the next one.
  auto otherEnters = [&] {
    std::atomic<BOOL> entered{FALSE};
    std::thread([&] {
      entered = TryEnterCriticalSection(&cs);
      if (entered) LeaveCriticalSection(&cs);
    }).join();
    return entered.load();
  };
  {
    // Two guards on one section nest, and both have to end before the probe succeeds.
    CCriticalSectionGuard outer(&cs);
    CCriticalSectionGuard inner(&cs);
    EXPECT_FALSE(otherEnters());
  }
  EXPECT_TRUE(otherEnters());
  try {
    CCriticalSectionGuard lock(&cs);
    // Unwinding destroys the guard before the handler is entered, so the section is already free
    // there.
    throw std::runtime_error("inside");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(otherEnters()) << "left entered by an exception";
  DeleteCriticalSection(&cs);
}

TEST(SyncLockClasses, SingleLockHoldsForItsScope) {
  CCriticalSection section;
  std::atomic<BOOL> other{TRUE};
  {
    // TRUE locks at construction. The lock for the event further down is made without it and waits
    // for its Lock call.
    CSingleLock lock(&section, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    // A bounded attempt, so a held section makes this thread give up after 10 ms instead of
    // blocking the join.
    std::thread([&] { other = section.Lock(10); }).join();
    EXPECT_FALSE(other.load());
  }
  std::thread([&] {
    other = section.Lock(10);
    if (other) section.Unlock();
  }).join();
  EXPECT_TRUE(other.load());

  CEvent stop;  // auto-reset, not signalled
  CSingleLock wait(&stop);
  EXPECT_FALSE(wait.Lock(0));
  stop.SetEvent();
  // Locking an auto-reset event means taking its signal, as the poll after it confirms.
  EXPECT_TRUE(wait.Lock(0));
  EXPECT_EQ(WaitForSingleObject(stop, 0), WAIT_TIMEOUT);

  CMutex mutex;
  {
    CSingleLock held(&mutex, TRUE);
    std::thread([&] { other = WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0; }).join();
    EXPECT_FALSE(other.load());
  }
  // With the scoped lock gone, the mutex can be taken here. It is released again, or it would end
  // up abandoned by this thread.
  std::thread([&] {
    other = WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0;
    if (other) ReleaseMutex(mutex);
  }).join();
  EXPECT_TRUE(other.load());
}

// Locks taken with a time limit guard like those without: a plain counter that several threads
// change under them stays exact (and the thread sanitizer sees these locks too).
TEST(SyncLockClasses, TimedLocksGuardLikeOthers) {
  CCriticalSection section;
  // A plain variable on purpose: if two threads were ever inside together, an increment could be
  // lost and the total would fall short of 4 * 2000 = 8000.
  long counter = 0;  // guarded by section only
  constexpr int kThreads = 4, kRounds = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        // A time-out is not a failure here. The round is tried again until the section is entered,
        // so a slow machine cannot lower the total.
        while (!section.Lock(1000)) {
        }
        ++counter;
        section.Unlock();
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, kThreads * kRounds);

  // The same with the timed mutex of scoped locks.
  win::CTimedMutex mutex;
  // The first set of threads has been joined, so the list and the counter can be used again.
  threads.clear();
  counter = 0;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        std::unique_lock lock(mutex, std::chrono::seconds(1));
        if (!lock.owns_lock()) {
          // Undoes the loop's step, so the round is repeated and not lost when the lock was not
          // gained in time.
          --i;
          continue;
        }
        ++counter;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, kThreads * kRounds);
  // Held elsewhere, a bounded wait gives up.
  std::lock_guard held(mutex);
  std::thread([&] {
    std::unique_lock lock(mutex, std::chrono::milliseconds(20));
    EXPECT_FALSE(lock.owns_lock());
  }).join();
}

TEST(SyncInterlocked, CountersStayExactUnderContention) {
  volatile LONG counter = 0;
  volatile LONG sum = 0;
  volatile LONG maximum = 0;
  constexpr int kThreads = 8, kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        LONG now = InterlockedIncrement(&counter);
        InterlockedExchangeAdd(&sum, 2);
        // Raise the maximum with a compare-exchange loop.
        LONG seen = InterlockedCompareExchange(&maximum, 0, 0);  // an atomic read
        // If another thread got in between, the exchange returns its value and the loop compares
        // again. With now 7 and seen 5, finding 6 means one more try with 6; finding 9 ends the
        // loop, since the maximum is already higher.
        while (now > seen) {
          LONG before = InterlockedCompareExchange(&maximum, now, seen);
          if (before == seen) break;
          seen = before;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  // 8 threads with 20000 rounds make 160000, which is also the highest value that an increment
  // returned; the sum is twice that.
  EXPECT_EQ(counter, kThreads * kRounds);
  EXPECT_EQ(sum, 2 * kThreads * kRounds);
  EXPECT_EQ(maximum, kThreads * kRounds);

  volatile LONG v = 5;
  // Exchange and compare-exchange return the value from before the call, while the decrement at
  // the end returns the new one.
  EXPECT_EQ(InterlockedExchange(&v, 9), 5);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 4), 9);  // no match: unchanged
  EXPECT_EQ(v, 9);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(InterlockedDecrement(&v), 0);
}

}  // namespace
