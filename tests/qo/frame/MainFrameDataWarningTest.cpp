// The main frame's data warning indicator: the easy toolbar hosts it hidden, and a warning the
// quote-engine manager hands every main frame (through the frame manager's list) shows it in
// the compact form and hides it again when the warning ends; a click opens the communication log.

#include <gtest/gtest.h>

#include "../app/AppTestSupport.h"
#include "qo/app/CommLogDlg.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/MainFrameHost.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/SysParam.h"
#include "qo/trade/WarningIndicator.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/ToolBar.h"

namespace {

class CWarningFrameApp : public CTraceApp {
 public:
  CWarningFrameApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class MainFrameDataWarningTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
};

TEST_F(MainFrameDataWarningTest, AWarningShowsTheEasyToolbarsIndicatorUntilItEnds) {
  CWarningFrameApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  ASSERT_TRUE(CancelStartLogin());
  CMainFrame* frame = GetFrameMgr()->GetMainFrame(0);
  ASSERT_NE(frame, nullptr);
  CWarningIndicator* indicator = frame->GetWarningIndicator();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->GetDlgCtrlID(), static_cast<int>(CWarningIndicator::kId));
  CXTPControl* host = frame->GetToolBarSlot(8)->GetControls()->FindControl(
      static_cast<int>(CWarningIndicator::kId));
  ASSERT_NE(host, nullptr);
  // Shown or hidden with the indicator (whether the bar has room for it is the bar's layout).
  auto shown = [&] { return (host->GetHideFlags() & xtpHideGeneric) == 0; };
  EXPECT_FALSE(shown());

  GetSysParam()->SetMiniWarningMsg(1);
  CMainFrameHost* listed = GetFrameMgr()->GetMainFrameHost(0);
  ASSERT_EQ(listed, frame);
  listed->UpdateWarningIndicator(2, TRUE);
  EXPECT_EQ(indicator->GetState(), WARNING_LIT);
  EXPECT_TRUE(shown());
  // A click opens the communication log that records the warnings.
  indicator->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  CCommLogDlg* log = GetFrameMgr()->GetCommLogDlg(0);
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->GetSafeHwnd() && log->IsWindowVisible());
  listed->UpdateWarningIndicator(2, FALSE);
  EXPECT_EQ(indicator->GetState(), WARNING_IDLE);
  EXPECT_FALSE(shown());
  GetSysParam()->SetMiniWarningMsg(0);
  EndApp(app);
}

}  // namespace
