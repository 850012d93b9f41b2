#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "server/MVProxy2/NotifyLayer.h"
#include "server/MVProxy2/ProxyLog.h"
#include "server/MVProxy2/ReqRingBuffer.h"

namespace {

NotifyRecord Tagged(int type, uint32_t tag) {
  NotifyRecord r = mvnotify::MakeRecord(type, 8);
  std::memcpy(r.data, &tag, 4);
  std::memcpy(r.data + 4, &tag, 4);
  return r;
}

uint32_t TagOf(const uint8_t* data) {
  uint32_t a, b;
  std::memcpy(&a, data, 4);
  std::memcpy(&b, data + 4, 4);
  return a == b ? a : 0xFFFFFFFF;
}

TEST(ReqRingBuffer, WrapsWithoutLosingTheNewest) {
  CReqRingBuffer ring;
  uint8_t buf[MV_NOTIFY_DATA_SIZE];
  EXPECT_EQ(ring.Write(Tagged(8, 1)), -1);  // no storage yet
  EXPECT_EQ(ring.Read(0, buf), MVS_Invalid);
  ASSERT_TRUE(ring.Allocate());

  for (int i = 0; i < MV_NOTIFY_RING_SIZE; ++i) ASSERT_EQ(ring.Write(Tagged(8, i)), i);
  EXPECT_EQ(ring.GetInUse(), MV_NOTIFY_RING_SIZE);
  // Full: the newest cannot be stored anywhere and nothing held is overwritten.
  EXPECT_EQ(ring.Write(Tagged(8, 99999)), -1);

  // Read the oldest hundred; the ring wraps into exactly those slots.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(ring.Read(i, buf), 8);
    EXPECT_EQ(TagOf(buf), static_cast<uint32_t>(i));
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ring.Write(Tagged(9, 20000 + i)), i);
  ASSERT_EQ(ring.Read(5, buf), 9);
  EXPECT_EQ(TagOf(buf), 20005u);
  ASSERT_EQ(ring.Read(5000, buf), 8);
  EXPECT_EQ(TagOf(buf), 5000u);

  // Read twice, out of range, released: all invalid and the buffer untouched.
  std::memset(buf, 0xAB, sizeof(buf));
  for (int bad : {5, 5000, -1, MV_NOTIFY_RING_SIZE}) EXPECT_EQ(ring.Read(bad, buf), MVS_Invalid);
  ring.Release(6);
  EXPECT_EQ(ring.Read(6, buf), MVS_Invalid);
  EXPECT_EQ(buf[0], 0xAB);
  EXPECT_EQ(ring.GetInUse(), MV_NOTIFY_RING_SIZE - 3);
}

// Writers on several threads, a reader that reads each slot as the writers hand out its index,
// and a snooper that reads slots at random (a stale index) while they are written. Every notice
// must be read exactly once and whole: a slot given to two writers loses one notice, a slot read
// half written shows a torn tag.
TEST(ReqRingBuffer, ConcurrentWritersNeverShareASlot) {
  MVProxyLog().Close();  // millions of stale reads would each write a line
  CReqRingBuffer ring;
  ASSERT_TRUE(ring.Allocate());
  constexpr int kWriters = 4;
  constexpr int kPerWriter = 30000;
  std::mutex lock;
  std::deque<int> posted;
  std::atomic<int> writersDone{0};
  std::atomic<int> bad{0};
  std::atomic<bool> stop{false};
  std::vector<std::atomic<int>> seen(kWriters * kPerWriter);

  auto consume = [&](const uint8_t* buf) {
    const uint32_t tag = TagOf(buf);
    const uint32_t w = tag >> 24, i = tag & 0xFFFFFF;
    if (tag == 0xFFFFFFFF || w >= kWriters || i >= kPerWriter) {
      ++bad;
    } else if (seen[w * kPerWriter + i].fetch_add(1) != 0) {
      ++bad;
    }
  };
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kPerWriter; ++i) {
        const uint32_t tag = static_cast<uint32_t>(w) << 24 | static_cast<uint32_t>(i);
        int index;
        while ((index = ring.Write(Tagged(5, tag))) < 0) std::this_thread::yield();
        std::lock_guard lk(lock);
        posted.push_back(index);
      }
      ++writersDone;
    });
  }
  std::thread reader([&] {
    uint8_t buf[MV_NOTIFY_DATA_SIZE];
    for (;;) {
      int index;
      {
        std::lock_guard lk(lock);
        if (posted.empty()) {
          if (writersDone == kWriters) break;
          continue;
        }
        index = posted.front();
        posted.pop_front();
      }
      const int type = ring.Read(index, buf);
      if (type == 5) {
        consume(buf);
      } else if (type != MVS_Invalid) {
        ++bad;
      }
    }
  });
  std::thread snooper([&] {
    uint8_t buf[MV_NOTIFY_DATA_SIZE];
    unsigned seed = 12345;
    while (!stop) {
      seed = seed * 1103515245u + 12345u;
      const int type = ring.Read(static_cast<int>((seed >> 8) % MV_NOTIFY_RING_SIZE), buf);
      if (type == 5) {
        consume(buf);
      } else if (type != MVS_Invalid) {
        ++bad;
      }
    }
  });
  for (auto& t : writers) t.join();
  reader.join();
  stop = true;
  snooper.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(ring.GetInUse(), 0);
  int once = 0;
  for (auto& n : seen) once += n == 1;
  EXPECT_EQ(once, kWriters * kPerWriter);
}

}  // namespace
