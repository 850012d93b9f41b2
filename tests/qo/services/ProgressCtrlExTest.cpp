// The animated progress bar: it takes the place of its placeholder, its thread steps the lit
// segment around, and a stop ends the steps.

#include <gtest/gtest.h>

#include "qo/services/ProgressCtrlEx.h"
#include "support/UiTest.h"
#include "win/Controls.h"

namespace {

class ProgressCtrlExTest : public UiTest {};

TEST_F(ProgressCtrlExTest, StepsWrapAndTheThreadStops) {
  CProgressCtrlEx bar(4, 0);
  for (int want : {1, 2, 3, 0, 1}) {
    bar.Step();
    EXPECT_EQ(bar.GetPosition(), want);
  }
  CProgressCtrlEx filling(3, 0);
  filling.SetMode(0);
  for (int want : {1, 2, 3, 0}) {
    filling.Step();
    EXPECT_EQ(filling.GetPosition(), want);
  }

  CRecordingWnd parent{"dialog"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  CStatic place;
  ASSERT_TRUE(place.Create("", WS_CHILD | WS_VISIBLE, CRect(5, 6, 105, 26), &parent, 1152));
  CProgressCtrlEx animated(16, 0);
  EXPECT_FALSE(animated.TakeOverControl(&parent, 999));
  EXPECT_FALSE(animated.StartAnimation()) << "no window yet";
  ASSERT_TRUE(animated.TakeOverControl(&parent, 1152));
  EXPECT_EQ(parent.GetDlgItem(1152), &animated);
  CRect rect;
  animated.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(5, 6, 105, 26));
  animated.m_nStepInterval = 5;
  ASSERT_TRUE(animated.StartAnimation());
  EXPECT_TRUE(animated.IsAnimating());
  ASSERT_TRUE(PumpUntil([&] { return animated.GetPosition() >= 3; }));
  animated.StopAnimation();
  EXPECT_FALSE(animated.IsAnimating());
  PumpPosted();
  const int stopped = animated.GetPosition();
  PumpTimerTicks(3, 10);
  EXPECT_EQ(animated.GetPosition(), stopped) << "no step after the stop";
  animated.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
