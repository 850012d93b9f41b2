/*
 * Opens a colour popup over a recording parent and checks its layout, its keys and the single
 * message by which it answers. The parent gets either a choice, with the colour in wParam, or a
 * cancel, and lParam carries the number given to the constructor. Popups from Open delete
 * themselves on closing, so the tests keep the window handle to ask whether one is gone.
 */
#include "qoUI/MyXTColorPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/UiTest.h"

namespace {

class ColorPopupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 300, 300));
    // Each index gives a different colour, so an expected colour names its cell: RGB(9, 18, 27) is
    // cell 9 and RGB(20, 40, 60) cell 20. The largest part is 3 * 63 = 189 and fits a byte.
    for (int i = 0; i < 64; ++i) colours.push_back(RGB(i, 2 * i, 3 * i));
  }
  // Opens a self-deleting popup with the 64 colours; returns its handle.
  HWND Open(COLORREF current, COLORREF def = RGB(255, 0, 0)) {
    auto* popup = new CMyXTColorPopup(TRUE, 77);
    EXPECT_TRUE(popup->Create(CRect(100, 100, 150, 120), &parent, QO_CPS_CUSTOMCOLORS, current, def,
                              64, colours.data()));
    // Points to the popup only while its window lives; once closed, the object has deleted itself.
    last = popup;
    return popup->m_hWnd;
  }
  // Prefers a choice over a cancel and gives null if the parent got neither.
  const RecordedMsg* Answer() const {
    const RecordedMsg* ok = parent.Last(WM_QO_COLOR_SELENDOK);
    return ok ? ok : parent.Last(WM_QO_COLOR_SELENDCANCEL);
  }

  CRecordingWnd parent{"parent"};
  std::vector<COLORREF> colours;
  CMyXTColorPopup* last = nullptr;
};

TEST_F(ColorPopupTest, OpensBelowTheRectangleWithTheCurrentColourHighlighted) {
  const HWND h = Open(RGB(9, 18, 27));
  CRect rc;
  ::GetWindowRect(h, &rc);
  // The popup's corner is the lower left corner of the rectangle passed to Create.
  EXPECT_EQ(rc.TopLeft(), CPoint(100, 120));
  EXPECT_EQ(rc.Size(), last->CalcSize());
  EXPECT_EQ(last->GetColorCount(), 64);
  EXPECT_EQ(last->GetCurSel(), 9);
  EXPECT_EQ(last->GetColor(), RGB(9, 18, 27));
  // Drawing places and hit testing must agree: the centre of a cell leads back to its index, and
  // the default bar has a code of its own.
  EXPECT_EQ(last->HitTest(last->GetCellRect(63).CenterPoint()), 63);
  EXPECT_EQ(last->HitTest(last->GetDefaultRect().CenterPoint()), CMyXTColorPopup::kHitDefault);
  ::DestroyWindow(h);
  EXPECT_FALSE(::IsWindow(h));
}

TEST_F(ColorPopupTest, ChoicesAndCancelsReachTheParent) {
  struct Case {
    const char* what;
    int action;  // 0 click a cell, 1 click the default bar, 2 Escape, 3 Enter, 4 focus lost
    UINT msg;
    COLORREF colour;
  };
  const Case cases[] = {
      {"a cell", 0, WM_QO_COLOR_SELENDOK, RGB(20, 40, 60)},
      {"the default bar", 1, WM_QO_COLOR_SELENDOK, RGB(255, 0, 0)},
      {"Escape", 2, WM_QO_COLOR_SELENDCANCEL, 0},
      {"Enter on the highlighted cell", 3, WM_QO_COLOR_SELENDOK, RGB(9, 18, 27)},
      {"the focus going elsewhere", 4, WM_QO_COLOR_SELENDCANCEL, 0},
  };
  for (const Case& c : cases) {
    // Without this, the answer to an earlier row would be found and counted again.
    parent.Clear();
    const HWND h = Open(RGB(9, 18, 27));
    CMyXTColorPopup* popup = last;
    switch (c.action) {
      case 0: {
        // The point is worked out before the message goes out, because the choice destroys the
        // popup.
        const CPoint pt = popup->GetCellRect(20).CenterPoint();
        ::SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        break;
      }
      case 1: {
        const CPoint pt = popup->GetDefaultRect().CenterPoint();
        ::SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        break;
      }
      case 2:
        ::SendMessage(h, WM_KEYDOWN, VK_ESCAPE, 0);
        break;
      case 3:
        ::SendMessage(h, WM_KEYDOWN, VK_RETURN, 0);
        break;
      case 4:
        ::SendMessage(h, WM_KILLFOCUS, reinterpret_cast<WPARAM>(parent.m_hWnd), 0);
        break;
    }
    EXPECT_FALSE(::IsWindow(h)) << c.what;  // closed (and deleted itself)
    const RecordedMsg* m = Answer();
    ASSERT_NE(m, nullptr) << c.what;
    EXPECT_EQ(m->msg, c.msg) << c.what;
    EXPECT_EQ(m->lParam, 77) << c.what;
    if (c.msg == WM_QO_COLOR_SELENDOK) {
      EXPECT_EQ(static_cast<COLORREF>(m->wParam), c.colour) << c.what;
    }
    // Exactly one answer: a choice must not be followed by a cancel while the popup closes.
    EXPECT_EQ(parent.Count(WM_QO_COLOR_SELENDOK) + parent.Count(WM_QO_COLOR_SELENDCANCEL), 1)
        << c.what;
  }
}

TEST_F(ColorPopupTest, KeysMoveTheHighlightAndNoColoursMeansTheStandardPalette) {
  // With FALSE the popup does not delete itself, as it must not when it lives on the stack.
  CMyXTColorPopup popup(FALSE);
  ASSERT_TRUE(popup.Create(CRect(0, 0, 10, 10), &parent, 0, RGB(1, 2, 3), 0));
  EXPECT_EQ(popup.GetColorCount(), 40);
  // The current colour is not in the palette, so nothing is highlighted and the first key starts
  // at cell 0.
  EXPECT_EQ(popup.GetCurSel(), -1);
  popup.SendMessage(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(popup.GetCurSel(), 0);
  // A row has 8 cells: down goes from 0 to 8, right to 9, and up returns to 1.
  popup.SendMessage(WM_KEYDOWN, VK_DOWN);
  popup.SendMessage(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(popup.GetCurSel(), 9);
  popup.SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(popup.GetCurSel(), 1);
  popup.DestroyWindow();
}

}  // namespace
