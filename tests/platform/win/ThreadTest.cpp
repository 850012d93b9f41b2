/*
 * Checks threads as waitable handles: start, exit code, suspension, priority and locale. Workers
 * are steered by events or atomics, and the test waits on the thread handle before it reads the
 * final exit code. Settings of the test's own thread or process outlive a test, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

#include <unistd.h>

#include "WaitLimit.h"
#include "support/TestTime.h"
#include "win/Thread.h"
#include "win/Time.h"
#include "win/detail/SyncObjects.h"

namespace {

using qo_test::kLimit;

TEST(Thread, HandleIsSignalledWithTheExitCode) {
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  std::atomic<DWORD> seenId{0};
  // The worker holds at the event until the test lets it go, so the checks before SetEvent see a
  // thread that is surely still running.
  HANDLE t = win::StartThread(
      [&] {
        seenId = GetCurrentThreadId();
        WaitForSingleObject(go, INFINITE);
        return DWORD(17);
      },
      false, &id);
  ASSERT_NE(t, nullptr);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(t, 20), WAIT_TIMEOUT);
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 17u);
  EXPECT_EQ(id, seenId.load());
  EXPECT_EQ(GetThreadId(t), id);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_TRUE(CloseHandle(t));
  // The exit code is reached through the handle, so it is gone once that is closed.
  EXPECT_FALSE(GetExitCodeThread(t, &code));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(go);
}

DWORD AddOne(LPVOID p) { return *static_cast<DWORD*>(p) + 1; }

TEST(Thread, CreatedSuspendedRunsOnlyAfterResume) {
  DWORD input = 41;
  HANDLE t = CreateThread(nullptr, 0, AddOne, &input, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(WaitForSingleObject(t, 50), WAIT_TIMEOUT);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  // Returns the suspend count from before the call: 1 here, and 0 further down, where the thread
  // has already ended.
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(t), 0u);
  CloseHandle(t);
}

// A running worker that is suspended pauses at its next sleep and goes on when resumed.
TEST(Thread, SuspendPausesAWorkerAtItsSleep) {
  std::atomic<int> steps{0};
  std::atomic<bool> stop{false};
  HANDLE t = win::StartThread([&] {
    while (!stop) {
      ++steps;
      Sleep(1);
    }
    return DWORD(0);
  });
  // Proves that the worker is running before it is suspended.
  ASSERT_TRUE(WaitUntil([&] { return steps >= 3; }));
  EXPECT_EQ(SuspendThread(t), 0u);
  const int atSuspend = steps;
  // It finishes the step it is in and stands still at the sleep that follows.
  ASSERT_TRUE(WaitUntil([&] { return win::detail::IsHeldBySuspend(t); }));
  const int paused = steps;
  // Between the suspend call and the reading of the counter, or just after it, the worker may
  // still take the one step it had begun.
  EXPECT_LE(paused, atSuspend + 1);
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_TRUE(WaitUntil([&] { return steps > paused; }));
  // Set after the resume: a worker still held at its sleep would never read it.
  stop = true;
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  CloseHandle(t);
}

TEST(Thread, EscapingExceptionEndsTheThreadWithMinusOne) {
  HANDLE t = win::StartThread([]() -> DWORD { throw std::runtime_error("boom"); });
  ASSERT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  // The exit code is unsigned, so minus one reads as 0xFFFFFFFF.
  EXPECT_EQ(code, static_cast<DWORD>(-1));
  CloseHandle(t);
}

// The runtime library's start closes its own handle when the thread ends.
TEST(Thread, BeginThreadHandleGoesAwayWithTheThread) {
  // Lives on the test's stack, which holds up because the test waits for the event before it
  // leaves.
  struct Shared {
    HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> ran{0};
  };
  Shared shared;  // the thread is done with it once it has set the event
  uintptr_t h = _beginthread(
      [](void* p) {
        auto* s = static_cast<Shared*>(p);
        ++s->ran;
        SetEvent(s->done);
      },
      0, &shared);
  ASSERT_NE(h, static_cast<uintptr_t>(-1));
  ASSERT_EQ(WaitForSingleObject(shared.done, kLimit), WAIT_OBJECT_0);
  EXPECT_EQ(shared.ran.load(), 1);
  DWORD code = 0;
  // The event is set while the thread is still running, so its handle may be open a little longer.
  // The query is repeated until it is refused.
  EXPECT_TRUE(WaitUntil([&] { return !GetExitCodeThread(reinterpret_cast<HANDLE>(h), &code); }));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(shared.done);
}

TEST(Thread, PrioritiesAreKept) {
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_ABOVE_NORMAL);
  // Later tests in the same process run on this thread too.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);

  // Started suspended, so the priority is set before the worker can run and end.
  HANDLE t = win::StartThread([] { return DWORD(0); }, true);
  EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_LOWEST));
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_LOWEST);
  ResumeThread(t);
  WaitForSingleObject(t, kLimit);
  CloseHandle(t);
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_ERROR_RETURN);

  EXPECT_TRUE(SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), HIGH_PRIORITY_CLASS);
  EXPECT_TRUE(SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
}

TEST(Thread, ThreadLocaleBelongsToTheThread) {
  EXPECT_TRUE(SetThreadLocale(2052));
  // Starts as 0, so the value checked below must have been written by the worker.
  std::atomic<LCID> other{0};
  HANDLE t = win::StartThread([&] {
    other = GetThreadLocale();
    return DWORD(0);
  });
  WaitForSingleObject(t, kLimit);
  CloseHandle(t);
  EXPECT_EQ(GetThreadLocale(), 2052u);
  // The new thread does not take over its creator's 2052; it starts with 1028, the value the test
  // also restores for its own thread at the end.
  EXPECT_EQ(other.load(), 1028u);
  SetThreadLocale(1028);
}

}  // namespace
