// The mini trade windows: which trade types get a tab (service and account masks, the
// restricted variant), the floating window's border hit test, and the windows over the trading
// model's panels: the tabs they show, orders handed in with the order message, the owner's
// forwarding, resizable mode, enabling, and the embedded page's reports to its pane.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/quicktrade/MiniTradeDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/Order.h"
#include "qoTrade/QotButtonTheme.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

std::vector<int> Types(const std::vector<MiniTradePanelSpec>& specs) {
  std::vector<int> types;
  for (const MiniTradePanelSpec& s : specs) types.push_back(s.nTradeType);
  return types;
}

TEST(MiniTradePanels, TheMasksAndTheVariantChooseTheTabs) {
  struct Case {
    const char* name;
    unsigned service, account;
    bool page;
    int variant;
    std::vector<int> types;
  };
  const Case cases[] = {
      {"nothing supported", 0, 0xff, false, 0, {}},
      {"everything, in the default order", 0xff, 0xff, false, 0, {0, 7, 1, 3, 2, 4, 5, 6}},
      {"types 1 and 2 share one bit", 0x02, 0xff, false, 0, {1, 2}},
      {"Hong Kong needs the account's bit too", 0x10, 0x00, false, 0, {}},
      {"Hong Kong with both bits", 0x10, 0x10, false, 0, {6}},
      {"restricted: only types 1 and 3 of everything", 0xff, 0xff, false, 1, {1, 3}},
      {"restricted: bit 0x08 alone gives nothing", 0x08, 0xff, false, 1, {}},
      {"the page has no restricted variant", 0xff, 0xff, true, 1, {0, 7, 1, 3, 2, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Types(MiniTradePanels(DefaultMiniTradeOrder(), c.service, c.account, c.page,
                                    c.variant)),
              c.types);
  }
  // The creation values: the floating window passes 1 for type 5 and its variant; the page 1, 0.
  EXPECT_EQ(MiniTradePanels({5, 1}, 0xff, 0xff, false, 0),
            (std::vector<MiniTradePanelSpec>{{5, 1, 0}, {1, 0, 0}}));
  EXPECT_EQ(MiniTradePanels({3}, 0xff, 0xff, false, 1),
            (std::vector<MiniTradePanelSpec>{{3, 0, 1}}));
  EXPECT_EQ(MiniTradePanels({5}, 0xff, 0xff, true, 0),
            (std::vector<MiniTradePanelSpec>{{5, 1, 0}}));
  // A type outside 0 to 7 has no bit and no caption.
  EXPECT_TRUE(MiniTradePanels({8, 99}, 0xffffffff, 0xff, false, 0).empty());
  EXPECT_EQ(MiniTradeCaptionId(7), 62648u);
  EXPECT_EQ(MiniTradeCaptionId(8), 0u);
}

TEST(MiniTradeHitTest, OnlyTheSideBordersSizeAndOnlyInResizableMode) {
  struct Case {
    int hit;
    BOOL resizable;
    int answer;
  };
  const Case cases[] = {
      {HTTOP, TRUE, HTNOWHERE},        {HTBOTTOMRIGHT, TRUE, HTNOWHERE},
      {HTTOPLEFT, FALSE, HTNOWHERE},   {HTLEFT, FALSE, HTNOWHERE},
      {HTRIGHT, FALSE, HTNOWHERE},     {HTLEFT, TRUE, HTLEFT},
      {HTRIGHT, TRUE, HTRIGHT},        {HTBORDER, TRUE, HTLEFT},
      {HTBORDER, FALSE, HTBORDER},     {HTCLIENT, TRUE, HTCLIENT},
      {HTCAPTION, FALSE, HTCAPTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hit) + (c.resizable ? " resizable" : ""));
    EXPECT_EQ(MiniTradeHitTest(c.hit, c.resizable), c.answer);
  }
}

TEST(MiniTradeSpread, BothLegsNeedATradingId) {
  // The engine knows trading ids for these legs only.
  const auto hasTradeId = [](const std::string& leg) -> BOOL {
    return leg == "FITXA7.TF" || leg == "FITXB7.TF";
  };
  struct Case {
    const char* id;
    BOOL split;
    const char* leg2;
  };
  const Case cases[] = {
      {"FITXA7.TF/FITXB7.TF", TRUE, "FITXB7.TF"},
      {"FITXA7.TF/FITXC7.TF", FALSE, ""},  // the second leg has no trading id
      {"FITXC7.TF/FITXB7.TF", FALSE, ""},  // nor the first
      {"FITXA7.TF", FALSE, ""},            // not a combined id
      {"FITXA7.TF/", FALSE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::string leg1, leg2;
    EXPECT_EQ(SplitTradableSpread(c.id, hasTradeId, leg1, leg2), c.split);
    if (c.split) {
      EXPECT_EQ(leg1, "FITXA7.TF");
      EXPECT_EQ(leg2, c.leg2);
    }
  }
}

TEST(MiniTradeTypes, TradeTypeCodesNameTheirPanels) {
  const std::pair<int, int> cases[] = {{0, TRADE_STOCK_BOARD}, {5, TRADE_FUTURE},
                                       {6, TRADE_OPTION},      {10, TRADE_FUTURE_M},
                                       {9, TRADE_EMERGE},      {11, TRADE_STOCK_ODD},
                                       {100, TRADE_STOCK_HK},  {999, -1},
                                       {-1, -1}};
  for (const auto& [code, type] : cases) EXPECT_EQ(TransTTToTradeType(code), type) << code;
}

// The windows over the deal manager of the program; its services support board lots, futures
// (types 1 and 2 share a bit), option spreads and emerging stocks (0x3b without a trade login;
// Hong Kong waits for an account of its own), so the full window has five tabs.
class MiniTradeDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_texts.Load());
    ASSERT_TRUE(m_owner.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override {
    for (CWnd* w : m_made)
      if (w->GetSafeHwnd()) w->DestroyWindow();
    m_owner.DestroyWindow();
    m_texts.Unload();
  }

  void Open(CMiniTradeDlg& dlg) {
    m_made.push_back(&dlg);
    ASSERT_TRUE(dlg.Create(CMiniTradeDlg::kTemplateId, &m_owner));
    dlg.HideAllPanels();
    dlg.ShowPanels(-1);
  }

  static std::vector<std::string> Captions(CMiniTradePanels& panels) {
    std::vector<std::string> captions;
    for (int i = 0; i < panels.Tab().GetItemCount(); ++i)
      captions.push_back(panels.Tab().GetItem(i)->GetCaption());
    return captions;
  }

  static std::string ItemText(CWnd* panel, int id) {
    std::string text;
    if (CWnd* item = panel->GetDlgItem(id)) item->GetWindowText(text);
    return text;
  }

  static COrder FuturesOrder() {
    COrder o;
    o.m_nDealType = DEAL_FUTURE;
    o.m_nTradeType = 5;
    o.m_nSide = NX_SIDE_SELL;
    o.m_strSymbol = "FITX00.TF";
    o.m_dPrice = 17250;
    o.m_nPriceDecimals = 0;
    o.m_nVolume = 3;
    return o;
  }

  CResourceLibrary m_texts;
  CRecordingWnd m_owner{"owner"};
  std::vector<CWnd*> m_made;
};

TEST_F(MiniTradeDlgTest, TheFullWindowShowsATabPerSupportedTypeAndTheRestrictedOneFutures) {
  CMiniTradeDlg full(MINI_TRADE_FULL, &m_owner);
  ASSERT_NO_FATAL_FAILURE(Open(full));
  const auto L = [](UINT id) { return win::LoadStringText(id); };
  EXPECT_EQ(Captions(full.Panels()),
            (std::vector<std::string>{L(62640), L(62641), L(62642), L(62644), L(62645)}));
  EXPECT_EQ(full.Panels().Tab().GetCurSel(), 0);
  // The tabs take the trading model's second button set.
  const CXTPTabPaintManager::CColorSet* colors = full.Panels().Tab().GetPaintManager()->GetColorSet();
  EXPECT_EQ(colors->clrButtonNormal, CQotButtonTheme::clrBack2);
  EXPECT_EQ(colors->clrButtonSelected, CQotButtonTheme::clrChecked2);
  EXPECT_EQ(full.Panels().Tab().GetPaintManager()->GetColor(), 32);
  // One window shows at a time: the selected tab's.
  int shown = 0;
  for (const auto& panel : full.Panels().Panels()) shown += panel->IsWindowVisible() ? 1 : 0;
  EXPECT_LE(shown, 1);

  CMiniTradeDlg restricted(MINI_TRADE_RESTRICTED, &m_owner);
  ASSERT_NO_FATAL_FAILURE(Open(restricted));
  EXPECT_EQ(Captions(restricted.Panels()), (std::vector<std::string>{L(62641)}));
  std::string title;
  restricted.GetWindowText(title);
  EXPECT_EQ(title, L(38259));
  // The window is as wide as its widest panel.
  CRect client, panel;
  restricted.GetClientRect(&client);
  restricted.Panels().Panels().front()->GetClientRect(&panel);
  EXPECT_GE(client.Width(), panel.Width());
}

TEST_F(MiniTradeDlgTest, AnOrderHandedInSelectsItsPanelAndFillsTheForm) {
  CMiniTradeDlg dlg(MINI_TRADE_FULL, &m_owner);
  ASSERT_NO_FATAL_FAILURE(Open(dlg));
  COrder order = FuturesOrder();
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_APPLY, reinterpret_cast<LPARAM>(&order)),
            1);
  CMiniTradeBase* panel = dlg.Panels().SelectedPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTradeType(), TRADE_FUTURE);
  EXPECT_EQ(ItemText(panel, IDC_MT_SYMBOL), "FITX00.TF");
  EXPECT_EQ(ItemText(panel, IDC_MT_PRICE), "17250");
  EXPECT_EQ(ItemText(panel, IDC_MT_QUANTITY), "3");
  auto* sell = static_cast<CButton*>(panel->GetDlgItem(IDC_MT_SELL));
  auto* buy = static_cast<CButton*>(panel->GetDlgItem(IDC_MT_BUY));
  EXPECT_EQ(sell->GetCheck(), BST_CHECKED);
  EXPECT_EQ(buy->GetCheck(), BST_UNCHECKED);

  // A board-lot stock order shows its code without the market and its lots.
  COrder stock;
  stock.m_nTradeType = 0;
  stock.m_nSide = NX_SIDE_BUY;
  stock.m_strSymbol = "2330.TW";
  stock.m_dPrice = 612.5;
  stock.m_nPriceDecimals = 1;
  stock.m_nVolume = 2000;
  EXPECT_EQ(dlg.ApplyOrder(&stock, 0), 1);
  panel = dlg.Panels().SelectedPanel();
  EXPECT_EQ(panel->GetTradeType(), TRADE_STOCK_BOARD);
  EXPECT_EQ(ItemText(panel, IDC_MT_SYMBOL), "2330");
  EXPECT_EQ(ItemText(panel, IDC_MT_PRICE), "612.5");
  EXPECT_EQ(ItemText(panel, IDC_MT_QUANTITY), "2");
  // At the market price the price box stays empty.
  EXPECT_EQ(dlg.ApplyOrder(&stock, 1), 1);
  EXPECT_EQ(ItemText(panel, IDC_MT_PRICE), "");

  // Null orders are refused; an order of a type without a tab changes nothing.
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_APPLY, 0), 0);
  EXPECT_EQ(dlg.ApplyOrder(nullptr, 0), 0);
  COrder option = FuturesOrder();
  option.m_nTradeType = 6;
  const int before = dlg.Panels().Tab().GetCurSel();
  EXPECT_EQ(dlg.ApplyOrder(&option, 0), 1);
  EXPECT_EQ(dlg.Panels().Tab().GetCurSel(), before);
}

TEST_F(MiniTradeDlgTest, TheOrderMessageCodesFreeForwardAndClose) {
  CMiniTradeDlg dlg(MINI_TRADE_FULL, &m_owner);
  ASSERT_NO_FATAL_FAILURE(Open(dlg));
  dlg.ShowWindow(SW_SHOW);
  // -18 deletes the object it is given (the sanitiser would see a leak otherwise).
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_FREE,
                            reinterpret_cast<LPARAM>(new COrder(FuturesOrder()))),
            1);
  // -1 without an owner closes the window instead of forwarding.
  COrder order = FuturesOrder();
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_FORWARD, reinterpret_cast<LPARAM>(&order)),
            1);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_EQ(order.m_nExtra, 0);
  // With an owner the order goes there marked, and the owner's answer comes back.
  int extra = -1;
  m_owner.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam,
                          LRESULT* result) {
    if (msg != QOT_ORDER_EVENT || wParam != QOT_ORDER_FORWARD) return false;
    extra = reinterpret_cast<COrder*>(lParam)->m_nExtra;
    *result = 7;
    return true;
  };
  dlg.SetOwnerWnd(&m_owner);
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_FORWARD, reinterpret_cast<LPARAM>(&order)),
            7);
  EXPECT_EQ(extra, kMiniTradeForwardMark);
  // -15 is posted on to the owner; -12 hides the window; other codes do nothing.
  m_owner.Clear();
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_REQUERY, 0), 1);
  PumpPosted();
  ASSERT_NE(m_owner.Last(QOT_ORDER_EVENT), nullptr);
  EXPECT_EQ(m_owner.Last(QOT_ORDER_EVENT)->wParam, QOT_ORDER_REQUERY);
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_CLOSE, 0), 1);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_EQ(dlg.SendMessage(QOT_ORDER_EVENT, static_cast<WPARAM>(-5), 0), 1);
  EXPECT_TRUE(IsWindow(dlg.GetSafeHwnd()));
}

TEST_F(MiniTradeDlgTest, ResizableModeTogglesBackAndDisablingReachesEveryPanel) {
  CMiniTradeDlg dlg(MINI_TRADE_FULL, &m_owner);
  ASSERT_NO_FATAL_FAILURE(Open(dlg));
  CRect before;
  dlg.GetWindowRect(&before);
  EXPECT_EQ(dlg.SendMessage(QOM_MINI_TRADE_RESIZE, 0, 0), 1);
  EXPECT_TRUE(dlg.IsResizable());
  EXPECT_EQ(dlg.SendMessage(QOM_MINI_TRADE_RESIZE, 0, 0), 1);
  EXPECT_FALSE(dlg.IsResizable());
  CRect after;
  dlg.GetWindowRect(&after);
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.Height(), before.Height());

  EXPECT_EQ(dlg.SendMessage(QOM_MINI_TRADE_ENABLE, 0, 0), 1);
  EXPECT_FALSE(dlg.IsWindowEnabled());
  for (const auto& panel : dlg.Panels().Panels()) EXPECT_FALSE(panel->IsWindowEnabled());
  EXPECT_EQ(dlg.SendMessage(QOM_MINI_TRADE_ENABLE, 1, 0), 1);
  EXPECT_TRUE(dlg.IsWindowEnabled());
  for (const auto& panel : dlg.Panels().Panels()) EXPECT_TRUE(panel->IsWindowEnabled());

  // The pin keeps the window on top, and lets it go again.
  dlg.TogglePinned();
  EXPECT_TRUE(dlg.IsPinned());
  EXPECT_TRUE(dlg.GetExStyle() & WS_EX_TOPMOST);
  dlg.TogglePinned();
  EXPECT_FALSE(dlg.GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(MiniTradeDlgTest, ThePageReportsEveryTabChangeToItsPane) {
  CRecordingWnd pane("pane");
  ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
  {
    CMiniTradeDlgReport page(nullptr, TRADE_FUTURE_M);
    ASSERT_TRUE(page.Create(CMiniTradeDlgReport::kTemplateId, &pane));
    CMiniTradePanels& panels = page.Panels();
    ASSERT_EQ(panels.Tab().GetItemCount(), 5);
    // The initial trade type's tab is selected first.
    ASSERT_NE(panels.SelectedPanel(), nullptr);
    EXPECT_EQ(panels.SelectedPanel()->GetTradeType(), TRADE_FUTURE_M);
    // A click on the first tab: the pane hears the board-lot type.
    pane.Clear();
    panels.Tab().OnItemClick(panels.Tab().GetItem(0));
    EXPECT_EQ(panels.Tab().GetCurSel(), 0);
    const RecordedMsg* report = pane.Last(QOM_MINI_TRADE_DEAL_TYPE);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->wParam, static_cast<WPARAM>(TRADE_STOCK_BOARD));
    // An order applied to the page is reported as well.
    COrder order = FuturesOrder();
    EXPECT_EQ(page.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_APPLY, reinterpret_cast<LPARAM>(&order)),
              1);
    EXPECT_EQ(pane.Last(QOM_MINI_TRADE_DEAL_TYPE)->wParam, static_cast<WPARAM>(TRADE_FUTURE));
    // -18 goes to the pane, which disposes of the object.
    pane.onMessage = [](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
      if (msg != QOT_ORDER_EVENT || wParam != QOT_ORDER_FREE) return false;
      delete reinterpret_cast<COrder*>(lParam);
      *r = 5;
      return true;
    };
    EXPECT_EQ(page.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_FREE,
                               reinterpret_cast<LPARAM>(new COrder(order))),
              5);
    // -1 reaches the forward window unchanged once it is set.
    page.SendMessage(QOM_MINI_TRADE_FORWARD, reinterpret_cast<WPARAM>(m_owner.GetSafeHwnd()), 0);
    EXPECT_EQ(page.SendMessage(QOT_ORDER_EVENT, QOT_ORDER_FORWARD,
                               reinterpret_cast<LPARAM>(&order)),
              0);
    EXPECT_EQ(m_owner.Count(QOT_ORDER_EVENT), 1);
    EXPECT_EQ(order.m_nExtra, 0);
    // The symbol follow builds nothing of an empty text or a symbol the hub does not know.
    EXPECT_EQ(page.SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(""), 0), 0);
    EXPECT_EQ(page.SendMessage(QOM_SYMBOL_TEXT, 0, 0), 0);
    EXPECT_EQ(page.SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>("NOSUCH.TW"), 0), 0);
    // A type outside 0 to 7 selects nothing.
    const int selected = panels.Tab().GetCurSel();
    page.SelectTradeType(8);
    page.SelectTradeType(-1);
    EXPECT_EQ(panels.Tab().GetCurSel(), selected);
    page.DestroyWindow();
  }
  pane.DestroyWindow();
}

}  // namespace
