#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "ProxyTest.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MergeNotify.h"
#include "server/MVProxy2/NotifyLayer.h"

namespace {

constexpr UINT kProbe = WM_USER + 7;
constexpr UINT kBusy = WM_USER + 8;

// Provider threads flood the layer with a burst of direct notices and then ticks of many
// symbols while the UI thread is busy with other work until they are done. The window must see
// every direct notice once and in order, every symbol's latest values, far fewer tick notices
// than ticks sent, and its other messages in order with none lost. How promptly it answers
// during a storm is measured by bench_mvproxy.
TEST_F(ProxyTest, StormKeepsTheWindowResponsiveAndDeliversTheLatest) {
  ASSERT_TRUE(Init());
  constexpr int kSymbols = 100, kRounds = 40, kThreads = 4, kDirect = 3000;

  std::map<std::string, std::pair<int, int>> latest;  // symbol -> (field 7, field 8)
  int tickNotices = 0;
  std::vector<int> direct;  // the sequence numbers of the direct notices as they came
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
      direct.push_back(n.Short(20));
    }
  };
  std::atomic<int> finished{0};
  std::vector<WPARAM> probes;
  auto notify = m_wnd.onMessage;
  m_wnd.onMessage = [&](CRecordingWnd& w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
    if (msg == kProbe) {
      probes.push_back(wp);
      return true;
    }
    if (msg == kBusy) {
      WaitUntil([&] { return finished == kThreads; }, 60000);
      return true;
    }
    return notify(w, msg, wp, lp, r);
  };

  CNotifyLayer* layer = TheMVClient()->m_pLayer.get();
  std::atomic<LONG> peak{0};
  std::atomic<bool> directSent{false};
  // The first thing the UI thread meets once it pumps: other work that lasts the whole storm.
  m_wnd.PostMessage(kBusy);
  std::vector<std::thread> providers;
  for (int t = 0; t < kThreads; ++t) {
    providers.emplace_back([&, t] {
      INotifyListener& l = Listener();
      if (t == 0) {
        for (int i = 0; i < kDirect; ++i) l.OnDBDataChange("D.TW", 1, static_cast<SHORT>(i));
        directSent = true;
      } else {
        while (!directSent) std::this_thread::yield();
      }
      for (int r = 0; r < kRounds; ++r) {
        for (int s = t; s < kSymbols; s += kThreads) {
          const std::string id = "S" + std::to_string(s) + ".TW";
          SHORT fields[2] = {7, 8};
          int values[2] = {r, r * 10};
          l.OnSymbolTick(id.c_str(), 1, 2, fields, values, nullptr, 0);
        }
        if (t == 0) m_wnd.PostMessage(kProbe, static_cast<WPARAM>(r));
        LONG q = layer->GetQueueLength(), p = peak;
        while (q > p && !peak.compare_exchange_weak(p, q)) {
        }
      }
      ++finished;
    });
  }
  auto all = [&] {
    if (static_cast<int>(direct.size()) < kDirect || static_cast<int>(latest.size()) < kSymbols)
      return false;
    for (auto& [id, v] : latest) {
      if (v.first != kRounds - 1 || v.second != (kRounds - 1) * 10) return false;
    }
    return true;
  };
  EXPECT_TRUE(PumpUntil(all, 60000));
  for (auto& t : providers) t.join();
  // Nothing left in the stage or the ring, and a message posted now still comes after the rest.
  EXPECT_TRUE(PumpUntil([&] {
    return layer->GetMergeNotify()->GetPendingCount() == 0 && layer->GetQueueLength() == 0;
  }));
  m_wnd.PostMessage(kProbe, kRounds);
  EXPECT_TRUE(PumpUntil([&] { return probes.size() == kRounds + 1; })) << probes.size();
  PumpPosted();
  m_wnd.onMessage = notify;  // the handlers above use this test's locals
  onNotice = nullptr;

  EXPECT_TRUE(all()) << "symbols " << latest.size() << ", direct " << direct.size();
  std::vector<int> inOrder(kDirect);
  for (int i = 0; i < kDirect; ++i) inOrder[i] = i;
  EXPECT_EQ(direct, inOrder);
  std::vector<WPARAM> probeOrder(kRounds + 1);
  for (int i = 0; i <= kRounds; ++i) probeOrder[i] = static_cast<WPARAM>(i);
  EXPECT_EQ(probes, probeOrder);
  EXPECT_GT(peak.load(), CMergeNotify::kUnreadLimit);
  EXPECT_LT(tickNotices, kSymbols * kRounds / 2);
  EXPECT_EQ(layer->GetQueueLength(), 0);
}

}  // namespace
