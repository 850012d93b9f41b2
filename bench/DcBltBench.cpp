// Block transfers of a pane-sized buffer (1280 x 600) between memory DCs, as every buffered
// repaint ends: a plain copy, an inverting one, and a copy through a two-rectangle clip region,
// each held to copying the same row spans with memcpy (the peer) between the very same two
// buffers, in the same rounds.
//
// Fairness: both sides copy between one pair of buffers made and filled once for the whole run,
// each side runs one untimed pass before the clock starts, and a round takes turns (ours first,
// then the peer first) pass by pass, each pass timed alone in CPU time. Buffers made afresh for
// each case, as this benchmark once did, put each case on other pages with another cache and
// memory state, and on a machine whose memory others share one case's time then moved by up to
// twice with the order the cases ran in; no page was faulted in inside the timed loops either way.
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/UiThread.h"
#include "win/detail/DcImpl.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 600;
// Ours at most this many times the peer's time, in every round: SRCCOPY only, the inverting
// copy has memcpy for scale.
constexpr double kTarget = 1.5;
constexpr double kScaleOnly = 0.0;
// Passes of each side in one round (one repetition of a case).
constexpr int kRoundPasses = 200;

struct CBuffer {
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
  explicit CBuffer(COLORREF fill) {
    win::EnsureUiApp();
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&dc, kWidth, kHeight);
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, kWidth, kHeight, fill);
  }
  ~CBuffer() { dc.SelectObject(old); }
  // The bitmap's pixels, for the peer to copy the same memory the transfer does.
  QImage& Image() const { return *win::detail::Impl(dc.m_hDC)->Image(); }
};

// The two buffers of every case, made once (never destroyed: the toolkit goes first at exit).
struct CPanes {
  CBuffer src{RGB(10, 20, 30)};
  CBuffer dst{RGB(200, 100, 50)};
};
CPanes& Panes() {
  static CPanes* panes = new CPanes;
  return *panes;
}

// Columns [x, x + w) of rows [y0, y1): the row spans a transfer writes.
struct CSpan {
  int x, w, y0, y1;
};
// The whole pane, and the two-rectangle clip (the left half, and the right half below a
// quarter) as rows see it: a half row above the quarter, whole rows below it.
const std::vector<CSpan> kWhole = {{0, kWidth, 0, kHeight}};
const std::vector<CSpan> kTwoRects = {{0, kWidth / 2, 0, kHeight / 4},
                                      {0, kWidth, kHeight / 4, kHeight}};

int64_t Bytes(const std::vector<CSpan>& spans) {
  int64_t b = 0;
  for (const CSpan& s : spans) b += int64_t{s.w} * (s.y1 - s.y0) * 4;
  return b;
}

// The peer: memcpy of each row span between the buffers' own pixels.
void CopySpans(CPanes& p, const std::vector<CSpan>& spans) {
  const QImage& from = p.src.Image();
  QImage& to = p.dst.Image();
  const uchar* s = from.constBits();
  uchar* d = to.bits();
  const qsizetype ss = from.bytesPerLine(), ds = to.bytesPerLine();
  for (const CSpan& span : spans)
    for (int y = span.y0; y < span.y1; ++y)
      std::memcpy(d + y * ds + span.x * 4, s + y * ss + span.x * 4, size_t(span.w) * 4);
}

double ThreadNs() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

struct CFigures {
  double ours = std::numeric_limits<double>::infinity();
  double peer = std::numeric_limits<double>::infinity();
  std::vector<double> rounds;  // ours / peer of each round's best passes
  double target = kTarget;
};
std::map<std::string, CFigures>& Figures() {
  static std::map<std::string, CFigures> figures;
  return figures;
}

std::string Verdict(double ratio, double target) {
  if (target == kScaleOnly) return "scale";
  return ratio <= target ? "met" : "MISSED";
}

void Transfer(benchmark::State& state, const char* name, DWORD rop, bool region,
              double target) {
  CPanes& p = Panes();
  CRgn clip;
  if (region) {
    CRgn b;
    clip.CreateRectRgn(0, 0, kWidth / 2, kHeight);
    b.CreateRectRgn(kWidth / 2, kHeight / 4, kWidth, kHeight);
    clip.CombineRgn(&clip, &b, RGN_OR);
    p.dst.dc.SelectClipRgn(&clip);
  } else {
    p.dst.dc.SelectClipRgn(nullptr);
  }
  const std::vector<CSpan>& spans = region ? kTwoRects : kWhole;
  auto ours = [&] { p.dst.dc.BitBlt(0, 0, kWidth, kHeight, &p.src.dc, 0, 0, rop); };
  // The same warm-up for both: one untimed pass of each.
  ours();
  CopySpans(p, spans);
  double best = std::numeric_limits<double>::infinity(), bestPeer = best;
  bool oursFirst = true;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      const double t0 = ThreadNs();
      if ((turn == 0) == oursFirst) {
        ours();
        benchmark::ClobberMemory();
        best = std::min(best, ThreadNs() - t0);
      } else {
        CopySpans(p, spans);
        benchmark::ClobberMemory();
        bestPeer = std::min(bestPeer, ThreadNs() - t0);
      }
    }
    oursFirst = !oursFirst;
  }
  p.dst.dc.SelectClipRgn(nullptr);
  const double ratio = best / bestPeer;
  CFigures& f = Figures()[name];
  f.ours = std::min(f.ours, best);
  f.peer = std::min(f.peer, bestPeer);
  f.rounds.push_back(ratio);
  f.target = target;
  state.counters["MB"] = static_cast<double>(Bytes(spans)) / 1e6;
  state.counters["us"] = best / 1e3;
  state.counters["memcpy_us"] = bestPeer / 1e3;
  state.counters["ratio"] = ratio;
  char label[160];
  std::snprintf(label, sizeof label, "%s: %.0f us, memcpy of the same spans %.0f us, x%.2f (%s%s) %s",
                name, best / 1e3, bestPeer / 1e3, ratio,
                target == kScaleOnly ? "for scale" : "target <= ",
                target == kScaleOnly ? "" : "1.50", Verdict(ratio, target).c_str());
  state.SetLabel(label);
}

void BM_BitBltCopy(benchmark::State& state) {
  Transfer(state, "SRCCOPY", SRCCOPY, false, kTarget);
}
BENCHMARK(BM_BitBltCopy)->Iterations(kRoundPasses)->Unit(benchmark::kMillisecond);

void BM_BitBltInvert(benchmark::State& state) {
  Transfer(state, "SRCINVERT", SRCINVERT, false, kScaleOnly);
}
BENCHMARK(BM_BitBltInvert)->Iterations(kRoundPasses)->Unit(benchmark::kMillisecond);

void BM_BitBltCopyRegionClip(benchmark::State& state) {
  Transfer(state, "SRCCOPY, two-rectangle clip", SRCCOPY, true, kTarget);
}
BENCHMARK(BM_BitBltCopyRegionClip)->Iterations(kRoundPasses)->Unit(benchmark::kMillisecond);

void PrintSummary() {
  if (Figures().empty()) return;
  std::printf("\nBest pass of each side (CPU time), ours / memcpy of the best passes and of the "
              "worst round\n%-28s %9s %9s %7s %7s %7s\n",
              "transfer", "ours us", "memcpy us", "ratio", "worst", "target");
  for (const auto& [name, f] : Figures()) {
    const double worst = *std::max_element(f.rounds.begin(), f.rounds.end());
    std::printf("%-28s %9.0f %9.0f %6.2fx %6.2fx %7s %s (%zu rounds)\n", name.c_str(),
                f.ours / 1e3, f.peer / 1e3, f.ours / f.peer, worst,
                f.target == kScaleOnly ? "-" : "1.50x", Verdict(worst, f.target).c_str(),
                f.rounds.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
