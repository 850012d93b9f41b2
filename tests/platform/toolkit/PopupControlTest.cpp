// The popup control: its place (the bottom right of the work area unless anchored elsewhere), the
// states it goes through and tells its parent, closing by its display time or on request, clicks
// on its items, a parent that deletes it while it is told, and its drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/UiTest.h"
#include "toolkit/PopupControl.h"
#include "win/DrawRecorder.h"
#include "win/Monitor.h"

namespace {

class PopupControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    screen.rcMonitor = RECT{0, 0, 1280, 800};
    screen.rcWork = RECT{0, 0, 1280, 760};
    screen.dwFlags = MONITORINFOF_PRIMARY;
    monitors = {screen};
    win::OverrideMonitors(&monitors);
    parent.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM w, LPARAM l, LRESULT* r) {
      if (msg != XTPWM_POPUPCONTROL_NOTIFY) return false;
      if (w == XTP_PCN_STATECHANGED) {
        auto* popup = reinterpret_cast<CXTPPopupControl*>(l);
        states.push_back(popup->GetPopupState());
        if (onState) onState(popup);
      } else {
        clicks.push_back(reinterpret_cast<CXTPPopupItem*>(l));
        if (onClick) onClick(reinterpret_cast<CXTPPopupItem*>(l));
      }
      *r = 1;
      return true;
    };
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override {
    parent.DestroyWindow();
    win::OverrideMonitors(nullptr);
  }

  static void Click(CWnd* wnd, CPoint down, CPoint up) {
    wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    if (::IsWindow(wnd->GetSafeHwnd())) wnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  }

  std::vector<MONITORINFO> monitors;
  CRecordingWnd parent{"parent"};
  std::vector<int> states;
  std::vector<CXTPPopupItem*> clicks;
  std::function<void(CXTPPopupControl*)> onState;
  std::function<void(CXTPPopupItem*)> onClick;
};

TEST_F(PopupControlTest, ShowsAtTheWorkAreasCornerOrItsAnchorAndClosesAfterItsDisplayTime) {
  CXTPPopupControl popup;
  popup.SetPopupSize(CSize(300, 130));
  popup.SetShowDelay(0);
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateClosed);
  ASSERT_TRUE(popup.Show(&parent));
  CRect rc;
  popup.GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(980, 630, 1280, 760));
  EXPECT_TRUE(popup.IsWindowVisible());
  EXPECT_EQ(states, (std::vector<int>{xtpPopupStateExpanding, xtpPopupStateShow}));
  // Shown once at a time.
  EXPECT_FALSE(popup.Show(&parent));
  // Display time 0: it stays until closed.
  PumpTimerTicks(3, 50);
  EXPECT_EQ(popup.GetPopupState(), xtpPopupStateShow);
  popup.Close();
  EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0}));
  popup.Close();
  EXPECT_EQ(states.size(), 4u);

  // Anchored elsewhere, with a display time: it closes by itself.
  states.clear();
  popup.SetPopupPos(CPoint(500, 400));
  popup.SetShowDelay(60);
  ASSERT_TRUE(popup.Show(&parent));
  popup.GetWindowRect(&rc);
  EXPECT_EQ(rc, CRect(200, 270, 500, 400));
  ASSERT_TRUE(PumpUntil([&] { return popup.GetSafeHwnd() == nullptr; }));
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0}));

  // With an animation, expanding and collapsing take the animation time.
  states.clear();
  popup.SetPopupAnimation(xtpPopupAnimationFade);
  popup.SetAnimateDelay(40);
  popup.SetShowDelay(40);
  ASSERT_TRUE(popup.Show(&parent));
  EXPECT_EQ(states, std::vector<int>{xtpPopupStateExpanding});
  ASSERT_TRUE(PumpUntil([&] { return popup.GetSafeHwnd() == nullptr; }));
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(PopupControlTest, ClicksOnLinksAndButtonsReachTheParentOthersDoNot) {
  CXTPPopupControl popup;
  popup.SetPopupSize(CSize(300, 170));
  popup.SetShowDelay(0);
  CRect title(50, 20, 200, 45), close(280, 10, 296, 26), link(112, 141, 296, 157);
  popup.AddItem(new CXTPPopupItem(&title, "Title"));
  CXTPPopupItem* button = popup.AddItem(new CXTPPopupItem(&close));
  button->SetButton(TRUE);
  button->SetID(6542);
  CXTPPopupItem* hyper = popup.AddItem(new CXTPPopupItem(&link, "More"));
  hyper->SetHyperLink(TRUE);
  // An icon on an empty rectangle is clicked by its icon's square.
  CRect iconAt(12, 20, 12, 20);
  CXTPPopupItem* icon = popup.AddItem(new CXTPPopupItem(&iconAt));
  icon->SetIcon(2, CSize(32, 32));
  icon->SetButton(TRUE);
  ASSERT_TRUE(popup.Show(&parent));

  Click(&popup, title.CenterPoint(), title.CenterPoint());
  EXPECT_TRUE(clicks.empty());
  // Pressed on one item and released elsewhere: no click.
  Click(&popup, close.CenterPoint(), link.CenterPoint());
  EXPECT_TRUE(clicks.empty());
  Click(&popup, close.CenterPoint(), close.CenterPoint());
  Click(&popup, link.CenterPoint(), link.CenterPoint());
  Click(&popup, CPoint(40, 50), CPoint(40, 50));
  EXPECT_EQ(clicks, (std::vector<CXTPPopupItem*>{button, hyper, icon}));
  EXPECT_EQ(popup.HitTest(CPoint(45, 53)), nullptr);
  popup.Close();
}

TEST_F(PopupControlTest, AParentMayDeleteThePopupWhileItIsTold) {
  // Deleted when it reports itself closed, after a click asked it to close.
  auto* popup = new CXTPPopupControl;
  popup->SetShowDelay(0);
  CRect rc(10, 10, 30, 30);
  CXTPPopupItem* button = popup->AddItem(new CXTPPopupItem(&rc));
  button->SetButton(TRUE);
  onClick = [&](CXTPPopupItem* item) { item->GetPopupControl()->Close(); };
  onState = [&](CXTPPopupControl* p) {
    if (p->GetPopupState() == xtpPopupStateClosed) delete p;
  };
  ASSERT_TRUE(popup->Show(&parent));
  const HWND hwnd = popup->GetSafeHwnd();
  Click(popup, rc.CenterPoint(), rc.CenterPoint());
  PumpPosted();
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0}));

  // Deleted when its display time ended.
  states.clear();
  popup = new CXTPPopupControl;
  popup->SetShowDelay(40);
  ASSERT_TRUE(popup->Show(&parent));
  ASSERT_TRUE(PumpUntil([&] { return states.size() == 4; }));
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0}));
  PumpPosted();
}

TEST_F(PopupControlTest, ItemsDrawTheirFillsBordersAndCaptionsAndMeasureWrappedText) {
  CXTPPopupControl popup;
  popup.SetPopupSize(CSize(320, 240));
  popup.SetShowDelay(0);
  CRect frame(0, 0, 320, 240), panel(5, 25, 315, 235), title(50, 28, 200, 42);
  popup.AddItem(new CXTPPopupItem(&frame, nullptr, RGB(192, 225, 255), RGB(0, 0, 0)));
  popup.AddItem(new CXTPPopupItem(&panel, nullptr, RGB(225, 232, 255), RGB(64, 64, 64)));
  CXTPPopupItem* caption = popup.AddItem(new CXTPPopupItem(&title, "Title"));
  caption->SetTextColor(RGB(0, 61, 178));
  caption->SetBold(TRUE);
  ASSERT_TRUE(popup.Show(&parent));
  win::CDrawRecorder rec;
  rec.Listen(&popup.GetSurface());
  popup.RedrawWindow();
  auto fills = rec.Find("FillSolidRect");
  auto hasFill = [&](const CRect& rc, COLORREF clr) {
    return std::any_of(fills.begin(), fills.end(),
                       [&](const win::DrawRecord& r) { return r.rc == rc && r.colour == clr; });
  };
  EXPECT_TRUE(hasFill(frame, RGB(192, 225, 255))) << rec.Dump();
  EXPECT_TRUE(hasFill(panel, RGB(225, 232, 255))) << rec.Dump();
  auto texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  EXPECT_EQ(texts[0].text, "Title");
  EXPECT_EQ(texts[0].colour, RGB(0, 61, 178));
  EXPECT_EQ(texts[0].fontWeight, FW_BOLD);
  EXPECT_EQ(texts[0].rc, title);
  // The panel's grey border over the frame's.
  EXPECT_EQ(popup.GetSurface().GetPixel(5, 100), RGB(64, 64, 64));
  EXPECT_EQ(popup.GetSurface().GetPixel(0, 100), RGB(0, 0, 0));
  popup.Close();

  // A caption that does not fit wraps, and the item grows to its lines.
  CRect narrow(0, 0, 40, 1);
  CXTPPopupItem* one = popup.AddItem(new CXTPPopupItem(&narrow, "ab"));
  CXTPPopupItem* two = popup.AddItem(new CXTPPopupItem(&narrow, "abcd efgh ijkl mnop"));
  const int line = one->CalculateHeight();
  EXPECT_GT(line, 0);
  EXPECT_EQ(one->GetRect().Height(), line);
  EXPECT_GT(two->CalculateHeight(), line);
  EXPECT_EQ(two->GetRect().Height() % line, 0);
}

}  // namespace
