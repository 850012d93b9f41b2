// The K-line chart's selection tool finding what a click hits among 200 placed drawing items
// (target 50 us a click), beside the items' geometric tests alone over the same clicks; the
// whole repaint of a chart of 200 placed items through their tools, held to the 2 ms a
// crosshair move that repaints may take.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/chart/ModifyTool.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "win/Dc.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;
constexpr int kBarWidth = 6;
constexpr int kFreq = 8;
constexpr int kItems = 200;
constexpr int kClicks = 64;

// A chart of one area, bars kBarWidth pixels apart and a value per pixel row: the geometry the
// tools ask of a chart window, without the chart's model.
template <class Base>
class CBenchGeometry : public Base {
 public:
  int GetToolKindMask() const override { return 0x3417; }
  BOOL GetAreaRect(RECT* pRect, int) override {
    *pRect = CRect(0, 0, kWidth, kHeight);
    return TRUE;
  }
  int GetAreaCount() const override { return 1; }
  BOOL GetAreaKey(int nArea, std::string* pKey) const override {
    if (nArea != 0) return FALSE;
    *pKey = "2";
    return TRUE;
  }
  int FindAreaByKey(const char* pKey, bool) const override {
    return pKey && std::string(pKey) == "2" ? 0 : -1;
  }
  int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) override {
    if (!pPoint || !CRect(0, 0, kWidth, kHeight).PtInRect(*pPoint)) return -1;
    if (pInfo) GetAreaInfo(0, pInfo);
    return 0;
  }
  BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) override {
    if (nArea != 0) return FALSE;
    if (pInfo) {
      pInfo->rcArea = CRect(0, 0, kWidth, kHeight);
      pInfo->rcPlot = pInfo->rcArea;
      pInfo->nFreqCode = kFreq;
    }
    return TRUE;
  }
  BOOL PointToAnchor(int, const POINT* pPoint, ToolAnchor* pAnchor) override {
    pAnchor->nBar = pPoint->x / kBarWidth;
    pAnchor->nDate = pAnchor->nBar + 1;
    pAnchor->dValue = kHeight - pPoint->y;
    return TRUE;
  }
  BOOL AnchorToPoint(int, POINT* pPoint, const ToolAnchor* pAnchor, bool, int* pFlag) override {
    if (pFlag) *pFlag = 0;
    pPoint->x = pAnchor->nBar * kBarWidth + kBarWidth / 2;
    pPoint->y = kHeight - static_cast<int>(pAnchor->dValue);
    return TRUE;
  }
  BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) override {
    return AnchorToPoint(nArea, pPoint, pAnchor, true, nullptr);
  }
  BOOL FindAnchor(int, int nFreq, int nDate, int, double dValue, ToolAnchor* pAnchor,
                  int* pInRange) override {
    if (nFreq != kFreq) return FALSE;
    pAnchor->nBar = nDate - 1;
    pAnchor->nDate = nDate;
    pAnchor->dValue = dValue;
    if (pInRange) *pInRange = 1;
    return TRUE;
  }
  BOOL StoreAnchorBar(int, const ToolAnchor* pAnchor, ToolItemAnchor* pStored, int, bool) override {
    pStored->nBarPos = pAnchor->nBar;
    return TRUE;
  }
  CPaneRecord* GetPaneRecord() const override { return &record; }
  CToolMgr* GetToolMgr() const override { return manager; }

  mutable CPaneRecord record;
  CToolMgr* manager = nullptr;
};
using CBenchChart = CBenchGeometry<CToolPaneBase>;

// The same chart painting as the K-line chart does: its ground, the pane record's items through
// their tools (the chart windows' own item pass) and the current tool's marks.
class CBenchPaintChart : public CBenchGeometry<CTABaseWnd> {
 public:
  BOOL CanUseTool(int nToolId) override {
    std::shared_ptr<CTool> tool =
        !manager ? nullptr : nToolId < 0 ? manager->GetCurrentTool() : manager->GetTool(nToolId);
    return tool && ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
  }
  void OnPaint() override {
    CPaintDC dc(this);
    const CRect all(0, 0, kWidth, kHeight);
    dc.FillSolidRect(&all, RGB(0, 0, 0));
    DrawSingleAreaBackItems(&dc, all);
    DrawSingleAreaFrontItems(&dc, all);
    if (manager) manager->DrawTools(this, &dc, 0);
  }

 protected:
  void PostNcDestroy() override {}  // a member of the set-up, not a heap window
};

ToolItemAnchor AnchorAt(int x, int y) {
  ToolItemAnchor a;
  a.nBarPos = x / kBarWidth;
  a.nDate = a.nBarPos + 1;
  a.dValue = kHeight - y;
  return a;
}

struct Setup {
  Setup() {
    win::EnsureUiApp();
    manager.Init(nullptr);
    chart.manager = &manager;
    unshown.manager = &manager;
    chart.CreateEx(0, nullptr, "chart", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                   nullptr, 0);
    painted.manager = &manager;
    painted.CreateEx(0, nullptr, "painted", WS_POPUP | WS_VISIBLE,
                     CRect(0, 0, kWidth, kHeight), nullptr, 0);
    // Trend lines, segments, horizontal and vertical lines and parallels, spread over the area
    // by a fixed walk.
    constexpr int kKinds[] = {1, 12, 3, 2, 4};
    unsigned seed = 12345;
    auto next = [&](int range) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    ToolDataList& items = chart.record.GetToolData();
    for (int i = 0; i < kItems; ++i) {
      ToolItem item;
      item.nKind = kKinds[i % 5];
      item.strAreaKey = "2";
      item.nFrequency = kFreq;
      const int x0 = next(kWidth / 2), y0 = 20 + next(kHeight - 40);
      const int x1 = x0 + 30 + next(kWidth / 2 - 40), y1 = 20 + next(kHeight - 40);
      item.anchors = {AnchorAt(x0, y0), AnchorAt(x1, item.nKind == 4 ? y0 : y1),
                      AnchorAt(x0, y0 - 40)};
      item.lineStyle.crLine = 0xFF00FF;
      items.push_back(item);
    }
    unshown.record.GetToolData() = items;
    painted.record.GetToolData() = items;
    painted.record.RefreshToolDataText();
    for (int i = 0; i < kClicks; ++i) clicks.push_back(POINT{next(kWidth), next(kHeight)});
    tool = dynamic_cast<CModifyTool*>(manager.GetTool(0).get());
  }
  ~Setup() {
    chart.DestroyWindow();
    painted.DestroyWindow();
  }

  CToolMgr manager;
  CBenchChart chart;
  // The same chart without a window: the kinds' hit tests then have nothing to repaint.
  CBenchChart unshown;
  // The chart that paints its items, for the crosshair.
  CBenchPaintChart painted;
  CModifyTool* tool = nullptr;
  std::vector<POINT> clicks;
};

std::unique_ptr<Setup> g_setup;

Setup& S() {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

// One click's search, newest item first, through each kind's own hit test and the handles; the
// kind's hit test repaints the item it hits on the window. Release, one core: 146 us with the
// repaint (a hit parallel grid draws all its lines), 21 us the search alone; the search took
// 153 us while the segments' hit test built its band region for every click.
void ClickRounds(benchmark::State& state, CBenchChart& chart) {
  Setup& s = S();
  size_t n = 0;
  int hits = 0;
  for (auto _ : state) {
    const POINT& pt = s.clicks[n++ % s.clicks.size()];
    hits += s.tool->FindItemAt(&chart, pt.x, pt.y) != 0;
  }
  state.counters["hit share"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(n ? n : 1));
}
void BM_SelectionToolClick(benchmark::State& state) {
  ClickRounds(state, S().chart);
  state.SetLabel("200 items, with the hit item's repaint; target <= 50 us a click");
}
BENCHMARK(BM_SelectionToolClick)->Unit(benchmark::kMicrosecond);

void BM_SelectionToolSearch(benchmark::State& state) {
  ClickRounds(state, S().unshown);
  state.SetLabel("200 items, the search alone (no window to repaint)");
}
BENCHMARK(BM_SelectionToolSearch)->Unit(benchmark::kMicrosecond);

// The peer: only the near-line test of each item's two points, for the same clicks.
void BM_LineTestsAlone(benchmark::State& state) {
  Setup& s = S();
  size_t n = 0;
  int hits = 0;
  const ToolDataList& items = s.chart.record.GetToolData();
  for (auto _ : state) {
    const POINT& pt = s.clicks[n++ % s.clicks.size()];
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      const int x0 = it->anchors[0].nBarPos * kBarWidth,
                y0 = kHeight - static_cast<int>(it->anchors[0].dValue);
      const int x1 = it->anchors[1].nBarPos * kBarWidth,
                y1 = kHeight - static_cast<int>(it->anchors[1].dValue);
      if (CBaseTool::IsPointNearLine(x1 - x0, y1 - y0, x0, y0, pt.x, pt.y)) {
        ++hits;
        break;
      }
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetLabel("geometric tests alone (peer)");
}
BENCHMARK(BM_LineTestsAlone)->Unit(benchmark::kMicrosecond);

// The chart's whole repaint, its 200 items drawn by their tools: what a crosshair move costs
// when it repaints the chart. Release, one core: 6.6 ms.
void BM_ItemsRepaint(benchmark::State& state) {
  Setup& s = S();
  s.manager.SelectTool(0);
  for (auto _ : state) {
    s.painted.Invalidate(FALSE);
    s.painted.UpdateWindow();
  }
  state.SetLabel("200 items, the whole chart repainted; target for a repainting crosshair move <= 2 ms");
}
BENCHMARK(BM_ItemsRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
