// The trade page in a running main frame: the shipped service's trade layout loads with the
// frame and fills the group toolbar, and a group shows its views as tabs, each made by class
// name when first selected (all at once for a pre-created group, one without tabs in single-view
// mode), coming back on the tab it was left on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/frame/MainFrame.h"
#include "qo/order/TradeBar.h"
#include "qo/report/ViewBase.h"
#include "qo/report/ViewHolding.h"
#include "qo/report/ViewMatch.h"
#include "qo/report/ViewQuery.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/WinActReportDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qo/trade/QotView.h"
#include "qo/trade/TradeLayout.h"
#include "qo/trade/TradePaneManager.h"
#include "support/UiTest.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ToolBar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MulDiv.h"
#include "win/Wnd.h"

namespace {

class CTradeViewApp : public CTraceApp {
 public:
  CTradeViewApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

constexpr char kViewsLayout[] = R"(<GroupDocs CompactMode='1' InitDoc='500'>
  <GroupDoc ID='500' Description='Stocks' ViewCount='3' QueryView='500,0' MatchView='500,1'>
    <View-0 Class='CViewQuery' Description='Orders'/>
    <View-1 Class='CViewMatch' Description='Matches' ViewData='4'/>
    <View-2 Class='CViewHolding' Description='Holdings' Footer='5804'/>
  </GroupDoc>
  <GroupDoc ID='501' Description='Futures' ViewCount='2' PreCreate='1'>
    <View-0 Class='CViewQuery' Description='F orders'/>
    <View-1 Class='CViewMatch' Description='F matches'/>
  </GroupDoc>
  <GroupDoc ID='502' Description='Home' ViewCount='3' HtmlMode='1'>
    <View-0 Class='CViewMatch' Description='Home page'/>
    <View-1 Class='CViewQuery' Description='Two'/>
    <View-2 Class='CViewQuery' Description='Three'/>
  </GroupDoc>
  <GroupDoc ID='503' Description='Missing' ViewCount='1'>
    <View-0 Class='CNoSuchView' Description='Nothing'/>
  </GroupDoc>
</GroupDocs>)";

// A view that counts how often its tab view activates it.
class CActivationCountView : public CViewBase {
  DECLARE_DYNCREATE(CActivationCountView)

 public:
  static int s_nActivations;
  void OnViewActivated(const std::vector<std::string>& items) override {
    EXPECT_TRUE(items.empty());
    ++s_nActivations;
  }
};
IMPLEMENT_DYNCREATE(CActivationCountView, CViewBase)
int CActivationCountView::s_nActivations = 0;

constexpr char kCountingLayout[] = R"(<GroupDocs CompactMode='1' InitDoc='500'>
  <GroupDoc ID='500' Description='Stocks' ViewCount='2'>
    <View-0 Class='CViewQuery' Description='Orders'/>
    <View-1 Class='CActivationCountView' Description='Counted'/>
  </GroupDoc>
</GroupDocs>)";

class TradeViewFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  void Start(CTradeViewApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(CancelStartLogin());
    m_frame = GetFrameMgr()->GetMainFrame(0);
    ASSERT_NE(m_frame, nullptr);
    m_view = m_frame->GetTradePageView();
    ASSERT_NE(m_view, nullptr);
    ASSERT_NE(m_view->GetSafeHwnd(), nullptr);
    // The group commands are the logged-in user's.
    GetMgrQov()->SetState(2);
  }
  void Stop(CTradeViewApp& app) {
    GetMgrQov()->SetState(0);
    EndApp(app);
  }
  void Select(int id) {
    m_frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    PumpPosted();
  }
  CMainFrame* m_frame = nullptr;
  CQotView* m_view = nullptr;
};

TEST_F(TradeViewFrameTest, TheShippedServicesLayoutFillsTheGroupBar) {
  CTradeViewApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  CTradeLayout* layout = m_frame->GetDockingPaneManager()->GetActiveTradeLayout();
  ASSERT_NE(layout, nullptr) << "the first configured service's layout loads with the frame";
  EXPECT_EQ(layout->GetSupportTrade(), 191);
  EXPECT_EQ(layout->GetLayoutKind(), 191);
  ASSERT_NE(layout->GetMenuDocument(), nullptr);
  std::unique_ptr<CXTPPropExchange> menu(layout->GetMenuDocument()->GetSection("TradeMenu2007"));
  EXPECT_NE(menu, nullptr);
  EXPECT_EQ(m_frame->GetTradeLayout(), layout);

  CXTPToolBar* bar = m_frame->GetCommandBars()->GetToolBar(CMainFrame::kGroupViewBarId);
  ASSERT_NE(bar, nullptr);
  // Before the trade login the service offers every market its connector trades: the layout
  // keeps the emerging-stock and Hong Kong groups too.
  for (int id : {500, 501, 502, 511, 509})
    EXPECT_NE(bar->GetControls()->FindControl(id), nullptr) << id;

  // The stock group: its tabs from the layout; its views' classes are the edition's, made when
  // they come (the tabs stay empty until then).
  Select(500);
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  EXPECT_EQ(m_view->GetTabCount(), 10);
  EXPECT_EQ(m_view->GetTabCaption(0), "委託查詢");
  EXPECT_EQ(m_view->GetGroupPoint(2), CPoint(500, 0)) << "the pre-order view";
  EXPECT_EQ(m_view->GetGroupPoint(4), CPoint(500, 2)) << "the order basket";
  Stop(app);
}

// The shipped layout has "TradeBar": the order bar stands over the tabs, on each group's market
// (hidden for the option strategies), and an order the frame opens goes into it.
TEST_F(TradeViewFrameTest, TheOrderBarStandsOverTheTabsOnTheGroupsMarket) {
  CTradeViewApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  Select(500);
  CTradeBar* bar = m_view->GetTradeBar();
  ASSERT_NE(bar, nullptr);
  CWnd* form = bar->GetWnd();
  ASSERT_TRUE(form && form->GetSafeHwnd());
  EXPECT_TRUE(form->IsWindowVisible());
  EXPECT_EQ(bar->GetTrade(), 0);
  CWnd* tabs = m_view->GetDlgItem(CQotView::kTabCtrlId);
  ASSERT_NE(tabs, nullptr);
  CRect barRect, tabRect;
  form->GetWindowRect(&barRect);
  tabs->GetWindowRect(&tabRect);
  EXPECT_EQ(barRect.Height(), bar->GetHeight());
  EXPECT_EQ(tabRect.top, barRect.bottom) << "the tabs start below the bar";

  Select(502);
  EXPECT_FALSE(form->IsWindowVisible()) << "the option strategies have no market of the bar";
  Select(501);
  EXPECT_TRUE(form->IsWindowVisible());
  EXPECT_EQ(bar->GetTrade(), 1);

  COrder order;
  order.m_nDealType = DEAL_STOCK;
  order.m_strSymbol = "2330.TW";
  order.m_nSide = NX_SIDE_BUY;
  order.m_dPrice = 600;
  order.m_nPriceDecimals = 1;
  ASSERT_TRUE(m_frame->OpenOrderEntry(DEAL_STOCK, &order));
  EXPECT_EQ(m_view->GetCurrentGroup(), 0) << "the stock group";
  EXPECT_EQ(bar->GetTrade(), 0);
  std::string symbol, price;
  form->GetDlgItem(IDC_TRADEBAR_SYMBOL)->GetWindowText(symbol);
  form->GetDlgItem(IDC_TRADEBAR_PRICE)->GetWindowText(price);
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(price, "600.0");
  Stop(app);
}

TEST_F(TradeViewFrameTest, GroupsShowTheirViewsByClassName) {
  CTradeViewApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_TRUE(m_frame->GetDockingPaneManager()->LoadLayout(kViewsLayout));

  Select(500);
  ASSERT_EQ(m_view->GetTabCount(), 3);
  EXPECT_NE(dynamic_cast<CViewQuery*>(m_view->GetTabView(0)), nullptr) << "the first tab's view";
  EXPECT_EQ(m_view->GetTabView(1), nullptr) << "made on first selection";
  EXPECT_EQ(m_view->GetTabView(2), nullptr);
  EXPECT_EQ(m_view->GetCurrentCaption(), "Orders");
  EXPECT_EQ(m_view->GetCurrentViewWindow(), m_view->GetTabView(0));
  EXPECT_EQ(m_view->GetGroupPoint(3), CPoint(500, 1));

  // Message 1475 selects a tab by its index.
  m_view->SendMessage(CQotView::QOM_SELECT_TAB, 0, 2);
  auto* holdings = dynamic_cast<CViewHolding*>(m_view->GetTabView(2));
  ASSERT_NE(holdings, nullptr);
  EXPECT_EQ(holdings->GetViewId(), 5804u) << "the Footer is the view's settings id";
  EXPECT_EQ(m_view->GetCurrentTab(), 2);
  EXPECT_EQ(m_view->GetCurrentCaption(), "Holdings");
  EXPECT_TRUE(holdings->IsWindowVisible());
  EXPECT_FALSE(m_view->GetTabView(0)->IsWindowVisible());

  // A pre-created group makes every view at once.
  Select(501);
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  ASSERT_EQ(m_view->GetTabCount(), 2);
  EXPECT_NE(dynamic_cast<CViewQuery*>(m_view->GetTabView(0)), nullptr);
  EXPECT_NE(dynamic_cast<CViewMatch*>(m_view->GetTabView(1)), nullptr);

  // Back to the stocks: the tab it was left on, the other views made again only when selected.
  Select(500);
  EXPECT_EQ(m_view->GetCurrentTab(), 2);
  EXPECT_NE(dynamic_cast<CViewHolding*>(m_view->GetTabView(2)), nullptr);
  EXPECT_EQ(m_view->GetTabView(0), nullptr);

  // Single-view mode: only the first view, without tabs.
  Select(502);
  EXPECT_TRUE(m_view->IsSingleViewMode());
  EXPECT_EQ(m_view->GetTabCount(), 1);
  EXPECT_NE(dynamic_cast<CViewMatch*>(m_view->GetCurrentViewWindow()), nullptr);
  EXPECT_EQ(m_view->GetCurrentCaption(), "Home page");
  CWnd* tabs = m_view->GetDlgItem(CQotView::kTabCtrlId);
  ASSERT_NE(tabs, nullptr);
  EXPECT_FALSE(tabs->IsWindowVisible());

  // A view class that does not exist leaves its tab empty; the next activation tries again.
  Select(503);
  EXPECT_EQ(m_view->GetTabCount(), 1);
  EXPECT_EQ(m_view->GetTabView(0), nullptr);
  EXPECT_EQ(m_view->GetCurrentViewWindow(), nullptr);
  EXPECT_TRUE(tabs->IsWindowVisible());

  // Groups 13 and above are refused; the group shown stays.
  EXPECT_FALSE(m_view->SwitchGroup(13));
  EXPECT_EQ(m_view->GetCurrentGroup(), 3);
  Stop(app);
}

// The group's tabs are written in the icon-title font two points larger, as the tab
// container's.
TEST_F(TradeViewFrameTest, TheTabsShowTheIconTitleFontTwoPointsLarger) {
  CTradeViewApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  LOGFONT icon{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0));
  CDC screen;
  ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
  const int dpi = screen.GetDeviceCaps(LOGPIXELSY);
  CWnd* tabs = m_view->GetDlgItem(CQotView::kTabCtrlId);
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(tabs->GetFont(), nullptr);
  LOGFONT shown{};
  ASSERT_TRUE(tabs->GetFont()->GetLogFont(&shown));
  EXPECT_EQ(shown.lfHeight, -MulDiv(2 - MulDiv(icon.lfHeight, 72, dpi), dpi, 72));
  EXPECT_LT(shown.lfHeight, icon.lfHeight) << "larger: heights are negative";
  EXPECT_STREQ(shown.lfFaceName, icon.lfFaceName);
  Stop(app);
}

TEST_F(TradeViewFrameTest, AViewIsActivatedOnEverySelectionOfItsTab) {
  CTradeViewApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_TRUE(m_frame->GetDockingPaneManager()->LoadLayout(kCountingLayout));
  CActivationCountView::s_nActivations = 0;
  Select(500);
  ASSERT_EQ(m_view->GetTabCount(), 2);
  EXPECT_EQ(CActivationCountView::s_nActivations, 0) << "its tab is not shown";
  m_view->SendMessage(CQotView::QOM_SELECT_TAB, 0, 1);
  ASSERT_NE(dynamic_cast<CActivationCountView*>(m_view->GetTabView(1)), nullptr);
  EXPECT_EQ(CActivationCountView::s_nActivations, 1) << "made and activated once";
  m_view->SendMessage(CQotView::QOM_SELECT_TAB, 0, 0);
  EXPECT_EQ(CActivationCountView::s_nActivations, 1);
  m_view->SendMessage(CQotView::QOM_SELECT_TAB, 0, 1);
  EXPECT_EQ(CActivationCountView::s_nActivations, 2) << "and again on each later selection";
  Stop(app);
}

// A click on a notice of the account-notice dialog (1481) brings its order forward in the first
// main frame, restored when minimised: the trade page shows the view of the report's kind (here
// a deal: the match view) in the group of its market.
TEST_F(TradeViewFrameTest, ANoticeClickBringsItsOrderForwardInTheFirstFrame) {
  CTradeViewApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_TRUE(m_frame->GetDockingPaneManager()->LoadLayout(kViewsLayout));
  CFrameMgr* mgr = GetFrameMgr();
  if (!mgr->GetActReportDlg()) ASSERT_TRUE(mgr->CreateActReportDialog());
  CWinActReportDlg* dlg = mgr->GetActReportDlg();
  ASSERT_NE(dlg, nullptr);
  CDealMgr* deals = DealMgr();
  ASSERT_NE(deals, nullptr);
  COrder deal;
  deal.m_strServiceID = deals->GetActServiceTSID();
  ASSERT_FALSE(deal.m_strServiceID.empty());
  deal.m_nDealType = 0;
  deal.m_nTradeType = 0;
  deal.m_strAccountID = "A1";
  deal.m_nReportFlags = 4;
  deal.m_strSymbol = "2330";
  ASSERT_EQ(dlg->AddNotice(deal, "title", "second", "third", "09:01:02"), 0);
  ASSERT_EQ(dlg->GetNoticeCount(), 1);
  const LPARAM notice = reinterpret_cast<LPARAM>(dlg->GetNotice(0));

  // Another wParam opens nothing.
  Select(501);
  EXPECT_EQ(mgr->SendMessage(CWinActReportDlg::kOpenNoticeMessage, 0, notice), 1);
  PumpPosted();
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);

  m_frame->ShowWindow(SW_MINIMIZE);
  EXPECT_EQ(mgr->SendMessage(CWinActReportDlg::kOpenNoticeMessage, 1, notice), 1);
  PumpPosted();
  EXPECT_FALSE(m_frame->IsIconic());
  EXPECT_EQ(m_view->GetCurrentGroup(), 0);
  EXPECT_EQ(m_view->GetCurrentTab(), 1);
  EXPECT_EQ(m_view->GetCurrentCaption(), "Matches");

  // A notice freed before its message came opens nothing.
  Select(501);
  dlg->ClearAll();
  EXPECT_EQ(mgr->SendMessage(CWinActReportDlg::kOpenNoticeMessage, 1, notice), 1);
  PumpPosted();
  EXPECT_EQ(m_view->GetCurrentGroup(), 1);
  Stop(app);
}

// Ctrl with Tab, Shift+Tab, Page Down and Page Up goes round the tabs, wrapping at both ends;
// only a disconnect empties the shared view records.
TEST_F(TradeViewFrameTest, CtrlKeysGoRoundTheTabsAndADisconnectEmptiesTheSharedRecords) {
  CTradeViewApp app;
  ASSERT_NO_FATAL_FAILURE(Start(app));
  ASSERT_TRUE(m_frame->GetDockingPaneManager()->LoadLayout(kViewsLayout));
  Select(500);
  ASSERT_EQ(m_view->GetTabCount(), 3);

  struct Step {
    int from;
    UINT key;
    bool shift;
    int to;
  };
  const Step steps[] = {
      {2, VK_TAB, false, 0},   {0, VK_TAB, false, 1},  {0, VK_TAB, true, 2},
      {1, VK_TAB, true, 0},    {2, VK_NEXT, false, 0}, {0, VK_PRIOR, false, 2},
      {1, VK_PRIOR, false, 0}, {1, VK_NEXT, false, 2},
  };
  keybd_event(static_cast<BYTE>(VK_CONTROL), 0, 0, 0);
  for (const Step& s : steps) {
    m_view->SendMessage(CQotView::QOM_SELECT_TAB, 0, s.from);
    ASSERT_EQ(m_view->GetCurrentTab(), s.from);
    if (s.shift) keybd_event(static_cast<BYTE>(VK_SHIFT), 0, 0, 0);
    MSG msg{};
    msg.hwnd = m_view->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = s.key;
    EXPECT_TRUE(m_view->PreTranslateMessage(&msg)) << s.from << " key " << s.key;
    if (s.shift) keybd_event(static_cast<BYTE>(VK_SHIFT), 0, KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(m_view->GetCurrentTab(), s.to) << s.from << " key " << s.key << " shift " << s.shift;
    EXPECT_NE(m_view->GetTabView(s.to), nullptr) << "the selected tab's view is made";
  }
  keybd_event(static_cast<BYTE>(VK_CONTROL), 0, KEYEVENTF_KEYUP, 0);

  ASSERT_TRUE(m_view->AddShareRec(std::make_shared<CViewShareRec>("Acc", 1, 2)));
  m_view->OnTradeConnState("RUVO", 1, 0);
  EXPECT_NE(m_view->FindShareRec(CViewShareRec("Acc", 1, 2)), nullptr) << "a connect keeps them";
  m_view->OnTradeConnState("RUVO", 0, 0);
  EXPECT_EQ(m_view->FindShareRec(CViewShareRec("Acc", 1, 2)), nullptr);
  EXPECT_TRUE(m_view->FindShareRecsByName("Acc").empty());
  Stop(app);
}

}  // namespace
