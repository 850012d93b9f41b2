// The intraday chart repainting after one new tick, offscreen: the strip the new minute
// invalidates, drawn from the series' anchor, against repainting the whole chart (the peer a
// partial repaint is held to). A 270-minute day, 1280 x 600, through the pane's shared buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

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
    key.SetField(6, 10000);
    key.SetField(10, 11000);
    key.SetField(11, 9000);
    for (int m = 0; m < kMinutes; ++m) {
      const int close = 10000 + ((m * 37) % 41 - 20) * 10;
      minutes.insert(minutes.end(), {32400 + 60 * m, close - 10, close + 20, close - 30, close, 5});
    }
    key.SetTickList(50, {47, 511, 512, 513, 514, 515}, minutes);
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
    pane.key->SetTickList(50, {47, 511, 512, 513, 514, 515}, minutes);
  }
  int XOfMinute(int m) { return chart.XOfTime(price, 32400 + 60 * m, FALSE); }

  CColorScheme scheme;
  HMODULE library = nullptr;
  CBenchTickPane pane;
  CBenchTickChart chart;
  std::vector<int32_t> minutes;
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
