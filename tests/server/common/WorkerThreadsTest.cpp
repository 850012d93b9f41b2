// The periodic worker, the message-data queue and the queue worker pool.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/common/PeriodicWorker.h"
#include "server/common/QueueWorkerPool.h"
#include "QOLog/QOLog.h"
#include "support/FileText.h"
#include "support/HeldStep.h"
#include "support/TestEnv.h"
#include "support/TestTime.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class CountingTask : public CWorkerTask {
 public:
  int OnStart() override { return nStartResult; }
  int OnTick() override {
    int n = ++nTicks;
    if (n == nThrowAt) throw std::runtime_error("tick failed");
    const int result = n == nStopAt ? -1 : 0;
    ++nTicksDone;  // the last touch of the task: a test may end once it sees it
    return result;
  }
  void OnEnd() override { ++nEnds; }

  int nStartResult = 0;
  int nThrowAt = -1;
  int nStopAt = -1;
  std::atomic<int> nTicks{0};
  std::atomic<int> nTicksDone{0};
  std::atomic<int> nEnds{0};
};

// Lets worker threads have their turns: another periodic worker ticks `ticks` times at 20 ms.
// A thread that was to call a task again in that time has done so by then.
void PassWorkerTime(int ticks) {
  CountingTask marker;
  CPeriodicWorker worker(&marker);
  worker.SetPeriod(20);
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(WaitUntil([&] { return marker.nTicks >= ticks; }));
}

TEST(PeriodicWorkerTest, TicksAtItsPeriodUntilStopped) {
  CountingTask task;
  CPeriodicWorker worker(&task);
  EXPECT_EQ(worker.GetPeriod(), 1000);
  worker.SetPeriod(20);
  ASSERT_TRUE(worker.Start());
  EXPECT_TRUE(worker.Start());  // already running
  ASSERT_TRUE(WaitUntil([&] { return task.nTicks >= 5; }));
  worker.Stop();
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(task.nEnds, 1) << "the thread ended by itself, not given up";
  int ticks = task.nTicks;
  PassWorkerTime(3);
  EXPECT_EQ(task.nTicks, ticks);
}

TEST(PeriodicWorkerTest, TickPeriodIsKeptBetweenTicks) {
  CountingTask task;
  CPeriodicWorker worker(&task);
  worker.SetPeriod(100);
  auto start = Clock::now();
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(WaitUntil([&] { return task.nTicks >= 3; }));
  EXPECT_GE(Clock::now() - start, 290ms);
}

TEST(PeriodicWorkerTest, StartAndTickResultsEndTheThread) {
  {
    CountingTask task;
    task.nStartResult = -1;  // no ticks, no OnEnd
    CPeriodicWorker worker(&task);
    worker.SetPeriod(1);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(task.nTicks, 0);
    EXPECT_EQ(task.nEnds, 0);
  }
  {
    CountingTask task;
    task.nThrowAt = 2;  // an exception keeps the loop going
    task.nStopAt = 4;   // a negative result ends it
    CPeriodicWorker worker(&task);
    worker.SetPeriod(1);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(task.nEnds, 1);
    EXPECT_EQ(task.nTicks, 4);
  }
}

// A log of this test's own, to see the warnings of a stop that goes on waiting.
class CScratchLog {
 public:
  explicit CScratchLog(const char* module) {
    const auto folder = QoTestScratch() / "Log";
    m_log.Open(folder.string().c_str(), "Test", module, FALSE, TRUE);
    m_path = m_log.GetFilePath();
  }
  ~CScratchLog() { m_log.Close(); }
  CQOLog* Get() { return &m_log; }
  bool Has(const char* what) { return ReadAll(m_path).find(what) != std::string::npos; }

 private:
  CQOLog m_log;
  std::string m_path;
};

class HeldTickTask : public CWorkerTask {
 public:
  explicit HeldTickTask(CHeldStep& step) : m_step(step) {}
  int OnStart() override { return 0; }
  int OnTick() override { return m_step.Hold(), 0; }
  void OnEnd() override { ++nEnds; }
  std::atomic<int> nEnds{0};

 private:
  CHeldStep& m_step;
};

// The owner frees the task once Stop returns: a tick held past the stop wait must end first.
TEST(PeriodicWorkerTest, StopWaitsForATickHeldPastTheStopWait) {
  CScratchLog log("Periodic");
  ASSERT_TRUE(log.Get()->IsOpen());
  CHeldStep step;
  auto pTask = std::make_unique<HeldTickTask>(step);
  CPeriodicWorker worker(pTask.get());
  worker.SetLog(log.Get());
  worker.SetPeriod(1);
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(step.Entered());
  const char* warning = "[CPeriodicWorker::Stop]task still running, waiting";
  CReleaseWhen release(step, [&] { return log.Has(warning); });
  worker.Stop();
  EXPECT_TRUE(step.Ended());
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(pTask->nEnds, 1) << "the thread ended its loop in the usual way";
  EXPECT_TRUE(log.Has(warning));
}

TEST(MsgDataQueueTest, ItemsCopyTheBytesAndComeOutOldestFirst) {
  EXPECT_EQ(CMsgDataItem::Copy(0, nullptr, 4), nullptr);
  EXPECT_EQ(CMsgDataItem::Copy(0, "abc", 0), nullptr);
  CMsgDataQueue queue;
  char bytes[] = "abc";
  queue.Add(CMsgDataItem::Copy(CMsgDataItem::kMsgData, bytes, 3));
  bytes[0] = 'x';  // the item holds its own copy
  queue.Add(CMsgDataItem::Copy(CMsgDataItem::kKVFrame, "de", 2));
  EXPECT_EQ(WaitForSingleObject(queue.GetEvent(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(queue.Count(), 2);
  CMsgDataItem* pItem = nullptr;
  ASSERT_TRUE(queue.Pop(&pItem));
  EXPECT_STREQ(reinterpret_cast<char*>(pItem->m_pData), "abc");
  EXPECT_EQ(pItem->m_nSize, 3);
  delete pItem;
  queue.Clear();
  EXPECT_FALSE(queue.Pop(&pItem));
  EXPECT_EQ(pItem, nullptr);
}

class RecordingQueueTask : public IQueueWorkerTask {
 public:
  int GetQueue(CMsgDataQueue** ppQueue, int) override {
    *ppQueue = &queue;
    return 0;
  }
  int OnStart(int) override { return ++nStarts, 0; }
  int Process(CMsgDataItem* pItem, int) override {
    std::string text(reinterpret_cast<char*>(pItem->m_pData), pItem->m_nSize);
    {
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back(text);
    }
    if (text == "throw") throw std::runtime_error("callback failed");
    return text == "stop" ? -1 : 0;
  }
  int OnEnd(int) override { return ++nEnds, 0; }

  std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }
  void Add(const char* text) {
    queue.Add(CMsgDataItem::Copy(0, text, static_cast<int>(strlen(text))));
  }

  CMsgDataQueue queue;
  std::mutex mutex;
  std::vector<std::string> seen;
  std::atomic<int> nStarts{0}, nEnds{0};
};

TEST(QueueWorkerPoolTest, DeliversEveryItemOnceInOrderPastAThrowingOne) {
  RecordingQueueTask task;
  {
    CQueueWorkerPool pool(&task, 1);
    task.Add("one");  // queued before the start: delivered once the thread runs
    ASSERT_TRUE(pool.Start());
    task.Add("throw");
    task.Add("two");
    task.Add("three");
    ASSERT_TRUE(WaitUntil([&] { return task.Seen().size() == 4; }));
    EXPECT_THAT(task.Seen(), ::testing::ElementsAre("one", "throw", "two", "three"));
    EXPECT_EQ(task.queue.Count(), 0);
  }
  EXPECT_EQ(task.nStarts, 1);
  EXPECT_EQ(task.nEnds, 1);
}

TEST(QueueWorkerPoolTest, NegativeProcessResultEndsTheThread) {
  RecordingQueueTask task;
  CQueueWorkerPool pool(&task, 1);
  ASSERT_TRUE(pool.Start());
  task.Add("stop");
  ASSERT_TRUE(WaitUntil([&] { return task.nEnds == 1; }));
  task.Add("late");
  PassWorkerTime(3);
  EXPECT_THAT(task.Seen(), ::testing::ElementsAre("stop"));
  EXPECT_EQ(task.queue.Count(), 1);
}

class HeldQueueTask : public IQueueWorkerTask {
 public:
  explicit HeldQueueTask(CHeldStep& step) : m_step(step) {}
  int GetQueue(CMsgDataQueue** ppQueue, int) override {
    *ppQueue = &queue;
    return 0;
  }
  int OnStart(int) override { return 0; }
  int Process(CMsgDataItem*, int nSlot) override {
    if (nSlot == 1) m_step.Hold();
    return 0;
  }
  int OnEnd(int) override { return ++nEnds, 0; }
  CMsgDataQueue queue;
  std::atomic<int> nEnds{0};

 private:
  CHeldStep& m_step;
};

// The owner frees the task once the pool is gone: a delivery held past the stop wait, on a slot
// other than the first, must end first.
TEST(QueueWorkerPoolTest, StopWaitsForADeliveryHeldPastTheStopWait) {
  CScratchLog log("Pool");
  ASSERT_TRUE(log.Get()->IsOpen());
  CHeldStep step;
  auto pSecond = std::make_unique<HeldQueueTask>(step);
  auto pPool = std::make_unique<CQueueWorkerPool>(pSecond.get(), 2);
  pPool->SetLog(log.Get());
  ASSERT_TRUE(pPool->Start());
  // Both slots serve the one queue: items go on until slot 1 takes one.
  for (int i = 0; i < 1000 && !step.Entered(std::chrono::milliseconds(0)); ++i) {
    pSecond->queue.Add(CMsgDataItem::Copy(0, "x", 1));
    PassWorkerTime(1);
  }
  ASSERT_TRUE(step.Entered());
  const char* warning = "[CQueueWorkerPool::StopAll]slot 1 still delivering, waiting";
  CReleaseWhen release(step, [&] { return log.Has(warning); });
  pPool.reset();
  EXPECT_TRUE(step.Ended());
  EXPECT_EQ(pSecond->nEnds, 2) << "both threads ended their loops in the usual way";
  EXPECT_TRUE(log.Has(warning));
}

}  // namespace
