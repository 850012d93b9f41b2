// Popup bars as windows of their own (laid out and painted while the scripted hook answers them),
// the room a theme leaves around a bar's controls, and captions below the icons' row.

#include <gtest/gtest.h>

#include "CommandBarsTestUtil.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupBar.h"
#include "toolkit/ToolBar.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Menu.h"
#include "win/ModalHook.h"

namespace {

// With the test font (12 pixels high, 6 wide) a control row is 22 high, and so is a popup's
// gutter.
class PopupBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    frame = CreateTestFrame(300, 300);
    ASSERT_NE(frame, nullptr);
    hFrame = frame->m_hWnd;
    bars = frame->GetCommandBars();
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPCommandBars* bars = nullptr;
};

// Borders of a size of their own on every side.
class CBorderTheme : public CXTPPaintManager {
 public:
  CRect GetCommandBarBorders(CXTPCommandBar*) override { return CRect(3, 4, 5, 6); }
};

}  // namespace

TEST_F(PopupBarTest, APopupIsAWindowOfItsItemsWhileTheHookIsAsked) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  auto* go = CXTPControlPopup::CreateControlPopup(xtpControlButtonPopup);
  bar->GetControls()->Add(go, 900);
  go->SetCaption("Go");
  CXTPCommandBar* popup = go->GetCommandBar();
  CXTPControls* items = popup->GetControls();
  items->Add(xtpControlButton, 201)->SetCaption("Alpha");
  CXTPControl* beta = items->Add(xtpControlButton, 202);
  beta->SetCaption("Beta");
  beta->SetBeginGroup(TRUE);
  auto* more = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
  items->Add(more, 0);
  more->SetCaption("More");
  more->GetCommandBar()->GetControls()->Add(xtpControlButton, 203)->SetCaption("Deep");
  frame->Commands().OnCommand(203, [] {});

  struct Seen {
    HWND window = nullptr;
    BOOL visible = FALSE;
    CRect client, placed, alpha, beta, more;
    COLORREF ring = 0, face = 0, separator = 0;
  } seen;
  win::CModalScript script([&](const win::ModalRequest& request) {
    seen.window = request.window;
    if (request.window != popup->GetSafeHwnd()) return 0;
    seen.visible = popup->IsWindowVisible();
    popup->GetClientRect(&seen.client);
    popup->GetWindowRect(&seen.placed);
    seen.alpha = items->GetAt(0)->GetRect();
    seen.beta = items->GetAt(1)->GetRect();
    seen.more = items->GetAt(2)->GetRect();
    seen.ring = popup->GetSurface().GetPixel(0, 0);
    seen.face = popup->GetSurface().GetPixel(1, 1);
    seen.separator = popup->GetSurface().GetPixel(10, 26);
    return 203;
  });
  ClickAt(bar, go->GetRect().CenterPoint());

  ASSERT_EQ(script.Requests().size(), 1u);
  ASSERT_NE(seen.window, nullptr);
  EXPECT_TRUE(seen.visible);
  // 2 + gutter 22 + 4 + "Alpha" 30 + 8 + the sub-popup column 11 + 2 wide; the rows inside
  // 2-pixel borders with a 6-pixel group gap.
  EXPECT_EQ(seen.client, CRect(0, 0, 79, 76));
  EXPECT_EQ(seen.alpha, CRect(2, 2, 77, 24));
  EXPECT_EQ(seen.beta, CRect(2, 30, 77, 52));
  EXPECT_EQ(seen.more, CRect(2, 52, 77, 74));
  // It opens under its control.
  CPoint under(go->GetRect().left, go->GetRect().bottom);
  bar->ClientToScreen(&under);
  EXPECT_EQ(seen.placed.TopLeft(), under);
  // Painted by the paint manager: the frame, the ground, the group separator.
  CXTPPaintManager* pm = popup->GetPaintManager();
  EXPECT_EQ(seen.ring, pm->GetXtremeColor(xtpColorPopupBorder));
  EXPECT_EQ(seen.face, pm->GetXtremeColor(xtpColorPopupFace));
  EXPECT_EQ(seen.separator, pm->m_clrBarShadow);
  // The hook sees the items as a menu, the sub-popup nested.
  const auto& menu = script.Requests()[0].items;
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].id, 201u);
  EXPECT_TRUE(menu[1].separator);
  EXPECT_EQ(menu[2].text, "Beta");
  ASSERT_TRUE(menu[3].popup);
  ASSERT_EQ(menu[3].subItems.size(), 1u);
  EXPECT_EQ(menu[3].subItems[0].id, 203u);
  // The nested choice runs; the window is gone.
  PumpUntil([&] { return !frame->m_ran.empty(); });
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{203});
  EXPECT_FALSE(::IsWindow(seen.window));
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(PopupBarTest, AMenuTrackedWithCommandBarsIsTheirPopupBar) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 301, "One");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 302, "Two");
  frame->Commands().OnCommand(301, [] {});
  HWND window = nullptr;
  win::CModalScript script([&](const win::ModalRequest& request) {
    window = request.window;
    return 301;
  });
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY, 10, 10,
                                                      frame, nullptr, nullptr, bars);
  EXPECT_EQ(chosen, 301u);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_NE(window, nullptr);
  EXPECT_EQ(script.Requests()[0].owner, frame->GetSafeHwnd());
  EXPECT_FALSE(script.Requests()[0].items[1].enabled);
  // No notice with TPM_NONOTIFY; without TPM_RETURNCMD the choice is posted to the owner.
  EXPECT_TRUE(frame->m_popupsInitialised.empty());
  script.Push(301);
  EXPECT_TRUE(CXTPCommandBars::TrackPopupMenu(&menu, 0, 10, 10, frame, nullptr, nullptr, bars));
  EXPECT_EQ(frame->m_popupsInitialised.size(), 1u);
  PumpUntil([&] { return !frame->m_ran.empty(); });
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{301});
  // A disabled item is no choice.
  script.Push(302);
  EXPECT_EQ(
      CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD, 10, 10, frame, nullptr, nullptr, bars),
      0u);
  EXPECT_EQ(script.Errors().size(), 1u);
}

TEST_F(PopupBarTest, TheBarsLayoutLeavesTheThemesBorders) {
  struct Case {
    const char* name;
    bool floating;
    CRect first, second;
    CSize client;
  } cases[] = {
      // Docked: after the left border the 7-pixel gripper; 22 + 4 + 6 high.
      {"docked", false, CRect(10, 4, 46, 26), CRect(46, 4, 82, 26), CSize(87, 32)},
      // Floating: no gripper.
      {"floating", true, CRect(3, 4, 39, 26), CRect(39, 4, 75, 26), CSize(80, 32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
    bar->GetControls()->Add(xtpControlButton, 100)->SetCaption("AAAA");
    bar->GetControls()->Add(xtpControlButton, 101)->SetCaption("AAAA");
    bar->SetPaintManager(new CBorderTheme);
    if (c.floating) bars->FloatCommandBar(bar, CPoint(50, 50));
    bars->RecalcFrameLayout();
    CRect client;
    bar->GetClientRect(&client);
    EXPECT_EQ(client.Size(), c.client);
    EXPECT_EQ(bar->GetControls()->GetAt(0)->GetRect(), c.first);
    EXPECT_EQ(bar->GetControls()->GetAt(1)->GetRect(), c.second);
    bars->Remove(bar);
  }
}

TEST_F(PopupBarTest, CaptionsBelowIconsTakeAnIconRowAboveThem) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  CXTPControl* button = bar->GetControls()->Add(xtpControlButton, 100);
  button->SetCaption("AAAA");
  bars->RecalcFrameLayout();
  EXPECT_EQ(RectIn(frame, bar).Height(), 26);
  bar->ShowTextBelowIcons(TRUE);
  bars->RecalcFrameLayout();
  // The 16-pixel icon row over the 22-pixel caption row.
  EXPECT_EQ(RectIn(frame, bar).Height(), 42);
  EXPECT_EQ(button->GetRect(), CRect(9, 2, 45, 40));
  win::CDrawRecorder rec;
  rec.Listen(&bar->GetSurface());
  bar->RedrawWindow();
  const auto texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  EXPECT_EQ(texts[0].rc, CRect(9, 18, 45, 40));
}
