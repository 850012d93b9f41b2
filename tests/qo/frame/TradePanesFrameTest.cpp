// The main frame's trade panes: one per configured service and the report pane, the docking
// options that move them with their radio marks, and their sides kept for the next start.

#include <gtest/gtest.h>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/UserRegConfig.h"
#include "qo/frame/MainFrame.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/order/TradeBar.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "win/CmdUI.h"

namespace {

class CPanesApp : public CTraceApp {
 public:
  CPanesApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class CRadioCmdUI : public CCmdUI {
 public:
  void SetCheck(int nCheck) override { m_nChecked = nCheck; }
  int m_nChecked = -1;
};

class TradePanesFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  CTradePaneManager* Start(CPanesApp& app) {
    app.m_argv = {"qozRuvo"};
    EXPECT_TRUE(app.InitInstance());
    EXPECT_TRUE(CancelStartLogin());
    m_frame = GetFrameMgr() ? GetFrameMgr()->GetMainFrame(0) : nullptr;
    return m_frame ? m_frame->GetDockingPaneManager() : nullptr;
  }
  int Checked(UINT nID) {
    CRadioCmdUI ui;
    ui.m_nID = nID;
    ui.DoUpdate(m_frame, TRUE);
    return ui.m_nChecked;
  }
  CMainFrame* m_frame = nullptr;
};

TEST_F(TradePanesFrameTest, PanesComeWithTheFrameTheOptionsMoveThemAndTheFrameKeepsTheirSides) {
  CPanesApp app;
  CTradePaneManager* first = Start(app);
  ASSERT_NE(first, nullptr);
  // A first start, nothing stored: the trade pane docks at the bottom with its order bar.
  CTradePane* firstPane = first->FindTradePane(6600);
  ASSERT_NE(firstPane, nullptr);
  EXPECT_FALSE(first->IsPaneClosed(firstPane)) << "a first start shows the trade pane";
  EXPECT_EQ(first->GetPaneDirection(firstPane), xtpPaneDockBottom);
  ASSERT_NE(firstPane->GetTradeBar(), nullptr);
  EXPECT_EQ(firstPane->GetChild(), firstPane->GetTradeBar()->GetWnd());
  EXPECT_TRUE(first->IsPaneClosed(CTradePaneManager::kReportPaneId)) << "the report pane waits";
  GetMgrQov()->SetState(2);
  // The next frame's stored sides: a left trade side, which the panes do not take, and a shown
  // report pane on the right.
  CUserRegConfig stored;
  ASSERT_TRUE(stored.Open(2, 0));
  stored.SaveInt("OrderBarProp", "Direction", xtpPaneDockLeft);
  stored.SaveInt("OrderBarProp", "Visible", 1);
  stored.SaveInt("ReportBarProp", "Visible", 1);
  stored.SaveInt("ReportBarProp", "Direction", xtpPaneDockRight);
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  m_frame = GetFrameMgr()->GetMainFrame(1);
  ASSERT_NE(m_frame, nullptr);
  ASSERT_EQ(m_frame->GetRegConfig().GetSubKey(), stored.GetSubKey());
  CTradePaneManager* mgr = m_frame->GetDockingPaneManager();
  ASSERT_NE(mgr, nullptr);

  // The shipped service's pane and the report pane; the service is the active one.
  CTradePane* pane = mgr->FindTradePane(6600);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetServiceId(), "RUVO");
  EXPECT_EQ(pane->GetKind(), CTradePane::kTradeBar);
  EXPECT_EQ(mgr->GetActiveServiceId(), "RUVO");
  EXPECT_FALSE(mgr->IsPaneClosed(pane)) << "a trade pane left shown docks with its order bar";
  ASSERT_NE(pane->GetTradeBar(), nullptr);
  EXPECT_EQ(pane->GetChild(), pane->GetTradeBar()->GetWnd());
  EXPECT_EQ(mgr->GetTradePaneSide(), xtpPaneDockBottom) << "a left side comes back as the bottom";
  CXTPDockingPane* report = mgr->FindPane(CTradePaneManager::kReportPaneId);
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(mgr->IsPaneClosed(report));
  EXPECT_EQ(mgr->GetPaneDirection(report), xtpPaneDockRight);
  EXPECT_EQ(Checked(5086), 1);
  EXPECT_EQ(Checked(5088), 1);

  m_frame->SendMessage(WM_COMMAND, 5085, 0);
  EXPECT_EQ(mgr->GetTradePaneSide(), xtpPaneDockTop);
  EXPECT_EQ(Checked(5085), 1);
  EXPECT_EQ(Checked(5086), 0);
  EXPECT_EQ(mgr->GetPaneDirection(pane), xtpPaneDockTop) << "the option moves the trade pane";
  m_frame->SendMessage(WM_COMMAND, 5087, 0);
  EXPECT_EQ(mgr->GetPaneDirection(report), xtpPaneDockLeft) << "the option docks the report pane";
  // The frame writes the panes' places when it goes.
  m_frame->DestroyWindow();
  m_frame = nullptr;
  EXPECT_EQ(stored.LoadInt("OrderBarProp", "Direction", -1), xtpPaneDockTop);
  EXPECT_EQ(stored.LoadInt("OrderBarProp", "Visible", -1), 1) << "the shown pane stays shown";
  EXPECT_EQ(stored.LoadInt("ReportBarProp", "Direction", -1), xtpPaneDockLeft);
  EXPECT_EQ(stored.LoadInt("ReportBarProp", "Visible", -1), 1);
  EXPECT_EQ(stored.LoadInt("ReportBarTradeModeProp", "Direction", -1), xtpPaneDockBottom);
  GetMgrQov()->SetState(0);
  EndApp(app);
}

// A trade pane the user closed stays closed at the next start, and is written closed again.
TEST_F(TradePanesFrameTest, ATradePaneLeftHiddenStaysHidden) {
  CPanesApp app;
  ASSERT_NE(Start(app), nullptr);
  CUserRegConfig stored;
  ASSERT_TRUE(stored.Open(2, 0));
  stored.SaveInt("OrderBarProp", "Visible", 0);
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  m_frame = GetFrameMgr()->GetMainFrame(1);
  ASSERT_NE(m_frame, nullptr);
  CTradePaneManager* mgr = m_frame->GetDockingPaneManager();
  ASSERT_NE(mgr, nullptr);
  ASSERT_NE(mgr->FindTradePane(6600), nullptr);
  EXPECT_TRUE(mgr->IsPaneClosed(6600));
  m_frame->DestroyWindow();
  m_frame = nullptr;
  EXPECT_EQ(stored.LoadInt("OrderBarProp", "Visible", -1), 0);
  EndApp(app);
}

// The report pane takes the frame's report settings again whenever the frame loads them: at its
// first show and when the bar layout is applied again after the last pages (1457, 2).
TEST_F(TradePanesFrameTest, TheReportPaneIsToldWhenTheFrameLoadsItsSettings) {
  CPanesApp app;
  ASSERT_NE(Start(app), nullptr);
  GetMgrQov()->SetState(2);
  auto settingsCommands = [](CMainFrame* frame) {
    CXTPDockingPane* report =
        frame->GetDockingPaneManager()->FindPane(CTradePaneManager::kReportPaneId);
    EXPECT_NE(report, nullptr);
    CWnd* wnd = report ? report->GetChild() : nullptr;
    EXPECT_NE(wnd, nullptr);
    int count = 0;
    MSG msg;
    while (wnd && ::PeekMessage(&msg, wnd->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (LOWORD(msg.wParam) == 6496) ++count;
    return count;
  };
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  m_frame = GetFrameMgr()->GetMainFrame(1);
  ASSERT_NE(m_frame, nullptr);
  EXPECT_EQ(settingsCommands(m_frame), 1);
  m_frame->SendMessage(1457, 2, 0);
  EXPECT_EQ(settingsCommands(m_frame), 1);
  m_frame->SendMessage(1457, 4, 0);
  EXPECT_EQ(settingsCommands(m_frame), 0);
  GetMgrQov()->SetState(0);
  EndApp(app);
}

// The toolkit's pane actions on the trade panes: their splitters never move them, and the other
// actions are only heard (result 0).
TEST_F(TradePanesFrameTest, TradePanesRefuseTheirSplittersAndHearTheOtherActions) {
  CPanesApp app;
  CTradePaneManager* mgr = Start(app);
  ASSERT_NE(mgr, nullptr);
  auto act = [&](int nId, XTPDockingPaneAction action, BOOL* pCancel) {
    XTP_DOCKINGPANE_ACTION info{};
    info.action = action;
    info.pPane = mgr->FindPane(nId);
    EXPECT_NE(info.pPane, nullptr) << nId;
    const LRESULT result = m_frame->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_ACTION,
                                                reinterpret_cast<LPARAM>(&info));
    *pCancel = info.bCancel;
    return result;
  };
  const struct {
    int pane;
    XTPDockingPaneAction action;
    LRESULT result;
    BOOL cancel;
  } cases[] = {
      {6600, xtpPaneActionSplitterResizing, 1, TRUE},
      {CTradePaneManager::kReportPaneId, xtpPaneActionSplitterResizing, 1, TRUE},
      {CTradePaneManager::kReportPaneId, xtpPaneActionActivated, 0, FALSE},
      {6600, xtpPaneActionExpanded, 0, FALSE},
      {6600, xtpPaneActionClosing, 0, FALSE},
  };
  for (const auto& c : cases) {
    BOOL cancel = FALSE;
    EXPECT_EQ(act(c.pane, c.action, &cancel), c.result) << c.pane << " " << c.action;
    EXPECT_EQ(cancel, c.cancel) << c.pane << " " << c.action;
  }
  EndApp(app);
}

}  // namespace
