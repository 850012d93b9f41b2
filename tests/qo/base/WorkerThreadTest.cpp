// Worker threads that report to a window: the end of their work and a stop both reach the
// target as message 1447, a stop waits for a worker that reads its flag, and deleting a worker
// never leaves its thread running on a freed object.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "qo/base/Messages.h"
#include "qo/base/WorkerThread.h"
#include "support/UiTest.h"

namespace {

class WorkerThreadTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_target.CreateTop(0, 0, 40, 40));
  }
  CRecordingWnd m_target{"target"};
};

// Works in steps until told to stop; each step waits for the test to let it go on, so the test
// decides where the worker is.
class CSteppingWorker : public CWorkerThread {
 public:
  ~CSteppingWorker() override {
    m_stop.Set(1);
    Release();
    WaitForExit();
  }
  void Run() override {
    m_bStarted = true;
    std::unique_lock lock(m_mutex);
    while (!IsStopping() && m_nSteps < m_nStepsToFinish) {
      m_cv.wait(lock, [&] { return m_bGo || IsStopping(); });
      m_bGo = false;
      if (!IsStopping()) ++m_nSteps;
    }
    if (!IsStopping()) PostToTarget(QOM_WORKER_ENDED, 1, 7);
  }
  void Stop() override {
    // What cancels the current step: the flag first, then the wake, so the step cannot miss it.
    m_stop.Set(1);
    Release();
    CWorkerThread::Stop();
  }
  void Step() {
    std::lock_guard lock(m_mutex);
    m_bGo = true;
    m_cv.notify_all();
  }
  void Release() {
    std::lock_guard lock(m_mutex);
    m_cv.notify_all();
  }
  int Steps() {
    std::lock_guard lock(m_mutex);
    return m_nSteps;
  }
  std::atomic<bool> m_bStarted{false};
  int m_nStepsToFinish = 3;

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_bGo = false;
  int m_nSteps = 0;
};

}  // namespace

TEST_F(WorkerThreadTest, TheBaseWorkReportsThatItFinished) {
  CWorkerThread worker;
  ASSERT_TRUE(worker.Start(&m_target));
  EXPECT_FALSE(worker.Start(&m_target));  // started once only
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(QOM_WORKER_ENDED) == 1; }));
  const RecordedMsg* ended = m_target.Last(QOM_WORKER_ENDED);
  EXPECT_EQ(ended->wParam, 1u);
  EXPECT_EQ(ended->lParam, 0);
}

TEST_F(WorkerThreadTest, AWorkerThatFinishesReportsItsOwnValue) {
  CSteppingWorker worker;
  ASSERT_TRUE(worker.Start(&m_target));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(PumpUntil([&] { return worker.Steps() == i; }));
    worker.Step();
  }
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(QOM_WORKER_ENDED) == 1; }));
  EXPECT_EQ(m_target.Last(QOM_WORKER_ENDED)->wParam, 1u);
  EXPECT_EQ(m_target.Last(QOM_WORKER_ENDED)->lParam, 7);
}

TEST_F(WorkerThreadTest, AStopInTheMiddleEndsTheWorkAndReportsTheStop) {
  CSteppingWorker worker;
  ASSERT_TRUE(worker.Start(&m_target));
  ASSERT_TRUE(PumpUntil([&] { return worker.m_bStarted.load(); }));
  worker.Step();
  ASSERT_TRUE(PumpUntil([&] { return worker.Steps() == 1; }));
  worker.Stop();
  // The stop waited for the thread: it has ended, after one step.
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(worker.Steps(), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(QOM_WORKER_ENDED) == 1; }));
  EXPECT_EQ(m_target.Last(QOM_WORKER_ENDED)->wParam, 0u);
  PumpPosted();
  EXPECT_EQ(m_target.Count(QOM_WORKER_ENDED), 1);  // no "finished" after the stop
}

TEST_F(WorkerThreadTest, AStopAfterTheThreadEndedReportsAtOnce) {
  CWorkerThread worker;
  ASSERT_TRUE(worker.Start(&m_target));
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(QOM_WORKER_ENDED) == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return !worker.IsRunning(); }));
  worker.Stop();
  ASSERT_TRUE(PumpUntil([&] { return m_target.Count(QOM_WORKER_ENDED) == 2; }));
  EXPECT_EQ(m_target.Last(QOM_WORKER_ENDED)->wParam, 0u);
}

TEST_F(WorkerThreadTest, AWorkerWithoutATargetPostsNothing) {
  CSteppingWorker worker;
  worker.m_nStepsToFinish = 1;
  ASSERT_TRUE(worker.Start(nullptr));
  ASSERT_TRUE(PumpUntil([&] { return worker.m_bStarted.load(); }));
  worker.Step();
  ASSERT_TRUE(PumpUntil([&] { return !worker.IsRunning(); }));
  worker.Stop();
  PumpPosted();
  EXPECT_EQ(m_target.Count(QOM_WORKER_ENDED), 0);
}

TEST_F(WorkerThreadTest, DeletingABusyWorkerStopsAndWaitsForIt) {
  auto* worker = new CSteppingWorker;
  ASSERT_TRUE(worker->Start(&m_target));
  ASSERT_TRUE(PumpUntil([&] { return worker->m_bStarted.load(); }));
  delete worker;  // under the sanitizer, a thread left running on it would be caught
  PumpPosted();
  EXPECT_EQ(m_target.Count(QOM_WORKER_ENDED), 0);
}
