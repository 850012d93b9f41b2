// The tray icon's place: the taskbar's notification toolbar found by its classes, the fallback
// rectangle, and the answers for an icon whose place is not known.

#include <gtest/gtest.h>

#include "qo/trade/FrameTrayIcon.h"
#include "support/UiTest.h"
#include "win/ShellNotify.h"
#include "win/Wnd.h"

namespace {

class FrameTrayIconTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    win::SetNotifyAreaMode(1);
  }
  void TearDown() override {
    for (CWnd* w : {&toolbar, &notify, &taskbar}) {
      if (w->GetSafeHwnd()) w->DestroyWindow();
    }
    win::SetNotifyAreaMode(-1);
  }
  // A taskbar of this program's own, with the classes of the shell's.
  void MakeTaskbar(bool withToolbar) {
    ASSERT_TRUE(taskbar.CreateEx(0, "Shell_TrayWnd", "", WS_POPUP | WS_VISIBLE,
                                 CRect(0, 560, 800, 600), nullptr, 0));
    ASSERT_TRUE(notify.CreateEx(0, "TrayNotifyWnd", "", WS_CHILD | WS_VISIBLE,
                                CRect(600, 0, 800, 40), &taskbar, 1));
    if (withToolbar) {
      ASSERT_TRUE(toolbar.CreateEx(0, "ToolbarWindow32", "", WS_CHILD | WS_VISIBLE,
                                   CRect(20, 5, 180, 35), &notify, 2));
    }
  }
  CWnd taskbar, notify, toolbar;
};

TEST_F(FrameTrayIconTest, WithoutATaskbarTheCornerOfTheScreen) {
  EXPECT_EQ(CFrameTrayIcon::FindTrayToolbar(), nullptr);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(CFrameTrayIcon::GetTrayFallbackRect(), CRect(cx - 40, cy - 20, cx, cy));
  CRecordingWnd owner{"owner"};
  ASSERT_TRUE(owner.CreateTop(0, 0, 10, 10));
  CFrameTrayIcon icon;
  ASSERT_TRUE(icon.Create("tip", &owner, 1, 0, 0, WM_USER + 1, 7));
  CRect rc(1, 2, 3, 4);
  EXPECT_EQ(icon.GetIconRect(rc), 0);
  EXPECT_EQ(rc, CRect(1, 2, 3, 4)) << "untouched";
  icon.RemoveIcon();
  owner.DestroyWindow();
}

TEST_F(FrameTrayIconTest, TheToolbarOfTheTaskbarAndItsRectangle) {
  ASSERT_NO_FATAL_FAILURE(MakeTaskbar(true));
  EXPECT_EQ(CFrameTrayIcon::FindTrayToolbar(), toolbar.GetSafeHwnd());
  CRect expected;
  toolbar.GetWindowRect(&expected);
  EXPECT_EQ(CFrameTrayIcon::GetTrayFallbackRect(), expected);

  // An icon the tray keeps hidden: 0 and the toolbar's rectangle.
  CRecordingWnd owner{"owner"};
  ASSERT_TRUE(owner.CreateTop(0, 0, 10, 10));
  CFrameTrayIcon icon;
  ASSERT_TRUE(icon.Create("tip", &owner, 1, 0, 0, WM_USER + 1, 7));
  ASSERT_TRUE(icon.HideIcon());
  CRect rc(1, 2, 3, 4);
  EXPECT_EQ(icon.GetIconRect(rc), 0);
  EXPECT_EQ(rc, expected);
  // A tray that does not tell the place of an icon it shows: the same fallback.
  ASSERT_TRUE(icon.ShowIcon());
  rc = CRect(1, 2, 3, 4);
  EXPECT_EQ(icon.GetIconRect(rc), 0);
  EXPECT_EQ(rc, expected);
  icon.RemoveIcon();
  owner.DestroyWindow();
}

TEST_F(FrameTrayIconTest, WithoutAToolbarTheNotificationWindow) {
  ASSERT_NO_FATAL_FAILURE(MakeTaskbar(false));
  EXPECT_EQ(CFrameTrayIcon::FindTrayToolbar(), notify.GetSafeHwnd());
  CRect expected;
  notify.GetWindowRect(&expected);
  EXPECT_EQ(CFrameTrayIcon::GetTrayFallbackRect(), expected);
}

}  // namespace
