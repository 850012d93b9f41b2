// The first-generation quick-trade window with its real children on the simulated market: where
// they go, the agents it gives them and takes back, the product selector's column toggled, the
// quick bar's notices reaching the window through its agents, and its frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/quicktrade/EarlierLadderCtrl.h"
#include "qo/quicktrade/PriceLadderRules.h"
#include "qo/quicktrade/QTLadderWnd.h"
#include "qo/quicktrade/QTProductListWnd.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickBarWnd.h"
#include "qo/quicktrade/QuickTradeFrameDlg.h"
#include "qo/quicktrade/QuickTradeWnd.h"
#include "qoStock/StockKey.h"
#include "qoTrade/QuickBar.h"
#include "qoTrade/TradeTypes.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/CmdUI.h"
#include "win/Module.h"

namespace {

// The window with its polling timers and symbol changes recorded (they still run).
class CProbeQuickTradeWnd1 : public CQuickTradeWnd {
 public:
  // Holds the timer ids in the order they were set, so a test can tell which queries a notice
  // started.
  std::vector<UINT> set;
  std::vector<std::string> symbols;
  void SetPollingTimer(UINT nId, UINT nMs) override {
    set.push_back(nId);
    CQuickTradeWnd::SetPollingTimer(nId, nMs);
  }
  // The text joins id and market kind, so one comparison covers both; refused changes are noted
  // too.
  int ChangeSymbol(const std::string& id, int kind) override {
    symbols.push_back(id + " " + std::to_string(kind));
    return CQuickTradeWnd::ChangeSymbol(id, kind);
  }
};

class QuickTradeWndTest : public UiTest {
 protected:
  // The engine window comes first because the engine is started with its handle, and the
  // quick-trade window last because its children use the market. It is only 10 by 10 until a test
  // sizes it.
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket();
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
    ASSERT_TRUE(frame.CreateTop(0, 0, 600, 400));
    wnd = std::make_unique<CProbeQuickTradeWnd1>();
    ASSERT_TRUE(wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame,
                            CQuickTradeWnd::kControlId));
  }
  // Runs from the inside out: the window, its frame, the market data, the engine and then the
  // engine's window. The module is reset for the next test at the end.
  void TearDown() override {
    wnd.reset();
    frame.DestroyWindow();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  // Gives a child's place in the window's client coordinates, whatever the frame's position on the
  // screen.
  CRect ChildRect(CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    wnd->ScreenToClient(&r);
    return r;
  }
  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"}, frame{"frame"};
  std::unique_ptr<CProbeQuickTradeWnd1> wnd;
};

}  // namespace

TEST_F(QuickTradeWndTest, TheChildrenGoWhereTheirIdsAndTheLayoutSay) {
  ASSERT_NE(wnd->GetLadderWnd(), nullptr);
  EXPECT_EQ(wnd->GetDlgItem(CQuickTradeWnd::kLadderId), wnd->GetLadderWnd());
  EXPECT_EQ(wnd->GetDlgItem(CQuickTradeWnd::kSelectorId), wnd->GetSelector());
  EXPECT_EQ(wnd->GetDlgItem(CQuickTradeWnd::kQuickBarId), wnd->GetQuickBar());
  wnd->MoveWindow(0, 0, 600, 400);
  // The bar takes 70 pixels of height. Below it the selector has a fixed 170 at the right, so the
  // ladder ends at 600 - 170 = 430.
  EXPECT_EQ(ChildRect(wnd->GetQuickBar()), CRect(0, 0, 600, 70));
  EXPECT_EQ(ChildRect(wnd->GetLadderWnd()), CRect(0, 70, 430, 400));
  EXPECT_EQ(ChildRect(wnd->GetSelector()), CRect(430, 70, 600, 400));
}

TEST_F(QuickTradeWndTest, AChildGoingFirstTakesExactlyItsAgentsAlong) {
  // Two for the ladder, two for the quick bar, three for the selector.
  EXPECT_EQ(wnd->GetAgentCount(), 7);
  ASSERT_NE(wnd->GetLadderWnd()->GetAgents(), nullptr);
  EXPECT_EQ(wnd->GetLadderWnd()->GetAgents()->GetCount(), 2);
  // The bar's own two agents go with it, leaving 7 - 2 = 5; the ladder's and the selector's must
  // stay.
  wnd->GetQuickBar()->DestroyWindow();
  EXPECT_EQ(wnd->GetAgentCount(), 5);
  // The window's end finishes the rest; the children still holding them drop them.
  wnd->DestroyWindow();
  EXPECT_EQ(wnd->GetAgentCount(), 0);
}

TEST_F(QuickTradeWndTest, TheSelectorColumnIsGivenBackWhenShownAgain) {
  // The toggle changes the frame's width, so the frame is given a known size first.
  frame.MoveWindow(0, 0, 600, 400);
  ASSERT_TRUE(wnd->GetSelector()->IsWindowVisible());
  EXPECT_EQ(wnd->ToggleProductList(0), 1);
  CRect r;
  frame.GetWindowRect(&r);
  // The frame loses exactly the selector's column: 600 - 170 = 430.
  EXPECT_EQ(r.Width(), 430);
  EXPECT_FALSE(wnd->GetSelector()->IsWindowVisible());
  wnd->ToggleProductList(0);
  frame.GetWindowRect(&r);
  // The whole size is compared, so a toggle that changed the height would fail as well.
  EXPECT_EQ(r.Size(), CSize(600, 400));
  EXPECT_TRUE(wnd->GetSelector()->IsWindowVisible());
}

TEST_F(QuickTradeWndTest, SettingsReachTheLadderTheBarAndTheLockBox) {
  CQTSetting settings;
  // Two quantities are enough to show that the bar takes the list as given, in its order.
  settings.SetQuantities({3, 5});
  settings.SetCenterLock(1);
  settings.SetClickMode(0);
  ASSERT_EQ(wnd->ApplySettings(&settings, 0), 1);
  EXPECT_EQ(wnd->GetQuickBar()->GetQuantities(), (std::vector<UINT>{3, 5}));
  // The centre lock of the settings appears as the check box in the selector, and it must follow
  // in both directions.
  EXPECT_EQ(wnd->GetSelector()->IsLockChecked(), 1);
  settings.SetCenterLock(0);
  wnd->ApplySettings(&settings, 0);
  EXPECT_EQ(wnd->GetSelector()->IsLockChecked(), 0);
}

TEST_F(QuickTradeWndTest, TheQuickBarsNoticesReachTheWindowThroughItsAgents) {
  CQuickBarWnd* bar = wnd->GetQuickBar();
  // The current bar comes back as a more general type, and the cast gives access to its symbol.
  auto* fut = dynamic_cast<CQuickBarBase*>(bar->GetCurrentBar());
  ASSERT_NE(fut, nullptr);
  EXPECT_TRUE(fut->IsKindOf(RUNTIME_CLASS(CQTBarFut)));
  std::string id, name;
  ASSERT_TRUE(fut->GetSymbol(id, name));
  EXPECT_EQ(id, "FITX00.TF");

  // The symbol notice: the futures slot gives market kind 1.
  bar->SendMessage(QB3_NOTIFY, QB3_NOTIFY_SYMBOL, 0);
  EXPECT_EQ(wnd->symbols, std::vector<std::string>{"FITX00.TF 1"});
  EXPECT_EQ(wnd->GetSymbolId(), "FITX00.TF");

  // A value change starts no query; an account change starts both.
  wnd->set.clear();
  bar->SendMessage(QB3_NOTIFY, QB3_NOTIFY_VALUES, 0);
  EXPECT_TRUE(wnd->set.empty());
  bar->SendMessage(QB3_NOTIFY, QB3_NOTIFY_ACCOUNT, 0);
  EXPECT_EQ(wnd->set, (std::vector<UINT>{3, 4}));

  // Market kind 3 changes nothing; the empty slot hides the bar and shows none.
  EXPECT_EQ(bar->ChangeSymbol(3, "TXO22600L6.TF"), 0);
  EXPECT_EQ(bar->GetCurrentSlot(), 0);
  // This command hides the futures bar, yet the current slot still reads 0, so the slot number
  // alone does not tell whether a bar is visible.
  bar->SendMessage(WM_COMMAND, CQuickBarWnd::kLastCommand, 0);
  EXPECT_FALSE(fut->IsWindowVisible());
  EXPECT_EQ(bar->GetCurrentSlot(), 0);
  // Kind 2 is taken and switches to the option bar; the next symbol notice then reports kind 2
  // with the option's id.
  EXPECT_EQ(bar->ChangeSymbol(2, "TXO22600L6.TF"), 1);
  EXPECT_TRUE(bar->GetCurrentBar()->IsKindOf(RUNTIME_CLASS(CQTBarOpt)));
  wnd->symbols.clear();
  bar->SendMessage(QB3_NOTIFY, QB3_NOTIFY_SYMBOL, 0);
  EXPECT_EQ(wnd->symbols, std::vector<std::string>{"TXO22600L6.TF 2"});

  // The list button toggles the selector; without the window's agents it answers 0.
  EXPECT_EQ(bar->SendMessage(QB3_TOGGLE_LIST, 0, 0), 1);
  EXPECT_FALSE(wnd->GetSelector()->IsWindowVisible());
  // A bar made outside a quick-trade window has been given no agents, so nobody answers its
  // request.
  CQuickBarWnd lone;
  ASSERT_TRUE(lone.Create(nullptr, "", WS_CHILD, CRect(0, 0, 300, 70), &frame, 99));
  EXPECT_EQ(lone.SendMessage(QB3_TOGGLE_LIST, 0, 0), 0);
  // The local bar's window is destroyed while the object and its parent frame both still exist.
  lone.DestroyWindow();
}

TEST_F(QuickTradeWndTest, TheLaddersStripsAreTheEarlierOnesAndAStepEndsTheCentring) {
  // The cast doubles as a check that this window uses the earlier ladder control.
  auto* ctrl = dynamic_cast<CEarlierLadderCtrl*>(wnd->GetLadderWnd()->GetLadderCtrl());
  ASSERT_NE(ctrl, nullptr);
  for (int id : {kLadderBtnCentre, kLadderBtnBuyAtBid, kLadderBtnSellAtAsk})
    EXPECT_FALSE(ctrl->GetLadderButton(id)->IsWindowVisible()) << id;
  CXTButton* up = ctrl->GetStepButton(kLadderBtnUp5);
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->IsWindowVisible());
  std::string text;
  ctrl->GetLadderButton(kLadderBtnBid)->GetWindowText(text);
  // The text is compared with the loaded string resource, so the test does not depend on its
  // wording.
  EXPECT_EQ(text, win::LoadStringText(CEarlierLadderCtrl::kTextMarketBuy));

  CQTSetting settings;
  settings.SetCenterLock(1);
  wnd->ApplySettings(&settings, 0);
  EXPECT_TRUE(wnd->GetLadderWnd()->IsCentred());
  // Centred, the scroll bar does nothing and keeps the centring.
  wnd->MoveWindow(0, 0, 600, 400);
  // The ladder needs a symbol before it has rows to scroll.
  ASSERT_EQ(wnd->ChangeSymbol("FITX00.TF", 1), 1);
  PumpPosted();
  // There must be more than five rows beyond the page; with too few, an unmoved top row would
  // prove nothing about the scroll bar being ignored.
  ASSERT_GT(ctrl->GetRows()->GetCount(), ctrl->GetPageRowCount() + 5);
  const int top = ctrl->GetTopRowIndex();
  // SendMessage is handled at once, so the top row can be compared straight away.
  ctrl->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(ctrl->GetTopRowIndex(), top);
  EXPECT_EQ(wnd->GetSetting()->GetCenterLock(), 1);
  // The same command message that a click on the button sends, with the button's handle in the
  // LPARAM.
  ctrl->SendMessage(WM_COMMAND, MAKEWPARAM(kLadderBtnUp5, BN_CLICKED),
                    reinterpret_cast<LPARAM>(up->GetSafeHwnd()));
  // Polled with messages running, because the change need not be complete when SendMessage
  // returns. After it the setting, the ladder and the lock box must all agree that the centring is
  // off.
  ASSERT_TRUE(PumpUntil([&] { return wnd->GetSetting()->GetCenterLock() == 0; }));
  EXPECT_FALSE(wnd->GetLadderWnd()->IsCentred());
  EXPECT_EQ(wnd->GetSelector()->IsLockChecked(), 0);
}

TEST_F(QuickTradeWndTest, AnUnknownSymbolIsRefusedAtOnce) {
  wnd->set.clear();
  // The refusal comes back as 0 from the call itself, with no symbol stored and no query begun.
  EXPECT_EQ(wnd->ChangeSymbol("NOSUCH.TF", 1), 0);
  EXPECT_TRUE(wnd->GetSymbolId().empty());
  EXPECT_TRUE(wnd->set.empty());
}

class QuickTradeFrameDlgTest : public UiTest {};

TEST_F(QuickTradeFrameDlgTest, TheFrameKeepsEnterAndEscAndTellsItsClose) {
  CRecordingWnd mgr{"frame manager"};
  ASSERT_TRUE(mgr.CreateTop(0, 0, 10, 10, WS_POPUP));
  {
    // Lives in an inner scope, so the dialog is gone before the manager window it was given.
    CQuickTradeFrameDlg dlg(&mgr);
    ASSERT_TRUE(dlg.CreateFrame());
    ASSERT_NE(dlg.GetQuickTradeWnd(), nullptr);
    EXPECT_EQ(dlg.GetQuickTradeWnd()->GetDlgCtrlID(), static_cast<int>(CQuickTradeWnd::kControlId));
    // The quick-trade window must follow the frame's resize and fill its client area exactly.
    dlg.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    CRect client, r;
    dlg.GetClientRect(&client);
    dlg.GetQuickTradeWnd()->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    EXPECT_EQ(r, client);

    // Enter and Esc reach a dialog as these two commands, and neither may close the frame.
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(dlg.GetSafeHwnd());
    dlg.SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return mgr.Count(QOM_QT_FRAME_CLOSED) == 1; }));
    // The notice carries the frame's address as a COrderWindow. The cast comes before the
    // conversion to a number, since a base class pointer can differ from the dialog's own address.
    EXPECT_EQ(mgr.Last(QOM_QT_FRAME_CLOSED)->wParam,
              reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(&dlg)));
    EXPECT_TRUE(dlg.GetSafeHwnd()) << "the frame manager destroys it";

    // Its own notice flag comes back with a log-out.
    EXPECT_EQ(CQuickTradeFrameDlg::ShowQuickTradeNotice(&dlg, 1), 1);
    dlg.OnLoginChanged("TS1", 0);
    EXPECT_EQ(CQuickTradeFrameDlg::IsNoticePending(), 1);
  }
  mgr.DestroyWindow();
}
