// The intraday chart repainting after one new tick, offscreen: the strip the new minute
// invalidates, drawn from the series' anchor, against repainting the whole chart (the peer a
// partial repaint is held to). A 270-minute day, 1280 x 600, through the pane's shared buffer.
// And the live road: a full day of trades in the key, one trade's notice through the chart's own
// notice handler and the repaint of what it invalidated (target 300 us a notice).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LatencyFigures.h"
#include "feed/Fields.h"
#include "feed/QuoteRecords.h"
#include "server/MVProxy2/MVProxy.h"

#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

constexpr int kMinutes = 270;
constexpr int kWidth = 1280;
constexpr int kHeight = 600;
constexpr int kOpen = 32400;  // 09:00
// A busy stock's day of trades, as bench_tickbucket buckets it (to 13:20), and the pace of
// the trades after it.
constexpr int kDayTrades = 200000;
constexpr int kLiveFrom = kMinutes - 10;
constexpr int kTradesPerSecond = 12;
const std::vector<int> kMinuteFields = {FIELD_TIME, 511, 512, 513, 514, 515};
const std::vector<int> kTradeFields = {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME};

// A tick pane with a real shared drawing buffer.
class CBenchTickPane : public CWnd, public ITickPaneHost {
 public:
  CWnd* GetHostWnd() override { return this; }
  CStockKey* GetStockKey() const override { return key.get(); }
  CTickModeData* GetTickModeData() const override { return &settings; }
  CDC* GetPaneBufferDC(int cx, int cy, BOOL) override {
    if (cx > m_cx || cy > m_cy) {
      m_dc = std::make_unique<CDC>();
      m_bmp = std::make_unique<CBitmap>();
      m_dc->CreateCompatibleDC(nullptr);
      m_bmp->CreateBitmap(cx, cy, 1, 32, nullptr);
      m_dc->SelectObject(m_bmp.get());
      m_cx = cx;
      m_cy = cy;
    }
    return m_dc.get();
  }
  int GetUpdateFlag() const override { return 1; }
  void SetPaneState(int) override {}
  int GetPageSplitInfo() const override { return 0; }
  int IsPageTracking() const override { return 0; }
  int ResolveSubchart(int nSubchart, int) override { return nSubchart; }
  BOOL HandleChildKey(int) override { return FALSE; }
  BOOL GetStyleCursor(HCURSOR*) override { return FALSE; }
  CWnd* GetToolChild() const override { return nullptr; }
  CColorScheme* GetPaneColorScheme() const override { return scheme; }
  CToolMgr* GetPaneToolMgr() const override { return nullptr; }
  int BroadcastPaneSymbol(const std::string&, BOOL, BOOL, const std::string&, int) override {
    return 0;
  }

  mutable CTickModeData settings;
  std::unique_ptr<CStockKey> key = std::make_unique<CStockKey>("2330.TW", 1, 0);
  CColorScheme* scheme = nullptr;

 private:
  std::unique_ptr<CDC> m_dc;
  std::unique_ptr<CBitmap> m_bmp;
  int m_cx = 0;
  int m_cy = 0;
};

// The chart with the scale and sessions of the day set directly.
class CBenchTickChart : public CTickChartWnd {
 public:
  void Prepare() {
    m_nPriceMax = 11000;
    m_nPriceMin = 9000;
    const int grid[] = {10000, 10500, 11000, 9500, 9000};
    std::fill(std::begin(m_nPriceGrid), std::end(m_nPriceGrid), INT_MIN);
    std::copy(std::begin(grid), std::end(grid), m_nPriceGrid);
    m_sessionStarts = {32400};
    m_sessionEnds = {48600 + 7 * 60};
    m_nSessionCount = 1;
  }
  SeriesAnchor& PriceAnchor() { return m_drawCache.priceAnchor; }
};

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
    pane.scheme = &scheme;
    pane.settings.ApplyDefaults();
    pane.settings.SetChart(1);
    pane.settings.SetLineColor(2);
    pane.settings.SetVolume(1);
    pane.settings.SetShowCDP(0);
    pane.settings.SetShowMaxMinPrice(0);
    CStockKey& key = *pane.key;
    key.SetDecimalPt(2);
    key.SetTradeTimes({9001330});  // the day's session, 09:00 to 13:30
    key.SetField(6, 10000);
    key.SetField(10, 11000);
    key.SetField(11, 9000);
    FillMinutes();
    pane.CreateEx(0, nullptr, "tick pane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                  CRect(0, 0, kWidth, kHeight), nullptr, 0);
    chart.SetParentPane(&pane);
    chart.CreateChild(&pane, 0);
    chart.MoveWindow(0, 0, kWidth, kHeight);
    chart.Prepare();
    chart.GetPriceAreaRect(nullptr, &price);
    price.left += 10;  // the lead-in
  }
  ~Setup() {
    chart.DestroyWindow();
    pane.DestroyWindow();
  }
  // The newest minute trades once more: its close moves by one tick either way.
  void NewTick(int n) {
    const size_t last = (kMinutes - 1) * 6;
    minutes[last + 4] = 10000 + (n % 2 ? 10 : -10);
    minutes[last + 2] = std::max(minutes[last + 2], minutes[last + 4]);
    minutes[last + 3] = std::min(minutes[last + 3], minutes[last + 4]);
    pane.key->SetTickList(TICK_CHART_MINUTES, kMinuteFields, minutes);
  }
  // The day up to 13:20 (the later minutes dropped): its trades spread evenly over its minutes,
  // at their closes, 741 a minute.
  void FillDayOfTrades() {
    minutes.resize(static_cast<size_t>(kLiveFrom) * 6);
    pane.key->SetTickList(TICK_CHART_MINUTES, kMinuteFields, minutes);
    trades.clear();
    trades.reserve(static_cast<size_t>(kDayTrades + 20000) * 3);
    for (int i = 0; i < kDayTrades; ++i) {
      const int m = static_cast<int>(static_cast<int64_t>(i) * kLiveFrom / kDayTrades);
      trades.insert(trades.end(), {kOpen + 60 * m + (i % 60),
                                   minutes[static_cast<size_t>(m) * 6 + 4], 1 + i % 7});
    }
    pane.key->SetTickList(TICK_TRADES, kTradeFields, trades);
  }
  // Trade n after 13:20, at the day's pace (12 a second), into the key as the engine's read of
  // the lists leaves it (the trade appended; its minute grown, or a new minute), and the notice
  // that brings it: the trades list's id and the trade's place, with the trade in its tail.
  const NotifySymbolQuote& TradeNotice(int n) {
    const int price = 10000 + (n % 3 - 1) * 10;
    const int volume = 1 + n % 7;
    const int time = kOpen + 60 * kLiveFrom + n / kTradesPerSecond;
    trades.insert(trades.end(), {time, price, volume});
    pane.key->SetTickList(TICK_TRADES, kTradeFields, trades);
    const int minute = kOpen + 60 * ((time - kOpen) / 60);
    if (minutes[minutes.size() - 6] != minute) {
      minutes.insert(minutes.end(), {minute, price, price, price, price, volume});
    } else {
      const size_t last = minutes.size() - 6;
      minutes[last + 2] = std::max(minutes[last + 2], price);
      minutes[last + 3] = std::min(minutes[last + 3], price);
      minutes[last + 4] = price;
      minutes[last + 5] += volume;
    }
    pane.key->SetTickList(TICK_CHART_MINUTES, kMinuteFields, minutes);
    const int index = static_cast<int>(trades.size() / 3) - 1;
    notice = NotifySymbolQuote{};
    std::strncpy(notice.szID, "2330.TW", MV_SYMBOL_ID_SIZE - 1);
    notice.nCount = 1;
    notice.anFieldID[0] = static_cast<int16_t>(TICK_TRADES);
    notice.anValue[0] = index + 1;
    SimTickRecord trade{};
    trade.nIndex = index;
    trade.nPrice = price;
    trade.nVolume = volume;
    trade.nTime = time;
    trade.nHigh = 11000;
    trade.nLow = 9000;
    std::memcpy(reinterpret_cast<char*>(&notice) + MV_TICK_BLOCK_OFFSET, &trade, sizeof trade);
    return notice;
  }
  // The whole day's minutes again, for the repaint benchmarks.
  void FillMinutes() {
    minutes.clear();
    for (int m = 0; m < kMinutes; ++m) {
      const int close = 10000 + ((m * 37) % 41 - 20) * 10;
      minutes.insert(minutes.end(), {kOpen + 60 * m, close - 10, close + 20, close - 30, close, 5});
    }
    pane.key->SetTickList(TICK_CHART_MINUTES, kMinuteFields, minutes);
  }
  int XOfMinute(int m) { return chart.XOfTime(price, kOpen + 60 * m, FALSE); }

  CColorScheme scheme;
  HMODULE library = nullptr;
  CBenchTickPane pane;
  CBenchTickChart chart;
  std::vector<int32_t> minutes;
  std::vector<int32_t> trades;
  NotifySymbolQuote notice{};
  CRect price;
};

std::unique_ptr<Setup> g_setup;

Setup& S() {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

// What the chart does after one new trade: the strip from four minutes back to the right edge
// is invalidated and the price line repaints from its anchor.
void BM_RepaintAfterTick(benchmark::State& state) {
  Setup& s = S();
  int n = 0;
  for (auto _ : state) {
    s.NewTick(++n);
    s.chart.PriceAnchor().anchorIndex = kMinutes - 5;
    s.chart.PriceAnchor().anchorX = s.XOfMinute(kMinutes - 5);
    const CRect strip(s.XOfMinute(kMinutes - 2), s.price.top, s.price.right, s.price.bottom);
    s.chart.InvalidateRect(&strip, FALSE);
    s.chart.UpdateWindow();
  }
  state.SetLabel("partial repaint; held to the full repaint below (0.69 ms before row copies)");
}
BENCHMARK(BM_RepaintAfterTick)->Unit(benchmark::kMicrosecond);

// The peer: the whole chart repainted from the first record after each trade. It is held to
// 5 ms; before block transfers copied whole rows it took 12.9 ms (Release, two cores), two
// thirds of it in the per-pixel copy of the pane's buffer to the window.
void BM_RepaintWholeChart(benchmark::State& state) {
  Setup& s = S();
  int n = 0;
  for (auto _ : state) {
    s.NewTick(++n);
    s.chart.ResetRepaintAnchors();
    s.chart.Invalidate(FALSE);
    s.chart.UpdateWindow();
  }
  state.SetLabel("full repaint (peer); target <= 5 ms, 12.9 ms before row copies");
}
BENCHMARK(BM_RepaintWholeChart)->Unit(benchmark::kMicrosecond);

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The live road at a full day of trades in the key: each iteration one trade, the key updated
// first (outside the timing: the bench's plain key takes its lists whole, the engine's key reads
// the new records only), then timed: the notice through the chart's own handler, which works out
// what the trade changed and invalidates it, and the repaint of what was invalidated. Held to
// 300 us a notice. /1 the minute chart (the default), /5 the seconds chart, whose bars the day's
// trades are bucketed into (the new trade merged into the newest bar). width_px is the mean
// width of the region a notice repainted, whole_repaints the notices that repainted it all.
void BM_LiveNoticeAndRepaint(benchmark::State& state) {
  Setup& s = S();
  s.pane.settings.SetChart(static_cast<int>(state.range(0)));
  s.FillDayOfTrades();
  s.chart.ResetRepaintAnchors();
  s.chart.RebuildSecondsSeries();
  win::RunMessagesUntil([&] { return !s.chart.IsBucketJobRunning(); }, 10000);
  // The first notice takes the day's sessions and scale from the key: a whole repaint, once.
  s.chart.OnMVDataNotify(MVS_SymbolTick, &s.TradeNotice(0), TRUE);
  win::RunMessagesUntil([&] { return !s.chart.IsBucketJobRunning(); }, 10000);
  s.chart.Invalidate(FALSE);
  s.chart.UpdateWindow();
  std::vector<int64_t> ns;
  ns.reserve(static_cast<size_t>(state.max_iterations));
  int n = 0;
  int64_t widths = 0;
  int whole = 0;
  int64_t keyNs = 0;
  for (auto _ : state) {
    const int64_t k0 = NowNs();
    const NotifySymbolQuote& notice = s.TradeNotice(++n);
    const int64_t t0 = NowNs();
    keyNs += t0 - k0;
    s.chart.OnMVDataNotify(MVS_SymbolTick, &notice, TRUE);
    CRect invalid;
    s.chart.GetUpdateRect(&invalid);
    s.chart.UpdateWindow();
    const int64_t t = NowNs() - t0;
    state.SetIterationTime(static_cast<double>(t) / 1e9);
    ns.push_back(t);
    widths += invalid.Width();
    whole += invalid.Width() >= kWidth;
  }
  const LatencyFigures f =
      LatencyCounters(state, std::move(ns), 1e3, {"notices", "max_us", "p50_us", "p99_us"});
  state.counters["width_px"] = n ? static_cast<double>(widths) / n : 0;
  state.counters["whole_repaints"] = whole;
  state.counters["trades_in_key"] = static_cast<double>(s.trades.size() / 3);
  state.counters["seconds_bars"] = s.chart.GetSecondsBarsUsed();
  state.counters["key_update_us"] = n ? static_cast<double>(keyNs) / n / 1e3 : 0;
  // The repaint benchmarks' day and chart again.
  s.pane.settings.SetChart(1);
  s.FillMinutes();
  s.chart.ResetRepaintAnchors();
  state.SetLabel(std::string(state.range(0) == 5 ? "seconds chart" : "minute chart") +
                 ", per notice: " + LatencyText(f, "us") + "; target <= 300 us");
}
BENCHMARK(BM_LiveNoticeAndRepaint)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
