// The periodic post thread: what it posts, and that suspending holds the posts and that a stop
// reaches a suspended worker.
#include <gtest/gtest.h>

#include <chrono>

#include "qo/base/PeriodicPostThread.h"
#include "support/UiTest.h"

namespace {

constexpr UINT kPostTick = WM_USER + 77;

class PeriodicPostThreadTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_target.CreateTop(0, 0, 20, 20, WS_POPUP));
  }
  void TearDown() override {
    if (m_target.GetSafeHwnd()) m_target.DestroyWindow();
  }
  CRecordingWnd m_target{"target"};
};

TEST_F(PeriodicPostThreadTest, RefusesAMissingWindowOrMessage) {
  CPeriodicPostThread poster;
  EXPECT_FALSE(poster.Start(nullptr, kPostTick, 10));
  EXPECT_FALSE(poster.Start(&m_target, 0, 10));
  EXPECT_FALSE(poster.IsRunning());
  EXPECT_EQ(0, poster.GetResumeBalance());
  // Without a thread there is nothing to suspend or resume.
  EXPECT_EQ(0u, poster.Suspend());
  EXPECT_EQ(0u, poster.Resume());
  EXPECT_EQ(0, poster.GetResumeBalance());
}

TEST_F(PeriodicPostThreadTest, PostsWithZeroArgumentsUntilStopped) {
  CPeriodicPostThread poster;
  // Period 0 stands for 100 ms: three posts take at least two periods, not a busy loop.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(poster.Start(&m_target, kPostTick, 0));
  EXPECT_EQ(1, poster.GetResumeBalance());
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(kPostTick) >= 3; }));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(190));
  const RecordedMsg* last = m_target.Last(kPostTick);
  ASSERT_NE(nullptr, last);
  EXPECT_EQ(0u, last->wParam);
  EXPECT_EQ(0, last->lParam);
  poster.Stop();
  EXPECT_FALSE(poster.IsRunning());
  PumpPosted();
  const int seen = m_target.Count(kPostTick);
  PumpTimerTicks(3, 100);
  EXPECT_EQ(seen, m_target.Count(kPostTick));
}

TEST_F(PeriodicPostThreadTest, SuspendHoldsThePostsAndResumeLetsThemGo) {
  CPeriodicPostThread poster;
  ASSERT_TRUE(poster.Start(&m_target, kPostTick, 10));
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(kPostTick) >= 1; }));
  EXPECT_EQ(0u, poster.Suspend());
  EXPECT_EQ(1u, poster.Suspend());
  EXPECT_EQ(-1, poster.GetResumeBalance());
  // A post already on its way may still come; after that nothing does.
  PumpTimerTicks(3, 10);
  PumpPosted();
  const int held = m_target.Count(kPostTick);
  PumpTimerTicks(5, 10);
  EXPECT_EQ(held, m_target.Count(kPostTick));
  EXPECT_EQ(2u, poster.Resume());
  PumpTimerTicks(3, 10);
  EXPECT_EQ(held, m_target.Count(kPostTick)) << "still suspended once";
  EXPECT_EQ(1u, poster.Resume());
  EXPECT_EQ(1, poster.GetResumeBalance());
  EXPECT_TRUE(PumpUntil([&] { return m_target.Count(kPostTick) >= held + 2; }));
}

TEST_F(PeriodicPostThreadTest, StopReachesASuspendedWorkerAndStartRestarts) {
  CPeriodicPostThread poster;
  ASSERT_TRUE(poster.Start(&m_target, kPostTick, 10));
  poster.Suspend();
  poster.Suspend();
  poster.Stop();
  EXPECT_FALSE(poster.IsRunning());
  EXPECT_EQ(0, poster.GetResumeBalance());
  // A restart runs with its own values; Start on a running poster restarts it too.
  constexpr UINT kOther = kPostTick + 1;
  ASSERT_TRUE(poster.Start(&m_target, kPostTick, 10));
  ASSERT_TRUE(poster.Start(&m_target, kOther, 10));
  EXPECT_EQ(1, poster.GetResumeBalance());
  PumpPosted();
  m_target.Clear();
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(kOther) >= 2; }));
  EXPECT_EQ(0, m_target.Count(kPostTick));
}

}  // namespace
