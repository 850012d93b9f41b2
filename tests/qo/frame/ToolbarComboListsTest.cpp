// The toolbars' combo drop-downs with windows of their own: the tip list shows a wide item's
// whole text in a tracking tip and hides it over narrow items and after the mouse left; the
// filtered list's rows follow its limit and its window joins the common library's popup filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "qo/frame/ToolbarControls.h"
#include "qoCommon/QoCommon.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/Surface.h"

namespace {

class ToolbarComboListsTest : public UiTest {
 protected:
  void TearDown() override {
    // The desktop's pointer events the moves queued are taken here, not by the next test.
    PumpPosted();
  }
};

TEST_F(ToolbarComboListsTest, TheTipListShowsTheWholeTextOfWideItemsOnly) {
  std::unique_ptr<CXTPControlComboBox> combo(CreateTipCombo());
  auto* list = dynamic_cast<CQOControlTipComboBoxList*>(combo->GetCommandBar());
  ASSERT_NE(list, nullptr);
  combo->AddString("A folder whose name is much wider than the list");
  combo->AddString("Short");
  ASSERT_TRUE(list->CreateListWindow(nullptr));
  const int h = list->GetItemHeight();
  list->SetWindowPos(nullptr, 300, 200, 60, 2 * h + 4,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  CToolTipCtrl* tip = list->GetTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetMaxTipWidth(), 32767);
  EXPECT_EQ(tip->GetTipBkColor(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(tip->GetTipTextColor(), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(tip->GetStyle() & WS_BORDER, 0u);
  RECT m;
  tip->GetMargin(&m);
  EXPECT_EQ(CRect(m), CRect(0, 0, 0, -3));
  auto at = [&](int row) { return MAKELPARAM(5, static_cast<WORD>(1 + row * h + h / 2)); };

  // Over the wide item: its whole text, at the item's top left on the screen.
  list->SendMessage(WM_MOUSEMOVE, 0, at(0));
  EXPECT_TRUE(tip->IsTipShown());
  EXPECT_EQ(tip->GetShownText(), "A folder whose name is much wider than the list");
  EXPECT_EQ(list->GetTipText(), tip->GetShownText());
  RECT item;
  ASSERT_NE(list->SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  CRect wr;
  tip->GetWindowRect(&wr);
  CPoint corner(item.left, item.top);
  list->ClientToScreen(&corner);
  EXPECT_EQ(wr.TopLeft(), corner);
  tip->UpdateWindow();
  EXPECT_EQ(tip->GetSurface().GetPixel(0, 0), GetSysColor(COLOR_HIGHLIGHT));

  // Over the short one: hidden.
  list->SendMessage(WM_MOUSEMOVE, 0, at(1));
  EXPECT_FALSE(tip->IsTipShown());
  EXPECT_EQ(list->GetTipText(), "");

  // Back over the wide one, then the mouse leaves: the timer hides it.
  list->SendMessage(WM_MOUSEMOVE, 0, at(0));
  ASSERT_TRUE(tip->IsTipShown());
  POINT inside{320, 200 + 1 + h / 2};
  SetCursorPos(inside.x, inside.y);
  list->SendMessage(WM_TIMER, CQOControlTipComboBoxList::kLeaveTimer, 0);
  EXPECT_TRUE(tip->IsTipShown()) << "still over the list";
  SetCursorPos(700, 550);
  list->SendMessage(WM_TIMER, CQOControlTipComboBoxList::kLeaveTimer, 0);
  EXPECT_FALSE(tip->IsTipShown());

  // The list's window goes with its tip.
  const HWND tipWnd = tip->m_hWnd;
  list->DestroyWindow();
  EXPECT_FALSE(::IsWindow(tipWnd));
}

TEST_F(ToolbarComboListsTest, FilteredListsKeepTheirLimitAndJoinThePopupFilter) {
  std::unique_ptr<CXTPControlComboBox> combo(CreateFilteredCombo());
  auto* first = dynamic_cast<CFilteredComboBoxList*>(combo->GetCommandBar());
  ASSERT_NE(first, nullptr);
  // Without a window yet there is nothing to hand over.
  EXPECT_EQ(first->GetSafeHwnd(), nullptr);

  // Limits outside 13 to 16 change nothing.
  for (int n : {12, 17}) {
    SetFilteredComboRowLimit(combo.get(), n);
    EXPECT_EQ(combo->GetCommandBar(), first) << n;
  }
  SetFilteredComboRowLimit(combo.get(), 16);
  auto* list = dynamic_cast<CFilteredComboBoxList*>(combo->GetCommandBar());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetRowLimit(), 16);
  ASSERT_NE(list->GetSafeHwnd(), nullptr);
  const std::vector<HWND> filtered = qoGetFilterPopupHwnds();
  EXPECT_NE(std::find(filtered.begin(), filtered.end(), list->GetSafeHwnd()), filtered.end());

  // Three items: three rows; none: one row.
  for (int i = 0; i < 3; ++i) combo->AddString("x");
  EXPECT_EQ(list->GetVisibleRows(), 3);
  EXPECT_EQ(list->GetListRect().Height(), 3 * list->GetItemHeight() + 4);
  combo->ResetContent();
  EXPECT_EQ(list->GetVisibleRows(), 1);
  for (int i = 0; i < 40; ++i) combo->AddString("x");
  EXPECT_EQ(list->GetVisibleRows(), 16);

  // A new limit replaces the list; the old window leaves the filter with it.
  const HWND old = list->GetSafeHwnd();
  SetFilteredComboRowLimit(combo.get(), 13);
  EXPECT_FALSE(::IsWindow(old));
  const std::vector<HWND> now = qoGetFilterPopupHwnds();
  EXPECT_EQ(std::find(now.begin(), now.end(), old), now.end());
  EXPECT_EQ(static_cast<CFilteredComboBoxList*>(combo->GetCommandBar())->GetVisibleRows(), 13);
}

}  // namespace
