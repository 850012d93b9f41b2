#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "ProxyTest.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MergeNotify.h"
#include "server/MVProxy2/NotifyLayer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kProbe = WM_USER + 7;
constexpr UINT kBusy = WM_USER + 8;

LPARAM NowMs() {
  return static_cast<LPARAM>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
          .count());
}

// Provider threads flood the layer with ticks of many symbols and a burst of direct notices
// while the UI thread is stuck for a moment. The window must see every symbol's latest values,
// every direct notice, far fewer tick notices than ticks sent, and its other messages promptly.
TEST_F(ProxyTest, StormKeepsTheWindowResponsiveAndDeliversTheLatest) {
  ASSERT_TRUE(Init());
  constexpr int kSymbols = 300, kRounds = 40, kThreads = 4, kDirect = 3000;

  std::map<std::string, std::pair<int, int>> latest;  // symbol -> (field 7, field 8)
  int tickNotices = 0, direct = 0;
  onNotice = [&](const Notice& n) {
    if (n.type == MVS_SymbolTick) {
      ++tickNotices;
      const auto& q = n.As<NotifySymbolQuote>();
      auto& v = latest[q.szID];
      for (int i = 0; i < q.nCount; ++i) {
        if (q.anFieldID[i] == 7) v.first = std::max(v.first, q.anValue[i]);
        if (q.anFieldID[i] == 8) v.second = std::max(v.second, q.anValue[i]);
      }
    } else if (n.type == MVS_DBDataChange) {
      ++direct;
    }
  };
  LPARAM worstProbe = 0;
  auto notify = m_wnd.onMessage;
  m_wnd.onMessage = [&](CRecordingWnd& w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
    if (msg == kProbe) {
      worstProbe = std::max(worstProbe, NowMs() - lp);
      return true;
    }
    if (msg == kBusy) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return true;
    }
    return notify(w, msg, wp, lp, r);
  };

  CNotifyLayer* layer = TheMVClient()->m_pLayer.get();
  std::atomic<LONG> peak{0};
  std::atomic<bool> done{false};
  // The first thing the UI thread meets once it pumps: 300 ms of other work.
  m_wnd.PostMessage(kBusy);
  std::vector<std::thread> providers;
  for (int t = 0; t < kThreads; ++t) {
    providers.emplace_back([&, t] {
      INotifyListener& l = Listener();
      if (t == 0) {
        for (int i = 0; i < kDirect; ++i) l.OnDBDataChange("D.TW", 1, static_cast<SHORT>(i));
      }
      for (int r = 0; r < kRounds; ++r) {
        for (int s = t; s < kSymbols; s += kThreads) {
          const std::string id = "S" + std::to_string(s) + ".TW";
          SHORT fields[2] = {7, 8};
          int values[2] = {r, r * 10};
          l.OnSymbolTick(id.c_str(), 1, 2, fields, values, nullptr, 0);
        }
        LONG q = layer->GetQueueLength(), p = peak;
        while (q > p && !peak.compare_exchange_weak(p, q)) {
        }
      }
    });
  }
  std::thread prober([&] {
    while (!done) {
      m_wnd.PostMessage(kProbe, 0, NowMs());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const bool all = PumpUntil(
      [&] {
        if (direct < kDirect || latest.size() < kSymbols) return false;
        for (auto& [id, v] : latest) {
          if (v.first != kRounds - 1 || v.second != (kRounds - 1) * 10) return false;
        }
        return true;
      },
      30000);
  for (auto& t : providers) t.join();
  done = true;
  prober.join();
  PumpMessages(100);
  m_wnd.onMessage = notify;  // the handlers above use this test's locals
  onNotice = nullptr;
  EXPECT_TRUE(all) << "symbols " << latest.size() << ", direct " << direct;
  EXPECT_GT(peak.load(), CMergeNotify::kUnreadLimit);
  EXPECT_LT(tickNotices, kSymbols * kRounds / 2);
  EXPECT_LT(worstProbe, 1500);
  EXPECT_EQ(layer->GetQueueLength(), 0);
}

}  // namespace
