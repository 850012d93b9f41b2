// The quick-trade price ladder offscreen: a 40-row ladder repainting after a depth change (the
// five bid and five ask volumes change, as the host fills their cells), beside the whole ladder
// repainted with nothing changed (the peer); and a double click turning into the order
// notification its host acts on, while the depth changes 50 times a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LatencyFigures.h"
#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/quicktrade/QTQotReportCtrl3.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeQueryRec.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 40;  // and the summary row below them
constexpr int kLast = 20;  // the last price's row
constexpr int kLevels = 5;
constexpr int kBidColumn = 2;
constexpr int kAskColumn = 4;

// The ladder's host window: the grid's questions, and the double clicks it would send as orders.
class CBenchLadderHost : public CWnd, public IPriceLadderHost {
 public:
  bool IsSummaryRow(int row) const override { return row == kRows; }
  bool IsKeyboardTrading() const override { return false; }
  bool IsCentring() const override { return false; }
  void OnLadderButton(int) override {}
  void OnLadderScrolled(int) override {}
  void OnLadderOrder(const LadderPriceOrder&) override {}
  void OnLadderKey(UINT, LPARAM) override {}

  Clock::time_point orderAt{};
  int orders = 0;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == NM_DBLCLK) {
      orderAt = Clock::now();
      ++orders;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

struct Setup {
  Setup() {
    win::EnsureUiApp();
    library = LoadLibrary("qoVersion.dll");
    if (library) AfxSetResourceHandle(library);
    host.CreateEx(0, nullptr, "ladder", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 1100), nullptr, 0);
    grid.CreateLadder(&host, CRect(0, 0, 0, 0));
    grid.SetLadderHost(&host);
    grid.SetClickMode(1);
    ReportColumnDef defs[kLadderColumnCount];
    for (int i = 0; i < kLadderColumnCount; ++i)
      defs[i] = {RUNTIME_CLASS(CQotReportCol),
                 i,
                 static_cast<UINT>(kLadderColumns[static_cast<size_t>(i)].captionId),
                 kLadderColumns[static_cast<size_t>(i)].width,
                 -1,
                 0,
                 DT_CENTER | DT_VCENTER,
                 0,
                 1,
                 0};
    BuildReportColumns(&grid, defs, kLadderColumnCount);
    for (int r = 0; r <= kRows; ++r) {
      auto* rec = new CQuickTradeRec3(new CQuickButtonArray, new CQuickButtonArray);
      if (r < kRows) {
        rec->GetItem(kLadderPriceColumn)->SetCaption(std::to_string(21900 - r));
        rec->GetItem(kLadderPriceColumn)->SetItemData(static_cast<DWORD_PTR>(21900 - r));
      }
      grid.AddRecord(rec);
    }
    grid.Populate();
    grid.MoveWindow(0, 0, 420, 1100);
    grid.UpdateWindow();
  }
  ~Setup() {
    grid.DestroyWindow();
    host.DestroyWindow();
  }
  CQTReportItemText* Cell(int row, int column) {
    return static_cast<CQTReportItemText*>(grid.GetRecords()->GetAt(row)->GetItem(column));
  }
  // The depth moves: new volumes for the five levels either side of the last price, and the
  // host's redraw of their rows (bWhole: of the whole grid, as the host did before).
  void DepthChange(int n, bool bWhole = false) {
    std::vector<int> rows;
    for (int i = 0; i < kLevels; ++i) {
      Cell(kLast - 1 - i, kAskColumn)->SetCaption(std::to_string(100 + (n + i) % 400));
      Cell(kLast + i, kBidColumn)->SetCaption(std::to_string(100 + (n * 7 + i) % 400));
      rows.push_back(kLast - 1 - i);
      rows.push_back(kLast + i);
    }
    if (bWhole) {
      grid.RedrawControl();
      grid.UpdateWindow();
    } else {
      grid.RedrawRows(rows);
    }
  }
  void Pump() {
    MSG m;
    // As the message loop hands on what was posted.
    while (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
      if (m.hwnd) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  }
  void Mouse(UINT msg, CPoint pt, UINT flags = 0) {
    grid.PostMessage(msg, flags, MAKELPARAM(pt.x, pt.y));
  }

  HMODULE library = nullptr;
  CBenchLadderHost host;
  CQTQotReportCtrl3 grid;
};

std::unique_ptr<Setup> g_setup;

Setup& S() {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

void BM_LadderDepthChange(benchmark::State& state) {
  Setup& s = S();
  int n = 0;
  for (auto _ : state) s.DepthChange(++n);
  state.SetLabel("40 rows, the ten rows of changed volumes redrawn; target <= 100 us per update");
}
BENCHMARK(BM_LadderDepthChange)->Unit(benchmark::kMicrosecond);

// The peer: the same change with the whole ladder repainted, as the host did before.
void BM_LadderDepthChangeWholeRepaint(benchmark::State& state) {
  Setup& s = S();
  int n = 0;
  for (auto _ : state) s.DepthChange(++n, true);
  state.SetLabel("the same change, whole repaint (peer)");
}
BENCHMARK(BM_LadderDepthChangeWholeRepaint)->Unit(benchmark::kMicrosecond);

// A double click on the bid column every 37 ms while the depth changes every 20 ms: from the
// first press of the click to the order notification at the host.
void BM_LadderClickUnderDepth(benchmark::State& state) {
  Setup& s = S();
  const CPoint at = s.grid.GetCellRect(kLast + 2, kBidColumn).CenterPoint();
  std::vector<double> samples;
  int n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Clock::time_point nextDepth = start, nextClick = start + std::chrono::milliseconds(3);
    const Clock::time_point end = start + std::chrono::seconds(2);
    while (Clock::now() < end) {
      const Clock::time_point now = Clock::now();
      if (now >= nextDepth) {
        s.DepthChange(++n);
        nextDepth += std::chrono::milliseconds(20);
      }
      if (now >= nextClick) {
        const int before = s.host.orders;
        const Clock::time_point pressed = Clock::now();
        s.Mouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        s.Mouse(WM_LBUTTONUP, at);
        s.Mouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        s.Mouse(WM_LBUTTONUP, at);
        s.Pump();
        if (s.host.orders > before)
          samples.push_back(
              std::chrono::duration<double, std::milli>(s.host.orderAt - pressed).count());
        nextClick += std::chrono::milliseconds(37);
      }
      s.Pump();
    }
  }
  const LatencyFigures f =
      LatencyCounters(state, samples, 1.0, {"clicks", "max_ms", "p50_ms", "p99_ms"});
  state.SetLabel("click to the host's order, 50 depth updates a second; target p99 <= 5 ms" +
                 std::string(f.percentiles ? "" : " (too few clicks for a p99)"));
}
BENCHMARK(BM_LadderClickUnderDepth)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
