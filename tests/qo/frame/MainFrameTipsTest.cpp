// The main frame's tool tips: the status bar's page-tab strip and clock (with the frame
// manager's data time) by hover and by notice, the framework's tips of other ids, and the
// application toolbars' control 9400 without a tip.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../app/AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOToolBar.h"
#include "qo/services/StatusBar.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "win/Module.h"
#include "win/Time.h"
#include "win/ToolTips.h"

namespace {

// A frame manager whose data time the test sets.
class CDataTimeFrameMgr : public CFrameMgr {
  DECLARE_DYNCREATE(CDataTimeFrameMgr)

 public:
  std::time_t GetDataTime(int nIndex) override { return nIndex == 1 ? s_time : 0; }
  static std::time_t s_time;
};
std::time_t CDataTimeFrameMgr::s_time = 0;
IMPLEMENT_DYNCREATE(CDataTimeFrameMgr, CFrameMgr)

class CTipsApp : public CTraceApp {
 public:
  CTipsApp() { m_pFrameMgrClass = RUNTIME_CLASS(CDataTimeFrameMgr); }
};

class MainFrameTipsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
    m_hook.set = [this](HWND h, UINT_PTR id, UINT ms) { m_timers[{h, id}] = ms; };
    m_hook.kill = [this](HWND h, UINT_PTR id) { m_timers.erase({h, id}); };
    win::SetToolTipTimerHook(&m_hook);
  }
  void TearDown() override {
    win::SetToolTipTimerHook(nullptr);
    AppTest::TearDown();
  }
  void Start(CTipsApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(GetFrameMgr(), nullptr);
    ASSERT_TRUE(CancelStartLogin());
    m_frame = GetFrameMgr()->GetMainFrame(0);
    ASSERT_NE(m_frame, nullptr);
  }
  // The text the frame answers for a tool, in the narrow or the wide form.
  std::string Ask(UINT_PTR id, UINT flags, bool wide) {
    if (wide) {
      NMTTDISPINFOW w{};
      w.hdr = NMHDR{nullptr, id, TTN_NEEDTEXTW};
      w.lpszText = w.szText;
      w.uFlags = flags;
      m_frame->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&w));
      return win::TipTextOf(w);
    }
    NMTTDISPINFOA a{};
    a.hdr = NMHDR{nullptr, id, TTN_NEEDTEXTA};
    a.lpszText = a.szText;
    a.uFlags = flags;
    m_frame->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&a));
    return win::TipTextOf(a);
  }
  // Hovers a point of a window and lets the delay pass; the text shown ("" for none).
  std::string HoverText(CWnd* wnd, CPoint client) {
    wnd->ClientToScreen(&client);
    SetCursorPos(client.x - 1, client.y);
    SetCursorPos(client.x, client.y);
    CToolTipCtrl* tip = win::GetThreadToolTip();
    if (!tip || !m_timers.count({tip->m_hWnd, CToolTipCtrl::kTimerInitial})) return "";
    ::SendMessage(tip->m_hWnd, WM_TIMER, CToolTipCtrl::kTimerInitial, 0);
    return tip->IsTipShown() ? tip->GetShownText() : "";
  }

  void Check(CTipsApp& app);

  win::ToolTipTimerHook m_hook;
  std::map<std::pair<HWND, UINT_PTR>, UINT> m_timers;
  CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTipsTest, TheStatusBarsTabStripAndClockTipsAndTheRest) {
  CTipsApp app;
  // The program ends on every road out of the checks.
  [&] { Check(app); }();
  EndApp(app);
}

void MainFrameTipsTest::Check(CTipsApp& app) {
  Start(app);
  CStatusBar* bar = m_frame->GetStatusBar();
  ASSERT_NE(bar, nullptr);
  const std::string tabTip = win::LoadStringText(43770);
  ASSERT_FALSE(tabTip.empty());

  // By id and by the tool's window, narrow and wide.
  CWnd* strip = bar->GetDescendantWindow(CStatusBar::kPageTabPane);
  ASSERT_NE(strip, nullptr);
  for (bool wide : {false, true}) {
    EXPECT_EQ(Ask(5061, 0, wide), tabTip);
    EXPECT_EQ(Ask(reinterpret_cast<UINT_PTR>(strip->m_hWnd), TTF_IDISHWND, wide), tabTip);
  }

  // The clock: the data time in string 43777; none known yet gives the framework's tip.
  CDataTimeFrameMgr::s_time = 0;
  EXPECT_EQ(Ask(5066, 0, false), "");
  CDataTimeFrameMgr::s_time = CTime(2026, 12, 16, 9, 30, 5).GetTime();
  EXPECT_EQ(Ask(5066, 0, false), "資料時間 2026/12/16 09:30:05");
  EXPECT_EQ(Ask(5066, 0, true), "資料時間 2026/12/16 09:30:05");
  // Another id: the tip part of its string ("prompt\ntip").
  const std::string full = win::LoadStringText(6070);
  ASSERT_NE(full.find('\n'), std::string::npos);
  EXPECT_EQ(Ask(6070, 0, false), full.substr(full.find('\n') + 1));

  // Hovering the tab strip asks the status bar, then the frame (the strip is the tool).
  m_frame->ShowWindow(SW_SHOW);
  m_frame->RecalcLayout();
  CRect rc;
  strip->GetClientRect(&rc);
  ASSERT_FALSE(rc.IsRectEmpty());
  EXPECT_EQ(HoverText(strip, rc.CenterPoint()), tabTip);
  SetCursorPos(0, 0);

  // A toolbar's control 9400 has no tip; the others do.
  CXTPToolBar* toolbar = nullptr;
  for (int slot = 0; slot < 11 && !toolbar; ++slot) {
    CXTPToolBar* b = m_frame->GetToolBarSlot(slot);
    if (b && b->IsKindOf(RUNTIME_CLASS(CQOToolBar)) && b->GetSafeHwnd()) toolbar = b;
  }
  ASSERT_NE(toolbar, nullptr);
  CXTPControl* quiet = toolbar->GetControls()->Add(xtpControlButton, 9400, nullptr, 0);
  quiet->SetCaption("Quiet");
  CXTPControl* loud = toolbar->GetControls()->Add(xtpControlButton, 9401, nullptr, 1);
  loud->SetCaption("Loud");
  toolbar->DelayLayout();
  m_frame->RecalcLayout();
  ASSERT_FALSE(quiet->GetRect().IsRectEmpty());
  ASSERT_FALSE(loud->GetRect().IsRectEmpty());
  TOOLINFO ti;
  EXPECT_EQ(toolbar->OnToolHitTest(quiet->GetRect().CenterPoint(), &ti), -1);
  EXPECT_EQ(toolbar->OnToolHitTest(loud->GetRect().CenterPoint(), &ti), 9401);
  EXPECT_EQ(ti.uId, 9401u);
}

}  // namespace
