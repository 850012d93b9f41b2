// The animated progress bar: it takes the place of its placeholder, its thread steps the lit
// segment around, and a stop ends the steps.

#include <gtest/gtest.h>

#include "qo/services/ProgressCtrlEx.h"
#include "support/UiTest.h"
#include "win/Controls.h"

#include <vector>

namespace {

// Used only by the test that needs real windows; the model tests are plain TEST cases because they
// work on values alone.
class ProgressCtrlExTest : public UiTest {};

// The active block's path for each run kind, from the reset position.
TEST(ProgressBarModel, RunKindsBounceAndWrap) {
  struct Case {
    const char* name;
    int blocks, runKind;
    std::vector<int> path;
  } cases[] = {
      {"bounce without repeating the ends", 4, progressbar::kRunBounce, {1, 2, 3, 2, 1, 0, 1}},
      {"forward wraps to block 0", 3, progressbar::kRunForward, {1, 2, 0, 1}},
      {"backward wraps to the last block", 3, progressbar::kRunBackward, {2, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    progressbar::Model m = progressbar::MakeModel(c.blocks, 0);
    progressbar::SetState(m, c.runKind);
    // The reset comes after the run kind is set because the start depends on it. The path is
    // recorded after each step, so the start itself is not in it.
    progressbar::ResetPosition(m);
    std::vector<int> path;
    for (size_t i = 0; i < c.path.size(); ++i) {
      progressbar::Step(m);
      path.push_back(m.position);
    }
    EXPECT_EQ(path, c.path) << c.name;
  }
  // Neither SetState nor ResetPosition is called, so this also pins what MakeModel sets up: a
  // bounce that starts on block 0.
  progressbar::Model twenty = progressbar::MakeModel(20, 0);
  std::vector<int> seen;
  for (int i = 0; i < 40; ++i) {
    progressbar::Step(twenty);
    seen.push_back(twenty.position);
  }
  // seen[i] is the position after i + 1 steps: 19 steps reach block 19, the 20th turns back to 18,
  // the 38th is on 0 again. A round takes 38 steps, not 40, as each end counts once.
  EXPECT_EQ(seen[18], 19);
  EXPECT_EQ(seen[19], 18);
  EXPECT_EQ(seen[37], 0);
  EXPECT_EQ(seen[38], 1);
}

TEST(ProgressBarModel, ModesGeometryAndFill) {
  progressbar::Model m = progressbar::MakeModel(20, 0);
  progressbar::RecalcGeometry(m, CRect(0, 0, 120, 10));
  // 120 pixels over 20 blocks give a pitch of 6, 5 for the block and 1 for the gap, so block 3
  // runs from 3 * 6 = 18 to 23.
  EXPECT_DOUBLE_EQ(m.blockWidth, 5.0);
  EXPECT_EQ(progressbar::BlockRect(m, 0), CRect(0, 0, 5, 10));
  EXPECT_EQ(progressbar::BlockRect(m, 3), CRect(18, 0, 23, 10));

  // Range mode: -100 to 100 at 100 fills half the blocks; a third of a block shows partly.
  progressbar::SetMode(m, progressbar::kModeRange);
  m.rangeMin = -100;
  m.rangeMax = 100;
  m.position = 100;
  progressbar::Fill half = progressbar::FillOf(m);
  EXPECT_FALSE(half.single);
  EXPECT_EQ(half.lastActive, 9);
  EXPECT_DOUBLE_EQ(half.partialWidth, 0);
  // The position is measured against the span of 200: 105 / 200 * 20 = 10.5 blocks. Blocks 0 to 9
  // are full, and half of the width 5 gives the partial 2.5.
  m.position = 105;
  progressbar::Fill more = progressbar::FillOf(m);
  EXPECT_EQ(more.lastActive, 9);
  EXPECT_NEAR(more.partialWidth, 2.5, 1e-9);

  // A mode outside 1 and 2 sticks.
  progressbar::SetMode(m, 3);
  EXPECT_EQ(m.mode, 3);
  progressbar::SetMode(m, progressbar::kModeBusy);
  EXPECT_EQ(m.mode, 3);

  // Several steps per block: the reset backward position is the total steps.
  progressbar::Model steps = progressbar::MakeModel(4, 0);
  progressbar::SetState(steps, progressbar::kRunBackward);
  progressbar::SetStepMode(steps, progressbar::kStepsPerBlock);
  EXPECT_EQ(steps.totalSteps, 20);
  EXPECT_EQ(steps.position, 20);
  EXPECT_EQ(steps.direction, -1);
}

TEST_F(ProgressCtrlExTest, StepsWrapAndTheThreadStops) {
  CProgressCtrlEx ranged(10, 0);
  ranged.SetMode(progressbar::kModeRange);
  EXPECT_FALSE(ranged.StartAnimation()) << "no animation in range mode";

  CRecordingWnd parent{"dialog"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  CStatic place;
  ASSERT_TRUE(place.Create("", WS_CHILD | WS_VISIBLE, CRect(5, 6, 105, 26), &parent, 1152));
  CProgressCtrlEx animated(16, 0);
  // A failed takeover must leave the object without a window and still usable, since the same bar
  // takes over the real placeholder below.
  EXPECT_FALSE(animated.TakeOverControl(&parent, 999));
  EXPECT_FALSE(animated.StartAnimation()) << "no window yet";
  ASSERT_TRUE(animated.TakeOverControl(&parent, 1152));
  EXPECT_EQ(parent.GetDlgItem(1152), &animated);
  CRect rect;
  animated.GetWindowRect(&rect);
  // GetWindowRect answers in screen coordinates; the placeholder's rectangle was given in the
  // parent's client coordinates.
  parent.ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(5, 6, 105, 26));
  animated.m_nStepInterval = 5;
  ASSERT_TRUE(animated.StartAnimation());
  EXPECT_TRUE(animated.IsAnimating());
  ASSERT_TRUE(PumpUntil([&] { return animated.GetPosition() >= 3; }));
  animated.StopAnimation();
  EXPECT_FALSE(animated.IsAnimating());
  PumpPosted();
  // Read only after the queue is drained: a message posted before the stop could otherwise still
  // move the bar and look like a late step.
  const int stopped = animated.GetPosition();
  PumpTimerTicks(3, 10);
  EXPECT_EQ(animated.GetPosition(), stopped) << "no step after the stop";
  animated.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
