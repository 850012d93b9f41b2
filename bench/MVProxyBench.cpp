// The client library's notice road: a provider thread calls the notify layer, the layer writes
// the ring and posts 1124, the window's handler reads the notice. Throughput in items per second;
// latency from the provider's call to the handler as counters (microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LatencyFigures.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/NotifyLayer.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
      .count();
}

// The notify window: reads each notice and hands it to the benchmark; other numbered messages
// go to onOther.
class CSinkWnd : public CWnd {
 public:
  CNotifyLayer* layer = nullptr;
  std::function<void(int type, const uint8_t* data)> onNotice;
  std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)> onOther;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg >= WM_USER && msg != WM_MV_NOTIFY && onOther) {
      onOther(msg, wParam, lParam);
      return 0;
    }
    if (msg != WM_MV_NOTIFY) return CWnd::WindowProc(msg, wParam, lParam);
    uint8_t data[MV_NOTIFY_DATA_SIZE];
    int type = MVS_Invalid;
    layer->GetNotify(static_cast<int>(lParam), data, &type);
    if (type != MVS_Invalid && onNotice) onNotice(type, data);
    return 0;
  }
};

struct Road {
  Road() {
    win::EnsureUiApp();
    wnd.CreateEx(0, "MVBenchSink", "sink", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    layer.Init(wnd.GetSafeHwnd(), nullptr);
    wnd.layer = &layer;
  }
  ~Road() { wnd.DestroyWindow(); }
  CSinkWnd wnd;
  CNotifyLayer layer;
};

// Direct notices: one posted message per provider call.
void BM_DirectNoticeToHandler(benchmark::State& state) {
  Road road;
  const int batch = static_cast<int>(state.range(0));
  std::vector<int64_t> sent(static_cast<size_t>(batch));
  std::vector<int64_t> latency;
  latency.reserve(static_cast<size_t>(batch) * 64);
  int handled = 0;
  road.wnd.onNotice = [&](int type, const uint8_t* data) {
    if (type != MVS_BackProcStatus) return;
    int32_t seq;
    std::memcpy(&seq, data, 4);
    latency.push_back(NowUs() - sent[static_cast<size_t>(seq)]);
    ++handled;
  };
  for (auto _ : state) {
    handled = 0;
    std::thread provider([&] {
      for (int i = 0; i < batch; ++i) {
        sent[static_cast<size_t>(i)] = NowUs();
        road.layer.OnBackProcStatus(i, 0, 0, 0);
      }
    });
    win::RunMessagesUntil([&] { return handled == batch; }, 30000);
    provider.join();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  LatencyCounters(state, latency, 1, {"samples", "max_us", "median_us", "p99_us"});
}
BENCHMARK(BM_DirectNoticeToHandler)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Ticks of N symbols (500, 1,000, 5,000) through the merge stage: throughput counts the
// provider's ticks, latency runs from the call that carried a symbol's last value to the handler
// that saw it.
// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void BM_MergedTicksToHandler(benchmark::State& state) {
  Road road;
  const int symbols = static_cast<int>(state.range(0));
  const int rounds = 20;
  std::vector<std::string> ids;
  for (int s = 0; s < symbols; ++s) ids.push_back("B" + std::to_string(s) + ".TW");
  std::vector<int64_t> lastSent(static_cast<size_t>(symbols));
  std::vector<int> seen(static_cast<size_t>(symbols));
  std::vector<int64_t> latency;
  int complete = 0;
  road.wnd.onNotice = [&](int type, const uint8_t* data) {
    if (type != MVS_SymbolTick) return;
    const auto& q = *reinterpret_cast<const NotifySymbolQuote*>(data);
    const int s = std::atoi(q.szID + 1);
    if (q.nCount >= 1 && q.anValue[0] == rounds - 1 && seen[static_cast<size_t>(s)] != rounds - 1) {
      seen[static_cast<size_t>(s)] = rounds - 1;
      latency.push_back(NowUs() - lastSent[static_cast<size_t>(s)]);
      ++complete;
    }
  };
  for (auto _ : state) {
    complete = 0;
    std::fill(seen.begin(), seen.end(), -1);
    std::thread provider([&] {
      SHORT field = 7;
      for (int r = 0; r < rounds; ++r) {
        for (int s = 0; s < symbols; ++s) {
          if (r == rounds - 1) lastSent[static_cast<size_t>(s)] = NowUs();
          road.layer.OnSymbolTick(ids[static_cast<size_t>(s)].c_str(), 1, 1, &field, &r, nullptr,
                                  0);
        }
      }
    });
    win::RunMessagesUntil([&] { return complete == symbols; }, 30000);
    provider.join();
  }
  state.SetItemsProcessed(state.iterations() * symbols * rounds);
  LatencyCounters(state, latency, 1, {"samples", "max_us", "median_us", "p99_us"});
}
#pragma GCC diagnostic pop
BENCHMARK(BM_MergedTicksToHandler)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// How promptly the window answers its other messages while providers flood it: the UI thread
// is first held 300 ms by other work, four threads send 3,000 direct notices and 40 rounds of
// ticks of 300 symbols, and a probe posted every 20 ms measures its way to the handler
// (worst_probe_ms with the count of probes, the median and p99 only over 1,000 probes or more).
// Arg 0 is the peer: the same probes with no storm.
// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void BM_ProbeDuringStorm(benchmark::State& state) {
  constexpr UINT kProbe = WM_USER + 7, kBusy = WM_USER + 8;
  constexpr int kSymbols = 300, kRounds = 40, kThreads = 4, kDirect = 3000;
  const bool storm = state.range(0) != 0;
  Road road;
  std::vector<std::string> ids;
  for (int s = 0; s < kSymbols; ++s) ids.push_back("S" + std::to_string(s) + ".TW");
  std::vector<int> seen(kSymbols);
  int complete = 0, direct = 0;
  road.wnd.onNotice = [&](int type, const uint8_t* data) {
    if (type == MVS_DBDataChange) {
      ++direct;
    } else if (type == MVS_SymbolTick) {
      const auto& q = *reinterpret_cast<const NotifySymbolQuote*>(data);
      const int s = std::atoi(q.szID + 1);
      if (q.nCount >= 1 && q.anValue[0] == kRounds - 1 && seen[static_cast<size_t>(s)] != 1) {
        seen[static_cast<size_t>(s)] = 1;
        ++complete;
      }
    }
  };
  std::vector<int64_t> probeUs;
  road.wnd.onOther = [&](UINT msg, WPARAM, LPARAM lParam) {
    if (msg == kProbe) probeUs.push_back(NowUs() - static_cast<int64_t>(lParam));
    if (msg == kBusy) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  };
  const HWND hWnd = road.wnd.GetSafeHwnd();
  for (auto _ : state) {
    complete = direct = 0;
    std::fill(seen.begin(), seen.end(), 0);
    std::atomic<bool> done{false};
    ::PostMessage(hWnd, kBusy, 0, 0);
    std::vector<std::thread> providers;
    if (storm) {
      for (int t = 0; t < kThreads; ++t) {
        providers.emplace_back([&, t] {
          if (t == 0)
            for (int i = 0; i < kDirect; ++i)
              road.layer.OnDBDataChange("D.TW", 1, static_cast<SHORT>(i));
          SHORT fields[2] = {7, 8};
          for (int r = 0; r < kRounds; ++r) {
            int values[2] = {r, r * 10};
            for (int s = t; s < kSymbols; s += kThreads)
              road.layer.OnSymbolTick(ids[static_cast<size_t>(s)].c_str(), 1, 2, fields, values,
                                      nullptr, 0);
          }
        });
      }
    }
    std::thread prober([&] {
      while (!done) {
        ::PostMessage(hWnd, kProbe, 0, static_cast<LPARAM>(NowUs()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    const auto start = Clock::now();
    win::RunMessagesUntil(
        [&] {
          if (storm) return direct == kDirect && complete == kSymbols;
          return Clock::now() - start >= std::chrono::milliseconds(600);
        },
        60000);
    for (auto& t : providers) t.join();
    done = true;
    prober.join();
    win::RunMessagesFor(50);
  }
  // A probe every 20 ms gives about a hundred: the largest with the count, a median only over
  // kMinPercentileSamples or more.
  LatencyCounters(state, std::move(probeUs), 1000.0,
                  {"probes", "worst_probe_ms", "median_probe_ms", "p99_probe_ms"});
}
#pragma GCC diagnostic pop
BENCHMARK(BM_ProbeDuringStorm)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
