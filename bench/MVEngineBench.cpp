// The whole notice road on the simulated market: the feed thread of the real-time provider, the
// engine's callback hub, the client library's notify layer and merge stage, the ring and the
// window's 1124 handler reading through MVGetNotify.
//
// Throughput: notices the handler read per second (items_per_second), next to the provider's
// tick and quote calls per second (calls_per_s). Latency, as counters in microseconds, from the
// hub's call of a tick to the handler that read the merged notice holding it: for the newest
// tick of the notice (median_us, p99_us) and for the oldest one it merged (oldest_median_us,
// oldest_p99_us), which waited the whole merge delay.
//
// The simulated market alone (BM_SimulatedMarketFeed): the provider's feed thread over N symbols
// into a sink that only counts. Its figure is the quote updates it makes per second of its own
// CPU time, the work one core serves (target: >= 100,000 at 5,000 symbols, that is 20 a second
// for each), beside the calls (ticks and quotes) per CPU second and the rates seen in real time.
// Its peer, in the same run (BM_SimulatedMarketWholeDays): the same rounds taken the way the feed
// took them before, each symbol's whole day read from the market's day cache and built when it
// is missing.
//
// The market: early in the session, time running 120 times faster, symbols trading 20 to 39
// times a simulated minute (30 at most), so that 2 to 4 trades of every symbol pass in each 50 ms
// round of the feed thread, and one of them at every fifth simulated second (TradeEvery=5), so
// that every symbol has news in every round of 6 simulated seconds: N symbols x 20 updates a
// second. --drawn-plan leaves the fifth seconds out (the trades as drawn alone: 1 to 2 % of the
// symbols without news in a round, the market of the earlier figures).
//
// Symbol counts: --symbols=N (or N,M,...); 100, 250, 1,000, 5,000 and 20,000 unless given (250
// and up for the market alone). Each case first waits for the feed's first round over its
// symbols and the rounds that catch up after it (warmup_s).
//
// Latency percentiles are printed over 1,000 samples or more; under that, the largest sample
// (max_us) with the count (samples).
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "LatencyFigures.h"
#include "FeedCounter.h"
#include "PinUi.h"
#include "MVRTSP/RTProxy.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "QOLog/QOLog.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/NotifyListener.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
      .count();
}

// Symbol counts to run (--symbols=); the engine's market holds the largest.
std::vector<int> g_counts;
int g_maxSymbols = 0;
bool g_pinUi = false;         // --pin-ui: the UI thread on a processor of its own (PinUi.h)
bool g_drawnPlan = false;     // --drawn-plan: the symbols' trades as drawn, without TradeEvery
// Per symbol: call times by trade number, modulo. A notice reads its trades within the merge
// stage's ceiling (1.28 s), 100 trades at most at 80 a second; more slots would make the stamps
// of 20,000 symbols a third of a gigabyte that the feed thread writes across.
constexpr int kSlots = 256;

int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// When the hub called a symbol's tick with trade number n (field 1's value): n in the high half,
// the microseconds since the listener was made in the low half (71 minutes of them), one store.
// Eight bytes a slot keep a symbol's stamps on half a page: they are written for every trade of
// 20,000 symbols, each symbol's a cold line and a page of its own at 16 bytes.
using CallStamp = std::atomic<uint64_t>;

std::string SymbolID(int i) { return std::to_string(7000 + i) + ".TW"; }

// The market's settings (see the top), simulated seconds per 50 ms round, and a Config folder
// with `count` extra Taiwan stocks.
constexpr int kSpeed = 120;
constexpr int kRoundSeconds = kSpeed / 20;
const int kMarketDay = mvsim::DayFromYmd(20261216);
constexpr int kMarketStart = 9 * 3600 + 60;

void WriteMarketConfig(const std::filesystem::path& config, int count) {
  std::filesystem::create_directories(config);
  std::ofstream(config / "MVSim.ini")
      << "[Market]\nSeed=11\nDate=20261216\nStartTime=090100\nSpeed=" << kSpeed
      << "\nSymbolFile=BenchSymbols.ini\n";
  std::ofstream symbols(config / "BenchSymbols.ini");
  for (int i = 0; i < count; ++i) {
    symbols << "[" << SymbolID(i) << "]\nName=B" << i << "\nType=1\nBase=" << 20 + i % 500
            << "\nTicks=" << 20 + i % 20 << "\nDriver=TSE.TW\nBeta=1\n";
    // A trade every 5 simulated seconds: a round's 6 seconds (5 whole ones at the least, the
    // market's clock counting whole seconds) always hold one.
    if (!g_drawnPlan) symbols << "TradeEvery=5\n";
  }
}

// A second in-process listener next to the notify layer: counts what the hub hands out (see
// FeedCounter.h) and stamps the time of every tick (the hub calls the listeners one after the
// other on the provider's thread).
class CStampListener final : public CFeedCounter {
 public:
  CStampListener() : m_base(NowUs()), m_nStamps(static_cast<size_t>(g_maxSymbols) * kSlots) {
    // On huge pages where the system gives them: the feed thread's writes across 40 MB of
    // stamps would miss the address translation at almost every symbol.
    constexpr size_t kHuge = size_t{2} << 20;
    const size_t bytes = (m_nStamps * sizeof(CallStamp) + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, bytes);
    if (!p) throw std::bad_alloc();
    madvise(p, bytes, MADV_HUGEPAGE);
    m_stamps = static_cast<CallStamp*>(p);
    for (size_t i = 0; i < m_nStamps; ++i) new (&m_stamps[i]) CallStamp(0);
  }
  ~CStampListener() override { std::free(m_stamps); }
  CStampListener(const CStampListener&) = delete;
  CStampListener& operator=(const CStampListener&) = delete;

  // The symbol's number from its id ("7012.TW" is 12), -1 for any other id: read from the
  // text, so that stamping costs the feed thread little beside the road it measures.
  static int Index(const char* pszID) {
    int n = 0, digits = 0;
    const char* p = pszID;
    for (; *p >= '0' && *p <= '9' && digits < 6; ++p, ++digits) n = n * 10 + (*p - '0');
    if (digits == 0 || !IsTW(p) || n < 7000 || n - 7000 >= g_maxSymbols)
      return -1;
    return n - 7000;
  }
  // The call time of trade number n of symbol s, 0 when that number was not handed out.
  int64_t Stamp(int s, int n) const {
    const uint64_t v = m_stamps[Slot(s, n)].load(std::memory_order_relaxed);
    return n != 0 && static_cast<uint32_t>(v >> 32) == static_cast<uint32_t>(n)
               ? m_base + static_cast<int64_t>(v & 0xffffffffu)
               : 0;
  }

  HRESULT OnSymbolTick(const char* pszID, int, SHORT nCount, const SHORT* pFieldIDs,
                       const int* pValues, const void*, int) override {
    Count();
    const int s = Index(pszID);
    if (s < 0 || nCount < 1 || pFieldIDs[0] != 1) return S_OK;
    const auto us = static_cast<uint32_t>(std::max<int64_t>(0, StampUs() - m_base));
    m_stamps[Slot(s, pValues[0])].store(
        static_cast<uint64_t>(static_cast<uint32_t>(pValues[0])) << 32 | us,
        std::memory_order_relaxed);
    m_lastTrade[static_cast<size_t>(s)] = pValues[0];
    if (s != m_lastSymbol) {
      // The feed reports the symbols in their order: the next one's stamp is asked for now, a
      // symbol's reports ahead of its first store (each symbol's stamps are a cold line).
      m_lastSymbol = s;
      if (const size_t next = static_cast<size_t>(s) + 1; next < m_lastTrade.size())
        __builtin_prefetch(&m_stamps[Slot(static_cast<int>(next), m_lastTrade[next] + 1)], 1);
    }
    return S_OK;
  }

 private:
  static size_t Slot(int s, int n) {
    return static_cast<size_t>(s) * kSlots + static_cast<size_t>(n & (kSlots - 1));
  }
  const int64_t m_base;  // NowUs() when made
  const size_t m_nStamps;
  CallStamp* m_stamps = nullptr;
  std::vector<int> m_lastTrade = std::vector<int>(static_cast<size_t>(g_maxSymbols), 0);
  alignas(64) int m_lastSymbol = -1;  // the feed thread's, away from what the UI thread reads
};

// The quote-engine manager's window: reads every notice at once, as the program does.
class CEngineWnd : public CWnd {
 public:
  CStampListener* stamps = nullptr;
  int64_t handled = 0;
  std::vector<int> lastSeen;  // per symbol: the newest trade number read so far
  std::vector<int64_t> newest, oldest;

  int64_t reached = 0;          // the hub's quote updates the quote notices read brought
  std::vector<int64_t> agesUs;  // for each of those notices, the age of the oldest it brought

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_MV_NOTIFY) return CWnd::WindowProc(msg, wParam, lParam);
    alignas(4) uint8_t data[MV_NOTIFY_DATA_SIZE];
    int type = MVS_Invalid;
    MVGetNotify(static_cast<int>(lParam), data, &type);
    if (type == MVS_Invalid || type != static_cast<int>(wParam)) return 0;
    ++handled;
    if (type == MVS_SymbolTick) Measure(*reinterpret_cast<const NotifySymbolQuote*>(data));
    // A quote notice (a change, or the merged trades that carry the quote) shows the window the
    // symbol's quote as the engine holds it: every update the hub handed out before has reached
    // it (bench/README.md, "updates reached").
    if (type == MVS_SymbolChange || type == MVS_SymbolTick) {
      const auto& q = *reinterpret_cast<const NotifySymbolQuote*>(data);
      char id[MV_SYMBOL_ID_SIZE + 1] = {};
      std::memcpy(id, q.szID, MV_SYMBOL_ID_SIZE);
      int64_t age = -1;
      reached += stamps->Reach(CFeedCounter::SymbolIndex(id, stamps->Tracked()), NowUs(), &age);
      if (age >= 0) agesUs.push_back(age);
    }
    return 0;
  }

 private:
  void Measure(const NotifySymbolQuote& q) {
    const int s = stamps->Index(q.szID);
    if (s < 0 || q.nCount < 1 || q.anFieldID[0] != 1) return;
    const int64_t now = NowUs();
    const int n = q.anValue[0];  // the merge keeps the largest trade number
    int& seen = lastSeen[static_cast<size_t>(s)];
    if (const int64_t t = stamps->Stamp(s, n)) newest.push_back(now - t);
    // The oldest tick merged into this notice: the first number after the previous notice's
    // that the provider handed out (it skips trades when a round passed more than 16).
    if (seen > 0 && n > seen) {
      for (int k = seen + 1; k <= n; ++k) {
        if (const int64_t t = stamps->Stamp(s, k)) {
          oldest.push_back(now - t);
          break;
        }
      }
    }
    seen = std::max(seen, n);
  }
};

// The engine, started once per process as the program does, on a market of its own.
struct Engine {
  Engine() {
    win::EnsureUiApp();
    char folder[] = "/tmp/qo-engine-bench-XXXXXX";
    base = mkdtemp(folder);
    WriteMarketConfig(base / "Config", g_maxSymbols);

    // The program's log settings (its LogLevel default, 255: no trace lines); without them every
    // level would be written, the posting thread's trace line of each postponed entry included.
    QOLogInit(base.c_str(), 15, 255, FALSE, FALSE, 7);
    wnd.stamps = &stamps;
    wnd.lastSeen.assign(static_cast<size_t>(g_maxSymbols), 0);
    stamps.TrackSymbols(g_maxSymbols);
    ok = MVInit(nullptr, base.c_str(), "", "") && MVInitData("DS", "bench", "TW") &&
         wnd.CreateEx(0, "MVEngineBench", "engine", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) &&
         MVSInit(wnd.GetSafeHwnd(), 1, "DS", "", 0);
    if (!ok) return;
    MVSetAuth("bench", "", "", "");
    ConnectionInfo info;
    ok = MVDBConnect("sim") && MVRTConnect(&info);
    app = MVSGetApplication(nullptr);
    ok = ok && app && SUCCEEDED(app->AddNotifyInProc(&stamps, &cookie));
  }
  ~Engine() {
    if (app && cookie) app->RemoveNotifyInProc(cookie);
    MVSFini();
    MVRTDisconnect();
    MVDBDisconnect();
    MVFiniData();
    MVFini();
    wnd.DestroyWindow();
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }

  std::filesystem::path base;
  bool ok = false;
  CEngineWnd wnd;
  CStampListener stamps;
  IMVApplication* app = nullptr;
  INT_PTR cookie = 0;
};

Engine* g_engine = nullptr;

// Waits for the feed's first round over N newly subscribed symbols (every symbol's whole quote:
// `quotes` reaches quotes0 + N) and then for its catch-up rounds to settle: the quote updates of
// two 500 ms windows in a row within 10 % of each other. At 20,000 symbols the first round builds
// every symbol's day so far and takes seconds, and the next ones report what passed meanwhile;
// measured from the start they would count that instead of the steady feed. `wait(ms)` lets that
// much time pass (the UI loop runs through it for the engine). Seconds it took.
template <typename Wait>
double SettleFeed(const std::atomic<int64_t>& quotes, int64_t quotes0,
                  const std::atomic<int64_t>& changes, int symbols, Wait&& wait) {
  const int64_t start = NowUs();
  const int64_t deadline = start + 180 * 1000000LL;
  while (quotes.load() - quotes0 < symbols && NowUs() < deadline) wait(50);
  int64_t last = -1;
  for (int windows = 0; windows < 120 && NowUs() < deadline; ++windows) {
    const int64_t before = changes.load();
    wait(500);
    const int64_t made = changes.load() - before;
    if (last > 0 && made > 0 && std::llabs(made - last) * 10 <= last) break;
    last = made;
  }
  return static_cast<double>(NowUs() - start) / 1e6;
}

// Lets time pass until the feed starts its next round (at most a second). The rates are taken
// between two such starts, so the window holds whole rounds: a window of arbitrary edges counts
// one round more or less by where its edges fall in the 50 ms of a round.
template <typename Wait>
void WaitRoundStart(const std::atomic<int64_t>& rounds, Wait&& wait) {
  const int64_t now = rounds.load();
  const int64_t deadline = NowUs() + 1000000;
  while (rounds.load() == now && NowUs() < deadline) wait();
}

// Updates and rounds between two round starts as the feed thread met them (CRoundStarts), over
// the seconds between them; false when either was not seen.
struct RoundWindow {
  double updates = 0, rounds = 0, seconds = 0;
  bool Take(const CRoundStarts::Start& a, const CRoundStarts::Start& b) {
    if (a.round < 0 || b.round <= a.round || b.us <= a.us) return false;
    updates = static_cast<double>(b.updatesBefore - a.updatesBefore);
    rounds = static_cast<double>(b.round - a.round);
    seconds = static_cast<double>(b.us - a.us) / 1e6;
    return true;
  }
};

// N symbols subscribed in one list; each iteration runs the UI loop for 500 ms of live feed.
// Beside the throughput and latency: the provider's quote updates a second per symbol (target 20,
// one each round) and the share of a core its feed thread took, whose peer is the market alone
// below (BM_SimulatedMarketFeed): what the notice road adds to each call.
// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void BM_SimulatedFeedToHandler(benchmark::State& state) {
  if (!g_engine || !g_engine->ok) {
    state.SkipWithError("the engine did not start");
    return;
  }
  Engine& e = *g_engine;
  const int symbols = static_cast<int>(state.range(0));
  std::string list;
  for (int i = 0; i < symbols; ++i) list += (i ? "," : "") + SymbolID(i);
  int handle = 0;
  const int64_t quotes0 = e.stamps.quotes.load();
  if (FAILED(e.app->AddQuote(list.c_str(), 0, 0, &handle))) {
    state.SkipWithError("AddQuote failed");
    return;
  }
  // The first round sends every symbol's whole quote; measure the steady feed after it.
  const double warmup = SettleFeed(e.stamps.quotes, quotes0, e.stamps.changes,
                                   symbols, [](int ms) { win::RunMessagesFor(ms); });
  WaitRoundStart(e.stamps.rounds, [] { win::RunMessagesFor(1); });
  e.wnd.handled = 0;
  e.wnd.newest.clear();
  e.wnd.oldest.clear();
  e.wnd.agesUs.clear();
  const int64_t calls0 = e.stamps.calls.load(), changes0 = e.stamps.changes.load();
  const int64_t rounds0 = e.stamps.rounds.load();
  const CRoundStarts::Start first = e.stamps.starts.Of(rounds0);
  const int64_t feedCpu0 = e.stamps.FeedCpuNs();
  const MergeCounts merge0 = MergeCounts::Now();
  const std::vector<int64_t> made0 = e.stamps.MadeNow();
  const int64_t start = NowUs();
  for (auto _ : state) win::RunMessagesFor(500);
  WaitRoundStart(e.stamps.rounds, [] { win::RunMessagesFor(1); });
  const std::vector<int64_t> made1 = e.stamps.MadeNow();
  const double seconds = static_cast<double>(NowUs() - start) / 1e6;
  const int64_t calls1 = e.stamps.calls.load(), changes1 = e.stamps.changes.load();
  const int64_t roundsAtEnd = e.stamps.rounds.load();
  auto rounds = static_cast<double>(roundsAtEnd - rounds0);
  auto updates = static_cast<double>(changes1 - changes0);
  double feedSeconds = seconds;
  if (RoundWindow w; w.Take(first, e.stamps.starts.Of(roundsAtEnd))) {
    rounds = w.rounds;
    updates = w.updates;
    feedSeconds = w.seconds;
  }
  const double feedCpu = static_cast<double>(e.stamps.FeedCpuNs() - feedCpu0) / 1e9;
  const MergeCounts merge = MergeCounts::Now() - merge0;
  state.SetItemsProcessed(e.wnd.handled);
  state.counters["calls_per_s"] = static_cast<double>(calls1 - calls0) / seconds;
  const double madePerSymbol = updates / feedSeconds / symbols;
  state.counters["updates_per_s_per_symbol"] = madePerSymbol;
  // As for the market alone: the updates a second per symbol are the feed's rounds a second (20
  // at most) times the share of the symbols with news in a round. Rounds under 20 are the
  // feed running late; the share is the market's plan.
  state.counters["rounds_per_s"] = rounds / feedSeconds;
  state.counters["news_share"] = rounds > 0 ? updates / rounds / symbols : 0;
  state.counters["warmup_s"] = warmup;
  // Postponements per entry posted, by what made them (FeedCounter.h).
  if (merge.posted > 0) {
    const auto posted = static_cast<double>(merge.posted);
    state.counters["postponed_queue"] = static_cast<double>(merge.queue) / posted;
    state.counters["postponed_unread"] = static_cast<double>(merge.unread) / posted;
    state.counters["postponed_load"] = static_cast<double>(merge.load) / posted;
  }
  state.counters["feed_cpu_share"] = feedCpu / seconds;
  // The road's cost in the feed thread's own time, held whatever else runs on the machine: the
  // calls one core serves, market and road together (the market alone: its calls_per_cpu_s).
  state.counters["calls_per_cpu_s"] =
      feedCpu > 0 ? static_cast<double>(calls1 - calls0) / feedCpu : 0;
  state.SetLabel(
      "target: 20 updates/s per symbol, reached_share >= 0.99; peer: BM_SimulatedMarketFeed");
  LatencyCounters(state, e.wnd.newest, 1, {"samples", "max_us", "median_us", "p99_us"});
  LatencyCounters(state, e.wnd.oldest, 1,
                  {"oldest_samples", "oldest_max_us", "oldest_median_us", "oldest_p99_us"});
  LatencyCounters(
      state, e.wnd.agesUs, 1,
      {"update_age_samples", "update_age_max_us", "update_age_median_us", "update_age_p99_us"});
  // Of the updates the provider made in the measured seconds, those that reached the UI thread:
  // the ones still in flight at the end are waited for (2 s at most, the merge stage's ceiling
  // being 1.28 s), and the ones made before the start that arrived in it are not counted. An
  // update lost on the road stays unreached: no later notice of its symbol came in the wait.
  int64_t made = 0;
  for (int s = 0; s < symbols; ++s) made += made1[s] - made0[s];
  const int64_t drain0 = NowUs();
  bool all = false;
  int64_t reached = e.stamps.ReachedOf(made0, made1, &all);
  while (!all && NowUs() - drain0 < 2000000) {
    win::RunMessagesFor(20);
    reached = e.stamps.ReachedOf(made0, made1, &all);
  }
  // The cuts above fall where the UI thread took them, inside a round: the share is theirs, the
  // rate the feed's over whole rounds.
  const double reachedShare =
      made > 0 ? static_cast<double>(reached) / static_cast<double>(made) : 0;
  state.counters["updates_reached_per_s_per_symbol"] = reachedShare * madePerSymbol;
  state.counters["reached_share"] = reachedShare;
  state.counters["drain_s"] = static_cast<double>(NowUs() - drain0) / 1e6;
  e.app->RemoveQuote(handle, 0, 0);
  win::RunMessagesFor(1000);  // drain what was in flight
  std::fill(e.wnd.lastSeen.begin(), e.wnd.lastSeen.end(), 0);
}
#pragma GCC diagnostic pop

// ---------------------------------------------------------------------------------------------
// The simulated market alone

// Counts the provider's calls and reads the CPU time of the thread that makes them.
class CCountingSink final : public IRTProxySink {
 public:
  std::atomic<int64_t> changes{0};  // quote updates: one per symbol and round with new trades
  std::atomic<int64_t> quotes{0};   // those of them with the quote's fields (not the state alone)
  std::atomic<int64_t> ticks{0};
  std::atomic<int64_t> others{0};
  std::atomic<bool> seen{false};

  // CPU time of the feed thread in seconds, 0 before its first call.
  double FeedCpuSeconds() const {
    if (!seen.load(std::memory_order_acquire)) return 0;
    timespec t{};
    clock_gettime(m_clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }

  void OnSystemStatus(int) override { Feed(); }
  void OnSunrise(const std::string&, int, int) override { others.fetch_add(1); }
  // The feed's rounds: a round reports a symbol's quote once at most, so a symbol's quote that
  // came already in the current round starts the next one.
  std::atomic<int64_t> rounds{0};

  void OnSymbolChange(const std::string& strCode, int, int nCount, const SHORT*, const int*,
                      int) override {
    changes.fetch_add(1, std::memory_order_relaxed);
    if (nCount <= 1) return;  // a state change alone
    quotes.fetch_add(1, std::memory_order_relaxed);
    size_t n = 0;  // the code's number ("7012": 7012), read in place
    for (const char c : strCode)
      if (c >= '0' && c <= '9') n = n * 10 + static_cast<size_t>(c - '0');
    if (n >= m_roundOf.size()) m_roundOf.resize(n + 1, UINT16_MAX);
    // Two bytes a symbol, a line for 32 of them: a round's number modulo 65,536 (no symbol of
    // the bench stays without news that long).
    const int64_t round = rounds.load(std::memory_order_relaxed);
    if (m_roundOf[n] == static_cast<uint16_t>(round)) {
      starts.Begin(round + 1, changes.load(std::memory_order_relaxed) - 1, NowUs());
      rounds.store(round + 1, std::memory_order_release);
    }
    m_roundOf[n] = static_cast<uint16_t>(rounds.load(std::memory_order_relaxed));
  }
  CRoundStarts starts;  // of the rounds above
  void OnSymbolTick(const std::string&, int, int, const SHORT*, const int*, const void*) override {
    ticks.fetch_add(1, std::memory_order_relaxed);
  }
  void OnSymbolTickListChange(const std::string&, int, int, int, int) override {
    others.fetch_add(1, std::memory_order_relaxed);
  }
  void OnSymbolFixPageChange(const std::string&, int, int, const std::string*) override {}
  void OnNewsSunrise(const std::string&, const std::string&) override {}
  void OnNewsTick(const std::string&, const std::string&, int) override {}
  void OnNewsTickList(const std::string&, const std::string&, int, int) override {}
  void OnNewsDetail(const std::string&, const std::string&, int) override {}
  void OnSymbolTickArray(const std::string&, int, int, const SHORT*, const int*) override {}
  void OnBackProcStatus(int, int, int, int) override {}
  void OnRTForward(int) override {}
  void OnSessionDual() override {}
  void OnMsgData(const void*, int) override {}
  void OnServerDateTime(int, int) override {}
  void OnPushMsgData(const void*, int) override {}
  void OnKVFrame(const void*, int) override {}
  void OnWarningMsg(int, int, int) override {}

 private:
  // The status call comes first, on the feed thread.
  void Feed() {
    if (seen.load()) return;
    pthread_getcpuclockid(pthread_self(), &m_clock);
    seen.store(true, std::memory_order_release);
  }
  clockid_t m_clock{};
  std::vector<uint16_t> m_roundOf;  // the feed thread's: by code, the round of its last quote
};

// The provider over a market of its own (its own Config folder), N symbols subscribed; each
// iteration lets the feed run for a second. Figures: quote updates per second of the feed
// thread's CPU (updates_per_cpu_s, the capacity of one core: the figure of the target), the same
// for calls (ticks and quotes, calls_per_cpu_s), and the rates seen in real time: calls per
// second and quote updates per second and symbol (at most 20, one per round). Pinned to one core
// (taskset), the real-time rates are what that core serves.
void BM_SimulatedMarketFeed(benchmark::State& state) {
  const int symbols = static_cast<int>(state.range(0));
  char folder[] = "/tmp/qo-market-bench-XXXXXX";
  const std::filesystem::path base = mkdtemp(folder);
  WriteMarketConfig(base / "Config", symbols);
  std::unique_ptr<IRTProxy> rt(MVRTProxyFactory());
  CCountingSink sink;
  ConnectionInfo info;
  if (!rt || !rt->Init((base / "Config").c_str(), "bench", "TW")) {
    state.SkipWithError("the provider did not start");
    return;
  }
  rt->RegisterSink(&sink);
  const int batch = rt->BeginAddBatch();
  for (int i = 0; i < symbols; ++i) rt->AddToBatch(batch, 0, 0, SymbolID(i).c_str());
  ReferenceChangeList changes;
  rt->CommitAddBatch(batch, 1, 1, 1, changes);
  rt->Connect("bench", &info);
  // The first round reports every symbol's whole quote; measure the steady feed after it.
  const double warmup = SettleFeed(sink.quotes, 0, sink.changes, symbols, [](int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  const auto pause = [] { std::this_thread::sleep_for(std::chrono::microseconds(100)); };
  WaitRoundStart(sink.rounds, pause);
  const int64_t changes0 = sink.changes.load(), ticks0 = sink.ticks.load();
  const double cpu0 = sink.FeedCpuSeconds();
  const int64_t rounds0 = sink.rounds.load();
  const CRoundStarts::Start first = sink.starts.Of(rounds0);
  const int64_t start = NowUs();
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(1));
  WaitRoundStart(sink.rounds, pause);
  const double seconds = static_cast<double>(NowUs() - start) / 1e6;
  const double cpu = sink.FeedCpuSeconds() - cpu0;
  // Over the seconds of the feed thread's CPU read here; the rates a second over whole rounds.
  const auto updatesCut = static_cast<double>(sink.changes.load() - changes0);
  const auto calls = updatesCut + static_cast<double>(sink.ticks.load() - ticks0);
  auto updates = updatesCut;
  const int64_t roundsAtEnd = sink.rounds.load();
  auto rounds = static_cast<double>(roundsAtEnd - rounds0);
  double feedSeconds = seconds;
  if (RoundWindow w; w.Take(first, sink.starts.Of(roundsAtEnd))) {
    rounds = w.rounds;
    updates = w.updates;
    feedSeconds = w.seconds;
  }
  rt->Disconnect();
  rt->Terminate();
  rt.reset();
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  // The updates a second per symbol are the feed's rounds a second (20 at most: one each 50 ms)
  // times the share of the symbols with news in a round (a trade or a change of the book; the
  // market's plan).
  state.counters["rounds_per_s"] = rounds / feedSeconds;
  state.counters["news_share"] = rounds > 0 ? updates / rounds / symbols : 0;
  state.counters["updates_per_cpu_s"] = cpu > 0 ? updatesCut / cpu : 0;
  state.counters["calls_per_cpu_s"] = cpu > 0 ? calls / cpu : 0;
  state.counters["calls_per_s"] = calls / seconds;
  state.counters["updates_per_s_per_symbol"] = updates / feedSeconds / symbols;
  state.counters["feed_cpu_share"] = cpu / seconds;
  state.counters["warmup_s"] = warmup;
  state.SetLabel(
      "target: 20 updates/s per symbol on one core (>= 100k updates/cpu_s at 5000, 400k at "
      "20000); peer: BM_SimulatedMarketWholeDays");
}

// The peer: the feed's rounds over the same market taken the way the feed took them before, on
// this thread. For each symbol in turn the day is read whole from the market's day cache (it
// keeps 256 days, built when missing), its trades up to the round's moment are counted, and when
// there are new ones the newest (16 at most) and the quote with its book are reported; a round
// moves the market's time on by the same 6 simulated seconds. Figures as above, per second of
// this thread's CPU; each iteration spends one CPU second, rounds not finished included.
void BM_SimulatedMarketWholeDays(benchmark::State& state) {
  const int symbols = static_cast<int>(state.range(0));
  char folder[] = "/tmp/qo-wholeday-bench-XXXXXX";
  const std::filesystem::path base = mkdtemp(folder);
  WriteMarketConfig(base / "Config", symbols);
  auto market =
      std::make_unique<mvsim::CSimMarket>(mvsim::SimSettings::Load((base / "Config").string()));
  std::vector<const mvsim::SimSymbol*> list;
  for (int i = 0; i < symbols; ++i) list.push_back(market->Master().Find(SymbolID(i)));
  if (std::find(list.begin(), list.end(), nullptr) != list.end()) {
    state.SkipWithError("a symbol is missing");
    return;
  }
  std::vector<int> known(list.size(), -1);
  int64_t updates = 0, calls = 0;
  size_t next = 0;
  int rounds = 0, seconds = kMarketStart;
  const int64_t cpu0 = ThreadCpuNs();
  for (auto _ : state) {
    const int64_t until = ThreadCpuNs() + 1000000000;
    while (ThreadCpuNs() < until) {
      const mvsim::SimSymbol& s = *list[next];
      const auto [td, at] = market->Shown(s, kMarketDay, seconds);
      if (auto data = market->Day(s, td)) {
        const int trades = static_cast<int>(
            std::upper_bound(data->ticks.begin(), data->ticks.end(), at,
                             [](int t, const mvsim::SimTick& tick) { return t < tick.time; }) -
            data->ticks.begin());
        int& k = known[next];
        if (trades != k) {
          if (k >= 0) calls += std::min(trades - k, 16);
          mvsim::SimQuote q;
          market->FillBook(s, *data, trades - 1, q);
          benchmark::DoNotOptimize(market->Plan(s, mvsim::PrevTradingDay(td)));
          ++updates;
          ++calls;
          k = trades;
        }
      }
      if (++next == list.size()) {
        next = 0;
        ++rounds;
        seconds += kRoundSeconds;
      }
    }
  }
  const double cpu = static_cast<double>(ThreadCpuNs() - cpu0) / 1e9;
  market.reset();
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  state.counters["updates_per_cpu_s"] = updates / cpu;
  state.counters["calls_per_cpu_s"] = calls / cpu;
  state.counters["rounds"] = rounds + static_cast<double>(next) / static_cast<double>(list.size());
  state.SetLabel("the feed before: whole days from the day cache");
}

// --symbols=N or N,M,...: the symbol counts (the benchmark library would refuse the flag).
bool TakeSymbolCounts(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pin-ui") == 0) {
      g_pinUi = true;
      continue;
    }
    if (std::strcmp(argv[i], "--drawn-plan") == 0) {
      g_drawnPlan = true;
      continue;
    }
    if (std::strncmp(argv[i], "--symbols=", 10) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    for (const char* p = argv[i] + 10; *p;) {
      char* end = nullptr;
      const long n = std::strtol(p, &end, 10);
      if (end == p || n < 1 || n > 20000) return false;
      g_counts.push_back(static_cast<int>(n));
      p = *end == ',' ? end + 1 : end;
    }
  }
  argc = kept;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "Asia/Taipei", 0);
  if (!TakeSymbolCounts(argc, argv)) {
    std::fprintf(stderr, "--symbols=N[,N...] with N from 1 to 20000\n");
    return 1;
  }
  const bool given = !g_counts.empty();
  if (!given) g_counts = {100, 250, 1000, 5000, 20000};
  g_maxSymbols = *std::max_element(g_counts.begin(), g_counts.end());
  for (int n : g_counts) {
    benchmark::RegisterBenchmark("BM_SimulatedFeedToHandler", BM_SimulatedFeedToHandler)
        ->Arg(n)
        ->Iterations(8)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (int n : g_counts) {
    if (!given && n < 250) continue;
    benchmark::RegisterBenchmark("BM_SimulatedMarketFeed", BM_SimulatedMarketFeed)
        ->Arg(n)
        ->Iterations(5)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SimulatedMarketWholeDays", BM_SimulatedMarketWholeDays)
        ->Arg(n)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("symbols", [] {
    std::string list;
    for (int n : g_counts) {
      if (!list.empty()) list += ',';
      list += std::to_string(n);
    }
    return list;
  }());
  g_engine = new Engine;
  // After the engine's threads started, so that they keep the other processors.
  if (g_pinUi && !PinUiThreadApart()) std::fprintf(stderr, "--pin-ui: fewer than two processors\n");
  benchmark::AddCustomContext("pinned_ui", g_pinUi ? "yes" : "no");
  benchmark::RunSpecifiedBenchmarks();
  delete g_engine;
  benchmark::Shutdown();
  return 0;
}
