// The tick pane as the desktop makes it (its three children by class name: the intraday chart,
// the quote table and the time-and-sales list), its key on the simulated market through the
// engine, fed 50 trade notices a second from a feed thread through the platform's message queue
// while a key press is posted to it every 10 ms: the time from a key press being posted to the
// pane's key handler (target p99 under 50 ms), and the UI thread's share of a core.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LatencyFigures.h"
#include "feed/Fields.h"
#include "feed/QuoteRecords.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/tick/TickQuoteWnd.h"
#include "qo/tick/TickTSWnd.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNoticesPerSecond = 50;
constexpr auto kKeyEvery = std::chrono::milliseconds(10);
constexpr auto kRun = std::chrono::seconds(12);  // 1,200 key presses
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
// Chart, quote table and the selected child (time and sales) side by side.
constexpr int kThreeChildLayout = 4;
constexpr unsigned kChartClass = 1, kQuoteClass = 2, kTradesClass = 3;
const char* const kSymbol = "2330.TW";

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The times key presses were posted, in order, and the latencies of those handled.
class CKeyClock {
 public:
  void Posted() {
    std::lock_guard lock(m_mutex);
    m_posted.push_back(NowNs());
  }
  void Handled() {
    std::lock_guard lock(m_mutex);
    if (m_posted.empty()) return;
    latenciesNs.push_back(NowNs() - m_posted.front());
    m_posted.pop_front();
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_posted.clear();
    latenciesNs.clear();
  }
  std::vector<int64_t> latenciesNs;  // read once the posting thread is done

 private:
  std::mutex m_mutex;
  std::deque<int64_t> m_posted;
};

// The engine's own notices are read and dropped: the feed thread is the pane's only source, so
// the pane sees the rate the benchmark names. The key still reads the engine's lists.
class CEngineSinkWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_MV_NOTIFY) return CWnd::WindowProc(msg, wParam, lParam);
    alignas(8) BYTE buffer[MV_NOTIFY_DATA_SIZE] = {};
    int type = MVS_Invalid;
    MVGetNotify(static_cast<int>(lParam), buffer, &type);
    return 0;
  }
};

// The pane with its record and colours held here, its children from its own class table; a hook
// on key presses and a count of the notices handled.
class CBenchTickPaneWnd : public CTickPaneWnd {
 public:
  explicit CBenchTickPaneWnd(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetModeData(new CTickModeData, kModeId);
  }
  CTickModeData* Settings() const { return GetTickModeData(); }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CColorScheme* GetPaneColorScheme() const override { return m_scheme; }
  BOOL GetTickModeList(std::string* pText) override {
    *pText = "1,2,3";
    return TRUE;
  }
  BOOL IsExchangeAuthorized(CStockKey*) override { return TRUE; }
  BOOL HasRealtimeRight(int) override { return TRUE; }

  CKeyClock keys;
  std::atomic<uint64_t> noticesHandled{0};

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    keys.Handled();
    CTickPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const BOOL handled = CTickPaneWnd::OnMessage(message, wParam, lParam, pResult);
    if (message == WM_MV_NOTIFY) noticesHandled.fetch_add(1, std::memory_order_release);
    return handled;
  }

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
};

// The children the pane makes by name in its three slots; naming them here also keeps them in
// the program.
CRuntimeClass* const kChildClasses[] = {RUNTIME_CLASS(CTickChartWnd), RUNTIME_CLASS(CTickQuoteWnd),
                                        RUNTIME_CLASS(CTickTSWnd)};

// The engine on the simulated market late in the session (13:20, real time), so the key holds
// nearly the whole day of trades and trades go on through the run; the pane on 2330.TW.
struct Setup {
  Setup() {
    win::EnsureUiApp();
    library = LoadLibrary("qoVersion.dll");
    if (library) {
      previous = AfxGetResourceHandle();
      AfxSetResourceHandle(library);
      scheme.LoadColorSets(COLORSET_RESOURCE_ID);
    }
    scheme.SelectStyle(0);
    GetFontMgr2()->Init();
    char folder[] = "/tmp/qo-tickpane-bench-XXXXXX";
    base = mkdtemp(folder);
    fs::create_directories(base / "Config");
    std::ofstream(base / "Config" / "MVSim.ini")
        << "[Market]\nSeed=7\nDate=20261216\nStartTime=132000\nSpeed=1\n";
    engineWnd.CreateEx(0, "TickPaneBenchEngine", "engine", WS_POPUP, CRect(0, 0, 10, 10), nullptr,
                       0);
    ConnectionInfo info;
    info.pszPushHost = "127.0.0.1";
    ok = MVInit(nullptr, base.c_str(), "", "") && MVInitData("DS", "bench", "TW") &&
         MVSInit(engineWnd.GetSafeHwnd(), 1, "DS", "", 0);
    if (!ok) return;
    MVSetAuth("bench", "", "", "");
    ok = MVDBConnect("sim") && MVRTConnect(&info);
    if (!ok) return;
    pane = new CBenchTickPaneWnd(&scheme);
    CTickModeData* settings = pane->Settings();
    settings->ApplyDefaults();
    settings->SetSymbolID(kSymbol, TRUE, FALSE);
    settings->SetLayout(kThreeChildLayout);
    settings->SetRotatePaneID({kTradesClass, 4});
    ok = pane->CreateEx(0, nullptr, "tick", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                        nullptr, 0);
    if (!ok) return;
    pane->SetNeedUpdate();
    win::RunMessagesUntil([] { return false; }, 200);
    // Exactly the three children, each with room to draw in.
    const unsigned want[] = {kChartClass, kQuoteClass, kTradesClass};
    for (int slot = 0; slot < CTickPaneWnd::kVisibleSlots; ++slot) {
      const int index = pane->GetVisibleSlot(slot);
      if (slot >= 3) {
        ok = ok && index < 0;
        continue;
      }
      CTickChildWnd* child = index >= 0 ? pane->GetChild(index) : nullptr;
      CRect rc;
      if (child && child->GetSafeHwnd()) child->GetClientRect(&rc);
      ok = ok && static_cast<unsigned>(index + 1) == want[slot] && !rc.IsRectEmpty() &&
           child->IsKindOf(kChildClasses[slot]);
    }
    CStockKey* key = pane->GetStockKey();
    ok = ok && key;
    if (ok) trades = key->GetTickCurrentIndex(TICK_TRADES);
    if (trades > 0) lastPrice = key->GetTickField(TICK_TRADES, trades - 1, FIELD_LAST_PRICE);
  }
  ~Setup() {
    if (pane && pane->GetSafeHwnd())
      pane->DestroyWindow();
    else
      delete pane;
    qoStockFini();
    MVSFini();
    MVRTDisconnect();
    MVDBDisconnect();
    MVFiniData();
    MVFini();
    CMVObjModule::Instance().ResetForTests();
    engineWnd.DestroyWindow();
    GetFontMgr2()->Term();
    if (library) AfxSetResourceHandle(previous);
    std::error_code ec;
    fs::remove_all(base, ec);
  }

  HMODULE library = nullptr;
  HINSTANCE previous = nullptr;
  CColorScheme scheme;
  fs::path base;
  bool ok = false;
  CEngineSinkWnd engineWnd;
  CBenchTickPaneWnd* pane = nullptr;  // deletes itself with its window
  int trades = 0;                     // the day's trades in the key at the start
  int lastPrice = 0;
};

std::unique_ptr<Setup> g_setup;

// The notice a trade of the symbol brings: the trades list's id and the trade's place, with the
// trade in the notice's tail.
std::vector<uint8_t> TradeNotice(int index, int price) {
  std::vector<uint8_t> record(MV_NOTIFY_DATA_SIZE, 0);
  NotifySymbolQuote q{};
  std::strncpy(q.szID, kSymbol, MV_SYMBOL_ID_SIZE - 1);
  q.nCount = 1;
  q.anFieldID[0] = static_cast<int16_t>(TICK_TRADES);
  q.anValue[0] = index + 1;
  std::memcpy(record.data(), &q, sizeof q);
  SimTickRecord trade{};
  trade.nIndex = index;
  trade.nPrice = price;
  trade.nVolume = 1;
  std::memcpy(record.data() + MV_TICK_BLOCK_OFFSET, &trade, sizeof trade);
  return record;
}

void BM_KeyLatencyUnderNotices(benchmark::State& state) {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError("the tick pane with its three children on the simulated market");
    return;
  }
  HWND hwnd = s.pane->GetSafeHwnd();
  const int every = 1000 / kNoticesPerSecond;
  // Every notice keeps its record until the run's end (50 a second: a few hundred).
  const size_t total = static_cast<size_t>(kNoticesPerSecond * (kRun.count() + 2));
  std::vector<std::vector<uint8_t>> pool;
  pool.reserve(total);
  for (size_t i = 0; i < total; ++i)
    pool.push_back(TradeNotice(s.trades + static_cast<int>(i), s.lastPrice));
  for (auto _ : state) {
    s.pane->keys.Clear();
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> posted{0};
    const uint64_t handledBefore = s.pane->noticesHandled.load();
    std::thread feed([&] {
      using clock = std::chrono::steady_clock;
      auto next = clock::now();
      int ms = 0;
      int key = 0;
      size_t n = 0;
      while (!stop.load()) {
        if (ms % every == 0 && n < pool.size()) {
          ::PostMessage(hwnd, WM_MV_NOTIFY, MVS_SymbolTick,
                        reinterpret_cast<LPARAM>(pool[n++].data()));
          posted.store(n);
        }
        if (ms % kKeyEvery.count() == 0) {
          s.pane->keys.Posted();
          ::PostMessage(hwnd, WM_KEYDOWN, (key++ % 2) ? VK_LEFT : VK_RIGHT, 1);
        }
        ++ms;
        next += std::chrono::milliseconds(1);
        std::this_thread::sleep_until(next);
      }
    });
    const int64_t cpu0 = ThreadCpuNs();
    const auto end = std::chrono::steady_clock::now() + kRun;
    win::RunMessagesUntil([&] { return std::chrono::steady_clock::now() >= end; },
                          static_cast<DWORD>(std::chrono::milliseconds(kRun).count() + 1000));
    const double seconds = std::chrono::duration<double>(kRun).count();
    state.counters["ui_cpu_share"] = static_cast<double>(ThreadCpuNs() - cpu0) / 1e9 / seconds;
    stop.store(true);
    feed.join();
    // What the feed left in the queue is handled before the records go away.
    win::RunMessagesUntil(
        [&] { return s.pane->noticesHandled.load() - handledBefore >= posted.load(); }, 10000);
    state.counters["notices_per_s"] = static_cast<double>(posted.load()) / seconds;
  }
  CStockKey* key = s.pane->GetStockKey();
  state.counters["trades_in_key"] = key ? key->GetTickCurrentIndex(TICK_TRADES) : 0;
  const LatencyFigures f =
      LatencyCounters(state, s.pane->keys.latenciesNs, 1e6, {"keys", "max_ms", "p50_ms", "p99_ms"});
  state.SetLabel("key press: " + LatencyText(f, "ms") + "; target p99 < 50 ms");
}
BENCHMARK(BM_KeyLatencyUnderNotices)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!getenv("TZ")) setenv("TZ", "Asia/Taipei", 1);
  tzset();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
