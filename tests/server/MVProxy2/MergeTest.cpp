#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProxyTest.h"
#include "server/MVProxy2/MergeNotify.h"
#include "win/CpuLoad.h"
#include "win/Time.h"

namespace {

NotifyRecord Tick(const char* id, std::vector<std::pair<int, int>> pairs) {
  NotifyRecord r = mvnotify::MakeRecord(MVS_SymbolTick, MV_SYMBOL_TICK_LENGTH);
  auto& q = *reinterpret_cast<NotifySymbolQuote*>(r.data);
  mvnotify::CopyText(q.szID, sizeof(q.szID), id);
  q.nCount = static_cast<int32_t>(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    q.anFieldID[i] = static_cast<int16_t>(pairs[i].first);
    q.anValue[i] = pairs[i].second;
  }
  return r;
}

void SendTick(INotifyListener& l, const char* id, std::vector<std::pair<int, int>> pairs) {
  std::vector<SHORT> ids;
  std::vector<int> values;
  for (auto [f, v] : pairs) {
    ids.push_back(static_cast<SHORT>(f));
    values.push_back(v);
  }
  const char block[MV_TICK_BLOCK_SIZE] = "block";
  l.OnSymbolTick(id, 1, static_cast<SHORT>(ids.size()), ids.data(), values.data(), block,
                 MV_TICK_BLOCK_SIZE);
}

void SendQuote(INotifyListener& l, const char* id, int field, int value) {
  SHORT f = static_cast<SHORT>(field);
  l.OnSymbolChange(id, 1, 1, &f, &value, 0);
}

TEST(MergeArithmetic, DelayStepsAndPostponement) {
  struct {
    int load;
    LONG delay;
  } delays[] = {{0, 10}, {40, 10}, {49, 10}, {50, 50}, {75, 70}, {99, 89}, {100, 90}};
  for (auto d : delays) EXPECT_EQ(CMergeNotify::MergeDelayForLoad(d.load), d.delay) << d.load;
  EXPECT_EQ(CMergeNotify::RoundLoad(49.5), 50);
  EXPECT_EQ(CMergeNotify::RoundLoad(49.49), 49);
  EXPECT_EQ(CMergeNotify::RoundLoad(-3.6), 4);

  CMergeNotify m;
  std::vector<LONG> steps;
  for (int i = 0; i < 17; ++i) steps.push_back(m.NextPostponeStep());
  EXPECT_EQ(steps, (std::vector<LONG>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 10,
                                      11, 12}));

  struct {
    LONG ui, accumulated, unread, threshold;
    bool postpone;
  } cases[] = {
      {0, 50, 0, 128, false},    {86, 50, 0, 128, true},     {86, 420, 0, 128, false},
      {85, 50, 0, 128, false},   {0, 50, 129, 128, true},    {0, 50, 128, 128, false},
      {0, 5000, 513, 128, true}, {0, 5000, 512, 128, false}, {0, 50, 17, 16, true},
      {90, 419, 600, 128, true},
  };
  for (auto c : cases) {
    m.m_nUILoad = c.ui;
    m.m_nQueueThreshold = c.threshold;
    EXPECT_EQ(m.ShouldPostpone(c.accumulated, c.unread), c.postpone)
        << c.ui << " " << c.accumulated << " " << c.unread;
  }
}

// One closed second of samples, as the sampling thread hands it over.
struct Second {
  int samples, highQueue;
  LONG queueSum, lastQueue;
  double uiSum;
  LONG ceilingBefore;
  bool highLoad;
  LONG ceilingAfter;
};

TEST(MergeArithmetic, CeilingFollowsQueueAndLoad) {
  const Second cases[] = {
      // Quiet second: lowered by 15, but never below 420.
      {10, 0, 100, 5, 100, 600, false, 585},
      {10, 0, 100, 5, 100, 420, false, 420},
      {10, 0, 100, 5, 100, 430, false, 415},  // the bound is checked before the step
      // Half the samples saw a long queue: raised by 30 x (average / 128), at least 30.
      {10, 5, 1000, 130, 100, 600, false, 630},
      {10, 5, 5120, 600, 100, 600, false, 720},
      {10, 5, 5120, 600, 100, 1280, false, 1280},  // already at the top
      // UI thread at 95 % or more: raised twice more.
      {10, 0, 0, 0, 950, 600, false, 645},
      {10, 5, 1300, 200, 960, 1260, false, 1290},  // the queue raise passes 1280; no more
      // Above the top from high-load mode, quiet again: back to 1280, then down 15.
      {10, 0, 0, 0, 100, 5000, false, 1265},
      {10, 0, 0, 200, 100, 5000, false, 4985},  // queue still long
      {10, 0, 0, 0, 100, 5000, true, 4985},     // high-load mode on
  };
  for (const Second& c : cases) {
    CMergeNotify m;
    m.m_nSamples = c.samples;
    m.m_nHighQueue = c.highQueue;
    m.m_nQueueSum = c.queueSum;
    m.m_nLastQueue = c.lastQueue;
    m.m_adUISum[0] = c.uiSum;
    m.m_nDelayCeiling = c.ceilingBefore;
    m.m_bHighLoad = c.highLoad;
    m.m_dwLastReport = 5000;
    m.PerSecondStep(6000);  // no 10-second report yet
    EXPECT_EQ(m.m_nDelayCeiling.load(), c.ceilingAfter)
        << c.highQueue << "/" << c.samples << " q" << c.queueSum << " ui" << c.uiSum << " from "
        << c.ceilingBefore;
    EXPECT_EQ(m.m_nSlot, 1);
    EXPECT_DOUBLE_EQ(m.m_adUISum[0], c.uiSum / c.samples);
  }
}

TEST(MergeArithmetic, TenSecondReportSwitchesHighLoadMode) {
  CMergeNotify m;
  for (int s = 0; s < CMergeNotify::kSecondSlots; ++s) m.m_adUISum[s] = 90;
  m.m_nSamples = 1;
  m.m_adUISum[0] = 90;
  m.m_dwLastReport = 0;
  m.m_nDelayCeiling = 420;
  m.PerSecondStep(10000);
  EXPECT_TRUE(m.m_bHighLoad);
  EXPECT_EQ(m.m_nQueueThreshold.load(), 16);
  EXPECT_EQ(m.m_nDelayCeiling.load(), 420 - 15 + 15 + 3840);  // lowered (undone at 420), +3840

  // The 30-second view calms down: mode off, threshold back.
  for (int s = 0; s < CMergeNotify::kSecondSlots; ++s) m.m_adUISum[s] = 10;
  m.m_nSamples = 1;
  m.m_adUISum[m.m_nSlot] = 10;
  m.PerSecondStep(25000);
  EXPECT_FALSE(m.m_bHighLoad);
  EXPECT_EQ(m.m_nQueueThreshold.load(), 128);

  // A long average queue alone switches it on too (threshold 128 - 10).
  for (int s = 0; s < CMergeNotify::kSecondSlots; ++s) m.m_anQueue[s] = 118;
  m.m_nSamples = 1;
  m.PerSecondStep(40000);
  EXPECT_TRUE(m.m_bHighLoad);
}

TEST(MergeArithmetic, TickFieldsMergeByLargestValue) {
  NotifyRecord first = Tick("A", {{7, 10}, {9, 1}});
  CMergeNotify::MergeSymbolTickParam(first, Tick("A", {{7, 30}, {12, 5}}));
  CMergeNotify::MergeSymbolTickParam(first, Tick("A", {{7, 20}, {9, 0}}));
  const auto& q = *reinterpret_cast<const NotifySymbolQuote*>(first.data);
  ASSERT_EQ(q.nCount, 3);
  EXPECT_EQ(q.anFieldID[0], 7);
  EXPECT_EQ(q.anValue[0], 30);
  EXPECT_EQ(q.anValue[1], 1);
  EXPECT_EQ(q.anFieldID[2], 12);

  // Full at 24 pairs: a new field stops the merge of that record, earlier pairs stay merged.
  std::vector<std::pair<int, int>> full;
  for (int f = 1; f <= 24; ++f) full.push_back({f, 0});
  NotifyRecord base = Tick("B", full);
  ProxyTest::OpenScratchLog();
  CMergeNotify::MergeSymbolTickParam(base, Tick("B", {{3, 8}, {99, 1}, {4, 9}}));
  const auto& b = *reinterpret_cast<const NotifySymbolQuote*>(base.data);
  EXPECT_EQ(b.nCount, 24);
  EXPECT_EQ(b.anValue[2], 8);
  EXPECT_EQ(b.anValue[3], 0);
  EXPECT_EQ(ProxyTest::CountInLog("MergeSymbolTickParam Count Error(24)"), 1);
}

// A sampling pass held up past the destructor's first bound: the stage is freed only after the
// pass ended, with a warning logged while it waited.
TEST(MergeShutdown, DestructionWaitsForASamplingPassThatRunsLate) {
  std::mutex m;
  std::condition_variable cv;
  bool entered = false, released = false, passEnded = false;
  win::SetPdhCounterHook([&](const std::string& path, PDH_STATUS* status, double* value) {
    if (!value) return false;
    *status = PDH_CSTATUS_VALID_DATA;
    *value = 10.0;
    if (path.find("\\Thread(") == 0) {
      std::unique_lock lk(m);
      if (!entered) {
        entered = true;
        cv.notify_all();
        cv.wait(lk, [&] { return released; });
        passEnded = true;
      }
    }
    return true;
  });
  auto merge = std::make_unique<CMergeNotify>();
  ASSERT_TRUE(merge->Init(nullptr));
  {
    std::unique_lock lk(m);
    ASSERT_TRUE(cv.wait_for(lk, std::chrono::seconds(30), [&] { return entered; }));
  }
  const char* warning = "[~CMergeNotify]sampling thread still running";
  const int before = ProxyTest::CountInLog(warning);
  std::thread releaser([&] {
    // Released once the owner says it goes on waiting (or after a generous limit).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ProxyTest::CountInLog(warning) == before && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard lk(m);
    released = true;
    cv.notify_all();
  });
  merge.reset();
  {
    std::lock_guard lk(m);
    EXPECT_TRUE(passEnded);
  }
  releaser.join();
  win::SetPdhCounterHook(nullptr);
  EXPECT_EQ(ProxyTest::CountInLog(warning), before + 1);
}

TEST(MergeArithmetic, TickListChangesUniteOrReplace) {
  auto change = [](int index, int start, int count) {
    NotifyTickListChange c{};
    c.nTickIndex = static_cast<int16_t>(index);
    c.nStart = start;
    c.nCount = count;
    return c;
  };
  struct {
    NotifyTickListChange a, b;
    std::vector<std::pair<int, int>> held;  // (start, count) after both
  } cases[] = {
      {change(5, 100, 10), change(5, 105, 20), {{100, 25}}},
      {change(5, 100, 10), change(5, 50, 5), {{50, 60}}},
      {change(9, 100, 10), change(9, 105, 20), {{105, 20}}},
      {change(53, 1, 1), change(53, 0, 0), {{0, 0}}},
      {change(5, 100, 10), change(6, 0, 1), {{100, 10}, {0, 1}}},
  };
  for (const auto& c : cases) {
    std::vector<NotifyTickListChange> held;
    CMergeNotify::MergeTickList(held, c.a);
    CMergeNotify::MergeTickList(held, c.b);
    std::vector<std::pair<int, int>> got;
    for (const auto& h : held) got.push_back({h.nStart, h.nCount});
    EXPECT_EQ(got, c.held) << c.a.nTickIndex << "/" << c.b.nTickIndex;
  }
}

// The delay the stage logged when it posted the symbol's entry, or -1.
LONG LoggedDelay(const std::string& log, const std::string& id) {
  const std::string head = "[***CMergeNotify::PostNotify]" + id + ", (";
  const size_t at = log.find(head);
  if (at == std::string::npos) return -1;
  long elapsed = 0, delay = -1;
  if (std::sscanf(log.c_str() + at + head.size(), "%ld, %ld", &elapsed, &delay) != 2) return -1;
  return static_cast<LONG>(delay);
}

TEST_F(LayerTest, ChangesOfOneSymbolArriveAsOneNotice) {
  ASSERT_NO_FATAL_FAILURE(HoldEntries(layer));
  SendQuote(layer, "Q1.TW", 6, 100);
  SendQuote(layer, "Q1.TW", 6, 101);  // dropped: the first change of the round is kept
  SendQuote(layer, "Q2.TW", 6, 200);
  SendTick(layer, "Q2.TW", {{7, 1}});  // a tick wins over the quote
  SendTick(layer, "Q3.TW", {{7, 10}});
  SendTick(layer, "Q3.TW", {{7, 30}});
  SendTick(layer, "Q3.TW", {{7, 20}});
  SendTick(layer, "Q4.TW", {{7, 10}});
  SendTick(layer, "Q4.TW", {{1, 5}, {7, 3}});  // first field 1: becomes the base
  layer.OnSymbolTickListChange("Q5.TW", 1, 5, 100, 10);
  layer.OnSymbolTickListChange("Q5.TW", 1, 5, 105, 20);
  layer.OnSymbolTickListChange("Q5.TW", 1, 9, 7, 1);
  EXPECT_EQ(layer.GetMergeNotify()->GetPendingCount(), 5u);
  ReleaseEntries();
  ASSERT_TRUE(PumpUntil(
      [&] { return notices.size() >= 6 && layer.GetMergeNotify()->GetPendingCount() == 0; }));
  PumpPosted();
  ASSERT_EQ(notices.size(), 6u);

  auto quotes = Of(MVS_SymbolChange);
  ASSERT_EQ(quotes.size(), 1u);
  EXPECT_STREQ(quotes[0].As<NotifySymbolQuote>().szID, "Q1.TW");
  EXPECT_EQ(quotes[0].As<NotifySymbolQuote>().anValue[0], 100);
  EXPECT_EQ(quotes[0].data[MV_SYMBOL_CHANGE_LENGTH], Notice::kFill);

  std::map<std::string, NotifySymbolQuote> ticks;
  for (const Notice& n : Of(MVS_SymbolTick))
    ticks[n.As<NotifySymbolQuote>().szID] = n.As<NotifySymbolQuote>();
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks["Q2.TW"].anValue[0], 1);
  EXPECT_EQ(ticks["Q3.TW"].nCount, 1);
  EXPECT_EQ(ticks["Q3.TW"].anValue[0], 30);
  const NotifySymbolQuote& q4 = ticks["Q4.TW"];
  ASSERT_EQ(q4.nCount, 2);
  EXPECT_EQ(q4.anFieldID[0], 1);
  EXPECT_EQ(q4.anValue[0], 5);
  EXPECT_EQ(q4.anValue[1], 10);
  EXPECT_STREQ(reinterpret_cast<const char*>(&q4) + MV_TICK_BLOCK_OFFSET, "block");

  auto lists = Of(MVS_SymbolTickListChange);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].As<NotifyTickListChange>().nStart, 100);
  EXPECT_EQ(lists[0].As<NotifyTickListChange>().nCount, 25);
  EXPECT_EQ(lists[1].As<NotifyTickListChange>().nTickIndex, 9);
  EXPECT_EQ(layer.GetMergeNotify()->GetPendingCount(), 0u);
}

// A symbol's trades (field 1 first) are folded into one held record as they come: the notice is
// the one folding them one by one at posting gave (the newest trade the base, the older ones
// merged into it, then the other ticks), also when their fields pass what one notice holds.
TEST_F(LayerTest, HeldTradesFoldIntoTheNoticeOneByOneWouldGive) {
  using Pairs = std::vector<std::pair<int, int>>;
  auto fields = [](int trade, int from, int count) {
    Pairs p{{1, trade}};
    for (int f = from; f < from + count; ++f) p.push_back({f, trade * 10 + f});
    return p;
  };
  struct Case {
    const char* id;
    std::vector<Pairs> trades;
    std::vector<Pairs> others;  // ticks whose first field is not 1, sent after the trades
  } cases[] = {
      {"F1.TW", {{{1, 5}, {7, 3}}, {{1, 6}, {9, 2}}, {{1, 7}, {7, 1}}}, {{{7, 50}}}},
      {"F2.TW", {{{1, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}, {}},
      // 11 fields each, other fields: more than one notice holds.
      {"F3.TW", {fields(1, 2, 10), fields(2, 12, 10), fields(3, 22, 10)}, {}},
      // The same 24 fields, then another one: the notice is full.
      {"F4.TW",
       {fields(1, 2, 23), fields(2, 2, 23), {{1, 3}, {99, 1}, {5, 7}}, fields(4, 2, 23)},
       {}},
      // A field twice in each trade: both values go to its first place.
      {"F5.TW", {{{1, 5}, {7, 3}, {7, 9}}, {{1, 6}, {7, 8}, {7, 1}}}, {}},
  };
  ASSERT_NO_FATAL_FAILURE(HoldEntries(layer));
  for (const Case& c : cases) {
    for (const Pairs& t : c.trades) SendTick(layer, c.id, t);
    for (const Pairs& t : c.others) SendTick(layer, c.id, t);
  }
  ReleaseEntries();
  const size_t count = std::size(cases);
  ASSERT_TRUE(PumpUntil([&] {
    return notices.size() >= count && layer.GetMergeNotify()->GetPendingCount() == 0;
  }));
  PumpPosted();
  std::map<std::string, NotifySymbolQuote> got;
  for (const Notice& n : Of(MVS_SymbolTick))
    got[n.As<NotifySymbolQuote>().szID] = n.As<NotifySymbolQuote>();
  ASSERT_EQ(got.size(), count);
  for (const Case& c : cases) {
    NotifyRecord want = Tick(c.id, c.trades.back());
    for (size_t i = c.trades.size() - 1; i-- > 0;)
      CMergeNotify::MergeSymbolTickParam(want, Tick(c.id, c.trades[i]));
    for (const Pairs& t : c.others) CMergeNotify::MergeSymbolTickParam(want, Tick(c.id, t));
    const auto& w = *reinterpret_cast<const NotifySymbolQuote*>(want.data);
    const NotifySymbolQuote& q = got[c.id];
    ASSERT_EQ(q.nCount, w.nCount) << c.id;
    for (int i = 0; i < w.nCount; ++i) {
      EXPECT_EQ(q.anFieldID[i], w.anFieldID[i]) << c.id << " " << i;
      EXPECT_EQ(q.anValue[i], w.anValue[i]) << c.id << " " << i;
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(&q) + MV_TICK_BLOCK_OFFSET, "block") << c.id;
  }
}

// Provider threads send their symbols' trades one after another (the trade number in field 1)
// with a tick-list change for each, in short bursts, while the window reads as notices come:
// each symbol's tick notices carry rising trade numbers up to its last trade, and its tick-list
// notices cover the trades once each, in order, without a gap. Adds that meet an entry being
// posted start a new one; none is lost or overtaken.
TEST_F(LayerTest, MergedNoticesOfEachSymbolComeInOrderAndLoseNothing) {
  constexpr int kThreads = 3, kSymbolsPerThread = 40, kTrades = 60;
  struct Seen {
    int lastTrade = 0, listEnd = 0, tickNotices = 0;
    bool inOrder = true;
  };
  std::map<std::string, Seen> seen;
  onNotice = [&](const Notice& n) {
    if (n.type == MVS_SymbolTick) {
      const auto& q = n.As<NotifySymbolQuote>();
      Seen& s = seen[q.szID];
      ++s.tickNotices;
      if (q.nCount < 1 || q.anFieldID[0] != 1 || q.anValue[0] <= s.lastTrade) s.inOrder = false;
      if (q.nCount >= 1) s.lastTrade = std::max(s.lastTrade, q.anValue[0]);
    } else if (n.type == MVS_SymbolTickListChange) {
      const auto& c = n.As<NotifyTickListChange>();
      Seen& s = seen[c.szID];
      if (c.nStart != s.listEnd || c.nCount < 1) s.inOrder = false;
      s.listEnd = std::max(s.listEnd, c.nStart + c.nCount);
    }
  };
  auto id = [](int t, int s) { return "T" + std::to_string(t) + "S" + std::to_string(s) + ".TW"; };
  std::vector<std::thread> providers;
  for (int t = 0; t < kThreads; ++t) {
    providers.emplace_back([&, t] {
      for (int trade = 1; trade <= kTrades; ++trade) {
        for (int s = 0; s < kSymbolsPerThread; ++s) {
          const std::string symbol = id(t, s);
          SendTick(layer, symbol.c_str(), {{1, trade}, {7, trade}});
          layer.OnSymbolTickListChange(symbol.c_str(), 1, 5, trade - 1, 1);
        }
        // Bursts a little apart, so that entries are posted between them.
        if (trade % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
    });
  }
  auto done = [&] {
    if (seen.size() < static_cast<size_t>(kThreads * kSymbolsPerThread)) return false;
    for (const auto& [symbol, s] : seen)
      if (s.lastTrade < kTrades || s.listEnd < kTrades) return false;
    return true;
  };
  EXPECT_TRUE(PumpUntil(done, 60000));
  for (std::thread& t : providers) t.join();
  PumpUntil([&] { return layer.GetMergeNotify()->GetPendingCount() == 0; });
  PumpPosted();
  onNotice = nullptr;
  int notices = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (int s = 0; s < kSymbolsPerThread; ++s) {
      const Seen& x = seen[id(t, s)];
      EXPECT_TRUE(x.inOrder) << id(t, s);
      EXPECT_EQ(x.lastTrade, kTrades) << id(t, s);
      EXPECT_EQ(x.listEnd, kTrades) << id(t, s);
      notices += x.tickNotices;
    }
  }
  // Merged: far fewer tick notices than trades.
  EXPECT_LT(notices, kThreads * kSymbolsPerThread * kTrades / 2);
}

// A key remembers the key added after it, and an add looks there before the map. Once the map
// holds 65,536 keys a new one makes the stage forget those without an entry: here the key
// after S (X) goes while S waits, so S's trail leads nowhere, and the next round's adds in the
// old order still reach entries of their own with their own values.
TEST_F(LayerTest, KeysForgottenWhileIdleComeBackToEntriesOfTheirOwn) {
  constexpr int kIdleKeys = 65536;  // the stage's bound
  size_t expected = 0;
  auto posted = [&](size_t more) {
    expected += more;
    return PumpUntil(
        [&] {
          return notices.size() >= expected && layer.GetMergeNotify()->GetPendingCount() == 0;
        },
        60000);
  };
  SendQuote(layer, "S.TW", 6, 1);
  SendQuote(layer, "X.TW", 6, 2);
  ASSERT_TRUE(posted(2));
  // Idle keys up to the bound, in batches the entries' pool holds.
  for (int sent = 2; sent < kIdleKeys;) {
    const int batch = std::min(4000, kIdleKeys - sent);
    for (int i = 0; i < batch; ++i)
      SendQuote(layer, ("I" + std::to_string(sent + i) + ".TW").c_str(), 6, 0);
    sent += batch;
    ASSERT_TRUE(posted(static_cast<size_t>(batch)));
  }
  SendQuote(layer, "S.TW", 6, 3);  // waits while the next key's add forgets the idle ones
  SendQuote(layer, "N.TW", 6, 4);
  SendQuote(layer, "S.TW", 6, 5);
  SendQuote(layer, "X.TW", 6, 6);
  ASSERT_TRUE(posted(3));
  std::map<std::string, std::vector<int>> got;
  for (size_t i = expected - 3; i < notices.size(); ++i) {
    const auto& q = notices[i].As<NotifySymbolQuote>();
    got[q.szID].push_back(q.anValue[0]);
  }
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got["S.TW"], std::vector<int>{3});  // the first change of the round is kept
  EXPECT_EQ(got["N.TW"], std::vector<int>{4});
  EXPECT_EQ(got["X.TW"], std::vector<int>{6});
}

// An entry made after the merge delay was shortened is posted when it is due, while one made
// before with the long delay still waits: the posting thread, asleep until the earlier entry's
// time, is woken for it.
TEST_F(ProxyTest, AnEntryDueSoonerIsPostedWhileALaterOneWaits) {
  // Without counters the sampling thread leaves the merge delay alone after setting it once.
  win::SetPdhCounterHook([](const std::string& path, PDH_STATUS* status, double*) {
    if (path.find("_Total") == std::string::npos) return false;
    *status = PDH_CSTATUS_NO_OBJECT;
    return true;
  });
  CNotifyLayer layer;
  ASSERT_TRUE(layer.Init(m_wnd.GetSafeHwnd(), nullptr));
  reader = [&](int index, void* data, int* type) { layer.GetNotify(index, data, type); };
  ASSERT_TRUE(WaitCount(MVS_WarningMsg, 1));
  win::SetPdhCounterHook(nullptr);
  CMergeNotify& merge = *layer.GetMergeNotify();
  merge.m_nMergeDelay = 60000;
  SendQuote(layer, "LATE.TW", 6, 1);
  merge.m_nMergeDelay = 10;
  SendQuote(layer, "SOON.TW", 6, 2);
  LONG lateDelay = -2;
  onNotice = [&](const Notice& n) {
    if (n.type == MVS_SymbolChange) lateDelay = merge.PendingDelay("LATE.TW");
  };
  ASSERT_TRUE(WaitCount(MVS_SymbolChange, 1));
  onNotice = nullptr;
  EXPECT_STREQ(Of(MVS_SymbolChange)[0].As<NotifySymbolQuote>().szID, "SOON.TW");
  EXPECT_EQ(lateDelay, 60000);  // still waiting in its entry
  EXPECT_EQ(merge.GetPendingCount(), 1u);
}

// A notice handed over once the posting thread has gone idle (no hand-off for a while, no entry
// due: it sleeps without a time limit) wakes it, also one handed over just as it goes idle.
TEST_F(LayerTest, AHandOffAfterAQuietWhileIsPostedAtOnce) {
  CMergeNotify& merge = *layer.GetMergeNotify();
  // Quiet spans around the stage's own, so that some hand-offs meet it going idle.
  const int quietMs[] = {90, 95, 98, 100, 101, 102, 104, 107, 110, 130, 200};
  size_t sent = 0;
  for (int quiet : quietMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(quiet));
    merge.m_nMergeDelay = 10;
    SendQuote(layer, "IDLE.TW", 6, quiet);
    ++sent;
    ASSERT_TRUE(WaitCount(MVS_SymbolChange, sent, 1000)) << "after " << quiet << " ms quiet";
    EXPECT_EQ(Of(MVS_SymbolChange).back().As<NotifySymbolQuote>().anValue[0], quiet);
  }
}

TEST_F(LayerTest, MoreThan512UnreadPostponesWithoutEnd) {
  ASSERT_NO_FATAL_FAILURE(HoldEntries(layer));
  SendQuote(layer, "HOLD.TW", 6, 1);
  // Far past the highest ceiling, the quote still waits while more than 512 notices are unread.
  CMergeNotify& merge = *layer.GetMergeNotify();
  ASSERT_TRUE(
      PumpUntil([&] { return merge.PendingDelay("HOLD.TW") > CMergeNotify::kCeilingHigh; }));
  EXPECT_EQ(layer.GetQueueLength(), 600);
  EXPECT_EQ(merge.GetPendingCount(), 1u);
  ReleaseEntries();
  ASSERT_TRUE(WaitCount(MVS_SymbolChange, 1));
  EXPECT_STREQ(Of(MVS_SymbolChange)[0].As<NotifySymbolQuote>().szID, "HOLD.TW");
  EXPECT_EQ(CountInLog("[***CMergeNotify::PostNotify]HOLD.TW, ("), 1);
  EXPECT_GT(LoggedDelay(ReadLog(), "HOLD.TW"), CMergeNotify::kCeilingHigh);
}

// Many entries come due together while more than 512 notices wait unread: none slips out with
// the others judged in the same batch, and once the window reads, each symbol's changes arrive
// as one notice.
TEST_F(LayerTest, ManyEntriesWaitTogetherPastTheUnreadLimit) {
  constexpr int kSymbols = 100;
  ASSERT_NO_FATAL_FAILURE(HoldEntries(layer));
  for (int s = 0; s < kSymbols; ++s) {
    const std::string id = "W" + std::to_string(s) + ".TW";
    SendTick(layer, id.c_str(), {{1, 1}, {7, s}});
    SendTick(layer, id.c_str(), {{1, 2}, {7, s + 1}});
  }
  CMergeNotify& merge = *layer.GetMergeNotify();
  // Postponed again and again, past the highest ceiling.
  ASSERT_TRUE(PumpUntil([&] { return merge.PendingDelay("W0.TW") > CMergeNotify::kCeilingHigh; }));
  EXPECT_EQ(merge.GetPendingCount(), static_cast<size_t>(kSymbols));
  EXPECT_EQ(layer.GetQueueLength(), 600);
  ReleaseEntries();
  ASSERT_TRUE(WaitCount(MVS_SymbolTick, kSymbols));
  PumpUntil([&] { return merge.GetPendingCount() == 0; });
  PumpPosted();
  std::map<std::string, int> trades;
  for (const Notice& n : Of(MVS_SymbolTick)) {
    const auto& q = n.As<NotifySymbolQuote>();
    ASSERT_GE(q.nCount, 2);
    EXPECT_EQ(q.anValue[0], 2) << q.szID;
    ++trades[q.szID];
  }
  EXPECT_EQ(trades.size(), static_cast<size_t>(kSymbols));
  for (const auto& [id, n] : trades) EXPECT_EQ(n, 1) << id;
}

TEST_F(LayerTest, BusyUIThreadPostponesUpToTheCeiling) {
  win::SetPdhCounterHook([](const std::string& path, PDH_STATUS* status, double* value) {
    if (!value) return false;  // counters are added as usual
    *status = PDH_CSTATUS_VALID_DATA;
    *value = path.find("\\Thread(") == 0 ? 90.0 : 40.0;
    return true;
  });
  CMergeNotify& merge = *layer.GetMergeNotify();
  // The sampler stores the three figures one after another: wait for the whole sample.
  ASSERT_TRUE(PumpUntil([&] { return merge.m_nUILoad == 90 && merge.m_nTotalLoad == 40; }));
  EXPECT_EQ(merge.m_nMergeDelay.load(), 82);
  EXPECT_EQ(merge.m_nTotalLoad.load(), 40);
  const auto start = std::chrono::steady_clock::now();
  SendQuote(layer, "BUSY.TW", 6, 1);
  ASSERT_TRUE(WaitCount(MVS_SymbolChange, 1));
  const auto waited = std::chrono::steady_clock::now() - start;
  win::SetPdhCounterHook(nullptr);
  EXPECT_GE(waited, std::chrono::milliseconds(400));
  // Postponed in steps until its delay reached the ceiling, then sent: at most one step past
  // the highest ceiling, however late the timers ran.
  const LONG delay = LoggedDelay(ReadLog(), "BUSY.TW");
  EXPECT_GE(delay, CMergeNotify::kCeilingLow);
  EXPECT_LE(delay, CMergeNotify::kCeilingHigh + 24);
}

TEST_F(ProxyTest, MissingCountersFallBackAndWarn) {
  win::SetPdhCounterHook([](const std::string& path, PDH_STATUS* status, double* value) {
    if (path.find("_Total") == std::string::npos) return false;
    *status = PDH_CSTATUS_NO_OBJECT;
    return true;
  });
  CNotifyLayer layer;
  ASSERT_TRUE(layer.Init(m_wnd.GetSafeHwnd(), nullptr));
  reader = [&](int index, void* data, int* type) { layer.GetNotify(index, data, type); };
  ASSERT_TRUE(WaitCount(MVS_WarningMsg, 1));
  win::SetPdhCounterHook(nullptr);
  const auto w = Of(MVS_WarningMsg)[0].As<NotifyWarning>();
  EXPECT_EQ(w.nType, 4);
  EXPECT_EQ(w.nParam, PDH_CSTATUS_NO_OBJECT);
  EXPECT_EQ(w.nFlag, 1);
  EXPECT_EQ(layer.GetMergeNotify()->m_nMergeDelay.load(), 120);
  EXPECT_EQ(CountInLog("[ChangeTimeInterval PdhAddCounter - fail]0xc0000bb8"), 1);
  // Queued notices still drain in the fallback loop.
  layer.OnGroupTypeChange(3);
  ASSERT_TRUE(WaitCount(MVS_GropTypeChange, 1));
}

}  // namespace
