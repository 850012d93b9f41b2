// The third-generation quick bar host on the simulated market: it shows one bar at a time,
// turns the bars' notices into calls on its quick-trade window, resolves product ids through the
// bar, and carries the bar's order values to the trade-bar state and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickBarHost3Double.h"
#include "qo/quicktrade/QuickBarWnd3.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/QuickBar3.h"
#include "qoTrade/TradeTypes.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/CmdUI.h"
#include "win/ModalHook.h"

namespace {

// Drives a real quick bar host window over a simulated market while a recording double stands in
// for the quick-trade window. SetUp lends the host the double's settings and trade-bar state; the
// tests then send commands, notices and keys and compare the text calls the double wrote down, in
// their order. Because settings and state are members of the double, a test changes them there and
// the host works with the change. TearDown takes the windows down before the market and the engine
// window they rely on.
class QuickBarWnd3Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket();
    // The engine window has to exist first, because its handle is what the simulated engine is
    // started with.
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 500, 300));
    // Host, settings and bar state are lent before Create, so they are in place for anything the
    // first bar reads; the futures bar is already current when a test begins.
    m_bar.SetHost(&m_host);
    m_bar.SetSettings(&m_host.settings);
    m_bar.SetBarState(&m_host.state);
    ASSERT_TRUE(
        m_bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 75), &m_parent, 6633));
  }
  void TearDown() override {
    // Child before parent, and the engine window outlives StopSimEngine, which still has its
    // handle.
    m_bar.DestroyWindow();
    m_parent.DestroyWindow();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

  // What a command update says of the command: enabled and checked.
  std::pair<bool, bool> Update(UINT id) {
    // Both answers start as false, so a command whose update handler does not run reads as
    // disabled and unchecked.
    struct Probe : CCmdUI {
      bool enabled = false, checked = false;
      void Enable(BOOL on) override { enabled = on != FALSE; }
      void SetCheck(int n) override { checked = n != 0; }
    } probe;
    probe.m_nID = id;
    m_bar.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return {probe.enabled, probe.checked};
  }
  void Command(UINT id) { m_bar.SendMessage(WM_COMMAND, id, 0); }

  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"}, m_parent{"parent"};
  CQuickBarHost3Double m_host;
  CQuickBarWnd3 m_bar;
};

TEST_F(QuickBarWnd3Test, ShowsTheFuturesBarFirstAndSwitchesBarsByCommandAndMarketKind) {
  CQuickBarBase3* fut = m_bar.GetCurrentBar();
  ASSERT_NE(fut, nullptr);
  EXPECT_TRUE(fut->IsKindOf(RUNTIME_CLASS(CQTBarFut3)));
  EXPECT_TRUE(fut->IsWindowVisible());
  std::string id;
  int kind = 0;
  ASSERT_TRUE(fut->GetSymbol(id, kind));  // the near index future until another is chosen
  EXPECT_EQ(id, "FITX00.TF");
  EXPECT_EQ(kind, DEAL_FUTURE);
  EXPECT_EQ(Update(1030), std::make_pair(true, true));
  EXPECT_EQ(Update(1031), std::make_pair(true, false));

  // Market kind 3 changes neither the bar nor its symbol.
  EXPECT_EQ(m_bar.ChangeSymbol(3, "FIMTX00.TF"), 0);
  EXPECT_EQ(m_bar.GetCurrentSlot(), 0);
  ASSERT_TRUE(fut->GetSymbol(id, kind));
  EXPECT_EQ(id, "FITX00.TF");

  // Market kinds count from 1 and slots from 0: kind 2 leads to slot 1, whose command 1031 is then
  // the checked one.
  EXPECT_EQ(m_bar.ChangeSymbol(2, "TXO22600L6.TF"), 1);
  CQuickBarBase3* opt = m_bar.GetCurrentBar();
  ASSERT_NE(opt, nullptr);
  EXPECT_TRUE(opt->IsKindOf(RUNTIME_CLASS(CQTBarOpt3)));
  EXPECT_FALSE(fut->IsWindowVisible());
  EXPECT_TRUE(opt->IsWindowVisible());
  ASSERT_TRUE(opt->GetSymbol(id, kind));
  EXPECT_EQ(id, "TXO22600L6.TF");
  EXPECT_EQ(kind, DEAL_OPTION);
  EXPECT_EQ(Update(1031), std::make_pair(true, true));

  // The empty slot hides the bar and shows none; the current slot stays.
  Command(1032);
  EXPECT_FALSE(opt->IsWindowVisible());
  EXPECT_FALSE(fut->IsWindowVisible());
  EXPECT_EQ(m_bar.GetCurrentSlot(), 1);
  EXPECT_EQ(m_bar.GetCurrentBar(), opt);  // hidden, still the one asked
  Command(1030);
  EXPECT_EQ(m_bar.GetCurrentBar(), fut);  // made once, shown again
  EXPECT_TRUE(fut->IsWindowVisible());
  EXPECT_EQ(m_bar.ChangeSymbol(1, "FIMTX00.TF"), 1);
  ASSERT_TRUE(fut->GetSymbol(id, kind));
  EXPECT_EQ(id, "FIMTX00.TF");
}

TEST_F(QuickBarWnd3Test, ResolvesProductIdsThroughTheCurrentBar) {
  struct Case {
    const char* typed;
    BOOL found;
    const char* id;
    int kind;
  };
  // The futures bar is current throughout, yet the option id resolves too, so the answer is not
  // limited to the kind of the bar shown. Short codes grow to full ids (TX to FITX00.TF) and lower
  // case is accepted.
  const Case cases[] = {
      {"TX", TRUE, "FITX00.TF", DEAL_FUTURE},
      {"MXF", TRUE, "FIMTX00.TF", DEAL_FUTURE},
      {"txo22600l6", TRUE, "TXO22600L6.TF", DEAL_OPTION},
      {"2330.TW", FALSE, "2330.TW", 0},
      {"QQQ", FALSE, "QQQ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string id = c.typed;
    int kind = 0;
    EXPECT_EQ(m_bar.ResolveSymbol(id, kind), c.found);
    // A resolved id is rewritten in place. An unknown one must come back exactly as typed with the
    // kind still 0, so the caller can go on showing what the user entered.
    EXPECT_EQ(id, c.found ? c.id : c.typed);
    EXPECT_EQ(kind, c.kind);
  }
}

TEST_F(QuickBarWnd3Test, BarNoticesBecomeCallsOnTheWindow) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    int keyboard;
    std::vector<std::string> calls;
  };
  // With keyboard trading on, a symbol change asks for the ladder focus directly after
  // ChangeSymbol. The other notices go through FocusLadderIfKeyboard, and there it is the double
  // that adds "SetLadderFocus 1" when the setting is on.
  const Case cases[] = {
      {"symbol changed", 1484, 0, 0, {"ChangeSymbol FITX00.TF 1"}},
      {"symbol changed, keyboard trading",
       1484,
       0,
       1,
       {"ChangeSymbol FITX00.TF 1", "SetLadderFocus 1"}},
      {"value changed", 1484, 1, 0, {"FocusLadderIfKeyboard"}},
      {"account changed", 1484, 2, 1, {"Requery", "FocusLadderIfKeyboard", "SetLadderFocus 1"}},
      {"ignored kind", 1484, 3, 1, {}},
      {"product list", 1485, 0, 0, {"ToggleProductList", "FocusLadderIfKeyboard"}},
      {"done with the bar", 1486, 0, 1, {"FocusLadderIfKeyboard", "SetLadderFocus 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_host.settings.SetKeyboardTrading(c.keyboard);
    m_host.calls.clear();
    // Each notice is answered with 1, also the kind 3 that leads to no call.
    EXPECT_EQ(m_bar.SendMessage(c.message, c.wParam, 0), 1);
    EXPECT_EQ(m_host.calls, c.calls);
  }
  // Without an owner a notice does nothing and is still answered.
  m_bar.SetHost(nullptr);
  m_host.calls.clear();
  EXPECT_EQ(m_bar.SendMessage(1484, 0, 0), 1);
  EXPECT_TRUE(m_host.calls.empty());
}

TEST_F(QuickBarWnd3Test, EnterInTheSymbolBoxTakesATypedProductOrTellsItIsUnknown) {
  // Takes the place of modal boxes, so the message about an unknown product is answered and
  // recorded instead of waiting for a user.
  win::CModalScript script;
  CQuickBarBase3* fut = m_bar.GetCurrentBar();
  ASSERT_NE(fut, nullptr);
  CWnd* box = fut->GetDlgItem(IDC_QB3_SYMBOL);
  ASSERT_NE(box, nullptr);
  // Hands a Return key press straight to the bar's PreTranslateMessage, as no message loop runs
  // here. The target gets the focus first and is also the window named in the message; TRUE means
  // the bar consumed the key.
  auto enter = [&](const char* typed, CWnd* target) {
    box->SetWindowText(typed);
    target->SetFocus();
    MSG msg{};
    msg.hwnd = target->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    return fut->PreTranslateMessage(&msg);
  };
  EXPECT_TRUE(enter("mtx", box));
  EXPECT_TRUE(enter("TXO22600L6", box));  // an option goes to the options bar's kind
  // The one reply is queued just before the unknown product. The later count of one request shows
  // that the two known products raised no box.
  script.Push(IDOK);
  EXPECT_TRUE(enter("QQQ", box));
  const std::vector<std::string> expected = {"ChangeSymbol FIMTX00.TF 1",
                                             "ChangeSymbol TXO22600L6.TF 2"};
  EXPECT_EQ(m_host.calls, expected);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_NE(script.Requests()[0].text.find("QQQ"), std::string::npos);
  std::string id, shown;
  int kind = 0;
  ASSERT_TRUE(fut->GetSymbol(id, kind));
  // The refused QQQ leaves the symbol of the Enter before it. The futures bar itself holds the
  // option id, because the double only writes ChangeSymbol down and switches no bar.
  EXPECT_EQ(id, "TXO22600L6.TF");
  box->GetWindowText(shown);
  EXPECT_EQ(shown, "TXO22600L6.TF");  // the box shows what the orders will take

  m_host.calls.clear();
  CWnd* quantity = fut->GetDlgItem(IDC_QB3_QUANTITY);
  // Enter in the quantity box touches no symbol; it makes the same call as the notice 1486.
  EXPECT_TRUE(enter("", quantity));
  EXPECT_EQ(m_host.calls, std::vector<std::string>({"FocusLadderIfKeyboard"}));
}

TEST_F(QuickBarWnd3Test, KeysAndDigitsReachTheWindowAndTheBar) {
  m_host.settings.SetQuantities({1, 3, 8});
  std::vector<UINT> quantities;
  m_host.settings.GetQuantities(quantities);
  m_bar.SetBarQuantities(quantities);
  // The number counts from 1: 2 picks the second of {1, 3, 8}, so the bar's quantity becomes 3.
  EXPECT_EQ(m_bar.PassToBar(2), 1);
  EXPECT_EQ(m_bar.GetCurrentBar()->GetValues().nQuantity, 3);
  // Escape asks for the ladder focus before it is passed on, Home and Insert are only passed on,
  // and the letter leaves no call at all.
  for (UINT key : {VK_ESCAPE, VK_HOME, VK_INSERT, static_cast<UINT>('A')})
    m_bar.SendMessage(WM_KEYDOWN, key, 0);
  const std::vector<std::string> expected = {"FocusLadderIfKeyboard", "HandleKey 27",
                                             "HandleKey 36", "HandleKey 45"};
  EXPECT_EQ(m_host.calls, expected);
  // Without a current bar every operation answers 0.
  CQuickBarWnd3 none;
  COrder order;
  AccInfo account;
  EXPECT_EQ(none.PassToBar(2), 0);
  EXPECT_EQ(none.FillOrder(&order), 0);
  EXPECT_EQ(none.GetAccount(&account), 0);
  EXPECT_EQ(none.ResetBar(), 0);
  EXPECT_EQ(none.GetReportWidth(), 0);
}

TEST_F(QuickBarWnd3Test, BarValuesRoundTripThroughTheTradeBarState) {
  // A fresh state (0, 5, 32) gives the bar its defaults, which go back as the bar's own codes.
  m_bar.SetBarQuantities({4, 6});
  m_bar.LoadBarValues();
  m_bar.StoreBarValues();
  int q = 0, o = 0, c = 0;
  m_host.state.GetBarValues(q, o, c);
  // The state's quantity 0 gives way to the first offered quantity, 4 of {4, 6}.
  EXPECT_EQ(q, 4);
  EXPECT_EQ(o, QB3_OFFSET_AUTO);
  EXPECT_EQ(c, NX_COND_ROD);

  CQTBarState stored;
  stored.SetBarValues(9, QB3_OFFSET_CLOSE, NX_COND_FOK);
  m_host.state.CopyFrom(stored);
  m_bar.LoadBarValues();
  // Clearing the state between load and store proves that the values read back came from the bar
  // and were not simply left in the state.
  m_host.state.SetBarValues(0, 0, 0);
  m_bar.StoreBarValues();
  m_host.state.GetBarValues(q, o, c);
  // 9 is not among the offered quantities 4 and 6; a stored quantity is kept all the same.
  EXPECT_EQ(q, 9);
  EXPECT_EQ(o, QB3_OFFSET_CLOSE);
  EXPECT_EQ(c, NX_COND_FOK);
  EXPECT_GT(m_bar.GetReportWidth(), 0);
}

}  // namespace
