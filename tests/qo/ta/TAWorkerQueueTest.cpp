// The indicator worker queue: one thread running posted callables in order, started and stopped
// once, dropping what is still queued at a stop, and what a failing callable does to the rest.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "qo/ta/TAWorkerQueue.h"

namespace {

// Waits (generously) until the predicate holds under the lock.
struct CRunLog {
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> order;
  std::thread::id worker;
  void Add(int n) {
    {
      std::lock_guard lock(m);
      order.push_back(n);
      worker = std::this_thread::get_id();
    }
    cv.notify_all();
  }
  bool WaitFor(size_t count) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, std::chrono::seconds(60), [&] { return order.size() >= count; });
  }
};

TEST(TAWorkerQueueTest, RunsPostedCallablesInOrderOnOneThread) {
  CTAWorkerQueue queue;
  CRunLog log;
  // Posted before the start: run after it.
  queue.Post([&] { log.Add(1); });
  queue.Start();
  queue.Start();
  EXPECT_TRUE(queue.IsRunning());
  for (int i = 2; i <= 5; ++i) queue.Post([&log, i] { log.Add(i); });
  ASSERT_TRUE(log.WaitFor(5));
  EXPECT_EQ(log.order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_NE(log.worker, std::this_thread::get_id());
  queue.Stop();
  queue.Stop();
  EXPECT_FALSE(queue.IsRunning());
}

TEST(TAWorkerQueueTest, StopDropsWhatIsQueuedAndAStartAfterwardsRunsAgain) {
  CTAWorkerQueue queue;
  CRunLog log;
  queue.Start();
  // The first callable runs until the stop has begun, so the second is still queued then.
  queue.Post([&] {
    log.Add(1);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (queue.IsRunning() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
  });
  queue.Post([&] { log.Add(2); });
  ASSERT_TRUE(log.WaitFor(1));
  queue.Stop();
  EXPECT_EQ(log.order, (std::vector<int>{1}));

  queue.Post([&] { log.Add(3); });
  queue.Start();
  ASSERT_TRUE(log.WaitFor(2));
  EXPECT_EQ(log.order, (std::vector<int>{1, 3}));
  queue.Clear();
  queue.Stop();
}

TEST(TAWorkerQueueTest, StandardExceptionsAreAbsorbedOthersEndTheWorker) {
  testing::internal::CaptureStderr();
  CTAWorkerQueue queue;
  CRunLog log;
  queue.Start();
  queue.Post([] { throw std::runtime_error("bad bar"); });
  queue.Post([&] { log.Add(1); });
  ASSERT_TRUE(log.WaitFor(1));

  std::atomic<bool> throwing{false};
  queue.Post([&] {
    throwing = true;
    throw 42;
  });
  queue.Post([&] { log.Add(2); });
  // The worker ends with the foreign exception: nothing more runs until a stop and a start.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!throwing && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
  queue.Stop();
  queue.Post([&] { log.Add(3); });
  queue.Start();
  ASSERT_TRUE(log.WaitFor(2));
  queue.Stop();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.order, (std::vector<int>{1, 3}));
  EXPECT_NE(err.find("kv indicator bad bar exception"), std::string::npos);
  EXPECT_NE(err.find("kv indicator unknown exception"), std::string::npos);
}

}  // namespace
