// The broker's pushed reports at 1,000 a second to the trade views, offscreen: the broker's
// message server (its records in memory) sends them over TCP to the trading library's channel,
// the proxy's notice store, the message-service manager and its worker, the pushed-report
// window on the UI thread and the trading model, whose trade notice (1174) reaches a window of
// the trade views. Each report is a cancellation, so every one goes the whole road. Printed:
// the delivery time from the broker's append to the trade notice (median, p99, max; target: p99
// at most 20 ms) and how long a key press posted meanwhile waits for the UI thread (p99, max;
// target: under 50 ms). The peer, in the same run: the same reports posted straight into the
// proxy's store (the road before the channel: no socket, no frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LatencyFigures.h"
#include "BrokerMsgServer.h"
#include "NXObj/NXMsg.h"
#include "NXProxy2/NXProxy2.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/TradeSvcSettingMgr.h"
#include "qo/session/MgrMsg.h"
#include "qo/trade/ActReportWnd.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"
#include "tools/tsbroker/MemoryMsgLog.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 1000;      // reports a second
constexpr int kSeconds = 5;      // of reports in one run
constexpr int kKeyEveryMs = 50;  // a key press this often meanwhile
constexpr double kTargetP99Ms = 20;
constexpr double kTargetKeyMs = 50;
constexpr char kAccount[] = "A1";
constexpr char kToken[] = "bench-token";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int BenchBlock(const char* account, std::string* u0, std::string* t0, std::string* t1) {
  *u0 = account;
  *t0 = "202601051030";
  *t1 = kToken;
  return 1;
}

// A cancellation of order "B<n>", as the broker's report of it reads.
std::string Report(int n) {
  auto field = [](int number, const std::string& value) {
    return std::to_string(number) + '\x06' + value;
  };
  return field(1, "2") + '\x07' + field(3, "OR") + '\x07' + field(4, kAccount) + '\x07' +
         field(5, "3") + '\x05' + field(4, "B" + std::to_string(n)) + '\x07' + field(1, "30") +
         '\x07' + field(5, "0") + '\x07' + field(9, "2330") + '\x07' + field(8, "B") + '\x07' +
         field(18, "10") + '\x07' + field(22, "1000") + '\x07' + field(30, "20260105") + '\x07' +
         field(31, "093000");
}

// The window of the trade views: the trading model's notices, and the key presses.
class CViewWnd : public CWnd {
 public:
  std::vector<Clock::time_point>* sent = nullptr;
  std::vector<double> delivery, keys;
  std::atomic<int> delivered{0};

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == NXP_TRADE_NOTIFY_MESSAGE) {
      const auto* record = reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam);
      const int n = record ? std::atoi(record->one.szOrderNo + 1) : -1;
      if (sent && n >= 0 && n < static_cast<int>(sent->size())) {
        delivery.push_back(Ms(Clock::now() - (*sent)[static_cast<std::size_t>(n)]));
        ++delivered;
      }
      return 0;
    }
    if (msg == WM_KEYDOWN) {
      const auto posted = Clock::time_point(Clock::duration(static_cast<int64_t>(lParam)));
      keys.push_back(Ms(Clock::now() - posted));
      return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// The pushed-report window with the services around it answered here.
class CBenchReportWnd : public CActReportWnd {
 protected:
  std::string GetServiceIdAt(int) override { return "TS1"; }
  void SignalHoldings(int, int) override {}
  BOOL IsBalloonWanted() override { return FALSE; }
  BOOL IsSoundWanted() override { return FALSE; }
};

class CBenchApp : public CqoApp {};

struct Setup {
  Setup() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    win::EnsureUiApp();
    app.SetRegistryKey("Qozu");
    app.m_pszProfileName = "QOZ";
    if (HMODULE library = LoadLibrary("qoVersion.dll")) AfxSetResourceHandle(library);
    SetTradeSvcSettingMgr(&settings);
    parent.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    view.CreateEx(0, nullptr, "views", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0);
    int goOn = 1;
    ok = GetMgrMsg()->InitPre(&goOn) && GetMgrMsg()->InitPos(&parent) &&
         reports.CreateHidden(&parent);
    DealMgr()->AddNotifyWnd(view.GetSafeHwnd());
    GetMgrMsg()->AddRef("OR", kAccount, 0);
  }
  ~Setup() {
    DealMgr()->RemoveNotifyWnd(view.GetSafeHwnd());
    reports.DestroyWindow();
    GetMgrMsg()->TermPre();
    GetMgrMsg()->TermPos();
    NXMsgResetService();
    view.DestroyWindow();
    parent.DestroyWindow();
    SetTradeSvcSettingMgr(nullptr);
  }

  CBenchApp app;
  CQocMgr owner;
  CTradeSvcSettingMgr settings;
  CWnd parent;
  CViewWnd view;
  CBenchReportWnd reports;
  bool ok = false;
};

std::unique_ptr<Setup> g_setup;

Setup& TheSetup() {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

// Runs the message loop until done() or the limit.
bool Pump(const std::function<bool()>& done, int limitMs) {
  return win::RunMessagesUntil(done, static_cast<DWORD>(limitMs));
}

// One run: produce() sends report n (its send time noted first) at the rate, keys meanwhile;
// the figures into the state's counters and one printed line.
void Run(benchmark::State& state, const char* road, const std::function<void(int)>& produce) {
  Setup& s = TheSetup();
  if (!s.ok) {
    state.SkipWithError("the message-service manager did not start");
    return;
  }
  const int total = kRate * kSeconds;
  std::vector<Clock::time_point> sent(static_cast<std::size_t>(total));
  for (auto _ : state) {
    s.view.sent = &sent;
    s.view.delivery.clear();
    s.view.keys.clear();
    s.view.delivered = 0;
    std::atomic<bool> producing{true};
    std::thread producer([&] {
      const Clock::time_point start = Clock::now();
      for (int n = 0; n < total; ++n) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * n / kRate));
        sent[static_cast<std::size_t>(n)] = Clock::now();
        produce(n);
      }
      producing = false;
    });
    std::thread keys([&] {
      const HWND target = s.view.GetSafeHwnd();
      while (producing) {
        ::PostMessage(target, WM_KEYDOWN, 'A',
                      static_cast<LPARAM>(Clock::now().time_since_epoch().count()));
        std::this_thread::sleep_for(std::chrono::milliseconds(kKeyEveryMs));
      }
    });
    const bool all =
        Pump([&] { return s.view.delivered.load() >= total; }, kSeconds * 1000 + 30000);
    producer.join();
    keys.join();
    Pump([] { return false; }, 100);
    if (!all) {
      state.SkipWithError("not every report arrived");
      return;
    }
  }
  const LatencyFigures d =
      LatencyCounters(state, s.view.delivery, 1, {"reports", "max_ms", "median_ms", "p99_ms"});
  const LatencyFigures k =
      LatencyCounters(state, s.view.keys, 1, {"keys", "key_max_ms", "key_p50_ms", "key_p99_ms"});
  // A median and a p99 are printed over 1,000 samples or more; the largest always, with the count.
  auto percentiles = [](const LatencyFigures& f) {
    return f.percentiles ? "median " + std::to_string(f.p50).substr(0, 6) + " ms, p99 " +
                               std::to_string(f.p99).substr(0, 6) + " ms, "
                         : std::string();
  };
  std::printf(
      "%s: %d reports at %d a second: delivery %smax %.2f ms of %zu (target p99 %.0f ms); key "
      "press %smax %.2f ms of %zu (target under %.0f ms)\n",
      road, total, kRate, percentiles(d).c_str(), d.max, d.count, kTargetP99Ms,
      percentiles(k).c_str(), k.max, k.count, kTargetKeyMs);
  std::fflush(stdout);
}

void BM_ReportsOverTheChannel(benchmark::State& state) {
  Setup& s = TheSetup();
  brokertest::CMemoryMsgLog log;
  tsbroker::CBrokerMsgServer server(
      log,
      [](const std::string& u0, const std::string&, const std::string& t1,
         std::vector<std::string>* accounts, std::string* text) {
        if (t1 != kToken) {
          *text = "token refused";
          return std::string("E103");
        }
        accounts->push_back(u0);
        return std::string();
      },
      tsbroker::CBrokerMsgOptions{});
  std::string error;
  if (!s.ok || !server.Start(&error)) {
    state.SkipWithError(("no message server: " + error).c_str());
    return;
  }
  NXMsgSetAccountBlockSource(&BenchBlock);
  NXMsgConnect(0, kAccount, "tcp://127.0.0.1", server.Port(), 0, "", "", "", "TS1", 1);
  // The subscription's state came: what the log appends is news.
  if (!Pump(
          [] {
            HMSGSYMBOL h = NXGetMsgSymbol("OR", kAccount);
            MsgHeader header{};
            NXGetMsgSymbolHeader(h, &header);
            NXReleaseMsgSymbol(h);
            return header.nRecordLength > 0;
          },
          10000)) {
    state.SkipWithError("the channel did not come up");
    return;
  }
  Run(state, "over the channel", [&](int n) { log.Append("OR", kAccount, Report(n)); });
  NXMsgDisconnect(kAccount, 1);
  Pump([] { return false; }, 100);
}

void BM_ReportsStraightIntoTheStore(benchmark::State& state) {
  Run(state, "peer: straight into the proxy's store", [](int n) {
    const std::string data = Report(n);
    char record[NXM_NOTIFY_RECORD_SIZE] = {};
    NXMPostNotify(NXM_KIND_DYNAMIC, record, sizeof record, data.data(),
                  static_cast<int>(data.size()), nullptr);
  });
}

BENCHMARK(BM_ReportsOverTheChannel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportsStraightIntoTheStore)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "Asia/Taipei", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
