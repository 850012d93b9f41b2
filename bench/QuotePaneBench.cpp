// The quote list pane under a burst of quote notices for a list of N symbols (--symbols=N, 1,000
// unless given), offscreen: the time the pane takes per notice (symbols on screen, and all N in
// turn, most of them outside the subscribed pages), per notice with its share of the frame's
// paint, per full repaint of its grids, and how fast it answers a key press while N symbols
// update 20 times a second: fed straight to the pane (in list order and sorted by a column), and
// end to end from the simulated market through the engine and the hub; and the cost of ordering
// the N rows again after each batch of notices. Each figure prints the target it is held to.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "LatencyFigures.h"
#include "FeedCounter.h"
#include "PinUi.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/quotelist/QuoteRowSort.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolRecords.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVProxy2/MVProxy.h"
#include "tests/support/TestMainFrameHost.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace fs = std::filesystem;

namespace {

// Symbols of the list (--symbols=N).
int g_symbols = 1000;
// --pin-ui: the end-to-end run puts the UI thread on a processor of its own (PinUi.h).
bool g_pinUi = false;
// --drawn-plan: the end-to-end market's trades as drawn alone, without one at every fifth
// simulated second (bench_mvengine's flag of the same name).
bool g_drawnPlan = false;

std::string Symbol(int i) { return std::to_string(1000 + i) + ".TW"; }

// CPU time of the calling thread, in nanoseconds.
int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The times key presses were posted, in order, and the latencies of those handled: a press
// posted while an earlier one still waits keeps its own time (keys are handled in order).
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

int BaseAttrs(const char* ids, char** records, int* count, int) {
  std::vector<std::string> items;
  const std::string s = ids;
  for (size_t p = 0; p < s.size();) {
    size_t c = s.find(',', p);
    if (c == std::string::npos) c = s.size();
    if (c > p) items.push_back(s.substr(p, c - p));
    p = c + 1;
  }
  *records = static_cast<char*>(calloc(items.size() + 1, kBaseAttrRecordSize));
  for (size_t i = 0; i < items.size(); ++i) {
    SymbolInfo si{};
    si.nExch = 1;
    std::strncpy(si.szID, items[i].c_str(), 19);
    std::strncpy(si.szName, ("N" + items[i]).c_str(), 40);
    std::memcpy(*records + i * kBaseAttrRecordSize, &si, sizeof si);
  }
  *count = static_cast<int>(items.size());
  return 1;
}

// The pane with plain keys in place of the engine's.
class CBenchQuotePane : public CQuotePaneWnd {
 public:
  explicit CBenchQuotePane(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetMode(CQuoteModeData::kModeId);
    m_record.SetModeData(new CQuoteModeData, CQuoteModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CStockKey* FindPoolKey(const std::string& symbol) const override {
    auto it = m_keys.find(symbol);
    return it == m_keys.end() ? nullptr : it->second.get();
  }

 protected:
  CColorScheme* GetFrameColorTable() override { return m_scheme; }
  int SubscribeKeys(const std::string& ids) override {
    for (size_t p = 0; p < ids.size();) {
      size_t c = ids.find(',', p);
      if (c == std::string::npos) c = ids.size();
      const std::string id = ids.substr(p, c - p);
      if (!m_keys.count(id)) {
        auto key = std::make_unique<CStockKey>(id, 0, 0);
        key->SetDecimalPt(2);
        m_keys[id] = std::move(key);
      }
      p = c + 1;
    }
    return 1;
  }
  void ReleaseKeys() override { m_hKeyList = 0; }
  void KeysDataNotify(int nType, const void* pRecord) override {
    noticesHandled.fetch_add(1, std::memory_order_release);
    const std::string id(static_cast<const char*>(pRecord),
                         strnlen(static_cast<const char*>(pRecord), 20));
    auto it = m_keys.find(id);
    if (it != m_keys.end()) it->second->OnMVSDataNotify(nType, pRecord);
  }
  void UpdateKeyQuote(CStockKey*) override {}
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    keys.Handled();
    CQuotePaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }

 public:
  // Posted by the thread that posts key presses, handled by the key handler.
  CKeyClock keys;
  // Notices the pane has handled (posted ones too).
  std::atomic<uint64_t> noticesHandled{0};

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
  // Hashed, as the engine's pool is: a sorted pane holds every row's key.
  std::unordered_map<std::string, std::unique_ptr<CStockKey>> m_keys;
};

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
struct Setup {
  Setup() {
    win::EnsureUiApp();
    library = LoadLibrary("qoVersion.dll");
    if (library) {
      AfxSetResourceHandle(library);
      scheme.LoadColorSets(COLORSET_RESOURCE_ID);
    }
    scheme.SelectStyle(0);
    GetFontMgr2()->Init();
    GetQuoteEngineCalls() = {};
    GetQuoteEngineCalls().GetBaseAttrs = BaseAttrs;
    folder = fs::temp_directory_path() / ("qpanebench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    hubParent.CreateEx(0, nullptr, "hub", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    hub = std::make_unique<CStockMgr>();
    hub->Create(&hubParent, 1001);
    hub->InitData(folder.string());
    g_pStockMgr = hub.get();
    pane = new CBenchQuotePane(&scheme);
    auto* s = dynamic_cast<CQuoteModeData*>(pane->GetPaneRecord()->GetModeData(4));
    std::string ids;
    for (int i = 0; i < g_symbols; ++i) ids += (i ? "," : "") + Symbol(i);
    CListID list(LIST_TYPE_IDS, ids);
    s->SetListID(&list);
    s->SetTitleListID("SYS_PRICE");
    s->SetRow(2);
    s->SetColumn(2);
    s->ApplyDefaults();
    // The grids count their rows only inside a main frame.
    frame = new CTestMainFrameHost;
    frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 900));
    pane->CreateEx(0, nullptr, "quote", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 900), frame, 0);
    pane->SetNeedUpdate();
  }
  ~Setup() {
    pane->DestroyWindow();
    frame->DestroyWindow();
    g_pStockMgr = nullptr;
    hub.reset();
    hubParent.DestroyWindow();
    fs::remove_all(folder);
  }
  CColorScheme scheme;
  HMODULE library = nullptr;
  fs::path folder;
  CWnd hubParent;
  std::unique_ptr<CStockMgr> hub;
  CTestMainFrameHost* frame = nullptr;  // deletes itself with its window
  CBenchQuotePane* pane = nullptr;
};
#pragma GCC diagnostic pop

// Torn down at the end of main, while the toolkit is still there (not among the statics).
std::unique_ptr<Setup> g_setup;

Setup& Get() {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

std::array<char, 384> Notice(const std::string& symbol, int32_t value) {
  std::array<char, 384> r{};
  std::memcpy(r.data(), symbol.c_str(), std::min<size_t>(symbol.size(), 19));
  const int32_t count = 2;
  const int16_t fields[2] = {48, 78};
  const int32_t values[2] = {value, value % 300 - 150};
  std::memcpy(r.data() + 20, &count, sizeof count);
  std::memcpy(r.data() + 24, fields, sizeof fields);
  std::memcpy(r.data() + 72, values, sizeof values);
  return r;
}

// Handles what the pane posted itself (a burst's end: the rows whose later notices waited), as
// the message loop does before it paints.
void RunPosted(CWnd* pane) {
  MSG m;
  while (::PeekMessage(&m, pane->GetSafeHwnd(), 0, 0, PM_REMOVE))
    ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

// Notices for the symbols on screen, in turn, each a burst of its own: each formats the row's
// cells and repaints the changed ones.
void BM_NoticeOnScreen(benchmark::State& state) {
  Setup& s = Get();
  const int page = s.pane->GetPageRowCount();
  std::vector<std::array<char, 384>> burst;
  for (int i = 0; i < 1000; ++i) burst.push_back(Notice(Symbol(i % page), 10000 + i));
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        s.pane->SendMessage(WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(burst[n].data())));
    RunPosted(s.pane);
    n = (n + 1) % burst.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["rows_on_screen"] = page;
  state.SetLabel("target <= 25 us per notice");
  // The paint the burst left for the next frame is not this figure's.
  s.pane->InvalidateGrids(TRUE);
}
BENCHMARK(BM_NoticeOnScreen);

// Notices for the symbols on screen at N symbols x 20 updates a second, a frame (60 Hz) being
// N / 3 notices, what they posted and the paint that follows them: the time per frame (target
// one frame, 16.7 ms) and per notice, paint included.
void BM_NoticeOnScreenFramed(benchmark::State& state) {
  Setup& s = Get();
  const int page = s.pane->GetPageRowCount();
  const int kPerFrame = g_symbols * 20 / 60;
  std::vector<std::array<char, 384>> burst;
  for (int i = 0; i < kPerFrame; ++i) burst.push_back(Notice(Symbol(i % page), 20000 + i));
  int round = 0;
  for (auto _ : state) {
    for (auto& record : burst) {
      const int32_t value = 20000 + (round++ % 5000);
      std::memcpy(record.data() + 72, &value, sizeof value);
      s.pane->SendMessage(WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(record.data()));
    }
    RunPosted(s.pane);
    for (int g = 0; g < 4; ++g)
      if (CWnd* grid = s.pane->GetGrid(g)) grid->UpdateWindow();
  }
  state.SetItemsProcessed(state.iterations() * kPerFrame);
  state.counters["us_per_notice"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kPerFrame),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  state.counters["notices_per_frame"] = kPerFrame;
  state.SetLabel("target <= 16.7 ms per frame, paint included");
}
BENCHMARK(BM_NoticeOnScreenFramed)->Unit(benchmark::kMillisecond);

// Notices for all N symbols in turn: most lie outside the subscribed pages.
void BM_NoticeAllSymbols(benchmark::State& state) {
  Setup& s = Get();
  std::vector<std::array<char, 384>> burst;
  for (int i = 0; i < g_symbols; ++i) burst.push_back(Notice(Symbol(i), 10000 + i));
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        s.pane->SendMessage(WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(burst[n].data())));
    RunPosted(s.pane);
    n = (n + 1) % burst.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NoticeAllSymbols);

// A full repaint of the pane and its four grids.
void BM_Repaint(benchmark::State& state) {
  Setup& s = Get();
  for (auto _ : state) {
    s.pane->Invalidate(FALSE);
    s.pane->UpdateWindow();
    s.pane->InvalidateGrids(TRUE);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("target <= 4 ms");
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

// N symbols at 20 updates a second each, posted to the pane from a feed thread, while a key
// press is posted every 10 ms (1,200 in the run: enough for a p99): the time from a key press
// being posted to its handler, and the UI thread's share of a core.
void KeyLatencyUnderFeed(benchmark::State& state, bool sorted) {
  Setup& s = Get();
  // Sorted by the price column, descending, or in list order.
  for (int i = 0; i < 3 && s.pane->GetSortState() != (sorted ? 1 : 0); ++i)
    s.pane->SortByField(48, true);
  constexpr int kPool = 1 << 16;
  const int kPerMs = g_symbols * 20 / 1000;
  constexpr auto kRun = std::chrono::seconds(12);
  constexpr auto kKeyEvery = std::chrono::milliseconds(10);
  std::vector<std::array<char, 384>> pool(kPool);
  HWND hwnd = s.pane->GetSafeHwnd();
  for (auto _ : state) {
    s.pane->keys.Clear();
    std::atomic<bool> stop{false};
    uint64_t posted = 0;
    const uint64_t handledBefore = s.pane->noticesHandled.load();
    std::thread feed([&] {
      using clock = std::chrono::steady_clock;
      auto next = clock::now();
      auto nextKey = next + kKeyEvery;
      int key = 0;
      uint64_t n = 0;
      while (!stop.load()) {
        for (int i = 0; i < kPerMs; ++i, ++n) {
          // A slot is written again only once the pane has handled the notice it held.
          while (n - (s.pane->noticesHandled.load(std::memory_order_acquire) - handledBefore) >=
                     static_cast<uint64_t>(kPool) &&
                 !stop.load())
            std::this_thread::yield();
          auto& record = pool[n % kPool];
          record = Notice(Symbol(static_cast<int>(n % static_cast<uint64_t>(g_symbols))),
                          10000 + static_cast<int>(n % 9000));
          ::PostMessage(hwnd, WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(record.data()));
        }
        posted = n;
        next += std::chrono::milliseconds(1);
        if (next >= nextKey) {
          nextKey += kKeyEvery;
          s.pane->keys.Posted();
          ::PostMessage(hwnd, WM_KEYDOWN, (key++ % 2) ? VK_UP : VK_DOWN, 1);
        }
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
    // What the feed left in the queue is handled before the pool goes away.
    win::RunMessagesUntil([&] { return s.pane->noticesHandled.load() - handledBefore >= posted; },
                          10000);
    state.counters["notices_per_s"] = static_cast<double>(posted) / seconds;
  }
  LatencyCounters(state, s.pane->keys.latenciesNs, 1e6, {"keys", "max_ms", "p50_ms", "p99_ms"});
  state.counters["symbols"] = g_symbols;
  state.SetLabel(sorted ? "target p99 < 50 ms sorted by price; peer: BM_KeyLatencyUnderFeed"
                        : "target p99 < 50 ms, UI thread < 0.5 of a core");
}

void BM_KeyLatencyUnderFeed(benchmark::State& state) { KeyLatencyUnderFeed(state, false); }
BENCHMARK(BM_KeyLatencyUnderFeed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeyLatencyUnderFeedSorted(benchmark::State& state) { KeyLatencyUnderFeed(state, true); }
BENCHMARK(BM_KeyLatencyUnderFeedSorted)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---------------------------------------------------------------------------------------------
// Sorting: N symbols sorted by price while they update 20 times a second, a batch being the
// notices of one 60 Hz frame (N / 3). The order is computed again after each batch: the keys of
// the rows the batch named, found through the places the last re-sort left, and only the rows
// whose key changed sorted and merged into the others (/1; order_us is the merge's part); its
// peer (/0) reads every row's key again and sorts all the rows from list order, as a sort from
// scratch does. Both end in the same order (checked after the run). The pane's own sort also
// loads every row's quote and refills the grids.

void BM_ReSortPerNoticeBatch(benchmark::State& state) {
  const int n = g_symbols;
  const bool merged = state.range(0) != 0;
  std::vector<std::unique_ptr<CStockKey>> keys;
  std::vector<CQuoteRowRef> rows;
  for (int i = 0; i < n; ++i) {
    auto key = std::make_unique<CStockKey>(Symbol(i), 0, 0);
    key->SetDecimalPt(2);
    key->SetField(48, 10000 + (i * 7919) % 9000);
    keys.push_back(std::move(key));
    CQuoteRowRef row;
    row.listRow = i;
    row.rowId = i;
    rows.push_back(row);
  }
  const int perBatch = std::max(1, n * 20 / 60);
  const QuoteSortExtras extras;
  const std::vector<int> noSubTitles;
  CSortKeyCache cache;
  std::vector<char> changed(rows.size(), 0);
  std::vector<int> at(rows.size(), 0);  // by list row: the row's place, as the re-sort leaves it
  // The order of the first sort, by price from list order.
  for (CQuoteRowRef& row : rows)
    quotesort::ComputeSortKey(48, keys[static_cast<size_t>(row.listRow)].get(), extras, row,
                              &cache);
  quotesort::SortSegments(rows, 1, false, noSubTitles);
  for (size_t i = 0; i < rows.size(); ++i)
    at[static_cast<size_t>(rows[i].listRow)] = static_cast<int>(i);
  std::vector<const CStockKey*> keyOf;  // by list row
  for (const auto& key : keys) keyOf.push_back(key.get());
  std::vector<int> named(static_cast<size_t>(perBatch));  // the list rows of a batch's notices
  uint64_t round = 0;
  double orderSeconds = 0;  // of the merged re-sort, the order's part (the rest reads the keys)
  size_t changedRows = 0;
  for (auto _ : state) {
    const uint64_t first = round;
    for (int k = 0; k < perBatch; ++k, ++round)
      keys[static_cast<size_t>(round % static_cast<uint64_t>(n))]->SetField(
          48, 10000 + static_cast<int32_t>((round * 104729) % 9000));
    const auto t0 = std::chrono::steady_clock::now();
    if (merged) {
      // Only the rows the batch's notices named can have a new key; the re-sort leaves each
      // list row's place for the next batch.
      for (int k = 0; k < perBatch; ++k)
        named[static_cast<size_t>(k)] =
            static_cast<int>((first + static_cast<uint64_t>(k)) % static_cast<uint64_t>(n));
      quotesort::ReKeyRows(48, named, keyOf, extras, rows, at, changed, &cache);
      const auto t1 = std::chrono::steady_clock::now();
      quotesort::ReSortChanged(rows, 1, false, noSubTitles, changed, false, &at);
      orderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    } else {
      // As the pane's sort: the rows in list order, every key, every row.
      std::sort(rows.begin(), rows.end(), CRowCompare{false, 0});
      for (CQuoteRowRef& row : rows)
        quotesort::ComputeSortKey(48, keys[static_cast<size_t>(row.listRow)].get(), extras, row);
      quotesort::SortSegments(rows, 1, false, noSubTitles);
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    changedRows += static_cast<size_t>(std::count(changed.begin(), changed.end(), 1));
    std::fill(changed.begin(), changed.end(), 0);
  }
  // The order a sort from list order gives.
  std::vector<CQuoteRowRef> fresh = rows;
  std::sort(fresh.begin(), fresh.end(), CRowCompare{false, 0});
  quotesort::SortSegments(fresh, 1, false, noSubTitles);
  for (size_t i = 0; i < rows.size(); ++i)
    if (fresh[i].listRow != rows[i].listRow) {
      state.SkipWithError("the order differs from a sort from list order");
      return;
    }
  state.counters["rows"] = n;
  state.counters["notices_per_batch"] = perBatch;
  if (merged) {
    state.counters["changed_rows_per_batch"] =
        static_cast<double>(changedRows) / static_cast<double>(state.iterations());
    state.counters["order_us"] = orderSeconds * 1e6 / static_cast<double>(state.iterations());
  }
  state.SetLabel(merged ? (n > 5000 ? "target <= 1 ms per batch at 20,000 (changed rows merged)"
                                    : "target <= 200 us per batch at 5,000 (changed rows merged)")
                        : "peer: every key read again, every row sorted from list order");
}
BENCHMARK(BM_ReSortPerNoticeBatch)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PaneSortLocally(benchmark::State& state) {
  Setup& s = Get();
  if (s.pane->GetSortState() == 0) s.pane->SortByField(48, true);
  for (auto _ : state) s.pane->SortRowsLocally(48);
  state.counters["rows"] = s.pane->GetRowCount();
  state.SetLabel("the pane's whole sort: quotes of every row, keys, order, grids");
}
BENCHMARK(BM_PaneSortLocally)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// End to end: the simulated market, the engine, the hub and the pane

std::string MarketSymbol(int i) { return std::to_string(7000 + i) + ".TW"; }

// The quote-engine manager's part of the road: reads each engine notice and sends it to the hub,
// as the program does; counts the quote notices that reach the UI thread and the quote updates
// of the feed they bring there (FeedCounter.h), with the time each took.
class CEngineNotifyWnd : public CWnd {
 public:
  CWnd* hub = nullptr;
  CFeedCounter* feed = nullptr;
  int64_t quotes = 0;  // notices that update a symbol's quote
  int64_t notices = 0;
  int64_t reached = 0;          // the feed's quote updates they brought
  std::vector<int64_t> agesUs;  // from the hub to here, the oldest update of each notice

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_MV_NOTIFY) return CWnd::WindowProc(msg, wParam, lParam);
    alignas(8) BYTE buffer[MV_NOTIFY_DATA_SIZE] = {};
    int type = MVS_Invalid;
    MVGetNotify(static_cast<int>(lParam), buffer, &type);
    if (type == MVS_Invalid || type != static_cast<int>(wParam)) return 0;
    // The merge stage posts a symbol's collected trades as one tick notice that carries its
    // quote, or its quote change alone.
    if (type == MVS_SymbolChange || type == MVS_SymbolTick) {
      ++quotes;
      if (feed) {
        char id[MV_SYMBOL_ID_SIZE + 1] = {};
        std::memcpy(id, buffer, MV_SYMBOL_ID_SIZE);
        int64_t age = -1;
        reached += feed->Reach(CFeedCounter::SymbolIndex(id, feed->Tracked()),
                               CFeedCounter::NowUs(), &age);
        if (age >= 0) agesUs.push_back(age);
      }
    }
    ++notices;
    if (hub && hub->GetSafeHwnd())
      hub->SendMessage(WM_MV_NOTIFY, wParam, reinterpret_cast<LPARAM>(buffer));
    return 0;
  }
};

// The pane as the program has it, its keys from the engine, with a hook on key presses.
class CLiveQuotePane : public CQuotePaneWnd {
 public:
  explicit CLiveQuotePane(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetMode(CQuoteModeData::kModeId);
    m_record.SetModeData(new CQuoteModeData, CQuoteModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }

  CKeyClock keys;

 protected:
  CColorScheme* GetFrameColorTable() override { return m_scheme; }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
    keys.Handled();
    CQuotePaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
};

// The engine on a simulated market of N extra Taiwan stocks, early in the session, time running
// 120 times faster so that about three trades of each symbol pass in every 50 ms round of the
// feed; the hub; and the pane over a list of the N symbols, every one of them subscribed (as other
// windows of the program would), so that the hub and the pane see every symbol's updates.
// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
struct LiveSetup {
  LiveSetup() {
    Setup& shared = Get();  // the toolkit, the resources, colours and fonts
    saved = GetQuoteEngineCalls();
    ResetQuoteEngineCalls();
    savedHub = g_pStockMgr;
    char folder[] = "/tmp/qo-livepane-bench-XXXXXX";
    base = mkdtemp(folder);
    fs::create_directories(base / "Config");
    fs::create_directories(base / "lists");
    std::ofstream(base / "Config" / "MVSim.ini")
        << "[Market]\nSeed=11\nDate=20261216\nStartTime=090100\nSpeed=120\n"
           "SymbolFile=BenchSymbols.ini\n";
    std::ofstream symbols(base / "Config" / "BenchSymbols.ini");
    for (int i = 0; i < g_symbols; ++i) {
      symbols << "[" << MarketSymbol(i) << "]\nName=B" << i << "\nType=1\nBase=" << 20 + i % 500
              << "\nTicks=" << 20 + i % 20 << "\nDriver=TSE.TW\nBeta=1\n";
      // As bench_mvengine's market: a trade every 5 simulated seconds, so that every round of
      // 6 holds news for every symbol and the hub makes 20 updates a second of each. As drawn
      // alone, 3 to 8 % of the symbols had none in a round by the time these cases ran (18.4
      // made a second), and the road was held to 20 it was never given.
      if (!g_drawnPlan) symbols << "TradeEvery=5\n";
    }
    symbols.close();

    engineWnd.CreateEx(0, "QuotePaneBenchEngine", "engine", WS_POPUP, CRect(0, 0, 10, 10), nullptr,
                       0);
    ConnectionInfo info;
    ok = MVInit(nullptr, base.c_str(), "", "") && MVInitData("DS", "bench", "TW") &&
         MVSInit(engineWnd.GetSafeHwnd(), 1, "DS", "", 0);
    if (!ok) return;
    MVSetAuth("bench", "", "", "");
    ok = MVDBConnect("sim") && MVRTConnect(&info);
    hubParent.CreateEx(0, nullptr, "hub", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    hub = std::make_unique<CStockMgr>();
    hub->Create(&hubParent, 1001);
    hub->InitData((base / "lists").string());
    g_pStockMgr = hub.get();
    engineWnd.hub = hub.get();

    std::string ids;
    for (int i = 0; i < g_symbols; ++i) ids += (i ? "," : "") + MarketSymbol(i);
    pane = new CLiveQuotePane(&shared.scheme);
    auto* s = dynamic_cast<CQuoteModeData*>(pane->GetPaneRecord()->GetModeData(4));
    CListID list(LIST_TYPE_IDS, ids);
    s->SetListID(&list);
    s->SetTitleListID("SYS_PRICE");
    s->SetRow(2);
    s->SetColumn(2);
    s->ApplyDefaults();
    frame = new CTestMainFrameHost;
    frame->Create(nullptr, "live", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 900));
    pane->CreateEx(0, nullptr, "quote", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 900), frame, 0);
    pane->SetNeedUpdate();
    all = MVAddQuote(ids.c_str(), 0, 0);
    ok = ok && all != 0;
    feed.TrackSymbols(g_symbols);
    engineWnd.feed = &feed;
    app = MVSGetApplication(nullptr);
    ok = ok && app && SUCCEEDED(app->AddNotifyInProc(&feed, &cookie));
  }
  ~LiveSetup() {
    if (app && cookie) app->RemoveNotifyInProc(cookie);
    if (all) MVRemoveQuote(all, 0, 0);
    if (pane) pane->DestroyWindow();
    if (frame) frame->DestroyWindow();
    MVSFini();
    MVRTDisconnect();
    MVDBDisconnect();
    MVFiniData();
    MVFini();
    g_pStockMgr = savedHub;
    hub.reset();
    hubParent.DestroyWindow();
    engineWnd.DestroyWindow();
    GetQuoteEngineCalls() = saved;
    std::error_code ec;
    fs::remove_all(base, ec);
  }
  QuoteEngineCalls saved{};
  CStockMgr* savedHub = nullptr;
  fs::path base;
  bool ok = false;
  CEngineNotifyWnd engineWnd;
  CWnd hubParent;
  std::unique_ptr<CStockMgr> hub;
  CTestMainFrameHost* frame = nullptr;  // deletes itself with its window
  CLiveQuotePane* pane = nullptr;
  int all = 0;
  CFeedCounter feed;  // what the hub hands out, beside what reaches the UI thread
  IMVApplication* app = nullptr;
  INT_PTR cookie = 0;
};
#pragma GCC diagnostic pop

std::unique_ptr<LiveSetup> g_live;

// Lets the live market's start pass: its first round brings every symbol's whole quote and
// builds its day so far (seconds at 20,000), the rounds after it catch up, and the merge stage,
// meeting the unread notices of that burst, raises its delay ceiling to its high-load level
// (about 5 s) until a later 10-second view of its load. A run measured from there would count
// the start, not the steady feed: at 20,000 symbols, two seconds after the setup, notices
// still held up to 5 s brought 18.3 of the 20 updates made a second in the run's 12 seconds.
// Nor is the ceiling's return the end of it: the view averages the unread notices of the last
// 30 seconds, so the start's seconds of 500 unread put the stage back into high-load mode at
// every other view (every 20 s) until they leave it, and a run that began at the ceiling's
// return held notices up to 5 s again (17.9 of 20 reached, sorted by price).
// Waits for every symbol's first quote, the rounds' updates of two 500 ms windows in a row
// within 10 % of each other, then for a view past the start (high-load mode off and the
// 30-second average under the level that turns it on) and the ceiling back at its normal
// level. Seconds it took.
double SettleLive(const LiveSetup& s) {
  const int64_t start = CFeedCounter::NowUs();
  const int64_t deadline = start + 120 * 1000000LL;
  const auto pastDeadline = [&] { return CFeedCounter::NowUs() >= deadline; };
  while (s.feed.quotes.load() < g_symbols && !pastDeadline()) win::RunMessagesFor(50);
  int64_t last = -1;
  for (int windows = 0; windows < 120 && !pastDeadline(); ++windows) {
    const int64_t before = s.feed.changes.load();
    win::RunMessagesFor(500);
    const int64_t made = s.feed.changes.load() - before;
    if (last > 0 && made > 0 && std::llabs(made - last) * 10 <= last) break;
    last = made;
  }
  CMVClient* client = TheMVClient();
  const CMergeNotify* merge =
      client && client->m_pLayer ? client->m_pLayer->GetMergeNotify() : nullptr;
  const int views = merge ? merge->m_nViews.load() : 0;
  const auto pastStart = [merge, views] {
    return merge->m_nViews.load() > views && !merge->m_bHighLoad.load() &&
           merge->m_nQueueAvg30.load() < merge->m_nQueueThreshold.load() - 10 &&
           merge->m_nDelayCeiling.load() <= CMergeNotify::kCeilingHigh;
  };
  while (merge && !pastStart() && !pastDeadline()) win::RunMessagesFor(100);
  return static_cast<double>(CFeedCounter::NowUs() - start) / 1e6;
}

// N symbols live from the simulated market through the engine and the hub to the pane, while a
// key press is posted every 10 ms (1,200 in the run): the time from a key press being posted to
// its handler, the UI thread's share of a core, the quote notices that reached the UI thread and the feed's quote
// updates they brought there, per symbol and second (the feed reports a symbol at most once per
// 50 ms round: 20 at most), with the time from the hub to the UI thread. Sorted: the same with
// the list sorted by price (descending), as a trader watching the whole market keeps it.
void KeyLatencyEndToEnd(benchmark::State& state, bool sorted) {
  if (!g_live) g_live = std::make_unique<LiveSetup>();
  LiveSetup& s = *g_live;
  if (!s.ok) {
    state.SkipWithError("the engine did not start");
    return;
  }
  for (int i = 0; i < 3 && s.pane->GetSortState() != (sorted ? 1 : 0); ++i)
    s.pane->SortByField(48, true);
  constexpr auto kRun = std::chrono::seconds(12);
  const bool pinned = g_pinUi && PinUiThreadApart();
  const double warmup = SettleLive(s);
  HWND hwnd = s.pane->GetSafeHwnd();
  for (auto _ : state) {
    s.pane->keys.Clear();
    s.engineWnd.agesUs.clear();
    const int64_t quotes0 = s.engineWnd.quotes, notices0 = s.engineWnd.notices;
    const int64_t reached0 = s.engineWnd.reached;
    const int64_t changes0 = s.feed.changes.load(), calls0 = s.feed.calls.load();
    const int64_t feedCpu0 = s.feed.FeedCpuNs();
    const CFeedCounter::Sched feedSched0 = s.feed.FeedSched();
    const int64_t rounds0 = s.feed.rounds.load();
    const CRoundStarts::Start first = s.feed.starts.Of(rounds0);
    const MergeCounts merge0 = MergeCounts::Now();
    std::atomic<bool> stop{false};
    std::thread keys([&] {
      int key = 0;
      auto next = std::chrono::steady_clock::now();
      while (!stop.load()) {
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
        s.pane->keys.Posted();
        ::PostMessage(hwnd, WM_KEYDOWN, (key++ % 2) ? VK_UP : VK_DOWN, 1);
      }
    });
    const int64_t cpu0 = ThreadCpuNs();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + kRun;
    win::RunMessagesUntil([&] { return std::chrono::steady_clock::now() >= end; },
                          static_cast<DWORD>(std::chrono::milliseconds(kRun).count() + 1000));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int64_t uiCpuNs = ThreadCpuNs() - cpu0;
    const MergeCounts merge = MergeCounts::Now() - merge0;
    const auto quotes = static_cast<double>(s.engineWnd.quotes - quotes0);
    const auto notices = static_cast<double>(s.engineWnd.notices - notices0);
    const auto reached = static_cast<double>(s.engineWnd.reached - reached0);
    std::vector<int64_t> ages = std::move(s.engineWnd.agesUs);
    s.engineWnd.agesUs.clear();
    state.counters["ui_cpu_share"] = static_cast<double>(uiCpuNs) / 1e9 / seconds;
    // The provider's side of the same seconds: its updates per symbol (20 when each round makes
    // one) and its thread's share of a core.
    state.counters["feed_updates_per_s_per_symbol"] =
        static_cast<double>(s.feed.changes.load() - changes0) / seconds / g_symbols;
    const double feedCpu = static_cast<double>(s.feed.FeedCpuNs() - feedCpu0) / 1e9;
    state.counters["feed_cpu_share"] = feedCpu / seconds;
    // Why the feed's updates fall under 20: its rounds a second (a round that ends past the next
    // one's start moves the rounds after it later) and the share of the symbols with news in a
    // round, from the first round start in the run to the last; the feed thread's share of the
    // seconds spent waiting for a processor, and its waits a second (20 for its rounds).
    const int64_t roundsAtEnd = s.feed.rounds.load();
    const CRoundStarts::Start last = s.feed.starts.Of(roundsAtEnd);
    if (first.round >= 0 && last.round > first.round) {
      const double roundSeconds = static_cast<double>(last.us - first.us) / 1e6;
      const auto rounds = static_cast<double>(last.round - first.round);
      state.counters["feed_rounds_per_s"] = rounds / roundSeconds;
      state.counters["feed_news_share"] =
          static_cast<double>(last.updatesBefore - first.updatesBefore) / rounds / g_symbols;
    }
    const CFeedCounter::Sched feedSched = s.feed.FeedSched() - feedSched0;
    state.counters["feed_runnable_wait_share"] =
        static_cast<double>(feedSched.waitNs) / 1e9 / seconds;
    state.counters["feed_waits_per_s"] = static_cast<double>(feedSched.blocked) / seconds;
    // Postponements per entry posted, by what made them: unread over the threshold (queue),
    // over 512 (unread), the UI thread above 85 % (load).
    if (merge.posted > 0) {
      const auto posted = static_cast<double>(merge.posted);
      state.counters["postponed_queue"] = static_cast<double>(merge.queue) / posted;
      state.counters["postponed_unread"] = static_cast<double>(merge.unread) / posted;
      state.counters["postponed_load"] = static_cast<double>(merge.load) / posted;
    }
    state.counters["feed_calls_per_cpu_s"] =
        feedCpu > 0 ? static_cast<double>(s.feed.calls.load() - calls0) / feedCpu : 0;
    stop.store(true);
    keys.join();
    win::RunMessagesFor(200);  // the last key press
    // What reached the UI thread: quote notices (the merge stage folds a symbol's updates
    // that wait together into one), and the feed's quote updates they brought there, each
    // counted once (target 20 per symbol and second, the feed's figure above beside it), with
    // how long the oldest of each notice took from the hub.
    state.counters["quote_notices_per_s"] = quotes / seconds;
    state.counters["quote_notices_per_s_per_symbol"] = quotes / seconds / g_symbols;
    state.counters["updates_reached_per_s_per_symbol"] = reached / seconds / g_symbols;
    LatencyCounters(state, std::move(ages), 1e3,
                    {"update_ages", "update_age_max_ms", "update_age_p50_ms", "update_age_p99_ms"});
    state.counters["notices_per_s"] = notices / seconds;
    // The UI thread's CPU per notice read (the hub, the pane and the keys included): the figure
    // that holds whatever rate the merge stage lets through.
    state.counters["ui_us_per_notice"] =
        notices > 0 ? static_cast<double>(uiCpuNs) / 1e3 / notices : 0;
  }
  state.counters["pinned_ui"] = pinned ? 1 : 0;
  state.counters["warmup_s"] = warmup;
  LatencyCounters(state, s.pane->keys.latenciesNs, 1e6, {"keys", "max_ms", "p50_ms", "p99_ms"});
  state.counters["symbols"] = g_symbols;
  state.SetLabel(sorted ? "target p99 < 50 ms sorted by price, 20 updates/s per symbol reached; "
                          "peer: BM_KeyLatencyUnderFeedSorted"
                        : "target p99 < 50 ms, UI thread < 0.5 of a core, 20 updates/s per "
                          "symbol reached; peer: BM_KeyLatencyUnderFeed");
}
void BM_KeyLatencyEndToEnd(benchmark::State& state) { KeyLatencyEndToEnd(state, false); }
BENCHMARK(BM_KeyLatencyEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_KeyLatencyEndToEndSorted(benchmark::State& state) { KeyLatencyEndToEnd(state, true); }
BENCHMARK(BM_KeyLatencyEndToEndSorted)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "Asia/Taipei", 0);
  // --symbols=N: the symbol count of the lists (the benchmark library would refuse the flag).
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--symbols=", 10) == 0)
      g_symbols = std::clamp(std::atoi(argv[i] + 10), 1, 20000);
    else if (std::strcmp(argv[i], "--pin-ui") == 0)
      g_pinUi = true;
    else if (std::strcmp(argv[i], "--drawn-plan") == 0)
      g_drawnPlan = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("symbols", std::to_string(g_symbols));
  benchmark::RunSpecifiedBenchmarks();
  g_live.reset();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
