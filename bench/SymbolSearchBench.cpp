// Symbol search as the user types into the edition's symbol box, over the simulated market's
// master of N symbols (--symbols=N, 5,000 unless given), offscreen, through the real engine and
// the hub: what each keystroke costs the UI thread (the typing, the search's start when the
// typing pauses, the result's fill and the drop-down's repaint), while the searches run on the
// program's task pool and a result for a text the user has typed on from is dropped. Its peer,
// in the same run: the same keystrokes searched on the UI thread itself. The target: p99 <= 2 ms
// per keystroke.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LatencyFigures.h"
#include "qo/base/Messages.h"
#include "qo/frame/OZMSymbolComboBox.h"
#include "qo/frame/SymbolSearchTask.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/TaskThreadPool.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVProxy2/MVProxy.h"
#include "tests/support/TestMainFrameHost.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/ToolBar.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace fs = std::filesystem;

namespace {

int g_symbols = 5000;

// What the user types, one word after another, a key at a time: codes of the built-in and of
// the generated symbols, a name, a short prefix that matches thousands, an exchange-side code.
const char* const kWords[] = {"2330", "7123", "台積", "0050", "2", "1101", "7", ".2317",
                              "8069", "0700", "9",    "5347", "3", "2454", "77"};

int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The engine on a simulated market of N symbols, the hub, the task pool, and a main frame with
// the edition's symbol box on a toolbar, 50 recent symbols and the user's exchange order.
// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
struct Setup {
  Setup() {
    win::EnsureUiApp();
    library = LoadLibrary("qoVersion.dll");
    if (library) AfxSetResourceHandle(library);
    char folder[] = "/tmp/qo-symsearch-bench-XXXXXX";
    base = mkdtemp(folder);
    fs::create_directories(base / "Config");
    fs::create_directories(base / "lists");
    std::ofstream(base / "Config" / "MVSim.ini")
        << "[Market]\nSeed=11\nDate=20261216\nStartTime=090100\nSpeed=1\nSymbols=" << g_symbols
        << "\n";
    engineWnd.CreateEx(0, nullptr, "engine", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    ConnectionInfo info;
    ok = MVInit(nullptr, base.c_str(), "", "") && MVInitData("DS", "bench", "TW") &&
         MVSInit(engineWnd.GetSafeHwnd(), 1, "DS", "", 0);
    if (!ok) return;
    MVSetAuth("bench", "", "", "");
    ok = MVDBConnect("sim") && MVRTConnect(&info);
    hubParent.CreateEx(0, nullptr, "hub", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    hub = std::make_unique<CStockMgr>();
    hub->Create(&hubParent, 1001);
    ok = ok && hub->InitData((base / "lists").string());
    g_pStockMgr = hub.get();
    ok = ok && g_pClientSyncThreadPool->Start(1, 24, 1024);

    // Recent symbols: the first 50 of the table.
    CRecentSymbols& recent = *GetRecentSymbols();
    recent.Clear();
    std::vector<const SymbolTableEntry*> entries = hub->GetSymbolTableMgr()->GetEntries();
    for (size_t i = 0; i < entries.size() && i < 50; ++i) recent.Add(entries[i]->info.szID);
    GetSysParam()->SetUserDefExch({1, 2, 7});
    GetSysParam()->SetRemRecentSymbol(1);

    frame = new CTestMainFrameHost;
    frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 900));
    frame->InitCommandBars();
    CXTPToolBar* bar = frame->GetCommandBars()->Add("Symbol", xtpBarTop);
    box = new COZMSymbolComboBox(frame);
    bar->GetControls()->Add(box, 5013);
    box->SetFlags(xtpFlagManualUpdate);
    box->SetDropDownListStyle(FALSE);
    box->SetDropDownItemCount(20);
    box->SetWidth(160);
    frame->RecalcLayout();
    win::RunMessagesFor(100);
    edit = box->GetOZMEdit();
    ok = ok && edit && edit->GetSafeHwnd();
    if (!ok) return;
    edit->SetFocus();
    win::RunMessagesFor(50);
  }
  ~Setup() {
    g_pClientSyncThreadPool->Stop();
    GetRecentSymbols()->Clear();
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    MVSFini();
    MVRTDisconnect();
    MVDBDisconnect();
    MVFiniData();
    MVFini();
    g_pStockMgr = nullptr;
    hub.reset();
    hubParent.DestroyWindow();
    engineWnd.DestroyWindow();
    std::error_code ec;
    fs::remove_all(base, ec);
  }

  // One key typed into the focused edit, as the desktop delivers it.
  static void TypeKey(char c) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(static_cast<unsigned char>(c));
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
  }
  // Empties the edit and lets the box search the empty text (not measured), so that the
  // box's own typing-pause timer finds nothing new to search while the next word is typed.
  void Clear() {
    edit->SetWindowText("");
    edit->SendMessage(WM_TIMER, COZMSymbolEdit::kSearchTimer, 0);
    win::RunMessagesUntil([&] { return edit->GetPendingCount() == 0; }, 30000);
  }
  void Repaint() {
    if (CSymbolListBox* list = box->GetSymbolList()->GetListBox()) {
      list->Invalidate();
      list->UpdateWindow();
    }
  }

  HMODULE library = nullptr;
  fs::path base;
  bool ok = false;
  CWnd engineWnd;
  CWnd hubParent;
  std::unique_ptr<CStockMgr> hub;
  CTestMainFrameHost* frame = nullptr;  // deletes itself with its window
  COZMSymbolComboBox* box = nullptr;    // the toolbar's
  COZMSymbolEdit* edit = nullptr;
};
#pragma GCC diagnostic pop

std::unique_ptr<Setup> g_setup;

Setup* GetSetup(benchmark::State& state) {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  if (!g_setup->ok) {
    state.SkipWithError("the engine, the hub or the box did not start");
    return nullptr;
  }
  return g_setup.get();
}

// UTF-8 text split into the characters the user types (one key per character).
std::vector<std::string> Keys(const std::string& word) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < word.size();) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    keys.push_back(word.substr(i, n));
    i += n;
  }
  return keys;
}

void TypeKeyText(const std::string& key) {
  if (key.size() == 1) {
    Setup::TypeKey(key[0]);
    return;
  }
  // A CJK character: the input method's commit, as one key.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(key.data());
  char32_t cp = p[0] & (key.size() == 2 ? 0x1F : key.size() == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < key.size(); ++i) cp = (cp << 6) | (p[i] & 0x3F);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wScan = in[1].ki.wScan = static_cast<WORD>(cp);
  in[0].ki.dwFlags = KEYEVENTF_UNICODE;
  in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
}

// The UI thread's work for the keys of one pass over the words, searched on the pool.
struct PoolPass {
  std::vector<int64_t> perKey;      // typing + search start + own result, per keystroke
  std::vector<int64_t> perHandler;  // each of those alone
  int64_t applied = 0;
  int64_t dropped = 0;
  int64_t found = 0;
};

// Every key of every word: the typing's handling, then the typing pause's search start (the
// handler of timer 1001, run at once instead of after a second), then whatever results have
// come back by the next key; after each word every search left answers. A keystroke's cost is
// its typing, its search start and the handling of its own result (applied, or dropped when
// the user had typed on), each timed in the UI thread's CPU time, the drop-down's repaint
// included.
void RunPoolPass(Setup& s, PoolPass& pass) {
  const HWND hEdit = s.edit->GetSafeHwnd();
  for (const char* word : kWords) {
    s.Clear();
    // The cost of each keystroke so far, in the order of their searches (the pool answers them
    // in that order).
    std::vector<int64_t> keyCost;
    size_t answered = 0;
    // The results are taken from the queue here (not by the message loop, which would hand
    // them to the edit unmeasured), waiting for each without running other messages.
    auto handleResults = [&](bool wait) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (answered < keyCost.size()) {
        MSG msg{};
        if (!::PeekMessage(&msg, hEdit, QOM_SYMBOL_SEARCH_RESULT, QOM_SYMBOL_SEARCH_RESULT,
                           PM_REMOVE)) {
          if (!wait || std::chrono::steady_clock::now() > limit) return;
          std::this_thread::sleep_for(std::chrono::microseconds(100));
          continue;
        }
        auto* result = reinterpret_cast<CSymbolSearchResult*>(msg.wParam);
        const bool current = win::EqualNoCase(result->GetText(), s.edit->GetLastSearched());
        (current ? pass.applied : pass.dropped) += 1;
        if (current) pass.found += static_cast<int64_t>(result->GetSymbols().size());
        const int64_t t0 = ThreadCpuNs();
        s.edit->SendMessage(msg.message, msg.wParam, msg.lParam);  // its dispatch
        s.Repaint();
        const int64_t t = ThreadCpuNs() - t0;
        pass.perHandler.push_back(t);
        keyCost[answered++] += t;
      }
    };
    for (const std::string& key : Keys(word)) {
      const int64_t t0 = ThreadCpuNs();
      TypeKeyText(key);
      s.Repaint();
      const int64_t t1 = ThreadCpuNs();
      s.edit->SendMessage(WM_TIMER, COZMSymbolEdit::kSearchTimer, 0);
      s.Repaint();
      const int64_t t2 = ThreadCpuNs();
      pass.perHandler.push_back(t1 - t0);
      pass.perHandler.push_back(t2 - t1);
      keyCost.push_back(t2 - t0);
      handleResults(false);
    }
    handleResults(true);
    pass.perKey.insert(pass.perKey.end(), keyCost.begin(), keyCost.end());
  }
}

// The cold pass: the first keys after start-up make the drop-down's window and the fonts'
// glyphs once; its first keystroke is reported apart, the pass itself is not measured.
double g_coldFirstKeyMs = -1;

void WarmUp(Setup& s) {
  if (g_coldFirstKeyMs >= 0) return;
  PoolPass cold;
  RunPoolPass(s, cold);
  g_coldFirstKeyMs = cold.perKey.empty() ? 0 : static_cast<double>(cold.perKey.front()) / 1e6;
}

void BM_TypingWithSearchOnThePool(benchmark::State& state) {
  Setup* s = GetSetup(state);
  if (!s) return;
  WarmUp(*s);
  PoolPass pass;
  for (auto _ : state) RunPoolPass(*s, pass);
  state.counters["keys"] = static_cast<double>(pass.perKey.size());
  state.counters["results_applied"] = static_cast<double>(pass.applied);
  state.counters["results_dropped"] = static_cast<double>(pass.dropped);
  state.counters["symbols_found"] = static_cast<double>(pass.found);
  state.counters["cold_first_key_ms"] = g_coldFirstKeyMs;
  LatencyCounters(state, pass.perHandler, 1e6,
                  {"handler_samples", "handler_max_ms", "handler_p50_ms", "handler_p99_ms"});
  LatencyCounters(state, pass.perKey, 1e6,
                  {"key_samples", "key_max_ms", "key_p50_ms", "key_p99_ms"});
  state.counters["symbols"] = g_symbols;
  state.SetLabel("target key_p99 <= 2 ms on the UI thread; peer: BM_TypingWithSearchOnTheUiThread");
}
BENCHMARK(BM_TypingWithSearchOnThePool)->Iterations(5)->Unit(benchmark::kMillisecond);

// The peer: the same keys, each searched on the UI thread itself (the search the pool would
// run, then its result's fill and the repaint).
void BM_TypingWithSearchOnTheUiThread(benchmark::State& state) {
  Setup* s = GetSetup(state);
  if (!s) return;
  WarmUp(*s);
  std::vector<int64_t> perKey;
  IStockMgrLink* hub = s->hub.get();
  for (auto _ : state) {
    for (const char* word : kWords) {
      s->Clear();
      std::string typed;
      for (const std::string& key : Keys(word)) {
        typed += key;
        const int64_t t0 = ThreadCpuNs();
        TypeKeyText(key);
        CSymbolSearchTask task(nullptr, typed, hub->GetSymbolListMgr(), hub->GetSymbolTableMgr(),
                               COZMSymbolEdit::kSearchLimit);
        s->edit->FillSearchResult(typed, task.Search());
        s->Repaint();
        perKey.push_back(ThreadCpuNs() - t0);
      }
    }
  }
  state.counters["keys"] = static_cast<double>(perKey.size());
  LatencyCounters(state, perKey, 1e6, {"key_samples", "key_max_ms", "key_p50_ms", "key_p99_ms"});
  state.counters["symbols"] = g_symbols;
  state.SetLabel("peer of BM_TypingWithSearchOnThePool: the search on the UI thread");
}
BENCHMARK(BM_TypingWithSearchOnTheUiThread)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "Asia/Taipei", 0);
  // --symbols=N: the market's symbol count (the benchmark library would refuse the flag).
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--symbols=", 10) == 0)
      g_symbols = std::clamp(std::atoi(argv[i] + 10), 1, 30000);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("symbols", std::to_string(g_symbols));
  benchmark::RunSpecifiedBenchmarks();
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
