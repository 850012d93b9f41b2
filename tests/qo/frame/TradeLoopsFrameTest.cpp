// The roads of an order into a running main frame's docked trade pane: the windows below the
// trade folder reach it through the opener the frame's pane manager installs, a quick order
// goes into the bar on the Hong Kong market, and a quote the pane does not trade opens nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "NXProxy2/TSObject.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/frame/MainFrame.h"
#include "qo/order/TradeBar.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"

namespace {

class CLoopsApp : public CTraceApp {
 public:
  CLoopsApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class TradeLoopsFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  void Start(CLoopsApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(CancelStartLogin());
    m_frame = GetFrameMgr() ? GetFrameMgr()->GetMainFrame(0) : nullptr;
    ASSERT_NE(m_frame, nullptr);
    m_panes = m_frame->GetDockingPaneManager();
    ASSERT_NE(m_panes, nullptr);
    GetMgrQov()->SetState(2);
  }
  void Stop(CLoopsApp& app) {
    SetAccounts({});
    GetMgrQov()->SetState(0);
    EndApp(app);
  }
  // The service's accounts after its trade login (kinds as QOV_ACC_*).
  static void SetAccounts(const std::vector<int>& kinds) {
    ITSObject* object = nullptr;
    ASSERT_EQ(NXPGetTSObject("RUVO", &object, nullptr), 1);
    ASSERT_NE(object, nullptr);
    object->ClearAccounts();
    for (int kind : kinds) {
      NXP_ACCOUNT_RECORD account;
      std::memset(&account, 0, sizeof account);
      account.nAccType = kind;
      std::snprintf(account.szAccount, sizeof account.szAccount, "L%d", kind);
      std::snprintf(account.szUID, sizeof account.szUID, "L%d", kind);
      object->AddAccount(&account);
    }
    object->SetState(kinds.empty() ? 0 : 2);
    object->Release();
    DealMgr()->UpdateAccount("RUVO", kinds.empty() ? 1 : 0);
    DealMgr()->SetActService("RUVO");
  }
  CTradePane* Pane() { return m_panes->FindTradePane(-1); }
  std::string BarText(UINT id) {
    std::string text;
    CTradeBar* bar = Pane() ? Pane()->GetTradeBar() : nullptr;
    if (CWnd* c = bar && bar->GetWnd() ? bar->GetWnd()->GetDlgItem(id) : nullptr)
      c->GetWindowText(text);
    return text;
  }

  CMainFrame* m_frame = nullptr;
  CTradePaneManager* m_panes = nullptr;
};

// A holdings view below the trade folder hands its order to the frame's manager through
// qo/base: the frame's manager installed itself as the opener, the pane (shown at a first start,
// closed here) docks with its bar and the bar holds the order.
TEST_F(TradeLoopsFrameTest, TheFramesManagerIsTheOpenerOfTheWindowsBelow) {
  CLoopsApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_NO_FATAL_FAILURE(SetAccounts({QOV_ACC_STOCK}));
  ASSERT_NE(Pane(), nullptr);
  ASSERT_EQ(Pane()->GetKind(), CTradePane::kTradeBar);
  EXPECT_FALSE(m_panes->IsPaneClosed(Pane())) << "a first start shows the pane";
  m_panes->ClosePane(Pane());
  COrder order;
  order.m_nDealType = DEAL_STOCK;
  order.m_strSymbol = "2330.TW";
  order.m_nSide = NX_SIDE_SELL;
  EXPECT_TRUE(OpenTradePaneWithOrder(m_panes, QOM_TRADE_PANE_ORDER_COMMAND, &order, 1, -1));
  EXPECT_FALSE(m_panes->IsPaneClosed(Pane()));
  ASSERT_NE(Pane()->GetTradeBar(), nullptr);
  EXPECT_EQ(Pane()->GetTradeBar()->GetOwner(), static_cast<CWnd*>(m_frame));
  EXPECT_EQ(BarText(IDC_TRADEBAR_SYMBOL), "2330.TW");
  Stop(app);
}

// A quick order is a Hong Kong order: the bar takes it on its Hong Kong market with its side and
// price when the service has a Hong Kong account; without one the bar takes nothing.
TEST_F(TradeLoopsFrameTest, AQuickOrderGoesIntoTheBarOnTheHongKongMarket) {
  CLoopsApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_NO_FATAL_FAILURE(SetAccounts({QOV_ACC_STOCK}));
  EXPECT_FALSE(m_frame->QuickOrderToTradeBar("00005.HK", 'S', 61.5)) << "no Hong Kong account";
  EXPECT_EQ(BarText(IDC_TRADEBAR_SYMBOL), "");
  EXPECT_FALSE(m_frame->QuickOrderToTradeBar("", 'B', 61.5));

  ASSERT_NO_FATAL_FAILURE(SetAccounts({QOV_ACC_STOCK, QOV_ACC_HK}));
  ASSERT_TRUE(m_frame->QuickOrderToTradeBar("00005.HK", 'S', 61.5));
  CTradeBar* bar = Pane()->GetTradeBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetTrade(), 6);
  EXPECT_EQ(BarText(IDC_TRADEBAR_SYMBOL), "00005.HK");
  EXPECT_EQ(BarText(IDC_TRADEBAR_ACCOUNT), "L3");
  COrder held;
  ASSERT_TRUE(bar->GetActiveTradeDlgInterface()->GetCurrentOrder(&held));
  EXPECT_EQ(held.m_nSide, NX_SIDE_SELL);
  EXPECT_DOUBLE_EQ(held.m_dPrice, 61.5);
  Stop(app);
}

// The companion program's quote to trade: without a symbol, or with one the quote engine does
// not know, nothing opens (the side commands would build the order of another symbol).
TEST_F(TradeLoopsFrameTest, AQuoteToTradeOfNoKnownSymbolOpensNothing) {
  CLoopsApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_NO_FATAL_FAILURE(SetAccounts({QOV_ACC_STOCK}));
  m_panes->ClosePane(Pane());  // as the user left it
  const char* unknown = "NOSUCH.TW";
  const char* empty = "";
  for (const char* symbol : {unknown, empty}) {
    EXPECT_FALSE(GetFrameMgr()->QuoteToTrade(&symbol, 'B', 600)) << symbol;
    EXPECT_TRUE(m_panes->IsPaneClosed(Pane())) << symbol;
  }
  EXPECT_FALSE(GetFrameMgr()->QuoteToTrade(nullptr, 'S', 600));
  Stop(app);
}

// A known symbol goes into the first frame's pane with the side's command: the bar holds the
// symbol, the side and the quote's price.
TEST_F(TradeLoopsFrameTest, AQuoteToTradeOpensThePaneOnTheSidesCommand) {
  CLoopsApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_NO_FATAL_FAILURE(SetAccounts({QOV_ACC_STOCK}));
  const char* symbol = "2330.TW";
  ASSERT_TRUE(GetFrameMgr()->QuoteToTrade(&symbol, 'S', 600));
  EXPECT_FALSE(m_panes->IsPaneClosed(Pane()));
  EXPECT_EQ(BarText(IDC_TRADEBAR_SYMBOL), "2330.TW");
  COrder held;
  ASSERT_TRUE(Pane()->GetTradeBar()->GetActiveTradeDlgInterface()->GetCurrentOrder(&held));
  EXPECT_EQ(held.m_nSide, NX_SIDE_SELL);
  EXPECT_DOUBLE_EQ(held.m_dPrice, 600);
  Stop(app);
}

// A symbol's price goes to the order only while the trade setting asks for it and the pane is
// shown: the price never pops the pane up.
TEST_F(TradeLoopsFrameTest, APriceGoesToTheOrderOnlyIntoAShownPaneWhenTheSettingAsks) {
  CLoopsApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_NO_FATAL_FAILURE(SetAccounts({QOV_ACC_STOCK}));
  m_panes->ClosePane(Pane());  // as the user left it
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  setting->SetPriceToOrder(FALSE);
  m_frame->SendPriceToOrderPane("2330.TW");
  EXPECT_TRUE(m_panes->IsPaneClosed(Pane())) << "the setting is off";
  setting->SetPriceToOrder(TRUE);
  m_frame->SendPriceToOrderPane("2330.TW");
  EXPECT_TRUE(m_panes->IsPaneClosed(Pane())) << "the pane is hidden";

  COrder first;
  first.m_nDealType = DEAL_STOCK;
  first.m_strSymbol = "2317.TW";
  ASSERT_TRUE(m_panes->OpenTradePaneWithOrder(7126, &first, TRUE, -1));
  ASSERT_EQ(BarText(IDC_TRADEBAR_SYMBOL), "2317.TW");
  m_frame->SendPriceToOrderPane("NOSUCH.TW");
  EXPECT_EQ(BarText(IDC_TRADEBAR_SYMBOL), "2317.TW") << "a symbol the engine does not know";
  m_frame->SendPriceToOrderPane("2330.TW");
  EXPECT_EQ(BarText(IDC_TRADEBAR_SYMBOL), "2330.TW");
  setting->SetPriceToOrder(FALSE);
  Stop(app);
}

}  // namespace
