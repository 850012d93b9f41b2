// The merge stage's clock: entries come out by due time, those due together in the order they
// went in, whether their times fall in its millisecond slots, before them or past them.
#include "server/MVProxy2/DueQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <tuple>

namespace {

// Entries are told apart by their address only: numbers dressed as pointers.
CNotifyData* DueEntry(uintptr_t n) { return reinterpret_cast<CNotifyData*>(n * 8 + 8); }

// A reference with the same order: (due, order put in), the smallest first.
struct DueReference {
  std::set<std::tuple<int64_t, uint64_t, CNotifyData*>> items;
  uint64_t seq = 0;
  void Push(int64_t due, CNotifyData* e) { items.emplace(due, seq++, e); }
  std::tuple<int64_t, uint64_t, CNotifyData*> Pop() {
    auto front = *items.begin();
    items.erase(items.begin());
    return front;
  }
};

TEST(DueQueueTest, EntriesComeOutByDueTimeAndThoseDueTogetherInTheOrderPut) {
  struct Case {
    const char* name;
    int64_t spread;    // due times from now - spread / 8 to now + spread
    int popsPerPush;   // how often the clock moves on and takes what is due
  };
  const Case cases[] = {
      {"the next 100 ms, many at one time", 100, 1},
      {"across the slots' end", 3 * CDueQueue::kSlots, 2},
      {"far ahead and before the first slot", 40 * CDueQueue::kSlots, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> ahead(-c.spread / 8, c.spread);
    CDueQueue queue;
    DueReference want;
    int64_t now = 1000000;
    uintptr_t next = 0;
    for (int step = 0; step < 20000; ++step) {
      const int64_t due = now + ahead(random);
      // The delay and postponements come back with the entry.
      queue.Push(due, CDueQueue::Due{DueEntry(next), static_cast<int32_t>(next % 977),
                                     static_cast<int32_t>(next % 7)});
      want.Push(due, DueEntry(next));
      ++next;
      if (step % (c.popsPerPush + 1) != 0) continue;
      now += 3;
      // What is due comes out, in order; the rest waits.
      while (!queue.Empty() && queue.FrontDue() <= now) {
        const auto [due0, seq, entry] = want.Pop();
        ASSERT_EQ(queue.FrontDue(), due0) << step;
        const CDueQueue::Due got = queue.PopFront();
        ASSERT_EQ(got.entry, entry) << step;
        const auto n = static_cast<int32_t>((reinterpret_cast<uintptr_t>(entry) - 8) / 8);
        ASSERT_EQ(got.delay, n % 977);
        ASSERT_EQ(got.postpones, n % 7);
        if (step % 1000 == 0) ASSERT_EQ(queue.Find(entry), nullptr);  // gone once taken
      }
      ASSERT_EQ(queue.Size(), want.items.size());
      if (!want.items.empty()) {
        ASSERT_GT(std::get<0>(*want.items.begin()), now);
        if (step % 1000 == 0) {  // a waiting one is found with what it carries
          CNotifyData* waiting = std::get<2>(*want.items.rbegin());
          const CDueQueue::Due* found = queue.Find(waiting);
          ASSERT_NE(found, nullptr);
          ASSERT_EQ(found->entry, waiting);
        }
      }
    }
    while (!queue.Empty()) {
      const auto [due0, seq, entry] = want.Pop();
      ASSERT_EQ(queue.FrontDue(), due0);
      ASSERT_EQ(queue.PopFront().entry, entry);
    }
    EXPECT_TRUE(want.items.empty());
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
  }
}

}  // namespace
