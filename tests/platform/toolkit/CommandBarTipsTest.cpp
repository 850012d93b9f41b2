// The command bars' tool tips: a control's tip after the hover delay with the tip settings, the
// site asked when the control has none, no tips while hidden by the settings, cancelling.

#include <gtest/gtest.h>

#include <map>

#include "CommandBarsTestUtil.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/ToolBar.h"
#include "toolkit/ToolTipContext.h"
#include "win/ToolTips.h"

namespace {

class CommandBarTipsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_hook.set = [this](HWND h, UINT_PTR id, UINT ms) { m_timers[{h, id}] = ms; };
    m_hook.kill = [this](HWND h, UINT_PTR id) { m_timers.erase({h, id}); };
    win::SetToolTipTimerHook(&m_hook);
    res.Write("toolbars.txt", "800\t500 501 0 502\n");
    res.Write("strings.txt", "500\tOpen a page\\nOpen\n501\tSave\n");
    ASSERT_NE(res.Load(), nullptr);
    frame = CreateTestFrame(400, 300);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    bars = frame->GetCommandBars();
    bar = bars->Add("Tools", xtpBarTop);
    ASSERT_TRUE(bar->LoadToolBar(800));
    // A control without any text of its own.
    bar->GetControls()->Add(xtpControlButton, 503)->SetWidth(30);
    bars->RecalcFrameLayout();
    // A move the bar sees whatever the last test left.
    SetCursorPos(1, 1);
    SetCursorPos(2, 2);
  }
  void TearDown() override {
    // The desktop's pointer events the moves queued are taken here, not by the next test.
    SetCursorPos(2, 2);
    PumpPosted();
    if (::IsWindow(hFrame)) frame->DestroyWindow();
    win::SetToolTipTimerHook(nullptr);
  }
  void Hover(int id) {
    CPoint p = bar->GetControls()->FindControl(id)->GetRect().CenterPoint();
    bar->ClientToScreen(&p);
    SetCursorPos(p.x, p.y);
  }
  // Fires the thread tip's delay; the text it shows ("" for none).
  std::string ShowTip() {
    CToolTipCtrl* tip = win::GetThreadToolTip();
    if (!tip || !m_timers.count({tip->m_hWnd, CToolTipCtrl::kTimerInitial})) return "";
    ::SendMessage(tip->m_hWnd, WM_TIMER, CToolTipCtrl::kTimerInitial, 0);
    return tip->IsTipShown() ? tip->GetShownText() : "";
  }

  win::ToolTipTimerHook m_hook;
  std::map<std::pair<HWND, UINT_PTR>, UINT> m_timers;
  CScratchResources res;
  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPCommandBars* bars = nullptr;
  CXTPToolBar* bar = nullptr;
};

TEST_F(CommandBarTipsTest, AControlsTipShowsItsTextAndTheSiteAnswersForControlsWithout) {
  std::vector<UINT> asked;
  frame->Commands().OnNotify(503, TTN_NEEDTEXTA, [&](NMHDR* hdr, LRESULT* result) {
    asked.push_back(static_cast<UINT>(hdr->idFrom));
    win::CopyTipText("from the site", reinterpret_cast<NMTTDISPINFOA*>(hdr)->szText);
    *result = 0;
  });
  Hover(500);
  EXPECT_EQ(ShowTip(), "Open");
  TOOLINFO ti;
  ASSERT_TRUE(win::GetThreadToolTip()->GetCurrentTool(ti));
  EXPECT_EQ(ti.hwnd, bar->m_hWnd);
  EXPECT_EQ(ti.uId, 500u);
  EXPECT_EQ(CRect(ti.rect), bar->GetControls()->FindControl(500)->GetRect());

  Hover(501);
  EXPECT_EQ(ShowTip(), "Save");
  EXPECT_TRUE(asked.empty());
  Hover(503);
  EXPECT_EQ(ShowTip(), "from the site");
  EXPECT_EQ(asked, std::vector<UINT>{503});

  // Cancelled: hidden, and it stays so over the same control.
  bars->GetToolTipContext()->CancelToolTips();
  EXPECT_FALSE(win::GetThreadToolTip()->IsTipShown());
  EXPECT_EQ(ShowTip(), "");
}

TEST_F(CommandBarTipsTest, TitleAndDescriptionTakeTwoLinesAndHiddenTipsShowNothing) {
  CXTPToolTipContext* ctx = bars->GetToolTipContext();
  ctx->ShowTitleAndDescription(TRUE);
  ctx->SetMargin(CRect(1, 2, 3, 4));
  Hover(500);
  EXPECT_EQ(ShowTip(), "Open\nOpen a page");
  CToolTipCtrl* tip = win::GetThreadToolTip();
  EXPECT_EQ(tip->GetMaxTipWidth(), 32767);
  RECT m;
  tip->GetMargin(&m);
  EXPECT_EQ(CRect(m), CRect(1, 2, 3, 4));
  // A one-line tip with a width of the settings.
  ctx->SetMaxTipWidth(200);
  Hover(501);
  EXPECT_EQ(ShowTip(), "Save");
  EXPECT_EQ(tip->GetMaxTipWidth(), 200);

  ctx->ShowToolTips(FALSE);
  Hover(500);
  EXPECT_EQ(ShowTip(), "");
  EXPECT_FALSE(tip->IsTipShown());
}

}  // namespace
