// Block transfers of a pane-sized buffer (1280 x 600) between memory DCs, as every buffered
// repaint ends: a plain copy, an inverting one, and a copy through a two-rectangle clip region,
// each held to copying the same rows with memcpy (the peer, measured in the same run).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/UiThread.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 600;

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
};

void Transfer(benchmark::State& state, DWORD rop, bool region, const char* label) {
  CBuffer src(RGB(10, 20, 30)), dst(RGB(200, 100, 50));
  if (region) {
    CRgn a, b;
    a.CreateRectRgn(0, 0, kWidth / 2, kHeight);
    b.CreateRectRgn(kWidth / 2, kHeight / 4, kWidth, kHeight);
    a.CombineRgn(&a, &b, RGN_OR);
    dst.dc.SelectClipRgn(&a);
  }
  for (auto _ : state) dst.dc.BitBlt(0, 0, kWidth, kHeight, &src.dc, 0, 0, rop);
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
  state.SetLabel(label);
}

void BM_BitBltCopy(benchmark::State& state) {
  Transfer(state, SRCCOPY, false, "SRCCOPY, rectangular clip; held to the memcpy below");
}
BENCHMARK(BM_BitBltCopy)->Unit(benchmark::kMicrosecond);

void BM_BitBltInvert(benchmark::State& state) {
  Transfer(state, SRCINVERT, false, "SRCINVERT, rectangular clip");
}
BENCHMARK(BM_BitBltInvert)->Unit(benchmark::kMicrosecond);

void BM_BitBltCopyRegionClip(benchmark::State& state) {
  Transfer(state, SRCCOPY, true, "SRCCOPY through a two-rectangle region");
}
BENCHMARK(BM_BitBltCopyRegionClip)->Unit(benchmark::kMicrosecond);

// The peer: the same rows copied with memcpy between plain buffers.
void BM_MemcpyRows(benchmark::State& state) {
  std::vector<uint32_t> src(size_t{kWidth} * kHeight, 0xff0a141eu), dst(src.size());
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(&dst[size_t(y) * kWidth], &src[size_t(y) * kWidth], kWidth * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
  state.SetLabel("memcpy per row (peer)");
}
BENCHMARK(BM_MemcpyRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
