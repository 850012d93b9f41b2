// The status bar: pane layout (stretching, fixed and hidden panes), pane texts and the message
// pane, windows hosted in panes, clicks turned into commands, idle-time updates and drawing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/UiTest.h"
#include "toolkit/StatusBar.h"
#include "win/DrawRecorder.h"

namespace {

constexpr UINT kTabsPane = 7101;
constexpr UINT kState = 7102;
constexpr UINT kClock = 7103;

class CCmdFrame : public CFrameWnd {
 public:
  win::CCommandMap& Commands() { return m_commands; }
};

class CHandlingBar : public CXTPStatusBar {
 public:
  win::CCommandMap& Commands() { return m_commands; }
};

class StatusBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = new CCmdFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    bar = std::make_unique<CHandlingBar>();
    ASSERT_TRUE(bar->Create(frame, 0x50008200, AFX_IDW_STATUS_BAR));
    const UINT ids[] = {kTabsPane, ID_SEPARATOR, kState, kClock};
    ASSERT_TRUE(bar->SetIndicators(ids, 4));
    bar->SetPaneInfo(0, kTabsPane, SBPS_NOBORDERS, 50);
    bar->SetPaneInfo(1, ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    bar->SetPaneWidth(2, 40);
    bar->SetPaneWidth(3, 60);
    bar->SetMinHeight(22);
    frame->RecalcLayout();
    frame->GetClientRect(&client);
  }
  void TearDown() override {
    bar.reset();
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  CRect Item(int i) const {
    CRect rc;
    bar->GetItemRect(i, &rc);
    return rc;
  }
  void Click(CPoint down, CPoint up) {
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  }
  static CRect RectIn(CWnd* parent, CWnd* child) {
    CRect rc;
    child->GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    return rc;
  }

  CCmdFrame* frame = nullptr;
  HWND hFrame = nullptr;
  std::unique_ptr<CHandlingBar> bar;
  CRect client;
};

TEST_F(StatusBarTest, TheBarTakesTheFramesBottomAndTheStretchPaneTakesTheRest) {
  const int W = client.Width(), H = client.Height();
  EXPECT_EQ(bar->GetDlgCtrlID(), static_cast<int>(AFX_IDW_STATUS_BAR));
  EXPECT_EQ(RectIn(frame, bar.get()), CRect(0, H - 22, W, H));
  EXPECT_EQ(frame->GetPaneRect().bottom, H - 22);
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_STATUS_BAR), bar.get());

  // 2 pixels in from the edges and between the panes; the panes' own widths.
  const int stretch = (W - 4) - (50 + 40 + 60) - 3 * 2;
  EXPECT_EQ(Item(0), CRect(2, 2, 52, 22));
  EXPECT_EQ(Item(1), CRect(54, 2, 54 + stretch, 22));
  EXPECT_EQ(Item(2), CRect(56 + stretch, 2, 96 + stretch, 22));
  EXPECT_EQ(Item(3), CRect(W - 62, 2, W - 2, 22));
  EXPECT_EQ(bar->HitTest(CPoint(52, 10)), nullptr);  // the gap
  EXPECT_EQ(bar->HitTest(CPoint(54, 10)), bar->GetPane(1));
  EXPECT_EQ(bar->CommandToIndex(kClock), 3);
  EXPECT_EQ(bar->CommandToIndex(999), -1);
  EXPECT_EQ(bar->FindPane(kState), bar->GetPane(2));
  EXPECT_EQ(bar->GetItemID(2), kState);

  // A hidden pane takes no room and no gap; its rectangle is empty.
  bar->FindPane(kState)->SetVisible(FALSE);
  EXPECT_FALSE(bar->GetItemRect(2, nullptr));
  CRect hidden(1, 1, 1, 1);
  EXPECT_FALSE(bar->GetItemRect(2, &hidden));
  EXPECT_TRUE(hidden.IsRectEmpty());
  EXPECT_EQ(Item(1), CRect(54, 2, 54 + stretch + 42, 22));
  EXPECT_EQ(Item(3), CRect(W - 62, 2, W - 2, 22));
  bar->FindPane(kState)->SetVisible(TRUE);

  // Two stretching panes share the rest, the first one taking the odd pixel.
  bar->SetPaneStyle(3, SBPS_STRETCH);
  const int rest = (W - 4) - (50 + 40) - 3 * 2;
  EXPECT_EQ(Item(1).Width(), rest - rest / 2);
  EXPECT_EQ(Item(3).Width(), rest / 2);
  EXPECT_EQ(Item(3).right, W - 2);

  // Fixed panes that do not fit leave the stretching ones nothing, never less.
  bar->SetPaneWidth(0, W);
  EXPECT_EQ(Item(1).Width(), 0);

  // Panes come and go by id.
  EXPECT_NE(bar->AddIndicator(kClock + 1, 1), nullptr);
  EXPECT_EQ(bar->GetPaneCount(), 5);
  EXPECT_EQ(bar->CommandToIndex(kClock + 1), 1);
  EXPECT_TRUE(bar->RemoveIndicator(kClock + 1));
  EXPECT_FALSE(bar->RemoveIndicator(kClock + 1));
  UINT id = 0, style = 0;
  int width = 0;
  bar->GetPaneInfo(2, id, style, width);
  EXPECT_EQ(id, kState);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(style, SBPS_NORMAL);
}

TEST_F(StatusBarTest, HostedWindowsFollowTheirPanes) {
  CRecordingWnd tabs("tabs"), button("button");
  ASSERT_TRUE(tabs.CreateChild(bar.get(), kTabsPane, 0, 0, 5, 5));
  ASSERT_TRUE(button.CreateChild(bar.get(), kState, 0, 0, 5, 5));
  bar->FindPane(kTabsPane)->SetControl(&tabs);
  bar->FindPane(kState)->SetControl(&button);
  EXPECT_EQ(bar->FindPane(kTabsPane)->GetControl(), &tabs);
  // Without borders the window covers the pane; with them it stays inside.
  EXPECT_EQ(RectIn(bar.get(), &tabs), Item(0));
  CRect inner = Item(2);
  inner.DeflateRect(1, 1);
  EXPECT_EQ(RectIn(bar.get(), &button), inner);

  // A wider pane on the left moves the windows on its right.
  bar->SetPaneWidth(0, 80);
  EXPECT_EQ(RectIn(bar.get(), &tabs), CRect(2, 2, 82, 22));
  inner = Item(2);
  inner.DeflateRect(1, 1);
  EXPECT_EQ(RectIn(bar.get(), &button), inner);

  // A hidden pane hides its window; shown again, the window comes back in place.
  bar->FindPane(kState)->SetVisible(FALSE);
  EXPECT_FALSE(button.IsWindowVisible());
  bar->FindPane(kState)->SetVisible(TRUE);
  EXPECT_TRUE(button.IsWindowVisible());
  EXPECT_EQ(RectIn(bar.get(), &button), inner);

  // A removed pane leaves its window hidden; a destroyed window is no longer the pane's.
  EXPECT_TRUE(bar->RemoveIndicator(kState));
  EXPECT_FALSE(button.IsWindowVisible());
  tabs.DestroyWindow();
  EXPECT_EQ(bar->FindPane(kTabsPane)->GetControl(), nullptr);
  bar->SetPaneWidth(0, 60);  // lays out again without touching the dead window
  EXPECT_EQ(Item(0), CRect(2, 2, 62, 22));
}

TEST_F(StatusBarTest, PaneWindowKnowsItsPane) {
  CXTPStatusBarPaneWnd wnd;
  ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), bar.get(), 0));
  bar->FindPane(kClock)->SetControl(&wnd);
  EXPECT_EQ(wnd.GetPane(), bar->FindPane(kClock));
  // Moving it to another pane takes it out of the first.
  bar->FindPane(kTabsPane)->SetControl(&wnd);
  EXPECT_EQ(wnd.GetPane(), bar->FindPane(kTabsPane));
  EXPECT_EQ(bar->FindPane(kClock)->GetControl(), nullptr);
  EXPECT_EQ(RectIn(bar.get(), &wnd), Item(0));
}

TEST_F(StatusBarTest, TheMessagePaneTakesTheBarsTextAndThePrompt) {
  bar->SetWindowText("Ready");
  EXPECT_EQ(bar->GetPaneText(1), "Ready");
  bar->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Opening the page"));
  EXPECT_EQ(bar->GetPaneText(1), "Opening the page");
  EXPECT_TRUE(bar->SetPaneText(3, " 09:30:00 "));
  EXPECT_EQ(bar->GetPaneText(3), " 09:30:00 ");
  EXPECT_FALSE(bar->SetPaneText(9, "x"));
  EXPECT_EQ(bar->GetPaneText(9), "");

  // Without a message pane the text goes nowhere and the bar says so.
  EXPECT_TRUE(bar->RemoveAt(1));
  EXPECT_EQ(bar->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Lost")), -1);
  for (int i = 0; i < bar->GetPaneCount(); ++i) EXPECT_NE(bar->GetPaneText(i), "Lost");
}

TEST_F(StatusBarTest, PanesDrawTheirTextGreyWhenDisabledAndAligned) {
  CXTPStatusBarPane* pane = bar->FindPane(kState);
  pane->SetText("On");  // 12 pixels of text
  const CRect rc = Item(2);
  auto drawn = [&]() {
    win::CDrawRecorder rec;
    rec.Listen(&bar->GetSurface());
    bar->Invalidate(FALSE);
    bar->UpdateWindow();
    rec.StopListening();
    std::vector<win::DrawRecord> out;
    for (const win::DrawRecord& r : rec.Find("DrawText"))
      if (r.text == "On") out.push_back(r);
    return out;
  };
  auto records = drawn();
  ASSERT_EQ(records.size(), 1u);
  // Inside the 1-pixel border, 4 pixels of margin.
  EXPECT_EQ(records[0].rc, CRect(rc.left + 5, rc.top + 1, rc.left + 17, rc.bottom - 1));
  EXPECT_EQ(records[0].colour, GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(records[0].flags & (DT_SINGLELINE | DT_VCENTER), DT_SINGLELINE | DT_VCENTER);

  pane->SetTextAlignment(DT_RIGHT);
  records = drawn();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rc.left, rc.right - 1 - 4 - 12);

  pane->SetEnabled(FALSE);
  EXPECT_TRUE(bar->GetPaneStyle(2) & SBPS_DISABLED);
  records = drawn();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].colour, GetSysColor(COLOR_GRAYTEXT));
  bar->SetDrawDisabledText(FALSE);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(StatusBarTest, AClickOnAnEnabledPaneSendsItsCommand) {
  int stateClicks = 0, clockClicks = 0, barClockClicks = 0;
  frame->Commands().OnCommand(kState, [&] { ++stateClicks; });
  frame->Commands().OnCommand(kClock, [&] { ++clockClicks; });
  const CPoint state = Item(2).CenterPoint(), clock = Item(3).CenterPoint();

  Click(state, state);
  EXPECT_EQ(stateClicks, 1);
  // Released over another pane, or the pane disabled: nothing.
  Click(state, clock);
  EXPECT_EQ(stateClicks, 1);
  EXPECT_EQ(clockClicks, 0);
  bar->FindPane(kState)->SetEnabled(FALSE);
  Click(state, state);
  EXPECT_EQ(stateClicks, 1);
  // The message pane has no command.
  Click(Item(1).CenterPoint(), Item(1).CenterPoint());

  // The bar's own handler comes first and keeps the command from the frame.
  bar->Commands().OnCommand(kClock, [&] { ++barClockClicks; });
  Click(clock, clock);
  EXPECT_EQ(barClockClicks, 1);
  EXPECT_EQ(clockClicks, 0);

  // Commands of the bar's child windows reach the frame too.
  frame->Commands().OnCommand(5081, [&] { ++stateClicks; });
  CRecordingWnd button("button");
  ASSERT_TRUE(button.CreateChild(bar.get(), 5081, 0, 0, 5, 5));
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(5081, 0), reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(stateClicks, 2);
}

TEST_F(StatusBarTest, IdleTimeUpdatesSetPaneTextAndState) {
  frame->Commands().OnUpdate(kClock, [](CCmdUI* pCmdUI) {
    pCmdUI->SetText("12:34:56");
    pCmdUI->Enable(FALSE);
  });
  frame->Commands().OnUpdate(kState, [](CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); });
  bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_EQ(bar->GetPaneText(3), "12:34:56");
  EXPECT_FALSE(bar->FindPane(kClock)->IsEnabled());
  EXPECT_TRUE(bar->GetPaneStyle(2) & SBPS_POPOUT);
  // Panes without a handler keep their state.
  EXPECT_TRUE(bar->FindPane(kTabsPane)->IsEnabled());

  // A font of its own: the bar grows with it when the minimum allows.
  LOGFONT lf{};
  lf.lfHeight = -20;
  bar->SetFontIndirect(&lf);
  frame->RecalcLayout();
  EXPECT_EQ(RectIn(frame, bar.get()).Height(), 28);
}

}  // namespace
