// The road of the mini-mode window's requests (1036 code 6 to a main frame) to the frame
// manager's mini quote window: made on the first show, given its symbol, fade and place, hidden
// and set again by later requests; and an order of its quote table handed through the main
// frame to the full mini trade window.

#include <gtest/gtest.h>

#include <cstring>

#include "AppTestSupport.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/Messages.h"
#include "qo/frame/MainFrame.h"
#include "qo/quicktrade/MiniQuoteDlg.h"
#include "qo/quicktrade/MiniTradeDlg.h"
#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "win/Wnd.h"

namespace {

// Sets CFrameMgr as the frame manager class in the constructor, so it is in place before a test
// calls InitInstance and GetFrameMgr() has a CFrameMgr to return.
class CRoadApp : public CTraceApp {
 public:
  CRoadApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class FrameMgrMiniQuoteTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Written here because both tests call InitInstance in their bodies, and the setting has to be
    // in the file before start-up.
    WriteIni("[App]\nShowSplash=0\n");
  }
  // Copies at most sizeof szSymbol - 1 characters, and strncpy fills the rest of that range with
  // zeros, so the default "" gives an empty symbol. Fields other than the action and symbol are
  // left for the caller to set.
  static MiniQuoteRequest Request(int action, const char* symbol = "") {
    MiniQuoteRequest r;
    r.nAction = action;
    std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol - 1);
    return r;
  }
};

TEST_F(FrameMgrMiniQuoteTest, AShowRequestMakesTheWindowOnceAndLaterRequestsSetIt) {
  CRoadApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_NE(mgr, nullptr);
  ASSERT_TRUE(CancelStartLogin());
  CMainFrame* frame = mgr->GetMainFrame(0);
  ASSERT_NE(frame, nullptr);
  // A request without a record is answered with 0, while the hide request below gets 1 although
  // there is no window to hide. The answer tells that the request was taken, not that a window
  // exists.
  EXPECT_EQ(frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote, 0), 0);
  MiniQuoteRequest hide = Request(MiniQuoteRequest::kHide);
  EXPECT_EQ(frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote,
                               reinterpret_cast<LPARAM>(&hide)),
            1);
  EXPECT_EQ(mgr->GetMiniQuoteDlg(), nullptr) << "only a show request makes the window";

  MiniQuoteRequest show = Request(MiniQuoteRequest::kShow, "2330.TW");
  // Differs from 255 so that the write-back shows: the value in this record changes from 100 to
  // 255 during the call. The record must therefore be writable and outlive the SendMessage.
  show.nAlpha = 100;
  show.x = 120;
  show.y = 80;
  show.nChartOption = 3;
  // Step 1 and limit 4 differ, so a mix-up of the two would fail the checks below.
  show.nStartStep = 1;
  show.nStepLimit = 4;
  ASSERT_EQ(frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote,
                               reinterpret_cast<LPARAM>(&show)),
            1);
  CMiniQuoteDlg* dlg = mgr->GetMiniQuoteDlg();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->GetRequestedSymbol(), "2330.TW");
  EXPECT_EQ(show.nAlpha, 255) << "the request is told the window is opaque";
  EXPECT_EQ(dlg->GetAlpha(), 255);
  EXPECT_EQ(dlg->m_nFadeStep, 1);
  EXPECT_EQ(dlg->GetFadeLimit(), 4);
  EXPECT_TRUE(dlg->IsFadeEnabled());
  CRect rc;
  dlg->GetWindowRect(&rc);
  EXPECT_EQ(rc.TopLeft(), CPoint(120, 80));

  MiniQuoteRequest limit = Request(MiniQuoteRequest::kSetLimit);
  // Takes the limit from 4 to 0, which switches the fade off while the window stays open.
  limit.nStepLimit = 0;
  frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote, reinterpret_cast<LPARAM>(&limit));
  EXPECT_FALSE(dlg->IsFadeEnabled());
  frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote, reinterpret_cast<LPARAM>(&hide));
  EXPECT_FALSE(dlg->IsWindowVisible());
  MiniQuoteRequest apply = Request(MiniQuoteRequest::kApply);
  // The limit is still 0 from the request above, so a 6 read back would mean the hidden window had
  // taken it.
  apply.nStepLimit = 6;
  frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote, reinterpret_cast<LPARAM>(&apply));
  EXPECT_EQ(dlg->GetFadeLimit(), 0) << "a hidden window takes no fade values";

  // A second symbol: the same window, moved by the user, stays where it was put.
  dlg->m_bMoved = 1;
  // SWP_NOSIZE makes the two zero sizes ignored. The new place differs from the first one, 120,
  // 80, so a return to it would be noticed.
  dlg->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  MiniQuoteRequest second = Request(MiniQuoteRequest::kShow, "2317.TW");
  frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(mgr->GetMiniQuoteDlg(), dlg);
  EXPECT_EQ(dlg->GetRequestedSymbol(), "2317.TW");
  EXPECT_TRUE(dlg->IsWindowVisible());
  dlg->GetWindowRect(&rc);
  EXPECT_EQ(rc.TopLeft(), CPoint(300, 200)) << "no mini-mode window asks to place it again";
  // Back to the normal mode hides it.
  mgr->SetMiniMode(CFrameMgr::kModeNormal);
  EXPECT_FALSE(dlg->IsWindowVisible());
  // Comes last because mgr, frame and dlg are plain pointers to objects of the running program.
  EndApp(app);
}

TEST_F(FrameMgrMiniQuoteTest, AnOrderOfTheWindowReachesTheFullMiniTradeWindow) {
  CRoadApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_NE(mgr, nullptr);
  ASSERT_TRUE(CancelStartLogin());
  CMainFrame* frame = mgr->GetMainFrame(0);
  ASSERT_NE(frame, nullptr);
  // The window has to be shown first, since it is the one that receives the order message below.
  MiniQuoteRequest show = Request(MiniQuoteRequest::kShow, "FITX00.TF");
  ASSERT_EQ(frame->SendMessage(QOM_FRAME_REQUEST, kFrameRequestMiniQuote,
                               reinterpret_cast<LPARAM>(&show)),
            1);
  CMiniQuoteDlg* dlg = mgr->GetMiniQuoteDlg();
  ASSERT_NE(dlg, nullptr);

  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  order.m_nTradeType = 5;
  order.m_nSide = NX_SIDE_BUY;
  order.m_strSymbol = "FITX00.TF";
  order.m_dPrice = 17030;
  order.m_nVolume = 1;
  // SendMessage returns only after the order is handled, so a local COrder is enough and the
  // results can be checked without pumping messages.
  EXPECT_EQ(dlg->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_APPLY, reinterpret_cast<LPARAM>(&order)),
            1);
  CMiniTradeDlg* mini = mgr->GetMiniTradeDlg(0);
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->IsWindowVisible());
  CMiniTradeBase* panel = mini->Panels().SelectedPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTradeType(), TRADE_FUTURE);
  EXPECT_EQ(panel->GetSymbol(), "FITX00.TF");
  EXPECT_EQ(order.m_strSymbol, "FITX00.TF") << "the order stays the sender's";
  EndApp(app);
}

}  // namespace
