// Where the command bars put the toolbars: rows along the frame's edges in order, wrapping
// when a row is full, hidden bars taking no room, the MDI client getting the rest; and how a
// bar lays out its controls.

#include <gtest/gtest.h>

#include "CommandBarsTestUtil.h"
#include "toolkit/Control.h"
#include "toolkit/ControlCustom.h"
#include "toolkit/Controls.h"
#include "toolkit/DockBar.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/Controls.h"
#include "win/ModalHook.h"

namespace {

// With the test font (12 pixels high, 6 wide): a control is 22 high and its caption + 12
// wide; a docked bar adds a 2-pixel border round its controls and a 7-pixel gripper.
constexpr int kBarHeight = 26;

CXTPToolBar* AddBar(CXTPCommandBars* bars, UINT id, int buttons, XTPBarPosition pos = xtpBarTop) {
  CXTPToolBar* bar = bars->Add("bar", pos);
  bar->SetBarID(id);
  for (int i = 0; i < buttons; ++i)
    bar->GetControls()->Add(xtpControlButton, 100 + i)->SetCaption("AAAA");
  return bar;
}

class BarLayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    res.Write(
        "menus.txt",
        "MENU\t1\nPOPUP\tFile\nITEM\t57665\tExit\nEND\nPOPUP\tView\nITEM\t6211\tBar\nEND\nEND\n");
    ASSERT_NE(res.Load(), nullptr);
    frame = CreateTestFrame(200, 300);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    bars = frame->GetCommandBars();
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  CScratchResources res;
  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPCommandBars* bars = nullptr;
};

TEST_F(BarLayoutTest, TopBarsFillRowsInOrderAndWrapTheClientGetsTheRest) {
  ASSERT_NE(bars->SetMenu("Menu", 1), nullptr);
  // 2 + 7 + 3 x 36 + 2 = 119 wide; the second bar's group gap makes it 2 + 7 + 36 + 6 + 36 + 2.
  CXTPToolBar* a = AddBar(bars, 7001, 3);
  CXTPToolBar* b = AddBar(bars, 7002, 2);
  b->GetControls()->GetAt(1)->SetBeginGroup(TRUE);
  ASSERT_EQ(bars->GetCount(), 3);
  EXPECT_EQ(bars->GetAt(0), bars->GetMenuBar());

  // 200 wide: the menu bar takes the first row, a the second, b does not fit beside it.
  EXPECT_EQ(RectIn(frame, bars->GetMenuBar()), CRect(0, 0, 200, kBarHeight));
  EXPECT_EQ(RectIn(frame, a), CRect(0, 26, 119, 52));
  EXPECT_EQ(RectIn(frame, b), CRect(0, 52, 89, 78));
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, 78, 200, 300));
  // The menu bar's popups are laid out from its left edge, without a gripper.
  EXPECT_EQ(bars->GetMenuBar()->GetControls()->GetAt(0)->GetRect(), CRect(2, 2, 38, 24));
  EXPECT_EQ(b->GetControls()->GetAt(1)->GetRect(), CRect(51, 2, 87, 24));

  // A hidden bar takes no room.
  a->SetVisible(FALSE);
  EXPECT_FALSE(a->IsWindowVisible());
  EXPECT_EQ(RectIn(frame, b), CRect(0, 26, 89, 52));
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, 52, 200, 300));
  a->SetVisible(TRUE);

  // Wider: both bars share the second row.
  SetClientSize(frame, 300, 300);
  EXPECT_EQ(RectIn(frame, a), CRect(0, 26, 119, 52));
  EXPECT_EQ(RectIn(frame, b), CRect(119, 26, 208, 52));
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, 52, 300, 300));

  // A bar put on a row of its own stays there however wide the frame is.
  bars->DockCommandBar(b, xtpBarTop, 5);
  EXPECT_EQ(RectIn(frame, b), CRect(0, 52, 89, 78));
  // Docked right of a, b is back in a's row.
  bars->DockRightOf(b, a);
  EXPECT_EQ(RectIn(frame, b), CRect(119, 26, 208, 52));
}

// Bars added and filled while the layouts are locked wait for the last unlock and end where
// they would have unlocked; a bar removed meanwhile is forgotten; unlocked, a change lays its bar
// out at once again.
TEST_F(BarLayoutTest, BarsFilledWhileLockedAreLaidOutAtTheLastUnlock) {
  ASSERT_NE(bars->SetMenu("Menu", 1), nullptr);
  bars->LockRecalcLayout();
  bars->LockRecalcLayout();
  CXTPToolBar* a = AddBar(bars, 7001, 3);
  CXTPToolBar* gone = AddBar(bars, 7003, 4);
  CXTPToolBar* b = AddBar(bars, 7002, 2);
  b->GetControls()->GetAt(1)->SetBeginGroup(TRUE);
  bars->Remove(gone);
  bars->UnlockRecalcLayout();
  EXPECT_TRUE(bars->IsBarLayoutDeferred(b));
  bars->UnlockRecalcLayout();
  EXPECT_FALSE(bars->IsBarLayoutDeferred(a));
  EXPECT_FALSE(bars->IsBarLayoutDeferred(b));

  EXPECT_EQ(RectIn(frame, bars->GetMenuBar()), CRect(0, 0, 200, kBarHeight));
  EXPECT_EQ(RectIn(frame, a), CRect(0, 26, 119, 52));
  EXPECT_EQ(RectIn(frame, b), CRect(0, 52, 89, 78));
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, 78, 200, 300));
  EXPECT_EQ(a->GetControls()->GetAt(2)->GetRect(), CRect(81, 2, 117, 24));
  EXPECT_EQ(b->GetControls()->GetAt(1)->GetRect(), CRect(51, 2, 87, 24));

  // Two characters more in a caption: 12 pixels wider, laid out without a lock.
  a->GetControls()->GetAt(0)->SetCaption("AAAAAA");
  EXPECT_FALSE(bars->IsBarLayoutDeferred(a));
  EXPECT_EQ(RectIn(frame, a), CRect(0, 26, 131, 52));
  EXPECT_EQ(a->GetControls()->GetAt(2)->GetRect(), CRect(93, 2, 129, 24));
}

TEST_F(BarLayoutTest, OtherEdgesSitInsideTheFramesOwnBarsAndTheTopRows) {
  // A bar of the frame's own along the bottom (a status bar), made after the dock bars.
  CControlBar status;
  ASSERT_TRUE(status.CreateBar(frame, AFX_IDW_CONTROLBAR_FIRST + 1, CBRS_BOTTOM, 20));
  CXTPToolBar* top = AddBar(bars, 7001, 1);
  CXTPToolBar* bottom = AddBar(bars, 7002, 2, xtpBarBottom);
  CXTPToolBar* left = AddBar(bars, 7003, 2, xtpBarLeft);
  frame->RecalcLayout();

  EXPECT_EQ(RectIn(frame, top), CRect(0, 0, 47, kBarHeight));
  EXPECT_EQ(RectIn(frame, &status), CRect(0, 280, 200, 300)) << "the status bar stays outermost";
  EXPECT_EQ(RectIn(frame, bottom), CRect(0, 254, 83, 280));
  // Vertical: as wide as the widest control and the borders, the gripper across the top.
  EXPECT_EQ(RectIn(frame, left), CRect(0, 26, 40, 26 + 2 + 7 + 44 + 2));
  EXPECT_EQ(left->GetControls()->GetAt(1)->GetRect(), CRect(2, 31, 38, 53));
  EXPECT_EQ(ClientAreaOf(frame), CRect(40, 26, 200, 254));

  bars->ShowToolBar(7003, FALSE);
  EXPECT_FALSE(bars->IsVisible(7003));
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, 26, 200, 254));
  bars->Remove(bottom);
  EXPECT_EQ(bars->GetToolBar(7002), nullptr);
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, 26, 200, 280));
  status.DestroyWindow();
}

TEST_F(BarLayoutTest, ABarLongerThanItsRowHidesWhatDoesNotFitBehindTheExpandButton) {
  CXTPToolBar* a = AddBar(bars, 7001, 5);
  SetClientSize(frame, 100, 300);
  // 2 + 7 + 36 + 36 = 81; the third control would end at 117 > 98.
  EXPECT_EQ(RectIn(frame, a), CRect(0, 0, 100, kBarHeight));
  CXTPControls* controls = a->GetControls();
  EXPECT_EQ(controls->GetAt(1)->GetRect(), CRect(45, 2, 81, 24));
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(controls->GetAt(i)->GetHideFlags(), xtpHideWrap) << i;
    EXPECT_TRUE(controls->GetAt(i)->GetRect().IsRectEmpty()) << i;
  }
  EXPECT_TRUE(a->GetExpandButtonRect().IsRectEmpty());

  a->ShowExpandButton(TRUE);
  a->DelayLayout();
  EXPECT_EQ(a->GetExpandButtonRect(), CRect(87, 2, 98, 24));
  EXPECT_EQ(controls->GetAt(1)->GetHideFlags(), xtpNoHide);

  // The expand button lists the hidden controls; choosing one runs it.
  win::CModalScript script;
  script.Push(103);
  ClickAt(a, CPoint(90, 10));
  ASSERT_EQ(script.Requests().size(), 1u);
  ASSERT_EQ(script.Requests()[0].items.size(), 3u);
  EXPECT_EQ(script.Requests()[0].items[0].id, 102u);
  PumpUntil([&] { return !frame->m_ran.empty(); });
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{103});

  // Room again: every control shows.
  SetClientSize(frame, 300, 300);
  EXPECT_EQ(controls->GetAt(4)->GetHideFlags(), xtpNoHide);
  EXPECT_EQ(controls->GetAt(4)->GetRect(), CRect(153, 2, 189, 24));
}

TEST_F(BarLayoutTest, RightAlignedAndHostedControls) {
  ASSERT_NE(bars->SetMenu("Menu", 1), nullptr);
  CXTPMenuBar* menu = bars->GetMenuBar();
  CXTPControl* right = menu->GetControls()->Add(xtpControlButton, 6799);
  right->SetCaption("BB");
  right->SetFlags(xtpFlagRightAlign);
  // The menu bar spans the row: the right-aligned control sits at its far end.
  EXPECT_EQ(right->GetRect(), CRect(200 - 2 - 24, 2, 198, 24));

  CStatic host;
  ASSERT_TRUE(host.Create("", WS_CHILD, CRect(0, 0, 24, 24), frame, 6300));
  CXTPToolBar* bar = AddBar(bars, 7009, 1);
  auto* custom = CXTPControlCustom::CreateControlCustom(&host);
  custom->SetBorders(2, 0, 2, 0);
  bar->GetControls()->Add(custom, 6300);
  // The hosted window makes the row 24 + 4 high and sits inside the borders.
  EXPECT_EQ(RectIn(frame, bar).Height(), 28);
  EXPECT_EQ(custom->GetRect(), CRect(45, 2, 73, 26));
  EXPECT_EQ(host.GetParent(), bar);
  EXPECT_EQ(RectIn(bar, &host), CRect(47, 2, 71, 26));
  EXPECT_TRUE(host.IsWindowVisible());
  custom->SetVisible(FALSE);
  EXPECT_FALSE(host.IsWindowVisible());
  bars->Remove(bar);
}

TEST_F(BarLayoutTest, FloatingBarsLiveInTheirOwnFrameAndDockBack) {
  CXTPToolBar* bar = AddBar(bars, 7000, 2, xtpBarFloating);
  ASSERT_NE(bar->GetFloatingFrame(), nullptr);
  CXTPFloatingFrame* floating = bar->GetFloatingFrame();
  EXPECT_EQ(bar->GetParent(), floating);
  EXPECT_TRUE(bar->IsFloating());
  // The frame fits the bar (no gripper: 2 + 72 + 2 by 26) plus its caption and border.
  CRect rc;
  floating->GetClientRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(76 + 4, kBarHeight + 18 + 4));
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, 0, 200, 300)) << "a floating bar takes no edge";

  bar->SetVisible(FALSE);
  EXPECT_FALSE(floating->IsWindowVisible());
  bar->SetVisible(TRUE);
  EXPECT_TRUE(floating->IsWindowVisible());

  // Docking only at the top moves it there and the floating frame goes.
  bar->EnableDocking(xtpFlagAlignTop);
  EXPECT_EQ(bar->GetPosition(), xtpBarTop);
  EXPECT_EQ(bar->GetFloatingFrame(), nullptr);
  EXPECT_EQ(ClientAreaOf(frame), CRect(0, kBarHeight, 200, 300));
  // Limited to floating, it floats again.
  bar->EnableDocking(xtpFlagFloating);
  EXPECT_TRUE(bar->IsFloating());
  EXPECT_NE(bar->GetFloatingFrame(), nullptr);
}

TEST_F(BarLayoutTest, DestroyingTheFrameReleasesEveryBarWindow) {
  const int before = win::LiveWindowCount();
  CTestMDIFrame* other = CreateTestFrame(200, 200);
  ASSERT_NE(other, nullptr);
  CXTPCommandBars* otherBars = other->GetCommandBars();
  ASSERT_NE(otherBars->SetMenu("Menu", 1), nullptr);
  AddBar(otherBars, 7001, 2);
  AddBar(otherBars, 7002, 2, xtpBarFloating);
  EXPECT_GT(win::LiveWindowCount(), before + 8);
  other->DestroyWindow();
  EXPECT_EQ(win::LiveWindowCount(), before);
}

}  // namespace
