// An order a quote window hands to the main frame (the mini quote window's price double click)
// reaches the frame manager's full mini trade window on the order's panel, with the order's
// symbol, side and price in its form.

#include <gtest/gtest.h>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/MainFrameHost.h"
#include "qo/frame/MainFrame.h"
#include "qo/quicktrade/MiniTradeDlg.h"
#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "win/Wnd.h"

namespace {

class CRoadApp : public CTraceApp {
 public:
  CRoadApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class MiniTradeOrderRoadTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
};

TEST_F(MiniTradeOrderRoadTest, AnOrderHandedToTheMainFrameOpensTheFullMiniTradeWindow) {
  CRoadApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(GetFrameMgr(), nullptr);
  ASSERT_TRUE(CancelStartLogin());
  CMainFrame* frame = GetFrameMgr()->GetMainFrame(0);
  ASSERT_NE(frame, nullptr);
  auto* host = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(nullptr));
  ASSERT_EQ(host, frame);

  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  order.m_nTradeType = 5;
  order.m_nSide = NX_SIDE_SELL;
  order.m_strSymbol = "FITX00.TF";
  order.m_dPrice = 17025;
  order.m_nVolume = 1;
  EXPECT_EQ(host->OpenOrderInMiniTrade(&order), 1);
  CMiniTradeDlg* mini = GetFrameMgr()->GetMiniTradeDlg(0);
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->IsWindowVisible());
  EXPECT_EQ(mini->GetOwnerWnd(), frame);
  CMiniTradeBase* panel = mini->Panels().SelectedPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTradeType(), TRADE_FUTURE);
  EXPECT_EQ(panel->GetSymbol(), "FITX00.TF");
  // The order is the caller's; the window took a copy of what it shows.
  EXPECT_EQ(order.m_strSymbol, "FITX00.TF");
  // A null order opens nothing more and is still taken as handed on.
  mini->ShowWindow(SW_HIDE);
  EXPECT_EQ(host->OpenOrderInMiniTrade(nullptr), 1);
  EXPECT_FALSE(mini->IsWindowVisible());
  EndApp(app);
}

}  // namespace
