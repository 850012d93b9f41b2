// The readers-writer guard: an exclusive holder waits for the shared holders inside and shuts
// new ones out; the last shared holder out wakes it. Threads meet on events and conditions,
// never on sleeps.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "qo/base/SyncQueue.h"

namespace syncqueuetest {

constexpr auto kLimit = std::chrono::seconds(60);

// A one-way gate a thread waits at until the test opens it.
class CGate {
 public:
  void Open() {
    std::lock_guard lock(m_mutex);
    m_bOpen = true;
    m_cv.notify_all();
  }
  bool Wait() {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, kLimit, [&] { return m_bOpen; });
  }
  bool IsOpen() {
    std::lock_guard lock(m_mutex);
    return m_bOpen;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_bOpen = false;
};

// Waits until the condition holds (another thread's progress that has no event of its own).
template <class F>
bool WaitUntil(F condition) {
  const auto end = std::chrono::steady_clock::now() + kLimit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// A thread that holds the shared side until its release gate opens.
struct CSharedHolder {
  CGate inside, release;
  std::thread thread;
  void Start(CSyncQueue& queue) {
    thread = std::thread([this, &queue] {
      queue.LockShared();
      inside.Open();
      release.Wait();
      queue.UnlockShared();
    });
  }
};

TEST(SyncQueueTest, ExclusiveWithoutSharedHoldersEntersAtOnceAndTwiceInARow) {
  CSyncQueue queue;
  queue.Lock();
  EXPECT_FALSE(queue.IsExclusiveWaiting());
  queue.Unlock();
  { CSyncQueueLock guard(queue); }
  {
    CSyncQueueSharedLock shared(queue);
    EXPECT_EQ(queue.GetSharedCount(), 1);
  }
  EXPECT_EQ(queue.GetSharedCount(), 0);
  // A wait left nothing behind: the next exclusive stay needs no signal.
  CSyncQueueLock again(queue);
  EXPECT_FALSE(queue.IsExclusiveWaiting());
}

TEST(SyncQueueTest, ExclusiveWaitsForEverySharedHolderAndShutsNewOnesOut) {
  CSyncQueue queue;
  CSharedHolder first, second;
  first.Start(queue);
  second.Start(queue);
  ASSERT_TRUE(first.inside.Wait());
  ASSERT_TRUE(second.inside.Wait());
  ASSERT_EQ(queue.GetSharedCount(), 2);

  CGate exclusiveIn, exclusiveRelease;
  std::thread writer([&] {
    CSyncQueueLock guard(queue);
    exclusiveIn.Open();
    exclusiveRelease.Wait();
  });
  ASSERT_TRUE(WaitUntil([&] { return queue.IsExclusiveWaiting() == TRUE; }));

  // The first holder out does not wake the writer: one is still inside.
  first.release.Open();
  first.thread.join();
  EXPECT_EQ(queue.GetSharedCount(), 1);
  EXPECT_TRUE(queue.IsExclusiveWaiting());
  EXPECT_FALSE(exclusiveIn.IsOpen());

  // A newcomer waits behind the writer at the entry.
  CGate lateIn;
  std::thread late([&] {
    CSyncQueueSharedLock shared(queue);
    lateIn.Open();
  });

  // The last one out does.
  second.release.Open();
  second.thread.join();
  ASSERT_TRUE(exclusiveIn.Wait());
  EXPECT_FALSE(queue.IsExclusiveWaiting());
  EXPECT_FALSE(lateIn.IsOpen());
  exclusiveRelease.Open();
  writer.join();
  ASSERT_TRUE(lateIn.Wait());
  late.join();
  EXPECT_EQ(queue.GetSharedCount(), 0);
}

// Writers and readers at once: a writer is alone inside, readers may share, and every change
// of the guarded value is seen whole.
TEST(SyncQueueTest, WritersAreAloneAndReadersSeeWholeValues) {
  CSyncQueue queue;
  std::vector<int> values(8, 0);  // guarded by the queue: a writer sets every slot alike
  std::atomic<int> readersInside{0};
  std::atomic<int> writersInside{0};
  std::atomic<int> faults{0};
  constexpr int kRounds = 400;

  std::vector<std::thread> threads;
  for (int w = 0; w < 2; ++w) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        CSyncQueueLock guard(queue);
        if (writersInside.fetch_add(1) != 0 || readersInside.load() != 0) ++faults;
        for (int& v : values) v += 1;
        writersInside.fetch_sub(1);
      }
    });
  }
  for (int r = 0; r < 4; ++r) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        CSyncQueueSharedLock shared(queue);
        readersInside.fetch_add(1);
        if (writersInside.load() != 0) ++faults;
        for (int v : values)
          if (v != values[0]) ++faults;
        readersInside.fetch_sub(1);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(faults.load(), 0);
  CSyncQueueSharedLock shared(queue);
  for (int v : values) EXPECT_EQ(v, 2 * kRounds);
}

}  // namespace syncqueuetest
