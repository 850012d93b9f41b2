#pragma once
// What the engine's hub hands out, seen from a second in-process listener beside the client
// library's notify layer: the provider's quote updates (one per symbol and round with news) and
// its trades, and the CPU time of the thread the hub calls the listeners on (the real-time
// provider's feed thread). The benchmarks set it beside what reached the window, so that the
// updates the road merged or lost show.
#include <pthread.h>
#include <unistd.h>
#include <time.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "server/MVObj2/NotifyListener.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MergeNotify.h"
#include "server/MVProxy2/NotifyLayer.h"

// The merge stage's counts of the binding's notify layer: entries posted and postponements by
// what made them (more than 512 unread, the UI thread's load, more unread than the threshold).
struct MergeCounts {
  int64_t posted = 0, unread = 0, load = 0, queue = 0;

  static MergeCounts Now() {
    MergeCounts c;
    CMVClient* client = TheMVClient();
    CMergeNotify* merge = client && client->m_pLayer ? client->m_pLayer->GetMergeNotify() : nullptr;
    if (!merge) return c;
    c.posted = merge->m_nPostedEntries.load();
    c.unread = merge->m_nPostponedUnread.load();
    c.load = merge->m_nPostponedLoad.load();
    c.queue = merge->m_nPostponedQueue.load();
    return c;
  }
  MergeCounts operator-(const MergeCounts& o) const {
    return {posted - o.posted, unread - o.unread, load - o.load, queue - o.queue};
  }
};

// NowUs() as the feed thread stamps it, for one thread. The system clock's read (rdtscp) waits for
// every load before it to complete, the cold lines the feed asked for ahead included: read for
// every trade it took a fifth of the feed thread's time at 20,000 symbols. This one reads the
// processor's time-stamp counter without waiting and counts from the clock read with it, anew
// every 4,096 stamps (a few milliseconds of the feed), at the rate measured against the clock
// when it was made; elsewhere it reads the clock.
class CStampClock {
 public:
  using Now = int64_t (*)();
  explicit CStampClock(Now now) : m_now(now) {
#if defined(__x86_64__) || defined(__i386__)
    const int64_t us0 = m_now();
    const uint64_t t0 = __rdtsc();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t us1 = m_now();
    const uint64_t t1 = __rdtsc();
    if (us1 > us0 && t1 > t0)
      m_usPerTick = static_cast<double>(us1 - us0) / static_cast<double>(t1 - t0);
    Anchor();
#endif
  }
  int64_t Us() {
#if defined(__x86_64__) || defined(__i386__)
    if (m_usPerTick > 0) {
      if ((++m_nStamps & 4095) == 0) Anchor();
      return m_anchorUs + static_cast<int64_t>(static_cast<double>(__rdtsc() - m_anchorTick) *
                                               m_usPerTick);
    }
#endif
    return m_now();
  }

 private:
#if defined(__x86_64__) || defined(__i386__)
  void Anchor() {
    m_anchorTick = __rdtsc();
    m_anchorUs = m_now();
  }
  double m_usPerTick = 0;  // 0: the clock is read
  uint64_t m_anchorTick = 0;
  int64_t m_anchorUs = 0;
  uint32_t m_nStamps = 0;
#endif
  Now m_now;
};

// The feed's round starts as the feed thread met them: the count of quote updates before a
// round's first one and the time of that update. A rate taken between two of them counts whole
// rounds over the feed's own time; taken where a waiting thread noticed the rounds begin, its
// edges fell up to a wake-up late with part of a round's burst counted (20.00 printed for
// 19.9998 a second, under a target of 20).
class CRoundStarts {
 public:
  struct Start {
    int64_t round = -1;  // -1: not known any more (or not yet)
    int64_t updatesBefore = 0;
    int64_t us = 0;
  };
  // On the feed thread, before `round` is published.
  void Begin(int64_t round, int64_t updatesBefore, int64_t us) {
    Slot& s = m_slots[static_cast<size_t>(round) & (kSlots - 1)];
    s.round.store(-1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    s.updatesBefore.store(updatesBefore, std::memory_order_relaxed);
    s.us.store(us, std::memory_order_relaxed);
    s.round.store(round, std::memory_order_release);
  }
  // Round `round`'s start, read within kSlots rounds of it (else round -1).
  Start Of(int64_t round) const {
    const Slot& s = m_slots[static_cast<size_t>(round) & (kSlots - 1)];
    Start got;
    if (s.round.load(std::memory_order_acquire) != round) return got;
    got.updatesBefore = s.updatesBefore.load(std::memory_order_relaxed);
    got.us = s.us.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (s.round.load(std::memory_order_relaxed) == round) got.round = round;
    return got;
  }

 private:
  static constexpr size_t kSlots = 64;  // 3.2 s of rounds
  struct Slot {
    std::atomic<int64_t> round{-1};
    std::atomic<int64_t> updatesBefore{0};
    std::atomic<int64_t> us{0};
  };
  Slot m_slots[kSlots];
};

class CFeedCounter : public INotifyListener {
 public:
  // Whether the text is ".TW", read in place: the listeners run on the feed thread they measure.
  static bool IsTW(const char* p) { return p[0] == '.' && p[1] == 'T' && p[2] == 'W' && !p[3]; }

  // Written by the feed thread for every call: a cache line of their own, away from what the UI
  // thread reads for every notice (the tracked symbols' tables below). Sharing one, the line
  // went back and forth between the two threads' processors two million times a second.
  alignas(64) std::atomic<int64_t> calls{0};  // quote updates and trades
  std::atomic<int64_t> changes{0};            // quote updates
  // Quote updates with more than one field: the provider's report of a symbol's trades (a change
  // of the trading state alone carries one), a symbol's first report among them.
  std::atomic<int64_t> quotes{0};
  // The feed's rounds, counted as the market alone counts them (MVEngineBench.cpp): a round
  // reports a tracked symbol's quote once at most, so one that came already in the current
  // round starts the next.
  std::atomic<int64_t> rounds{0};
  CRoundStarts starts;  // of the rounds above

  // The symbol's number from its id ("7012.TW" is 12), -1 for any other id or one past n.
  static int SymbolIndex(const char* pszID, int n) {
    int v = 0, digits = 0;
    const char* p = pszID;
    for (; *p >= '0' && *p <= '9' && digits < 6; ++p, ++digits) v = v * 10 + (*p - '0');
    if (digits == 0 || !IsTW(p) || v < 7000 || v - 7000 >= n) return -1;
    return v - 7000;
  }
  static int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Follows the quote updates of symbols 7000.TW to 7000+n-1.TW one by one: how many the hub
  // handed out and when the oldest one that no notice has reached yet was handed out. Called
  // before the listener is registered.
  void TrackSymbols(int n) {
    m_nTracked = n;
    m_track = std::make_unique<Track[]>(static_cast<size_t>(n));
    m_reached = std::make_unique<int64_t[]>(static_cast<size_t>(n));
  }
  int Tracked() const { return m_nTracked; }
  // A quote notice of symbol s read on the UI thread: the pane reads the symbol's quote from the
  // engine with it, so it shows every update the hub handed out before. The updates it brought
  // (those since the symbol's previous notice) and, in *ageUs, how long the oldest of them took
  // from the hub to here (-1 when none). Called on one thread.
  int64_t Reach(int s, int64_t nowUs, int64_t* ageUs) {
    *ageUs = -1;
    if (s < 0 || s >= m_nTracked) return 0;
    const int64_t t = m_track[s].oldest.exchange(0, std::memory_order_acq_rel);
    const int64_t made = m_track[s].made.load(std::memory_order_acquire);
    const int64_t brought = made - m_reached[s];
    m_reached[s] = made;
    if (t > 0 && brought > 0) *ageUs = nowUs - t;
    return brought;
  }

  // Per tracked symbol, the quote updates the hub handed out so far (a cut across the symbols:
  // the feed may go on while it is read).
  std::vector<int64_t> MadeNow() const {
    std::vector<int64_t> made(static_cast<size_t>(m_nTracked));
    for (int s = 0; s < m_nTracked; ++s) made[s] = m_track[s].made.load(std::memory_order_acquire);
    return made;
  }
  // Of the updates made between two cuts (from, to], how many have reached the UI thread so far,
  // and whether all of them have. Each symbol's updates are numbered in the order the hub handed
  // them out, and a notice read brings the symbol's updates up to its moment (Reach): one that
  // came later brings the earlier ones along, as the merge does. Called on the UI thread.
  int64_t ReachedOf(const std::vector<int64_t>& from, const std::vector<int64_t>& to,
                    bool* pAll = nullptr) const {
    int64_t reached = 0;
    bool all = true;
    for (int s = 0; s < m_nTracked; ++s) {
      const int64_t got = std::min(m_reached[s], to[s]);
      reached += std::max<int64_t>(0, got - from[s]);
      all = all && got >= to[s];
    }
    if (pAll) *pAll = all;
    return reached;
  }

  // What the scheduler did with the feed thread so far: the time it was ready to run and waited
  // for a processor, and the times it gave its processor up itself (its wait for the next round,
  // and any wait for a lock).
  struct Sched {
    int64_t waitNs = 0;
    int64_t blocked = 0;
    Sched operator-(const Sched& o) const { return {waitNs - o.waitNs, blocked - o.blocked}; }
  };
  Sched FeedSched() const {
    Sched got;
    if (!m_seen.load(std::memory_order_acquire)) return got;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", m_tid);
    if (FILE* f = std::fopen(path, "r")) {
      long long run = 0, wait = 0;
      if (std::fscanf(f, "%lld %lld", &run, &wait) == 2) got.waitNs = wait;
      std::fclose(f);
    }
    std::snprintf(path, sizeof path, "/proc/self/task/%d/status", m_tid);
    if (FILE* f = std::fopen(path, "r")) {
      char line[128];
      long long n = 0;
      while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &n) == 1) got.blocked = n;
      std::fclose(f);
    }
    return got;
  }

  // CPU time of the feed thread in nanoseconds, 0 before its first trade or update.
  int64_t FeedCpuNs() const {
    if (!m_seen.load(std::memory_order_acquire)) return 0;
    timespec t{};
    clock_gettime(m_clock, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
  }

  HRESULT OnSymbolTick(const char*, int, SHORT, const SHORT*, const int*, const void*,
                       int) override {
    Count();
    return S_OK;
  }
  HRESULT OnSymbolChange(const char* pszID, int, SHORT nCount, const SHORT*, const int*,
                         int) override {
    Count();
    AddOne(changes);
    if (nCount > 1) AddOne(quotes);
    if (m_nTracked > 0) {
      const int s = SymbolIndex(pszID, m_nTracked);
      if (s >= 0) {
        // Counted first, stamped after: a notice read in between counts the update as reached
        // and leaves its stamp to the next one, which then reads older than it is.
        Track& t = m_track[s];
        // The feed reports the symbols in their order: the next one's line is asked for now.
        if (s + 1 < m_nTracked) __builtin_prefetch(&m_track[s + 1], 1);
        t.made.store(t.made.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        if (nCount > 1) {
          const auto round = static_cast<uint32_t>(rounds.load(std::memory_order_relaxed));
          if (t.round == round) {
            starts.Begin(round + 1, changes.load(std::memory_order_relaxed) - 1, NowUs());
            rounds.store(round + 1, std::memory_order_release);
          }
          t.round = static_cast<uint32_t>(rounds.load(std::memory_order_relaxed));
        }
        // Only this thread writes a stamp (the UI thread only takes it back to 0), so one seen
        // as 0 stays 0 until stored here.
        if (t.oldest.load(std::memory_order_relaxed) == 0)
          t.oldest.store(StampUs(), std::memory_order_release);
      }
    }
    return S_OK;
  }

  HRESULT OnSystemStatus(int) override { return S_OK; }
  HRESULT OnDBDataChange(const char*, int, SHORT) override { return S_OK; }
  HRESULT OnInfoDataChange(SHORT) override { return S_OK; }
  HRESULT OnTADataChange(const char*, int, SHORT, SHORT, int, int, const char*) override {
    return S_OK;
  }
  HRESULT OnHistDataChange(const char*, SHORT, SHORT, int, int) override { return S_OK; }
  HRESULT OnSunrise(const char*, int) override { return S_OK; }
  HRESULT OnSymbolChangeText(const char*, int, SHORT, const char*, const char*, int) override {
    return S_OK;
  }
  HRESULT OnSymbolTickListChange(const char*, SHORT, SHORT, int, int) override { return S_OK; }
  HRESULT OnDirectoryChange() override { return S_OK; }
  HRESULT OnExchangeChange(SHORT) override { return S_OK; }
  HRESULT OnGroupTypeChange(SHORT) override { return S_OK; }
  HRESULT OnGroupChange(SHORT, const char*) override { return S_OK; }
  HRESULT OnSpreadTableChange() override { return S_OK; }
  HRESULT OnNewsProviderChange(const char*) override { return S_OK; }
  HRESULT OnNewsSunrise(const char*, const char*) override { return S_OK; }
  HRESULT OnNewsTick(const char*, const char*, int) override { return S_OK; }
  HRESULT OnNewsTickList(const char*, const char*, int, int) override { return S_OK; }
  HRESULT OnNewsDetail(const char*, const char*, int) override { return S_OK; }
  HRESULT OnStockNewsHeadline(const char*, const char*, int, int, int) override { return S_OK; }
  HRESULT OnStockNewsDetail(const char*, const char*, int, const char*, int) override {
    return S_OK;
  }
  HRESULT OnSymbolTickText(const char*, int, SHORT, const char*, const char*, const void*,
                           int) override {
    return S_OK;
  }
  HRESULT OnNewsCategoryChange() override { return S_OK; }
  HRESULT OnSymbolFixPageChange(const char*, int, SHORT, const char*) override { return S_OK; }
  HRESULT OnExchSymbolChage(const char*, SHORT, SHORT) override { return S_OK; }
  HRESULT OnReserved25() override { return S_OK; }
  HRESULT OnSymbolTickArrayText(const char*, int, SHORT, const char*, const char*) override {
    return S_OK;
  }
  HRESULT OnBackProcStatus(int, int, int, int) override { return S_OK; }
  HRESULT OnBackProcTAData(int, int, int, int, const char*) override { return S_OK; }
  HRESULT OnIDChange(int, const char*, const char*) override { return S_OK; }
  HRESULT OnRelogin(const char*, const char*) override { return S_OK; }
  HRESULT OnTradeInfoChange(SHORT) override { return S_OK; }
  HRESULT OnExtendDataChange(SHORT) override { return S_OK; }
  HRESULT OnExchChangeStart(SHORT) override { return S_OK; }
  HRESULT OnExchChangeEnd(SHORT) override { return S_OK; }
  HRESULT OnTradeListChange(SHORT) override { return S_OK; }
  HRESULT OnServerTime(int, int) override { return S_OK; }
  HRESULT OnHtmlDataChange(const char*, const char*, const char*, int) override { return S_OK; }
  HRESULT OnPushMsgData(const void*, int) override { return S_OK; }
  HRESULT OnSymbolTickArray(const char*, int, SHORT, const SHORT*, const int*) override {
    return S_OK;
  }
  HRESULT OnSessionDual() override { return S_OK; }
  HRESULT OnMsgData(const void*, int) override { return S_OK; }
  HRESULT OnDBSymbolNotice(const char*, SHORT, int, int) override { return S_OK; }
  HRESULT OnKVFrame(const void*, int) override { return S_OK; }
  HRESULT OnWarningMsg(SHORT, int, BYTE) override { return S_OK; }

 protected:
  // The hub calls these on the one provider thread that reports quotes and trades, so the counts
  // have one writer: a plain add. A locked add waits for every store before it to leave the
  // processor, the hand-off's and the stamps' cold lines among them: it took a fifth of the feed
  // thread's time at 20,000 symbols.
  static void AddOne(std::atomic<int64_t>& n) {
    n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  }
  // The time of a call, NowUs() within a microsecond; on the feed thread only.
  int64_t StampUs() { return m_stampClock.Us(); }
  void Count() {
    AddOne(calls);
    if (!m_seen.load(std::memory_order_relaxed)) {
      pthread_getcpuclockid(pthread_self(), &m_clock);
      m_tid = static_cast<int>(::gettid());
      m_seen.store(true, std::memory_order_release);
    }
  }

 private:
  std::atomic<bool> m_seen{false};  // beside the counts: the feed thread reads it every call
  clockid_t m_clock{};
  int m_tid = 0;
  CStampClock m_stampClock{&NowUs};  // the feed thread's
  alignas(64) int m_nTracked = 0;  // read-only while the feed runs
  // Per symbol, side by side: the feed thread writes both for every update (in two arrays, two
  // cold lines a symbol and round).
  struct alignas(16) Track {
    std::atomic<int64_t> made{0};    // updates handed out
    std::atomic<int64_t> oldest{0};  // stamp of the oldest unreached
    uint32_t round = UINT32_MAX;     // the feed thread's: the round of its last quote
  };
  std::unique_ptr<Track[]> m_track;
  std::unique_ptr<int64_t[]> m_reached;              // per symbol: updates reached (UI thread)
};
