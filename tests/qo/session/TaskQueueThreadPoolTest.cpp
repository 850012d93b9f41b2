// The task-queue thread pool: its sizing, jobs run first in first out on its worker, the table
// growing past its capacity, Stop waiting for a running job and dropping queued ones, the named
// locks every pool of the process shares, and the program's own pool.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "qo/session/TaskQueueThreadPool.h"
#include "support/TestEnv.h"
#include "win/Sync.h"

namespace {

// What the jobs of a test record, and a gate the first job can wait at.
struct Recorder {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  bool gateOpen = true;
  bool blocked = false;

  void WaitFor(size_t count) {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return ran.size() >= count; }))
        << ran.size() << " of " << count;
  }
  void WaitBlocked() {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return blocked; }));
  }
  void Open() {
    {
      std::lock_guard lock(mutex);
      gateOpen = true;
    }
    changed.notify_all();
  }
};

Recorder* g_recorder = nullptr;

void RecordJob(int n, DWORD_PTR) {
  std::lock_guard lock(g_recorder->mutex);
  g_recorder->ran.push_back(n);
  g_recorder->threads.push_back(std::this_thread::get_id());
  g_recorder->changed.notify_all();
}

void GateJob(int n, DWORD_PTR) {
  {
    std::unique_lock lock(g_recorder->mutex);
    g_recorder->blocked = true;
    g_recorder->changed.notify_all();
    g_recorder->changed.wait(lock, [] { return g_recorder->gateOpen; });
  }
  RecordJob(n, 0);
}

// Waits at the gate, records n, then posts n + 1 to the pool its second argument names.
void GateThenPostJob(int n, DWORD_PTR other) {
  GateJob(n, 0);
  const TASK_JOB next = {n + 1, RecordJob, 0};
  reinterpret_cast<CTaskQueueThreadPool*>(other)->AddTask(&next);
}

TASK_JOB Job(int n, TASK_JOB_PROC proc = RecordJob) { return {n, proc, 0}; }

class TaskQueueThreadPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { g_recorder = &m_recorder; }
  void TearDown() override {
    m_recorder.Open();
    m_pool.Stop();
    g_recorder = nullptr;
  }
  Recorder m_recorder;
  CTaskQueueThreadPool m_pool;
};

TEST_F(TaskQueueThreadPoolTest, StartSizesAndRefusals) {
  const TASK_JOB job = Job(1);
  EXPECT_FALSE(m_pool.AddTask(&job)) << "not started";
  EXPECT_EQ(m_pool.GetThreadCount(), -1);

  struct Case {
    UINT min, max, capacity;
  } refused[] = {{0, 24, 1024}, {2, 1, 10}};
  for (const Case& c : refused) {
    EXPECT_FALSE(m_pool.Start(c.min, c.max, c.capacity)) << c.min << "," << c.max;
    EXPECT_EQ(m_pool.GetThreadCount(), -1) << "nothing started";
  }

  ASSERT_TRUE(m_pool.Start(1, 24, 1024));
  EXPECT_EQ(m_pool.GetThreadCount(), 1) << "one worker; 24 is only the table's size";
  EXPECT_EQ(m_pool.GetMaxThreads(), 24);
  EXPECT_EQ(m_pool.GetTableCapacity(), 1024);
  EXPECT_FALSE(m_pool.AddTask(nullptr));

  // A larger minimum adds workers; a smaller one retires the surplus.
  ASSERT_TRUE(m_pool.Start(3, 24, 1024));
  EXPECT_EQ(m_pool.GetThreadCount(), 3);
  ASSERT_TRUE(m_pool.Start(1, 24, 1024));
  for (int i = 0; i < 6000 && m_pool.GetThreadCount() != 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(m_pool.GetThreadCount(), 1);

  m_pool.Stop();
  EXPECT_EQ(m_pool.GetThreadCount(), -1);
  EXPECT_FALSE(m_pool.AddTask(&job)) << "stopped";
}

TEST_F(TaskQueueThreadPoolTest, JobsRunInOrderAndTheTableGrows) {
  ASSERT_TRUE(m_pool.Start(1, 24, 1024));
  // The first job holds the worker, so 1024 jobs fill the table while they wait.
  m_recorder.gateOpen = false;
  TASK_JOB job = Job(0, GateJob);
  ASSERT_TRUE(m_pool.AddTask(&job));
  m_recorder.WaitBlocked();
  const TASK_JOB empty = {7, nullptr, 0};
  ASSERT_TRUE(m_pool.AddTask(&empty)) << "a job without a function only takes a slot";
  for (int n = 1; n <= 1022; ++n) {
    job = Job(n);
    ASSERT_TRUE(m_pool.AddTask(&job));
  }
  EXPECT_EQ(m_pool.GetTableCapacity(), 1024);
  job = Job(1023);
  ASSERT_TRUE(m_pool.AddTask(&job));
  EXPECT_EQ(m_pool.GetTableCapacity(), 1088) << "grown by 64";

  m_recorder.Open();
  m_recorder.WaitFor(1024);
  std::vector<int> want;
  for (int n = 0; n <= 1023; ++n) want.push_back(n);
  EXPECT_EQ(m_recorder.ran, want);
  for (const auto& id : m_recorder.threads) EXPECT_EQ(id, m_recorder.threads.front());
  EXPECT_NE(m_recorder.threads.front(), std::this_thread::get_id());

  // Freed slots are used again: the table does not grow any more.
  for (int n = 2000; n < 2100; ++n) {
    job = Job(n);
    ASSERT_TRUE(m_pool.AddTask(&job));
  }
  m_recorder.WaitFor(1124);
  EXPECT_EQ(m_pool.GetTableCapacity(), 1088);
}

TEST_F(TaskQueueThreadPoolTest, StopWaitsForTheRunningJobAndDropsTheQueued) {
  ASSERT_TRUE(m_pool.Start(1, 24, 1024));
  m_recorder.gateOpen = false;
  TASK_JOB job = Job(1, GateJob);
  ASSERT_TRUE(m_pool.AddTask(&job));
  m_recorder.WaitBlocked();
  job = Job(2);
  ASSERT_TRUE(m_pool.AddTask(&job));

  std::mutex mutex;
  bool stopped = false;
  std::vector<int> ranWhenStopped;
  std::thread stopper([&] {
    m_pool.Stop();
    std::lock_guard lock(mutex);
    stopped = true;
    std::lock_guard lock2(m_recorder.mutex);
    ranWhenStopped = m_recorder.ran;
  });
  // Gives a Stop that did not wait the chance to show it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  {
    std::lock_guard lock(mutex);
    EXPECT_FALSE(stopped) << "Stop waits while a job runs";
  }
  m_recorder.Open();
  stopper.join();
  EXPECT_EQ(ranWhenStopped, std::vector<int>{1}) << "the running job finished, the queued one was dropped";
  EXPECT_EQ(m_pool.GetThreadCount(), -1);
}

// Whoever holds one of the two names holds that lock of every pool: an AddTask waits for it.
TEST_F(TaskQueueThreadPoolTest, PostWaitsForAHolderOfEitherNamedLock) {
  ASSERT_TRUE(m_pool.Start(1, 24, 1024));
  int n = 0;
  for (const char* name : {"ClientSync_ThreadPool", "TaskQueue_ThreadPool"}) {
    SCOPED_TRACE(name);
    HANDLE held = CreateMutex(nullptr, FALSE, name);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "the pool made it";
    ASSERT_EQ(WaitForSingleObject(held, 0), WAIT_OBJECT_0);
    ++n;
    std::atomic<bool> posted{false};
    std::thread poster([&] {
      const TASK_JOB job = Job(n);
      EXPECT_TRUE(m_pool.AddTask(&job));
      posted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(posted) << "AddTask went on while the lock was held";
    {
      std::lock_guard lock(m_recorder.mutex);
      EXPECT_EQ(m_recorder.ran.size(), static_cast<size_t>(n - 1)) << "nothing ran meanwhile";
    }
    ASSERT_TRUE(ReleaseMutex(held));
    poster.join();
    m_recorder.WaitFor(static_cast<size_t>(n));
    CloseHandle(held);
  }
  EXPECT_EQ(m_recorder.ran, (std::vector<int>{1, 2}));
}

// The locks are shared, so a Stop waiting for its worker must not hold them: that worker's job
// posts to a second pool.
TEST_F(TaskQueueThreadPoolTest, AStopWaitingForItsWorkerLetsAnotherPoolRun) {
  CTaskQueueThreadPool other;
  ASSERT_TRUE(m_pool.Start(1, 24, 1024));
  ASSERT_TRUE(other.Start(1, 24, 1024));
  m_recorder.gateOpen = false;
  const TASK_JOB job = {1, GateThenPostJob, reinterpret_cast<DWORD_PTR>(&other)};
  ASSERT_TRUE(m_pool.AddTask(&job));
  m_recorder.WaitBlocked();

  std::thread stopper([&] { m_pool.Stop(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // Stop is waiting by now
  const auto opened = std::chrono::steady_clock::now();
  m_recorder.Open();
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - opened, std::chrono::seconds(20))
      << "Stop held a lock the job needed";
  m_recorder.WaitFor(2);
  EXPECT_EQ(m_recorder.ran, (std::vector<int>{1, 2})) << "the second pool ran the posted job";
  other.Stop();
}

// With no usable runtime folder the names cannot be had; the pool falls back to locks of its own.
TEST_F(TaskQueueThreadPoolTest, WithoutARuntimeFolderThePoolStillRuns) {
  const std::filesystem::path folder = QoTestScratch() / "open-runtime";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);  // open to others: refused for lock files
  const char* was = std::getenv("QO_RUNTIME_DIR");
  const std::string saved = was ? was : "";
  setenv("QO_RUNTIME_DIR", folder.c_str(), 1);
  {
    CTaskQueueThreadPool pool;
    EXPECT_TRUE(pool.Start(1, 24, 1024));
    const TASK_JOB job = Job(5);
    EXPECT_TRUE(pool.AddTask(&job));
    m_recorder.WaitFor(1);
    pool.Stop();
  }
  if (was)
    setenv("QO_RUNTIME_DIR", saved.c_str(), 1);
  else
    unsetenv("QO_RUNTIME_DIR");
  EXPECT_EQ(m_recorder.ran, std::vector<int>{5});
}

// The program's pool exists before any start-up code and takes no job until started.
TEST_F(TaskQueueThreadPoolTest, TheProgramsPoolRefusesJobsUntilStarted) {
  CTaskQueueThreadPool* pool = g_pClientSyncThreadPool;
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetThreadCount(), -1);
  EXPECT_EQ(pool->GetMaxThreads(), 24);
  EXPECT_EQ(pool->GetTableCapacity(), 1024);
  TASK_JOB job = Job(1);
  EXPECT_FALSE(pool->AddTask(&job)) << "before Start";

  ASSERT_TRUE(pool->Start(1, 24, 1024));
  job = Job(2);
  ASSERT_TRUE(pool->AddTask(&job));
  m_recorder.WaitFor(1);
  pool->Stop();
  EXPECT_EQ(m_recorder.ran, std::vector<int>{2}) << "the refused job was not queued";
}

}  // namespace
