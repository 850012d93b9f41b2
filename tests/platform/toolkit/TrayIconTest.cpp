// The tray icon over the shell's notify icons: what the icon shows while it animates, balloons,
// and an icon that the notification area refuses or that is gone.

#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "toolkit/TrayIcon.h"
#include "win/ShellNotify.h"

namespace {

class TrayIconTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    win::SetNotifyAreaMode(1);
    ASSERT_TRUE(owner.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override {
    owner.DestroyWindow();
    win::SetNotifyAreaMode(-1);
  }
  win::NotifyIconRecord Shown(UINT uid = 1) {
    win::NotifyIconRecord record;
    EXPECT_TRUE(win::GetNotifyIconRecord(owner.GetSafeHwnd(), uid, &record));
    return record;
  }

  CRecordingWnd owner{"owner"};
};

TEST_F(TrayIconTest, AnIconSetWhileAnimatingShowsWhenTheAnimationStops) {
  CXTPTrayIcon tray;
  ASSERT_TRUE(tray.Create("tip", &owner, 10, 2, 1940, 10045));
  const UINT frames[] = {20, 21};
  tray.SetAnimationIcons(frames, 2);
  ASSERT_TRUE(tray.StartAnimation(50));
  EXPECT_EQ(Shown().uIconId, 20u);
  PumpTimerTicks(3, 50);
  EXPECT_TRUE(Shown().uIconId == 20u || Shown().uIconId == 21u);
  tray.SetIcon(30);
  EXPECT_NE(Shown().uIconId, 30u);
  tray.StopAnimation();
  EXPECT_EQ(Shown().uIconId, 30u);
  // No more frames after the stop.
  PumpTimerTicks(3, 50);
  EXPECT_EQ(Shown().uIconId, 30u);
  EXPECT_EQ(Shown().tip, "tip");
  EXPECT_EQ(Shown().uCallbackMessage, 10045u);
}

TEST_F(TrayIconTest, BalloonsAreReplacedAndRemovedByAnEmptyText) {
  CXTPTrayIcon tray;
  ASSERT_TRUE(tray.Create("tip", &owner, 10, 0, 0, 10045));
  ASSERT_TRUE(tray.ShowBalloonTip("first", "title", NIIF_INFO, 10));
  ASSERT_TRUE(tray.ShowBalloonTip("second", "title", NIIF_WARNING, 5));
  EXPECT_EQ(Shown().balloon, "second");
  EXPECT_EQ(Shown().balloonFlags, NIIF_WARNING);
  EXPECT_EQ(Shown().balloonTimeout, 5u);
  ASSERT_TRUE(tray.HideBalloonTip());
  EXPECT_EQ(Shown().balloon, "");
  // The tip is untouched by balloons.
  EXPECT_EQ(Shown().tip, "tip");
}

TEST_F(TrayIconTest, RefusedOrRemovedIconsTakeNoCalls) {
  {
    CXTPTrayIcon first;
    ASSERT_TRUE(first.Create("a", &owner, 10, 0, 0, 10045));
    // The same owner and id cannot be added twice.
    CXTPTrayIcon second;
    EXPECT_FALSE(second.Create("b", &owner, 11, 0, 0, 10045));
    EXPECT_FALSE(second.SetIcon(12));
    EXPECT_EQ(Shown().uIconId, 10u);
    first.RemoveIcon();
    EXPECT_FALSE(win::GetNotifyIconRecord(owner.GetSafeHwnd(), 1, nullptr));
    EXPECT_FALSE(first.SetTooltipText("x"));
    EXPECT_FALSE(first.StartAnimation(50));
  }
  win::SetNotifyAreaMode(0);
  CXTPTrayIcon none;
  EXPECT_FALSE(none.Create("a", &owner, 10, 0, 0, 10045));
  EXPECT_FALSE(none.IsCreated());
  EXPECT_FALSE(win::GetNotifyIconRecord(owner.GetSafeHwnd(), 1, nullptr));
}

}  // namespace
