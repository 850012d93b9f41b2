// The balloon edit: its title and text show below it while it has the focus, and go when the
// focus leaves or the time runs out.

#include <gtest/gtest.h>

#include "qoUI/BalloonEdit.h"
#include "support/UiTest.h"
#include "win/ToolTips.h"

namespace {

class BalloonEditTest : public UiTest {};

TEST_F(BalloonEditTest, TheBalloonShowsBelowTheEditWhileItHasTheFocus) {
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(100, 100, 300, 200));
  CBalloonEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 30), &top, 1001));
  CEdit other;
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 150, 70), &top, 1002));
  edit.SetBalloonTip("Password", "Caps Lock is on", 5000);

  edit.SetFocus();
  ASSERT_TRUE(edit.IsBalloonShown());
  CToolTipCtrl* tip = edit.GetBalloonTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsTipShown());
  EXPECT_EQ(tip->GetShownText(), "Password\nCaps Lock is on");
  CRect er, tr;
  edit.GetWindowRect(&er);
  tip->GetWindowRect(&tr);
  EXPECT_EQ(tr.TopLeft(), CPoint(er.left, er.bottom));
  // Two lines: taller than one.
  EXPECT_GT(tr.Height(), tip->MeasureTip("Password").cy);

  other.SetFocus();
  EXPECT_FALSE(edit.IsBalloonShown());
  EXPECT_FALSE(tip->IsTipShown());
  edit.SetFocus();
  EXPECT_TRUE(tip->IsTipShown());
  edit.HideBalloon();
  EXPECT_FALSE(tip->IsTipShown());
  top.DestroyWindow();
}

}  // namespace
