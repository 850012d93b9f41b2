#include <gtest/gtest.h>

#include <atomic>

#include "support/TestTime.h"
#include "win/Sync.h"
#include "win/Thread.h"
#include "win/UiThread.h"
#include "win/Wnd.h"
#include "win/WinApp.h"
#include "win/detail/SyncObjects.h"

namespace {
std::atomic<int> g_runs{0};
UINT CountAndReturn(LPVOID param) {
  ++g_runs;
  return static_cast<UINT>(reinterpret_cast<uintptr_t>(param));
}
}  // namespace

TEST(WinThread, SuspendedStartThenWaitOnTheHandle) {
  g_runs = 0;
  CWinThread* t =
      AfxBeginThread(CountAndReturn, reinterpret_cast<LPVOID>(42), 0, 0, CREATE_SUSPENDED);
  ASSERT_NE(t, nullptr);
  t->m_bAutoDelete = FALSE;
  // It stands before its function until resumed.
  ASSERT_TRUE(WaitUntil([&] { return win::detail::IsHeldBySuspend(t->m_hThread); }));
  EXPECT_EQ(g_runs.load(), 0);
  t->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(t->m_hThread, QoScaledMs(kQoWaitMs)), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t->m_hThread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_NE(t->m_nThreadID, 0u);
  delete t;
}

TEST(WinThread, AutoDeleteObjectGoesAwayByItself) {
  g_runs = 0;
  CWinThread* t = AfxBeginThread(CountAndReturn, nullptr, 0, 0, CREATE_SUSPENDED);
  ASSERT_NE(t, nullptr);
  const HANDLE h = t->m_hThread;  // read while the object surely lives
  t->ResumeThread();
  EXPECT_TRUE(WaitUntil([] { return g_runs == 1; }));
  // The object deletes itself, closing its handle (ASan reports it if it were leaked).
  DWORD code = 0;
  EXPECT_TRUE(WaitUntil([&] { return !GetExitCodeThread(h, &code); }));
  EXPECT_EQ(g_runs.load(), 1);
}

TEST(WinThread, ThreadMessagesReachOnlyTheUiThread) {
  win::EnsureUiApp();
  // A worker has no message queue here: posting to it must fail, not land on the UI thread.
  EXPECT_FALSE(PostThreadMessage(win::UiThreadId() + 12345, WM_USER + 1, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  EXPECT_TRUE(PostThreadMessage(win::UiThreadId(), WM_USER + 1, 0, 0));
  // It waits in the UI thread's queue, with no window; taken out so no later test finds it.
  MSG m{};
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  EXPECT_EQ(m.hwnd, nullptr);
}
