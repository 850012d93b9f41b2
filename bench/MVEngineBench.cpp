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
// into a sink that only counts, in calls (ticks and quotes) per second of the feed thread's CPU,
// the work one core can serve.
//
// The symbol counts are benchmark arguments: 100, 250, 1,000 and 5,000 symbols subscribed.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "MVRTSP/RTProxy.h"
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

constexpr int kSymbols = 5000;  // extra Taiwan stocks in the market's symbol file
constexpr int kSlots = 1024;    // per symbol: call times by trade number, modulo

// When the hub called a symbol's tick with trade number n (field 1's value).
struct CallStamp {
  std::atomic<int> n{0};
  std::atomic<int64_t> us{0};
};

std::string SymbolID(int i) { return std::to_string(7000 + i) + ".TW"; }

// A Config folder with the market's settings: early in the session, time compressed so that
// several trades of every symbol pass in each 50 ms round of the feed thread, and kSymbols extra
// Taiwan stocks.
void WriteMarketConfig(const std::filesystem::path& config) {
  std::filesystem::create_directories(config);
  std::ofstream(config / "MVSim.ini")
      << "[Market]\nSeed=11\nDate=20261216\nStartTime=090100\nSpeed=400\n"
         "SymbolFile=BenchSymbols.ini\n";
  std::ofstream symbols(config / "BenchSymbols.ini");
  for (int i = 0; i < kSymbols; ++i) {
    symbols << "[" << SymbolID(i) << "]\nName=B" << i << "\nType=1\nBase=" << 20 + i % 500
            << "\nTicks=" << 20 + i % 40 << "\nDriver=TSE.TW\nBeta=1\n";
  }
}

// A second in-process listener next to the notify layer: it stamps the time of every tick the
// hub hands out (the hub calls the listeners one after the other on the provider's thread).
class CStampListener final : public INotifyListener {
 public:
  CStampListener() : m_stamps(static_cast<size_t>(kSymbols) * kSlots) {
    for (int i = 0; i < kSymbols; ++i) m_index.emplace(SymbolID(i), i);
  }

  int Index(const char* pszID) const {
    auto it = m_index.find(pszID);
    return it == m_index.end() ? -1 : it->second;
  }
  // The call time of trade number n of symbol s, 0 when that number was not handed out.
  int64_t Stamp(int s, int n) const {
    const CallStamp& c = m_stamps[Slot(s, n)];
    return c.n.load(std::memory_order_acquire) == n ? c.us.load(std::memory_order_relaxed) : 0;
  }

  std::atomic<int64_t> calls{0};

  HRESULT OnSymbolTick(const char* pszID, int, SHORT nCount, const SHORT* pFieldIDs,
                       const int* pValues, const void*, int) override {
    calls.fetch_add(1, std::memory_order_relaxed);
    const int s = Index(pszID);
    if (s < 0 || nCount < 1 || pFieldIDs[0] != 1) return S_OK;
    CallStamp& c = m_stamps[Slot(s, pValues[0])];
    c.us.store(NowUs(), std::memory_order_relaxed);
    c.n.store(pValues[0], std::memory_order_release);
    return S_OK;
  }
  HRESULT OnSymbolChange(const char*, int, SHORT, const SHORT*, const int*, int) override {
    calls.fetch_add(1, std::memory_order_relaxed);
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

 private:
  static size_t Slot(int s, int n) {
    return static_cast<size_t>(s) * kSlots + static_cast<size_t>(n & (kSlots - 1));
  }
  std::unordered_map<std::string, int> m_index;
  std::vector<CallStamp> m_stamps;
};

// The quote-engine manager's window: reads every notice at once, as the program does.
class CEngineWnd : public CWnd {
 public:
  CStampListener* stamps = nullptr;
  int64_t handled = 0;
  std::vector<int> lastSeen;  // per symbol: the newest trade number read so far
  std::vector<int64_t> newest, oldest;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_MV_NOTIFY) return CWnd::WindowProc(msg, wParam, lParam);
    alignas(4) uint8_t data[MV_NOTIFY_DATA_SIZE];
    int type = MVS_Invalid;
    MVGetNotify(static_cast<int>(lParam), data, &type);
    if (type == MVS_Invalid || type != static_cast<int>(wParam)) return 0;
    ++handled;
    if (type == MVS_SymbolTick) Measure(*reinterpret_cast<const NotifySymbolQuote*>(data));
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
    WriteMarketConfig(base / "Config");

    wnd.stamps = &stamps;
    wnd.lastSeen.assign(kSymbols, 0);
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

void Percentiles(benchmark::State& state, const char* prefix, std::vector<int64_t>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  const std::string p = prefix;
  state.counters[p + "median_us"] = static_cast<double>(us[us.size() / 2]);
  state.counters[p + "p99_us"] =
      static_cast<double>(us[std::min(us.size() - 1, us.size() * 99 / 100)]);
}

// N symbols subscribed in one list; each iteration runs the UI loop for 500 ms of live feed.
// Above a few hundred symbols the market's day cache no longer holds every watched symbol and
// the feed thread's rounds, not the notice road, set the pace.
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
  if (FAILED(e.app->AddQuote(list.c_str(), 0, 0, &handle))) {
    state.SkipWithError("AddQuote failed");
    return;
  }
  // The first round sends every symbol's whole quote; measure the steady feed after it.
  win::RunMessagesFor(1000);
  e.wnd.handled = 0;
  e.wnd.newest.clear();
  e.wnd.oldest.clear();
  const int64_t calls0 = e.stamps.calls.load();
  const int64_t start = NowUs();
  for (auto _ : state) win::RunMessagesFor(500);
  const double seconds = static_cast<double>(NowUs() - start) / 1e6;
  state.SetItemsProcessed(e.wnd.handled);
  state.counters["calls_per_s"] = static_cast<double>(e.stamps.calls.load() - calls0) / seconds;
  Percentiles(state, "", e.wnd.newest);
  Percentiles(state, "oldest_", e.wnd.oldest);
  e.app->RemoveQuote(handle, 0, 0);
  win::RunMessagesFor(1000);  // drain what was in flight
  std::fill(e.wnd.lastSeen.begin(), e.wnd.lastSeen.end(), 0);
}
#pragma GCC diagnostic pop
BENCHMARK(BM_SimulatedFeedToHandler)
    ->Arg(100)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// The simulated market alone

// Counts the provider's calls and reads the CPU time of the thread that makes them.
class CCountingSink final : public IRTProxySink {
 public:
  std::atomic<int64_t> changes{0};  // quote updates: one per symbol and round with new trades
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
  void OnSymbolChange(const std::string&, int, int, const SHORT*, const int*, int) override {
    changes.fetch_add(1, std::memory_order_relaxed);
  }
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
};

// The provider over a market of its own (its own Config folder), N symbols subscribed; each
// iteration lets the feed run for a second. Figures: calls (ticks and quotes) per second of the
// feed thread's CPU, the capacity of one core (cpu_calls_per_s, the figure of the target), the
// same for quote updates alone (cpu_updates_per_s), and the rates seen in real time: calls per
// second and quote updates per second and symbol (at most 20, one per round).
void BM_SimulatedMarketFeed(benchmark::State& state) {
  const int symbols = static_cast<int>(state.range(0));
  char folder[] = "/tmp/qo-market-bench-XXXXXX";
  const std::filesystem::path base = mkdtemp(folder);
  WriteMarketConfig(base / "Config");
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
  const auto deadline = Clock::now() + std::chrono::minutes(5);
  while (sink.changes.load() < symbols && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const int64_t changes0 = sink.changes.load(), ticks0 = sink.ticks.load();
  const double cpu0 = sink.FeedCpuSeconds();
  const int64_t start = NowUs();
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(1));
  const double seconds = static_cast<double>(NowUs() - start) / 1e6;
  const double cpu = sink.FeedCpuSeconds() - cpu0;
  const auto updates = static_cast<double>(sink.changes.load() - changes0);
  const auto calls = updates + static_cast<double>(sink.ticks.load() - ticks0);
  rt->Disconnect();
  rt->Terminate();
  rt.reset();
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  state.counters["cpu_calls_per_s"] = cpu > 0 ? calls / cpu : 0;
  state.counters["cpu_updates_per_s"] = cpu > 0 ? updates / cpu : 0;
  state.counters["calls_per_s"] = calls / seconds;
  state.counters["updates_per_s_per_symbol"] = updates / seconds / symbols;
  state.counters["feed_cpu_share"] = cpu / seconds;
  state.SetLabel("target: >= 100k calls per CPU second at 5000 symbols");
}
BENCHMARK(BM_SimulatedMarketFeed)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "Asia/Taipei", 0);
  benchmark::Initialize(&argc, argv);
  g_engine = new Engine;
  benchmark::RunSpecifiedBenchmarks();
  delete g_engine;
  benchmark::Shutdown();
  return 0;
}
