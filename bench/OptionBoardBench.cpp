// The option board on the simulated market through the engine and the hub, with a chain of 5
// months x 40 strikes (a symbol file of 400 options on the index future besides the built-in
// ones), showing one month: the time the board takes for a quote notice of a contract on screen
// (target 30 us; the market sends some 50 a second), beside the naive road of repainting both
// grids for every notice, and the time of a full repaint of the board and its grids (target
// 5 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "tests/support/TestMainFrameHost.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/Wnd.h"

namespace fs = std::filesystem;

namespace {

// Five months by 40 strikes, with a call and a put at each, give 5 x 40 x 2 = 400 options; the
// setup checks its chain against the same constants.
constexpr int kMonths = 5;
constexpr int kStrikes = 40;
constexpr int kFirstStrike = 20000;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
// The targets are only reported beside the measured figures as counters; a run that misses them
// still ends normally.
constexpr double kNoticeTargetUs = 30;
constexpr double kRepaintTargetMs = 5;
// The board shows the third of the bench's months (April 2027: calls D7, puts P7).
const char* const kShownSeries = "1,2027/04";

// 400 options TXO<strike><month letter>7.TF for February to June 2027 on the index future.
std::string ChainFile() {
  std::string text;
  // Strikes run from 20000 to 20000 + 100 x 39 = 23900 in each month, and the inner loop writes
  // the call before the put.
  for (int m = 0; m < kMonths; ++m)
    for (int i = 0; i < kStrikes; ++i)
      for (bool put : {false, true}) {
        const int strike = kFirstStrike + 100 * i;
        // Calls count months from 'A' and puts from 'M', with February as the second letter. For m
        // = 2 (April) a call gets 'A' + 3 = 'D' and a put 'M' + 3 = 'P', so the call at strike
        // 20100 becomes TXO20100D7.TF.
        const char letter = static_cast<char>((put ? 'M' : 'A') + 1 + m);
        text += "[TXO" + std::to_string(strike) + letter + "7.TF]\n";
        text += "Name=TXO" + std::to_string(strike) + (put ? "P" : "C") + "\n";
        text += "Type=3\nSubType=" + std::string(put ? "2" : "1") + "\nDecimals=1\n";
        text += "Rule=TxOption\nLot=1\nVolume=6000\nTicks=2\nSessions=0845-1345\n";
        text += "Underlying=FITX00.TF\nStrike=" + std::to_string(strike) + "\nRatio=1\n";
        text += "TimeValue=300\nProduct=TXO\n";
      }
  return text;
}

// The engine's notices copied out of the ring and dropped: the bench feeds the board itself.
class CEngineSinkWnd : public CWnd {
 protected:
  // Only the engine's notice is taken here, and its lParam is what MVGetNotify needs to find the
  // entry; every other message goes on to the base class. The aligned buffer has the full notice
  // size, whatever type arrives.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != WM_MV_NOTIFY) return CWnd::OnMessage(message, wParam, lParam, pResult);
    alignas(8) BYTE buffer[MV_NOTIFY_DATA_SIZE] = {};
    int type = MVS_Invalid;
    MVGetNotify(static_cast<int>(lParam), buffer, &type);
    *pResult = 0;
    return TRUE;
  }
};

// The board with its record and colours held here.
class CBenchOptionBoard : public COptionPaneWnd {
 public:
  // The scheme is borrowed, so it must outlive the board. The mode data is put in the record at
  // once because the setup looks it up by the same id before the window exists.
  explicit CBenchOptionBoard(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetModeData(new COptionModeData, COptionModeData::kModeId);
  }
  // The method is const yet hands out a pointer through which the record can be changed, which is
  // why m_record is mutable.
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CColorScheme* GetColors() override { return m_scheme; }

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
};

// Brings up engine, hub and board in that order, each step relying on the one before. Before a
// group of steps its name goes into why, so an early return leaves ok false and why naming the
// place. The destructor runs after a partial start too, so it has to cope with a board or frame
// that was never made.
struct Setup {
  Setup() {
    win::EnsureUiApp();
    library = LoadLibrary("qoVersion.dll");
    if (library) {
      // The earlier resource handle is kept so that the destructor can put it back, which it does
      // only if the library was loaded.
      previous = AfxGetResourceHandle();
      AfxSetResourceHandle(library);
      scheme.LoadColorSets(COLORSET_RESOURCE_ID);
    }
    scheme.SelectStyle(0);
    GetFontMgr2()->Init();
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/qo-optionboard-bench-XXXXXX";
    base = mkdtemp(folder);
    fs::create_directories(base / "Config");
    fs::create_directories(base / "Data");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the engine starts.
    std::ofstream(base / "Config" / "OptionBench.ini") << ChainFile();
    // SymbolFile names the chain file written just above. The market's date, 16 December 2026,
    // lies before the chain's first month, February 2027.
    std::ofstream(base / "Config" / "MVSim.ini")
        << "[Market]\nSeed=7\nDate=20261216\nStartTime=100000\nSpeed=1\n"
           "SymbolFile=OptionBench.ini\n";
    engineWnd.CreateEx(0, "OptionBoardBenchEngine", "engine", WS_POPUP, CRect(0, 0, 10, 10),
                       nullptr, 0);
    hubParent.CreateEx(0, "OptionBoardBenchHub", "hub", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    ConnectionInfo info;
    info.pszPushHost = "127.0.0.1";
    why = "the engine";
    // The chain of && stops at the first call that fails, so no later step runs on an engine that
    // is only partly started.
    ok = MVInit(nullptr, base.c_str(), "", "") && MVInitData("DS", "bench", "TW") &&
         MVSInit(engineWnd.GetSafeHwnd(), 1, "DS", "", 0);
    if (!ok) return;
    MVSetAuth("bench", "", "", "");
    ok = MVDBConnect("sim") && MVRTConnect(&info);
    if (!ok) return;
    why = "the hub";
    hub = std::make_unique<CStockMgr>();
    ok = hub->Create(&hubParent, 1001) && hub->InitData((base / "Data").string());
    if (!ok) return;
    // The global only borrows the hub, which g_setup's unique_ptr owns; the destructor clears it
    // before the hub goes.
    g_pStockMgr = hub.get();
    why = "the board's window";
    board = new CBenchOptionBoard(&scheme);
    auto* settings =
        DYNAMIC_DOWNCAST(COptionModeData, board->GetPaneRecord()->GetModeData(COptionModeData::kModeId));
    settings->ApplyDefaults();
    settings->SetCycleMode(0);
    settings->SetActiveItem(kShownSeries);
    // The grids count their rows only inside a main frame.
    frame = new CTestMainFrameHost;
    frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight));
    ok = board->CreateEx(0, nullptr, "options", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                         frame, 0);
    if (!ok) return;
    board->SetNeedUpdate();
    // The condition is never true, so messages are handled for the whole 200 ms before the chain
    // is counted.
    win::RunMessagesUntil([] { return false; }, 200);
    int contracts = 0;
    // This counts the contracts of all the month groups, not just those of the month shown.
    for (const auto& g : board->GetMonthGroups()) contracts += static_cast<int>(g->owned.size());
    const OptionSeries* series = board->GetSeries();
    why = "the chain: " + std::to_string(contracts) + " contracts, series " +
          (series ? series->label + " of " + std::to_string(series->calls.size()) : "none") +
          ", rows shown " + std::to_string(board->GetVisibleRows());
    // The shown month must have exactly 40 calls, while the total may exceed 2 x 5 x 40 = 400
    // because the built-in options can add to it. At least one visible row is required, so the
    // list of shown contracts is never empty.
    ok = series && series->label == "2027/04" && series->calls.size() == kStrikes &&
         contracts >= 2 * kMonths * kStrikes && board->GetVisibleRows() > 0;
    if (!ok) return;
    // Row r on screen is entry firstRow + r of the series. Each row adds its call and then its
    // put, so 15 visible rows would give 30 ids.
    for (int r = 0; r < board->GetVisibleRows(); ++r) {
      shown.push_back(series->calls[series->firstRow + r]->symbolId);
      shown.push_back(series->puts[series->firstRow + r]->symbolId);
    }
  }
  ~Setup() {
    // A board with a window is deleted by destroying that window, and one whose window was never
    // created has to be deleted directly. It goes before the frame, its parent, while the pointer
    // is still good.
    if (board && board->GetSafeHwnd())
      board->DestroyWindow();
    else
      delete board;
    if (frame) frame->DestroyWindow();
    g_pStockMgr = nullptr;
    hub.reset();
    qoStockFini();
    MVSFini();
    MVRTDisconnect();
    MVDBDisconnect();
    MVFiniData();
    MVFini();
    CMVObjModule::Instance().ResetForTests();
    engineWnd.DestroyWindow();
    hubParent.DestroyWindow();
    GetFontMgr2()->Term();
    if (library) AfxSetResourceHandle(previous);
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be removed does not end the
    // program from within a destructor.
    fs::remove_all(base, ec);
  }

  HMODULE library = nullptr;
  HINSTANCE previous = nullptr;
  CColorScheme scheme;
  fs::path base;
  bool ok = false;
  CEngineSinkWnd engineWnd;
  CWnd hubParent;
  std::unique_ptr<CStockMgr> hub;
  CTestMainFrameHost* frame = nullptr;  // deletes itself with its window
  CBenchOptionBoard* board = nullptr;   // deletes itself with its window
  std::vector<std::string> shown;      // the contracts on screen
  // After a good start this holds the chain's figures, as it is filled before the last check.
  std::string why;                     // the step that failed
};

std::unique_ptr<Setup> g_setup;

// The setup is built once, on first use, and shared by the benchmarks. A failed one is kept as
// well, so later benchmarks skip with the same reason instead of trying again.
Setup* SetupOrSkip(benchmark::State& state) {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  if (!g_setup->ok) {
    state.SkipWithError(("the option board of 5 x 40 contracts on the simulated market: " +
                         g_setup->why)
                            .c_str());
    return nullptr;
  }
  return g_setup.get();
}

// A best-bid change of a contract, as the engine's quote notice carries it.
std::vector<uint8_t> BidNotice(const std::string& id, int value) {
  // The record has the full notice size, with the quote at its front and zeros behind it.
  std::vector<uint8_t> record(MV_NOTIFY_DATA_SIZE, 0);
  NotifySymbolQuote q{};
  // q starts zeroed and at most MV_SYMBOL_ID_SIZE - 1 characters are copied, so the id stays
  // null-terminated even when cut.
  std::strncpy(q.szID, id.c_str(), MV_SYMBOL_ID_SIZE - 1);
  q.nCount = 1;
  q.anFieldID[0] = static_cast<int16_t>(FIELD_BEST_BID);
  q.anValue[0] = value;
  std::memcpy(record.data(), &q, sizeof q);
  return record;
}

void FeedNotices(benchmark::State& state, bool repaintGrids) {
  Setup* s = SetupOrSkip(state);
  if (!s) return;
  size_t next = 0;
  int value = 1000;
  double totalUs = 0;
  int64_t notices = 0;
  for (auto _ : state) {
    // The notice is built before the clock starts, so its allocation and copying are not counted.
    const std::vector<uint8_t> record = BidNotice(s->shown[next], value);
    next = (next + 1) % s->shown.size();
    value = value == 1000 ? 1005 : 1000;
    const auto start = std::chrono::steady_clock::now();
    // SendMessage returns only after the board has handled the notice, so the handling falls
    // inside the timed stretch and the record outlives its use.
    s->board->SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, reinterpret_cast<LPARAM>(record.data()));
    if (repaintGrids) {
      s->board->GetCallGrid().RedrawWindow();
      s->board->GetPutGrid().RedrawWindow();
    }
    const auto end = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(end - start).count();
    // SetIterationTime expects seconds: 30 us is passed as 0.00003.
    state.SetIterationTime(us / 1e6);
    totalUs += us;
    ++notices;
  }
  state.counters["us_per_notice"] = notices ? totalUs / static_cast<double>(notices) : 0;
  state.counters["target_us"] = kNoticeTargetUs;
  state.counters["visible_rows"] = s->board->GetVisibleRows();
}

void BM_VisibleContractNotice(benchmark::State& state) { FeedNotices(state, false); }
// The peer: the same notices, each followed by a repaint of both grids.
void BM_VisibleContractNoticeRepaintingGrids(benchmark::State& state) { FeedNotices(state, true); }

void BM_FullRepaint(benchmark::State& state) {
  Setup* s = SetupOrSkip(state);
  if (!s) return;
  double totalMs = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // RDW_UPDATENOW has the painting done before the call returns, and RDW_ALLCHILDREN takes in
    // the grids; without them the clock could stop before the work was done.
    s->board->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto end = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    state.SetIterationTime(ms / 1e3);
    totalMs += ms;
    ++rounds;
  }
  state.counters["ms_per_repaint"] = rounds ? totalMs / static_cast<double>(rounds) : 0;
  state.counters["target_ms"] = kRepaintTargetMs;
}

// UseManualTime makes the library report the times the loops set themselves, and the fixed counts
// keep it from choosing its own number of rounds.
BENCHMARK(BM_VisibleContractNotice)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisibleContractNoticeRepaintingGrids)
    ->UseManualTime()
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a value already set outside. Both variables are set before the first
  // benchmark builds the setup, which starts the UI application.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TZ", "Asia/Taipei", 0);
  tzset();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The setup is torn down here, while main still runs, rather than among the destructors of
  // static objects at exit.
  g_setup.reset();
  benchmark::Shutdown();
  return 0;
}
