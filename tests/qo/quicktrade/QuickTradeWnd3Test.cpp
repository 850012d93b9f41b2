// The third-generation quick-trade window with its real children: where they go, the keys it
// takes, a symbol change (also to the current symbol, over the simulated market), a log-out,
// and its polling stopping when it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "qo/quicktrade/QTLadderWnd3.h"
#include "qo/quicktrade/QTProductListWnd3.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickBarWnd3.h"
#include "qo/quicktrade/QuickTradeWnd3.h"
#include "qoStock/StockKey.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

namespace {

// The window with its polling timers recorded (they still run).
class CTimerProbeWnd : public CQuickTradeWnd3 {
 public:
  // Filled in call order, so a test can check the sequence of timers as well as their ids.
  std::vector<UINT> set, killed;
  void SetPollingTimer(UINT nId, UINT nMs) override {
    set.push_back(nId);
    CQuickTradeWnd3::SetPollingTimer(nId, nMs);
  }
  // Noted before the base runs, so a kill is listed whether or not that timer was running.
  void KillPollingTimer(UINT nId) override {
    killed.push_back(nId);
    CQuickTradeWnd3::KillPollingTimer(nId);
  }
};

class QuickTradeWnd3Test : public UiTest {
 protected:
  // No engine is started for this fixture, so its tests need no market data. The window starts at
  // 10 by 10, and a test that checks the layout sizes it itself.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(frame.CreateTop(0, 0, 520, 420, WS_POPUP));
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame,
                           CQuickTradeWnd3::kControlId));
  }
  void TearDown() override {
    // One test destroys the window itself, so the handle is checked first. Destroying it here,
    // while the object is whole, also keeps the overridden timer functions in reach.
    if (wnd.GetSafeHwnd()) wnd.DestroyWindow();
    frame.DestroyWindow();
  }
  // Screen coordinates turned into the window's own, to match the layout's numbers.
  CRect ChildRect(CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    wnd.ScreenToClient(&r);
    return r;
  }
  CRecordingWnd frame{"frame"};
  CTimerProbeWnd wnd;
};

}  // namespace

TEST_F(QuickTradeWnd3Test, TheChildrenAreMadeWithTheirIds) {
  ASSERT_NE(wnd.GetLadderWnd(), nullptr);
  ASSERT_NE(wnd.GetProductList(), nullptr);
  ASSERT_NE(wnd.GetQuickBar(), nullptr);
  EXPECT_EQ(wnd.GetDlgItem(CQuickTradeWnd3::kLadderId), wnd.GetLadderWnd());
  EXPECT_EQ(wnd.GetDlgItem(CQuickTradeWnd3::kProductListId), wnd.GetProductList());
  EXPECT_EQ(wnd.GetDlgItem(CQuickTradeWnd3::kQuickBarId), wnd.GetQuickBar());
  ASSERT_NE(wnd.GetSettings(), nullptr);
  ASSERT_NE(wnd.GetBarState(), nullptr);
  EXPECT_TRUE(wnd.GetSymbolId().empty()) << "no symbol before the first change";
}

TEST_F(QuickTradeWnd3Test, FiveHundredPixelsGiveTheLadderThreeFiftyAndTheListOneFifty) {
  CQTSetting3 settings;
  settings.SetSizeMode(0);
  // Size mode 0 gives the 80 pixel bar. It is set before the move, because the move is what lays
  // the children out.
  wnd.ApplySettings(&settings, 0);
  wnd.GetBarState()->SetProductListShown(1);
  wnd.MoveWindow(0, 0, 500, 400);
  EXPECT_EQ(ChildRect(wnd.GetQuickBar()), CRect(0, 0, 500, 80));
  EXPECT_EQ(ChildRect(wnd.GetLadderWnd()), CRect(0, 80, 350, 400));
  EXPECT_EQ(ChildRect(wnd.GetProductList()), CRect(350, 80, 500, 400));

  // The shown flag alone is changed; the next move applies it. The list then keeps its last
  // rectangle, while the ladder grows over the full 400.
  wnd.GetBarState()->SetProductListShown(0);
  wnd.MoveWindow(0, 0, 400, 300);
  EXPECT_EQ(ChildRect(wnd.GetLadderWnd()), CRect(0, 80, 400, 300)) << "the ladder takes it all";
  EXPECT_EQ(ChildRect(wnd.GetProductList()), CRect(350, 80, 500, 400)) << "the list stays";
}

TEST_F(QuickTradeWnd3Test, EscClosesTheFrameAndInsertRestartsThePollingFromModeZero) {
  wnd.SetFocus();
  // The message is built by hand and passed straight in, so the test needs no real key press.
  MSG esc{wnd.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  wnd.PreTranslateMessage(&esc);
  EXPECT_EQ(frame.Count(WM_CLOSE), 1);

  EXPECT_EQ(wnd.GetPolling().GetQueryMode(CQuickTradePolling::kOrders), 1);
  // Drops the timers noted before, so that only those started by the Insert key are compared.
  wnd.set.clear();
  MSG insert{wnd.GetSafeHwnd(), WM_KEYDOWN, VK_INSERT, 0, 0, {0, 0}};
  wnd.PreTranslateMessage(&insert);
  // Both queries go back from mode 1 to mode 0, and their start timers are set in the order
  // orders, then positions.
  EXPECT_EQ(wnd.GetPolling().GetQueryMode(CQuickTradePolling::kOrders), 0);
  EXPECT_EQ(wnd.GetPolling().GetQueryMode(CQuickTradePolling::kPositions), 0);
  EXPECT_EQ(wnd.set, (std::vector<UINT>{CQuickTradePolling::kOrdersStartTimer,
                                         CQuickTradePolling::kPositionsStartTimer}));

  // A key for another window passes by.
  MSG other{frame.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  wnd.PreTranslateMessage(&other);
  EXPECT_EQ(frame.Count(WM_CLOSE), 1);
  // 0 tells that the key was not taken.
  EXPECT_EQ(wnd.HandleKey('A'), 0);
}

TEST_F(QuickTradeWnd3Test, HomeTogglesTheLaddersCentring) {
  // The ladder's button reaches its host through a posted message.
  const int before = wnd.GetBarState()->GetCenterFlag();
  EXPECT_EQ(wnd.HandleKey(VK_HOME), 1);
  // The first press must have arrived before the second is sent; otherwise the final check could
  // pass with neither of them handled.
  EXPECT_TRUE(PumpUntil([&] { return wnd.GetBarState()->GetCenterFlag() != before; }));
  wnd.HandleKey(VK_HOME);
  EXPECT_TRUE(PumpUntil([&] { return wnd.GetBarState()->GetCenterFlag() == before; }));
}

TEST_F(QuickTradeWnd3Test, AnEmptyOrUnknownSymbolIsRefusedAndTheCurrentOneStartsNoQuery) {
  // An empty id is refused before anything is noted as the symbol.
  EXPECT_EQ(wnd.ChangeSymbol("", 1), 0);
  wnd.set.clear();
  // The refused change returns 0, sets no timer and leaves the symbol empty.
  EXPECT_EQ(wnd.ChangeSymbol("NOSUCH.TF", 1), 0);
  EXPECT_TRUE(wnd.set.empty());
  EXPECT_TRUE(wnd.GetSymbolId().empty());
}

TEST_F(QuickTradeWnd3Test, ALogOutLeavesNoSymbolAndAnEmptyBook) {
  // The second argument of 0 reports the log-out. No symbol was chosen before, so this also covers
  // a log-out with nothing to clear.
  wnd.OnLoginChanged("TS1", 0);
  EXPECT_TRUE(wnd.GetSymbolId().empty());
  EXPECT_EQ(wnd.GetPolling().Book().LevelCount(), 0u);
  EXPECT_TRUE(wnd.GetPolling().Book().Positions().empty());
}

TEST_F(QuickTradeWnd3Test, ClosingTheWindowStopsItsPolling) {
  // Starts the queries, so that the closing has something to stop.
  wnd.Requery();
  wnd.killed.clear();
  wnd.DestroyWindow();
  // A sorted copy is compared, as the order of the kills does not matter; each of the four timers
  // must be killed exactly once.
  std::vector<UINT> killed = wnd.killed;
  std::sort(killed.begin(), killed.end());
  EXPECT_EQ(killed, (std::vector<UINT>{1, 2, 3, 4})) << "no query starts or times out afterwards";
  EXPECT_FALSE(wnd.GetPolling().HasPendingRequest(CQuickTradePolling::kOrders));
  EXPECT_FALSE(wnd.GetPolling().HasPendingRequest(CQuickTradePolling::kPositions));
  // The getter must return null afterwards, not a pointer to a window that is gone.
  EXPECT_EQ(wnd.GetLadderWnd(), nullptr) << "the children went with it";
}

// Over the simulated market: a symbol the engine knows is taken once, and taking it again
// changes nothing and starts no query.
class QuickTradeWnd3MarketTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    base = PrepareSimMarket();
    // Set before the window is created and the engine started, so no early message misses it. It
    // answers true for WM_MV_NOTIFY alone.
    engine.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(engine.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engine.GetSafeHwnd()));
    ASSERT_TRUE(frame.CreateTop(0, 0, 520, 420, WS_POPUP));
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &frame,
                           CQuickTradeWnd3::kControlId));
  }
  // The window and its frame go before the market data is closed and the engine stopped; the
  // engine's window outlives the engine that was given its handle.
  void TearDown() override {
    if (wnd.GetSafeHwnd()) wnd.DestroyWindow();
    frame.DestroyWindow();
    qoStockFini();
    StopSimEngine();
    engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  std::filesystem::path base;
  CRecordingWnd engine{"engine"};
  CRecordingWnd frame{"frame"};
  CTimerProbeWnd wnd;
};

TEST_F(QuickTradeWnd3MarketTest, TheCurrentSymbolAgainChangesNothingAndStartsNoQuery) {
  // Timers from creating the window are dropped, so the comparison sees those of the symbol change
  // alone.
  wnd.set.clear();
  ASSERT_EQ(wnd.ChangeSymbol("FITX00.TF", 1), 1);
  EXPECT_EQ(wnd.GetSymbolId(), "FITX00.TF");
  EXPECT_EQ(wnd.set, (std::vector<UINT>{CQuickTradePolling::kOrdersStartTimer,
                                         CQuickTradePolling::kPositionsStartTimer}));
  // The bar's state remembers the symbol as the last one used, apart from the window's own copy.
  std::string last;
  int kind = 0;
  wnd.GetBarState()->GetLastSymbol(last, kind);
  EXPECT_EQ(last, "FITX00.TF");

  wnd.set.clear();
  // Taking the same symbol again still answers 1, so the return value alone does not tell whether
  // a query was started.
  EXPECT_EQ(wnd.ChangeSymbol("FITX00.TF", 1), 1);
  EXPECT_TRUE(wnd.set.empty()) << "no query for the symbol it trades already";
  EXPECT_EQ(wnd.GetSymbolId(), "FITX00.TF");
}
