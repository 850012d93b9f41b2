#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "server/MVProxy2/HandOffRing.h"
#include "server/MVProxy2/NotifyLayer.h"

namespace {

struct Taken {
  NotifyRecord record;
  bool front;
  int32_t delay;
};

std::vector<Taken> TakeAll(CHandOffRing& ring, size_t most = SIZE_MAX) {
  std::vector<Taken> out;
  ring.Take(most, [&](const NotifyRecord& r, bool front, int32_t delay) {
    out.push_back({r, front, delay});
  });
  return out;
}

// The record the layer builds of a provider's quote or tick (type, length, id cut to 19
// characters, at most 24 pairs, the block over the extra value), with the given time.
NotifyRecord Expected(int type, const std::string& id, int n, const SHORT* ids, const int* values,
                      int extra, const void* block, int blockLen, int32_t time) {
  NotifyRecord r = mvnotify::MakeRecord(
      type, type == MVS_SymbolTick ? MV_SYMBOL_TICK_LENGTH : MV_SYMBOL_CHANGE_LENGTH);
  r.nTime = time;
  auto& q = *reinterpret_cast<NotifySymbolQuote*>(r.data);
  mvnotify::CopyText(q.szID, sizeof(q.szID), id.c_str());
  q.nCount = n;
  for (int i = 0; i < n; ++i) {
    q.anFieldID[i] = ids[i];
    q.anValue[i] = values[i];
  }
  if (type == MVS_SymbolChange) q.nExtra = extra;
  if (block) std::memcpy(r.data + MV_TICK_BLOCK_OFFSET, block, static_cast<size_t>(blockLen));
  return r;
}

bool SameRecord(const NotifyRecord& a, const NotifyRecord& b) {
  return a.nType == b.nType && a.nLength == b.nLength && a.nTime == b.nTime &&
         std::memcmp(a.data, b.data, sizeof(a.data)) == 0;
}

// Each notice comes back as the record the layer would have made of the provider's call, with
// the trade flag and the merge delay it was handed over with.
TEST(HandOffRing, GivesBackTheLayersRecordsInOrder) {
  SHORT ids[30];
  int values[30];
  for (int i = 0; i < 30; ++i) {
    ids[i] = static_cast<SHORT>(i + 1);
    values[i] = 1000 + i;
  }
  SHORT notTrade[] = {7, 1};
  uint8_t block[MV_TICK_BLOCK_SIZE];
  for (int i = 0; i < MV_TICK_BLOCK_SIZE; ++i) block[i] = static_cast<uint8_t>(i + 1);
  struct Case {
    int type;
    std::string id;
    int count;
    const SHORT* ids;
    const int* values;
    int extra;
    const void* block;
    int blockLen;
    bool front;
    int keptPairs;
    int keptBlock;
  };
  const Case cases[] = {
      {MVS_SymbolChange, "2330.TW", 20, ids, values, 77, nullptr, 0, false, 20, 0},
      {MVS_SymbolTick, "2330.TW", 1, ids, values, 0, block, 52, true, 1, 52},
      {MVS_SymbolTick, "2317.TW", 2, notTrade, values, 0, block, 20, false, 2, 20},
      {MVS_SymbolTick, "2317.TW", 1, ids, values, 0, block, 80, true, 1, 52},  // block cut
      {MVS_SymbolChange, "A-VERY-LONG-SYMBOL-ID.TW", 30, ids, values, 1, nullptr, 0, false, 24, 0},
      {MVS_SymbolChange, "NOFIELDS.TW", 3, nullptr, values, 5, nullptr, 0, false, 0, 0},
      {MVS_SymbolTick, "NOVALUES.TW", 3, ids, nullptr, 0, nullptr, 52, false, 0, 0},
  };
  CHandOffRing ring;
  EXPECT_TRUE(ring.Empty());
  int32_t delay = 10;
  for (const Case& c : cases) {
    const CHandOffRing::Quote q{c.id.c_str(), c.count, c.ids, c.values, c.extra, c.block,
                                c.blockLen};
    ASSERT_TRUE(c.type == MVS_SymbolTick ? ring.PutTick(q, delay) : ring.PutQuote(q, delay));
    delay += 10;
  }
  ASSERT_TRUE(ring.PutTickList("2330.TW", 5, 100, 7, 99));
  EXPECT_FALSE(ring.Empty());

  const std::vector<Taken> taken = TakeAll(ring);
  EXPECT_TRUE(ring.Empty());
  ASSERT_EQ(taken.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].id + " #" + std::to_string(i));
    const Case& c = cases[i];
    const NotifyRecord want =
        Expected(c.type, c.id, c.keptPairs, c.ids, c.values, c.extra,
                 c.keptBlock > 0 ? c.block : nullptr, c.keptBlock, taken[i].record.nTime);
    EXPECT_TRUE(SameRecord(taken[i].record, want));
    EXPECT_EQ(taken[i].front, c.front);
    EXPECT_EQ(taken[i].delay, 10 + 10 * static_cast<int>(i));
  }
  const Taken& list = taken.back();
  NotifyRecord want = mvnotify::MakeRecord(MVS_SymbolTickListChange, 32);
  want.nTime = list.record.nTime;
  auto& t = *reinterpret_cast<NotifyTickListChange*>(want.data);
  mvnotify::CopyText(t.szID, sizeof(t.szID), "2330.TW");
  t.nTickIndex = 5;
  t.nStart = 100;
  t.nCount = 7;
  EXPECT_TRUE(SameRecord(list.record, want));
  EXPECT_EQ(list.delay, 99);
}

// A tick list's exchange travels beside its record (its Notify log line shows it) to a take that
// asks for it; the record is the one a take without it gets, and other notices give 0.
TEST(HandOffRing, TickListCarriesItsExchangeToATakeThatAsks) {
  CHandOffRing ring;
  const SHORT id = 1;
  const int value = 7;
  ASSERT_TRUE(ring.PutTickList("2330.TW", 5, 0, 17, 10, 3));
  ASSERT_TRUE(ring.PutQuote({"2330.TW", 1, &id, &value, 0, nullptr, 0}, 10));
  ASSERT_TRUE(ring.PutTickList("1101.TW", 9, 4, 2, 10));
  std::vector<std::pair<int, SHORT>> got;  // (type, exchange)
  std::vector<NotifyRecord> records;
  ring.Take(SIZE_MAX, [&](const NotifyRecord& r, bool, int32_t, SHORT exch) {
    got.push_back({r.nType, exch});
    records.push_back(r);
  });
  const std::vector<std::pair<int, SHORT>> want = {
      {MVS_SymbolTickListChange, 3}, {MVS_SymbolChange, 0}, {MVS_SymbolTickListChange, 0}};
  EXPECT_EQ(got, want);
  ASSERT_EQ(records.size(), 3u);
  NotifyRecord list = mvnotify::MakeRecord(MVS_SymbolTickListChange, 32);
  list.nTime = records[0].nTime;
  auto& t = *reinterpret_cast<NotifyTickListChange*>(list.data);
  mvnotify::CopyText(t.szID, sizeof(t.szID), "2330.TW");
  t.nTickIndex = 5;
  t.nCount = 17;
  EXPECT_TRUE(SameRecord(records[0], list));
}

// A full ring refuses a notice and keeps what it holds; once some are taken it goes on across
// the buffer's end, nothing lost, nothing out of order.
TEST(HandOffRing, RefusesWhenFullAndWrapsInOrder) {
  CHandOffRing ring;
  const SHORT id = 1;
  uint8_t block[MV_TICK_BLOCK_SIZE] = {};
  int next = 0, expected = 0;
  auto put = [&] {
    const CHandOffRing::Quote q{"2330.TW", 1, &id, &next, 0, block, MV_TICK_BLOCK_SIZE};
    if (!ring.PutTick(q, 10)) return false;
    ++next;
    return true;
  };
  auto check = [&](const std::vector<Taken>& taken) {
    for (const Taken& t : taken) {
      ASSERT_EQ(reinterpret_cast<const NotifySymbolQuote*>(t.record.data)->anValue[0], expected);
      ++expected;
    }
  };
  while (put()) {
  }
  const int full = next;
  EXPECT_GT(full, 1000);
  EXPECT_FALSE(put());
  check(TakeAll(ring, static_cast<size_t>(full / 3)));
  // Three rounds through the buffer, a third of it at a time.
  for (int round = 0; round < 9; ++round) {
    while (put()) {
    }
    check(TakeAll(ring, static_cast<size_t>(full / 3)));
  }
  check(TakeAll(ring));
  EXPECT_EQ(expected, next);
  EXPECT_TRUE(ring.Empty());
}

// Producers on several threads and a consumer on another: each producer's notices arrive whole
// and in the order it put them.
TEST(HandOffRing, KeepsEachProducersOrder) {
  CHandOffRing ring;
  constexpr int kProducers = 3;
  constexpr int kEach = 200000;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&ring, p] {
      const SHORT ids[] = {1, 2};
      for (int i = 0; i < kEach; ++i) {
        const int values[] = {i, p};
        const CHandOffRing::Quote q{"2330.TW", 2, ids, values, 0, nullptr, 0};
        while (!ring.PutTick(q, 10)) std::this_thread::yield();
      }
    });
  }
  std::vector<int> seen(kProducers, 0);
  int total = 0;
  bool ordered = true;
  while (total < kProducers * kEach) {
    ring.Take(SIZE_MAX, [&](const NotifyRecord& r, bool, int32_t) {
      const auto& q = *reinterpret_cast<const NotifySymbolQuote*>(r.data);
      const int p = q.anValue[1];
      if (q.nCount != 2 || p < 0 || p >= kProducers || q.anValue[0] != seen[p]) ordered = false;
      if (p >= 0 && p < kProducers) ++seen[p];
      ++total;
    });
  }
  for (std::thread& t : producers) t.join();
  EXPECT_TRUE(ordered);
  EXPECT_TRUE(ring.Empty());
}

}  // namespace
