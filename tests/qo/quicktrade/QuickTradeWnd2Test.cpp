// The second-generation quick-trade window on the simulated market: its children, the tabbed
// quick bar (stock tabs first, a tab's kind choosing the bar, the bar's symbol reaching the
// window), the account request without an account, the one-sided cancels and its frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/quicktrade/QTLadderWnd2.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickBarWnd2.h"
#include "qo/quicktrade/QuickTradeFrameDlg2.h"
#include "qo/quicktrade/QuickTradeWnd2.h"
#include "qoStock/StockKey.h"
#include "qoTrade/QuickBar.h"
#include "qoTrade/TradeTypes.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

namespace {

// Drives a live second-generation quick-trade window against a simulated engine, then its frame
// dialog on its own. The probe window notes every polling timer and symbol change before the base
// class acts, so a test can send a notice to the tabbed bar and read in `set` and `symbols` what
// reached the window. The fixture starts the engine before the window exists and stops it only
// after the window is gone. Tests clear `set` before a step whose timers they want to see alone.
class CProbeWnd2 : public CQuickTradeWnd2 {
 public:
  std::vector<UINT> set;
  std::vector<std::string> symbols;
  // The id is noted first and the base still starts the timer, so the polling runs as it does
  // without the probe.
  void SetPollingTimer(UINT nId, UINT nMs) override {
    set.push_back(nId);
    CQuickTradeWnd2::SetPollingTimer(nId, nMs);
  }
  // Noted as "id kind" before the base decides, so a change the base refuses is listed too.
  int ChangeSymbol(const std::string& id, int kind) override {
    symbols.push_back(id + " " + std::to_string(kind));
    return CQuickTradeWnd2::ChangeSymbol(id, kind);
  }
};

class QuickTradeWnd2Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket();
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    // The engine is given the handle of m_engine, so that window must be created first. The macro
    // is needed because a fatal failure inside the helper would only return from the helper.
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
    ASSERT_TRUE(frame.CreateTop(0, 0, 600, 400, WS_POPUP));
    wnd = std::make_unique<CProbeWnd2>();
    ASSERT_TRUE(wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &frame,
                            CQuickTradeWnd2::kControlId));
  }
  // The window goes while the engine still runs, then its frame. The engine's own window is
  // destroyed only after StopSimEngine, since the engine was started with its handle.
  void TearDown() override {
    wnd.reset();
    frame.DestroyWindow();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  // GetWindowRect gives screen coordinates; turned into the parent's client coordinates they can
  // be compared with the layout's numbers.
  CRect ChildRect(CWnd* parent, CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
  }
  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"}, frame{"frame"};
  std::unique_ptr<CProbeWnd2> wnd;
};

}  // namespace

TEST_F(QuickTradeWnd2Test, TheTabbedBarStandsOverTheLadder) {
  EXPECT_EQ(wnd->GetDlgItem(CQuickTradeWnd2::kLadderId), wnd->GetLadderWnd());
  EXPECT_EQ(wnd->GetDlgItem(CQuickTradeWnd2::kQuickBarId), wnd->GetQuickBar());
  wnd->MoveWindow(0, 0, 600, 400);
  // The bar takes 130 pixels over the full width and the ladder the 270 left of 400.
  EXPECT_EQ(ChildRect(wnd.get(), wnd->GetQuickBar()), CRect(0, 0, 600, 130));
  EXPECT_EQ(ChildRect(wnd.get(), wnd->GetLadderWnd()), CRect(0, 130, 600, 400));
  CQuickBarTabWnd2* bar = wnd->GetQuickBar();
  // Measured inside the bar: 20 pixels of tabs and 110 for the inner bar make up its 130.
  EXPECT_EQ(ChildRect(bar, &bar->GetTabs()), CRect(0, 0, 600, 20));
  EXPECT_EQ(ChildRect(bar, bar->GetInner()), CRect(0, 20, 600, 130));
}

TEST_F(QuickTradeWnd2Test, StockTabsComeFirstAndATabsKindChoosesTheBar) {
  CQuickBarTabWnd2* bar = wnd->GetQuickBar();
  ASSERT_EQ(bar->GetTabData().size(), 2u);
  EXPECT_EQ(bar->GetTabData()[0]->strSymbol, "2330.TW");
  EXPECT_EQ(bar->GetTabData()[1]->strSymbol, "1234.TW");
  ASSERT_EQ(bar->GetTabs().GetItemCount(), 2);
  EXPECT_EQ(bar->GetTabs().GetCurSel(), 0);
  CQuickBarBase2* stock = bar->GetInner()->GetCurrentBar();
  ASSERT_NE(stock, nullptr);
  EXPECT_TRUE(stock->IsKindOf(RUNTIME_CLASS(CQTBarStock2)));

  // A futures tab selects the futures bar, which takes the tab's symbol.
  bar->GetTabData()[1]->nKind = DEAL_FUTURE;
  // The tab's data is changed in place before the selection, because selecting the tab is what
  // reads the kind and symbol.
  bar->GetTabData()[1]->strSymbol = "FITX00.TF";
  bar->GetTabs().SetCurSel(1);
  CQuickBarBase2* fut = bar->GetInner()->GetCurrentBar();
  ASSERT_NE(fut, nullptr);
  EXPECT_TRUE(fut->IsKindOf(RUNTIME_CLASS(CQTBarFuture2)));
  // The stock bar is hidden, not destroyed, so the pointer taken before the switch can still be
  // used.
  EXPECT_FALSE(stock->IsWindowVisible());
  // The -1 makes a call that leaves the kind unwritten show up in the check below.
  int kind = -1;
  std::string id;
  ASSERT_TRUE(bar->GetCurrentTab(kind, id));
  EXPECT_EQ(kind, DEAL_FUTURE);
  EXPECT_EQ(id, "FITX00.TF");
}

TEST_F(QuickTradeWnd2Test, TheBarsSymbolBecomesTheWindowsAndTheTabsName) {
  CQuickBarTabWnd2* bar = wnd->GetQuickBar();
  CQuickBarBase2* stock = bar->GetInner()->GetCurrentBar();
  ASSERT_NE(stock, nullptr);
  ASSERT_TRUE(stock->SetSymbol("2330.TW"));
  // The notice carries no symbol, so "2330.TW 0" can only come from what the bar holds.
  bar->GetInner()->SendMessage(QB3_NOTIFY, QB3_NOTIFY_SYMBOL, 0);
  EXPECT_EQ(wnd->symbols, std::vector<std::string>{"2330.TW 0"});
  EXPECT_EQ(wnd->GetSymbolId(), "2330.TW");
  EXPECT_EQ(wnd->set, std::vector<UINT>{CQuickTradeWnd2::kStartTimer});
  // The name travels the other way as well: into the tab's data and onto the tab's caption.
  EXPECT_EQ(bar->GetTabData()[0]->strName, stock->GetSymbolName());
  EXPECT_EQ(bar->GetTabs().GetItem(0)->GetCaption(), stock->GetSymbolName());

  // An account change asks again; a tab update with another account place too.
  wnd->set.clear();
  bar->GetInner()->SendMessage(QB3_NOTIFY, QB3_NOTIFY_ACCOUNT, 0);
  // A copy of the first tab with only i5 and i1 changed, so nothing else can cause the update's
  // effect.
  TabData update = *bar->GetTabData()[0];
  update.i5 = 4;
  update.i1 = 7;
  // The address of a local is enough, as SendMessage returns only after the message is handled.
  bar->SendMessage(QB3_NOTIFY, CQuickBarTabWnd2::kUpdateTab, reinterpret_cast<LPARAM>(&update));
  // One timer comes from the account notice and one from the tab update.
  EXPECT_EQ(wnd->set, (std::vector<UINT>{2, 2}));
  EXPECT_EQ(bar->GetTabData()[0]->i5, 4);
  EXPECT_EQ(bar->GetTabData()[0]->i1, 7);
}

TEST_F(QuickTradeWnd2Test, FrameSettingsApplyAndTheWindowFollowsTheBar) {
  CQTSetting2 settings;
  settings.SetCenterLock(0);
  settings.SetClickMode(0);
  wnd->ApplyFrameSettings(&settings);
  // The checks read the window's own settings, not the object that was passed in.
  EXPECT_EQ(wnd->GetSettings()->GetClickMode(), 0);
  EXPECT_EQ(wnd->GetSettings()->GetCenterLock(), 0);
  wnd->ApplyFrameSettings(nullptr);  // nothing to apply
  EXPECT_EQ(wnd->GetSettings()->GetClickMode(), 0);
}

TEST_F(QuickTradeWnd2Test, WithoutAnAccountNoDialogOpensAndNoBothSidesCancel) {
  CQuickBarTabWnd2* bar = wnd->GetQuickBar();
  EXPECT_EQ(bar->SendMessage(QB3_NOTIFY, CQuickBarTabWnd2::kOpenAccount, 0), 0);
  EXPECT_EQ(bar->GetTrackedDialog(), nullptr);
  // 'N' asks for both sides; without an account it answers 0.
  EXPECT_EQ(wnd->CancelSide('N'), 0);
  EXPECT_EQ(wnd->RequestTrim(), 1) << "the trim only asks again";
  bar->NotifyTradeState(0, 0);
  EXPECT_EQ(bar->ResetBar(), 1);
}

class QuickTradeFrameDlg2Test : public UiTest {};

TEST_F(QuickTradeFrameDlg2Test, TheFrameHoldsTheSecondWindowAndTellsItsClose) {
  CRecordingWnd mgr{"frame manager"};
  ASSERT_TRUE(mgr.CreateTop(0, 0, 10, 10, WS_POPUP));
  {
    // The inner scope ends the dialog before the manager window that it reports to is destroyed.
    CQuickTradeFrameDlg2 dlg(&mgr);
    ASSERT_TRUE(dlg.CreateFrame());
    ASSERT_NE(dlg.GetQuickTradeWnd(), nullptr);
    // The cancel command must leave the frame open; only WM_CLOSE sends the closing notice.
    dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(dlg.GetSafeHwnd());
    dlg.SendMessage(WM_CLOSE, 0, 0);
    // Messages are pumped while waiting, as the notice need not have arrived when SendMessage
    // returns.
    ASSERT_TRUE(PumpUntil([&] { return mgr.Count(QOM_QT_FRAME_CLOSED) == 1; }));
    EXPECT_EQ(dlg.GetBarState(), nullptr);
    dlg.OnLoginChanged("TS1", 0);
    EXPECT_EQ(CQuickTradeFrameDlg2::IsNoticePending(), 1);
  }
  mgr.DestroyWindow();
}
